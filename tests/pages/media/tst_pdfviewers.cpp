/*
 * Loads the full PDF page, the embedded view and its desktop preview over generated files and
 * checks paging, the page picker, zoom, note reports and the handling of a broken file. One host
 * window, one local server and one course controller serve the entire class. The full page takes
 * its note and path from the route, so openPdfScreen() pushes the route before it loads the QML
 * file; the embedded views get the same two values as properties. After each test the page is
 * unloaded and the token cleared, so a test that needs a signed-in user sets the token itself.
 */
#include "DevServerProcess.h"
#include "FakeConnectivity.h"
#include "MediaSamples.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"

#include <QQuickItem>
#include <QtTest>

// The PDF page and the two in-page PDF views over generated files, in the language of PEXA_TEST_LANG.
class TestPdfViewers : public QObject
{
    Q_OBJECT
    QString m_lang;
    std::unique_ptr<TestEnvironment> m_env;
    DevServerProcess m_server; // for the note reports
    FakeConnectivity m_connectivity;
    PageHarness m_page;
    QTemporaryDir m_dir;
    // The page counts differ, 10 and 5, so a test can tell from the count which file a view has
    // loaded.
    QString m_pdf10, m_pdf5;
    CourseController *m_course = nullptr;

    // The default note has id 7 and a name in both languages, so it suits either test language.
    static QVariantMap note()
    {
        return {{"id", 7},
                {"name", QVariantMap{{"ar", QStringLiteral("ملاحظات الدرس الأول")}, {"en", "Lesson one notes"}}}};
    }
    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    // Needs a loaded page, as the result of page() is used without a check.
    QObject *pdf() const { return page()->property("pdf").value<QObject *>(); }
    // On the full page this counts from 1, while the property of the same name on the viewer
    // behind pdf() counts from 0. In the embedded view the page's own property counts from 0 too.
    int indicatorPage() const { return page()->property("currentPage").toInt(); }
    void click(const QString &name)
    {
        QQuickItem *item = m_page.item(name);
        // A hidden control counts as a failure, so a test cannot press something the user could
        // not reach. The message carries the item's name.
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
    // Returns once the document has pages, so the tests can press buttons at once. A file that
    // cannot be read would run into the time limit here.
    void openPdfScreen(const QString &path, const QVariantMap &shown = note())
    {
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::pdfScreen), {{"note", shown}, {"path", path}});
        load(QStringLiteral("PDFScreen.qml"));
        QTRY_VERIFY(pdf()->property("pageCount").toInt() > 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        LanguageStore::instance().setLang(m_lang);
        // The server must be running before its address is taken as the base URL for the requests.
        QVERIFY(m_server.start());
        constans().setBaseUrl(m_server.restRoot());
        // The controller is given the address of the fake, a member of this class, so the fake has
        // to stay alive as long as the controller uses it.
        ControllerRegistry::instance().put(new ConnectionManagerController(&m_connectivity));
        m_course = ControllerRegistry::instance().put(new CourseController);
        m_pdf10 = m_dir.filePath("ten.pdf");
        m_pdf5 = m_dir.filePath("five.pdf");
        QVERIFY(samples::writePdf(m_pdf10, 10));
        QVERIFY(samples::writePdf(m_pdf5, 5));
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)));
    }
    void cleanup()
    {
        // Unloads while the token of the test still holds, and clears it only then.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        constans().setToken(QString()); // a visitor unless a test signs in
    }
    void cleanupTestCase() { m_env.reset(); }

    void startsOnPageOne()
    {
        openPdfScreen(m_pdf10);
        QCOMPARE(indicatorPage(), 1);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "1 / 10");
        QVERIFY(page()->property("arrowsShown").toBool());
        QVERIFY(!page()->property("zoomShown").toBool());
        // The document starts at half the page's width, which is also the lower end of the zoom
        // slider.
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
        // The rows cover both values of the controller's last-page flag: page 10 of 10 sets it and
        // page 4 does not.
        QTest::newRow("10 is the last page") << 10 << true;
        QTest::newRow("4") << 4 << false;
    }
    void picker()
    {
        QFETCH(int, pick);
        QFETCH(bool, last);
        openPdfScreen(m_pdf10);
        click("pageIndicator");
        // The picker takes the place of the arrows. A second press on the indicator, at the end of
        // the test, brings them back.
        QVERIFY(!m_page.item("nextPageButton")->isVisible());
        QQuickItem *picker = m_page.item("pagePicker");
        QVERIFY(picker && picker->isVisible());
        // The picker scrolls its numbers into view; choose through its signal as a tap would.
        QMetaObject::invokeMethod(picker, "picked", Q_ARG(int, pick));
        QCOMPARE(indicatorPage(), pick);
        // The viewer counts from 0, so picking page 10 must give index 9 here, while the course
        // controller below keeps the 10.
        QCOMPARE(pdf()->property("currentPage").toInt(), pick - 1);
        QCOMPARE(m_course->property("isLastPage").toBool(), last);
        QCOMPARE(m_course->property("currentPage").toInt(), pick);
        click("pageIndicator");
        QVERIFY(m_page.item("nextPageButton")->isVisible());
    }

    // Opening a note reports it for a signed-in user only.
    void noteReportOnlyWhenSignedIn()
    {
        // The last check compares the complete list of reports, so the log has to start without
        // entries from earlier tests.
        QVERIFY(m_server.reset());
        constans().setToken(QString());
        QVariantMap visitorNote = note();
        // An id of its own keeps a visitor's report apart from the signed-in one: a wrongly sent
        // report would put an 8 into the list.
        visitorNote["id"] = 8;
        openPdfScreen(m_pdf10, visitorNote);
        QMetaObject::invokeMethod(m_page.root(), "unload");

        // The signed-in report marks the log: a visitor's report, sent before it, would be there too.
        constans().setToken(QStringLiteral("student-token-101"));
        openPdfScreen(m_pdf10);
        // Collects the note ids in the order of the log. The body of an entry is itself JSON held
        // in a string, so it is parsed a second time.
        const auto reports = [this] {
            QList<int> ids;
            for (const auto &r : m_server.requests())
                if (r.toObject().value("path").toString() == "note/change_watch_state")
                    ids << QJsonDocument::fromJson(r.toObject().value("body").toString().toUtf8())
                               .object()
                               .value("note_id")
                               .toInt();
            return ids;
        };
        QTRY_VERIFY(!reports().isEmpty());
        // Lets the loading overlay finish as well before the list is read for the final
        // comparison.
        QTRY_VERIFY(!Overlay::instance().loading());
        QCOMPARE(reports(), QList<int>{7});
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
        // With a page 1280 wide the slider runs from 640 to 1280 in steps of 160, so it stops at
        // 640, 800, 960, 1120 and 1280.
        QCOMPARE(slider->property("stepSize").toDouble(), w / 8); // five positions
        // Goes to the widest setting first and then back, so each pass really changes the width.
        for (double value : {w, w / 2}) {
            slider->setProperty("value", value);
            // Setting the value from code does not make a Qt Quick slider emit this signal, which
            // it keeps for moves by the user, so the test sends it.
            QMetaObject::invokeMethod(slider, "moved");
            QCOMPARE(page()->property("viewWidth").toDouble(), value);
            QCOMPARE(pdf()->property("width").toDouble(), value);
        }
    }

    // Repeats the steps of openPdfScreen() by hand, because that helper waits for a page count
    // above 0, which this file never gives.
    void unreadableFileGivesAnEmptyViewer()
    {
        Router::instance().reset();
        const QString broken = m_dir.filePath("broken.pdf");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a pdf");
        // Closing writes the buffered text to disk before the viewer opens the file.
        f.close();
        Router::instance().toNamed(QString(routes::pdfScreen), {{"note", note()}, {"path", broken}});
        load(QStringLiteral("PDFScreen.qml"));
        QTRY_VERIFY(pdf()->property("failed").toBool());
        QCOMPARE(pdf()->property("pageCount").toInt(), 0);
        // The number shown stays at its start value 1 even when there are no pages.
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "1 / 0");
    }

    void embedded()
    {
        load(QStringLiteral("EmbeddedPDFScreen.qml"), {{"path", m_pdf5}, {"note", note()}});
        QTRY_COMPARE(page()->property("pageCount").toInt(), 5);
        // This view counts from 0 and only its indicator text counts from 1, so index 4 of the
        // five pages reads "5 / 5".
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        click("lastPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 4);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "5 / 5");
        click("nextPageButton"); // on the last page: nothing
        QCOMPARE(page()->property("currentPage").toInt(), 4);
        // The target must stay in step as well: a press at the end may not leave a page 5 waiting
        // to be shown.
        QCOMPARE(page()->property("targetPage").toInt(), 4);
        click("previousPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 3);
        click("firstPageButton");
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        click("previousPageButton"); // on the first page: nothing
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        m_page.verifyNamedControls();
    }

    // Another note's file starts the in-page view again on its first page.
    void embeddedResetsOnANewNote()
    {
        // The controller knows the first file before the view loads, so the later call with the
        // other file is a real change.
        m_course->setNotePdfPath(m_pdf5);
        load(QStringLiteral("EmbeddedPDFScreen.qml"), {{"path", m_pdf5}, {"note", note()}});
        QTRY_COMPARE(page()->property("pageCount").toInt(), 5);
        // Moves the view away from its start state in two ways, last page and open picker, so the
        // reset has something to undo.
        click("lastPageButton");
        click("pageIndicator"); // the picker instead of the arrows
        QCOMPARE(page()->property("currentPage").toInt(), 4);
        QVERIFY(!page()->property("arrowsShown").toBool());

        // As the lecture page does on a new note: the course controller first, then the view's file.
        models::lecture_details::Note next;
        next.id = 8;
        m_course->setCurrentNote(next);
        m_course->setNotePdfPath(m_pdf10);
        // Read without waiting: the change in the controller alone must reset page, target and
        // arrows, before the view is given the new file.
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        QCOMPARE(page()->property("targetPage").toInt(), 0);
        QVERIFY(page()->property("arrowsShown").toBool());
        page()->setProperty("path", m_pdf10);
        // Ten pages instead of five show that the new document has replaced the old one.
        QTRY_COMPARE(page()->property("pageCount").toInt(), 10);
        QCOMPARE(page()->property("currentPage").toInt(), 0);
        QCOMPARE(page()->property("pdf").value<QObject *>()->property("currentPage").toInt(), 0);
        QCOMPARE(m_page.item("pageIndicator")->property("text").toString(), "1 / 10");
        // The controller is shared by the class, so the note and path are taken out again for the
        // tests that follow.
        m_course->setCurrentNote(std::nullopt);
        m_course->setNotePdfPath(QString());
    }

    void desktopPreviewOpensTheFullPage()
    {
        Router::instance().reset();
        load(QStringLiteral("EmbeddedPDFScreenDesktop.qml"), {{"path", m_pdf10}, {"note", note()}});
        QVERIFY(m_page.item("pdfDim")->isVisible());
        click("openPdfButton");
        // The button has to push the full page's route and pass on the same file path the preview
        // was given.
        QCOMPARE(Router::instance().current(), QString(routes::pdfScreen));
        QCOMPARE(Router::instance().arguments().value("path").toString(), m_pdf10);
        m_page.verifyNamedControls();
    }

    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        openPdfScreen(m_pdf10);
        // Opens the zoom bar first, so that it is part of the picture.
        click("zoomButton");
        m_page.shot("pdf-screen");
        load(QStringLiteral("EmbeddedPDFScreen.qml"), {{"path", m_pdf5}, {"note", note()}});
        m_page.shot("pdf-embedded");
        load(QStringLiteral("EmbeddedPDFScreenDesktop.qml"), {{"path", m_pdf10}, {"note", note()}});
        m_page.shot("pdf-preview");
    }
};

QTEST_MAIN(TestPdfViewers)
#include "tst_pdfviewers.moc"
