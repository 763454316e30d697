#pragma once

#include "core/state/Controller.h"
#include "models/teacher/CourseTeacherModels.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The teacher's course tree. For now only its current lecture, empty (no id)
// until a teacher lecture page has loaded one; the conversation page registers
// one when none is there.
class CourseTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the teacher's pages")
    Q_PROPERTY(QVariantMap lecture READ lectureMap NOTIFY lectureChanged)

public:
    explicit CourseTeacherController(QObject *parent = nullptr) : Controller(parent) {}

    const models::teacher::Lectures &lecture() const { return m_lecture; }
    QVariantMap lectureMap() const { return m_lecture.toMap(); }
    void setLecture(models::teacher::Lectures lecture);

Q_SIGNALS:
    void lectureChanged();

private:
    models::teacher::Lectures m_lecture;
};
