/*
 * Paints a numbered PDF and a gradient picture to paths the caller gives, and tells through the
 * returned bool whether the writing worked.
 */
#include "MediaSamples.h"

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace samples {

bool writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one device unit is one point, so the offsets and pixel sizes below are
    // points on the A4 page.
    writer.setResolution(72);
    QPainter p;
    if (!p.begin(&writer))
        return false;
    const QRect page(0, 0, writer.width(), writer.height());
    for (int i = 1; i <= pages; ++i) {
        // The writer begins with a page of its own, so 10 pages take nine newPage() calls.
        if (i > 1)
            writer.newPage();
        p.fillRect(page, Qt::white);
        p.setPen(QPen(QColor(0x1D, 0x37, 0x7F), 4));
        p.drawRect(page.adjusted(30, 30, -30, -30));
        QFont big(QStringLiteral("Noto Sans"));
        big.setPixelSize(160);
        big.setBold(true);
        p.setFont(big);
        p.drawText(page.adjusted(0, 0, 0, -200), Qt::AlignCenter, QString::number(i));
        QFont text(QStringLiteral("Noto Sans"));
        text.setPixelSize(24);
        p.setFont(text);
        p.drawText(page.adjusted(60, 520, -60, 0), Qt::AlignHCenter | Qt::TextWordWrap,
                   QStringLiteral("Lecture notes, page %1 of %2\nملاحظات المحاضرة، الصفحة %1 من %2").arg(i).arg(pages));
    }
    return p.end();
}

bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0x1D, 0x37, 0x7F));
    g.setColorAt(1, QColor(0xF8, 0x8B, 0x25));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPixelSize(height / 6);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("%1 x %2").arg(width).arg(height));
    p.end();
    // No format is passed, so QImage picks it from the suffix of the path, such as .png.
    return image.save(path);
}
}
