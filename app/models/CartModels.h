/*
 * Holds the contents of a shopping cart as plain value types. CartModel is the root: it owns the
 * lists of courses, lectures, services and earlier debts, while a Course owns further Service
 * lists and a Debt owns its Payment list. Amounts are optional text, so arithmetic on them needs a
 * conversion first. Each struct names itself in PEXA_RECORD, so a new record type needs its own
 * such line.
 */
#pragma once

#include "models/Record.h"
#include "models/CourseDetailsModels.h"
#include "models/OrderModels.h"

namespace models::cart {

struct Service;
struct Course;
struct Lecture;
struct Payment;
struct Debt;
struct CartModel;

// A service in the cart, or an add-on or attendance option of a cart course.
struct Service
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<bool> isOnline{};
    std::optional<bool> active{};
    std::optional<qint64> courseId{};
    Name courseName{};
    std::optional<QString> discountPercentage{};
    // The test `if (inCart)` asks whether a number is held, not whether it is nonzero: a held 0
    // passes it. Use inCart.value_or(0) != 0 to treat unset and 0 alike. The same holds for
    // canChange.
    std::optional<qint64> inCart{};
    std::optional<qint64> canChange{};

    PEXA_RECORD(Service)
};

// A course in the cart.
struct Course
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    std::optional<Json> whatsappLink{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    QList<Service> addOns{};
    QList<qint64> preClassesOrderIds{};
    std::optional<QString> preClassesDiscount{};
    std::optional<QString> totalCoursePrice{};
    std::optional<QString> discountPercentage{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    QList<Service> attendances{};
    std::optional<QString> paid{};
    std::optional<qint64> orderId{};
    std::optional<qint64> isPurchased{};

    PEXA_RECORD(Course)
};

// A lecture in the cart. It carries the names of its course and sub-course beside their ids, so it
// can be labelled without a search through the other lists.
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
    std::optional<QString> priceAfterDiscount{};
    Name description{};
    Name courseName{};
    Name subCourseName{};
    std::optional<QString> discountPercentage{};

    PEXA_RECORD(Lecture)
};

// One unpaid part of a debt.
struct Payment
{
    QString name{};
    std::optional<QString> amount{};

    PEXA_RECORD(Payment)
};

// An earlier debt carried into the cart.
struct Debt
{
    QString name{};
    std::optional<QString> total{};
    QList<Payment> payments{};

    PEXA_RECORD(Debt)
};

// The whole cart. The totals are stored values, not results worked out from the lists, so adding
// or removing an item here leaves them as they were until they are assigned again. The lists are
// not optional: once stored, a list that was absent looks the same as an empty one.
struct CartModel
{
    QList<Debt> debts{};
    QList<Course> courses{};
    QList<course_details::SubCourse> subCourses{};
    QList<Service> services{};
    QList<order::Locations> pickupLocations{};
    QList<Lecture> lectures{};
    QList<home::Notes> notes{};
    std::optional<QString> subTotal{};
    std::optional<QString> discount{};
    std::optional<QString> total{};
    std::optional<QString> notesStoreTotal{};
    std::optional<QString> shippingFee{};
    std::optional<QString> freeShippingAmount{};
    std::optional<QString> totalWithDebts{};

    PEXA_RECORD(CartModel)
};

} // namespace models::cart
