/*
 * Turns message fields and file paths into what the chat shows: type words, icons, day and time
 * labels, the make-up of a bubble and the target of a tap. The functions in `chat` work from their
 * parameters, and the ChatRules methods at the end add the UI language and the clock's day for
 * QML. File kinds travel as the words messageType() makes, so a new word must also be known to
 * typeIcon(), opens() and bubble(). dayKey() and timeText() both parse through messageTime(),
 * which alone deals with zones. openFile() asks openTarget() for a decision and then calls the
 * router or starts the download.
 */
#include "chat/ChatRules.h"

#include "chat/ChatDownload.h"
#include "chat/ChatLog.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/FileDownload.h"
#include "core/services/NetworkService.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace chat {

QString messageType(const QString &path)
{
    // MatchExtension looks at the name alone, so the file need not exist and its content is not
    // read: "photo.jpg" is image/jpeg and becomes "image".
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
    // lastIndexOf() gives -1 for a missing separator, so the maximum is the later of the two
    // kinds. In "C:\a/b.png" they stand at 2 and 4, the cut is 4 and "b.png" remains. A path that
    // ends in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

QDateTime messageTime(const QString &createdAt)
{
    if (createdAt.isEmpty())
        return {};
    // Matches a zone only at the end of the text: "Z", "+03:00" or "+0300". The dashes of a plain
    // date do not match, as the sign must be followed by four digits.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    QString text = createdAt.trimmed();
    // "2024-03-05 10:00:00" is ISO with a blank for the "T".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return {};
    // With a zone the clock time moves: "2024-03-05T10:00:00Z" reads 13:00 on a machine at UTC+3.
    // Without one the digits stay as written.
    if (zone.match(text).hasMatch())
        return t.toLocalTime();
    t.setTimeSpec(Qt::LocalTime);
    return t;
}

QString dayKey(const QString &createdAt)
{
    // The day is taken after the conversion, so "2024-03-05T23:30:00Z" belongs to 2024-03-06 on a
    // machine at UTC+3.
    const QDateTime t = messageTime(createdAt);
    return t.isValid() ? t.date().toString(Qt::ISODate) : QString();
}

QString dayLabel(const QString &key, const QDate &today, const QString &language)
{
    const QDate day = QDate::fromString(key, Qt::ISODate);
    // dayKey() gives an empty key for a broken time; that is no date either, so the label stays
    // empty too.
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
    // The 12-hour clock has no hour 0: 00:05 gives 0 and is shown as 12:05, 12:05 stays 12:05, and
    // 13:07 becomes 1:07. The period is taken from the 24-hour value.
    int hour = t.time().hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2 %3").arg(hour).arg(t.time().minute(), 2, 10, QLatin1Char('0')).arg(period);
}

QString localIsoNow()
{
    // messageTime() finds no zone mark in this form and keeps the digits, so the time reads back
    // as the same local time.
    return Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

namespace {
// The kinds a tap opens: pictures and videos on their pages, documents after a download.
bool opens(const QString &type)
{
    return type == QLatin1String("image") || type == QLatin1String("video") || type == QLatin1String("doc");
}
} // namespace

bool isMine(const QVariant &myMessage)
{
    // Null is tested before the conversion because a null of a number type could convert to 0 and
    // pass for the other side's message.
    if (!myMessage.isValid() || myMessage.isNull())
        return true;
    bool ok = false;
    const qlonglong n = myMessage.toLongLong(&ok);
    // A value that is no number counts as own: "abc" fails to convert and gives true, while "0"
    // converts and gives false.
    return !ok || n != 0;
}

Bubble bubble(const BubbleFacts &f)
{
    Bubble b;
    b.text = f.type.isEmpty();
    b.pin = b.text && f.teacher;
    // Only own messages get a mark. Failed is tested before pending, so a file with both flags
    // shows the failure, and a text ignores both flags and shows only whether it was read.
    if (f.mine) {
        if (!b.text && f.failed)
            b.mark = Mark::Failed;
        else if (!b.text && f.pending)
            b.mark = Mark::Pending;
        else
            b.mark = f.read ? Mark::Double : Mark::Single;
    }
    // A text keeps the defaults for the rest: no player and no tap.
    if (b.text)
        return b;
    // The upload flags count only for own files; on the other side's they change nothing.
    const bool uploading = f.mine && (f.pending || f.failed);
    b.player = f.type == QLatin1String("voice") && !uploading;
    // An own failed file of any kind, voice included, offers the retry. An own pending one does
    // nothing on a tap, and a finished voice file has its player instead of a tap.
    if (f.mine && f.failed)
        b.tap = Tap::Retry;
    else if (!(f.mine && f.pending) && opens(f.type))
        b.tap = Tap::Open;
    return b;
}

QString markName(Mark mark)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a Mark is added.
    switch (mark) {
    case Mark::None: return QStringLiteral("none");
    case Mark::Single: return QStringLiteral("single");
    case Mark::Double: return QStringLiteral("double");
    case Mark::Pending: return QStringLiteral("pending");
    case Mark::Failed: return QStringLiteral("failed");
    }
    return {};
}

QString tapName(Tap tap)
{
    switch (tap) {
    case Tap::Nothing: return QStringLiteral("nothing");
    case Tap::Open: return QStringLiteral("open");
    case Tap::Retry: return QStringLiteral("retry");
    }
    return {};
}

QString shownText(const QString &message, bool mine)
{
    if (!message.isEmpty())
        return message;
    return mine ? QString() : QStringLiteral(" ");
}

QString shownName(const QString &fileName, bool mine) { return mine ? baseName(fileName) : fileName; }

QString pickedIcon(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    return paths.size() == 1 ? fileIcon(paths.first()) : typeIcon(QStringLiteral("doc"));
}

QString pickedLabel(const QStringList &paths, const QString &language)
{
    if (paths.isEmpty())
        return {};
    if (paths.size() == 1)
        return baseName(paths.first());
    return QString::number(paths.size()) + QLatin1Char(' ')
           + Translation::instance().lookup(QStringLiteral("files"), language);
}

OpenTarget openTarget(const QString &type, const QString &address)
{
    if (!opens(type))
        return {};
    // The check and the arguments below use the same trimmed address, so the address that was
    // checked is the one that is opened.
    if (!FileDownload::addressAllowed(QUrl(address.trimmed())))
        return {};
    // Each page reads its address under its own key, "url" for video and "pictureAddress" for
    // images.
    if (type == QLatin1String("video"))
        return {OpenTarget::Page, QString(routes::videoWebView), {{QStringLiteral("url"), address.trimmed()}}};
    if (type == QLatin1String("image"))
        return {OpenTarget::Page, QString(routes::fullImage), {{QStringLiteral("pictureAddress"), address.trimmed()}}};
    // opens() let three words through and two are handled above, so only "doc" gets here.
    return {OpenTarget::Download, {}, {{QStringLiteral("url"), address.trimmed()}}};
}

} // namespace chat

