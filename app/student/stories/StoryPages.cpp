/*
 * Drives the story viewer from its list of groups down to a single file. StoryPagesState takes the
 * groups from the StoryHost and must be started first, because StoryGroupState::start() checks its
 * index against them. The group then turns its files into StoryItems that share one controller,
 * and gives them to a StoryViewState. When the view completes, the group moves the pager on or
 * closes the pages. A preview that runs out leads to the subscribe dialog, whose end resumes
 * playback.
 */
#include "student/stories/StoryPages.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/home/HomeController.h"
#include "student/stories/StoriesPages.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <cmath>

using namespace std::chrono_literals;

Q_DECLARE_LOGGING_CATEGORY(lcStories)

// ---- Pages ----

StoryPagesState::StoryPagesState(QObject *parent) : QObject(parent)
{
    connect(&m_pager, &StoryPager::closeRequested, this, &StoryPagesState::close);
}

void StoryPagesState::setTeacher(bool teacher)
{
    if (m_teacher == teacher)
        return;
    m_teacher = teacher;
    Q_EMIT teacherChanged();
}

void StoryPagesState::start()
{
    // A host already set is kept. When none is found nothing is signalled, and a later call looks
    // again.
    if (!m_host)
        m_host = StoryHost::find(m_teacher);
    if (!m_host)
        return;
    m_groups = m_host->groups();
    // The remembered page may no longer exist: with 3 groups, index 5 becomes 2. The inner max
    // keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in order.
    m_initialPage = std::clamp(m_host->pageIndex(), 0, std::max(0, int(m_groups.size()) - 1));
    Q_EMIT startedChanged();
}

void StoryPagesState::setKeepAwake()
{
    if (m_keepAwake)
        return;
    m_keepAwake = true;
    Q_EMIT keepAwakeChanged();
}

void StoryPagesState::pageSettled(int page)
{
    if (m_host)
        m_host->setPageIndex(page);
}

void StoryPagesState::close()
{
    // Both the pager and a completed group can ask to close; only the first request signals and
    // navigates.
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closed();
    // Goes back only while the viewer is the current route; otherwise another page would be
    // popped.
    if (Router::instance().current() == (m_teacher ? routes::storyPageViewTeacher : routes::storyPageView))
        Router::instance().back();
}

// ---- One group ----

StoryGroupState::StoryGroupState(QObject *parent) : QObject(parent) {}

// The viewer and the items go before the controller they listen to.
StoryGroupState::~StoryGroupState()
{
    // The items are children of this object, and QObject deletes children only after the members,
    // m_controller among them, are gone. Hence the explicit deletes.
    delete m_view;
    qDeleteAll(m_items);
}

void StoryGroupState::setPages(StoryPagesState *pages)
{
    if (m_pages == pages)
        return;
    m_pages = pages;
    Q_EMIT pagesChanged();
}

void StoryGroupState::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
}

StoryGroupState::Duration StoryGroupState::parseDuration(const QString &text)
{
    // Reads from the right: seconds, then minutes, then hours. "1:02:03.5" gives 3600000000 +
    // 120000000 + 3500000 = 3723500000 microseconds, and "90" is 90 seconds. Parts that are not
    // numbers count as 0, and parts beyond the last three are ignored. split() returns at least
    // one part, so the last index is valid even for empty text.
    const QStringList parts = text.split(QLatin1Char(':'));
    const qsizetype n = parts.size();
    const qint64 hours = n >= 3 ? parts[n - 3].trimmed().toLongLong() : 0;
    const qint64 minutes = n >= 2 ? parts[n - 2].trimmed().toLongLong() : 0;
    const qint64 micros = std::llround(parts[n - 1].trimmed().toDouble() * 1000000.0);
    return Duration(hours * 3600000000LL + minutes * 60000000LL + micros);
}

