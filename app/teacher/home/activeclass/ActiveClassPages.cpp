/*
 * Drives the screens for creating or editing a class, showing its details and listing its members.
 * The loaded or edited class lives in one ActiveClassController taken from the registry; the state
 * objects add route arguments, one-time flags and texts computed on demand for QML. Arguments must
 * be set before start() runs, because it picks its work from them. The form and the details then
 * raise the loading flag and fetch in a coroutine run from the event loop, while the member list
 * only copies what the controller already holds.
 */
#include "teacher/home/activeclass/ActiveClassPages.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/shell/ShareLayer.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "core/values/DynamicLinks.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/home/TeacherHomeLog.h"
#include "teacher/home/activeclass/ActiveClassRules.h"

#include <QTimer>

using models::active_class::SessionCreate;

namespace activeclass {
ActiveClassController *controller() { return ControllerRegistry::instance().ensure<ActiveClassController>(); }

QVariant classesCrumbTarget()
{
    // This target is a map because the list page needs arguments; the other crumb targets below
    // are plain route strings.
    return QVariantMap{
        {QStringLiteral("page"), QString(routes::seeAllTeacher)},
        {QStringLiteral("arguments"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Active Class")},
                                                  {QStringLiteral("isCourseActive"), true}}}};
}

namespace {
// A missing key or a value that isn't a list gives an empty list, so callers can read
// list.value(i) without a size check and get false, 0 or "" for an absent position.
QVariantList listArgument(const QVariantMap &arguments)
{
    return arguments.value(QStringLiteral("arguments")).toList();
}

const QString kEditSheet = RouteTable::address(QStringLiteral("Pexa.Teacher.Home"), "activeclass/EditSession");
} // namespace
} // namespace activeclass

using namespace activeclass;

// ---- the class form ----

NewActiveCourseState::NewActiveCourseState(QObject *parent) : QObject(parent), m_controller(activeclass::controller())
{
    auto *c = m_controller.data();
    // The loop works because these signals share one pointer-to-member type. A signal with other
    // parameters can't join the braces and needs its own connect.
    for (auto signal : {&ActiveClassController::dateChanged, &ActiveClassController::startDateChanged,
                        &ActiveClassController::endDateChanged, &ActiveClassController::roomIDChanged,
                        &ActiveClassController::lecturesNameChanged})
        connect(c, signal, this, &NewActiveCourseState::editorChanged);
    // roomText looks its room up among the controller's offered rooms, so it must be read again
    // when the lists change.
    connect(c, &ActiveClassController::activeClassListsChanged, this, &NewActiveCourseState::editorChanged);
    connect(c, &ActiveClassController::activeClassListsChanged, this, &NewActiveCourseState::lectureItemsChanged);
    // This only makes QML read showLectures again for the new course. The items themselves are
    // refilled by mapsrw.
    connect(c, &ActiveClassController::courseIdChanged, this, &NewActiveCourseState::lectureItemsChanged);
    auto *rows = c->sessionRowsModel();
    connect(rows, &QAbstractItemModel::modelReset, this, &NewActiveCourseState::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &NewActiveCourseState::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &NewActiveCourseState::rowsChanged);
    // Filling in the last row changes no row count but can hide the editor, so changed data must
    // notify as well as inserts and removals.
    connect(rows, &QAbstractItemModel::dataChanged, this, &NewActiveCourseState::rowsChanged);
}

void NewActiveCourseState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariantList list = listArgument(arguments);
    // [true] means a new class and leaves the id 0; [false, 42] means editing class 42. With no
    // arguments the form is in edit mode with id 0.
    m_isNew = list.value(0).toBool();
    m_classId = list.value(1).toInt();
    Q_EMIT argumentsChanged();
}

QStringList NewActiveCourseState::crumbLabels() const
{
    return {translate(QStringLiteral("Active Class")),
            translate(m_isNew ? QStringLiteral("New active class") : QStringLiteral("Edit Active Class"))};
}

