/*
 * Holds the plain data of orders, debts and invoices. Members are stored by value, so copying a
 * BillingDetails copies its whole tree. An optional member keeps "no value" apart from 0, false or
 * an empty text, so test it before use.
 */
#pragma once

#include "models/Record.h"

namespace models::billing {

// One order (tab "All").
struct Billing
{
    std::optional<qint64> id{};
    std::optional<bool> isCanceled{};
    std::optional<bool> isRefunded{};
    std::optional<bool> canRefund{};
    std::optional<QString> total{};
    QString name{};
    std::optional<qint64> isSubscription{};
    std::optional<qint64> invoicesLeft{};
    std::optional<QString> state{};
    std::optional<QString> color{};
    std::optional<QString> teacherFullName{};
    std::optional<qint64> deliveryStatus{};
    // Not optional, unlike Payment's date: its schema rule is DateTimeRequired.
    QDateTime date{};
    PEXA_RECORD(Billing)
};

// One upcoming due or overdue debt.
struct DebtData
{
    std::optional<qint64> id{};
    std::optional<QString> daysLeftMessage{};
    QString paymentId{};
    QString name{};
    std::optional<QString> total{};
    QDateTime dueDate{};
    PEXA_RECORD(DebtData)
};

// One bought item of an order.
struct SubCourse
{
    Name name{};
    Name courseName{};
    Name subCourseName{};
    std::optional<qint64> isWithdrawn{};
    PEXA_RECORD(SubCourse)
};

// The bought items of an order, grouped by kind; a group without items is an empty list.
struct Contents
{
    QList<SubCourse> courses{};
    QList<SubCourse> subCourses{};
    QList<SubCourse> lectures{};
    QList<SubCourse> services{};
    QList<SubCourse> activeClasses{};
    PEXA_RECORD(Contents)
};

// One invoice of an order.
struct Payment
{
    // A string and never optional, whereas paymentId below is an optional number; the two are
    // separate keys.
    QString id{};
    std::optional<QString> pdf{};
    std::optional<qint64> paymentId{};
    std::optional<qint64> isBalanceRefund{};
    std::optional<qint64> isRefunded{};
    std::optional<qint64> isCanceled{};
    std::optional<QString> total{};
    std::optional<QString> dueTotal{};
    std::optional<QDateTime> date{};
    std::optional<qint64> isPaid{};
    std::optional<qint64> isDue{};
    PEXA_RECORD(Payment)
};

// One order's invoices together with what was bought.
struct BillingDetails
{
    QList<Payment> payments{};
    Contents contents{};
    PEXA_RECORD(BillingDetails)
};

} // namespace models::billing
