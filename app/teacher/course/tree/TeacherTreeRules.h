#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the pages of the teacher's course tree share: the crumb of a course, the
// duration figure and the way back to the course list.
class TeacherTreeRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TeacherTreeRules(QObject *parent = nullptr) : QObject(parent) {}

    // The part inside the brackets: before the first ")" and after the last "("
    // before it; the whole name without brackets.
    Q_INVOKABLE static QString shortName(const QString &name);
    // "12:30:00" → "12Hr 30Min" (translated units); a text without ":" with "Hr"; empty stays empty.
    Q_INVOKABLE static QString durationText(const QString &duration);
    // The term's form: "02:30:00" → "02 Hr 30Min"; a text without ":" → "02 Hr".
    Q_INVOKABLE static QString termDurationText(const QString &duration);
    // The "My Courses" crumb: entered from a home card, a new course list in
    // place of the page; otherwise back to the list the tree was entered from.
    Q_INVOKABLE static QVariant coursesCrumbTarget(bool fromTeacherHome);
};
