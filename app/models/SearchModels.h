/*
 * Declares the value records that carry course data for search results, purchases and locked
 * courses. Course and Lecture are the building blocks; Search, SubscriptionsModel and
 * LockedCourses hold lists of them. The members have {} initialisers, so a default-built record
 * has a defined state: optionals hold nothing, lists have no items and dates are invalid.
 * PEXA_RECORD closes each struct and takes that struct's own name.
 */
#pragma once

#include "models/CategoryModels.h"
#include "models/Media.h"
#include "models/Record.h"

namespace models::search {

// A course of the search, the subscriptions and the locked courses.
struct Course
{
    std::optional<qint64> id{};
    // Not optional, unlike Lecture::isLocked, so a missing value cannot be told from 0 here.
    qint64 isLocked{};
    Name name{};
    std::optional<qint64> isBlocked{};
    Name description{};
    // Prices are held as text, so convert before comparing or adding: as strings, "90" sorts after
    // "100".
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    Name secondCategoryName{};
    std::optional<QString> teacherFirstName{};
    std::optional<QString> teacherLastName{};
    std::optional<QString> teacherImage{};
    std::optional<qint64> isFavorite{};
    std::optional<qint64> inCart{};
    std::optional<QString> discountPercentage{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    PEXA_RECORD(Course)
};

// A sub-course, service or lecture of the search and the subscriptions.
struct Lecture
{
    std::optional<qint64> id{};
    std::optional<qint64> isEmpty{};
    std::optional<qint64> isPurchased{};
    Name courseName{};
    Name subCourseName{};
    Name name{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> price{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<QString> priceAfterDiscount{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    Name secondCategoryName{};
    std::optional<QString> teacherFirstName{};
    std::optional<QString> teacherLastName{};
    std::optional<QString> teacherImage{};
    std::optional<bool> isOnline{};
    std::optional<QString> discountPercentage{};
    PEXA_RECORD(Lecture)
};

// Sub-courses and lectures share the Lecture type, which has no field naming its kind, so keep
// track of which list an item came from.
struct Search
{
    QList<Course> courses{};
    QList<category::Teacher> teachers{};
    QList<Lecture> subCourses{};
    QList<Lecture> lectures{};
    PEXA_RECORD(Search)
};

// What the student has bought.
struct SubscriptionsModel
{
    // These lists are optional, unlike those in Search: a missing list stays distinct from an
    // empty one, so test for a value before iterating.
    std::optional<QList<Course>> courses{};
    std::optional<QList<Lecture>> subCourses{};
    std::optional<QList<Lecture>> services{};
    std::optional<QList<Lecture>> lectures{};
    PEXA_RECORD(SubscriptionsModel)
};

} // namespace models::search

namespace models::category {

// Courses a friends' coupon keeps locked.
struct LockedCourses
{
    // Needs search::Course from above. This header includes CategoryModels.h, so moving the struct
    // there would make the two headers depend on each other.
    std::optional<QList<search::Course>> courses{};
    std::optional<qint64> amountToPay{};
    std::optional<qint64> orderId{};

    PEXA_RECORD(LockedCourses)
};

} // namespace models::category
