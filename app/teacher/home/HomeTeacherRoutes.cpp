#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"

namespace {
QUrl page(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Teacher.Home"), QLatin1String(file)); }
// The active class pages are not built yet: their placeholder, with the class controller.
RouteDef activeClassPlaceholder(QLatin1StringView name)
{
    return RouteDef{name,
                    RouteTable::page(QStringLiteral("core/startup/RoutePlaceholder.qml")),
                    ActiveClassControllerBinding::dependencies,
                    {}};
}
} // namespace

PEXA_ROUTES(
    RouteDef{routes::homePageTeacher, page("HomePageTeacher.qml"), HomeTeacherControllerBinding::dependencies, {}},
    RouteDef{routes::seeAllTeacher, page("SeeAllTeacher.qml"), HomeTeacherControllerBinding::dependencies, {}},
    activeClassPlaceholder(routes::newActiveCourse), activeClassPlaceholder(routes::activeClassDetails))

// The course tree refreshes the home's lists through the home's controller.
namespace {
[[maybe_unused]] const bool kHomeListsInstalled = [] {
    teachercourse::setHomeLists(
        {[]() -> TeacherHomeLists * { return ControllerRegistry::instance().findOrNull<HomeTeacherController>(); },
         [] { HomeTeacherControllerBinding::dependencies(); }});
    return true;
}();
} // namespace
