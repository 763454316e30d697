// The buyable blocks of a course's contents: what they show, and their taps.
#include "student/course/blocks/CourseBlock.h"

#include "student/course/blocks/LectureRow.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CartActions.h"
#include "student/course/CoursePages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBlocks, "pexa.courseblocks")

using courserows::Tap;

namespace {
// The type passed with an id to the cart: 2 for a sub-course or a service, 6 for the attendance of
// a sub-course, which goes under the same id.
constexpr int kSubCourse = 2;
constexpr int kSubAttendance = 6;
} // namespace

// The signals form a chain: inputsChanged raises viewChanged, and viewChanged syncs the lectures,
// so a setter needs to emit only the first. The course controller may not exist yet, which is why
// view() and cartTap() call watchCourse() again.
CourseBlock::CourseBlock(QObject *parent) : QObject(parent)
{
    m_lectureList.setParent(this);
    QList<QByteArray> keys;
    // Run on empty records only to learn the role names, so lectureRoles has to give the same keys
    // whatever its input.
    for (const QString &key : courseblocks::lectureRoles({}, {}, {}, false, false, {}).keys())
        keys.append(key.toUtf8());
    m_lectureList.setComputedRoles(keys, [this](const models::course_details::SubCourseLecture &l, QVariantMap &row) {
        // Course and holder are looked up anew for each row instead of being captured, since both
        // can change or go away while the list lives; without them the row gets no extra roles.
        const CourseController *c = course();
        const auto *s = subCourse();
        if (!c || !s)
            return;
        const bool isService = m_kind == QLatin1String("service");
        // A sub-course counts as the last block wherever it stands, so its final lecture ends its
        // list. A service does so only at the end: with three services, at position 2.
        const bool lastBlock = !isService || m_position == c->courseDetails().services.size() - 1;
        row.insert(courseblocks::lectureRoles(l, *s, c->courseDetails(), isService, lastBlock, getLanguage()));
    });
    connect(this, &CourseBlock::inputsChanged, this, &CourseBlock::viewChanged);
    connect(this, &CourseBlock::viewChanged, this, &CourseBlock::syncLectures);
    watchCourse();
}

// The same lectures change their rows in place; a closed block holds none.
void CourseBlock::syncLectures()
{
    const bool lists = m_kind == QLatin1String("subCourse") || m_kind == QLatin1String("service");
    // The kind is tested first because subCourse() also finds a record for kinds that list no
    // lectures, such as "subServices".
    const auto *s = lists && m_open ? subCourse() : nullptr;
    if (!s) {
        // Spares an empty list a needless clear, as this runs on each viewChanged.
        if (m_lectureList.count() > 0)
            m_lectureList.clear();
        return;
    }
    m_lectureList.refresh(s->classes);
}

QString CourseBlock::attendanceSheetSource() { return CoursePages::kAttendanceSheet; }

void CourseBlock::setKind(const QString &k)
{
    if (k == m_kind)
        return;
    m_kind = k;
    // Needed when the kind moves away from "subServices": takeInitialFlag() returns early for
    // other kinds and would leave the old flag standing. The flag is settled before the signal, so
    // listeners read the new one.
    m_inCartFlag.reset();
    takeInitialFlag();
    Q_EMIT inputsChanged();
}

void CourseBlock::setPosition(int p)
{
    if (p == m_position)
        return;
    m_position = p;
    // Another position means another record, so a flag set by a tap on the former one must not
    // carry over.
    m_inCartFlag.reset();
    takeInitialFlag();
    Q_EMIT inputsChanged();
}

void CourseBlock::setOpen(bool o)
{
    if (o == m_open)
        return;
    m_open = o;
    Q_EMIT inputsChanged();
}

// Null until a controller is registered; callers check for it on each use.
CourseController *CourseBlock::course() const { return ControllerRegistry::instance().findOrNull<CourseController>(); }

CartActions *CourseBlock::home() const { return catalogue::cartActions(); }

void CourseBlock::watchCourse()
{
    CourseController *c = course();
    // Makes repeated calls harmless: without it each read of the view would connect the signals
    // once more. The QPointer turns null when the controller is destroyed, so a later controller
    // is connected in its turn.
    if (!c || c == m_watched)
        return;
    m_watched = c;
    for (auto signal : {&CourseController::courseDetailsChanged, &CourseController::subCourseDetailsChanged,
                        &CourseController::attendancesChanged, &CourseController::changed})
        connect(c, signal, this, &CourseBlock::viewChanged);
    connect(c, &CourseController::courseDetailsChanged, this, &CourseBlock::takeInitialFlag);
}

