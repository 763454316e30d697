/*
 * Declares the records for the teacher home, the active-class pages and the choices of the
 * active-class form. ActiveClass is shared by HomeTeacher and AllActiveCourse, while Lecture,
 * Course and Room feed ActiveClassLists, with Lecture declared before Course because Course holds
 * a list of it. The home takes its courses from the teacher namespace, not from the Course type
 * declared here. Lists are optional in the home and page records but plain in the form records.
 */
#pragma once

#include "models/HomeModels.h"
#include "models/Media.h"
#include "models/Record.h"
#include "models/teacher/CourseTeacherModels.h"

namespace models::teacher_home {

// One active class in the home and the class list.
struct ActiveClass
{
    std::optional<qint64> id{};
    QString courseName{};
    // Optional, while courseName is not; a label built from both should test name first.
    std::optional<QString> name{};
    std::optional<QString> price{};
    std::optional<QDateTime> date{};
    std::optional<QString> secondCategoryName{};
    std::optional<qint64> currentStudentsNumber{};
    PEXA_RECORD(ActiveClass)
};

// The teacher home.
struct HomeTeacher
{
    std::optional<qint64> notificationCount{};
    std::optional<qint64> activeSemesters{};
    std::optional<QList<home::StoryModel>> stories{};
    // Starts empty and is never absent as a type, so an empty chart is the only sign that there is
    // no data.
    QList<qint64> chart{};
    std::optional<QList<teacher::Courses>> courses{};
    std::optional<QList<ActiveClass>> activeClasses{};
    PEXA_RECORD(HomeTeacher)
};

// One page of the teacher's active classes.
struct AllActiveCourse
{
    std::optional<QList<ActiveClass>> activeClasses{};
    // Kept apart from the list so that it can exceed the number of rows on one page.
    std::optional<qint64> total{};
    PEXA_RECORD(AllActiveCourse)
};

// A lecture that a class can cover.
struct Lecture
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> price{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    PEXA_RECORD(Lecture)
};

// A course that a class can be made for.
struct Course
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    std::optional<QString> whatsappLink{};
    std::optional<qint64> hasAttendance{};
    // Optional text here, unlike the plain string in teacher::Courses, so check it before use.
    std::optional<QString> attendancePrice{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    // The lectures belong to this course; an empty list leaves the form with no lecture to offer
    // for it.
    QList<Lecture> lectures{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    PEXA_RECORD(Course)
};

// A room that a session can be held in.
struct Room
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> description{};
    // Without a value the capacity is unknown, which differs from a stored 0.
    std::optional<qint64> capacity{};
    PEXA_RECORD(Room)
};

// The choices of the active-class form.
struct ActiveClassLists
{
    QList<Course> courses{};
    QList<Room> rooms{};
    PEXA_RECORD(ActiveClassLists)
};

} // namespace models::teacher_home
