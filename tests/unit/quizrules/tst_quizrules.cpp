/*
 * Compares the stateless decisions of QuizRules, from quiz cards to attempt rows, lecture cards
 * and chip layout, with expected values. Larger rules come as a pair: Qt Test runs the function
 * ending in _data to fill a table, then runs its namesake once per row, where QFETCH reads the
 * cells by column name. Smaller rules are checked directly in one function. A single environment
 * and one language setting are made before the first test and shared by the rest, so a test that
 * changed them would affect those after it.
 */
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
        // answerName takes no language argument, yet its last check below expects the English
        // words "Answer 3", so the language is fixed here rather than left to the machine's
        // setting.
        LanguageStore::instance().setLang(QStringLiteral("en"));
    }
    // The language store is a process-wide singleton, while m_env lives until the test object is
    // destroyed. The store is therefore cleared while the environment still exists.
    void cleanupTestCase() { LanguageStore::instance().clear(); }

    void cardLookAndBadge_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("correct");
        // Look and badge are int columns. Qt Test wants the streamed type to match the column's
        // type exactly, which is why the enum values in the rows are cast with int().
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("badge");
        const int no = QuizRules::NoBadge, right = QuizRules::CorrectBadge, wrong = QuizRules::WrongBadge;
        // A selection of -2 is the "nothing chosen" value. Before an answer the look is Blank
        // whatever the other numbers say: the next row has selected 0, position 0 and still
        // expects Blank.
        QTest::newRow("initial, nothing chosen") << State::initial << -2 << 0 << 1 << int(QuizRules::Blank) << no;
        QTest::newRow("initial, a stale selection") << State::initial << 0 << 0 << 0 << int(QuizRules::Blank) << no;
        QTest::newRow("answered, selected") << State::answered << 1 << 1 << 0 << int(QuizRules::Chosen) << no;
        // Correctness is held back until review: correct is 1 here, yet the card looks the same as
        // the wrong one in the row above and has no badge.
        QTest::newRow("answered, selected and correct") << State::answered << 1 << 1 << 1 << int(QuizRules::Chosen)
                                                        << no;
        QTest::newRow("answered, not selected") << State::answered << 1 << 0 << 1 << int(QuizRules::Plain) << no;
        QTest::newRow("review, selected and correct") << State::review << 2 << 2 << 1 << int(QuizRules::Right)
                                                      << right;
        QTest::newRow("review, selected and wrong") << State::review << 2 << 2 << 0 << int(QuizRules::Wrong) << wrong;
        // In review a right card is green whether or not it was picked. Red needs both a pick and
        // a wrong answer, so the unpicked wrong card two rows down stays Plain.
        QTest::newRow("review, not selected and correct") << State::review << 2 << 0 << 1 << int(QuizRules::Right)
                                                          << right;
        QTest::newRow("review, not selected and wrong") << State::review << 2 << 1 << 0 << int(QuizRules::Plain)
                                                        << no;
        // A review page without a stored answer: only the right cards are green, none red.
        QTest::newRow("review -2, correct") << State::review << -2 << 0 << 1 << int(QuizRules::Right) << right;
        QTest::newRow("review -2, wrong") << State::review << -2 << 1 << 0 << int(QuizRules::Plain) << no;
        // The value -2 gets no special treatment in the comparison: position -2 equals selected
        // -2, so the card counts as picked and, with correct 0, turns Wrong.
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
        // The glow follows from the look alone: Chosen, Right and Wrong glow, Blank and Plain do
        // not. The expected value is worked out from the look column, so the table needs no column
        // for it.
        QCOMPARE(QuizRules::glows(look), look == QuizRules::Chosen || look == QuizRules::Right
                                             || look == QuizRules::Wrong);
    }

    // Selecting needs both conditions, being on the quiz page and not yet in review. An answered
    // question can still be changed, as the second row shows.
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
        // Two pages times three states times five kinds of content give 30 rows, with the expected
        // value worked out per page and state instead of being typed in.
        for (const bool inQuiz : {true, false}) {
            for (const State state : {State::initial, State::answered, State::review}) {
                const char *page = inQuiz ? "quiz" : "review page";
                // section('.', 1) keeps what follows the first dot of the state's text, so a text
                // ending in ".initial" gives a row name such as "quiz, initial, text".
                const QString name =
                    QStringLiteral("%1, %2").arg(page, QuizzeController::stateText(state).section('.', 1));
                // The review page may show the box in any of these states, the quiz page only in
                // review. This is necessary but not sufficient: with neither text nor picture the
                // box stays hidden, so those rows expect false regardless.
                const bool visible = !inQuiz || state == State::review;
                QTest::newRow(qPrintable(name + ", text")) << inQuiz << state << text << false << visible;
                QTest::newRow(qPrintable(name + ", picture")) << inQuiz << state << QString() << true << visible;
                QTest::newRow(qPrintable(name + ", both")) << inQuiz << state << text << true << visible;
                QTest::newRow(qPrintable(name + ", neither")) << inQuiz << state << QString() << false << false;
                // Text of spaces and line breaks counts as no text. Without this row a plain
                // emptiness check would pass the table and leave an empty box on screen.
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
        // The expected height is the 1280 passed below divided by a number that depends on timing
        // and language: 1280 / 11 is about 116.4 and 1280 / 10.5 about 121.9. Only "en" gets 11;
        // the "fr" row shows that other codes share the value used for "ar".
        QTest::newRow("timed, en") << qint64(90) << "en" << 1280.0 / 11;
        QTest::newRow("timed, ar") << qint64(90) << "ar" << 1280.0 / 10.5;
        QTest::newRow("timed, another code") << qint64(90) << "fr" << 1280.0 / 10.5;
        // Zero seconds means untimed. The language then stops mattering and both rows expect 1280
        // / 16 = 80.
        QTest::newRow("untimed, en") << qint64(0) << "en" << 1280.0 / 16;
        QTest::newRow("untimed, ar") << qint64(0) << "ar" << 1280.0 / 16;
    }
    void appBarHeight()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, language);
        QFETCH(double, height);
        // QCOMPARE on doubles allows a tiny relative difference, so quotients such as 1280 / 11
        // need not match to the last bit.
        QCOMPARE(QuizRules::appBarHeight(1280, seconds, language), height);
    }

    // The key and the muting change at different steps: muting ends once there is an answer, while
    // the key stays "Done" until review.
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
        // The radius does not depend on the state, so these two checks simply repeat with each
        // row.
        QCOMPARE(QuizRules::doneRadius(true), 15.0);
        QCOMPARE(QuizRules::doneRadius(false), 20.0);
    }

    void counterFlagAndNames()
    {
        QCOMPARE(QuizRules::counterText(3, 10), QStringLiteral("3/10"));
        // Missing numbers become empty text, leaving just the slash, rather than "0/0".
        QCOMPARE(QuizRules::counterText(QVariant(), QVariant()), QStringLiteral("/"));
        QCOMPARE(QuizRules::flagIcon(0), QStringLiteral("assets/images/flag.svg"));
        QCOMPARE(QuizRules::flagIcon(1), QStringLiteral("assets/images/flagged_question.svg"));
        // A flag value other than 0 counts as flagged, not just 1.
        QCOMPARE(QuizRules::flagIcon(2), QStringLiteral("assets/images/flagged_question.svg"));
        // The name is picked in order: the first text with its tags removed, then the second text
        // unchanged, then a numbered fallback.
        QCOMPARE(QuizRules::answerName(QStringLiteral("<p>The <b>first</b></p>"), {}, 0), QStringLiteral("The first"));
        QCOMPARE(QuizRules::answerName({}, QStringLiteral("\\frac{a}{b}"), 0), QStringLiteral("\\frac{a}{b}"));
        // An image alone leaves no text once the tags are gone, and the second text is empty too,
        // so the number is used. The index starts at 0, so 2 becomes "Answer 3".
        QCOMPARE(QuizRules::answerName(QStringLiteral("<img src=\"x.png\">"), {}, 2), QStringLiteral("Answer 3"));
    }

    // An attempt row: finished or not, its mark or its ring, and its built title.
    void attemptRow_data()
    {
        // These columns hold QVariant so that a row can pass a missing value, which differs from
        // 0. Each number must then be wrapped in QVariant to match the column type.
        QTest::addColumn<QVariant>("questions");
        QTest::addColumn<QVariant>("answered");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("markText");
        QTest::newRow("finished at 80") << QVariant(10) << QVariant(10) << QVariant(80) << true << 1.0 << "80.0%";
        // 3 answered of 10 is unfinished and fills 3 / 10 = 0.3 of the ring.
        QTest::newRow("3 of 10") << QVariant(10) << QVariant(3) << QVariant(0) << false << 0.3 << "0.0%";
        QTest::newRow("none answered") << QVariant(10) << QVariant(0) << QVariant() << false << 0.0 << "0.0%";
        // The double nearest to 66.55 lies slightly below it, so rounding to one decimal gives
        // 66.5 and not 66.6.
        QTest::newRow("a real mark") << QVariant(4) << QVariant(4) << QVariant(66.55) << true << 1.0 << "66.5%";
        // Two missing counts are equal, so the attempt is finished, but the ring stays at 0
        // because there is no total to divide by.
        QTest::newRow("counts missing") << QVariant() << QVariant() << QVariant() << true << 0.0 << "0.0%";
        // Here the counts differ, so the attempt is unfinished. The fill must still be 0, not the
        // result of dividing 2 by zero.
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
        // The two calls take the counts in opposite order: questions first above, answered first
        // here. Swapped arguments would compile unnoticed, since both are QVariant.
        QCOMPARE(QuizRules::ringFraction(answered, questions), fill);
        QCOMPARE(QuizRules::markText(mark), markText);
    }

    void attemptTitlesAndWeaknessIcons()
    {
        QCOMPARE(QuizRules::attemptTitle(3, "en"), QStringLiteral("Attempt 3"));
        QCOMPARE(QuizRules::attemptTitle(3, "ar"), QString::fromUtf8("محاولة رقم 3"));
        // Without a number the title ends after the word, with no trailing space. The same holds
        // for the Arabic weakness title below.
        QCOMPARE(QuizRules::attemptTitle(QVariant(), "en"), QStringLiteral("Attempt"));
        QCOMPARE(QuizRules::weaknessTitle(4, "en"), QStringLiteral("Question 4"));
        QCOMPARE(QuizRules::weaknessTitle(4, "ar"), QString::fromUtf8("سؤال رقم 4"));
        QCOMPARE(QuizRules::weaknessTitle(QVariant(), "ar"), QString::fromUtf8("سؤال رقم"));
        QCOMPARE(QuizRules::weaknessIcon(1), QStringLiteral("assets/images/weakness_red.svg"));
        QCOMPARE(QuizRules::weaknessIcon(2), QStringLiteral("assets/images/weakness_blue.svg"));
        QCOMPARE(QuizRules::weaknessIcon(3), QStringLiteral("assets/images/weakness_yellow.svg"));
        // Yellow is also the fallback: a missing level gives the same icon as level 3.
        QCOMPARE(QuizRules::weaknessIcon(QVariant()), QStringLiteral("assets/images/weakness_yellow.svg"));
    }

    // A lecture's quiz card: done, then not bought, then in progress, else not started.
    void cardState_data()
    {
        QTest::addColumn<QVariantMap>("quiz");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<double>("ring");
        QTest::addColumn<QString>("label");
        // Builds the quiz map for a row. An argument given as {} is an invalid QVariant and its
        // key is left out, so the rule meets an absent key and not a null value. The mark is put
        // in regardless, 0.0 by default.
        const auto quiz = [](QVariant answered, QVariant total, QVariant bought, QVariant mark = 0.0) {
            QVariantMap q{{"mark", mark}};
            for (const auto &[key, value] : {std::pair{"answered_questions", answered},
                                             std::pair{"total_questions", total}, std::pair{"is_purchased", bought}})
                if (value.isValid())
                    q.insert(key, value);
            return q;
        };
        using R = QuizRules;
        QTest::newRow("0 of 5, bought") << quiz(0, 5, 1) << int(R::CardNotStarted) << int(R::TonePlain) << false
                                        << int(R::EndRing) << "" << 0.0 << "0/5";
        // In progress the ring shows 2 / 5 = 0.4 with the label "2/5" inside the same end slot
        // that a finished card uses for its mark. The mark text is empty meanwhile.
        QTest::newRow("2 of 5") << quiz(2, 5, 1) << int(R::CardInProgress) << int(R::ToneStarted) << false
                                << int(R::EndRing) << "" << 0.4 << "2/5";
        QTest::newRow("5 of 5, mark 80") << quiz(5, 5, 1, 80) << int(R::CardDone) << int(R::ToneDone) << true
                                         << int(R::EndMark) << "80.0%" << 0.0 << "";
        // Being done is tested before being bought, so the state, check and mark are those of a
        // finished quiz. Only the tone takes the purchase into account and falls back to plain.
        QTest::newRow("5 of 5, not bought: mark, dark name")
            << quiz(5, 5, 0, 80) << int(R::CardDone) << int(R::TonePlain) << true << int(R::EndMark) << "80.0%" << 0.0
            << "";
        QTest::newRow("0 of 5, not bought") << quiz(0, 5, 0) << int(R::CardNotBought) << int(R::TonePlain) << false
                                            << int(R::EndNothing) << "" << 0.0 << "";
        // Being bought is tested before progress: two answers are stored, yet neither ring nor
        // label appears.
        QTest::newRow("2 of 5, not bought") << quiz(2, 5, 0) << int(R::CardNotBought) << int(R::TonePlain) << false
                                            << int(R::EndNothing) << "" << 0.0 << "";
        // With both counts absent the quiz counts as done, as an attempt without counts does
        // above.
        QTest::newRow("no counts at all") << quiz({}, {}, 1, 66.666) << int(R::CardDone) << int(R::ToneDone) << true
                                          << int(R::EndMark) << "66.7%" << 0.0 << "";
        // An absent purchase key counts as bought; only an explicit 0 in these rows hides the
        // ring.
        QTest::newRow("bought not said") << quiz(0, 5, {}) << int(R::CardNotStarted) << int(R::TonePlain) << false
                                         << int(R::EndRing) << "" << 0.0 << "0/5";
        QTest::newRow("answered not said") << quiz({}, 5, 1) << int(R::CardNotStarted) << int(R::TonePlain) << false
                                           << int(R::EndRing) << "" << 0.0 << "0/5";
    }
    void cardState()
    {
        QFETCH(QVariantMap, quiz);
        const QVariantMap card = QuizRules::cardState(quiz);
        // QTEST compares with the current row's cell of the given column, so no QFETCH is needed.
        // The keys of the returned map happen to match the column names.
        QTEST(card.value("state").toInt(), "state");
        QTEST(card.value("tone").toInt(), "tone");
        QTEST(card.value("check").toBool(), "check");
        QTEST(card.value("end").toInt(), "end");
        QTEST(card.value("mark").toString(), "mark");
        QTEST(card.value("ring").toDouble(), "ring");
        QTEST(card.value("label").toString(), "label");
    }

    void scoreText()
    {
        // One rounded decimal, as in markText, but without the percent sign.
        QCOMPARE(QuizRules::scoreText(66.666), QStringLiteral("66.7"));
        QCOMPARE(QuizRules::scoreText(100), QStringLiteral("100.0"));
        QCOMPARE(QuizRules::scoreText(0), QStringLiteral("0.0"));
    }

    // The score page's chips: rows wrap within the band, each centred, the first chip at the reading side.
    void centredRows_data()
    {
        QTest::addColumn<QVariantList>("widths");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::addColumn<double>("height");
        // A band of 100, 10 between chips and rows, rows 20 high.
        QTest::newRow("one row, centred") << QVariantList{20, 30} << false << QList<QPointF>{{20, 0}, {50, 0}} << 20.0;
        // The same row mirrored: the first chip ends at 80 and so starts at 60, and the second
        // starts at 60 - 10 - 30 = 20.
        QTest::newRow("one row, right to left")
            << QVariantList{20, 30} << true << QList<QPointF>{{60, 0}, {20, 0}} << 20.0;
        // Two chips take 40 + 10 + 40 = 90 and start at 5; a third would need 140 and wraps. Alone
        // it starts at (100 - 40) / 2 = 30, at height 20 + 10 = 30, and the total is 20 + 10 + 20
        // = 50.
        QTest::newRow("wraps, the rest centred")
            << QVariantList{40, 40, 40} << false << QList<QPointF>{{5, 0}, {55, 0}, {30, 30}} << 50.0;
        // 45 + 10 + 45 is exactly 100 and still fits, so a row wraps only when it exceeds the
        // band.
        QTest::newRow("exactly the band") << QVariantList{45, 45} << false << QList<QPointF>{{0, 0}, {55, 0}} << 20.0;
        // A chip that is too wide is neither shrunk nor dropped. It is centred like the others, at
        // (100 - 120) / 2 = -10, and sticks out equally on both sides.
        QTest::newRow("wider than the band: alone")
            << QVariantList{120, 20} << false << QList<QPointF>{{-10, 0}, {40, 30}} << 50.0;
        QTest::newRow("none") << QVariantList{} << false << QList<QPointF>{} << 0.0;
    }
    void centredRows()
    {
        QFETCH(QVariantList, widths);
        QFETCH(bool, rightToLeft);
        QFETCH(QList<QPointF>, places);
        const QVariantMap rows = QuizRules::centredRows(widths, 100, 10, 20, 10, rightToLeft);
        // The places come in the order of the widths, also from right to left, so index n belongs
        // to chip n.
        QList<QPointF> got;
        for (const QVariant &p : rows.value("places").toList())
            got << p.toPointF();
        QCOMPARE(got, places);
        QTEST(rows.value("height").toDouble(), "height");
    }
};

QTEST_GUILESS_MAIN(TestQuizRules)
#include "tst_quizrules.moc"
