#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/services/NetworkService.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/teacher/ActiveClassModels.h"
#include "models/teacher/HomeTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One active class of the teacher: the class as the server describes it, the
// courses and rooms a class may use, and the whole state of the class form (its
// fields, chosen lectures, session rows and the session editor). The form and
// the details page share one instance.
class ActiveClassController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the active class routes")

    // A load of this controller is on its way.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // A create or update is on its way (Save does nothing meanwhile).
    PEXA_PROPERTY(bool, isSending, setIsSending);
    // The form's three text fields: the chosen course (read-only), the class name, the price.
    PEXA_PROPERTY(QString, courseName, setCourseName);
    PEXA_PROPERTY(QString, className, setClassName);
    PEXA_PROPERTY(QString, price, setPrice);
    // Their check messages, set by create's validation.
    PEXA_PROPERTY(QString, courseError, setCourseError);
    PEXA_PROPERTY(QString, classNameError, setClassNameError);
    PEXA_PROPERTY(QString, priceError, setPriceError);
    // The chosen course; 0 for none.
    PEXA_PROPERTY(int, courseId, setCourseId);
    // The chosen lectures' names joined by "  /  ".
    PEXA_PROPERTY(QString, lecturesName, setLecturesName);
    // The session editor: day, start, end (invalid for none) and room (0 for none).
    PEXA_PROPERTY(QDateTime, date, setDate);
    PEXA_PROPERTY(QDateTime, startDate, setStartDate);
    PEXA_PROPERTY(QDateTime, endDate, setEndDate);
    PEXA_PROPERTY(int, roomID, setRoomID);
    Q_PROPERTY(QVariantList lecturesIds READ lecturesIdList NOTIFY lecturesIdsChanged)
    Q_PROPERTY(RecordListModel *sessionCreateList READ sessionRowsModel CONSTANT)
    Q_PROPERTY(QVariantMap activeClassDetails READ activeClassDetailsMap NOTIFY activeClassDetailsChanged)
    // The loaded class's sessions, for the details page.
    Q_PROPERTY(RecordListModel *sessions READ sessionsModel CONSTANT)
    Q_PROPERTY(QVariantMap activeClassLists READ activeClassListsMap NOTIFY activeClassListsChanged)

public:
    using SessionCreate = models::active_class::SessionCreate;
    using Details = models::active_class::ActiveClassDetailsModel;

    explicit ActiveClassController(QObject *parent = nullptr);

    // One class: the held details are replaced when a reply comes, the form is
    // filled from them, and the flag is lowered however it ends.
    QCoro::Task<> getActiveClassDetailst(qint64 id);
    // The held details into the form's fields, chosen lectures and rows.
    void fillData();
    // The courses (with their lectures) and rooms offered to a class; the held
    // lists stay when no reply comes, and a failure goes to the caller.
    QCoro::Task<> getActiveClassLists();
    // Validates the three fields, then sends the class with its rows that have a
    // room. The home is reloaded and the back step taken however it ends.
    QCoro::Task<> createActiveClass();
    // Sends the edited class with every row that has a start; the back step on
    // success; the class list and the details reloaded however it ends.
    QCoro::Task<> updateActiveClass();
    // Deletes one saved session; its rows go only when the server says yes.
    QCoro::Task<> deleteSession(qint64 id);
    // Drops the last row (callers keep at least one).
    Q_INVOKABLE void ResetlastSession();
    // The editor at now: the day, the start floored to the quarter hour, the end 2 h later, no room.
    Q_INVOKABLE void updateDate();
    // The editor holds a day, a start, an end and a room.
    bool editorComplete() const;
    // The editor written into row `row` (no other change).
    void writeEditorInto(int row);
    // The editor emptied.
    void clearEditor();
    Q_INVOKABLE QString getTime(const QString &time) const;
    // The three checks of the form; true when all pass.
    bool validate();

    const Details &activeClassDetails() const { return m_details; }
    void setActiveClassDetails(Details details);
    QVariantMap activeClassDetailsMap() const { return m_details.toMap(); }
    const models::teacher_home::ActiveClassLists &activeClassLists() const { return m_activeClassLists; }
    QVariantMap activeClassListsMap() const { return m_activeClassLists.toMap(); }
    const QList<qint64> &lecturesIds() const { return m_lecturesIds; }
    void setLecturesIds(QList<qint64> ids);
    QVariantList lecturesIdList() const;
    RecordList<SessionCreate> &sessionRows() { return m_rows; }
    RecordListModel *sessionRowsModel() { return &m_rows; }
    RecordListModel *sessionsModel() { return &m_sessions; }
    // The offered course or room with this id, or null.
    const models::teacher_home::Course *offeredCourse(qint64 id) const;
    const models::teacher_home::Room *offeredRoom(qint64 id) const;

    // The bodies as sent; create also cuts the rows' times to whole minutes.
    NetworkService::Fields createFields();
    NetworkService::Fields updateFields() const;

Q_SIGNALS:
    void activeClassListsChanged();
    void activeClassDetailsChanged();
    void lecturesIdsChanged();

private:
    NetworkService::Fields classFields() const;

    Details m_details;
    models::teacher_home::ActiveClassLists m_activeClassLists;
    QList<qint64> m_lecturesIds;
    RecordList<SessionCreate> m_rows{50};
    RecordList<models::active_class::Session> m_sessions{50};
};

// Registers the controller for an active class route, made at its first lookup.
namespace ActiveClassControllerBinding {
void dependencies();
}
