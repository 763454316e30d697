#include "MediaSamples.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/constatns/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"

#include <QQuickItem>
#include <QtTest>

// The PDF page and the two in-page PDF views over generated files, in the language of PEXA_TEST_LANG.
class TestPdfViewers : public QObject
{
    Q_OBJECT
    QString m_lang;
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QTemporaryDir m_dir;
    QString m_pdf10, m_pdf5;
    CourseController *m_course = nullptr;

    static QVariantMap note()
    {
        return {{"id", 7},
                {"name", QVariantMap{{"ar", QStringLiteral("ملاحظات الدرس الأول")}, {"en", "Lesson one notes"}}}};
    }
    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    QObject *pdf() const { return page()->property("pdf").value<QObject *>(); }
    int indicatorPage() const { return page()->property("currentPage").toInt(); }
    void click(const QString &name)
    {
        QQuickItem *item = m_page.item(name);
        QVERIFY2(item && item->isVisible(), qPrintable(name));
        m_page.click(item);
    }
    // Shows a media page (route arguments) or view (properties).
    void load(const QString &file, const QVariantMap &properties = {})
    {
        m_page.root()->setProperty("pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"), file));
        m_page.root()->setProperty("pageProperties", properties);
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
    }
    void openPdfScreen(const QString &path)
    {
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::pdfScreen), {{"note", note()}, {"path", path}});
        load(QStringLiteral("PDFScreen.qml"));
        QTRY_VERIFY(pdf()->property("pageCount").toInt() > 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_lang = qEnvironmentVariable("PEXA_TEST_LANG", QStringLiteral("ar"));
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        m_course = ControllerRegistry::instance().put(new CourseController);
        m_pdf10 = m_dir.filePath("ten.pdf");
        m_pdf5 = m_dir.filePath("five.pdf");
        QVERIFY(samples::writePdf(m_pdf10, 10));
        QVERIFY(samples::writePdf(m_pdf5, 5));
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)));
    }
    void cleanup() { QMetaObject::invokeMethod(m_page.root(), "unload"); }
    void cleanupTestCase() { m_env.reset(); }

    void startsOnPageOne()
    {
        openPdfScreen(m_pdf10);
        QCOMPARE(indicatorPage(), 1);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "1 / 10");
        QVERIFY(page()->property("arrowsShown").toBool());
        QVERIFY(!page()->property("zoomShown").toBool());
        QCOMPARE(page()->property("viewWidth").toDouble(), page()->width() / 2);
        m_page.verifyNamedControls();
    }

    void buttons()
    {
        openPdfScreen(m_pdf10);
        click("previousPageButton"); // on page 1: nothing
        QCOMPARE(indicatorPage(), 1);
        click("lastPageButton");
        QCOMPARE(indicatorPage(), 10);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "10 / 10");
        click("nextPageButton"); // on page 10: nothing
        QCOMPARE(indicatorPage(), 10);
        click("previousPageButton");
        QCOMPARE(indicatorPage(), 9);
        click("firstPageButton");
        QCOMPARE(indicatorPage(), 1);
        click("nextPageButton");
        QCOMPARE(indicatorPage(), 2);
    }

    void picker_data()
    {
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("last");
        QTest::newRow("10 is the last page") << 10 << true;
        QTest::newRow("4") << 4 << false;
    }
    void picker()
    {
        QFETCH(int, pick);
        QFETCH(bool, last);
        openPdfScreen(m_pdf10);
        click("pageIndicator");
        QVERIFY(!m_page.item("nextPageButton")->isVisible());
        QQuickItem *picker = m_page.item("pagePicker");
        QVERIFY(picker && picker->isVisible());
        // The picker scrolls its numbers into view; choose through its signal as a tap would.
        QMetaObject::invokeMethod(picker, "picked", Q_ARG(int, pick));
        QCOMPARE(indicatorPage(), pick);
        QCOMPARE(pdf()->property("currentPage").toInt(), pick - 1);
        QCOMPARE(m_course->property("isLastPage").toBool(), last);
        QCOMPARE(m_course->property("currentPage").toInt(), pick);
        click("pageIndicator");
        QVERIFY(m_page.item("nextPageButton")->isVisible());
    }

    void zoom()
    {
        openPdfScreen(m_pdf10);
        click("zoomButton");
        QVERIFY(m_page.item("zoomBar")->isVisible());
        QQuickItem *slider = m_page.item("zoomSlider");
        const double w = page()->width();
        QCOMPARE(slider->property("from").toDouble(), w / 2);
        QCOMPARE(slider->property("to").toDouble(), w);
        QCOMPARE(slider->property("stepSize").toDouble(), w / 8); // five positions
        for (double value : {w, w / 2}) {
            slider->setProperty("value", value);
            QMetaObject::invokeMethod(slider, "moved");
            QCOMPARE(page()->property("viewWidth").toDouble(), value);
            QCOMPARE(pdf()->property("width").toDouble(), value);
        }
    }

    void unreadableFileGivesAnEmptyViewer()
    {
        Router::instance().reset();
        const QString broken = m_dir.filePath("broken.pdf");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a pdf");
        f.close();
        Router::instance().toNamed(QString(routes::pdfScreen), {{"note", note()}, {"path", broken}});
        load(QStringLiteral("PDFScreen.qml"));
        QTRY_VERIFY(pdf()->property("failed").toBool());
        QCOMPARE(pdf()->property("pageCount").toInt(), 0);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "1 / 0");
    }

    void embedded()
    {
        load(QStringLiteral("EmbeddedPDFScreen.qml"), {{"path", m_pdf5}, {"note", note()}});
        QTRY_COMPARE(page()->property("pageCount").toInt(), 5);
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        click("lastPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 4);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "5 / 5");
        click("nextPageButton"); // on the last page: nothing
        QCOMPARE(page()->property("currentPage").toInt(), 4);
        QCOMPARE(page()->property("targetPage").toInt(), 4);
        click("previousPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 3);
        click("firstPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        click("previousPageButton"); // on the first page: nothing
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        m_page.verifyNamedControls();
    }

    void desktopPreviewOpensTheFullPage()
    {
        Router::instance().reset();
        load(QStringLiteral("EmbeddedPDFScreenDesktop.qml"), {{"path", m_pdf10}, {"note", note()}});
        QVERIFY(m_page.item("pdfDim")->isVisible());
        click("openPdfButton");
        QCOMPARE(Router::instance().current(), QString(routes::pdfScreen));
        QCOMPARE(Router::instance().arguments().value("path").toString(), m_pdf10);
        m_page.verifyNamedControls();
    }

    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        openPdfScreen(m_pdf10);
        click("zoomButton");
        QTest::qWait(300); // let the pages draw
        m_page.screenshot(QStringLiteral("pdf-screen-%1.png").arg(m_lang));
        load(QStringLiteral("EmbeddedPDFScreen.qml"), {{"path", m_pdf5}, {"note", note()}});
        QTest::qWait(300);
        m_page.screenshot(QStringLiteral("pdf-embedded-%1.png").arg(m_lang));
        load(QStringLiteral("EmbeddedPDFScreenDesktop.qml"), {{"path", m_pdf10}, {"note", note()}});
        QTest::qWait(300);
        m_page.screenshot(QStringLiteral("pdf-preview-%1.png").arg(m_lang));
    }
};

QTEST_MAIN(TestPdfViewers)
#include "tst_pdfviewers.moc"
