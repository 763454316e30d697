/*
 * Connects the teacher home page to its controllers. Construction looks them up, wires the signals
 * and asks for the short profile; the home itself waits for start(), and refresh() asks for both.
 * The loads are detached, so these methods don't wait for a reply.
 */
#include "teacher/home/HomePageTeacherState.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "student/home/StoryBubbles.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/home/TeacherHomeLog.h"

HomePageTeacherState::HomePageTeacherState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    m_home = registry.ensure<HomeTeacherController>();
    m_drawer = registry.findOrNull<MyDrawerController>();
    // The cards and the tree pages rely on it; one that is there stays.
    registry.ensure<CourseTeacherController>();
    // The bubbles are built from the groups and the seen list on each read, so a change of either
    // has to announce them.
    connect(m_home, &HomeTeacherController::homeDataChanged, this, &HomePageTeacherState::storyBubblesChanged);
    connect(m_home, &HomeTeacherController::seenStoriesChanged, this, &HomePageTeacherState::storyBubblesChanged);
    loadProfile();
}

void HomePageTeacherState::loadProfile()
{
    // Without a drawer controller or a token there is no request.
    if (m_drawer && !constans().token().isEmpty())
        detach(m_drawer->myprofileShort(), lcTeacherHome, "short profile", Report::Log);
}

void HomePageTeacherState::start()
{
    if (m_home)
        detach(m_home->getHome(), lcTeacherHome, "teacher home", Report::Message);
}

void HomePageTeacherState::refresh()
{
    start();
    loadProfile();
}

QVariantList HomePageTeacherState::storyBubbles() const
{
    QVariantList out;
    if (!m_home)
        return out;
    for (const auto &g : m_home->stories()) {
        // A missing id counts as 0.
        const int id = int(g.id.value_or(0));
        // A seen entry without a value never matches, not even a group whose id became 0.
        out.append(StoryBubbles::bubble(g, m_home->seenStories().contains(id)));
    }
    return out;
}

void HomePageTeacherState::tapStory(int index)
{
    if (m_home)
        m_home->onTapStory(index);
}
