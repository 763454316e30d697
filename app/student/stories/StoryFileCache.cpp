#include "student/stories/StoryFileCache.h"

#include "core/values/Settings.h"
#include "core/services/LogService.h"
#include "core/services/NetworkService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>

StoryFileCache &StoryFileCache::instance()
{
    static StoryFileCache *cache = new StoryFileCache;
    return *cache;
}

QString StoryFileCache::folder() const { return QDir(Settings::dataDir()).filePath(QStringLiteral("cache/stories")); }

// The name comes from a hash of the address, so an address can name no other file.
QString StoryFileCache::pathFor(const QUrl &url) const
{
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
    for (const auto &d : std::as_const(m_downloads))
        if (d->reply)
            d->reply->abort();
    m_downloads.clear();
}

void StoryFileCache::get(const QUrl &url, QObject *context, Listener onResponse, Failure onError)
{
    const QPointer<QObject> guard(context);
    auto fail = [guard, onError](const QString &reason) {
        QMetaObject::invokeMethod(
            &instance(),
            [guard, onError, reason] {
                if (guard)
                    onError(reason);
            },
            Qt::QueuedConnection);
    };
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        fail(QStringLiteral("not a web address"));
        return;
    }
    const QString held = heldFile(url);
    if (!held.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [guard, onResponse, held] {
                if (guard)
                    onResponse(Response{0, -1, held});
            },
            Qt::QueuedConnection);
        return;
    }
    const QString key = QString::fromLatin1(url.toEncoded());
    auto &download = m_downloads[key];
    if (!download) {
        download = std::make_shared<Download>();
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = m_manager.get(request);
        download->reply = reply;
        std::weak_ptr<Download> weak = download;
        connect(reply, &QNetworkReply::downloadProgress, this, [weak](qint64 received, qint64 total) {
            if (auto d = weak.lock())
                for (const Waiter &w : std::as_const(d->waiters))
                    if (w.context)
                        w.onResponse(Response{received, total, {}});
        });
        connect(reply, &QNetworkReply::finished, this, [this, key] { finished(key); });
    }
    download->waiters.append(Waiter{guard, std::move(onResponse), std::move(onError)});
}

void StoryFileCache::finished(const QString &key)
{
    const std::shared_ptr<Download> download = m_downloads.take(key);
    if (!download || !download->reply)
        return;
    QNetworkReply *reply = download->reply;
    reply->deleteLater();
    const QUrl url = QUrl::fromEncoded(key.toLatin1());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString error;
    QString path;
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        error =
            reply->error() != QNetworkReply::NoError ? reply->errorString() : QStringLiteral("status %1").arg(status);
    } else {
        path = pathFor(url);
        QDir().mkpath(folder());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.commit()) {
            error = QStringLiteral("the cache could not keep the file");
            path.clear();
        }
    }
    if (!error.isEmpty())
        LogService().i(QStringLiteral("story file %1: %2").arg(NetworkService::loggableAddress(url), error));
    for (const Waiter &w : std::as_const(download->waiters)) {
        if (!w.context)
            continue;
        if (error.isEmpty())
            w.onResponse(Response{0, -1, path});
        else
            w.onError(error);
    }
}
