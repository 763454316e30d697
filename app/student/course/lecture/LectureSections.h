#pragma once

#include "core/state/Property.h"
#include "models/LectureDetailsModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CourseController;
class QuizzeController;

// The start-up load of the lecture that the course page's two sections show,
// shared by both: one request for the lecture and, once it arrived, one for its
// comment threads, whichever section starts first (the other joins). A load
// that brought no lecture is `failed` until a retry.
class LectureLoad : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the lecture sections")
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // The lecture and then its threads are on their way.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    // The load of `lectureId` for `course` that `holder` shares while it lives:
    // made for the first section, gone with the last one, so another opening of
    // the lecture loads it again.
    static LectureLoad *of(CourseController *course, int lectureId, QObject *holder);

    int lectureId() const { return m_lectureId; }
    bool failed() const { return m_failed; }
    bool running() const { return m_running; }
    // Sends the requests; a call while they are on their way joins them and ends with them.
    QCoro::Task<> start();
    // After a failure: the requests again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void failedChanged();
    void runningChanged();
    // The lecture arrived (true) or did not (false); comes again after a retry.
    void lectureSettled(bool loaded);

private:
    LectureLoad(CourseController *course, int lectureId);
    QCoro::Task<> run();
    void setFailed(bool failed);
    void setRunning(bool running);

    QPointer<CourseController> m_course;
    int m_lectureId = 0;
    bool m_failed = false;
    bool m_running = false;
    bool m_released = false;
    int m_holders = 0;
};

// The tab section's state: the taps on its videos, notes and quizzes, and its start-up.
class LectureTabsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    // A QuizzeController (of the quizzes module).
    Q_PROPERTY(QObject *quizController READ quizControllerObject CONSTANT)
    // The headers shown: 0 videos, 1 quizzes, 2 other files, each only with items.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(LectureLoad *lectureLoad READ lectureLoad NOTIFY lectureLoadChanged)
    // 0 or absent: the app-wide current lecture.
    PEXA_PROPERTY(int, lectureId, setLectureId);
    PEXA_PROPERTY(QString, localPdfPath, setLocalPdfPath);
    PEXA_PROPERTY(bool, isFavorite, setIsFavorite);
    PEXA_PROPERTY(bool, inCart, setInCart);

public:
    using LectureDetailsModel = models::lecture_details::LectureDetailsModel;
    using Note = models::lecture_details::Note;

    explicit LectureTabsState(QObject *parent = nullptr);
    ~LectureTabsState() override;

    CourseController *course() const { return m_course; }
    QuizzeController *quizzes() const;
    QObject *quizControllerObject() const;
    QVariantList tabs() const;
    static QList<int> visibleTabs(const LectureDetailsModel &lecture);

    // initState: the videos tab first; the loads follow after the first frame (load()).
    Q_INVOKABLE void start();
    // The lecture (no page loader), the section's flags, then the comment threads.
    QCoro::Task<> load();
    Q_INVOKABLE void loadLater();

    Q_INVOKABLE void tapVideo(int index);
    Q_INVOKABLE void tapNote(int index);
    Q_INVOKABLE void tapQuiz(int index);
    // The action for an element of a lecture that is not bought: the subscribe dialog.
    Q_INVOKABLE void addLectureToCart();
    // The note tap itself; true when the PDF page opened.
    QCoro::Task<bool> openNote(Note note);
    LectureLoad *lectureLoad() const { return m_load; }

Q_SIGNALS:
    void tabsChanged();
    void lectureLoadChanged();

private:
    void flagsFromLecture();
    QPointer<CourseController> m_course;
    QPointer<LectureLoad> m_load;
    QPointer<QuizzeController> m_quizzes;
};

// The description and comments section's state: its start-up and "Ask Teacher".
class LectureDescriptionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    Q_PROPERTY(LectureLoad *lectureLoad READ lectureLoad NOTIFY lectureLoadChanged)
    PEXA_PROPERTY(int, lectureId, setLectureId);

public:
    explicit LectureDescriptionState(QObject *parent = nullptr);
    ~LectureDescriptionState() override;
    CourseController *course() const { return m_course; }
    LectureLoad *lectureLoad() const { return m_load; }

    QCoro::Task<> load();
    Q_INVOKABLE void loadLater();
    // The chat when the lecture is bought, else the subscribe dialog.
    Q_INVOKABLE void askTeacher(int lectureId, const QString &lectureTitle, bool bought);

Q_SIGNALS:
    void lectureLoadChanged();

private:
    QPointer<CourseController> m_course;
    QPointer<LectureLoad> m_load;
};

// Text rules of the lecture views, for QML.
class LectureRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LectureRules(QObject *parent = nullptr) : QObject(parent) {}

    // A server description as the views render it: every "\r\n" a paragraph.
    Q_INVOKABLE static QString descriptionHtml(const QString &text);
    // A tapped link: the launcher's scheme rule; a refused one is only logged.
    Q_INVOKABLE static bool openLink(const QString &link);
    Q_INVOKABLE static bool hasArabic(const QString &text);
    // The preview's icon by a comment's `type` ("" for a text comment or an unknown type).
    Q_INVOKABLE static QString previewIcon(const QVariant &type);
    // A thread item's content: the message, or "⌦" and the translated type word.
    Q_INVOKABLE static QString threadContent(const QVariantMap &comment);
    Q_INVOKABLE static bool isMarked(const QString &content);
    Q_INVOKABLE static QString unmarked(const QString &content);
    // The red bar's share of a video: 0..1.
    Q_INVOKABLE static double watchedShare(const QVariant &percentage);
    // The divider under a video card.
    Q_INVOKABLE static bool dividerUnder(int notesCount, bool isLast);

    static void showSubscribeDialog(qint64 lectureId, qint64 courseId);
};
