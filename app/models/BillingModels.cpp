/*
 * Describes how the billing records map to JSON keys. Each schema() holds two lists: the first
 * ties a member to its key and a rule, the second names the keys again in an order of its own. The
 * schema is a function-local static, so it is built on the first call and later calls return the
 * same object. Larger records nest smaller ones through List and Rec, from BillingDetails down to
 * SubCourse.
 */
#include "models/BillingModels.h"
#include "models/ExtraRules.h"

namespace models::billing {

using namespace ::models::rules;

const Schema<Billing> &Billing::schema()
{
    // The rule has to suit the member's type: YesNo goes with an optional bool, Int with an
    // optional qint64, AnyText with a plain QString. The key list puts delivery_status before
    // teacher_full_name, the reverse of the field list.
    static const Schema<Billing> s{
        {field<&Billing::id, Int>("id"), field<&Billing::isCanceled, YesNo>("is_canceled"),
         field<&Billing::isRefunded, YesNo>("is_refunded"), field<&Billing::canRefund, YesNo>("can_refund"),
         field<&Billing::total, Text>("total"), field<&Billing::name, AnyText>("name"),
         field<&Billing::isSubscription, Int>("is_subscription"), field<&Billing::invoicesLeft, Int>("invoices_left"),
         field<&Billing::state, Text>("state"), field<&Billing::color, Text>("color"),
         field<&Billing::teacherFullName, Text>("teacher_full_name"),
         field<&Billing::deliveryStatus, Int>("delivery_status"), field<&Billing::date, DateTimeRequired>("date")},
        {"id", "is_canceled", "is_refunded", "can_refund", "total", "name", "is_subscription", "invoices_left", "state",
         "color", "delivery_status", "teacher_full_name", "date"}};
    return s;
}

const Schema<DebtData> &DebtData::schema()
{
    // payment_id is read with AnyText into a string here, while Payment reads the same key with
    // Int.
    static const Schema<DebtData> s{
        {field<&DebtData::id, Int>("id"), field<&DebtData::daysLeftMessage, Text>("days_left_message"),
         field<&DebtData::paymentId, AnyText>("payment_id"), field<&DebtData::name, AnyText>("name"),
         field<&DebtData::total, Text>("total"), field<&DebtData::dueDate, DateTimeRequired>("due_date")},
        {"id", "days_left_message", "payment_id", "name", "total", "due_date"}};
    return s;
}

const Schema<SubCourse> &SubCourse::schema()
{
    static const Schema<SubCourse> s{{field<&SubCourse::name, NameL>("name"),
                                      field<&SubCourse::courseName, NameL>("course_name"),
                                      field<&SubCourse::subCourseName, NameL>("sub_course_name"),
                                      field<&SubCourse::isWithdrawn, Int>("is_withdrawn")},
                                     {"name", "course_name", "sub_course_name", "is_withdrawn"}};
    return s;
}

const Schema<Contents> &Contents::schema()
{
    // All five keys hold lists of the same SubCourse record, so only the key tells a course from a
    // lecture or a service.
    static const Schema<Contents> s{{field<&Contents::courses, List<SubCourse>>("courses"),
                                     field<&Contents::subCourses, List<SubCourse>>("sub_courses"),
                                     field<&Contents::lectures, List<SubCourse>>("lectures"),
                                     field<&Contents::services, List<SubCourse>>("services"),
                                     field<&Contents::activeClasses, List<SubCourse>>("active_classes")},
                                    {"courses", "active_classes", "sub_courses", "lectures", "services"}};
    return s;
}

// The flags is_refunded and is_canceled use Int here but YesNo in Billing, so code that handles
// both records cannot share one type for them.
const Schema<Payment> &Payment::schema()
{
    // An invoice without a date writes it as null (the page shows no date then).
    static const Schema<Payment> s{
        {field<&Payment::id, AnyText>("id"), field<&Payment::pdf, Text>("pdf"),
         field<&Payment::paymentId, Int>("payment_id"), field<&Payment::isBalanceRefund, Int>("is_balance_refund"),
         field<&Payment::isRefunded, Int>("is_refunded"), field<&Payment::isCanceled, Int>("is_canceled"),
         field<&Payment::total, Text>("total"), field<&Payment::dueTotal, Text>("due_total"),
         field<&Payment::date, DateTime>("date"), field<&Payment::isPaid, Int>("is_paid"),
         field<&Payment::isDue, Int>("is_due")},
        {"id", "is_balance_refund", "is_canceled", "due_total", "is_refunded", "payment_id", "pdf", "total", "date",
         "is_paid", "is_due"}};
    return s;
}

const Schema<BillingDetails> &BillingDetails::schema()
{
    // payments is a list of records, while contents is a single nested record, hence List for one
    // and Rec for the other.
    static const Schema<BillingDetails> s{{field<&BillingDetails::payments, List<Payment>>("payments"),
                                           field<&BillingDetails::contents, Rec<Contents>>("contents")},
                                          {"payments", "contents"}};
    return s;
}

} // namespace models::billing
