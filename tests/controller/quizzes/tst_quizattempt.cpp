#include "QuizLectureTest.h"

using namespace std::chrono_literals;
using State = QuizzeController::QuizzState;

// The quiz attempt against the stand-in's quizzes of lecture 901 (9011: three
// questions, 90 s; 9013: untimed; 9019: answers refused), the countdown on a
// manual clock, and the requests read back from the stand-in's log.
class TestQuizAttempt : public QuizLectureTest
{
    Q_OBJECT

    // The stand-in's log of the quiz requests: "path?query", in order.
    QStringList quizRequests()
    {
        // The prefix lets through "quizz", "quizz/answer" and "quizz_score" and leaves out the
        // lecture requests. The "?" is added even when a request has no query.
        QStringList out;
        for (const auto &v : f.server.requests()) {
            const QJsonObject r = v.toObject();
            const QString path = r.value("path").toString();
            if (path.startsWith("quizz"))
                out << path + "?" + r.value("query").toString();
        }
        return out;
    }
    // Chooses the shown question's correct answer (or the wrong one) and presses Done.
    void answer(bool right = true)
    {
        // Needs a question on the page whose answers are set, so a quiz must have been opened
        // first.
        const auto &answers = *quiz->shownQuestion().answers;
        int index = 0;
        // The last match wins: with correct flags 0, 1, 0 the right answer is index 1 and the
        // wrong one index 2. Without a match, index 0 is kept.
        for (int i = 0; i < answers.size(); ++i)
            if ((answers.at(i).correct == 1) == right)
                index = i;
        // Index and state go in before Done, since onPressDone() goes by the state: from answered
        // it posts the choice, from review it moves on.
        quiz->setSelectedAnswerIndex(index);
        quiz->setQuizzState(State::answered);
        PEXA_AWAIT(quiz->onPressDone());
    }
    // The same press as in answer(), without a choice. After a post that got no reply the state is
    // still answered, and this press posts again.
    void next() { PEXA_AWAIT(quiz->onPressDone()); }
    // 0 stands for "no question", so comparing with 0 checks that nothing was put on the page.
    static qint64 idOf(const models::quizze::Question &q) { return q.id.value_or(0); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { setUpLecture(); }
    void cleanup() { tearDown(); }

    void startsAsTheQuizPagesExpect()
    {
        // Loading is true before anything has been fetched, so the loading check in endOfFlow()
        // passes only after a flow has switched it off.
        QVERIFY(quiz->isLoading());
        QVERIFY(quiz->isVideoLoading());
        QCOMPARE(quiz->selectedQuestionIndex(), -1);
        QCOMPARE(quiz->selectedAnswerIndex(), -2);
        // Not in the mm:ss form of formatTime(): a plain "0" means that no tick has written the
        // text yet. untimedQuiz() relies on this too.
        QCOMPARE(quiz->timerText(), QString("0"));
        QCOMPARE(quiz->quizzStateText(), QString("QuizzState.initial"));
        QCOMPARE(QuizzeController::stateText(State::review), QString("QuizzState.review"));
        QCOMPARE(quiz->attemptType(), QuizzeController::AttemptType::all);
        QVERIFY(quiz->shownQuestionMap().value("id").isNull());
    }

    // Three questions against the clock: each answer posted with the attempt, the
    // next one fetched, then the score in place of the quiz page.
    void timedAttemptOfThreeQuestions()
    {
        // The spy has to exist before open(), or the push of the quiz page would be missed in the
        // count below.
        QSignalSpy navigated(&Router::instance(), &Router::navigate);
        QVERIFY(open(9011));
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        QCOMPARE(Router::instance().arguments().value("title").toString(), quizOf(9011).name.translated());
        QCOMPARE(idOf(quiz->shownQuestion()), qint64(90111));
        // The opening fetch fills both slots with the first question. Later fetches fill the next
        // one, and the shown one follows on next().
        QCOMPARE(idOf(quiz->nextQuestion()), qint64(90111));
        QVERIFY(quiz->timerActive());
        QCOMPARE(quiz->timerText(), QString("0")); // until the first tick
        endOfFlow();

        // One second passes per question, which makes the time=3 of the score request below.
        for (qint64 id : {90111, 90112, 90113}) {
            QCOMPARE(idOf(quiz->shownQuestion()), id);
            clock->advance(1s);
            answer();
            // The prefetch has already run here, yet the answered question stays on the page for
            // review until next().
            QCOMPARE(quiz->quizzState(), State::review);
            QVERIFY(quiz->timerActive()); // resumed by the fetch that followed the post
            endOfFlow();
            next();
            endOfFlow();
        }
        QCOMPARE(Router::instance().current(), QString(routes::passQuizze));
        // The score page took the place of the quiz page, so Back leads from it to the lecture.
        // The empty name is the home page.
        QCOMPARE(Router::instance().names(),
                 (QStringList{"", QString(routes::lectureDetails), QString(routes::passQuizze)}));

        // Chained arg() calls fill %1 with the question and then %2 with the answer. An answer is
        // followed directly by its prefetch, and next() adds no fetch of its own: one opening
        // fetch and three prefetches give the four "quizz" entries.
        const QString a = "quizz/answer?question_id=%1&quizz_id=9011&answer_id=%2&attempt=1";
        QCOMPARE(quizRequests(), (QStringList{"quizz?quizz_id=9011", a.arg(90111).arg(901111), "quizz?quizz_id=9011",
                                              a.arg(90112).arg(901122), "quizz?quizz_id=9011", a.arg(90113).arg(901131),
                                              "quizz?quizz_id=9011", "quizz_score?quizz_id=9011&time=3"}));
        for (const auto &r : f.requestsTo("quizz/answer")) {
            QCOMPARE(r.toObject().value("method").toString(), QString("POST"));
            QCOMPARE(r.toObject().value("body").toString(), QString("{}"));
        }
        // Adds 1 for a Push and 0 for other operations. The quiz page is the one push; a score
        // page pushed on top would make it 2.
        int pushes = 0;
        for (const auto &n : navigated)
            pushes += n.at(0).value<Router::Op>() == Router::Push;
        QCOMPARE(pushes, 1);
        QCOMPARE(constans().passQuize(), 5);
        QCOMPARE(quiz->scoreQuizze().score, 100.0);
        // The successful score moves the quiz on from attempt 1 to 2; a failed one leaves it at 1,
        // see failedScoreAtTheTimeOutKeepsThePage().
        QCOMPARE(quiz->quizz().attempt.value_or(0), qint64(2));
        // The score page reviews the attempt the answers went to, not the next run's.
        QCOMPARE(quiz->scoredAttempt(), std::optional<qint64>(1));
        // The lecture is fetched again after the score, and this is polled because next() may
        // return before that. The request made in setUpLecture() is already logged, so last() has
        // an entry to read from the start.
        QTRY_COMPARE(queriesOf("lecture/901").last(), QString("quizz=1"));
        QTRY_COMPARE(course->lectureData().quizzes.at(0).attempt.value_or(0), qint64(2));
        QCOMPARE(course->lectureData().quizzes.at(0).mark, 100.0);
    }

    void fetchOptions_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("tryAgrain");
        QTest::addColumn<int>("attemptNum"); // 0: none
        QTest::addColumn<QString>("query");
        // The options compete on purpose. With all three given, only skip is sent; without skip,
        // start wins over attempt=2; the attempt number goes out when it stands alone.
        QTest::newRow("skip over a new attempt") << true << true << 2 << "quizz_id=9013&skip=1";
        QTest::newRow("new attempt over a given one") << false << true << 2 << "quizz_id=9013&start=1";
        QTest::newRow("a given attempt") << false << false << 2 << "quizz_id=9013&attempt=2";
        QTest::newRow("none") << false << false << 0 << "quizz_id=9013";
    }
    void fetchOptions()
    {
        QFETCH(bool, skip);
        QFETCH(bool, tryAgrain);
        QFETCH(int, attemptNum);
        QFETCH(QString, query);
        // 0 turns into an empty optional, so the last row also checks that no attempt=0 is sent.
        const std::optional<qint64> attempt = attemptNum ? std::optional<qint64>(attemptNum) : std::nullopt;
        // The second argument is false here and true in open(): false fetches without opening the
        // quiz page.
        QVERIFY(PEXA_AWAIT(quiz->getCurrentQuestion(quizOf(9013), false, attempt, false, skip, tryAgrain)));
        QCOMPARE(queriesOf("quizz"), QStringList{query});
        // A prefetch changes neither the page nor the question on it.
        QCOMPARE(Router::instance().current(), QString(routes::lectureDetails));
        QCOMPARE(idOf(quiz->shownQuestion()), 0);
        QVERIFY(idOf(quiz->nextQuestion()) != 0);
        endOfFlow();
    }

