#pragma once

#include "core/time/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>

class ChatController;

// The conversation page's own part: its arguments, the opening (the list
// emptied before the first page, the 5 s poll from that page's arrival), the
// older pages, the send button, the attachment panel's timed steps and the
// leaving (poll stopped, player released, recorder stopped).
class ChatMessagesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(ChatController *controller READ controller CONSTANT)
    Q_PROPERTY(bool isTeacher READ isTeacher NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)

public:
    static constexpr std::chrono::milliseconds kPoll{5000};
    static constexpr std::chrono::milliseconds kAudioStep{50};
    static constexpr std::chrono::milliseconds kFileStep{100};

    explicit ChatMessagesState(QObject *parent = nullptr);
    ~ChatMessagesState() override;

    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    ChatController *controller() const { return m_controller; }
    int lectureId() const { return m_lectureId; }
    std::optional<int> studentId() const { return m_studentId; }
    bool isTeacher() const { return m_isTeacher; }
    bool fromNotification() const { return m_fromNotification; }
    QString title() const { return m_title; }
    bool polling() const { return m_poll != nullptr; }

    // The opening, once.
    Q_INVOKABLE void start();
    // The list reached its top: the next older page, unless none is left or one is on its way.
    Q_INVOKABLE void loadOlder();
    // The send button with the field's text: false when there is nothing to send
    // (no text, no file, no recording); else the send runs, and a text that was
    // not sent comes back through textReturned.
    Q_INVOKABLE bool send(const QString &text);
    QCoro::Task<> sendNow(QString text);
    // The page is leaving: the poll stops, the player lets go, the recorder stops. Runs once.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void argumentsChanged();
    void pollingChanged();
    void textReturned(const QString &text);
    // One step of the attachment panel: its "Audio" or "File" entry plays forwards (opening) or backwards.
    void attachStep(const QString &entry, bool forward);

private:
    QCoro::Task<> firstPage();
    void startPoll();
    void pollTick();
    void onAttachToggled(bool open);

    QPointer<ChatController> m_controller;
    QVariantMap m_arguments;
    int m_lectureId = 0;
    std::optional<int> m_studentId;
    bool m_isTeacher = false;
    bool m_fromNotification = false;
    QString m_title;
    bool m_started = false;
    bool m_disposed = false;
    std::unique_ptr<Ticker> m_poll;
};
