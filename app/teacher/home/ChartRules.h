#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The yearly chart: twelve monthly figures shown four months at a time (window 0:
// January to April, 1: May to August, 2: September to December), and the arrows
// that step through the windows and the years.
namespace chart {
inline constexpr int kWindows = 3;
inline constexpr int kMonthsShown = 4;
// The first year the chart offers.
inline constexpr int kFirstYear = 2023;
inline constexpr double kSmoothness = 0.35;

struct Range
{
    double min = 0;
    double max = 0;
};

struct Window
{
    int index = 0;
    // (month, figure) of the window's four months.
    QList<QPointF> points;
    // The last point stands one unit before the right edge.
    Range x;
    // The smallest to the largest figure; four equal figures get one either side.
    Range y;
};

// Window `index` (0 … 2) of `figures`; a month the list does not reach counts 0.
Window window(const QList<qint64> &figures, int index);

// One cubic segment of the curve, from the end of the one before.
struct Segment
{
    QPointF c1;
    QPointF c2;
    QPointF to;
};
// The smoothed curve through `points`: Catmull–Rom tangents scaled by `smoothness`.
QList<Segment> curve(const QList<QPointF> &points, double smoothness = kSmoothness);

// A point of the window in a plot of `size` (y grows downwards).
QPointF toPlot(const Window &w, QPointF point, QSizeF size);
// The curve as an SVG path in a plot of `size`; `area` closes it along the bottom edge.
QString svgPath(const Window &w, QSizeF size, bool area);

// The bottom label's text key of month `x` ("JAN" … "DEC"); empty for any other value.
QString monthKey(int x);

struct Label
{
    double value = 0;
    QString text;
};
// The left labels: one per distinct figure of the window, smallest first; whole
// numbers in window 0, one decimal in windows 1 and 2.
QList<Label> leftLabels(const Window &w);

// What an arrow does: the window to show and the year to load, if any.
struct Step
{
    int window = 0;
    std::optional<int> load;
};
Step forward(int window, int year);
// Nothing in window 0 of the first year.
std::optional<Step> back(int window, int year);
} // namespace chart

// The chart's rules for QML.
class ChartRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChartRules(QObject *parent = nullptr) : QObject(parent) {}

    // Window `index` of `figures` in a plot of `width` × `height`: `line` and
    // `area` (SVG paths), `left` [{y, text}] and `bottom` [{x, key}] (an empty
    // key where a whole value has no month).
    Q_INVOKABLE static QVariantMap layout(const QVariantList &figures, int index, double width, double height);
    // {window, year}: `year` only when a year is to be loaded.
    Q_INVOKABLE static QVariantMap forward(int window, int year);
    // As forward; empty when the arrow does nothing.
    Q_INVOKABLE static QVariantMap back(int window, int year);
};
