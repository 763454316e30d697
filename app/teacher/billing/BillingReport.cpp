/*
 * Fetches the teacher's billing spreadsheet and saves it on the device. startExcel() launches the
 * coroutine getExcel(), which requests the storage permission, asks the server for the report's
 * address, checks that address and downloads the file, in that order; a step that fails ends the
 * run. The folder and the file name come from static helpers, and the folder override is one
 * function-local string shared by its getter and setter.
 */
#include "teacher/billing/BillingTeacherController.h"

#include "core/services/FileDownload.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/wallet/billing/InvoiceDownload.h"

#include "teacher/billing/TeacherBillingLog.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

namespace {
// Returned by reference so that setReportFolder() assigns the very string that reportFolder()
// reads.
QString &folderOverride()
{
    static QString f;
    return f;
}

void failed(const QString &why)
{
    qCWarning(lcTeacherBilling).noquote() << "billing report failed:" << why;
    showCustomSnackBar(translate(QStringLiteral("The report could not be downloaded")));
}
} // namespace

// An override that is not empty wins, so setting an empty one brings the default back. The home
// folder serves when the platform reports no Documents location.
QString BillingTeacherController::reportFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void BillingTeacherController::setReportFolder(const QString &folder) { folderOverride() = folder; }

QString BillingTeacherController::reportName(const QUrl &url, const QDate &day)
{
    // Only the kind of spreadsheet comes from the address, never a name or a folder.
    const QString last = url.path().section(QLatin1Char('/'), -1);
    QString extension = last.section(QLatin1Char('.'), -1).toLower();
    // section() returns the whole text when there is no dot, hence the separate test: a path
    // ending in "/xls" gets "xlsx", while "/Report.XLS" gives "xls".
    if (!last.contains(QLatin1Char('.'))
        || !(extension == QLatin1String("xlsx") || extension == QLatin1String("xls")
             || extension == QLatin1String("csv")))
        extension = QStringLiteral("xlsx");
    return QStringLiteral("billing-report-%1.%2").arg(day.toString(QStringLiteral("dd-MM-yyyy")), extension);
}

// After the awaits only static and free functions are called, so the rest of the run reads no
// member of the controller.
QCoro::Task<> BillingTeacherController::getExcel()
{
    // Without the permission there is nowhere to put the file: nothing is asked for.
    if (!FilePermissions::request(FilePermissions::Kind::Storage)) {
        qCWarning(lcTeacherBilling) << "Permission deined";
        showCustomSnackBar(translate(QStringLiteral("The report could not be downloaded")));
        co_return;
    }
    BotToastOverride();
    // Runs on every way out below, early returns and exceptions included, so the loading display
    // cannot outlast the run.
    const auto overlay = finally([] { closeAllLoading(); });
    std::optional<ApiReply> reply;
    try {
        auto request =
            locator().get<NetworkService>().getwithTokenReply(QStringLiteral("teacher/billings/excel_report"));
        reply = co_await std::move(request);
    } catch (const std::exception &e) {
        failed(QString::fromUtf8(e.what()));
        co_return;
    }
    // A handled status or a refusal was told by the network layer.
    if (!reply)
        co_return;
    if (!reply->succeeded()) {
        // A refusal that carries a message has been shown already; only a silent one needs a text
        // from here.
        if (reply->message.isEmpty())
            failed(QStringLiteral("refused without a message"));
        co_return;
    }
    // A missing or wrongly typed `data` or `url` becomes an empty string here instead of an error,
    // and the check below turns it away.
    const QString address =
        reply->json().toObject().value(QLatin1String("data")).toObject().value(QLatin1String("url")).toString();
    const QUrl url(address.trimmed());
    if (address.trimmed().isEmpty() || !FileDownload::addressAllowed(url)) {
        failed(QStringLiteral("address refused: ") + NetworkService::loggableAddress(url));
        co_return;
    }
    const QDate today = Clock::instance().now().toLocalTime().date();
    FileDownload::Request download;
    download.url = url;
    download.folder = reportFolder();
    download.name = reportName(url, today);
    download.existing = FileDownload::Existing::KeepBoth;
    auto fetch = FileDownload::fetch(std::move(download));
    const FileDownload::Result got = co_await std::move(fetch);
    if (!got.ok) {
        failed(NetworkService::loggableAddress(url) + QStringLiteral(": ") + got.error);
        co_return;
    }
    // Name and folder are read from the path the download returned, not from the name that was
    // requested.
    const QFileInfo saved(got.path);
    showCustomSnackBar(translate(QStringLiteral("The report was saved as")) + QLatin1Char(' ') + saved.fileName()
                           + QLatin1Char(' ') + translate(QStringLiteral("in the folder")) + QLatin1Char(' ')
                           + QDir::toNativeSeparators(saved.absolutePath()),
                       false);
}

void BillingTeacherController::startExcel() { detach(getExcel(), lcTeacherBilling, "billing report", Report::Log); }
