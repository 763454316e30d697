/*
 * Holds the value types for teacher billing: row structs for classes, courses, pay links,
 * subscribers and filter results, and list structs that pair a QList of one row type with an
 * optional integer total. The row types come first because the list structs name them. The total,
 * paid and amount values of a row are text, so they need parsing before any arithmetic. A
 * std::optional member keeps a missing value apart from an empty string or zero.
 */
#pragma once

#include "models/Record.h"

namespace models::teacher_billing {

// One billed active class.
struct ActiveClass
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QDateTime> date{};
    std::optional<QString> secondCategoryName{};
    std::optional<QString> total{};
    std::optional<QString> paid{};
    PEXA_RECORD(ActiveClass)
};

// One billed course.
struct Course
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> secondCategoryName{};
    std::optional<QString> total{};
    std::optional<QString> paid{};
    PEXA_RECORD(Course)
};

// One paid pay link.
struct PayLink
{
    std::optional<qint64> id{};
    std::optional<qint64> paymentId{};
    // Not optional, unlike ActiveClass::date: a default-built row holds a null QDateTime, so
    // isValid() is the test for a missing date.
    QDateTime date{};
    std::optional<QString> amount{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    PEXA_RECORD(PayLink)
};

// One subscriber of a billed item.
struct Subscriber
{
    std::optional<QString> total{};
    std::optional<QString> paid{};
    // An integer, while total and paid beside it are text, so the three cannot be compared
    // directly.
    std::optional<qint64> withdrawn{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    PEXA_RECORD(Subscriber)
};

// One row of the date-range filter result.
struct Billing
{
    std::optional<qint64> id{};
    std::optional<QString> amount{};
    QDateTime date{};
    QString firstName{};
    QString lastName{};
    PEXA_RECORD(Billing)
};

// Class rows with a total that is stored separately; nothing here ties it to activeClasses.size().
struct BillingActiveClass
{
    QList<ActiveClass> activeClasses{};
    std::optional<qint64> total{};
    PEXA_RECORD(BillingActiveClass)
};

// Course rows, shaped like BillingActiveClass but with no date in the row type.
struct BillingCourses
{
    QList<Course> courses{};
    std::optional<qint64> total{};
    PEXA_RECORD(BillingCourses)
};

// Pay link rows; a row's paymentId is separate from its id, and either can be absent.
struct BillingPayLink
{
    QList<PayLink> payLinks{};
    std::optional<qint64> total{};
    PEXA_RECORD(BillingPayLink)
};

// Filter rows, whose names are plain strings, so a missing name and an empty one look alike.
struct BillingFiltter
{
    QList<Billing> billings{};
    std::optional<qint64> total{};
    PEXA_RECORD(BillingFiltter)
};

// Subscriber rows with two grand values beside the integer total; those two are text, as in the
// rows.
struct BillingSubscribers
{
    QList<Subscriber> subscribers{};
    std::optional<qint64> total{};
    std::optional<QString> grandTotal{};
    std::optional<QString> grandPaid{};
    PEXA_RECORD(BillingSubscribers)
};

} // namespace models::teacher_billing
