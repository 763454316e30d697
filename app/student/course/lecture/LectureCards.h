#pragma once

#include "models/LectureDetailsModels.h"

#include <QByteArray>
#include <QJSValue>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QPrinter;
class QQmlEngine;
class QJSEngine;

// The system print dialog behind an interface tests replace.
class NotePrinter
{
public:
    virtual ~NotePrinter() = default;
    // True once the user accepted the print and the pages were sent.
    virtual bool print(const QByteArray &pdf, const QString &documentName) = 0;
};

// The system save dialog: the chosen path, or nothing when cancelled.
class FileSaver
{
public:
    virtual ~FileSaver() = default;
    virtual std::optional<QString> askSavePath(const QString &suggestedName) = 0;
};

// What the video, note and other-file cards do beyond drawing: print, share
// and open, the reports that follow, and the cards' close handler.
class LectureCards : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Note = models::lecture_details::Note;
    using Other = models::lecture_details::Other;
    using Video = models::lecture_details::Video;

    static LectureCards &instance();
    static LectureCards *create(QQmlEngine *, QJSEngine *);

    // Tests put fakes here; nullptr restores the system's.
    void setPrinter(NotePrinter *printer);
    void setSaver(FileSaver *saver);
    NotePrinter &printer();
    FileSaver &saver();

    // Draws every page of `pdf` onto `printer` with QtPdf, on A4; false when it does not load.
    static bool drawPdf(const QByteArray &pdf, QPrinter &printer);

    // Print: a bought, shareable note; "printed" is reported only after an accepted print.
    QCoro::Task<bool> printNote(Note note);
    // Share: the PDF written where the user chose (".pdf" added when missing), then "shared".
    QCoro::Task<bool> shareNoteDesktop(Note note);
    // A tap on an other file: onLocked when not bought; a bought http(s) file is
    // opened and, for a signed-in user, reported watched.
    QCoro::Task<bool> tapOther(Other other, std::function<void()> onLocked);

    // QML entry points (records as maps).
    Q_INVOKABLE void printNoteMap(const QVariantMap &note);
    Q_INVOKABLE void shareNoteMap(const QVariantMap &note);
    Q_INVOKABLE void tapOtherMap(const QVariantMap &other, const QJSValue &onLocked);
    Q_INVOKABLE bool canPrint(const QVariantMap &note) const;
    // The video card's "Share QR": the QR dialog, or the message when the video has none.
    Q_INVOKABLE void shareQr(const QVariantMap &video);
    // Share path rule: ".pdf" added unless the name already ends so.
    Q_INVOKABLE static QString withPdfSuffix(const QString &path);
    // The cards' close handler: overlays closed, the native player told to close
    // itself, pages popped until "/LectureDetails" and once more (never the first page). Always false.
    Q_INVOKABLE bool showExitPopup();
    static QString qrDialogSource();

Q_SIGNALS:
    void otherOpened(qint64 otherId);

private:
    LectureCards() = default;
    NotePrinter *m_printer = nullptr;
    FileSaver *m_saver = nullptr;
};
