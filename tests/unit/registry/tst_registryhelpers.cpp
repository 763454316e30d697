#include "TestEnvironment.h"

#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"

#include <QPointer>
#include <QtTest>

namespace {
int g_made = 0;

class GammaController : public Controller
{
    Q_OBJECT
public:
    GammaController() { ++g_made; }
};

// A route whose binding makes sure of Gamma, and one without a binding.
const RouteRegistrar helperRoutes{
    RouteDef{QStringLiteral("/test/ensures"),
             QUrl(QStringLiteral("qrc:/ensures.qml")),
             [] { ControllerRegistry::instance().ensure<GammaController>(); },
             {}},
    RouteDef{QStringLiteral("/test/bare"), QUrl(QStringLiteral("qrc:/bare.qml")), {}, {}},
};
}

// findOrNull never registers; ensure registers only when nothing is, in the
// route scope that is open, as put does.
class TestRegistryHelpers : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

    static void dropDeleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QString gamma() { return QString::fromLatin1(GammaController::staticMetaObject.className()); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        g_made = 0;
        Router::instance().setHome(QUrl(QStringLiteral("qrc:/home.qml")));
    }
    void cleanup() { m_env.reset(); }

    void findOrNullNeverRegisters()
    {
        auto &r = ControllerRegistry::instance();
        QCOMPARE(r.findOrNull<GammaController>(), nullptr);
        QVERIFY(!r.isRegistered<GammaController>());
        QCOMPARE(g_made, 0);
        auto *put = r.put(new GammaController);
        QCOMPARE(r.findOrNull<GammaController>(), put);
        QCOMPARE(r.findOrNull<GammaController>(QStringLiteral("other tag")), nullptr);
        QVERIFY(r.remove<GammaController>());
        QCOMPARE(r.findOrNull<GammaController>(), nullptr);
    }

    // A lazy registration is registered: the lookup makes it, as find does.
    void findOrNullMakesALazyOne()
    {
        auto &r = ControllerRegistry::instance();
        r.lazyPut<GammaController>([] { return new GammaController; });
        QCOMPARE(g_made, 0);
        auto *made = r.findOrNull<GammaController>();
        QVERIFY(made);
        QCOMPARE(g_made, 1);
        QCOMPARE(r.findOrNull<GammaController>(), made);
        QCOMPARE(g_made, 1);
    }

    void ensureRegistersOnce()
    {
        auto &r = ControllerRegistry::instance();
        auto *first = r.ensure<GammaController>();
        QVERIFY(first);
        QCOMPARE(r.ensure<GammaController>(), first);
        QCOMPARE(r.find<GammaController>(), first);
        QCOMPARE(g_made, 1); // no second instance made and dropped
        auto *tagged = r.ensure<GammaController>(QStringLiteral("tag"));
        QVERIFY(tagged != first);
        QCOMPARE(g_made, 2);
        // An instance registered before lives on; ensure returns it.
        QVERIFY(r.remove<GammaController>());
        dropDeleted();
        auto *put = r.put(new GammaController);
        QCOMPARE(r.ensure<GammaController>(), put);
    }

    void ensureTakesALazyRegistration()
    {
        auto &r = ControllerRegistry::instance();
        r.lazyPut<GammaController>([] { return new GammaController; });
        auto *made = r.ensure<GammaController>();
        QCOMPARE(g_made, 1);
        QCOMPARE(r.find<GammaController>(), made);
    }

    // Made while a route's binding runs: it belongs to that route and goes with it.
    void ensureInARouteScope()
    {
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        QVERIFY(router.toNamed(QStringLiteral("/test/ensures")));
        QPointer<GammaController> scoped = r.findOrNull<GammaController>();
        QVERIFY(scoped);
        QVERIFY(r.ownerOf(gamma()) > 0);
        // A second push of the route finds the one registered and makes none.
        QVERIFY(router.toNamed(QStringLiteral("/test/ensures")));
        QCOMPARE(r.findOrNull<GammaController>(), scoped.data());
        QCOMPARE(g_made, 1);
        QVERIFY(router.back());
        QVERIFY(router.back());
        dropDeleted();
        QVERIFY(scoped.isNull());
        QCOMPARE(r.findOrNull<GammaController>(), nullptr);
    }

    // Registered outside any route: it outlives the routes that use it.
    void ensureOutsideARouteLivesOn()
    {
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        QPointer<GammaController> kept = r.ensure<GammaController>();
        QCOMPARE(r.ownerOf(gamma()), 0);
        QVERIFY(router.toNamed(QStringLiteral("/test/ensures")));
        QCOMPARE(r.findOrNull<GammaController>(), kept.data());
        QVERIFY(router.back());
        dropDeleted();
        QVERIFY(kept);
        QCOMPARE(g_made, 1);
    }

    // The new stack's binding meets the instance of the route leaving in the same
    // navigation: it gets a fresh one, not the one about to be deleted.
    void ensureReplacesALeavingRoutesInstance()
    {
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        QVERIFY(router.toNamed(QStringLiteral("/test/ensures")));
        QPointer<GammaController> old = r.findOrNull<GammaController>();
        QVERIFY(router.offAllNamed(QStringLiteral("/test/ensures")));
        QPointer<GammaController> fresh = r.findOrNull<GammaController>();
        dropDeleted();
        QVERIFY(old.isNull());
        QVERIFY(fresh);
        QCOMPARE(g_made, 2);
        // Leaving for a route that does not ask for it removes it too.
        QVERIFY(router.offAllNamed(QStringLiteral("/test/bare")));
        dropDeleted();
        QVERIFY(fresh.isNull());
        QCOMPARE(r.findOrNull<GammaController>(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRegistryHelpers)
#include "tst_registryhelpers.moc"
