#pragma once

#include "teacher/course/lecture/LiveProgressModel.h"
#include "teacher/home/HomeTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <memory>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MyDrawerController;
class Ticker;

// All the teacher's courses or all his active classes, page by page: the first
// page after the first frame, the next within reach of the end while fewer are
// held than the total (the controller's paging picks it), a pull back to the first page, and the add button.
// Once the first page came, every 5 s the teacher's "intro" child is read for
// its number of uploads; while there are some, the course list follows them
// live, and an upload whose processing is done reloads the courses 10 s later,
// at most once until 20 s after that reload ended.
class SeeAllTeacherState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeTeacherController *home READ home CONSTANT)
    // The route's arguments, taken once when the page is built: `title` (a text key) and `isCourseActive`;
    // without them, the title and kind the last see-all page kept.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY kindChanged)
    Q_PROPERTY(bool isCourseActive READ isCourseActive NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    // The held list of the page's kind.
    Q_PROPERTY(RecordListModel *items READ items NOTIFY kindChanged)
    // The last page asked for.
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    // The first page failed: "Try again" over what is held.
    Q_PROPERTY(bool failed READ failed NOTIFY pageChanged)
    // The entries of the teacher's "intro" child at the last read, and their live rows.
    Q_PROPERTY(int uploadCount READ uploadCount NOTIFY uploadsChanged)
    Q_PROPERTY(LiveProgressModel *uploads READ uploads CONSTANT)
    // A finished upload may reload the courses now.
    Q_PROPERTY(bool reloadSwitch READ reloadSwitch NOTIFY reloadSwitchChanged)

public:
    // The reads of the upload count, and the delays of the reload.
    static constexpr std::chrono::milliseconds kTick{5000};
    static constexpr std::chrono::milliseconds kReloadDelay{10000};
    static constexpr std::chrono::milliseconds kReloadRest{20000};

    explicit SeeAllTeacherState(QObject *parent = nullptr);
    ~SeeAllTeacherState() override;

    HomeTeacherController *home() const { return m_home; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool isCourseActive() const { return m_isCourseActive; }
    QString title() const;
    RecordListModel *items() const;
    int page() const { return m_page; }
    bool failed() const { return m_failed; }
    int uploadCount() const { return m_uploadCount; }
    LiveProgressModel *uploads() const { return m_uploads.get(); }
    bool reloadSwitch() const { return m_reloadSwitch; }
    bool ticking() const { return m_ticker != nullptr; }

    // After the first frame, from a pull and from "Try again": page 0.
    Q_INVOKABLE void start();
    // True when the page came (a page the network layer refused counts as come).
    QCoro::Task<bool> load(int page);
    // The list came within reach of its end.
    Q_INVOKABLE void endReached();
    // The add button: a new class or a new course.
    Q_INVOKABLE bool openNew();
    Q_INVOKABLE bool openCurrentCourses();

Q_SIGNALS:
    void kindChanged();
    void pageChanged();
    void uploadsChanged();
    void reloadSwitchChanged();

private:
    int held() const;
    qint64 teacherId() const;
    QCoro::Task<> firstLoad();
    void startTicker();
    QCoro::Task<> readUploads();
    // A finished upload seen while the switch is on: the switch off, the reload in 10 s.
    void checkFinished();
    void setReloadSwitch(bool on);
    const TotalPaging *paging() const;

    QPointer<HomeTeacherController> m_home;
    QVariantMap m_arguments;
    QString m_titleKey;
    bool m_isCourseActive = false;
    int m_page = 0;
    bool m_failed = false;
    QPointer<MyDrawerController> m_drawer;
    int m_uploadCount = 0;
    bool m_reloadSwitch = true;
    std::unique_ptr<LiveProgressModel> m_uploads;
    std::unique_ptr<Ticker> m_ticker;
};
