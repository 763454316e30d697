#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/time/Clock.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/JsResult.h"
#include "models/LectureDetailsModels.h"
#include "models/SubCourseDetailsModels.h"
#include "student/catalogue/PackageCountdowns.h"
#include "student/course/WatchTracker.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QuizzeController;
class ContentRows;

// The state of the course, sub-course and lecture pages, the watch reports and
// the paged course and package lists. One instance lives for the whole run.
class CourseController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the start-up decision")

    Q_PROPERTY(QVariantMap courseDetails READ courseDetailsMap NOTIFY courseDetailsChanged)
    // The held course's script for the video page (read by name by the quizzes' explanation video).
    Q_PROPERTY(QString copyrightScript READ copyrightScript NOTIFY courseDetailsChanged)
    Q_PROPERTY(QVariantMap subCourseDetails READ subCourseDetailsMap NOTIFY subCourseDetailsChanged)
    Q_PROPERTY(QVariantMap lectureData READ lectureDataMap NOTIFY lectureDataChanged)
    Q_PROPERTY(QVariantList attendances READ attendancesMaps NOTIFY attendancesChanged)
    Q_PROPERTY(QVariantList comments READ commentsMaps NOTIFY commentsChanged)
    Q_PROPERTY(QVariantList seenIntroVideos READ seenIntroVideosList NOTIFY seenIntroVideosChanged)
    Q_PROPERTY(QVariantMap currentVideo READ currentVideoMap NOTIFY currentVideoChanged)
    Q_PROPERTY(QVariantMap currentNote READ currentNoteMap NOTIFY currentNoteChanged)
    // The see-all lists, page by page, with the card roles (student/catalogue/CardRoles.h);
    // the packages also with `remainingTime` (seconds, -1 without a countdown).
    Q_PROPERTY(RecordListModel *courseList READ courseList CONSTANT)
    Q_PROPERTY(RecordListModel *packageList READ packageList CONSTANT)
    // The course page's lists over the held course, rows with the roles their cards show
    // (student/course/blocks/ContentRows.h).
    Q_PROPERTY(RecordListModel *subCourseRows READ subCourseRows CONSTANT)
    Q_PROPERTY(RecordListModel *serviceRows READ serviceRows CONSTANT)
    Q_PROPERTY(RecordListModel *noteRows READ noteRows CONSTANT)
    Q_PROPERTY(RecordListModel *attendanceRows READ attendanceRows CONSTANT)
    Q_PROPERTY(QVariantList subCoursesOpacity READ subCoursesOpacityList NOTIFY subCoursesOpacityChanged)
    Q_PROPERTY(QVariantList servicesOpacity READ servicesOpacityList NOTIFY servicesOpacityChanged)
    Q_PROPERTY(bool stopPackageTimers READ stopPackageTimers WRITE setStopPackageTimers NOTIFY stopPackageTimersChanged)

    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // Why the latest course read failed (the page's words); empty after one that did not.
    PEXA_PROPERTY(QString, courseFailure, setCourseFailure);
    PEXA_PROPERTY(bool, lectureLoading, setLectureLoading);
    PEXA_PROPERTY(bool, commentsLoading, setCommentsLoading);
    PEXA_PROPERTY(int, tabIndex, setTabIndex);
    PEXA_PROPERTY(int, currentVideoIndex, setCurrentVideoIndex);
    PEXA_PROPERTY(bool, isIntro, setIsIntro);
    PEXA_PROPERTY(bool, videoCompleted, setVideoCompleted);
    PEXA_PROPERTY(int, currentPage, setCurrentPage);
    PEXA_PROPERTY(bool, isLastPage, setIsLastPage);
    PEXA_PROPERTY(QString, notePdfPath, setNotePdfPath);
    PEXA_PROPERTY(double, notesOpacity, setNotesOpacity);
    PEXA_PROPERTY(bool, loadingMore, setLoadingMore);
    PEXA_PROPERTY(bool, hasMorePackages, setHasMorePackages);
    PEXA_PROPERTY(Qt::ScreenOrientation, orientation, setOrientation);