QVariantList NewActiveCourseState::crumbTargets() const
{
    return {classesCrumbTarget(), QString(routes::newActiveCourse)};
}

bool NewActiveCourseState::showLectures() const
{
    // An id of 0 or less counts as no course chosen. A course that isn't among the offered ones
    // hides the lecture field too.
    if (!m_controller || m_controller->courseId() <= 0)
        return false;
    const auto *course = m_controller->offeredCourse(m_controller->courseId());
    return course && !course->lectures.isEmpty();
}

QString NewActiveCourseState::lecturesButton() const
{
    return activeclass::lecturesButton(m_controller ? m_controller->lecturesName() : QString());
}

// The editor stands in for the last row while that row is unsaved and lacks a date, a start, an
// end or a room. A row with day and times but roomId 0 still shows it; a row with an id never
// does, and neither does an empty list.
bool NewActiveCourseState::editorShown() const
{
    if (!m_controller)
        return false;
    const auto &rows = m_controller->sessionRows();
    if (rows.count() == 0)
        return false;
    const SessionCreate &last = rows.at(rows.count() - 1);
    return !last.id && (!last.date || !last.from || !last.to || last.roomId == 0);
}

// The placeholder row is counted, so with two filled cards and one placeholder the editor is
// numbered 3.
int NewActiveCourseState::editorIndex() const { return m_controller ? m_controller->sessionRows().count() : 0; }

QString NewActiveCourseState::newSessionLabel() const
{
    return LanguageStore::instance().lang() == QLatin1String("ar") ? QString::fromUtf8("حصة جديدة")
                                                                   : QStringLiteral("New Session");
}

QString NewActiveCourseState::editorDay() const { return activeclass::editorDay(m_controller->date()); }
QString NewActiveCourseState::startText() const { return shortTime(m_controller->startDate()); }
QString NewActiveCourseState::endText() const { return shortTime(m_controller->endDate()); }

QString NewActiveCourseState::roomText() const
{
    // Room id 0 means none chosen. A room named "Lab" with capacity 30 reads "Lab", two spaces,
    // "30 Seats"; without a capacity only the name is shown.
    const auto *room = m_controller->roomID() ? m_controller->offeredRoom(m_controller->roomID()) : nullptr;
    if (!room)
        return {};
    QString text = room->name;
    if (room->capacity)
        text += QStringLiteral("  ") + QString::number(*room->capacity) + QLatin1Char(' ')
                + translate(QStringLiteral("Seats"));
    return text;
}

void NewActiveCourseState::firstBuild()
{
    // The flag is set only once a controller is there, and later calls do nothing, so a view built
    // again can't bring the loader back after the data came.
    if (m_built || !m_controller)
        return;
    m_built = true;
    m_controller->setIsLoading(true);
}

void NewActiveCourseState::startLater()
{
    // A zero timer fires on a later pass of the event loop. Passing this as its context cancels
    // the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { detach(start(), lcTeacherHome, "class form start", Report::Message); });
}

QCoro::Task<> NewActiveCourseState::start()
{
    // The form or the controller may be deleted while a request is awaited, so both are held
    // weakly and checked after each co_await before any member is touched.
    QPointer<NewActiveCourseState> self(this);
    m_controller = activeclass::controller();
    QPointer<ActiveClassController> c(m_controller);
    auto lists = c->getActiveClassLists();
    co_await std::move(lists);
    if (!self || !c)
        co_return;
    if (!m_isNew) {
        auto details = c->getActiveClassDetailst(m_classId);
        co_await std::move(details);
        if (!self || !c)
            co_return;
        // The lists had to be loaded first, since mapsrw finds the course among the offered ones.
        // The course id is read only after the class details were awaited.
        mapsrw(c->courseId());
        co_return;
    }
    const QDateTime start = nextQuarter(Clock::instance().now());
    c->setStartDate(start);
    // A session lasts two hours by default: a start of 10:15 gives an end of 12:15.
    c->setEndDate(start.addSecs(2 * 3600));
    appendPlaceholder();
}

