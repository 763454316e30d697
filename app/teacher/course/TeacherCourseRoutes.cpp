/*
 * Declares the routes of the course tree's pages, tying each route name to a QML page of one
 * module and, where needed, a binding. The lecture page takes the element controller's own
 * binding, and the PDF page carries an empty one.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"

namespace {
// `file` is the path inside the module, folder included, such as "tree/DetailsCourse.qml".
QUrl treePage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Teacher.Course"), QLatin1String(file)); }
} // namespace

// A card opens its page with the teacher home's lists registered, which the tree's changes refresh.
PEXA_ROUTES(RouteDef{routes::detailsCourse, treePage("tree/DetailsCourse.qml"), teachercourse::homeListsBinding, {}},
            RouteDef{
                routes::detailsSubCourse, treePage("tree/DetailsSubCourse.qml"), teachercourse::homeListsBinding, {}},
            RouteDef{routes::currentCourses, treePage("tree/CurrentCourses.qml"), teachercourse::homeListsBinding, {}},
            RouteDef{routes::detailsLecture,
                     treePage("lecture/DetailsLecture.qml"),
                     ManagerInnerElementLectureControllerBinding::lecturePage,
                     {}},
            RouteDef{routes::viewPdf, treePage("lecture/ViewPdf.qml"), {}, {}})
