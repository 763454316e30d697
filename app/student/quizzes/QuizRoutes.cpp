#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// No quiz page is opened over one of its own kind: the next question shows in
// the same quiz page, and a review page reached twice is not stacked.
namespace {
RouteDef quizPage(QLatin1StringView name, const char *file)
{
    return RouteDef{name, RouteTable::page(QStringLiteral("Pexa.Student.Quizzes"), QString::fromLatin1(file)), {}, {},
                    true};
}
} // namespace

PEXA_ROUTES(quizPage(routes::quizzScreen, "QuizzScreen.qml"), quizPage(routes::watchVideoScreen, "WatchVideoScreen.qml"),
            quizPage(routes::attemptScreen, "AttemptScreen.qml"),
            quizPage(routes::reviewAttemptQuestions, "ReviewAttemptQuestions.qml"),
            quizPage(routes::reviewQuestionScreen, "ReviewQuestionScreen.qml"),
            quizPage(routes::passQuizze, "FinalScoreScreen.qml"), quizPage(routes::myWeaknessScreen, "MyWeaknessScreen.qml"))
