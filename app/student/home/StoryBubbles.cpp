/*
 * Presents the home controller's stories to the page as a list of bubble records and passes taps
 * back. It keeps no copy: groups() rebuilds the list on each read, and changes to the home data,
 * seen stories or loading flag all raise groupsChanged.
 */
#include "student/home/StoryBubbles.h"

#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

StoryBubbles::StoryBubbles(QObject *parent) : QObject(parent)
{
    // Looked up once, here: a HomeController registered later is not picked up, and the list stays
    // empty.
    m_home = ControllerRegistry::instance().findOrNull<HomeController>();
    if (!m_home)
        return;
    connect(m_home, &HomeController::homeDataChanged, this, &StoryBubbles::groupsChanged);
    connect(m_home, &HomeController::seenStoriesChanged, this, &StoryBubbles::groupsChanged);
    connect(m_home, &HomeController::isStoriesLoadingChanged, this, &StoryBubbles::groupsChanged);
}

bool StoryBubbles::loading() const { return m_home && m_home->isStoriesLoading(); }

QVariantList StoryBubbles::groups() const
{
    QVariantList out;
    if (!m_home)
        return out;
    for (const auto &g : m_home->homeData().stories)
        // A missing id counts as 0.
        out.append(bubble(g, m_home->getIsOpened(int(g.id.value_or(0)))));
    return out;
}

QVariantMap StoryBubbles::bubble(const models::home::StoryModel &g, bool opened)
{
    // Absent values get defaults, and only an isLive of exactly 1 marks a bubble live.
    return {{QStringLiteral("id"), g.id.value_or(0)},
            {QStringLiteral("name"), g.name},
            {QStringLiteral("thumb"), g.thumb.value_or(QString())},
            {QStringLiteral("live"), g.isLive == 1},
            {QStringLiteral("opened"), opened}};
}

void StoryBubbles::tap(int index)
{
    // The index is the position in groups(), which keeps the order of the stories.
    if (m_home)
        m_home->onTapStory(index);
}
