#pragma once

#include "student/quizzes/QuizzeController.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The state of the attempts page, the two review pages and the weakness list: the registered quiz
// controller (one registered now when none is), the page's arguments, the
// reviewed question as the page reads it, and the pages' actions. Each page
// closes once however often its ways out are pressed.
class QuizReviewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuizzeController *controller READ controller CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantMap quizze READ quizze CONSTANT)
    Q_PROPERTY(int attempt READ attempt CONSTANT)
    Q_PROPERTY(bool fromScore READ fromScore CONSTANT)
    // "Try again now": attempts left (also when the quiz does not say) and not from the score page.
    Q_PROPERTY(bool showTryAgain READ showTryAgain CONSTANT)
    Q_PROPERTY(QVariantMap question READ question NOTIFY questionChanged)
    // The reviewed question has a text (the empty question shows the empty state).
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY questionChanged)

public:
    explicit QuizReviewState(QObject *parent = nullptr);

    QuizzeController *controller() const { return m_controller; }
    QString title() const { return m_title; }
    QVariantMap quizze() const { return m_quiz.toMap(); }
    int attempt() const { return int(m_attempt); }
    bool fromScore() const { return m_fromScore; }
    bool showTryAgain() const;
    QVariantMap question() const;
    bool hasQuestion() const;

    // An attempt row: its review, and Resume.
    Q_INVOKABLE void openAttempt(const QVariant &no, const QString &title);
    Q_INVOKABLE void resume(const QVariant &no);
    // A new attempt; `fromAttempt` on the attempts page (one page closes), else two.
    Q_INVOKABLE void tryAgain(bool fromAttempt);
    // A tab (QuizzeController::AttemptType) and a chip.
    Q_INVOKABLE void filter(int type);
    Q_INVOKABLE void select(int position, const QVariant &questionId);
    Q_INVOKABLE void watchVideo();
    // A weak question, alone on the one-question review page.
    Q_INVOKABLE void openWeakness(const QString &title, const QVariant &questionId);
    // The back arrow.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void questionChanged();

private:
    bool leaving();

    QPointer<QuizzeController> m_controller;
    QuizzeController::Quizze m_quiz;
    QString m_title;
    qint64 m_attempt = 0;
    bool m_fromScore = false;
    bool m_closed = false;
};
