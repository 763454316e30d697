#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

// A document of the chat, through FileDownload: https only (http only to this
// machine), a plain GET, only a 2xx reply kept, written as it arrives. The
// name comes from the address, made safe; the file goes into
// <Documents>/PEXA (or <data folder>/chat_files), never over another file, and
// is opened with the system's program only when it is a kind that program
// shows (a document, text, a picture, audio or video); anything else stays
// saved and the green bar names where.
class ChatDownload
{
public:
    struct Result
    {
        bool saved = false;
        bool opened = false;
        QString path;
        QString error;
    };

    // "Error parsing asset file!": logged after a failure and shown in the red bar.
    static const QString kFailure;

    // The overlay while it runs, then the opening, the green bar or the red bar.
    static QCoro::Task<Result> open(QString address);

    // The file's name: the address path's last segment, percent-decoded, without
    // separators, control characters and leading dots; "..", reserved device
    // names and nothing left give "document"; at most 100 characters.
    static QString fileNameFor(const QUrl &url);
    // The kinds the system's program is asked to open.
    static bool opensByItself(const QString &path);

    // <Documents>/PEXA, or <data folder>/chat_files without a Documents folder; tests point it elsewhere.
    static QString folder();
    static void setFolder(const QString &folder);
};
