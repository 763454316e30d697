#include "Await.h"
#include "QuizPageTest.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"
#include "student/quizzes/QuizzeController.h"

using State = QuizzeController::QuizzState;

// The quiz cards of lecture 901's tab section in the root view, their start
// dialog and the whole quiz from a card to the score and back, against the
// stand-in (9011 three questions at 0 of 3, 9012 not bought, 9013 0 of 2,
// 9014 finished at 80, 9017 0 of 5 without a description, 9018 2 of 5 without
// can_repeat), on the X display.
class TestQuizEntry : public QuizPageTest
{
    Q_OBJECT
    std::unique_ptr<ScopedManualClock> clock;
    CourseController *course = nullptr;
    const QString lecturePage = QStringLiteral("/QuizLecture");

    QQuickItem *card(int i) const { return item(QStringLiteral("quizCard%1").arg(i)); }
    static QQuickItem *in(QQuickItem *from, const char *name) { return PageHarness::item(from, name); }
    QuizzeController *quiz() const
    {
        return qobject_cast<QuizzeController *>(
            ControllerRegistry::instance().find(QStringLiteral("QuizzeController")));
    }
    // The lecture page on its quizzes tab.
    bool showQuizzes()
    {
        if (!onPage("quizLectureHost") || !QTest::qWaitFor([this] { return shown(item("tabHeader1")); }))
            return false;
        m_page.click(item("tabHeader1"));
        return QTest::qWaitFor([this] { return shown(card(5)); });
    }
    bool openDialog(int index)
    {
        m_page.click(card(index));
        return QTest::qWaitFor([this] { return shown(overlay("startQuizDialog")); });
    }
    int correctIndex() const
    {
        const auto &answers = *quiz()->shownQuestion().answers;
        for (int i = 0; i < answers.size(); ++i)
            if (answers.at(i).correct == 1)
                return i;
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        RouteTable::instance().add(
            RouteDef{lecturePage, QUrl::fromLocalFile(QStringLiteral(PEXA_QUIZ_LECTURE_HOST)), {}, {}});
    }
    void init()
    {
        QVERIFY(signedIn());
        clock = std::make_unique<ScopedManualClock>();
        course = ControllerRegistry::instance().put(new CourseController);
        QVERIFY(showRootView());
        QVERIFY(Router::instance().toNamed(lecturePage));
        QVERIFY(showQuizzes());
    }
    void cleanup()
    {
        tearDown();
        clock.reset();
    }

