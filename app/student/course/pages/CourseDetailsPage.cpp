#include "student/course/pages/CoursePageFlows.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseDialogs.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CoursePageRules.h"
#include "student/media/MediaRules.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcCoursePages, "pexa.course.pages")

namespace {
LocalStorageService &storage() { return locator().get<LocalStorageService>(); }
bool visitor() { return storage().getFromDisk(QStringLiteral("token")).toString().isEmpty(); }

// A route argument that was given and is not null.
std::optional<int> givenInt(const QVariantMap &args, const char *key)
{
    const QVariant v = args.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

void pushChat(qint64 lectureId, const QString &name)
{
    constans().setChatLectureName(name);
    Router::instance().toNamed(routes::chatMessages, {{QStringLiteral("lectureId"), lectureId},
                                                      {QStringLiteral("title"), name},
                                                      {QStringLiteral("isTeacher"), false},
                                                      {QStringLiteral("fromNotification"), false}});
}
} // namespace

// ---- course page ----

CourseDetailsFlow::CourseDetailsFlow(QObject *parent)
    : QObject(parent), m_lectureFavorite(false), m_state(new CourseDetailsState(this))
{
    connect(m_state, &CourseDetailsState::applicationStateChanged, this, &CourseDetailsFlow::applicationStateChanged);
    connect(m_state, &CourseDetailsState::groupIndexChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::lectureIndexChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::groupKindChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::lectureShownChanged, this, &CourseDetailsFlow::selectionChanged);
    if (auto *c = course()) {
        connect(c, &CourseController::courseDetailsChanged, this, &CourseDetailsFlow::selectionChanged);
        connect(c, &CourseController::lectureDataChanged, this, &CourseDetailsFlow::takeLectureFavorite);
    }
    connect(this, &CourseDetailsFlow::selectionChanged, this, &CourseDetailsFlow::takeLectureFavorite);
}

void CourseDetailsFlow::takeLectureFavorite()
{
    const CourseController *c = course();
    const int shown = selectedLectureId();
    if (c && shown > 0 && c->lectureData().lecture.id == shown)
        setLectureFavorite(c->lectureData().lecture.isFavorite != 0);
}

CourseDetailsFlow::~CourseDetailsFlow() = default;

CourseController *CourseDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void CourseDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_routeCourseId = givenInt(arguments, "id").value_or(-1);
    const auto sub = givenInt(arguments, "subCourseId");
    m_subCourseGiven = sub.has_value();
    m_subCourseId = sub.value_or(-1);
    m_lectureId = givenInt(arguments, "lectureId").value_or(-1);
    m_fromSeeAll = arguments.value(QStringLiteral("fromSeeAll")).toBool();
    Q_EMIT argumentsChanged();
}

int CourseDetailsFlow::selectedLectureId() const
{
    const CourseController *c = course();
    if (!c || !m_state)
        return -1;
    const auto &d = c->courseDetails();
    const auto &groups = m_state->groupKind() == 1 ? d.subCourses : d.services;
    const int g = m_state->groupIndex(), l = m_state->lectureIndex();
    if (g < 0 || g >= groups.size() || l < 0 || l >= groups.at(g).classes.size())
        return -1;
    return int(groups.at(g).classes.at(l).id.value_or(-1));
}

void CourseDetailsFlow::start(double windowWidth, double windowHeight)
{
    // After the page's first frame.
    QTimer::singleShot(0, this, [this, window = QSizeF(windowWidth, windowHeight)] { startUp(window); });
}

QCoro::Task<> CourseDetailsFlow::startUp(QSizeF window)
{
    QPointer<CourseDetailsFlow> self(this);
    CourseController *c = course();
    if (!c)
        co_return;
    c->resetData();
    c->setOrientation(window.width() > window.height() ? Qt::LandscapeOrientation : Qt::PortraitOrientation);
    c->setIsLoading(true);
    qCInfo(lcCoursePages) << "course page opened with" << m_routeCourseId << m_subCourseId << m_lectureId;
    if (!m_subCourseGiven && m_routeCourseId < 0 && m_lectureId != -1) {
        auto lecture =
            reported(c->getLectureDetails(m_lectureId, true), lcCoursePages, "course page load", Report::Log);
        const bool arrived = co_await std::move(lecture);
        if (!arrived || !self)
            co_return;
        m_subCourseId = int(c->lectureData().lecture.subCourseId.value_or(-1));
        Q_EMIT rebuild();
    }
    const int id = m_routeCourseId >= 0 ? m_routeCourseId : constans().currentCourseId();
    auto load = reported(c->getCourseDetails(id), lcCoursePages, "course page load", Report::Log);
    const std::optional<bool> loaded = co_await std::move(load);
    if (!loaded || !self)
        co_return;
    loadStep(*loaded);
    if (self && m_state)
        m_state->observeLifecycle();
}

