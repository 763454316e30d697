#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/listmodels/TotalPaging.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/teacher/BillingTeacherModels.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One paged statement list as the pages see it: absent until its first page
// came, its rows, the server's total and, for subscribers, the grand values.
class BillingList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by BillingTeacherController")
    Q_PROPERTY(RecordListModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString grandTotal READ grandTotal NOTIFY changed)
    Q_PROPERTY(QString grandPaid READ grandPaid NOTIFY changed)

public:
    RecordListModel *rowsModel() const { return m_model; }
    bool present() const { return m_present; }
    int total() const { return m_paging.total(); }
    bool hasMore() const { return m_model && m_paging.hasMore(m_model->count()); }
    QString grandTotal() const { return m_grandTotal; }
    QString grandPaid() const { return m_grandPaid; }

    // Every load of the list takes a new number; only the reply of the latest is kept.
    int beginLoad() { return ++m_generation; }
    bool isLatest(int generation) const { return generation == m_generation; }

Q_SIGNALS:
    void changed();

protected:
    explicit BillingList(QObject *parent) : QObject(parent) {}
    void setModel(RecordListModel *model) { m_model = model; }

    RecordListModel *m_model = nullptr;
    TotalPaging m_paging;
    bool m_present = false;
    int m_generation = 0;
    QString m_grandTotal;
    QString m_grandPaid;
};

template <models::Record T>
class BillingRows : public BillingList
{
public:
    using Compute = typename RecordList<T>::Compute;
    BillingRows(QObject *parent, const QList<QByteArray> &roles, Compute compute)
        : BillingList(parent), m_rows(10, {}, this)
    {
        if (compute)
            m_rows.setComputedRoles(roles, std::move(compute));
        setModel(&m_rows);
    }

    RecordList<T> &rows() { return m_rows; }
    const RecordList<T> &rows() const { return m_rows; }

    // Page 0 replaces the rows and the total, a later page follows the rows.
    void take(int page, QList<T> rows, std::optional<qint64> total)
    {
        m_paging.take(m_rows, page, std::optional<QList<T>>(std::move(rows)), total);
        m_present = true;
        Q_EMIT changed();
    }
    void setGrand(std::optional<QString> total, std::optional<QString> paid)
    {
        m_grandTotal = total.value_or(QString());
        m_grandPaid = paid.value_or(QString());
        Q_EMIT changed();
    }
    // Back to absent; a reply still on its way is dropped.
    void reset()
    {
        beginLoad();
        m_rows.clear();
        m_paging = TotalPaging();
        m_present = false;
        m_grandTotal.clear();
        m_grandPaid.clear();
        Q_EMIT changed();
    }

private:
    RecordList<T> m_rows;
};

// What the teacher's billing pages show: the statements of the active classes,
// courses and paid pay links, the subscribers of one billed course by kind of
// purchase, the date-range filter's values and result, and the spreadsheet
// report. The billing page's route registers it; the pages pushed over that
// page find the same one.
class BillingTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the billing route")

    // A first page (or a later one) of any list is on its way.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    PEXA_PROPERTY(bool, isLoadingMore, setIsLoadingMore);
    // The filter's kind as its visible (translated) label, and its range.
    PEXA_PROPERTY(QString, filterType, setFilterType);
    PEXA_PROPERTY(QDateTime, fromDate, setFromDate);
    PEXA_PROPERTY(QDateTime, toDate, setToDate);
    // The range as sent; empty while not chosen.
    PEXA_PROPERTY(QString, fromText, setFromText);
    PEXA_PROPERTY(QString, toText, setToText);
    Q_PROPERTY(BillingList *billingActiveClass READ activeClassList CONSTANT)
    Q_PROPERTY(BillingList *billingCourses READ coursesList CONSTANT)
    Q_PROPERTY(BillingList *billingPayLink READ payLinkList CONSTANT)
    Q_PROPERTY(BillingList *filteredBillings READ filteredList CONSTANT)
    Q_PROPERTY(BillingList *courseSubscribers READ courseSubscribersList CONSTANT)
    Q_PROPERTY(BillingList *subCourseSubscribers READ subCourseSubscribersList CONSTANT)
    Q_PROPERTY(BillingList *serviceSubscribers READ serviceSubscribersList CONSTANT)
    Q_PROPERTY(BillingList *lectureSubscribers READ lectureSubscribersList CONSTANT)

