#pragma once

#include "models/teacher/SubscribersModels.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The subscribers page's decisions, without state: what its crumbs show and
// lead to, and what each row says.
namespace subscriberspage {
// The item the page lists, by the word the content pages push.
enum class Kind { Course, SubCourse, Lecture, None };
Kind kindOf(const QString &word);

// "My Courses": a new course list in place of the page when the tree was entered
// from the home, else back to the list; then the course, sub-course and lecture
// pages by the kind, and the page itself ("", inert).
QVariantList crumbTargets(Kind kind, bool treeFromHome);
// The crumbs' names, one per target: "My Courses", the course's short name, the
// sub-course's name (not for a course), the lecture's (only for a lecture) and
// "Subscribers", the fixed ones translated.
QStringList crumbLabels(Kind kind, const QString &courseName, const QString &subCourseName, const QString &lectureName);
// A course name as the teacher pages cut it: before the first ")", then after the last "(".
QString shortName(const QString &courseName);

// "first last"; a missing part is empty.
QString fullName(const models::subscribers::Subscribers &s);
// A date-time as "yyyy/MM/dd"; a missing or unreadable one is empty.
QString dayText(const QString &dateTime);
// "+" code "-" phone in English, code "-" phone "+" otherwise; `fixed`
// (a withdrawn lecture subscriber) always the first form. Missing parts are empty.
QString phoneText(const QString &code, const QString &phone, const QString &language, bool fixed);
// A subscriber who withdrew: `withdrawn_at` is there.
bool withdrawn(const models::subscribers::Subscribers &s);

// What a subscriber row shows at the end of its second line.
enum class Trailing { Nothing, Services, Withdrawal };
struct Row
{
    QString name;
    QString date;
    QString phone;
    Trailing trailing = Trailing::Nothing;
    // The services count or "withdrawn in " and the withdrawal day.
    QString trailingText;
    bool withdrawn = false;
};
Row row(const models::subscribers::Subscribers &s, Kind kind, const QString &language);
} // namespace subscriberspage

class SubscribersRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SubscribersRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString shortName(const QString &courseName) { return subscriberspage::shortName(courseName); }
};
