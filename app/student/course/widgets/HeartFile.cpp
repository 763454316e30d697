/*
 * Reads a heart drawing from a small JSON file and serves it to QML as values and as a rendered
 * picture. The reader takes the first artboard and, if the requested boolean input exists, its two
 * looks. HeartFile keeps the board and the pressed state, and picture() encodes the current
 * colours and asset name into an image URL. The image provider takes that URL apart, fetches the
 * board again through the shared cache and paints it as SVG.
 */
#include "student/course/widgets/HeartFile.h"

#include "core/widgets/shared/EngineSetup.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QQuickImageProvider>
#include <QRegularExpression>
#include <QtMath>
#include <QSvgRenderer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcHeart, "pexa.heart")

namespace {
// Starts from the base look and overrides only what the object names. If the "true" object holds
// just a scale of 1.2, it keeps the fill and stroke of the resting look.
VectorArtboard::Look lookOf(const QJsonObject &o, const VectorArtboard::Look &base)
{
    VectorArtboard::Look l = base;
    if (o.contains(QStringLiteral("fill")))
        l.fill = QColor(o.value(QStringLiteral("fill")).toString());
    if (o.contains(QStringLiteral("stroke")))
        l.stroke = QColor(o.value(QStringLiteral("stroke")).toString());
    l.scale = o.value(QStringLiteral("scale")).toDouble(base.scale);
    return l;
}
} // namespace

std::optional<VectorArtboard> readVectorFile(const QByteArray &bytes, const QString &machine, const QString &input)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    // JSON whose top level is not an object gives an empty root here, so it fails the format check
    // as well.
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("format")) != QLatin1String("pexa-vector"))
        return std::nullopt;
    const QJsonArray boards = root.value(QStringLiteral("artboards")).toArray();
    if (boards.isEmpty() || !boards.first().isObject())
        return std::nullopt;
    const QJsonObject b = boards.first().toObject();
    VectorArtboard a;
    a.name = b.value(QStringLiteral("name")).toString();
    a.width = b.value(QStringLiteral("width")).toDouble();
    a.height = b.value(QStringLiteral("height")).toDouble();
    a.path = b.value(QStringLiteral("path")).toString();
    a.strokeWidth = b.value(QStringLiteral("strokeWidth")).toDouble(1);
    // Later code divides by the width and height, so a board is accepted only when both are above
    // zero.
    if (a.width <= 0 || a.height <= 0 || a.path.isEmpty())
        return std::nullopt;
    a.rest = lookOf(b, {});
    // No matching machine is not an error: the board is still returned, with on and off empty and
    // only the resting look to draw.
    for (const QJsonValue &m : b.value(QStringLiteral("stateMachines")).toArray()) {
        const QJsonObject sm = m.toObject();
        if (sm.value(QStringLiteral("name")).toString() != machine)
            continue;
        const QJsonObject in = sm.value(QStringLiteral("inputs")).toObject().value(input).toObject();
        if (in.value(QStringLiteral("type")).toString() != QLatin1String("boolean"))
            continue;
        a.initialInput = in.value(QStringLiteral("value")).toBool();
        // on and off are set together; look() relies on this when it tests only on before reading
        // either.
        a.off = lookOf(in.value(QStringLiteral("false")).toObject(), a.rest);
        a.on = lookOf(in.value(QStringLiteral("true")).toObject(), a.rest);
        // Kept within 0 to 5000, so 9000 becomes 5000, and a missing or negative duration becomes
        // 0.
        a.durationMs = qBound(0, sm.value(QStringLiteral("durationMs")).toInt(), 5000);
        break;
    }
    return a;
}

