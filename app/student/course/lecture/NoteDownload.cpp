/*
 * Fetches a lecture note's PDF by building one FileDownload request and turning its outcome into a
 * Result. fetch() and fetchBytes() share the download() coroutine and differ only in the folder
 * and name they pass. Failures leave through failed(), so they are logged in one place.
 */
#include "student/course/lecture/NoteDownload.h"

#include "core/services/FileDownload.h"
#include "core/utils/Translation.h"
#include "core/values/Settings.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotes, "pexa.notes")

const QString NoteDownload::kFailure = QStringLiteral("Error parsing asset file!");

QString NoteDownload::failureMessage() { return translate(QStringLiteral("The note could not be opened")); }

namespace {
NoteDownload::Result failed(const QString &why)
{
    qCWarning(lcNotes).noquote() << why << NoteDownload::kFailure;
    return NoteDownload::Result{false, QString(), why, {}};
}

QCoro::Task<NoteDownload::Result> download(QString url, QString folder, QString name)
{
    // An address of only blanks fails here, before a request is built.
    if (url.trimmed().isEmpty())
        co_return failed(QStringLiteral("note has no address"));
    FileDownload::Request request;
    request.url = QUrl(url.trimmed());
    request.folder = std::move(folder);
    request.name = std::move(name);
    request.content = FileDownload::Content::Pdf;
    request.existing = FileDownload::Existing::Replace;
    auto task = FileDownload::fetch(std::move(request));
    FileDownload::Result got = co_await std::move(task);
    // The downloader's own error text goes into Result::error and the log; what the student reads
    // comes from failureMessage().
    if (!got.ok)
        co_return failed(QStringLiteral("note download failed: ") + got.error);
    co_return NoteDownload::Result{true, got.path, QString(), std::move(got.bytes)};
}
} // namespace

bool NoteDownload::addressAllowed(const QUrl &url) { return FileDownload::addressAllowed(url); }

QString NoteDownload::folder() { return QDir(Settings::dataDir()).filePath(QStringLiteral("notes")); }

QCoro::Task<NoteDownload::Result> NoteDownload::fetchBytes(QString url)
{
    // With no folder and no name, the result is meant for its bytes rather than its path.
    return download(std::move(url), QString(), QString());
}

QCoro::Task<NoteDownload::Result> NoteDownload::fetch(qint64 noteId, QString url)
{
    return download(std::move(url), folder(), QStringLiteral("%1.pdf").arg(noteId));
}
