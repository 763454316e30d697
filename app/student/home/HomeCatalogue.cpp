// What the catalogue cards do (course and package cards, the package details
// dialog), following a teacher and opening the teacher profile.
#include "student/home/HomeController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/shell/AnimationInput.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CardRules.h"
#include "student/subscriptions/SubscriptionsController.h"
#include "student/course/CoursePages.h"
#include "student/home/HomePages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalogue, "pexa.catalogue")

namespace {
constexpr int kPackage = catalogue::Package;
constexpr int kCourse = catalogue::Course;

// The home and the course page share one CourseController through the registry, so a flag set on
// it here reaches whatever else asks the registry for it.
CourseController *courseController() { return ControllerRegistry::instance().ensure<CourseController>(); }

// The flip is skipped when no animation input is registered, so a cart change completes without
// it.
void flipCartAnimation()
{
    if (AnimationInput *input = constans().cartAnimationInput())
        input->flip();
}

// Turns a card's map back into a typed record by way of JSON. The reader expects the payload under
// `data`, as in a server reply, so {"id": 5} is wrapped as {"data": {"id": 5}} first. A map that
// doesn't decode gives nullopt instead of throwing.
template <class T>
std::optional<T> recordOf(const QVariantMap &map)
{
    const QJsonObject wrapped{{QStringLiteral("data"), QJsonObject::fromVariantMap(map)}};
    auto read = models::readData<T>(QJsonDocument(wrapped).toJson());
    if (!read.ok())
        return std::nullopt;
    return std::move(*read.value);
}
} // namespace

void HomeController::addAttendances(const models::home::Course &course) { addAttendances(course.addOns); }

// ---- Course card ----

void HomeController::openCourse(const QVariantMap &course, bool fromHome, bool fromFav, bool fromseeAll)
{
    const qint64 id = course.value(QStringLiteral("id")).toLongLong();
    if (cardroles::courseClosed(course)) {
        ControllerRegistry::instance().ensure<SubscriptionsController>()->showLockedCourse(id);
        return;
    }
    auto &c = constans();
    // The origin flags and the course id are written before the navigation, so a page that reads
    // them while it is being built finds this tap's values and not those of an earlier one.
    c.setFromFav(fromFav);
    c.setFromSearchPage(false);
    c.setFromSubscription(false);
    c.setFromHome(fromHome);
    c.setCurrentCourseId(int(id));
    Router::instance().toNamed(routes::courseDetails, {{QStringLiteral("id"), id},
                                                       {QStringLiteral("fromSeeAll"), fromseeAll},
                                                       {QStringLiteral("subCourseId"), -1},
                                                       {QStringLiteral("lectureId"), -1}});
    courseController()->setIsLoading(true);
}

// Returns true only when an add or a removal went through. Opening the add-ons picker and having
// nothing to do both return false, because neither changes the cart here. The map is taken by
// value since the coroutine goes on using it after the caller has returned.
QCoro::Task<bool> HomeController::courseCart(QVariantMap course, CartOptions origin)
{
    // Emptied before the branches, so add-ons left over from an earlier course can't travel with
    // this one.
    constans().setAddonsListAddToCart({});
    const qint64 id = course.value(QStringLiteral("id")).toLongLong();
    switch (cardroles::courseCartAction(course)) {
    case cardroles::Nothing: co_return false;
    case cardroles::Remove: {
        auto task = removeFromCart(id, kCourse, origin);
        const bool removed = co_await std::move(task);
        if (removed)
            flipCartAnimation();
        co_return removed;
    }
    case cardroles::OpenPicker: {
        // Fills the attendance options before the dialog that offers them opens. A map that can't
        // be read as a course skips only this step; the dialog still opens with the raw map.
        if (const auto record = recordOf<models::home::Course>(course))
            addAttendances(*record);
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), CoursePages::kAddOnsPicker},
             {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("courseData"), course},
                                                             {QStringLiteral("fromHome"), origin.fromhome},
                                                             {QStringLiteral("fromFav"), origin.fromFav},
                                                             {QStringLiteral("fromseeAll"), origin.fromseeAll},
                                                             {QStringLiteral("fromTeach"), origin.fromTeach}}}});
        co_return false;
    }
    default: break;
    }
    // Only the four origin flags are copied. Other options, such as `detailsDialog`, keep their
    // defaults whatever the caller passed.
    CartOptions o;
    o.fromseeAll = origin.fromseeAll;
    o.fromhome = origin.fromhome;
    o.fromFav = origin.fromFav;
    o.fromTeach = origin.fromTeach;
    auto task = addToCartNew(id, kCourse, this, cardroles::translatedName(course.value(QStringLiteral("name"))), o);
    const bool added = co_await std::move(task);
    if (added)
        flipCartAnimation();
    co_return added;
}

