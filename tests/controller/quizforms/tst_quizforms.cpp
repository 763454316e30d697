#include "Await.h"
#include "QuizAuthorDemo.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/quiz/QuestionFormState.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QtTest>
#include <memory>

// The checks of the two question forms before a save, over the quiz
// controller's inputs, against the stand-in's quiz 5011 (5111 multiple choice
// with two rest answers, 5114 true/false): the message each press shows, or
// the request it sends, read back from the request log.
class TestQuizForms : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Looked up again in init() for each row, because cleanup() clears the registry it comes from.
    // Use it only between those two calls.
    QuizzTeacherController *quiz = nullptr;

    // Gives the parts of the latest request to this path, or an empty list when there was none.
    // Earlier requests are ignored, so callers also check how many were sent.
    QStringList lastParts(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QStringList() : quizdemo::partsOf(all.last().toObject());
    }
    // The rest answers a multiple-choice save sent, by their English texts.
    static QStringList restSent(const QStringList &parts)
    {
        // Counts up from answer 1 for as long as the part marking that answer as not correct is
        // there, and stops at the first gap. Parts for answers 1 and 2 give two texts in that
        // order. Index 0 is not read.
        QStringList out;
        for (int n = 1; parts.contains(QStringLiteral("answer[%1][is_correct]=0").arg(n)); ++n)
            for (const QString &p : parts)
                if (p.startsWith(QStringLiteral("answer[%1][name_en]=").arg(n)))
                    out << p.section('=', 1);
        return out;
    }
    // Creates and updates are added together, so a save that goes to the wrong one of the two
    // still counts. Publish requests are left out.
    int sends()
    {
        return int(f.requestsTo("teacher/courses/quizz/question/create").size()
                   + f.requestsTo("teacher/courses/quizz/question/update").size());
    }
    // A message of the forms' checks was shown (the publish shows the server's own).
    bool checkRefused()
    {
        // The keys go through translate() because messages are shown in the current language, and
        // contains() on the list matches a whole message, not a piece of one. The space at the end
        // of the rest answer key belongs to the key.
        for (const char *key :
             {"Name question field is required", "Correct Answer field is required", "Enter at least one rest answer ",
              "The correct answer must be chosen", "Must fill Answer fields"})
            if (f.shown().contains(translate(QString::fromLatin1(key))))
                return true;
        return false;
    }
    // Fetches quiz 5011 and waits for the reply, so that the question ids the tests open
    // afterwards are known to the controller.
    void load()
    {
        PEXA_AWAIT(quiz->getInitData(5011));
        QCOMPARE(quiz->currentQuizz(), 5011);
    }
    // A save goes on after save() has returned, so the request log is read only after this wait.
    // It returns at once when no save is running and fails when the wait times out.
    void settled() { QTRY_VERIFY(!quiz->saving()); }
    // A text, an equation only, or nothing, written into three inputs.
    static void fill(const QString &kind, const QString &html, const std::function<void(const QString &)> &en,
                     const std::function<void(const QString &)> &ar, const std::function<void(const QString &)> &eq)
    {
        // An editor left blank writes markup: it counts as empty.
        en(kind == "text" ? html : QStringLiteral("<p><br></p>"));
        // The Arabic input is emptied on every call, so text that a loaded question left there
        // cannot pass for content. With "equation" the result is blank markup in English, nothing
        // in Arabic and the formula in the third input.
        ar(QString());
        eq(kind == "equation" ? QStringLiteral("\\frac{1}{2}") : QString());
    }
    // Writes the three rest answer inputs only. The answer enters the list when
    // addAnswerTolistAnswer() or one of the form's buttons puts it there.
    void fillRest(const QString &kind, const QString &html)
    {
        fill(
            kind, html, [this](const QString &t) { quiz->setRestAnswerEnController(t); },
            [this](const QString &t) { quiz->setRestAnswerArController(t); },
            [this](const QString &t) { quiz->setRestAnswerEquationController(t); });
    }
    // The arguments a form gets when it opens a saved question. The flag is a real bool here, and
    // the crumbs test passes it as a string to show that this does not count as editing.
    static QVariantMap editing(int id) { return {{"fromUpdate", true}, {"id", id}}; }