namespace {
const QString kMachine = QStringLiteral("State Machine 1");
const QString kInput = QStringLiteral("Pressed");

std::optional<VectorArtboard> readBoard(const QString &source)
{
    // An asset name is looked up in the Qt resources: "assets/x" is opened as ":/assets/x".
    const QString file = source.startsWith(QLatin1String("assets/")) ? QStringLiteral(":/") + source : source;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readVectorFile(f.readAll(), kMachine, kInput);
}

// Our own files are read and parsed once: every card's heart shares them.
// Other files (a path given by a caller) are read each time.
std::optional<VectorArtboard> heartBoard(const QString &source)
{
    if (!source.startsWith(QLatin1String("assets/")))
        return readBoard(source);
    static QMutex mutex;
    static QHash<QString, std::optional<VectorArtboard>> boards;
    // Image providers can be called outside the GUI thread, so the table is locked. The lock also
    // covers the read, which keeps two threads from parsing the same file twice.
    QMutexLocker lock(&mutex);
    auto it = boards.constFind(source);
    // A failed read is stored too, so a missing asset is not tried again.
    if (it == boards.constEnd())
        it = boards.insert(source, readBoard(source));
    return *it;
}

// Only path commands and numbers go into the drawn SVG text.
bool plainPath(const QString &path)
{
    // The path ends up inside a quoted attribute, so quotes and angle brackets must not match.
    // Neither does a percent sign, which a later arg() call could take for a placeholder.
    static const QRegularExpression plain(QStringLiteral("^[MmLlHhVvCcSsQqTtAaZz0-9eE.,+\\- ]*$"));
    return plain.match(path).hasMatch();
}

QString svgColour(const QColor &c, const char *what)
{
    // The six-digit name drops the alpha, so it is written as a separate opacity: red with alpha
    // 128 gives fill="#ff0000" fill-opacity="0.502".
    return QStringLiteral("%1=\"%2\" %1-opacity=\"%3\"")
        .arg(QLatin1String(what), c.name(QColor::HexRgb), QString::number(c.alphaF(), 'f', 3));
}

// "image://heart/<fill>/<stroke>/<asset>": one of our heart files in the given
// colours (hex, alpha first when not opaque), fitted at 90 % and centred, as
// the button draws it. Identical hearts come from the picture cache.
class HeartPictureProvider : public QQuickImageProvider
{
public:
    HeartPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        // The asset name contains slashes itself, so everything after the two colours is joined
        // again.
        const QString asset = parts.mid(2).join(QLatin1Char('/'));
        const std::optional<VectorArtboard> board =
            parts.size() >= 3 && asset.startsWith(QLatin1String("assets/")) ? heartBoard(asset) : std::nullopt;
        const QSize natural = board ? QSize(qCeil(board->width), qCeil(board->height)) : QSize(24, 24);
        // Without a usable requested size the board's own size is taken, rounded up, or 24 by 24
        // without a board.
        const QSize out = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : natural;
        QImage image(out, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (size)
            *size = out;
        const QColor fill(QLatin1Char('#') + parts.value(0));
        const QColor stroke(QLatin1Char('#') + parts.value(1));
        // Bad input still yields a fully transparent image of the expected size rather than a null
        // one.
        if (!board || !plainPath(board->path) || !fill.isValid() || !stroke.isValid())
            return image;
        const QString svg =
            QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">"
                           "<path d=\"%3\" %4 %5 stroke-width=\"%6\"/></svg>")
                .arg(board->width)
                .arg(board->height)
                .arg(board->path, svgColour(fill, "fill"), svgColour(stroke, "stroke"))
                .arg(board->strokeWidth);
        QSvgRenderer renderer(svg.toUtf8());
        // The smaller ratio keeps the proportions. A 24 by 24 board in a 48 by 48 image gets 2 *
        // 0.9 = 1.8, is drawn 43.2 wide and starts 2.4 from the edge.
        const double s = std::min(out.width() / board->width, out.height() / board->height) * 0.9;
        const QSizeF drawn(board->width * s, board->height * s);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF((out.width() - drawn.width()) / 2, (out.height() - drawn.height()) / 2),
                                         drawn));
        return image;
    }
};

// The initialiser does the registration, so no other code has to call it; the variable only gives
// it a place to run.
[[maybe_unused]] const bool kHeartPicturesRegistered = [] {
    registerImageProvider(QStringLiteral("heart"), [] { return new HeartPictureProvider; });
    return true;
}();
} // namespace

HeartFile::HeartFile(QObject *parent) : QObject(parent) {}

void HeartFile::setSource(const QString &s)
{
    if (s == m_source)
        return;
    m_source = s;
    m_board = heartBoard(s);
    if (!m_board)
        qCWarning(lcHeart) << "no artboard in" << s;
    // The pressed state starts afresh with each source, and is set before the signals so that
    // bindings read the new board and look together.
    m_pressed = m_board ? m_board->initialInput : false;
    Q_EMIT loadedChanged();
    Q_EMIT lookChanged();
}

QString HeartFile::picture() const
{
    if (!m_board)
        return {};
    const VectorArtboard::Look l = look();
    // Colours lose their leading "#" to fit into the URL, and the provider puts it back. The
    // look's scale is not part of the picture; it is available through its own property.
    return QStringLiteral("image://heart/%1/%2/%3")
        .arg(l.fill.name(QColor::HexArgb).mid(1), l.stroke.name(QColor::HexArgb).mid(1), m_source);
}

void HeartFile::reset()
{
    const bool initial = m_board ? m_board->initialInput : false;
    if (initial == m_pressed)
        return;
    m_pressed = initial;
    Q_EMIT lookChanged();
}

void HeartFile::setPressed(bool p)
{
    // Without the machine's input there is no second look to switch to, so the request is ignored.
    if (!hasPressedInput() || p == m_pressed)
        return;
    m_pressed = p;
    Q_EMIT lookChanged();
}

// Falls back in steps: a default look without a board, the resting look without the input,
// otherwise the look for the pressed state.
VectorArtboard::Look HeartFile::look() const
{
    if (!m_board)
        return {};
    if (!m_board->on)
        return m_board->rest;
    return m_pressed ? *m_board->on : *m_board->off;
}
