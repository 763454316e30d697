/*
 * Loads, edits and saves one active class. getActiveClassDetailst() stores the server's details
 * and fillData() copies them into the form's fields, lecture ids and session rows. Edits change
 * only those copies, the session editor reaching a row through writeEditorInto(). createFields()
 * and updateFields() turn the form into a request body, and the two senders post it, reload the
 * shared home controller's lists and close the loading overlay. The controller may be destroyed
 * during a request, so each coroutine holds a QPointer to it and tests that before touching
 * members after a wait.
 */
#include "teacher/home/activeclass/ActiveClassController.h"

#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/TeacherHomeLog.h"
#include "teacher/home/activeclass/ActiveClassRules.h"

#include <QPointer>

using models::active_class::SessionCreate;

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }

HomeTeacherController *home()
{
    HomeTeacherControllerBinding::dependencies();
    return ControllerRegistry::instance().findOrNull<HomeTeacherController>();
}

// Builds a nested form key: index 2 with field "room_id" gives session[2][room_id].
QString sessionKey(qsizetype i, const char *field)
{
    return QStringLiteral("session[%1][%2]").arg(i).arg(QLatin1String(field));
}

QString timeOf(const std::optional<QDateTime> &at, const char *format)
{
    return at ? at->toString(QLatin1String(format)) : QString();
}
} // namespace

// The start and end copy m_date, so the date property must stay declared before them: members are
// initialised in declaration order, not in the order written here.
ActiveClassController::ActiveClassController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_isSending(false), m_courseId(0), m_date(Clock::instance().now()),
      m_startDate(m_date), m_endDate(m_date), m_roomID(0)
{
    // A card shows a dated row; a saved row has a server id.
    m_rows.setComputedRoles({"shownDay", "isDated", "isSaved"}, [](const SessionCreate &row, QVariantMap &map) {
        map.insert(QStringLiteral("shownDay"), activeclass::cardDay(row.date.value_or(QDateTime())));
        map.insert(QStringLiteral("isDated"), row.date.has_value());
        map.insert(QStringLiteral("isSaved"), row.id.has_value());
    });
    m_sessions.setComputedRoles({"shownDay"}, [](const models::active_class::Session &session, QVariantMap &map) {
        map.insert(QStringLiteral("shownDay"), activeclass::cardDay(session.date));
    });
}

void ActiveClassController::setActiveClassDetails(Details details)
{
    m_details = std::move(details);
    // The session model is refilled before the signal, so a listener finds the details and the
    // rows in agreement.
    m_sessions.setRecords(m_details.sessions);
    Q_EMIT activeClassDetailsChanged();
}

void ActiveClassController::setLecturesIds(QList<qint64> ids)
{
    m_lecturesIds = std::move(ids);
    Q_EMIT lecturesIdsChanged();
}

QVariantList ActiveClassController::lecturesIdList() const
{
    QVariantList out;
    for (const qint64 id : m_lecturesIds)
        out.append(id);
    return out;
}

// The pointer looks into m_activeClassLists and dangles once getActiveClassLists() replaces the
// lists; don't keep it across a load.
const models::teacher_home::Course *ActiveClassController::offeredCourse(qint64 id) const
{
    for (const auto &c : m_activeClassLists.courses)
        if (c.id == id)
            return &c;
    return nullptr;
}

const models::teacher_home::Room *ActiveClassController::offeredRoom(qint64 id) const
{
    for (const auto &r : m_activeClassLists.rooms)
        if (r.id == id)
            return &r;
    return nullptr;
}

