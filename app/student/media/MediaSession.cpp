/*
 * Hands out one process-wide session; setNote stores both values before signalling, path first,
 * and stays silent when neither differs.
 */
#include "student/media/MediaSession.h"

MediaSession &MediaSession::instance()
{
    static MediaSession *session = new MediaSession;
    return *session;
}

void MediaSession::setNote(const QString &path, int key)
{
    const bool pathMoved = path != m_notePdfPath;
    if (!pathMoved && key == m_noteKey)
        return;
    m_notePdfPath = path;
    m_noteKey = key;
    if (pathMoved)
        Q_EMIT notePathChanged();
    Q_EMIT noteChanged();
}
