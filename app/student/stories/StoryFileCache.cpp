/*
 * Serves story files from a disk cache, downloading an address only when its file is absent. get()
 * answers from disk when it can; otherwise it lists the caller as a waiter on a download shared by
 * address. Progress and the final result go to the waiters whose context still lives. finished()
 * ends a download, and forget() drops the list so that late ends are ignored.
 */
#include "student/stories/StoryFileCache.h"

#include "core/services/FileDownload.h"
#include "core/services/LogService.h"
#include "core/services/NetworkService.h"
#include "core/values/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

struct StoryFileCache::Download
{
    FileDownload file;
    QList<Waiter> waiters;
};

StoryFileCache &StoryFileCache::instance()
{
    static StoryFileCache *cache = new StoryFileCache;
    return *cache;
}

QString StoryFileCache::folder() const { return QDir(Settings::dataDir()).filePath(QStringLiteral("cache/stories")); }

// The name comes from a hash of the address, so an address can name no other file.
QString StoryFileCache::pathFor(const QUrl &url) const
{
    // The hash covers the whole encoded address, so two addresses that differ only in their query
    // get separate files. The suffix comes from the path alone: "/a/Clip.MP4" gives "mp4", while a
    // missing, longer or unusual one becomes "bin".
    static const QRegularExpression plainSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
    const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    QString suffix = QFileInfo(url.path()).suffix().toLower();
    if (!plainSuffix.match(suffix).hasMatch())
        suffix = QStringLiteral("bin");
    return QDir(folder()).filePath(QString::fromLatin1(hash) + QLatin1Char('.') + suffix);
}

QString StoryFileCache::heldFile(const QUrl &url) const
{
    const QString path = pathFor(url);
    return QFileInfo::exists(path) ? path : QString();
}

void StoryFileCache::forget()
{
    // Their ends find nothing to answer: the downloads are no longer listed.
    const auto downloads = std::exchange(m_downloads, {});
    for (const auto &d : downloads)
        d->file.abort();
}

void StoryFileCache::get(const QUrl &url, QObject *context, Listener onResponse, Failure onError)
{
    const QPointer<QObject> guard(context);
    // Refusals and held files are answered through the event loop, so these callbacks do not run
    // before get() has returned. The guard is tested at delivery, because the context may die in
    // between.
    auto fail = [guard, onError](const QString &reason) {
        QMetaObject::invokeMethod(
            &instance(),
            [guard, onError, reason] {
                if (guard)
                    onError(reason);
            },
            Qt::QueuedConnection);
    };
    if (!FileDownload::addressAllowed(url)) {
        fail(QStringLiteral("not a web address"));
        return;
    }
    const QString held = heldFile(url);
    if (!held.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [guard, onResponse, held] {
                // No progress is known here; the non-empty file is what makes the response
                // complete().
                if (guard)
                    onResponse(Response{0, -1, held});
            },
            Qt::QueuedConnection);
        return;
    }
    const QString key = QString::fromLatin1(url.toEncoded());
    std::shared_ptr<Download> &download = m_downloads[key];
    const bool start = !download;
    if (start)
        download = std::make_shared<Download>();
    download->waiters.append(Waiter{guard, std::move(onResponse), std::move(onError)});
    if (!start)
        return;
    // The connection belongs to the download's own FileDownload, so a strong pointer here would
    // keep the download alive in a cycle.
    std::weak_ptr<Download> weak = download;
    connect(&download->file, &FileDownload::progressChanged, this, [weak](qint64 received, qint64 total) {
        if (auto d = weak.lock())
            for (const Waiter &w : std::as_const(d->waiters))
                if (w.context)
                    w.onResponse(Response{received, total, {}});
    });
    FileDownload::Request request;
    request.url = url;
    request.folder = folder();
    request.name = QFileInfo(pathFor(url)).fileName();
    // The name is the address's own: a file there is an earlier copy of it.
    request.existing = FileDownload::Existing::Replace;
    // Everything is passed as a parameter because parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda. The copied pointer also keeps the
    // download alive after forget() has emptied the list.
    [](StoryFileCache *self, QString key, std::shared_ptr<Download> d, FileDownload::Request request) -> QCoro::Task<> {
        auto task = d->file.start(std::move(request));
        const FileDownload::Result r = co_await std::move(task);
        self->finished(key, d, r.path, r.ok ? QString() : r.error);
    }(this, key, download, std::move(request));
}

void StoryFileCache::finished(const QString &key, const std::shared_ptr<Download> &download, const QString &path,
                              const QString &error)
{
    // A download forgotten meanwhile, or replaced by a newer one of the same address, answers nobody.
    if (m_downloads.value(key) != download)
        return;
    // Unlisted before the waiters are called, so a callback that asks for the same address again
    // does not join a download that has ended.
    m_downloads.remove(key);
    if (!error.isEmpty())
        LogService().i(QStringLiteral("story file %1: %2")
                           .arg(NetworkService::loggableAddress(QUrl::fromEncoded(key.toLatin1())), error));
    for (const Waiter &w : std::as_const(download->waiters)) {
        if (!w.context)
            continue;
        if (error.isEmpty())
            w.onResponse(Response{0, -1, path});
        else
            w.onError(error);
    }
}
