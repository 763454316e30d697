// The teacher boxes' share of the home controller.
#include "core/listmodels/RowEdits.h"
#include "student/home/HomeController.h"

void HomeController::noteFollowing(qint64 id, bool following)
{
    const qint64 mark = following ? 1 : 0;
    const auto follow = [mark](models::home::Teachers &t) { t.isFollowing = mark; };
    rows::updateId(m_teacherRow, id, follow);
    rows::updateId(m_teacherList, id, follow);
}
