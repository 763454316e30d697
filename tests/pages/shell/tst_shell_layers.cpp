/*
 * Drives the toast, feature-tour and share singletons from C++ and checks what one QML host window
 * shows in answer. The window is opened once in initTestCase() and stays up for the whole run, so
 * state set by one test is still there for the next; the toast and tour tests therefore end with
 * their layer dismissed or timed out. State held in C++ is compared directly after a call, while
 * what the scene animates or loads is polled with the QTRY macros.
 */
#include "TestEnvironment.h"
#include "core/values/Constans.h"
#include "core/shell/FeatureTour.h"
#include "core/shell/ShareLayer.h"
#include "core/shell/Toast.h"
#include "PageHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include <QtTest>

// The toast and feature-tour layers, the animation boards and sharing, in a real window.
class TestShellLayers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        Constans::instance().getAriveCart();
        Constans::instance().getAriveFav();
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_SHELL_HOST))));
    }
    void cleanupTestCase() { m_env.reset(); }

    void aNewNoticeTakesThePlaceOfTheOneOnScreen()
    {
        auto &toast = Toast::instance();
        QQuickItem *pill = item("toastPill");
        toast.show(QStringLiteral("first"));
        // No wait stands between the two calls, so the second arrives while the first notice is
        // still coming up. The text must be replaced at once, not queued, as the next check does
        // not poll.
        toast.show(QStringLiteral("Coupon code was copied to the clipboard"));
        QCOMPARE(item("toastText")->property("text").toString(),
                 QStringLiteral("Coupon code was copied to the clipboard"));
        // 0.85 is the settled opacity of the pill, not 1. It is polled because the pill fades in.
        QTRY_COMPARE(pill->opacity(), 0.85);
        toast.show({}); // nothing to say: the notice stays
        QVERIFY(toast.visible());
        toast.dismiss();
        QTRY_VERIFY(!pill->isVisible());
    }

    void aNoticeGoesAwayByItself()
    {
        // wait() is satisfied just by an emission that comes after it starts, so a changed() sent
        // from inside show() does not end it early. The one awaited here must be the change that
        // hides the notice.
        QSignalSpy changed(&Toast::instance(), &Toast::changed);
        Toast::instance().show(QStringLiteral("short"));
        QVERIFY(changed.wait(10000));
        QVERIFY(!Toast::instance().visible());
    }

    void theHintHighlightsItsViewAndAnyTapEndsIt_data()
    {
        QTest::addColumn<QPoint>("tap");
        QTest::newRow("dimmed window") << QPoint(900, 600);
        QTest::newRow("highlighted view") << QPoint(120, 220);
        // (-1, -1) is a marker, not a position: the bubble is laid out when the hint shows, so its
        // centre is worked out in the test.
        QTest::newRow("hint bubble") << QPoint(-1, -1);
    }

    void theHintHighlightsItsViewAndAnyTapEndsIt()
    {
        QFETCH(QPoint, tap);
        auto &tour = FeatureTour::instance();
        QSignalSpy dismissed(&tour, &FeatureTour::dismissed);
        QQuickItem *target = item("tourTarget");
        tour.show(target, QStringLiteral("You can flag the question for review at any time"));
        QQuickItem *layer = item("featureTourLayerView");
        // The layer has to be on screen before the rectangles below are read, since they are
        // compared in scene coordinates.
        QTRY_VERIFY(layer->isVisible());

        const QRectF hint = rectOf(item("featureTourHighlight"));
        const QRectF view = rectOf(target);
        // contains() also accepts a rectangle of equal size, so the highlight may fit its view
        // exactly. The intersects() check below is likewise met when bubble and view merely touch
        // at an edge.
        QVERIFY2(hint.contains(view), "the highlight surrounds the view");
        QQuickItem *bubble = item("featureTourBubble");
        QVERIFY(bubble && bubble->inherits("QQuickAbstractButton")); // a real button: it takes the tap and the keys
        QCOMPARE(bubble->property("text").toString(), tour.text());
        QVERIFY2(!rectOf(bubble).intersects(view), "the hint does not cover its view");

        // The row (900, 600) is used as it stands; the row (-1, -1) has a negative x and becomes
        // the bubble's centre.
        const QPoint at = tap.x() < 0 ? rectOf(bubble).center().toPoint() : tap;
        m_page.click(at);
        // The tour must have ended, with one signal, by the time click() returns. Just the hiding
        // of the layer is given time.
        QCOMPARE(dismissed.count(), 1);
        QVERIFY(!tour.active());
        QTRY_VERIFY(!layer->isVisible());
    }

    void aHintEndsWithItsView()
    {
        auto &tour = FeatureTour::instance();
        QSignalSpy dismissed(&tour, &FeatureTour::dismissed);
        // A null target is refused without starting a tour. The spy already listens here, so the
        // total of one further down also shows that this call sent no dismissed().
        tour.show(nullptr, QStringLiteral("nothing to point at"));
        QVERIFY(!tour.active());
        auto *view = new QQuickItem(m_page.root());
        tour.show(view, QStringLiteral("hint"));
        QVERIFY(tour.active());
        // Deleting the target must end the tour within the delete itself, as the next check does
        // not wait. A tour that kept the pointer longer would refer to a destroyed item.
        delete view;
        QVERIFY(!tour.active());
        QCOMPARE(dismissed.count(), 1);
        tour.dismiss(); // nothing left to dismiss
        QCOMPARE(dismissed.count(), 1);
    }

    void theAnimationBoardsLoadAndFollowTheirInput()
    {
        for (const char *name : {"onBoard", "offBoard"}) {
            QQuickItem *loader = item(name);
            // Both loaders must be ready before loaded() is asked for the boards' root items.
            QTRY_COMPARE(loader->property("status").toInt(), 1); // Loader.Ready
        }
        auto *on = loaded("onBoard");
        auto *off = loaded("offBoard");
        QVERIFY(on && off);
        QVERIFY(on->property("filled").toBool());
        QVERIFY(!off->property("filled").toBool());

        QQuickItem *cart = item("cart");
        QVERIFY(!cart->property("pressed").toBool());
        // The input object is flipped in C++ and the cart item must follow at once. The test does
        // not flip it back, and the window is shared, so a later test should not count on an
        // unpressed cart.
        Constans::instance().cartAnimationInput()->flip();
        QVERIFY(cart->property("pressed").toBool());
    }

    void sharingCopiesTheText()
    {
        auto &share = ShareLayer::instance();
        // Without a share sheet the text goes to the clipboard, so this is the precondition for
        // the Copied result below.
        QVERIFY(!share.sheetAvailable());
        QSignalSpy finished(&share, &ShareLayer::finished);
        QCOMPARE(share.shareText(QStringLiteral("Join me on PEXA")), ShareLayer::Copied);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Join me on PEXA"));
        // Empty text is turned down, yet finished() is still sent: the count of two is one for the
        // copy and one for this call.
        QCOMPARE(share.shareText({}), ShareLayer::NotAvailable);
        QCOMPARE(finished.count(), 2);
    }

    void screenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        FeatureTour::instance().show(item("tourTarget"),
                                     QStringLiteral("You can flag the question for review at any time"));
        Toast::instance().show(QStringLiteral("Coupon code was copied to the clipboard"));
        m_page.screenshot(QStringLiteral("shell-layers.png"));
        FeatureTour::instance().dismiss();
        Toast::instance().dismiss();
    }

    // The rows hold addresses that must be refused: another scheme, https without a host, and an
    // empty address. No accepted link is tried, so a passing run opens nothing on the desktop.
    void onlyHttpsLinksOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("plain http") << "http://photos.test/pexa";
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("no host") << "https://";
        QTest::newRow("empty") << "";
    }

    void onlyHttpsLinksOpen()
    {
        QFETCH(QString, link);
        QVERIFY(!ShareLayer::instance().openLink(QUrl(link)));
    }

private:
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    QQuickItem *loaded(const char *loader) const { return m_page.loaded(QLatin1String(loader)); }
    static QRectF rectOf(QQuickItem *i) { return PageHarness::sceneRect(i); }

    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
};

QTEST_MAIN(TestShellLayers)
#include "tst_shell_layers.moc"
