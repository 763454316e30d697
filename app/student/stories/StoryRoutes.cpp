/*
 * Registers the two story page routes, plain and teacher, each on its own QML file from one shared
 * module.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl page(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Student.Stories"), QLatin1String(file)); }
} // namespace

PEXA_ROUTES(RouteDef{routes::storyPageView, page("StoryPageView.qml"), {}, {}},
            RouteDef{routes::storyPageViewTeacher, page("StoryPageViewTeacher.qml"), {}, {}})