void HomeController::courseCartTap(const QVariantMap &course, const QVariantMap &origin)
{
    // The coroutine lambda captures nothing and takes its data as parameters: parameters are kept
    // in the coroutine frame, while captures would die with this temporary lambda at the first
    // suspension. The controller is held by QPointer because it may be destroyed during the wait.
    [](QPointer<HomeController> self, QVariantMap course, CartOptions o) -> QCoro::Task<> {
        auto task = reported(self->courseCart(course, o), lcCatalogue, "course cart", Report::Log);
        const std::optional<bool> ok = co_await std::move(task);
        // A call that failed has no value and is announced as false, so listeners get an answer
        // for failures too.
        if (self)
            Q_EMIT self->cartFinished(course.value(QStringLiteral("id")).toLongLong(), kCourse, ok.value_or(false));
    }(this, course, CartOptions::fromMap(origin));
}

// ---- Package card ----

QCoro::Task<bool> HomeController::onTapAddToCart(QVariantMap package, bool detailsDialog)
{
    const qint64 id = package.value(QStringLiteral("id")).toLongLong();
    if (package.value(QStringLiteral("in_cart")).toInt() == 1) {
        // The dialog closes whatever the server said: its button label is stale now.
        const auto closeDetails = finally([this, detailsDialog] {
            // An id of 0 means that no details dialog is held; resetting it after closing keeps a
            // later tap from closing the same id twice.
            if (detailsDialog && m_detailsDialog != 0) {
                Overlay::instance().close(m_detailsDialog);
                m_detailsDialog = 0;
            }
        });
        auto task = removeFromCart(id, kPackage);
        const bool removed = co_await std::move(task);
        if (removed) {
            flipCartAnimation();
            CatalogueMarks::instance().markCart(catalogue::Package, id, false);
        }
        co_return removed;
    }
    CartOptions o;
    o.detailsDialog = detailsDialog;
    auto task = addToCartNew(id, kPackage, this, cardroles::translatedName(package.value(QStringLiteral("name"))), o);
    const bool added = co_await std::move(task);
    if (added) {
        flipCartAnimation();
        // After a failed add the id is kept, so the dialog can still be closed through it.
        if (detailsDialog)
            m_detailsDialog = 0; // the add closed it
        CatalogueMarks::instance().markCart(catalogue::Package, id, true);
    }
    co_return added;
}

// Starts the toggle without making the caller wait; the outcome arrives through `cartFinished`,
// with false for a failure.
void HomeController::packageCartTap(const QVariantMap &package, bool detailsDialog)
{
    [](QPointer<HomeController> self, QVariantMap package, bool detailsDialog) -> QCoro::Task<> {
        auto task = reported(self->onTapAddToCart(package, detailsDialog), lcCatalogue, "package cart", Report::Log);
        const std::optional<bool> ok = co_await std::move(task);
        if (self)
            Q_EMIT self->cartFinished(package.value(QStringLiteral("id")).toLongLong(), kPackage, ok.value_or(false));
    }(this, package, detailsDialog);
}

// Returns the overlay's dialog id, which the caller needs to close the dialog later. The callback
// runs only for the `addOrRemove` action, so closing the dialog in another way changes nothing in
// the cart. An empty callback is allowed.
int HomeController::showNoteDetails(std::function<void()> onAddOrRemove, const QVariantMap &package)
{
    return Overlay::instance().openDialog(DialogRequest{
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), HomePages::kNoteDetailsDialog},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("packageData"), package}}}},
        false,
        [onAddOrRemove = std::move(onAddOrRemove)](int, const QString &action) {
            if (action == QLatin1String("addOrRemove") && onAddOrRemove)
                onAddOrRemove();
        }});
}

