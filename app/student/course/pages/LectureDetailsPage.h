#pragma once

#include "core/state/Property.h"
#include "core/time/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CourseController;

// The lecture page's own values.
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
// The lecture page's start-up, video and note opening, and leaving.
class LectureDetailsFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LectureDetailsState *state READ state CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString remotePDFpath READ remotePDFpath NOTIFY remotePDFpathChanged)
    // The lecture did not arrive: the page shows that, with a retry and its back control.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit LectureDetailsFlow(QObject *parent = nullptr);

    LectureDetailsState *state() const { return m_state; }
    CourseController *course() const;
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    QString remotePDFpath() const { return m_remotePDFpath; }
    bool failed() const { return m_failed; }

    Q_INVOKABLE void start();
    QCoro::Task<> startUp();
    // After a failed load: the start-up again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openVideo(int index);
    QCoro::Task<> openVideoByIndex(int index);
    // The in-page player of the current video (its VideoWindowsState): what it
    // closes with is the video's watch report, as the video page's result is.
    Q_INVOKABLE void watchPlayer(QObject *player);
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
    void failedChanged();
    // Opening a video or a note shows the page's top.
    void scrollToTop();

private:
    QPointer<LectureDetailsState> m_state;
    QVariantMap m_arguments;
    std::optional<int> m_lectureId;
    QString m_remotePDFpath;
    bool m_failed = false;
    bool m_starting = false;
};
