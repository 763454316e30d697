#pragma once

#include "core/state/Property.h"
#include "core/time/Clock.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CourseController;

namespace lecture {
// Asks for portrait-up only; a desktop window has no orientation to lock, so it is logged.
void forcePortraitOrientation(const char *who);
// The registered course controller; one is registered when none is.
CourseController *courseController();
// Makes sure a DeepLinkingController is registered; a registered one is kept.
void ensureDeepLinking();
} // namespace lecture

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

class SubCourseDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    PEXA_PROPERTY(bool, isFavorite, setIsFavorite);
    PEXA_PROPERTY(bool, inCart, setInCart);

public:
    explicit SubCourseDetailsState(QObject *parent = nullptr);
    CourseController *course() const { return m_course; }

private:
    QPointer<CourseController> m_course;
};

class LectureDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseController *course READ course CONSTANT)
    PEXA_PROPERTY(bool, isFavorite, setIsFavorite);
    PEXA_PROPERTY(bool, inCart, setInCart);
    PEXA_PROPERTY(int, tabIndex, setTabIndex);
    PEXA_PROPERTY(double, scrollY, setScrollY);
    Q_PROPERTY(bool videoCheckRunning READ videoCheckRunning NOTIFY videoCheckRunningChanged)

public:
    explicit LectureDetailsState(QObject *parent = nullptr);
    ~LectureDetailsState() override;

    CourseController *course() const { return m_course; }
    // The page's periodic video check while a video plays; a running one is replaced.
    Q_INVOKABLE void startVideoCheck(int intervalMs);
    Q_INVOKABLE void stopVideoCheck();
    bool videoCheckRunning() const { return m_videoCheck && m_videoCheck->isActive(); }
    // The orientation request and the video check cancelled; runs once.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void videoCheckTick();
    void videoCheckRunningChanged();

private:
    QPointer<CourseController> m_course;
    std::unique_ptr<Ticker> m_videoCheck;
    bool m_disposed = false;
};
