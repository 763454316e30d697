/*
 * Shows the full picture page and the seek bar in one host window and checks them through their
 * QML properties, named items and simulated input. The host is shown once, after the sample
 * picture is written. Each test names a QML file, hands over its input and makes the host load it;
 * cleanup() unloads it again. The picture page gets its address through the route arguments, so
 * the route is pushed before the load, while the seek bar gets plain properties.
 */
#include "MediaSamples.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// The full picture page and the seek bar in a real window, in the language of PEXA_TEST_LANG.
class TestMediaViews : public QObject
{
    Q_OBJECT
    QString m_lang;
    // Lives from initTestCase() to cleanupTestCase(), so all tests of the class share one
    // environment.
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QTemporaryDir m_dir;

    // The item the host holds at the moment. Ask again after each load() instead of keeping the
    // pointer.
    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    void load(const QString &file, const QVariantMap &properties = {})
    {
        // Source and properties are both set before the load is invoked, so the host finds a
        // matching pair.
        m_page.root()->setProperty("pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"), file));
        m_page.root()->setProperty("pageProperties", properties);
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
    }
    void openImage(const QString &address)
    {
        // The reset gives a known depth: opener and picture make 2, and going back from the
        // picture must leave 1.
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::pdfScreen)); // the opener
        Router::instance().toNamed(QString(routes::fullImage), {{"pictureAddress", address}});
        load(QStringLiteral("FullImage.qml"));
    }
    void wheel(int delta)
    {
        const QPointF c(page()->width() / 2, page()->height() / 2);
        // An angle delta of 120 is one notch of a common mouse wheel. sendEvent() delivers before
        // it returns, so the zoom can be read straight afterwards.
        QWheelEvent e(c, m_page.view()->mapToGlobal(c.toPoint()), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_page.view(), &e);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        QVERIFY(samples::writePicture(m_dir.filePath("wide.png"), 2000, 1000));
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)));
    }
    void cleanup() { QMetaObject::invokeMethod(m_page.root(), "unload"); }
    void cleanupTestCase() { m_env.reset(); }

    // No gesture takes the picture below the scale at which it fits; 3.0 is the top.
    void imageZoomLimits()
    {
        openImage(QUrl::fromLocalFile(m_dir.filePath("wide.png")).toString());
        QTRY_COMPARE(page()->property("status").toInt(), 1); // Image.Ready
        // The smaller ratio decides the fit: 1280 / 2000 is 0.64 and 760 / 1000 is 0.76, so the
        // width limits the picture and the scale is 0.64.
        const double contained = std::min(1280.0 / 2000, 760.0 / 1000);
        QCOMPARE(page()->property("zoom").toDouble(), contained);
        for (int i = 0; i < 10; ++i)
            wheel(-120);
        QCOMPARE(page()->property("zoom").toDouble(), contained);
        // Far more notches than in the loop before, so that the value read is the upper limit and
        // does not depend on the size of one step.
        for (int i = 0; i < 40; ++i)
            wheel(120);
        QCOMPARE(page()->property("zoom").toDouble(), 3.0);
        QVERIFY(m_page.item("imageFlick")->property("interactive").toBool()); // moves while zoomed
        // Asks for a scale far below 0.64 without the wheel, which shows that the limit holds for
        // direct calls as well.
        QMetaObject::invokeMethod(page(), "setZoom", Q_ARG(double, 0.01));
        QCOMPARE(page()->property("zoom").toDouble(), contained);
        QVERIFY(!m_page.item("imageFlick")->property("interactive").toBool());
        QCOMPARE(m_page.item("picture")->rotation(), 0.0);
        m_page.verifyNamedControls();
    }

    void imageErrorAndBack()
    {
        // Nothing writes this file, so the picture fails to load while the route stays open until
        // the back button is pressed.
        openImage(QUrl::fromLocalFile(m_dir.filePath("missing.png")).toString());
        QTRY_VERIFY(m_page.item("imageError")->isVisible());
        QCOMPARE(Router::instance().depth(), 2);
        m_page.click(m_page.item("imageBackButton"));
        QCOMPARE(Router::instance().depth(), 1);
    }

    void seekBar_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("played");
        QTest::addColumn<QString>("remaining"); // empty: not shown
        QTest::addColumn<double>("upper");
        QTest::newRow("no length") << 0.0 << 0.0 << "" << 0.0;
        // 100000 ms less 25000 ms leaves 75 s, shown as 01:15. In the next row 3600000 ms are
        // left, which adds the hour field.
        QTest::newRow("75 s left") << 100000.0 << 25000.0 << "01:15" << 25000.0;
        QTest::newRow("an hour left") << 3700000.0 << 100000.0 << "1:00:00" << 100000.0;
        // Played 11000 of 10000 ms: the text shows the distance of one second without a sign,
        // while the sliders stop at their end, 10000.
        QTest::newRow("a second past the end") << 10000.0 << 11000.0 << "00:01" << 10000.0;
    }
    void seekBar()
    {
        QFETCH(double, length);
        QFETCH(double, played);
        QFETCH(QString, remaining);
        QFETCH(double, upper);
        // Played and loaded positions get the same number, so one expected value serves both
        // sliders.
        load(QStringLiteral("SeekBar.qml"),
             {{"audioLength", length}, {"playedPosition", played}, {"loadedPosition", played}, {"width", 600.0}});
        QQuickItem *up = m_page.item("playedSlider");
        QQuickItem *low = m_page.item("loadedSlider");
        QCOMPARE(up->property("to").toDouble(), length);
        QCOMPARE(low->property("to").toDouble(), length);
        QCOMPARE(up->property("value").toDouble(), upper);
        QCOMPARE(low->property("value").toDouble(), upper);
        QQuickItem *text = m_page.item("remainingTime");
        QCOMPARE(text->isVisible(), !remaining.isEmpty());
        if (!remaining.isEmpty())
            QCOMPARE(text->property("text").toString(), remaining);
    }

    // A drag shows the dragged value; the release seeks to whole milliseconds and clears it.
    void seekBarRelease()
    {
        load(QStringLiteral("SeekBar.qml"),
             {{"audioLength", 100000.0}, {"playedPosition", 0.0}, {"loadedPosition", 0.0}, {"width", 600.0}});
        // The signal is declared in QML and has no C++ member pointer, so the spy needs the string
        // form.
        QSignalSpy seek(page(), SIGNAL(seekEnd(double)));
        QQuickItem *up = m_page.item("playedSlider");
        // Scene coordinates are the view's window coordinates, which the QTest mouse calls expect.
        const QPointF from = up->mapToScene(QPointF(0, up->height() / 2));
        const QPointF mid = up->mapToScene(QPointF(up->width() / 2, up->height() / 2));
        QTest::mousePress(m_page.view(), Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(m_page.view(), mid.toPoint());
        // The value is -1 while nothing is dragged, so a positive one shows that the drag is under
        // way.
        QVERIFY(page()->property("dragged").toDouble() > 0);
        QTest::mouseRelease(m_page.view(), Qt::LeftButton, {}, mid.toPoint());
        QCOMPARE(seek.size(), 1);
        const double ms = seek.first().first().toDouble();
        QCOMPARE(ms, std::round(ms));
        // Half of 100000 ms is 50000 ms. The range leaves room for the handle's width and the
        // rounding of the points to whole pixels.
        QVERIFY(ms > 40000 && ms < 60000);
        QCOMPARE(page()->property("dragged").toDouble(), -1.0);
    }

    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        openImage(QUrl::fromLocalFile(m_dir.filePath("wide.png")).toString());
        // Waits until the picture is ready, as a shot taken earlier could show an empty page.
        QTRY_COMPARE(page()->property("status").toInt(), 1);
        m_page.shot("full-image");
    }
};

QTEST_MAIN(TestMediaViews)
#include "tst_mediaviews.moc"