std::optional<StoryGroupState::Duration> StoryGroupState::readDuration(const QString &text)
{
    // The strict counterpart of parseDuration(): it checks each part first and returns nothing
    // where the other would fall back to 0. "2:30" gives 150 seconds; "abc", "1:-5", "1:2:3:4" and
    // "0:00" give nothing.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (text.trimmed().isEmpty() || parts.size() > 3)
        return std::nullopt;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const bool last = i == parts.size() - 1;
        // Only the last part may have a fraction; "1.5:00" is refused.
        const double v = last ? parts[i].trimmed().toDouble(&ok) : double(parts[i].trimmed().toLongLong(&ok));
        if (!ok || !std::isfinite(v) || v < 0)
            return std::nullopt;
    }
    const Duration total = parseDuration(text);
    if (total <= Duration(0))
        return std::nullopt;
    return total;
}

StoryGroupState::Rule StoryGroupState::ruleFor(const models::home::StoryModel &group,
                                               const models::home::StoryItemModel &file)
{
    if (group.isLive == 1 && file.isVideo == 1 && file.isVimeo == 1)
        return {StoryItem::Live, std::chrono::hours(24)};
    if (group.isLive == 0 && file.isVideo == 1)
        return {StoryItem::Video, parseDuration(file.duration)};
    return {StoryItem::Image, 6s};
}

StoryGroupState::Rule StoryGroupState::teacherRuleFor(const models::home::StoryModel &group,
                                                      const models::home::StoryItemModel &file)
{
    // Unlike ruleFor(), a video must also have isVimeo set outside live groups; one without it is
    // shown as an image for 6 seconds.
    const bool hostVideo = file.isVideo == 1 && file.isVimeo == 1;
    if (group.isLive == 1 && hostVideo)
        return {StoryItem::Live, std::chrono::hours(24)};
    if (group.isLive == 0 && hostVideo) {
        if (const auto length = readDuration(file.duration))
            return {StoryItem::Video, *length};
        // Long enough for any clip; the video's end moves on.
        return {StoryItem::Video, std::chrono::hours(24), true};
    }
    return {StoryItem::Image, 6s};
}

void StoryGroupState::start()
{
    // The started flag is set only after these checks, so a call made before the pages or index
    // are ready can be repeated.
    if (m_started || !m_pages || m_index < 0 || m_index >= m_pages->count())
        return;
    m_started = true;
    const std::shared_ptr<StoryHost> host = m_pages->host();
    const bool teacher = host && host->teacher();
    // This is the copy taken when the pages started. Its file list is replaced by the host's
    // current one only if the same index still holds the same group id.
    m_group = m_pages->groups().at(m_index);
    // The held payload knows which previews are over since the pages opened.
    if (const auto held = host ? host->groups() : QList<models::home::StoryModel>{};
        m_index < held.size() && held.at(m_index).id == m_group.id)
        m_group.storiesFiles = held.at(m_index).storiesFiles;
    const QList<models::home::StoryItemModel> files =
        m_group.storiesFiles.value_or(QList<models::home::StoryItemModel>{});
    for (int i = 0; i < files.size(); ++i) {
        const auto &f = files[i];
        const Rule rule = teacher ? teacherRuleFor(m_group, f) : ruleFor(m_group, f);
        const QUrl url(f.url.value_or(QString()));
        switch (rule.kind) {
        case StoryItem::Live:
            // `i` is the file's position in m_group.storiesFiles, which timeUp() uses to find it
            // again. The callbacks may capture `this` because the items are deleted with the
            // group.
            m_items.append(StoryItem::vimeoVideo(
                url, &m_controller, rule.duration, [this] { m_controller.next(); }, m_group.isLive == 1,
                f.isPurchased == 1, [this, i] { timeUp(i); }, int(f.timeToShow.value_or(0)), this));
            break;
        case StoryItem::Video:
            m_items.append(StoryItem::pageVideo(url, &m_controller, rule.duration, this));
            m_items.last()->setUntilVideoEnd(rule.untilVideoEnd);
            break;
        case StoryItem::Image: m_items.append(StoryItem::pageImage(&m_controller, rule.duration, url, this)); break;
        }
    }
    m_view = new StoryViewState(&m_controller, int(m_group.id.value_or(0)), m_group.isLive == 1, m_pages->pager(),
                                m_items, teacher, this);
    m_view->setHost(host);
    connect(m_view, &StoryViewState::completed, this, &StoryGroupState::groupCompleted);
    // The controller remembers this state, so content that begins listening later still hears
    // Play.
    m_controller.play();
    m_pages->setKeepAwake();
    Q_EMIT startedChanged();
}

