/*
 * Keeps the upload state of messages beside the list, in a hash of percentages and a set of failed
 * ids, and merges both into the rows as computed roles. The two setters change that state and then
 * call touch(), which refreshes the row. State for an id without a row is still stored.
 */
#include "chat/ConversationList.h"

#include "chat/ChatRules.h"

ConversationList::ConversationList(QObject *parent) : RecordList<models::chat::Messages>(10, {}, parent)
{
    setComputedRoles({"day", "progress", "pending", "failed"},
                     [this](const models::chat::Messages &m, QVariantMap &row) {
                         const qint64 id = m.id.value_or(0);
                         const bool failed = m_failed.contains(id);
                         const double progress = m_progress.value(id, 0);
                         row.insert(QStringLiteral("day"), chat::dayKey(m.createdAt.value_or(QString())));
                         row.insert(QStringLiteral("progress"), progress);
                         // A failure outranks progress: at 40 percent and failed, `pending` is
                         // false while `progress` still says 40.
                         row.insert(QStringLiteral("pending"), progress > 0 && !failed);
                         row.insert(QStringLiteral("failed"), failed);
                     });
}

void ConversationList::setProgress(qint64 id, double percent)
{
    // The contains() test matters for 0, which value() also returns for an unknown id.
    if (m_progress.contains(id) && m_progress.value(id) == percent)
        return;
    m_progress.insert(id, percent);
    touch(id);
}

void ConversationList::setFailed(qint64 id, bool failed)
{
    if (m_failed.contains(id) == failed)
        return;
    if (failed)
        m_failed.insert(id);
    else
        m_failed.remove(id);
    touch(id);
}

void ConversationList::touch(qint64 id)
{
    const int row = indexOfId(std::optional<qint64>(id));
    // The edit is empty because the message itself stays the same; only its computed roles have
    // new values.
    if (row >= 0)
        update(row, [](models::chat::Messages &) {});
}
