#pragma once

#include "teacher/course/CourseTeacherController.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The teacher's current courses page: the tree's controller (the start page's,
// or one of its own) and the load after the first frame.
class CurrentCoursesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)

public:
    explicit CurrentCoursesState(QObject *parent = nullptr);
    CourseTeacherController *controller() const { return m_controller; }
    Q_INVOKABLE void start();

private:
    QPointer<CourseTeacherController> m_controller;
};
