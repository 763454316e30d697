#include "student/wallet/billing/InvoiceDownload.h"

#include "core/services/FileDownload.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QDir>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QRegularExpression>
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
    QJSEngine::setObjectOwnership(d, QJSEngine::CppOwnership);
    return d;
}

QString InvoiceDownload::fileName(const QString &id)
{
    // The server's id names the file: only digits and letters may do so.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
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
    FileDownload::Request request;
    request.url = QUrl(pdf.trimmed());
    request.folder = folder();
    request.name = name;
    request.content = FileDownload::Content::Pdf;
    // The user's folder: an earlier copy (or any file of that name) stays.
    request.existing = FileDownload::Existing::KeepBoth;
    auto task = FileDownload::fetch(std::move(request));
    const FileDownload::Result got = co_await std::move(task);
    co_return Result{got.ok, got.path, got.error};
}

void InvoiceDownload::start(const QString &id, const QString &pdf)
{
    if (pdf.trimmed().isEmpty())
        return;
    const bool storage = FilePermissions::request(FilePermissions::Kind::Storage);
    const bool photos = FilePermissions::request(FilePermissions::Kind::Photos);
    if (!storage && !photos) {
        qCWarning(lcInvoices) << "Permission deined";
        return;
    }
    BotToastOverride();
    [](InvoiceDownload *self, QString id, QString pdf) -> QCoro::Task<> {
        auto task = self->download(std::move(id), std::move(pdf));
        const Result r = co_await std::move(task);
        closeAllLoading();
        if (r.ok) {
            showCustomSnackBar(translate(QStringLiteral("The invoice was saved as")) + QLatin1Char(' ')
                                   + QDir::toNativeSeparators(r.path),
                               false);
        } else {
            qCWarning(lcInvoices).noquote() << "invoice download failed:" << r.error;
            showCustomSnackBar(translate(QStringLiteral("The invoice could not be downloaded")));
        }
    }(this, id, pdf);
}
