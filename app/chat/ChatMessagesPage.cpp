/*
 * Drives one conversation page from its arguments to its closing, while the shared ChatController
 * holds the messages and does the requests. The arguments must be set before start(), which
 * empties the conversation, loads the first page and only then lets the poll begin. Sending and
 * loading run as detached coroutines that may outlast the page, so they hold guarded pointers and
 * test them after waiting. dispose() ends the poll and releases the media, and its flag keeps a
 * late first page from starting the poll again.
 */
#include "chat/ChatMessagesPage.h"

#include "chat/ChatController.h"
#include "chat/ChatLog.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "student/course/CourseController.h"
#include "teacher/course/CourseTeacherController.h"

namespace {
// Keeps "not given" apart from 0: a missing, null or non-numeric value such as "abc" gives
// nullopt, while "12" gives 12.
std::optional<int> number(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}
} // namespace

ChatMessagesState::ChatMessagesState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    // The route's binding registers it; a page shown without one makes its own.
    m_controller = registry.findOrNull<ChatController>();
    if (!m_controller)
        m_controller = registry.ensure<ChatController>();
    connect(m_controller.data(), &ChatController::attachToggled, this, &ChatMessagesState::onAttachToggled);
}

// Covers a page destroyed without dispose() having been called; after an earlier call this does
// nothing.
ChatMessagesState::~ChatMessagesState() { dispose(); }

void ChatMessagesState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_lectureId = number(arguments.value(QStringLiteral("lectureId"))).value_or(0);
    m_studentId = number(arguments.value(QStringLiteral("studentId")));
    m_isTeacher = arguments.value(QStringLiteral("isTeacher")).toBool();
    m_fromNotification = arguments.value(QStringLiteral("fromNotification")).toBool();
    const QVariant title = arguments.value(QStringLiteral("title"));
    m_title = title.isNull() ? QString() : title.toString();
    // Emitted once all fields are set, so a listener reads the new role and title together.
    // Nothing is reloaded here.
    Q_EMIT argumentsChanged();
}

void ChatMessagesState::start()
{
    if (m_started || !m_controller)
        return;
    m_started = true;
    constans().pauseVimeoVideo();
    auto &registry = ControllerRegistry::instance();
    if (!registry.findOrNull<CourseController>())
        registry.ensure<CourseController>();
    if (!registry.findOrNull<CourseTeacherController>())
        registry.ensure<CourseTeacherController>();
    if (m_isTeacher && !m_studentId)
        qCWarning(lcChat) << "a teacher's conversation was opened without its student";
    // Emptied before the first request, so a fast first page is never wiped.
    m_controller->open(m_lectureId, m_isTeacher ? m_studentId : std::nullopt);
    if (m_fromNotification)
        constans().setChatOpenedFromNotification(true);
    // Without a student there is no first page to ask for, and so no poll either, since only
    // firstPage() starts it.
    if (m_isTeacher && !m_studentId)
        return;
    detach(firstPage(), lcChat, "first chat page", Report::Log);
}

// For a teacher the student must be set, as it is dereferenced without a check; start() returns
// earlier when it is missing.
QCoro::Task<> ChatMessagesState::firstPage()
{
    QPointer<ChatMessagesState> self(this);
    QPointer<ChatController> c = m_controller;
    auto page = m_isTeacher ? c->getChatTeacher(0, m_lectureId, *m_studentId) : c->getChat(0, m_lectureId);
    co_await std::move(page);
    // The poll starts once the first page came (or failed: the poll brings it then).
    if (self && !self->m_disposed && c)
        self->startPoll();
}

void ChatMessagesState::startPoll()
{
    // One ticker at most; polling() reports whether it exists.
    if (m_poll)
        return;
    m_poll = Clock::instance().every(kPoll, [this] { pollTick(); });
    Q_EMIT pollingChanged();
}

void ChatMessagesState::pollTick()
{
    // A tick is skipped while the last refresh is on its way.
    if (!m_controller || m_controller->refreshInFlight())
        return;
    if (m_isTeacher)
        detach(m_controller->getChatTeacherRefresh(m_lectureId, *m_studentId), lcChat, "chat refresh", Report::Log);
    else
        detach(m_controller->getChatRefresh(m_lectureId), lcChat, "chat refresh", Report::Log);
}

void ChatMessagesState::loadOlder()
{
    if (m_controller && m_controller->olderAvailable())
        m_controller->loadOlder();
}

// True means that a send began, not that it succeeded. A running recording is enough on its own,
// because stopping it yields a file to send.
bool ChatMessagesState::send(const QString &text)
{
    if (!m_controller)
        return false;
    if (!m_controller->isRecording() && text.isEmpty() && m_controller->pickedFiles().isEmpty())
        return false;
    detach(sendNow(text), lcChat, "send", Report::Log);
    return true;
}

QCoro::Task<> ChatMessagesState::sendNow(QString text)
{
    QPointer<ChatMessagesState> self(this);
    QPointer<ChatController> c = m_controller;
    if (c->isRecording()) {
        // The stop has to finish first: it queues the voice note in pickedFiles, which decides
        // below whether files or the text go.
        auto stop = c->stopRecording();
        co_await std::move(stop);
        if (!self || !c)
            co_return;
    }
    // Picked files go instead of the text: the text stays for the next send.
    const bool filesGo = !c->pickedFiles().isEmpty();
    // The choice between files and text is noted before this call, since pickedFiles may differ
    // once the answer is in.
    auto sending = m_isTeacher && m_studentId ? c->addMessageTeacher(m_lectureId, text, *m_studentId)
                                              : c->addMessage(m_lectureId, text);
    const bool taken = co_await std::move(sending);
    if (!self || text.isEmpty())
        co_return;
    // With a picked file and the text "hello", the file goes and "hello" comes back to the field;
    // without files it comes back only when the send was not taken.
    if (!taken || filesGo)
        Q_EMIT self->textReturned(text);
}

// Opening plays audio at 50 ms and file at 150 ms; closing runs the other way round, file at once
// and audio at 50 ms. The page is the guard of each delayed step, so none fires after it is gone.
void ChatMessagesState::onAttachToggled(bool open)
{
    // Each toggle runs its own steps at their times, even when two come quickly.
    if (open) {
        ChatController::after(this, kAudioStep, [this] { Q_EMIT attachStep(QStringLiteral("audio"), true); });
        ChatController::after(this, kAudioStep + kFileStep,
                              [this] { Q_EMIT attachStep(QStringLiteral("file"), true); });
    } else {
        Q_EMIT attachStep(QStringLiteral("file"), false);
        ChatController::after(this, kAudioStep, [this] { Q_EMIT attachStep(QStringLiteral("audio"), false); });
    }
}

void ChatMessagesState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Remembered before the reset, so that the signal goes out only on a real change and its
    // listeners already read polling() as false.
    const bool wasPolling = m_poll != nullptr;
    m_poll.reset();
    if (m_controller)
        m_controller->releaseMedia();
    if (wasPolling)
        Q_EMIT pollingChanged();
}
