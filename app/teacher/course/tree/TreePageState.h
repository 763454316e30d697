#pragma once

#include "teacher/course/CourseTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the tree's pages of one item share: the tree's controller (the home's, or
// one of the page's own), the item shown (its `id` argument, which becomes the one
// entered last, else the one entered last), and the opening after the first frame:
// the header, then the contents, with "Try again" after a failure of either.
class TreePageState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)
    // The page's route arguments, taken once when the page is built.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY itemChanged)
    // The last opening's header or contents load failed.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    CourseTeacherController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool failed() const { return m_failed; }

    // After the first frame, and again from "Try again"; nothing without an item.
    Q_INVOKABLE void start();
    QCoro::Task<> open();

Q_SIGNALS:
    void itemChanged();
    void failedChanged();
    void shownChanged();

protected:
    struct Item
    {
        // The app-wide id of the item entered last, and how it is set.
        int (*held)();
        void (*hold)(int);
        // The two loads of the opening.
        QCoro::Task<> (CourseTeacherController::*header)(int);
        QCoro::Task<> (CourseTeacherController::*contents)(int);
        const char *headerWhat;
        const char *contentsWhat;
    };
    TreePageState(Item item, QObject *parent);
    // 0: opened without an id before any was entered.
    int itemId() const { return m_itemId; }

private:
    void setFailed(bool on);

    Item m_item;
    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_arguments;
    int m_itemId = 0;
    bool m_failed = false;
    bool m_opening = false;
};
