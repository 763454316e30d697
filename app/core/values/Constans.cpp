/*
 * Keeps the app-wide state in one object, which C++ reaches through instance() and QML through
 * create(). The constructor links two page indexes and then lets reset() fill in the start values.
 * The category and user members are references into records held outside the object, and the
 * picked add-ons sit behind a pointer. The cart input and heart board URLs stay empty until their
 * loaders run. Language, Arabic and rounding helpers are free functions at the end, to which the
 * members of the same name forward.
 */
#include "core/values/Constans.h"

#include "core/values/Settings.h"
#include "core/utils/Language.h"
#include "core/utils/WindowManager.h"
#include "core/widgets/shared/AppFonts.h"
#include "models/HomeModels.h"
#include "models/UserModels.h"

#include <QFile>
#include <QJSEngine>
#include <cmath>

// Defined here because the header only forward-declares AddOn; this way its users need not include
// the home models.
struct Constans::Lists
{
    QList<models::home::AddOn> addOns;
};

namespace {
// The records behind the reference members; like the instance, never destroyed.
struct Records
{
    models::profile::SelectedSections section{Name{QString(), QString()}, 0};
    models::profile::SelectedSections unv{Name{QString(), QString()}, 0};
    models::profile::SelectedSections subject{Name{QString(), QString()}, 0};
    models::profile::User user{};
};
Records &records()
{
    static auto *r = new Records;
    return *r;
}
} // namespace

// The records and m_lists must exist before reset(), which writes to both. Nothing called from
// here may use instance(), whose static is still being initialised.
Constans::Constans()
    : sectionData(records().section), unvData(records().unv), subjectData(records().subject), userMain(records().user),
      m_lists(new Lists)
{
    // The lecture sections' lectureTabIndex and the lecture page's quizzPage are one value.
    connect(this, &Constans::quizzPageChanged, this, [this] { setLectureTabIndex(quizzPage()); });
    // Together the two connections form a loop, which ends only if a setter emits nothing for an
    // unchanged value.
    connect(this, &Constans::lectureTabIndexChanged, this, [this] { setQuizzPage(lectureTabIndex()); });
    reset();
}
Constans::~Constans() { delete m_lists; }

Constans &Constans::instance()
{
    static auto *c = new Constans;
    return *c;
}

