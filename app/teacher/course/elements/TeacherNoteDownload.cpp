/*
 * Fetches a note's PDF, writes it to disk under a name made from the note's, and tells the user
 * how it went. The download coroutine drives the other steps: it stops at a blank address, fetches
 * under the loading overlay, then hands the bytes, folder and cleaned name to the save step. A
 * failure travels as a short reason in the result, and an empty path is the sign that nothing was
 * saved. The folder override is one value for the whole process.
 */
#include "teacher/course/elements/TeacherNoteDownload.h"

#include "core/services/FileDownload.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/lecture/NoteDownload.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcTeacherNotes, "pexa.teacher.notes")

namespace {
constexpr qsizetype kMaxName = 64;
// Names taken one after another before the folder is given up on.
constexpr int kMaxTries = 100;

QString &folderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString TeacherNoteDownload::folder()
{
    // Setting an empty override therefore brings back the default folder.
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

void TeacherNoteDownload::setFolder(const QString &f) { folderOverride() = f; }

QString TeacherNoteDownload::fileName(const QString &noteName, qint64 noteId)
{
    QString kept;
    for (const QChar c : noteName) {
        // Letters of any script are kept. Other signs, slashes and dots among them, are dropped
        // without a replacement: "Unit 3: Cells/DNA" becomes "Unit 3 CellsDNA.pdf".
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            kept += c;
        else if (c.isSpace())
            kept += QLatin1Char(' ');
    }
    // The cut at 64 can fall right after a blank, so the end is trimmed once more.
    kept = kept.simplified().left(kMaxName).trimmed();
    if (kept.isEmpty())
        kept = QStringLiteral("note-%1").arg(noteId);
    return kept + QStringLiteral(".pdf");
}

QString TeacherNoteDownload::save(const QByteArray &bytes, const QString &folder, const QString &name, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return QString();
    };
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder cannot be made"));
    for (int i = 0; i < kMaxTries; ++i) {
        const QString path = FileDownload::freePath(folder, name);
        QFile file(path);
        // NewOnly: a file that appeared since freePath looked is never replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The name was taken between the look and the open, so the next round asks for another
            // one. If no such file exists the cause is something else, such as missing rights, and
            // another try would not help.
            if (QFileInfo::exists(path))
                continue;
            return failed(QStringLiteral("the file cannot be written: ") + file.errorString());
        }
        // write may only fill a buffer; flush brings out errors such as a full disk while the
        // partial file can still be removed.
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            file.remove();
            return failed(QStringLiteral("the file could not be written whole"));
        }
        return path;
    }
    return failed(QStringLiteral("no free name in the folder"));
}

QCoro::Task<TeacherNoteDownload::Result> TeacherNoteDownload::download(qint64 noteId, QString name, QString url)
{
    if (url.trimmed().isEmpty()) {
        // Nothing to fetch: the attempt ends at once.
        closeAllLoading();
        qCWarning(lcTeacherNotes) << "the note has no address";
        co_return Result{false, {}, QStringLiteral("no address")};
    }
    BotToastOverride();
    const auto closeOverlay = finally([] { closeAllLoading(); });
    auto fetch = NoteDownload::fetchBytes(std::move(url));
    // `name` is a by-value parameter and lives in the coroutine's frame, so it is still valid
    // after this wait.
    const NoteDownload::Result got = co_await std::move(fetch);
    Result out;
    // save puts its reason straight into out.error when it fails, so both branches leave the error
    // in the same field.
    if (got.ok())
        out.path = save(got.bytes, folder(), fileName(name, noteId), &out.error);
    else
        out.error = got.error;
    out.saved = !out.path.isEmpty();
    if (out.saved) {
        // The path keeps its own left-to-right order inside an Arabic sentence.
        showCustomSnackBar(translate(QStringLiteral("The note was saved as")) + QStringLiteral(" \u2066")
                               + QDir::toNativeSeparators(out.path) + QStringLiteral("\u2069"),
                           false);
    } else {
        qCWarning(lcTeacherNotes).noquote() << "note download failed:" << out.error;
        showCustomSnackBar(translate(QStringLiteral("The note could not be downloaded")));
    }
    co_return out;
}
