#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/QuizModels.h"
#include "student/quizzes/QuizzeController.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The score page's state: the registered quiz controller (one registered now
// when none is), the score as shown, one chip per question of the attempt, and
// the page's ways on: a chip's review, "Try again" and "I'm done". The page
// leaves once however often they are pressed.
class FinalScoreState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuizzeController *controller READ controller CONSTANT)
    // The score with one decimal, without the "%".
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY scoreChanged)
    // Another attempt is allowed (also when the reply does not say).
    Q_PROPERTY(bool showTryAgain READ showTryAgain NOTIFY scoreChanged)
    // The attempt's questions in the reply's order, with `isCorrect` and `isFlagged`.
    Q_PROPERTY(RecordListModel *questions READ questionsModel CONSTANT)

public:
    explicit FinalScoreState(QObject *parent = nullptr);

    QuizzeController *controller() const { return m_controller; }
    QString scoreText() const;
    bool showTryAgain() const;
    RecordListModel *questionsModel() { return &m_questions; }
    RecordList<models::quizze::QuestionsScore> &questions() { return m_questions; }

    // The chip at `position`: the review of the scored attempt on its question.
    Q_INVOKABLE void openQuestion(int position);
    // A new attempt in place of this page.
    Q_INVOKABLE void tryAgain();
    // Back to the lecture page.
    Q_INVOKABLE void done();

Q_SIGNALS:
    void scoreChanged();

private:
    void readScore();
    bool leaving();

    QPointer<QuizzeController> m_controller;
    RecordList<models::quizze::QuestionsScore> m_questions;
    bool m_closed = false;
};
