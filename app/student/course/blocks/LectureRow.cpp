// A lecture's row in a course's lists and in the favourites: what it shows
// and its taps.
#include "student/course/blocks/LectureRow.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CartActions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcLectureRow, "pexa.lecturerow")

namespace lecturerows {
namespace {
// Goes with the lecture's id into both cart calls; adding and removing have to use the same value
// to mean the same item.
constexpr int kLecture = 3;

// A missing or unreadable price counts as 0.
std::optional<Money> nonZeroPrice(const std::optional<QString> &text)
{
    const auto m = text ? Money::parse(*text) : std::nullopt;
    // Zero is folded into "no price", so the layouts need one test to tell a payable lecture from
    // the rest, and a value that is present can be read directly.
    if (!m || m->fils() == 0)
        return std::nullopt;
    return m;
}

// Fills what both layouts share; each starts from this View and then sets its own pill, notes and
// cart visibility. The lock comes from the course flags in the context, not from the lecture. The
// notes text is built even for a count of 0, since showing it is the layout's choice.
View common(const models::course_details::SubCourseLecture &l, const Context &c)
{
    View v;
    v.title = l.name.translated(c.lang);
    v.titleArabic = isNameArabic(v.title);
    v.duration = l.duration.value_or(QString());
    v.locked = c.courseBlocked == 1 || c.courseLocked == 1;
    v.inCart = l.inCart.value_or(0) == 1;
    v.cartIcon = v.inCart ? QStringLiteral("assets/images/cartfill.svg") : QStringLiteral("assets/images/cart.svg");
    v.notes = QString::number(l.notesCount.value_or(0)) + QLatin1Char(' ') + translate(QStringLiteral("Notes"));
    return v;
}
} // namespace

QVariantMap View::toMap() const
{
    return {{QStringLiteral("number"), number},
            {QStringLiteral("arrowMirrored"), arrowMirrored},
            {QStringLiteral("title"), title},
            {QStringLiteral("titleArabic"), titleArabic},
            {QStringLiteral("featured"), featured},
            {QStringLiteral("feather"), feather},
            {QStringLiteral("pill"), pill},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("notesShown"), notesShown},
            {QStringLiteral("notes"), notes},
            {QStringLiteral("durationText"), duration},
            {QStringLiteral("locked"), locked},
            {QStringLiteral("cartShown"), cartShown},
            {QStringLiteral("inCart"), inCart},
            {QStringLiteral("cartIcon"), cartIcon},
            {QStringLiteral("lastGap"), lastGap},
            {QStringLiteral("divider"), divider}};
}

// The row as drawn in a course's lists. The pill goes by purchase first, then by the sale flag:
// for sale with a price gives "amount", for sale without one "free", and not for sale "empty",
// whatever the price.
View courseLayout(const models::course_details::SubCourseLecture &l, const Context &c)
{
    View v = common(l, c);
    // The index counts from 0 and the shown number from 1, so index 0 gives "1 " with a space
    // before the title. Without an index no number is set.
    if (c.lectureIndex)
        v.number = QString::number(*c.lectureIndex + 1) + QLatin1Char(' ');
    v.arrowMirrored = c.lang == QLatin1String("ar");
    v.featured = l.isFeatured.value_or(0) == 1;
    v.feather = c.lang == QLatin1String("en") ? QStringLiteral("assets/images/feather.svg")
                                              : QStringLiteral("assets/images/feather_ar.svg");
    const qint64 forSale = l.forSale.value_or(0);
    const auto price = nonZeroPrice(l.price);
    if (l.isPurchased.value_or(0) == 1) {
        v.pill = QStringLiteral("subscribed");
    } else if (forSale != 0 && price) {
        v.pill = QStringLiteral("amount");
        v.amount = price->toPriceText() + QStringLiteral(" KD");
    } else if (forSale != 0) {
        v.pill = QStringLiteral("free");
    } else {
        v.pill = QStringLiteral("empty");
    }
    v.notesShown = l.notesCount.value_or(0) != 0;
    // A parent already in the cart hides the button. The price is not asked, so a free lecture
    // that is for sale still has one.
    v.cartShown = !c.parentInCart && l.isPurchased.value_or(0) == 0 && forSale == 1;
    // Of three lectures, the first two get a divider and the third gets the closing gap instead,
    // or neither inside a service.
    v.lastGap = c.isLast && !c.isService;
    v.divider = !c.isLast;
    return v;
}

