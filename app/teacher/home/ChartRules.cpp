/*
 * Turns monthly figures into what QML draws. layout() picks a window of months, then places its
 * curve and its labels with the same toPlot(), so the two stay aligned; forward() and back() work
 * out where the arrows lead. The functions in the namespace keep no state, and ChartRules wraps
 * their results as maps.
 */
#include "teacher/home/ChartRules.h"

#include <algorithm>
#include <array>

namespace chart {

Window window(const QList<qint64> &figures, int index)
{
    Window w;
    w.index = std::clamp(index, 0, kWindows - 1);
    // Index 1 starts at month 4 and covers months 4 to 7, with an x range of 4 to 8.
    const int first = w.index * kMonthsShown;
    for (int month = first; month < first + kMonthsShown; ++month)
        w.points.append(QPointF(month, month < figures.size() ? double(figures.at(month)) : 0.0));
    w.x = {double(first), double(first + kMonthsShown)};
    const auto [low, high] = std::minmax_element(w.points.cbegin(), w.points.cend(),
                                                 [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    w.y = {low->y(), high->y()};
    // An empty range has no scale: the line sits at mid-height.
    if (w.y.min == w.y.max)
        w.y = {w.y.min - 1, w.y.max + 1};
    return w;
}

QList<Segment> curve(const QList<QPointF> &points, double smoothness)
{
    QList<Segment> out;
    const qsizetype n = points.size();
    // The tangent at point i, one-sided at the ends.
    auto tangent = [&](qsizetype i) {
        // At an end the missing neighbour is the point itself, which leaves half the step to the
        // other one. For (0, 0), (1, 10), (2, 20) and 0.35 the tangents are (0.175, 1.75) at the
        // first point and (0.35, 3.5) at the second, so the first segment's controls are (0.175,
        // 1.75) and (0.65, 6.5).
        const QPointF &before = points.at(std::max<qsizetype>(i - 1, 0));
        const QPointF &after = points.at(std::min(i + 1, n - 1));
        return (after - before) / 2.0 * smoothness;
    };
    for (qsizetype i = 0; i + 1 < n; ++i)
        out.append({points.at(i) + tangent(i), points.at(i + 1) - tangent(i + 1), points.at(i + 1)});
    return out;
}

QPointF toPlot(const Window &w, QPointF point, QSizeF size)
{
    // Neither range may be empty, or this divides by zero; window() sees to that. With x from 4 to
    // 8 and a width of 400, month 5 lands at 100.
    return {(point.x() - w.x.min) / (w.x.max - w.x.min) * size.width(),
            size.height() - (point.y() - w.y.min) / (w.y.max - w.y.min) * size.height()};
}

QString svgPath(const Window &w, QSizeF size, bool area)
{
    if (w.points.isEmpty())
        return {};
    auto xy = [&](QPointF p) {
        const QPointF at = toPlot(w, p, size);
        return QString::number(at.x(), 'f', 2) + QLatin1Char(' ') + QString::number(at.y(), 'f', 2);
    };
    QString d = QStringLiteral("M ") + xy(w.points.first());
    for (const Segment &s : curve(w.points))
        d += QStringLiteral(" C ") + xy(s.c1) + QLatin1Char(' ') + xy(s.c2) + QLatin1Char(' ') + xy(s.to);
    if (area) {
        const QString bottom = QString::number(size.height(), 'f', 2);
        // Down from the last point to the bottom, back to below the first point, then closed. In
        // window 0 at width 400 the last point is at 300, so the fill ends there.
        d += QStringLiteral(" L %1 %2 L %3 %2 Z")
                 .arg(QString::number(toPlot(w, w.points.last(), size).x(), 'f', 2), bottom,
                      QString::number(toPlot(w, w.points.first(), size).x(), 'f', 2));
    }
    return d;
}

QString monthKey(int x)
{
    static const std::array<const char *, 12> keys{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (x < 0 || x >= int(keys.size()))
        return {};
    return QLatin1String(keys.at(size_t(x)));
}

QList<Label> leftLabels(const Window &w)
{
    QList<double> values;
    for (const QPointF &p : w.points)
        if (!values.contains(p.y()))
            values.append(p.y());
    std::sort(values.begin(), values.end());
    QList<Label> out;
    for (const double v : std::as_const(values))
        out.append({v, w.index == 0 ? QString::number(qint64(v)) : QString::number(v, 'f', 1)});
    return out;
}

Step forward(int window, int year)
{
    if (window < kWindows - 1)
        return {window + 1, std::nullopt};
    // From window 2 of 2024 this gives window 0 and a load of 2025.
    return {0, year + 1};
}

std::optional<Step> back(int window, int year)
{
    if (window > 0)
        return Step{window - 1, std::nullopt};
    if (year <= kFirstYear)
        return std::nullopt;
    // A year back also opens on window 0: from window 0 of 2024 to window 0 of 2023.
    return Step{0, year - 1};
}
} // namespace chart

namespace {
QVariantMap stepMap(const chart::Step &s)
{
    QVariantMap out{{"window", s.window}};
    if (s.load)
        out.insert("year", *s.load);
    return out;
}
} // namespace

QVariantMap ChartRules::layout(const QVariantList &figures, int index, double width, double height)
{
    QList<qint64> values;
    values.reserve(figures.size());
    for (const QVariant &f : figures)
        values.append(f.toLongLong());
    const chart::Window w = chart::window(values, index);
    const QSizeF size(std::max(width, 1.0), std::max(height, 1.0));

    QVariantList left;
    for (const chart::Label &l : chart::leftLabels(w))
        left.append(QVariantMap{{"y", chart::toPlot(w, {w.x.min, l.value}, size).y()}, {"text", l.text}});
    QVariantList bottom;
    // Both edges are labelled, so four months give five labels: window 0 runs from JAN to MAY, and
    // window 2 ends at 12, whose key is empty.
    for (int x = int(w.x.min); x <= int(w.x.max); ++x)
        bottom.append(
            QVariantMap{{"x", chart::toPlot(w, {double(x), w.y.min}, size).x()}, {"key", chart::monthKey(x)}});
    return {{"line", chart::svgPath(w, size, false)},
            {"area", chart::svgPath(w, size, true)},
            {"left", left},
            {"bottom", bottom}};
}

QVariantMap ChartRules::forward(int window, int year) { return stepMap(chart::forward(window, year)); }

QVariantMap ChartRules::back(int window, int year)
{
    const auto s = chart::back(window, year);
    return s ? stepMap(*s) : QVariantMap{};
}