void StoryGroupState::groupCompleted()
{
    // With 4 groups, finishing page 3 closes the viewer, while finishing page 1 marks that group
    // seen and moves to page 2.
    const std::shared_ptr<StoryHost> host = m_pages ? m_pages->host() : nullptr;
    if (!host)
        return;
    // The teacher's pages close when a group has played to its end.
    if (host->teacher() || host->groupCount() == host->pageIndex() + 1) {
        m_pages->close();
        return;
    }
    host->changeStorySeenStatus(int(m_group.id.value_or(0)));
    host->setPageIndex(host->pageIndex() + 1);
    // The target is read back from the host, so its index has to be advanced first.
    m_pages->pager()->animateToPage(host->pageIndex(), 500);
}

void StoryGroupState::timeUp(int file)
{
    // The list surely has a value here, because only an item built from it can call this.
    const auto &f = m_group.storiesFiles->at(file);
    QPointer<StoryGroupState> self(this);
    // Kept by the dialog's end: the pages may close while it shows.
    std::shared_ptr<StoryHost> host = m_pages ? m_pages->host() : nullptr;
    const int group = m_index;
    // Runs when the dialog closes, perhaps after this group is gone, so it uses copied indexes and
    // a guarded pointer. Ending the preview in the host comes first and happens even without the
    // group; start() reads that payload when the group is opened again.
    auto onClosed = [self, host, group, file] {
        if (host)
            host->endStoryPreview(group, file);
        if (self)
            self->m_controller.next();
    };
    detach(stories::showSubscribeDialog(f.classId.value_or(0), f.courseId.value_or(0), onClosed, f.id.value_or(0),
                                        f.subCourseId.value_or(0)),
           lcStories, "subscribe dialog", Report::Log);
}

// ---- Bubbles ----

// ---- Subscribe dialog ----

namespace stories {
QString subscribeDialogSource() { return StoriesPages::kSubscribeDialog; }

// The callback is taken by value because the coroutine outlives the caller's scope: it waits for
// the report and then for the dialog to close.
QCoro::Task<> showSubscribeDialog(qint64 lectureId, qint64 courseId, std::function<void()> onClosed, qint64 storyId,
                                  qint64 subCourseId)
{
    if (QPointer<HomeController> home = ControllerRegistry::instance().findOrNull<HomeController>()) {
        // The answer is not used; a failed report still offers the course.
        auto report =
            reported(home->liveStoryStoppedApi(int(storyId)), lcStories, "live story stop report", Report::Log);
        co_await std::move(report);
    }
    const int id = Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), subscribeDialogSource()},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("lectureId"), lectureId},
                                                         {QStringLiteral("courseId"), courseId},
                                                         {QStringLiteral("subCourseId"), subCourseId}}}});
    // Looks for this dialog by id, since other dialogs may be open at the same time.
    auto open = [id] {
        for (const QVariant &d : Overlay::instance().dialogs())
            if (d.toMap().value(QStringLiteral("id")).toInt() == id)
                return true;
        return false;
    };
    // dialogsChanged does not say which dialog changed, so the list is checked again after each
    // signal. A dialog that is already closed skips the wait.
    while (open())
        co_await qCoro(&Overlay::instance(), &Overlay::dialogsChanged);
    if (onClosed)
        onClosed();
}
} // namespace stories
