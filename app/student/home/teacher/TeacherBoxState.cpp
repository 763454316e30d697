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

namespace {
template <class T>
bool change(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TeacherBoxState::setTeacherId(qint64 id)
{
    if (change(m_teacherId, id))
        Q_EMIT teacherChanged();
}

void TeacherBoxState::setFirstName(const QString &name)
{
    if (change(m_firstName, name))
        Q_EMIT teacherChanged();
}

void TeacherBoxState::setLastName(const QString &name)
{
    if (change(m_lastName, name))
        Q_EMIT teacherChanged();
}

void TeacherBoxState::setIsFollowing(bool following)
{
    if (change(m_isFollowing, following))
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

QString TeacherBoxState::fullName() const { return m_firstName + QLatin1Char(' ') + m_lastName; }

void TeacherBoxState::setFromFav(bool fromFav)
{
    if (change(m_fromFav, fromFav))
        Q_EMIT fromFavChanged();
}

void TeacherBoxState::start()
{
    if (change(m_following, m_fromFav || m_isFollowing))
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
    const qint64 id = m_teacherId;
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
    QVariantMap arguments{{QStringLiteral("id"), m_teacherId},
                          {QStringLiteral("name"), fullName()},
                          {QStringLiteral("prePage"), m_fromHome ? QString() : m_title}};
    [](QPointer<TeacherBoxState> self, QVariantMap arguments) -> QCoro::Task<> {
        auto page = Router::instance().toNamedForResult(QString(routes::teacherDetails), std::move(arguments));
        co_await std::move(page);
        if (self)
            Q_EMIT self->profileClosed();
    }(this, std::move(arguments));
}
