#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/SearchModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the student has bought, in four lists, for the subscriptions page (and
// the search and billing pages that share it).
class SubscriptionsController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by its binding")
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // The four tabs, each row with the role `closed` (locked or blocked): a
    // refund takes its rows out, a load changes the rows in place or replaces them.
    Q_PROPERTY(RecordListModel *courseList READ courseList CONSTANT)
    Q_PROPERTY(RecordListModel *subCourseList READ subCourseList CONSTANT)
    Q_PROPERTY(RecordListModel *serviceList READ serviceList CONSTANT)
    Q_PROPERTY(RecordListModel *lectureList READ lectureList CONSTANT)
    Q_PROPERTY(QVariantMap lockedCourses READ lockedCoursesMap NOTIFY changed)

public:
    explicit SubscriptionsController(QObject *parent = nullptr);
    void onInit() override;

    // A transport failure goes on to the caller after the flag is lowered.
    QCoro::Task<> getMySubscriptions();
    Q_INVOKABLE void load();
    // ---- Refunds and locked courses (SubscriptionsActions.cpp) ----
    // Asks for a refund quote (checkOnly 1), which opens the confirmation, or
    // refunds (0), which drops the item and shows the result.
    QCoro::Task<> refundOrder(QString type, qint64 id, int checkOnly, bool isService);
    Q_INVOKABLE void withdraw(const QString &type, qint64 id, bool isService);
    // The confirmation's last "Yes".
    Q_INVOKABLE void refund(const QString &type, qint64 id, bool isService);
    // The courses a friends' coupon keeps locked with `courseId`; the sheet
    // opens only on an accepted, readable reply. True when it opened.
    QCoro::Task<bool> getLockedCourse(qint64 courseId);
    Q_INVOKABLE void showLockedCourse(qint64 courseId);
    const models::category::LockedCourses &lockedCourses() const { return m_lockedCourses; }
    QVariantMap lockedCoursesMap() const { return m_lockedCourses.toMap(); }
    // "Complete payment ": the checkout page for the locked order.
    Q_INVOKABLE void completeLockedPayment();
    // A sub-course, service or lecture row: the course page at that item
    // (nothing for a locked, blocked or empty one).
    Q_INVOKABLE static void openRow(const QVariantMap &item, bool isLecture, bool fromSubscriptions, bool fromSearch);

    // The subscription sheet offers "Add Services" only for an open course or
    // an open sub-course that is not a service, and never in the billing variant.
    Q_INVOKABLE static bool showsAddServices(const QString &type, bool isLocked, bool isSer, bool fromBilling);
    // The sheet's opening values for an entry of a tab (0 courses, 1 sub-courses, 2 services, 3 lectures).
    Q_INVOKABLE static QVariantMap sheetValues(int tab, const QVariantMap &entry);
    // "Add Services": opens the course page at the course or the sub-course.
    Q_INVOKABLE void addServices(const QString &type, qint64 id, qint64 courseIdForSubCourse);

    // ---- Found courses (SubscriptionsSearch.cpp) ----
    // Where a course card stands: the search page, the advanced search, the subscriptions page.
    enum CourseCardMode { SearchPage = 0, SearchAdvPage = 1, SubscriptionPage = 2 };
    Q_ENUM(CourseCardMode)
    // A course card's tap: the origin flags, then the locked sheet or the course page.
    Q_INVOKABLE void openSearchCourse(const QVariantMap &course, int mode);
    // ---- end of found courses ----

    // Drops a subscribed course (a package refunded elsewhere took it).
    void removeCourse(qint64 id);

    // The record as loaded, with its lists as they are now.
    models::search::SubscriptionsModel subscriptions() const;
    RecordListModel *courseList() { return &m_courses; }
    RecordListModel *subCourseList() { return &m_subCourses; }
    RecordListModel *serviceList() { return &m_services; }
    RecordListModel *lectureList() { return &m_lectures; }

Q_SIGNALS:
    void changed();

private:
    void setSubscriptions(models::search::SubscriptionsModel record);
    // Which lists the record had; their rows live in the lists below.
    models::search::SubscriptionsModel m_subscriptions;
    RecordList<models::search::Course> m_courses{1000};
    RecordList<models::search::Lecture> m_subCourses{1000};
    RecordList<models::search::Lecture> m_services{1000};
    RecordList<models::search::Lecture> m_lectures{1000};
    models::category::LockedCourses m_lockedCourses;
};

// The binding of "/Subscriptions": a SubscriptionsController and a
// CartController, each registered on first use.
namespace SubscriptionsControllerBinding {
void dependencies();
}