void CourseDetailsFlow::loadStep(bool loaded)
{
    CourseController *c = course();
    if (!c || !m_state)
        return;
    c->resetOpacities();
    const auto &d = c->courseDetails();
    if (loaded) {
        if (auto intro = c->introRecord()) {
            m_state->setVid(intro->toMap());
            c->setCurrentVideo(*intro);
            if (d.autoIntro.value_or(0) == 1)
                c->openIntroVideo(*intro);
        }
        m_state->setIsFavorite(d.isFavorite.value_or(0) == 1);
        m_state->setInCart(d.inCart.value_or(0) == 1);
    }
    if (m_subCourseId != -1 && m_lectureId != -1) {
        int group = -1, lecture = -1;
        for (int i = 0; i < d.subCourses.size() && group < 0; ++i) {
            if (d.subCourses.at(i).id != m_subCourseId)
                continue;
            group = i;
            const auto &classes = d.subCourses.at(i).classes;
            for (int j = 0; j < classes.size(); ++j)
                if (classes.at(j).id == m_lectureId)
                    lecture = j;
        }
        qCInfo(lcCoursePages) << "lecture found at" << group << lecture;
        if (group >= 0)
            m_state->setGroupIndex(group);
        if (lecture >= 0)
            m_state->setLectureIndex(lecture);
        if (group >= 0 && lecture >= 0) {
            m_state->setGroupKind(1);
            m_state->setLectureShown(true);
        }
    }
    Q_EMIT rebuild();
}

bool CourseDetailsFlow::chatShown() const
{
    const CourseController *c = course();
    if (!c)
        return false;
    const auto &subs = c->courseDetails().subCourses;
    return coursepages::courseChatShown(int(subs.size()), subs.isEmpty() ? 0 : int(subs.first().classes.size()));
}

bool CourseDetailsFlow::toggleSubCourse(int position)
{
    CourseController *c = course();
    if (!c || position < 0 || position >= c->courseDetails().subCourses.size())
        return false;
    const auto &s = c->courseDetails().subCourses.at(position);
    if (!coursepages::subCourseTapToggles(int(s.classes.size()), s.hasAttendance.value_or(0),
                                          s.isPurchased.value_or(0)))
        return false;
    c->onChaangeOpacityValue(position);
    return true;
}

bool CourseDetailsFlow::toggleService(int position)
{
    CourseController *c = course();
    if (!c || position < 0 || position >= c->courseDetails().services.size()
        || c->courseDetails().services.at(position).classes.isEmpty())
        return false;
    c->onChaangeServisesOpacityValue(position);
    return true;
}

void CourseDetailsFlow::selectLecture(int groupIndex, int lectureIndex, int source)
{
    if (!m_state)
        return;
    m_state->setGroupIndex(groupIndex);
    m_state->setLectureIndex(lectureIndex);
    m_state->setGroupKind(source);
    m_state->setLectureShown(true);
}

void CourseDetailsFlow::play()
{
    CourseController *c = course();
    if (!c)
        return;
    if (c->currentVideoIndex() < 0) {
        // vid holds this record since the load
        if (auto intro = c->introRecord())
            c->openIntroVideo(*intro);
        return;
    }
    c->openVideoByIndex(c->currentVideoIndex());
}

void CourseDetailsFlow::openVideo(int index)
{
    if (auto *c = course())
        c->openVideoByIndex(index);
}

void CourseDetailsFlow::back() { onPressCourseBackButton(); }

QCoro::Task<> CourseDetailsFlow::onPressCourseBackButton()
{
    CourseController *c = course();
    if (!c || !m_state)
        co_return;
    const coursepages::OriginFlags before{constans().fromHome(), constans().fromFav(), constans().fromSubscription(),
                                          constans().fromSearchPage(), constans().fromSearchPur()};
    const coursepages::BackStep step = coursepages::backStep(m_state->lectureShown(), before);
    if (step.closeLecture) {
        m_state->setLectureShown(false);
        if (auto intro = c->introRecord()) {
            m_state->setVid(intro->toMap());
            c->setCurrentVideo(*intro);
        }
        co_return;
    }
    if (step.callRefreshParent)
        callRefreshParent();
    constans().setFromFav(step.after.fromFav);
    if (step.popUntil.isEmpty())
        Router::instance().back();
    else
        Router::instance().popUntil(step.popUntil);
    constans().setFromSearchPage(step.after.fromSearchPage);
    constans().setRoleId(storage().getFromDisk(QStringLiteral("role_id")).toInt());
    constans().setFromHome(false);
    qCInfo(lcCoursePages) << "course page left by its back arrow";
}