// The row as drawn among the favourites. The price is tested before the sale flag, so an unpriced
// lecture is "free" even when not for sale, and a priced one not for sale is "hidden". The number,
// the feather and the arrow direction are left at their defaults.
View favoritesLayout(const models::course_details::SubCourseLecture &l, const Context &c)
{
    View v = common(l, c);
    // A record without the mark is not bought: it is for sale, not "Subscribed".
    const bool bought = l.isPurchased.value_or(0) != 0;
    const qint64 forSale = l.forSale.value_or(0);
    const auto price = nonZeroPrice(l.price);
    if (bought)
        v.pill = QStringLiteral("subscribed");
    else if (!price)
        v.pill = QStringLiteral("free");
    else if (forSale == 1)
        v.pill = QStringLiteral("amount"), v.amount = price->toPriceText() + QStringLiteral(" KD");
    else
        v.pill = QStringLiteral("hidden");
    v.notesShown = true;
    v.cartShown = !bought && forSale == 1;
    v.divider = false;
    return v;
}

} // namespace lecturerows

LectureRow::LectureRow(QObject *parent) : QObject(parent) {}

void LectureRow::setLecture(const QVariantMap &l)
{
    // Setting an equal map again neither parses nor signals, which keeps a repeated binding update
    // cheap and quiet.
    if (l == m_lecture)
        return;
    m_lecture = l;
    using models::course_details::SubCourseLecture;
    // The map is written out as JSON so that the typed record comes from the common model reader.
    auto r = models::readBytes<SubCourseLecture>(QJsonDocument(QJsonObject::fromVariantMap(m_lecture)).toJson());
    // On a failed read the record is emptied rather than kept, so a tap cannot act on the lecture
    // shown before.
    m_record = r.ok() ? *r.value : SubCourseLecture{};
    Q_EMIT inputsChanged();
}

CartActions *LectureRow::home() const { return catalogue::cartActions(); }

QCoro::Task<> LectureRow::cartTap()
{
    CartActions *h = home();
    if (!h)
        co_return;
    // Copied because setLecture may replace m_record, or the row may be destroyed, while the
    // request is waiting.
    const auto l = m_record;
    const qint64 id = l.id.value_or(0);
    CartOptions o;
    o.isService = m_isService;
    o.fromFav = m_inFavorites;
    // The parent is named only in the course layout; a favourites row sends no sub-course.
    if (!m_favoritesLayout)
        o.subCourseId = m_parentPosition;
    // Becomes null when the row is destroyed, for instance by its list being rebuilt during the
    // wait. After each co_await the members may be reached only through it.
    QPointer<LectureRow> self(this);
    // The row follows the server through its list: an accepted change marks the
    // record there, a refused one leaves it.
    if (l.inCart.value_or(0) != 0) {
        auto task = h->removeFromCart(id, lecturerows::kLecture, o);
        co_await std::move(task);
    } else {
        o.fromCourse = true;
        auto task = h->addToCartNew(id, lecturerows::kLecture, this, l.name.translated(getLanguage()), o);
        co_await std::move(task);
    }
    // Sent after a refusal too: this row does not look at the outcome and lets its listeners read
    // the state again.
    if (self)
        Q_EMIT self->changed();
}

QCoro::Task<> LectureRow::heartTap()
{
    // Favourites need a signed-in user, so without a token the tap leads to the sign-in page and
    // nothing is requested.
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(QString(routes::login));
        co_return;
    }
    CartActions *h = home();
    if (!h)
        co_return;
    QPointer<LectureRow> self(this);
    auto task = h->favorites(QString::number(m_record.id.value_or(0)), QStringLiteral("lecture"));
    const bool accepted = co_await std::move(task);
    if (!self)
        co_return;
    // Only an accepted change reports the heart as toggled; the general signal below follows
    // either way, unless the row has gone.
    if (accepted)
        Q_EMIT self->heartToggled();
    Q_EMIT self->changed();
}

// A tap handler cannot await, so the coroutine is handed to detach with a log category and a label
// that names it.
void LectureRow::tapCart() { detach(cartTap(), lcLectureRow, "lecture cart tap", Report::Log); }

void LectureRow::tapHeart() { detach(heartTap(), lcLectureRow, "lecture heart tap", Report::Log); }

void LectureRow::openCourse()
{
    auto &c = constans();
    // One origin is set and the other three are cleared together, so a mark left by an earlier
    // visit cannot compete with it. Without m_markOrigin the present marks stay as they are.
    if (m_markOrigin) {
        c.setFromFav(true);
        c.setFromSearchPage(false);
        c.setFromSubscription(false);
        c.setFromHome(false);
    }
    // The loading state and the tab index are set before the navigation, so the course page finds
    // them in place when it opens. With no controller registered yet, the first step is skipped.
    if (auto *course = ControllerRegistry::instance().findOrNull<CourseController>())
        course->setIsLoading(true);
    c.setLectureTabIndex(0);
    Router::instance().toNamed(QString(routes::courseDetails),
                               {{QStringLiteral("id"), m_lectureCourseId},
                                {QStringLiteral("subCourseId"), m_lectureSubCourseId},
                                {QStringLiteral("lectureId"), m_record.id.value_or(0)}});
}
