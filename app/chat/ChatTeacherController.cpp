#include "chat/ChatTeacherController.h"

#include "chat/ChatController.h"
#include "chat/ChatLog.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include <QPointer>
#include <QSet>

ChatTeacherController::ChatTeacherController(QObject *parent)
    : Controller(parent), m_allMessages(std::make_unique<RecordList<Message>>())
{}

ChatTeacherController::~ChatTeacherController() = default;

void ChatTeacherController::onInit() { m_allMessages->clear(); }

QCoro::Task<> ChatTeacherController::getAllChat(int page, int classId) { return load(Kind::Page, page, classId); }

QCoro::Task<> ChatTeacherController::getAllChatRefresh(int classId) { return load(Kind::Refresh, 0, classId); }

QCoro::Task<> ChatTeacherController::load(Kind kind, int page, int classId)
{
    ++m_loads;
    if (kind == Kind::Page)
        ++m_pagesInFlight;
    setIsLoading(true);
    QPointer<ChatTeacherController> self(this);
    auto request = reported(
        locator().get<NetworkService>().getwithTokenReply(
            QStringLiteral("teacher/chats?limit=%1&offset=%2&class_id=%3").arg(kPageSize).arg(page).arg(classId)),
        // A page is asked for by the user and told when it fails; the poll tries again by itself.
        lcChat, kind == Kind::Page ? "lecture chats page" : "lecture chats refresh",
        kind == Kind::Page ? Report::Message : Report::Log);
    const auto reply = co_await std::move(request);
    if (!self)
        co_return;
    const auto done = finally([this, kind] {
        if (kind == Kind::Page)
            m_pagesInFlight = std::max(0, m_pagesInFlight - 1);
        m_loads = std::max(0, m_loads - 1);
        setIsLoading(m_loads > 0);
    });
    // `success` is not asked: the list reads `data` as it comes.
    if (!reply)
        co_return;
    auto read = reply->record<models::chat::AllChat>();
    if (!read.ok())
        co_return;
    setAllChat(*read.value);
    if (kind == Kind::Page) {
        appendPage(m_allChat.messages);
        if (m_allChat.messages.size() < kPageSize && !m_atEnd) {
            m_atEnd = true;
            Q_EMIT atEndChanged();
        }
    } else {
        merge(m_allChat.messages);
    }
}

void ChatTeacherController::setAllChat(models::chat::AllChat allChat)
{
    m_allChat = std::move(allChat);
    Q_EMIT allChatChanged();
}

void ChatTeacherController::appendPage(const QList<Message> &rows)
{
    // One row per student: a page that overlaps the rows a refresh moved adds only the others.
    QSet<qint64> listed;
    for (const Message &m : m_allMessages->records())
        listed.insert(m.studentId);
    QList<Message> fresh;
    for (const Message &m : rows) {
        if (listed.contains(m.studentId))
            continue;
        listed.insert(m.studentId);
        fresh.append(m);
    }
    m_allMessages->append(fresh);
}

void ChatTeacherController::merge(const QList<Message> &rows)
{
    for (const Message &r : rows) {
        // From the first row already listed on, nothing of the reply is taken.
        if (m_allMessages->indexOfId(r.id) >= 0)
            return;
        for (int row = m_allMessages->count() - 1; row >= 0; --row)
            if (m_allMessages->at(row).studentId == r.studentId)
                m_allMessages->removeAt(row);
        m_allMessages->insert(0, r);
    }
}

void ChatTeacherController::resetChatCounter(int studentId)
{
    const int row = m_allMessages->indexOf([studentId](const Message &m) { return m.studentId == studentId; });
    if (row >= 0)
        m_allMessages->update(row, [](Message &m) { m.messageCount = 0; });
}

namespace ChatTeacherBinding {
void dependencies()
{
    auto &registry = ControllerRegistry::instance();
    registry.lazyPut<ChatTeacherController>([] { return new ChatTeacherController; });
    // The conversations opened from the list share one, as the inbox's do; the
    // conversation page's own would go with its route while the page still shows.
    registry.lazyPut<ChatController>([] { return new ChatController; });
}
} // namespace ChatTeacherBinding
