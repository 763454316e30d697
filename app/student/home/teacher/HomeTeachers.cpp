// The teacher boxes' share of the home controller.
#include "student/home/HomeController.h"

void HomeController::noteFollowing(qint64 id, bool following)
{
    const qint64 mark = following ? 1 : 0;
    bool list = false;
    for (int i = 0; i < m_teacherRow.count(); ++i)
        if (m_teacherRow.at(i).id.value_or(0) == id)
            m_teacherRow.update(i, [mark](models::home::Teachers &t) { t.isFollowing = mark; });
    for (auto &t : m_teachers)
        if (t.id.value_or(0) == id && t.isFollowing.value_or(0) != mark) {
            t.isFollowing = mark;
            list = true;
        }
    if (list)
        Q_EMIT teachersChanged();
}
