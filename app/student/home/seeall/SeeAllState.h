#pragma once

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The cards of a see-all list as a list model, kept in step with the
// controller's list: a longer list with the same start appends, the same ids
// update in place (the countdowns tick without resetting the view), anything
// else resets.
class SeeAllItems : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the see-all page's rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { RecordRole = Qt::UserRole, PositionRole };
    explicit SeeAllItems(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void sync(const QVariantList &rows);
    // Rows by their ids, each made by `make` when the view first reads it: a
    // thousand records are not converted for the few rows on screen.
    using RowMaker = std::function<QVariant(int)>;
    void syncLazily(const QVariantList &ids, RowMaker make);
    int count() const { return int(m_ids.size()); }
    int resets() const { return m_resets; }

Q_SIGNALS:
    void countChanged();

private:
    QVariantList m_ids;
    mutable QVariantList m_rows; // an invalid entry: not made yet
    RowMaker m_make;
    int m_resets = 0;
};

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
    Q_PROPERTY(SeeAllItems *items READ items CONSTANT)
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
    SeeAllItems *items() { return &m_items; }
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
    void syncItems();
    void syncRows();
    SeeAllKind m_kind = SeeAllKind::Teachers;
    SeeAllItems m_items;
    int m_page = 0;
    bool m_asking = false;
    bool m_left = false;
};
