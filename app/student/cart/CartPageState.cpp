/*
 * Feeds the cart page: it turns the cart held by CartController into six row lists and the texts,
 * flags and maps the view shows, and turns taps into controller calls. A change of the cart runs
 * rebuild, which refreshes the lists and then emits rebuilt. Removals and attendance changes go
 * through change or tapOptionTask, which count themselves in m_pending and report with changeDone.
 * Either object may be gone when a reply comes, so these tasks hold weak pointers. The controller
 * has to be registered before the page state is built, because the constructor connects to it.
 */
#include "student/cart/CartPageState.h"

#include "core/values/Constans.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartRows.h"
#include "student/cart/DeliveryRules.h"
#include "student/course/CourseController.h"
#include "student/cart/CartPages.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcCartPage, "pexa.cart.page")

namespace {
// A missing text and an empty one are treated alike, as in the saving of the address.
bool lacks(const std::optional<QString> &v) { return !v || v->isEmpty(); }

// The keys a row function writes become the list's computed roles; every
// function writes all of its keys whatever the record holds.
template <models::Record T, class MakeRow>
void addRowRoles(RecordList<T> &list, MakeRow make)
{
    // The keys are read from the row of an empty record, so a key added to a row function becomes
    // a role without a change here. This works only while the function writes the same keys for
    // every record.
    QList<QByteArray> keys;
    for (const QString &key : make(T{}).keys())
        keys.append(key.toUtf8());
    list.setComputedRoles(keys, [make](const T &record, QVariantMap &row) { row.insert(make(record)); });
}

// The same items in the same order change their rows in place; other items
// replace the rows. Debts have no id: the same number of them is taken as the same.
template <models::Record T>
void show(RecordList<T> &list, QList<T> records)
{
    // Decided at compile time: records with an id can be matched by it, the others fall to the
    // comparison by count.
    if constexpr (requires(const T &r) { r.id; }) {
        list.refresh(std::move(records));
    } else if (records.size() == list.count()) {
        // Two debts before and two after are overwritten one by one; two before and three after
        // replace the whole list.
        for (qsizetype i = 0; i < records.size(); ++i)
            list.replace(int(i), std::move(records[i]));
    } else {
        list.setRecords(std::move(records));
    }
}
} // namespace

CartPageState::CartPageState(QObject *parent) : QObject(parent)
{
    // A parent keeps the QML engine from taking ownership of a list and deleting it. The lists are
    // members, destroyed before the QObject base, so they have left the parent's children by then
    // and aren't deleted twice.
    for (RecordListModel *list : std::initializer_list<RecordListModel *>{&m_debts, &m_courses, &m_services,
                                                                          &m_subCourses, &m_lectures, &m_notes})
        list->setParent(this);
    addRowRoles(m_debts, [](const models::cart::Debt &d) { return cartrows::debtRow(d); });
    // A course's attendance choice is held by its place in the cart.
    addRowRoles(m_courses, [this](const models::cart::Course &c) {
        // The row function gets only the record, so the place is looked up by id; it stays 0 when
        // the course isn't found.
        int position = 0;
        QMap<int, int> selected;
        // The check is needed because addRowRoles calls this function for its keys before the
        // constructor has set m_cart.
        if (m_cart) {
            const auto &courses = m_cart->cartModel().courses;
            for (qsizetype i = 0; i < courses.size(); ++i)
                if (courses.at(i).id == c.id)
                    position = int(i);
            selected = m_cart->selectedAttendance();
        }
        return cartrows::courseRow(c, position, selected);
    });
    addRowRoles(m_services, [](const models::cart::Service &s) { return cartrows::serviceRow(s); });
    addRowRoles(m_subCourses, [](const models::course_details::SubCourse &s) { return cartrows::subCourseRow(s); });
    addRowRoles(m_lectures, [](const models::cart::Lecture &l) { return cartrows::lectureRow(l); });
    addRowRoles(m_notes, [](const models::home::Notes &n) { return cartrows::noteRow(n); });
    m_cart = ControllerRegistry::instance().find<CartController>();
    connect(m_cart, &CartController::cartChanged, this, &CartPageState::rebuild);
    connect(m_cart, &CartController::cartLoadingChanged, this, &CartPageState::rebuild);
    connect(m_cart, &CartController::installmentsChanged, this, &CartPageState::rebuild);
    // Signals that leave the rows as they are go straight to rebuilt, which only makes the view
    // read its values again. Those that touch the rows go through rebuild.
    connect(m_cart, &CartController::installmentLoadingChanged, this, &CartPageState::rebuilt);
    connect(m_cart, &CartController::selectedAttendanceChanged, this, &CartPageState::rebuild);
    connect(&constans(), &Constans::isLiveChanged, this, &CartPageState::rebuilt);
    // The shipping block follows the method, the address and the form's phone.
    connect(m_cart, &CartController::methodChanged, this, &CartPageState::rebuilt);
    connect(m_cart, &CartController::addressChanged, this, &CartPageState::rebuilt);
    connect(m_cart, &CartController::cityChanged, this, &CartPageState::rebuilt);
    connect(m_cart, &CartController::shippingPhoneChanged, this, &CartPageState::rebuilt);
    // The controller may already hold a cart when the page opens, and no signal would come for it.
    rebuild();
}

