#pragma once

#include "models/HomeModels.h"
#include "student/stories/StoryController.h"
#include "student/stories/StoryItem.h"
#include "student/stories/StoryView.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The story pages of the student or, with `teacher`, of the teacher: one page
// per group of the home payload, opened on `pageIndex`, moved only by the viewers.
class StoryPagesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Set before `start`: the teacher home's groups and rules.
    Q_PROPERTY(bool teacher READ teacher WRITE setTeacher NOTIFY teacherChanged)
    Q_PROPERTY(int count READ count NOTIFY startedChanged)
    Q_PROPERTY(int initialPage READ initialPage NOTIFY startedChanged)
    Q_PROPERTY(StoryPager *pager READ pager CONSTANT)
    // A group page has asked to keep the screen awake.
    Q_PROPERTY(bool keepAwake READ keepAwake NOTIFY keepAwakeChanged)
public:
    explicit StoryPagesState(QObject *parent = nullptr);

    int count() const { return int(m_groups.size()); }
    int initialPage() const { return m_initialPage; }
    StoryPager *pager() { return &m_pager; }
    bool keepAwake() const { return m_keepAwake; }
    void setKeepAwake();
    bool teacher() const { return m_teacher; }
    void setTeacher(bool teacher);
    // Tests give their own host; otherwise the registered controller is found at start.
    void setHost(std::shared_ptr<StoryHost> host) { m_host = std::move(host); }
    const std::shared_ptr<StoryHost> &host() const { return m_host; }
    const QList<models::home::StoryModel> &groups() const { return m_groups; }

    // Takes the groups once, when the page is built.
    Q_INVOKABLE void start();
    // The pager settled on `page`.
    Q_INVOKABLE void pageSettled(int page);
    // Closes the story pages.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void teacherChanged();
    void startedChanged();
    void keepAwakeChanged();
    void closed();

private:
    bool m_teacher = false;
    std::shared_ptr<StoryHost> m_host;
    QList<models::home::StoryModel> m_groups;
    int m_initialPage = 0;
    StoryPager m_pager;
    bool m_keepAwake = false;
    bool m_closed = false;
};

// One group's page: its files made into viewer items, its controller and viewer.
class StoryGroupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoryPagesState *pages READ pages WRITE setPages NOTIFY pagesChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(StoryViewState *view READ view NOTIFY startedChanged)
    Q_PROPERTY(StoryController *controller READ controller CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY startedChanged)
    Q_PROPERTY(QString thumb READ thumb NOTIFY startedChanged)
    Q_PROPERTY(bool live READ live NOTIFY startedChanged)
public:
    using Duration = StoryItem::Duration;

    explicit StoryGroupState(QObject *parent = nullptr);
    ~StoryGroupState() override;

    StoryPagesState *pages() const { return m_pages; }
    void setPages(StoryPagesState *pages);
    int index() const { return m_index; }
    void setIndex(int index);
    StoryViewState *view() const { return m_view; }
    StoryController *controller() { return &m_controller; }
    QString name() const { return m_group.name; }
    QString thumb() const { return m_group.thumb.value_or(QString()); }
    bool live() const { return m_group.isLive == 1; }
    const QList<StoryItem *> &items() const { return m_items; }

    // Builds the items from the group record and starts playing.
    Q_INVOKABLE void start();
    // The length a file's `duration` text gives, counted from the end ("1:02:03.5", "45");
    // a part that is no number counts 0.
    static Duration parseDuration(const QString &text);
    // The same, none for an empty text, a part that is no number or a length of 0.
    static std::optional<Duration> readDuration(const QString &text);
    // The items a group's files become (the controller and callbacks left to the caller).
    struct Rule
    {
        StoryItem::Kind kind;
        Duration duration;
        // A video without a readable length plays to its own end.
        bool untilVideoEnd = false;
    };
    static Rule ruleFor(const models::home::StoryModel &group, const models::home::StoryItemModel &file);
    static Rule teacherRuleFor(const models::home::StoryModel &group, const models::home::StoryItemModel &file);

Q_SIGNALS:
    void pagesChanged();
    void indexChanged();
    void startedChanged();

private:
    void groupCompleted();
    void timeUp(int file);

    QPointer<StoryPagesState> m_pages;
    int m_index = -1;
    models::home::StoryModel m_group;
    StoryController m_controller;
    QList<StoryItem *> m_items;
    StoryViewState *m_view = nullptr;
    bool m_started = false;
};

namespace stories {
// The subscribe dialog after a live preview: reports the stop, shows the dialog
// and calls `onClosed` when it closes, whichever way.
QCoro::Task<> showSubscribeDialog(qint64 lectureId, qint64 courseId, std::function<void()> onClosed, qint64 storyId,
                                  qint64 subCourseId);
QString subscribeDialogSource();
}
