/*
 * Steers the teacher inbox over the ChatController from the registry, which holds the courses, the
 * lectures and the selection; the state here is only a weak pointer to it and the refresh flag.
 * Calls from the page set the selection first and then start a load as a detached coroutine.
 * Opening a conversation or a lecture's chat list waits until that route returns and then loads
 * again. After a wait the QPointer is checked before anything more is touched, because the page
 * may be gone by then.
 */
#include "chat/AllChatsPage.h"

#include "chat/ChatController.h"
#include "chat/ChatLog.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"

AllChatsState::AllChatsState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    m_controller = registry.findOrNull<ChatController>();
    if (!m_controller)
        m_controller = registry.ensure<ChatController>();
    ChatController *c = m_controller;
    // The title comes from the selected lecture id and from that lecture's row, so changes of both
    // raise headerChanged. Without the model signals, a title read before its lecture was listed
    // would stay empty.
    connect(c, &ChatController::selectedLectureIdChanged, this, &AllChatsState::headerChanged);
    RecordListModel *lectures = c->chatLecturesModel();
    connect(lectures, &QAbstractItemModel::modelReset, this, &AllChatsState::headerChanged);
    connect(lectures, &QAbstractItemModel::rowsInserted, this, &AllChatsState::headerChanged);
    connect(lectures, &QAbstractItemModel::rowsRemoved, this, &AllChatsState::headerChanged);
    connect(lectures, &QAbstractItemModel::dataChanged, this, &AllChatsState::headerChanged);
}

QString AllChatsState::lectureName(int lectureId) const
{
    if (!m_controller)
        return {};
    auto &lectures = m_controller->chatLectures();
    const int row =
        lectures.indexOf([lectureId](const models::chat::ChatLecture &l) { return l.id.value_or(0) == lectureId; });
    if (row < 0)
        return {};
    const auto &name = lectures.at(row).name;
    return name ? name->translated() : QString();
}

QString AllChatsState::title() const
{
    if (!m_controller || m_controller->selectedLectureId() == 0)
        return translate(QStringLiteral("All Chats"));
    return lectureName(m_controller->selectedLectureId());
}

QString AllChatsState::prePage() const
{
    return m_controller && m_controller->selectedLectureId() != 0 ? QStringLiteral("All Chats") : QString();
}

void AllChatsState::start()
{
    if (m_controller)
        detach(m_controller->getChatCourses(true), lcChat, "chat courses", Report::Log);
}

void AllChatsState::refresh() { detach(onRefresh(), lcChat, "chat inbox refresh", Report::Log); }

QCoro::Task<> AllChatsState::onRefresh()
{
    QPointer<AllChatsState> self(this);
    QPointer<ChatController> c = m_controller;
    if (!c)
        co_return;
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    // Cleared before the load, so no lecture is open while it runs. getChatCourses(true) then
    // picks the first course, but leaves the selection alone when the request fails or the list is
    // empty.
    c->setSelectedCourseId(0);
    c->setSelectedLectureId(0);
    auto load = c->getChatCourses(true);
    co_await std::move(load);
    if (!self)
        co_return;
    // The flag falls once the courses have been answered; the lectures load detached after that
    // and have a loading flag of their own.
    m_refreshing = false;
    Q_EMIT refreshingChanged();
}

void AllChatsState::chooseCourse(int courseId)
{
    if (!m_controller)
        return;
    // The course must be set before the load, because getChatLectures() puts the selected id into
    // its request.
    m_controller->setSelectedCourseId(courseId);
    m_controller->setSelectedLectureId(0);
    detach(m_controller->getChatLectures(), lcChat, "chat lectures", Report::Log);
}

void AllChatsState::toggleLecture(int lectureId, int messagesCount)
{
    if (!m_controller || messagesCount == 0)
        return;
    // With lecture 7 open, a tap on 7 gives 0 and closes it, while a tap on 9 gives 9 and so
    // closes 7.
    m_controller->setSelectedLectureId(m_controller->selectedLectureId() == lectureId ? 0 : lectureId);
}

void AllChatsState::openStudent(int lectureId, int studentId)
{
    detach(openStudentNow(lectureId, studentId), lcChat, "inbox conversation", Report::Log);
}

QCoro::Task<> AllChatsState::openStudentNow(int lectureId, int studentId)
{
    QPointer<AllChatsState> self(this);
    auto open = Router::instance().toNamedForResult(QString(routes::chatMessages),
                                                    {{QStringLiteral("lectureId"), lectureId},
                                                     {QStringLiteral("studentId"), studentId},
                                                     {QStringLiteral("isTeacher"), true},
                                                     {QStringLiteral("fromNotification"), false},
                                                     {QStringLiteral("title"), lectureName(lectureId)}});
    co_await std::move(open);
    if (!self)
        co_return;
    auto again = self->onRefresh();
    co_await std::move(again);
}

void AllChatsState::openLectureChat(int lectureId)
{
    detach(openLectureChatNow(lectureId), lcChat, "lecture chat list", Report::Log);
}

QCoro::Task<> AllChatsState::openLectureChatNow(int lectureId)
{
    Constans &c = constans();
    c.setTeacherLectureId(lectureId);
    c.setChatLectureName(lectureName(lectureId));
    QPointer<AllChatsState> self(this);
    auto open =
        Router::instance().toNamedForResult(QString(routes::chatPage), {{QStringLiteral("fromAllChats"), true}});
    co_await std::move(open);
    if (!self || !self->m_controller)
        co_return;
    self->m_controller->setSelectedLectureId(0);
    // Passing false keeps the chosen course, where onRefresh() would go back to the first one.
    auto again = self->m_controller->getChatCourses(false);
    co_await std::move(again);
}
