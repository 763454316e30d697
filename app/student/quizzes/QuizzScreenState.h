#pragma once

#include "student/quizzes/QuizzeController.h"

#include <QObject>
#include <QQuickItem>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The quiz page's state: the registered quiz controller (one registered now
// when none is), the shown question and quiz as the page reads them, and the
// page's actions. Gone with the page; a countdown still running then ends.
class QuizzScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuizzeController *controller READ controller CONSTANT)
    // The quiz name the page was opened with (its "title" argument).
    Q_PROPERTY(QString title READ title CONSTANT)
    // The shown question; notified again on the controller's update notification.
    Q_PROPERTY(QVariantMap question READ question NOTIFY questionChanged)
    // The quiz's time in seconds, 0 for an untimed quiz.
    Q_PROPERTY(int quizTime READ quizTime NOTIFY quizTimeChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY questionChanged)
    Q_PROPERTY(QString flagIcon READ flagIcon NOTIFY questionChanged)
    Q_PROPERTY(bool flagged READ flagged NOTIFY questionChanged)
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY quizTimeChanged)

public:
    explicit QuizzScreenState(QObject *parent = nullptr);
    ~QuizzScreenState() override;

    QuizzeController *controller() const { return m_controller; }
    QString title() const { return m_title; }
    QVariantMap question() const;
    int quizTime() const;
    QString counterText() const;
    QString flagIcon() const;
    bool flagged() const;
    QString totalTimeText() const;

    // A tap on the answer card at `index` (nothing when the page may not select).
    Q_INVOKABLE void selectAnswer(int index, bool inQuiz = true);
    // Done / Next.
    Q_INVOKABLE void pressDone();
    // The back arrow, Escape and the system back: the close guard, then the page closes.
    Q_INVOKABLE void leave();
    // The flag icon (the hint's anchor), the help button and the explanation's video link.
    Q_INVOKABLE void flagQuestion(QQuickItem *flagIcon);
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void watchVideo();

Q_SIGNALS:
    void questionChanged();
    void quizTimeChanged();

private:
    QPointer<QuizzeController> m_controller;
    QString m_title;
    bool m_left = false;
};
