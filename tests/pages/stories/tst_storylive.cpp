#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/values/Constans.h"
#include "core/utils/Language.h"
#include "student/home/HomeController.h"
#include "student/media/ScreenAwake.h"
#include "student/stories/StoryContents.h"
#include "student/stories/StoryPages.h"

#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

static void startWebEngine() { QtWebEngineQuick::initialize(); }
// Runs during static initialisation, before main(). Qt WebEngine has to be initialised before the
// application object exists, and QTEST_MAIN creates that object inside main().
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

namespace {
struct NoAwake : ScreenAwakeBackend
{
    // Hands back a fixed cookie, so the caller sees a successful request while the desktop's
    // screen saver is left alone.
    std::optional<uint> inhibit(const QString &) override { return 1u; }
    void release(uint) override {}
};
} // namespace

// The live group's pages on the X display: the video host's page of the
// stand-in over a 2 s clip, its replay element, the free preview and the
// subscribe dialog.
class TestStoryLive : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QTemporaryDir m_dir;
    HomeController *home = nullptr;
    NoAwake awake;

    QQuickItem *slot(int i) { return m_page.item(QStringLiteral("storyGroupSlot%1").arg(i)); }
    // Gives null until the slot, its item and its group exist, so QTRY_VERIFY can poll it while
    // the page loads.
    StoryGroupState *group(int i)
    {
        QQuickItem *s = slot(i);
        QQuickItem *item = s ? s->property("item").value<QQuickItem *>() : nullptr;
        return item ? item->property("group").value<StoryGroupState *>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // A skip in initTestCase() skips the whole class, not just this function.
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed");
        QProcess p;
        // Two seconds of test pattern at 25 frames a second, 50 frames in all, in VP8 and without
        // sound.
        p.start(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x180:rate=25", "-t", "2", "-c:v",
                         "libvpx", "-b:v", "200k", "-an", "-y", m_dir.filePath("1.webm")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        qputenv("PEXA_SAMPLE_DIR", m_dir.path().toUtf8());
        QVERIFY(f.startServer());
    }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(QStringLiteral("en"));
        ScreenAwakeBackend::setInstance(&awake);
        Constans &c = Constans::instance();
        // Evaluates to true once the replay element exists and its display is "block". The double
        // negation makes a missing element give false instead of null.
        c.setReplayButtonJs(QStringLiteral(
            "(function(){var r=document.getElementById('replay');return !!r && r.style.display==='block';})()"));
        c.setHideProgressBar(QStringLiteral("document.getElementById('progress').style.display='none'"));
        home = ControllerRegistry::instance().put(new HomeController);
        PEXA_AWAIT(home->getHome());
        QCOMPARE(home->storyGroupCount(), 5);
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_STORIES_HOST)), QSize(1280, 720)));
    }
    void cleanup()
    {
        m_page.reset();
        ScreenAwakeBackend::setInstance(nullptr);
        f.cleanup();
    }

    void theHostPagesEndAndTheUnboughtPreviewLocks()
    {
        // The unbought file's preview ended before: it locks as soon as it is on screen.
        home->setPageIndex(3);
        home->endStoryPreview(3, 1);
        // The pages are switched on last, so they are built with the page index and the ended
        // preview already in place.
        m_page.root()->setProperty("pagesShown", true);
        QTRY_VERIFY(group(3));
        StoryViewState *view = group(3)->view();
        QCOMPARE(view->currentIndex(), 0);
        // The bought page ends its item once the host page shows its replay element.
        QTRY_COMPARE_WITH_TIMEOUT(view->currentIndex(), 1, 30000);
        QQuickItem *content = PageHarness::item(slot(3), QStringLiteral("storyContent"));
        QTRY_VERIFY(content && content->property("item").value<QQuickItem *>());
        auto *live = content->property("item").value<QQuickItem *>()->property("liveState").value<StoryLiveState *>();
        QVERIFY(live);
        QTRY_VERIFY(live->timeUp());
        // A locked preview must not bring up the web view, so the video cannot play behind the
        // dialog.
        QVERIFY(!PageHarness::item(slot(3), QStringLiteral("storyWeb"))->property("active").toBool());
        QTRY_COMPARE(f.requestsTo("live_story_stopped").size(), 1);
        QCOMPARE(f.requestsTo("live_story_stopped").at(0).toObject().value("query").toString(),
                 QStringLiteral("story_id=7702"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        QTRY_VERIFY(m_page.item(QStringLiteral("goToLecture")));
        if (PageHarness::screenshotsWanted())
            m_page.screenshot(QStringLiteral("story-subscribe-dialog-en.png"));
        QCOMPARE(view->currentIndex(), 1); // held until the dialog closes
        Overlay::instance().back();
        QTRY_COMPARE(view->currentIndex(), 2);
        // The preview was ended at the top of the test; this checks that it is still ended in the
        // held data after the dialog has closed.
        QCOMPARE(home->homeData().stories.at(3).storiesFiles->at(1).timeToShow, 0);
    }

    void aPageOfAnotherOriginGetsNoScript()
    {
        StoryController c;
        int ended = 0;
        // With 24 hours given to the item, its own time cannot run out during the test, so a call
        // to the end callback would have to come from the replay script.
        StoryItem *item = StoryItem::vimeoVideo(
            QUrl(f.server.restRoot() + "host/elsewhere/1"), &c, std::chrono::hours(24), [&] { ++ended; }, true, true,
            [] {}, 0, &c);
        QQmlComponent component(m_page.engine(),
                                QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Stories/StoryVimeo.qml")));
        // The item is set as an initial property, so it is there when the component's bindings
        // first run. The unique_ptr keeps ownership, as setParentItem() below sets just the visual
        // parent. Being declared after the controller, the view is destroyed before it.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{"item", QVariant::fromValue(item)}}));
        QVERIFY2(made, qPrintable(component.errorString()));
        auto *vimeo = qobject_cast<QQuickItem *>(made.get());
        vimeo->setSize(QSizeF(640, 360));
        vimeo->setParentItem(m_page.root());
        auto *live = vimeo->property("liveState").value<StoryLiveState *>();
        // Polling must have begun before the wait below; otherwise the absence of an end would
        // prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(live->polling(), 10000);
        ScriptHost *host = live->host();
        QTRY_VERIFY_WITH_TIMEOUT(!host->scriptsAllowed() && host->initialised(), 10000);
        // A fixed wait, since there is no signal for something that must not happen. Five seconds
        // leave room for the two-second clip to finish.
        QTest::qWait(5000); // the clip ends and its replay element shows on the other origin
        QCOMPARE(ended, 0);
        QVERIFY(live->polling());
    }
};

QTEST_MAIN(TestStoryLive)
#include "tst_storylive.moc"
