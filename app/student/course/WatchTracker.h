#pragma once

#include "models/LectureDetailsModels.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// The watch reports of the lecture page: how much of a video was watched, a
// note read to a page or to its end, an other file opened. Each is one request,
// logged when it fails and never retried; CourseController applies what an
// accepted one brings to its lecture record.
class WatchTracker : public QObject
{
    Q_OBJECT

public:
    using Video = models::lecture_details::Video;

    explicit WatchTracker(QObject *parent = nullptr);
    ~WatchTracker() override;

    // POST "video/change_watch_percentage"; the reply's `data` when the server accepted it.
    QCoro::Task<std::optional<QJsonObject>> changeWatchPercentage(QString watched, qint64 videoId, int completed);
    // POST "note/change_watch_state" with the page reached, or without one for the
    // last page; true when accepted.
    QCoro::Task<bool> changeWatchStateNote(qint64 noteId, std::optional<int> page);
    // POST "other_file/change_watch_state"; true when accepted.
    QCoro::Task<bool> watchOtherFile(qint64 otherFileId);

    // What an accepted video report brings ("watch_percentage", "current_duration",
    // "url") into the videos with that id; true when one has it.
    static bool applyVideoReport(QList<Video> &videos, qint64 videoId, const QJsonObject &data);

    // The seconds a player reported as watched; the video report sends their count.
    QList<int> &watchedSeconds() { return m_watchedSeconds; }
    // The in-page player's handle, which the desktop build never has.
    void dropPlayer() { m_webViewController = nullptr; }

    // "h:mm:ss" to seconds; 0 when it is not three numbers.
    static int getSecondsFromStringDuration(const QString &text);
    // Seconds as "hh:mm:ss" (negative counts as 0).
    static QString formatDuration(int seconds);

private:
    QObject *m_webViewController = nullptr; // no desktop player hands one over
    QList<int> m_watchedSeconds;
};
