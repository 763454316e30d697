/*
 * Serves the loaded stories and keeps the ids already seen. A newly seen id is appended in memory,
 * the whole list is saved to local storage, and the stored list is then read back into the member;
 * that read is what emits seenStoriesChanged.
 */
#include "teacher/home/HomeTeacherController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"

// ---- Stories ----

const QList<models::home::StoryModel> &HomeTeacherController::stories() const
{
    // The result is a reference, so the empty fallback is static to outlive the call.
    static const QList<models::home::StoryModel> none;
    return m_homeData.stories ? *m_homeData.stories : none;
}

QVariantList HomeTeacherController::seenStoriesList() const
{
    QVariantList out;
    for (const auto &id : m_seenStories)
        out.append(id ? QVariant(*id) : QVariant());
    return out;
}

void HomeTeacherController::onTapStory(int index)
{
    setPageIndex(index);
    Router::instance().toNamed(routes::storyPageViewTeacher);
}

void HomeTeacherController::endStoryPreview(int group, int file)
{
    if (!m_homeData.stories || group < 0 || group >= m_homeData.stories->size())
        return;
    auto &files = (*m_homeData.stories)[group].storiesFiles;
    if (!files || file < 0 || file >= files->size())
        return;
    (*files)[file].timeToShow = 0;
}

QCoro::Task<> HomeTeacherController::changeStorySeenStatus(int id)
{
    if (m_seenStories.contains(id))
        co_return;
    m_seenStories.append(id);
    QList<int> ids;
    // Empty entries are left out of the save: held 3, none, 7 is stored as 3, 7.
    for (const auto &s : std::as_const(m_seenStories))
        if (s)
            ids.append(*s);
    co_await locator().get<LocalStorageService>().saveSeenStory(QStringLiteral("stories"), ids);
    co_await getSeenStoriesLocalStorage();
}

QCoro::Task<> HomeTeacherController::getSeenStoriesLocalStorage()
{
    const QList<std::optional<int>> stored = locator().get<LocalStorageService>().getSeenStories();
    // An empty store leaves the held ids alone and emits nothing.
    if (!stored.isEmpty()) {
        m_seenStories = stored;
        Q_EMIT seenStoriesChanged();
    }
    co_return;
}
