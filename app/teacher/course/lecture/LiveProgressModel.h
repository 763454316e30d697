#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/teacher/UploadProgressModels.h"

#include <QJsonObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class RealtimeWatch;

// One child of a progress node ("video" / 17) followed live: a row per entry
// in the order the service keeps them, with the roles `title` (the entry's
// id), `fraction` (its progress over 100) and `done`. Empty until the
// child's first complete value; an entry that is not a record with a text
// `id` and a decimal `progress` is left out (and logged), but keeps its place
// so that the entries after it land where the service puts them.
class LiveProgressModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString node READ node WRITE setNode NOTIFY nodeChanged)
    Q_PROPERTY(int childId READ childId WRITE setChildId NOTIFY childIdChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)

public:
    using Entry = models::teacher::UploadProgressEntry;

    explicit LiveProgressModel(QObject *parent = nullptr);
    ~LiveProgressModel() override;

    QString node() const { return m_node; }
    void setNode(const QString &node);
    int childId() const { return m_childId; }
    void setChildId(int id);
    bool ready() const { return m_ready; }
    bool failed() const { return m_failed; }
    RecordListModel *rows() { return &m_rows; }
    QAbstractItemModel *rowsModel() { return &m_rows; }
    const QList<Entry> &entries() const { return m_rows.records(); }
    // The keys of the rows, in their order.
    QStringList keys() const;

    // Made by QML: the watch starts once both inputs are set; made in C++: at each change.
    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void nodeChanged();
    void childIdChanged();
    void readyChanged();
    void failedChanged();

private:
    struct Child
    {
        QString key;
        bool shown = false; // left out when its value is no entry
    };

    void restart();
    void onReady(const QJsonObject &children);
    void onAdded(const QString &key, const QJsonValue &value, const QString &previousKey);
    void onChanged(const QString &key, const QJsonValue &value);
    void onMoved(const QString &key, const QString &previousKey);
    void onRemoved(const QString &key);
    std::optional<Entry> entryOf(const QString &key, const QJsonValue &value) const;
    qsizetype childAt(const QString &key) const;
    // Where a child that follows `previousKey` goes (empty: first).
    qsizetype placeAfter(const QString &previousKey) const;
    // The row of the child at `index` (the shown children before it).
    int rowOf(qsizetype index) const;
    void setReady(bool ready);
    void setFailed(bool failed);

    QString m_node;
    int m_childId = 0;
    bool m_complete = true;
    bool m_ready = false;
    bool m_failed = false;
    QList<Child> m_children;
    RecordList<Entry> m_rows{0};
    std::unique_ptr<RealtimeWatch> m_watch;
};
