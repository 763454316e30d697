// What the catalogue cards do (course and package cards, the package details
// dialog), following a teacher and opening the teacher profile.
#include "student/home/HomeController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/shell/AnimationInput.h"
#include "core/state/ControllerRegistry.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/home/cards/CardRules.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalogue, "pexa.catalogue")

namespace {
constexpr int kPackage = 0;
constexpr int kCourse = 1;

QString pickerSource() { return QStringLiteral("qrc:/qt/qml/Pexa/Student/Course/widgets/WindowsAddationBasket"); }
QString detailsSource() { return QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/cards/NoteDetailsDialog"); }

CourseController *courseController()
{
    auto &reg = ControllerRegistry::instance();
    if (!reg.isRegistered<CourseController>())
        return reg.put(new CourseController);
    return reg.find<CourseController>();
}

void flipCartAnimation()
{
    if (AnimationInput *input = constans().cartAnimationInput())
        input->flip();
}

template <class T>
std::optional<T> recordOf(const QVariantMap &map)
{
    const QJsonObject wrapped{{QStringLiteral("data"), QJsonObject::fromVariantMap(map)}};
    auto read = models::readData<T>(QJsonDocument(wrapped).toJson());
    if (!read.ok())
        return std::nullopt;
    return std::move(*read.value);
}

QCoro::Task<> logged(QCoro::Task<bool> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcCatalogue) << what << "failed:" << e.what();
    }
}
} // namespace

void HomeController::addAttendances(const models::home::Course &course) { addAttendances(course.addOns); }

// ---- Course card ----

void HomeController::openCourse(const QVariantMap &course, bool fromHome, bool fromFav, bool fromseeAll)
{
    const qint64 id = course.value(QStringLiteral("id")).toLongLong();
    if (CourseCardRules::isClosed(course)) {
        SubscriptionsController *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        subs->showLockedCourse(id);
        return;
    }
    auto &c = constans();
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

QCoro::Task<bool> HomeController::courseCart(QVariantMap course, CartOptions origin)
{
    constans().setAddonsListAddToCart({});
    const qint64 id = course.value(QStringLiteral("id")).toLongLong();
    switch (CourseCardRules::cartAction(course)) {
    case CourseCardRules::Nothing: co_return false;
    case CourseCardRules::Remove: {
        auto task = removeFromCart(id, kCourse, origin);
        const bool removed = co_await std::move(task);
        if (removed)
            flipCartAnimation();
        co_return removed;
    }
    case CourseCardRules::OpenPicker: {
        if (const auto record = recordOf<models::home::Course>(course))
            addAttendances(*record);
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), pickerSource()},
             {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("courseData"), course},
                                                             {QStringLiteral("fromHome"), origin.fromhome},
                                                             {QStringLiteral("fromFav"), origin.fromFav},
                                                             {QStringLiteral("fromseeAll"), origin.fromseeAll},
                                                             {QStringLiteral("fromTeach"), origin.fromTeach}}}});
        co_return false;
    }
    default: break;
    }
    CartOptions o;
    o.fromseeAll = origin.fromseeAll;
    o.fromhome = origin.fromhome;
    o.fromFav = origin.fromFav;
    o.fromTeach = origin.fromTeach;
    auto task = addToCartNew(id, kCourse, this, cards::translatedName(course.value(QStringLiteral("name"))), o);
    const bool added = co_await std::move(task);
    if (added)
        flipCartAnimation();
    co_return added;
}

void HomeController::courseCartTap(const QVariantMap &course, const QVariantMap &origin)
{
    [](QPointer<HomeController> self, QVariantMap course, CartOptions o) -> QCoro::Task<> {
        bool ok = false;
        try {
            auto task = self->courseCart(course, o);
            ok = co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCatalogue) << "course cart failed:" << e.what();
        }
        if (self)
            Q_EMIT self->cartFinished(course.value(QStringLiteral("id")).toLongLong(), kCourse, ok);
    }(this, course, CartOptions::fromMap(origin));
}

// ---- Package card ----

