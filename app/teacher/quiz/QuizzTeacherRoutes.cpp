#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherController.h"

// The quiz page; its route registers the quiz controller.
PEXA_ROUTES(RouteDef{routes::newQuizzes,
                     RouteTable::page(QuizzPages::kModule, QStringLiteral("NewQuizzes.qml")),
                     QuizzTeacherControllerBinding::dependencies,
                     {}})
