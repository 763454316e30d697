/*
 * Carries out the actions behind the note, video and other-file cards. QML passes each record as a
 * map, which is read back into a typed model before the typed coroutine or check runs. Printing
 * and sharing follow one path: check the purchase flags, download the PDF, hand it to the system,
 * then report to the course controller once that has succeeded. The printer and save dialog are
 * reached through interfaces, so either can be swapped without touching the flow. The loading
 * overlay is shared by the whole app, so the paths that raise it also take it down.
 */
#include "student/course/lecture/LectureCards.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CoursePageSupport.h"
#include "student/course/CoursePages.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QQmlEngine>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcCards, "pexa.lecture.cards")

namespace {
// The print and file dialogs are widgets, which Qt can create only under a QApplication; a plain
// QGuiApplication must take the refusing branch instead.
bool widgetsApp() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

class SystemPrinter : public NotePrinter
{
public:
    // Cancelling the dialog gives the same false as a failed draw, so the caller reports nothing
    // in either case.
    bool print(const QByteArray &pdf, const QString &documentName) override
    {
        if (!widgetsApp()) {
            qCWarning(lcCards) << "no print dialog without a widgets application";
            return false;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        return LectureCards::drawPdf(pdf, printer);
    }
};

class SystemSaver : public FileSaver
{
public:
    // Only asks for the path; writing the file stays with the caller. Qt returns an empty string
    // on cancel, which becomes nullopt here.
    std::optional<QString> askSavePath(const QString &suggestedName) override
    {
        if (!widgetsApp()) {
            qCWarning(lcCards) << "no save dialog without a widgets application";
            return std::nullopt;
        }
        const QString path =
            QFileDialog::getSaveFileName(nullptr, QString(), suggestedName, QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

// Needs both a web scheme and a host: a "file:" address fails on the scheme, and an https address
// without a host fails on the second test. The scheme is lowered first, so "HTTPS" passes.
bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool signedIn() { return !constans().token().isEmpty(); }
} // namespace

namespace lecture {
// Goes through compact JSON so that the model's own byte reader does the parsing. A map that
// cannot be read yields a default-constructed record, not an error, so callers must cope with
// unset fields.
template <class T>
T fromMap(const QVariantMap &map)
{
    auto read = models::readBytes<T>(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
    return read.ok() ? std::move(*read.value) : T{};
}
} // namespace lecture

LectureCards &LectureCards::instance()
{
    // Allocated once and not deleted, so references to it stay valid until the process ends.
    static auto *cards = new LectureCards;
    return *cards;
}

LectureCards *LectureCards::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the singleton and delete it with itself, leaving
    // instance() with a dangling pointer.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

// The pointer is borrowed: it is not deleted here and must outlive its use, or be reset with
// nullptr.
void LectureCards::setPrinter(NotePrinter *printer) { m_printer = printer; }
void LectureCards::setSaver(FileSaver *saver) { m_saver = saver; }

NotePrinter &LectureCards::printer()
{
    static SystemPrinter system;
    return m_printer ? *m_printer : system;
}

FileSaver &LectureCards::saver()
{
    static SystemSaver system;
    return m_saver ? *m_saver : system;
}

bool LectureCards::drawPdf(const QByteArray &pdf, QPrinter &printer)
{
    QByteArray bytes = pdf;
    // The document reads from this buffer, so it is declared first and thereby destroyed last.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return false;
    // Set again because the print dialog may have changed the paper. It has to come before the
    // painter begins, which starts the first page.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened page one, so a new page is requested from the second on.
        if (i > 0 && !printer.newPage())
            return false;
        const QRect target = painter.viewport();
        QSizeF size = document.pagePointSize(i);
        // The size in points matters only for its proportions. A landscape page of 842 x 595 on a
        // 1000 x 1400 target becomes 1000 x 707 and is drawn 346.5 below the top, centred.
        size.scale(target.size(), Qt::KeepAspectRatio);
        const QImage image = document.render(i, size.toSize());
        painter.drawImage(QPointF((target.width() - image.width()) / 2.0, (target.height() - image.height()) / 2.0),
                          image);
    }
    return painter.end();
}

QCoro::Task<bool> LectureCards::printNote(Note note)
{
    // Printing hands out the whole note, like sharing: only a bought, shareable one.
    if (note.canShare != 1 || note.isPurchased != 1)
        co_return false;
    Overlay::instance().showLoading();
    auto download = NoteDownload::fetchBytes(note.url.value_or(QString()));
    const NoteDownload::Result got = co_await std::move(download);
    // A failed download short-circuits, so no print dialog opens. The loading overlay stays up
    // until the dialog and the drawing are done.
    const bool printed = got.ok() && printer().print(got.bytes, note.name.translated() + QStringLiteral(".pdf"));
    Overlay::instance().closeAll();
    if (!printed)
        co_return false;
    auto report = lecture::courseController()->noteSharePrintApi(note.id.value_or(0), QStringLiteral("printed"));
    co_await std::move(report);
    co_return true;
}

QString LectureCards::withPdfSuffix(const QString &path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

QCoro::Task<bool> LectureCards::shareNoteDesktop(Note note)
{
    if (note.isPurchased != 1 || note.canShare != 1)
        co_return false;
    Overlay::instance().showLoading();
    auto download = NoteDownload::fetchBytes(note.url.value_or(QString()));
    const NoteDownload::Result got = co_await std::move(download);
    // Closed before the save dialog opens, and on the failure path too.
    Overlay::instance().closeAll();
    if (!got.ok())
        co_return false;
    const std::optional<QString> chosen = saver().askSavePath(note.name.translated());
    if (!chosen || chosen->isEmpty())
        co_return false;
    // The suffix is settled after the dialog, since the user may type a bare name: "Week 1"
    // becomes "Week 1.pdf", while "a.PDF" stays as it is.
    const QString path = withPdfSuffix(*chosen);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(got.bytes) != got.bytes.size() || !file.commit()) {
        qCWarning(lcCards) << "cannot save the note:" << file.errorString();
        co_return false;
    }
    showCustomSnackBar(QStringLiteral("file saved to: ") + path, false);
    auto report = lecture::courseController()->noteSharePrintApi(note.id.value_or(0), QStringLiteral("shared"));
    co_await std::move(report);
    co_return true;
}

QCoro::Task<bool> LectureCards::tapOther(Other other, std::function<void()> onLocked)
{
    // Three cases: 0 runs the locked callback, 1 goes on to open the file, and another value ends
    // quietly with false.
    if (other.isPurchased == 0) {
        if (onLocked)
            onLocked();
        co_return false;
    }
    if (other.isPurchased != 1)
        co_return false;
    const QString address = other.url.value_or(QString());
    // Only web addresses: a file or program address from the server is never handed to the system.
    if (!isWebAddress(address)) {
        qCWarning(lcCards) << "other file address refused";
        co_return false;
    }
    Overlay::instance().showLoading();
    const bool opened = UrlLauncher::instance().tryLaunch(address);
    Overlay::instance().closeAll();
    if (!opened)
        co_return false;
    // Sent before the report is awaited, so listeners do not wait for the network; it is also sent
    // for a user who is not signed in.
    Q_EMIT otherOpened(other.id.value_or(0));
    if (signedIn()) {
        auto report = lecture::courseController()->watchOtherFile(other.id.value_or(0));
        co_await std::move(report);
    }
    co_return true;
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs to its end without
// its handle. The result is therefore not available to QML.
void LectureCards::printNoteMap(const QVariantMap &note) { printNote(lecture::fromMap<Note>(note)); }

void LectureCards::shareNoteMap(const QVariantMap &note) { shareNoteDesktop(lecture::fromMap<Note>(note)); }

void LectureCards::tapOtherMap(const QVariantMap &other, const QJSValue &onLocked)
{
    tapOther(lecture::fromMap<Other>(other), [onLocked]() mutable {
        // QML may pass undefined or null here; the tap on a locked file then does nothing.
        if (onLocked.isCallable())
            onLocked.call();
    });
}

// The same condition printNote checks before it downloads; keep the two in step, or a card offers
// a print that ends in nothing.
bool LectureCards::canPrint(const QVariantMap &note) const
{
    const Note n = lecture::fromMap<Note>(note);
    return n.canShare == 1 && n.isPurchased == 1;
}

QString LectureCards::qrDialogSource() { return CoursePages::kVideoQrDialog; }

void LectureCards::shareQr(const QVariantMap &video)
{
    const Video v = lecture::fromMap<Video>(video);
    if (!v.qrUrl || v.qrUrl->trimmed().isEmpty()) {
        showCustomSnackBar(QStringLiteral("Can't open QR right now please try again later"));
        return;
    }
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), qrDialogSource()},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("qrUrl"), *v.qrUrl}}}});
}

bool LectureCards::showExitPopup()
{
    Overlay::instance().closeAll();
    // The native player page reads this at its start and closes itself.
    constans().setVideoOpenCancelled(true);
    auto &router = Router::instance();
    const QString lecturePage(routes::lectureDetails);
    // With pages home, course, lecture, video, this pops the video and the next step pops the
    // lecture, ending on the course. Without a lecture page it stops at the first page.
    while (router.depth() > 1 && router.current() != lecturePage)
        router.back();
    // The page is tested again because the loop may also have ended by running down to the first
    // page, which must stay.
    if (router.depth() > 1 && router.current() == lecturePage)
        router.back();
    return false;
}
