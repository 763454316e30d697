#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/quiz/QuizzTeacherController.h"

// The quiz route registers its controller; until the quiz page is built the
// route shows the placeholder naming it.
PEXA_ROUTES(RouteDef{routes::newQuizzes,
                     RouteTable::page(QStringLiteral("core/startup/RoutePlaceholder.qml")),
                     QuizzTeacherControllerBinding::dependencies,
                     {}})
