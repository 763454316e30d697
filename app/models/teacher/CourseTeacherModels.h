/*
 * Declares the records for a teacher's courses, sub-courses, lectures and category choices, and
 * the page, detail and search records that hold lists of them. Row types are declared before the
 * records that nest them. Members are mostly std::optional, which keeps a missing value apart from
 * zero, false or an empty string; the plain members start out empty or zero and cannot show that
 * difference. The member types go together with the rules in each schema(), so the two have to
 * change together.
 */
#pragma once

#include "models/Media.h"
#include "models/Record.h"

namespace models::teacher {

// One of the teacher's own courses.
struct Courses
{
    std::optional<qint64> id{};
    std::optional<qint64> hasAttendance{};
    // Plain text, unlike the optional price below; isEmpty() is the only sign of a missing value.
    QString attendancePrice{};
    std::optional<qint64> isApproved{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    // Kept as Json, not text, so the reader has to inspect the kind of value before showing or
    // computing with it.
    std::optional<Json> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    // Also Json, so it cannot be passed on as a string without a conversion.
    std::optional<Json> whatsappLink{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> nameAr{};
    std::optional<QString> descriptionAr{};
    Name secondCategoryName{};
    std::optional<qint64> subscribersCount{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    std::optional<bool> hasMedia{};
    // May be absent even when hasMedia has a value; nothing in this type keeps the two in step, so
    // check the list itself.
    std::optional<QList<common::Media>> media{};
    PEXA_RECORD(Courses)
};

// A sub-course (`is_online` true) or a service (false) of a teacher course.
struct SubCourses
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<QString> nameAr{};
    Name courseName{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    // Three states: an empty optional is neither a sub-course nor a service, and value_or(false)
    // would count it as a service.
    std::optional<bool> isOnline{};
    std::optional<QString> descriptionAr{};
    std::optional<qint64> hasAttendance{};
    QString attendancePrice{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    Name description{};
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    // A real date-time, unlike createdAt and updatedAt, which are text. Either end of the range
    // can be missing on its own.
    std::optional<QDateTime> startDate{};
    std::optional<QDateTime> endDate{};
    // A number here; the lecture records themselves are in SubCourseDetailsModel.
    std::optional<qint64> lectures{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    PEXA_RECORD(SubCourses)
};

// One teacher lecture.
struct Lectures
{
    std::optional<qint64> id{};
    std::optional<QString> nameAr{};
    Name name{};
    Name subCourseName{};
    Name courseName{};
    // Not optional: it starts at 0, so zero can also mean that no count was set.
    qint64 notes{};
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
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> duration{};
    std::optional<qint64> subscribersCount{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    PEXA_RECORD(Lectures)
};

// The sub-courses and services of one teacher course, with its totals.
struct SubCourserDetails
{
    std::optional<qint64> subscribersCount{};
    std::optional<qint64> notesCount{};
    std::optional<QString> duration{};
    // Holds sub-courses and services together; isOnline on each element separates them.
    std::optional<QList<SubCourses>> subCourses{};
    PEXA_RECORD(SubCourserDetails)
};

// The lectures of one teacher sub-course, with its totals.
struct SubCourseDetailsModel
{
    std::optional<qint64> subscribersCount{};
    std::optional<qint64> notesCount{};
    std::optional<QString> duration{};
    std::optional<QList<Lectures>> lectures{};
    PEXA_RECORD(SubCourseDetailsModel)
};

// One page of the teacher's courses.
struct AllCourse
{
    std::optional<QList<Courses>> courses{};
    std::optional<qint64> totalCourses{};
    PEXA_RECORD(AllCourse)
};

// A category choice of the course form, with its third level.
struct Categories
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<qint64> firstCategoryId{};
    // A list of the record's own type. This works because QList keeps its elements in separate
    // storage, so the record's size does not depend on itself.
    std::optional<QList<Categories>> thirdCategories{};
    std::optional<bool> hasMedia{};
    // A plain list, unlike Courses::media, so it can be looped over without a check and is empty
    // by default.
    QList<common::Media> media{};
    std::optional<qint64> secondCategoryId{};
    PEXA_RECORD(Categories)
};

// The teacher search result.
struct SearchTeacher
{
    std::optional<QList<Courses>> courses{};
    std::optional<QList<SubCourses>> subCourses{};
    std::optional<QList<Lectures>> lectures{};
    PEXA_RECORD(SearchTeacher)
};

} // namespace models::teacher
