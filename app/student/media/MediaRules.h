#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The arithmetic of the media pages, kept out of QML so it can be tested as tables.
namespace media {

// Seconds of an "H:MM:SS" text; 0 for fewer than three parts or a part that is no integer.
int secondsFromDuration(const QString &text);
// Seconds as "HH:MM:SS", zero-filled on the left to eight characters.
QString formatDuration(qint64 seconds);
// A duration's standard text: hours unpadded, two-digit minutes and seconds, six fraction digits.
QString standardDurationText(qint64 microseconds);
// The seek bar's remaining time for a remaining duration.
QString remainingText(qint64 remainingMs);
// Whole milliseconds, halves away from zero.
qint64 roundMs(double ms);
// The watched text from a percentage answer ("37.5%") and the video's duration;
// nothing when the answer or the duration is empty or the answer is no number.
std::optional<QString> watchedFromPercent(const QString &answer, const std::optional<QString> &duration);
// A picture's zoom: never below the scale at which it fits the window, at most 3.0.
double clampZoom(double zoom, double contained);
// The seek bar's track: the full width of the box, centred vertically.
QRectF trackRect(const QRectF &box, double trackHeight);

// Addresses a web view may show: https anywhere, http on this machine only.
bool webAddressAllowed(const QUrl &url);
bool sameOrigin(const QUrl &a, const QUrl &b);
// The address without query and fragment, which may hold access hashes.
QString loggableAddress(const QUrl &url);

// Lets an embedded view claim a drag once it moved more than 18 px mainly in
// one direction; small moves of separate gestures add up.
class VerticalDragRule
{
public:
    // True when this event claims the gesture (the offset then starts again at zero).
    bool feed(QPointF delta, bool isMove);
    QPointF offset() const { return m_offset; }

private:
    QPointF m_offset;
};
}

// The same rules for QML.
class MediaRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MediaRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString remainingText(double remainingMs) { return media::remainingText(qint64(remainingMs)); }
    Q_INVOKABLE static double roundMs(double ms) { return double(media::roundMs(ms)); }
    Q_INVOKABLE static QRectF trackRect(const QRectF &box, double trackHeight)
    {
        return media::trackRect(box, trackHeight);
    }
    Q_INVOKABLE static double clampZoom(double zoom, double contained) { return media::clampZoom(zoom, contained); }
    Q_INVOKABLE static bool webAddressAllowed(const QUrl &url) { return media::webAddressAllowed(url); }
    // A `Note` or `Video` record (or a map) as its map form, for QML to read.
    Q_INVOKABLE static QVariantMap record(const QVariant &value);
    // The record's bilingual name in the UI language.
    Q_INVOKABLE static QString nameOf(const QVariant &value);
    // Re-applies the maximised, fixed-size main window.
    Q_INVOKABLE static void lockWindow();
    // Opening a note reports it, for signed-in users only.
    Q_INVOKABLE static void reportNoteOpened(const QVariant &note);
    // The page picker's choice for the note report, told to the opener (MediaSession).
    Q_INVOKABLE static void pickNotePage(int page, int pageCount);
    // A numeric property of an object (the player's 64-bit positions) as a number.
    Q_INVOKABLE static double number(QObject *object, const QString &name)
    {
        return object ? object->property(name.toLatin1().constData()).toDouble() : 0;
    }
    // Gives the engine the PDF page pictures ("image://pdfpage/...") once.
    Q_INVOKABLE void ensurePdfImages();
    Q_INVOKABLE static QString pdfPageSource(const QString &path, int page)
    {
        return QStringLiteral("image://pdfpage/%1/").arg(page) + QString::fromUtf8(QUrl::toPercentEncoding(path));
    }
    Q_INVOKABLE static void logAddress(const QUrl &url);
    Q_INVOKABLE static void log(const QString &message);
    // Leaves the picture-in-picture mode of an in-page player; the desktop keeps
    // no such player, so nothing happens.
    Q_INVOKABLE static void closePip() {}
};

// The open note (MediaSession), for the in-page PDF view: its
// `notePdfPath` and the id of `currentNote` (1 without one), followed as they change.
class NoteWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString notePdfPath READ notePdfPath NOTIFY changed)
    Q_PROPERTY(int noteKey READ noteKey NOTIFY changed)
public:
    explicit NoteWatch(QObject *parent = nullptr);
    QString notePdfPath() const;
    int noteKey() const;

Q_SIGNALS:
    void changed();
    void pathChanged();
};

// The application's lifecycle for the player pages: every change, with whether
// the app was paused (suspended) or hidden.
class AppLifecycle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AppLifecycle(QObject *parent = nullptr);
    // Tests and the pages report a change as the system would.
    Q_INVOKABLE void report(int state);

Q_SIGNALS:
    void changed(bool paused, bool hidden);
};
