// The teacher boxes' share of the home controller.
#include "student/home/HomeController.h"

void HomeController::noteFollowing(qint64 id, bool following)
{
    const qint64 mark = following ? 1 : 0;
    bool home = false, list = false;
    for (auto &t : m_home.teachers)
        if (t.id.value_or(0) == id && t.isFollowing.value_or(0) != mark) {
            t.isFollowing = mark;
            home = true;
        }
    for (auto &t : m_teachers)
        if (t.id.value_or(0) == id && t.isFollowing.value_or(0) != mark) {
            t.isFollowing = mark;
            list = true;
        }
    if (home)
        Q_EMIT homeDataChanged();
    if (list)
        Q_EMIT teachersChanged();
}
