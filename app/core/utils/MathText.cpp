/*
 * Converts between the app's values and the typesetting page's, and checks the page's address. On
 * the way out renderCall() bounds the size, writes the colour as CSS and encodes each argument as
 * JSON. On the way back readBox() takes the formula's measurements from the page title, from which
 * fitScale() can work out how far to shrink it. The conversions keep no state of their own.
 */
#include "core/utils/MathText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <cmath>

Q_LOGGING_CATEGORY(lcMath, "pexa.math")

namespace {
constexpr double kSmallestZoom = 0.25; // WebEngineView's least zoom factor
constexpr double kDefaultPixelSize = 16;

// One value as a JSON text; the line and paragraph separators escaped too, so
// the text is plain ASCII punctuation around the value whatever it holds.
QString json(const QJsonValue &value)
{
    // A QJsonDocument takes only an array or an object at its top, so a single value is wrapped in
    // an array first.
    QString out = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    out = out.mid(1, out.size() - 2); // the value inside "[…]"
    out.replace(QChar(0x2028), QLatin1String("\\u2028"));
    out.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return out;
}
} // namespace

MathText &MathText::instance()
{
    static MathText *one = new MathText;
    return *one;
}

MathText *MathText::create(QQmlEngine *, QJSEngine *)
{
    MathText *one = &instance();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

QUrl MathText::pageUrl() { return QUrl(QStringLiteral("qrc:/katex/math.html")); }

// The fragment is ignored but a query is not: math.html#a is the page, math.html?a is not.
bool MathText::isPage(const QUrl &url) { return url.adjusted(QUrl::RemoveFragment) == pageUrl(); }

double MathText::boundedPixelSize(double pixelSize)
{
    // A size out of range is not clamped to the nearest limit: 300 gives 16, not 200.
    if (!std::isfinite(pixelSize) || pixelSize < 4 || pixelSize > 200)
        return kDefaultPixelSize;
    return pixelSize;
}

QString MathText::cssColor(const QColor &color)
{
    // An invalid colour becomes black. Alpha is written with three significant digits, so 128 of
    // 255 reads 0.502.
    const QColor c = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'g', 3));
}

QString MathText::renderCall(const QString &tex, const QColor &color, double pixelSize)
{
    // One arg() call fills all three places at once; with chained calls a "%2" inside the TeX
    // would be taken for a placeholder.
    return QStringLiteral("render(%1, %2, %3)")
        .arg(json(tex), json(cssColor(color)), json(boundedPixelSize(pixelSize)));
}

QString MathText::withoutDelimiters(const QString &text)
{
    const QString t = text.trimmed();
    // Four characters are needed so that the two delimiters cannot overlap: "$$$" comes back
    // unchanged, "$$$$" gives an empty text.
    if (t.size() >= 4 && t.startsWith(QLatin1String("$$")) && t.endsWith(QLatin1String("$$")))
        return t.mid(2, t.size() - 4).trimmed();
    return text;
}

double MathText::fitScale(double naturalWidth, double available)
{
    // The negated comparisons also catch NaN. A width of 800 in 400 gives 0.5; 4000 in 400 would
    // give 0.1 and is raised to 0.25.
    if (!(naturalWidth > 0) || !(available > 0) || naturalWidth <= available)
        return 1.0;
    return std::max(kSmallestZoom, available / naturalWidth);
}

double MathText::placeholderHeight(double pixelSize) { return std::ceil(boundedPixelSize(pixelSize) * 1.5); }

QVariantMap MathText::readBox(const QString &title)
{
    const QStringList parts = title.split(QLatin1Char(' '));
    bool wOk = false, hOk = false;
    // value() yields an empty string for a missing part, so a short title fails the number check
    // instead of reading out of range.
    const double width = parts.value(1).toDouble(&wOk);
    const double height = parts.value(2).toDouble(&hOk);
    const bool box = (parts.size() == 4 || parts.size() == 5) && parts.at(0) == QLatin1String("box");
    // "box 120 30 0 1" gives 120 by 30 with facesIn true; "box 0 0 1" gives no size but still
    // reports failed.
    const bool sized = box && wOk && hOk && std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
    return {{QStringLiteral("width"), sized ? width : 0.0},
            {QStringLiteral("height"), sized ? height : 0.0},
            {QStringLiteral("failed"), box && parts.at(3) == QLatin1String("1")},
            {QStringLiteral("facesIn"), sized && parts.value(4) == QLatin1String("1")}};
}

void MathText::logConsole(int level, const QString &message, int line)
{
    // The page's own messages: KaTeX's warnings, a refused load.
    if (level >= 1) // warnings and errors
        qCWarning(lcMath).noquote() << "math page:" << line << message;
    else
        qCInfo(lcMath).noquote() << "math page:" << line << message;
}