void HomeController::openDetails(const QVariantMap &package)
{
    // The overlay keeps the callback for as long as the dialog lives, which may be longer than
    // this controller, hence the QPointer. The package is copied as it was on opening, so its
    // `in_cart` at that moment decides between add and remove.
    QPointer<HomeController> self(this);
    m_detailsDialog = showNoteDetails(
        [self, package] {
            if (self)
                self->packageCartTap(package, true);
        },
        package);
}

void HomeController::setStoreLabelAnimationController(QObject *animation)
{
    if (m_storeLabelAnimation == animation)
        return;
    m_storeLabelAnimation = animation;
    Q_EMIT storeLabelAnimationControllerChanged();
}

void HomeController::openNotesStore()
{
    detach(
        [](QPointer<HomeController> self) -> QCoro::Task<> {
            // Resumes when the store page gives its result, so the home is reloaded after the
            // visit and not while the store is still opening.
            auto open = Router::instance().toNamedForResult(QString(routes::notesStore));
            co_await std::move(open);
            if (!self)
                co_return;
            auto reload = self->getHome(false, true);
            co_await std::move(reload);
            // Checked again because the controller may also have gone during the reload.
            if (self && (self->showThirdLevel() || self->showSearchBar()))
                self->m_panel.close();
        }(this),
        lcCatalogue, "notes store", Report::Log);
}

// ---- Teachers ----

QCoro::Task<bool> HomeController::followingTeacher(qint64 id, bool fromFav)
{
    BotToastOverride();
    const auto done = finally([this] {
        closeAllLoading();
        Q_EMIT changed();
    });
    auto task = locator().get<NetworkService>().getwithTokenOnceReply(QStringLiteral("teachers/follow/%1").arg(id));
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A refusal or no reply leaves every list and mark as it was.
    const bool accepted = reply && reply->succeeded();
    // Teachers in the favourites are already followed, so an accepted toggle there counts as an
    // unfollow: the row goes and the teacher is noted as not followed. A teacher missing from the
    // list gives a negative row and nothing is removed.
    if (accepted && fromFav) {
        if (const int row = m_favoriteTeachers.indexOfId(id); row >= 0)
            m_favoriteTeachers.removeAt(row);
        noteFollowing(id, false);
        Q_EMIT favoriteChanged();
        // Detached, so the answer to the tap doesn't wait for the reload; the flag keeps the
        // loading state from being raised.
        detach(getHome(true), lcCatalogue, "home reload", Report::Log);
    }
    co_return accepted;
}

void HomeController::toggleFollow(qint64 id, bool fromFav)
{
    [](QPointer<HomeController> self, qint64 id, bool fromFav) -> QCoro::Task<> {
        auto task = reported(self->followingTeacher(id, fromFav), lcCatalogue, "follow", Report::Log);
        const std::optional<bool> accepted = co_await std::move(task);
        if (self)
            Q_EMIT self->followFinished(id, accepted.value_or(false));
    }(this, id, fromFav);
}

void HomeController::openTeacher(qint64 id, const QString &name, const QString &prePage)
{
    Router::instance().toNamed(
        routes::teacherDetails,
        {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("prePage"), prePage}});
}

// `teacherDetailsLoaded` means that the attempt has ended, not that it succeeded: it is also sent
// after a refusal.
void HomeController::loadTeacherDetails(qint64 id)
{
    [](QPointer<HomeController> self, qint64 id) -> QCoro::Task<> {
        auto task = reported(self->getTeacherDetails(id), lcCatalogue, "teacher profile", Report::Log);
        co_await std::move(task);
        if (self)
            Q_EMIT self->teacherDetailsLoaded();
    }(this, id);
}

// Binds the route name that `openTeacher` navigates to with its QML page; the two must use the
// same name.
PEXA_ROUTES(RouteDef{
    routes::teacherDetails,
    RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("teacher/TeacherDetails.qml")),
    {},
    {}})
