#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// The active class pages' rules over times, texts and addresses, without state of their own.
namespace activeclass {
// The instant floored to a multiple of 15 minutes since the epoch, in local time.
QDateTime roundDown(const QDateTime &at);
// The instant moved forward to the next quarter hour by its minute (0 → +15,
// 15 → +0, 16 → +14, 46 → +14, 59 → +1); its seconds stay.
QDateTime nextQuarter(const QDateTime &at);
// A "HH:mm:ss" (or "HH:mm") time as a 12-hour time with the translated mark:
// "14:30:00" → "02:30 PM", "00:30:00" → "12:30 AM"; any other text as it is.
QString getTime(const QString &time);
// The instant with its seconds and fractions set to 0.
QDateTime wholeMinutes(const QDateTime &at);
// The editor's short time ("10:00 AM"), or "" for none.
QString shortTime(const QDateTime &at);
// The editor's day without leading zeros ("2025/3/7"), or "" for none.
QString editorDay(const QDateTime &at);
// A card's day ("2025/03/07"), or "" for none.
QString cardDay(const QDateTime &at);
// The lecture selector's text: the chosen names cut to 35 characters and "...",
// or the translated "lectures" when none is chosen.
QString lecturesButton(const QString &lecturesName);
// The price field after a keystroke: only digits and "." kept, a leading "."
// empties it, a second "." at the end goes.
QString priceInput(const QString &text);

// The chosen lectures in the order ticked: the names joined by "  /  " and their ids.
struct LectureChoice
{
    QString names;
    QList<qint64> ids;
};
struct Lecture
{
    qint64 id = 0;
    QString name;
};
// A lecture whose id is already chosen is left out (a name that is part of
// another's is kept).
LectureChoice chooseLectures(const QList<Lecture> &ticked);

// The class's QR picture as it may be loaded: an https address, or http on a
// loopback host (the stand-in); any other address gives none.
QUrl qrSource(const QString &address);
} // namespace activeclass
