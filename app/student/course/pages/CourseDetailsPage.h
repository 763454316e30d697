#pragma once

#include "core/state/Property.h"
#include "student/course/lecture/PageStates.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CourseController;

// The course page's start-up, its lecture view, its back arrow and exit
// request, and its reactions to the window. The page makes one; it owns the
// page's state.
class CourseDetailsFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseDetailsState *state READ state CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(int selectedLectureId READ selectedLectureId NOTIFY selectionChanged)
    Q_PROPERTY(bool fromSeeAll READ fromSeeAll NOTIFY argumentsChanged)
    // "chat" needs a first sub-course with a first lecture.
    Q_PROPERTY(bool chatShown READ chatShown NOTIFY selectionChanged)
    // The lecture view's own mark, from the shown lecture's is_favorite (the course keeps its own).
    PEXA_PROPERTY(bool, lectureFavorite, setLectureFavorite);

public:
    explicit CourseDetailsFlow(QObject *parent = nullptr);
    ~CourseDetailsFlow() override;

    CourseDetailsState *state() const { return m_state; }
    CourseController *course() const;

    // The route's arguments: "id" (the course id), "subCourseId", "lectureId",
    // "fromSeeAll", "refreshParent" (a function, optional).
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    int routeCourseId() const { return m_routeCourseId; }
    int subCourseId() const { return m_subCourseId; }
    int lectureId() const { return m_lectureId; }
    bool fromSeeAll() const { return m_fromSeeAll; }
    int selectedLectureId() const;

    // The start-up (also the attendance options' reload), run after the first frame.
    Q_INVOKABLE void start(double windowWidth, double windowHeight);
    QCoro::Task<> startUp(QSizeF window);
    void loadStep(bool loaded);

    bool chatShown() const;
    // A tap on a sub-course's card opens or closes it only when it has something to show.
    Q_INVOKABLE bool toggleSubCourse(int position);
    // A tap on a service's card opens or closes it when it has lectures.
    Q_INVOKABLE bool toggleService(int position);
    // A lecture row: its group's position, its own, 1 for a sub-course, 0 for a service.
    Q_INVOKABLE void selectLecture(int groupIndex, int lectureIndex, int source);
    // The play icon of the player area.
    Q_INVOKABLE void play();
    // The end-of-video cover's previous, replay and next.
    Q_INVOKABLE void openVideo(int index);
    // The app bar's back arrow.
    Q_INVOKABLE void back();
    QCoro::Task<> onPressCourseBackButton();
    // An exit request (Escape, the system back): never closes the page by itself.
    Q_INVOKABLE void exitRequested();
    QCoro::Task<bool> showExitPopup();
    // "chat": a visitor gets the subscribe dialog.
    Q_INVOKABLE void chat();
    // The course bar changed the cart or the favourite: the opener's list rebuilds.
    Q_INVOKABLE void callRefreshParent();

    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void argumentsChanged();
    void selectionChanged();
    // Every view of the page rebuilds.
    void rebuild();

private:
    void takeLectureFavorite();

    QPointer<CourseDetailsState> m_state;
    QVariantMap m_arguments;
    int m_routeCourseId = -1; // -1: opened without a route argument
    int m_subCourseId = -1;
    bool m_subCourseGiven = false;
    int m_lectureId = -1;
    bool m_fromSeeAll = false;
};

// The sub-course page's start-up and its crumbs.
class SubCourseDetailsFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SubCourseDetailsState *state READ state CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromNotification READ fromNotification NOTIFY argumentsChanged)
    Q_PROPERTY(QStringList crumbs READ crumbNames NOTIFY crumbsChanged)
    // "noContent", "services", "floatingBar": the page's optional parts.
    Q_PROPERTY(QVariantMap parts READ parts NOTIFY crumbsChanged)

public:
    explicit SubCourseDetailsFlow(QObject *parent = nullptr);

    SubCourseDetailsState *state() const { return m_state; }
    CourseController *course() const;
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool fromNotification() const { return m_fromNotification; }

    Q_INVOKABLE void start();
    QCoro::Task<> startUp();
    // The crumb names: the short course name, then the sub-course's name (none before a load).
    Q_INVOKABLE QStringList crumbNames() const;
    QVariantMap parts() const;

Q_SIGNALS:
    void argumentsChanged();
    void crumbsChanged();

private:
    QPointer<SubCourseDetailsState> m_state;
    QVariantMap m_arguments;
    std::optional<int> m_subCourseId;
    bool m_fromNotification = false;
};

// The lecture page's start-up, video and note opening, and leaving.
class LectureDetailsFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LectureDetailsState *state READ state CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString remotePDFpath READ remotePDFpath NOTIFY remotePDFpathChanged)

public:
    explicit LectureDetailsFlow(QObject *parent = nullptr);

    LectureDetailsState *state() const { return m_state; }
    CourseController *course() const;
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    QString remotePDFpath() const { return m_remotePDFpath; }

    Q_INVOKABLE void start();
    QCoro::Task<> startUp();
    Q_INVOKABLE void openVideo(int index);
    QCoro::Task<> openVideoByIndex(int index);
    // The play button over the current video's picture: the video page plays it.
    Q_INVOKABLE void playCurrent();
    Q_INVOKABLE void openNote(int index);
    QCoro::Task<> openNoteByIndex(int index);
    // (Re)starts the 1 s check; it has nothing to look at without a player handle.
    Q_INVOKABLE void checkIfVideoFinished();
    // A tab header: the lecture tab chosen last and the controller's tab.
    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void chat();
    // Escape or the system back: the watch state first, then the page closes.
    Q_INVOKABLE void backRequested();
    QCoro::Task<> leave();

Q_SIGNALS:
    void argumentsChanged();
    void remotePDFpathChanged();
    // Opening a video or a note shows the page's top.
    void scrollToTop();

private:
    QPointer<LectureDetailsState> m_state;
    QVariantMap m_arguments;
    std::optional<int> m_lectureId;
    QString m_remotePDFpath;
};
