// The cart page's own changes of the server-side cart. Each keeps the badge,
// the in-cart marks of the home feed and the course pages, and the cart and
// plan held here in step with the server.
#include "student/cart/CartController.h"

#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/course/CourseController.h"

#include <QLoggingCategory>

// The category name is what logging filter rules match, so a rename here silences or revives
// messages for existing rules.
Q_LOGGING_CATEGORY(lcCartChange, "pexa.cart.change")

namespace {
// Plain ints, so that they compare directly with the `code` argument of the cart methods.
constexpr int kCourse = catalogue::Course;
constexpr int kSubCourse = catalogue::SubCourse;
constexpr int kSubAttendance = catalogue::SubAttendance;

CatalogueMarks &marks() { return CatalogueMarks::instance(); }

CourseController *courseController() { return ControllerRegistry::instance().ensure<CourseController>(); }

// The reloads of the lists that show in-cart marks; not awaited, their
// replies replace the marks set here.
void reloadMarkedLists(bool courses)
{
    // Adding a course only sends this signal; removing one and clearing the cart also reload the
    // course list.
    Q_EMIT CatalogueEvents::instance().cartListsStale();
    if (courses)
        detach(courseController()->getCourses(0), lcCartChange, "course list reload", Report::Log);
}

// The new badge of a reply the server accepted; a reply without it is broken,
// and the change counts as not made.
std::optional<int> cartCountOf(const QJsonObject &data, const char *path)
{
    // Only a JSON number counts: a missing value, null or the text "3" is refused. The callers
    // then skip their marks but still reload the cart.
    const QJsonValue count = data.value(QStringLiteral("cart_count"));
    if (!count.isDouble()) {
        qCWarning(lcCartChange) << path << "answered without a cart_count";
        return std::nullopt;
    }
    return int(count.toInteger());
}

// Works on any list whose entries have an optional `id` and an `inCart`. It stops at the first
// match, and an entry without an id compares as 0. No match leaves the list as it was.
template <class List>
void markFirst(List &list, qint64 id, qint64 value)
{
    for (auto &e : list)
        if (e.id.value_or(0) == id) {
            e.inCart = value;
            return;
        }
}
} // namespace

// A change to one item can make the server add or drop whole packages, and the reply lists these.
// Both addToCartNew and removeFromCart pass their reply data here, since either change may have
// either effect.
void CartController::applyPackageMarks(const QJsonObject &data)
{
    // An absent or null id is the normal case of no package being affected, so it is skipped
    // without a signal.
    const auto mark = [this](const QJsonValue &id, bool value) {
        if (!id.isDouble())
            return;
        marks().markCart(catalogue::Package, id.toInteger(), value, CatalogueEvents::Cart);
        Q_EMIT changed();
    };
    // Removal comes first, so an id named in both fields ends up marked as in the cart.
    mark(data.value(QStringLiteral("remove_package_id")), false);
    mark(data.value(QStringLiteral("add_package_id")), true);
    // The first letter of the key decides the mark: 'a' of "add_..." sets it and 'r' of
    // "remove_..." clears it. A key that is absent gives an empty array and no work.
    for (const char *key : {"remove_package_courses_ids", "add_package_courses_ids"})
        for (const QJsonValue &id : data.value(QLatin1String(key)).toArray())
            marks().markCart(kCourse, id.toInteger(), key[0] == 'a', CatalogueEvents::Cart);
}

// The first sub-course, then the first service, of the shown course with this id.
void CartController::markCoursePageOut(qint64 subCourseId)
{
    // The details are copied, changed and handed back whole; without the final setCourseDetails
    // the course page would keep its old marks. The two lists are searched separately, so an id
    // found in both is cleared in both.
    CourseController *course = courseController();
    auto details = course->courseDetails();
    markFirst(details.subCourses, subCourseId, 0);
    markFirst(details.services, subCourseId, 0);
    course->setCourseDetails(std::move(details));
}

