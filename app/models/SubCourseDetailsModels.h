/*
 * Declares the records for a sub-course and its lectures. SubCourseDetails holds one SubCourse by
 * value plus a list of further SubCourse items, so both levels share one set of fields.
 */
#pragma once

#include "models/Record.h"

namespace models::sub_course_details {

struct SubCourse;
struct SubCourseDetails;

// The sub-course itself, or one of its lectures; names are plain texts here.
struct SubCourse
{
    std::optional<qint64> id{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> isFavorite{};
    std::optional<qint64> inCartAttendance{};
    std::optional<qint64> isPurchasedAttendance{};
    // A plain double, so a missing value and 0.0 look the same; price and priceAfterDiscount are
    // optional texts instead.
    double attendancePrice{};
    std::optional<qint64> hasAttendance{};
    QString name{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};
    QString courseName{};
    QString subCourseName{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> price{};
    std::optional<qint64> parentId{};
    // A bare condition on this optional tests presence: one that holds false still counts as true,
    // so compare the contained value.
    std::optional<bool> active{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> inCart{};
    std::optional<qint64> notesCount{};
    std::optional<QString> duration{};
    std::optional<QString> discountPercentage{};
    std::optional<bool> isOnline{};

    PEXA_RECORD(SubCourse)
};

// subCourse is held by value, so the full definition of SubCourse must come first; the forward
// declaration alone is not enough.
struct SubCourseDetails
{
    std::optional<qint64> cartCount{};
    std::optional<qint64> inCart{};
    SubCourse subCourse{};
    std::optional<qint64> isFavorite{};
    QList<SubCourse> lectures{};

    PEXA_RECORD(SubCourseDetails)
};

} // namespace models::sub_course_details
