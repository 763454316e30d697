#pragma once

#include "teacher/home/HomeTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The teacher's start page until the teacher home is built: the first pages of
// the courses and the active classes. Made with the page, it registers the
// course tree's controller that the cards and the tree pages use.
class TeacherStartState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeTeacherController *home READ home CONSTANT)
    // The first pages are on their way (both of them, unlike the controller's shared flag).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // A first page failed: the page offers "Try again" over what it holds.
    Q_PROPERTY(bool failed READ failed NOTIFY loadingChanged)

public:
    explicit TeacherStartState(QObject *parent = nullptr);

    HomeTeacherController *home() const { return m_home; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }

    // After the first frame, and from "Try again".
    Q_INVOKABLE void start();
    QCoro::Task<> load();

Q_SIGNALS:
    void loadingChanged();

private:
    QPointer<HomeTeacherController> m_home;
    bool m_loading = true;
    bool m_failed = false;
    bool m_running = false;
};