public:
    using CourseDetails = models::course_details::CourseDetails;
    using SubCourseDetails = models::sub_course_details::SubCourseDetails;
    using LectureDetailsModel = models::lecture_details::LectureDetailsModel;
    using Video = models::lecture_details::Video;
    using Note = models::lecture_details::Note;
    using CommentModel = models::lecture_details::CommentModel;
    using CommentThreads = QList<QList<CommentModel>>;

    static constexpr int kPageSize = 25;
    // Cart item codes used here.
    static constexpr int kTypeSubCourse = 2; // also a single printed note, by its own id
    static constexpr int kTypeNotes = 4;     // all printed notes of a course, by the course id

    explicit CourseController(QObject *parent = nullptr);
    ~CourseController() override;

    void onInit() override;

    // Loads
    QCoro::Task<bool> getCourseDetails(int courseId);
    QCoro::Task<> getSubCourseDetails(int subCourseId);
    QCoro::Task<> getLectureDetails(int lectureId, bool hasLoader = true);
    QCoro::Task<CommentThreads> getCommentsByLecture(int lectureId);
    QCoro::Task<> refreshQuizzes();
    // Starts refreshQuizzes without waiting for it (the quiz controller's score request).
    Q_INVOKABLE void startRefreshQuizzes();
    Q_INVOKABLE void resetData();

    // Watch tracking (the reports are the WatchTracker) and the seen intro videos
    QCoro::Task<> getSeenIntroVideosLocalStorage();
    QCoro::Task<> changeIntroVideoSeenStatus(int courseId);
    void setSeenIntroVideos(const QList<std::optional<int>> &ids);
    QCoro::Task<> openVideoByIndex(int index);
    QCoro::Task<> saveDurationDesktop(models::JsResult result);
    QCoro::Task<> changeWatchPercentage(QString watched, qint64 videoId, int completed);
    // The pages pass the in-page player's handle, which the desktop build never has.
    QCoro::Task<> saveDuration(QObject *player = nullptr);
    QCoro::Task<> changeWatchStateNote(qint64 noteId);
    QCoro::Task<> stopVideo();
    Q_INVOKABLE static int getSecondsFromStringDuration(const QString &text);
    Q_INVOKABLE static QString formatDuration(int seconds);

    // In-cart corrections after the server accepted a cart change (no request).
    Q_INVOKABLE void updateCourseCart(int courseId);
    Q_INVOKABLE void updateCourseDet();
    Q_INVOKABLE void updateCourseAfterRemove();
    Q_INVOKABLE void updateSubDetCart();
    Q_INVOKABLE void updateSubCourseCart(int subCourseId, int value);
    Q_INVOKABLE void updateLecture(int lectureId, int position, bool isService, int value);
    Q_INVOKABLE void updateLectureDet(int value);
    Q_INVOKABLE void updatsubAtt(int value);
    Q_INVOKABLE void sddr();
    Q_INVOKABLE void updateFav(const QString &courseId, int value = 0);
    // The in-cart mark of every listed package with this id, or of all of them.
    void markPackages(std::optional<qint64> packageId, qint64 value);

    // Printed notes to the cart
    QCoro::Task<> onAddNoteToCart(QObject *context, int noteIndex);
    QCoro::Task<> onAddTotalNotes(QObject *context);

    // Expand and collapse of the course page's blocks
    Q_INVOKABLE void onChaangeOpacityValue(int index);
    Q_INVOKABLE void onChaangeServisesOpacityValue(int index);
    Q_INVOKABLE void onChaangeNoteOpacityValue();
    // One 0 per sub-course and per service of the loaded course (the page calls it after a load).
    Q_INVOKABLE void resetOpacities();

    // Pushes the checkout page for an attendance upgrade; onReturn runs once it closed.
    QCoro::Task<> upgradeAttendance(QString type, QString priceText, int courseId, double price,
                                    std::function<QCoro::Task<>()> onReturn = {});
    // The upgrade button of the attendance option at `index` of `attendances`.
    QCoro::Task<> upgradeAttendanceAt(int index, std::function<QCoro::Task<>()> onReturn = {});
    // "Attendance" for the option with id 0, "GoldenAttendance" otherwise.
    static QString attendanceType(qint64 optionId);

    QCoro::Task<> watchOtherFile(qint64 otherFileId);

    // Lecture sections: the quiz start dialog and the note reports (CourseLectureTabs.cpp)
    void onTapQuizz(models::lecture_details::Quizze quiz, std::function<void()> locked, QuizzeController *quizzes);
    // POST "note/note_actions" with `note_id` and `action` ("shared" or "printed").
    QCoro::Task<> noteSharePrintApi(qint64 noteId, QString action);
    static QString startQuizDialogSource();

    // Course, sub-course and lecture pages (CoursePages.cpp)
    // The course's intro as a video record; none without an intro_video.
    std::optional<Video> introRecord() const;
    // Pushes the desktop video page for an intro; the page's result is not used.
    QCoro::Task<> openIntroVideo(Video intro);
    // Downloads a note (the one note download); the saved file, or nothing after a failure.
    QCoro::Task<std::optional<QString>> createFileOfPdfUrl(Note note);

    // Paged lists with countdowns
    QCoro::Task<> getCourses(int page, bool fromfav = false);
    QCoro::Task<> getPackages(int page, bool fromSeeAll = false);
    // Starts the countdown of the package at `position` (the one ticker of PackageCountdowns).
    void startTimers(const QString &expiry, int position);
    // Time left until a local "yyyy-MM-dd HH:mm:ss", cut to whole minutes; nothing when unreadable.
    static std::optional<std::chrono::seconds> difference(const QString &expiry)
    {
        return PackageCountdowns::timeLeft(expiry);
    }
    bool stopPackageTimers() const { return m_stopPackageTimers; }
    // Raising it stops every countdown at once.
    void setStopPackageTimers(bool stop);
    int runningCountdowns() const;

    // How the notes operations reach the cart. The home controller's add and
    // remove operations take this over once they exist; until then a plain
    // request of the same form is sent.
    struct CartItem
    {
        qint64 id = 0;
        int type = 0;
        QString name;
        QObject *context = nullptr;
        int noteIndex = -1;
    };
    using CartCall = std::function<QCoro::Task<bool>(CartItem)>;
    void setCartOperations(CartCall add, CartCall remove);

    // Records (C++ side)
    const CourseDetails &courseDetails() const { return m_courseDetails; }
    const SubCourseDetails &subCourseDetails() const { return m_subCourseDetails; }
    const LectureDetailsModel &lectureData() const { return m_lectureData; }
    void setCourseDetails(CourseDetails d);
    void setSubCourseDetails(SubCourseDetails d);
    void setLectureData(LectureDetailsModel d);
    const QList<models::course_details::SubCourse> &attendances() const { return m_attendances; }
    const CommentThreads &comments() const { return m_comments; }
    void setComments(CommentThreads c);
    const QList<int> &seenIntroVideos() const { return m_seenIntroVideos; }
    const std::optional<Video> &currentVideo() const { return m_currentVideo; }
    void setCurrentVideo(std::optional<Video> v);
    const std::optional<Note> &currentNote() const { return m_currentNote; }
    void setCurrentNote(std::optional<Note> n);
    // The course list's reply as it stands: its totals and the rows now.
    models::home::AllCourses allCourses() const;
    std::optional<qint64> totalCourses() const { return m_allCourses.totalCourses; }
    void setAllCourses(models::home::AllCourses a);
    const QList<models::home::Package> &packages() const { return m_packageList.records(); }
    RecordListModel *courseList() { return &m_courseList; }
    RecordListModel *packageList() { return &m_packageList; }
    RecordListModel *subCourseRows();
    RecordListModel *serviceRows();
    RecordListModel *noteRows();
    RecordListModel *attendanceRows();
    const QList<double> &subCoursesOpacity() const { return m_subCoursesOpacity; }
    const QList<double> &servicesOpacity() const { return m_servicesOpacity; }
    QList<int> &watchedSeconds() { return m_watch.watchedSeconds(); }

    QVariantMap courseDetailsMap() const { return m_courseDetails.toMap(); }
    QString copyrightScript() const { return m_courseDetails.showCopyrightJs; }
    QVariantMap subCourseDetailsMap() const { return m_subCourseDetails.toMap(); }
    QVariantMap lectureDataMap() const { return m_lectureData.toMap(); }
    QVariantList attendancesMaps() const;
    QVariantList commentsMaps() const;
    QVariantList seenIntroVideosList() const;
    QVariantMap currentVideoMap() const { return m_currentVideo ? m_currentVideo->toMap() : QVariantMap(); }
    QVariantMap currentNoteMap() const { return m_currentNote ? m_currentNote->toMap() : QVariantMap(); }
    QVariantList subCoursesOpacityList() const;
    QVariantList servicesOpacityList() const;