void CourseDetailsFlow::exitRequested() { showExitPopup(); }

QCoro::Task<bool> CourseDetailsFlow::showExitPopup()
{
    CourseController *c = course();
    if (!c || !m_state)
        co_return false;
    if (m_state->lectureShown()) {
        m_state->setLectureShown(false);
        co_return false;
    }
    QPointer<CourseDetailsFlow> self(this);
    auto save = c->saveDuration(nullptr);
    co_await std::move(save);
    lecture::forcePortraitOrientation("course page");
    if (self)
        Router::instance().back();
    co_return false;
}

void CourseDetailsFlow::chat()
{
    CourseController *c = course();
    if (!c)
        return;
    if (visitor()) {
        CourseDialogs::instance().showSubscribeDialog();
        return;
    }
    const auto &subs = c->courseDetails().subCourses;
    if (subs.isEmpty() || subs.first().classes.isEmpty())
        return;
    const auto first = subs.first().classes.first();
    QPointer<CourseDetailsFlow> self(this);
    [](QPointer<CourseDetailsFlow> self, CourseController *c,
       models::course_details::SubCourseLecture first) -> QCoro::Task<> {
        auto stop = c->stopVideo();
        co_await std::move(stop);
        if (self)
            pushChat(first.id.value_or(0), first.name.translated());
    }(self, c, first);
}

void CourseDetailsFlow::callRefreshParent()
{
    QJSValue refresh = m_arguments.value(QStringLiteral("refreshParent")).value<QJSValue>();
    if (refresh.isCallable())
        refresh.call();
}

void CourseDetailsFlow::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        qCInfo(lcCoursePages) << "window paused: picture-in-picture closed";
        MediaRules::closePip();
    }
}

// ---- sub-course page ----

SubCourseDetailsFlow::SubCourseDetailsFlow(QObject *parent) : QObject(parent), m_state(new SubCourseDetailsState(this))
{
    if (auto *c = course()) {
        connect(c, &CourseController::subCourseDetailsChanged, this, &SubCourseDetailsFlow::crumbsChanged);
        connect(c, &CourseController::isLoadingChanged, this, &SubCourseDetailsFlow::crumbsChanged);
    }
}

QVariantMap SubCourseDetailsFlow::parts() const
{
    const CourseController *c = course();
    if (!c)
        return {};
    const auto &d = c->subCourseDetails();
    const auto p =
        coursepages::subCourseParts(c->isLoading(), d.subCourse.id.has_value(), int(d.lectures.size()),
                                    d.subCourse.hasAttendance.value_or(0), d.subCourse.isPurchased.value_or(0));
    return {{QStringLiteral("noContent"), p.noContent},
            {QStringLiteral("services"), p.services},
            {QStringLiteral("floatingBar"), p.floatingBar}};
}

CourseController *SubCourseDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void SubCourseDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_subCourseId = givenInt(arguments, "subCourseId");
    if (m_subCourseId && *m_subCourseId < 0)
        m_subCourseId.reset();
    m_fromNotification = arguments.value(QStringLiteral("fromNotification")).toBool();
    Q_EMIT argumentsChanged();
}

void SubCourseDetailsFlow::start()
{
    QTimer::singleShot(0, this, [this] { startUp(); });
}

QCoro::Task<> SubCourseDetailsFlow::startUp()
{
    CourseController *c = course();
    if (!c)
        co_return;
    QPointer<SubCourseDetailsFlow> self(this);
    c->setIsLoading(true);
    auto load = reported(c->getSubCourseDetails(m_subCourseId.value_or(constans().currentSubCourseId())), lcCoursePages,
                         "sub-course page load", Report::Log);
    const bool loaded = co_await std::move(load);
    if (!loaded || !self || !m_state)
        co_return;
    const auto &d = c->subCourseDetails();
    m_state->setInCart(d.inCart.value_or(0) == 1);
    m_state->setIsFavorite(d.isFavorite.value_or(0) == 1);
}

QStringList SubCourseDetailsFlow::crumbNames() const
{
    const CourseController *c = course();
    if (!c || !c->subCourseDetails().subCourse.id)
        return {QString(), QString()};
    const auto &s = c->subCourseDetails().subCourse;
    return {coursepages::shortCourseName(s.courseName), s.name};
}