QString chat::uiLanguage()
{
    return Constans::instance().getLanguage() == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ar");
}

using chat::uiLanguage;

QVariantMap ChatRules::bubble(const QString &type, bool mine, bool teacher, bool pending, bool failed,
                              const QVariant &readAt)
{
    const bool read = readAt.isValid() && !readAt.isNull() && !readAt.toString().isEmpty();
    // The values fill BubbleFacts by position. Changing the order of its bool fields would still
    // compile and would mix up the flags here.
    const chat::Bubble b = chat::bubble({type, mine, teacher, pending, failed, read});
    return {{QStringLiteral("text"), b.text},
            {QStringLiteral("pin"), b.pin},
            {QStringLiteral("mark"), chat::markName(b.mark)},
            {QStringLiteral("player"), b.player},
            {QStringLiteral("tap"), chat::tapName(b.tap)}};
}

QString ChatRules::pickedLabel(const QStringList &paths) { return chat::pickedLabel(paths, uiLanguage()); }

QString ChatRules::dayLabel(const QString &key)
{
    // The clock is read at each call, so a label made before midnight says "Today" until QML asks
    // again.
    return chat::dayLabel(key, Clock::instance().now().toLocalTime().date(), uiLanguage());
}

QString ChatRules::timeText(const QString &createdAt) { return chat::timeText(createdAt, uiLanguage()); }

void ChatRules::openFile(const QString &type, const QString &address)
{
    const chat::OpenTarget target = chat::openTarget(type, address);
    switch (target.kind) {
    case chat::OpenTarget::Nothing:
        // Nothing has two causes, and only a refused address is worth a warning. A bubble of the
        // other side without upload flags taps Open exactly for the kinds that open, so this
        // condition leaves out voice files, unknown words and empty addresses.
        if (!address.isEmpty() && chat::bubble({type, false}).tap == chat::Tap::Open)
            qCWarning(lcChat).noquote() << "a file at an address that is not allowed was not opened:"
                                        << NetworkService::loggableAddress(QUrl(address));
        return;
    case chat::OpenTarget::Page: Router::instance().toNamed(target.route, target.arguments); return;
    case chat::OpenTarget::Download:
        // The download runs detached: openFile() does not wait for it, and a failure is reported
        // to the log.
        detach(ChatDownload::open(target.arguments.value(QStringLiteral("url")).toString()), lcChat,
               "chat file download", Report::Log);
        return;
    }
}
