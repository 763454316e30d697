/*
 * Turns dates, typed text, ticked lectures and addresses into the form the pages show or load. No
 * function here stores anything, so they can be called in whatever order. Both 12-hour texts end
 * in twelveHour() and differ in how wide the hour is. Input that can't be used gives an empty
 * result, except in getTime(), which hands the text back.
 */
#include "teacher/home/activeclass/ActiveClassRules.h"

#include "core/utils/Translation.h"
#include "teacher/course/forms/CourseFormRules.h"

#include <QHostAddress>

namespace activeclass {

namespace {
constexpr qint64 kQuarterMs = 15 * 60 * 1000;

QString mark(int hour) { return translate(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")); }

QString twelveHour(int hour, int minute, int width)
{
    // Hours 0 and 12 both read 12, and 13 reads 1, since a 12-hour clock has no 0.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    // The width pads the hour with zeros: 2 gives "02:30", 1 gives "2:30". Minutes take two digits
    // either way.
    return QStringLiteral("%1:%2 ").arg(shown, width, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'))
           + mark(hour);
}
} // namespace

QDateTime roundDown(const QDateTime &at)
{
    const qint64 ms = at.toMSecsSinceEpoch();
    // In C++ the remainder of a negative number is negative, so the quarter is added and the
    // remainder taken again. For ms = -1 this gives 899999 and the result is -900000, the quarter
    // before; a plain % would round up to 0.
    const qint64 rest = ((ms % kQuarterMs) + kQuarterMs) % kQuarterMs;
    // Kept in the instant's own time spec (local for the clock's now).
    return QDateTime::fromMSecsSinceEpoch(ms - rest).toTimeSpec(at.timeSpec());
}

QDateTime wholeMinutes(const QDateTime &at)
{
    if (!at.isValid())
        return at;
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()), at.timeSpec());
}

QDateTime nextQuarter(const QDateTime &at)
{
    const int m = at.time().minute();
    // Minute 60 stands for the next full hour, and addSecs() carries it over: 23:50 moves 10
    // minutes to 00:00 of the next day.
    const int to = m <= 15 ? 15 : m <= 30 ? 30 : m <= 45 ? 45 : 60;
    return at.addSecs(qint64(to - m) * 60);
}

QString getTime(const QString &time)
{
    QTime t = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!t.isValid())
        return time;
    return twelveHour(t.hour(), t.minute(), 2);
}

QString shortTime(const QDateTime &at)
{
    if (!at.isValid())
        return {};
    return twelveHour(at.time().hour(), at.time().minute(), 1);
}

QString editorDay(const QDateTime &at)
{
    if (!at.isValid())
        return {};
    const QDate d = at.date();
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QString cardDay(const QDateTime &at) { return at.isValid() ? at.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }

QString lecturesButton(const QString &lecturesName)
{
    if (lecturesName.isEmpty())
        return translate(QStringLiteral("lectures"));
    if (lecturesName.size() > 35)
        return lecturesName.left(35) + QStringLiteral("...");
    return lecturesName;
}

QString priceInput(const QString &text)
{
    QString kept;
    // The comparison covers ASCII digits only, so Arabic-Indic digits are dropped too: "1a2.5"
    // becomes "12.5" before moneyInput() applies its own rules.
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept.append(c);
    return courseform::moneyInput(kept);
}

LectureChoice chooseLectures(const QList<Lecture> &ticked)
{
    LectureChoice choice;
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        const Lecture &l = ticked.at(i);
        if (choice.ids.contains(l.id))
            continue;
        choice.names += l.name;
        if (i + 1 < ticked.size())
            choice.names += QStringLiteral("  /  ");
        choice.ids.append(l.id);
    }
    return choice;
}

QUrl qrSource(const QString &address)
{
    // Strict parsing rejects a malformed address where the default mode would try to repair it. A
    // relative path such as "qr.png" parses, but has no host and is turned away below.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme == QLatin1String("http")) {
        const QHostAddress host(url.host());
        if (url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback()))
            return url;
    }
    return {};
}

} // namespace activeclass
