// The two price bars' rules, and their cart and heart taps.
#include "student/course/widgets/PriceBar.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CartActions.h"
#include "student/course/CoursePages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBar, "pexa.pricebar")

namespace pricebar {
namespace {
constexpr int kCourse = 1;
constexpr int kSubCourse = 2;
constexpr int kLecture = 3;

// Empty both for a missing text and for one Money cannot parse; callers treat the two alike.
std::optional<Money> amountOf(const std::optional<QString> &text) { return text ? Money::parse(*text) : std::nullopt; }

QString kd(const Money &m) { return m.toPriceText() + QStringLiteral(" KD"); }
} // namespace

// A price that is missing or unreadable counts as zero, so describe() shows such an item as free
// and without a cart button.
bool priceIsZero(const std::optional<QString> &price)
{
    const auto m = amountOf(price);
    return !m || m->fils() == 0;
}

// Works only from its arguments, so the same item and flags give the same texts and visibility for
// both bars.
View describe(const Item &item, bool compact, bool onlyWord)
{
    View v;
    const bool ownPriceZero = priceIsZero(item.price);
    // A sub-course's title depends on the price of its parent course, while its amount further
    // down depends on its own price.
    const bool titlePriceZero = item.form == Form::SubCourse ? priceIsZero(item.coursePrice) : ownPriceZero;
    v.titleShown = !titlePriceZero;
    if (v.titleShown) {
        v.title = translate(QStringLiteral("subscribe")) + QLatin1Char(' ') + item.name;
        if (compact || onlyWord)
            v.title += QLatin1Char(' ') + translate(QStringLiteral("only"));
    }

    // A missing sale flag counts as for sale when deciding on the price, but as not for sale for
    // the cart button. An item without the flag can therefore show a price and no button.
    const bool forSale = item.forSale.value_or(1) != 0;
    // A purchased course hides its price; a purchased lecture or sub-course still shows it.
    v.priceShown = forSale && !(item.form == Form::Course && item.isPurchased.value_or(0) == 1);
    if (v.priceShown) {
        if (ownPriceZero) {
            v.free = true;
        } else {
            // The dereference holds because ownPriceZero is false only when this same text parsed.
            const Money price = *amountOf(item.price);
            const auto after = amountOf(item.priceAfterDiscount);
            const auto percent = amountOf(item.discountPercentage);
            // Both the reduced price and a non-zero percentage are needed. With price 10, reduced
            // price 8 and 20 percent, 8 is the amount and 10 the old price; without the
            // percentage, 10 is the amount.
            if (after && percent && percent->fils() != 0) {
                v.amount = kd(*after);
                v.oldPrice = kd(price);
                v.discount = QStringLiteral("(-") + percent->toTwoDecimals() + QStringLiteral("%)");
            } else {
                v.amount = kd(price);
            }
        }
    }

    // A sub-course can be put in the cart only if its parent course is for sale; its own flag
    // affects just the price.
    const qint64 saleFlag = item.form == Form::SubCourse ? item.courseForSale.value_or(0) : item.forSale.value_or(0);
    v.cartShown = item.isPurchased.value_or(0) == 0 && saleFlag == 1 && !ownPriceZero;
    if (item.inCart.value_or(0) == 1)
        v.cartIcon = QStringLiteral("qrc:/assets/images/cartfill.svg");
    else if (item.form == Form::SubCourse)
        v.cartIcon = QStringLiteral("qrc:/assets/images/cartIcon.svg");
    else
        v.cartIcon = QStringLiteral("qrc:/assets/images/add_to_cart.svg");
    return v;
}

// The cart state is looked at first, so an item already in the cart is removed without opening the
// picker or the sheet.
Action cartAction(const Item &item)
{
    const bool inCart = item.inCart.value_or(0) != 0;
    switch (item.form) {
    case Form::Lecture: return inCart ? Action::Remove : Action::Add;
    case Form::SubCourse:
        if (inCart)
            return Action::RemoveNotAwaited;
        return item.hasAttendance.value_or(0) == 1 ? Action::OpenSheet : Action::Add;
    case Form::Course:
        if (inCart)
            return Action::Remove;
        return item.hasAddOns ? Action::OpenPicker : Action::Add;
    }
    // Reached only if the form holds a value outside the three cases, each of which returns.
    return Action::Add;
}

Item fromCourse(const models::course_details::CourseDetails &c)
{
    Item i;
    i.form = Form::Course;
    i.id = c.id;
    i.name = c.name.translated();
    i.price = c.price;
    i.priceAfterDiscount = c.priceAfterDiscount;
    i.discountPercentage = c.discountPercentage;
    i.forSale = c.forSale;
    i.isPurchased = c.isPurchased;
    i.inCart = c.inCart;
    // Only a course fills this in; it makes cartAction() open the picker instead of adding
    // directly.
    i.hasAddOns = !c.addOns.isEmpty();
    return i;
}

Item fromLecture(const models::lecture_details::Lecture &l)
{
    Item i;
    i.form = Form::Lecture;
    i.id = l.id;
    i.name = l.name.translated();
    i.price = l.price;
    i.priceAfterDiscount = l.priceAfterDiscount;
    i.discountPercentage = l.discountPercentage;
    i.forSale = l.forSale;
    i.isPurchased = l.isPurchased;
    i.inCart = l.inCart;
    return i;
}

// Needs the parent course as well, because its price and sale flag decide the title and the cart
// button.
Item fromSubCourse(const models::sub_course_details::SubCourseDetails &d,
                   const models::course_details::CourseDetails &course)
{
    const auto &s = d.subCourse;
    Item i;
    i.form = Form::SubCourse;
    i.id = s.id;
    i.name = s.name;
    i.price = s.price;
    i.priceAfterDiscount = s.priceAfterDiscount;
    i.discountPercentage = s.discountPercentage;
    i.forSale = s.forSale;
    i.isPurchased = s.isPurchased;
    // The cart flag sits on the details record, not on the sub-course inside it.
    i.inCart = d.inCart;
    i.hasAttendance = s.hasAttendance;
    i.coursePrice = course.price;
    i.courseForSale = course.forSale;
    return i;
}

} // namespace pricebar

