/*
 * Turns course, sub-course, service and note records into values a view can draw without further
 * decisions. Flags are optional numbers read with a default of 0, so a missing flag means "not
 * set", and price texts pass through one parser before they are compared or written. The row
 * builders choose what is shown, the tap functions separately choose what a cart tap means from
 * the same kind of flags, and toMap hands a finished row on as named values. Nothing here keeps
 * state or changes a record, so a row has to be built again after its record changes.
 */
#include "student/course/blocks/CourseRows.h"

#include "core/values/Constans.h"
#include "core/utils/Money.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"

#include <cmath>

namespace courserows {
namespace {
using models::course_details::SubCourse;

// Missing text and unreadable text both come back as nullopt; a caller that must tell them apart
// has to test the optional text itself, as discountApplies does.
std::optional<Money> amountOf(const std::optional<QString> &text) { return text ? Money::parse(*text) : std::nullopt; }

QString kd(const Money &m) { return m.toPriceText() + QStringLiteral(" KD"); }

// A discount applies when the reduced price is there and the percentage is
// not 0 (a missing percentage is not 0).
bool discountApplies(const SubCourse &s)
{
    if (!s.priceAfterDiscount || !amountOf(s.priceAfterDiscount))
        return false;
    if (!s.discountPercentage)
        return true;
    const auto percent = amountOf(s.discountPercentage);
    // A percentage that is present but cannot be parsed still counts as a discount; only one that
    // parses to 0 switches it off. So "0.00" gives false, while "20" and "abc" give true, provided
    // the reduced price was readable.
    return !percent || percent->fils() != 0;
}

QString percentText(const std::optional<QString> &percent)
{
    if (!percent)
        return {};
    const auto m = amountOf(percent);
    // Text that does not parse is shown as it came: "20" becomes "(-20.00%)" and "abc" becomes
    // "(-abc%)". A missing percentage has already returned an empty string, without the brackets.
    return QStringLiteral("(-") + (m ? m->toTwoDecimals() : *percent) + QStringLiteral("%)");
}

// Only the exact value 1 locks a row. The rows' lock and their taps both ask this function, so the
// two stay in step.
bool lockedOrBlocked(const SubCourse &s) { return s.isBlocked.value_or(0) == 1 || s.isLocked.value_or(0) == 1; }

// Two icon pairs are in use: the sub-course pair for sub-courses, services and the notes header,
// the plain pair for single notes and the services card.
QString cartIcon(bool inCart, bool subCourseIcons)
{
    if (subCourseIcons)
        return inCart ? QStringLiteral("assets/images/subcourse_cart_fill.svg")
                      : QStringLiteral("assets/images/add_to_cart.svg");
    return inCart ? QStringLiteral("assets/images/cartfill.svg") : QStringLiteral("assets/images/cart.svg");
}
} // namespace

QString kindName(PriceLine::Kind kind)
{
    switch (kind) {
    case PriceLine::Kind::Subscribed: return QStringLiteral("subscribed");
    case PriceLine::Kind::Amount: return QStringLiteral("amount");
    case PriceLine::Kind::Free: return QStringLiteral("free");
    case PriceLine::Kind::Empty: return QStringLiteral("empty");
    case PriceLine::Kind::Hidden: return QStringLiteral("hidden");
    }
    // Reached only by a value outside the enum. With no default case in the switch, a compiler can
    // warn when a new kind is added without a name.
    return {};
}

QString tapName(Tap tap)
{
    switch (tap) {
    case Tap::Nothing: return QStringLiteral("nothing");
    case Tap::Refresh: return QStringLiteral("refresh");
    case Tap::Remove: return QStringLiteral("remove");
    case Tap::OpenSheet: return QStringLiteral("sheet");
    case Tap::Add: return QStringLiteral("add");
    }
    return {};
}

QVariantMap PriceLine::toMap() const
{
    return {{QStringLiteral("kind"), kindName(kind)},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("oldPrice"), oldPrice},
            {QStringLiteral("discount"), discount},
            {QStringLiteral("withCourse"), withCourse}};
}

