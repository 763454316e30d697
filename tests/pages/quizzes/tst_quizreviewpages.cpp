/*
 * Drives the pages for past quiz attempts by clicking real items and comparing what they show with
 * the controller's state and the requests the server received. Each test starts signed in, with a
 * new controller and a placeholder page on the router's stack, so going back from the quiz pages
 * has a known place to land. The helpers either load the attempts list or go straight into one
 * attempt's review, and return false if the page does not appear or settle. Request checks come
 * after the page has settled, because the queries are sent while it loads.
 */
#include "Await.h"
#include "QuizPageTest.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/quizzes/QuizzeController.h"


using Type = QuizzeController::AttemptType;

// The attempts page, the attempt review and the one-question review in the
// root view against the stand-in's revision quiz 9016 (attempt 1 finished at
// 80, 2 at 66.5, 3 at 3 of 10) and the untaken 9013, on the X display.
class TestQuizReviewPages : public QuizPageTest
{
    Q_OBJECT
    QuizzeController *quiz = nullptr;

    // An empty canRepeat stands for a quiz that does not say how many attempts are left. Another
    // id keeps the same name and attempt number, so a test can vary just the quiz asked about.
    static models::lecture_details::Quizze revision(std::optional<qint64> canRepeat = 2, qint64 id = 9016)
    {
        models::lecture_details::Quizze q;
        q.id = id;
        q.canRepeat = canRepeat;
        q.attempt = 3;
        q.name = Name{QString::fromUtf8("مراجعة الفصل"), QStringLiteral("Revision")};
        return q;
    }
    // The load is awaited to its end, so the loading flag is checked once here rather than polled.
    bool openAttempts(models::lecture_details::Quizze q)
    {
        auto r = pexa::test::awaitTask(quiz->getMyAttempts(q.id.value_or(0), q));
        return r && onPage("attemptScreen") && !quiz->isAttemptsLoading();
    }
    // The tap handler is not awaited, so the loading flag is polled until it clears. Without
    // quesId the review opens as from an attempt row; with it, as from the score page.
    bool openReview(qint64 attempt, std::optional<qint64> quesId = std::nullopt,
                    models::lecture_details::Quizze q = revision())
    {
        quiz->onTapAttemptItem(q, attempt, QStringLiteral("Attempt %1").arg(attempt), quesId);
        return onPage("reviewAttemptQuestions") && QTest::qWaitFor([this] { return !quiz->isAttemptsLoading(); });
    }
    QQuickItem *chip(int i) const { return item(QStringLiteral("questionChip%1").arg(i)); }
    QString attemptWord() const
    {
        return PageHarness::lang() == QLatin1String("en") ? QStringLiteral("Attempt ") : QString::fromUtf8("محاولة رقم ");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(signedIn());
        quiz = ControllerRegistry::instance().put(new QuizzeController);
        QVERIFY(showRootView());
        // The lecture page under the quiz pages: a placeholder.
        QVERIFY(Router::instance().toNamed(routes::notesStore));
    }
    void cleanup() { tearDown(); }

    // A finished attempt shows its mark, an unfinished one its ring and Resume,
    // which opens the quiz on that attempt in place of the attempts page.
    void attemptCards()
    {
        QVERIFY(openAttempts(revision()));
        QVERIFY(shown(item("attemptCard2")));
        QCOMPARE(text(item("attemptCard0")), attemptWord() + "1");
        QCOMPARE(text(item("attemptCard2")), attemptWord() + "3");
        QQuickItem *first = item("attemptCard0");
        // The mark has one decimal even for a whole score, so 80 reads 80.0%, and it starts with
        // an invisible left-to-right mark that the comparison must include.
        QCOMPARE(text(PageHarness::item(first, "attemptMark")), QStringLiteral("\u200E80.0%"));
        QVERIFY(!shown(PageHarness::item(first, "attemptRing")));
        QVERIFY(!shown(PageHarness::item(first, "resumeButton")));
        QCOMPARE(text(PageHarness::item(first, "cardCount")), QStringLiteral("2"));
        QCOMPARE(text(PageHarness::item(item("attemptCard1"), "attemptMark")), QStringLiteral("\u200E66.5%"));
        QQuickItem *third = item("attemptCard2");
        QQuickItem *ring = PageHarness::item(third, "attemptRing");
        QVERIFY(shown(ring));
        QVERIFY(!shown(PageHarness::item(third, "attemptMark")));
        // 3 of 10 gives 0.3. The ring's value holds it at once, while its shown property may reach
        // it later and is therefore waited for below.
        QCOMPARE(ring->property("value").toDouble(), 0.3);
        QCOMPARE(ring->property("label").toString(), QStringLiteral("3/10"));
        QTRY_COMPARE(ring->property("shown").toDouble(), 0.3);
        QVERIFY(shown(item("tryAgainButton")));
        m_page.verifyNamedControls();
        m_page.shot("quiz-attempts");

        m_page.click(PageHarness::item(third, "resumeButton"));
        QVERIFY(onPage("quizzScreen"));
        // The whole list is compared, so a second request would fail too. Resuming names the
        // attempt; a new one sends start=1 instead.
        QCOMPARE(f.queriesOf("quizz"), QStringList{"quizz_id=9016&attempt=3"});
        // The attempts page closed under it.
        QVERIFY(Router::instance().back());
        QCOMPARE(Router::instance().current(), QString(routes::notesStore));
    }