// Points into a list the controller owns, so the pointer holds only until that list changes; code
// that awaits has to copy the record first. A position of -1, the initial value, or one past the
// end gives null.
const models::course_details::SubCourse *CourseBlock::subCourse() const
{
    const CourseController *c = course();
    if (!c || m_position < 0)
        return nullptr;
    if (m_kind == QLatin1String("attendanceOption")) {
        const auto &list = c->attendances();
        return m_position < list.size() ? &list.at(m_position) : nullptr;
    }
    const auto &d = c->courseDetails();
    // Each kind other than "service" and "attendanceOption" reads the sub-courses, so
    // "subServices" takes the position of the sub-course it stands under.
    const auto &list = m_kind == QLatin1String("service") ? d.services : d.subCourses;
    return m_position < list.size() ? &list.at(m_position) : nullptr;
}

// The services block keeps the flag it set itself; a fresh record (another
// course, or the page's reload) starts it again from `in_cart_attendance`.
void CourseBlock::takeInitialFlag()
{
    if (m_kind != QLatin1String("subServices"))
        return;
    const auto *s = subCourse();
    // Without a record the flag is forgotten, so even the same sub-course coming back starts from
    // its record.
    if (!s) {
        m_inCartFlag.reset();
        return;
    }
    // The same id keeps the flag: if a tap set it to 1 for id 7 and the record of 7 still says 0,
    // it stays 1. Another id loads the record's value, with a missing one as 0.
    if (!m_inCartFlag || m_flagOf != s->id) {
        m_inCartFlag = s->inCartAttendance.value_or(0);
        m_flagOf = s->id;
    }
}

QVariantMap CourseBlock::view() const
{
    // Reading the view is what links a block to a controller registered after it was built. The
    // cast is needed because watching stores the controller and makes connections.
    const_cast<CourseBlock *>(this)->watchCourse();
    const CourseController *c = course();
    if (!c)
        return {};
    const QString lang = getLanguage();
    const auto &d = c->courseDetails();
    QVariantMap v;
    // The kinds that need no position are handled before subCourse() is asked, since it would give
    // them a sub-course whenever the position happened to fit one.
    if (m_kind == QLatin1String("notes")) {
        v = courserows::notesHeader(d, m_open).toMap();
    } else if (m_kind == QLatin1String("attendanceCard")) {
        v = courserows::subCourseAttendanceCard(c->subCourseDetails().subCourse).toMap();
        v.insert(QStringLiteral("title"), translate(QStringLiteral("Attendance")));
    } else if (m_kind == QLatin1String("description")) {
        v = courserows::description(d, lang).toMap();
    } else if (const auto *s = subCourse()) {
        v = courseblocks::rowRoles(m_kind, *s, d, lang, m_inCartFlag);
    } else {
        return {};
    }
    // The lock and block state of the whole course goes into each view that is not empty, with a
    // missing value as 0.
    v.insert(QStringLiteral("courseLocked"), d.isLocked.value_or(0));
    v.insert(QStringLiteral("courseBlocked"), d.isBlocked.value_or(0));
    v.insert(QStringLiteral("nextTap"), courserows::tapName(nextTap()));
    return v;
}

namespace courseblocks {

// Only "subServices" uses `inCartFlag`, and a given flag wins over the record: flag 0 with a
// record saying 1 shows as not in the cart. An unknown kind gets `holdsInCart` alone.
QVariantMap rowRoles(const QString &kind, const models::course_details::SubCourse &s,
                     const models::course_details::CourseDetails &d, const QString &lang,
                     std::optional<qint64> inCartFlag)
{
    QVariantMap v;
    if (kind == QLatin1String("subCourse"))
        v = courserows::subCourseRow(s, d.inCart.value_or(0) == 1, lang).toMap();
    else if (kind == QLatin1String("service"))
        v = courserows::serviceRow(s, d.isPurchased.value_or(0) == 1, lang).toMap();
    else if (kind == QLatin1String("subServices"))
        v = courserows::subCourseServicesCard(s.attendancePrice.value_or(0), s.isPurchasedAttendance.value_or(0),
                                              inCartFlag.value_or(s.inCartAttendance.value_or(0)))
                .toMap();
    else if (kind == QLatin1String("attendanceOption"))
        v = courserows::attendanceOption(s, constans().isLargeScreen(), lang).toMap();
    // What holds the lectures is in the cart: none of them shows a cart button.
    v.insert(QStringLiteral("holdsInCart"), holdsInCart(s, d));
    return v;
}

bool holdsInCart(const models::course_details::SubCourse &s, const models::course_details::CourseDetails &d)
{
    return s.inCart.value_or(0) == 1 || d.inCart.value_or(0) == 1;
}

QVariantMap lectureRoles(const models::course_details::SubCourseLecture &l,
                         const models::course_details::SubCourse &holder,
                         const models::course_details::CourseDetails &d, bool isService, bool lastBlock,
                         const QString &lang)
{
    lecturerows::Context c;
    const auto &classes = holder.classes;
    // The position is found by id, as the lecture arrives without it. If two lectures share an id,
    // the later one counts.
    for (qsizetype i = 0; i < classes.size(); ++i)
        if (classes.at(i).id == l.id)
            c.lectureIndex = int(i);
    c.parentInCart = holdsInCart(holder, d);
    c.courseLocked = d.isLocked.value_or(0);
    c.courseBlocked = d.isBlocked.value_or(0);
    // With lectures 11, 12 and 13, lecture 13 has index 2, equal to size - 1, and is last if its
    // block is the last one too.
    c.isLast = lastBlock && c.lectureIndex == classes.size() - 1;
    c.isService = isService;
    c.lang = lang;
    QVariantMap v = lecturerows::courseLayout(l, c).toMap();
    v.insert(QStringLiteral("itemId"), l.id.value_or(0));
    return v;
}

} // namespace courseblocks

