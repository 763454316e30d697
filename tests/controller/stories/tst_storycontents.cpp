/*
 * Loads story pictures and videos from the local server and follows what their views report to the
 * StoryController. Starting a view holds the story with Pause; Play follows once a picture is
 * decoded or the player has opened a video, and a failure leaves the story held. Files go through
 * the shared StoryFileCache, so each test begins by emptying it and then counts requests to see
 * what was reused.
 */
#include "StandInFixture.h"

#include "core/time/Clock.h"
#include "student/stories/StoryContents.h"
#include "student/stories/StoryController.h"
#include "student/stories/StoryFileCache.h"
#include "student/stories/StoryItem.h"

#include <QtTest>

using namespace std::chrono_literals;

// The contents of story items over the stand-in's files: the file cache, the
// decoded frames kept with their item, and the failure texts' states.
class TestStoryContents : public QObject
{
    Q_OBJECT
    StandInFixture f;

    QUrl file(const QString &name) const { return QUrl(f.server.restRoot() + "stories/files/" + name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The cache is one object for the whole process. A file left by an earlier test would need
        // no request, and the counts of 1 below would fail.
        StoryFileCache::instance().forget();
    }
    void cleanup() { f.cleanup(); }

    void anImageShownTwiceIsFetchedAndDecodedOnce()
    {
        StoryController c;
        StoryItem *item = StoryItem::pageImage(&c, 6s, file("story-1.png"), &c);
        // On the heap so that it can be destroyed before the second view exists; what the second
        // one shows must then come from the item, not from the first view.
        auto first = std::make_unique<StoryImageView>();
        first->setItem(item);
        first->start();
        QCOMPARE(c.last(), StoryController::Pause); // the bar waits for the picture
        QVERIFY(first->loading());
        QTRY_VERIFY(!first->loading());
        QVERIFY(!first->failed());
        QCOMPARE(c.last(), StoryController::Play);
        QCOMPARE(first->frame().size(), QSize(360, 640));
        first.reset();

        StoryImageView second;
        second.setItem(item);
        second.start();
        QVERIFY(!second.loading()); // at once, nothing decoded again
        QCOMPARE(c.last(), StoryController::Play);
        QCOMPARE(second.frame().size(), QSize(360, 640));
        // Gives a late second request time to reach the server before the count is taken.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("stories/files/story-1.png").size(), 1);
    }

    void oneDownloadPerAddress()
    {
        QObject context;
        int answers = 0;
        QStringList files;
        // All three calls are made before the event loop runs again, so none can find a finished
        // file; they have to share one download.
        for (int i = 0; i < 3; ++i)
            StoryFileCache::instance().get(
                file("story-2.png"), &context,
                [&](const StoryFileCache::Response &r) {
                    // The callback may also report a download still under way; only a complete
                    // response counts, giving one entry per caller.
                    if (r.complete())
                        files << r.file;
                },
                [&](const QString &) { ++answers; });
        QTRY_COMPARE(files.size(), 3);
        QCOMPARE(answers, 0);
        QCOMPARE(files.at(0), files.at(2));
        QVERIFY(files.at(0).startsWith(StoryFileCache::instance().folder()));
        QCOMPARE(f.requestsTo("stories/files/story-2.png").size(), 1);
    }

    void anAnimatedImageCyclesAndFreezesOnPause()
    {
        ScopedManualClock clock;
        StoryController c;
        StoryItem *item = StoryItem::pageImage(&c, 6s, file("story-animated.gif"), &c);
        QCOMPARE(item->imageLoader()->frameCount(), 0);
        StoryImageView view;
        view.setItem(item);
        view.start();
        QTRY_VERIFY(!view.loading());
        // The count comes from the decoded file and was 0 before loading.
        QCOMPARE(item->imageLoader()->frameCount(), 6);
        const int shown = view.framesShown();
        clock.advance(250ms);
        // A frame lasts 250 ms here: 250 ms add one and the next 1000 ms add four, five in all.
        QCOMPARE(view.framesShown(), shown + 1);
        clock.advance(1000ms);
        QCOMPARE(view.framesShown(), shown + 5);
        c.pause();
        clock.advance(2000ms);
        QCOMPARE(view.framesShown(), shown + 5);
        c.play();
        // Playing again shows the next frame at once, without waiting out another 250 ms. With the
        // seventh step below, an image of six frames has gone round.
        QCOMPARE(view.framesShown(), shown + 6);
        clock.advance(250ms);
        QCOMPARE(view.framesShown(), shown + 7);
    }

    void failures_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("path");
        QTest::newRow("image not found") << false << "stories/files/none.png";
        QTest::newRow("not a picture") << false << "host/video/1";
        QTest::newRow("video not found") << true << "host/clip/none.webm";
    }
    void failures()
    {
        QFETCH(bool, video);
        QFETCH(QString, path);
        StoryController c;
        const QUrl url(f.server.restRoot() + path);
        if (video) {
            StoryVideoState state;
            state.setItem(StoryItem::pageVideo(url, &c, 3s, &c));
            state.start();
            QVERIFY(state.loading());
            QTRY_VERIFY(state.failed());
            QVERIFY(!state.loading());
        } else {
            StoryImageView view;
            view.setItem(StoryItem::pageImage(&c, 6s, url, &c));
            view.start();
            QTRY_VERIFY(view.failed());
            QVERIFY(!view.loading());
        }
        QCOMPARE(c.last(), StoryController::Pause); // the story stays held
    }

    void aFetchedVideoIsKeptWithItsItem()
    {
        StoryController c;
        // A picture file will do as the video, because the state only fetches the file and leaves
        // opening it to the player.
        StoryItem *item = StoryItem::pageVideo(file("story-3.png"), &c, 3s, &c);
        StoryVideoState state;
        state.setItem(item);
        state.start();
        QTRY_VERIFY(!state.source().isEmpty());
        QVERIFY(QFile::exists(state.source().toLocalFile()));
        QVERIFY(!state.playing()); // held until the player has opened it
        // Called by the test in the player's place; only this releases the story.
        state.playerInitialised();
        QCOMPARE(c.last(), StoryController::Play);
        QVERIFY(state.playing());
        c.pause();
        QVERIFY(!state.playing());
    }
};

QTEST_MAIN(TestStoryContents)
#include "tst_storycontents.moc"
