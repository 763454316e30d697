#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

// A teacher's copy of a lecture note: the PDF fetched with the note rules
// (https or the loopback stand-in, no token, a 2xx reply that starts as a
// PDF) and written into the downloads folder under a name made from the
// note's, never over an existing file.
class TeacherNoteDownload
{
public:
    struct Result
    {
        bool saved = false;
        QString path;
        QString error; // for the log
    };

    // The overlay while it runs, then the green bar naming the file or the red bar.
    static QCoro::Task<Result> download(qint64 noteId, QString name, QString url);

    // The note's name kept to letters, digits, blanks, '-' and '_', at most 64
    // characters, + ".pdf"; "note-<id>.pdf" when nothing is left.
    static QString fileName(const QString &noteName, qint64 noteId);
    // Writes `bytes` as `name` in `folder` (made when missing), or as
    // "name (2).pdf", "name (3).pdf", ... when taken; a failed write leaves nothing.
    static QString save(const QByteArray &bytes, const QString &folder, const QString &name, QString *why);

    // The user's downloads folder (the home folder without one); tests point it elsewhere.
    static QString folder();
    static void setFolder(const QString &folder);
};
