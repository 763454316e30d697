#pragma once

#include "core/state/Property.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Held by reference so that this header, included nearly everywhere, does not
// pull in the record layer; users of the records include models/UserModels.h.
namespace models::profile {
struct SelectedSections;
struct User;
} // namespace models::profile

// App-wide values: who is signed in, the REST root, badge counters, page
// flags. None is stored by itself; owners keep persistent copies in the
// key-value store and load them at start-up.
class Constans : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Session and device
    PEXA_PROPERTY(QString, baseUrl, setBaseUrl);
    PEXA_PROPERTY(QString, token, setToken);
    PEXA_PROPERTY(QString, guestToken, setGuestToken);
    PEXA_PROPERTY(QString, deviceNumber, setDeviceNumber);
    PEXA_PROPERTY(int, roleId, setRoleId);
    PEXA_PROPERTY(bool, isLive, setIsLive);
    PEXA_PROPERTY(bool, after411Res, setAfter411Res);
    PEXA_PROPERTY(bool, after403Res, setAfter403Res);
    PEXA_PROPERTY(QString, savedPassword, setSavedPassword);

    // Badge counters
    PEXA_PROPERTY(int, cartCount, setCartCount);
    PEXA_PROPERTY(int, notificationCount, setNotificationCount);
    PEXA_PROPERTY(int, installmentCount, setInstallmentCount);
    PEXA_PROPERTY(int, passQuize, setPassQuize);

    // Page flags
    PEXA_PROPERTY(bool, isSplash, setIsSplash);
    PEXA_PROPERTY(bool, fromHome, setFromHome);
    PEXA_PROPERTY(bool, fromFav, setFromFav);
    PEXA_PROPERTY(bool, fromSearchPage, setFromSearchPage);
    PEXA_PROPERTY(bool, fromSearchPur, setFromSearchPur);
    PEXA_PROPERTY(bool, fromSubscription, setFromSubscription);

    // Open items (0 = none)
    PEXA_PROPERTY(int, currentCourseId, setCurrentCourseId);

    // The version record's extras: player scripts, the drawer's maker entry,
    // the teacher upload quota (bytes) and its free part.
    PEXA_PROPERTY(QString, playPipJs, setPlayPipJs);
    PEXA_PROPERTY(QString, checkPipJs, setCheckPipJs);
    PEXA_PROPERTY(QString, hidePipButton, setHidePipButton);
    PEXA_PROPERTY(QString, progressBarJs, setProgressBarJs);
    PEXA_PROPERTY(QString, progressBarAlterJs, setProgressBarAlterJs);
    PEXA_PROPERTY(QString, hideDebugJs, setHideDebugJs);
    PEXA_PROPERTY(QString, replayButtonJs, setReplayButtonJs);
    PEXA_PROPERTY(QString, captionButtonJs, setCaptionButtonJs);
    PEXA_PROPERTY(QString, transcriptButtonJs, setTranscriptButtonJs);
    PEXA_PROPERTY(QString, pauseClickButtonJs, setPauseClickButtonJs);
    PEXA_PROPERTY(QString, hideProgressBar, setHideProgressBar);
    PEXA_PROPERTY(QString, makerLinkShown, setMakerLinkShown);
    PEXA_PROPERTY(QString, makerLinkTitle, setMakerLinkTitle);
    PEXA_PROPERTY(QString, makerLinkUrl, setMakerLinkUrl);
    PEXA_PROPERTY(qint64, uploadBudget, setUploadBudget);
    PEXA_PROPERTY(qint64, maxQueueUpload, setMaxQueueUpload);

    // Screen and window
    PEXA_PROPERTY(bool, isLargeScreen, setIsLargeScreen);
    PEXA_PROPERTY(QSize, windowSize, setWindowSize);

    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString systemName READ systemName CONSTANT)
    Q_PROPERTY(QString format READ format CONSTANT)
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(bool isMobile READ isMobile CONSTANT)

public:
    static Constans &instance();
    static Constans *create(QQmlEngine *, QJSEngine *);

    QString appVersion() const;
    QString systemName() const;
    QString format() const { return QStringLiteral("yyyy/MM/dd"); }
    bool isDesktop() const { return true; }
    bool isMobile() const { return false; }

    // Helpers for pages; each asks for the language when it runs.
    Q_INVOKABLE QString getFont() const;
    Q_INVOKABLE double getLetterSpacing(double x) const;
    Q_INVOKABLE bool isNameArabic(const QString &text) const;
    Q_INVOKABLE double roundDouble(double x) const;
    Q_INVOKABLE QString getLanguage() const;

    // The three chosen category levels and the signed-in user (C++ only).
    models::profile::SelectedSections &sectionData;
    models::profile::SelectedSections &unvData;
    models::profile::SelectedSections &subjectData;
    models::profile::User &userMain;
    // True when one of the three levels has an empty title in the UI language.
    bool anySelectionEmpty() const;

    // Back to the start values (tests).
    void reset();

private:
    Constans();
};

inline Constans &constans() { return Constans::instance(); }

QString getFont();
double getLetterSpacing(double x);
bool isNameArabic(const QString &text);
double roundDouble(double x);
