#pragma once

#include "student/quizzes/QuizzeController.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The explanation video page's state: the registered quiz controller (one
// registered now when none is), the page's arguments, what the page shows of
// the loaded lecture and video, and its two actions. Gone with the page, which
// clears the controller's explanation video then.
class WatchVideoScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuizzeController *controller READ controller CONSTANT)
    Q_PROPERTY(bool fromAttempt READ fromAttempt CONSTANT)
    Q_PROPERTY(bool review READ review CONSTANT)
    // The app bar's title: the given one from an attempt, else the quiz name.
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY changed)
    // The quiz's countdown row: a timed quiz opened from the quiz page.
    Q_PROPERTY(bool showCountdown READ showCountdown NOTIFY changed)
    Q_PROPERTY(int quizTime READ quizTime NOTIFY changed)
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool lectureLoaded READ lectureLoaded NOTIFY changed)
    Q_PROPERTY(int lectureId READ lectureId NOTIFY changed)
    // The title, the course and the lecture; the title alone without a lecture.
    Q_PROPERTY(QString pathText READ pathText NOTIFY changed)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY changed)
    Q_PROPERTY(QString thumbnail READ thumbnail NOTIFY changed)
    Q_PROPERTY(QString backKey READ backKey CONSTANT)

public:
    explicit WatchVideoScreenState(QObject *parent = nullptr);
    ~WatchVideoScreenState() override;

    QuizzeController *controller() const { return m_controller; }
    bool fromAttempt() const { return m_fromAttempt; }
    bool review() const { return m_review; }
    QString shownTitle() const;
    bool showCountdown() const;
    int quizTime() const;
    QString totalTimeText() const;
    bool loading() const;
    bool lectureLoaded() const;
    int lectureId() const;
    QString pathText() const;
    bool hasVideo() const;
    QString thumbnail() const;
    // "Back to Question" from a review, else "Back to Quiz".
    QString backKey() const;

    // A tap on the video box: the video page with the video's address, the
    // record and the course's copyright script. Nothing without a video.
    Q_INVOKABLE void openVideo();
    // The back arrow and the button at the bottom; one close however often pressed.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    QPointer<QuizzeController> m_controller;
    bool m_fromAttempt = false;
    bool m_review = false;
    QString m_title;
    bool m_closed = false;
};