public:
    using ActiveClass = models::teacher_billing::ActiveClass;
    using Course = models::teacher_billing::Course;
    using PayLink = models::teacher_billing::PayLink;
    using Subscriber = models::teacher_billing::Subscriber;
    using Billing = models::teacher_billing::Billing;
    static constexpr int kPageSize = 10;

    explicit BillingTeacherController(QObject *parent = nullptr);

    QCoro::Task<> getBillingActiveClass(int page);
    QCoro::Task<> getBillingCourses(int page);
    QCoro::Task<> getBillingPayLink(int page);
    // `type`: "Course", "SubCourse", "Service" or "ClassCourse"; another word
    // is asked for and stores nothing.
    QCoro::Task<> getBillingSubscribers(int page, QString type, qint64 id);
    // Nothing while either end of the range is unset; kept only on `success`.
    QCoro::Task<> filterBilling(int page);
    // The spreadsheet report into the user's Documents folder.
    QCoro::Task<> getExcel();
    Q_INVOKABLE void startExcel();

    // The kind the filter sends for its label: "ActiveClass", "Course" or "PayLink".
    QString filterKind() const;
    // The four subscriber lists back to absent (a course is opened).
    Q_INVOKABLE void clearSubscribers();
    // The filter's rows back to absent (the filter page opens or closes).
    Q_INVOKABLE void clearFiltered();
    // The list of a subscriber kind, or none for another word.
    BillingRows<Subscriber> *subscribersOf(const QString &type);

    BillingRows<ActiveClass> &activeClasses() { return *m_activeClasses; }
    BillingRows<Course> &courses() { return *m_courses; }
    BillingRows<PayLink> &payLinks() { return *m_payLinks; }
    BillingRows<Billing> &filtered() { return *m_filtered; }
    BillingList *activeClassList() const { return m_activeClasses; }
    BillingList *coursesList() const { return m_courses; }
    BillingList *payLinkList() const { return m_payLinks; }
    BillingList *filteredList() const { return m_filtered; }
    BillingList *courseSubscribersList() const { return m_courseSubscribers; }
    BillingList *subCourseSubscribersList() const { return m_subCourseSubscribers; }
    BillingList *serviceSubscribersList() const { return m_serviceSubscribers; }
    BillingList *lectureSubscribersList() const { return m_lectureSubscribers; }

    // The report's folder: the user's Documents (tests point it elsewhere).
    static QString reportFolder();
    static void setReportFolder(const QString &folder);
    // "billing-report-<dd-MM-yyyy>" and the address's spreadsheet extension, else ".xlsx".
    static QString reportName(const QUrl &url, const QDate &day);

    // Load counting for the two flags (each stays up while any load of its kind runs).
    void loadStarted(bool first);
    void loadEnded(bool first);

private:
    int m_firstLoads = 0;
    int m_moreLoads = 0;
    BillingRows<ActiveClass> *m_activeClasses;
    BillingRows<Course> *m_courses;
    BillingRows<PayLink> *m_payLinks;
    BillingRows<Billing> *m_filtered;
    BillingRows<Subscriber> *m_courseSubscribers;
    BillingRows<Subscriber> *m_subCourseSubscribers;
    BillingRows<Subscriber> *m_serviceSubscribers;
    BillingRows<Subscriber> *m_lectureSubscribers;
};

namespace BillingTeacherControllerBinding {
void dependencies();
}
