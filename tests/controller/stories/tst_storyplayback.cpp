/*
 * Plays groups of stories without real waiting: time passes only through advance(), so positions
 * and limits can be checked to the millisecond. A test steers through the controller (next,
 * previous) or through the view's presses, taps and drags, then reads the view's index and
 * progress, the fake host and the signal spies. The remaining tests call static helpers of
 * StoryViewState and StoryGroupState directly with tables of input and result.
 */
#include "core/time/Clock.h"
#include "models/HomeModels.h"
#include "student/stories/StoryController.h"
#include "student/stories/StoryItem.h"
#include "student/stories/StoryPages.h"
#include "student/stories/StoryView.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Stands in for the page that holds the groups. A page set by the view is returned by pageIndex()
// and can be read in `page`; `seenCalls` keeps the ids in call order, repeats included.
struct FakeHost : StoryHost
{
    int page = 0;
    int groups = 1;
    QList<int> seenCalls;
    int pageIndex() const override { return page; }
    void setPageIndex(int index) override { page = index; }
    int groupCount() const override { return groups; }
    void changeStorySeenStatus(int id) override { seenCalls.append(id); }
};

// One viewer of `n` image items of 6 s (group 7) on the manual clock, without contents.
struct Viewer
{
    // The first member on purpose: members are built in this order and destroyed in reverse, so
    // the manual clock is there before the controller and view and goes after them.
    ScopedManualClock clock;
    StoryController controller;
    StoryPager pager;
    QList<StoryItem *> items;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::unique_ptr<StoryViewState> view;
    // Declared after the view and pager they listen to, so they are destroyed first.
    std::unique_ptr<QSignalSpy> completed, moves, closes, swipes;

    explicit Viewer(int n, int groups = 1, int page = 0)
    {
        for (int i = 0; i < n; ++i)
            items.append(StoryItem::pageImage(&controller, 6s,
                                              QUrl(QStringLiteral("https://example.test/%1.png").arg(i)), &controller));
        host->groups = groups;
        host->page = page;
        view = std::make_unique<StoryViewState>(&controller, 7, false, &pager, items);
        // Host and spies must be attached before start(): a group of one item is marked as watched
        // right then, and a host set later would miss it.
        view->setHost(host);
        completed = std::make_unique<QSignalSpy>(view.get(), &StoryViewState::completed);
        moves = std::make_unique<QSignalSpy>(&pager, &StoryPager::moveRequested);
        closes = std::make_unique<QSignalSpy>(&pager, &StoryPager::closeRequested);
        swipes = std::make_unique<QSignalSpy>(view.get(), &StoryViewState::verticalSwipe);
        view->start();
    }
    void advance(std::chrono::milliseconds ms) { clock.advance(ms); }
    // 7 is the group id given to the view above.
    bool watched() const { return host->seenCalls.contains(7); }
};
} // namespace

