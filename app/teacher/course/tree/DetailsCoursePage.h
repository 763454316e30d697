#pragma once

#include "teacher/course/CourseTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The teacher's course page: the course it shows (its `id` argument, else the
// course entered last), the opening (header, then contents), what the bar, the
// figures and the buttons show of the controller's records, and the pages they open.
class DetailsCourseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)
    // The page's route arguments, taken once when the page is built.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY courseChanged)
    // 0: opened without an id before any course was entered; nothing is asked then.
    Q_PROPERTY(int courseId READ courseId NOTIFY courseChanged)
    // The last opening's header or contents load failed: "Try again" instead of the figures and lists.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // The controller's header is this page's course (not empty, not another course's).
    Q_PROPERTY(bool headerHeld READ headerHeld NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY shownChanged)
    Q_PROPERTY(QString termsText READ termsText NOTIFY shownChanged)
    Q_PROPERTY(bool hasServices READ hasServices NOTIFY shownChanged)

public:
    explicit DetailsCourseState(QObject *parent = nullptr);

    CourseTeacherController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    int courseId() const { return m_courseId; }
    bool failed() const { return m_failed; }
    bool headerHeld() const;
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString subscribersText() const;
    QString durationText() const;
    QString termsText() const;
    bool hasServices() const;

    // After the first frame, and again from "Try again": the header, then the contents.
    Q_INVOKABLE void start();
    QCoro::Task<> open();
    // The subscriber figure and "New Term": once this course's header is held.
    Q_INVOKABLE bool openSubscribers();
    Q_INVOKABLE bool newTerm();

Q_SIGNALS:
    void courseChanged();
    void failedChanged();
    void shownChanged();

private:
    void setFailed(bool on);
    QString courseName() const;

    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_arguments;
    int m_courseId = 0;
    bool m_failed = false;
    bool m_opening = false;
};