private Q_SLOTS:
    // Runs once before all tests, so the server process is shared, while init() and cleanup() run
    // around each data row.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // The order matters: the fixture is made ready first, then the router and the sign-in, and
        // the course controller with its lecture is registered before the quiz controller is bound
        // and looked up. The lecture is also what the first crumb is named after.
        QVERIFY(f.init());
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        auto *course = ControllerRegistry::instance().put(new CourseTeacherController);
        course->setLecture(quizdemo::lecture());
        QuizzTeacherControllerBinding::dependencies();
        quiz = ControllerRegistry::instance().find<QuizzTeacherController>();
        Router::instance().toNamed(routes::newQuizzes);
    }
    void cleanup()
    {
        // The controllers go first, while the fixture is still up, and the fixture is taken down
        // last.
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
    }

    // ---- the multiple-choice form ----

    void multipleChoiceChecks_data()
    {
        // The question, correct and rest columns hold a kind for fill(): "text", "equation" or
        // "none". "listed" is how many rest answers are put in the list before the press. An empty
        // "message" means the save is sent, "moved" means that nothing is sent but the typed
        // answer enters the list, and other values are translation keys.
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("addAnother");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent"); // the rest answers sent; none sent when "message" or "moved"
        QTest::addColumn<int>("listAfter");

        const QString nameMissing = "Name question field is required";
        const QString correctMissing = "Correct Answer field is required";
        const QString restMissing = "Enter at least one rest answer ";
        // These must match, in text and order, what the loop in multipleChoiceChecks() adds when
        // "listed" is 2.
        const QStringList listed{"<p>Two</p>", "<p>Three</p>"};
        const QStringList none;
        // Each row in the loop is added for both buttons, false being save and publish and true
        // being new question, so only rules the two share belong here.
        for (bool another : {false, true}) {
            const char *b = another ? "new question: " : "save & publish: ";
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s%s", b, name); };
            row("question empty") << false << another << "none"
                                  << "text" << 2 << "none" << nameMissing << none << 2;
            row("question only an equation") << false << another << "equation"
                                             << "text" << 2 << "none"
                                             << "" << listed << 2;
            row("correct answer empty") << false << another << "text"
                                        << "none" << 2 << "none" << correctMissing << none << 2;
            // Once the list has an answer, text still in the rest inputs is not sent: the request
            // carries the two listed answers and not the typed one.
            row("typed rest dropped with a list") << false << another << "text"
                                                  << "text" << 2 << "text"
                                                  << "" << listed << 2;
            row("empty list, rest typed: moved only") << false << another << "text"
                                                      << "text" << 0 << "text"
                                                      << "moved" << none << 1;
            row("empty list, no rest") << false << another << "text"
                                       << "text" << 0 << "none" << restMissing << none << 0;
            // Two and One are the rest answers question 5111 already has, in the order they are
            // sent, so nothing is listed by hand.
            row("edit checks neither question nor correct answer")
                << true << another << "none"
                << "none" << 0 << "none"
                << "" << QStringList{"<p>Two</p>", "<p>One</p>"} << 2;
            // Unlike a new question with an empty list, an edit takes the typed answer along in
            // the same press, after the two saved ones.
            row("edit adds the typed rest answer")
                << true << another << "text"
                << "text" << 0 << "text"
                << "" << QStringList{"<p>Two</p>", "<p>One</p>", "<p>Typed</p>"} << 3;
            // The empty third entry stands for an answer whose English text shows nothing, since
            // only its formula was filled in.
            row("edit adds a rest answer given as an equation")
                << true << another << "text"
                << "text" << 0 << "equation"
                << "" << QStringList{"<p>Two</p>", "<p>One</p>", ""} << 3;
        }
        // Where the two buttons differ.
        QTest::newRow("save & publish: correct answer only an equation")
            << false << false << "text"
            << "equation" << 2 << "none" << correctMissing << none << 2;
        // Same inputs as the row before, other button: new question accepts a formula as the
        // correct answer and sends the two listed answers, where save and publish refuses.
        QTest::newRow("new question: correct answer only an equation") << false << true << "text"
                                                                       << "equation" << 2 << "none"
                                                                       << "" << listed << 2;
        QTest::newRow("save & publish: empty list, rest only an equation")
            << false << false << "text"
            << "text" << 0 << "equation" << restMissing << none << 0;
        // Here too new question counts the formula as a rest answer and moves it into the list,
        // while save and publish reports that a rest answer is missing.
        QTest::newRow("new question: empty list, rest only an equation") << false << true << "text"
                                                                         << "text" << 0 << "equation"
                                                                         << "moved" << none << 1;
    }
    void multipleChoiceChecks()
    {
        QFETCH(bool, update);
        QFETCH(bool, addAnother);
        QFETCH(QString, question);
        QFETCH(QString, correct);
        QFETCH(int, listed);
        QFETCH(QString, rest);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        QFETCH(int, listAfter);

        load();
        if (update)
            quiz->initMultiAnswerQuestion(5111);
        else
            quiz->onInit();
        // Built after the inputs are initialised, so that its editors start from the question
        // being edited or from the blank form.
        auto form = std::make_unique<ChooseTheAnswerState>();
        form->setArguments(update ? editing(5111) : QVariantMap{});
        QCOMPARE(form->fromUpdate(), update);
        // Each turn writes one answer into the rest inputs and moves it into the list: with 2 the
        // list grows by Two and then Three, with 0 it stays as it was.
        for (int n = 0; n < listed; ++n) {
            fillRest("text", n == 0 ? "<p>Two</p>" : "<p>Three</p>");
            quiz->addAnswerTolistAnswer();
        }
        fill(
            question, "<p>What is half of one?</p>", [this](const QString &t) { quiz->setQuestionEnController(t); },
            [this](const QString &t) { quiz->setQuestionArController(t); },
            [this](const QString &t) { quiz->setQuestionEquationController(t); });
        fill(
            correct, "<p>A half</p>", [this](const QString &t) { quiz->setCorrectAnswerEnController(t); },
            [this](const QString &t) { quiz->setCorrectAnswerArController(t); },
            [this](const QString &t) { quiz->setCorrectAnswerEquationController(t); });
        // Has to come after the loop, which writes the same three inputs. For "none" it puts blank
        // markup over whatever the loop left.
        fillRest(rest, "<p>Typed</p>");
        // Gives the editor the typed text as well, so that finding it empty after a "moved" row
        // shows that the press emptied it. On an edit the editor is left alone, and the text sent
        // is compared exactly with what fillRest() wrote.
        if (!update)
            form->restAnswerEnEditor()->setHtml(quiz->restAnswerEnController());

        form->save(addAnother);
        settled();
        if (!message.isEmpty() && message != "moved") {
            // The whole list of messages is compared, so a second message beside the expected one
            // fails as well.
            QCOMPARE(f.shown(), QStringList{translate(message)});
            QCOMPARE(sends(), 0);
            QCOMPARE(quiz->listAnswer().count(), listAfter);
            return;
        }
        if (message == "moved") {
            // Nothing sent: the typed answer is now in the list and the inputs and editors are empty.
            QCOMPARE(sends(), 0);
            QCOMPARE(quiz->listAnswer().count(), listAfter);
            QVERIFY(quiz->restAnswerEnController().isEmpty());
            QVERIFY(quiz->restAnswerEquationController().isEmpty());
            QVERIFY(form->restAnswerEnEditor()->isEmpty());
            return;
        }
        const QString path = update ? "teacher/courses/quizz/question/update" : "teacher/courses/quizz/question/create";
        // One request on the expected path and one in total together show that nothing went to the
        // other path.
        QCOMPARE(f.requestsTo(path).size(), 1);
        QCOMPARE(sends(), 1);
        const QStringList texts = restSent(lastParts(path));
        // The sizes are compared first so that the loop below stays in range. Texts are then
        // matched by position, which makes the order of the answers part of the check. An empty
        // expected entry accepts markup without visible text.
        QCOMPARE(texts.size(), sent.size());
        for (int i = 0; i < sent.size(); ++i)
            QVERIFY2(sent.at(i).isEmpty() ? !RichTextDocument::hasVisibleText(texts.at(i)) : texts.at(i) == sent.at(i),
                     qPrintable(texts.join(" | ")));
        // The stand-in refuses a question with nothing in it, and a refused save publishes nothing.
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/publish").size(), addAnother || question == "none" ? 0 : 1);
    }

    // With an empty list the first press only moves the typed answer into the list; the second saves it.
    void typedAnswerIsMovedFirstAndSavedSecond_data()
    {
        QTest::addColumn<bool>("addAnother");
        QTest::newRow("save & publish") << false;
        QTest::newRow("new question") << true;
    }
    void typedAnswerIsMovedFirstAndSavedSecond()
    {
        QFETCH(bool, addAnother);
        load();
        quiz->onInit();
        ChooseTheAnswerState form;
        quiz->setQuestionEnController("<p>Pick the prime</p>");
        quiz->setCorrectAnswerEnController("<p>7</p>");
        // Typed through the editor this time, which has to copy it into the controller's input.
        // The next line checks that before the press relies on it.
        form.restAnswerEnEditor()->setHtml("<p>8</p>");
        QVERIFY(RichTextDocument::hasVisibleText(quiz->restAnswerEnController()));
        form.save(addAnother);
        QCOMPARE(sends(), 0);
        QCOMPARE(quiz->listAnswer().count(), 1);
        form.save(addAnother);
        settled();
        QCOMPARE(sends(), 1);
        const QStringList sent = restSent(lastParts("teacher/courses/quizz/question/create"));
        QCOMPARE(sent.size(), 1);
        // Looks for the digit rather than exact markup, because the text went through the editor.
        QVERIFY(sent.first().contains("8"));
        // Covers both presses: moving the answer into the list must not show any of the forms'
        // messages either.
        QVERIFY(!checkRefused());
    }

    void newAnswer_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("added");
        QTest::newRow("new question, nothing typed") << false << "none" << false;
        QTest::newRow("new question, a text") << false << "text" << true;
        QTest::newRow("new question, only an equation") << false << "equation" << true;
        QTest::newRow("saved question, nothing typed") << true << "none" << false;
        QTest::newRow("saved question, a text") << true << "text" << true;
        QTest::newRow("saved question, only an equation") << true << "equation" << true;
    }
    void newAnswer()
    {
        QFETCH(bool, update);
        QFETCH(QString, rest);
        QFETCH(bool, added);
        load();
        if (update)
            quiz->initMultiAnswerQuestion(5111);
        else
            quiz->onInit();
        ChooseTheAnswerState form;
        form.setArguments(update ? editing(5111) : QVariantMap{});
        // The starting count differs between a new question and saved question 5111, so the test
        // compares the growth and not a fixed number.
        const int before = quiz->listAnswer().count();
        // Puts something in the formula input, which is separate from the rest answer's own
        // equation, to check at the end that adding an answer leaves it alone.
        quiz->restAnswerMath()->insertSymbol("x");
        fillRest(rest, "<p>Typed</p>");
        form.restAnswerEnEditor()->setHtml(quiz->restAnswerEnController());
        form.newAnswer();
        QCOMPARE(quiz->listAnswer().count(), before + (added ? 1 : 0));
        QCOMPARE(f.shown(), added ? QStringList() : QStringList{translate("Must fill Answer fields")});
        if (!added)
            return;
        // A new answer goes to the end of the list, after those already saved.
        const RestAnswer last = quiz->listAnswer().at(quiz->listAnswer().count() - 1);
        // The equation goes with the answer, on a saved question too.
        QCOMPARE(last.equation, rest == "equation" ? QStringLiteral("\\frac{1}{2}") : QString());
        QVERIFY(form.restAnswerEnEditor()->isEmpty());
        QVERIFY(quiz->restAnswerEnController().isEmpty());
        QVERIFY(quiz->restAnswerEquationController().isEmpty());
        // The formula input still holds the formula for the next rest answer.
        QCOMPARE(quiz->restAnswerMath()->plainTex(), QStringLiteral("x"));
        // Adding an answer changes only the list, on a saved question too. It reaches the server
        // with the next save.
        QCOMPARE(sends(), 0);
    }

    // The editors start from their inputs, copy what they show into them and empty themselves on a reset.
    void editorsFollowTheInputs()
    {
        load();
        quiz->initMultiAnswerQuestion(5111);
        ChooseTheAnswerState form;
        QVERIFY(form.questionEnEditor()->html().contains("half"));
        // This editor has no document yet, and isEmpty() must still answer true in that state.
        QVERIFY(!form.restAnswerEnEditor()->textDocument());
        QVERIFY(form.restAnswerEnEditor()->isEmpty());
        form.correctAnswerArEditor()->setHtml(QString::fromUtf8("<p>نصف</p>"));
        QVERIFY(quiz->correctAnswerArController().contains(QString::fromUtf8("نصف")));
        form.questionEnEditor()->clear();
        // Clearing an editor must leave an empty string in the input, not the blank markup that an
        // untouched editor writes.
        QCOMPARE(quiz->questionEnController(), QString());
        // Resets the controller while the form is open. The editors have to follow without being
        // told by the test, including the Arabic one filled above.
        quiz->onInit();
        QVERIFY(form.correctAnswerArEditor()->isEmpty());
        QVERIFY(form.questionArEditor()->isEmpty());
    }

    // The overlay lets taps through: a press while a save runs sends nothing more.
    void pressesWhileSavingAreIgnored_data()
    {
        QTest::addColumn<bool>("multipleChoice");
        QTest::newRow("multiple choice") << true;
        QTest::newRow("true/false") << false;
    }
    void pressesWhileSavingAreIgnored()
    {
        QFETCH(bool, multipleChoice);
        load();
        quiz->onInit();
        // Holds back the reply to the create request by 800 ms, so the first save is still running
        // when the two further presses come.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/courses/quizz/question/create"}, {"own_reply", true}, {"delay_ms", 800}}));
        std::unique_ptr<QuestionFormState> form;
        quiz->setQuestionEnController("<p>Is one odd?</p>");
        if (multipleChoice) {
            form = std::make_unique<ChooseTheAnswerState>();
            quiz->setCorrectAnswerEnController("<p>Yes</p>");
            fillRest("text", "<p>No</p>");
            quiz->addAnswerTolistAnswer();
        } else {
            form = std::make_unique<RightAndWrongState>();
            // One box has to be ticked, or the form's own check would refuse the first press and
            // no save would be running.
            quiz->setIsRightCorrect(true);
        }
        form->save(false);
        // Checked without waiting: save() must mark the controller as saving before it returns,
        // since that is what the next presses are tested against.
        QVERIFY(quiz->saving());
        form->save(false);
        form->save(true);
        settled();
        // Counted after the first save has ended, so the total covers all three presses, whichever
        // button they came from.
        QCOMPARE(f.requestsTo("teacher/courses/quizz/question/create").size(), 1);
    }

    // ---- the true/false form ----

    void trueFalseChecks_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("addAnother");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("correct"); // sent when no message
        const QString nameMissing = "Name question field is required";
        const QString unchosen = "The correct answer must be chosen";
        for (bool another : {false, true}) {
            const char *b = another ? "new question: " : "save & publish: ";
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s%s", b, name); };
            // A box is ticked here so that the missing question text is the only reason to refuse.
            row("texts empty") << false << another << "none" << true << false << nameMissing << "";
            row("a text, no box ticked") << false << another << "text" << false << false << unchosen << "";
            // A formula alone counts as a question, as it does on the multiple-choice form.
            row("only a formula, right") << false << another << "equation" << true << false << ""
                                         << "right";
            row("a text, wrong") << false << another << "text" << false << true << ""
                                 << "wrong";
            // An edit still needs a ticked box, while the row after this one shows that empty
            // texts do not stop it.
            row("edit, no box ticked") << true << another << "text" << false << false << unchosen << "";
            row("edit with empty texts, right") << true << another << "none" << true << false << ""
                                                << "right";
        }
    }
    void trueFalseChecks()
    {
        QFETCH(bool, update);
        QFETCH(bool, addAnother);
        QFETCH(QString, question);
        QFETCH(bool, right);
        QFETCH(bool, wrong);
        QFETCH(QString, message);
        QFETCH(QString, correct);
        load();
        if (update)
            quiz->initRightWrongQuestion(5114);
        else
            quiz->onInit();
        RightAndWrongState form;
        form.setArguments(update ? editing(5114) : QVariantMap{});
        fill(
            question, "<p>Two is even.</p>", [this](const QString &t) { quiz->setQuestionEnController(t); },
            [this](const QString &t) { quiz->setQuestionArController(t); },
            [this](const QString &t) { quiz->setQuestionEquationController(t); });
        // Both flags are set on the controller directly, past the form's own tick handling, so
        // that a loaded question's answer is overwritten and the row with no box ticked can be
        // reached.
        quiz->setIsRightCorrect(right);
        quiz->setIsWrongCorrect(wrong);
        form.save(addAnother);
        settled();
        if (!message.isEmpty()) {
            QCOMPARE(f.shown(), QStringList{translate(message)});
            QCOMPARE(sends(), 0);
            return;
        }
        const QString path = update ? "teacher/courses/quizz/question/update" : "teacher/courses/quizz/question/create";
        QCOMPARE(f.requestsTo(path).size(), 1);
        // The match is on a whole part of the request, so it must read exactly "correct=right" or
        // "correct=wrong".
        QVERIFY(lastParts(path).contains("correct=" + correct));
        // The stand-in refuses a question with nothing in it, and a refused save publishes nothing.
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/publish").size(), addAnother || question == "none" ? 0 : 1);
    }

    // Ticking or unticking a box sets it to its new state and unticks the other.
    void trueFalseBoxes_data()
    {
        QTest::addColumn<bool>("rightBefore");
        QTest::addColumn<bool>("wrongBefore");
        QTest::addColumn<bool>("onRight");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("rightAfter");
        QTest::addColumn<bool>("wrongAfter");
        // The true/false pairs read as right and wrong before, which box is pressed, its new
        // state, then right and wrong after. Here right is on, setWrong(true) is called, and the
        // result is right off and wrong on.
        QTest::newRow("wrong ticked while right is") << true << false << false << true << false << true;
        QTest::newRow("right ticked while wrong is") << false << true << true << true << true << false;
        QTest::newRow("right unticked: none left") << true << false << true << false << false << false;
        QTest::newRow("wrong unticked: none left") << false << true << false << false << false << false;
        QTest::newRow("right ticked, none before") << false << false << true << true << true << false;
    }
    void trueFalseBoxes()
    {
        QFETCH(bool, rightBefore);
        QFETCH(bool, wrongBefore);
        QFETCH(bool, onRight);
        QFETCH(bool, checked);
        QFETCH(bool, rightAfter);
        QFETCH(bool, wrongAfter);
        // Needs no loaded quiz, as the boxes are only two flags on the controller. The starting
        // state is written there and the form then makes a single change.
        RightAndWrongState form;
        quiz->setIsRightCorrect(rightBefore);
        quiz->setIsWrongCorrect(wrongBefore);
        if (onRight)
            form.setRight(checked);
        else
            form.setWrong(checked);
        QCOMPARE(quiz->isRightCorrect(), rightAfter);
        QCOMPARE(quiz->isWrongCorrect(), wrongAfter);
    }

    // ---- the bar ----

    // The lecture's name, the quiz's (the loaded one's when editing, the typed one's else), the form's title;
    // the quiz crumb opens the quiz page for the loaded quiz, or the one created on this visit.
    void crumbsLeadToTheLectureAndTheQuiz_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("quizName");
        QTest::addColumn<int>("quizId");
        QTest::newRow("new question in a loaded quiz") << true << false << "Typed name" << 5011;
        QTest::newRow("saved question") << true << true << "Fractions and roots" << 5011;
        QTest::newRow("first question of a quiz just created") << false << false << "Typed name" << 6001;
    }
    void crumbsLeadToTheLectureAndTheQuiz()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, update);
        QFETCH(QString, quizName);
        QFETCH(int, quizId);
        if (loaded)
            load();
        else
            quiz->setCurrentQuizz(6001);
        // Set in all rows, so the saved question row shows that an edit takes the loaded quiz's
        // name even when another one has been typed.
        quiz->setNameEnController("Typed name");
        RightAndWrongState form;
        // A new question gets the flag as the string "true", which must not be taken for an edit.
        // The next line expects fromUpdate() to be false for it.
        form.setArguments(update ? editing(5114) : QVariantMap{{"fromUpdate", "true"}});
        QCOMPARE(form.fromUpdate(), update);
        // The lecture has a name in each language, so the expected crumb depends on the current
        // one.
        const QString lecture =
            LanguageStore::instance().lang() == "en" ? "First lecture" : QString::fromUtf8("المحاضرة الأولى");
        QCOMPARE(form.crumbLabels(), (QStringList{lecture, quizName, translate("Right And Wrong")}));
        const QVariantList targets = form.crumbTargets();
        QCOMPARE(targets.at(0).toString(), QString(routes::detailsLecture));
        // The first target is a plain route name, while the quiz crumb is a map with a page and
        // its arguments, because that page has to be told which quiz to open.
        const QVariantMap quizPage = targets.at(1).toMap();
        QCOMPARE(quizPage.value("page").toString(), QString(routes::newQuizzes));
        QCOMPARE(quizPage.value("arguments").toMap().value("id").toInt(), quizId);
        // True for new questions as well: the flag here is about the quiz, which already exists in
        // every row, and not about the question.
        QVERIFY(quizPage.value("arguments").toMap().value("fromUpdate").toBool());
    }

    // The image zone: a tap picks a file when there is none, and removes the image at once when there is.
    void imageZoneTapRemovesAtOnce()
    {
        load();
        quiz->initRightWrongQuestion(5112);
        // The image has to be there before the tap, since without one the same tap would go on to
        // pick a file.
        QVERIFY(quiz->hasImage());
        RightAndWrongState form;
        form.tapImageZone();
        // Checked with no wait in between, because the removal must be complete when
        // tapImageZone() returns. The name and path have to go with the image.
        QVERIFY(!quiz->hasImage());
        QVERIFY(quiz->imageName().isEmpty());
        QVERIFY(quiz->imagePath().isEmpty());
    }
};

// Supplies main() with an application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestQuizForms)
#include "tst_quizforms.moc"
