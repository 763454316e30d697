#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// The quiz page is never opened over itself: the next question shows in the same page.
// Nor is the explanation video page.
PEXA_ROUTES(RouteDef{routes::quizzScreen,
                     RouteTable::page(QStringLiteral("Pexa.Student.Quizzes"), QStringLiteral("QuizzScreen.qml")),
                     {},
                     {},
                     true},
            RouteDef{routes::watchVideoScreen,
                     RouteTable::page(QStringLiteral("Pexa.Student.Quizzes"), QStringLiteral("WatchVideoScreen.qml")),
                     {},
                     {},
                     true})
