/*
 * Declares the teacher home's routes and, while static objects are initialised, installs two sets
 * of callbacks for the course code: one reaches the home's lists, the other offers the class
 * form's courses and rooms. A callback that needs a controller looks it up in the registry at each
 * call, so no pointer is kept here and a controller may come or go between calls.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "student/search/SearchController.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"

namespace {
QUrl page(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Teacher.Home"), QLatin1String(file)); }
} // namespace

PEXA_ROUTES(
    RouteDef{routes::homePageTeacher, page("HomePageTeacher.qml"), HomeTeacherControllerBinding::dependencies, {}},
    RouteDef{routes::seeAllTeacher, page("SeeAllTeacher.qml"), HomeTeacherControllerBinding::dependencies, {}},
    // The teacher's search; its tabs use the controller the search page registered.
    RouteDef{
        routes::searchTeacherPage, page("search/SearchTeacherPage.qml"), SearchControllerBinding::dependencies, {}},
    RouteDef{routes::searchAdvTeacher, page("search/SearchAdvTeacher.qml"), {}, {}},
    // The class form and details share the class controller; the members page uses the details' one.
    RouteDef{routes::newActiveCourse,
             page("activeclass/NewActiveCourse.qml"),
             ActiveClassControllerBinding::dependencies,
             {}},
    RouteDef{routes::activeClassDetails,
             page("activeclass/ActiveClassDetails.qml"),
             ActiveClassControllerBinding::dependencies,
             {}},
    RouteDef{routes::activeClassMembers, page("activeclass/ActiveClassMembers.qml"), {}, {}})

// The course tree refreshes the home's lists through the home's controller.
namespace {
// The constant exists for its initialiser: the lambda runs once as the program starts, and the
// returned true only gives the constant a value.
[[maybe_unused]] const bool kHomeListsInstalled = [] {
    // The first callback finds the home's controller or gives null; the second registers it.
    teachercourse::setHomeLists(
        {[]() -> TeacherHomeLists * { return ControllerRegistry::instance().findOrNull<HomeTeacherController>(); },
         [] { HomeTeacherControllerBinding::dependencies(); }});
    return true;
}();
} // namespace

// The category sheet's course and room choices are the class form's.
namespace {
[[maybe_unused]] const bool kClassChoicesInstalled = [] {
    courseform::setClassChoices(
        {[](int type) {
             QList<ChoiceRow> rows;
             const auto *classes = ControllerRegistry::instance().findOrNull<ActiveClassController>();
             if (!classes)
                 return rows;
             // Type 3 lists courses, with no capacity or description, and type 4 lists rooms;
             // another type gives no rows.
             if (type == 3)
                 for (const auto &c : classes->activeClassLists().courses)
                     rows.append(ChoiceRow{c.id, c.name.translated(), std::nullopt, std::nullopt});
             else if (type == 4)
                 for (const auto &r : classes->activeClassLists().rooms)
                     rows.append(ChoiceRow{r.id, r.name, r.capacity, r.description});
             return rows;
         },
         [](int type, int row) {
             auto *classes = ControllerRegistry::instance().findOrNull<ActiveClassController>();
             if (!classes)
                 return;
             // `row` counts in the order the first callback listed the choices, so both must walk
             // the same lists unsorted and unfiltered. A row past the end changes nothing.
             const auto &lists = classes->activeClassLists();
             if (type == 3 && row < lists.courses.size()) {
                 // Name and id have to come from the same row; a missing id is set as 0.
                 classes->setCourseName(lists.courses.at(row).name.translated());
                 classes->setCourseId(int(lists.courses.at(row).id.value_or(0)));
             } else if (type == 4 && row < lists.rooms.size()) {
                 classes->setRoomID(int(lists.rooms.at(row).id.value_or(0)));
             }
         }});
    return true;
}();
} // namespace
