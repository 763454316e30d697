import QtQuick
import Pexa.Student.Subscriptions

// A found or bought course as the delegate of a list of them (rows with the
// role `closed`): the roles the card shows.
SearchCourse {
    required property int index
    required name
    required media
    required closed
    required property var teacher_first_name
    required property var teacher_last_name
    required property var teacher_image
    required property var second_category_name

    row: index
    teacherFirstName: teacher_first_name || ""
    teacherLastName: teacher_last_name || ""
    teacherImage: teacher_image || ""
    secondCategoryName: second_category_name
}
