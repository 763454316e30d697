#include "student/course/lecture/PageStates.h"

#include "core/controllers/DeepLinkingController.h"
#include "core/state/ControllerRegistry.h"
#include "student/course/CourseController.h"

#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPageStates, "pexa.course.pages")

namespace lecture {
void forcePortraitOrientation(const char *who)
{
    qCDebug(lcPageStates) << who << "asks for portrait only; a desktop window keeps its orientation";
}

CourseController *courseController() { return ControllerRegistry::instance().ensure<CourseController>(); }

void ensureDeepLinking() { ControllerRegistry::instance().ensure<DeepLinkingController>(); }
} // namespace lecture

CourseDetailsState::CourseDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_lectureShown(false), m_barHidden(false), m_contentsHighlighted(true),
      m_inCart(false), m_groupIndex(-1), m_lectureIndex(-1), m_groupKind(1), m_scrollY(0),
      m_course(lecture::courseController())
{}

CourseDetailsState::~CourseDetailsState() { dispose(); }

void CourseDetailsState::observeLifecycle()
{
    if (m_lifecycle || m_disposed)
        return;
    m_lifecycle =
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CourseDetailsState::applicationStateChanged);
    Q_EMIT observingLifecycleChanged();
}

void CourseDetailsState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_course)
        m_course->resetData();
    lecture::forcePortraitOrientation("course page");
    if (m_lifecycle) {
        disconnect(m_lifecycle);
        m_lifecycle = {};
        Q_EMIT observingLifecycleChanged();
    }
}

SubCourseDetailsState::SubCourseDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_inCart(false), m_course(lecture::courseController())
{}

LectureDetailsState::LectureDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_inCart(false), m_tabIndex(0), m_scrollY(0),
      m_course(lecture::courseController())
{
    lecture::ensureDeepLinking();
}

LectureDetailsState::~LectureDetailsState() { dispose(); }

void LectureDetailsState::startVideoCheck(int intervalMs)
{
    if (m_disposed)
        return;
    m_videoCheck = Clock::instance().every(std::chrono::milliseconds(std::max(intervalMs, 1)),
                                           [this] { Q_EMIT videoCheckTick(); });
    Q_EMIT videoCheckRunningChanged();
}

void LectureDetailsState::stopVideoCheck()
{
    if (!m_videoCheck)
        return;
    m_videoCheck->stop();
    m_videoCheck.reset();
    Q_EMIT videoCheckRunningChanged();
}

void LectureDetailsState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    lecture::forcePortraitOrientation("lecture page");
    stopVideoCheck();
}