// The blank row has no id and no date, which is what makes editorShown true.
void NewActiveCourseState::appendPlaceholder() { m_controller->sessionRows().append({SessionCreate{}}); }

void NewActiveCourseState::mapsrw(qint64 courseId)
{
    const auto *course = m_controller ? m_controller->offeredCourse(courseId) : nullptr;
    // An unknown course returns before the clearing, so the lectures mapped earlier stay.
    if (!course)
        return;
    m_lectureItems.clear();
    m_lectures.clear();
    for (const auto &l : course->lectures) {
        const qint64 id = l.id.value_or(0);
        // The two lists are filled in step: the maps are for QML, while m_lectures is what
        // chooseLectures matches ticked ids against. A lecture without an id goes into both as 0.
        m_lectureItems.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), l.name.translated()}});
        m_lectures.append({id, l.name.translated()});
    }
    Q_EMIT lectureItemsChanged();
}

void NewActiveCourseState::tapCourse()
{
    // The chosen lectures belong to the old course, so they go before the picker opens. They stay
    // cleared even if the picker is closed without a new choice.
    m_controller->setLecturesName({});
    m_controller->setLecturesIds({});
    QPointer<NewActiveCourseState> self(this);
    CategoriesSheetState::open(CategoriesSheetState::Course, [self] {
        if (self)
            self->coursePickerClosed();
    });
}

// The picker's callback carries no course, so the choice is read back from the controller.
void NewActiveCourseState::coursePickerClosed() { mapsrw(m_controller->courseId()); }

void NewActiveCourseState::tapRoom() { CategoriesSheetState::open(CategoriesSheetState::Room); }

void NewActiveCourseState::chooseLectures(const QVariantList &ids)
{
    QList<Lecture> ticked;
    // The result follows the order of ids, not that of the course, and an id with no matching
    // lecture is dropped.
    for (const QVariant &id : ids)
        for (const Lecture &l : std::as_const(m_lectures))
            if (l.id == id.toLongLong())
                ticked.append(l);
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    const LectureChoice choice = activeclass::chooseLectures(ticked);
    m_controller->setLecturesName(choice.names);
    m_controller->setLecturesIds(choice.ids);
}

QString NewActiveCourseState::priceEdited(const QString &text)
{
    // The controller and the text field must agree, so the same cleaned text is stored and
    // returned.
    const QString kept = priceInput(text);
    m_controller->setPrice(kept);
    return kept;
}

// Makes QML read editorShown and editorIndex again even when the row model itself sent no signal.
void NewActiveCourseState::rebuild() { Q_EMIT rowsChanged(); }

// Moves the editor on to another session. A new class files a complete editor and opens the next
// blank row in one press. An existing class alternates: with two saved rows, the first press adds
// row 3 and clears the editor, the next writes the filled editor into row 3, and the one after
// adds row 4.
void NewActiveCourseState::newSession()
{
    auto &rows = m_controller->sessionRows();
    const bool complete = m_controller->editorComplete();
    // The date alone tells a filled last row from a placeholder. It is read before the branches
    // below change the rows.
    const bool lastDated = rows.count() > 0 && rows.at(rows.count() - 1).date.has_value();
    const QString wait = translate(QStringLiteral("Please fill all Session field first"));
    if (m_isNew) {
        if (complete) {
            // With no row yet the editor's values go into a new one.
            if (rows.count() == 0)
                appendPlaceholder();
            // The write must come before clearEditor, which empties the values being written, and
            // before the append, which would make another row the last one.
            m_controller->writeEditorInto(rows.count() - 1);
            m_controller->clearEditor();
            appendPlaceholder();
        } else if (rows.count() > 0 && !lastDated) {
            showCustomSnackBar(wait);
            return;
        } else {
            appendPlaceholder();
        }
    } else {
        if (rows.count() > 0 && !lastDated) {
            if (!complete) {
                showCustomSnackBar(wait);
                return;
            }
            // No placeholder follows here, so the editor closes once the row is complete, and the
            // next press opens a new one.
            m_controller->writeEditorInto(rows.count() - 1);
        } else {
            appendPlaceholder();
            m_controller->clearEditor();
        }
    }
    rebuild();
}

