#include "PageHarness.h"
#include "QuickItems.h"
#include "QuizAuthorDemo.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/MathPictures.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QQuickItem>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The quiz page in the root view against the stand-in's demo lecture 5001 and
// its quiz 5011: a new quiz named and created, then edited; an existing one
// loaded with its rows, opened and deleted from; the answer sheet over it.
class TestQuizAuthorPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;

    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    QQuickItem *page() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return page() ? PageHarness::item(page(), name) : nullptr; }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    QuizzTeacherController *quiz() const { return ControllerRegistry::instance().findOrNull<QuizzTeacherController>(); }
    QObject *pageState() const { return page()->property("pageState").value<QObject *>(); }
    bool reached(const QString &objectName)
    {
        return QTest::qWaitFor(
            [&] { return page() && page()->objectName() == objectName && !stack()->property("busy").toBool(); });
    }
    QQuickItem *input(const QString &field) const { return PageHarness::item(item(field), "fieldInput"); }
    void typeInto(const QString &field, const QString &text)
    {
        QQuickItem *i = input(field);
        QVERIFY(i);
        i->forceActiveFocus();
        m_page.type(text);
    }
    // The body scrolled so that `target` shows near its top.
    void scrollTo(QQuickItem *target)
    {
        QQuickItem *body = item("quizBody");
        const QPointF at = target->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        body->setProperty("contentY", std::max(0.0, at.y() - 40));
        m_page.settle();
    }
    QList<QQuickItem *> rows() const { return shownItemsNamed(page(), QStringLiteral("quizzeItem")); }
    // The stand-in's lecture 5001 as the lecture page leaves it current.
    void openAt(const QVariantMap &arguments)
    {
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        f.storage().saveToDisk("myId", 201);
        QVERIFY(m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768)));
        f.useStandIn();
        auto *course = ControllerRegistry::instance().ensure<CourseTeacherController>();
        course->setLecture(quizdemo::lecture());
        QVERIFY(Router::instance().toNamed(routes::newQuizzes, arguments));
        QVERIFY(reached("newQuizzesPage"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        m_page.reset();
        MathPictures::instance().clear();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
    }

    // Create mode: only the three inputs and "Next"; the replays take digits only;
    // empty names stop "Next" with the message of the stored language; an Arabic
    // name alone creates the quiz with it on both sides, the type sheet opens and
    // the page goes on editing the new quiz.
    void newQuizIsNamedCreatedAndEdited()
    {
        openAt({});
        m_page.settle();
        QCOMPARE(pageState()->property("title").toString(), translate("New Quiz"));
        QVERIFY(input("quizNameEnField")->property("text").toString().isEmpty());
        QVERIFY(input("quizNameArField")->property("text").toString().isEmpty());
        QVERIFY(input("quizReplaysField")->property("text").toString().isEmpty());
        QCOMPARE(item("quizMainButton")->property("label").toString(), translate("Next"));
        QVERIFY(!shown(item("quizDivider")));
        QVERIFY(!shown(item("newQuestionButton")));
        QVERIFY(!shown(item("questionList")));
        m_page.verifyNamedControls();
        m_page.shot("quiz-page-new");

        typeInto("quizReplaysField", "3a-+.7");
        QTRY_COMPARE(quiz()->replaysController(), QString("37"));

        m_page.click(item("quizMainButton"));
        const QString missing = PageHarness::lang() == QLatin1String("ar")
                                    ? QString::fromUtf8("حقل الاسم مطلوب")
                                    : QStringLiteral("The Name field is required");
        QTRY_COMPARE(f.shown(), QStringList{missing});
        QVERIFY(f.requestsTo("teacher/courses/quizz/create").isEmpty());
        Overlay::instance().closeAllBars();

        typeInto("quizNameArField", QString::fromUtf8("اختبار الجذور"));
        m_page.click(item("quizMainButton"));
        QTRY_COMPARE(f.requestsTo("teacher/courses/quizz/create").size(), 1);
        const QJsonObject body = f.lastBody("teacher/courses/quizz/create");
        QCOMPARE(body.value("class_id").toInt(), 5001);
        QCOMPARE(body.value("name_en").toString(), QString::fromUtf8("اختبار الجذور"));
        QCOMPARE(body.value("name_ar").toString(), QString::fromUtf8("اختبار الجذور"));
        QCOMPARE(body.value("can_repeat").toString(), QString("37"));
        QTRY_VERIFY(m_page.item(QStringLiteral("quizzeTypeSheet")));
        QTRY_VERIFY(pageState()->property("fromUpdate").toBool());
        QTRY_VERIFY(!quiz()->isLoading());
        QCOMPARE(item("quizMainButton")->property("label").toString(), translate("Save"));
        QVERIFY(shown(item("newQuestionButton")));
        m_page.settle();
        m_page.shot("quiz-type-sheet");

        // "Right and Wrong": the sheet goes, an empty true/false form opens.
        quiz()->setQuestionEnController(QStringLiteral("<p>left over</p>"));
        m_page.click(m_page.item(QStringLiteral("rightAndWrongButton")));
        QTRY_COMPARE(Router::instance().current(), QString(routes::rightAndWrongQuestion));
        QVERIFY(!m_page.item(QStringLiteral("quizzeTypeSheet")));
        QVERIFY(quiz()->questionEnController().isEmpty());
    }

    // Edit mode: the names, replays and one row per question in the server's
    // order, an equation only where there is one, the kind; a row opens its
    // form; the delete control takes the row away with the server's message.
    void savedQuizShowsItsQuestions()
    {
        openAt({{"fromUpdate", true}, {"id", 5011}});
        QTRY_VERIFY(!quiz()->isLoading() && quiz()->currentQuizz() == 5011);
        m_page.settle();
        QCOMPARE(pageState()->property("title").toString(), quiz()->nameEnController());
        QVERIFY(!quiz()->nameEnController().isEmpty());
        QCOMPARE(input("quizNameEnField")->property("text").toString(), quiz()->nameEnController());
        QCOMPARE(item("quizMainButton")->property("label").toString(), translate("Save"));
        QTRY_COMPARE(rows().size(), 4);
        const QList<int> order{5111, 5112, 5113, 5114};
        for (int i = 0; i < 4; ++i) {
            const QVariantMap record = rows().at(i)->property("record").toMap();
            QCOMPARE(record.value("id").toInt(), order.at(i));
            QCOMPARE(shown(PageHarness::item(rows().at(i), "questionEquation")),
                     !record.value("equation").toString().trimmed().isEmpty());
            QCOMPARE(PageHarness::item(rows().at(i), "questionKind")->property("text").toString(),
                     record.value("multi").toInt() == 0 ? translate("right and wrong")
                                                        : translate("Choose the Answer"));
        }
        m_page.verifyNamedControls();

        // The picture form: each equation typeset once by the one page, no web view in a row.
        QList<QQuickItem *> equations = shownItemsNamed(page(), QStringLiteral("questionEquation"));
        QCOMPARE(equations.size(), 4);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::all_of(equations.cbegin(), equations.cend(),
                                   [](QQuickItem *e) { return e->property("typeset").toBool(); });
            },
            60000));
        QCOMPARE(MathPictures::instance().typesetCount(), 4);
        QVERIFY(shownItemsNamed(page(), QStringLiteral("mathWebView")).isEmpty());
        for (QQuickItem *e : equations)
            QVERIFY(e->property("naturalWidth").toDouble() > 10);
        m_page.settle();
        m_page.shot("quiz-page-edit");

        // 5113 (multi 2) opens the multiple-choice form with its answers.
        scrollTo(rows().at(2));
        m_page.click(PageHarness::item(rows().at(2), "openQuestion"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::chooseTheAnswerQuestion));
        QCOMPARE(Router::instance().arguments().value("id").toInt(), 5113);
        QCOMPARE(quiz()->listAnswer().count(), 2);

        // The answer sheet over it: the second rest answer edited.
        QVariantMap answer = quiz()->listAnswer().at(1).toMap();
        answer.insert("key", quiz()->listAnswer().at(1).key);
        QuizzSheets::instance().editAnswer(answer, 1, true);
        QTRY_VERIFY(m_page.item(QStringLiteral("editAnswerSheet")));
        m_page.settle();
        QCOMPARE(m_page.item(QStringLiteral("editAnswerTitle"))->property("text").toString(),
                 QString("Edit answer (2)"));
        m_page.shot("quiz-answer-sheet");
        QObject *sheet = m_page.item(QStringLiteral("editAnswerSheet"))->property("sheetState").value<QObject *>();
        QCOMPARE(sheet->property("equation").toString(), QString("27"));
        sheet->setProperty("equation", QStringLiteral("3^3"));
        // The English text emptied is stored empty; the Arabic one stays as it was.
        auto *english = sheet->property("enEditor").value<RichTextDocument *>();
        english->clear();
        QCOMPARE(sheet->property("answerEn").toString(), QString());
        QMetaObject::invokeMethod(sheet, "save", Q_ARG(bool, true));
        QTRY_VERIFY(!m_page.item(QStringLiteral("editAnswerSheet")));
        QCOMPARE(quiz()->listAnswer().at(1).equation, QString("3^3"));
        QCOMPARE(quiz()->listAnswer().at(1).answer, QString());
        QVERIFY(RichTextDocument::hasVisibleText(quiz()->listAnswer().at(1).answerAr));
        QCOMPARE(quiz()->listAnswer().at(0).equation, QString("9"));
        // And in the loaded question itself.
        bool inQuestion = false;
        for (const auto &q : quiz()->questions().records())
            if (q.id == 5113)
                for (const auto &a : q.answers)
                    inQuestion = inQuestion || a.equation == QLatin1String("3^3");
        QVERIFY(inQuestion);
        QVERIFY(f.requestsTo("teacher/courses/quizz/question/update").isEmpty());

        // Back on the page, 5112 deleted at once.
        QVERIFY(Router::instance().back());
        QVERIFY(reached("newQuizzesPage"));
        QTRY_COMPARE(rows().size(), 4);
        scrollTo(rows().at(1));
        m_page.click(PageHarness::item(rows().at(1), "deleteQuestion"));
        QTRY_COMPARE(f.queriesOf("teacher/delete_item").size(), 1);
        QTRY_COMPARE(rows().size(), 3);
        QCOMPARE(quiz()->questionIds(), (QList<int>{5111, 5113, 5114}));
        QTRY_VERIFY(!f.shown().isEmpty());
    }
};

QTEST_MAIN(TestQuizAuthorPage)
#include "tst_quizauthorpage.moc"
