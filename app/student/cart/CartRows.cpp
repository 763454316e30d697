/*
 * Turns the typed cart records into the maps of text, flags and request codes that the cart page's
 * rows show and send back. The row builders at the end call the smaller helpers above them for
 * prices, discount labels, help texts and codes. Nothing here holds state: the attendance choice a
 * course row needs is passed in by the caller. Absent optional fields become empty texts, an id of
 * 0 or a false flag, so a sparse record still gives a full map.
 */
#include "student/cart/CartRows.h"

#include "core/utils/Money.h"
#include "core/utils/Translation.h"

#include <cmath>

namespace cartrows {
namespace {
QString kd(const QString &amount) { return amount + QStringLiteral(" KD"); }
QString text(const std::optional<QString> &v) { return v.value_or(QString()); }
// The percentage is put in as sent, without reformatting: "10" gives "(-10%)" and "10.00" gives
// "(-10.00%)".
QString percentLabel(const std::optional<QString> &p) { return QStringLiteral("(-") + text(p) + QStringLiteral("%)"); }
// An absent value equals nothing, not even 0. So is(v, 0) is false for a missing field while
// !is(v, 0) is true for it, which matters wherever the test is negated.
bool is(const std::optional<qint64> &v, qint64 value) { return v && *v == value; }
} // namespace

// Both fields must be present, since the row shows the new price and the percentage together. The
// percentage is compared as a number, so "0", "0.0" and "0.00" all count as no discount, and a
// text that doesn't parse counts as none too.
bool discounted(const std::optional<QString> &priceAfterDiscount, const std::optional<QString> &percentage)
{
    if (!priceAfterDiscount || !percentage)
        return false;
    bool ok = false;
    const double p = percentage->toDouble(&ok);
    return ok && p != 0;
}

// Uses the same test as the row's "discounted" flag, so the pill and the struck old price agree:
// an after-discount price with a percentage of 0 still shows the plain price.
QString coursePill(const models::cart::Course &c)
{
    return kd(discounted(c.priceAfterDiscount, c.discountPercentage) ? text(c.priceAfterDiscount) : text(c.price));
}

// Unlike coursePill, this takes the after-discount price whenever one is given, without looking at
// the percentage.
QString subCoursePill(const models::course_details::SubCourse &s)
{
    return kd(s.priceAfterDiscount ? *s.priceAfterDiscount : text(s.price));
}

QString lecturePill(const models::cart::Lecture &l)
{
    // Here "0.00" stands for no discount, and it is matched as text: "0.0" or "0" would be shown
    // as the price.
    const bool none = !l.priceAfterDiscount || *l.priceAfterDiscount == QLatin1String("0.00");
    return kd(none ? text(l.price) : *l.priceAfterDiscount);
}

QString notePill(const models::home::Notes &n)
{
    // The whole-note total is used when the price is the text "0.00" or when isPurchased is
    // anything but 0, an absent value included. The item's own price is therefore shown just for a
    // note explicitly marked as not purchased.
    const bool whole = text(n.price) == QLatin1String("0.00") || !is(n.isPurchased, 0);
    const QString amount = whole ? text(n.totalNotePrice) : text(n.price);
    // Text that Money can't parse is shown as it came rather than dropped.
    const auto money = Money::parse(amount);
    return (money ? money->toPriceText() : amount) + QLatin1Char(' ') + translate(QStringLiteral("KD"));
}

int optionCode(const models::cart::Service &option, int position)
{
    if (is(option.id, 0))
        return Attendance;
    if (is(option.id, -1))
        return GoldenAttendance;
    // With neither marker id, an absent id included, the place in the list decides, so callers
    // must pass the index in the full attendances list.
    return position == 0 ? Attendance : GoldenAttendance;
}

int addOnCode(const models::cart::Service &addOn)
{
    if (is(addOn.id, 0))
        return Attendance;
    if (is(addOn.id, -1))
        return GoldenAttendance;
    return SubCourse;
}

// The id has to match the code sent beside it: a SubCourse code goes with the add-on's own id,
// both attendance codes with the course id. An add-on without an id counts as SubCourse and sends
// 0.
qint64 addOnSentId(const models::cart::Service &addOn, qint64 courseId)
{
    return addOnCode(addOn) == SubCourse ? addOn.id.value_or(0) : courseId;
}

// An absent canChange leaves the add-on changeable; a given value must be 1.
bool addOnChangeable(const models::cart::Service &addOn) { return !addOn.canChange || *addOn.canChange == 1; }

bool addOnShown(const models::cart::Service &addOn, const models::cart::Course &c)
{
    if (addOnCode(addOn) == SubCourse)
        return true;
    // courseRow lists options from two attendances up, so attendance add-ons and the option list
    // don't appear together. A course with no attendances shows neither.
    return c.attendances.size() == 1;
}

QString helpText(const models::cart::Service &s)
{
    if (is(s.id, 0))
        return translate(QStringLiteral("helpInfoAttend"));
    if (is(s.id, -1))
        return translate(QStringLiteral("goldenHelpInfoAttend"));
    return s.description.translated();
}

// Builds one sentence that names each earlier order. With untranslated keys, a discount of "5.00"
// and orders 12 and 15 it gives "5.00KD Discount, Because You Subscribed Lectures In Subscription
// #12, Subscription #15". No orders means no text, even when a discount is set.
QString subscriptionsText(const models::cart::Course &c)
{
    if (c.preClassesOrderIds.isEmpty())
        return {};
    QString out = text(c.preClassesDiscount) + QStringLiteral("KD") + QLatin1Char(' ')
                  + translate(QStringLiteral("Discount, Because You Subscribed"))
                  + translate(QStringLiteral(" Lectures In"));
    for (qsizetype i = 0; i < c.preClassesOrderIds.size(); ++i) {
        out += QLatin1Char(' ') + translate(QStringLiteral("Subscription")) + QStringLiteral(" #")
               + QString::number(c.preClassesOrderIds.at(i));
        // The comma goes between orders and not after the last one.
        if (i + 1 < c.preClassesOrderIds.size())
            out += QLatin1Char(',');
    }
    return out;
}

// Shared by course and note rows. Both the paid amount and the order id are needed, as the
// sentence names both.
QString installmentText(const std::optional<QString> &paid, const std::optional<qint64> &orderId)
{
    if (!paid || !orderId)
        return {};
    return *paid + translate(QStringLiteral("KD")) + QLatin1Char(' ')
           + translate(QStringLiteral("Discount, Because You Paid Installments In")) + QLatin1Char(' ')
           + translate(QStringLiteral("Subscription")) + QStringLiteral(" #") + QString::number(*orderId);
}

// position is the course's place in the cart and the key into selectedAttendance, so the map must
// be keyed by the same places the rows are built with.
QVariantMap courseRow(const models::cart::Course &c, int position, const QMap<int, int> &selectedAttendance)
{
    const qint64 id = c.id.value_or(0);
    const bool off = discounted(c.priceAfterDiscount, c.discountPercentage);
    QVariantList options;
    if (c.attendances.size() > 1) {
        // -1 matches no index, so a course without an entry in the map has no option selected.
        const int selected = selectedAttendance.value(position, -1);
        for (int i = 0; i < c.attendances.size(); ++i) {
            const auto &o = c.attendances.at(i);
            // helpText falls back to the description for other ids, so the check here keeps the
            // help empty for options that are neither plain nor golden attendance.
            const bool marked = is(o.id, 0) || is(o.id, -1);
            options.append(QVariantMap{{QStringLiteral("position"), i},
                                       {QStringLiteral("name"), o.name.translated()},
                                       {QStringLiteral("pill"), QStringLiteral("+") + kd(text(o.price))},
                                       {QStringLiteral("chosen"), is(o.inCart, 1)},
                                       {QStringLiteral("selected"), selected == i},
                                       {QStringLiteral("help"), marked ? helpText(o) : QString()},
                                       {QStringLiteral("code"), optionCode(o, i)},
                                       {QStringLiteral("sentId"), id}});
        }
    }
    QVariantList addOns;
    for (const auto &a : c.addOns) {
        if (!addOnShown(a, c))
            continue;
        const bool changeable = addOnChangeable(a);
        const bool checked = is(a.inCart, 1);
        addOns.append(QVariantMap{{QStringLiteral("name"), a.name.translated()},
                                  {QStringLiteral("pill"), QStringLiteral("+") + kd(text(a.price))},
                                  {QStringLiteral("checked"), checked},
                                  {QStringLiteral("changeable"), changeable},
                                  {QStringLiteral("orange"), checked && changeable},
                                  {QStringLiteral("help"), helpText(a)},
                                  {QStringLiteral("code"), addOnCode(a)},
                                  {QStringLiteral("sentId"), addOnSentId(a, id)}});
    }
    return {{QStringLiteral("itemId"), id},
            {QStringLiteral("position"), position},
            {QStringLiteral("title"), c.name.translated()},
            {QStringLiteral("picture"), c.media.isEmpty() ? QString() : text(c.media.first().url)},
            {QStringLiteral("discounted"), off},
            {QStringLiteral("oldPrice"), off ? text(c.price) + QStringLiteral(" KD ") : QString()},
            {QStringLiteral("percent"), off ? percentLabel(c.discountPercentage) : QString()},
            {QStringLiteral("pill"), coursePill(c)},
            {QStringLiteral("options"), options},
            {QStringLiteral("addOns"), addOns},
            {QStringLiteral("subscriptions"), subscriptionsText(c)},
            {QStringLiteral("installment"), installmentText(c.paid, c.orderId)},
            {QStringLiteral("totalText"), kd(text(c.totalCoursePrice))},
            {QStringLiteral("removable"), is(c.isPurchased, 0)}};
}

QVariantMap subCourseRow(const models::course_details::SubCourse &s)
{
    const bool off = discounted(s.priceAfterDiscount, s.discountPercentage);
    const bool attendance = is(s.hasAttendance, 1);
    QString attendancePill;
    if (attendance) {
        const double price = s.attendancePrice.value_or(0);
        // The price is a double in dinars and Money takes whole fils, so 2.5 becomes 2500.
        // Rounding rather than truncating keeps a product that lands just below a whole number
        // from losing one fils.
        attendancePill = translate(Money::fromFils(std::llround(price * 1000)).toShortText() + QStringLiteral(" KD"));
    }
    return {{QStringLiteral("itemId"), s.id.value_or(0)},
            {QStringLiteral("title"), s.name.translated()},
            {QStringLiteral("courseTitle"), s.courseName.translated()},
            {QStringLiteral("discounted"), off},
            {QStringLiteral("oldPrice"), off ? kd(text(s.price)) : QString()},
            {QStringLiteral("percent"), off ? percentLabel(s.discountPercentage) : QString()},
            {QStringLiteral("pill"), subCoursePill(s)},
            {QStringLiteral("hasAttendance"), attendance},
            {QStringLiteral("attendanceChosen"), is(s.inCartAttendance, 1)},
            {QStringLiteral("attendancePill"), attendancePill},
            {QStringLiteral("totalText"), kd(text(s.totalSubCoursePrice))}};
}

QVariantMap lectureRow(const models::cart::Lecture &l)
{
    QString second = l.courseName.translated();
    // The sub-course name is joined on when the lecture has a sub-course id, giving "Course -
    // Part"; otherwise the course name stands alone.
    if (l.subCourseId)
        second += QStringLiteral(" - ") + l.subCourseName.translated();
    return {{QStringLiteral("itemId"), l.id.value_or(0)},
            {QStringLiteral("title"), l.name.translated()},
            {QStringLiteral("pill"), lecturePill(l)},
            {QStringLiteral("secondLine"), second}};
}

QVariantMap serviceRow(const models::cart::Service &s)
{
    return {{QStringLiteral("itemId"), s.id.value_or(0)},
            {QStringLiteral("title"), s.name.translated()},
            {QStringLiteral("courseTitle"), s.courseName.translated()},
            {QStringLiteral("pill"), kd(text(s.price))},
            {QStringLiteral("help"), helpText(s)}};
}

QVariantMap noteRow(const models::home::Notes &n)
{
    return {{QStringLiteral("itemId"), n.id.value_or(0)},
            {QStringLiteral("title"), n.name.translated()},
            {QStringLiteral("picture"), text(n.image)},
            {QStringLiteral("pill"), notePill(n)},
            {QStringLiteral("installment"), installmentText(n.paid, n.orderId)}};
}

QVariantMap debtRow(const models::cart::Debt &d)
{
    QVariantList payments;
    // Payment names are plain texts used as they are, unlike the translated names of the other
    // rows.
    for (const auto &p : d.payments)
        payments.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("amount"), kd(text(p.amount))}});
    return {{QStringLiteral("totalText"), kd(text(d.total))}, {QStringLiteral("paymentLines"), payments}};
}

} // namespace cartrows