QCoro::Task<bool> HomeController::onTapAddToCart(QVariantMap package, bool detailsDialog)
{
    const qint64 id = package.value(QStringLiteral("id")).toLongLong();
    if (package.value(QStringLiteral("in_cart")).toInt() == 1) {
        bool removed = false;
        std::exception_ptr failure;
        try {
            auto task = removeFromCart(id, kPackage);
            removed = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (removed) {
            flipCartAnimation();
            for (auto &p : m_home.packages)
                if (p.id.value_or(0) == id)
                    p.inCart = 0;
            Q_EMIT homeDataChanged();
        }
        // The dialog closes whatever the server said: its button label is stale now.
        if (detailsDialog && m_detailsDialog != 0) {
            Overlay::instance().close(m_detailsDialog);
            m_detailsDialog = 0;
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return removed;
    }
    CartOptions o;
    o.detailsDialog = detailsDialog;
    auto task = addToCartNew(id, kPackage, this, cards::translatedName(package.value(QStringLiteral("name"))), o);
    const bool added = co_await std::move(task);
    if (added) {
        flipCartAnimation();
        if (detailsDialog)
            m_detailsDialog = 0; // the add closed it
        for (auto &p : m_home.packages)
            if (p.id.value_or(0) == id)
                p.inCart = 1;
        Q_EMIT homeDataChanged();
    }
    co_return added;
}

void HomeController::packageCartTap(const QVariantMap &package, bool detailsDialog)
{
    [](QPointer<HomeController> self, QVariantMap package, bool detailsDialog) -> QCoro::Task<> {
        bool ok = false;
        try {
            auto task = self->onTapAddToCart(package, detailsDialog);
            ok = co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCatalogue) << "package cart failed:" << e.what();
        }
        if (self)
            Q_EMIT self->cartFinished(package.value(QStringLiteral("id")).toLongLong(), kPackage, ok);
    }(this, package, detailsDialog);
}

void HomeController::openDetails(const QVariantMap &package)
{
    m_detailsDialog = Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), detailsSource()},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("packageData"), package}}}});
}

// ---- Teachers ----

QCoro::Task<bool> HomeController::followingTeacher(qint64 id, bool fromFav)
{
    BotToastOverride();
    std::exception_ptr failure;
    bool accepted = false;
    try {
        NetworkService &net = locator().get<NetworkService>();
        auto task = net.getwithTokenOnceReply(QStringLiteral("teachers/follow/%1").arg(id));
        const std::optional<ApiReply> reply = co_await std::move(task);
        // A refusal or no reply leaves every list and mark as it was.
        accepted = reply && reply->succeeded();
        if (accepted && fromFav) {
            m_favorite.teachers.removeIf([id](const auto &t) { return t.id.value_or(0) == id; });
            for (auto &t : m_home.teachers)
                if (t.id.value_or(0) == id)
                    t.isFollowing = 0;
            Q_EMIT favoriteChanged();
            Q_EMIT homeDataChanged();
            [](HomeController *self) -> QCoro::Task<> {
                try {
                    co_await self->getHome(true);
                } catch (const std::exception &e) {
                    qCWarning(lcCatalogue) << "home reload failed:" << e.what();
                }
            }(this);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    closeAllLoading();
    Q_EMIT changed();
    if (failure)
        std::rethrow_exception(failure);
    co_return accepted;
}

void HomeController::toggleFollow(qint64 id, bool fromFav)
{
    [](QPointer<HomeController> self, qint64 id, bool fromFav) -> QCoro::Task<> {
        bool accepted = false;
        try {
            auto task = self->followingTeacher(id, fromFav);
            accepted = co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCatalogue) << "follow failed:" << e.what();
        }
        if (self)
            Q_EMIT self->followFinished(id, accepted);
    }(this, id, fromFav);
}

void HomeController::openTeacher(qint64 id, const QString &name, const QString &prePage)
{
    Router::instance().toNamed(
        routes::teacherDetails,
        {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("prePage"), prePage}});
}

void HomeController::loadTeacherDetails(qint64 id)
{
    [](QPointer<HomeController> self, qint64 id) -> QCoro::Task<> {
        try {
            auto task = self->getTeacherDetails(id);
            co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCatalogue) << "teacher profile failed:" << e.what();
        }
        if (self)
            Q_EMIT self->teacherDetailsLoaded();
    }(this, id);
}

PEXA_ROUTES(RouteDef{
    routes::teacherDetails,
    RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("teacher/TeacherDetails.qml")),
    {},
    {}})
