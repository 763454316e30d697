/*
 * Runs the desktop video page's state object without a browser or real time. A fake host answers
 * scripts from a table and lists what ran, while a manual clock moves the 2 s start-up wait and
 * the 1 s poll forward on demand. Each test creates a state with makeState(), reports the page as
 * loaded, advances the clock and then looks at the scripts, the latest reading and the values sent
 * by the finished signal. The last tests use the real ScriptHost to see when it asks for a script
 * to run.
 */
#include "core/values/Constans.h"
#include "core/time/Clock.h"
#include "models/JsResult.h"
#include "models/LectureDetailsModels.h"
#include "student/course/CourseController.h"
#include "student/media/ScriptHost.h"
#include "student/media/VideoWindowsState.h"

#include <QHash>
#include <QtTest>

using namespace std::chrono_literals;

// A script host that answers each script from a table at once and records what ran.
class FakeScriptHost : public ScriptHost
{
public:
    // Keyed by the script's text. A script without an entry behaves like one whose answer was
    // empty of any value.
    QHash<QString, std::optional<QString>> answers;
    QStringList ran;
    // The script is taken by value, so the coroutine keeps its own copy for as long as it exists.
    QCoro::Task<std::optional<QString>> run(QString script) override
    {
        // A refused script is not recorded, so an empty list in ran also shows that nothing got
        // through after disposal.
        if (disposed() || script.isEmpty())
            co_return std::nullopt;
        ran << script;
        co_return answers.value(script, std::nullopt);
    }
};