// Last step of every change here, whether the server accepted it or not, so the page returns to
// the server's state after a refusal too.
QCoro::Task<> CartController::reloadAfterChange(bool withPlan, int planOption)
{
    auto cart = reported(getCart(true), lcCartChange, "cart reload after a change", Report::Log);
    const bool reloaded = co_await std::move(cart);
    // The plan is fetched only after the cart has come back; a failed cart reload skips it.
    if (reloaded && withPlan) {
        auto plan = reported(getInstallments(planOption), lcCartChange, "plan reload after a change", Report::Log);
        co_await std::move(plan);
    }
    // Stands outside the condition so that the loading display also closes when a reload fails.
    closeAllLoading();
}

// Asks the server first and touches local state only after an accepted reply with a count. The
// result is true only in that case, and the caller gets it after the closing reload has finished.
QCoro::Task<bool> CartController::addToCartNew(qint64 id, int code)
{
    auto &c = constans();
    BotToastOverride();
    JsonBody body{{QStringLiteral("type"), catalogue::cartWord(code)},
                  {QStringLiteral("version"), QStringLiteral("2")},
                  {QStringLiteral("system"), QStringLiteral("Windows")},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("ignore_semester_diff"), 0}};
    // Without a token the request names the second category itself, with 0 when none is chosen.
    if (c.token().isEmpty())
        body.insert(QStringLiteral("second_category_id"), c.unvData.id.value_or(0));

    bool accepted = false;
    auto request =
        reported(locator().get<NetworkService>().postwithtokenReply(QStringLiteral("cart/add"), std::move(body)),
                 lcCartChange, "add to the cart", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // Status 407 is treated as a refusal before succeeded() is even asked; the other cart requests
    // use the same test.
    if (reply && reply->status != 407 && reply->succeeded()) {
        const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
        if (const std::optional<int> count = cartCountOf(data, "cart/add")) {
            // A provisional step; the server's count replaces it below with no suspension in
            // between. With a badge of 2 and a cart_count of 5 the values set are 3 and then 5.
            c.setCartCount(c.cartCount() + 1);
            // Tests the mapped type, not the code itself, so other codes that map to a course also
            // mark it. The list reload after it is narrower and runs for a plain course only.
            if (catalogue::markedType(code) == kCourse)
                marks().markCart(code, id, true, CatalogueEvents::Cart);
            if (code == kCourse)
                reloadMarkedLists(false);
            courseController();
            if (code == kSubAttendance)
                courseController()->updatsubAtt(1);
            c.setCartCount(*count);
            applyPackageMarks(data);
            accepted = true;
        }
    }
    // Plan option 0 is requested after an addition, whereas removeFromCart keeps the option
    // currently chosen.
    auto reload = reloadAfterChange(true, 0);
    co_await std::move(reload);
    co_return accepted;
}

