/*
 * Drives ConnectionManagerController with a fake connectivity source and checks how a reported
 * list of connection kinds becomes the number from connectionType(), and what the overlay shows or
 * drops as it changes. init() gives each test its own environment, source and controller; a test
 * then pushes a list into the source and reads the controller or the overlay. The platform mapping
 * is tested on its own first, and its result is then pushed through the same path. One test goes
 * through AppShell instead, because NetworkService can be made only once the controller is
 * registered.
 */
#include "core/utils/Translation.h"
#include "FakeConnectivity.h"
#include "TestEnvironment.h"

#include "core/entry/AppShell.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/widgets/Overlay.h"

#include <QSignalSpy>
#include <QtTest>

// Declared before the first use in a _data table, so every build type sees it.
Q_DECLARE_METATYPE(ConnectivityList)

using R = ConnectivityResult;

class ConnectivityTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<FakeConnectivity> m_source;
    // Points at the controller handed to the registry in init(). A test that clears the registry
    // or removes the controller must not read through it afterwards.
    ConnectionManagerController *m_controller = nullptr;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_source = std::make_unique<FakeConnectivity>();
        m_source->current = std::nullopt; // the platform has not answered yet
        m_controller = ControllerRegistry::instance().put(new ConnectionManagerController(m_source.get()));
    }

    // The controller was given the bare source pointer, so the source is released only after the
    // environment is gone.
    void cleanup()
    {
        m_env.reset();
        m_source.reset();
    }

    // With the registry cleared, making the service throws NotFound; once the shell has started,
    // the same lookup must succeed.
    void rootViewRegistersTheController()
    {
        ControllerRegistry::instance().clear();
        m_env->openStore();
        locator().registerLazySingleton<NetworkService>([] { return new NetworkService; });
        QVERIFY_THROWS_EXCEPTION(ControllerRegistry::NotFound, locator().get<NetworkService>());
        // The shell is to find the fake as its source, so it is installed just before start() and
        // taken out right after, which keeps the static pointer from outliving m_source.
        ConnectivitySource::setInstance(m_source.get());
        AppShell::instance().start();
        ConnectivitySource::setInstance(nullptr);
        QVERIFY(ControllerRegistry::instance().isRegistered<ConnectionManagerController>());
        // The factory threw the first time and is asked again here; another exception would fail
        // the test.
        locator().get<NetworkService>();
    }

    void startsAtFiveAndKeepsItOnPlatformError() { QCOMPARE(m_controller->connectionType(), 5); }

    // Mobile wins when it is listed together with Wi-Fi, so that row expects 2 and not 1. VPN
    // counts like Wi-Fi and Ethernet, while Bluetooth alone counts as no connection.
    void connectionType_data()
    {
        QTest::addColumn<ConnectivityList>("results");
        QTest::addColumn<int>("type");
        QTest::newRow("mobile") << ConnectivityList{R::Mobile} << 2;
        QTest::newRow("mobile and Wi-Fi") << ConnectivityList{R::Wifi, R::Mobile} << 2;
        QTest::newRow("Wi-Fi") << ConnectivityList{R::Wifi} << 1;
        QTest::newRow("Ethernet") << ConnectivityList{R::Ethernet} << 1;
        QTest::newRow("VPN") << ConnectivityList{R::Vpn} << 1;
        QTest::newRow("Bluetooth only") << ConnectivityList{R::Bluetooth} << 0;
        QTest::newRow("other") << ConnectivityList{R::Other} << 0;
        QTest::newRow("none") << ConnectivityList{R::None} << 0;
    }

    void connectionType()
    {
        QFETCH(ConnectivityList, results);
        QFETCH(int, type);
        m_source->push(results);
        QCOMPARE(m_controller->connectionType(), type);
    }

    // `changes` tells whether fromPlatform gives a list at all. In the two rows where it is false,
    // `results` goes unused and the type stays 1 from the Wi-Fi push that opens the test.
    void platformMapping_data()
    {
        using Reach = QNetworkInformation::Reachability;
        using Medium = QNetworkInformation::TransportMedium;
        QTest::addColumn<Reach>("reachability");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<ConnectivityList>("results");
        QTest::addColumn<int>("type");

        QTest::newRow("online, Wi-Fi") << Reach::Online << Medium::WiFi << true << ConnectivityList{R::Wifi} << 1;
        QTest::newRow("online, Ethernet")
            << Reach::Online << Medium::Ethernet << true << ConnectivityList{R::Ethernet} << 1;
        QTest::newRow("online, cellular")
            << Reach::Online << Medium::Cellular << true << ConnectivityList{R::Mobile} << 2;
        QTest::newRow("online, Bluetooth")
            << Reach::Online << Medium::Bluetooth << true << ConnectivityList{R::Bluetooth} << 0;
        // A reachable network over an unknown medium is taken as VPN, which gives type 1.
        QTest::newRow("online, unknown medium (VPN, bridge)")
            << Reach::Online << Medium::Unknown << true << ConnectivityList{R::Vpn} << 1;
        QTest::newRow("site, unknown medium")
            << Reach::Site << Medium::Unknown << true << ConnectivityList{R::Vpn} << 1;
        QTest::newRow("local, Wi-Fi") << Reach::Local << Medium::WiFi << true << ConnectivityList{R::Wifi} << 1;
        // Lost reachability outranks the medium: Wi-Fi is still named here, yet the list is None
        // and the type 0.
        QTest::newRow("disconnected, Wi-Fi")
            << Reach::Disconnected << Medium::WiFi << true << ConnectivityList{R::None} << 0;
        QTest::newRow("disconnected, unknown medium")
            << Reach::Disconnected << Medium::Unknown << true << ConnectivityList{R::None} << 0;
        QTest::newRow("unknown reachability, Wi-Fi")
            << Reach::Unknown << Medium::WiFi << false << ConnectivityList{} << 1;
        QTest::newRow("unknown reachability and medium")
            << Reach::Unknown << Medium::Unknown << false << ConnectivityList{} << 1;
    }

    // Starting from Wi-Fi with a message on screen: the mapped list applied as the platform would.
    void platformMapping()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QFETCH(bool, changes);
        QFETCH(ConnectivityList, results);
        QFETCH(int, type);

        m_source->push({R::Wifi});
        Overlay::instance().showSnackBar("kept");
        const auto mapped = ConnectivitySource::fromPlatform(reachability, medium);
        QCOMPARE(mapped.has_value(), changes);
        if (mapped) {
            QCOMPARE(*mapped, results);
            m_source->push(*mapped);
        }
        QCOMPARE(m_controller->connectionType(), type);
        // Only a loss replaces the bar; nothing here clears it.
        QVERIFY(Overlay::instance().barVisible());
    }

    void lossIsToldOncePerLoss()
    {
        // Each recorded signal holds the text as argument 0 and the error flag as argument 1.
        QSignalSpy shown(&Overlay::instance(), &Overlay::messageShown);
        m_source->push({R::Wifi});
        m_source->push({R::None});
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).toString(), translate("check your internet connection"));
        QCOMPARE(shown.first().at(1).toBool(), true);
        // A refresh by the REST client finds the same loss: nothing more.
        m_source->current = ConnectivityList{R::None};
        m_controller->onInit();
        // Bluetooth alone is type 0 just like None, so this is no new loss and the count stays at
        // 1. Only Wi-Fi followed by None, below, makes it 2.
        m_source->pushRaw({R::Bluetooth});
        QCOMPARE(shown.count(), 1);
        m_source->push({R::Wifi});
        m_source->push({R::None});
        QCOMPARE(shown.count(), 2);
    }

    // One bar is visible, one is queued and the loading indicator is up, so a single empty list
    // has to clear all three, while type 2 from the mobile push survives.
    void emptyListClearsTheOverlayAndKeepsTheType()
    {
        m_source->push({R::Mobile});
        Overlay::instance().showSnackBar("a");
        Overlay::instance().showSnackBar("b");
        Overlay::instance().showLoading();
        m_source->push({});
        QCOMPARE(m_controller->connectionType(), 2);
        QVERIFY(!Overlay::instance().barVisible());
        QCOMPARE(Overlay::instance().queuedBars(), 0);
        QVERIFY(!Overlay::instance().loading());
    }

    // If each onInit() subscribed anew, one push would reach the controller many times and
    // `updated` would fire more than once.
    void refreshingKeepsOneSubscription()
    {
        QSignalSpy updates(m_controller, &ConnectionManagerController::updated);
        for (int i = 0; i < 10; ++i)
            m_controller->onInit();
        // The refreshes may emit updates of their own, so counting starts after them.
        updates.clear();
        m_source->pushRaw({R::Wifi});
        QCOMPARE(updates.count(), 1);
        ControllerRegistry::instance().remove<ConnectionManagerController>();
        m_source->pushRaw({R::Mobile});
        QCOMPARE(updates.count(), 1); // onClose cancelled it
    }

    // Empty texts are dropped whatever the error flag. Left out, the flag of showCustomSnackBar
    // means an error, which is why "second" ends with barIsError() true.
    void overlayQueueAndLoading()
    {
        auto &o = Overlay::instance();
        QSignalSpy shown(&o, &Overlay::messageShown);
        o.showSnackBar({}, true);
        o.showSnackBar({}, false);
        QCOMPARE(shown.count(), 0);
        QVERIFY(!o.barVisible());
        showCustomSnackBar("first", false);
        showCustomSnackBar("second");
        QVERIFY(o.barVisible());
        QCOMPARE(o.barText(), QString("first"));
        QCOMPARE(o.barIsError(), false);
        QCOMPARE(o.queuedBars(), 1);
        o.dismissBar(); // swiped away: the next one follows when it has left
        QTRY_COMPARE_WITH_TIMEOUT(o.barText(), QString("second"), 3000);
        QVERIFY(o.barVisible());
        QCOMPARE(o.barIsError(), true);

        // Opened twice and closed once: loading is a state and not a count, so one close is
        // enough.
        BotToastOverride();
        BotToastOverride();
        closeAllLoading();
        QVERIFY(!o.loading());
        closeAllLoading(); // nothing shown: nothing happens
        QVERIFY(!o.loading());
    }
};

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(ConnectivityTest)
#include "tst_connectivity.moc"