void CartPageState::rebuild()
{
    if (!m_cart)
        return;
    const auto &cart = m_cart->cartModel();
    show(m_debts, cart.debts);
    show(m_courses, cart.courses);
    show(m_services, cart.services);
    show(m_subCourses, cart.subCourses);
    show(m_lectures, cart.lectures);
    show(m_notes, cart.notes);
    // Emitted last, so that whoever reads empty() or the maps on this signal meets the lists
    // already filled.
    Q_EMIT rebuilt();
}

// Without a controller the page counts as loading, so it doesn't show itself as an empty cart.
bool CartPageState::loading() const { return !m_cart || m_cart->cartLoading(); }

QString CartPageState::failure() const { return m_cart ? m_cart->cartFailure() : QString(); }

// Counts the rows and not the controller's cart, so the answer is as fresh as the last rebuild.
bool CartPageState::empty() const
{
    return m_debts.count() == 0 && m_courses.count() == 0 && m_services.count() == 0 && m_subCourses.count() == 0
           && m_lectures.count() == 0 && m_notes.count() == 0;
}

// A filled cart is not enough: the button waits until the plan has at least one installment.
bool CartPageState::showNext() const
{
    return !empty() && m_cart && !m_cart->installmentsPlan().installments.isEmpty();
}

bool CartPageState::showDiscount() const { return constans().isLive(); }

// Hidden while a plan is on its way and until the cart carries its total with debts, so the
// student doesn't see old figures beside new ones.
bool CartPageState::showPlan() const
{
    return m_cart && !m_cart->installmentLoading() && m_cart->cartModel().totalWithDebts.has_value();
}

QString CartPageState::subTotal() const
{
    return m_cart ? m_cart->cartModel().subTotal.value_or(QString()) + QStringLiteral(" KD") : QString();
}

QString CartPageState::discount() const
{
    return m_cart ? m_cart->cartModel().discount.value_or(QString()) + QStringLiteral(" KD") : QString();
}

QString CartPageState::totalText() const
{
    const QString total = m_cart ? m_cart->cartModel().totalWithDebts.value_or(QString()) : QString();
    const QString word = translate(QStringLiteral("Total"));
    if (AppShell::instance().language() == QLatin1String("en"))
        return word + QStringLiteral(" : ") + total + QStringLiteral(" KD");
    return QStringLiteral(" ") + total + QStringLiteral(" ") + QStringLiteral(" KD") + QStringLiteral(" :") + word;
}

