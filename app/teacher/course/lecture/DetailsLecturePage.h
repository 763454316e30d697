#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/LectureDetailsModels.h"
#include "models/Record.h"
#include "teacher/course/CourseTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Ticker;

namespace lecturepage {

// One upload of the local queue as the lecture page shows it: waiting
// (progress 150) or being sent (its sent share, 0 to 1).
struct QueueCard
{
    qint64 id = 0; // the queue's key of the item
    QString title;
    double progress = 0;

    PEXA_RECORD(QueueCard)
};

// The tab kind of an upload item's type word: 1 video, 2 note, 3 other file ("file"
// or "OtherFile"); 0 for anything else.
int uploadKind(const QString &type);
// This lecture's items of one kind among the queue's maps (`waitingUploads`,
// `sendingUploads`): the waiting ones first at 150, then the ones being sent at percent / 100.
QList<QueueCard> queueCards(const QVariantList &waiting, const QVariantList &sending, qint64 lectureId, int kind);
// A video is left out while an "update" item with its element id is being sent
// (its file is being replaced).
bool videoBeingReplaced(const models::lecture_details::Video &video, const QVariantList &sending);
// Only a compressed video (`is_compressed` 1) with an address opens.
bool videoOpens(const models::lecture_details::Video &video);
// Other files go to the system only with an http or https address.
bool otherOpens(const QString &url);

} // namespace lecturepage

// The teacher's page of one lecture: the lecture it shows (its `id` argument,
// else the lecture entered last), the opening sequence, the 8 s reload and the
// 5 s count of the progress nodes on the app's clock, the four tabs' cards with
// the queue's waiting and sending cards, and what a tap opens.
class DetailsLectureState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseTeacherController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY lectureChanged)
    // 0: opened without an id before any lecture was entered; nothing is asked then.
    Q_PROPERTY(int lectureId READ lectureId NOTIFY lectureChanged)
    Q_PROPERTY(int videoCount READ videoCount NOTIFY countsChanged)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY countsChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY countsChanged)
    Q_PROPERTY(bool reloadIdle READ reloadIdle NOTIFY timersChanged)
    Q_PROPERTY(bool stopped READ stopped NOTIFY timersChanged)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QString pdfPath READ pdfPath NOTIFY pdfPathChanged)
    // The controller holds this lecture's details (not empty, not another lecture's).
    Q_PROPERTY(bool held READ held NOTIFY shownChanged)
    // The first load failed: "Try again" in the loading view.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(int notificationCount READ notificationCount NOTIFY shownChanged)
    Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY shownChanged)
    // The tabs' element cards; each row's "card" is the card's inputs.
    Q_PROPERTY(RecordListModel *videos READ videosModel CONSTANT)
    Q_PROPERTY(RecordListModel *notes READ notesModel CONSTANT)
    Q_PROPERTY(RecordListModel *quizzes READ quizzesModel CONSTANT)
    Q_PROPERTY(RecordListModel *others READ othersModel CONSTANT)
    // This lecture's uploads of each kind in the local queue.
    Q_PROPERTY(RecordListModel *videoUploads READ videoUploadsModel CONSTANT)
    Q_PROPERTY(RecordListModel *noteUploads READ noteUploadsModel CONSTANT)
    Q_PROPERTY(RecordListModel *otherUploads READ otherUploadsModel CONSTANT)

public:
    using Video = models::lecture_details::Video;
    using Note = models::lecture_details::Note;
    using Quizze = models::lecture_details::Quizze;
    using Other = models::lecture_details::Other;

    static constexpr std::chrono::milliseconds kReloadEvery{8000};
    static constexpr std::chrono::milliseconds kCountEvery{5000};

    explicit DetailsLectureState(QObject *parent = nullptr);
    ~DetailsLectureState() override;

    CourseTeacherController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    int lectureId() const { return m_lectureId; }
    int videoCount() const { return m_videoCount; }
    int noteCount() const { return m_noteCount; }
    int fileCount() const { return m_fileCount; }
    bool reloadIdle() const { return m_reloadIdle; }
    bool stopped() const { return m_stopped; }
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QString pdfPath() const { return m_pdfPath; }
    bool held() const;
    bool failed() const { return m_failed; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    int notificationCount() const;
    QString subscribersText() const;
    QString durationText() const;
    bool tickersRunning() const { return m_reloadTicker || m_countTicker; }

    RecordList<Video> &videos() { return m_videos; }
    RecordList<Note> &notes() { return m_notes; }
    RecordList<Quizze> &quizzes() { return m_quizzes; }
    RecordList<Other> &others() { return m_others; }
    RecordList<lecturepage::QueueCard> &videoUploads() { return m_videoUploads; }
    RecordList<lecturepage::QueueCard> &noteUploads() { return m_noteUploads; }
    RecordList<lecturepage::QueueCard> &otherUploads() { return m_otherUploads; }
    RecordListModel *videosModel() { return &m_videos; }
    RecordListModel *notesModel() { return &m_notes; }
    RecordListModel *quizzesModel() { return &m_quizzes; }
    RecordListModel *othersModel() { return &m_others; }
    RecordListModel *videoUploadsModel() { return &m_videoUploads; }
    RecordListModel *noteUploadsModel() { return &m_noteUploads; }
    RecordListModel *otherUploadsModel() { return &m_otherUploads; }

    // After the first frame: counts, clearing, token, the load, then the tickers.
    Q_INVOKABLE void start();
    QCoro::Task<> open();
    // The pull-down: the header awaited, then the whole lecture started.
    QCoro::Task<> refresh();
    Q_INVOKABLE void startRefresh();
    Q_SIGNAL void refreshEnded();

    // Taps on a tab's card (its row in that tab's list).
    Q_INVOKABLE bool tapVideo(int row);
    QCoro::Task<bool> openNote(int row);
    Q_INVOKABLE void tapNote(int row);
    Q_INVOKABLE bool tapOther(int row);
    Q_INVOKABLE bool openSubscribers();
    Q_INVOKABLE void openAddSheet();
    // A back request (Escape, the bar's arrow): the tickers end, overlays close, back one page.
    Q_INVOKABLE void leave();
    // `leave` without going back; the bar's arrow goes back itself.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void lectureChanged();
    void countsChanged();
    void timersChanged();
    void tabIndexChanged();
    void pdfPathChanged();
    void shownChanged();
    void failedChanged();

private:
    QCoro::Task<> readCounts();
    void setCounts(int notes, int videos, int files);
    QCoro::Task<> reloadOnce();
    void startTickers();
    void onReloadTick();
    void onCountTick();
    void rebuildElements();
    void rebuildUploads();
    void setFailed(bool on);
    void setReloadIdle(bool on);
    QString courseName() const;

    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_arguments;
    int m_lectureId = 0;
    int m_videoCount = 0;
    int m_noteCount = 0;
    int m_fileCount = 0;
    bool m_reloadIdle = true;
    bool m_stopped = false;
    bool m_opening = false;
    bool m_failed = false;
    int m_tabIndex = 0;
    QString m_pdfPath;
    std::unique_ptr<Ticker> m_reloadTicker;
    std::unique_ptr<Ticker> m_countTicker;
    RecordList<Video> m_videos;
    RecordList<Note> m_notes;
    RecordList<Quizze> m_quizzes;
    RecordList<Other> m_others;
    RecordList<lecturepage::QueueCard> m_videoUploads;
    RecordList<lecturepage::QueueCard> m_noteUploads;
    RecordList<lecturepage::QueueCard> m_otherUploads;
};
