#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The teacher home's yearly chart in a host of its own, over the stand-in's
// demo teacher: 2023 is 3 3 9 1 | 5 0 12 7 | 20 35 28 41, 2024 ends with a
// month of 250,000.
class TestChartWidget : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QPointer<HomeTeacherController> m_home;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    int window() const { return item("chartWidget")->property("window").toInt(); }
    QString year() const { return item("chartYear")->property("text").toString(); }
    QStringList texts(const char *name) const
    {
        QStringList out;
        for (QQuickItem *label : shownItemsNamed(m_page.root(), name))
            out << label->property("text").toString();
        return out;
    }
    QStringList months(std::initializer_list<const char *> keys) const
    {
        QStringList out;
        for (const char *k : keys)
            out << translate(QLatin1String(k));
        return out;
    }
    void loaded() { QTRY_VERIFY(!m_home->isLoadingChart() && item("chartPanel")->isVisible()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        m_home = ControllerRegistry::instance().ensure<HomeTeacherController>();
        QVERIFY(m_page.showPage({"Pexa.Teacher.Home"}, R"(
Rectangle {
    color: Theme.pageGround
    ChartWidget {
        x: 40
        y: 40
        width: parent.width - 80
    }
})"));
        QVERIFY(item("chartLoader")->isVisible());
        m_home->loadChart(2023);
        loaded();
    }
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    // The header: "Chart" on the reading side, the arrows at the other end left to right.
    void header()
    {
        const QRectF title = PageHarness::sceneRect(item("chartTitle"));
        const QRectF back = PageHarness::sceneRect(item("chartBack"));
        const QRectF yearText = PageHarness::sceneRect(item("chartYear"));
        const QRectF forward = PageHarness::sceneRect(item("chartForward"));
        QVERIFY(back.right() <= yearText.left() && yearText.right() + 8 <= forward.left());
        if (PageHarness::lang() == QLatin1String("ar"))
            QVERIFY(forward.right() < title.left());
        else
            QVERIFY(title.right() < back.left());
        QCOMPARE(year(), "2023");
        m_page.verifyNamedControls();
    }

    // Window 0, then 2 of 2023 and on to 2024 and back: the months step without
    // a request, the years with one, and each new year starts at January.
    void arrowsStepWindowsAndYears()
    {
        QCOMPARE(texts("chartBottomLabel"), months({"JAN", "FEB", "MAR", "APR", "MAY"}));
        QCOMPARE(texts("chartLeftLabel"), (QStringList{"1", "3", "9"}));
        m_page.shot("chart-window0");
        m_page.click(item("chartBack"));
        QCOMPARE(window(), 0);
        QCOMPARE(f.queriesOf("teacher/home"), QStringList{"year=2023"});

        m_page.click(item("chartForward"));
        QCOMPARE(window(), 1);
        QCOMPARE(texts("chartLeftLabel"), (QStringList{"0.0", "5.0", "7.0", "12.0"}));
        m_page.click(item("chartForward"));
        QCOMPARE(window(), 2);
        QCOMPARE(texts("chartBottomLabel"), months({"SEP", "OCT", "NOV", "DEC"}));
        m_page.shot("chart-window2");
        QCOMPARE(f.queriesOf("teacher/home"), QStringList{"year=2023"});

        // The loader stands in for the panel while the year loads.
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/home"}, {"own_reply", true}, {"delay_ms", 1500}}));
        m_page.click(item("chartForward"));
        QTRY_VERIFY(item("chartLoader")->isVisible());
        QVERIFY(!item("chartPanel")->isVisible());
        QCOMPARE(year(), "2024");
        loaded();
        QCOMPARE(window(), 0);
        QCOMPARE(f.queriesOf("teacher/home"), (QStringList{"year=2023", "year=2024"}));

        m_page.click(item("chartForward"));
        m_page.click(item("chartForward"));
        // The large month: four labels, not one per whole value up to it.
        QCOMPARE(texts("chartLeftLabel"), (QStringList{"0.0", "60.0", "80.0", "250000.0"}));

        m_page.click(item("chartBack"));
        m_page.click(item("chartBack"));
        QCOMPARE(window(), 0);
        m_page.click(item("chartBack"));
        loaded();
        QCOMPARE(year(), "2023");
        QCOMPARE(window(), 0);
        QCOMPARE(f.queriesOf("teacher/home"), (QStringList{"year=2023", "year=2024", "year=2023"}));
    }

    // Space on a focused arrow acts as a tap does.
    void keyboard()
    {
        QQuickItem *forward = item("chartForward");
        forward->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Space);
        QCOMPARE(window(), 1);
    }

    // A year that does not come keeps the figures held under their own year, told once.
    void failedYear()
    {
        QVERIFY(f.failAlways("teacher/home", QJsonObject{{"drop", true}}));
        m_page.click(item("chartForward"));
        m_page.click(item("chartForward"));
        m_page.click(item("chartForward"));
        loaded();
        QCOMPARE(year(), "2023");
        QCOMPARE(texts("chartLeftLabel"), (QStringList{"1", "3", "9"}));
        QCOMPARE(f.shown().size(), 1);
    }
};

QTEST_MAIN(TestChartWidget)
#include "tst_chartwidget.moc"