using namespace pricebar;

PriceBar::PriceBar(QObject *parent) : QObject(parent)
{
    // Changed inputs are forwarded as a view change. The setters for isFavorite and inCart have
    // signals of their own and do not go through here.
    connect(this, &PriceBar::inputsChanged, this, &PriceBar::viewChanged);
    watchCourse();
}

void PriceBar::setCompact(bool v)
{
    if (m_compact == v)
        return;
    m_compact = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setIsLecture(bool v)
{
    if (m_isLecture == v)
        return;
    m_isLecture = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setIsSubCourse(bool v)
{
    if (m_isSubCourse == v)
        return;
    m_isSubCourse = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setShowBar(const QVariant &v)
{
    // Null or undefined from QML is kept apart from false. Unset shows the bar and adds the "only"
    // word to the title, while false hides the full course bar.
    const std::optional<bool> value = v.isValid() && !v.isNull() ? std::optional<bool>(v.toBool()) : std::nullopt;
    if (m_showBar == value)
        return;
    m_showBar = value;
    Q_EMIT inputsChanged();
}
void PriceBar::setSubCourseIndex(int v)
{
    if (m_subCourseIndex == v)
        return;
    m_subCourseIndex = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setIsService(bool v)
{
    if (m_isService == v)
        return;
    m_isService = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setItemType(const QString &v)
{
    if (m_itemType == v)
        return;
    m_itemType = v;
    Q_EMIT inputsChanged();
}
void PriceBar::setIsFavorite(bool v)
{
    if (m_isFavorite == v)
        return;
    m_isFavorite = v;
    Q_EMIT isFavoriteChanged();
}
void PriceBar::setInCart(bool v)
{
    if (m_inCart == v)
        return;
    m_inCart = v;
    Q_EMIT inCartChanged();
}

CourseController *PriceBar::course() const { return ControllerRegistry::instance().findOrNull<CourseController>(); }

CartActions *PriceBar::home() const { return catalogue::cartActions(); }

void PriceBar::watchCourse()
{
    CourseController *c = course();
    // Connecting twice to the same controller would send viewChanged twice for one change, so a
    // controller already watched is skipped.
    if (!c || c == m_watched)
        return;
    m_watched = c;
    // One loop can connect them all because these signals share the same signature.
    for (auto signal :
         {&CourseController::courseDetailsChanged, &CourseController::subCourseDetailsChanged,
          &CourseController::lectureDataChanged, &CourseController::isLoadingChanged, &CourseController::changed})
        connect(c, signal, this, &PriceBar::viewChanged);
}

// The flags alone do not decide the form: the matching record must have an id, so until it is
// loaded the bar works with the course. A lecture comes before a sub-course, and the sub-course
// form exists only in the compact bar.
Form PriceBar::currentForm() const
{
    const CourseController *c = course();
    if (!c)
        return Form::Course;
    if (m_isLecture && c->lectureData().lecture.id)
        return Form::Lecture;
    if (m_compact && m_isSubCourse && c->subCourseDetails().subCourse.id)
        return Form::SubCourse;
    return Form::Course;
}

Item PriceBar::item() const
{
    const CourseController *c = course();
    if (!c)
        return {};
    switch (currentForm()) {
    case Form::Lecture: return fromLecture(c->lectureData().lecture);
    case Form::SubCourse: return fromSubCourse(c->subCourseDetails(), c->courseDetails());
    case Form::Course: break;
    }
    return fromCourse(c->courseDetails());
}

// The last argument is true while showBar is unset, which is what adds "only" to the title of the
// full bar.
View PriceBar::currentView() const { return describe(item(), m_compact, !m_showBar.has_value()); }

bool PriceBar::shown() const
{
    const CourseController *c = course();
    if (!c || c->isLoading())
        return false;
    // showBar counts only for the full bar in its course form; the compact bar and the lecture
    // form ignore it once loading is over.
    if (!m_compact && currentForm() == Form::Course)
        return m_showBar.value_or(true);
    return true;
}

QString PriceBar::formName() const
{
    switch (currentForm()) {
    case Form::Lecture: return QStringLiteral("lecture");
    case Form::SubCourse: return QStringLiteral("subCourse");
    case Form::Course: break;
    }
    return QStringLiteral("course");
}

QVariantMap PriceBar::viewMap() const
{
    const View v = currentView();
    // The item is needed beside the view because the text direction follows the item's own name,
    // not the composed title with its translated words.
    const Item i = item();
    return {{QStringLiteral("titleShown"), v.titleShown},
            {QStringLiteral("title"), v.title},
            {QStringLiteral("titleArabic"), isNameArabic(i.name)},
            // What the cart button adds, for its accessible name.
            {QStringLiteral("name"), i.name},
            {QStringLiteral("priceShown"), v.priceShown},
            {QStringLiteral("free"), v.free},
            {QStringLiteral("amount"), v.amount},
            {QStringLiteral("oldPrice"), v.oldPrice},
            {QStringLiteral("discount"), v.discount},
            {QStringLiteral("cartShown"), v.cartShown},
            {QStringLiteral("cartIcon"), v.cartIcon},
            {QStringLiteral("inCart"), i.inCart.value_or(0) == 1}};
}

QString PriceBar::pickerSource() { return CoursePages::kAddOnsPicker; }
QString PriceBar::sheetSource() { return CoursePages::kAttendanceSheet; }

// Decides the action from a snapshot of the item, carries it out through the cart controller and
// then tells the page to refresh. Without either controller it ends without a signal.
QCoro::Task<> PriceBar::cartTap()
{
    // The controller may not have existed when the bar was built, so the connection is tried again
    // on each tap.
    watchCourse();
    CourseController *c = course();
    CartActions *h = home();
    if (!c || !h)
        co_return;
    // A copy taken at the tap: the form and id stay the same across the waits below, even if the
    // controller loads something else meanwhile.
    const Item it = item();
    const qint64 id = it.id.value_or(0);
    // Add-ons left from an earlier picker must not go along with a course added directly.
    if (it.form == Form::Course)
        constans().setAddonsListAddToCart({});

    CartOptions o;
    o.fromCourse = true;
    switch (cartAction(it)) {
    case Action::Remove: {
        if (it.form == Form::Lecture) {
            // A removal starts from empty options, so the fromCourse flag set above is dropped; a
            // lecture then gets its sub-course index and service flag.
            o = {};
            o.subCourseId = m_subCourseIndex;
            o.isService = m_isService;
        } else {
            o = {};
        }
        auto task = h->removeFromCart(id, it.form == Form::Lecture ? kLecture : kCourse, o);
        const bool ok = co_await std::move(task);
        if (ok) {
            if (it.form == Form::Lecture) {
                c->updateLectureDet(0);
                setInCart(!m_inCart);
            } else {
                // Edits a copy and hands it back through the setter, so the controller takes the
                // change as a new record.
                auto details = c->courseDetails();
                details.inCart = 0;
                c->setCourseDetails(std::move(details));
            }
        }
        break;
    }
    case Action::RemoveNotAwaited: {
        // The removal runs on after this method ends and may outlast the bar, so the bar is
        // reached through a guarded pointer.
        QPointer<PriceBar> self(this);
        // The lambda takes its values as parameters and captures nothing: parameters are copied
        // into the coroutine's frame, whereas captures would vanish with the temporary lambda at
        // the first suspension. Since it is detached, the refresh signal below goes out without
        // waiting for the removal.
        detach(
            [](QPointer<PriceBar> self, CartActions *h, CourseController *c, qint64 id) -> QCoro::Task<> {
                auto task = h->removeFromCart(id, kSubCourse);
                const bool ok = co_await std::move(task);
                if (!ok)
                    co_return;
                auto details = c->subCourseDetails();
                details.inCart = 0;
                c->setSubCourseDetails(std::move(details));
                // The controller's record is updated even if the bar is gone; only the bar's own
                // flag needs it alive.
                if (self)
                    self->setInCart(!self->inCart());
            }(self, h, c, id),
            lcBar, "sub-course removal", Report::Log);
        break;
    }
    case Action::OpenPicker:
        h->addAttendances(c->courseDetails().addOns);
        // Nothing is added yet; the picker's Confirm does that. With fromdet set, it takes the
        // add-ons from the loaded course details instead of a card record.
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), pickerSource()},
             {QStringLiteral("childProperties"),
              QVariantMap{{QStringLiteral("fromdet"), true}, {QStringLiteral("fromCourse"), true}}}});
        break;
    case Action::OpenSheet: {
        const auto &s = c->subCourseDetails().subCourse;
        // The map's keys are the ones AttendanceSheet reads for its price text and its add.
        // Passing the record as subDet makes the sheet send the id in that option.
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), sheetSource()},
             {QStringLiteral("childProperties"),
              QVariantMap{
                  {QStringLiteral("subDet"), QVariantMap{{QStringLiteral("id"), s.id.value_or(0)},
                                                         {QStringLiteral("name"), s.name},
                                                         {QStringLiteral("attendance_price"), s.attendancePrice}}}}}},
            true); // only its close icon and the add close it
        break;
    }
    case Action::Add: {
        // The type and the options must agree: a lecture sends its sub-course index and service
        // flag, a sub-course its id in subDet, a course the fromdet flag.
        int type = kCourse;
        if (it.form == Form::Lecture) {
            type = kLecture;
            o.subCourseId = m_subCourseIndex;
            o.isService = m_isService;
        } else if (it.form == Form::SubCourse) {
            type = kSubCourse;
            o.subDet = id;
        } else {
            o.fromdet = true;
        }
        auto task = h->addToCartNew(id, type, this, it.name, o);
        const bool ok = co_await std::move(task);
        // A refused add leaves both the controller's record and the local flag as they were.
        if (ok) {
            if (it.form == Form::Lecture)
                c->updateLectureDet(1);
            if (it.form != Form::SubCourse)
                setInCart(!m_inCart);
        }
        break;
    }
    }
    // Sent after each action, including a refused change or a dialog that has only been opened.
    Q_EMIT refresh();
}

QCoro::Task<> PriceBar::favouriteTap()
{
    // Favourites need a signed-in user, so an empty token leads to the login page and no request
    // is made.
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(QString(routes::login));
        co_return;
    }
    CartActions *h = home();
    if (!h)
        co_return;
    const Item it = item();
    QString kind = m_itemType;
    // The last argument is the state before the tap, 1 when the item is already a favourite, not
    // the state wanted. A missing id is sent as "0".
    auto task = h->favorites(QString::number(it.id.value_or(0)), kind, m_isFavorite ? 1 : 0);
    const bool accepted = co_await std::move(task);
    // A refused change leaves the heart as the server keeps it.
    if (!accepted)
        co_return;
    // The heart changes only after the request is accepted, and before the signals, so listeners
    // read the new value.
    setIsFavorite(!m_isFavorite);
    Q_EMIT heartToggled();
    Q_EMIT refresh();
}

// A tap handler cannot wait, so the task runs detached, with lcBar as its logging category.
void PriceBar::tapCart() { detach(cartTap(), lcBar, "cart tap", Report::Log); }

void PriceBar::tapHeart() { detach(favouriteTap(), lcBar, "favourite tap", Report::Log); }
