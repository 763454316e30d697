#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The rules of the math view (MathView.qml): how a formula goes into the
// typesetting page, how its answer comes back and what the page may load.
// The TeX never becomes part of HTML or script text: it is one JSON-encoded
// argument of the page's fixed render function.
class MathText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl pageUrl READ pageUrl CONSTANT)

public:
    static MathText &instance();
    static MathText *create(QQmlEngine *, QJSEngine *);

    // The typesetting page in the resources.
    static QUrl pageUrl();
    // Only the page itself may be shown: every other address is refused.
    Q_INVOKABLE static bool isPage(const QUrl &url);
    // The one call of the page: render(tex, color, pixelSize), each argument JSON-encoded.
    Q_INVOKABLE static QString renderCall(const QString &tex, const QColor &color, double pixelSize);
    // A CSS colour the page reads whatever the alpha: "rgba(r, g, b, a)".
    Q_INVOKABLE static QString cssColor(const QColor &color);
    // A pixel size the page takes: finite and between 4 and 200, 16 otherwise.
    Q_INVOKABLE static double boundedPixelSize(double pixelSize);
    // Whether there is anything to typeset (a formula that is not blank).
    Q_INVOKABLE static bool hasFormula(const QString &tex) { return !tex.trimmed().isEmpty(); }
    // The TeX inside "$$ … $$" (the teacher's preview text), else the text as it is.
    Q_INVOKABLE static QString withoutDelimiters(const QString &text);
    // The share of a formula's natural width that fits: 1 when it fits, never
    // below the web view's smallest zoom (0.25).
    Q_INVOKABLE static double fitScale(double naturalWidth, double available);
    // The height kept until the first answer: one line of the given size.
    Q_INVOKABLE static double placeholderHeight(double pixelSize);
    // The box the page tells in its title ("box <width> <height> <failed 0|1> <faces in 0|1>",
    // the last one optional) as {width, height, failed, facesIn}; width and height 0 when the
    // title is not one.
    Q_INVOKABLE static QVariantMap readBox(const QString &title);
    // A console message of the page, into the log.
    Q_INVOKABLE static void logConsole(int level, const QString &message, int line);

private:
    MathText() = default;
};
