#include "FakeRealtimeDatabase.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "QuizAuthorDemo.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/MathPictures.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The two question forms in the root view over the quiz page of the
// stand-in's quiz 5011 (lecture 5001): written, saved and published end to
// end; what the page shows of the controller's inputs; the bar's crumbs.
class TestQuizFormsPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QTemporaryDir pictures;

    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    QQuickItem *page() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return page() ? PageHarness::item(page(), name) : nullptr; }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    QuizzTeacherController *quiz() const { return ControllerRegistry::instance().findOrNull<QuizzTeacherController>(); }
    QObject *pageState() const { return page()->property("pageState").value<QObject *>(); }
    RichTextDocument *editor(const char *name) const { return pageState()->property(name).value<RichTextDocument *>(); }
    bool reached(const QString &objectName)
    {
        return QTest::qWaitFor(
            [&] { return page() && page()->objectName() == objectName && !stack()->property("busy").toBool(); });
    }
    void scrollTo(QQuickItem *target, const QString &bodyName = QStringLiteral("questionBody"))
    {
        QQuickItem *body = item(bodyName);
        const QPointF at = target->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        body->setProperty("contentY", std::max(0.0, at.y() - 40));
        m_page.settle();
    }
    void press(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        scrollTo(target);
        m_page.click(target);
    }
    QString picture()
    {
        const QString path = pictures.filePath("triangle.png");
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path, "PNG");
        return path;
    }
    QList<QQuickItem *> questionRows() const { return shownItemsNamed(page(), QStringLiteral("quizzeItem")); }
    QList<QQuickItem *> answerRows() const { return shownItemsNamed(page(), QStringLiteral("answerItem")); }
    // Every formula shown in the rest answers typeset, before a picture is taken.
    void formulasTypeset()
    {
        const QList<QQuickItem *> formulas = shownItemsNamed(page(), QStringLiteral("answerEquation"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::all_of(formulas.cbegin(), formulas.cend(), [](QQuickItem *e) {
                    return e->property("tex").toString().isEmpty() || e->property("typeset").toBool();
                });
            },
            60000));
        m_page.settle();
    }
    // The quiz page of 5011, loaded, as the lecture page opens it.
    void openQuiz()
    {
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        f.storage().saveToDisk("myId", 201);
        QVERIFY(m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768)));
        f.useStandIn();
        auto *course = ControllerRegistry::instance().ensure<CourseTeacherController>();
        course->setLecture(quizdemo::lecture());
        QVERIFY(Router::instance().toNamed(routes::detailsLecture, {{"id", 5001}}));
        QVERIFY(Router::instance().toNamed(routes::newQuizzes, {{"fromUpdate", true}, {"id", 5011}}));
        QVERIFY(reached("newQuizzesPage"));
        // The connectivity the test drives, in case the root view's start put the machine's back.
        f.useStandIn();
        QTRY_VERIFY(!quiz()->isLoading() && quiz()->currentQuizz() == 5011);
        QTRY_COMPARE(questionRows().size(), 4);
    }
    // A new question form from the quiz page's type sheet.
    void newForm(bool multipleChoice)
    {
        QuizzSheets::instance().openQuestionType();
        QTRY_VERIFY(m_page.item(QStringLiteral("quizzeTypeSheet")));
        m_page.settle();
        m_page.click(m_page.item(multipleChoice ? QStringLiteral("chooseTheAnswerButton")
                                                : QStringLiteral("rightAndWrongButton")));
        QVERIFY(reached(multipleChoice ? "chooseTheAnswerQuestion" : "rightAndWrongQuestion"));
        m_page.settle();
    }
    // The text typed into an editor of the page, as a teacher does.
    void typeInto(const QString &editorName, const QString &text)
    {
        QQuickItem *area = PageHarness::item(item(editorName), "editorArea");
        QVERIFY(area);
        scrollTo(item(editorName));
        area->forceActiveFocus();
        m_page.type(text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        QVERIFY(pictures.isValid());
    }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        // The lecture page the publish opens follows its uploads there.
        locator().registerSingleton<RealtimeDatabase>(new FakeRealtimeDatabase);
        ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        m_page.reset();
        ImagePicker::instance().setAnswer({});
        MathPictures::instance().clear();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
    }

    // A new multiple-choice question with a picture, formulas and two rest
    // answers, "New Question": saved, the type sheet opens, the question is
    // the quiz page's fifth row.
    void newMultipleChoiceIsSavedEndToEnd()
    {
        openQuiz();
        newForm(true);
        QCOMPARE(item("questionHeading")->property("text").toString(), translate("Choose the Answer"));
        QVERIFY(shown(item("questionEquationAdd")));
        QVERIFY(!shown(item("questionEquationInput")));
        m_page.verifyNamedControls();

        // The image zone: a picked file shows its name; a tap takes it away at once; picked again.
        ImagePicker::instance().setAnswer([this] { return picture(); });
        m_page.click(item("questionImageZone"));
        QTRY_VERIFY(quiz()->hasImage());
        QCOMPARE(item("imageZoneText")->property("text").toString(), QString("triangle.png"));
        m_page.click(item("questionImageZone"));
        QVERIFY(!quiz()->hasImage());
        QCOMPARE(item("imageZoneText")->property("text").toString(), translate("Uploade question Img"));
        m_page.click(item("questionImageZone"));
        QTRY_VERIFY(quiz()->hasImage());

        typeInto("questionEnEditor", "Which angle is right?");
        QTRY_VERIFY(quiz()->questionEnController().contains("Which angle is right?"));
        quiz()->setQuestionEquationController("\\alpha + \\beta = 90");
        m_page.settle();
        QVERIFY(shown(item("questionEquationInput")));
        QCOMPARE(item("questionEquationInput")->property("text").toString(), QString("\\alpha + \\beta = 90"));
        editor("correctAnswerEnEditor")->setHtml("<p>The one of <b>90</b> degrees</p>");
        editor("correctAnswerArEditor")->setHtml(QString::fromUtf8("<p>زاوية <b>90</b> درجة</p>"));
        quiz()->setCorrectAnswerEquationController("90^{\\circ}");

        // "New Answer" with nothing typed: the message; then two answers, the second with a formula.
        press("newAnswerButton");
        QTRY_COMPARE(f.shown(), QStringList{translate("Must fill Answer fields")});
        Overlay::instance().closeAllBars();
        typeInto("restAnswerEnEditor", "45 degrees");
        press("newAnswerButton");
        QTRY_COMPARE(answerRows().size(), 1);
        QVERIFY(editor("restAnswerEnEditor")->isEmpty());
        // A single rest answer has no delete control.
        QVERIFY(!shown(PageHarness::item(answerRows().first(), "deleteAnswer")));
        editor("restAnswerArEditor")->setHtml(QString::fromUtf8("<p>ستون درجة</p>"));
        quiz()->restAnswerMath()->insertSymbol("6");
        quiz()->restAnswerMath()->insertSymbol("0");
        quiz()->setRestAnswerEquationController(quiz()->restAnswerMath()->tex());
        press("newAnswerButton");
        QTRY_COMPARE(answerRows().size(), 2);
        QCOMPARE(quiz()->listAnswer().at(1).equation, QString("60"));
        QCOMPARE(quiz()->listAnswer().at(1).answer, quiz()->listAnswer().at(1).answerAr);
        // The formula input keeps the last formula for the next answer; its text input is empty.
        QCOMPARE(quiz()->restAnswerMath()->plainTex(), QString("60"));
        QVERIFY(shown(item("restAnswerEquationAdd")));
        for (QQuickItem *row : answerRows())
            QVERIFY(shown(PageHarness::item(row, "deleteAnswer")));
        m_page.verifyNamedControls();
        scrollTo(item("questionHeading"));
        m_page.shot("question-choose-new");
        scrollTo(item("restAnswersHeading"));
        formulasTypeset();
        m_page.shot("question-choose-new-answers");
        scrollTo(item("restAnswerArEditor"));
        m_page.shot("question-choose-new-buttons");

        press("newQuestionButton");
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/question/create").size(), 1);
        const QJsonObject request = f.requestsTo("teacher/courses/quizz/question/create").last().toObject();
        const QStringList names = StandInFixture::parts(request);
        QVERIFY(names.contains("answer[2][equation]"));
        QVERIFY(!names.contains("answer[3][name_en]"));
        QVERIFY(StandInFixture::parts(request, "filename").contains("image.png"));
        QTRY_VERIFY(m_page.item(QStringLiteral("quizzeTypeSheet")));
        QVERIFY(reached("newQuizzesPage"));
        QTRY_COMPARE(questionRows().size(), 5);
        QVERIFY(f.requestsTo("teacher/courses/quizz/publish").isEmpty());
        const QVariantMap saved = questionRows().last()->property("record").toMap();
        QVERIFY(saved.value("question").toString().contains("Which angle is right?"));
        QCOMPARE(saved.value("equation").toString(), QString("\\alpha + \\beta = 90"));
    }

    // A saved multiple-choice question opened from its row: its texts, picture-less zone and
    // answers; "Save & publish" leaves the lecture page on top, the form beneath, no message bar.
    void savedMultipleChoiceIsPublished()
    {
        openQuiz();
        m_page.click(PageHarness::item(questionRows().first(), "openQuestion"));
        QVERIFY(reached("chooseTheAnswerQuestion"));
        m_page.settle();
        QVERIFY(editor("questionEnEditor")->html().contains("half"));
        QCOMPARE(answerRows().size(), 2);
        QCOMPARE(item("correctAnswerEquationInput")->property("text").toString(), QString("\\frac{1}{2}"));
        const QStringList labels = pageState()->property("crumbLabels").toStringList();
        QCOMPARE(labels.value(1), QString("Fractions and roots"));
        m_page.verifyNamedControls();
        m_page.shot("question-choose-edit");
        scrollTo(item("correctAnswerHeading"));
        formulasTypeset();
        m_page.shot("question-choose-edit-answers");

        press("savePublishButton");
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/publish").size(), 1);
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsLecture));
        const QStringList names = Router::instance().names();
        QCOMPARE(names.value(names.size() - 2), QString(routes::chooseTheAnswerQuestion));
        QTRY_VERIFY(!Overlay::instance().barPending());
        QCOMPARE(f.requestsTo("teacher/courses/quizz/question/update").size(), 1);
    }

    // The true/false form: the boxes exclude each other, the check stops an unticked question;
    // "Save & publish" opens the lecture page and its green bar stays.
    void trueFalseIsCheckedAndPublished()
    {
        openQuiz();
        newForm(false);
        QCOMPARE(item("questionHeading")->property("text").toString(), translate("Right and Wrong"));
        QVERIFY(!item("restAnswerEnEditor"));
        typeInto("questionEnEditor", "Every square is a rectangle.");
        press("savePublishButton");
        QTRY_COMPARE(f.shown(), QStringList{translate("The correct answer must be chosen")});
        QVERIFY(f.requestsTo("teacher/courses/quizz/question/create").isEmpty());
        Overlay::instance().closeAllBars();

        press("rightBox");
        QVERIFY(quiz()->isRightCorrect());
        press("wrongBox");
        QVERIFY(quiz()->isWrongCorrect());
        QVERIFY(!quiz()->isRightCorrect());
        QVERIFY(!item("rightBox")->property("checked").toBool());
        press("wrongBox");
        QVERIFY(!quiz()->isWrongCorrect() && !quiz()->isRightCorrect());
        press("rightBox");
        // "Add Equation": the formula sheet over the form, the fields' focus taken; Insert writes the equation.
        typeInto("questionArEditor", QString::fromUtf8("كل مربع مستطيل."));
        press("questionEquationAdd");
        QTRY_VERIFY(m_page.item(QStringLiteral("insertMathSheet")));
        QVERIFY(!PageHarness::item(item("questionArEditor"), "editorArea")->hasActiveFocus());
        quiz()->questionMath()->insertSymbol("a");
        quiz()->questionMath()->insertSymbol("=");
        quiz()->questionMath()->insertSymbol("a");
        m_page.settle();
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        QTRY_VERIFY(!m_page.item(QStringLiteral("insertMathSheet")));
        QCOMPARE(quiz()->questionEquationController(), QString("a=a"));
        QTRY_VERIFY(shown(item("questionEquationInput")));
        QVERIFY(!shown(item("questionEquationAdd")));
        m_page.settle();
        m_page.verifyNamedControls();
        scrollTo(item("questionHeading"));
        m_page.shot("question-truefalse-new");
        scrollTo(item("answerHeading"));
        m_page.shot("question-truefalse-new-answer");

        // While the save runs (a slow reply) a second press sends nothing more.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/courses/quizz/question/create"}, {"own_reply", true}, {"delay_ms", 800}}));
        bool barOnLecture = false;
        connect(&Router::instance(), &Router::currentChanged, this, [&] {
            if (Router::instance().current() == routes::detailsLecture)
                barOnLecture = Overlay::instance().barVisible() && !Overlay::instance().barIsError();
        });
        press("savePublishButton");
        QTRY_VERIFY(quiz()->saving());
        m_page.click(item("savePublishButton"));
        m_page.click(item("newQuestionButton"));
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/publish").size(), 1);
        QCOMPARE(f.requestsTo("teacher/courses/quizz/question/create").size(), 1);
        QVERIFY(StandInFixture::parts(f.requestsTo("teacher/courses/quizz/question/create").last().toObject(), "value")
                    .contains("right"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsLecture));
        // The publish's green bar came over the lecture page and the form took no back step:
        // it stays beneath, the bar left to its time.
        QVERIFY(barOnLecture);
        const QStringList names = Router::instance().names();
        QCOMPARE(names.value(names.size() - 2), QString(routes::rightAndWrongQuestion));
    }

    // A saved true/false question with its picture; the crumbs lead to the quiz page and the lecture page.
    void savedTrueFalseAndItsCrumbs()
    {
        openQuiz();
        m_page.click(PageHarness::item(questionRows().at(1), "openQuestion"));
        QVERIFY(reached("rightAndWrongQuestion"));
        m_page.settle();
        QVERIFY(item("rightBox")->property("checked").toBool());
        QVERIFY(!item("wrongBox")->property("checked").toBool());
        QVERIFY(quiz()->hasImage());
        QCOMPARE(item("imageZoneText")->property("text").toString(), quiz()->imageName());
        QVERIFY(shown(item("removeImageIcon")));
        QCOMPARE(item("questionEquationInput")->property("text").toString(), QString("\\sqrt{9} = 3"));
        m_page.verifyNamedControls();
        m_page.shot("question-truefalse-edit");
        scrollTo(item("answerHeading"));
        m_page.shot("question-truefalse-edit-answer");

        // The quiz crumb: the quiz page for 5011 in place of the form.
        const int depth = Router::instance().depth();
        QVERIFY(QMetaObject::invokeMethod(item("crumb1"), "tapped"));
        QVERIFY(reached("newQuizzesPage"));
        QCOMPARE(Router::instance().depth(), depth);
        QCOMPARE(Router::instance().arguments().value("id").toInt(), 5011);
        QTRY_COMPARE(questionRows().size(), 4);

        // From a form opened again, the lecture crumb goes back to the lecture page.
        scrollTo(questionRows().at(3), QStringLiteral("quizBody"));
        m_page.click(PageHarness::item(questionRows().at(3), "openQuestion"));
        QVERIFY(reached("rightAndWrongQuestion"));
        QVERIFY(QMetaObject::invokeMethod(item("crumb0"), "tapped"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsLecture));
    }
};

QTEST_MAIN(TestQuizFormsPage)
#include "tst_quizformspage.moc"
