#pragma once

#include "student/quizzes/QuizzeController.h"

#include <QMetaObject>
#include <QPointer>

class QQuickItem;

// The quiz controller's help dialog, flag with its one-time hint and
// explanation video: what each opens and sends, and where the countdown of a
// timed quiz pauses and resumes around them (docs/quizzes.md).
class QuizHelp
{
public:
    explicit QuizHelp(QuizzeController &quiz);
    ~QuizHelp();

    void onOpenDialog();
    bool escapeDialog(bool close);
    QCoro::Task<> onTapseeFullAnswer();

    QCoro::Task<> flagQuestion(QPointer<QQuickItem> flagIcon);
    bool getFlagHasSeen();
    void saveFlagHasSeen();
    void onDismissHint();

    QCoro::Task<> watchVideo(bool fromAttempt, bool fromDialog, bool review);
    QCoro::Task<> getLectureDetails(qint64 lectureId, qint64 videoId);
    static QCoro::Task<QuizzeController::CommentThreads> getCommentsByLecture(qint64 lectureId);
    void openVideoById(qint64 videoId);

    bool lectureLoaded() const { return m_lectureLoaded; }
    int dialogId() const;
    bool flagRunning() const { return m_flagRunning; }

private:
    void closeDialog();
    void showHint(QQuickItem *flagIcon);
    void onDialogAction(const QString &action);

    QuizzeController &m_quiz;
    int m_dialogId = 0;
    bool m_flagRunning = false;
    bool m_lectureLoaded = false;
    QMetaObject::Connection m_hintDismissed;
};
