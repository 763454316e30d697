import QtQuick
import Pexa.Student.Subscriptions

// A found or bought sub-course, service or lecture as the delegate of a list of
// them (rows with the role `closed`): the roles the card shows.
SubCourseLectureWidget {
    required property int index
    required name
    required closed
    required property var course_name
    required property var sub_course_name
    required property var teacher_first_name
    required property var teacher_last_name
    required property var teacher_image
    required property var second_category_name

    row: index
    courseName: course_name
    subCourseName: sub_course_name
    teacherFirstName: teacher_first_name || ""
    teacherLastName: teacher_last_name || ""
    teacherImage: teacher_image || ""
    secondCategoryName: second_category_name
}
