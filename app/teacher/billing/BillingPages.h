#pragma once

#include "core/state/Property.h"
#include "teacher/billing/BillingTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>

// The billing page: its tab, the three lists' page counters and their loads.
class BillingTeacherState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    PEXA_PROPERTY(int, selectedTab, setSelectedTab);
    Q_PROPERTY(BillingTeacherController *controller READ controller CONSTANT)

public:
    explicit BillingTeacherState(QObject *parent = nullptr);
    BillingTeacherController *controller() const { return m_controller; }

    // The three first pages in turn, then the tab asked for (`value`: 0, 1, 2; else 0).
    QCoro::Task<> open(QVariant value);
    QCoro::Task<> refresh();
    // The list of `tab` reached its end: its next page while rows are missing.
    QCoro::Task<> reachedEnd(int tab);
    int pageOf(int tab) const { return tab >= 0 && tab < 3 ? m_pages[tab] : -1; }

    Q_INVOKABLE void start(const QVariant &value);
    Q_INVOKABLE void startRefresh();
    Q_INVOKABLE void endReached(int tab);

private:
    QCoro::Task<> firstPages();
    QPointer<BillingTeacherController> m_controller;
    std::array<int, 3> m_pages{0, 0, 0};
    std::array<bool, 3> m_busy{false, false, false};
};

// The billed course page: the four kinds of subscribers of one course.
class BillingItemState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    PEXA_PROPERTY(int, selectedTab, setSelectedTab);
    Q_PROPERTY(BillingTeacherController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap course READ course WRITE setCourse NOTIFY courseChanged)

public:
    // The kind of each tab, in the tabs' order.
    static const QStringList kKinds;

    explicit BillingItemState(QObject *parent = nullptr);
    BillingTeacherController *controller() const { return m_controller; }
    QVariantMap course() const { return m_course; }
    void setCourse(const QVariantMap &course);
    qint64 courseId() const;

    // The lists of the course emptied, then page 0 of each kind in turn.
    QCoro::Task<> open();
    QCoro::Task<> reachedEnd(int tab);
    int pageOf(int tab) const { return tab >= 0 && tab < 4 ? m_pages[tab] : -1; }
    Q_INVOKABLE BillingList *listOf(int tab) const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void endReached(int tab);

Q_SIGNALS:
    void courseChanged();

private:
    QPointer<BillingTeacherController> m_controller;
    QVariantMap m_course;
    std::array<int, 4> m_pages{0, 0, 0, 0};
    std::array<bool, 4> m_busy{false, false, false, false};
};

// The date-range filter page: the kind choice, the two ends and the result's pages.
class BillingFilterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BillingTeacherController *controller READ controller CONSTANT)
    Q_PROPERTY(QStringList typeLabels READ typeLabels CONSTANT)

public:
    explicit BillingFilterState(QObject *parent = nullptr);
    BillingTeacherController *controller() const { return m_controller; }
    QStringList typeLabels() const { return m_typeLabels; }
    int filterPage() const { return m_filterPage; }

    // The text a picked moment is sent as.
    static QString sentText(const QDateTime &at);

    Q_INVOKABLE void chooseType(const QString &label);
    // A picked (or moved) moment for the From end (`from`) or the To end.
    Q_INVOKABLE void pick(bool from, const QDateTime &at);
    // The close control: both ends emptied, the rows dropped, back to billing.
    Q_INVOKABLE void close();
    Q_INVOKABLE void endReached();
    QCoro::Task<> reachedEnd();

private:
    void firstPage();
    QPointer<BillingTeacherController> m_controller;
    QStringList m_typeLabels;
    int m_filterPage = 0;
    bool m_busy = false;
};
