#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/ChatModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The teacher's list of one lecture's conversations: one row per student,
// paged by ten, and the merge of page 0 that brings conversations with new
// messages to the top (docs/chat.md).
class ChatTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by ChatTeacherBinding")

    Q_PROPERTY(QVariantMap allChat READ allChatMap NOTIFY allChatChanged)
    // True from the start until the first load ends.
    PEXA_PROPERTY(bool, isLoading, setIsLoading) = true;
    Q_PROPERTY(RecordListModel *allMessages READ allMessagesModel CONSTANT)
    // A page shorter than ten ended the list.
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY atEndChanged)

public:
    using Message = models::chat::Message;
    static constexpr int kPageSize = 10;

    explicit ChatTeacherController(QObject *parent = nullptr);
    ~ChatTeacherController() override;

    void onInit() override;

    // One page; only students not listed yet are appended.
    QCoro::Task<> getAllChat(int page, int classId);
    // Page 0 again: from the first row already listed on, the reply is skipped;
    // each row before it replaces its student's rows and goes on top.
    QCoro::Task<> getAllChatRefresh(int classId);
    // The unread count of the student's first row, on the screen only.
    Q_INVOKABLE void resetChatCounter(int studentId);

    const models::chat::AllChat &allChat() const { return m_allChat; }
    QVariantMap allChatMap() const { return m_allChat.toMap(); }
    RecordList<Message> &allMessages() { return *m_allMessages; }
    RecordListModel *allMessagesModel() const { return m_allMessages.get(); }
    bool atEnd() const { return m_atEnd; }
    // Whether a further page is on its way.
    bool pageInFlight() const { return m_pagesInFlight > 0; }

Q_SIGNALS:
    void allChatChanged();
    void atEndChanged();

private:
    enum class Kind { Page, Refresh };
    QCoro::Task<> load(Kind kind, int page, int classId);
    void setAllChat(models::chat::AllChat allChat);
    void appendPage(const QList<Message> &rows);
    void merge(const QList<Message> &rows);

    models::chat::AllChat m_allChat;
    std::unique_ptr<RecordList<Message>> m_allMessages;
    bool m_atEnd = false;
    int m_pagesInFlight = 0;
    int m_loads = 0;
};

namespace ChatTeacherBinding {
// One ChatTeacherController for the route, made at its first lookup, and a
// ChatController for the conversations opened from it unless one is registered.
void dependencies();
} // namespace ChatTeacherBinding
