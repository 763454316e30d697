#include "student/home/teacher/TeacherBoxState.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "student/home/HomeController.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTeacherBox, "pexa.teacherbox")

void TeacherBoxState::setTeacher(const QVariantMap &teacher)
{
    if (teacher == m_teacher)
        return;
    m_teacher = teacher;
    Q_EMIT teacherChanged();
}

void TeacherBoxState::setFromHome(bool fromHome)
{
    if (fromHome == m_fromHome)
        return;
    m_fromHome = fromHome;
    Q_EMIT fromHomeChanged();
}

void TeacherBoxState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void TeacherBoxState::setFromFav(bool fromFav)
{
    if (fromFav == m_fromFav)
        return;
    m_fromFav = fromFav;
    Q_EMIT fromFavChanged();
}

QString TeacherBoxState::fullName() const
{
    return m_teacher.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
           + m_teacher.value(QStringLiteral("last_name")).toString();
}

void TeacherBoxState::start()
{
    const bool following = m_fromFav || m_teacher.value(QStringLiteral("is_following")).toInt() == 1;
    if (following == m_following)
        return;
    m_following = following;
    Q_EMIT followingChanged();
}

void TeacherBoxState::follow()
{
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(routes::login);
        return;
    }
    auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
    if (!home)
        return;
    const qint64 id = m_teacher.value(QStringLiteral("id")).toLongLong();
    [](QPointer<TeacherBoxState> self, QPointer<HomeController> home, qint64 id, bool was,
       bool fromFav) -> QCoro::Task<> {
        auto task = reported(home->followingTeacher(id, fromFav), lcTeacherBox, "follow", Report::Log);
        const std::optional<bool> followed = co_await std::move(task);
        const bool accepted = followed.value_or(false);
        // The lists' records too: the feed rebuilds its boxes on every countdown tick.
        if (accepted && home)
            home->noteFollowing(id, !was);
        if (!self)
            co_return;
        if (accepted) {
            self->m_following = !was;
            Q_EMIT self->followingChanged();
        }
        Q_EMIT self->followFinished(accepted);
    }(this, home, id, m_following, m_fromFav);
}

void TeacherBoxState::open()
{
    QVariantMap arguments{{QStringLiteral("id"), m_teacher.value(QStringLiteral("id")).toLongLong()},
                          {QStringLiteral("name"), fullName()},
                          {QStringLiteral("prePage"), m_fromHome ? QString() : m_title}};
    [](QPointer<TeacherBoxState> self, QVariantMap arguments) -> QCoro::Task<> {
        auto page = Router::instance().toNamedForResult(QString(routes::teacherDetails), std::move(arguments));
        co_await std::move(page);
        if (self)
            Q_EMIT self->profileClosed();
    }(this, std::move(arguments));
}
