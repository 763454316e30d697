#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/ChatModels.h"

#include <QHash>
#include <QSet>

// The messages of one conversation, newest first. Rows add `day` (the local day
// key, for the view's sections), `progress` (the upload percentage of a pending
// item, 0 for none), `pending` (an upload is running) and `failed` (its upload
// failed); a change of either changes that row in place.
class ConversationList : public RecordList<models::chat::Messages>
{
public:
    explicit ConversationList(QObject *parent = nullptr);

    double progressOf(qint64 id) const { return m_progress.value(id, 0); }
    bool isFailed(qint64 id) const { return m_failed.contains(id); }
    // Both update the row of that id, if there is one.
    void setProgress(qint64 id, double percent);
    void setFailed(qint64 id, bool failed);
    const QHash<qint64, double> &progress() const { return m_progress; }

private:
    void touch(qint64 id);

    QHash<qint64, double> m_progress;
    QSet<qint64> m_failed;
};
