#pragma once

#include "core/shell/AnimationInput.h"
#include "core/state/Property.h"

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class WindowManager;
namespace models::home {
struct AddOn;
}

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
    PEXA_PROPERTY(bool, isSeeAllteacher, setIsSeeAllteacher);
    PEXA_PROPERTY(bool, seeAllIsActive, setSeeAllIsActive);
    PEXA_PROPERTY(QString, seeAllTitle, setSeeAllTitle);
    // A coin task (share the app, follow on the photo network) was started.
    PEXA_PROPERTY(bool, shareApp, setShareApp);
    PEXA_PROPERTY(bool, shareIns, setShareIns);
    // The next sub-course add also adds its attendance.
    PEXA_PROPERTY(bool, addonsSubCourseToAddCart, setAddonsSubCourseToAddCart);
    // An add-ons picker is open; the next add's feedback closes it first.
    PEXA_PROPERTY(bool, addonsPickerOpen, setAddonsPickerOpen);
    // The add-ons picked for the next course add (QML sees them as record maps).
    Q_PROPERTY(QVariantList addonsListAddToCart READ addonsListAddToCartMaps NOTIFY addonsListAddToCartChanged)

    // Open items (0 = none)
    PEXA_PROPERTY(int, currentCourseId, setCurrentCourseId);
    PEXA_PROPERTY(int, currentSubCourseId, setCurrentSubCourseId);
    PEXA_PROPERTY(int, currentLectureId, setCurrentLectureId);
    PEXA_PROPERTY(int, teacherCourseId, setTeacherCourseId);
    PEXA_PROPERTY(int, teacherSubCourseId, setTeacherSubCourseId);
    PEXA_PROPERTY(int, teacherLectureId, setTeacherLectureId);
    PEXA_PROPERTY(QString, chatLectureName, setChatLectureName);
    PEXA_PROPERTY(bool, teacherTreeFromHome, setTeacherTreeFromHome);
    // A conversation page was opened from a push message (never cleared in a run).
    PEXA_PROPERTY(bool, chatOpenedFromNotification, setChatOpenedFromNotification);
    PEXA_PROPERTY(int, lectureTabIndex, setLectureTabIndex);
    // The student's lecture tab chosen last (0 videos, 1 quizzes, 2 other files).
    PEXA_PROPERTY(int, quizzPage, setQuizzPage);
    // A native video page opening while a card's loading overlay is up closes itself.
    PEXA_PROPERTY(bool, videoOpenCancelled, setVideoOpenCancelled);
    // Scroll position of the student see-all list; 0 stands for "none kept".
    PEXA_PROPERTY(double, seeAllScrollOffset, setSeeAllScrollOffset);
    PEXA_PROPERTY(bool, addonDialogOpen, setAddonDialogOpen);
    // The teacher is leaving the lecture page: a video page starting now closes itself.
    PEXA_PROPERTY(bool, closingLecturePage, setClosingLecturePage);
    // The notification message the home pages route at their start (its `data`
    // map); empty unless something stores one, and cleared by the router.
    PEXA_PROPERTY(QVariantMap, pendingMessage, setPendingMessage);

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
    Q_PROPERTY(QString arabicCharacters READ arabicCharacters CONSTANT)
    Q_PROPERTY(QObject *windowInstance READ windowInstanceObject CONSTANT)
    // The main view's size, taken at first use and never refreshed.
    Q_PROPERTY(QSizeF appSize READ appSize CONSTANT)
    Q_PROPERTY(double w READ w CONSTANT)
    Q_PROPERTY(double h READ h CONSTANT)

    // Filled by the animation loaders; none before they ran.
    Q_PROPERTY(AnimationInput *cartAnimationInput READ cartAnimationInput NOTIFY cartAnimationInputChanged)
    Q_PROPERTY(QUrl favouriteOnArtboard READ favouriteOnArtboard NOTIFY favouriteArtboardsChanged)
    Q_PROPERTY(QUrl favouriteOffArtboard READ favouriteOffArtboard NOTIFY favouriteArtboardsChanged)

public:
    static Constans &instance();
    static Constans *create(QQmlEngine *, QJSEngine *);

    QString appVersion() const;
    QString systemName() const;
    QString format() const { return QStringLiteral("yyyy/MM/dd"); }
    bool isDesktop() const { return true; }
    bool isMobile() const { return false; }
    // One or more letters of U+0621..U+064A at the start (literal characters,
    // so both QRegularExpression and a QML RegExp read it).
    static QString arabicCharacters();
    static const QRegularExpression &arabicPattern();
    WindowManager &windowInstance() const;
    QObject *windowInstanceObject() const;

    QSizeF appSize() const;
    double w() const { return appSize().width(); }
    double h() const { return appSize().height(); }

    // Large screens are wider than this many logical pixels.
    static constexpr double kLargeScreenWidth = 500;
    Q_INVOKABLE static bool isLargeWidth(double width) { return width > kLargeScreenWidth; }
    // A text size, gap or box: the width over the large- or small-screen divisor.
    Q_INVOKABLE static double bySize(double width, double largeDivisor, double smallDivisor);

    QList<models::home::AddOn> addonsListAddToCart() const;
    void setAddonsListAddToCart(const QList<models::home::AddOn> &addOns);
    QVariantList addonsListAddToCartMaps() const;

    AnimationInput *cartAnimationInput() const { return m_cartAnimationInput; }
    QUrl favouriteOnArtboard() const { return m_favouriteOnArtboard; }
    QUrl favouriteOffArtboard() const { return m_favouriteOffArtboard; }
    // Started once by the root view. Our animations are QML views of our own:
    // the cart's "Pressed" input, and the two heart boards of a course card.
    Q_INVOKABLE void getAriveCart();
    Q_INVOKABLE void getAriveFav();

    // Pauses an embedded in-page player; the desktop video page has none, so
    // this only tells whoever holds a player (nobody yet). Safe at any time.
    Q_INVOKABLE void pauseVimeoVideo();

    // Helpers for pages; each asks for the language when it runs.
    Q_INVOKABLE QString getFont() const;
    Q_INVOKABLE double getLetterSpacing(double x) const;
    Q_INVOKABLE bool isNameArabic(const QString &text) const;
    Q_INVOKABLE double roundDouble(double x) const;
    Q_INVOKABLE QString getLanguage() const;
    // A view count in short: "999", "1.5K", "2.5M" (one decimal, a trailing ".0" dropped).
    Q_INVOKABLE static QString getShortViews(qint64 views);

    // The three chosen category levels and the signed-in user (C++ only).
    models::profile::SelectedSections &sectionData;
    models::profile::SelectedSections &unvData;
    models::profile::SelectedSections &subjectData;
    models::profile::User &userMain;
    // True when one of the three levels has an empty title in the UI language.
    bool anySelectionEmpty() const;

    // Back to the start values (tests).
    void reset();

Q_SIGNALS:
    void addonsListAddToCartChanged();
    void cartAnimationInputChanged();
    void favouriteArtboardsChanged();
    void pauseVideoRequested();

private:
    Constans();
    ~Constans() override;

    struct Lists;
    Lists *m_lists;
    mutable QSizeF m_media;
    AnimationInput *m_cartAnimationInput = nullptr;
    QUrl m_favouriteOnArtboard;
    QUrl m_favouriteOffArtboard;
};

inline Constans &constans() { return Constans::instance(); }

QString getFont();
double getLetterSpacing(double x);
bool isNameArabic(const QString &text);
double roundDouble(double x);
