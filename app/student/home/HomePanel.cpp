#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

// The level bar and the panel below it: subjects or the search row, the short
// fade and the automatic close, all on the injectable clock.
namespace {
using models::category::DCategory;
using models::category::Sections;

const DCategory *chosenSecond(const QList<Sections> &sections, int first, int second)
{
    if (first < 0 || first >= sections.size())
        return nullptr;
    const auto &seconds = sections[first].secondCategories;
    return second >= 0 && second < seconds.size() ? &seconds[second] : nullptr;
}

// A one-shot on the clock: the ticker stops itself on its first tick.
std::unique_ptr<Ticker> once(std::chrono::milliseconds after, std::function<void()> fire)
{
    auto holder = std::make_shared<Ticker *>(nullptr);
    auto ticker = Clock::instance().every(after, [holder, fire = std::move(fire)] {
        if (*holder)
            (*holder)->stop();
        fire();
    });
    *holder = ticker.get();
    return ticker;
}
} // namespace

void HomeController::playPanel(bool forward, std::function<void()> done)
{
    // A new run replaces the last one: a reverse cut short never reports its end.
    m_panelAnimationEnd.reset();
    if (m_panelShown != forward) {
        m_panelShown = forward;
        Q_EMIT panelShownChanged();
    }
    if (done)
        m_panelAnimationEnd = once(kPanelAnimation, std::move(done));
}

void HomeController::attachPanel() { playPanel(true); }

void HomeController::showHideThirdLevel()
{
    m_panelTimer.reset();
    if (showThirdLevel()) {
        playPanel(true);
    } else {
        // Stays up while it fades out.
        setShowThirdLevel(true);
        playPanel(false, [this] { setShowThirdLevel(false); });
    }
    resetValues();
}

void HomeController::showHideSearchBar()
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

void HomeController::resetValues()
{
    m_panelTimer = once(kPanelAutoClose, [this] {
        if (!showThirdLevel() && !showSearchBar())
            return;
        playPanel(false, [this] {
            setShowThirdLevel(false);
            setShowSearchBar(false);
        });
    });
}

void HomeController::onSearchButton()
{
    setShowThirdLevel(false);
    setShowSearchBar(!showSearchBar());
    showHideSearchBar();
}

void HomeController::onSubjectBox()
{
    if (isLoading())
        return;
    setTempFirstLevelIndex(firstLevelIndex());
    setTempSecondLevelIndex(secondLevelIndex());
    setTempThirdLevelIndex(thirdLevelIndex());
    if (subjectCount() <= 1)
        return;
    setShowSearchBar(false);
    setShowThirdLevel(!showThirdLevel());
    showHideThirdLevel();
}

void HomeController::onSecondLevelBox()
{
    // pickLevels checks the loading flag and copies the provisional indexes itself.
    openLevelPicker(false);
}

bool HomeController::onSubjectTap(int position, int filterType, bool seeAll)
{
    const int n = subjectCount();
    // An empty tree or a position outside it: nothing to commit.
    if (position < 0 || position >= n || n <= 1)
        return false;
    // A short strip waits for the reload; a long one does not.
    if (n <= 3 && isLoading())
        return false;
    // The current subject stays; the panel stays open.
    if (filterType < 0 || filterType > 2 || position == thirdLevelIndex())
        return false;
    onchangeLevelFilter(Levels::level3, position, FilterType(filterType), false, seeAll);
    return true;
}

int HomeController::subjectCount() const
{
    const DCategory *second = chosenSecond(m_sections, firstLevelIndex(), secondLevelIndex());
    return second && second->thirdCategories ? int(second->thirdCategories->size()) : 0;
}

QVariantList HomeController::panelSubjects() const
{
    QVariantList out;
    const DCategory *second = chosenSecond(m_sections, firstLevelIndex(), secondLevelIndex());
    if (second && second->thirdCategories)
        for (const auto &t : *second->thirdCategories)
            out.append(t.toMap());
    return out;
}

QVariantMap HomeController::chosenSecondLevel() const
{
    const DCategory *second = chosenSecond(m_sections, firstLevelIndex(), secondLevelIndex());
    if (!second)
        return {};
    QVariantMap m = second->toMap();
    // The box picks its font by the level above.
    m.insert(QStringLiteral("parentName"), m_sections[firstLevelIndex()].name.translated());
    return m;
}

QVariantMap HomeController::chosenSubject() const
{
    const DCategory *second = chosenSecond(m_sections, firstLevelIndex(), secondLevelIndex());
    if (!second || !second->thirdCategories)
        return {};
    const int third = thirdLevelIndex();
    if (third < 0 || third >= second->thirdCategories->size())
        return {};
    QVariantMap m = second->thirdCategories->at(third).toMap();
    m.insert(QStringLiteral("parentName"), second->name.translated());
    return m;
}
