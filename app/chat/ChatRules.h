#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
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
// The UI language as the chat's texts take it: "en", else "ar".
QString uiLanguage();

// A message is the user's own unless `my_message` is 0 (a missing value counts as own).
bool isMine(const QVariant &myMessage);

// What a bubble is given about its message.
struct BubbleFacts
{
    QString type; // empty for a text
    bool mine = true;
    bool teacher = false;
    bool pending = false; // an upload is running
    bool failed = false;  // its upload failed
    bool read = false;    // `read_at` is set
};
// The mark after the time of an own message.
enum class Mark { None, Single, Double, Pending, Failed };
// What a tap on a file does.
enum class Tap { Nothing, Open, Retry };
struct Bubble
{
    bool text = true;
    bool pin = false; // the pin control beside it
    Mark mark = Mark::None;
    bool player = false; // the voice player instead of the file name
    Tap tap = Tap::Nothing;
    bool operator==(const Bubble &) const = default;
};
Bubble bubble(const BubbleFacts &facts);
QString markName(Mark mark);
QString tapName(Tap tap);
// The text of a text bubble: own without text nothing, the other's a blank.
QString shownText(const QString &message, bool mine);
// The file name of a file bubble: own after the last separator, the other's whole.
QString shownName(const QString &fileName, bool mine);

// The chip of the picked files: one file its icon and base name, several the
// document icon and "<count> files".
QString pickedIcon(const QStringList &paths);
QString pickedLabel(const QStringList &paths, const QString &language);

// Where a tap on a file leads: a page with its arguments, the document download, or nothing.
struct OpenTarget
{
    enum Kind { Nothing, Page, Download } kind = Nothing;
    QString route;
    QVariantMap arguments;
};
// Server addresses open only when https (http only to this machine).
OpenTarget openTarget(const QString &type, const QString &address);
} // namespace chat

// The chat's rules for QML, and the one tap that needs no state (openFile).
class ChatRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ChatRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static bool isMine(const QVariant &myMessage) { return chat::isMine(myMessage); }
    // {text, pin, mark, player, tap} of one message; mark and tap as words.
    Q_INVOKABLE static QVariantMap bubble(const QString &type, bool mine, bool teacher, bool pending, bool failed,
                                          const QVariant &readAt);
    Q_INVOKABLE static QString shownText(const QString &message, bool mine) { return chat::shownText(message, mine); }
    Q_INVOKABLE static QString shownName(const QString &fileName, bool mine) { return chat::shownName(fileName, mine); }
    Q_INVOKABLE static QString typeIcon(const QString &type) { return chat::typeIcon(type); }
    // The icon of a file path by its MIME type.
    Q_INVOKABLE static QString getMessageIcon(const QString &path) { return chat::fileIcon(path); }
    Q_INVOKABLE static QString pickedIcon(const QStringList &paths) { return chat::pickedIcon(paths); }
    Q_INVOKABLE static QString pickedLabel(const QStringList &paths);
    // The day pill of a section key, in the UI language, "Today" by the clock's local day.
    Q_INVOKABLE static QString dayLabel(const QString &key);
    Q_INVOKABLE static QString timeText(const QString &createdAt);
    Q_INVOKABLE static bool isRightToLeft(const QString &text) { return text.isRightToLeft(); }
    // Video and image pages, the document download; other kinds and refused addresses nothing.
    Q_INVOKABLE static void openFile(const QString &type, const QString &address);
};
