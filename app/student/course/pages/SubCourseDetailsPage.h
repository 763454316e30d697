/*
 * Declares the two objects behind the sub-course page: one holds the page's favourite and cart
 * flags, the other takes the arguments, starts the load and derives crumbs and parts. The flow
 * creates the state and exposes it, and both reach the same CourseController. Set the arguments
 * before the load runs, because the id is read from them at that point.
 */
#pragma once

#include "core/state/Property.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CourseController;

// The sub-course page's own values.
class SubCourseDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    PEXA_PROPERTY(bool, isFavorite, setIsFavorite);
    PEXA_PROPERTY(bool, inCart, setInCart);

public:
    explicit SubCourseDetailsState(QObject *parent = nullptr);
    CourseController *course() const { return m_course; }

private:
    // The controller is not owned here; the pointer turns null if it is destroyed, which callers
    // of course() must check.
    QPointer<CourseController> m_course;
};

// The sub-course page's start-up and its crumbs.
class SubCourseDetailsFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SubCourseDetailsState *state READ state CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromNotification READ fromNotification NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbs READ crumbNames NOTIFY crumbsChanged)
    // "noContent", "services", "floatingBar": the page's optional parts.
    Q_PROPERTY(QVariantMap parts READ parts NOTIFY crumbsChanged)

public:
    explicit SubCourseDetailsFlow(QObject *parent = nullptr);

    SubCourseDetailsState *state() const { return m_state; }
    CourseController *course() const;
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool fromNotification() const { return m_fromNotification; }

    Q_INVOKABLE void start();
    QCoro::Task<> startUp();
    // The crumb names: the short course name, then the sub-course's name (none before a load).
    Q_INVOKABLE QStringList crumbNames() const;
    QVariantMap parts() const;

Q_SIGNALS:
    void argumentsChanged();
    // Notifies both crumbs and parts, since both are computed from the same controller record.
    void crumbsChanged();

private:
    // Owned through the QObject parent, not through this pointer.
    QPointer<SubCourseDetailsState> m_state;
    QVariantMap m_arguments;
    // Empty when the arguments gave no usable id.
    std::optional<int> m_subCourseId;
    bool m_fromNotification = false;
};
