#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/teacher/NotificationTeacherModels.h"
#include "teacher/billing/notifications/NotificationRules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>

// The teacher's notification center: the targets the server offers, the four
// target levels (ticked, chosen items, their summary), the title and the body,
// and the send. Made at the first lookup on "/NotificationCenter" and gone with
// the route, so every opening starts with an empty form.
class NotificationTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the notification center's route")

    PEXA_PROPERTY(QString, titleController, setTitleController);
    PEXA_PROPERTY(QString, bodyController, setBodyController);
    // The fields' check messages, set by a send.
    PEXA_PROPERTY(QString, titleError, setTitleError);
    PEXA_PROPERTY(QString, bodyError, setBodyError);
    PEXA_PROPERTY(bool, targetsLoading, setTargetsLoading);
    // A send is on its way; Send does nothing meanwhile.
    PEXA_PROPERTY(bool, isSending, setIsSending);
    Q_PROPERTY(bool courseChecked READ courseChecked WRITE setCourseChecked NOTIFY levelsChanged)
    Q_PROPERTY(bool subCourseChecked READ subCourseChecked WRITE setSubCourseChecked NOTIFY levelsChanged)
    Q_PROPERTY(bool lectureChecked READ lectureChecked WRITE setLectureChecked NOTIFY levelsChanged)
    Q_PROPERTY(bool studentChecked READ studentChecked WRITE setStudentChecked NOTIFY levelsChanged)
    Q_PROPERTY(QString courseNames READ courseNames NOTIFY levelsChanged)
    Q_PROPERTY(QString subCourseNames READ subCourseNames NOTIFY levelsChanged)
    Q_PROPERTY(QString lectureNames READ lectureNames NOTIFY levelsChanged)
    Q_PROPERTY(QString studentNames READ studentNames NOTIFY levelsChanged)
    Q_PROPERTY(QVariantMap targets READ targetsMap NOTIFY targetsChanged)

public:
    using Level = notificationcenter::Level;
    using NotificationTeacher = models::notification_teacher::NotificationTeacher;

    explicit NotificationTeacherController(QObject *parent = nullptr);

    // The targets: `targetsLoading` up, replaced by a reply that reads (a reply
    // that does not keeps them and fails), the flag down on every path.
    QCoro::Task<> getNotificationsList();
    // Checks the title and the body, then sends them with the ticked levels' ids.
    // Taken: back one page, then the reply's message in green. The loading
    // overlay goes on every path; a transport failure reaches the caller.
    QCoro::Task<> createnotifications();

    // A tick sets the level's flag; an untick also empties its choice and summary.
    Q_INVOKABLE void setChecked(int level, bool checked);
    bool checked(int level) const;
    // The sheet's items of a level: {label, position} per reply item.
    Q_INVOKABLE QVariantList items(int level) const;
    // The positions of the level's last confirmed choice.
    Q_INVOKABLE QVariantList ticked(int level) const;
    // A sheet confirmed with the items at these positions, in this order: the
    // summary and the ids are built afresh from them (none: empty).
    Q_INVOKABLE void choose(int level, const QVariantList &positions);
    QString names(int level) const;
    QList<qint64> ids(int level) const;

    bool courseChecked() const { return checked(notificationcenter::Course); }
    bool subCourseChecked() const { return checked(notificationcenter::SubCourse); }
    bool lectureChecked() const { return checked(notificationcenter::Lecture); }
    bool studentChecked() const { return checked(notificationcenter::Student); }
    void setCourseChecked(bool on) { setChecked(notificationcenter::Course, on); }
    void setSubCourseChecked(bool on) { setChecked(notificationcenter::SubCourse, on); }
    void setLectureChecked(bool on) { setChecked(notificationcenter::Lecture, on); }
    void setStudentChecked(bool on) { setChecked(notificationcenter::Student, on); }
    QString courseNames() const { return names(notificationcenter::Course); }
    QString subCourseNames() const { return names(notificationcenter::SubCourse); }
    QString lectureNames() const { return names(notificationcenter::Lecture); }
    QString studentNames() const { return names(notificationcenter::Student); }
    QList<qint64> courseIds() const { return ids(notificationcenter::Course); }
    QList<qint64> subCourseIds() const { return ids(notificationcenter::SubCourse); }
    QList<qint64> classIds() const { return ids(notificationcenter::Lecture); }
    QList<qint64> studentIds() const { return ids(notificationcenter::Student); }

    const NotificationTeacher &targets() const { return m_targets; }
    QVariantMap targetsMap() const { return m_targets.toMap(); }

    // The form body as a send would build it now.
    NetworkService::Fields fields() const;

Q_SIGNALS:
    void levelsChanged();
    void targetsChanged();

private:
    struct LevelState
    {
        bool checked = false;
        QList<int> positions;
        QList<qint64> ids;
        QString names;
    };
    bool validate();

    NotificationTeacher m_targets;
    std::array<LevelState, notificationcenter::kLevels> m_levels;
};

namespace NotificationControllerBinding {
// One NotificationTeacherController for the route, made at its first lookup.
void dependencies();
} // namespace NotificationControllerBinding
