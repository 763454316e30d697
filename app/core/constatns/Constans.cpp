/*
 * Holds the app-wide values in a single object that C++ reaches through instance() and QML through
 * create(). The selections and the user live in a separate static record block, because the class
 * has only references to them. Free functions beside it choose font and letter spacing by the
 * current language, detect Arabic text and round numbers; the members of the same names forward to
 * them.
 */
#include "core/constatns/Constans.h"

#include "core/constatns/Settings.h"
#include "core/utils/Language.h"
#include "models/UserModels.h"

#include <QJSEngine>
#include <cmath>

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
    // Never deleted, so the references in Constans stay valid even while other statics are
    // destroyed at exit.
    static auto *r = new Records;
    return *r;
}
} // namespace

Constans::Constans()
    : sectionData(records().section), unvData(records().unv), subjectData(records().subject),
      userMain(records().user)
{
    // Runs after the references are bound, which it needs because it assigns through them.
    reset();
}

Constans &Constans::instance()
{
    static auto *c = new Constans;
    return *c;
}

Constans *Constans::create(QQmlEngine *, QJSEngine *)
{
    auto *c = &instance();
    // The object has no parent, and without this the QML engine could take ownership and delete
    // it.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

void Constans::reset()
{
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
    setCurrentCourseId(0);
    // A script property added to the class has to be listed here as well, or it keeps its value
    // over a reset.
    for (auto *script : {&m_playPipJs, &m_checkPipJs, &m_hidePipButton, &m_progressBarJs, &m_progressBarAlterJs,
                         &m_hideDebugJs, &m_replayButtonJs, &m_captionButtonJs, &m_transcriptButtonJs,
                         &m_pauseClickButtonJs, &m_hideProgressBar})
        script->clear();
    setMakerLinkShown({});
    setMakerLinkTitle({});
    setMakerLinkUrl({});
    setUploadBudget(0);
    setMaxQueueUpload(0);
    // Assigns into the records and does not rebind the references, so each level gets its own copy
    // of the empty selection.
    sectionData = unvData = subjectData = models::profile::SelectedSections{Name{QString(), QString()}, 0};
    userMain = {};
    setIsLargeScreen(true);
    setWindowSize(QSize(1280, 768));
}

bool Constans::anySelectionEmpty() const
{
    // Follows the UI language: a title with only an Arabic side counts as empty in English.
    return sectionData.title.translated().isEmpty() || unvData.title.translated().isEmpty()
           || subjectData.title.translated().isEmpty();
}

QString Constans::appVersion() const { return Settings::appVersion(); }
QString Constans::systemName() const { return Settings::systemName(); }
// The leading :: is essential here and in the forwarders below; without it each would call itself.
QString Constans::getFont() const { return ::getFont(); }
double Constans::getLetterSpacing(double x) const { return ::getLetterSpacing(x); }
bool Constans::isNameArabic(const QString &text) const { return ::isNameArabic(text); }
double Constans::roundDouble(double x) const { return ::roundDouble(x); }
QString Constans::getLanguage() const { return ::getLanguage(); }

QString getFont()
{
    return getLanguage() == QLatin1String("ar") ? QStringLiteral("Al-Jazeera") : QStringLiteral("Nunito");
}

// Arabic letters join, and extra spacing would pull them apart.
double getLetterSpacing(double x) { return getLanguage() == QLatin1String("ar") ? 0.0 : x; }

bool isNameArabic(const QString &text)
{
    // One letter between U+0621 and U+064A is enough, so mixed text counts as Arabic. Arabic-Indic
    // digits lie outside the range; empty text gives false.
    for (const QChar c : text)
        if (c.unicode() >= 0x0621 && c.unicode() <= 0x064A)
            return true;
    return false;
}

double roundDouble(double x)
{
    // std::round rounds halves away from zero, as the product is.
    return std::round(x * 100.0) / 100.0;
}
