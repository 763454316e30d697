#include "TestEnvironment.h"

#include "core/utils/Language.h"
#include "student/quizzes/QuizRules.h"

#include <QtTest>

using State = QuizzeController::QuizzState;

// The quiz page's rules: the card table, the review with no stored answer, the
// explanation box, the app bar's height and the Done/Next button.
class TestQuizRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        LanguageStore::instance().setLang(QStringLiteral("en"));
    }
    void cleanupTestCase() { LanguageStore::instance().clear(); }

    void cardLookAndBadge_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("badge");
        const int no = QuizRules::NoBadge, right = QuizRules::CorrectBadge, wrong = QuizRules::WrongBadge;
        QTest::newRow("initial, nothing chosen") << State::initial << -2 << 0 << 1 << int(QuizRules::Blank) << no;
        QTest::newRow("initial, a stale selection") << State::initial << 0 << 0 << 0 << int(QuizRules::Blank) << no;
        QTest::newRow("answered, selected") << State::answered << 1 << 1 << 0 << int(QuizRules::Chosen) << no;
        QTest::newRow("answered, selected and correct") << State::answered << 1 << 1 << 1 << int(QuizRules::Chosen)
                                                        << no;
        QTest::newRow("answered, not selected") << State::answered << 1 << 0 << 1 << int(QuizRules::Plain) << no;
        QTest::newRow("review, selected and correct") << State::review << 2 << 2 << 1 << int(QuizRules::Right)
                                                      << right;
        QTest::newRow("review, selected and wrong") << State::review << 2 << 2 << 0 << int(QuizRules::Wrong) << wrong;
        QTest::newRow("review, not selected and correct") << State::review << 2 << 0 << 1 << int(QuizRules::Right)
                                                          << right;
        QTest::newRow("review, not selected and wrong") << State::review << 2 << 1 << 0 << int(QuizRules::Plain)
                                                        << no;
        // A review page without a stored answer: only the right cards are green, none red.
        QTest::newRow("review -2, correct") << State::review << -2 << 0 << 1 << int(QuizRules::Right) << right;
        QTest::newRow("review -2, wrong") << State::review << -2 << 1 << 0 << int(QuizRules::Plain) << no;
        QTest::newRow("review -2, wrong at -2's place") << State::review << -2 << -2 << 0 << int(QuizRules::Wrong)
                                                        << wrong;
        // Only 1 means correct.
        QTest::newRow("review, correct 2 is wrong") << State::review << 0 << 0 << 2 << int(QuizRules::Wrong) << wrong;
    }
    void cardLookAndBadge()
    {
        QFETCH(State, state);
        QFETCH(int, selected);
        QFETCH(int, position);
        QFETCH(int, correct);
        QFETCH(int, look);
        QFETCH(int, badge);
        QCOMPARE(QuizRules::cardLook(state, selected, position, correct), look);
        QCOMPARE(QuizRules::badge(state, selected, position, correct), badge);
        QCOMPARE(QuizRules::glows(look), look == QuizRules::Chosen || look == QuizRules::Right
                                             || look == QuizRules::Wrong);
    }

    void tapsSelectOnTheQuizPageBeforeReview_data()
    {
        QTest::addColumn<bool>("inQuiz");
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("selects");
        QTest::newRow("quiz, initial") << true << State::initial << true;
        QTest::newRow("quiz, answered") << true << State::answered << true;
        QTest::newRow("quiz, review") << true << State::review << false;
        QTest::newRow("review page, initial") << false << State::initial << false;
        QTest::newRow("review page, review") << false << State::review << false;
    }
    void tapsSelectOnTheQuizPageBeforeReview()
    {
        QFETCH(bool, inQuiz);
        QFETCH(State, state);
        QFETCH(bool, selects);
        QCOMPARE(QuizRules::canSelect(inQuiz, state), selects);
    }

    void explanationBox_data()
    {
        QTest::addColumn<bool>("inQuiz");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("shown");
        const QString text = QStringLiteral("<p>Because.</p>");
        for (const bool inQuiz : {true, false}) {
            for (const State state : {State::initial, State::answered, State::review}) {
                const char *page = inQuiz ? "quiz" : "review page";
                const QString name =
                    QStringLiteral("%1, %2").arg(page, QuizzeController::stateText(state).section('.', 1));
                const bool visible = !inQuiz || state == State::review;
                QTest::newRow(qPrintable(name + ", text")) << inQuiz << state << text << false << visible;
                QTest::newRow(qPrintable(name + ", picture")) << inQuiz << state << QString() << true << visible;
                QTest::newRow(qPrintable(name + ", both")) << inQuiz << state << text << true << visible;
                QTest::newRow(qPrintable(name + ", neither")) << inQuiz << state << QString() << false << false;
                QTest::newRow(qPrintable(name + ", blank text")) << inQuiz << state << QStringLiteral("  \n")
                                                                 << false << false;
            }
        }
    }
    void explanationBox()
    {
        QFETCH(bool, inQuiz);
        QFETCH(State, state);
        QFETCH(QString, text);
        QFETCH(bool, picture);
        QFETCH(bool, shown);
        QCOMPARE(QuizRules::explanationShown(inQuiz, state, text, picture), shown);
    }

    void appBarHeight_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("height");
        QTest::newRow("timed, en") << qint64(90) << "en" << 1280.0 / 11;
        QTest::newRow("timed, ar") << qint64(90) << "ar" << 1280.0 / 10.5;
        QTest::newRow("timed, another code") << qint64(90) << "fr" << 1280.0 / 10.5;
        QTest::newRow("untimed, en") << qint64(0) << "en" << 1280.0 / 16;
        QTest::newRow("untimed, ar") << qint64(0) << "ar" << 1280.0 / 16;
    }
    void appBarHeight()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, language);
        QFETCH(double, height);
        QCOMPARE(QuizRules::appBarHeight(1280, seconds, language), height);
    }

    void doneButton_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("muted");
        QTest::newRow("initial") << State::initial << "Done" << true;
        QTest::newRow("answered") << State::answered << "Done" << false;
        QTest::newRow("review") << State::review << "Next" << false;
    }
    void doneButton()
    {
        QFETCH(State, state);
        QFETCH(QString, key);
        QFETCH(bool, muted);
        QCOMPARE(QuizRules::doneKey(state), key);
        QCOMPARE(QuizRules::doneMuted(state), muted);
        QCOMPARE(QuizRules::doneRadius(true), 15.0);
        QCOMPARE(QuizRules::doneRadius(false), 20.0);
    }

    void counterFlagAndNames()
    {
        QCOMPARE(QuizRules::counterText(3, 10), QStringLiteral("3/10"));
        QCOMPARE(QuizRules::counterText(QVariant(), QVariant()), QStringLiteral("/"));
        QCOMPARE(QuizRules::flagIcon(0), QStringLiteral("assets/images/flag.svg"));
        QCOMPARE(QuizRules::flagIcon(1), QStringLiteral("assets/images/flagged_question.svg"));
        QCOMPARE(QuizRules::flagIcon(2), QStringLiteral("assets/images/flagged_question.svg"));
        QCOMPARE(QuizRules::answerName(QStringLiteral("<p>The <b>first</b></p>"), {}, 0), QStringLiteral("The first"));
        QCOMPARE(QuizRules::answerName({}, QStringLiteral("\\frac{a}{b}"), 0), QStringLiteral("\\frac{a}{b}"));
        QCOMPARE(QuizRules::answerName(QStringLiteral("<img src=\"x.png\">"), {}, 2), QStringLiteral("Answer 3"));
    }

    // An attempt row: finished or not, its mark or its ring, and its built title.
    void attemptRow_data()
    {
        QTest::addColumn<QVariant>("questions");
        QTest::addColumn<QVariant>("answered");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("markText");
        QTest::newRow("finished at 80") << QVariant(10) << QVariant(10) << QVariant(80) << true << 1.0 << "80.0%";
        QTest::newRow("3 of 10") << QVariant(10) << QVariant(3) << QVariant(0) << false << 0.3 << "0.0%";
        QTest::newRow("none answered") << QVariant(10) << QVariant(0) << QVariant() << false << 0.0 << "0.0%";
        QTest::newRow("a real mark") << QVariant(4) << QVariant(4) << QVariant(66.55) << true << 1.0 << "66.5%";
        QTest::newRow("counts missing") << QVariant() << QVariant() << QVariant() << true << 0.0 << "0.0%";
        QTest::newRow("no questions, some answered") << QVariant() << QVariant(2) << QVariant() << false << 0.0 << "0.0%";
    }
    void attemptRow()
    {
        QFETCH(QVariant, questions);
        QFETCH(QVariant, answered);
        QFETCH(QVariant, mark);
        QFETCH(bool, finished);
        QFETCH(double, fill);
        QFETCH(QString, markText);
        QCOMPARE(QuizRules::attemptFinished(questions, answered), finished);
        QCOMPARE(QuizRules::ringFraction(answered, questions), fill);
        QCOMPARE(QuizRules::markText(mark), markText);
    }

    void attemptTitlesAndWeaknessIcons()
    {
        QCOMPARE(QuizRules::attemptTitle(3, "en"), QStringLiteral("Attempt 3"));
        QCOMPARE(QuizRules::attemptTitle(3, "ar"), QString::fromUtf8("محاولة رقم 3"));
        QCOMPARE(QuizRules::attemptTitle(QVariant(), "en"), QStringLiteral("Attempt"));
        QCOMPARE(QuizRules::weaknessIcon(1), QStringLiteral("assets/images/weakness_red.svg"));
        QCOMPARE(QuizRules::weaknessIcon(2), QStringLiteral("assets/images/weakness_blue.svg"));
        QCOMPARE(QuizRules::weaknessIcon(3), QStringLiteral("assets/images/weakness_yellow.svg"));
        QCOMPARE(QuizRules::weaknessIcon(QVariant()), QStringLiteral("assets/images/weakness_yellow.svg"));
    }
};

QTEST_GUILESS_MAIN(TestQuizRules)
#include "tst_quizrules.moc"
