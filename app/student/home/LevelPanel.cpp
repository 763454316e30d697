/*
 * Runs the panel under the level bar and answers lookups in the category tree. Two flags say which
 * part is up, while panelShown is the direction of the animation; a closing part keeps its flag
 * until the 200 ms fade ends. One timer ends the fade and another closes the panel after 15 s.
 * Callers flip a flag first and then call the matching showHide method, which reads the new value
 * to choose opening or closing.
 */
#include "student/home/LevelPanel.h"

// The level bar and the panel below it: subjects or the search row, the short
// fade and the automatic close, all on the injectable clock.
namespace {
using models::category::DCategory;
using models::category::Sections;

// A one-shot on the clock: the ticker stops itself on its first tick.
std::unique_ptr<Ticker> once(std::chrono::milliseconds after, std::function<void()> fire)
{
    // The callback is built before the ticker exists, so it reaches it through this shared slot,
    // filled in right after creation.
    auto holder = std::make_shared<Ticker *>(nullptr);
    auto ticker = Clock::instance().every(after, [holder, fire = std::move(fire)] {
        if (*holder)
            (*holder)->stop();
        fire();
    });
    *holder = ticker.get();
    // The caller must keep the returned ticker; resetting it is how a pending call is dropped.
    return ticker;
}
} // namespace

LevelPanel::LevelPanel(QObject *parent) : QObject(parent) {}

LevelPanel::~LevelPanel() = default;

void LevelPanel::setShowThirdLevel(bool show)
{
    if (m_showThirdLevel == show)
        return;
    m_showThirdLevel = show;
    Q_EMIT showThirdLevelChanged();
}

void LevelPanel::setShowSearchBar(bool show)
{
    if (m_showSearchBar == show)
        return;
    m_showSearchBar = show;
    Q_EMIT showSearchBarChanged();
}

void LevelPanel::playPanel(bool forward, std::function<void()> done)
{
    // A new run replaces the last one: a reverse cut short never reports its end.
    m_panelAnimationEnd.reset();
    if (m_panelShown != forward) {
        m_panelShown = forward;
        Q_EMIT panelShownChanged();
    }
    // Without a callback no end timer is armed, as when the panel opens.
    if (done)
        m_panelAnimationEnd = once(kPanelAnimation, std::move(done));
}

void LevelPanel::attachPanel() { playPanel(true); }

void LevelPanel::showHideThirdLevel()
{
    m_panelTimer.reset();
    // The flag already holds the wanted state. Closing from open: toggleThirdLevel lowers it, the
    // else branch raises it again for the fade, and the callback lowers it 200 ms later.
    if (showThirdLevel()) {
        playPanel(true);
    } else {
        // Stays up while it fades out.
        setShowThirdLevel(true);
        playPanel(false, [this] { setShowThirdLevel(false); });
    }
    resetValues();
}

void LevelPanel::close()
{
    m_panelTimer.reset();
    // The flags drop before the animation starts, so playPanel needs no end callback; it also
    // cancels a fade end still pending.
    setShowThirdLevel(false);
    setShowSearchBar(false);
    playPanel(false);
}

void LevelPanel::showHideSearchBar()
{
    m_panelTimer.reset();
    if (showSearchBar()) {
        playPanel(true);
    } else {
        setShowSearchBar(true);
        playPanel(false, [this] { setShowSearchBar(false); });
    }
    resetValues();
}

void LevelPanel::onSearchButton()
{
    // The subjects go at once, without a fade, since both parts share one panel.
    setShowThirdLevel(false);
    setShowSearchBar(!showSearchBar());
    showHideSearchBar();
}

void LevelPanel::toggleThirdLevel()
{
    setShowSearchBar(false);
    setShowThirdLevel(!showThirdLevel());
    showHideThirdLevel();
}

void LevelPanel::resetValues()
{
    // Replacing the timer restarts the count: a call 10 s after the last one moves the close to 25
    // s after the first.
    m_panelTimer = once(kPanelAutoClose, [this] {
        // Nothing is up, so there is nothing to fade.
        if (!showThirdLevel() && !showSearchBar())
            return;
        playPanel(false, [this] {
            setShowThirdLevel(false);
            setShowSearchBar(false);
        });
    });
}

void LevelPanel::searchInUse()
{
    // Not while it fades out: that close was asked for.
    if (showSearchBar() && panelShown() && panelTimerArmed())
        resetValues();
}

const DCategory *LevelPanel::chosenSecond(const QList<Sections> &sections, int first, int second)
{
    if (first < 0 || first >= sections.size())
        return nullptr;
    const auto &seconds = sections[first].secondCategories;
    // The pointer leads into the caller's list and is valid only while that list stays unchanged.
    return second >= 0 && second < seconds.size() ? &seconds[second] : nullptr;
}

int LevelPanel::subjectCount(const QList<Sections> &sections, int first, int secondIndex)
{
    const DCategory *second = chosenSecond(sections, first, secondIndex);
    // A level outside the tree and one without a subject list both count 0.
    return second && second->thirdCategories ? int(second->thirdCategories->size()) : 0;
}

QVariantList LevelPanel::panelSubjects(const QList<Sections> &sections, int first, int secondIndex)
{
    QVariantList out;
    const DCategory *second = chosenSecond(sections, first, secondIndex);
    if (second && second->thirdCategories)
        for (const auto &t : *second->thirdCategories)
            out.append(t.toMap());
    return out;
}

QVariantMap LevelPanel::chosenSecondLevel(const QList<Sections> &sections, int first, int secondIndex)
{
    const DCategory *second = chosenSecond(sections, first, secondIndex);
    // Past this check first is known to be in range, so the parent lookup below needs no test of
    // its own.
    if (!second)
        return {};
    QVariantMap m = second->toMap();
    // The box picks its font by the level above.
    m.insert(QStringLiteral("parentName"), sections[first].name.translated());
    return m;
}

QVariantMap LevelPanel::chosenSubject(const QList<Sections> &sections, int first, int secondIndex, int third)
{
    const DCategory *second = chosenSecond(sections, first, secondIndex);
    if (!second || !second->thirdCategories)
        return {};
    // The subject position may not fit the chosen level, so it is checked against this list.
    if (third < 0 || third >= second->thirdCategories->size())
        return {};
    QVariantMap m = second->thirdCategories->at(third).toMap();
    m.insert(QStringLiteral("parentName"), second->name.translated());
    return m;
}
