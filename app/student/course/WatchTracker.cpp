/*
 * Posts viewing progress to the server and turns each reply into a plain yes or no, or into the
 * `data` object of a video report. No request touches a course record: the holder of the videos
 * passes that object to applyVideoReport, which merges it into the list it is given. A video
 * report also carries the size of the watched-seconds list, so that list has to be filled through
 * its accessor before the call. The two duration helpers hold no state.
 */
#include "student/course/WatchTracker.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "student/media/MediaRules.h"

#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcCourse)

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }
} // namespace

WatchTracker::WatchTracker(QObject *parent) : QObject(parent) {}

WatchTracker::~WatchTracker() = default;

QCoro::Task<std::optional<QJsonObject>> WatchTracker::changeWatchPercentage(QString watched, qint64 videoId,
                                                                            int completed)
{
    // `seconds` is the number of entries, not their sum: a list of 3, 4 and 5 sends 3.
    const JsonBody body{{QStringLiteral("vimeo_duration"), watched},
                        {QStringLiteral("video_id"), videoId},
                        {QStringLiteral("completed"), completed},
                        {QStringLiteral("seconds"), int(m_watchedSeconds.size())}};
    auto request = reported(net().postwithtokenReply(QStringLiteral("video/change_watch_percentage"), body), lcCourse,
                            "watch report", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // No reply and a refused one both end as nullopt, so the caller cannot tell them apart.
    if (!reply || !reply->succeeded())
        co_return std::nullopt;
    // An accepted reply without a `data` object gives an empty object, not nullopt;
    // applyVideoReport then changes no field but still returns true for a known id.
    co_return reply->json().toObject().value(QStringLiteral("data")).toObject();
}

bool WatchTracker::applyVideoReport(QList<Video> &videos, qint64 videoId, const QJsonObject &data)
{
    bool touched = false;
    // The loop goes on after a match, so a video listed twice is updated in both places.
    for (auto &v : videos) {
        if (v.id != videoId)
            continue;
        // A key the reply leaves out keeps the old value; one that is present but not a number
        // writes 0.
        if (data.contains(QStringLiteral("watch_percentage")))
            v.watchPercentage = data.value(QStringLiteral("watch_percentage")).toInteger();
        if (data.contains(QStringLiteral("current_duration")))
            v.currentDuration = data.value(QStringLiteral("current_duration")).toString();
        if (data.contains(QStringLiteral("url")))
            v.url = data.value(QStringLiteral("url")).toString();
        touched = true;
    }
    return touched;
}

QCoro::Task<bool> WatchTracker::changeWatchStateNote(qint64 noteId, std::optional<int> page)
{
    JsonBody body{{QStringLiteral("note_id"), noteId}};
    // Only an empty optional drops the key; page 0 is still sent.
    if (page)
        body.insert(QStringLiteral("page"), *page);
    auto request = reported(net().postwithtokenReply(QStringLiteral("note/change_watch_state"), body), lcCourse,
                            "note report", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    co_return reply && reply->succeeded();
}

QCoro::Task<bool> WatchTracker::watchOtherFile(qint64 otherFileId)
{
    auto request = net().postwithtokenReply(QStringLiteral("other_file/change_watch_state"),
                                            JsonBody{{QStringLiteral("other_file_id"), otherFileId}});
    const std::optional<ApiReply> reply = co_await std::move(request);
    co_return reply && reply->succeeded();
}

int WatchTracker::getSecondsFromStringDuration(const QString &text) { return media::secondsFromDuration(text); }

QString WatchTracker::formatDuration(int seconds)
{
    seconds = std::max(seconds, 0);
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600)
                             .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // Only the hours can be short here: 3725 gives "1:02:05" and is padded to "01:02:05". Longer
    // text is not cut, so 360000 stays "100:00:00".
    return text.rightJustified(8, QLatin1Char('0'));
}