// ---- lecture page ----

LectureDetailsFlow::LectureDetailsFlow(QObject *parent) : QObject(parent), m_state(new LectureDetailsState(this)) {}

CourseController *LectureDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void LectureDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_lectureId = givenInt(arguments, "lectureId");
    if (m_lectureId && *m_lectureId < 0)
        m_lectureId.reset();
    Q_EMIT argumentsChanged();
}

void LectureDetailsFlow::start()
{
    QTimer::singleShot(0, this, [this] { startUp(); });
}

QCoro::Task<> LectureDetailsFlow::startUp()
{
    CourseController *c = course();
    if (!c)
        co_return;
    QPointer<LectureDetailsFlow> self(this);
    const int id = m_lectureId.value_or(constans().currentLectureId());
    auto load = reported(c->getLectureDetails(id, true), lcCoursePages, "lecture page load", Report::Log);
    const bool loaded = co_await std::move(load);
    if (!loaded || !self || !m_state)
        co_return;
    const auto &l = c->lectureData().lecture;
    m_state->setInCart(l.inCart.value_or(0) == 1);
    m_state->setIsFavorite(l.isFavorite != 0);
    auto comments = reported(c->getCommentsByLecture(id), lcCoursePages, "comments load", Report::Log);
    auto threads = co_await std::move(comments);
    if (threads && self)
        c->setComments(std::move(*threads));
}

void LectureDetailsFlow::openVideo(int index) { openVideoByIndex(index); }

QCoro::Task<> LectureDetailsFlow::openVideoByIndex(int index)
{
    CourseController *c = course();
    if (!c)
        co_return;
    c->setCurrentVideoIndex(index);
    const auto &videos = c->lectureData().videos;
    if (index < 0 || index >= videos.size() || videos.at(index).isPurchased.value_or(0) != 1)
        co_return;
    const auto video = videos.at(index);
    QPointer<LectureDetailsFlow> self(this);
    Q_EMIT scrollToTop();
    auto save = c->saveDuration(nullptr);
    co_await std::move(save);
    if (!self)
        co_return;
    c->setCurrentVideo(video);
    checkIfVideoFinished();
}

void LectureDetailsFlow::playCurrent()
{
    if (auto *c = course(); c && c->currentVideoIndex() >= 0)
        c->openVideoByIndex(c->currentVideoIndex());
}

void LectureDetailsFlow::openNote(int index) { openNoteByIndex(index); }

QCoro::Task<> LectureDetailsFlow::openNoteByIndex(int index)
{
    CourseController *c = course();
    if (!c)
        co_return;
    Q_EMIT scrollToTop();
    c->saveDuration(nullptr); // not awaited: the report and the download run side by side
    const auto &notes = c->lectureData().notes;
    if (index < 0 || index >= notes.size() || notes.at(index).isPurchased.value_or(0) != 1)
        co_return;
    const auto note = notes.at(index);
    QPointer<LectureDetailsFlow> self(this);
    BotToastOverride();
    auto download = c->createFileOfPdfUrl(note);
    const std::optional<QString> path = co_await std::move(download);
    closeAllLoading();
    if (!self)
        co_return;
    if (!path) {
        // The video and note shown stay as they were.
        showCustomSnackBar(NoteDownload::kFailure);
        co_return;
    }
    m_remotePDFpath = *path;
    Q_EMIT remotePDFpathChanged();
    c->setCurrentVideo(std::nullopt);
    c->setCurrentNote(note);
}

void LectureDetailsFlow::checkIfVideoFinished()
{
    if (m_state)
        m_state->startVideoCheck(1000);
}

void LectureDetailsFlow::chooseTab(int index)
{
    constans().setQuizzPage(index);
    if (auto *c = course())
        c->setTabIndex(index);
}

void LectureDetailsFlow::chat()
{
    CourseController *c = course();
    if (!c)
        return;
    const auto &l = c->lectureData().lecture;
    pushChat(l.id.value_or(0), l.name.translated());
}

void LectureDetailsFlow::backRequested() { leave(); }

QCoro::Task<> LectureDetailsFlow::leave()
{
    CourseController *c = course();
    QPointer<LectureDetailsFlow> self(this);
    if (c) {
        auto save = c->saveDuration(nullptr);
        co_await std::move(save);
    }
    lecture::forcePortraitOrientation("lecture page");
    if (self)
        Router::instance().back();
}
