/*
 * Pins down when the root view creates its overlay layers: at once if something was asked for
 * before loading, otherwise only after a frame has been drawn. Each test gets a fresh environment,
 * loads the root QML without showing the window and looks items up by name. Since loading draws no
 * frame, whatever is found right after load() was built together with the root view. The second
 * test then shows the window and polls for the rest.
 */
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/shell/Toast.h"
#include "core/widgets/Overlay.h"

#include "PageHarness.h"

#include <QQuickItem>

#include <QtTest>

// The root view builds its overlay layers after the first frame; one that is
// asked for before that frame is there as soon as the root view is.
class TestRootLayers : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;

    // The root view, loaded but never shown: no frame is drawn.
    bool load()
    {
        QQuickView *view = m_page.view();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        // Mode and size come before the source, so the root item is sized to 1280 by 768 although
        // the window stays hidden.
        view->resize(1280, 768);
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")));
        return view->status() == QQuickView::Ready;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Toast::instance().dismiss();
    }
    void cleanup()
    {
        // The page is reset while the environment still exists, since its QML ran inside it.
        m_page.reset();
        Toast::instance().dismiss();
        m_env.reset();
    }

    void askedBeforeTheFirstFrame_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dialog") << "dialog"
                                << "deleteConformation";
        QTest::newRow("loading") << "loading"
                                 << "loadingOverlay";
        QTest::newRow("message bar") << "bar"
                                     << "messageBar";
        QTest::newRow("toast") << "toast"
                               << "toastPill";
    }
    void askedBeforeTheFirstFrame()
    {
        QFETCH(QString, asked);
        QFETCH(QString, shown);
        // The request is made before load(), so it can only be held in the singletons until the
        // root view reads it.
        if (asked == QLatin1String("dialog"))
            Overlay::instance().openDialog(QStringLiteral("DeleteConformation"));
        else if (asked == QLatin1String("loading"))
            Overlay::instance().showLoading();
        else if (asked == QLatin1String("bar"))
            Overlay::instance().showSnackBar(QStringLiteral("no connection"));
        else
            Toast::instance().show(QStringLiteral("copied"));
        QVERIFY(load());
        QQuickItem *view = m_page.item(shown);
        QVERIFY2(view, "built with the root view");
        if (asked == QLatin1String("bar")) {
            // It still slides in.
            QVERIFY(view->property("slide").toReal() < 1);
            QTRY_COMPARE(view->property("slide").toReal(), 1.0);
        }
        QVERIFY(view->isVisible());
    }

    void nothingAskedWaitsForTheFirstFrame()
    {
        QVERIFY(load());
        // Has to run before show(): once a frame is drawn these items may exist.
        for (const char *name : {"messageBar", "toastLayerView", "featureTourLayerView"})
            QVERIFY2(!m_page.item(QLatin1String(name)), name);
        m_page.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.view()));
        // Exposure does not promise a finished frame, hence the polling.
        for (const char *name : {"messageBar", "toastLayerView", "featureTourLayerView"})
            QTRY_VERIFY2(m_page.item(QLatin1String(name)), name);
        // Then a dialog opens over the page as before.
        Overlay::instance().openDialog(QStringLiteral("DeleteConformation"));
        QTRY_VERIFY(m_page.item(QStringLiteral("deleteConformation")));
    }
};

QTEST_MAIN(TestRootLayers)
#include "tst_rootlayers.moc"
