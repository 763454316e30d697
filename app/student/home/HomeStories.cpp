/*
 * Holds the home controller's story handling: asking the server about a live story, opening the
 * viewer and following its pages, and ending a preview. The tapped bubble's index and the viewer's
 * page share one page index.
 */
#include "student/home/HomeController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"

#include <QJsonObject>

// ---- Stories ----

QCoro::Task<bool> HomeController::liveStoryStoppedApi(int id)
{
    Overlay::instance().showLoading();
    // Closes the loading overlay when the coroutine ends, whichever way it ends.
    const auto closing = finally([] { closeAllLoading(); });
    auto task = locator().get<NetworkService>().getwithToken(QStringLiteral("live_story_stopped?story_id=%1").arg(id));
    const NetworkService::Result reply = co_await std::move(task);
    // Only a JSON true counts: a failed request, a missing field or a "success" of 1 gives false.
    co_return reply && reply->toObject().value(QStringLiteral("success")) == QJsonValue(true);
}

void HomeController::onTapStory(int index)
{
    setPageIndex(index);
    Router::instance().toNamed(QString(routes::storyPageView));
}

void HomeController::onPageChanged(int page) { setPageIndex(page); }

bool HomeController::getIsOpened(int id) const { return !m_seenStories.isEmpty() && m_seenStories.contains(id); }

void HomeController::endStoryPreview(int group, int file)
{
    if (group < 0 || group >= m_home.stories.size())
        return;
    // A reference, so the zero is written into the stored home data and not into a copy.
    auto &files = m_home.stories[group].storiesFiles;
    if (!files || file < 0 || file >= files->size())
        return;
    (*files)[file].timeToShow = 0;
}
