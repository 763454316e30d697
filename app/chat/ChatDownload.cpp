/*
 * Fetches a chat document into a local folder and hands it to the system's program when its type
 * is one that program can show. An address passes the allow check first, then gets a file name
 * derived from its path, and both go into one download request whose result decides between
 * opening, naming the saved path or reporting a failure. The folder can be overridden for the
 * whole process, and that override is read anew at each download.
 */
#include "chat/ChatDownload.h"

#include "chat/ChatLog.h"
#include "core/services/FileDownload.h"
#include "core/services/NetworkService.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "core/values/Settings.h"
#include "core/widgets/Overlay.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>

const QString ChatDownload::kFailure = QStringLiteral("Error parsing asset file!");

namespace {
QString &folderOverride()
{
    // Built on first use, so setFolder() and folder() may be called at any point of start-up.
    static QString f;
    return f;
}

constexpr qsizetype kMaxName = 100;

bool reserved(const QString &name)
{
    // Windows' device names, with or without an extension.
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "com1.txt" and "NUL" match; "com10" and "console" do not, since only a dot may follow the
    // device name.
    return device.match(name).hasMatch();
}
} // namespace

QString ChatDownload::fileNameFor(const QUrl &url)
{
    const QString fallback = QStringLiteral("document");
    // Decoding comes before the split, so an encoded slash separates too: "a%2Fb.pdf" gives
    // "b.pdf".
    const QString segment = url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    if (segment == QLatin1String(".."))
        return fallback;
    QString name;
    for (const QChar c : segment) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            continue;
        name += c;
    }
    name = FileDownload::sanitisedName(name, fallback);
    // Checked again because the cleaning may have turned a harmless segment into one of these
    // names.
    if (name.isEmpty() || name == QLatin1String("..") || reserved(name))
        return fallback;
    if (name.size() > kMaxName) {
        // The extension stays when it is short, so the right program still opens it.
        const QString suffix = QFileInfo(name).suffix();
        // A 150-character name ending in ".pdf" keeps 96 characters, then the dot and "pdf", which
        // makes exactly 100.
        if (!suffix.isEmpty() && suffix.size() < 10)
            name = name.left(kMaxName - suffix.size() - 1) + QLatin1Char('.') + suffix;
        else
            name = name.left(kMaxName);
    }
    return name;
}

bool ChatDownload::opensByItself(const QString &path)
{
    // Goes by the extension alone; the file's content is not read.
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    static const QStringList office{QStringLiteral("application/msword"),
                                    QStringLiteral("application/rtf"),
                                    QStringLiteral("application/vnd.ms-excel"),
                                    QStringLiteral("application/vnd.ms-powerpoint"),
                                    QStringLiteral("application/vnd.openxmlformats-officedocument."),
                                    QStringLiteral("application/vnd.oasis.opendocument.")};
    if (mime == QLatin1String("application/pdf"))
        return true;
    // An entry ending in a dot is a prefix for a whole family, such as the word processing and
    // spreadsheet types; the others must match exactly.
    for (const QString &kind : office)
        if (mime == kind || (kind.endsWith(QLatin1Char('.')) && mime.startsWith(kind)))
            return true;
    for (const char *kind : {"text/", "image/", "audio/", "video/"})
        if (mime.startsWith(QLatin1String(kind)))
            return true;
    return false;
}

QString ChatDownload::folder()
{
    // An empty override means the default, so setFolder() with an empty string restores it.
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return QDir(Settings::dataDir()).filePath(QStringLiteral("chat_files"));
    return QDir(documents).filePath(QStringLiteral("PEXA"));
}

void ChatDownload::setFolder(const QString &f) { folderOverride() = f; }

QCoro::Task<ChatDownload::Result> ChatDownload::open(QString address)
{
    const QUrl url(address.trimmed());
    // Refused before the overlay goes up, so this path shows no bar and only the returned error
    // tells the caller.
    if (!FileDownload::addressAllowed(url)) {
        qCWarning(lcChat).noquote() << "a document at an address that is not allowed was not fetched:"
                                    << NetworkService::loggableAddress(url);
        co_return Result{false, false, {}, QStringLiteral("address not allowed")};
    }
    BotToastOverride();
    FileDownload::Request request;
    request.url = url;
    request.folder = folder();
    request.name = fileNameFor(url);
    request.fallbackName = QStringLiteral("document");
    request.existing = FileDownload::Existing::KeepBoth;
    auto task = FileDownload::fetch(std::move(request));
    const FileDownload::Result got = co_await std::move(task);
    // Taken down before the result is looked at, so a failed download does not leave the overlay
    // standing.
    closeAllLoading();
    if (!got.ok) {
        qCWarning(lcChat).noquote() << "chat document download failed:" << got.error << kFailure;
        showCustomSnackBar(translate(kFailure));
        co_return Result{false, false, {}, got.error};
    }
    Result out{true, false, got.path, {}};
    if (opensByItself(got.path))
        out.opened = UrlLauncher::instance().openFile(got.path);
    // Covers both a kind that is not opened and an openFile() that returned false; either way the
    // user learns where the file is.
    if (!out.opened)
        showCustomSnackBar(translate(QStringLiteral("The file was saved in")) + QLatin1Char(' ')
                               + QDir::toNativeSeparators(got.path),
                           false);
    co_return out;
}
