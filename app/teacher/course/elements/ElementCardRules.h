#pragma once

#include "models/LectureDetailsModels.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The inputs of one element card, as the lecture page hands them over.
// Optional inputs left out are absent (undefined in QML), not empty.
struct ElementCardInputs
{
    QString name;
    qint64 lectureId = 0;
    std::optional<QString> duration;
    QString itemType;
    std::optional<QString> link;
    int kind = 0;
    qint64 elementId = 0;
    std::optional<bool> active;
    bool isLive = false;
    std::optional<qint64> views;

    QVariantMap toMap() const;
};

// What the element card (CardTabWidget) and the progress card
// (CardTabProgressWidget) show, from their inputs, and the note download
// behind the card's download icon.
class ElementCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind { Video = 1, Note = 2, OtherFile = 3, Quiz = 4 };
    Q_ENUM(Kind)
    // The progress of an upload that still waits in the local queue.
    static constexpr double kWaiting = 150;

    explicit ElementCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // What the lecture page passes for each element (names in the UI language).
    static ElementCardInputs forVideo(const models::lecture_details::Video &video, qint64 lectureId);
    static ElementCardInputs forNote(const models::lecture_details::Note &note, qint64 lectureId);
    static ElementCardInputs forOther(const models::lecture_details::Other &other, qint64 lectureId);
    static ElementCardInputs forQuiz(const models::lecture_details::Quizze &quiz, qint64 lectureId);
    // The same from a row's record map; empty when the map is no such record.
    Q_INVOKABLE static QVariantMap cardInputs(int kind, const QVariantMap &record, int lectureId);

    // ---- element card ----
    // "assets/images/video.svg", "notesvg.svg", "other.svg" (other files and quizzes); "" for any other kind.
    Q_INVOKABLE static QString kindIcon(int kind);
    // Only a video can be not ready: one without an address the server made playable.
    Q_INVOKABLE static bool isReady(const QVariant &link, int kind);
    Q_INVOKABLE static bool showsViews(bool ready, const QVariant &views);
    Q_INVOKABLE static QString viewsText(const QVariant &views);
    // The hidden marker: `active` false, not absent.
    Q_INVOKABLE static bool showsHidden(bool ready, const QVariant &active);
    Q_INVOKABLE static bool showsDuration(bool ready, int kind);
    Q_INVOKABLE static bool showsDownload(bool ready, int kind);
    Q_INVOKABLE static bool showsSettings(bool ready) { return ready; }
    // "Processing" for a live video, "Compressing" otherwise (translated).
    Q_INVOKABLE static QString statusText(bool isLive);
    // The settings sheet's arguments: `active`, `id`, `itemType`, `classid`, `typeFile`.
    Q_INVOKABLE static QVariantMap settingsArguments(const QVariant &active, qint64 elementId, const QString &itemType,
                                                     qint64 lectureId, int kind);

    // ---- progress card ----
    // 1 video, 2 and 3 note, 4 other file; "" for any other kind.
    Q_INVOKABLE static QString progressKindIcon(int kind);
    Q_INVOKABLE static bool isWaiting(double progress) { return progress == kWaiting; }
    // The bar's share: a fraction outside 0 to 1 is drawn clamped.
    Q_INVOKABLE static double barFill(double progress);

    // ---- the note download icon ----
    // Overlay, the note's PDF fetched and saved into the downloads folder, the
    // teacher told where (green) or that it failed (red); overlay closed on every path.
    Q_INVOKABLE static void downloadNote(qint64 noteId, const QString &name, const QVariant &link);

    // ---- the PDF viewer ----
    // The file address of a note the lecture page downloaded: an existing file
    // inside the notes folder; empty (logged) for any other path.
    Q_INVOKABLE static QUrl downloadedNote(const QString &path);
};
