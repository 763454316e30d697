/*
 * Defines the "pexa.teacher.quiz" logging category, which Qt's logging rules can switch.
 */
#include "teacher/quiz/QuizzTeacherLog.h"

Q_LOGGING_CATEGORY(lcQuizAuthor, "pexa.teacher.quiz")
