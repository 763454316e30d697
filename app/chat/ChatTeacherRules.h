#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace models::chat {
struct AllChat;
}

// The teacher chat lists' decisions, without state: the breadcrumb of a
// lecture's conversation list and the times of the inbox rows.
namespace chat::teacher {
// Where the conversation list was opened from, the first that applies.
enum class Origin { AllChats, Notification, TreeFromHome, Tree };
Origin origin(bool fromAllChats, bool openedFromNotification, bool treeFromHome);
// The five crumbs' targets, in the app bar's forms: a route name to go back
// to, or {page, arguments} to open in place. The last is the page itself ("").
QVariantList crumbTargets(Origin origin);
// A course name as the teacher pages cut it: before the first ")", then after the last "(".
QString courseCrumb(const QString &courseName);
// "My Courses", the course, sub-course and lecture of the reply (empty
// without a lecture) and "chat", in `language`.
QStringList crumbLabels(const models::chat::AllChat &allChat, const QString &language);
// An inbox row's time, "hh:mm AM": a zone mark is converted to local time; none is midnight.
QString inboxTime(const QString &createdAt, const QString &language);
} // namespace chat::teacher

class ChatTeacherRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ChatTeacherRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString courseCrumb(const QString &courseName) { return chat::teacher::courseCrumb(courseName); }
    // In the UI language.
    Q_INVOKABLE static QString inboxTime(const QString &createdAt);
};
