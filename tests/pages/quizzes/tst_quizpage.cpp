#include "Await.h"
#include "QuizCards.h"
#include "QuizPageTest.h"

#include "core/router/RouteNames.h"
#include "core/entry/AppShell.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/shell/FeatureTour.h"
#include "student/course/CourseController.h"
#include "student/quizzes/QuizRules.h"
#include "student/quizzes/QuizzeController.h"

#include <QAccessible>

using namespace std::chrono_literals;
using State = QuizzeController::QuizzState;

// The quiz page in the root view against the stand-in's quizzes (9011: three
// questions, 90 s, pictures and formulas; 9013: untimed; 9015: formulas that
// must load nothing), the countdown on a manual clock, on the X display.
class TestQuizPage : public QuizPageTest
{
    Q_OBJECT
    std::unique_ptr<ScopedManualClock> clock;
    CourseController *course = nullptr;
    QuizzeController *quiz = nullptr;

    models::lecture_details::Quizze quizOf(qint64 id) const
    {
        models::lecture_details::Quizze formulas; // on no card
        formulas.attempt = 1;
        formulas.timeInSeconds = 120;
        formulas.name = Name{QString::fromUtf8("معادلات"), QStringLiteral("Formulas")};
        return quizCard(*course, id, formulas);
    }
    QQuickItem *card(int i) const { return item(QStringLiteral("answerCard%1").arg(i)); }
    int look(int i) const { return card(i)->property("look").toInt(); }
    QString doneText() const { return item("doneButton")->property("text").toString(); }
    double w() const { return AppShell::instance().width(); }
    QStringList queriesOf(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }
    QStringList requestedPaths()
    {
        QStringList out;
        for (const auto &r : f.server.requests())
            out << r.toObject().value("path").toString();
        return out;
    }
    bool open(qint64 id)
    {
        auto r = pexa::test::awaitTask(quiz->getCurrentQuestion(quizOf(id), true));
        if (!r || !r.take())
            return false;
        return QTest::qWaitFor([this] {
            return page() && page()->objectName() == QLatin1String("quizzScreen")
                   && !stack()->property("busy").toBool();
        });
    }
    // The formulas of the shown question typeset (a question without one has none).
    bool formulasTypeset()
    {
        QList<QQuickItem *> views{item("questionMath")};
        for (int i = 0; card(i); ++i)
            views << item(QStringLiteral("answerMath%1").arg(i));
        for (QQuickItem *math : views) {
            if (!math)
                return false;
            if (!math->property("shown").toBool())
                continue;
            if (!QTest::qWaitFor([math] { return math->property("typeset").toBool(); }, 30000)) {
                auto *web = math->property("webView").value<QObject *>();
                qWarning() << "not typeset:" << math->objectName() << math->property("tex")
                           << (web ? web->property("title") : QVariant())
                           << (web ? web->property("pageReady") : QVariant())
                           << (web ? web->property("sent") : QVariant())
                           << (web ? web->property("loading") : QVariant());
                return false;
            }
        }
        return true;
    }
    // Done: the answer posted and the review shown.
    void pressDone()
    {
        m_page.click(item("doneButton"));
        QTRY_COMPARE(quiz->quizzState(), State::review);
        QTRY_VERIFY(!quiz->isLoading() && !Overlay::instance().loading());
    }
    // Next: the question `id` shown in the same page.
    void pressNext(qint64 id)
    {
        m_page.click(item("doneButton"));
        QTRY_COMPARE(quiz->shownQuestion().id, std::optional<qint64>(id));
        QTRY_COMPARE(quiz->quizzState(), State::initial);
        QTRY_VERIFY(!quiz->isLoading() && !Overlay::instance().loading());
    }
    bool chipPaused() const { return item("quizTimerChip")->property("color").value<QColor>() == QColor("#F88B25"); }
    int correctIndex() const
    {
        const auto &answers = *quiz->shownQuestion().answers;
        for (int i = 0; i < answers.size(); ++i)
            if (answers.at(i).correct == 1)
                return i;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(signedIn());
        clock = std::make_unique<ScopedManualClock>();
        course = ControllerRegistry::instance().put(new CourseController);
        PEXA_AWAIT(course->getLectureDetails(901, false));
        quiz = ControllerRegistry::instance().put(new QuizzeController);
        QVERIFY(showRootView());
        // Any page under the quiz: a placeholder.
        QVERIFY(Router::instance().toNamed(routes::notesStore));
    }
    void cleanup()
    {
        tearDown();
        clock.reset();
    }

