#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the quizzes module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace QuizzesPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Quizzes");
inline const QString kStartQuizDialog = RouteTable::address(kModule, "StartQuizzDialog");
inline const QString kInfoDialog = RouteTable::address(kModule, "QuizzInfoDialog");
}