    // Each state of the card: the name's colour, the check and mark of a finished quiz,
    // the ring of one under way or not started, nothing for one not bought.
    void cardsInEveryState_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("nameColor");
        QTest::addColumn<QString>("mark"); // empty: none
        QTest::addColumn<QString>("ring"); // empty: none
        QTest::addColumn<double>("fill");
        QTest::newRow("not started (9011)") << 0 << "#171766"
                                            << ""
                                            << "0/3" << 0.0;
        QTest::newRow("not bought (9012)") << 1 << "#171766"
                                           << ""
                                           << "" << 0.0;
        QTest::newRow("not started, untimed (9013)") << 2 << "#171766"
                                                     << ""
                                                     << "0/2" << 0.0;
        QTest::newRow("done at 80 (9014)") << 3 << "#27ae60"
                                           << "\u200E80.0%"
                                           << "" << 0.0;
        QTest::newRow("no description (9017)") << 4 << "#171766"
                                               << ""
                                               << "0/5" << 0.0;
        QTest::newRow("in progress (9018)") << 5 << "#f88b25"
                                            << ""
                                            << "2/5" << 0.4;
    }
    void cardsInEveryState()
    {
        QFETCH(int, card);
        QFETCH(QString, nameColor);
        QFETCH(QString, mark);
        QFETCH(QString, ring);
        QFETCH(double, fill);
        QQuickItem *c = this->card(card);
        QCOMPARE(in(c, "quizName")->property("color").value<QColor>().name(), nameColor);
        QCOMPARE(shown(in(c, "quizCheck")), !mark.isEmpty());
        QCOMPARE(shown(in(c, "quizMark")), !mark.isEmpty());
        if (!mark.isEmpty())
            QCOMPARE(text(in(c, "quizMark")), mark);
        QQuickItem *progress = in(c, "quizProgress");
        QCOMPARE(shown(progress), !ring.isEmpty());
        if (!ring.isEmpty()) {
            QCOMPARE(progress->property("label").toString(), ring);
            QTRY_COMPARE(progress->property("shown").toDouble(), fill);
        }
        QVERIFY(shown(in(c, "quizLamp")) && shown(in(c, "quizStrip")));
        if (card == 5) {
            m_page.verifyNamedControls();
            m_page.shot("quiz-cards");
        }
    }

    // The dialog of a bought quiz: its name, description (none without one) and the
    // attempts left (0 when the quiz does not say); a tap on its text or Escape closes it.
    void startDialog_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("description");
        QTest::addColumn<QString>("attempts");
        QTest::addColumn<QString>("shot");
        QTest::newRow("with a description (9014)") << 3 << true << "2"
                                                   << "quiz-start-dialog";
        QTest::newRow("no description (9017)") << 4 << false << "2"
                                               << "quiz-start-dialog-plain";
        QTest::newRow("can_repeat not said (9018)") << 5 << true << "0"
                                                    << "";
    }
    void startDialog()
    {
        QFETCH(int, card);
        QFETCH(bool, description);
        QFETCH(QString, attempts);
        QFETCH(QString, shot);
        const auto quizRecord = course->lectureData().quizzes.at(card);
        QVERIFY(openDialog(card));
        QCOMPARE(text(overlay("quizDialogTitle")), quizRecord.name.translated());
        QCOMPARE(shown(overlay("quizDialogDescription")), description);
        QCOMPARE(text(overlay("quizDialogAttempts")), "\u200E" + attempts);
        for (const char *button : {"startQuiz", "reviewQuiz", "weaknessQuiz"})
            QVERIFY2(shown(overlay(button)) && overlay(button)->isEnabled(), button);
        if (!description) {
            // The attempts row follows the title row directly.
            const QRectF title = PageHarness::sceneRect(overlay("quizDialogTitle"));
            const QRectF row = PageHarness::sceneRect(overlay("quizDialogAttemptsRow"));
            QVERIFY(row.top() - title.bottom() < 40);
        }
        m_page.verifyNamedControls();
        if (!shot.isEmpty())
            m_page.shot(shot);
        m_page.click(overlay("quizDialogAttemptsLabel"));
        QTRY_VERIFY(!overlay("startQuizDialog"));
        QCOMPARE(Router::instance().current(), lecturePage);
        // Escape closes the dialog alone, the lecture page stays.
        QVERIFY(openDialog(card));
        m_page.press(Qt::Key_Escape);
        QTRY_VERIFY(!overlay("startQuizDialog"));
        QCOMPARE(Router::instance().current(), lecturePage);
        QVERIFY(f.requestsTo("quizz").isEmpty());
    }

    // "Start Quiz" remembers the lecture's tab as 2 before the question is asked for.
    void startRemembersTheTabFirst()
    {
        QVERIFY(openDialog(4));
        int tabWhenAsked = -1;
        // The quiz is taken into the controller as its question is asked for.
        connect(quiz(), &QuizzeController::quizzChanged, this, [&tabWhenAsked] {
            if (tabWhenAsked < 0)
                tabWhenAsked = constans().lectureTabIndex();
        });
        m_page.click(overlay("startQuiz"));
        QVERIFY(onPage("quizzScreen"));
        QCOMPARE(tabWhenAsked, 2);
        QCOMPARE(f.queriesOf("quizz"), QStringList{"quizz_id=9017"});
        QVERIFY(!overlay("startQuizDialog"));
    }

    void reviewAndWeaknessOpenTheirPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("request");
        QTest::newRow("Review") << "reviewQuiz"
                                << "attemptScreen"
                                << "quizz/attempts";
        QTest::newRow("My Weakness") << "weaknessQuiz"
                                     << "myWeaknessScreen"
                                     << "quizz/weakness";
    }
    void reviewAndWeaknessOpenTheirPages()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, request);
        QVERIFY(openDialog(3));
        m_page.click(overlay(button));
        QVERIFY(onPage(page));
        QTRY_COMPARE(f.queriesOf(request), QStringList{"quizz_id=9014"});
        QVERIFY(!overlay("startQuizDialog"));
        QCOMPARE(quiz()->quizzState(), State::review);
        // The weak questions of 9014 or its one finished attempt.
        QTRY_VERIFY(shown(item(page == "attemptScreen" ? "attemptCard0" : "weaknessCard3")));
    }

    // The whole quiz from its card: three answers, the score, "I'm done", and the card
    // showing the finished quiz.
    void fromTheCardToTheScoreAndBack()
    {
        QVERIFY(openDialog(0));
        m_page.click(overlay("startQuiz"));
        QVERIFY(onPage("quizzScreen"));
        for (int i = 0; i < 3; ++i) {
            // The second answer wrong.
            const int right = correctIndex();
            m_page.click(item(QStringLiteral("answerCard%1").arg(i == 1 ? (right == 0 ? 1 : 0) : right)));
            m_page.click(item("doneButton"));
            QTRY_COMPARE(quiz()->quizzState(), State::review);
            QTRY_VERIFY(!quiz()->isLoading() && !Overlay::instance().loading());
            m_page.click(item("doneButton"));
            if (i < 2)
                QTRY_COMPARE(quiz()->quizzState(), State::initial);
        }
        QVERIFY(onPage("finalScoreScreen"));
        QCOMPARE(Router::instance().names(), (QStringList{lecturePage, QString(routes::passQuizze)}));
        QCOMPARE(text(item("scoreValue")), QStringLiteral("66.7"));
        QTRY_VERIFY(item("questionChip2"));
        QVERIFY(!item("questionChip1")->property("isCorrect").toBool());
        QVERIFY(shown(item("tryAgainButton")));
        m_page.shot("quiz-score-after-run");

        m_page.click(item("doneButton"));
        QVERIFY(onPage("quizLectureHost"));
        QTRY_VERIFY(shown(in(card(0), "quizCheck")));
        QCOMPARE(text(in(card(0), "quizMark")), QStringLiteral("\u200E66.7%"));
        QVERIFY(!shown(in(card(0), "quizProgress")));
    }
};

QTEST_MAIN(TestQuizEntry)
#include "tst_quizentry.moc"