QVariantMap CourseBlock::record() const
{
    if (const auto *s = subCourse())
        return s->toMap();
    return {};
}

Tap CourseBlock::nextTap() const
{
    const CourseController *c = course();
    if (!c)
        return Tap::Nothing;
    // The card reads the sub-course page's record instead of the course's lists, so it works
    // without a position. A flag other than 0 means the next tap removes.
    if (m_kind == QLatin1String("attendanceCard"))
        return c->subCourseDetails().subCourse.inCartAttendance.value_or(0) != 0 ? Tap::Remove : Tap::Add;
    const auto *s = subCourse();
    if (!s)
        return Tap::Nothing;
    if (m_kind == QLatin1String("subCourse"))
        return courserows::subCourseTap(*s);
    if (m_kind == QLatin1String("service"))
        return courserows::serviceTap(*s);
    // The block's own flag comes before the record's, so the button turns after an accepted tap
    // even if the record still holds the old value.
    if (m_kind == QLatin1String("subServices"))
        return courserows::subCourseServicesTap(s->isLocked.value_or(0), s->isBlocked.value_or(0),
                                                m_inCartFlag.value_or(s->inCartAttendance.value_or(0)));
    return Tap::Nothing;
}

// Follows one of three paths: the attendance card updates the controller, the services block
// updates its own flag, and the header rows leave the cart mark to the cart code. Without a
// controller or cart actions it ends with no signal.
QCoro::Task<> CourseBlock::cartTap()
{
    watchCourse();
    CourseController *c = course();
    CartActions *h = home();
    if (!c || !h)
        co_return;
    // Decided once, before the first await, so the result is applied to the tap that was made even
    // if the course state moves meanwhile.
    const Tap tap = nextTap();
    // The block can be destroyed while a request runs, so members are reached through this pointer
    // after an await.
    QPointer<CourseBlock> self(this);

    if (m_kind == QLatin1String("attendanceCard")) {
        const auto sub = c->subCourseDetails().subCourse;
        const qint64 id = sub.id.value_or(0);
        // The flag follows the result: a refused change must not show as done.
        if (tap == Tap::Remove) {
            auto task = h->removeFromCart(id, kSubAttendance);
            const bool removed = co_await std::move(task);
            if (removed)
                c->updatsubAtt(0);
        } else {
            auto task = h->addToCartNew(id, kSubAttendance, this, sub.name);
            const bool added = co_await std::move(task);
            if (added)
                c->updatsubAtt(1);
        }
        if (self)
            Q_EMIT self->viewChanged();
        co_return;
    }

    const auto *found = subCourse();
    if (!found)
        co_return;
    // A copy, because `found` points into the controller's list, which can change while the
    // request is awaited.
    const auto s = *found;
    const qint64 id = s.id.value_or(0);
    const QString title = s.name.translated(getLanguage());

    if (m_kind == QLatin1String("subServices")) {
        if (tap == Tap::Nothing)
            co_return;
        bool accepted = false;
        if (tap == Tap::Remove) {
            auto task = h->removeFromCart(id, kSubAttendance);
            accepted = co_await std::move(task);
        } else {
            CartOptions o;
            o.fromdet = false;
            o.fromCourse = true;
            auto task = h->addToCartNew(id, kSubAttendance, this, translate(QStringLiteral("Attendance")), o);
            accepted = co_await std::move(task);
        }
        if (!self)
            co_return;
        // A refused change leaves the flag as it was. Both signals below go out either way, so the
        // button is drawn again from the real state.
        if (accepted)
            self->m_inCartFlag = tap == Tap::Remove ? 0 : 1;
        Q_EMIT self->viewChanged();
        Q_EMIT self->refresh();
        co_return;
    }

    const bool isService = m_kind == QLatin1String("service");
    // Nothing returns without a signal; the other cases break out and reach refresh() at the end.
    // For Refresh that signal is the whole effect.
    switch (tap) {
    case Tap::Nothing: co_return;
    case Tap::Refresh: break;
    case Tap::Remove: {
        // An accepted removal clears `in_cart` (the home controller marks the course state).
        auto task = h->removeFromCart(id, kSubCourse);
        co_await std::move(task);
        break;
    }
    case Tap::OpenSheet: {
        ControllerRegistry::instance().ensure<CourseController>();
        // The sheet gets the record as a map made now, so later changes of the course do not reach
        // it. Its closing is not awaited here: refresh() follows at once.
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), attendanceSheetSource()},
             {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("sub"), s.toMap()}}}});
        break;
    }
    case Tap::Add: {
        CartOptions o;
        o.fromCourse = true;
        // Only a sub-course puts its id into `sub`; the fields not set on either path keep the
        // defaults of CartOptions.
        if (isService) {
            o.fromdet = false;
        } else {
            o.fromFav = false;
            o.sub = id;
        }
        // An accepted add marks `in_cart` in the course state; a refused one leaves it.
        auto task = h->addToCartNew(id, kSubCourse, this, title, o);
        co_await std::move(task);
        break;
    }
    }
    // Sent for refused changes too, since the results of the requests above are not looked at.
    if (self)
        Q_EMIT self->refresh();
}

