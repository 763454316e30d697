/*
 * Holds the data of a course page as a tree of value structs: a CourseDetails owns lists of
 * SubCourse, and a SubCourse owns its list of SubCourseLecture. Add-ons and notes reuse the record
 * types of the home models, so a change to those types reaches this page too. Most members are
 * optional, which keeps a value that was not given apart from a real zero or an empty text. Lists
 * start empty and can be looped over without a check, while an optional must be tested before it
 * is read.
 */
#pragma once

#include "models/Record.h"
#include "models/HomeModels.h"

namespace models::course_details {

struct SubCourseLecture;
struct SubCourse;
struct CourseDetails;

// Defined ahead of SubCourse, which holds these by value in its classes list. The flags are
// optional integers, so test the number inside: an optional holding 0 still counts as true when
// tested on its own.
struct SubCourseLecture
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<QString> price{};
    std::optional<QString> duration{};
    std::optional<qint64> notesCount{};
    std::optional<qint64> inCart{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};

    PEXA_RECORD(SubCourseLecture)
};

// A sub-course or service of a course.
struct SubCourse
{
    std::optional<qint64> id{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};
    std::optional<qint64> isPurchased{};
    Name name{};
    std::optional<QString> price{};
    std::optional<double> attendancePrice{};
    std::optional<qint64> hasAttendance{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<bool> isOnline{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    Name description{};
    std::optional<qint64> inCart{};
    std::optional<qint64> lecturesCount{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchasedAttendance{};
    // Plain integer, unlike the optional isFavorite of CourseDetails: it starts at 0, so a
    // sub-course with no value given looks the same as one that is not a favorite.
    qint64 isFavorite{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> deletedAt{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<qint64> showOrder{};
    QList<SubCourseLecture> classes{};
    std::optional<qint64> inCartAttendance{};
    std::optional<QString> totalSubCoursePrice{};
    Name courseName{};

    PEXA_RECORD(SubCourse)
};

// One course with all that its page shows. Every "%" of show_copyright_js is held as the four characters \r\n.
struct CourseDetails
{
    std::optional<qint64> id{};
    std::optional<qint64> autoIntro{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isLocked{};
    std::optional<QString> whatsappLink{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<QString> notesTotalPrice{};
    std::optional<qint64> notesInCart{};
    std::optional<qint64> notesIsPurchased{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    std::optional<qint64> cartCount{};
    std::optional<qint64> inCart{};
    QString showCopyrightJs{};
    std::optional<qint64> isFavorite{};
    std::optional<qint64> termsCount{};
    std::optional<qint64> subscribersCount{};
    std::optional<QString> duration{};
    std::optional<QString> teacherFirstName{};
    std::optional<QString> teacherLastName{};
    std::optional<QString> teacherImage{};
    std::optional<qint64> isBlocked{};
    QList<home::AddOn> addOns{};
    QList<home::Notes> notes{};
    std::optional<QString> discountPercentage{};
    std::optional<bool> hasMedia{};
    // services and subCourses share one element type, so nothing in an element tells which list it
    // came from; code that merges them must keep track of that itself.
    QList<SubCourse> services{};
    QList<SubCourse> subCourses{};
    QList<common::Media> media{};
    std::optional<QString> thumbnail{};

    PEXA_RECORD(CourseDetails)
};

} // namespace models::course_details
