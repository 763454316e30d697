/*
 * Exercises the controller registry together with the router, both process-wide singletons.
 * Opening a route runs its binding, which registers controllers; leaving the route closes and
 * unregisters them, and their deletion follows through Qt's deferred delete events. No event loop
 * runs between the steps of a test, so the tests send those events by hand before checking that a
 * QPointer has become null. Router tests begin with setHome, which puts a page with an empty name
 * at the bottom of the stack.
 */
#include "TestEnvironment.h"

#include "core/router/RouteTable.h"
#include "core/router/Router.h"

#include <QCoro/QCoroTask>
#include "core/state/ControllerRegistry.h"
#include "core/state/LeavingPage.h"

#include <QPointer>
#include <QtTest>

namespace {
// Counts the factory calls that made a BetaController since the last init().
int g_made = 0;
// Counts the onClose calls of Beta since the last init(), to show that closing happens once and
// apart from deletion.
int g_closed = 0;

class AlphaController : public Controller
{
    Q_OBJECT
public:
    // Shows whether the registry runs onInit once per kept controller.
    int inits = 0;
    void onInit() override { ++inits; }
};

class BetaController : public Controller
{
    Q_OBJECT
public:
    void onClose() override { ++g_closed; }
};

// Test routes: one binding registers Beta lazily, one page registers Alpha while built.
const RouteRegistrar testRoutes{
    RouteDef{QStringLiteral("/test/beta"),
             QUrl(QStringLiteral("qrc:/beta.qml")),
             [] {
                 // Opening the route stores only this factory. The controller is made, and g_made
                 // raised, when someone first looks it up.
                 ControllerRegistry::instance().lazyPut<BetaController>([] {
                     ++g_made;
                     return new BetaController;
                 });
             },
             {}},
    RouteDef{
        QStringLiteral("/test/plain"), QUrl(QStringLiteral("qrc:/plain.qml")), {}, {{QStringLiteral("flag"), false}}},
    RouteDef{QStringLiteral("/test/single"), QUrl(QStringLiteral("qrc:/single.qml")), {}, {}, true},
};
}

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and, where there is a table, before each row,
    // so no row sees the stack or counters of another.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        g_made = 0;
        g_closed = 0;
    }
    // The old environment has to go here: assigning a new one in init() would build it while the
    // old one was still alive.
    void cleanup() { m_env.reset(); }

    void firstRegistrationWins()
    {
        auto &r = ControllerRegistry::instance();
        auto *first = new AlphaController;
        // A QPointer, because put() may delete the object it is given; a plain pointer would then
        // dangle.
        QPointer<AlphaController> second = new AlphaController;
        QCOMPARE(r.put(first), first);
        // put() takes ownership and returns the controller in use, so a caller must continue with
        // the result and not with the pointer passed in.
        QCOMPARE(r.put(second.data()), first);
        QVERIFY(second.isNull()); // the dropped instance is not kept
        QCOMPARE(first->inits, 1);
        QCOMPARE(r.find<AlphaController>(), first);
    }

    void tagsAreSeparateEntries()
    {
        auto &r = ControllerRegistry::instance();
        auto *a = r.put(new AlphaController);
        // Type and tag together form the key. Without the tag this call would return the first
        // controller and delete the new one.
        auto *b = r.put(new AlphaController, QStringLiteral("other"));
        QVERIFY(a != b);
        QCOMPARE(r.find<AlphaController>(QStringLiteral("other")), b);
    }

    void lazyIsMadeAtFirstLookup()
    {
        auto &r = ControllerRegistry::instance();
        r.lazyPut<BetaController>([] {
            ++g_made;
            return new BetaController;
        });
        r.lazyPut<BetaController>([] {
            ++g_made;
            return new BetaController;
        }); // changes nothing
        QCOMPARE(g_made, 0);
        QVERIFY(r.isRegistered<BetaController>());
        auto *b = r.find<BetaController>();
        QCOMPARE(r.find<BetaController>(), b);
        // Two registrations and two lookups lead to one factory call: the made controller is kept
        // for later lookups.
        QCOMPARE(g_made, 1);
    }

    void unregisteredLookupFails()
    {
        auto &r = ControllerRegistry::instance();
        // The typed lookup throws, while the lookup by class name below logs a warning and returns
        // null, so its callers must check the result.
        QVERIFY_THROWS_EXCEPTION(ControllerRegistry::NotFound, r.find<AlphaController>());
        // The expected warning must be announced before the call that logs it, and the test fails
        // if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("controller not registered"));
        QCOMPARE(r.find(QStringLiteral("AlphaController")), nullptr);
        r.put(new AlphaController);
        QVERIFY(r.remove<AlphaController>());
        // Removal leaves no trace of the entry: the lookup fails as it did before the first
        // registration.
        QVERIFY_THROWS_EXCEPTION(ControllerRegistry::NotFound, r.find<AlphaController>());
    }

    void routeScopedControllersGoWithTheirRoute()
    {
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        auto *before = r.put(new AlphaController); // registered before the route: stays

        // The page registers Alpha again while it is built, and looks Beta up.
        QPointer<BetaController> made;
        // This slot plays the part of the page being built. It runs inside toNamed(), so made is
        // already set when that call returns. A pop builds no page and is skipped.
        auto c = connect(&router, &Router::navigate, this, [&](Router::Op op) {
            if (op == Router::Pop)
                return;
            // Alpha is already registered, so this new instance is dropped and the route does not
            // come to own Alpha. That is why Alpha survives the route's end.
            r.put(new AlphaController);
            // The lookup makes Beta, which belongs to the route because its binding registered it.
            made = r.find<BetaController>();
        });
        QVERIFY(router.toNamed(QStringLiteral("/test/beta")));
        QVERIFY(made);
        QCOMPARE(r.find<AlphaController>(), before);
        QVERIFY(router.back());
        // Deferred deletes wait for the event loop, so they are delivered here by hand; without
        // this made would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(made.isNull());
        QVERIFY(!r.isRegistered<BetaController>());
        QCOMPARE(r.find<AlphaController>(), before);

        // push–pop–push makes a fresh controller
        QVERIFY(router.toNamed(QStringLiteral("/test/beta")));
        QVERIFY(made);
        // One factory call per visit: the second opening registers the factory anew and does not
        // revive the old controller.
        QCOMPARE(g_made, 2);
        // The slot holds references to local variables, but its context object, this, outlives the
        // function. Left connected, it would touch dead variables in the next test.
        disconnect(c);
    }

    // The root view names the page item it takes off: the route's controllers are
    // closed and unregistered at once, deleted only once that item is gone.
    void leavingControllersOutliveTheirPageItem_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("back") << false;
        QTest::newRow("replace") << true;
    }
    void leavingControllersOutliveTheirPageItem()
    {
        QFETCH(bool, replace);
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        QVERIFY(router.toNamed(QStringLiteral("/test/beta")));
        QPointer<BetaController> made = r.find<BetaController>();
        // A plain QObject is enough to stand in for the page item, since only its destruction
        // matters.
        auto *page = new QObject;
        // The page is named while the signal is being handled, before the router call returns.
        // Both ways of leaving, back and replace, take an item off.
        auto c = connect(&router, &Router::navigate, this, [&](Router::Op op) {
            if (op == Router::Pop || op == Router::Replace)
                LeavingPage::instance().set(page);
        });
        QVERIFY(replace ? router.offNamed(QStringLiteral("/test/plain")) : router.back());
        disconnect(c);
        // A new page can register its own Beta from this moment, although the old object is still
        // alive.
        QVERIFY(!r.isRegistered<BetaController>());
        QCOMPARE(g_closed, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The deferred deletes have just been delivered and the controller still exists: it waits
        // for the page, whose bindings may still read it.
        QVERIFY(made);
        delete page;
        // Deleting the page releases the controller, but again through a deferred delete, hence
        // the second delivery.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(made.isNull());
        // The later deletion does not call onClose again.
        QCOMPARE(g_closed, 1);
    }

    void replacingTheStackRemovesEveryRoutesControllers()
    {
        auto &r = ControllerRegistry::instance();
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        QVERIFY(router.toNamed(QStringLiteral("/test/beta")));
        QPointer<BetaController> old = r.find<BetaController>();
        // The new stack's binding registers Beta again: it gets a new one, not the leaving one.
        QVERIFY(router.offAllNamed(QStringLiteral("/test/beta")));
        QPointer<BetaController> fresh = r.find<BetaController>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QVERIFY(fresh);
        // The home page, with its empty name, is replaced as well, so one name is left.
        QCOMPARE(router.names(), QStringList{QStringLiteral("/test/beta")});
        QVERIFY(router.offAllNamed(QStringLiteral("/test/plain")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The plain route has no binding, so nothing registers Beta again and the last one goes
        // with its route.
        QVERIFY(fresh.isNull());
    }

    void navigationModesAndArguments_data()
    {
        // Each step is a short code: "to:" pushes, "off:" replaces the top, "all:" replaces the
        // stack, and "back" pops. The expected stack is listed from the bottom, where "" is the
        // home page.
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("push") << QStringList{"to:/test/plain", "to:/test/beta"}
                              << QStringList{"", "/test/plain", "/test/beta"};
        QTest::newRow("replace") << QStringList{"to:/test/plain", "off:/test/beta"} << QStringList{"", "/test/beta"};
        QTest::newRow("replace all") << QStringList{"to:/test/plain", "to:/test/plain", "all:/test/beta"}
                                     << QStringList{"/test/beta"};
        QTest::newRow("back") << QStringList{"to:/test/plain", "to:/test/beta", "back"}
                              << QStringList{"", "/test/plain"};
        // The bottom page cannot be popped, so the stack keeps at least one page.
        QTest::newRow("back at the first page") << QStringList{"back"} << QStringList{""};
        QTest::newRow("unknown name") << QStringList{"to:/nowhere"} << QStringList{""};
        QTest::newRow("plain route over itself")
            << QStringList{"to:/test/plain", "to:/test/plain"} << QStringList{"", "/test/plain", "/test/plain"};
        QTest::newRow("single: pushed over itself")
            << QStringList{"to:/test/single", "to:/test/single"} << QStringList{"", "/test/single"};
        QTest::newRow("single: replacing itself")
            << QStringList{"to:/test/single", "off:/test/single"} << QStringList{"", "/test/single"};
        // Only the top page counts for the refusal. With another page between them, a second copy
        // may open.
        QTest::newRow("single: over another page")
            << QStringList{"to:/test/single", "to:/test/plain", "to:/test/single"}
            << QStringList{"", "/test/single", "/test/plain", "/test/single"};
        QTest::newRow("single: replacing another page")
            << QStringList{"to:/test/plain", "off:/test/single"} << QStringList{"", "/test/single"};
        // Replacing the whole stack is allowed even when the same route is on top, since the old
        // copy goes away.
        QTest::newRow("single: the whole stack")
            << QStringList{"to:/test/single", "all:/test/single"} << QStringList{"/test/single"};
    }

    void navigationModesAndArguments()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, stack);
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        for (const QString &op : ops) {
            // Takes what follows the first colon. "back" has none and yields an empty name, which
            // its branch does not use.
            const QString name = op.section(QLatin1Char(':'), 1);
            if (op.startsWith("to:"))
                router.toNamed(name);
            else if (op.startsWith("off:"))
                router.offNamed(name);
            else if (op.startsWith("all:"))
                router.offAllNamed(name);
            else
                router.back();
        }
        QCOMPARE(router.names(), stack);
    }

    // A route that may not open over itself: refused, nothing built, the stack as it was.
    void notOverItselfIsRefusedOnTop()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        QVERIFY(router.toNamed(QStringLiteral("/test/single"), {{QStringLiteral("n"), 1}}));
        // Created after the first opening, so it counts only signals from the two refused calls.
        QSignalSpy navigated(&router, &Router::navigate);
        QVERIFY(!router.toNamed(QStringLiteral("/test/single"), {{QStringLiteral("n"), 2}}));
        QVERIFY(!router.offNamed(QStringLiteral("/test/single"), {{QStringLiteral("n"), 3}}));
        QCOMPARE(navigated.count(), 0);
        // Each call passes a different n, so the 1 shows that neither refused call replaced the
        // arguments of the open page.
        QCOMPARE(router.arguments().value(QStringLiteral("n")).toInt(), 1);
        QCOMPARE(router.depth(), 2);
    }

    void unknownNameOpensNoPage()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        QSignalSpy navigated(&router, &Router::navigate);
        QSignalSpy failed(&router, &Router::failed);
        QVERIFY(!router.toNamed(QStringLiteral("/nowhere")));
        QCOMPARE(navigated.count(), 0);
        // An unknown name is reported once through failed and by the false result, with no
        // exception and no navigation.
        QCOMPARE(failed.count(), 1);
    }

    void argumentsTravelWithTheRoute()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        router.toNamed(QStringLiteral("/test/plain"));
        QCOMPARE(router.arguments().value(QStringLiteral("flag")), QVariant(false)); // the route's defaults
        router.toNamed(QStringLiteral("/test/plain"), {{QStringLiteral("flag"), true}});
        // Arguments from the caller override the route's default of the same name for this page
        // only; going back brings up the lower page's own value.
        QCOMPARE(router.arguments().value(QStringLiteral("flag")), QVariant(true));
        router.back();
        QCOMPARE(router.arguments().value(QStringLiteral("flag")), QVariant(false));
    }

    void pushForResult_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<QVariant>("result");
        // Only going back with a value delivers a result. The other endings complete with an
        // invalid QVariant, so the waiting code is not left hanging when its page is replaced or
        // did not open.
        QTest::newRow("back with a result") << "back" << QVariant(QStringLiteral("done"));
        QTest::newRow("back without one") << "back-empty" << QVariant();
        QTest::newRow("replaced") << "off" << QVariant();
        QTest::newRow("stack replaced") << "all" << QVariant();
        QTest::newRow("unknown route") << "unknown" << QVariant();
    }

    void pushForResult()
    {
        QFETCH(QString, close);
        QFETCH(QVariant, result);
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        bool completed = false;
        QVariant got;
        const QString name = close == "unknown" ? QStringLiteral("/nowhere") : QStringLiteral("/test/plain");
        // The coroutine uses the captures stored in the lambda object after it suspends, so the
        // lambda must be a named variable that outlives it, not a temporary called on the spot.
        auto opener = [&]() -> QCoro::Task<> {
            got = co_await router.toNamedForResult(name);
            completed = true;
        };
        // A QCoro task starts at once and runs to its first suspension, so the page is already
        // open when this line ends.
        auto task = opener();
        if (close != "unknown") {
            QVERIFY(!completed);
            // A page pushed on top and closed again does not end the waiting one.
            router.toNamed(QStringLiteral("/test/beta"));
            // This value belongs to the Beta page on top. If results went to whichever caller was
            // waiting, completed would turn true here.
            router.back(QStringLiteral("not mine"));
            QVERIFY(!completed);
        }
        if (close == "back")
            router.back(QStringLiteral("done"));
        else if (close == "back-empty")
            router.back();
        else if (close == "off")
            router.offNamed(QStringLiteral("/test/beta"));
        else if (close == "all")
            router.offAllNamed(QStringLiteral("/test/beta"));
        // The coroutine may resume only from the event loop, so this keeps the loop running until
        // it has finished or the time is up.
        QTRY_VERIFY(completed);
        QCOMPARE(got, result);
    }

    void popUntilStopsAtNameOrBottom_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("popped");
        // The stack is home, plain, beta, beta, plain. The search goes down from the top and stops
        // at the nearer beta, so one page goes.
        QTest::newRow("nearest below") << "/test/beta" << QStringList{"", "/test/plain", "/test/beta", "/test/beta"}
                                       << 1;
        // The current page counts as a match, so nothing is popped.
        QTest::newRow("already current") << "/test/plain"
                                         << QStringList{"", "/test/plain", "/test/beta", "/test/beta", "/test/plain"}
                                         << 0;
        // Without a match the four pages above home go, but home stays.
        QTest::newRow("not on the stack") << "/nowhere" << QStringList{""} << 4;
    }
    void popUntilStopsAtNameOrBottom()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, after);
        QFETCH(int, popped);
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        router.toNamed(QStringLiteral("/test/plain"));
        router.toNamed(QStringLiteral("/test/beta"));
        router.toNamed(QStringLiteral("/test/beta"));
        router.toNamed(QStringLiteral("/test/plain"));
        QCOMPARE(router.popUntil(target), popped);
        QCOMPARE(router.names(), after);
    }

    void pageArgumentsWhileRebuilding()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/home.qml")));
        router.toNamed(QStringLiteral("/test/plain"), {{QStringLiteral("flag"), true}});
        router.toNamed(QStringLiteral("/test/plain"), {{QStringLiteral("flag"), false}});
        QCOMPARE(router.pageArguments().value(QStringLiteral("flag")), QVariant(false));
        // Indexes count from the bottom with home at 0, so 1 is the first plain page, opened with
        // flag true. A page rebuilt lower in the stack thus reads its own arguments and not those
        // of the top page.
        router.setBuildingIndex(1);
        QCOMPARE(router.pageArguments().value(QStringLiteral("flag")), QVariant(true));
        // -1 ends the rebuilding, and pageArguments() follows the top page again.
        router.setBuildingIndex(-1);
        QCOMPARE(router.pageArguments().value(QStringLiteral("flag")), QVariant(false));
    }

    // The test routes above do not include this name, so finding it shows that the table also
    // holds the program's own routes.
    void splashRouteExists() { QVERIFY(RouteTable::instance().find(QStringLiteral("/Splash"))); }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Runs under QCoreApplication, without a window system; where a page is needed, the tests play its
// part by listening to navigate.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
