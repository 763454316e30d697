#pragma once

#include "teacher/course/CourseTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The teacher's page of one term or service: the sub-course it shows (its `id`
// argument, else the one entered last), the opening (header, then lectures),
// what the bar and the figures show of the controller's records, and the pages
// it opens.
class DetailsSubCourseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)
    // The page's route arguments, taken once when the page is built.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY subCourseChanged)
    // 0: opened without an id before any sub-course was entered; nothing is asked then.
    Q_PROPERTY(int subCourseId READ subCourseId NOTIFY subCourseChanged)
    // The course the crumbs lead back to.
    Q_PROPERTY(int courseId READ courseId NOTIFY shownChanged)
    // The last opening's header or lecture load failed: "Try again" instead of the figures and lectures.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool headerHeld READ headerHeld NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY shownChanged)
    Q_PROPERTY(QString lecturesText READ lecturesText NOTIFY shownChanged)

public:
    explicit DetailsSubCourseState(QObject *parent = nullptr);

    CourseTeacherController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    int subCourseId() const { return m_subCourseId; }
    int courseId() const;
    bool failed() const { return m_failed; }
    bool headerHeld() const;
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    QString subscribersText() const;
    QString durationText() const;
    QString lecturesText() const;

    // After the first frame, and again from "Try again": the header, then the lectures.
    Q_INVOKABLE void start();
    QCoro::Task<> open();
    // The subscriber figure: once loaded, with this sub-course's header.
    Q_INVOKABLE bool openSubscribers();
    Q_INVOKABLE bool newLecture();

Q_SIGNALS:
    void subCourseChanged();
    void failedChanged();
    void shownChanged();

private:
    void setFailed(bool on);
    QString name() const;
    QString courseName() const;

    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_arguments;
    int m_subCourseId = 0;
    bool m_failed = false;
    bool m_opening = false;
};
