#include "chat/ChatRules.h"

#include "core/time/Clock.h"
#include "core/utils/Translation.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace chat {

QString messageType(const QString &path)
{
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    // Without a known extension the database answers the default type.
    if (mime.startsWith(QLatin1String("image")))
        return QStringLiteral("image");
    if (mime.startsWith(QLatin1String("video")))
        return QStringLiteral("video");
    if (mime.startsWith(QLatin1String("audio")))
        return QStringLiteral("voice");
    return QStringLiteral("doc");
}

QString typeIcon(const QString &type)
{
    if (type == QLatin1String("image"))
        return QStringLiteral("assets/images/img_msg.svg");
    if (type == QLatin1String("video"))
        return QStringLiteral("assets/images/vid_msg.svg");
    if (type == QLatin1String("voice"))
        return QStringLiteral("assets/images/aud_msg.svg");
    if (type == QLatin1String("doc"))
        return QStringLiteral("assets/images/doc_msg.svg");
    return {};
}

QString fileIcon(const QString &path) { return typeIcon(messageType(path)); }

QString baseName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

QDateTime messageTime(const QString &createdAt)
{
    if (createdAt.isEmpty())
        return {};
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    QString text = createdAt.trimmed();
    // "2024-03-05 10:00:00" is ISO with a blank for the "T".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return {};
    if (zone.match(text).hasMatch())
        return t.toLocalTime();
    t.setTimeSpec(Qt::LocalTime);
    return t;
}

QString dayKey(const QString &createdAt)
{
    const QDateTime t = messageTime(createdAt);
    return t.isValid() ? t.date().toString(Qt::ISODate) : QString();
}

QString dayLabel(const QString &key, const QDate &today, const QString &language)
{
    const QDate day = QDate::fromString(key, Qt::ISODate);
    if (!day.isValid())
        return {};
    if (day == today)
        return Translation::instance().lookup(QStringLiteral("Today"), language);
    const QLocale locale(language == QLatin1String("ar") ? QLocale::Arabic : QLocale::English);
    // Digits stay Western in both languages, as the rest of the app writes them.
    return QStringLiteral("%1 %2 %3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(locale.standaloneMonthName(day.month(), QLocale::LongFormat))
        .arg(day.year());
}

QString timeText(const QString &createdAt, const QString &language)
{
    const QDateTime t = messageTime(createdAt);
    if (!t.isValid())
        return {};
    const bool arabic = language == QLatin1String("ar");
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    const QString period = t.time().hour() < 12 ? locale.amText() : locale.pmText();
    int hour = t.time().hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2 %3").arg(hour).arg(t.time().minute(), 2, 10, QLatin1Char('0')).arg(period);
}

QString localIsoNow()
{
    return Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace chat