// Mirrors addToCartNew with the marks taken off. `forNotes` matters only for the sub-course code,
// where it says whether the id is a note of the cart or an entry on the course page.
QCoro::Task<bool> CartController::removeFromCart(qint64 id, int code, bool forNotes)
{
    auto &c = constans();
    BotToastOverride();
    bool accepted = false;
    auto request =
        reported(locator().get<NetworkService>().postwithtokenReply(
                     QStringLiteral("cart/remove"),
                     JsonBody{{QStringLiteral("type"), catalogue::cartWord(code)}, {QStringLiteral("id"), id}}),
                 lcCartChange, "remove from the cart", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (reply && reply->status != 407 && reply->succeeded()) {
        const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
        if (const std::optional<int> count = cartCountOf(data, "cart/remove")) {
            c.setCartCount(c.cartCount() - 1);
            // An attendance option out of the cart leaves its course in it.
            if (code == kCourse)
                marks().markCart(code, id, false, CatalogueEvents::Cart);
            // Other codes change no mark in this branch; for them the cart reload below brings the
            // new contents.
            if (code == kCourse) {
                reloadMarkedLists(true);
            } else if (code == kSubCourse) {
                if (forNotes)
                    removeNoteFromCart(id);
                else
                    markCoursePageOut(id);
            }
            courseController();
            c.setCartCount(*count);
            applyPackageMarks(data);
            accepted = true;
        }
    }
    // The bell is left alone: it counts notifications, and the badge already follows the server.
    auto reload = reloadAfterChange(true, installmentOptionId());
    co_await std::move(reload);
    co_return accepted;
}

// The note stays in the list with its mark at 0; the later cart reload replaces the contents.
// There is no early exit, so every note with this id is changed and signalled. Slots called
// directly from here must not resize m_cart.notes while the loop runs.
void CartController::removeNoteFromCart(qint64 id)
{
    for (auto &n : m_cart.notes)
        if (n.id.value_or(0) == id) {
            n.inCart = 0;
            Q_EMIT cartChanged();
            Q_EMIT changed();
        }
}

// Reads the ids to unmark from m_cart, so it has to run before clearCart empties those lists;
// afterwards the course page would keep its marks. Both loops work on one copy of the details,
// which is stored once at the end.
void CartController::clearMarksEverywhere()
{
    CourseController *course = courseController();
    auto details = course->courseDetails();
    for (const auto &s : m_cart.subCourses)
        markFirst(details.subCourses, s.id.value_or(0), 0);
    for (const auto &s : m_cart.services)
        markFirst(details.services, s.id.value_or(0), 0);
    course->setCourseDetails(std::move(details));

    // Every card of every list drops its mark.
    marks().clearCart();
    Q_EMIT changed();
}

QCoro::Task<bool> CartController::clearCart()
{
    Overlay &overlay = Overlay::instance();
    // Guarded because clearCart can also run with no dialog open, and back() should then not be
    // called.
    if (overlay.dialogCount() > 0)
        overlay.back(); // the confirmation
    BotToastOverride();
    bool accepted = false;
    auto request = reported(locator().get<NetworkService>().postwithtokenReply(
                                QStringLiteral("cart/remove"),
                                JsonBody{{QStringLiteral("type"), QStringLiteral("All")}, {QStringLiteral("id"), 0}}),
                            lcCartChange, "clearing the cart", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // No cart_count is required here, unlike for adding and removing: an accepted reply means an
    // empty cart, so the badge is set to 0 directly.
    if (reply && reply->status != 407 && reply->succeeded()) {
        reloadMarkedLists(true);
        clearMarksEverywhere();
        constans().setCartCount(0);
        // Emptied at once, so the page shows an empty cart while the reload is still under way.
        m_cart.courses.clear();
        m_cart.debts.clear();
        m_cart.lectures.clear();
        m_cart.subCourses.clear();
        m_cart.services.clear();
        m_cart.notes.clear();
        Q_EMIT cartChanged();
        Q_EMIT changed();
        accepted = true;
    }
    auto reload = reloadAfterChange(true, 0);
    co_await std::move(reload);
    // Sent again after the reload and also after a refusal, when the signal above was not sent.
    Q_EMIT cartChanged();
    co_return accepted;
}

// For callers that do not wait: the task is detached, its true or false is dropped, and a failure
// only reaches the log. Use addToCartNew where the outcome matters.
void CartController::addToCart(qint64 id, int code)
{
    detach(addToCartNew(id, code), lcCartChange, "add to the cart", Report::Log);
}

// Detached counterpart of removeFromCart; it returns before the server has answered, so the cart
// is still unchanged at that point.
void CartController::removeCartItem(qint64 id, int code, bool forNotes)
{
    detach(removeFromCart(id, code, forNotes), lcCartChange, "remove from the cart", Report::Log);
}

// Returns at the first suspension of clearCart, by which time an open dialog has already been told
// to close.
void CartController::clearAllItems() { detach(clearCart(), lcCartChange, "clearing the cart", Report::Log); }