void NewActiveCourseState::save()
{
    rebuild();
    // A second tap while a request is running must not send the class twice.
    if (m_controller->isSending())
        return;
    auto &rows = m_controller->sessionRows();
    const bool complete = m_controller->editorComplete();
    if (rows.count() == 0 && !complete) {
        showCustomSnackBar(translate(QStringLiteral("Session field is required")));
        return;
    }
    // A complete editor with no row yet needs one to be written into; without it the index below
    // would be -1.
    if (rows.count() == 0)
        appendPlaceholder();
    // Only an unsaved last row takes the editor's values, so a session that already has an id
    // isn't overwritten by them.
    if (!rows.at(rows.count() - 1).id && complete) {
        // Both times are adjusted in the controller first, because writeEditorInto is given only
        // an index and takes its values from there.
        m_controller->setStartDate(wholeMinutes(m_controller->startDate()));
        m_controller->setEndDate(wholeMinutes(m_controller->endDate()));
        m_controller->writeEditorInto(rows.count() - 1);
    }
    if (m_isNew)
        detach(m_controller->createActiveClass(), lcTeacherHome, "class create", Report::Message);
    else
        detach(m_controller->updateActiveClass(), lcTeacherHome, "class update", Report::Message);
}

void NewActiveCourseState::editorMade(bool isEdit)
{
    // In the edit sheet the editor already holds the row loaded by editCard, and the defaults
    // below would replace it.
    if (isEdit)
        return;
    const QDateTime now = Clock::instance().now();
    m_controller->setDate(now);
    m_controller->setStartDate(roundDown(now));
    m_controller->setEndDate(m_controller->startDate().addSecs(2 * 3600));
}

void NewActiveCourseState::dateMoved(int year, int month, int day)
{
    const QDate d(year, month, day);
    // Wheels that turn one at a time can pass through dates such as 31 February. Those are ignored
    // and the last valid day stays.
    if (!d.isValid())
        return;
    const QDateTime held = m_controller->date().isValid() ? m_controller->date() : Clock::instance().now();
    // Only the day changes; the time of day already held is kept, or the current time when no date
    // was set.
    m_controller->setDate(QDateTime(d, held.time()));
}

QVariantMap NewActiveCourseState::wheelsDate() const
{
    const QDate d = (m_controller->date().isValid() ? m_controller->date() : Clock::instance().now()).date();
    return {{QStringLiteral("year"), d.year()}, {QStringLiteral("month"), d.month()}, {QStringLiteral("day"), d.day()}};
}

bool NewActiveCourseState::startPicked(int hour, int minute)
{
    // Minute 50 is refused because 50 % 15 is 5; a refusal leaves both times unchanged.
    if (minute % 15 != 0 || hour < 0 || hour > 23)
        return false;
    const QDateTime held = m_controller->startDate().isValid() ? m_controller->startDate() : Clock::instance().now();
    const QDateTime start(held.date(), QTime(hour, minute), held.timeSpec());
    m_controller->setStartDate(start);
    // A new start always resets the end, even one picked by hand. The day may roll over: 23:00
    // gives 01:00 on the next day.
    m_controller->setEndDate(start.addSecs(2 * 3600));
    return true;
}

bool NewActiveCourseState::endPicked(int hour, int minute)
{
    if (minute % 15 != 0 || hour < 0 || hour > 23)
        return false;
    const QDateTime start = m_controller->startDate();
    if (!start.isValid())
        return false;
    const QTime picked(hour, minute);
    // The end must be strictly later than the start on the start's own day, so a session picked
    // here can't run past midnight. With a start of 14:00, picking 14:00 or 13:30 sets the end to
    // 16:00, shows the message and returns false.
    if (picked > start.time()) {
        m_controller->setEndDate(QDateTime(start.date(), picked, start.timeSpec()));
        return true;
    }
    m_controller->setEndDate(start.addSecs(2 * 3600));
    showCustomSnackBar(translate(QStringLiteral("End Time have to be Greater than Start Time")));
    return false;
}