// Gathers the whole shipping block in one map, so one rebuilt signal refreshes all of it. Without
// a controller the map is empty, and the view has to cope with absent keys.
QVariantMap CartPageState::shipping() const
{
    if (!m_cart)
        return {};
    const auto &cart = m_cart->cartModel();
    const auto &city = m_cart->cityRecord();
    const bool english = AppShell::instance().language() == QLatin1String("en");
    QVariantList branches;
    for (const auto &branch : cart.pickupLocations) {
        QVariantMap b = branch.toMap();
        // The open state is set by onShowBranchAddress and added here beside the branch's own map.
        b.insert(QStringLiteral("open"), branch.open);
        branches.append(b);
    }
    // Without a drawer the map stays empty, and the coins for an address come out as an empty
    // text.
    QVariantMap coins;
    if (auto *drawer = m_cart->drawer())
        coins = drawer->fieldCoinsMap();
    return {
        {QStringLiteral("freeShippingProgress"), m_cart->calculator()},
        {QStringLiteral("freeShippingAmount"), cart.freeShippingAmount.value_or(QString())},
        {QStringLiteral("notesStoreTotal"), m_cart->notesStoreTotal()},
        {QStringLiteral("address"), m_cart->addressMap()},
        {QStringLiteral("cityName"), english ? city.en : city.ar},
        {QStringLiteral("method"), int(m_cart->method())},
        {QStringLiteral("coinsForAddress"), coins.value(QStringLiteral("address")).toString()},
        {QStringLiteral("pickupLocations"), int(cart.pickupLocations.size())},
        {QStringLiteral("shippingFee"), m_cart->shippingFee()},
        {QStringLiteral("shippingPhone"), m_cart->shippingPhone()},
        // The shipping block's rows, worked out here so the view only lays them out.
        {QStringLiteral("addressComplete"), delivery::isComplete(m_cart->addressRecord())},
        {QStringLiteral("addressLine"), delivery::addressLine(english ? city.en : city.ar, m_cart->addressRecord())},
        {QStringLiteral("addressNote"), m_cart->addressRecord().note.value_or(QString())},
        {QStringLiteral("barReached"), delivery::barReached(m_cart->calculator())},
        {QStringLiteral("showPickUp"), delivery::methodRow(cart.pickupLocations.size()).pickUp},
        {QStringLiteral("deliveryAlone"), delivery::methodRow(cart.pickupLocations.size()).deliveryAlone},
        {QStringLiteral("branches"), branches}};
}

QVariantMap CartPageState::plan() const { return m_cart ? m_cart->installmentsMap() : QVariantMap(); }

// Loads the cart and then the plan, each waiting for the one before, and makes the first
// installment option the chosen one. With `isLoading` the loading flag is held up from start to
// end, so the page doesn't flicker between the two.
QCoro::Task<> CartPageState::initData(bool isLoading)
{
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    if (isLoading)
        cart->setCartLoading(true);
    // The controller keeps what it held when a load fails; the page shows why, with a retry.
    auto load = reported(cart->getCart(), lcCartPage, "cart load", Report::Log);
    const bool arrived = co_await std::move(load);
    // Arriving is not enough: getCart keeps a refusal or a failed request as cartFailure and still
    // ends normally. The plan is asked for only when both tests pass.
    if (arrived && cart && cart->cartFailure().isEmpty()) {
        auto plan = reported(cart->getInstallments(0), lcCartPage, "plan load", Report::Log);
        co_await std::move(plan);
    }
    // The controller may have been removed during either wait, so it is tested again before its
    // plan is read.
    if (!cart)
        co_return;
    const auto &options = cart->installmentsPlan().installmentOptions;
    // The option comes from whatever plan is held, also when the new one wasn't loaded; an option
    // without an id leaves the earlier choice.
    if (!options.isEmpty() && options.first().id)
        cart->setInstallmentOptionId(int(*options.first().id));
    if (isLoading)
        cart->setCartLoading(false);
    closeAllLoading();
    rebuild();
}

void CartPageState::load(bool isLoading) { detach(initData(isLoading), lcCartPage, "cart load", Report::Log); }

