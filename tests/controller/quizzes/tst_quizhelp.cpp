/*
 * Exercises what interrupts a quiz: the help dialog, flagging with its hint, and the explanation
 * video page. Their common thread is the countdown, which stops for an interruption and goes on
 * from the same second once the student is back, while an untimed quiz has none to resume. step()
 * turns the words of a table into calls on the controller, overlay, router and storage, so that
 * sequences can be run on both kinds of quiz. The remaining tests alter the shown question or
 * script a fault between opening the quiz and acting, then compare the controller and a
 * WatchVideoScreenState with the logged requests.
 */
#include "QuizLectureTest.h"

#include "core/shell/FeatureTour.h"
#include "core/utils/Translation.h"
#include "student/quizzes/WatchVideoScreenState.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;
using State = QuizzeController::QuizzState;

// Help, the flag with its one-time hint and the explanation video against the
// stand-in's quizzes of lecture 901 (9011: 90 s, question 90111 with video 9011,
// 90112 refused by the flag request; 9013: untimed), the countdown on a manual clock.
class TestQuizHelp : public QuizLectureTest
{
    Q_OBJECT
    QQuickItem flagIcon; // the hint's anchor

    void changeShown(const std::function<void(models::quizze::Question &)> &change)
    {
        auto q = quiz->shownQuestion();
        change(q);
        quiz->setShownQuestion(q);
    }
    // The question under review on the review pages, from the shown one.
    void reviewShown()
    {
        // The reviewed question is kept apart from the shown one. Its own quiz name lets a test
        // tell which of the two a title came from.
        auto q = quiz->shownQuestion();
        q.quizzName = QStringLiteral("Reviewed quiz");
        quiz->setReviewQuestion(q);
    }
    QVariantMap helpProperties() const
    {
        // Reads the dialog opened last. Without a dialog the map is empty and its flags read as
        // false, so check the dialog count before trusting a false.
        const QVariantList dialogs = Overlay::instance().dialogs();
        return dialogs.isEmpty() ? QVariantMap()
                                 : dialogs.last().toMap().value("properties").toMap().value("childProperties").toMap();
    }
    // One step of the events table.
    void step(const QString &s)
    {
        // A failed check in here returns from step() alone; callers have to look at
        // currentTestFailed() before they go on.
        auto &overlay = Overlay::instance();
        if (s == "help") {
            quiz->onOpenDialog();
            QCOMPARE(overlay.dialogCount(), 1);
        } else if (s == "outside") {
            overlay.act(quiz->helpDialogId(), "escape");
        } else if (s == "back") {
            // Back must be used up by the dialog and not by the quiz page beneath it.
            QCOMPARE(overlay.backStep(), Overlay::Step::Dialog);
        } else if (s == "review") {
            // Sets the state without posting an answer, so a later "fullAnswer" finds the answer
            // already showing.
            quiz->setQuizzState(State::review);
        } else if (s == "fullAnswer") {
            // The action is started through the overlay, which gives no task to await, so its
            // results are polled. Outside review a skip request has to finish first.
            overlay.act(quiz->helpDialogId(), "seeFullAnswer");
            QTRY_COMPARE(quiz->quizzState(), State::review);
            QTRY_VERIFY(!quiz->isLoading());
        } else if (s == "watch") {
            overlay.act(quiz->helpDialogId(), "watch");
            QTRY_VERIFY(!quiz->isVideoLoading());
        } else if (s == "seen") {
            // Marks the hint as already shown, so that the next "flag" sends its request instead.
            f.storage().saveToDisk("flag", true);
        } else if (s == "flag") {
            PEXA_AWAIT(quiz->flagQuestion(&flagIcon));
        } else if (s == "gesture") {
            FeatureTour::instance().dismiss(); // what the layer does on every gesture
        } else if (s == "video") {
            PEXA_AWAIT(quiz->watchVideo());
        } else if (s == "reviewVideo") {
            // The review call takes its title from the reviewed question, which therefore has to
            // be set first.
            reviewShown();
            PEXA_AWAIT(quiz->watchVideo(true, false, true));
        } else if (s == "closeVideo") {
            // Makes sure the video page is on top, or back() would close the quiz page instead.
            QCOMPARE(Router::instance().current(), QString(routes::watchVideoScreen));
            QVERIFY(Router::instance().back());
            // The opener goes on once the page has gone.
            QCoreApplication::processEvents();
        } else if (s.startsWith('t')) {
            clock->advance(std::chrono::seconds(s.mid(1).toInt()));
        } else {
            QFAIL(qPrintable("unknown step " + s));
        }
        // Every way out of the help dialog closes it.
        if (s == "outside" || s == "back" || s == "fullAnswer" || s == "watch")
            QCOMPARE(overlay.dialogCount(), 0);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { setUpLecture(); }
    void cleanup()
    {
        // Dismissing a hint resumes the countdown through the quiz controller, as the "flag
        // gesture" row shows, so it has to happen before tearDown() clears the controllers.
        FeatureTour::instance().dismiss();
        tearDown();
    }

    // The first tap ever: the hint and nothing sent, the countdown still until a gesture on it.
    void firstFlagTapShowsTheHint()
    {
        // The test depends on a storage that has no "flag" entry yet; with one, the tap would send
        // the request at once.
        QVERIFY(!f.storage().getFromDisk("flag").isValid());
        QVERIFY(open(9011));
        clock->advance(2s);
        PEXA_AWAIT(quiz->flagQuestion(&flagIcon));
        auto &tour = FeatureTour::instance();
        QVERIFY(tour.active());
        QCOMPARE(tour.target(), &flagIcon);
        QCOMPARE(tour.text(), translate("You can flag the question for review at any time"));
        // The hint counts as seen as soon as it is shown, not when it is dismissed.
        QCOMPARE(f.storage().getFromDisk("flag"), QVariant(true));
        QVERIFY(f.requestsTo("flag_question").isEmpty());
        QCOMPARE(quiz->shownQuestion().isFlagged.value_or(0), qint64(0));
        // Ten seconds under the hint must not count: 90 - 2 = 88 stays.
        clock->advance(10s);
        QCOMPARE(quiz->remainingSeconds(), qint64(88));
        QVERIFY(quiz->isTimerStopped());
        QCOMPARE(clock->activeTickers(), 0);

        quiz->onDismissHint();
        QVERIFY(!tour.active());
        QVERIFY(quiz->timerActive());
        // One second after the dismissal shows that counting went on from 88.
        clock->advance(1s);
        QCOMPARE(quiz->remainingSeconds(), qint64(87));

        // A second tap while the request runs sends nothing: the request toggles.
        auto first = quiz->flagQuestion(&flagIcon);
        // Started before the first tap is awaited. Two requests would take the flag from 0 to 1
        // and back to 0, one leaves it at 1.
        auto second = quiz->flagQuestion(&flagIcon);
        PEXA_AWAIT(std::move(first));
        PEXA_AWAIT(std::move(second));
        QCOMPARE(queriesOf("flag_question"), QStringList{"question_id=90111&attempt=1"});
        QVERIFY(!tour.active());
        QCOMPARE(quiz->shownQuestion().isFlagged.value_or(0), qint64(1));
        // The stand-in keeps the flag with the attempt.
        QVERIFY(open(9011));
        QCOMPARE(quiz->shownQuestion().isFlagged.value_or(0), qint64(1));
    }

    void flagReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("question");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("messages");
        // On success the shown flag is inverted, whichever value it had. A refusal or a lost
        // connection leaves it alone and shows one message.
        QTest::newRow("success from 0") << "success" << qint64(90111) << 0 << 1 << 0;
        QTest::newRow("success from 1") << "success" << qint64(90111) << 1 << 0 << 0;
        QTest::newRow("refusal") << "refusal" << qint64(90112) << 0 << 0 << 1;
        QTest::newRow("dropped connection") << "drop" << qint64(90111) << 1 << 1 << 1;
    }
    void flagReplies()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, question);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, messages);
        // Skips the one-time hint, which would otherwise take the place of the request.
        f.storage().saveToDisk("flag", true);
        QVERIFY(open(9011));
        // Done after opening, so the request is built from the altered id while the quiz itself
        // started normally.
        changeShown([&](models::quizze::Question &q) {
            q.id = question;
            q.isFlagged = before;
        });
        clock->advance(3s);
        if (reply == "drop")
            QVERIFY(f.server.script(QJsonObject{{"path", "flag_question"}, {"drop", true}, {"times", 2}}));
        PEXA_AWAIT(quiz->flagQuestion(&flagIcon));
        QVERIFY(!FeatureTour::instance().active());
        // -1 tells an unset flag from a real 0, which the rows expecting 0 need.
        QCOMPARE(quiz->shownQuestion().isFlagged.value_or(-1), qint64(after));
        QCOMPARE(f.shown().size(), messages);
        if (reply == "refusal")
            QVERIFY(QStringList({"This question cannot be flagged", QString::fromUtf8("لا يمكن تعليم هذا السؤال")})
                        .contains(f.shown().first()));
        QVERIFY(!queriesOf("flag_question").isEmpty());
        // The first entry is compared and not the whole list, because a dropped request is sent,
        // and logged, twice.
        QCOMPARE(queriesOf("flag_question").first(), QString("question_id=%1&attempt=1").arg(question));
        // The countdown has to run after a failed request too, at 90 - 3 = 87.
        QVERIFY(quiz->timerActive());
        QCOMPARE(quiz->remainingSeconds(), qint64(87));
        // A flag still marked as running would make the controller ignore the next tap.
        QVERIFY(!quiz->flagRunning());
        endOfFlow();
    }

    // The countdown around each step, on the timed and the untimed quiz: the
    // untimed one never starts a ticker.
    void countdownAroundEachStep_data()
    {
        QTest::addColumn<qint64>("quizId");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("running");
        // The expected value is for the timed quiz. The pairs show the pattern: the interruption
        // alone stops the countdown, and ending it starts the countdown again. A video opened from
        // a review is the exception, as closing it resumes nothing.
        const QList<QPair<QString, bool>> rows{
            {"help", false},
            {"help outside", true},
            {"help back", true},
            {"review help fullAnswer", true},
            {"help fullAnswer", true},
            {"help watch", false},
            {"help watch closeVideo", true},
            {"seen flag", true},
            {"flag", false},
            {"flag gesture", true},
            {"video", false},
            {"video closeVideo", true},
            {"reviewVideo", false},
            {"reviewVideo closeVideo", false},
        };
        // The 14 sequences run on both quizzes, giving 28 rows. On 9013 the expected value is
        // false whatever the table says.
        for (qint64 id : {9011, 9013})
            for (const auto &[steps, running] : rows)
                QTest::addRow("%s on %s", qPrintable(steps), id == 9011 ? "the timed quiz" : "the untimed quiz")
                    << id << steps << (running && id == 9011);
    }
    void countdownAroundEachStep()
    {
        QFETCH(qint64, quizId);
        QFETCH(QString, steps);
        QFETCH(bool, running);
        QVERIFY(open(quizId));
        for (const QString &s : steps.split(' ')) {
            step(s);
            // Without this a failure inside step() would let the remaining steps run on a broken
            // state.
            if (QTest::currentTestFailed())
                return;
            // A second passes after a step, so a countdown that should stand still gets the chance
            // to tick.
            clock->advance(1s);
        }
        QCOMPARE(quiz->timerActive(), running);
        QCOMPARE(clock->activeTickers(), running ? 1 : 0);
        // The stopped flag is checked on the timed quiz alone; the untimed one had no countdown
        // that could be stopped.
        if (quizId == 9011 && !running)
            QVERIFY(quiz->isTimerStopped());
        endOfFlow();
    }

    void helpDialog_data()
    {
        QTest::addColumn<bool>("withVideo");
        QTest::newRow("a question with a video") << true;
        QTest::newRow("a question without one") << false;
    }
    void helpDialog()
    {
        QFETCH(bool, withVideo);
        QVERIFY(open(9011));
        // The video is taken away before the dialog opens, since the check below reads the
        // properties the dialog was opened with.
        if (!withVideo)
            changeShown([](models::quizze::Question &q) { q.videoId.reset(); });
        quiz->onOpenDialog();
        quiz->onOpenDialog(); // one dialog however often pressed
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The count was checked just above, so a false here means no video and not a missing
        // dialog.
        QCOMPARE(helpProperties().value("showWatchVideo").toBool(), withVideo);
    }

    void seeFullAnswer_data()
    {
        QTest::addColumn<bool>("inReview");
        QTest::addColumn<QStringList>("fetches");
        // In review the answer is on the page already, so the opening fetch remains the only one.
        QTest::newRow("the answer already shown") << true << QStringList{"quizz_id=9011"};
        // Outside review the question is given up first: a second fetch with skip=1 goes out
        // before the answer is shown.
        QTest::newRow("skipped first") << false << QStringList{"quizz_id=9011", "quizz_id=9011&skip=1"};
    }
    void seeFullAnswer()
    {
        QFETCH(bool, inReview);
        QFETCH(QStringList, fetches);
        QVERIFY(open(9011));
        if (inReview)
            quiz->setQuizzState(State::review);
        quiz->onOpenDialog();
        PEXA_AWAIT(quiz->onTapseeFullAnswer());
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(queriesOf("quizz"), fetches);
        QCOMPARE(quiz->quizzState(), State::review);
        // The page keeps the skipped question so that its answer can be read; the question that
        // came with the skip waits in the next slot.
        QCOMPARE(quiz->shownQuestion().id, std::optional<qint64>(90111));
        // In the review row nothing was fetched after the opening, so the next slot still holds
        // the first question.
        QCOMPARE(quiz->nextQuestion().id, std::optional<qint64>(inReview ? 90111 : 90112));
        QVERIFY(quiz->timerActive());
        endOfFlow();
    }

    // From the quiz: the page, the lecture and its comments, the matching video;
    // the box's tap hands the player its address, record and script; closing resumes.
    void videoFromTheQuiz()
    {
        CourseController::CourseDetails details;
        details.showCopyrightJs = QStringLiteral("document.title");
        course->setCourseDetails(details);
        QVERIFY(open(9011));
        quiz->setQuizzState(State::review);
        // Five seconds used leave 85, the value expected once the video page has closed.
        clock->advance(5s);
        PEXA_AWAIT(quiz->watchVideo());
        QCOMPARE(Router::instance().current(), QString(routes::watchVideoScreen));
        const QVariantMap arguments = Router::instance().arguments();
        QCOMPARE(arguments.value("fromAttempt").toBool(), false);
        QCOMPARE(arguments.value("review").toBool(), false);
        QCOMPARE(arguments.value("title").toString(), quizOf(9011).name.translated());
        // A third lecture request would mean that the video page loads the lecture more than once.
        QCOMPARE(f.requestsTo("lecture/901").size(), 2); // the course page's and the video's
        QCOMPARE(f.requestsTo("comments_by_lecture/901").size(), 1);
        QVERIFY(quiz->explanationVideo());
        // The video is picked from the fetched lecture by the question's videoId, here 9011.
        QCOMPARE(quiz->explanationVideo()->id, std::optional<qint64>(9011));
        QVERIFY(!quiz->isVideoLoading());
        QVERIFY(!quiz->timerActive());

        {
            // Lives in its own block because its destruction is part of the test: the explanation
            // video is expected to be gone after the closing brace.
            WatchVideoScreenState page;
            QVERIFY(page.showCountdown());
            QCOMPARE(page.shownTitle(), quizOf(9011).name.translated());
            const auto &lecture = quiz->lectureDetails().lecture;
            QCOMPARE(page.pathText(),
                     page.shownTitle() + " / " + lecture.courseName.translated() + " / " + lecture.name.translated());
            QCOMPARE(page.lectureId(), 901);
            QVERIFY(page.hasVideo());
            QVERIFY(page.thumbnail().endsWith("pictures/course/9011.png"));
            QCOMPARE(page.backKey(), QString("Back to Quiz"));

            // The player goes on top of the video page, so one back() returns to the video and not
            // to the quiz.
            page.openVideo();
            QCOMPARE(Router::instance().current(), QString(routes::videoWebViewWindows));
            const QVariantMap player = Router::instance().arguments();
            QCOMPARE(player.value("url").toString(), quiz->explanationVideo()->url.value_or(QString()));
            QVERIFY(player.value("url").toString().endsWith("host/video/9011"));
            QCOMPARE(player.value("video").value<models::lecture_details::Video>().id, std::optional<qint64>(9011));
            QCOMPARE(player.value("copyrightJs").toString(), QString("document.title"));
            QVERIFY(Router::instance().back());
            QVERIFY(!quiz->timerActive()); // still on the video page

            page.close();
            // The second close() must do nothing. If it went back once more, the quiz page would
            // be closed too.
            page.close();
            QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
            // The countdown resumes when the code that opened the page goes on, which may need a
            // turn of the event loop, hence the polling.
            QTRY_VERIFY(quiz->timerActive());
            QCOMPARE(quiz->remainingSeconds(), qint64(85));
        }
        QVERIFY(!quiz->explanationVideo()); // the page's end clears it
    }

    // From an attempt's review: the reviewed question's quiz name, no countdown, not resumed.
    void videoFromAReview()
    {
        QVERIFY(open(9011));
        // Must come before watchVideo(), which reads the reviewed question for the title.
        reviewShown();
        PEXA_AWAIT(quiz->watchVideo(true, false, true));
        QCOMPARE(Router::instance().arguments().value("title").toString(), QString("Reviewed quiz"));
        WatchVideoScreenState page;
        QCOMPARE(page.shownTitle(), QString("Reviewed quiz"));
        // No countdown is shown here although a timed quiz is open underneath.
        QVERIFY(!page.showCountdown());
        QCOMPARE(page.backKey(), QString("Back to Question"));
        page.close();
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        // Lets pending events run first, so that a wrong resume would have happened by the time of
        // the check.
        QTest::qWait(0);
        QVERIFY(!quiz->timerActive());
    }

    // What the page has to show when the video or the lecture is missing, or the comments refused.
    void videoEdgeCases_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("lecture");
        QTest::addColumn<bool>("video");
        // The lecture arrives but holds no video with the question's id, so the path is complete
        // and the video box is empty.
        QTest::newRow("no such video in the lecture") << "video" << true << false;
        QTest::newRow("comments refused") << "comments" << true << true;
        // Without a lecture there is no list to find the video in, so both are missing, although
        // the question has a valid videoId.
        QTest::newRow("no lecture") << "lecture" << false << false;
    }
    void videoEdgeCases()
    {
        QFETCH(QString, fault);
        QFETCH(bool, lecture);
        QFETCH(bool, video);
        QVERIFY(open(9011));
        // The fault is set between opening the quiz and opening the video. The lecture request of
        // setUpLecture() has already been answered, so a scripted refusal meets the one made by
        // watchVideo().
        if (fault == "video")
            changeShown([](models::quizze::Question &q) { q.videoId = 9019; });
        else if (fault == "comments")
            QVERIFY(f.script("comments_by_lecture/901", QJsonObject{{"success", false}, {"message", "No comments"}}));
        else
            QVERIFY(f.script("lecture/901", QJsonObject{{"success", false}, {"message", "Lecture not found"}}));
        // The page opens under all three faults, and loading has to end even when a request was
        // refused.
        PEXA_AWAIT(quiz->watchVideo());
        QVERIFY(!quiz->isVideoLoading());
        WatchVideoScreenState page;
        QCOMPARE(page.lectureLoaded(), lecture);
        QCOMPARE(page.hasVideo(), video);
        // The title is followed by " / " and the course and lecture names only when there is a
        // lecture to take them from.
        QCOMPARE(page.pathText().startsWith(page.shownTitle() + " / "), lecture);
        if (!lecture)
            QCOMPARE(page.pathText(), page.shownTitle());
        // With no video the tap must leave the student on the video page instead of opening an
        // empty player.
        page.openVideo();
        QCOMPARE(Router::instance().current(), QString(video ? routes::videoWebViewWindows : routes::watchVideoScreen));
    }
};

QTEST_MAIN(TestQuizHelp)
#include "tst_quizhelp.moc"
