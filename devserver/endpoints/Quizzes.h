#pragma once

#include "DevServer.h"

namespace devserver {
// A lecture's quiz card ("quizzes" of "lecture/<id>") with the asking user's
// progress: the current attempt, its answered questions and the last mark.
QJsonObject quizCard(DevServer &s, const Request &r, int quizId);
}