QVariantMap NewActiveCourseState::pickerTime(bool start) const
{
    const QDateTime at = start ? m_controller->startDate() : m_controller->endDate();
    const QTime t = at.isValid() ? at.time() : roundDown(Clock::instance().now()).time();
    // Minutes are floored to the quarter the picker can show: 10:37 opens at 10:30, since 37 % 15
    // is 7.
    return {{QStringLiteral("hour"), t.hour()}, {QStringLiteral("minute"), t.minute() - t.minute() % 15}};
}

void NewActiveCourseState::deleteInEditor()
{
    if (m_controller->sessionRows().count() == 1)
        return;
    m_controller->ResetlastSession();
    rebuild();
}

void NewActiveCourseState::removeCard(int index)
{
    auto &rows = m_controller->sessionRows();
    if (index < 0 || index >= rows.count())
        return;
    if (const auto id = rows.at(index).id) {
        QPointer<NewActiveCourseState> self(this);
        QPointer<ActiveClassController> c(m_controller);
        // The id is kept rather than the index, because rows may shift while the question is open.
        const qint64 sessionId = *id;
        Overlay::instance().openDialog(DialogRequest{
            QStringLiteral("DeleteConformation"), {}, false, [self, c, sessionId](int, const QString &action) {
                if (action != QLatin1String("delete") || !c)
                    return;
                // The lambda captures nothing and takes parameters instead. Parameters are copied
                // into the coroutine's frame, whereas captures would die with the temporary lambda
                // at the first suspension.
                detach(
                    [](QPointer<ActiveClassController> c, QPointer<NewActiveCourseState> self,
                       qint64 id) -> QCoro::Task<> {
                        auto gone = c->deleteSession(id);
                        co_await std::move(gone);
                        // The deletion goes on without the form; only the refresh needs it.
                        if (self)
                            self->rebuild();
                    }(c, self, sessionId),
                    lcTeacherHome, "session delete", Report::Message);
            }});
    } else {
        rows.removeAt(index);
    }
    // For a saved row this may run while the question is still open and removes nothing; the
    // refresh after the deletion is the one inside the coroutine.
    rebuild();
}

void NewActiveCourseState::editCard(int index)
{
    auto &rows = m_controller->sessionRows();
    if (index < 0 || index >= rows.count())
        return;
    const SessionCreate &row = rows.at(index);
    // Values the row lacks become invalid times, which the pickers treat as unset and replace with
    // the current time.
    m_controller->setDate(row.date.value_or(QDateTime()));
    m_controller->setStartDate(row.from.value_or(QDateTime()));
    m_controller->setEndDate(row.to.value_or(QDateTime()));
    m_controller->setRoomID(int(row.roomId));
    QPointer<NewActiveCourseState> self(this);
    Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("WindowsDialog"),
                      {{QStringLiteral("childSource"), kEditSheet},
                       {QStringLiteral("childProperties"),
                        QVariantMap{{QStringLiteral("rowIndex"), index},
                                    {QStringLiteral("form"), QVariant::fromValue<QObject *>(this)}}}},
                      false,
                      {},
                      [self](int) {
                          // The sheet may outlive the form or the controller, so both are checked
                          // when it closes.
                          if (!self || !self->m_controller)
                              return;
                          self->m_controller->updateDate();
                          self->rebuild();
                      }});
}

void NewActiveCourseState::editSaved(int index)
{
    // The row is written before the sheet closes, because the close callback from editCard goes on
    // to call updateDate on the controller.
    m_controller->writeEditorInto(index);
    rebuild();
    Overlay::instance().backStep();
}

// ---- the details ----