// The viewer's playback on the manual clock: watched marks, skipping, holds,
// drags, the group paging at the edges and the bars.
class TestStoryPlayback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lateListenerHearsTheLastState()
    {
        StoryController c;
        QList<StoryController::PlaybackState> heard;
        QObject context;
        c.listen(&context, [&](StoryController::PlaybackState s) { heard << s; });
        // Nothing has been sent yet, so there is no last state to pass on.
        QVERIFY(heard.isEmpty());
        c.pause();
        QList<StoryController::PlaybackState> late;
        c.listen(&context, [&](StoryController::PlaybackState s) { late << s; });
        // The listener is called from within listen() with the state sent before it was added.
        QCOMPARE(late, QList<StoryController::PlaybackState>{StoryController::Pause});
        c.play();
        // Two entries only: adding the late listener did not send Pause to the first one again.
        // The parentheses keep the macro from splitting at the comma.
        QCOMPARE(heard, (QList<StoryController::PlaybackState>{StoryController::Pause, StoryController::Play}));
    }

    void watchedMarks_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("playedMs");
        QTest::addColumn<bool>("watched");
        // A group counts as watched when its last item starts, not when it ends. With items of 6
        // s, 6100 ms is 100 ms into the second and 12100 ms is 100 ms into the third. A single
        // item is the last one from the start.
        QTest::newRow("one item: at start") << 1 << 0 << true;
        QTest::newRow("three: first playing") << 3 << 100 << false;
        QTest::newRow("three: second playing") << 3 << 6100 << false;
        QTest::newRow("three: last started") << 3 << 12100 << true;
    }
    void watchedMarks()
    {
        QFETCH(int, items);
        QFETCH(int, playedMs);
        QFETCH(bool, watched);
        Viewer v(items);
        v.advance(std::chrono::milliseconds(playedMs));
        QCOMPARE(v.watched(), watched);
        // Watched and completed are separate: the last item has begun but not run out.
        QCOMPARE(v.completed->count(), 0);
    }

    void itemsPlayOutAndTheGroupCompletes()
    {
        Viewer v(2);
        QCOMPARE(v.view->currentIndex(), 0);
        v.advance(3000ms);
        // 3000 of 6000 ms.
        QCOMPARE(v.view->progress(), 0.5);
        v.advance(3000ms);
        QCOMPARE(v.view->currentIndex(), 1);
        QVERIFY(v.items[0]->shown());
        v.advance(6000ms);
        QCOMPARE(v.completed->count(), 1);
        // No item is current once all have played, yet displayItem() stays on the last one, so the
        // viewer still has something to show.
        QCOMPARE(v.view->currentIndex(), -1);
        QCOMPARE(v.view->displayItem(), v.items[1]);
        QCOMPARE(v.controller.last(), StoryController::Pause);
        v.advance(20000ms);
        QCOMPARE(v.completed->count(), 1); // no repeat
    }

    void nextOnTheLastItemEndsWithin10ms()
    {
        Viewer v(2);
        v.controller.next();
        QCOMPARE(v.view->currentIndex(), 1);
        v.advance(1000ms);
        // On an item that is not the last, next() moves on at once, as above. On the last one it
        // finishes the item over 10 ms of clock time: nothing after 9 ms, completed after 1 ms
        // more.
        v.controller.next();
        v.advance(9ms);
        QCOMPARE(v.completed->count(), 0);
        v.advance(1ms);
        QCOMPARE(v.completed->count(), 1);
        QCOMPARE(v.view->progress(), 1.0);
    }

    void previous_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("playedMs");
        QTest::addColumn<int>("current");
        // With 6 s per item, 2000 ms is in the first item and 8000 ms in the second. 19000 ms is
        // past the 18000 ms of all three, so the step goes from the last item, 2, to 1. A single
        // item that has played out has none before it and starts over.
        QTest::newRow("first item restarts") << 3 << 2000 << 0;
        QTest::newRow("second item: back to the first") << 3 << 8000 << 0;
        QTest::newRow("all shown: the one before the last") << 3 << 19000 << 1;
        QTest::newRow("one item, shown: restarts it") << 1 << 7000 << 0;
    }
    void previous()
    {
        QFETCH(int, items);
        QFETCH(int, playedMs);
        QFETCH(int, current);
        Viewer v(items);
        v.advance(std::chrono::milliseconds(playedMs));
        v.controller.previous();
        QCOMPARE(v.view->currentIndex(), current);
        QCOMPARE(v.view->progress(), 0.0);
        // Items after the new current one lose their mark too: in the row with all three shown,
        // both 1 and 2 must play again.
        for (int i = current; i < items; ++i)
            QVERIFY(!v.items[i]->shown());
        v.advance(3000ms);
        QCOMPARE(v.view->progress(), 0.5); // playing again
    }

    void pressAgainstTap_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<int>("current");
        QTest::addColumn<double>("progressAfter");
        // Each row plays 1500 of 6000 ms, 0.25, before the press. After 600 ms of holding, the
        // same item goes on to 3000 ms, 0.5. After 200 ms, item 1 starts from zero and stands at
        // 1500 ms, 0.25.
        QTest::newRow("600 ms press resumes") << 600 << 0 << 0.5;
        QTest::newRow("200 ms tap skips") << 200 << 1 << 0.25;
    }
    void pressAgainstTap()
    {
        QFETCH(int, heldMs);
        QFETCH(int, current);
        QFETCH(double, progressAfter);
        Viewer v(3);
        v.advance(1500ms);
        v.view->nextPressed();
        v.advance(std::chrono::milliseconds(heldMs));
        // True for both rows: whether it was a tap or a hold is settled only at the release.
        QCOMPARE(v.view->progress(), 0.25); // held: the bar stands
        v.view->nextReleased();
        QCOMPARE(v.view->currentIndex(), current);
        v.advance(1500ms);
        QCOMPARE(v.view->progress(), progressAfter);
    }

    void tapsAtTheEdgesMoveTheGroups_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("movedTo"); // -1: the viewer closes
        // Pages count from 0, so in five groups page 4 is the last. The viewer has a single item,
        // which is both first and last, so either tap leaves the group.
        QTest::newRow("next, last item of a middle group") << true << 5 << 2 << 3;
        QTest::newRow("next, last item of the last group") << true << 5 << 4 << -1;
        QTest::newRow("previous, first item of the second group") << false << 5 << 1 << 0;
        QTest::newRow("previous, first item of the first group") << false << 5 << 0 << -1;
    }
    void tapsAtTheEdgesMoveTheGroups()
    {
        QFETCH(bool, wide);
        QFETCH(int, groups);
        QFETCH(int, page);
        QFETCH(int, movedTo);
        Viewer v(1, groups, page);
        v.advance(1000ms);
        if (wide) {
            v.view->nextPressed();
            // 100 ms is short enough to count as a tap, see pressAgainstTap().
            v.advance(100ms);
            v.view->nextReleased();
        } else {
            v.view->previousTapped();
        }
        if (movedTo < 0) {
            QCOMPARE(v.closes->count(), 1);
            QCOMPARE(v.moves->count(), 0);
            // Closing must leave the host's page alone.
            QCOMPARE(v.host->page, page);
        } else {
            QCOMPARE(v.closes->count(), 0);
            QCOMPARE(v.moves->count(), 1);
            QCOMPARE(v.moves->at(0).at(0).toInt(), movedTo);
            QCOMPARE(v.moves->at(0).at(1).toInt(), 500);
            // The host already has the new page, in addition to the signal that asks the pager to
            // move.
            QCOMPARE(v.host->page, movedTo);
        }
    }

    void verticalDrags_data()
    {
        QTest::addColumn<QList<qreal>>("deltas");
        QTest::addColumn<int>("reported"); // -1: nothing
        // The deltas add up to 11 downwards, yet nothing is reported, because the last one turns
        // back. The net distance alone does not decide.
        QTest::newRow("down then up") << QList<qreal>{6, 8, -3} << -1;
        QTest::newRow("straight down") << QList<qreal>{6, 8, 2} << int(StoryViewState::Down);
        QTest::newRow("straight up") << QList<qreal>{-6, -1} << int(StoryViewState::Up);
    }
    void verticalDrags()
    {
        QFETCH(QList<qreal>, deltas);
        QFETCH(int, reported);
        Viewer v(2);
        v.advance(1000ms);
        v.view->dragStarted();
        for (qreal d : deltas)
            v.view->dragUpdated(d);
        // Holds the drag for a while to show that the pause lasts until the release.
        v.advance(700ms);
        QCOMPARE(v.controller.last(), StoryController::Pause);
        v.view->dragEnded();
        QCOMPARE(v.controller.last(), StoryController::Play);
        QCOMPARE(v.view->currentIndex(), 0); // a drag never skips
        if (reported < 0) {
            QCOMPARE(v.swipes->count(), 0);
        } else {
            QCOMPARE(v.swipes->count(), 1);
            QCOMPARE(v.swipes->at(0).at(0).toInt(), reported);
        }
    }

    void gaps_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("gap");
        // The rows sit on both sides of each limit: 10 items still get 4, 11 to 15 get 2, and 16
        // get 1.
        QTest::newRow("10") << 10 << 4;
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("16") << 16 << 1;
    }
    void gaps()
    {
        QFETCH(int, items);
        QFETCH(int, gap);
        QCOMPARE(StoryViewState::gapFor(items), gap);
    }

    void halfPlayedBarFillsFromTheReadingStart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qreal>("left");
        // For a bar of width 100 and a share of 0.5 the filled part is 50 wide. Arabic starts at
        // the right edge, so it covers 50 to 100; English covers 0 to 50.
        QTest::newRow("Arabic: right half") << "ar" << 50.0;
        QTest::newRow("English: left half") << "en" << 0.0;
    }
    void halfPlayedBarFillsFromTheReadingStart()
    {
        QFETCH(QString, language);
        QFETCH(qreal, left);
        Viewer v(2);
        v.advance(3000ms);
        const qreal share = v.view->progress();
        QCOMPARE(share, 0.5);
        QCOMPARE(StoryViewState::fillLeft(100, share, language), left);
        QCOMPARE(StoryViewState::fillLeft(100, share, language) + 100 * share, left + 50);
    }

    void parseDuration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micros");
        // Fields count from the right: seconds, minutes, hours. 1:02:03.5 is 3600 + 120 + 3.5 =
        // 3723.5 s, and a lone 75 is 75 seconds, more than a minute field would hold.
        QTest::newRow("1:02:03.5") << "1:02:03.5" << qint64(3723500000);
        QTest::newRow("75") << "75" << qint64(75000000);
        QTest::newRow("2:30") << "2:30" << qint64(150000000);
        QTest::newRow("00:01:30.5") << "00:01:30.5" << qint64(90500000);
        QTest::newRow("1:00:00") << "1:00:00" << qint64(3600000000);
    }
    void parseDuration()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micros);
        QCOMPARE(StoryGroupState::parseDuration(text).count(), micros);
    }

    void fileRules_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("seconds");
        // In a live group the file's is_vimeo decides: 1 gives a Live item of 24 hours, 0 an image
        // of 6 s even though is_video and a duration are set. Only with is_live 0 does is_video
        // choose, and a video then takes its own duration.
        QTest::newRow("live group, host page")
            << R"({"is_live":1})"
            << R"({"is_video":1,"is_vimeo":1})" << int(StoryItem::Live) << qint64(24 * 3600);
        QTest::newRow("live group, is_vimeo 0: a 6 s image")
            << R"({"is_live":1})"
            << R"({"is_video":1,"is_vimeo":0,"duration":"00:00:40"})" << int(StoryItem::Image) << qint64(6);
        // A missing is_live is not the same as 0: the same file counts as a video in the next row.
        QTest::newRow("no is_live: images")
            << R"({})"
            << R"({"is_video":1,"duration":"00:00:40"})" << int(StoryItem::Image) << qint64(6);
        QTest::newRow("non-live video: its duration")
            << R"({"is_live":0})"
            << R"({"is_video":1,"duration":"00:00:40"})" << int(StoryItem::Video) << qint64(40);
        QTest::newRow("non-live image") << R"({"is_live":0})"
                                        << R"({"is_video":0})" << int(StoryItem::Image) << qint64(6);
    }
    void fileRules()
    {
        QFETCH(QString, group);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(qint64, seconds);
        // Read from JSON text instead of built in code, so a missing key really is missing.
        const auto g = models::readBytes<models::home::StoryModel>(group.toUtf8());
        const auto f = models::readBytes<models::home::StoryItemModel>(file.toUtf8());
        // Checked before the values are dereferenced below.
        QVERIFY(g.ok() && f.ok());
        const auto rule = StoryGroupState::ruleFor(*g.value, *f.value);
        QCOMPARE(int(rule.kind), kind);
        QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(rule.duration).count(), seconds);
    }
};

QTEST_MAIN(TestStoryPlayback)
#include "tst_storyplayback.moc"
