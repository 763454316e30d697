/*
 * Keeps a list model in step with one child of a realtime database node. A new input, or QML
 * finishing the object, runs restart(), which drops the old watch and rows and connects a new
 * watch. The first full value arrives in onReady; the added, changed, moved and removed handlers
 * ignore events until then. m_children holds the children in service order, unreadable ones
 * included, while m_rows holds just the shown ones, so a child's index has to go through rowOf
 * before the rows are touched.
 */
#include "teacher/course/lecture/LiveProgressModel.h"

#include "core/services/RealtimeDatabase.h"
#include "core/services/ServiceLocator.h"
#include "teacher/course/lecture/UploadProgressNodes.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProgressNodes)

LiveProgressModel::LiveProgressModel(QObject *parent) : QObject(parent)
{
    m_rows.setComputedRoles({"title", "fraction", "done"}, [](const Entry &e, QVariantMap &row) {
        row.insert(QStringLiteral("title"), e.id);
        row.insert(QStringLiteral("fraction"), e.fraction());
        row.insert(QStringLiteral("done"), e.done());
    });
}

LiveProgressModel::~LiveProgressModel() = default;

void LiveProgressModel::setNode(const QString &node)
{
    if (node == m_node)
        return;
    m_node = node;
    Q_EMIT nodeChanged();
    restart();
}

void LiveProgressModel::setChildId(int id)
{
    if (id == m_childId)
        return;
    m_childId = id;
    Q_EMIT childIdChanged();
    restart();
}

// m_complete starts out true, so an object made without this call restarts at each new input.
// While it is false, the setters only store their value and restart() returns early.
void LiveProgressModel::classBegin() { m_complete = false; }

void LiveProgressModel::componentComplete()
{
    m_complete = true;
    restart();
}

QStringList LiveProgressModel::keys() const
{
    QStringList out;
    for (const Child &c : m_children)
        if (c.shown)
            out << c.key;
    return out;
}

void LiveProgressModel::restart()
{
    if (!m_complete)
        return; // QML sets both inputs first
    // Destroying the old watch also ends its connections, so no later event of the previous child
    // can alter the lists emptied below.
    m_watch.reset();
    m_children.clear();
    m_rows.clear();
    setReady(false);
    setFailed(false);
    const auto node = UploadProgressNodes::fromName(m_node);
    // An unknown node name or an id below 1 leaves the model idle: no watch, not ready and not
    // failed.
    if (!node || m_childId <= 0)
        return;
    if (!locator().isRegistered<RealtimeDatabase>()) {
        qCWarning(lcProgressNodes) << "no realtime database to follow the progress in";
        setFailed(true);
        return;
    }
    m_watch = locator().get<RealtimeDatabase>().watch(UploadProgressNodes::childPath(*node, m_childId));
    RealtimeWatch *w = m_watch.get();
    connect(w, &RealtimeWatch::ready, this, &LiveProgressModel::onReady);
    connect(w, &RealtimeWatch::added, this, &LiveProgressModel::onAdded);
    connect(w, &RealtimeWatch::changed, this, &LiveProgressModel::onChanged);
    connect(w, &RealtimeWatch::moved, this, &LiveProgressModel::onMoved);
    connect(w, &RealtimeWatch::removed, this, &LiveProgressModel::onRemoved);
    // A failure keeps the rows and m_ready as they are; the next full value clears the flag in
    // onReady.
    connect(w, &RealtimeWatch::failed, this, [this] { setFailed(true); });
}

std::optional<LiveProgressModel::Entry> LiveProgressModel::entryOf(const QString &key, const QJsonValue &value) const
{
    QString why;
    std::optional<Entry> e = Entry::from(value, &why);
    if (!e)
        qCWarning(lcProgressNodes).noquote() << "entry" << key << "of" << m_node << "left out:" << why;
    return e;
}

qsizetype LiveProgressModel::childAt(const QString &key) const
{
    for (qsizetype i = 0; i < m_children.size(); ++i)
        if (m_children.at(i).key == key)
            return i;
    return -1;
}

