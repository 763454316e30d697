#include "student/course/lecture/NoteDownload.h"

#include "core/values/Settings.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <memory>

Q_LOGGING_CATEGORY(lcNotes, "pexa.notes")

const QString NoteDownload::kFailure = QStringLiteral("Error parsing asset file!");

namespace {
QNetworkAccessManager &plainManager()
{
    // Its own manager: the backend client's headers and token never reach a file host.
    static auto *nam = [] {
        auto *m = new QNetworkAccessManager;
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return *nam;
}

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

NoteDownload::Result failed(const QString &why)
{
    qCWarning(lcNotes).noquote() << why << NoteDownload::kFailure;
    return NoteDownload::Result{false, QString(), why, {}};
}
} // namespace

bool NoteDownload::addressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopback(url.host());
}

bool NoteDownload::looksLikePdf(const QByteArray &body)
{
    // Readers accept the header anywhere in the first kilobyte.
    return body.left(1024).contains("%PDF-");
}

QString NoteDownload::folder() { return QDir(Settings::dataDir()).filePath(QStringLiteral("notes")); }

QCoro::Task<NoteDownload::Result> NoteDownload::fetchBytes(QString url)
{
    const QUrl address(url.trimmed());
    if (url.trimmed().isEmpty())
        co_return failed(QStringLiteral("note has no address"));
    if (!addressAllowed(address))
        co_return failed(QStringLiteral("note address refused: ") + address.scheme());
    QNetworkRequest request(address);
    std::unique_ptr<QNetworkReply> reply(co_await plainManager().get(request));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0)
        co_return failed(QStringLiteral("note download failed: ") + reply->errorString());
    if (status < 200 || status > 299)
        co_return failed(QStringLiteral("note download status %1").arg(status));
    if (!addressAllowed(reply->url()))
        co_return failed(QStringLiteral("note redirected to a refused address"));
    QByteArray body = reply->readAll();
    if (!looksLikePdf(body))
        co_return failed(QStringLiteral("note is not a PDF"));
    co_return Result{true, QString(), QString(), std::move(body)};
}

QCoro::Task<NoteDownload::Result> NoteDownload::fetch(qint64 noteId, QString url)
{
    auto download = fetchBytes(std::move(url));
    Result result = co_await std::move(download);
    if (!result.ok())
        co_return result;
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        co_return failed(QStringLiteral("cannot make ") + dir);
    const QString path = QDir(dir).filePath(QStringLiteral("%1.pdf").arg(noteId));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(result.bytes) != result.bytes.size() || !file.commit())
        co_return failed(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    result.path = path;
    co_return result;
}
