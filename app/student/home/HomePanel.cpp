#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

// The level bar's taps; the panel below it is the LevelPanel.
void HomeController::attachPanel() { m_panel.attachPanel(); }

void HomeController::showHideThirdLevel() { m_panel.showHideThirdLevel(); }

void HomeController::showHideSearchBar() { m_panel.showHideSearchBar(); }

void HomeController::resetValues() { m_panel.resetValues(); }

void HomeController::onSearchButton() { m_panel.onSearchButton(); }

void HomeController::onSubjectBox() { subjectBoxTap(m_panel); }

bool HomeController::subjectBoxTap(LevelPanel &panel)
{
    if (isLoading())
        return false;
    setTempFirstLevelIndex(firstLevelIndex());
    setTempSecondLevelIndex(secondLevelIndex());
    setTempThirdLevelIndex(thirdLevelIndex());
    if (subjectCount() <= 1)
        return false;
    panel.toggleThirdLevel();
    return true;
}

void HomeController::onSecondLevelBox()
{
    // pickLevels checks the loading flag and copies the provisional indexes itself.
    openLevelPicker(false);
}

bool HomeController::onSubjectTap(int position, int filterType, bool seeAll, bool fromNotes)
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
    onchangeLevelFilter(Levels::level3, position, FilterType(filterType), fromNotes, seeAll);
    return true;
}

int HomeController::subjectCount() const
{
    return LevelPanel::subjectCount(m_sections, firstLevelIndex(), secondLevelIndex());
}

QVariantList HomeController::panelSubjects() const
{
    return LevelPanel::panelSubjects(m_sections, firstLevelIndex(), secondLevelIndex());
}

QVariantMap HomeController::chosenSecondLevel() const
{
    return LevelPanel::chosenSecondLevel(m_sections, firstLevelIndex(), secondLevelIndex());
}

QVariantMap HomeController::chosenSubject() const
{
    return LevelPanel::chosenSubject(m_sections, firstLevelIndex(), secondLevelIndex(), thirdLevelIndex());
}
