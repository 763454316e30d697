#pragma once

#include "core/state/Property.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CourseController;

// The course page's own values. The page makes it; its closing resets the
// course controller's playback values so that the next page starts clean.
class CourseDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    PEXA_PROPERTY(QVariantMap, vid, setVid);
    PEXA_PROPERTY(bool, isFavorite, setIsFavorite);
    PEXA_PROPERTY(bool, lectureShown, setLectureShown);
    PEXA_PROPERTY(bool, barHidden, setBarHidden);
    PEXA_PROPERTY(bool, contentsHighlighted, setContentsHighlighted);
    PEXA_PROPERTY(bool, inCart, setInCart);
    PEXA_PROPERTY(int, groupIndex, setGroupIndex);
    PEXA_PROPERTY(int, lectureIndex, setLectureIndex);
    // 1: a sub-course of the course, 0: one of its services.
    PEXA_PROPERTY(int, groupKind, setGroupKind);
    PEXA_PROPERTY(double, scrollY, setScrollY);
    Q_PROPERTY(bool observingLifecycle READ observingLifecycle NOTIFY observingLifecycleChanged)

public:
    explicit CourseDetailsState(QObject *parent = nullptr);
    ~CourseDetailsState() override;

    CourseController *course() const { return m_course; }
    // The page's start-up: application state changes reach applicationStateChanged from now on.
    Q_INVOKABLE void observeLifecycle();
    bool observingLifecycle() const { return bool(m_lifecycle); }
    // resetData, the orientation request, the observers left; runs once (also from the destructor).
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void applicationStateChanged(Qt::ApplicationState state);
    void observingLifecycleChanged();

private:
    QPointer<CourseController> m_course;
    QMetaObject::Connection m_lifecycle;
    bool m_disposed = false;
};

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
