/*
 * Builds the schemas that tie the installment records to their JSON form. In each schema the first
 * list pairs a member with its key and a conversion rule, and the second names the keys of the
 * written form in their own order. Schemas nest: Installments takes in options, the selected
 * option and due payments, and a due payment takes in old subscriptions. A plan is stored as its
 * own JSON text, so a key must be spelt alike in both lists, or a stored plan loses that value
 * when it is read again.
 */
#include "models/InstallmentModels.h"

namespace models::installments {

using namespace ::models::rules;

const Schema<InstallmentOption> &InstallmentOption::schema()
{
    // The static local is built on the first call, with initialisation that the language makes
    // thread-safe, and reused afterwards. Callers get a reference that stays valid until the
    // program exits, so nobody has to own or copy it.
    static const Schema<InstallmentOption> s{
        {
            field<&InstallmentOption::id, Int>("id"),
            field<&InstallmentOption::name, AnyText>("name"),
            field<&InstallmentOption::discountPercentage, Text>("discount_percentage"),
            field<&InstallmentOption::totalAfterDiscount, Text>("total_after_discount"),
        },
        {"id", "name", "discount_percentage", "total_after_discount"}};
    return s;
}

// The name goes through AnyText into a plain QString, while id and total go into optionals and can
// stay empty.
const Schema<OldSubscription> &OldSubscription::schema()
{
    static const Schema<OldSubscription> s{{
                                               field<&OldSubscription::id, Int>("id"),
                                               field<&OldSubscription::name, AnyText>("name"),
                                               field<&OldSubscription::total, Text>("total"),
                                           },
                                           {"id", "name", "total"}};
    return s;
}

const Schema<SelectedOption> &SelectedOption::schema()
{
    static const Schema<SelectedOption> s{{
                                              field<&SelectedOption::id, Int>("id"),
                                              field<&SelectedOption::semesterId, Int>("semester_id"),
                                              field<&SelectedOption::discount, Text>("discount"),
                                              field<&SelectedOption::installmentNumber, Int>("installment_number"),
                                          },
                                          {"id", "semester_id", "discount", "installment_number"}};
    return s;
}

const Schema<Installment> &Installment::schema()
{
    // The keys "New Subscription" and "Lectures" have capitals, and one has a space. They must
    // stay exactly so, since JSON keys are matched by their exact text and the snake_case style of
    // the others does not apply here.
    static const Schema<Installment> s{
        {
            field<&Installment::date, Text>("date"),
            field<&Installment::downPayment, YesNo>("down_payment"),
            field<&Installment::name, AnyText>("name"),
            field<&Installment::newSubscription, Text>("New Subscription"),
            field<&Installment::lectures, Text>("Lectures"),
            field<&Installment::oldSubscriptions, List<OldSubscription>>("old_subscriptions"),
            field<&Installment::total, Text>("total"),
            field<&Installment::totalNoDebts, Text>("total_no_debts"),
            field<&Installment::totalDebts, Text>("total_debts"),
        },
        {"date", "total_no_debts", "total_debts", "down_payment", "name", "New Subscription", "Lectures",
         "old_subscriptions", "total"}};
    return s;
}

const Schema<Installments> &Installments::schema()
{
    // Ten keys are wrapped in whenPresent, so a plan without, say, a first-payment range leaves
    // out first_installment_min and first_installment_max. The total, message, options, selected
    // option and payments are listed unconditionally. A new optional key needs an entry in both
    // lists.
    static const Schema<Installments> s{
        {
            field<&Installments::total, Text>("total"),
            field<&Installments::message, Text>("message"),
            field<&Installments::totalDiscounted, Text>("total_discounted"),
            field<&Installments::installmentOptions, List<InstallmentOption>>("installment_options"),
            field<&Installments::selectedOption, Rec<SelectedOption>>("selected_option"),
            field<&Installments::installments, List<Installment>>("installments"),
            field<&Installments::totalLecturesPrice, Text>("total_lectures_price"),
            field<&Installments::coursesDiscount, Int>("courses_discount"),
            field<&Installments::subCoursesDiscount, Int>("sub_courses_discount"),
            field<&Installments::semesterId, Int>("semester_id"),
            field<&Installments::canChooseFirstInstallment, Int>("can_choose_first_installment"),
            field<&Installments::firstInstallmentMin, Text>("first_installment_min"),
            field<&Installments::firstInstallmentMax, Text>("first_installment_max"),
            field<&Installments::firstPayNoPackage, Text>("first_pay_no_package"),
            field<&Installments::canFriendCoupon, Int>("can_friend_coupon"),
        },
        {"total", "message", whenPresent("first_installment_min"), whenPresent("first_installment_max"),
         whenPresent("can_choose_first_installment"), whenPresent("first_pay_no_package"),
         whenPresent("total_lectures_price"), whenPresent("sub_courses_discount"), whenPresent("semester_id"),
         whenPresent("courses_discount"), whenPresent("total_discounted"), whenPresent("can_friend_coupon"),
         "installment_options", "selected_option", "installments"}};
    return s;
}

} // namespace models::installments
