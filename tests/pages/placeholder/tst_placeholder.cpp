#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/utils/Language.h"

#include <QQuickItem>
#include <QtTest>

// The page that stands for a route without a page of its own: its name and a way back.
// Every route of the program has its page, so the test registers one of its own.
namespace {
constexpr QLatin1StringView kProbe{"/PlaceholderProbe"};
PEXA_ROUTES(RouteDef{kProbe, RouteTable::page(QStringLiteral("core/startup/RoutePlaceholder.qml")), {}, {}, false})
} // namespace

class TestPlaceholder : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    // The route on the stack, then its page built as the root view builds it.
    void open(QLatin1StringView route, bool over)
    {
        Router::instance().reset();
        if (over) {
            Router::instance().toNamed(routes::home);
            Router::instance().toNamed(route);
        } else {
            Router::instance().offAllNamed(route);
        }
        const RouteDef *def = RouteTable::instance().find(QString(route));
        QVERIFY(def);
        QVERIFY(m_page.showPage(def->page));
        QTRY_VERIFY(m_page.loaded("pageLoader"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
    }
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    void wayBack_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("escape"); // or the arrow
        QTest::newRow("Escape") << QString(kProbe) << true;
        QTest::newRow("the arrow") << QString(kProbe) << false;
    }
    void wayBack()
    {
        QFETCH(QString, route);
        QFETCH(bool, escape);
        const QByteArray name = route.toLatin1();
        open(QLatin1StringView(name), true);
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(shown(item("placeholderAppBar")));
        QVERIFY(shown(item("placeholderBack")));
        QCOMPARE(item("placeholderName")->property("text").toString(), route);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        if (escape)
            m_page.press(Qt::Key_Escape);
        else
            m_page.click(item("placeholderBack"));
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(Router::instance().current(), QString(routes::home));
    }
};

QTEST_MAIN(TestPlaceholder)
#include "tst_placeholder.moc"