// Decides what the Next button does and returns it. The checks run in order and the first that
// fails ends the method with its own message: login, then the way the notes are received, then the
// typed amount. Only then is the confirmation page opened.
CartPageState::NextStep CartPageState::next()
{
    // While a plan or an option is loading the amount could still change, so the tap is ignored.
    if (!m_cart || m_cart->installmentLoading() || m_cart->installmentOptionLoading())
        return NextStep::Nothing;
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(routes::login);
        return NextStep::Login;
    }
    const auto &cart = m_cart->cartModel();
    const auto alert = [](const char *key) {
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), CartPages::kSelectMethodAlert},
             {QStringLiteral("childProperties"),
              QVariantMap{{QStringLiteral("message"), translate(QString::fromLatin1(key))}}}});
    };
    // A cart without printed notes has nothing to deliver and skips both questions. Pickup passes
    // without an address; delivery needs a city, a street and a building number.
    if (!cart.notes.isEmpty()) {
        const auto &a = m_cart->addressRecord();
        if (m_cart->method() == CartController::DeliveryMethod::Delivery
            && (!a.cityId || lacks(a.street) || lacks(a.buildingNumber))) {
            alert("please add your address before completing payment proccess");
            return NextStep::AddressMissing;
        }
        if (m_cart->method() == CartController::DeliveryMethod::None) {
            alert("Please specify how you will receive the paper notes");
            return NextStep::MethodMissing;
        }
    }
    // Applies only when the student chose to type an amount. It must have been marked valid, and
    // "0" is refused even then.
    if (m_cart->userChoice()
        && (!m_cart->isValidateAmount() || m_cart->firstInstallmentAmount() == QLatin1String("0"))) {
        showCustomSnackBar(translate(QStringLiteral("you must enter valid amount")));
        return NextStep::InvalidAmount;
    }
    QString amount;
    // An index of -1 means no installment is picked, and the full total with debts is paid. Any
    // other index takes the total of the plan's first entry.
    if (m_cart->selectedInstallmentIndex() == -1) {
        amount = cart.totalWithDebts.value_or(QString());
    } else {
        const auto &plan = m_cart->installmentsPlan().installments;
        if (plan.isEmpty())
            return NextStep::Nothing;
        amount = plan.first().total.value_or(QString());
    }
    // The step is returned at once, while the task lives on until the confirmation page is left.
    detach(checkoutTask(amount), lcCartPage, "checkout", Report::Log);
    return NextStep::Confirmation;
}

// Opens the confirmation page and waits for its return. The amount is taken by value, because the
// caller's local is gone long before the wait ends.
QCoro::Task<> CartPageState::checkoutTask(QString amount)
{
    // The cart page may be destroyed while the confirmation page is open, so the weak pointer is
    // tested before any member is touched.
    QPointer<CartPageState> self = this;
    auto open = Router::instance().toNamedForResult(routes::confirmation, {{QStringLiteral("amount"), amount}});
    co_await std::move(open);
    if (self)
        self->returnFromCheckout();
}

// Puts the payment choice back after checkout: the saved installments are read again and the typed
// amount is dropped. With userChoice false, the next tap on Next skips the amount check.
void CartPageState::returnFromCheckout()
{
    if (!m_cart)
        return;
    m_cart->getSavedInstallmentsFromLocalStorage();
    m_cart->setUserChoice(false);
    m_cart->setIsValidateAmount(false);
}

void CartPageState::clear()
{
    // The dialog's callback captures only this weak pointer and not the page, so it may run after
    // either has gone.
    QPointer<CartController> cart = m_cart;
    Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("WindowsDialog"),
                      {{QStringLiteral("childSource"), CartPages::kDeleteCartConfirmation},
                       {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("notesStore"), false}}}},
                      false,
                      [cart](int, const QString &action) {
                          // Only "clear" empties the cart, and "second" steps the overlay back;
                          // any other way of closing changes nothing.
                          if (action == QLatin1String("clear") && cart)
                              detach(cart->clearCart(), lcCartPage, "clear cart", Report::Log);
                          else if (action == QLatin1String("second"))
                              Overlay::instance().backStep();
                      }});
}

void CartPageState::goToCourses()
{
    // The controller is made sure of before the route opens, so it exists by the time the list is
    // built.
    ControllerRegistry::instance().ensure<CourseController>();
    Router::instance().offNamed(routes::seeAll, {{QStringLiteral("title"), translate(QStringLiteral("Courses"))},
                                                 {QStringLiteral("isCourse"), true},
                                                 {QStringLiteral("isPackages"), false}});
}

void CartPageState::openNotesStore() { detach(notesStoreTask(), lcCartPage, "notes store", Report::Log); }

