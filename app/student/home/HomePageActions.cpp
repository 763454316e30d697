/*
 * Starts the home page's loads and repeats them on refresh, through controllers looked up in the
 * registry on each call. The user data step and the feed are both detached, so neither waits for
 * the other, and a controller that is not registered has its part skipped.
 */
#include "student/home/HomePageActions.h"

#include "account/MyDrawerController.h"
#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "student/home/HomeController.h"
#include "student/notifications/LocalNotificationService.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHomePage, "pexa.homepage")

QCoro::Task<> HomePageActions::userDataStep()
{
    auto &registry = ControllerRegistry::instance();
    if (!constans().token().isEmpty()) {
        if (auto *drawer = registry.findOrNull<MyDrawerController>()) {
            auto profile = reported(drawer->myprofileShort(), lcHomePage, "short profile", Report::Log);
            co_await std::move(profile);
        }
    }
    // Reached with or without a token; with one, the profile request is awaited first.
    if (auto *home = registry.findOrNull<HomeController>()) {
        auto guest = reported(home->guestCreate(), lcHomePage, "guest token", Report::Log);
        co_await std::move(guest);
    }
}

void HomePageActions::loadFeed()
{
    auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
    if (!home)
        return;
    // Raised before the calls below, because a QCoro task runs at once up to its first suspension.
    home->setIsLoading(true);
    detach(home->getSections(), lcHomePage, "category tree", Report::Log);
    detach(home->getHome(), lcHomePage, "home payload", Report::Log);
}

void HomePageActions::start()
{
    // A notification message waiting from the start opens its page first.
    LocalNotificationService::routePending();
    detach(userDataStep(), lcHomePage, "user data step", Report::Log);
    loadFeed();
}

void HomePageActions::refresh()
{
    loadFeed();
    detach(userDataStep(), lcHomePage, "user data step", Report::Log);
}
