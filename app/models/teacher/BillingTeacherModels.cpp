/*
 * Maps a teacher's billing data to and from JSON in two layers. Row records such as PayLink and
 * Subscriber describe single entries, and page records such as BillingPayLink and
 * BillingSubscribers hold a list of one row type with a total. The total and paid values of a row
 * are text, while a page's own total is an integer, so the two must not be mixed. ActiveClass and
 * Course here are separate from the class and course records of other namespaces.
 */
#include "models/teacher/BillingTeacherModels.h"
#include "models/ExtraRules.h"

namespace models::teacher_billing {

using namespace ::models::rules;

const Schema<ActiveClass> &ActiveClass::schema()
{
    // The date goes through DateTime, which fills an optional in SessionCreate, whereas PayLink
    // and Billing use DateTimeRequired. Code shared between these rows has to allow for a class
    // without a date.
    static const Schema<ActiveClass> s{{field<&ActiveClass::id, Int>("id"), field<&ActiveClass::name, AnyText>("name"),
                                        field<&ActiveClass::date, DateTime>("date"),
                                        field<&ActiveClass::secondCategoryName, Text>("second_category_name"),
                                        field<&ActiveClass::total, Text>("total"),
                                        field<&ActiveClass::paid, Text>("paid")},
                                       {"id", "name", "date", "second_category_name", "total", "paid"}};
    return s;
}

const Schema<Course> &Course::schema()
{
    // Has the same keys as an ActiveClass row except date, so code that sorts or filters by date
    // cannot treat the two alike.
    static const Schema<Course> s{{field<&Course::id, Int>("id"), field<&Course::name, AnyText>("name"),
                                   field<&Course::secondCategoryName, Text>("second_category_name"),
                                   field<&Course::total, Text>("total"), field<&Course::paid, Text>("paid")},
                                  {"id", "name", "second_category_name", "total", "paid"}};
    return s;
}

const Schema<PayLink> &PayLink::schema()
{
    // id and payment_id are separate numbers from separate keys, so one cannot stand in for the
    // other in a lookup.
    static const Schema<PayLink> s{
        {field<&PayLink::id, Int>("id"), field<&PayLink::paymentId, Int>("payment_id"),
         field<&PayLink::date, DateTimeRequired>("date"), field<&PayLink::amount, Text>("amount"),
         field<&PayLink::firstName, Text>("first_name"), field<&PayLink::lastName, Text>("last_name"),
         field<&PayLink::phoneCode, Text>("phone_code"), field<&PayLink::phone, Text>("phone")},
        {"id", "payment_id", "date", "amount", "first_name", "last_name", "phone_code", "phone"}};
    return s;
}

const Schema<Subscriber> &Subscriber::schema()
{
    // This row has no id key, so a subscriber cannot be looked up by id from it. withdrawn is an
    // integer, not a YesNo value.
    static const Schema<Subscriber> s{
        {field<&Subscriber::total, Text>("total"), field<&Subscriber::paid, Text>("paid"),
         field<&Subscriber::withdrawn, Int>("withdrawn"), field<&Subscriber::firstName, Text>("first_name"),
         field<&Subscriber::lastName, Text>("last_name"), field<&Subscriber::phoneCode, Text>("phone_code"),
         field<&Subscriber::phone, Text>("phone")},
        {"total", "paid", "withdrawn", "first_name", "last_name", "phone_code", "phone"}};
    return s;
}

const Schema<Billing> &Billing::schema()
{
    // The names use TextOrEmpty here but Text in PayLink and Subscriber, so a missing name is
    // handled differently from theirs.
    static const Schema<Billing> s{{field<&Billing::id, Int>("id"), field<&Billing::amount, Text>("amount"),
                                    field<&Billing::date, DateTimeRequired>("date"),
                                    field<&Billing::firstName, TextOrEmpty>("first_name"),
                                    field<&Billing::lastName, TextOrEmpty>("last_name")},
                                   {"id", "amount", "date", "first_name", "last_name"}};
    return s;
}

const Schema<BillingActiveClass> &BillingActiveClass::schema()
{
    // total is read from its own key and not counted from active_classes, so adding or removing a
    // row does not change it.
    static const Schema<BillingActiveClass> s{
        {field<&BillingActiveClass::activeClasses, List<ActiveClass>>("active_classes"),
         field<&BillingActiveClass::total, Int>("total")},
        {"active_classes", "total"}};
    return s;
}

const Schema<BillingCourses> &BillingCourses::schema()
{
    static const Schema<BillingCourses> s{
        {field<&BillingCourses::courses, List<Course>>("courses"), field<&BillingCourses::total, Int>("total")},
        {"courses", "total"}};
    return s;
}

const Schema<BillingPayLink> &BillingPayLink::schema()
{
    static const Schema<BillingPayLink> s{
        {field<&BillingPayLink::payLinks, List<PayLink>>("pay_links"), field<&BillingPayLink::total, Int>("total")},
        {"pay_links", "total"}};
    return s;
}

const Schema<BillingFiltter> &BillingFiltter::schema()
{
    static const Schema<BillingFiltter> s{
        {field<&BillingFiltter::billings, List<Billing>>("billings"), field<&BillingFiltter::total, Int>("total")},
        {"billings", "total"}};
    return s;
}

const Schema<BillingSubscribers> &BillingSubscribers::schema()
{
    // The key total has two rules: Int on this page and Text in a Subscriber row. grand_total and
    // grand_paid are read as text and not summed from the rows, so dropping a subscriber from the
    // list leaves them unchanged.
    static const Schema<BillingSubscribers> s{{field<&BillingSubscribers::subscribers, List<Subscriber>>("subscribers"),
                                               field<&BillingSubscribers::total, Int>("total"),
                                               field<&BillingSubscribers::grandTotal, Text>("grand_total"),
                                               field<&BillingSubscribers::grandPaid, Text>("grand_paid")},
                                              {"subscribers", "total", "grand_total", "grand_paid"}};
    return s;
}

} // namespace models::teacher_billing
