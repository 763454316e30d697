#pragma once

#include "core/listmodels/RecordListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class SeeAllKind { Teachers, Courses, Packages };

// What the end of the list may ask for, from plain inputs.
struct SeeAllPaging
{
    SeeAllKind kind = SeeAllKind::Teachers;
    int loaded = 0;                     // courses or packages in the list
    std::optional<qint64> totalCourses; // the course list's total
    bool hasMorePackages = true;
    bool isLoading = false;
    bool loadingMore = false;
};
// True when a further page is to be asked for: never while a load runs.
bool seeAllWantsPage(const SeeAllPaging &p);

// The see-all page's state: the first load, the paging step, the subject
// strip and the stop of the countdowns when the page goes.
class SeeAllState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isCourse READ isCourse WRITE setIsCourse NOTIFY kindChanged)
    Q_PROPERTY(bool isPackages READ isPackages WRITE setIsPackages NOTIFY kindChanged)
    Q_PROPERTY(int kind READ kindNumber NOTIFY kindChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    // The list of its kind (the course controller's courses or packages, the
    // home controller's teachers); a reset of it starts the paging again.
    Q_PROPERTY(QAbstractListModel *items READ itemModel NOTIFY kindChanged)
    // The strip's filter: packages on the package list, courses otherwise.
    Q_PROPERTY(int filterType READ filterType NOTIFY kindChanged)
    // The loads the cards wait for: the course controller's and the teacher list's.
    Q_PROPERTY(bool listLoading READ listLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingChanged)
    // The teacher list's crumbs: the chosen first and second levels.
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(QString unvTitle READ unvTitle CONSTANT)
public:
    explicit SeeAllState(QObject *parent = nullptr);
    ~SeeAllState() override;

    bool isCourse() const { return m_kind == SeeAllKind::Courses; }
    bool isPackages() const { return m_kind == SeeAllKind::Packages; }
    void setIsCourse(bool on);
    void setIsPackages(bool on);
    SeeAllKind kind() const { return m_kind; }
    int kindNumber() const { return int(m_kind); }
    int filterType() const;
    int page() const { return m_page; }
    RecordListModel *items() const;
    QAbstractListModel *itemModel() const { return items(); }
    bool listLoading() const;
    bool loadingMore() const;
    static QString sectionTitle();
    static QString unvTitle();

    // After the first frame: the first page of its kind.
    Q_INVOKABLE void start();
    // The list came within reach of its end.
    Q_INVOKABLE void endReached();
    // A subject of the strip; on the teacher list the teachers follow it.
    Q_INVOKABLE bool subjectTap(int position);
    // The page goes: the package countdowns stop at their next tick.
    Q_INVOKABLE void leave();

    QCoro::Task<> load(int page);
    // The paging step; completes when the page asked for (if any) is in.
    QCoro::Task<> nextPage();

Q_SIGNALS:
    void kindChanged();
    void pageChanged();
    void loadingChanged();

private:
    // New rows from the start (a reload, a subject change): the paging starts again with them.
    void listReset(const RecordListModel *list);
    int loadedCount() const;
    SeeAllKind m_kind = SeeAllKind::Teachers;
    int m_page = 0;
    bool m_asking = false;
    bool m_left = false;
};