// Waits until the student comes back from the store and then reloads, since notes may have been
// added there. `false` keeps the loading state off, so the held cart stays in view meanwhile.
QCoro::Task<> CartPageState::notesStoreTask()
{
    QPointer<CartPageState> self = this;
    auto open = Router::instance().toNamedForResult(routes::notesStore);
    co_await std::move(open);
    if (self) {
        auto reload = self->initData(false);
        co_await std::move(reload);
    }
}

void CartPageState::openHelp(const QString &text)
{
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("child"), QStringLiteral("HelpBottomSheet")},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("title"), QString()},
                                                         {QStringLiteral("body"), text},
                                                         {QStringLiteral("content"), true}}}});
}

// A timer of 0 runs rebuild on the next turn of the event loop, after the current handlers have
// finished. Tied to this object, it doesn't fire once the page is gone.
void CartPageState::refreshLater() { QTimer::singleShot(0, this, &CartPageState::rebuild); }

// Asks before removing. onDelete runs only for the "delete" action, onClosed after every way of
// closing, so a caller can redraw a row the view has already moved.
void CartPageState::askDelete(std::function<void()> onDelete, std::function<void()> onClosed)
{
    Overlay &o = Overlay::instance();
    const int id = o.openDialog(
        DialogRequest{QStringLiteral("DeleteConformation"), {}, false, [onDelete](int, const QString &action) {
                          if (action == QLatin1String("delete"))
                              onDelete();
                      }});
    // However it closed (Delete, Cancel, a tap beside it), once.
    auto *watch = new QObject(this);
    connect(&o, &Overlay::dialogsChanged, watch, [id, watch, onClosed] {
        for (const QVariant &d : Overlay::instance().dialogs())
            if (d.toMap().value(QStringLiteral("id")).toInt() == id)
                return;
        watch->deleteLater();
        // deleteLater takes effect only on a later turn of the event loop, so the handler is cut
        // off here, before onClosed can open another dialog and come back in.
        QObject::disconnect(&Overlay::instance(), nullptr, watch, nullptr);
        onClosed();
    });
}

void CartPageState::removeCourse(qint64 id)
{
    QPointer<CartPageState> self = this;
    askDelete(
        [self, id] {
            if (self)
                detach(self->change(id, cartrows::Course, false), lcCartPage, "remove course", Report::Log);
        },
        [self] {
            // Draws the rows from the held cart again once the dialog is gone, also when the
            // student cancelled.
            if (self)
                self->rebuild();
        });
}

// The code tells the server which kind of item the id belongs to. Nothing is redrawn on closing;
// an accepted or refused removal is redrawn by change.
void CartPageState::removeItem(qint64 id, int code)
{
    QPointer<CartPageState> self = this;
    askDelete(
        [self, id, code] {
            if (self)
                detach(self->change(id, code, false), lcCartPage, "remove item", Report::Log);
        },
        [] {});
}

void CartPageState::removeNote(qint64 id)
{
    QPointer<CartPageState> self = this;
    askDelete(
        [self, id] {
            // Notes are sent with the code of a sub-course, and the last argument is what tells
            // the two apart.
            if (self)
                detach(self->change(id, cartrows::SubCourse, false, true), lcCartPage, "remove notes", Report::Log);
        },
        [self] {
            if (self)
                self->rebuild();
        });
}

void CartPageState::setSubAttendance(qint64 subCourseId, bool checked)
{
    detach(change(subCourseId, cartrows::SubAttendance, checked), lcCartPage, "sub-course attendance", Report::Log);
}

