#pragma once

#include "chat/ChatController.h"
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The teacher inbox's own part over the shared ChatController: the start, the
// refresh back to the first course, the chips and tiles, the header, and the
// pages it opens (a conversation, a lecture's conversation list) with what
// follows their return.
class AllChatsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChatController *controller READ controller CONSTANT)
    // "All Chats" with no lecture open, else the open lecture's name under "All Chats".
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString prePage READ prePage NOTIFY headerChanged)
    // A refresh (a pull, a return from a conversation) is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit AllChatsState(QObject *parent = nullptr);

    ChatController *controller() const { return m_controller; }
    QString title() const;
    QString prePage() const;
    bool refreshing() const { return m_refreshing; }

    // After the first frame: the courses, the first one chosen, its lectures.
    Q_INVOKABLE void start();
    // Back to the first course with nothing open, and everything loaded again.
    Q_INVOKABLE void refresh();
    QCoro::Task<> onRefresh();
    // A chip: its lectures, none open.
    Q_INVOKABLE void chooseCourse(int courseId);
    // A tile's title: opens or closes the lecture; nothing for a lecture without messages.
    Q_INVOKABLE void toggleLecture(int lectureId, int messagesCount);
    // A student row of an open lecture: the conversation, then the refresh.
    Q_INVOKABLE void openStudent(int lectureId, int studentId);
    QCoro::Task<> openStudentNow(int lectureId, int studentId);
    // "Go to lecture chat": the lecture's conversation list; on return the
    // lecture closes and the chosen course loads again.
    Q_INVOKABLE void openLectureChat(int lectureId);
    QCoro::Task<> openLectureChatNow(int lectureId);

    // The lecture's name in the UI language ("" when it is not listed).
    QString lectureName(int lectureId) const;

Q_SIGNALS:
    void headerChanged();
    void refreshingChanged();

private:
    QPointer<ChatController> m_controller;
    bool m_refreshing = false;
};
