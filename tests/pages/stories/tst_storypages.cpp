/*
 * Shows the stories strip or the full story pages in a window and checks how taps and elapsed time
 * move the home controller's page index, the stored list of seen groups and the keep-awake
 * requests. Each test sets the page index first and then calls show(), because the pages open on
 * the index they find. Tests that depend on time install a manual clock before that, wait for the
 * image to load and then advance the clock by hand. A group's state is polled, as slots load and
 * unload while the view moves.
 */
#include "Await.h"
#include "FakeScreenAwake.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "student/home/HomeController.h"
#include "student/media/ScreenAwake.h"
#include "student/stories/StoryContents.h"
#include "student/stories/StoryFileCache.h"
#include "student/stories/StoryPages.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

// The stories strip and the story pages in a real window over the stand-in's
// groups (Omar 12, Huda 40, Yousef 41, live 77, Mona 90), in the language of PEXA_TEST_LANG.
class TestStoryPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    HomeController *home = nullptr;
    FakeAwake awake;

    // The window is created anew and the pages are switched on afterwards by a property of its
    // root. A failed QVERIFY leaves this helper but not the calling test.
    void show(bool pages)
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_STORIES_HOST)), QSize(1280, 768)));
        m_page.root()->setProperty("pagesShown", pages);
    }
    // Null until the loader has built the pages, so wait for a group before using the result.
    QObject *pagesState()
    {
        QQuickItem *view = m_page.loaded(QStringLiteral("pagesLoader"));
        return view ? view->property("pages").value<QObject *>() : nullptr;
    }
    QQuickItem *slot(int i) { return m_page.item(QStringLiteral("storyGroupSlot%1").arg(i)); }
    StoryGroupState *group(int i)
    {
        QQuickItem *s = slot(i);
        QQuickItem *item = s ? s->property("item").value<QQuickItem *>() : nullptr;
        return item ? item->property("group").value<StoryGroupState *>() : nullptr;
    }
    // The raw stored text, a bracketed list of group ids such as "[40]".
    QString stored() { return f.storage().getString(QStringLiteral("stories")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    void init()
    {
        QVERIFY(f.init());
        m_lang = PageHarness::lang();
        LanguageStore::instance().setLang(m_lang);
        // The cache is a singleton that outlives a test, so it is cleared to keep one test's files
        // out of the next.
        StoryFileCache::instance().forget();
        // A fresh value resets the counters of inhibits and releases, while the object keeps the
        // address that is registered on the next line.
        awake = FakeAwake{};
        ScreenAwakeBackend::setInstance(&awake);
        home = ControllerRegistry::instance().put(new HomeController);
        PEXA_AWAIT(home->getHome());
        QCOMPARE(home->storyGroupCount(), 5);
    }
    void cleanup()
    {
        // The window closes while the fake is still registered, so a release made by closing pages
        // reaches the fake.
        m_page.reset();
        ScreenAwakeBackend::setInstance(nullptr);
        f.cleanup();
    }

    void theStripOpensTheTappedGroup()
    {
        show(false);
        QQuickItem *row = m_page.item(QStringLiteral("storiesRow"));
        QVERIFY(row);
        QTRY_COMPARE(row->property("count").toInt(), 5);
        m_page.verifyNamedControls();
        QCOMPARE(m_page.itemWithText(m_lang == "ar" ? "هدى ناصر" : "Huda Naser") != nullptr, true);
        if (PageHarness::screenshotsWanted()) {
            // Done for the picture alone, so that the strip has a seen group in it; the checks
            // below do not depend on it.
            home->markStorySeen(40);
            m_page.shot("stories-strip", QRect(0, 0, 1280, 200));
        }
        m_page.click(m_page.itemWithText(m_lang == "ar" ? "يوسف علي" : "Yousef Ali"));
        // Yousef's group is third in the strip, after Omar and Huda, so its index is 2.
        QCOMPARE(home->pageIndex(), 2);
        QCOMPARE(Router::instance().current(), QString(routes::storyPageView));
    }

    void pagesOpenOnTheThirdGroupAndGoBackOne()
    {
        home->setPageIndex(2);
        show(true);
        QTRY_VERIFY(group(2));
        // Just the group on screen is loaded; the slots on both sides stay empty.
        QVERIFY(!group(1) && !group(3));
        QCOMPARE(group(2)->view()->groupId(), 41);
        QCOMPARE(group(2)->items().size(), 2); // no is_live: both files are images
        QCOMPARE(awake.inhibits, 1);
        // The previous area on the first item goes back one group.
        group(2)->view()->previousTapped();
        // The index changes within the tap. The slots follow later, which is why the two checks
        // after it are polled.
        QCOMPARE(home->pageIndex(), 1);
        QTRY_VERIFY(group(1));
        QTRY_VERIFY(!group(2)); // dropped once off screen
        QCOMPARE(group(1)->view()->groupId(), 40);
    }

    void aOneImageGroupIsMarkedOnceAndMovesOn()
    {
        ScopedManualClock clock;
        home->setPageIndex(1);
        show(true);
        QTRY_VERIFY(group(1));
        QCOMPARE(stored(), QStringLiteral("[40]")); // marked as it starts
        auto *image = PageHarness::item(slot(1), QStringLiteral("storyImage"));
        QVERIFY(image);
        // The clock is moved after loading has finished, so the advance below falls in the time
        // the image is on show.
        QTRY_VERIFY(!image->property("loading").toBool());
        if (PageHarness::screenshotsWanted()) {
            // Three seconds leave the image part of the way through for the picture. With the
            // advance below the total is then 9100 ms, and the index must still be 2, so the extra
            // time may not finish the next group as well.
            clock.advance(3000ms);
            m_page.shot("story-viewer");
        }
        clock.advance(6100ms);
        QCOMPARE(home->pageIndex(), 2);
        QCOMPARE(stored(), QStringLiteral("[40]")); // the completion's mark is the same id
        QTRY_VERIFY(group(2));
    }

    void theLastGroupsCompletionCloses()
    {
        ScopedManualClock clock;
        home->setPageIndex(4);
        show(true);
        QTRY_VERIFY(group(4));
        // pagesState() returns a plain QObject, so the signal is named by string. The wait for
        // group 4 comes first because the spy needs an existing object.
        QSignalSpy closed(pagesState(), SIGNAL(closed()));
        auto *image = PageHarness::item(slot(4), QStringLiteral("storyImage"));
        QTRY_VERIFY(!image->property("loading").toBool());
        clock.advance(6100ms);
        QCOMPARE(closed.count(), 1);
        // Index 4 is the last of five groups: its end closes the pages once and leaves the index
        // where it is.
        QCOMPARE(home->pageIndex(), 4);
        QCOMPARE(stored(), QStringLiteral("[90]"));
    }

    void theHeaderOfALiveGroup()
    {
        home->setPageIndex(3);
        show(true);
        QTRY_VERIFY(group(3));
        StoryGroupState *g = group(3);
        QVERIFY(g->live());
        // In a live group the viewer cannot skip ahead by tapping: the gestures are off and the
        // next area is hidden.
        QVERIFY(g->view()->gesturesRemoved());
        QCOMPARE(g->items().size(), 3);
        QCOMPARE(g->items().at(2)->kind(), StoryItem::Image); // is_vimeo 0 in a live group
        QVERIFY(PageHarness::item(slot(3), QStringLiteral("storyLiveMark"))->isVisible());
        QVERIFY(!PageHarness::item(slot(3), QStringLiteral("storyNextArea"))->isVisible());
        QCOMPARE(g->items().at(1)->timeToShow(), 10);
        // A closed subscribe dialog ends that file's preview in the held payload.
        home->endStoryPreview(3, 1);
        // The window is rebuilt but the home controller stays. The second file's time, 10 before,
        // must now read 0 from the controller's data, which shows that the ended preview outlasts
        // the pages.
        m_page.reset();
        show(true);
        QTRY_VERIFY(group(3));
        QCOMPARE(group(3)->items().at(1)->timeToShow(), 0);
    }

    void keepAwakeIsReleasedOnClose()
    {
        home->setPageIndex(0);
        show(true);
        QTRY_VERIFY(group(0));
        QCOMPARE(awake.inhibits, 1);
        QCOMPARE(awake.releases, 0);
        // The pages are switched off while the window stays open, so the release comes from
        // closing the pages and not from tearing down the window. One inhibit must be matched by
        // one release.
        m_page.root()->setProperty("pagesShown", false);
        QTRY_COMPARE(awake.releases, 1);
    }
};

QTEST_MAIN(TestStoryPages)
#include "tst_storypages.moc"
