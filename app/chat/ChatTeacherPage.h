#pragma once

#include "chat/ChatTeacherController.h"
#include "core/time/Clock.h"
#include "models/teacher/CourseTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class QQuickWindow;

// The page of one lecture's conversations: its lecture (chosen again for every
// load), the first page and the 10 s poll, each tick one refresh at the next
// drawn frame; the next pages near the list's end; a row's conversation, after
// which its badge clears; the breadcrumb; the leaving, which stops the poll.
class ChatPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(ChatTeacherController *controller READ controller CONSTANT)
    // The window whose frames the poll's refreshes wait for.
    Q_PROPERTY(QObject *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool fromAllChats READ fromAllChats NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY crumbsChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY crumbsChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    // The first page came (or failed): the loading view gives way for good.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    static constexpr std::chrono::milliseconds kPoll{10000};

    explicit ChatPageState(QObject *parent = nullptr);
    ~ChatPageState() override;

    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    ChatTeacherController *controller() const { return m_controller; }
    QObject *window() const;
    void setWindow(QObject *window);
    bool fromAllChats() const { return m_fromAllChats; }
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    bool polling() const { return m_poll != nullptr; }
    bool loaded() const { return m_loaded; }
    bool refreshPending() const { return m_refreshPending; }
    int page() const { return m_page; }

    // The teacher course pages' current lecture when it has an id, else the one
    // the inbox wrote (always that one when the inbox opened the page).
    int lectureId() const;
    QString lectureName() const;

    // The opening, once: page 0, then the poll.
    Q_INVOKABLE void start();
    // The list came within reach of its end: the next page, unless the list
    // ended or a page is on its way.
    Q_INVOKABLE void nearEnd();
    // A row: the student's conversation, then the row's badge cleared.
    Q_INVOKABLE void openChat(int studentId);
    QCoro::Task<> openChatNow(int studentId);
    // The window drew a frame: the refresh a tick asked for runs now.
    Q_INVOKABLE void frameDrawn();
    // The app bar's back arrow: the poll stops before the page goes.
    Q_INVOKABLE void stop();
    // The system back: the poll stops, then the back step; it polls on when
    // the step closed something else (a message bar, a dialog).
    Q_INVOKABLE void systemBack();
    // The page is closing.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void argumentsChanged();
    void windowChanged();
    void crumbsChanged();
    void pollingChanged();
    void loadedChanged();

private:
    const models::teacher::Lectures *courseLecture() const;
    QCoro::Task<> firstPage();
    void startPoll();
    void tick();

    QPointer<ChatTeacherController> m_controller;
    QPointer<QQuickWindow> m_window;
    QVariantMap m_arguments;
    bool m_fromAllChats = false;
    bool m_started = false;
    bool m_disposed = false;
    bool m_loaded = false;
    bool m_refreshPending = false;
    int m_page = 0;
    std::unique_ptr<Ticker> m_poll;
};
