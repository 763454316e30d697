/*
 * Fetches an invoice's PDF, saves it under a checked name and tells the user how it ended. start
 * asks for the permissions and launches a coroutine, which awaits download and shows the outcome.
 * download checks the name, fetches and writes, in that order, and returns those failures as a
 * Result. The permission asker and the folder override are shared by the whole process and can be
 * replaced.
 */
#include "student/wallet/billing/InvoiceDownload.h"

#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/lecture/NoteDownload.h"

#include <QDir>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcInvoices, "pexa.billing.invoices")

namespace {
FilePermissions::Asker &asker()
{
    static FilePermissions::Asker a;
    return a;
}
QString &folderOverride()
{
    static QString f;
    return f;
}
} // namespace

// With no asker set, each request counts as granted.
bool FilePermissions::request(Kind kind) { return asker() ? asker()(kind) : true; }
void FilePermissions::setAsker(Asker a) { asker() = std::move(a); }

InvoiceDownload &InvoiceDownload::instance()
{
    static auto *d = new InvoiceDownload;
    return *d;
}

InvoiceDownload *InvoiceDownload::create(QQmlEngine *, QJSEngine *)
{
    auto *d = &instance();
    // Without this the QML engine would own the object and delete it with itself, while instance()
    // keeps handing out the same pointer.
    QJSEngine::setObjectOwnership(d, QJSEngine::CppOwnership);
    return d;
}

QString InvoiceDownload::fileName(const QString &id)
{
    // The server's id names the file: only digits and letters may do so.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // Underscores and hyphens pass too: "A-17" gives "invoice-A-17.pdf", while "../x", an empty id
    // or 65 letters give an empty name, which download takes as a refusal.
    if (!plain.match(id).hasMatch())
        return {};
    return QStringLiteral("invoice-%1.pdf").arg(id);
}

QString InvoiceDownload::folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

void InvoiceDownload::setFolder(const QString &f) { folderOverride() = f; }

QCoro::Task<InvoiceDownload::Result> InvoiceDownload::download(QString id, QString pdf)
{
    const QString name = fileName(id);
    if (name.isEmpty())
        co_return Result{false, {}, QStringLiteral("invoice id cannot name a file")};
    auto task = NoteDownload::fetchBytes(std::move(pdf));
    const NoteDownload::Result fetched = co_await std::move(task);
    if (!fetched.ok())
        co_return Result{false, {}, fetched.error};
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        co_return Result{false, {}, QStringLiteral("cannot make ") + dir};
    const QString path = QDir(dir).filePath(name);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that replaces the target at commit, so a failed or
    // short write leaves an earlier copy of the invoice as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(fetched.bytes) != fetched.bytes.size() || !file.commit())
        co_return Result{false, {}, QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString()};
    co_return Result{true, path, {}};
}

void InvoiceDownload::start(const QString &id, const QString &pdf)
{
    if (pdf.trimmed().isEmpty())
        return;
    // Both are asked before either answer is judged, and one grant is enough to go on.
    const bool storage = FilePermissions::request(FilePermissions::Kind::Storage);
    const bool photos = FilePermissions::request(FilePermissions::Kind::Photos);
    if (!storage && !photos) {
        qCWarning(lcInvoices) << "Permission deined";
        return;
    }
    BotToastOverride();
    // The values are passed as parameters, not captured: a coroutine copies its parameters into
    // its frame, whereas captures would die with this temporary lambda at the first suspension.
    [](InvoiceDownload *self, QString id, QString pdf) -> QCoro::Task<> {
        auto task =
            reported(self->download(std::move(id), std::move(pdf)), lcInvoices, "invoice download", Report::Log);
        const std::optional<Result> r = co_await std::move(task);
        closeAllLoading();
        if (r && r->ok) {
            showCustomSnackBar(translate(QStringLiteral("The invoice was saved as")) + QLatin1Char(' ')
                                   + QDir::toNativeSeparators(r->path),
                               false);
        } else {
            // An empty r means the download threw, which reported has already logged; only a
            // returned failure still needs its line here.
            if (r)
                qCWarning(lcInvoices).noquote() << "invoice download failed:" << r->error;
            showCustomSnackBar(translate(QStringLiteral("The invoice could not be downloaded")));
        }
    }(this, id, pdf);
}
