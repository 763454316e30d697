/*
 * Runs the page of one lecture's conversations between QML and ChatTeacherController. start()
 * loads page 0 and starts the poll; a tick only sets m_refreshPending, and frameDrawn() turns it
 * into one refresh. The lecture is looked up anew for each request, from the course controller or
 * from Constans. The flags keep the order: one start, at most one ticker, and no new poll after
 * dispose(). Coroutines hold a QPointer to the page, since it may be gone when they resume.
 */
#include "chat/ChatTeacherPage.h"

#include "chat/ChatLog.h"
#include "chat/ChatRules.h"
#include "chat/ChatTeacherController.h"
#include "chat/ChatTeacherRules.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"

#include <QQuickWindow>

ChatPageState::ChatPageState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    // The route's binding registers it; a page shown without one makes its own.
    m_controller = registry.findOrNull<ChatTeacherController>();
    if (!m_controller)
        m_controller = registry.ensure<ChatTeacherController>();
    // The crumb labels are built from the controller's last reply, so every new reply must
    // announce them again.
    connect(m_controller.data(), &ChatTeacherController::allChatChanged, this, &ChatPageState::crumbsChanged);
}

ChatPageState::~ChatPageState() { dispose(); }

void ChatPageState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_fromAllChats = arguments.value(QStringLiteral("fromAllChats")).toBool();
    Q_EMIT argumentsChanged();
    Q_EMIT crumbsChanged();
}

QObject *ChatPageState::window() const { return m_window.data(); }

void ChatPageState::setWindow(QObject *window)
{
    auto *w = qobject_cast<QQuickWindow *>(window);
    // Setting the same window again must not connect twice, or each frame would call frameDrawn()
    // twice. An object that is no QQuickWindow becomes null here and clears the window.
    if (w == m_window)
        return;
    if (m_window)
        disconnect(m_window.data(), nullptr, this, nullptr);
    m_window = w;
    // frameSwapped can be emitted on the render thread; the queued connection brings frameDrawn()
    // to this object's thread.
    if (w)
        connect(w, &QQuickWindow::frameSwapped, this, &ChatPageState::frameDrawn, Qt::QueuedConnection);
    Q_EMIT windowChanged();
}

QStringList ChatPageState::crumbLabels() const
{
    return m_controller ? chat::teacher::crumbLabels(m_controller->allChat(), chat::uiLanguage()) : QStringList();
}

QVariantList ChatPageState::crumbTargets() const
{
    // These Constans flags are read at the call and have no signal here, so QML sees a change only
    // with the next crumbsChanged.
    const Constans &c = constans();
    return chat::teacher::crumbTargets(
        chat::teacher::origin(m_fromAllChats, c.chatOpenedFromNotification(), c.teacherTreeFromHome()));
}

const models::teacher::Lectures *ChatPageState::courseLecture() const
{
    // From the inbox the lecture is the one it wrote: the course pages' may be an older one.
    if (m_fromAllChats)
        return nullptr;
    auto *course = ControllerRegistry::instance().findOrNull<CourseTeacherController>();
    // The pointer leads into the course controller's own data, so use it at once and do not keep
    // it across a co_await.
    return course ? &course->lecture() : nullptr;
}

int ChatPageState::lectureId() const
{
    const auto *lecture = courseLecture();
    if (lecture && lecture->id)
        return int(*lecture->id);
    return constans().teacherLectureId();
}

QString ChatPageState::lectureName() const
{
    const auto *lecture = courseLecture();
    // The name has its own test, apart from the id: a course lecture with an id but an empty name
    // gives its id, with the name from Constans.
    if (lecture && !(lecture->name == Name()))
        return lecture->name.translated(chat::uiLanguage());
    return constans().chatLectureName();
}

void ChatPageState::start()
{
    if (m_started || !m_controller)
        return;
    // Never set back, so a second start() does nothing, even after stop().
    m_started = true;
    m_page = 0;
    detach(firstPage(), lcChat, "lecture chats page", Report::Log);
    startPoll();
}

QCoro::Task<> ChatPageState::firstPage()
{
    QPointer<ChatPageState> self(this);
    auto page = m_controller->getAllChat(0, lectureId());
    co_await std::move(page);
    // load() also ends normally after a failed request, so the flag is set either way. It opens
    // the way for nearEnd(), which therefore cannot ask for page 1 before page 0 has ended.
    if (self && !self->m_loaded) {
        self->m_loaded = true;
        Q_EMIT self->loadedChanged();
    }
}

void ChatPageState::startPoll()
{
    if (m_poll || m_disposed)
        return;
    // The callback holds a bare `this`. The ticker belongs to m_poll, and the destructor drops it
    // through dispose().
    m_poll = Clock::instance().every(kPoll, [this] { tick(); });
    Q_EMIT pollingChanged();
}

void ChatPageState::tick()
{
    // Ticks before the next frame ask for one refresh.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // A still page draws no frames by itself; without this request the refresh would wait until
    // something else on the screen changed.
    if (m_window)
        m_window->update();
}

void ChatPageState::frameDrawn()
{
    // Most frames end here. stop() clears the flag, so a frame signal still queued at that moment
    // starts no refresh.
    if (!m_refreshPending || !m_controller)
        return;
    m_refreshPending = false;
    if (m_disposed || !m_poll)
        return;
    detach(m_controller->getAllChatRefresh(lectureId()), lcChat, "lecture chats refresh", Report::Log);
}

void ChatPageState::nearEnd()
{
    // Only page loads count as in flight, so a running poll refresh does not hold back the next
    // page.
    if (!m_controller || !m_loaded || m_controller->atEnd() || m_controller->pageInFlight())
        return;
    // start() took page 0, so the first call here asks for page 1.
    ++m_page;
    detach(m_controller->getAllChat(m_page, lectureId()), lcChat, "lecture chats page", Report::Log);
}

void ChatPageState::openChat(int studentId) { detach(openChatNow(studentId), lcChat, "lecture chat", Report::Log); }

QCoro::Task<> ChatPageState::openChatNow(int studentId)
{
    QPointer<ChatPageState> self(this);
    auto open =
        Router::instance().toNamedForResult(QString(routes::chatMessages), {{QStringLiteral("lectureId"), lectureId()},
                                                                            {QStringLiteral("studentId"), studentId},
                                                                            {QStringLiteral("isTeacher"), true},
                                                                            {QStringLiteral("fromNotification"), false},
                                                                            {QStringLiteral("title"), lectureName()}});
    co_await std::move(open);
    // Reached after the conversation has ended, when the page or its controller may be gone.
    if (self && self->m_controller)
        self->m_controller->resetChatCounter(studentId);
}

void ChatPageState::stop()
{
    // Cleared before the early return, so a refresh already asked for is dropped in every case.
    m_refreshPending = false;
    if (!m_poll)
        return;
    m_poll.reset();
    Q_EMIT pollingChanged();
}

void ChatPageState::systemBack()
{
    stop();
    // The poll had to stop first because the step may close this page. When it closed something
    // else, a new ticker starts with a full interval.
    if (Overlay::instance().backStep() != Overlay::Step::Page && !m_disposed)
        startPoll();
}

void ChatPageState::dispose()
{
    if (m_disposed)
        return;
    // Set before stop(), so nothing that reacts to pollingChanged can start the poll again. The
    // destructor calls dispose() too, and the flag makes that second call return at once.
    m_disposed = true;
    stop();
}
