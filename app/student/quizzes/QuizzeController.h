#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/LectureDetailsModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The quiz entry points the lecture sections use. The quiz pages are not built
// yet: the loads are made and the page a call would open is announced by a signal.
class QuizzeController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the lecture sections")
    PEXA_PROPERTY(bool, isReview, setIsReview);
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    PEXA_PROPERTY(QVariantMap, lastReply, setLastReply);

public:
    using Quizze = models::lecture_details::Quizze;

    explicit QuizzeController(QObject *parent = nullptr);

    // "quizz?quizz_id=<id>"; the first opening also opens the quiz page.
    QCoro::Task<> getCurrentQuestion(Quizze quiz, bool firstOpening);
    // Review: the attempts page and "quizz/attempts?quizz_id=<id>".
    QCoro::Task<> getMyAttempts(qint64 quizId, Quizze quiz);
    // Review: the weakness page and "quizz/weakness?quizz_id=<id>".
    QCoro::Task<> getMyWeakness(qint64 quizId);

Q_SIGNALS:
    void quizPageRequested(qint64 quizId);
    void attemptsPageRequested(qint64 quizId);
    void weaknessPageRequested(qint64 quizId);

private:
    QCoro::Task<> load(QString path);
};