    // "Try again now" while attempts are left (also when the quiz does not say).
    void tryAgain_data()
    {
        QTest::addColumn<QVariant>("canRepeat");
        QTest::addColumn<bool>("offered");
        QTest::newRow("two left") << QVariant(2) << true;
        QTest::newRow("none left") << QVariant(0) << false;
        QTest::newRow("not said") << QVariant() << true;
    }
    void tryAgain()
    {
        QFETCH(QVariant, canRepeat);
        QFETCH(bool, offered);
        // The null case must be mapped by hand: toLongLong() on a null QVariant gives 0, which
        // would turn "not said" into "none left".
        const auto q = revision(canRepeat.isNull() ? std::nullopt : std::optional<qint64>(canRepeat.toLongLong()));
        QVERIFY(openAttempts(q));
        QCOMPARE(shown(item("tryAgainButton")), offered);
        // The review opens on top of the attempts page with the same quiz, so both pages must
        // agree on the offer.
        QVERIFY(openReview(1, std::nullopt, q));
        QCOMPARE(shown(item("tryAgainButton")), offered);
        if (!offered)
            return;
        m_page.click(item("tryAgainButton"));
        QVERIFY(onPage("quizzScreen"));
        QCOMPARE(f.queriesOf("quizz"), QStringList{"quizz_id=9016&start=1"});
        // The review and the attempts page closed.
        QVERIFY(Router::instance().back());
        QCOMPARE(Router::instance().current(), QString(routes::notesStore));
    }

    void noAttempts()
    {
        QVERIFY(openAttempts(revision(2, 9013)));
        QVERIFY(shown(item("noAttempts")));
        QVERIFY(!shown(item("attemptCard0")));
        m_page.shot("quiz-attempts-empty");
    }

    // From an attempt row: the tabs with their chips, a chip's question, the empty tab.
    void review()
    {
        QVERIFY(openAttempts(revision()));
        m_page.click(item("attemptCard0"));
        QVERIFY(onPage("reviewAttemptQuestions"));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(quiz->attemptQuestions().count(), 10);
        QVERIFY(shown(chip(9)));
        // No question was named, so the first one is selected.
        QVERIFY(chip(0)->property("isSelected").toBool());
        QVERIFY(!chip(1)->property("isSelected").toBool());
        QCOMPARE(PageHarness::item(chip(0), "chipNumber")->property("text").toString(), QStringLiteral("1"));
        QVERIFY(!chip(2)->property("isCorrect").toBool());
        QVERIFY(chip(2)->property("isFlagged").toBool());
        QVERIFY(shown(item("questionScreenContent")));
        QVERIFY(!shown(item("noQuestions")));
        QVERIFY(shown(item("tryAgainButton")));
        m_page.verifyNamedControls();

        m_page.click(chip(2));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QTRY_VERIFY(shown(chip(2)));
        QVERIFY(chip(2)->property("isSelected").toBool());
        // Opening the review may already have asked for a question, so the latest request is the
        // one compared. Ids run from 90160, which makes chip 2 question 90162.
        QCOMPARE(f.queriesOf("show_question").last(), QString("question_id=90162&attempt=1"));
        // Nothing was tapped among the answers: the index comes from the loaded attempt.
        QCOMPARE(quiz->selectedAnswerIndex(), 2);
        m_page.shot("quiz-review-all");

        m_page.click(item("tabMistakes"));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QTRY_VERIFY(shown(chip(1)));
        // Chips are indexed by their place in the tab but keep their number from the full attempt:
        // two mistakes give chips 0 and 1, and chip 1 reads 6.
        QVERIFY(!chip(2));
        QCOMPARE(quiz->attemptType(), Type::mistake);
        QCOMPARE(PageHarness::item(chip(1), "chipNumber")->property("text").toString(), QStringLiteral("6"));
        m_page.shot("quiz-review-mistakes");

        m_page.click(item("tabFlagged"));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QTRY_VERIFY(shown(chip(1)));
        QCOMPARE(PageHarness::item(chip(1), "chipNumber")->property("text").toString(), QStringLiteral("5"));
        m_page.shot("quiz-review-flagged");
    }

    // An attempt with no flagged question: the Flagged tab shows the empty state, asking nothing.
    void emptyFlaggedTab()
    {
        QVERIFY(openReview(2));
        // Counted after the review has settled, so its own requests are already included and any
        // increase would come from the tab.
        const int asked = f.requestsTo("show_question").size();
        m_page.click(item("tabFlagged"));
        QTRY_VERIFY(shown(item("noQuestions")));
        QVERIFY(!chip(0));
        QCOMPARE(f.requestsTo("show_question").size(), asked);
        m_page.shot("quiz-review-empty");
    }

    // From the score page: the named question's chip, no "Try again now".
    void reviewFromTheScore()
    {
        // 90164 is the fifth question counting from 90160, hence chip 4. The quiz still has
        // attempts left, so it is the named question that hides the button.
        QVERIFY(openReview(1, 90164));
        QTRY_VERIFY(shown(chip(4)));
        QVERIFY(chip(4)->property("isSelected").toBool());
        QVERIFY(!shown(item("tryAgainButton")));
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(90164));
    }

    void oneQuestion()
    {
        // Its opener (the weakness list) has turned to the review.
        quiz->setQuizzState(QuizzeController::QuizzState::review);
        QVERIFY(Router::instance().toNamed(routes::reviewQuestionScreen, {{"title", translate("Review")}}));
        QVERIFY(onPage("reviewQuestionScreen"));
        // The page is already open when its question is loaded, so the content is waited for
        // afterwards.
        PEXA_AWAIT(quiz->getquestionAttemp(90162, 1));
        QTRY_VERIFY(shown(item("questionScreenContent")));
        QCOMPARE(text(item("quizTitle")), translate("Review"));
        QVERIFY(!shown(item("tryAgainButton")));
        m_page.verifyNamedControls();
        m_page.shot("quiz-review-question");
    }
};

QTEST_MAIN(TestQuizReviewPages)
#include "tst_quizreviewpages.moc"