Constans *Constans::create(QQmlEngine *, QJSEngine *)
{
    auto *c = &instance();
    // Without this the QML engine could take ownership and delete the object that C++ code still
    // uses.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

void Constans::reset()
{
    // Read again on each reset, so a changed environment override takes effect here.
    setBaseUrl(Settings::apiRoot());
    setToken({});
    setGuestToken({});
    setDeviceNumber({});
    setRoleId(0);
    setIsLive(false);
    setAfter411Res(false);
    setAfter403Res(false);
    setSavedPassword({});
    setCartCount(0);
    setNotificationCount(0);
    setInstallmentCount(0);
    setPassQuize(0);
    setIsSplash(false);
    setFromHome(false);
    setFromFav(false);
    setFromSearchPage(false);
    setFromSearchPur(false);
    setFromSubscription(false);
    setIsSeeAllteacher(false);
    setSeeAllIsActive(false);
    setSeeAllTitle({});
    setShareApp(false);
    setShareIns(false);
    setAddonsSubCourseToAddCart(false);
    setAddonsPickerOpen(false);
    setAddonsListAddToCart({});
    setPendingMessage({});
    setCurrentCourseId(0);
    setCurrentSubCourseId(0);
    setCurrentLectureId(0);
    setTeacherCourseId(0);
    setTeacherSubCourseId(0);
    setTeacherLectureId(0);
    setChatLectureName({});
    setTeacherTreeFromHome(false);
    setChatOpenedFromNotification(false);
    setLectureTabIndex(0);
    setQuizzPage(0);
    setVideoOpenCancelled(false);
    setSeeAllScrollOffset(0);
    setAddonDialogOpen(false);
    setClosingLecturePage(false);
    for (auto *script :
         {&m_playPipJs, &m_checkPipJs, &m_hidePipButton, &m_progressBarJs, &m_progressBarAlterJs, &m_hideDebugJs,
          &m_replayButtonJs, &m_captionButtonJs, &m_transcriptButtonJs, &m_pauseClickButtonJs, &m_hideProgressBar})
        script->clear();
    setMakerLinkShown({});
    setMakerLinkTitle({});
    setMakerLinkUrl({});
    setUploadBudget(0);
    setMaxQueueUpload(0);
    // Assigning to a reference member overwrites the record behind it and does not rebind it, so
    // other holders of that record see the reset too.
    sectionData = unvData = subjectData = models::profile::SelectedSections{Name{QString(), QString()}, 0};
    userMain = {};
    setIsLargeScreen(true);
    setWindowSize(QSize(1280, 768));
    // An empty size makes the next appSize() call measure again.
    m_media = {};
    if (m_cartAnimationInput) {
        // Deletion waits for the event loop and the pointer is cleared before the signal, so
        // listeners read null while the old object is still alive.
        m_cartAnimationInput->deleteLater();
        m_cartAnimationInput = nullptr;
        Q_EMIT cartAnimationInputChanged();
    }
    if (!m_favouriteOnArtboard.isEmpty() || !m_favouriteOffArtboard.isEmpty()) {
        m_favouriteOnArtboard.clear();
        m_favouriteOffArtboard.clear();
        Q_EMIT favouriteArtboardsChanged();
    }
}

QString Constans::arabicCharacters() { return QStringLiteral("^[\u0621-\u064A]+"); }

const QRegularExpression &Constans::arabicPattern()
{
    static const QRegularExpression re(arabicCharacters());
    return re;
}

WindowManager &Constans::windowInstance() const { return WindowManager::instance(); }
QObject *Constans::windowInstanceObject() const { return &WindowManager::instance(); }

QSizeF Constans::appSize() const
{
    // The first non-empty size is kept, so a later window resize does not change it. With no
    // window, or one without a size yet, windowSize() is used and kept instead.
    if (m_media.isEmpty()) {
        const QQuickWindow *window = WindowManager::instance().window();
        const QSize size = window && !window->size().isEmpty() ? window->size() : windowSize();
        m_media = QSizeF(size);
    }
    return m_media;
}

double Constans::bySize(double width, double largeDivisor, double smallDivisor)
{
    // A width of exactly 500 counts as small. With divisors 64 and 25, a width of 1280 gives 20
    // and a width of 500 also gives 20.
    const double divisor = isLargeWidth(width) ? largeDivisor : smallDivisor;
    // A missing divisor gives no size rather than an infinite one.
    return divisor > 0 ? width / divisor : 0.0;
}

QList<models::home::AddOn> Constans::addonsListAddToCart() const { return m_lists->addOns; }

void Constans::setAddonsListAddToCart(const QList<models::home::AddOn> &addOns)
{
    // Only empty to empty is silent; setting an equal non-empty list still emits.
    if (m_lists->addOns.isEmpty() && addOns.isEmpty())
        return;
    m_lists->addOns = addOns;
    Q_EMIT addonsListAddToCartChanged();
}

QVariantList Constans::addonsListAddToCartMaps() const
{
    // Built anew on each read, so changing the returned list does not alter the stored add-ons.
    QVariantList maps;
    maps.reserve(m_lists->addOns.size());
    for (const auto &addOn : m_lists->addOns)
        maps.append(addOn.toMap());
    return maps;
}

namespace {
const QString kCartAnimation = QStringLiteral(":/qt/qml/Pexa/core/shell/CartAnimation.qml");
const QString kFavouriteOn = QStringLiteral(":/qt/qml/Pexa/core/shell/FavouriteOnBoard.qml");
const QString kFavouriteOff = QStringLiteral(":/qt/qml/Pexa/core/shell/FavouriteOffBoard.qml");
// QFile reads the ":/..." form while QML needs "qrc:/...", hence the prefix. A missing file gives
// an empty URL.
QUrl boardUrl(const QString &path) { return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl(); }
}

void Constans::getAriveCart()
{
    // The cards flip "Pressed"; without the animation there is no input to flip.
    if (m_cartAnimationInput || !QFile::exists(kCartAnimation))
        return;
    m_cartAnimationInput = new AnimationInput(QStringLiteral("Pressed"), this);
    Q_EMIT cartAnimationInputChanged();
}

void Constans::getAriveFav()
{
    const QUrl on = boardUrl(kFavouriteOn);
    const QUrl off = boardUrl(kFavouriteOff);
    // Repeated calls emit nothing unless a board has appeared or gone.
    if (on == m_favouriteOnArtboard && off == m_favouriteOffArtboard)
        return;
    m_favouriteOnArtboard = on;
    m_favouriteOffArtboard = off;
    Q_EMIT favouriteArtboardsChanged();
}

void Constans::pauseVimeoVideo() { Q_EMIT pauseVideoRequested(); }

bool Constans::anySelectionEmpty() const
{
    // Asks for the titles in the current language, so the answer can change with it. After reset()
    // it is true.
    return sectionData.title.translated().isEmpty() || unvData.title.translated().isEmpty()
           || subjectData.title.translated().isEmpty();
}

QString Constans::appVersion() const { return Settings::appVersion(); }
QString Constans::systemName() const { return Settings::systemName(); }
// The leading :: is needed here and below; without it the member would call itself without end.
QString Constans::getFont() const { return ::getFont(); }
double Constans::getLetterSpacing(double x) const { return ::getLetterSpacing(x); }
bool Constans::isNameArabic(const QString &text) const { return ::isNameArabic(text); }

QString Constans::getShortViews(qint64 views)
{
    // A "0", after any dots, that no digit follows: only ever a trailing ".0".
    static const QRegularExpression trailingZero(QStringLiteral("([.]*0)(?!.*\\d)"));
    const auto shortText = [](double quotient, QChar suffix) {
        // QString::number rounds the quotient as written, so 1150 / 1000 gives "1.1".
        QString text = QString::number(quotient, 'f', 1);
        text.remove(trailingZero);
        return text + suffix;
    };
    // Both limits are strict: 1000 stays "1000", 1001 gives "1K", 1000000 gives "1000K" and
    // 2500000 gives "2.5M".
    if (views > 1000000)
        return shortText(double(views) / 1000000.0, QLatin1Char('M'));
    if (views < 1001)
        return QString::number(views);
    return shortText(double(views) / 1000.0, QLatin1Char('K'));
}
double Constans::roundDouble(double x) const { return ::roundDouble(x); }
QString Constans::getLanguage() const { return ::getLanguage(); }

QString getFont() { return appfonts::forLanguage(getLanguage()); }

// Extra spacing would pull joined Arabic letters apart, so "ar" gets 0 whatever x is.
double getLetterSpacing(double x) { return getLanguage() == QLatin1String("ar") ? 0.0 : x; }

// The pattern is anchored at the start, so matching whole text would test only its beginning.
// Going by character finds an Arabic letter anywhere; empty text gives false.
bool isNameArabic(const QString &text)
{
    // Each character alone against the pattern.
    for (const QChar c : text)
        if (Constans::arabicPattern().match(QString(c)).hasMatch())
            return true;
    return false;
}

// 0.125 gives 0.13 and -0.125 gives -0.13. Binary fractions still show: 1.005 * 100 falls just
// below 100.5, so the result is 1.
double roundDouble(double x)
{
    // std::round rounds halves away from zero, as the product is.
    return std::round(x * 100.0) / 100.0;
}
