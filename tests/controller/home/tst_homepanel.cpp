#include "StandInFixture.h"

#include "core/time/Clock.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
models::category::DCategory category(qint64 id)
{
    models::category::DCategory c;
    c.id = id;
    c.name = Name{QStringLiteral("م %1").arg(id), QStringLiteral("L %1").arg(id)};
    return c;
}

// One section, one university with `subjects` subjects.
QList<models::category::Sections> tree(int subjects)
{
    // The university has id 101 and the subjects count up from 200, so tree(3) holds 200, 201 and
    // 202. A subject's id is therefore its strip index plus 200, which the tap test relies on.
    auto second = category(101);
    QList<models::category::DCategory> thirds;
    for (int i = 0; i < subjects; ++i)
        thirds.append(category(200 + i));
    second.thirdCategories = thirds;
    models::category::Sections s;
    s.id = 1;
    s.name = Name{QStringLiteral("جامعة"), QStringLiteral("University")};
    s.secondCategories = {second};
    return {s};
}
} // namespace

// The level panel on the injected clock: the auto-close, the switch between
// subjects and search, the subject taps by the strip's length, an empty tree.
class TestHomePanel : public QObject
{
    Q_OBJECT
    StandInFixture f;
    HomeController *home = nullptr;

    // Loading goes off only after the tree is in place. Tests of the loading state turn it back on
    // afterwards.
    void loaded(int subjects)
    {
        home->setSections(tree(subjects));
        home->setIsLoading(false);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    // Runs before each test and each data row, so no panel state carries over. The pointer is
    // borrowed: the controller is registered with the registry and home only refers to it.
    void init()
    {
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        home = nullptr;
        f.cleanup();
    }

    void closesFifteenSecondsAfterTheLastOpenOrClose()
    {
        ScopedManualClock clock;
        loaded(3);
        home->attachPanel();
        // The spy starts before the panel opens, so the later count of 0 covers the opening as
        // well as the switch: neither changes panelShown.
        QSignalSpy fades(home, &HomeController::panelShownChanged);
        home->onSubjectBox();
        QVERIFY(home->showThirdLevel());
        QVERIFY(home->panelTimerArmed());
        clock.advance(14s);
        QVERIFY(home->showThirdLevel());
        // Search while the subjects are open: the content switches without a fade.
        home->onSearchButton();
        QVERIFY(!home->showThirdLevel());
        QVERIFY(home->showSearchBar());
        QCOMPARE(fades.size(), 0);
        // Now 28 s after the opening but 14 s after the switch to search. A timer still counting
        // from the opening would have closed the panel at 15 s.
        clock.advance(14s);
        QVERIFY(home->showSearchBar()); // re-armed by the switch
        clock.advance(1s);
        // Fading out, still visible until the fade ends.
        QVERIFY(!home->panelShown());
        QVERIFY(home->showSearchBar());
        // The content is dropped only when the fade has run its full length, so the test steps the
        // clock by the controller's own constant and stays right if the duration changes.
        clock.advance(HomeController::kPanelAnimation);
        QVERIFY(!home->showSearchBar());
        QVERIFY(!home->showThirdLevel());
    }

    // A click or a key in the open search row counts from then; the subjects
    // and a row already fading out do not.
    void theSearchRowInUseStaysUp()
    {
        ScopedManualClock clock;
        loaded(3);
        home->attachPanel();
        home->levelPanel().searchInUse(); // closed: nothing armed
        QVERIFY(!home->panelTimerArmed());
        home->onSearchButton();
        clock.advance(14s);
        home->levelPanel().searchInUse();
        // 28 s since the search row opened, 14 s since it was last used: still up. One more second
        // completes the fifteen and starts the fade.
        clock.advance(14s);
        QVERIFY(home->showSearchBar());
        QVERIFY(home->panelShown());
        clock.advance(1s + HomeController::kPanelAnimation);
        QVERIFY(!home->showSearchBar());

        home->onSubjectBox();
        clock.advance(14s);
        // Use of the search row is reported while the subjects are open. It must not restart their
        // countdown, so they are gone at 15 s plus the fade.
        home->levelPanel().searchInUse();
        clock.advance(1s + HomeController::kPanelAnimation);
        QVERIFY(!home->showThirdLevel());

        home->onSearchButton();
        home->onSearchButton(); // close: it fades
        home->levelPanel().searchInUse();
        clock.advance(HomeController::kPanelAnimation);
        QVERIFY(!home->showSearchBar());
        // A full timer period more, to catch a countdown or a reopening that the late searchInUse
        // call might have left behind.
        clock.advance(15s);
        QVERIFY(!home->showSearchBar());
    }

    void closingFadesThenDrops()
    {
        ScopedManualClock clock;
        loaded(3);
        home->onSubjectBox();
        clock.advance(5s);
        home->onSubjectBox(); // close
        // Closing by hand leaves the content up for the fade, while panelShown is already false.
        QVERIFY(home->showThirdLevel());
        QVERIFY(!home->panelShown());
        clock.advance(HomeController::kPanelAnimation);
        QVERIFY(!home->showThirdLevel());
        // Opened again, it plays forward.
        home->onSubjectBox();
        QVERIFY(home->showThirdLevel());
        QVERIFY(home->panelShown());
    }

    void theCurrentSubjectKeepsThePanelOpen()
    {
        ScopedManualClock clock;
        loaded(3);
        home->onSubjectBox();
        // The tap on the subject already chosen returns false, keeps the panel open and sends no
        // request.
        QVERIFY(!home->onSubjectTap(home->thirdLevelIndex()));
        QVERIFY(home->showThirdLevel());
        QCOMPARE(f.requestsTo("home").size(), 0);
        // Another subject commits and closes at once.
        QVERIFY(home->onSubjectTap(2));
        QVERIFY(!home->showThirdLevel());
        // Index 2 in a strip of three is id 200 + 2 = 202.
        QCOMPARE(constans().subjectData.id.value_or(0), 202);
        // The request goes out asynchronously, so the check polls until the server has seen it.
        QTRY_COMPARE(f.requestsTo("home").size(), 1);
    }

    void shortStripsWaitForTheReload_data()
    {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<bool>("applies");
        // The limit lies between three and four subjects: up to three, a tap during loading is
        // refused and the index stays 0; with four it applies and the index becomes 1.
        QTest::newRow("two") << 2 << false;
        QTest::newRow("three") << 3 << false;
        QTest::newRow("four") << 4 << true;
    }
    void shortStripsWaitForTheReload()
    {
        QFETCH(int, subjects);
        QFETCH(bool, applies);
        loaded(subjects);
        home->setIsLoading(true);
        QCOMPARE(home->onSubjectTap(1), applies);
        QCOMPARE(home->thirdLevelIndex(), applies ? 1 : 0);
    }

    void oneSubjectOrNoneOpensNothing_data()
    {
        QTest::addColumn<int>("subjects");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }
    void oneSubjectOrNoneOpensNothing()
    {
        QFETCH(int, subjects);
        loaded(subjects);
        home->onSubjectBox();
        QVERIFY(!home->showThirdLevel());
        // The box must not arm the timer either, or a countdown would run for a panel that never
        // opened.
        QVERIFY(!home->panelTimerArmed());
    }

    void anEmptyTreeOrAStrayIndexIsInert()
    {
        home->setSections({});
        home->setIsLoading(false);
        home->onSubjectBox();
        QVERIFY(!home->showThirdLevel());
        QVERIFY(!home->onSubjectTap(0));
        QVERIFY(home->chosenSecondLevel().isEmpty());
        QVERIFY(home->panelSubjects().isEmpty());
        // A position the tree does not hold.
        loaded(3);
        // The tree holds a single university at index 0, so 4 is out of range. Lookups must then
        // give empty results, and taps must do nothing and send no request.
        home->setSecondLevelIndex(4);
        QVERIFY(home->chosenSecondLevel().isEmpty());
        QVERIFY(home->chosenSubject().isEmpty());
        home->onSubjectBox();
        QVERIFY(!home->showThirdLevel());
        QVERIFY(!home->onSubjectTap(1));
        QCOMPARE(f.requestsTo("home").size(), 0);
    }

    void levelBoxesIgnoreTapsWhileLoading()
    {
        loaded(3);
        home->setIsLoading(true);
        home->onSubjectBox();
        QVERIFY(!home->showThirdLevel());
    }
};

QTEST_MAIN(TestHomePanel)
#include "tst_homepanel.moc"
