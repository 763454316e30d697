#include "Await.h"
#include "QuizAuthorDemo.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/quiz/QuizzAuthorRules.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The quiz authoring controller against the stand-in's quiz 5011 of lecture
// 5001 (5111 multiple choice, 5112 true/false with a picture, 5113 `multi` 2,
// 5114 true/false with "Wrong" correct; deleting 5114 and answer 51133 is
// refused): the bodies it sends, read back from the request log, and what
// its lists and inputs hold after each step.
class TestQuizAuthor : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Looked up again from the registry in init(); the test neither creates nor deletes it itself,
    // and cleanup() clears the registry it came from.
    QuizzTeacherController *quiz = nullptr;
    // One scratch folder for the whole run, so two tests that use the same file name would write
    // over the same picture.
    QTemporaryDir pictures;

    // Gives the newest logged request to `path`. When there was none it gives an empty object,
    // whose fields read as empty values, so a comparison fails in the ordinary way instead of
    // last() being called on an empty array.
    QJsonObject lastRequest(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }
    // The body as text. Tests that check key order need this form, because a parsed QJsonObject
    // keeps its keys sorted and loses the order they were sent in.
    static QString rawBody(const QJsonObject &request) { return request.value("body").toString(); }

    // Brings in quiz 5011 and pins the starting order the row numbers in later tests depend on. It
    // costs one request to "teacher/courses/quizz", which tests that count requests to that path
    // must include.
    void load()
    {
        PEXA_AWAIT(quiz->getInitData(5011));
        QCOMPARE(quiz->questionIds(), (QList<int>{5111, 5112, 5113, 5114}));
    }
    // A real picture at `name` inside the scratch folder.
    QString picture(const QString &name)
    {
        const QString path = pictures.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before saving.
        image.fill(Qt::blue);
        // The bytes are PNG whatever the name says. "other.jpeg" is therefore a PNG inside, and
        // the `image.jpeg` part name expected for it follows the file name and not the content.
        image.save(path, "PNG");
        return path;
    }
    void pick(const QString &path)
    {
        // Stands in for the file dialog by answering with a fixed path. The lambda captures the
        // path by value because it stays installed after pick() has returned, until another pick
        // or cleanup() replaces it.
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(quiz->pickFile());
    }
    // Turns a row into the answer's key. Rows shift when an answer is deleted, so a test that
    // needs the same answer afterwards has to take its key first.
    qint64 keyAt(int row) { return quiz->listAnswer().at(row).key; }
    QStringList restTexts()
    {
        // Joins an answer's three texts with bars, as in "<p>Two</p>|<p>اثنان</p>|2". Empty texts
        // keep their bars, so an answer with just the equation y reads "||y".
        QStringList out;
        for (const RestAnswer &a : quiz->listAnswer().records())
            out << a.answer + "|" + a.answerAr + "|" + a.equation;
        return out;
    }
    QList<int> shownOrder()
    {
        // Reads the order from the list the page shows, not from the question records, so a test
        // can tell whether the two agree. value(0) gives an empty group when nothing is loaded,
        // and the trailing blank item is skipped because it stands for no question.
        QList<int> ids;
        for (const auto &item : quiz->questionLists()->groups().value(0).items)
            if (!item.isBlank())
                ids << item.record.value("id").toInt();
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server is started once and serves the whole run; what a single test needs fresh is
        // set up in init().
        QVERIFY(f.startServer());
        QVERIFY(pictures.isValid());
    }
    void init()
    {
        // Tests add, reorder and delete questions and count requests exactly, while load() expects
        // 5111 to 5114 again, so each test depends on starting from the same server state and an
        // empty request log.
        QVERIFY(f.init());
        Router::instance().reset();
        // The home page is the one entry at the bottom of the route stack. That is why a depth of
        // 1 means nothing was opened, and why tests drop the first name with mid(1).
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        auto *course = ControllerRegistry::instance().put(new CourseTeacherController);
        models::teacher::Lectures lecture;
        lecture.id = 5001;
        // The lecture id matches the 5001 passed to createQuizz() and the `id` argument expected
        // on the lecture page after an update.
        course->setLecture(lecture);
        // The binding has to run before find(), which looks up the controller it registers.
        QuizzTeacherControllerBinding::dependencies();
        quiz = ControllerRegistry::instance().find<QuizzTeacherController>();
        // A new controller counts as loading before any request is made. The later checks that
        // isLoading() is false therefore show that the load lowered it, not that it was low from
        // the start.
        QVERIFY(quiz->isLoading());
    }
    void cleanup()
    {
        // Drops a path left by pick(), so a test that does not pick a file cannot receive one from
        // the test before.
        ImagePicker::instance().setAnswer({});
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
    }

    // ---- the quiz ----

    void quizNamesFallBackAndReplaysGoAsText_data()
    {
        // `en`, `ar` and `replays` are what the teacher types; `sentEn` and `sentAr` are the names
        // that must reach the server. A name without visible text takes the other language's name.
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("replays");
        QTest::addColumn<QString>("sentEn");
        QTest::addColumn<QString>("sentAr");
        const QString ar = QString::fromUtf8("الكسور");
        // The empty replays value is part of the case: it must be sent as an empty string, not as
        // a number or left out.
        QTest::newRow("create with the Arabic name only") << false << "" << ar << "" << ar << ar;
        // The Arabic name is a single space, which counts as empty, so "Roots" is sent for both
        // languages.
        QTest::newRow("create with the English name only") << false << "Roots"
                                                           << " "
                                                           << "3"
                                                           << "Roots"
                                                           << "Roots";
        QTest::newRow("update with the English name cleared") << true << "" << ar << "3" << ar << ar;
        QTest::newRow("update with both names") << true << "Roots" << ar << ""
                                                << "Roots" << ar;
    }
    void quizNamesFallBackAndReplaysGoAsText()
    {
        QFETCH(bool, update);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QFETCH(QString, replays);
        QFETCH(QString, sentEn);
        QFETCH(QString, sentAr);
        // updateQuizz() takes no id and works on the current quiz, so a quiz has to be loaded
        // first. Creating starts without one.
        if (update)
            load();
        QList<bool> savingSeen;
        connect(quiz, &QuizzTeacherController::savingChanged, this, [&] { savingSeen << quiz->saving(); });
        QSignalSpy typeSheet(quiz, &QuizzTeacherController::questionTypeSheetRequested);
        quiz->setNameEnController(en);
        quiz->setNameArController(ar);
        quiz->setReplaysController(replays);
        const QString path = update ? "teacher/courses/quizz/update" : "teacher/courses/quizz/create";
        if (update)
            PEXA_AWAIT(quiz->updateQuizz());
        else
            PEXA_AWAIT(quiz->createQuizz(5001));

        const QJsonObject request = lastRequest(path);
        const QJsonObject body = QJsonDocument::fromJson(rawBody(request).toUtf8()).object();
        QCOMPARE(body.value("name_en").toString(), sentEn);
        QCOMPARE(body.value("name_ar").toString(), sentAr);
        // toString() gives an empty string for a number or a missing key, so in the rows with
        // empty replays the next comparison would pass without this check.
        QVERIFY(body.value("can_repeat").isString());
        QCOMPARE(body.value("can_repeat").toString(), replays);
        // The keys in the order the server reads them.
        const QString raw = rawBody(request);
        // The two requests differ in their leading id: an update names the quiz, a creation names
        // the lecture it belongs to. The comparisons search the raw text, since the parsed body
        // has lost the order.
        const QString first = update ? "\"quizz_id\"" : "\"class_id\"";
        QVERIFY(raw.indexOf(first) < raw.indexOf("\"name_en\""));
        QVERIFY(raw.indexOf("\"name_en\"") < raw.indexOf("\"name_ar\""));
        QVERIFY(raw.indexOf("\"name_ar\"") < raw.indexOf("\"can_repeat\""));
        QCOMPARE(body.value(update ? "quizz_id" : "class_id").toInt(), update ? 5011 : 5001);

        // Exactly one rise and one fall: a second save signal, or a flag left up after the
        // request, would change this list.
        QCOMPARE(savingSeen, (QList<bool>{true, false}));
        QVERIFY(!Overlay::instance().loading());
        // After an update the teacher returns to the lecture, with its id as the route argument.
        // After a creation the page stays where it is and the question type sheet is asked for, as
        // a new quiz has no questions yet.
        if (update) {
            QCOMPARE(quiz->currentQuizz(), 5011);
            QCOMPARE(typeSheet.count(), 0);
            QCOMPARE(Router::instance().current(), QString(routes::detailsLecture));
            QCOMPARE(Router::instance().arguments().value("id").toInt(), 5001);
        } else {
            // The server hands out the new id, so the test asks just that it lies above the
            // existing 5011.
            QVERIFY(quiz->currentQuizz() > 5011);
            QCOMPARE(typeSheet.count(), 1);
            QCOMPARE(Router::instance().depth(), 1);
        }
    }

    void refusedQuizSaveTakesNoIdAndOpensNothing_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("create") << false;
        QTest::newRow("update") << true;
    }
    void refusedQuizSaveTakesNoIdAndOpensNothing()
    {
        QFETCH(bool, update);
        if (update)
            load();
        QSignalSpy typeSheet(quiz, &QuizzTeacherController::questionTypeSheetRequested);
        // Neither name has visible text: one is an editor's empty paragraph, the other two spaces.
        // With both empty there is no other language to fall back on, and the save is refused.
        quiz->setNameEnController(QStringLiteral("<p><br></p>"));
        quiz->setNameArController(QStringLiteral("  "));
        if (update)
            PEXA_AWAIT(quiz->updateQuizz());
        else
            PEXA_AWAIT(quiz->createQuizz(5001));
        // A refused creation leaves the id at 0, so later steps cannot take the quiz for a saved
        // one; a refused update keeps the quiz that was loaded.
        QCOMPARE(quiz->currentQuizz(), update ? 5011 : 0);
        QCOMPARE(typeSheet.count(), 0);
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(f.shown().size(), 1); // the server's refusal, once
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(!quiz->saving());
    }

    void loadFillsTheQuizAndItsList()
    {
        load();
        QCOMPARE(quiz->nameEnController(), QStringLiteral("Fractions and roots"));
        QCOMPARE(quiz->nameArController(), QString::fromUtf8("الكسور والجذور"));
        QCOMPARE(quiz->replaysController(), QStringLiteral("3"));
        QCOMPARE(quiz->currentQuizz(), 5011);
        QCOMPARE(quiz->questions().count(), 4);
        QVERIFY(!quiz->quizzDetails().questions.isEmpty());
        // The details record carries the questions, while the map made from it leaves them out;
        // the questions are reached through their own list.
        QVERIFY(!quiz->quizzDetailsMap().contains("questions"));
        const auto groups = quiz->questionLists()->groups();
        QCOMPARE(groups.size(), 1);
        // Four question cards and one blank item at the end, which is also the place a card is
        // dropped on to make it last.
        QCOMPARE(groups.first().items.size(), 5);
        QCOMPARE(groups.first().items.first().kind, QuizzTeacherController::kQuestionCard);
        QCOMPARE(groups.first().items.first().record.value("equation").toString(),
                 QStringLiteral("\\frac{1}{2} \\times 1"));
        QCOMPARE(groups.first().items.at(2).record.value("multi").toInt(), 2);
        QVERIFY(groups.first().items.last().isBlank());
        QCOMPARE(groups.first().items.last().blankHeight, QuizzTeacherController::kBlankHeight);
        QVERIFY(!quiz->isLoading());
    }

    void loadLowersIsLoadingOnEveryPath_data()
    {
        // `throws` separates two kinds of failure. A refusal is a proper answer, so the task ends
        // normally; a `data` value of 5 where a quiz belongs, or a dropped connection, ends it
        // with an exception.
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<bool>("throws");
        QTest::newRow("refused") << QJsonObject{{"body", QJsonObject{{"success", false}, {"message", "No"}}}} << false;
        QTest::newRow("not a quiz") << QJsonObject{{"body", QJsonObject{{"success", true}, {"data", 5}}}} << true;
        QTest::newRow("dropped") << QJsonObject{{"drop", true}} << true;
    }
    void loadLowersIsLoadingOnEveryPath()
    {
        QFETCH(QJsonObject, script);
        QFETCH(bool, throws);
        QVERIFY(f.failAlways("teacher/courses/quizz", script));
        // The result is kept instead of using PEXA_AWAIT because an exception is an expected
        // outcome here: an empty result means that the task threw.
        auto loaded = pexa::test::awaitTask(quiz->getInitData(5011));
        QCOMPARE(!loaded, throws);
        QVERIFY(!quiz->isLoading());
        // A failed load leaves no half-filled quiz behind: the id stays 0 and the question list
        // stays empty.
        QCOMPARE(quiz->currentQuizz(), 0);
        QCOMPARE(quiz->questions().count(), 0);
    }

    void publishShowsTheGreenBarAndTheLecture()
    {
        load();
        const bool published = PEXA_AWAIT(quiz->publishQuizz());
        QVERIFY(published);
        QCOMPARE(f.queriesOf("teacher/courses/quizz/publish"), QStringList{"quizz_id=5011"});
        QCOMPARE(f.shown(), QStringList{"تم نشر الاختبار"});
        QVERIFY(Overlay::instance().barVisible() && !Overlay::instance().barIsError());
        QCOMPARE(Router::instance().current(), QString(routes::detailsLecture));
    }

    // ---- question saves ----

    void multipleChoiceCreateSendsAnswersInListOrder()
    {
        load();
        // Clears the form for a new question while the loaded quiz stays current, which is where
        // the quizz_id in the save comes from.
        quiz->onInit();
        quiz->setQuestionEnController("<p>Which is half?</p>");
        quiz->setQuestionArController(QString::fromUtf8("<p>أيها النصف؟</p>"));
        quiz->setQuestionEquationController("\\frac{x}{2}");
        quiz->setCorrectAnswerEnController("<p><br></p>"); // an editor with nothing typed
        quiz->setCorrectAnswerArController(QString::fromUtf8("<p>نصف</p>"));
        quiz->setCorrectAnswerEquationController("\\frac{1}{2}");
        // The rows cover the language fallback for wrong answers: both texts given, an English
        // text that is just a non-breaking space and so takes the Arabic one, and a missing Arabic
        // text that takes the English one.
        const QList<QStringList> rest{{"<p>Two</p>", QString::fromUtf8("<p>اثنان</p>"), "2"},
                                      {"<p>&nbsp;</p>", QString::fromUtf8("<p>ثلث</p>"), "\\frac{1}{3}"},
                                      {"<p>Four</p>", "", ""}};
        for (const QStringList &a : rest) {
            quiz->setRestAnswerEnController(a.at(0));
            quiz->setRestAnswerArController(a.at(1));
            quiz->setRestAnswerEquationController(a.at(2));
            quiz->addAnswerTolistAnswer();
            // Adding an answer empties the inputs, ready for the next one.
            QVERIFY(quiz->restAnswerEnController().isEmpty() && quiz->restAnswerEquationController().isEmpty());
        }
        Router::instance().toNamed(routes::newQuizzes);
        Router::instance().toNamed(routes::detailsSubCourse); // the form over the quiz page
        // The argument says whether another question follows. With false the quiz is published
        // after the save and the lecture page opens; with true neither happens and the type sheet
        // is asked for.
        PEXA_AWAIT(quiz->createMultiAnswerQuestion(false));

        const QString ar = QString::fromUtf8("<p>نصف</p>");
        // The correct answer goes first, at index 0 with is_correct=1, and the rest answers follow
        // from index 1 in the order they were added. Its empty English text has taken the Arabic
        // one. The image part is sent even without a picture, with an empty value.
        QCOMPARE(quizdemo::partsOf(lastRequest("teacher/courses/quizz/question/create")),
                 (QStringList{"image=",
                              "quizz_id=5011",
                              "name_en=<p>Which is half?</p>",
                              QString::fromUtf8("name_ar=<p>أيها النصف؟</p>"),
                              "multi=1",
                              "equation=\\frac{x}{2}",
                              "answer[0][name_en]=" + ar,
                              "answer[0][name_ar]=" + ar,
                              "answer[0][is_correct]=1",
                              "answer[0][equation]=\\frac{1}{2}",
                              "answer[1][name_en]=<p>Two</p>",
                              QString::fromUtf8("answer[1][name_ar]=<p>اثنان</p>"),
                              "answer[1][is_correct]=0",
                              "answer[1][equation]=2",
                              QString::fromUtf8("answer[2][name_en]=<p>ثلث</p>"),
                              QString::fromUtf8("answer[2][name_ar]=<p>ثلث</p>"),
                              "answer[2][is_correct]=0",
                              "answer[2][equation]=\\frac{1}{3}",
                              "answer[3][name_en]=<p>Four</p>",
                              "answer[3][name_ar]=<p>Four</p>",
                              "answer[3][is_correct]=0",
                              "answer[3][equation]="}));
        // Saved and published: the lecture page on top with the form beneath, its green message closed.
        QCOMPARE(f.queriesOf("teacher/courses/quizz/publish"), QStringList{"quizz_id=5011"});
        QCOMPARE(Router::instance().names().mid(1),
                 (QStringList{QString(routes::newQuizzes), QString(routes::detailsSubCourse),
                              QString(routes::detailsLecture)}));
        // The bar is already closed, yet shown() still lists its message, since that is a record
        // of what appeared and not of what is visible now.
        QVERIFY(!Overlay::instance().barVisible());
        QCOMPARE(f.shown(), QStringList{"تم نشر الاختبار"});
        QVERIFY(!Overlay::instance().loading());
        // The stand-in kept it.
        PEXA_AWAIT(quiz->getInitData(5011));
        QCOMPARE(quiz->questions().count(), 5);
        // The correct answer and the three rest answers.
        QCOMPARE(quiz->questions().at(4).answers.size(), 4);
        QCOMPARE(quiz->questions().at(4).equation, QStringLiteral("\\frac{x}{2}"));
    }

    void multipleChoiceUpdateSendsSavedIdsAndEquations()
    {
        load();
        // Splits the saved answers over the form: the correct one, 51111, goes into its own inputs
        // and the two others become the rest list.
        quiz->initMultiAnswerQuestion(5111);
        QCOMPARE(quiz->correctAnswerId(), 51111);
        QCOMPARE(quiz->correctAnswerEquationController(), QStringLiteral("\\frac{1}{2}"));
        QCOMPARE(restTexts(), (QStringList{"<p>Two</p>|<p>اثنان</p>|2", "<p>One</p>|<p>واحد</p>|"}));
        quiz->setQuestionEquationController("\\frac{1}{2} + 0");
        quiz->setRestAnswerEnController("<p>Zero</p>");
        quiz->setRestAnswerArController("");
        // Adds an answer the server has not seen, so it has no id yet. It becomes the fourth in
        // the request, sent as "answer[3][id]=" with an empty value, and its Arabic text is filled
        // from "<p>Zero</p>".
        quiz->addAnswerToCurrentQuesstion(5111);
        QCOMPARE(quiz->listAnswer().count(), 3);
        QSignalSpy typeSheet(quiz, &QuizzTeacherController::questionTypeSheetRequested);
        Router::instance().toNamed(routes::newQuizzes);
        Router::instance().toNamed(routes::detailsSubCourse);
        PEXA_AWAIT(quiz->updateMultiAnswerQuestion(5111, true));

        const QStringList parts = quizdemo::partsOf(lastRequest("teacher/courses/quizz/question/update"));
        QCOMPARE(
            parts.mid(0, 5),
            (QStringList{"image=", "quizz_question_id=5111", "name_en=<p>What is <b>half</b> of one?</p>",
                         QString::fromUtf8("name_ar=<p>ما هو <b>نصف</b> الواحد؟</p>"), "equation=\\frac{1}{2} + 0"}));
        // Saved answers must go out with their own ids, or the server could not tell which ones
        // are being changed. The message prints the whole request when a part is missing.
        for (const QString &expected :
             {"answer[0][id]=51111", "answer[0][is_correct]=1", "answer[0][equation]=\\frac{1}{2}",
              "answer[1][id]=51112", "answer[1][equation]=2", "answer[2][id]=51113", "answer[3][id]=",
              "answer[3][name_en]=<p>Zero</p>", "answer[3][name_ar]=<p>Zero</p>", "answer[3][is_correct]=0"})
            QVERIFY2(parts.contains(expected), qPrintable(expected + " in " + parts.join(", ")));
        // Another question follows: the form closes, the quiz reloads and the type sheet opens.
        QCOMPARE(typeSheet.count(), 1);
        QCOMPARE(Router::instance().current(), QString(routes::newQuizzes));
        // The reload is not part of the awaited save, so it is polled for. The two requests are
        // the one from load() and this one.
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz").size(), 2);
        QTRY_VERIFY(!quiz->isLoading());
        QCOMPARE(quiz->questions().at(0).equation, QStringLiteral("\\frac{1}{2} + 0"));
        QCOMPARE(quiz->questions().at(0).answers.size(), 4);
        // With another question to come, the quiz is not published yet.
        QVERIFY(f.requestsTo("teacher/courses/quizz/publish").isEmpty());
    }

    void trueFalseSavesSendTheChoiceAndTheImageWhenItChanged_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("create, right, no image")
            << "create" << true << ""
            << QStringList{"image=",  "quizz_id=5011", "name_en=<p>Two is even</p>", "name_ar=<p>Two is even</p>",
                           "multi=0", "correct=right", "equation=2 = 2 \\times 1"};
        QTest::newRow("create, neither ticked, a picture")
            << "create" << false << "dot.png"
            << QStringList{
                   "image@image.png", "quizz_id=5011", "name_en=<p>Two is even</p>", "name_ar=<p>Two is even</p>",
                   "multi=0",         "correct=wrong", "equation=2 = 2 \\times 1"};
        // The question has a picture on the server, but since no new file was picked the image
        // part goes out empty.
        QTest::newRow("update, picture untouched")
            << "update" << false << "" << QStringList{"image=",
                                                      "quizz_question_id=5112",
                                                      "name_en=<p>Two is even</p>",
                                                      "name_ar=<p>Two is even</p>",
                                                      "correct=wrong",
                                                      "equation=2 = 2 \\times 1"};
        QTest::newRow("update, another picture")
            << "update" << true << "other.jpeg"
            << QStringList{"image@image.jpeg",           "quizz_question_id=5112", "name_en=<p>Two is even</p>",
                           "name_ar=<p>Two is even</p>", "correct=right",          "equation=2 = 2 \\times 1"};
    }
    void trueFalseSavesSendTheChoiceAndTheImageWhenItChanged()
    {
        QFETCH(QString, op);
        QFETCH(bool, right);
        QFETCH(QString, picked);
        QFETCH(QStringList, expected);
        load();
        if (op == "update") {
            quiz->initRightWrongQuestion(5112);
            QVERIFY(quiz->hasImage());
            QCOMPARE(quiz->imageName(), QStringLiteral("5112.png"));
            // The two names agree as long as the picture is the one that came with the question.
            QCOMPARE(quiz->loadedImageName(), quiz->imageName());
            QVERIFY(quiz->isRightCorrect());
        } else {
            quiz->onInit();
        }
        quiz->setIsRightCorrect(right);
        quiz->setQuestionEnController("<p>Two is even</p>");
        // An empty paragraph counts as no text, so the Arabic name is sent as the English one.
        quiz->setQuestionArController("<p></p>");
        quiz->setQuestionEquationController("2 = 2 \\times 1");
        if (!picked.isEmpty())
            pick(picture(picked));
        Router::instance().toNamed(routes::newQuizzes);
        Router::instance().toNamed(routes::detailsSubCourse);
        if (op == "update")
            PEXA_AWAIT(quiz->updateRightRongQuestion(5112, false));
        else
            PEXA_AWAIT(quiz->createRightRongQuestion(false));
        const QString path = QStringLiteral("teacher/courses/quizz/question/") + op;
        QCOMPARE(quizdemo::partsOf(lastRequest(path)), expected);
        // Published; the true/false form stays under the lecture page and its green message stays too.
        QCOMPARE(f.requestsTo("teacher/courses/quizz/publish").size(), 1);
        // The quiz page, the form and the lecture page, on top of home. Unlike after a multiple
        // choice save, the message bar is still visible.
        QCOMPARE(Router::instance().names().mid(1).size(), 3);
        QVERIFY(Overlay::instance().barVisible());
    }

    void pickedFileNameAndPartName()
    {
        // A Windows path is a file name of its own here: it is made in a folder of its own.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // Restores the working directory on every way out, including a failed check. Being
        // declared after `dir`, it runs before the folder is removed, so the process is not left
        // standing in a deleted directory.
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
        QImage(4, 4, QImage::Format_RGB32).save(QStringLiteral("C:\\pics\\cat.png"), "PNG");
        load();
        quiz->onInit();
        pick(QStringLiteral("C:\\pics\\cat.png"));
        // The shown name is cut at the last backslash even where that is an ordinary character in
        // file names, while imagePath() keeps the path as picked so the file can still be opened.
        QCOMPARE(quiz->imageName(), QStringLiteral("cat.png"));
        QCOMPARE(quiz->imagePath(), QStringLiteral("C:\\pics\\cat.png"));
        QVERIFY(quiz->hasImage());
        quiz->setQuestionEnController("Q");
        PEXA_AWAIT(quiz->createRightRongQuestion(true));
        const QJsonObject part =
            lastRequest("teacher/courses/quizz/question/create").value("parts").toArray().first().toObject();
        QCOMPARE(part.value("name").toString(), QStringLiteral("image"));
        QCOMPARE(part.value("filename").toString(), QStringLiteral("image.png"));
        QVERIFY(part.value("bytes").toInt() > 0);
        QCOMPARE(part.value("contentType").toString(), QStringLiteral("image/png"));
        quiz->removeFile();
        QVERIFY(!quiz->hasImage() && quiz->imageName().isEmpty() && quiz->imagePath().isEmpty());
    }

    void imageThatCannotBeReadStopsTheSave()
    {
        load();
        quiz->onInit();
        const QString path = picture("gone.png");
        pick(path);
        // The file disappears between picking and saving. The save reads it when building the
        // request, so the failure must show before anything is sent.
        QVERIFY(QFile::remove(path));
        quiz->setQuestionEnController("Q");
        quiz->setCorrectAnswerEnController("A");
        PEXA_AWAIT(quiz->createMultiAnswerQuestion(false));
        QVERIFY(f.requestsTo("teacher/courses/quizz/question/create").isEmpty());
        QCOMPARE(f.shown().size(), 1);
        QVERIFY(Overlay::instance().barIsError());
        // The form keeps the chosen name after the failure, so the teacher can see which file it
        // was.
        QCOMPARE(quiz->imageName(), QStringLiteral("gone.png"));
        QVERIFY(!quiz->saving() && !Overlay::instance().loading());
    }

    // The server refused the save: the form keeps everything, nothing is published or opened.
    void refusedQuestionSaveKeepsTheForm()
    {
        load();
        quiz->onInit();
        quiz->setQuestionEnController("<p>Q</p>");
        quiz->setCorrectAnswerEnController("<p>A</p>");
        quiz->setRestAnswerEnController("<p>B</p>");
        quiz->addAnswerTolistAnswer();
        // The refusal is scripted, so the form's content does not matter to the outcome; the save
        // fails whatever it holds.
        QVERIFY(f.script("teacher/courses/quizz/question/create",
                         QJsonObject{{"success", false}, {"message", "The question is not valid"}}));
        Router::instance().toNamed(routes::newQuizzes);
        Router::instance().toNamed(routes::detailsSubCourse);
        QSignalSpy typeSheet(quiz, &QuizzTeacherController::questionTypeSheetRequested);
        PEXA_AWAIT(quiz->createMultiAnswerQuestion(true));
        QCOMPARE(f.shown(), QStringList{"The question is not valid"});
        QVERIFY(f.requestsTo("teacher/courses/quizz/publish").isEmpty());
        // The single request is the one from load(): a refused save does not reload the quiz,
        // which would put the server's state over the teacher's work.
        QCOMPARE(f.requestsTo("teacher/courses/quizz").size(), 1);
        QCOMPARE(typeSheet.count(), 0);
        QCOMPARE(Router::instance().current(), QString(routes::detailsSubCourse));
        QCOMPARE(quiz->questionEnController(), QStringLiteral("<p>Q</p>"));
        // The Arabic text equals the English one because adding an answer fills an empty language
        // right away, before any save.
        QCOMPARE(restTexts(), QStringList{"<p>B</p>|<p>B</p>|"});
        QVERIFY(!Overlay::instance().loading());
    }

    // ---- the order and deletions ----

    void dragsSendTheOrderTheRowsShow()
    {
        load();
        // The third question above the first, then the first (now second) to the end (a drop on the blank item).
        quiz->onItemReorderCurrentCourses(2, 0, 0, 0);
        quiz->onItemReorderCurrentCourses(1, 0, 4, 0);
        QCOMPARE(shownOrder(), (QList<int>{5113, 5112, 5114, 5111}));
        // The question records must follow the rows, as later rebuilds of the list start from
        // them.
        QCOMPARE(quiz->questionIds(), shownOrder());
        // Drags hand back no task, so their requests are polled for. There is one for each drag,
        // holding the complete order after it; %5B and %5D are the encoded square brackets.
        QTRY_COMPARE(f.requestsTo("teacher/courses/show_order").size(), 2);
        const QJsonArray orders = f.requestsTo("teacher/courses/show_order");
        QCOMPARE(orders.at(0).toObject().value("body").toString(),
                 QStringLiteral("type=QuizzQuestion&order_array%5B0%5D=5113&order_array%5B1%5D=5111&order_array%5B2%5D="
                                "5112&order_array%5B3%5D=5114"));
        QCOMPARE(orders.at(1).toObject().value("body").toString(),
                 QStringLiteral("type=QuizzQuestion&order_array%5B0%5D=5113&order_array%5B1%5D=5112&order_array%5B2%5D="
                                "5114&order_array%5B3%5D=5111"));
        // The blank item stays last even after a card was dropped on it.
        QVERIFY(quiz->questionLists()->groups().first().items.last().isBlank());
        // A deletion rebuilds the list in the order shown.
        const bool deleted = PEXA_AWAIT(quiz->deleteItem(5112, QString(ItemTypeWords::quizzQuestion)));
        QVERIFY(deleted);
        QCOMPARE(shownOrder(), (QList<int>{5113, 5114, 5111}));
        // The server has it too.
        PEXA_AWAIT(quiz->getInitData(5011));
        QCOMPARE(quiz->questionIds(), (QList<int>{5113, 5114, 5111}));
    }

    void emptyOrderSendsTheTypeAlone()
    {
        // With no ids there is no order_array key at all, not one with an empty value.
        PEXA_AWAIT(quiz->showOrder({}));
        QCOMPARE(lastRequest("teacher/courses/show_order").value("body").toString(),
                 QStringLiteral("type=QuizzQuestion"));
    }

    void questionLeavesOnlyWhenTheServerDeletedIt_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << 5111 << true;
        QTest::newRow("refused") << 5114 << false;
    }
    void questionLeavesOnlyWhenTheServerDeletedIt()
    {
        QFETCH(int, id);
        QFETCH(bool, deleted);
        load();
        const bool done = PEXA_AWAIT(quiz->deleteItem(id, QString(ItemTypeWords::quizzQuestion)));
        QCOMPARE(done, deleted);
        QCOMPARE(f.queriesOf("teacher/delete_item"), QStringList{QStringLiteral("type=QuizzQuestion&id=%1").arg(id)});
        // The question has to leave, or stay in, three places together: the ids, the cards shown
        // and the records. If one lagged behind, the next drag would send an order that does not
        // match the page.
        QCOMPARE(quiz->questionIds().contains(id), !deleted);
        QCOMPARE(shownOrder().contains(id), !deleted);
        QCOMPARE(quiz->questions().indexOfId(qint64(id)) >= 0, !deleted);
        // One message either way; whether the bar is an error tells the two outcomes apart.
        QCOMPARE(f.shown().size(), 1);
        QCOMPARE(Overlay::instance().barIsError(), !deleted);
        QVERIFY(!quiz->isLoading());
    }

    // ---- rest answers ----

    // Answers are found by their key: texts may repeat or be empty, and keys never come back.
    void restAnswersByKey_data()
    {
        // The steps are a small script: "add|English|equation", "delete row" and "edit row
        // English|Arabic|equation". Rows count from 0 in the list as it stands at that step.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("two equation-only answers, one deleted")
            << QStringList{"add||x", "add||y", "delete 0"} << QStringList{"||y"};
        // A, B, C loses row 1 and becomes A, C; adding D gives A, C, D; editing row 2 then changes
        // D to E. A key made from the row count would give D the key C already has, and the edit
        // could hit the wrong answer.
        QTest::newRow("an edit after a deletion changes one answer")
            << QStringList{"add|A|x", "add|B|y", "add|C|z", "delete 1", "add|D|w", "edit 2 E|E|e"}
            << QStringList{"A|A|x", "C|C|z", "E|E|e"};
        QTest::newRow("the same text twice, the second edited")
            << QStringList{"add|A|", "add|A|", "edit 1 B|B|"} << QStringList{"A|A|", "B|B|"};
    }
    void restAnswersByKey()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, left);
        quiz->onInit();
        QList<qint64> keysSeen;
        for (const QString &step : steps) {
            if (step.startsWith("add|")) {
                const QStringList t = step.split('|');
                quiz->setRestAnswerEnController(t.at(1));
                quiz->setRestAnswerArController({});
                quiz->setRestAnswerEquationController(t.at(2));
                quiz->addAnswerTolistAnswer();
                const qint64 key = keyAt(quiz->listAnswer().count() - 1);
                // Keys of deleted answers stay in keysSeen, so this also catches a key being
                // handed out a second time after a deletion.
                QVERIFY(!keysSeen.contains(key));
                keysSeen << key;
            } else if (step.startsWith("delete ")) {
                quiz->deleteAnswer(keyAt(step.mid(7).toInt()));
            } else {
                // "edit 2 " is seven characters long, so the texts start at 7 and the row is the
                // single digit at 5; a row of 10 or more would not be read correctly.
                const QStringList t = step.mid(7).split('|');
                quiz->updateListAnswer(keyAt(step.mid(5, 1).toInt()), t.at(0), t.at(1), t.at(2));
            }
        }
        QCOMPARE(restTexts(), left);
        // The map that get() returns must carry the same key as the record, as it is what an edit
        // or a deletion is addressed by.
        QCOMPARE(quiz->listAnswer().get(0).value("key").toLongLong(), keyAt(0));
    }

    // The rest answers are copies: neither list sees the other's changes.
    void listAnswerAndTheQuizKeepTheirOwnAnswers()
    {
        load();
        quiz->initMultiAnswerQuestion(5111);
        QCOMPARE(quiz->listAnswer().count(), 2);
        quiz->updateListAnswer(keyAt(0), "<p>Changed</p>", "", "");
        // Index 1, because the question's own answers begin with the correct one: row 0 of the
        // rest list is answer 1 of the question.
        QCOMPARE(quiz->questions().at(0).answers.at(1).answer, QStringLiteral("<p>Two</p>"));
        QCOMPARE(quiz->quizzDetails().questions.at(0).answers.at(1).answer, QStringLiteral("<p>Two</p>"));
        PEXA_AWAIT(quiz->getInitData(5011));
        // The reload replaces the quiz but leaves the rest list alone. An edit also stores empty
        // texts as given, without filling the other language as adding does.
        QCOMPARE(restTexts().first(), QStringLiteral("<p>Changed</p>||"));
        // An edit of a saved question's answer reaches both.
        quiz->updateAnswer(keyAt(1), 5111, "<p>Uno</p>", "<p>Uno</p>", "1");
        QCOMPARE(restTexts().last(), QStringLiteral("<p>Uno</p>|<p>Uno</p>|1"));
    }

    void savedAnswerLeavesOnceDeletedAndANewOneAtOnce_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("requested");
        // `requested` tells whether a deletion goes to the server and `gone` whether the answer
        // leaves the lists. An answer without an id has nothing to delete on the server, so it
        // leaves without a request.
        QTest::addColumn<bool>("gone");
        QTest::newRow("saved answer") << 5111 << 0 << true << true;
        QTest::newRow("refused deletion") << 5113 << 1 << true << false;
        // Row 2 is the answer the test adds itself, after the two that came with the question.
        QTest::newRow("added in this edit") << 5111 << 2 << false << true;
    }
    void savedAnswerLeavesOnceDeletedAndANewOneAtOnce()
    {
        QFETCH(int, question);
        QFETCH(int, row);
        QFETCH(bool, requested);
        QFETCH(bool, gone);
        load();
        quiz->initMultiAnswerQuestion(question);
        quiz->setRestAnswerEnController("<p>New</p>");
        quiz->addAnswerToCurrentQuesstion(question);
        const int before = quiz->listAnswer().count();
        QCOMPARE(before, 3);
        // Counted after the addition, because the new answer joins the question's own answers as
        // well as the rest list, and both counts must fall by one when it goes.
        const int answersBefore =
            int(quiz->questions().at(quiz->questions().indexOfId(qint64(question))).answers.size());
        // Taken before the deletion, since afterwards the row may hold another answer.
        const qint64 key = keyAt(row);
        PEXA_AWAIT(quiz->deleteAnswerFromCurrentQuestion(key));
        QCOMPARE(f.requestsTo("teacher/delete_item").size(), requested ? 1 : 0);
        QCOMPARE(quiz->listAnswer().count(), gone ? before - 1 : before);
        QCOMPARE(quiz->listAnswer().indexOf([key](const RestAnswer &a) { return a.key == key; }) >= 0, !gone);
        const auto &answers = quiz->questions().at(quiz->questions().indexOfId(qint64(question))).answers;
        QCOMPARE(int(answers.size()), gone ? answersBefore - 1 : answersBefore);
    }

    // ---- filling a form from a saved question ----

    void trueFalseFormReadsTheChoiceAndOnInitKeepsIt()
    {
        load();
        quiz->initRightWrongQuestion(5114);
        QVERIFY(!quiz->isRightCorrect());
        QVERIFY(quiz->isWrongCorrect());
        QVERIFY(!quiz->hasImage());
        QCOMPARE(quiz->questionEnController(), QStringLiteral("<p>One is greater than two.</p>"));
        // Puts something into the formula first, so that the isEmpty() check after onInit() shows
        // it was really cleared.
        quiz->questionMath()->insertSymbol("x");
        quiz->onInit();
        // onInit() empties the texts and the formula but leaves the right or wrong choice as it
        // was, so a new form starts with the last choice made.
        QVERIFY(quiz->isWrongCorrect());
        QVERIFY(quiz->questionEnController().isEmpty());
        QVERIFY(quiz->questionMath()->isEmpty());
    }

    // A file chosen in an earlier form is not sent with the question opened next.
    void editFormStartsWithoutAnEarlierChosenFile()
    {
        load();
        pick(picture("earlier.png"));
        // Opening a saved question must drop the path picked before it; otherwise the next save
        // would upload that file as this question's picture.
        quiz->initMultiAnswerQuestion(5113);
        QVERIFY(quiz->imagePath().isEmpty());
        PEXA_AWAIT(quiz->updateMultiAnswerQuestion(5113, true));
        QCOMPARE(quizdemo::partsOf(lastRequest("teacher/courses/quizz/question/update")).first(),
                 QStringLiteral("image="));
    }
};

// Generates main() and runs the private slots as tests. The moc include has to follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestQuizAuthor)
#include "tst_quizauthor.moc"