ActiveClassDetailsState::ActiveClassDetailsState(QObject *parent) : QObject(parent)
{
    // Only looks for a controller and may leave it null; start() registers one if needed. The
    // getters therefore allow for null.
    setController(ControllerRegistry::instance().findOrNull<ActiveClassController>());
}

void ActiveClassDetailsState::setController(ActiveClassController *controller)
{
    // Returning early for the same controller keeps its signal from being connected twice.
    if (m_controller == controller)
        return;
    // The old controller is cut off first, so its later changes don't refresh this page. Null is
    // accepted and leaves the page without a source.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller)
        connect(controller, &ActiveClassController::activeClassDetailsChanged, this,
                &ActiveClassDetailsState::textsChanged);
    Q_EMIT controllerChanged();
    Q_EMIT textsChanged();
}

void ActiveClassDetailsState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariantList list = listArgument(arguments);
    m_classId = list.value(0).toLongLong();
    // Held back here and copied to m_fromList only after the load, so the title keeps its first
    // form until then.
    m_fromListArgument = list.value(1).toBool();
    Q_EMIT argumentsChanged();
}

QString ActiveClassDetailsState::idText() const
{
    if (!m_controller || !m_controller->activeClassDetails().id)
        return {};
    return QString::number(*m_controller->activeClassDetails().id);
}

QString ActiveClassDetailsState::title() const
{
    // A class opened from the list gets the translated words, otherwise the fixed English ones.
    // Before the id is loaded the title ends in a bare "#".
    if (m_fromList)
        return translate(QStringLiteral("Active Class")) + QStringLiteral(" #") + idText();
    return QStringLiteral("Active Class #") + idText();
}

QStringList ActiveClassDetailsState::crumbLabels() const
{
    return {translate(QStringLiteral("Active Class")),
            translate(QStringLiteral("Class")) + QStringLiteral(" (") + idText() + QLatin1Char(')')};
}

QVariantList ActiveClassDetailsState::crumbTargets() const
{
    return {classesCrumbTarget(), QString(routes::activeClassDetails)};
}

QString ActiveClassDetailsState::className() const
{
    return m_controller ? m_controller->activeClassDetails().name : QString();
}

QString ActiveClassDetailsState::courseName() const
{
    return m_controller ? m_controller->activeClassDetails().course.name.translated() : QString();
}

QUrl ActiveClassDetailsState::qrSource() const
{
    return m_controller ? activeclass::qrSource(m_controller->activeClassDetails().qrUrl.value_or(QString())) : QUrl();
}

void ActiveClassDetailsState::firstBuild()
{
    // m_builds goes from 1 to 2 and so works as a one-time latch. Without a controller it stays 1,
    // and a later call can still raise the loader.
    if (m_builds != 1 || !m_controller)
        return;
    m_builds = 2;
    m_controller->setIsLoading(true);
}

void ActiveClassDetailsState::startLater()
{
    QTimer::singleShot(0, this, [this] { detach(start(), lcTeacherHome, "class details", Report::Message); });
}

QCoro::Task<> ActiveClassDetailsState::start()
{
    QPointer<ActiveClassDetailsState> self(this);
    // Registers the controller if the constructor found none, and connects its signal before the
    // load so that the loaded details refresh the texts.
    setController(activeclass::controller());
    QPointer<ActiveClassController> c(m_controller);
    auto load = c->getActiveClassDetailst(m_classId);
    co_await std::move(load);
    if (!self)
        co_return;
    m_fromList = m_fromListArgument;
    Q_EMIT fromListChanged();
    Q_EMIT textsChanged();
}

void ActiveClassDetailsState::share()
{
    // The link is built from the id, so nothing is shared before a class is loaded.
    if (!m_controller || !m_controller->activeClassDetails().id)
        return;
    const auto &details = m_controller->activeClassDetails();
    ShareLayer::instance().share(DynamicLinks::activeClass(*details.id),
                                 QStringLiteral("Active class :") + details.name);
}