Q_SIGNALS:
    void courseDetailsChanged();
    void subCourseDetailsChanged();
    void lectureDataChanged();
    void attendancesChanged();
    void commentsChanged();
    void seenIntroVideosChanged();
    void currentVideoChanged();
    void currentNoteChanged();
    void subCoursesOpacityChanged();
    void servicesOpacityChanged();
    void stopPackageTimersChanged();
    // "notify": every view of the course state rebuilds.
    void changed();

private:
    void takeCartCount(std::optional<qint64> count);
    void notifyAll();
    void stopAllCountdowns();
    void startCountdownsFrom(int first);
    // An accepted change anywhere: the shown course and the paged lists follow.
    void followCartMark(int type, qint64 id, bool inCart);
    void followFavourite(int type, qint64 id, bool value);
    void clearCartMarks();
    QString levelQuery(int page) const;
    // The flags and the overlay after a paged list load, whatever it did.
    void endListLoad();
    QCoro::Task<bool> sendCart(bool add, CartItem item);

    CourseDetails m_courseDetails;
    SubCourseDetails m_subCourseDetails;
    LectureDetailsModel m_lectureData;
    QList<models::course_details::SubCourse> m_attendances;
    CommentThreads m_comments;
    QList<int> m_seenIntroVideos;
    std::optional<Video> m_currentVideo;
    std::optional<Note> m_currentNote;
    WatchTracker m_watch;
    QList<double> m_subCoursesOpacity;
    QList<double> m_servicesOpacity;
    // The course list's reply without its rows, which live in m_courseList.
    models::home::AllCourses m_allCourses;
    RecordList<models::home::Course> m_courseList{kPageSize};
    RecordList<models::home::Package> m_packageList{kPageSize};
    bool m_stopPackageTimers = false;
    // One countdown per package position at most; a replaced list drops them all.
    PackageCountdowns::Board m_countdowns;
    CartCall m_cartAdd;
    CartCall m_cartRemove;
    ContentRows *m_contentRows = nullptr; // a child
};

// The binding of the course, sub-course and lecture pages: the run's
// CourseController, or one made for the page when none is registered.
namespace CourseBinding {
void dependencies();
}