    // A timed attempt: a tap gives the answered look, Done the review with its
    // badges, Next the next question in the same page; the last one the score.
    void timedAttemptRunsInOnePage()
    {
        QVERIFY(open(9011));
        QQuickItem *quizPage = page();
        const bool en = PageHarness::lang() == QLatin1String("en");
        QCOMPARE(item("quizzAppBar")->height(), en ? w() / 11 : w() / 10.5);
        QVERIFY(shown(item("quizTimerRow")) && shown(item("quizTrack")));
        QCOMPARE(item("quizTitle")->property("text").toString(), quizOf(9011).name.translated());
        QCOMPARE(item("quizCounterText")->property("text").toString(), QStringLiteral("\u200E1/3"));
        QCOMPARE(item("quizTotalTime")->property("text").toString(), QStringLiteral("\u200E01:30"));
        QCOMPARE(doneText(), translate("Done"));
        QVERIFY(!shown(item("explanationBox")));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(look(i), int(QuizRules::Blank));
        m_page.verifyNamedControls();

        // Done with nothing chosen does nothing.
        m_page.click(item("doneButton"));
        QCOMPARE(quiz->quizzState(), State::initial);
        QVERIFY(queriesOf("quizz/answer").isEmpty());

        clock->advance(3s);
        QCOMPARE(item("quizTimerText")->property("text").toString(), QStringLiteral("\u200E01:27"));
        QTRY_VERIFY(item("quizzTimeLine")->width() > 0);
        m_page.click(card(1));
        QCOMPARE(quiz->quizzState(), State::answered);
        QCOMPARE(look(1), int(QuizRules::Chosen));
        QCOMPARE(look(0), int(QuizRules::Plain));
        m_page.click(card(0)); // the selection moves
        QCOMPARE(look(0), int(QuizRules::Chosen));
        QCOMPARE(look(1), int(QuizRules::Plain));
        m_page.shot("quiz-answered");

        pressDone();
        QCOMPARE(quiz->quizzState(), State::review);
        QCOMPARE(doneText(), translate("Next"));
        QCOMPARE(look(0), int(QuizRules::Right));
        QVERIFY(shown(item("answerBadge0")));
        QVERIFY(!shown(item("answerBadge1")));
        QVERIFY(shown(item("explanationBox")));
        QVERIFY(shown(item("watchVideo")));
        // A tap in review changes nothing.
        m_page.click(card(2));
        QCOMPARE(quiz->selectedAnswerIndex(), 0);
        m_page.shot("quiz-review-right");

        pressNext(90112);
        QCOMPARE(page(), quizPage);
        QCOMPARE(Router::instance().names().count(QString(routes::quizzScreen)), 1);
        QCOMPARE(item("quizCounterText")->property("text").toString(), QStringLiteral("\u200E2/3"));
        QCOMPARE(look(0), int(QuizRules::Blank));

        // A wrong choice: red with its badge, the right card green.
        const int right = correctIndex();
        const int wrong = right == 0 ? 1 : 0;
        m_page.settle(); // the new question's cards may still be laid out
        m_page.click(card(wrong));
        pressDone();
        QCOMPARE(look(wrong), int(QuizRules::Wrong));
        QCOMPARE(look(right), int(QuizRules::Right));
        QCOMPARE(card(wrong)->property("badge").toInt(), int(QuizRules::WrongBadge));
        QCOMPARE(card(right)->property("badge").toInt(), int(QuizRules::CorrectBadge));
        QVERIFY(shown(item("questionImage")) && shown(item("explanationImage")));
        m_page.shot("quiz-review-wrong");

        pressNext(90113);
        QVERIFY(formulasTypeset());
        QVERIFY(item("questionMath")->property("shown").toBool());
        m_page.shot("quiz-formulas");

        m_page.click(card(correctIndex()));
        pressDone();
        m_page.click(item("doneButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::passQuizze));
        QCOMPARE(Router::instance().names().count(QString(routes::quizzScreen)), 0);
        QCOMPARE(queriesOf("quizz_score").size(), 1);
        QVERIFY(!queriesOf("quizz_score").first().contains("close=1"));
        QTRY_VERIFY(!quiz->timerActive());
    }

    // Untimed: no timer row, a w/16 bar; the back arrow closes the attempt and the page.
    void untimedQuizAndTheBackArrow()
    {
        QVERIFY(open(9013));
        QCOMPARE(item("quizzAppBar")->height(), w() / 16);
        QVERIFY(!shown(item("quizTimerRow")) && !shown(item("quizTrack")));
        QVERIFY(!quiz->timerActive());
        // No formula on the page: no web view was made.
        QVERIFY(!item("questionMath")->property("shown").toBool());
        QVERIFY(page()->findChildren<QQuickItem *>(QStringLiteral("mathWebView")).isEmpty());
        m_page.verifyNamedControls();
        m_page.shot("quiz-untimed");

        m_page.click(item("quizBack"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::notesStore));
        QTRY_COMPARE(queriesOf("quizz_score"), QStringList{"quizz_id=9013&time=0&close=1"});
    }

    // Escape is the same close guard, and one press closes one page.
    void escapeClosesTheAttemptOnce()
    {
        QVERIFY(open(9011));
        const int depth = Router::instance().depth();
        m_page.press(Qt::Key_Escape);
        QTRY_COMPARE(Router::instance().depth(), depth - 1);
        QTRY_COMPARE(queriesOf("quizz_score").size(), 1);
        QVERIFY(queriesOf("quizz_score").first().endsWith("&close=1"));
        QTRY_VERIFY(!quiz->timerActive());
    }

    // The page going away any other way ends a running countdown.
    void destroyingThePageEndsTheTicker()
    {
        QVERIFY(open(9011));
        QVERIFY(quiz->timerActive());
        QVERIFY(Router::instance().back());
        QTRY_VERIFY(page() && page()->objectName() != QLatin1String("quizzScreen"));
        QTRY_VERIFY(!quiz->timerActive());
    }

    // The cards and Done answer a screen reader's press action, and Space.
    void pressActionAndKeys()
    {
        QVERIFY(open(9013));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(card(0));
        QVERIFY(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(quiz->quizzState(), State::answered);
        QCOMPARE(quiz->selectedAnswerIndex(), 0);
        card(1)->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Space);
        QTRY_COMPARE(quiz->selectedAnswerIndex(), 1);
        QAccessibleInterface *done = QAccessible::queryAccessibleInterface(item("doneButton"));
        QVERIFY(done && done->actionInterface());
        done->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(quiz->quizzState(), State::review);
    }

    // Formulas that name outside addresses load nothing; an unfinished one shows red
    // source; a question without text shows its formula and the cards.
    void formulasLoadNothing()
    {
        QVERIFY(open(9015));
        QVERIFY(formulasTypeset());
        QVERIFY(shown(item("questionImage")));
        m_page.shot("quiz-formulas-picture");
        m_page.click(card(0));
        pressDone();
        pressNext(90152);
        QVERIFY(formulasTypeset());
        QVERIFY(!shown(item("questionText")));
        auto math = [this](int i) { return item(QStringLiteral("answerMath%1").arg(i)); };
        QVERIFY(math(1)->property("failed").toBool());
        QVERIFY(!math(3)->property("failed").toBool());
        // The long formula fits its card.
        QVERIFY(math(2)->property("scale").toDouble() < 1);
        const QStringList paths = requestedPaths();
        QVERIFY2(!paths.contains("/x") && !paths.contains("/public/api/pictures/course/7.png"),
                 qPrintable(paths.join(", ")));
        m_page.shot("quiz-formulas-untrusted");

        m_page.click(card(3));
        pressDone();
        // No explanation: none shows in review.
        QVERIFY(!shown(item("explanationBox")));
        pressNext(90153);
        m_page.click(card(1));
        pressDone();
        // A picture alone is an explanation.
        QVERIFY(shown(item("explanationBox")) && shown(item("explanationImage")) && !shown(item("explanationText")));
        QVERIFY(!shown(item("watchVideo")));
    }

    // The help dialog with and without "Watch Video": the countdown paused while it
    // shows; a tap beside its buttons and Escape close it, not the quiz.
    void helpDialog()
    {
        QVERIFY(open(9011));
        QVERIFY(shown(item("helpButton")));
        m_page.verifyNamedControls();
        clock->advance(2s);
        m_page.click(item("helpButton"));
        QTRY_VERIFY(shown(overlay("quizzInfoDialog")));
        QVERIFY(shown(overlay("helpWatchVideo")) && shown(overlay("helpSeeFullAnswer")));
        QVERIFY(quiz->isTimerStopped());
        QVERIFY(chipPaused());
        m_page.verifyNamedControls();
        m_page.shot("quiz-help");
        m_page.click(QPoint(20, 700)); // beside the card
        QTRY_VERIFY(!overlay("quizzInfoDialog"));
        QVERIFY(quiz->timerActive());

        // The second question has no video: "See Full Answer" alone; the skip and the review.
        m_page.click(card(correctIndex()));
        pressDone();
        pressNext(90112);
        m_page.click(item("helpButton"));
        QTRY_VERIFY(shown(overlay("quizzInfoDialog")));
        QVERIFY(!shown(overlay("helpWatchVideo")));
        m_page.shot("quiz-help-no-video");
        m_page.press(Qt::Key_Escape);
        QTRY_VERIFY(!overlay("quizzInfoDialog"));
        QCOMPARE(Router::instance().current(), QString(routes::quizzScreen));
        QVERIFY(quiz->timerActive());
        QVERIFY(queriesOf("quizz_score").isEmpty());

        // A screen reader's press action opens the help and takes "See Full Answer".
        const auto press = [](QQuickItem *control) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
            QVERIFY(a && a->actionInterface());
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        press(item("helpButton"));
        QTRY_VERIFY(shown(overlay("helpSeeFullAnswer")));
        QTRY_VERIFY(overlay("helpSeeFullAnswer")->hasActiveFocus());
        press(overlay("helpSeeFullAnswer"));
        QTRY_COMPARE(quiz->quizzState(), State::review);
        QTRY_VERIFY(!quiz->isLoading() && !Overlay::instance().loading());
        QVERIFY(queriesOf("quizz").contains("quizz_id=9011&skip=1"));
        QCOMPARE(doneText(), translate("Next"));
        QVERIFY(shown(item("explanationBox")));
    }

    // The first flag tap shows the hint over the dimmed page; a tap on the dim resumes;
    // the next tap flags the question.
    void flagHint()
    {
        QVERIFY(open(9011));
        m_page.click(item("quizFlag"));
        QTRY_VERIFY(shown(overlay("featureTourBubble")));
        QCOMPARE(overlay("featureTourBubble")->property("text").toString(),
                 translate("You can flag the question for review at any time"));
        QVERIFY(quiz->isTimerStopped() && chipPaused());
        m_page.shot("quiz-flag-hint");
        m_page.click(QPoint(400, 500));
        QTRY_VERIFY(!FeatureTour::instance().active());
        QVERIFY(quiz->timerActive());
        QVERIFY(f.requestsTo("flag_question").isEmpty());

        m_page.click(item("quizFlag"));
        QTRY_COMPARE(f.requestsTo("flag_question").size(), 1);
        QTRY_COMPARE(item("quizFlag")->property("asset").toString(),
                     QStringLiteral("assets/images/flagged_question.svg"));
        QTRY_VERIFY(quiz->timerActive());
        QVERIFY(!FeatureTour::instance().active());
    }

    // The explanation video page from the correct-answer box (paused chip) and from a review.
    void videoPage()
    {
        QVERIFY(open(9011));
        clock->advance(4s);
        m_page.click(card(correctIndex()));
        pressDone();
        // The link ends the explanation, below the cards.
        QQuickItem *body = item("quizBody");
        body->setProperty("contentY", std::max(0.0, body->property("contentHeight").toDouble() - body->height()));
        QTRY_VERIFY(PageHarness::sceneRect(item("watchVideo")).bottom() < 768);
        m_page.click(item("watchVideo"));
        QVERIFY(onPage("watchVideoScreen"));
        QTRY_VERIFY(!quiz->isVideoLoading());
        QVERIFY(shown(item("quizTimerRow")) && shown(item("quizTrack")));
        QVERIFY(!shown(item("quizFlag")));
        QVERIFY(chipPaused());
        QVERIFY(shown(item("videoPlay")) && shown(item("videoPlayIcon")));
        QVERIFY(!shown(item("videoMissing")));
        QTRY_VERIFY(item("videoComments")->property("item").value<QQuickItem *>());
        QTRY_VERIFY(shown(item("lectureDescriptionBox")));
        const QString path = item("videoPath")->property("text").toString();
        QVERIFY2(path.startsWith(quizOf(9011).name.translated() + " / "), qPrintable(path));
        QCOMPARE(item("videoBack")->property("text").toString(), translate("Back to Quiz"));
        m_page.verifyNamedControls();
        m_page.shot("quiz-video");
        m_page.click(item("videoBack"));
        QVERIFY(onPage("quizzScreen"));
        QTRY_VERIFY(quiz->timerActive());
        QCOMPARE(quiz->remainingSeconds(), qint64(86));
        QVERIFY(!quiz->explanationVideo());

        // From a review: the reviewed question's quiz name, no countdown, back to the question.
        auto reviewed = quiz->shownQuestion();
        reviewed.quizzName = quizOf(9011).name.translated();
        quiz->setReviewQuestion(reviewed);
        PEXA_AWAIT(quiz->watchVideo(true, false, true));
        QVERIFY(onPage("watchVideoScreen"));
        QVERIFY(!shown(item("quizTimerRow")));
        QCOMPARE(item("quizTitle")->property("text").toString(), quizOf(9011).name.translated());
        QCOMPARE(item("videoBack")->property("text").toString(), translate("Back to Question"));
        QTRY_VERIFY(shown(item("lectureDescriptionBox")));
        m_page.shot("quiz-video-review");
        m_page.click(item("quizBack"));
        QVERIFY(onPage("quizzScreen"));
        QVERIFY(!quiz->timerActive());
    }

    // A question whose video the lecture does not have: the error picture, no play icon, no tap.
    void videoPageWithoutTheVideo()
    {
        QVERIFY(open(9011));
        auto q = quiz->shownQuestion();
        q.videoId = 9019;
        quiz->setShownQuestion(q);
        PEXA_AWAIT(quiz->watchVideo());
        QVERIFY(onPage("watchVideoScreen"));
        QTRY_VERIFY(shown(item("videoMissing")));
        QVERIFY(!shown(item("videoPlay")));
        m_page.shot("quiz-video-missing");
    }

    // The comments section's own way back (after its lecture failed to load) closes the page.
    void videoPageSectionBackCloses()
    {
        QVERIFY(open(9011));
        PEXA_AWAIT(quiz->watchVideo());
        QVERIFY(onPage("watchVideoScreen"));
        QQuickItem *section = nullptr;
        QTRY_VERIFY((section = item("videoComments")->property("item").value<QQuickItem *>()));
        QVERIFY(QMetaObject::invokeMethod(section, "backRequested"));
        QVERIFY(onPage("quizzScreen"));
        QTRY_VERIFY(quiz->timerActive());
    }
};

QTEST_MAIN(TestQuizPage)
#include "tst_quizpage.moc"
