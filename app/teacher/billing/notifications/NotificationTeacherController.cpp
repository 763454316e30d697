/*
 * Loads the targets a teacher may notify, keeps the tick and choice of each level, and posts the
 * finished form. The loaded list feeds items, whose positions come back through choose and are
 * stored as ids and a summary; fields then hands the ids to body for the send. Stored positions
 * are indexes into m_targets, so the two must change together. Both requests are coroutines that
 * may resume after the controller is gone, hence the QPointer checks following each await.
 */
#include "teacher/billing/notifications/NotificationTeacherController.h"

#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/billing/TeacherBillingLog.h"

#include <QPointer>

using namespace notificationcenter;

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }
} // namespace

NotificationTeacherController::NotificationTeacherController(QObject *parent)
    : Controller(parent), m_targetsLoading(false), m_isSending(false)
{}

QCoro::Task<> NotificationTeacherController::getNotificationsList()
{
    QPointer<NotificationTeacherController> self(this);
    setTargetsLoading(true);
    // Runs on each way out, the throw below included, so the flag cannot stay up after a failed
    // load.
    const auto done = finally([self] {
        if (self)
            self->setTargetsLoading(false);
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/notifications/lists"));
    const auto reply = co_await std::move(request);
    // Without a reply the earlier targets and choices stay as they were.
    if (!self || !reply)
        co_return;
    auto read = reply->record<NotificationTeacher>();
    if (!read.ok()) {
        // A refusal was told by the request; a success that cannot be read is this load's failure.
        if (reply->succeeded())
            throw models::ReadError(read.error);
        co_return;
    }
    m_targets = std::move(*read.value);
    // Positions of an earlier list would name other items now.
    for (int level = 0; level < kLevels; ++level) {
        // Only the choice is emptied. The tick stays, so a ticked level sends no ids until choose
        // is called again.
        m_levels[level].positions.clear();
        m_levels[level].ids.clear();
        m_levels[level].names.clear();
    }
    // Signalled after both the targets and the levels are replaced, so a listener never reads old
    // positions against the new list.
    Q_EMIT targetsChanged();
    Q_EMIT levelsChanged();
}

bool NotificationTeacherController::validate()
{
    // Both checks run before the result is formed, so two empty fields show their messages
    // together. Joining the calls with && would skip the second one.
    setTitleError(Validator::validateValue(translate(QStringLiteral("Title ")), m_titleController));
    setBodyError(Validator::validateValue(translate(QStringLiteral("Body ")), m_bodyController));
    return m_titleError.isEmpty() && m_bodyError.isEmpty();
}

NetworkService::Fields NotificationTeacherController::fields() const
{
    QList<Choice> levels;
    // m_levels is indexed by Level, and body picks the field name from the position in this list,
    // so the order must be kept.
    for (const LevelState &level : m_levels)
        levels.append(Choice{level.checked, level.ids});
    return body(m_titleController, m_bodyController, levels);
}

QCoro::Task<> NotificationTeacherController::createnotifications()
{
    // The sending flag is tested first, so a second call during a send leaves the error texts
    // untouched.
    if (m_isSending || !validate())
        co_return;
    QPointer<NotificationTeacherController> self(this);
    // Built before the await: edits made while the request runs do not reach this send.
    const NetworkService::Fields form = fields();
    setIsSending(true);
    Overlay::instance().showLoading();
    // The overlay does not belong to the controller, so it is closed even when the controller is
    // gone; only the flag needs the check.
    const auto done = finally([self] {
        closeAllLoading();
        if (self)
            self->setIsSending(false);
    });
    auto request = net().postListwithtokenReply(QStringLiteral("teacher/notifications/create"), form);
    const ApiReply reply = co_await std::move(request);
    // A page left meanwhile took its controller along: nothing more to close.
    if (!self || !reply.succeeded())
        co_return;
    // The page itself, even while an earlier message bar still shows.
    Router::instance().back();
    showCustomSnackBar(reply.message, false);
}

void NotificationTeacherController::setChecked(int level, bool checked)
{
    if (!validLevel(level))
        return;
    LevelState &state = m_levels[level];
    // Setting the present value again emits nothing, so a bound control that writes its value back
    // causes no further round.
    if (state.checked == checked)
        return;
    state.checked = checked;
    if (!checked) {
        // An untick drops the choice with its summary: the selector shows nothing that would not be sent.
        state.positions.clear();
        state.ids.clear();
        state.names.clear();
    }
    Q_EMIT levelsChanged();
}

// The range test comes first because operator[] on the array does not check its index; a level out
// of range reads as unticked.
bool NotificationTeacherController::checked(int level) const { return validLevel(level) && m_levels[level].checked; }

QVariantList NotificationTeacherController::items(int level) const
{
    if (!validLevel(level))
        return {};
    const QStringList names = labels(m_targets, Level(level), getLanguage());
    QVariantList out;
    out.reserve(names.size());
    // The position is the item's index in the current target list, the value choose expects back.
    for (qsizetype i = 0; i < names.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("label"), names.at(i)}, {QStringLiteral("position"), int(i)}});
    return out;
}

QVariantList NotificationTeacherController::ticked(int level) const
{
    if (!validLevel(level) || !m_levels[level].checked)
        return {};
    QVariantList out;
    for (int at : m_levels[level].positions)
        out.append(at);
    return out;
}

void NotificationTeacherController::choose(int level, const QVariantList &positions)
{
    if (!validLevel(level))
        return;
    const QStringList names = labels(m_targets, Level(level), getLanguage());
    // Qualified because the member function ids hides the namespace's function of that name.
    const QList<qint64> offered = notificationcenter::ids(m_targets, Level(level));
    LevelState &state = m_levels[level];
    state.positions.clear();
    state.ids.clear();
    QStringList chosen;
    for (const QVariant &v : positions) {
        bool isNumber = false;
        // With three items A, B, C offered, positions 2, 0, 2, 9 keep 2 and 0: the repeat and the
        // index past the end are dropped. The ids follow in that order and the summary reads "C  /
        // A". The test against offered also covers names, which has the same length.
        const int at = v.toInt(&isNumber);
        // Only items of the offered list are ever sent.
        if (!isNumber || at < 0 || at >= offered.size() || state.positions.contains(at))
            continue;
        state.positions.append(at);
        state.ids.append(offered.at(at));
        chosen.append(names.at(at));
    }
    state.names = summary(chosen);
    // Emitted even when the choice is unchanged or empty, and the level's tick is left alone.
    Q_EMIT levelsChanged();
}

QString NotificationTeacherController::names(int level) const
{
    return validLevel(level) ? m_levels[level].names : QString();
}

QList<qint64> NotificationTeacherController::ids(int level) const
{
    return validLevel(level) ? m_levels[level].ids : QList<qint64>();
}

namespace NotificationControllerBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<NotificationTeacherController>(
        [] { return new NotificationTeacherController; });
}
} // namespace NotificationControllerBinding
