#include "student/home/HomePageActions.h"

#include "account/MyDrawerController.h"
#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"
#include "student/notifications/LocalNotificationService.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHomePage, "pexa.homepage")

namespace {
// Not awaited by the page: a failure ends here, in the log.
QCoro::Task<> quietly(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcHomePage) << what << "failed:" << e.what();
    }
}
} // namespace

QCoro::Task<> HomePageActions::userDataStep()
{
    auto &registry = ControllerRegistry::instance();
    try {
        if (!constans().token().isEmpty()) {
            if (auto *drawer = registry.find<MyDrawerController>()) {
                auto profile = drawer->myprofileShort();
                co_await std::move(profile);
            }
        }
        if (auto *home = registry.find<HomeController>()) {
            auto guest = home->guestCreate();
            co_await std::move(guest);
        }
    } catch (const std::exception &e) {
        qCWarning(lcHomePage) << "user data step failed:" << e.what();
    }
}

void HomePageActions::loadFeed()
{
    auto *home = ControllerRegistry::instance().find<HomeController>();
    if (!home)
        return;
    home->setIsLoading(true);
    quietly(home->getSections(), "category tree");
    quietly(home->getHome(), "home payload");
}

void HomePageActions::start()
{
    // A notification message waiting from the start opens its page first.
    LocalNotificationService::routePending();
    userDataStep();
    loadFeed();
}

void HomePageActions::refresh()
{
    loadFeed();
    userDataStep();
}
