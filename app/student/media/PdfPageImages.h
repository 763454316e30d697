#pragma once

#include <QQuickImageProvider>

// Draws PDF pages for Image items: "image://pdfpage/<page>/<url-encoded path>".
// The documents are kept here, so a page still being drawn never outlives its
// document (Qt 6.4's own page image crashes then).
class PdfPageImages : public QQuickImageProvider
{
public:
    PdfPageImages();
    ~PdfPageImages() override;
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // A page drawn `width` pixels wide; a null image for a page or file that cannot be read.
    static QImage render(const QString &path, int page, int width);
};