QCoro::Task<> ActiveClassController::getActiveClassDetailst(qint64 id)
{
    QPointer<ActiveClassController> self(this);
    setIsLoading(true);
    // Runs when the coroutine ends, whether by return or by throw. On success the new details are
    // already stored, so the form gets those; with no reply or an unreadable one it is refilled
    // from the held details, and unsaved edits are overwritten.
    const auto done = finally([self] {
        if (!self)
            return;
        self->fillData();
        self->setIsLoading(false);
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/active_class?active_class_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    auto read = reply->record<Details>();
    if (!read.ok())
        throw models::ReadError(read.error);
    setActiveClassDetails(std::move(*read.value));
}

void ActiveClassController::fillData()
{
    m_rows.clear();
    setCourseName(m_details.course.name.en.value_or(QString()));
    setClassName(m_details.name);
    setPrice(m_details.price.value_or(QString()));
    setCourseId(int(m_details.courseId.value_or(0)));
    QString names;
    QList<qint64> ids;
    for (qsizetype i = 0; i < m_details.lectures.size(); ++i) {
        const auto &lecture = m_details.lectures.at(i);
        names += lecture.name;
        // The separator goes between names only: lectures A and B give "A  /  B", and a single
        // lecture gives just its name.
        if (i + 1 < m_details.lectures.size())
            names += QStringLiteral("  /  ");
        // A lecture without an id still adds a 0, which keeps the ids in step with the lectures.
        ids.append(lecture.id.value_or(0));
    }
    setLecturesName(names);
    setLecturesIds(ids);
    QList<SessionCreate> rows;
    for (const auto &session : m_details.sessions)
        rows.append(SessionCreate::fromSession(session));
    m_rows.setRecords(rows);
}

QCoro::Task<> ActiveClassController::getActiveClassLists()
{
    QPointer<ActiveClassController> self(this);
    setIsLoading(true);
    const auto done = finally([self] {
        if (self)
            self->setIsLoading(false);
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/active_classes/lists_lite"));
    const auto reply = co_await std::move(request);
    // Leaving without a reply keeps the lists held so far; the flag is still lowered by the guard
    // above.
    if (!self || !reply)
        co_return;
    auto read = reply->record<models::teacher_home::ActiveClassLists>();
    if (!read.ok())
        throw models::ReadError(read.error);
    m_activeClassLists = std::move(*read.value);
    Q_EMIT activeClassListsChanged();
}

bool ActiveClassController::validate()
{
    // All three checks run before the result is formed, so each message is renewed and a corrected
    // field loses its old one even while another still fails.
    setCourseError(Validator::validateValue(translate(QStringLiteral("Course")), m_courseName));
    setClassNameError(Validator::validateValue(translate(QStringLiteral("courses Name")), m_className));
    setPriceError(Validator::validateprice(m_price));
    return m_courseError.isEmpty() && m_classNameError.isEmpty() && m_priceError.isEmpty();
}

NetworkService::Fields ActiveClassController::classFields() const
{
    NetworkService::Fields fields{{QStringLiteral("name"), m_className},
                                  {QStringLiteral("price"), m_price},
                                  {QStringLiteral("course_id"), QString::number(m_courseId)}};
    // Lecture ids 4 and 9 are sent as class_ids[0]=4 and class_ids[1]=9.
    for (qsizetype i = 0; i < m_lecturesIds.size(); ++i)
        fields.append({QStringLiteral("class_ids[%1]").arg(i), QString::number(m_lecturesIds.at(i))});
    return fields;
}

NetworkService::Fields ActiveClassController::createFields()
{
    NetworkService::Fields fields = classFields();
    for (int i = 0; i < m_rows.count(); ++i) {
        // The key uses the row's own index, so a row without a room leaves a gap: with rooms in
        // rows 0 and 2 only, the body holds session[0] and session[2].
        if (m_rows.at(i).roomId == 0)
            continue;
        // The cut times are written into the row itself, not just the body, which is why this
        // method isn't const. The reference below is taken after the update, so it reads the cut
        // values.
        m_rows.update(i, [](SessionCreate &row) {
            if (row.from)
                row.from = activeclass::wholeMinutes(*row.from);
            if (row.to)
                row.to = activeclass::wholeMinutes(*row.to);
        });
        const SessionCreate &row = m_rows.at(i);
        fields.append({sessionKey(i, "date"), timeOf(row.date, "yyyy-MM-dd")});
        fields.append({sessionKey(i, "from"), timeOf(row.from, "HH:mm:ss")});
        fields.append({sessionKey(i, "to"), timeOf(row.to, "HH:mm:ss")});
        fields.append({sessionKey(i, "room_id"), QString::number(row.roomId)});
    }
    return fields;
}

NetworkService::Fields ActiveClassController::updateFields() const
{
    NetworkService::Fields fields{{QStringLiteral("active_class_id"), QString::number(m_details.id.value_or(0))}};
    fields.append(classFields());
    for (int i = 0; i < m_rows.count(); ++i) {
        const SessionCreate &row = m_rows.at(i);
        // The test here is the start, not the room as in createFields(): a row with a start but no
        // room is sent with room_id 0.
        if (!row.from)
            continue;
        // Only a row that came with a server id sends one; a row added in the form goes without
        // it.
        if (row.id)
            fields.append({sessionKey(i, "id"), QString::number(*row.id)});
        fields.append({sessionKey(i, "date"), timeOf(row.date, "yyyy-MM-dd")});
        // Hours and minutes only, where createFields() adds seconds: a start at 09:30 goes out as
        // "09:30" here.
        fields.append({sessionKey(i, "from"), timeOf(row.from, "HH:mm")});
        fields.append({sessionKey(i, "to"), timeOf(row.to, "HH:mm")});
        fields.append({sessionKey(i, "room_id"), QString::number(row.roomId)});
    }
    return fields;
}

QCoro::Task<> ActiveClassController::createActiveClass()
{
    if (m_isSending || !validate())
        co_return;
    QPointer<ActiveClassController> self(this);
    // Built before the first wait, so the request doesn't depend on the controller staying alive.
    const NetworkService::Fields fields = createFields();
    setIsSending(true);
    Overlay::instance().showLoading();
    std::exception_ptr failure;
    bool accepted = false;
    try {
        auto request = net().postListwithtokenReply(QStringLiteral("teacher/active_classes/create"), fields);
        const ApiReply reply = co_await std::move(request);
        accepted = reply.succeeded();
    } catch (...) {
        // The exception is kept rather than handled here, because co_await isn't allowed inside a
        // catch block and the reloads and overlay steps below must still run. It is rethrown to
        // the caller at the very end.
        failure = std::current_exception();
    }
    // A refused or failed create skips the class list; the home reload after it runs either way.
    if (accepted) {
        auto list = reported(home()->getActiveCourses(0), lcTeacherHome, "class list reload", Report::Log);
        co_await std::move(list);
    }
    auto reload = reported(home()->getHome(), lcTeacherHome, "home reload", Report::Log);
    co_await std::move(reload);
    // Only the flag belongs to the controller. The overlay steps after it are global and must run
    // even when the controller is gone, or the loading overlay would stay up.
    if (self)
        self->setIsSending(false);
    closeAllLoading();
    Overlay::instance().backStep();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ActiveClassController::updateActiveClass()
{
    if (m_isSending)
        co_return;
    QPointer<ActiveClassController> self(this);
    const NetworkService::Fields fields = updateFields();
    // Copied now because m_details may be replaced while the requests are awaited.
    const qint64 id = m_details.id.value_or(0);
    setIsSending(true);
    Overlay::instance().showLoading();
    std::exception_ptr failure;
    try {
        auto request = net().postListwithtokenReply(QStringLiteral("teacher/active_classes/update"), fields);
        const ApiReply reply = co_await std::move(request);
        // The back step comes before the reloads and only on success, so a refused update leaves
        // the form open.
        if (reply.succeeded())
            Overlay::instance().backStep();
    } catch (...) {
        failure = std::current_exception();
    }
    auto list = reported(home()->getActiveCourses(0), lcTeacherHome, "class list reload", Report::Log);
    co_await std::move(list);
    if (self) {
        self->setIsSending(false);
        // Detached, so the update doesn't wait for it. It ends in fillData(), which replaces
        // whatever the form still holds, including edits that were refused.
        detach(self->getActiveClassDetailst(id), lcTeacherHome, "class details reload", Report::Log);
    }
    closeAllLoading();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ActiveClassController::deleteSession(qint64 id)
{
    QPointer<ActiveClassController> self(this);
    Overlay::instance().showLoading();
    // Closes the overlay on each way out: success, refusal, a missing reply or an exception.
    const auto done = finally([] { closeAllLoading(); });
    auto request =
        net().getwithTokenOnceReply(QStringLiteral("teacher/active_classes/session/delete?session_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // Looked up afresh after each removal, since the rows behind the removed one shift down; the
    // loop ends when no row has the id.
    for (int row = m_rows.indexOfId(std::optional<qint64>(id)); row >= 0;
         row = m_rows.indexOfId(std::optional<qint64>(id)))
        m_rows.removeAt(row);
}

void ActiveClassController::ResetlastSession()
{
    if (m_rows.count() > 0)
        m_rows.removeAt(m_rows.count() - 1);
}

void ActiveClassController::updateDate()
{
    const QDateTime now = Clock::instance().now();
    setDate(now);
    setStartDate(activeclass::roundDown(now));
    // Counted from the rounded start, not from now: a start of 14:15 gives an end of 16:15.
    setEndDate(m_startDate.addSecs(2 * 3600));
    setRoomID(0);
}

bool ActiveClassController::editorComplete() const
{
    return m_date.isValid() && m_startDate.isValid() && m_endDate.isValid() && m_roomID != 0;
}

void ActiveClassController::writeEditorInto(int row)
{
    m_rows.update(row, [this](SessionCreate &r) {
        // An invalid editor value becomes an empty optional, not an optional holding an invalid
        // date. The isDated role and the start test in updateFields() look only at whether a value
        // is present.
        r.date = m_date.isValid() ? std::optional(m_date) : std::nullopt;
        r.from = m_startDate.isValid() ? std::optional(m_startDate) : std::nullopt;
        r.to = m_endDate.isValid() ? std::optional(m_endDate) : std::nullopt;
        r.roomId = m_roomID;
    });
}

void ActiveClassController::clearEditor()
{
    // A default QDateTime is invalid, so editorComplete() is false until the day, both times and a
    // room are set again.
    setDate({});
    setStartDate({});
    setEndDate({});
    setRoomID(0);
}

QString ActiveClassController::getTime(const QString &time) const { return activeclass::getTime(time); }

namespace ActiveClassControllerBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<ActiveClassController>([] { return new ActiveClassController; });
}
} // namespace ActiveClassControllerBinding
