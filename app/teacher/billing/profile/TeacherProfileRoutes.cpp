#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/billing/profile/ProfileTeacherController.h"

namespace {
QUrl page(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Teacher.Billing"), QLatin1String(file)); }
} // namespace

PEXA_ROUTES(
    // The profile page registers the profile controller; a page pushed after a save finds the same one.
    RouteDef{routes::teacherDetailsPage,
             page("profile/TeacherDetailsPage.qml"),
             ProfileTeacherControllerBinding::dependencies,
             {}},
    // Opened from the profile page only, so the controller is there.
    RouteDef{routes::editProfileTeacher, page("profile/EditProfileTeacher.qml"), {}, {}})