    // Clock steps on the timed quiz: "tN" N seconds, "post" a right answer, "next",
    // "pause", "resume", "end", "dropFetch" the next question fetch refused.
    void countdown_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("filled"); // share of the bar
        QTest::addColumn<QString>("score"); // the score request's query, "" for none
        QTest::addColumn<QString>("page");
        const QString quizPage = routes::quizzScreen;
        // 90 - 5 = 85 seconds, shown as 01:25, with 5/90 of the bar filled.
        QTest::newRow("ticks") << "t5" << 85 << "01:25" << false << true << 5.0 / 90 << "" << quizPage;
        // The five seconds after the pause must not count: 90 - 10 = 80.
        QTest::newRow("pause keeps the seconds and the bar")
            << "t10 pause t5" << 80 << "01:20" << true << false << 10.0 / 90 << "" << quizPage;
        // The paused seconds are left out and counting goes on from 80: 80 - 40 = 40, with 10 + 40
        // = 50 of 90 seconds in the bar.
        QTest::newRow("resume fills the rest in the rest")
            << "t10 pause t5 resume t40" << 40 << "00:40" << false << true << 50.0 / 90 << "" << quizPage;
        // The post itself succeeds. It is the fetch after it that resumes the countdown, so with
        // that fetch refused the clock stays at 80.
        QTest::newRow("paused while a failed fetch keeps the next question away")
            << "t10 dropFetch post t5" << 80 << "01:20" << true << false << 10.0 / 90 << "" << quizPage;
        // The successful second fetch resumes at 80, and the last five seconds count again: 75.
        QTest::newRow("Next fetches again and resumes")
            << "t10 dropFetch post t5 next t5" << 75 << "01:15" << false << true << 15.0 / 90 << "" << quizPage;
        // The score request of a time-out carries time=0, not the 90 seconds used.
        QTest::newRow("time-out") << "t89 t1" << 0 << "00:00" << true << false << 1.0 << "quizz_id=9011&time=0"
                                  << QString(routes::passQuizze);
        // Ending, resuming and the tick together must give a single score request.
        QTest::newRow("a resume at 0 times out on its first tick")
            << "t5 end resume t1" << 0 << "00:00" << true << false << 1.0 << "quizz_id=9011&time=0"
            << QString(routes::passQuizze);
    }
    void countdown()
    {
        QFETCH(QString, steps);
        QFETCH(int, remaining);
        QFETCH(QString, text);
        QFETCH(bool, stopped);
        QFETCH(bool, running);
        QFETCH(double, filled);
        QFETCH(QString, score);
        QFETCH(QString, page);
        QVERIFY(open(9011));
        // "resume" passes the full 90 with the resume flag set, yet the table expects counting to
        // go on from the seconds that were left.
        for (const QString &step : steps.split(' ')) {
            // No other step word may begin with "t": it would be taken for a clock step, and
            // toInt() makes 0 seconds of its letters.
            if (step.startsWith('t'))
                clock->advance(std::chrono::seconds(step.mid(1).toInt()));
            else if (step == "post")
                answer();
            else if (step == "next")
                next();
            else if (step == "pause")
                quiz->pauseTimer();
            else if (step == "resume")
                quiz->initializeTimer(90, true);
            else if (step == "end")
                quiz->endTimer();
            else if (step == "dropFetch")
                QVERIFY(f.script("quizz", QJsonObject{{"success", false}, {"message", "Try later"}}));
        }
        QCOMPARE(quiz->remainingSeconds(), qint64(remaining));
        QCOMPARE(quiz->timerText(), text);
        QCOMPARE(quiz->isTimerStopped(), stopped);
        QCOMPARE(quiz->timerActive(), running);
        // Counting the clock's tickers also catches a second one left behind by a resume, which
        // timerActive() alone would not show.
        QCOMPARE(clock->activeTickers(), running ? 1 : 0);
        // The fraction is a quotient of doubles, hence a tolerance in place of an exact
        // comparison.
        QVERIFY2(qAbs(quiz->timeLineFraction() - filled) < 1e-9, qPrintable(QString::number(quiz->timeLineFraction())));
        // Filled and remaining parts add up to the full bar, except that a remaining width of 0 is
        // accepted whatever the filled width is.
        QVERIFY(qAbs(quiz->timeLineWidth() + quiz->remainingWidth() - quiz->fullWidth()) < 1e-6
                || quiz->remainingWidth() == 0);
        QCOMPARE(quiz->fullWidth(), constans().w() / 1.03);
        // An empty expectation becomes an empty list, meaning no request. A list holding "" would
        // ask for one request without a query.
        QTRY_COMPARE(queriesOf("quizz_score"), score.isEmpty() ? QStringList() : QStringList{score});
        QCOMPARE(Router::instance().current(), page);
    }

    void untimedQuiz_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("page");
        QTest::newRow("finished") << false << "quizz_id=9013&time=0" << QString(routes::passQuizze);
        // The page is still the quiz page because onWillPopFromQuizz() merely allows the pop, and
        // the test does not carry it out.
        QTest::newRow("left") << true << "quizz_id=9013&time=0&close=1" << QString(routes::quizzScreen);
    }
    void untimedQuiz()
    {
        QFETCH(bool, leave);
        QFETCH(QString, score);
        QFETCH(QString, page);
        QVERIFY(!quizOf(9013).timeInSeconds); // none sent: untimed
        QVERIFY(open(9013));
        QCOMPARE(clock->activeTickers(), 0);
        // With no ticker these 30 seconds go uncounted, so both rows expect time=0.
        clock->advance(30s);
        if (leave) {
            answer();
            QVERIFY(quiz->onWillPopFromQuizz());
            // The answer had brought the quiz to review; leaving puts it back to initial.
            QCOMPARE(quiz->quizzState(), State::initial);
        } else {
            // Two rounds finish this quiz. Wrong answers lead to the score page just as right ones
            // do.
            for (int i = 0; i < 2; ++i) {
                answer(false);
                // The fetch after a post is where a timed quiz resumes, so this is where a ticker
                // could wrongly appear.
                QCOMPARE(clock->activeTickers(), 0);
                next();
            }
        }
        QTRY_COMPARE(queriesOf("quizz_score"), QStringList{score});
        QCOMPARE(Router::instance().current(), page);
        QCOMPARE(quiz->timerText(), QString("0"));
        endOfFlow();
    }

    // ---- failures ----

    void refusedPostClosesTheQuizPage()
    {
        // Quiz 9019 is on no lecture card, so quizOf() hands over its fallback of 60 seconds and
        // attempt 1. A countdown is therefore there to be stopped.
        QVERIFY(open(9019));
        answer();
        QCOMPARE(Router::instance().current(), QString(routes::lectureDetails));
        QCOMPARE(f.shown().size(), 1); // the server's refusal, once
        QCOMPARE(queriesOf("quizz_score"), QStringList());
        // This is the opening fetch; a refused post is not followed by a prefetch.
        QCOMPARE(queriesOf("quizz").size(), 1);
        QVERIFY(!quiz->timerActive());
        endOfFlow();
    }

    void droppedPostIsSentAgainByDone()
    {
        QVERIFY(open(9011));
        clock->advance(4s);
        // The client sends a request once more when its connection drops before a reply.
        QVERIFY(f.server.script(QJsonObject{{"path", "quizz/answer"}, {"drop", true}, {"times", 2}}));
        // The first send and the client's resend use up both scripted drops, so the post fails
        // here and the press further down gets through.
        answer();
        // The state stays answered, unlike after a refusal, which closes the page. That is what
        // lets Done send the same choice again.
        QCOMPARE(quiz->quizzState(), State::answered);
        QVERIFY(quiz->isTimerStopped());
        QVERIFY(!quiz->timerActive());
        QCOMPARE(quiz->remainingSeconds(), qint64(86));
        QCOMPARE(queriesOf("quizz").size(), 1);
        endOfFlow();
        next(); // Done again
        QCOMPARE(quiz->quizzState(), State::review);
        QCOMPARE(queriesOf("quizz").size(), 2);
        QVERIFY(quiz->timerActive());
        // The countdown goes on from 90 - 4 = 86, where the failed post had stopped it.
        QCOMPARE(quiz->remainingSeconds(), qint64(86));
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        endOfFlow();
    }

    void refusedFetchOpensNothing()
    {
        QVERIFY(f.script("quizz", QJsonObject{{"success", false}, {"message", "Quiz closed"}}));
        QVERIFY(!open(9011));
        // Comparing the whole list makes sure that the controller adds no message of its own.
        QCOMPARE(f.shown(), QStringList{"Quiz closed"}); // once, by the request layer
        QCOMPARE(Router::instance().current(), QString(routes::lectureDetails));
        QCOMPARE(idOf(quiz->shownQuestion()), 0);
        QCOMPARE(clock->activeTickers(), 0);
        endOfFlow();
    }

    void failedScoreAtTheTimeOutKeepsThePage()
    {
        QVERIFY(open(9011));
        QVERIFY(f.script("quizz_score", QJsonObject{{"success", false}, {"message", "Try later"}}));
        // A single step of 90 seconds lands exactly on 0 and starts the score request from the
        // tick, with no task to await.
        clock->advance(90s);
        QTRY_COMPARE(queriesOf("quizz_score").size(), 1);
        // A logged request may still be waiting for its reply, so the end of loading is polled as
        // well before the page is checked.
        QTRY_VERIFY(!quiz->isLoading());
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        QCOMPARE(quiz->timerText(), QString("00:00"));
        QVERIFY(quiz->isTimerStopped());
        QCOMPARE(clock->activeTickers(), 0);
        QCOMPARE(quiz->quizz().attempt.value_or(0), qint64(1));
    }

    void failedPrefetchThenNextFetchesAgain()
    {
        QVERIFY(open(9011));
        // Scripted after open(), so the refusal meets the prefetch that follows the post and not
        // the opening fetch.
        QVERIFY(f.script("quizz", QJsonObject{{"success", false}, {"message", "Try later"}}));
        answer();
        QCOMPARE(quiz->quizzState(), State::review);
        // The next slot still holds the answered question, so next() has to fetch before it can
        // move on.
        QCOMPARE(idOf(quiz->nextQuestion()), qint64(90111)); // the answered one
        next();
        // The opening fetch, the refused prefetch and the one made by next().
        QCOMPARE(queriesOf("quizz").size(), 3);
        QCOMPARE(idOf(quiz->shownQuestion()), qint64(90112));
        QCOMPARE(quiz->quizzState(), State::initial);
        QVERIFY(quiz->timerActive());
        endOfFlow();
    }

    void failedScoreOnTheLastQuestionLeavesNextToTryAgain()
    {
        QVERIFY(open(9013));
        answer();
        next();
        answer();
        // Set after the second answer, so that the coming press is the one that meets it.
        QVERIFY(f.script("quizz_score", QJsonObject{{"success", false}, {"message", "Try later"}}));
        next();
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        // Staying in review lets another press repeat just the score request; the answer is not
        // posted again.
        QCOMPARE(quiz->quizzState(), State::review);
        next();
        QCOMPARE(Router::instance().current(), QString(routes::passQuizze));
        QCOMPARE(queriesOf("quizz_score").size(), 2);
        endOfFlow();
    }

    // ---- leaving and trying again ----

    void formatTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("90") << 90 << "01:30";
        QTest::newRow("3599") << 3599 << "59:59";
        // Minutes are not carried into hours: 3725 = 62 * 60 + 5 gives "62:05".
        QTest::newRow("an hour") << 3600 << "60:00";
        QTest::newRow("over an hour") << 3725 << "62:05";
    }
    void formatTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(QuizzeController::formatTime(seconds), text);
    }

    void tryAgainNow_data()
    {
        QTest::addColumn<bool>("fromAttempt");
        QTest::addColumn<QStringList>("stack");
        const QString lecture = routes::lectureDetails, attempts = routes::attemptScreen,
                      quizPage = routes::quizzScreen;
        // Both rows start from home, lecture, attempts, score. Without fromAttempt the score and
        // attempts pages go before the quiz opens; with it only the score page does.
        QTest::newRow("two pages closed") << false << QStringList{"", lecture, quizPage};
        QTest::newRow("one page closed") << true << QStringList{"", lecture, attempts, quizPage};
    }
    void tryAgainNow()
    {
        QFETCH(bool, fromAttempt);
        QFETCH(QStringList, stack);
        QVERIFY(Router::instance().toNamed(routes::attemptScreen));
        QVERIFY(Router::instance().toNamed(routes::passQuizze));
        // Stands for the state left by the finished attempt, which a new run must reset.
        quiz->setQuizzState(State::review);
        quiz->tryAgainNow(quizOf(9011), std::nullopt, fromAttempt, true);
        // Checked right after the call, without polling: the reset does not wait for the question
        // to arrive.
        QCOMPARE(quiz->quizzState(), State::initial);
        QTRY_COMPARE(Router::instance().names(), stack);
        QCOMPARE(queriesOf("quizz"), QStringList{"quizz_id=9011&start=1"});
        QTRY_VERIFY(!quiz->isLoading());
        QVERIFY(quiz->timerActive());
    }

    void leavingClosesTheAttemptWithTheSecondsUsed()
    {
        QVERIFY(open(9011));
        clock->advance(7s);
        QVERIFY(quiz->onWillPopFromQuizz());
        // time is the seconds used, 90 - 83 = 7, and close=1 marks the attempt as left instead of
        // finished.
        QTRY_COMPARE(queriesOf("quizz_score"), QStringList{"quizz_id=9011&time=7&close=1"});
        QTRY_COMPARE(quiz->quizz().attempt.value_or(0), qint64(2));
        QCOMPARE(constans().passQuize(), 0); // no coins for a left attempt
    }

    void aSecondOpenDoesNotStackTheQuizPage()
    {
        QVERIFY(open(9011));
        QVERIFY(open(9011));
        QCOMPARE(Router::instance().names(),
                 (QStringList{"", QString(routes::lectureDetails), QString(routes::quizzScreen)}));
        // The second open() must replace the running countdown. With two tickers the seconds would
        // run off at double speed.
        QCOMPARE(clock->activeTickers(), 1);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestQuizAttempt)
#include "tst_quizattempt.moc"