void ActiveClassDetailsState::edit()
{
    // The list matches what the form's setArguments reads: false for edit, then the class id as an
    // int.
    Router::instance().toNamed(routes::newActiveCourse,
                               {{QStringLiteral("arguments"), QVariantList{false, int(m_classId)}}});
}

void ActiveClassDetailsState::openMembers()
{
    // The translated word doubles as the mode marker: classMode compares the title with this same
    // translation, so both must use the same key.
    Router::instance().toNamed(routes::activeClassMembers,
                               {{QStringLiteral("arguments"), QVariantList{translate(QStringLiteral("members"))}}});
}

QString ActiveClassDetailsState::sessionTitle(int position) const
{
    // Positions count from 0 and titles from 1, so position 0 is "Session 1".
    return translate(QStringLiteral("Session")) + QLatin1Char(' ') + QString::number(position + 1);
}

QString ActiveClassDetailsState::sessionTimes(const QString &from, const QString &to) const
{
    return getTime(from) + QLatin1Char(' ') + translate(QStringLiteral("to")) + QLatin1Char(' ') + getTime(to);
}

void ActiveClassDetailsState::openSession(int position)
{
    // The title is for display; the position, still counted from 0, is what picks the session in
    // load().
    Router::instance().toNamed(routes::activeClassMembers,
                               {{QStringLiteral("arguments"), QVariantList{sessionTitle(position), position}}});
}

// ---- the members ----

using namespace models::rules;

const models::Schema<MemberRow> &MemberRow::schema()
{
    // Built on the first call and reused afterwards.
    static const models::Schema<MemberRow> s{{models::field<&MemberRow::name, TextOrEmpty>("name"),
                                              models::field<&MemberRow::phone, TextOrEmpty>("phone"),
                                              models::field<&MemberRow::number, Int0>("number")},
                                             {"name", "phone", "number"}};
    return s;
}

// The controller is looked up once and never registered here; without one the list stays empty.
ActiveClassMembersState::ActiveClassMembersState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().findOrNull<ActiveClassController>())
{}

void ActiveClassMembersState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariantList list = listArgument(arguments);
    m_title = list.value(0).toString();
    m_position = list.value(1).toInt();
    // Title and position must be set before this call, since load() uses them to choose between
    // the class and one session.
    load();
    Q_EMIT argumentsChanged();
}

bool ActiveClassMembersState::classMode() const { return m_title == translate(QStringLiteral("members")); }

QStringList ActiveClassMembersState::crumbLabels() const
{
    QString id;
    if (m_controller && m_controller->activeClassDetails().id)
        id = QString::number(*m_controller->activeClassDetails().id);
    return {translate(QStringLiteral("Active Class")),
            translate(QStringLiteral("Class")) + QStringLiteral(" (") + id + QLatin1Char(')'), m_title};
}

QVariantList ActiveClassMembersState::crumbTargets() const
{
    return {classesCrumbTarget(), QString(routes::activeClassDetails), QString(routes::activeClassMembers)};
}

// Takes a snapshot: the list is refilled only when the arguments are set, not when the
// controller's details change.
void ActiveClassMembersState::load()
{
    QList<models::active_class::Student> students;
    if (m_controller) {
        const auto &details = m_controller->activeClassDetails();
        if (classMode())
            students = details.students;
        else if (m_position >= 0 && m_position < details.sessions.size())
            students = details.sessions.at(m_position).students;
    }
    QList<MemberRow> rows;
    for (qsizetype i = 0; i < students.size(); ++i) {
        const auto &s = students.at(i);
        // The separating space is always added, so a student with only the last name "Ali" is
        // shown as " Ali". Numbers start at 1.
        rows.append(MemberRow{s.firstName.value_or(QString()) + QLatin1Char(' ') + s.lastName.value_or(QString()),
                              s.phoneCode.value_or(QString()) + QLatin1Char(' ') + s.phone.value_or(QString()),
                              qint64(i + 1)});
    }
    // Runs for an empty result too, so members from earlier arguments don't remain.
    m_members.setRecords(rows);
}
