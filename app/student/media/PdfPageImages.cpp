/*
 * Turns an image request into a drawn PDF page. requestImage splits the id into page and path,
 * then render finds or loads the document and draws from it. Up to four documents stay open in a
 * static cache. One mutex is held from the lookup to the end of drawing, since another thread's
 * insert could otherwise evict and delete the document in use.
 */
#include "student/media/PdfPageImages.h"

#include <QCache>
#include <QCoreApplication>
#include <QMutex>
#include <QPdfDocument>
#include <QUrl>

namespace {
struct OpenDocument
{
    QPdfDocument doc;
};
QMutex &lock()
{
    static QMutex m;
    return m;
}
// The last few documents drawn from, by path; closed with the application
// object, since a document must not outlive it.
QCache<QString, OpenDocument> &documents()
{
    static QCache<QString, OpenDocument> cache(4);
    static const bool closing = [] {
        qAddPostRoutine([] {
            QMutexLocker guard(&lock());
            documents().clear();
        });
        return true;
    }();
    Q_UNUSED(closing);
    return cache;
}
}

PdfPageImages::PdfPageImages() : QQuickImageProvider(QQuickImageProvider::Image) {}

PdfPageImages::~PdfPageImages() = default;

QImage PdfPageImages::render(const QString &path, int page, int width)
{
    QMutexLocker guard(&lock());
    OpenDocument *open = documents().object(path);
    if (!open) {
        open = new OpenDocument;
        if (open->doc.load(path) != QPdfDocument::Error::None) {
            delete open;
            return {};
        }
        // The cache owns the document from here; a failed load is not kept, so the next request
        // tries the file again.
        documents().insert(path, open);
    }
    if (page < 0 || page >= open->doc.pageCount())
        return {};
    const QSizeF points = open->doc.pagePointSize(page);
    if (points.width() <= 0 || width <= 0)
        return {};
    // Height keeps the page's proportions: 600 x 800 points at width 900 give 1200 pixels.
    const QSize size(width, qMax(1, qRound(width * points.height() / points.width())));
    return open->doc.render(page, size);
}

QImage PdfPageImages::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    bool ok = false;
    // Without a slash, left(-1) is the whole id, so "5" still parses as a page; the slash > 0 test
    // below rejects it.
    const int page = id.left(slash).toInt(&ok);
    const QString path = QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8());
    QImage image =
        ok && slash > 0 ? render(path, page, requestedSize.width() > 0 ? requestedSize.width() : 800) : QImage();
    if (size)
        *size = image.size();
    return image;
}
