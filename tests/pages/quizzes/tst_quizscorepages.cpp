#include "Await.h"
#include "QuizPageTest.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/quizzes/QuizzeController.h"

// The score page and the weakness list in the root view against the stand-in:
// scripted scores over the revision quiz 9016 (attempt 2 finished, ten questions
// 90160…90169), and the weak questions of 9014 (in every colour) and of the
// untaken 9017, on the X display.
class TestQuizScorePages : public QuizPageTest
{
    Q_OBJECT
    QuizzeController *quiz = nullptr;

    static models::lecture_details::Quizze revision(qint64 attempt = 2)
    {
        models::lecture_details::Quizze q;
        q.id = 9016;
        q.canRepeat = 2;
        q.attempt = attempt;
        q.name = Name{QString::fromUtf8("مراجعة الفصل"), QStringLiteral("Revision")};
        return q;
    }
    // A score entry: its own id apart from the question it names.
    static QJsonObject entry(int position, int correct, int flagged)
    {
        return {{"id", 500 + position},       {"no", position},     {"question_id", 90160 + position},
                {"show_order", position + 1}, {"has_media", false}, {"correct", correct},
                {"is_flagged", flagged}};
    }
    static QJsonObject scoreReply(double score, const QJsonArray &questions, QJsonValue canRepeat = 2)
    {
        QJsonObject data{{"questions", questions}, {"score", score}, {"coins", 0}, {"attempt", 3}};
        if (!canRepeat.isUndefined())
            data.insert("can_repeat", canRepeat);
        return {{"success", true}, {"data", data}};
    }
    static QJsonArray threeEntries() { return {entry(0, 1, 0), entry(1, 0, 1), entry(2, 1, 0)}; }

