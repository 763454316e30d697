#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

// The one download of a lecture note's PDF, through FileDownload: its address
// rule, a plain GET, a 2xx reply whose body starts as a PDF. The file is named
// after the note's id inside the notes folder, so nothing in the address
// decides where it lands, and a new download replaces the earlier copy.
class NoteDownload
{
public:
    struct Result
    {
        bool done = false;
        QString path;     // the written file (fetch only)
        QString error;    // why it failed (for the log)
        QByteArray bytes; // the PDF (fetchBytes only: print and share)
        bool ok() const { return done; }
    };

    // "Error parsing asset file!": the text logged after every failure.
    static const QString kFailure;
    // What the student is told, in the UI language.
    static QString failureMessage();

    // Downloads the note and writes it as "<noteId>.pdf" into folder(), replacing an earlier copy.
    static QCoro::Task<Result> fetch(qint64 noteId, QString url);
    // Only the bytes (print, share): the same address and body rules, nothing written.
    static QCoro::Task<Result> fetchBytes(QString url);

    // <data folder>/notes
    static QString folder();
    static bool addressAllowed(const QUrl &url);
};
