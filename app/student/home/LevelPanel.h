#pragma once

#include "core/time/Clock.h"
#include "models/CategoryModels.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>

// The panel below the home level bar: the subjects or the search row, which of
// them is up, its short fade and the automatic close, all on the injectable
// clock. HomeController shows it under its own names; the reads of the chosen
// levels take the category tree and the positions in it.
class LevelPanel : public QObject
{
    Q_OBJECT

public:
    // The panel's fade and slide.
    static constexpr std::chrono::milliseconds kPanelAnimation{200};
    static constexpr std::chrono::seconds kPanelAutoClose{15};

    explicit LevelPanel(QObject *parent = nullptr);
    ~LevelPanel() override;

    // The animation target: true while it shows (or fades in), false while it fades out.
    bool panelShown() const { return m_panelShown; }
    // The subjects part and the search row; each stays up while it fades out.
    bool showThirdLevel() const { return m_showThirdLevel; }
    void setShowThirdLevel(bool show);
    bool showSearchBar() const { return m_showSearchBar; }
    void setShowSearchBar(bool show);

    // The panel was created: it plays forward once.
    void attachPanel();
    // Each animates the panel after the caller flipped its flag, then re-arms the auto-close.
    void showHideThirdLevel();
    void showHideSearchBar();
    // Arms the 15 s auto-close.
    void resetValues();
    // A click or a key in the open search row: the auto-close counts from now,
    // so the row never closes under the student's hands.
    void searchInUse();
    // The bar's search button: the subjects drop, the search row flips.
    void onSearchButton();
    // The subject box with more than one subject: the search row drops, the subjects flip.
    void toggleThirdLevel();
    // Both flags down at once and the panel played backwards (a page on top came back).
    void close();
    bool panelTimerArmed() const { return m_panelTimer != nullptr && m_panelTimer->isActive(); }

    // The chosen second level of the tree; null when the positions are outside it.
    static const models::category::DCategory *chosenSecond(const QList<models::category::Sections> &sections, int first,
                                                           int second);
    // The subjects of the chosen second level; empty when the tree does not hold it.
    static QVariantList panelSubjects(const QList<models::category::Sections> &sections, int first, int second);
    static int subjectCount(const QList<models::category::Sections> &sections, int first, int second);
    // The chosen level's record with `parentName`, the name of the level above
    // (the box picks its font by it); empty outside the tree.
    static QVariantMap chosenSecondLevel(const QList<models::category::Sections> &sections, int first, int second);
    static QVariantMap chosenSubject(const QList<models::category::Sections> &sections, int first, int second,
                                     int third);

Q_SIGNALS:
    void panelShownChanged();
    void showThirdLevelChanged();
    void showSearchBarChanged();

private:
    void playPanel(bool forward, std::function<void()> done = {});

    bool m_panelShown = false;
    bool m_showThirdLevel = false;
    bool m_showSearchBar = false;
    std::unique_ptr<Ticker> m_panelTimer;
    std::unique_ptr<Ticker> m_panelAnimationEnd;
};