qsizetype LiveProgressModel::placeAfter(const QString &previousKey) const
{
    if (previousKey.isEmpty())
        return 0;
    // A key we never heard of: the service knows better, but the end is the safest guess.
    const qsizetype after = childAt(previousKey);
    // With children a, b, c, the key "a" gives 1 and an unknown key gives 3.
    return after < 0 ? m_children.size() : after + 1;
}

int LiveProgressModel::rowOf(qsizetype index) const
{
    // With shown flags true, false, true, the child at index 2 is in row 1. The child at `index`
    // is not counted itself, so the result is the same before and after it is inserted.
    int row = 0;
    for (qsizetype i = 0; i < index && i < m_children.size(); ++i)
        row += m_children.at(i).shown ? 1 : 0;
    return row;
}

void LiveProgressModel::onReady(const QJsonObject &children)
{
    QList<Child> order;
    QList<Entry> entries;
    for (auto it = children.begin(); it != children.end(); ++it) {
        const std::optional<Entry> e = entryOf(it.key(), it.value());
        order.append(Child{it.key(), e.has_value()});
        if (e)
            entries.append(*e);
    }
    // A stream opened again brings the same entries as a rule: change those rows in place.
    const bool sameRows = keys() == [&order] {
        QStringList k;
        for (const Child &c : order)
            if (c.shown)
                k << c.key;
        return k;
    }();
    // keys() reads m_children, so the comparison above has to come before this move.
    m_children = std::move(order);
    // entries skips the same children as keys(), so entry i belongs to row i. After a restart
    // m_ready is false, and the rows are set as a whole.
    if (sameRows && m_ready) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            m_rows.replace(int(i), entries.at(i));
    } else {
        m_rows.setRecords(std::move(entries));
    }
    setFailed(false);
    // Set last, so that readyChanged finds the rows already in place.
    setReady(true);
}

void LiveProgressModel::onAdded(const QString &key, const QJsonValue &value, const QString &previousKey)
{
    if (!m_ready)
        return;
    // A key already held keeps its place and only takes the new value; a second Child with the
    // same key would confuse childAt.
    if (childAt(key) >= 0)
        return onChanged(key, value);
    const qsizetype at = placeAfter(previousKey);
    const std::optional<Entry> e = entryOf(key, value);
    m_children.insert(at, Child{key, e.has_value()});
    if (e)
        m_rows.insert(rowOf(at), *e);
}

void LiveProgressModel::onChanged(const QString &key, const QJsonValue &value)
{
    if (!m_ready)
        return;
    const qsizetype at = childAt(key);
    if (at < 0)
        return;
    const std::optional<Entry> e = entryOf(key, value);
    Child &c = m_children[at];
    const int row = rowOf(at);
    // A value can become readable or stop being so: the row is then inserted or removed, while the
    // child keeps its place in m_children. Unreadable before and after changes nothing.
    if (e && c.shown) {
        m_rows.replace(row, *e);
    } else if (e) {
        c.shown = true;
        m_rows.insert(row, *e);
    } else if (c.shown) {
        c.shown = false;
        m_rows.removeAt(row);
    }
}

void LiveProgressModel::onMoved(const QString &key, const QString &previousKey)
{
    if (!m_ready)
        return;
    const qsizetype from = childAt(key);
    if (from < 0)
        return;
    const Child moving = m_children.at(from);
    const int oldRow = rowOf(from);
    // The place is looked up in the list without the moving child. Moving a behind c in a, b, c
    // leaves b, c, so placeAfter gives 2 and the order becomes b, c, a.
    m_children.removeAt(from);
    const qsizetype to = placeAfter(previousKey);
    m_children.insert(to, moving);
    // Passing only children that are not shown leaves the row number as it was, so the view gets
    // no move.
    if (moving.shown && rowOf(to) != oldRow)
        m_rows.move(oldRow, rowOf(to));
}

void LiveProgressModel::onRemoved(const QString &key)
{
    if (!m_ready)
        return;
    const qsizetype at = childAt(key);
    if (at < 0)
        return;
    // Read before the removal, after which this index holds the next child or none.
    const bool shown = m_children.at(at).shown;
    const int row = rowOf(at);
    m_children.removeAt(at);
    if (shown)
        m_rows.removeAt(row);
}

void LiveProgressModel::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
}

void LiveProgressModel::setFailed(bool failed)
{
    if (failed == m_failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}
