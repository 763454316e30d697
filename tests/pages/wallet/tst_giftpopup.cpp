/*
 * Opens the gift pop-up as a dialog on the overlay and moves a manual clock to see when it closes
 * and which route it then opens. init() builds a stack of two routes, so pushing, replacing and
 * doing nothing give three different stacks. A test creates the manual clock before it calls
 * openGift(), so that the pop-up's delay runs on that clock. Dialogs are told apart by the id that
 * opening them returns.
 */
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "account/GiftPopUpState.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Counts the item itself and its visual children at any depth, visible or not. The item must not
// be null.
int countNamed(QQuickItem *item, const QString &name)
{
    int n = item->objectName() == name ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        n += countNamed(child, name);
    return n;
}

// Returns the dialog's id, with which the tests recognise this pop-up among others. The coins and
// the next step reach the pop-up as its properties.
int openGift(int coins, int nextStep)
{
    return Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), QStringLiteral("qrc:/qt/qml/Pexa/Account/GiftPopUp")},
         {QStringLiteral("childProperties"), QVariantMap{{"coins", coins}, {"nextStep", nextStep}}}});
}
} // namespace

// The gift pop-up over the overlay layer, on a manual clock.
class GiftPopUpTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QString m_lang;

private Q_SLOTS:
    void init()
    {
        m_lang = PageHarness::lang();
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        LanguageStore::instance().setLang(m_lang);
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
        QVERIFY(Router::instance().toNamed(QStringLiteral("/Profile")));
        QVERIFY(Router::instance().toNamed(QStringLiteral("/BasicInformation")));
        QVERIFY(m_page.showPage({}, QSize(1280, 800)));
    }
    void cleanup()
    {
        m_page.reset();
        m_env.reset();
    }

    void stepAfterFiveSeconds_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("stack");
        const QStringList start{"/Profile", "/BasicInformation"};
        QTest::newRow("0 closes only") << 0 << start;
        QTest::newRow("1 alternate data") << 1 << (start + QStringList{"/AlternateData"});
        QTest::newRow("2 date of birth") << 2 << (start + QStringList{"/DateOfBirth"});
        QTest::newRow("3 interests") << 3 << (start + QStringList{"/Interests"});
        // Step 4 replaces the top page instead of adding one, so the stack stays two high and
        // holds /Profile twice.
        QTest::newRow("4 profile replaces the top") << 4 << QStringList{"/Profile", "/Profile"};
    }
    void stepAfterFiveSeconds()
    {
        QFETCH(int, step);
        QFETCH(QStringList, stack);
        // Stands before openGift(), since a delay started on the real clock would not follow
        // advance().
        ScopedManualClock clock;
        openGift(20, step);
        QTRY_VERIFY(m_page.item(QStringLiteral("giftPopUp")));
        // The spaces belong to the check: "120" or "200" would not match.
        QVERIFY(
            m_page.item(QStringLiteral("giftMessage"))->property("text").toString().contains(QStringLiteral(" 20 ")));
        // One millisecond before the five seconds nothing may have changed, neither the dialog nor
        // the stack. The next millisecond closes the one and sets the other.
        clock.advance(4999ms);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(Router::instance().names(), (QStringList{"/Profile", "/BasicInformation"}));
        clock.advance(1ms);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(Router::instance().names(), stack);
    }

    // Closed by hand before the delay ends: no step opens and nothing else closes.
    void closedEarlyOpensNothing()
    {
        ScopedManualClock clock;
        const int gift = openGift(5, 2);
        QTRY_VERIFY(m_page.item(QStringLiteral("giftPopUp")));
        Overlay::instance().back();
        // Another dialog takes the gift's place. If the delay were still running and closed
        // whatever is on top, this one would be gone after the six seconds.
        Overlay::instance().openDialog(QStringLiteral("CustomDialog"), {{"body", ""}});
        clock.advance(6s);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The id shows that the remaining dialog is the new one and not the gift.
        QVERIFY(Overlay::instance().dialogs().first().toMap().value("id").toInt() != gift);
        QCOMPARE(Router::instance().names(), (QStringList{"/Profile", "/BasicInformation"}));
    }

    // It closes itself only, also under a dialog opened over it; two close in their own order.
    void closesOnlyItself()
    {
        ScopedManualClock clock;
        // Opened at second 0 and due at 5; the second one is opened at 2 and due at 7.
        const int first = openGift(3, 0);
        clock.advance(2s);
        const int second = openGift(4, 0);
        const int other = Overlay::instance().openDialog(QStringLiteral("CustomDialog"), {{"body", ""}});
        QTRY_COMPARE(countNamed(m_page.root(), QStringLiteral("giftPopUp")), 2);
        // The clock is now at 5 seconds. The first gift closes although two dialogs lie over it,
        // and these keep their order.
        clock.advance(3s);
        QList<int> ids;
        for (const QVariant &d : Overlay::instance().dialogs())
            ids << d.toMap().value("id").toInt();
        QCOMPARE(ids, (QList<int>{second, other}));
        // At 7 seconds the second gift goes as well, from under the dialog on top.
        clock.advance(2s);
        ids.clear();
        for (const QVariant &d : Overlay::instance().dialogs())
            ids << d.toMap().value("id").toInt();
        QCOMPARE(ids, QList<int>{other});
        Q_UNUSED(first);
    }

    void screenshot()
    {
        // Leaves the test as skipped here when no pictures are asked for.
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        ScopedManualClock clock;
        openGift(20, 0);
        QTRY_VERIFY(m_page.item(QStringLiteral("giftPopUp")));
        m_page.verifyNamedControls();
        m_page.shot("gift_popup");
    }
};

QTEST_MAIN(GiftPopUpTest)
#include "tst_giftpopup.moc"
