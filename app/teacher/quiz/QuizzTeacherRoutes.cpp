#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherController.h"

// The quiz page, whose route registers the quiz controller, and the two
// question forms opened over it.
PEXA_ROUTES(RouteDef{routes::newQuizzes,
                     RouteTable::page(QuizzPages::kModule, QStringLiteral("NewQuizzes.qml")),
                     QuizzTeacherControllerBinding::dependencies,
                     {}},
            RouteDef{routes::chooseTheAnswerQuestion,
                     RouteTable::page(QuizzPages::kModule, QStringLiteral("ChooseTheAnswerQuestion.qml")),
                     {},
                     {}},
            RouteDef{routes::rightAndWrongQuestion,
                     RouteTable::page(QuizzPages::kModule, QStringLiteral("RightAndWrongQuestion.qml")),
                     {},
                     {}})