// The desktop video page's start-up and poll over a fake script host, on a manual clock.
class TestVideoPoll : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedManualClock> m_clock;
    // Members are destroyed from last to first, so the state goes before the host it points to,
    // and the clock goes last.
    std::unique_ptr<FakeScriptHost> m_host;
    std::unique_ptr<CourseController> m_course;
    std::unique_ptr<VideoWindowsState> m_state;
    // Collects each value sent by finished; its size shows whether a page closed once, twice or
    // not at all.
    QList<QVariant> m_results;

    // Script answers resume their polls through the event loop.
    static void settle()
    {
        // Several passes are made because a resumed poll may post new events for its next script.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    void advance(std::chrono::milliseconds d)
    {
        // The time has to move first; the event loop then runs whatever has become due.
        m_clock->advance(d);
        settle();
    }
    // Needs the host from init(). Everything is set before start(), and finished is connected here
    // so that no early result is missed.
    void makeState(const QVariant &video)
    {
        m_state = std::make_unique<VideoWindowsState>();
        m_state->setHost(m_host.get());
        m_state->setClosesRoute(false);
        m_state->setVideo(video);
        m_state->setCopyrightJs(QStringLiteral("copyright"));
        connect(m_state.get(), &VideoWindowsState::finished, this, [this](const QVariant &r) { m_results << r; });
    }
    // Loads, waits the 2 s and starts the poll.
    void startPolling()
    {
        m_state->start();
        m_host->loadFinished(true);
        advance(2s);
        // A failing check in a helper returns only from the helper; the calling test goes on,
        // though it is marked as failed.
        QVERIFY(m_state->polling());
        QVERIFY(m_state->ready());
    }
    static QVariant video(const QString &duration)
    {
        return QVariant::fromValue(models::lecture_details::Video{.duration = duration});
    }

private Q_SLOTS:
    void init()
    {
        // The constants live in a singleton that outlasts a test, so they are reset first. The
        // script texts are plain names, which serve as keys in the host's answers and as entries
        // in ran.
        Constans &c = Constans::instance();
        c.reset();
        c.setHideDebugJs(QStringLiteral("hideDebug"));
        c.setCaptionButtonJs(QStringLiteral("caption"));
        c.setTranscriptButtonJs(QStringLiteral("transcript"));
        c.setHidePipButton(QStringLiteral("hidePip"));
        c.setReplayButtonJs(QStringLiteral("replay"));
        c.setProgressBarJs(QStringLiteral("progress"));
        c.setProgressBarAlterJs(QStringLiteral("percent"));
        // The clock comes before the objects whose waits it is to control.
        m_clock = std::make_unique<ScopedManualClock>();
        m_host = std::make_unique<FakeScriptHost>();
        m_course = std::make_unique<CourseController>();
        m_course->onInit(); // as the registry does: it follows the media session
        m_course->setIsIntro(false);
        m_results.clear();
    }
    void cleanup()
    {
        // The state must go first: it holds a bare pointer to the host. The clock is released
        // after all its users.
        m_state.reset();
        m_course.reset();
        m_host.reset();
        m_clock.reset();
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("intro");
        QTest::addColumn<QStringList>("scripts");
        // The order counts as well, because the lists are compared element by element.
        QTest::newRow("lecture") << false << QStringList{"copyright", "hideDebug", "caption", "transcript", "hidePip"};
        QTest::newRow("intro: no copyright") << true << QStringList{"hideDebug", "caption", "transcript", "hidePip"};
    }
    void startUp()
    {
        QFETCH(bool, intro);
        QFETCH(QStringList, scripts);
        m_course->setIsIntro(intro);
        makeState(video("00:10:00"));
        m_state->start();
        m_host->loadFinished(true);
        // 1999 ms and then 1 ms pin the wait to exactly 2 s after the page has loaded.
        advance(1999ms);
        QVERIFY(m_host->ran.isEmpty()); // the 2 s wait
        QVERIFY(!m_state->polling());
        advance(1ms);
        QCOMPARE(m_host->ran, scripts);
        QVERIFY(m_state->polling());
        // Separates the start-up scripts from those of the first poll, as hidePip belongs to both.
        m_host->ran.clear();
        advance(1s);
        // With no answers in the table the poll goes through all its steps, down to the percentage
        // as the last resort.
        QCOMPARE(m_host->ran, (QStringList{"hidePip", "replay", "progress", "percent"}));
    }

    void missingScriptIsSkipped()
    {
        // Only the caption script is emptied; the others must still run in their usual order. The
        // next init() restores it.
        Constans::instance().setCaptionButtonJs({});
        makeState(video("00:10:00"));
        startPolling();
        QCOMPARE(m_host->ran, (QStringList{"copyright", "hideDebug", "transcript", "hidePip"}));
    }

    void poll_data()
    {
        QTest::addColumn<QVariant>("duration");
        QTest::addColumn<QVariant>("replay");
        QTest::addColumn<QVariant>("progress");
        QTest::addColumn<QVariant>("percent");
        QTest::addColumn<QVariant>("latest"); // watched text; invalid: none
        QTest::addColumn<QStringList>("ran");
        const QStringList all{"hidePip", "replay", "progress", "percent"};
        // The percentage script has an answer ready, but the progress text was already readable,
        // so that script is not run.
        QTest::newRow("progress verbatim, no percentage script")
            << QVariant("00:20:00") << QVariant() << QVariant("05:12 / 20:00") << QVariant("50")
            << QVariant("05:12 / 20:00") << QStringList{"hidePip", "replay", "progress"};
        // Only the answer "true" ends the video; the text "false" lets the poll go on to the
        // progress.
        QTest::newRow("replay false goes on")
            << QVariant("00:20:00") << QVariant("false") << QVariant("1:00 / 20:00") << QVariant()
            << QVariant("1:00 / 20:00") << QStringList{"hidePip", "replay", "progress"};
        QTest::newRow("37.5% of 10 min") << QVariant("00:10:00") << QVariant() << QVariant() << QVariant("37.5%")
                                         << QVariant("00:03:48 of 00:10:00") << all;
        // The word "null" as text counts as no reading, so the poll falls back to the percentage.
        QTest::newRow("progress null text") << QVariant("00:10:00") << QVariant() << QVariant("null")
                                            << QVariant("37.5%") << QVariant("00:03:48 of 00:10:00") << all;
        QTest::newRow("12.5 of an hour") << QVariant("01:00:00") << QVariant() << QVariant() << QVariant("12.5")
                                         << QVariant("00:07:48 of 01:00:00") << all;
        QTest::newRow("empty percentage")
            << QVariant("01:00:00") << QVariant() << QVariant() << QVariant("") << QVariant() << all;
        // An empty duration gives the percentage nothing to apply to, so no reading results,
        // though all the scripts ran.
        QTest::newRow("empty duration") << QVariant("") << QVariant() << QVariant() << QVariant("50") << QVariant()
                                        << all;
        QTest::newRow("percentage not a number")
            << QVariant("01:00:00") << QVariant() << QVariant() << QVariant("n/a") << QVariant() << all;
    }
    void poll()
    {
        QFETCH(QVariant, duration);
        QFETCH(QVariant, replay);
        QFETCH(QVariant, progress);
        QFETCH(QVariant, percent);
        QFETCH(QVariant, latest);
        QFETCH(QStringList, ran);
        // An invalid QVariant in the table becomes an answer without a value, which differs from
        // an empty text.
        auto answer = [](const QVariant &v) { return v.isValid() ? std::optional(v.toString()) : std::nullopt; };
        m_host->answers = {{"replay", answer(replay)}, {"progress", answer(progress)}, {"percent", answer(percent)}};
        makeState(video(duration.toString()));
        startPolling();
        m_host->ran.clear();
        advance(1s);
        QCOMPARE(m_host->ran, ran);
        QCOMPARE(m_state->latestResult().has_value(), latest.isValid());
        // The 0 marks a position within the video; reaching the end gives 1 instead, see
        // endReached.
        if (latest.isValid())
            QCOMPARE(*m_state->latestResult(), (models::JsResult{0, latest.toString()}));
        // A reading is only stored. Nothing is sent until the page closes, and the poll keeps
        // running.
        QVERIFY(m_results.isEmpty());
        QVERIFY(m_state->polling());
    }

    // An earlier reading stays when a later poll reads nothing.
    void latestKeptWhenNothingRead()
    {
        m_host->answers = {{"progress", "02:00 / 10:00"}};
        makeState(video("00:10:00"));
        startPolling();
        advance(1s);
        // From here on no script gives a value, so the next poll has nothing to store.
        m_host->answers = {};
        advance(1s);
        QCOMPARE(*m_state->latestResult(), (models::JsResult{0, "02:00 / 10:00"}));
    }

    void endReached_data()
    {
        QTest::addColumn<bool>("wasCompleted");
        QTest::newRow("first time") << false;
        QTest::newRow("already completed: observers hear it again") << true;
    }
    void endReached()
    {
        QFETCH(bool, wasCompleted);
        // Set before the spy exists, so that the spy counts only what the poll itself causes.
        m_course->setVideoCompleted(wasCompleted);
        QSignalSpy notified(m_course.get(), &CourseController::videoCompletedChanged);
        m_host->answers = {{"replay", "true"}};
        makeState(video("00:10:00"));
        startPolling();
        advance(1s);
        QCOMPARE(m_results.size(), 1);
        QCOMPARE(models::JsResult::fromVariant(m_results[0]), (models::JsResult{1, "00:00:00"}));
        QVERIFY(m_course->videoCompleted());
        // The value was true already, so a setter that skips unchanged values would stay silent;
        // exactly one notification is required all the same. The count is not checked for the
        // first case.
        if (wasCompleted)
            QCOMPARE(notified.size(), 1);
        QVERIFY(!m_state->polling());
        QVERIFY(m_host->disposed());
        m_host->ran.clear();
        // Five more seconds would hold several polls; neither a script nor a second result may
        // come.
        advance(5s);
        QVERIFY(m_host->ran.isEmpty());
        QCOMPARE(m_results.size(), 1);
    }

    void backButtonGivesNothing()
    {
        m_host->answers = {{"progress", "02:00 / 10:00"}};
        makeState(video("00:10:00"));
        startPolling();
        advance(1s);
        m_state->closeByButton();
        // The button discards the reading of 02:00 and sends an invalid value, unlike
        // backRequested, which hands over the latest reading.
        QCOMPARE(m_results, QList<QVariant>{QVariant()});
        QVERIFY(!models::JsResult::fromVariant(m_results[0]));
    }

    void backRequestGivesLatest()
    {
        m_host->answers = {{"progress", "02:00 / 10:00"}};
        makeState(video("00:10:00"));
        startPolling();
        advance(1s);
        m_state->backRequested();
        QVERIFY(!m_state->polling());
        QCOMPARE(m_results.size(), 1);
        QCOMPARE(models::JsResult::fromVariant(m_results[0]), (models::JsResult{0, "02:00 / 10:00"}));
        m_state->backRequested(); // closed once
        QCOMPARE(m_results.size(), 1);
    }

    void backRequestBeforeAnyReading()
    {
        makeState(video("00:10:00"));
        // The page is never reported as loaded, so no poll runs and there is no reading to hand
        // over.
        m_state->start(); // never initialises
        m_state->backRequested();
        QCOMPARE(m_results, QList<QVariant>{QVariant()});
    }

    void closedWhileStarting_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("before loading") << false;
        QTest::newRow("during the 2 s wait") << true;
    }
    void closedWhileStarting()
    {
        QFETCH(bool, loaded);
        makeState(video("00:10:00"));
        m_state->start();
        if (loaded)
            m_host->loadFinished(true);
        // With the page loaded, this is the middle of the 2 s wait; otherwise the state is still
        // waiting for the load.
        advance(1s);
        m_state->dispose();
        QVERIFY(m_host->disposed());
        // A load report that arrives after disposal must not start anything.
        m_host->loadFinished(true);
        advance(10s);
        QVERIFY(!m_state->polling());
        QVERIFY(m_host->ran.isEmpty());
        // No timer may stay registered with the clock, neither for the load limit nor for the
        // poll.
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    void destroyedWhileWaiting()
    {
        makeState(video("00:10:00"));
        m_state->start();
        m_host->loadFinished(true);
        // Destroyed without dispose() while the wait is pending. When the clock then passes the 2
        // s, nothing may resume on the deleted state; the host is still alive and would record any
        // script.
        m_state.reset();
        advance(10s);
        QVERIFY(m_host->ran.isEmpty());
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    // A page that does not load, or not in time, ends the start-up with the failure shown;
    // a retry loads it again and starts over.
    void loadFailureAndRetry_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("load failed") << false;
        QTest::newRow("no answer in time") << true;
    }
    void loadFailureAndRetry()
    {
        QFETCH(bool, timeOut);
        makeState(video("00:10:00"));
        QSignalSpy reloads(m_state.get(), &VideoWindowsState::reloadRequested);
        m_state->start();
        if (timeOut) {
            // One second before the limit the page still counts as loading; the second after that
            // makes it fail.
            advance(VideoWindowsState::kLoadTimeout - 1s);
            QVERIFY(!m_state->failed());
            advance(1s);
        } else {
            m_host->loadFinished(false);
        }
        QVERIFY(m_state->failed());
        // Long enough for the start-up wait and many polls, so it shows that the failure stopped
        // both.
        advance(30s);
        QVERIFY(!m_state->ready());
        QVERIFY(!m_state->polling());
        QVERIFY(m_host->ran.isEmpty());
        QCOMPARE(m_clock->activeTickers(), 0);

        // The retry only asks for a reload through the signal; the test then plays the page's part
        // by reporting the load.
        m_state->retry();
        QCOMPARE(reloads.size(), 1);
        QVERIFY(!m_state->failed());
        m_host->loadFinished(true);
        // The full 2 s wait applies again after the second load.
        advance(2s);
        QVERIFY(m_state->ready());
        QVERIFY(m_state->polling());
        // Without a failure the call is ignored, so the number of reload requests stays at 1.
        m_state->retry(); // only after a failure
        QCOMPARE(reloads.size(), 1);
    }

    void disposalStopsTimer()
    {
        makeState(video("00:10:00"));
        startPolling();
        m_state->dispose();
        QVERIFY(!m_state->polling());
        QVERIFY(m_host->disposed());
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    // The real host runs scripts only while the page shows the origin it was given.
    void hostRunsOnlyOnItsOrigin()
    {
        ScriptHost host;
        QList<int> requests;
        connect(&host, &ScriptHost::runRequested, this, [&](int id, const QString &) { requests << id; });
        // "unset" differs from both a real answer and no value, so a run that has not finished can
        // be told from one that gave nothing.
        std::optional<QString> answer = QStringLiteral("unset");
        auto runOnce = [&] {
            answer = QStringLiteral("unset");
            // The pointers are passed as parameters instead of captured. The lambda object is gone
            // after this statement, but the coroutine's parameters live on in its frame while it
            // is suspended.
            [](ScriptHost *h, std::optional<QString> *out) -> QCoro::Task<> {
                auto run = h->run(QStringLiteral("script"));
                *out = co_await std::move(run);
            }(&host, &answer);
            settle();
        };
        host.setAddress(QUrl("http://127.0.0.1:9/host/video/1?h=x"));
        runOnce(); // not loaded yet
        QVERIFY(requests.isEmpty());
        QCOMPARE(answer, std::nullopt);

        host.loadFinished(true);
        // The query is missing from the shown address, which does not matter: only the origin is
        // compared.
        host.pageAddressChanged(QUrl("http://127.0.0.1:9/host/video/1"));
        runOnce();
        QCOMPARE(requests.size(), 1);
        // The boolean comes back as the text "true".
        host.answer(requests.last(), true);
        settle();
        QCOMPARE(answer, std::optional<QString>("true"));

        host.pageAddressChanged(QUrl("https://elsewhere.example/"));
        runOnce();
        // The count is still 1, so the script was never sent to the foreign page, and the caller
        // gets no value straight away.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(answer, std::nullopt);

        // Back on the given origin, with a different path; scripts may run again.
        host.pageAddressChanged(QUrl("http://127.0.0.1:9/other"));
        runOnce();
        QCOMPARE(requests.size(), 2);
        // The second request is still unanswered at this point. Disposal has to resume its waiting
        // caller, or the answer would stay "unset".
        host.dispose(); // a run under way gives nothing
        settle();
        QCOMPARE(answer, std::nullopt);
        // An answer for a run that has already ended must be harmless, and a disposed host sends
        // no further request.
        host.answer(requests.last(), QStringLiteral("late"));
        runOnce();
        QCOMPARE(requests.size(), 2);
    }

    void hostRefusesOtherSchemes()
    {
        ScriptHost host;
        int requests = 0;
        connect(&host, &ScriptHost::runRequested, this, [&] { ++requests; });
        // Address, shown page and load state all agree here, so the refusal can come only from the
        // address rule.
        host.setAddress(QUrl("http://video.example/1")); // http away from this machine
        host.loadFinished(true);
        host.pageAddressChanged(QUrl("http://video.example/1"));
        [](ScriptHost *h) -> QCoro::Task<> { co_await h->run(QStringLiteral("script")); }(&host);
        settle();
        QCOMPARE(requests, 0);
    }

    // A map from QML gives the duration as well.
    void videoAsMap()
    {
        // Progress has no answer, so the percentage is used: 50% of the 10 s in the map is 5 s.
        m_host->answers = {{"percent", "50"}};
        makeState(QVariantMap{{"duration", "00:00:10"}});
        startPolling();
        advance(1s);
        QCOMPARE(*m_state->latestResult(), (models::JsResult{0, "00:00:05 of 00:00:10"}));
    }
};

// The guiless main still creates a QCoreApplication, whose event loop settle() needs to resume the
// coroutines.
QTEST_GUILESS_MAIN(TestVideoPoll)
#include "tst_videopoll.moc"
