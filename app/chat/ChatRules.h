#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Decisions over one chat message or file, without state: what a bubble shows,
// the type word and icon of a file, the day a message belongs to.
namespace chat {
// The type word of a file by its name's MIME type: "image", "video", "voice" (audio) or "doc".
QString messageType(const QString &path);
// The icon of a type word; none for another word.
QString typeIcon(const QString &type);
// The icon of a file by its MIME type (the document icon when nothing else fits).
QString fileIcon(const QString &path);
// The part after the last "\" or "/".
QString baseName(const QString &path);
// A message time: with a zone mark it is converted to local time, without one it is local already.
QDateTime messageTime(const QString &createdAt);
// The local day of a message, "yyyy-MM-dd"; "" for a missing or broken time.
QString dayKey(const QString &createdAt);
// "Today" (translated) for today's key, else "05 March 2024" with the month in `language`.
QString dayLabel(const QString &key, const QDate &today, const QString &language);
// "h:mm AP" in the language's own form.
QString timeText(const QString &createdAt, const QString &language);
// The current local time as a pending item carries it: ISO form without a zone.
QString localIsoNow();
} // namespace chat
