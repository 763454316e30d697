/*
 * Checks how a year's monthly figures become a chart shown four months at a time. chart::window()
 * picks the points and axis ranges, from which the labels and the smoothed curve are derived,
 * while forward() and back() choose the next window and say when another year must be loaded.
 * Window n starts at month index 4n, counted from 0 for January. The functions of ChartRules,
 * which return maps, are checked against the same expectations.
 */
#include "teacher/home/ChartRules.h"

#include <QtTest>

namespace {
// Keeps the order in which the labels are returned, so the tables also fix that order, lowest
// figure first.
QStringList leftTexts(const chart::Window &w)
{
    QStringList out;
    for (const chart::Label &l : chart::leftLabels(w))
        out << l.text;
    return out;
}
QStringList bottomKeys(const chart::Window &w)
{
    QStringList out;
    // Both ends are included, so a window of four points gives five keys: x from 0 to 4 reads JAN
    // to MAY.
    for (int x = int(w.x.min); x <= int(w.x.max); ++x)
        out << chart::monthKey(x);
    return out;
}
} // namespace

// The yearly chart's windows, labels and arrows.
class TestChartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows_data()
    {
        QTest::addColumn<QList<qint64>>("figures");
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<double>>("ys"); // the four points' figures
        QTest::addColumn<double>("yMin");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("bottom");
        const QList<qint64> year{3, 3, 9, 1, 5, 0, 12, 7, 20, 35, 28, 41};
        // The figures 3, 3, 9, 1 give the range 1 to 9 and three labels, because the repeated 3 is
        // labelled once.
        QTest::newRow("window 0: repeats, whole labels, MAY at the right edge")
            << year << 0 << QList<double>{3, 3, 9, 1} << 1.0 << 9.0 << QStringList{"1", "3", "9"}
            << QStringList{"JAN", "FEB", "MAR", "APR", "MAY"};
        QTest::newRow("window 1: a zero, one decimal")
            << year << 1 << QList<double>{5, 0, 12, 7} << 0.0 << 12.0 << QStringList{"0.0", "5.0", "7.0", "12.0"}
            << QStringList{"MAY", "JUN", "JUL", "AUG", "SEP"};
        // The x range runs from 8 to 12, and index 12 lies past December, so its key is empty.
        QTest::newRow("window 2: nothing at 12")
            << year << 2 << QList<double>{20, 35, 28, 41} << 20.0 << 41.0 << QStringList{"20.0", "28.0", "35.0", "41.0"}
            << QStringList{"SEP", "OCT", "NOV", "DEC", ""};
        QTest::newRow("a large month: four labels, not one per whole value")
            << QList<qint64>{12, 20, 15, 26, 30, 30, 22, 40, 0, 60, 250000, 80} << 2 << QList<double>{0, 60, 250000, 80}
            << 0.0 << 250000.0 << QStringList{"0.0", "60.0", "80.0", "250000.0"}
            << QStringList{"SEP", "OCT", "NOV", "DEC", ""};
        // Four times 7 would give a range of no height, so it is widened by one either way, to 6
        // and 8. The label still names the figure alone.
        QTest::newRow("equal figures: one either side, one label")
            << QList<qint64>{7, 7, 7, 7} << 0 << QList<double>{7, 7, 7, 7} << 6.0 << 8.0 << QStringList{"7"}
            << QStringList{"JAN", "FEB", "MAR", "APR", "MAY"};
        QTest::newRow("a short chart: the missing months are 0")
            << QList<qint64>{4, 2} << 0 << QList<double>{4, 2, 0, 0} << 0.0 << 4.0 << QStringList{"0", "2", "4"}
            << QStringList{"JAN", "FEB", "MAR", "APR", "MAY"};
        // With an empty list the zeros are equal figures too, hence the range from -1 to 1.
        QTest::newRow("no chart at all: zeros at mid-height")
            << QList<qint64>{} << 1 << QList<double>{0, 0, 0, 0} << -1.0 << 1.0 << QStringList{"0.0"}
            << QStringList{"MAY", "JUN", "JUL", "AUG", "SEP"};
    }
    void windows()
    {
        QFETCH(QList<qint64>, figures);
        QFETCH(int, window);
        QFETCH(QList<double>, ys);
        const chart::Window w = chart::window(figures, window);
        QCOMPARE(w.points.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // The x values count months through the year, not within the window: window 2 has its
            // points at 8, 9, 10 and 11.
            QCOMPARE(w.points.at(i).x(), double(4 * window + i));
            QCOMPARE(w.points.at(i).y(), ys.at(i));
        }
        QCOMPARE(w.x.min, double(4 * window));
        QCOMPARE(w.x.max, double(4 * window + 4));
        // QTEST fetches the named column itself, which is why these four have no QFETCH above.
        QTEST(w.y.min, "yMin");
        QTEST(w.y.max, "yMax");
        QTEST(leftTexts(w), "left");
        QTEST(bottomKeys(w), "bottom");
    }

    void arrows_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("shows"); // -1: the arrow does nothing
        QTest::addColumn<int>("loads"); // 0: no request
        QTest::newRow("forward in window 0") << true << 0 << 2023 << 1 << 0;
        QTest::newRow("forward in window 1") << true << 1 << 2023 << 2 << 0;
        // Window 2 is the last of a year, so the step goes to window 0 and asks for the year
        // after.
        QTest::newRow("forward in window 2 of 2023: January of 2024") << true << 2 << 2023 << 0 << 2024;
        QTest::newRow("forward has no last year") << true << 2 << 2040 << 0 << 2041;
        QTest::newRow("back in window 2") << false << 2 << 2023 << 1 << 0;
        QTest::newRow("back in window 1") << false << 1 << 2024 << 0 << 0;
        // The arrows stop at the start of 2023, the first year; the 2040 row shows that there is
        // no such limit forward.
        QTest::newRow("back in window 0 of 2023: nothing") << false << 0 << 2023 << -1 << 0;
        QTest::newRow("back in window 0 of 2024: January of 2023") << false << 0 << 2024 << 0 << 2023;
    }
    void arrows()
    {
        QFETCH(bool, forward);
        QFETCH(int, window);
        QFETCH(int, year);
        QFETCH(int, shows);
        QFETCH(int, loads);
        // The wrapping gives both branches the same optional type.
        const std::optional<chart::Step> s =
            forward ? std::optional(chart::forward(window, year)) : chart::back(window, year);
        QCOMPARE(s.has_value(), shows >= 0);
        // With no step there is nothing more to compare, and the map for this case is not checked.
        if (!s)
            return;
        QCOMPARE(s->window, shows);
        QCOMPARE(s->load.value_or(0), loads);
        // The map QML reads says the same.
        const QVariantMap m = forward ? ChartRules::forward(window, year) : ChartRules::back(window, year);
        QCOMPARE(m.value("window").toInt(), shows);
        QCOMPARE(m.value("year").toInt(), loads);
    }

    // The curve runs through the four points with the tangents of their neighbours,
    // and the layout places the labels where the points are.
    void curveAndLayout()
    {
        const chart::Window w = chart::window({5, 0, 12, 7}, 0);
        const QList<chart::Segment> c = chart::curve(w.points);
        // Four points are joined by three segments, with the end of segment i at point i + 1.
        QCOMPARE(c.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.at(i).to, w.points.at(i + 1));
        // At (1, 0) the tangent follows (0, 5) → (2, 12), scaled by the smoothness.
        const QPointF tangent = (w.points.at(2) - w.points.at(0)) / 2.0 * chart::kSmoothness;
        // From (0, 5) to (2, 12) is (2, 7), so the tangent is (1, 3.5) before smoothing. The
        // control points lie on opposite sides of (1, 0) along it, so the curve passes through
        // without a corner.
        QCOMPARE(c.at(0).c2, w.points.at(1) - tangent);
        QCOMPARE(c.at(1).c1, w.points.at(1) + tangent);
        // The ends take the one neighbour they have.
        QCOMPARE(c.at(0).c1, w.points.at(0) + (w.points.at(1) - w.points.at(0)) / 2.0 * chart::kSmoothness);

        const QVariantMap layout = ChartRules::layout({5, 0, 12, 7}, 0, 400, 120);
        // The range 0 to 12 fills a height of 120 with y growing downwards, so the figure 5 lies
        // at 120 - 50 = 70.
        QVERIFY(layout.value("line").toString().startsWith("M 0.00 70.00 C "));
        // Each month is 400 / 4 = 100 wide. The fourth point is at 300, so the area closes there
        // and not at the right edge.
        QVERIFY(layout.value("area").toString().endsWith(" L 300.00 120.00 L 0.00 120.00 Z"));
        QCOMPARE(layout.value("left").toList().constFirst().toMap().value("y").toDouble(), 120.0); // 0: the bottom
        QCOMPARE(layout.value("left").toList().constLast().toMap().value("y").toDouble(), 0.0);    // 12: the top
        const QVariantList bottom = layout.value("bottom").toList();
        QCOMPARE(bottom.size(), 5);
        QCOMPARE(bottom.constLast().toMap().value("x").toDouble(), 400.0);
        QCOMPARE(bottom.constLast().toMap().value("key").toString(), "MAY");
    }
};

// The chart geometry is computed without a window, so a core application is enough.
QTEST_GUILESS_MAIN(TestChartRules)
#include "tst_chartrules.moc"