// The price line travels as a nested map under "line", so its keys cannot clash with the row's
// own.
QVariantMap BlockRow::toMap() const
{
    return {{QStringLiteral("itemId"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("titleArabic"), titleArabic},
            {QStringLiteral("locked"), locked},
            {QStringLiteral("line"), line.toMap()},
            {QStringLiteral("countShown"), countShown},
            {QStringLiteral("count"), count},
            {QStringLiteral("cartShown"), cartShown},
            {QStringLiteral("inCart"), inCart},
            {QStringLiteral("cartIcon"), cartIcon},
            {QStringLiteral("arrowVisible"), arrowVisible},
            {QStringLiteral("help"), help}};
}

QVariantMap AttendanceCard::toMap() const
{
    return {{QStringLiteral("subscribed"), subscribed}, {QStringLiteral("priceShown"), priceShown},
            {QStringLiteral("price"), price},           {QStringLiteral("cartShown"), cartShown},
            {QStringLiteral("inCart"), inCart},         {QStringLiteral("cartIcon"), cartIcon}};
}

QVariantMap NotesHeader::toMap() const
{
    return {{QStringLiteral("total"), total},         {QStringLiteral("countShown"), countShown},
            {QStringLiteral("count"), count},         {QStringLiteral("cartShown"), cartShown},
            {QStringLiteral("allInCart"), allInCart}, {QStringLiteral("cartIcon"), cartIcon},
            {QStringLiteral("arrowUp"), arrowUp},     {QStringLiteral("arrowVisible"), arrowVisible}};
}

QVariantMap NoteRow::toMap() const
{
    return {{QStringLiteral("picture"), image},         {QStringLiteral("title"), name},
            {QStringLiteral("subscribed"), subscribed}, {QStringLiteral("free"), free},
            {QStringLiteral("priceText"), price},       {QStringLiteral("cartShown"), cartShown},
            {QStringLiteral("inCart"), inCart},         {QStringLiteral("cartIcon"), cartIcon}};
}

QVariantMap AttendanceOption::toMap() const
{
    return {{QStringLiteral("title"), name},
            {QStringLiteral("nameArabic"), nameArabic},
            {QStringLiteral("line"), line.toMap()},
            {QStringLiteral("upgradeShown"), upgradeShown},
            {QStringLiteral("upgradeIcon"), upgradeIcon},
            {QStringLiteral("helpKey"), helpKey},
            {QStringLiteral("type"), type}};
}

QVariantMap Description::toMap() const
{
    return {{QStringLiteral("subscribers"), subscribers},
            {QStringLiteral("duration"), duration},
            {QStringLiteral("terms"), terms},
            {QStringLiteral("teacherName"), teacherName},
            {QStringLiteral("teacherImage"), teacherImage},
            {QStringLiteral("teacherId"), teacherId},
            {QStringLiteral("html"), html},
            {QStringLiteral("font"), font}};
}

bool priceIsZero(const std::optional<QString> &price)
{
    const auto m = amountOf(price);
    return !m || m->fils() == 0;
}

QString amountText(const std::optional<QString> &price) { return kd(amountOf(price).value_or(Money())); }

QString realPriceText(double price)
{
    // Held in fils, so 12.5 is not written 12.4999...
    const double fils = std::isfinite(price) ? std::round(price * 1000.0) : 0.0;
    // The cast to qint64 drops the fraction, so the rounding has to come first. NaN and infinity
    // were turned into 0 beforehand, because converting them to an integer is undefined. Example:
    // 12.5 becomes 12500 fils and then "12.5 KD".
    return Money::fromFils(qint64(fils)).toShortText() + QStringLiteral(" KD");
}

// Builds a sub-course's header row. The price line is settled in a fixed order: bought wins over
// everything, then a sub-course for sale shows its amount or "Free", and one not for sale gets the
// empty pill even if it has a price. The arrow keeps its default of visible, and the help text
// stays empty.
BlockRow subCourseRow(const SubCourse &s, bool courseInCart, const QString &lang)
{
    BlockRow r;
    r.id = s.id.value_or(0);
    r.title = s.name.translated(lang);
    r.titleArabic = isNameArabic(r.title);
    r.locked = lockedOrBlocked(s);
    const bool zero = priceIsZero(s.price);
    const qint64 forSale = s.forSale.value_or(0);
    if (s.isPurchased.value_or(0) == 1) {
        r.line.kind = PriceLine::Kind::Subscribed;
    } else if (forSale != 0 && !zero) {
        r.line.kind = PriceLine::Kind::Amount;
        // With price "10", reduced price "8" and percentage "20", the pill reads "8.00 KD",
        // followed by the struck "10.00 KD" and "(-20.00%)". Without a discount the last two stay
        // empty.
        if (discountApplies(s)) {
            r.line.amount = amountText(s.priceAfterDiscount);
            r.line.oldPrice = amountText(s.price);
            r.line.discount = percentText(s.discountPercentage);
        } else {
            r.line.amount = amountText(s.price);
        }
    } else if (forSale != 0) {
        r.line.kind = PriceLine::Kind::Free;
    } else {
        r.line.kind = PriceLine::Kind::Empty;
    }
    r.countShown = s.lecturesCount.value_or(0) != 0;
    r.count = s.lecturesCount.value_or(0);
    r.inCart = s.inCart.value_or(0) == 1;
    // A course already in the cart hides the buttons of its sub-courses. The button also needs a
    // price above nothing and a sale flag of exactly 1, whereas the price line accepts any sale
    // flag other than 0.
    r.cartShown = !courseInCart && s.isPurchased.value_or(0) == 0 && forSale == 1 && !zero;
    r.cartIcon = cartIcon(r.inCart, true);
    return r;
}

// The order of the tests decides the result. A lock wins over the rest, and the cart is asked
// before attendance, so a sub-course with attendance that is already in the cart is taken out
// directly instead of opening the sheet again.
Tap subCourseTap(const SubCourse &s)
{
    if (lockedOrBlocked(s))
        return Tap::Refresh;
    if (s.inCart.value_or(0) != 0)
        return Tap::Remove;
    if (s.hasAttendance.value_or(0) == 1)
        return Tap::OpenSheet;
    return Tap::Add;
}

// Builds a service's header row. Unlike subCourseRow, it tests for a zero price before the sale
// flag: an unpriced service is "Free" even when not for sale, and a priced one not for sale is
// hidden rather than empty.
BlockRow serviceRow(const SubCourse &s, bool coursePurchased, const QString &lang)
{
    BlockRow r;
    r.id = s.id.value_or(0);
    r.title = s.name.translated(lang);
    r.titleArabic = isNameArabic(r.title);
    r.locked = lockedOrBlocked(s);
    r.help = s.description.translated(lang);
    const bool zero = priceIsZero(s.price);
    const qint64 forSale = s.forSale.value_or(0);
    const qint64 bought = s.isPurchased.value_or(0);
    if (bought == 1) {
        r.line.kind = PriceLine::Kind::Subscribed;
    } else if (zero) {
        r.line.kind = PriceLine::Kind::Free;
    } else if (forSale != 0) {
        r.line.kind = PriceLine::Kind::Amount;
        r.line.amount = amountText(s.price);
        // Owners of the course buy the service at its plain price.
        if (discountApplies(s) && !(coursePurchased && bought == 0)) {
            // The roles differ from a sub-course's discount: the pill keeps the full price and the
            // reduced one follows as an offer. Price "10" and reduced price "8" give "10.00 KD"
            // and then "(8.00 KD)" with the "With Course" mark.
            r.line.oldPrice = QLatin1Char('(') + amountText(s.priceAfterDiscount) + QLatin1Char(')');
            r.line.withCourse = true;
        }
    } else {
        r.line.kind = PriceLine::Kind::Hidden;
    }
    // The count comes from the service's own class list, not from lecturesCount. An empty list
    // hides both the number and the arrow, which is visible by default.
    r.count = s.classes.size();
    r.countShown = !s.classes.isEmpty();
    r.arrowVisible = !s.classes.isEmpty();
    r.inCart = s.inCart.value_or(0) == 1;
    // Whether the course itself is in the cart plays no part here, unlike for a sub-course.
    r.cartShown = forSale == 1 && !zero && bought == 0;
    r.cartIcon = cartIcon(r.inCart, true);
    return r;
}

// A locked service ignores the tap altogether, where a locked sub-course still asks for a rebuild.
// There is no attendance step.
Tap serviceTap(const SubCourse &s)
{
    if (lockedOrBlocked(s))
        return Tap::Nothing;
    return s.inCart.value_or(0) != 0 ? Tap::Remove : Tap::Add;
}

// Attendance has its own purchase and cart flags, apart from those of the sub-course. A purchase
// flag of 1 shows "subscribed" and 0 shows the price; any other value shows neither.
AttendanceCard subCourseAttendanceCard(const models::sub_course_details::SubCourse &s)
{
    AttendanceCard c;
    const qint64 bought = s.isPurchasedAttendance.value_or(0);
    c.subscribed = bought == 1;
    c.priceShown = bought == 0;
    c.price = realPriceText(s.attendancePrice);
    c.cartShown = bought == 0 && s.forSale.value_or(0) == 1;
    c.inCart = s.inCartAttendance.value_or(0) == 1;
    c.cartIcon =
        c.inCart ? QStringLiteral("assets/images/cartfill.svg") : QStringLiteral("assets/images/Group 1686551451.svg");
    return c;
}

// Here any purchase flag other than 0 means subscribed, so exactly one of the subscribed mark and
// the price is shown. No sale flag is passed in, so the button depends on the purchase alone.
AttendanceCard subCourseServicesCard(double attendancePrice, qint64 isPurchasedAttendance, qint64 inCartFlag)
{
    AttendanceCard c;
    c.subscribed = isPurchasedAttendance != 0;
    c.priceShown = isPurchasedAttendance == 0;
    c.price = realPriceText(attendancePrice);
    c.cartShown = isPurchasedAttendance == 0;
    c.inCart = inCartFlag == 1;
    c.cartIcon = cartIcon(c.inCart, false);
    return c;
}

Tap subCourseServicesTap(qint64 locked, qint64 blocked, qint64 inCartFlag)
{
    if (locked == 1 || blocked == 1)
        return Tap::Nothing;
    return inCartFlag != 0 ? Tap::Remove : Tap::Add;
}

NotesHeader notesHeader(const models::course_details::CourseDetails &course, bool open)
{
    NotesHeader h;
    // The total is the course's own figure, not a sum over the notes, so it can be shown whatever
    // the list holds. A missing total reads as "0.00 KD".
    h.total = amountText(course.notesTotalPrice.value_or(QStringLiteral("0.00")));
    h.count = course.notes.size();
    // With no note or a single one, both the number and the arrow are hidden; from two notes on,
    // both appear. The open flag only turns the arrow.
    h.countShown = h.count > 1;
    h.cartShown = course.notesIsPurchased.value_or(0) == 0;
    h.allInCart = course.notesInCart.value_or(0) == 1;
    h.cartIcon = cartIcon(h.allInCart, true);
    h.arrowUp = open;
    h.arrowVisible = h.count > 1;
    return h;
}

NoteRow noteRow(const models::home::Notes &note, const QString &lang)
{
    NoteRow r;
    r.image = note.image.value_or(QString());
    r.name = note.name.translated(lang);
    r.subscribed = note.isPurchased.value_or(0) == 1;
    if (!r.subscribed) {
        // An unreadable price shows no pill: "Free" could sell it short.
        if (const auto m = amountOf(note.price)) {
            // Exactly one of the free mark and the price text is set for a readable price: 0 sets
            // the mark, "12.5" gives the text. The currency is translated here, while kd() writes
            // it fixed.
            r.free = m->fils() == 0;
            if (!r.free)
                r.price = m->toPriceText() + QLatin1Char(' ') + translate(QStringLiteral("KD"));
        }
    }
    // The price has no say in this, so a free note that is not yet bought keeps its cart button.
    r.cartShown = note.isPurchased.value_or(0) == 0;
    r.inCart = note.inCart.value_or(0) == 1;
    r.cartIcon = cartIcon(r.inCart, false);
    return r;
}

// Follows the same order as subCourseRow for the price line, but never applies a discount.
AttendanceOption attendanceOption(const SubCourse &option, bool largeScreen, const QString &lang)
{
    AttendanceOption a;
    a.name = option.name.translated(lang);
    a.nameArabic = isNameArabic(a.name);
    const qint64 forSale = option.forSale.value_or(0);
    const auto price = amountOf(option.price);
    const bool zero = !price || price->fils() == 0;
    if (option.isPurchased.value_or(0) == 1) {
        a.line.kind = PriceLine::Kind::Subscribed;
    } else if (forSale != 0 && !zero) {
        a.line.kind = PriceLine::Kind::Amount;
        // Reading through the optional is sound here because a missing price already counts as
        // zero and cannot reach this branch.
        a.line.amount = kd(*price);
    } else if (forSale != 0) {
        a.line.kind = PriceLine::Kind::Free;
    } else {
        a.line.kind = PriceLine::Kind::Empty;
    }
    a.upgradeShown = option.isPurchased.value_or(0) == 0;
    const bool en = lang == QLatin1String("en");
    // Screen size and language together pick one of four icons; any language other than "en" gets
    // the Arabic drawing.
    if (largeScreen)
        a.upgradeIcon =
            en ? QStringLiteral("assets/images/upgrade.svg") : QStringLiteral("assets/images/upgrade_ar.svg");
    else
        a.upgradeIcon = en ? QStringLiteral("assets/images/upgrade_attend.svg")
                           : QStringLiteral("assets/images/upgrade_attend_ar.svg");
    // An id of 0, or none, selects the plain help text and any other id the golden one. The type
    // below is derived from the same id.
    a.helpKey = option.id.value_or(0) != 0 ? QStringLiteral("goldenHelpInfoAttend") : QStringLiteral("helpInfoAttend");
    a.type = CourseController::attendanceType(option.id.value_or(0));
    return a;
}

Description description(const models::course_details::CourseDetails &course, const QString &lang)
{
    Description d;
    // A missing figure gives empty text rather than "0", so an unknown count is not presented as a
    // real zero.
    const auto number = [](const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); };
    d.subscribers = number(course.subscribersCount);
    d.duration = course.duration.value_or(QString());
    d.terms = number(course.termsCount);
    // Trimming removes the joining space when either name is missing, and leaves an empty string
    // when both are.
    d.teacherName =
        (course.teacherFirstName.value_or(QString()) + QLatin1Char(' ') + course.teacherLastName.value_or(QString()))
            .trimmed();
    d.teacherImage = course.teacherImage.value_or(QString());
    d.teacherId = course.teacherId.value_or(0);
    const QString text = course.description.translated(lang);
    d.html = RichText::fromServerHtml(text);
    // The font is chosen from the description as received, not from the converted HTML.
    d.font = RichText::fontFor(text);
    return d;
}

} // namespace courserows
