/*
 * Drives a QuizzeController through listing a quiz's attempts, reviewing their questions and
 * opening weak questions, with a test server answering its requests. A test scripts a reply where
 * the server's own will not do, starts a load or a tap, and compares the controller's lists and
 * indexes, the router's page and the query strings the server received. Loads are awaited with
 * PEXA_AWAIT; a tap returns before its reply is in, so the tests poll isAttemptsLoading() after a
 * tap that sends a request. The registry and the router are global, so init() and cleanup() renew
 * them around each test function and each data row.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "student/quizzes/QuizzeController.h"

#include <QtTest>

using Type = QuizzeController::AttemptType;
using State = QuizzeController::QuizzState;

// The attempts and their review against the stand-in's revision quiz 9016 (ten
// questions 90160…90169; attempt 1 finished at 80 with question 90162 answered
// by its third answer, 2 finished at 66.5 with three mistakes and 90166 answered
// by an answer it no longer has, 3 at 3 of 10; 90169 is refused by "show_question").
class TestQuizReview : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Points at a new controller for each test and data row, so the tab, chip or rows left by one
    // never reach the next.
    QuizzeController *quiz = nullptr;

    // The id is what tells quizzes apart in these tests: attempts() passes 9013 for its second
    // quiz, and the name and canRepeat stay the same.
    static models::lecture_details::Quizze revision(qint64 id = 9016)
    {
        models::lecture_details::Quizze q;
        q.id = id;
        q.canRepeat = 2;
        q.name = Name{QString::fromUtf8("مراجعة الفصل"), QStringLiteral("Revision")};
        return q;
    }
    static QJsonObject envelope(const QJsonValue &data) { return {{"success", true}, {"data", data}}; }
    // Finds the role number from its name by a reverse lookup. A name the model does not have
    // gives key 0, which is Qt::DisplayRole, so a misspelt role reads the display value instead of
    // stopping the test.
    static QVariant role(RecordListModel &list, int row, const QByteArray &name)
    {
        return list.data(list.index(row), list.roleNames().key(name));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // The sign-in comes before the controller is made, so the controller never exists here
        // without a signed-in user.
        QVERIFY(f.init());
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn();
        quiz = ControllerRegistry::instance().put(new QuizzeController);
    }
    void cleanup()
    {
        // The registry is emptied while the fixture is still up, so the controller leaves before
        // the things it was working with. Qt Test calls this after a failed check as well.
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
    }

    // One details entry and where it shows: the tabs and its chip.
    void entriesFillTheTabs_data()
    {
        // The server counts `no` from 0 and the chip from 1, so `no` 0 shows 1 and `no` 7 shows 8.
        // show_order stays 1 in every row, which proves that the chip number does not come from
        // it.
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("inMistakes");
        QTest::addColumn<bool>("inFlagged");
        QTest::addColumn<QVariant>("chip");
        QTest::addColumn<bool>("chipCorrect");
        const QJsonObject base{{"id", 1}, {"question_id", 90160}, {"show_order", 1}, {"has_media", false}};
        // insert() replaces a key the base already has. A key left out of `extra` is absent from
        // the entry, not null or 0, and the rows without `correct`, `no` or `is_flagged` rely on
        // that.
        auto with = [&](QJsonObject extra) {
            QJsonObject o = base;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        QTest::newRow("wrong and flagged: every tab")
            << with({{"no", 0}, {"correct", 0}, {"is_flagged", 1}}) << true << true << QVariant(1) << false;
        QTest::newRow("right, not flagged: All only")
            << with({{"no", 4}, {"correct", 1}, {"is_flagged", 0}}) << false << false << QVariant(5) << true;
        QTest::newRow("no correct: a mistake") << with({{"no", 2}}) << true << false << QVariant(3) << false;
        // The value 2 is neither right nor a mistake: isCorrect is false, yet the entry stays off
        // the mistake tab. The mistake tab is therefore not simply the entries whose isCorrect is
        // false.
        QTest::newRow("correct 2: All only")
            << with({{"no", 1}, {"correct", 2}, {"is_flagged", 0}}) << false << false << QVariant(2) << false;
        QTest::newRow("right and flagged")
            << with({{"no", 7}, {"correct", 1}, {"is_flagged", 1}}) << false << true << QVariant(8) << true;
        QTest::newRow("no number: no chip number")
            << with({{"correct", 1}}) << false << false << QVariant() << true;
    }
    void entriesFillTheTabs()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, inMistakes);
        QFETCH(bool, inFlagged);
        QFETCH(QVariant, chip);
        QFETCH(bool, chipCorrect);
        QVERIFY(f.script("quizz/attempts/details", envelope(QJsonArray{entry})));
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 1));
        QCOMPARE(quiz->attemptQuestions().count(), 1);
        QCOMPARE(quiz->mistakeQuestions().count(), inMistakes ? 1 : 0);
        QCOMPARE(quiz->flaggedQuestions().count(), inFlagged ? 1 : 0);
        const QVariant number = role(quiz->attemptQuestions(), 0, "chipNumber");
        // Null is compared first because toInt() turns a null QVariant into 0, which would hide
        // the difference between a missing number and a real one.
        QCOMPARE(number.isNull(), chip.isNull());
        if (!chip.isNull())
            QCOMPARE(number.toInt(), chip.toInt());
        QCOMPARE(role(quiz->attemptQuestions(), 0, "isCorrect").toBool(), chipCorrect);
        QCOMPARE(role(quiz->attemptQuestions(), 0, "isFlagged").toBool(), inFlagged);
        QCOMPARE(quiz->attemptType(), Type::all);
        QCOMPARE(quiz->selectedQuestionIndex(), 0);
        QVERIFY(!quiz->isAttemptsLoading());
    }

    // The chip of `quesId` (the third entry) is lit and its question asked for with the attempt; without one the first.
    void reviewStartsAtTheNamedQuestion_data()
    {
        QTest::addColumn<QVariant>("quesId");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("asked");
        // Chips count from 0: the entries run 90160, 90161, 90162, so the third one is chip 2. An
        // id the attempt does not hold falls back to chip 0 and its question.
        QTest::newRow("third entry") << QVariant(qint64(90162)) << 2 << "question_id=90162&attempt=1";
        QTest::newRow("none named") << QVariant() << 0 << "question_id=90160&attempt=1";
        QTest::newRow("named, not in the attempt") << QVariant(qint64(12345)) << 0 << "question_id=90160&attempt=1";
    }
    void reviewStartsAtTheNamedQuestion()
    {
        QFETCH(QVariant, quesId);
        QFETCH(int, chip);
        QFETCH(QString, asked);
        // A null QVariant has to become nullopt by hand, since toLongLong() alone would name
        // question 0.
        const auto named = quesId.isNull() ? std::nullopt : std::optional<qint64>(quesId.toLongLong());
        // The checks before QTRY_VERIFY run before control returns to the event loop, so they see
        // the page as it opens, with the reply still to come.
        quiz->onTapAttemptItem(revision(), 1, "Attempt 1", named);
        // The page opens on the loading animation.
        QCOMPARE(Router::instance().current(), QString(routes::reviewAttemptQuestions));
        QVERIFY(quiz->isAttemptsLoading());
        // Follows whether a question was named, not whether it was found: for 12345 it is true
        // although the review starts at the first entry.
        QCOMPARE(Router::instance().pageArguments().value("fromScore").toBool(), named.has_value());
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        // The whole list is compared here and on the next line, so a second request of either kind
        // would fail the test as surely as a wrong query.
        QCOMPARE(f.queriesOf("quizz/attempts/details"), QStringList{"quizz_id=9016&attempt=1"});
        QCOMPARE(f.queriesOf("show_question"), QStringList{asked});
        QCOMPARE(quiz->selectedQuestionIndex(), chip);
        QCOMPARE(quiz->attemptQuestions().count(), 10);
        QCOMPARE(quiz->mistakeQuestions().count(), 2);
        QCOMPARE(quiz->flaggedQuestions().count(), 2);
        QCOMPARE(quiz->quizzState(), State::review);
        // "question_id=" is 12 characters long, so mid(12, 5) cuts 90162 out of
        // "question_id=90162&attempt=1".
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(asked.mid(12, 5).toLongLong()));
    }

    // A tab's first entry is asked for; an empty tab or one whose entry names no question shows the empty question.
    void tabs()
    {
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 2));
        QVERIFY(quiz->flaggedQuestions().count() == 0);
        // Loading the attempt has already asked for a question, so the empty tab is checked
        // against this count and not against 0.
        qsizetype asked = f.requestsTo("show_question").size();
        quiz->onTapAttemptFilter(Type::flagged, 2);
        QCOMPARE(quiz->attemptType(), Type::flagged);
        // Compares addresses: the selected model is the flagged list itself, not a copy of it.
        QCOMPARE(quiz->selectedQuestionsModel(), &quiz->flaggedQuestions());
        QVERIFY(!quiz->reviewQuestion().id);
        QCOMPARE(f.requestsTo("show_question").size(), asked);

        quiz->onTapAttemptFilter(Type::mistake, 2);
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(quiz->mistakeQuestions().count(), 3);
        QCOMPARE(f.queriesOf("show_question").last(), QString("question_id=90160&attempt=2"));
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(90160));
        QCOMPARE(quiz->selectedQuestionIndex(), 0);

        QVERIFY(f.script("quizz/attempts/details",
                         envelope(QJsonArray{QJsonObject{{"id", 1}, {"no", 0}, {"correct", 0}, {"show_order", 1},
                                                         {"has_media", false}}})));
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 1));
        QVERIFY(!quiz->reviewQuestion().id);
        // Counted again because the mistake tab above sent a request of its own. The scripted
        // entry has `correct` 0, so it does sit on the mistake tab, but without a question_id
        // there is nothing to ask for.
        asked = f.requestsTo("show_question").size();
        quiz->onTapAttemptFilter(Type::mistake, 1);
        QVERIFY(!quiz->reviewQuestion().id);
        QCOMPARE(f.requestsTo("show_question").size(), asked);
    }

    // The student's answer by its position among the answers; none and an unknown one mark nothing.
    void studentAnswer_data()
    {
        QTest::addColumn<qint64>("question");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("selected");
        // Positions count from 0, and -2 is the index for no marked answer, whether the question
        // was skipped or its chosen answer is gone.
        QTest::newRow("third answer") << qint64(90162) << 1 << 2;
        QTest::newRow("first answer") << qint64(90163) << 1 << 0;
        QTest::newRow("not answered") << qint64(90165) << 3 << -2;
        QTest::newRow("an answer it no longer has") << qint64(90166) << 2 << -2;
    }
    void studentAnswer()
    {
        QFETCH(qint64, question);
        QFETCH(int, attempt);
        QFETCH(int, selected);
        // No row expects 1, so a load that left the old index in place would fail in each of them.
        quiz->setSelectedAnswerIndex(1);
        PEXA_AWAIT(quiz->getquestionAttemp(question, attempt));
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(question));
        QCOMPARE(quiz->selectedAnswerIndex(), selected);
        QVERIFY(!quiz->isAttemptsLoading());
    }

    // A refused question request and a chip without a question keep or clear as they should.
    void failedQuestionKeepsTheShownOne()
    {
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 1));
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(90160));
        quiz->onSelectQuestion(9, 90169, 1);
        // The chip moves at the tap, before the reply. After the refusal it stays on 9, the last
        // of the ten, while the question shown is still 90160.
        QCOMPARE(quiz->selectedQuestionIndex(), 9);
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(f.queriesOf("show_question").last(), QString("question_id=90169&attempt=1"));
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(90160));
        // Without an attempt (the weakness list) the latest answer shows: attempt 3's first answer.
        PEXA_AWAIT(quiz->getquestionAttemp(90162));
        // The full query is compared, so the attempt parameter has to be absent, not sent empty.
        QCOMPARE(f.queriesOf("show_question").last(), QString("question_id=90162"));
        QCOMPARE(quiz->selectedAnswerIndex(), 0);
    }

    // The attempts of a quiz: the page first, then the rows; another quiz starts from none.
    void attempts()
    {
        PEXA_AWAIT(quiz->getMyAttempts(9016, revision()));
        QCOMPARE(Router::instance().current(), QString(routes::attemptScreen));
        QCOMPARE(quiz->quizzState(), State::review);
        QVERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(quiz->attemptsList().count(), 3);
        QCOMPARE(quiz->attemptsList().at(0).mark, std::optional<double>(80));
        QCOMPARE(quiz->attemptsList().at(1).mark, std::optional<double>(66.5));
        QCOMPARE(quiz->attemptsList().at(2).answeredQuestions, std::optional<qint64>(3));
        QCOMPARE(f.queriesOf("quizz/attempts"), QStringList{"quizz_id=9016"});

        // Another quiz whose load fails: none of the first quiz's rows.
        QVERIFY(Router::instance().back());
        QVERIFY(f.script("quizz/attempts", QJsonObject{{"success", false}, {"message", "Not now"}}));
        PEXA_AWAIT(quiz->getMyAttempts(9013, revision(9013)));
        QCOMPARE(quiz->attemptsList().count(), 0);
        QVERIFY(!quiz->isAttemptsLoading());
        // The same quiz again with a failure keeps its rows.
        QVERIFY(Router::instance().back());
        // The load of 9013 emptied the list, so 9016 must load successfully once more before its
        // rows can be seen to survive a refusal.
        PEXA_AWAIT(quiz->getMyAttempts(9016, revision()));
        QVERIFY(Router::instance().back());
        QVERIFY(f.script("quizz/attempts", QJsonObject{{"success", false}, {"message", "Not now"}}));
        PEXA_AWAIT(quiz->getMyAttempts(9016, revision()));
        QCOMPARE(quiz->attemptsList().count(), 3);
        // An untaken quiz has none.
        QVERIFY(Router::instance().back());
        // Nothing is scripted here, so the server's own reply is used. The list still holds the
        // three rows of 9016 beforehand, which makes 0 a real change.
        PEXA_AWAIT(quiz->getMyAttempts(9013, revision(9013)));
        QCOMPARE(quiz->attemptsList().count(), 0);
    }

    // A review of another attempt whose details fail shows nothing of the previous one.
    void anotherAttemptStartsEmpty()
    {
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 1));
        // The rows must be there first, or the checks for emptiness below would prove nothing. The
        // quiz is 9016 in both loads: a different attempt number is enough to drop them.
        QCOMPARE(quiz->attemptQuestions().count(), 10);
        QVERIFY(f.script("quizz/attempts/details", QJsonObject{{"success", false}, {"message", "Not now"}}));
        PEXA_AWAIT(quiz->getquestionsAttemp(9016, 2));
        QCOMPARE(quiz->attemptQuestions().count(), 0);
        QVERIFY(!quiz->reviewQuestion().id);
        QVERIFY(!quiz->isAttemptsLoading());
    }

    // The weak questions of a quiz: the page first, then the rows in the reply's order; a failed
    // load keeps the same quiz's rows and shows none of another quiz's.
    void weakness_data()
    {
        QTest::addColumn<qint64>("second");
        QTest::addColumn<QJsonValue>("secondReply"); // undefined: the stand-in's own
        QTest::addColumn<int>("rows");
        const QJsonValue refused = QJsonObject{{"success", false}, {"message", "Not now"}};
        // Says success, but weakness_count is a string. The row expects such a reply to end like a
        // refusal, with no rows and the loading flag cleared.
        const QJsonValue unreadable =
            QJsonObject{{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"weakness_count", "3"}}}}};
        // Undefined has to be spelled out: a default QJsonValue is null, which isUndefined() does
        // not match, so the test would script null as the reply.
        QTest::newRow("the same quiz again") << qint64(9014) << QJsonValue(QJsonValue::Undefined) << 4;
        QTest::newRow("the same quiz, refused") << qint64(9014) << refused << 4;
        QTest::newRow("another quiz, refused") << qint64(9011) << refused << 0;
        QTest::newRow("another quiz, a row of the wrong type") << qint64(9011) << unreadable << 0;
        QTest::newRow("an untaken quiz") << qint64(9017) << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void weakness()
    {
        QFETCH(qint64, second);
        QFETCH(QJsonValue, secondReply);
        QFETCH(int, rows);
        PEXA_AWAIT(quiz->getMyWeakness(9014));
        QCOMPARE(Router::instance().current(), QString(routes::myWeaknessScreen));
        QCOMPARE(quiz->quizzState(), State::review);
        QVERIFY(!quiz->isWeaknessLoading());
        QList<qint64> ids;
        for (const auto &w : quiz->weaknessList().records())
            ids << w.id.value_or(0);
        // Comparing the id list checks the order as well as the number of rows; a row without an
        // id would appear as 0 and fail.
        QCOMPARE(ids, (QList<qint64>{90141, 90142, 90143, 90144}));
        QCOMPARE(quiz->weaknessList().at(3).color, std::nullopt);

        QVERIFY(Router::instance().back());
        if (!secondReply.isUndefined())
            QVERIFY(f.script("quizz/weakness", secondReply));
        PEXA_AWAIT(quiz->getMyWeakness(second));
        QCOMPARE(quiz->weaknessList().count(), rows);
        QVERIFY(!quiz->isWeaknessLoading());
        // The first load left a query too, so only the last one belongs to the second quiz.
        QCOMPARE(f.queriesOf("quizz/weakness").last(), QStringLiteral("quizz_id=%1").arg(second));
    }

    // A weak question opens alone, asked for without an attempt, under its title; one without an id opens nothing.
    void weakQuestion()
    {
        quiz->onTapWeaknessItem(QStringLiteral("Question 2"), 90142);
        QCOMPARE(Router::instance().current(), QString(routes::reviewQuestionScreen));
        QCOMPARE(Router::instance().pageArguments().value("title").toString(), QStringLiteral("Question 2"));
        QVERIFY(quiz->isAttemptsLoading());
        QTRY_VERIFY(!quiz->isAttemptsLoading());
        QCOMPARE(f.queriesOf("show_question"), QStringList{"question_id=90142"});
        QCOMPARE(quiz->reviewQuestion().id, std::optional<qint64>(90142));
        QCOMPARE(quiz->quizzState(), State::review);

        // The review page is already the current one, so opening it a second time would not change
        // current(). Only the depth would show it.
        const int depth = Router::instance().depth();
        quiz->onTapWeaknessItem(QStringLiteral("Question"), std::nullopt);
        QCOMPARE(Router::instance().depth(), depth);
        QCOMPARE(f.requestsTo("show_question").size(), 1);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below; without it the
// program would not link.
QTEST_MAIN(TestQuizReview)
#include "tst_quizreview.moc"