    QQuickItem *chip(int i) const { return item(QStringLiteral("questionChip%1").arg(i)); }
    // The score of the quiz as the last question leaves it: stored, then the score page over the lecture page.
    bool score(const QJsonObject &reply, models::lecture_details::Quizze q = revision())
    {
        if (!f.script("quizz_score", reply))
            return false;
        quiz->setQuizz(q);
        auto stored = pexa::test::awaitTask(quiz->getQuizzeScore());
        if (!stored || !stored.take())
            return false;
        return Router::instance().toNamed(routes::passQuizze) && onPage("finalScoreScreen");
    }
    QStringList names() const { return Router::instance().names(); }
    // The stack under the quiz pages.
    QStringList lecturePage;

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(signedIn());
        quiz = ControllerRegistry::instance().put(new QuizzeController);
        QVERIFY(showRootView());
        // The lecture page under the quiz pages: a placeholder.
        QVERIFY(Router::instance().toNamed(routes::notesStore));
        lecturePage = names();
    }
    void cleanup() { tearDown(); }

    // The score with one decimal, one chip per entry with its marks; a chip opens the
    // review of the scored attempt on the entry's question, the score page beneath.
    void scoreAndChips()
    {
        QVERIFY(score(scoreReply(66.666, threeEntries())));
        QCOMPARE(text(item("scoreValue")), QStringLiteral("66.7"));
        QCOMPARE(text(item("scorePercent")), QStringLiteral("%"));
        QCOMPARE(text(item("scoreHeading")), translate("Your Score"));
        QVERIFY(shown(item("reviewHeading")));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(shown(chip(i)));
            QCOMPARE(text(PageHarness::item(chip(i), "chipNumber")), QString::number(i + 1));
            QVERIFY(!chip(i)->property("isSelected").toBool());
        }
        QVERIFY(!chip(3));
        QVERIFY(chip(0)->property("isCorrect").toBool() && !chip(0)->property("isFlagged").toBool());
        QVERIFY(!chip(1)->property("isCorrect").toBool() && chip(1)->property("isFlagged").toBool());
        QVERIFY(shown(PageHarness::item(chip(1), "chipFlag")));
        QVERIFY(shown(item("tryAgainButton")) && shown(item("doneButton")));
        // The chips stand in one centred row, the first at the reading side.
        const QRectF first = PageHarness::sceneRect(chip(0)), third = PageHarness::sceneRect(chip(2));
        QCOMPARE(first.top(), third.top());
        QCOMPARE(first.left() < third.left(), PageHarness::lang() == QLatin1String("en"));
        m_page.verifyNamedControls();
        m_page.shot("quiz-score");

        m_page.click(chip(2));
        QVERIFY(onPage("reviewAttemptQuestions"));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        // The attempt the answers went to (the reply's attempt is the next run's).
        QCOMPARE(f.queriesOf("quizz/attempts/details"), QStringList{"quizz_id=9016&attempt=2"});
        QCOMPARE(f.queriesOf("show_question"), QStringList{"question_id=90162&attempt=2"});
        QTRY_VERIFY(shown(chip(2)));
        QVERIFY(chip(2)->property("isSelected").toBool());
        QVERIFY(!shown(item("tryAgainButton")));
        QCOMPARE(text(item("quizTitle")), translate("Review"));
        QCOMPARE(names(),
                 (lecturePage + QStringList{QString(routes::passQuizze), QString(routes::reviewAttemptQuestions)}));
    }

    // "Try again" unless the reply says no attempt is left; "I'm done" always.
    void tryAgainOffered_data()
    {
        QTest::addColumn<QJsonValue>("canRepeat");
        QTest::addColumn<bool>("offered");
        QTest::newRow("one left") << QJsonValue(1) << true;
        QTest::newRow("none left") << QJsonValue(0) << false;
        QTest::newRow("not said") << QJsonValue(QJsonValue::Undefined) << true;
    }
    void tryAgainOffered()
    {
        QFETCH(QJsonValue, canRepeat);
        QFETCH(bool, offered);
        QJsonArray twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append(entry(i, i % 5 == 1 ? 0 : 1, i % 4 == 3 ? 1 : 0));
        QVERIFY(score(scoreReply(80, twelve, canRepeat)));
        QCOMPARE(shown(item("tryAgainButton")), offered);
        QVERIFY(shown(item("doneButton")));
        // Twelve chips wrap within the band: the last row under the first.
        QTRY_VERIFY(chip(11));
        QVERIFY(PageHarness::sceneRect(chip(11)).top() > PageHarness::sceneRect(chip(0)).bottom());
        QVERIFY(PageHarness::sceneRect(item("reviewQuestionsSection")).contains(PageHarness::sceneRect(chip(11))));
        if (!offered)
            m_page.shot("quiz-score-last");
    }

    void noEntriesShowTheHeadingOnly()
    {
        QVERIFY(score(scoreReply(0, QJsonArray())));
        QVERIFY(shown(item("reviewHeading")));
        QVERIFY(!chip(0));
        QCOMPARE(text(item("scoreValue")), QStringLiteral("0.0"));
    }

    // "Try again": a new attempt whose first question opens over the lecture page.
    void tryAgainStartsANewAttempt()
    {
        QVERIFY(score(scoreReply(50, threeEntries())));
        m_page.click(item("tryAgainButton"));
        QVERIFY(onPage("quizzScreen"));
        QCOMPARE(f.queriesOf("quizz"), QStringList{"quizz_id=9016&start=1"});
        QCOMPARE(names(), lecturePage + QStringList{QString(routes::quizzScreen)});
    }

    void doneLeadsBackToTheLecture()
    {
        QVERIFY(score(scoreReply(50, threeEntries())));
        m_page.click(item("doneButton"));
        QTRY_COMPARE(names(), lecturePage);
    }

    // Opened by its route with no quiz controller: it registers one, which is loading;
    // "I'm done" still leads back.
    void byItsRouteWithoutAScore()
    {
        ControllerRegistry::instance().clear();
        QVERIFY(Router::instance().toNamed(routes::passQuizze));
        QVERIFY(onPage("finalScoreScreen"));
        QVERIFY(ControllerRegistry::instance().find(QStringLiteral("QuizzeController")));
        QVERIFY(shown(item("scoreLoading")));
        QVERIFY(!shown(item("scoreBody")));
        QVERIFY(shown(item("doneButton")));
        m_page.click(item("doneButton"));
        QTRY_COMPARE(names(), lecturePage);
    }

    // The weak questions in the reply's order: built titles, mistake counts, the icon by colour;
    // a card opens its question alone (no attempt) under the same title.
    void weaknessList()
    {
        PEXA_AWAIT(quiz->getMyWeakness(9014));
        QVERIFY(onPage("myWeaknessScreen"));
        QCOMPARE(f.queriesOf("quizz/weakness"), QStringList{"quizz_id=9014"});
        QCOMPARE(text(item("quizTitle")), translate("My Weakness"));
        QCOMPARE(text(item("weaknessHint")),
                 translate("The questions are arranged based on how many times you answered them incorrectly"));
        const QString word =
            PageHarness::lang() == QLatin1String("en") ? QStringLiteral("Question ") : QString::fromUtf8("سؤال رقم ");
        // The stand-in's 90141 (3 mistakes, red), 90142 (2, blue), 90143 (1, yellow), 90144 (1, no colour).
        const struct
        {
            int order, count;
            const char *icon;
        } expected[] = {
            {1, 3, "weakness_red"}, {2, 2, "weakness_blue"}, {3, 1, "weakness_yellow"}, {4, 1, "weakness_yellow"}};
        for (int i = 0; i < 4; ++i) {
            QQuickItem *card = item(QStringLiteral("weaknessCard%1").arg(i));
            QVERIFY(shown(card));
            QCOMPARE(text(PageHarness::item(card, "cardTitle")), word + QString::number(expected[i].order));
            QCOMPARE(text(PageHarness::item(card, "cardCount")), QString::number(expected[i].count));
            QCOMPARE(PageHarness::item(card, "cardIcon")->property("asset").toString(),
                     QStringLiteral("assets/images/%1.svg").arg(expected[i].icon));
            QVERIFY(!shown(PageHarness::item(card, "attemptRing")));
            QVERIFY(!shown(PageHarness::item(card, "attemptMark")));
            QVERIFY(!shown(PageHarness::item(card, "resumeButton")));
        }
        QVERIFY(!item("weaknessCard4"));
        QVERIFY(!shown(item("noWeakness")));
        QVERIFY(itemCountLine(item("weaknessCard0")).startsWith(translate("Mistake Count") + " "));
        m_page.verifyNamedControls();
        m_page.shot("quiz-weakness");

        m_page.click(item("weaknessCard1"));
        QVERIFY(onPage("reviewQuestionScreen"));
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(f.queriesOf("show_question"), QStringList{"question_id=90142"});
        QCOMPARE(text(item("quizTitle")), word + "2");
        QTRY_VERIFY(shown(item("questionScreenContent")));
        QCOMPARE(quiz->quizzState(), QuizzeController::QuizzState::review);
        m_page.shot("quiz-weakness-question");
    }

    void noWeakQuestions()
    {
        PEXA_AWAIT(quiz->getMyWeakness(9017));
        QVERIFY(onPage("myWeaknessScreen"));
        QVERIFY(shown(item("noWeakness")));
        QVERIFY(shown(item("weaknessHint")));
        QVERIFY(!item("weaknessCard0"));
        m_page.shot("quiz-weakness-empty");
    }

private:
    // The card's count line as read: the label and the count.
    static QString itemCountLine(QQuickItem *card)
    {
        QQuickItem *count = PageHarness::item(card, "cardCount");
        QQuickItem *line = count ? count->parentItem() : nullptr;
        QString out;
        for (QQuickItem *part : line ? line->childItems() : QList<QQuickItem *>{})
            out += part->property("text").toString();
        return out;
    }
};

QTEST_MAIN(TestQuizScorePages)
#include "tst_quizscorepages.moc"
