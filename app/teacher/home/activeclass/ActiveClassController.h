#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/teacher/HomeTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One active class of the teacher: for now the courses and rooms a class may use
// and the choices of the class form's pickers.
class ActiveClassController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the active class routes")

    // A load of this controller is on its way.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // The form's field of the chosen course.
    PEXA_PROPERTY(QString, courseName, setCourseName);
    // The chosen course and room; 0 for none.
    PEXA_PROPERTY(int, courseId, setCourseId);
    PEXA_PROPERTY(int, roomID, setRoomID);
    Q_PROPERTY(QVariantMap activeClassLists READ activeClassListsMap NOTIFY activeClassListsChanged)

public:
    explicit ActiveClassController(QObject *parent = nullptr);

    // The courses (with their lectures) and rooms offered to a class; the held
    // lists stay when no reply comes, and a failure goes to the caller.
    QCoro::Task<> getActiveClassLists();

    const models::teacher_home::ActiveClassLists &activeClassLists() const { return m_activeClassLists; }
    QVariantMap activeClassListsMap() const { return m_activeClassLists.toMap(); }

Q_SIGNALS:
    void activeClassListsChanged();

private:
    models::teacher_home::ActiveClassLists m_activeClassLists;
};

// Registers the controller for an active class route, made at its first lookup.
namespace ActiveClassControllerBinding {
void dependencies();
}