QCoro::Task<> CourseBlock::noteCartTap(int index)
{
    CourseController *c = course();
    if (!c)
        co_return;
    // A negative index stands for all the notes together, which is how tapNotesCart() calls it; 0
    // and up name one note.
    auto task = index < 0 ? c->onAddTotalNotes(this) : c->onAddNoteToCart(this, index);
    co_await std::move(task);
}

QCoro::Task<> CourseBlock::upgradeTap()
{
    CourseController *c = course();
    if (!c)
        co_return;
    QPointer<CourseBlock> self(this);
    // The callback may run after the block is gone, so it holds a QPointer instead of `this` and
    // then emits nothing.
    auto task = c->upgradeAttendanceAt(m_position, [self]() -> QCoro::Task<> {
        if (self)
            Q_EMIT self->upgraded();
        co_return;
    });
    co_await std::move(task);
}

// Like the three taps below, starts the coroutine and returns at once, as QML has nothing to
// await; a failure goes to this file's log category instead of a caller.
void CourseBlock::tapCart() { detach(cartTap(), lcBlocks, "cart tap", Report::Log); }

void CourseBlock::tapNoteCart(int index) { detach(noteCartTap(index), lcBlocks, "note cart tap", Report::Log); }

void CourseBlock::tapNotesCart() { detach(noteCartTap(-1), lcBlocks, "notes cart tap", Report::Log); }

void CourseBlock::tapUpgrade() { detach(upgradeTap(), lcBlocks, "attendance upgrade", Report::Log); }

void CourseBlock::openHelp()
{
    QString body;
    // The option's id picks the text: 0 or no id gives "helpInfoAttend", another one such as -1
    // gives "goldenHelpInfoAttend".
    if (m_kind == QLatin1String("attendanceOption")) {
        if (const auto *s = subCourse())
            body = translate(s->id.value_or(0) != 0 ? QStringLiteral("goldenHelpInfoAttend")
                                                    : QStringLiteral("helpInfoAttend"));
    } else if (const auto *s = subCourse()) {
        // Other kinds show the record's own description. Without a record the body stays empty,
        // and the dialog opens all the same.
        body = s->description.translated(getLanguage());
    }
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("child"), QStringLiteral("HelpBottomSheet")},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("title"), QString()}, {QStringLiteral("body"), body}}}});
}

void CourseBlock::openTeacher()
{
    const CourseController *c = course();
    if (!c)
        return;
    // The teacher comes from the course itself, so this works for a block of whichever kind and
    // position.
    const auto d = courserows::description(c->courseDetails(), getLanguage());
    Router::instance().toNamed(QString(routes::teacherDetails), {{QStringLiteral("id"), d.teacherId},
                                                                 {QStringLiteral("name"), d.teacherName},
                                                                 {QStringLiteral("image"), QString()}});
}