// The common road for adding and removing. An empty outcome means no usable reply, true means
// accepted and false refused; all three end with changeDone while the page lives. `forNotes`
// matters for removals only.
QCoro::Task<> CartPageState::change(qint64 id, int code, bool add, bool forNotes)
{
    QPointer<CartPageState> self = this;
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    // Raised before the request and lowered once after it. When the page has gone in the meantime,
    // the method returns without touching the counter, which went with it.
    ++m_pending;
    auto task = reported(add ? cart->addToCartNew(id, code) : cart->removeFromCart(id, code, forNotes), lcCartPage,
                         add ? "add to the cart" : "remove from the cart", Report::Log);
    const std::optional<bool> outcome = co_await std::move(task);
    if (!self)
        co_return;
    --m_pending;
    if (!outcome) {
        // No usable reply: the row keeps what it showed.
        Q_EMIT changeDone(false);
        co_return;
    }
    const bool accepted = *outcome;
    if (accepted) {
        // An accepted note is also taken out of the held cart, so the rebuild below no longer
        // shows it.
        if (forNotes && cart)
            cart->removeNoteFromCart(id);
        // A details page opened earlier may hold this same course. Its record is set to not in the
        // cart, so it doesn't go on offering a state that has passed.
        if (code == cartrows::Course && !add) {
            auto *course = ControllerRegistry::instance().findOrNull<CourseController>();
            if (course && course->courseDetails().id == id) {
                auto details = course->courseDetails();
                details.inCart = 0;
                course->setCourseDetails(std::move(details));
            }
        }
    }
    // Done after a refusal too: the view may already show the new state, and the rebuild brings it
    // back to what the cart holds.
    refreshLater();
    Q_EMIT changeDone(accepted);
}

void CartPageState::tapOption(int coursePosition, int optionPosition)
{
    detach(tapOptionTask(coursePosition, optionPosition), lcCartPage, "attendance option", Report::Log);
}

// A tap works as a switch. With option 1 chosen, a tap on 1 removes it and the choice becomes -1;
// a tap on 0 sends 0 to be added and the choice becomes 0 once accepted.
QCoro::Task<> CartPageState::tapOptionTask(int coursePosition, int optionPosition)
{
    QPointer<CartPageState> self = this;
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    const auto &courses = cart->cartModel().courses;
    // Positions come from the view and may be older than the cart, so both are tested against the
    // lists held now.
    if (coursePosition < 0 || coursePosition >= courses.size())
        co_return;
    const auto &course = courses.at(coursePosition);
    if (optionPosition < 0 || optionPosition >= course.attendances.size())
        co_return;
    // The id, the code and the selected state are worked out before the wait, because a reload
    // during it replaces the cart and the references above would no longer hold.
    const qint64 courseId = course.id.value_or(0);
    const int code = cartrows::optionCode(course.attendances.at(optionPosition), optionPosition);
    const bool selected = cart->selectedAttendanceAt(coursePosition) == optionPosition;
    ++m_pending;
    auto task = reported(selected ? cart->removeFromCart(courseId, code) : cart->addToCartNew(courseId, code),
                         lcCartPage, "attendance option", Report::Log);
    const std::optional<bool> outcome = co_await std::move(task);
    if (!self)
        co_return;
    --m_pending;
    if (!outcome) {
        Q_EMIT changeDone(false);
        co_return;
    }
    const bool accepted = *outcome;
    // Only an accepted change moves the choice; the reload already re-filled the map.
    if (accepted && cart) {
        cart->setSelectedAttendanceAt(coursePosition, selected ? -1 : optionPosition);
        cart->refreshSelectedAttendance();
    }
    refreshLater();
    Q_EMIT changeDone(accepted);
}

// Finds the add-on behind a row of the view and adds or removes it. An index beyond the rows shown
// runs through the loop and changes nothing.
void CartPageState::setAddOn(int coursePosition, int addOnIndex, bool checked)
{
    if (!m_cart)
        return;
    const auto &courses = m_cart->cartModel().courses;
    if (coursePosition < 0 || coursePosition >= courses.size())
        return;
    const auto &course = courses.at(coursePosition);
    // addOnIndex counts the rows shown, as the course row lists them.
    int shown = -1;
    for (const auto &a : course.addOns) {
        if (!cartrows::addOnShown(a, course))
            continue;
        // Hidden add-ons were skipped before the count. With the first of three hidden, index 1
        // means the third: the second counts as 0, the third as 1.
        if (++shown != addOnIndex)
            continue;
        // A row that is shown but fixed takes no change, so the tap ends here without a request.
        if (!cartrows::addOnChangeable(a))
            return;
        detach(change(cartrows::addOnSentId(a, course.id.value_or(0)), cartrows::addOnCode(a), checked), lcCartPage,
               "add-on", Report::Log);
        return;
    }
}
