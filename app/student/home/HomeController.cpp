/*
 * Loads the student home and keeps its lists, level choice, countdowns and seen stories in step
 * with the rest of the app. A level pick moves the positions in the category tree, commits the
 * chosen ids to the shared constants and to disk, and then reloads; requests build their query
 * from those committed ids, so the commit has to come first. A home payload is split into row
 * models, which from then on own the rows. Cart and favourite events edit these rows in place,
 * while broader changes trigger a reload. Slow work runs in coroutines, whose loading flags also
 * steer the level picker.
 */
#include "student/home/HomeController.h"

#include "account/MyDrawerController.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/LectureRow.h"
#include "core/listmodels/RowEdits.h"
#include "core/values/Constans.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/state/LevelTree.h"
#include "core/state/Session.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/catalogue/CardRoles.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/home/HomePages.h"

#include <QCoro/QCoroSignal>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHome, "pexa.home")

namespace {
using models::category::DCategory;
using models::category::Sections;
using models::profile::SelectedSections;

LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

// Bounds-checked access: a negative or too large position gives nullptr. The pointer leads into
// the list itself, so it must not be kept across a wait or a change of that list.
template <class T>
const T *at(const QList<T> &list, int position)
{
    return position >= 0 && position < list.size() ? &list[position] : nullptr;
}

bool dialogOpen(int id)
{
    for (const QVariant &d : Overlay::instance().dialogs())
        if (d.toMap().value(QStringLiteral("id")).toInt() == id)
            return true;
    return false;
}

// Completes once the dialog is gone. The condition is tested before the first wait, so a dialog
// that has already closed can't hang it, and again after each signal, because `dialogsChanged`
// also fires for other dialogs.
QCoro::Task<> closed(int id)
{
    while (dialogOpen(id))
        co_await qCoro(&Overlay::instance(), &Overlay::dialogsChanged);
}

// Writes one level to memory and to disk together, so the choice used now and the one restored
// later agree. A missing id is stored as 0, the same value that `levelQuery` sends for no choice.
void commit(SelectedSections &target, const QString &key, const Name &title, std::optional<qint64> id)
{
    target = SelectedSections{title, id.value_or(0)};
    storage().saveToDisk(key, models::profile::storedSelection(target));
}
} // namespace

// Index positions start at 0, but `m_tempFirstLevelIndex` and `m_selectedAttendance` start at -1,
// which stands for no held copy and no selection. The loading flags start true, so the first frame
// shows a loading state and not an empty home.
HomeController::HomeController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_isStoriesLoading(true), m_isSectionsLoading(true),
      m_isFavoritesLoaded(false), m_isScrolling(false), m_firstLevelIndex(0), m_secondLevelIndex(0),
      m_thirdLevelIndex(0), m_tempFirstLevelIndex(-1), m_tempSecondLevelIndex(0), m_tempThirdLevelIndex(0),
      m_pageIndex(0), m_selectedAttendance(-1), m_countdowns([this](int row, std::chrono::seconds left) {
          // Each tick writes to a row by position, so the countdowns have to be stopped before the
          // package rows are replaced or reordered.
          m_packageRow.update(row, [left](models::home::Package &p) { p.remainingTime = left; });
      })
{
    cardroles::addCourseRoles(m_courseRow);
    cardroles::addCourseRoles(m_teacherCourses);
    cardroles::addCourseRoles(m_favoriteCourses);
    {
        // The one source for both the role names and the values of a lecture row. The language is
        // read on each call, so rows computed after a language change use the new one.
        const auto roles = [](const models::course_details::SubCourseLecture &l) {
            lecturerows::Context c;
            c.lang = getLanguage();
            QVariantMap v = lecturerows::favoritesLayout(l, c).toMap();
            v.insert(QStringLiteral("itemId"), l.id.value_or(0));
            return v;
        };
        QList<QByteArray> keys;
        // The role names come from laying out an empty lecture. A key that the layout adds only
        // for some lectures would therefore be missing from this list.
        for (const QString &key : roles({}).keys())
            keys.append(key.toUtf8());
        m_favoriteLectures.setComputedRoles(keys, [roles](const models::course_details::SubCourseLecture &l,
                                                          QVariantMap &row) { row.insert(roles(l)); });
    }
    cardroles::addPackageRoles(m_packageRow, {QByteArrayLiteral("remainingTime")},
                               [](const models::home::Package &p, QVariantMap &row) {
                                   // -1 tells the card that there is no countdown, which differs
                                   // from 0, a countdown that has run out.
                                   row.insert(QStringLiteral("remainingTime"),
                                              p.remainingTime ? qint64(p.remainingTime->count()) : qint64(-1));
                               });
    m_attendanceList.setComputedRoles(
        {QByteArrayLiteral("chosen")}, [this](const models::home::AddOn &a, QVariantMap &row) {
            // The selection is a position but the rows are compared by id, so the role needs no
            // row number. With -1 or a position past the end, no row is chosen; the range check
            // also protects the `at` call that follows it.
            const int at = m_selectedAttendance;
            row.insert(QStringLiteral("chosen"),
                       at >= 0 && at < m_attendanceList.count() && m_attendanceList.at(at).id == a.id);
        });
    // The same records again: only the rows whose `chosen` differs now tell it.
    connect(this, &HomeController::selectedAttendanceChanged, this,
            [this] { rows::updateAll(m_attendanceList, [](models::home::AddOn &) {}); });
    connect(&m_panel, &LevelPanel::panelShownChanged, this, &HomeController::panelShownChanged);
    connect(&m_panel, &LevelPanel::showThirdLevelChanged, this, &HomeController::showThirdLevelChanged);
    connect(&m_panel, &LevelPanel::showSearchBarChanged, this, &HomeController::showSearchBarChanged);
    // The four inputs of the level choice feed one signal, so a binding that shows the chosen
    // levels needs to watch only `levelChoiceChanged`. One pick can send it several times.
    connect(this, &HomeController::sectionsChanged, this, &HomeController::levelChoiceChanged);
    connect(this, &HomeController::firstLevelIndexChanged, this, &HomeController::levelChoiceChanged);
    connect(this, &HomeController::secondLevelIndexChanged, this, &HomeController::levelChoiceChanged);
    connect(this, &HomeController::thirdLevelIndexChanged, this, &HomeController::levelChoiceChanged);
}

HomeController::~HomeController() = default;

void HomeController::onInit()
{
    // Ended or changed levels drop the tree at once; the unique connection keeps a repeated call
    // from connecting this slot twice.
    connect(&Session::instance(), &Session::levelsInvalid, this, &HomeController::clearSections, Qt::UniqueConnection);
    auto &events = CatalogueEvents::instance();
    connect(&events, &CatalogueEvents::cartMarked, this,
            [this](int type, qint64 id, bool inCart) { followCartMark(type, id, inCart); });
    connect(&events, &CatalogueEvents::favouriteChanged, this, &HomeController::followFavourite);
    connect(&events, &CatalogueEvents::cartCleared, this, &HomeController::clearCartMarks);
    connect(&events, &CatalogueEvents::subscriptionsChanged, this,
            [this] { detach(getHome(), lcHome, "home reload", Report::Log); });
    connect(&events, &CatalogueEvents::cartListsStale, this, [this] {
        // A reload asked for by the cart passes true, so the home stays visible instead of falling
        // back to its loading state. The teacher profile is fetched again only if one has been
        // loaded, that is, when its id is not 0.
        detach(getHome(true), lcHome, "home reload", Report::Log);
        if (m_teachersDetails.id.value_or(0) != 0)
            detach(getTeacherDetails(*m_teachersDetails.id, true), lcHome, "teacher reload", Report::Log);
    });
    // The level choice and the drawer read this controller's category tree.
    LevelTree::instance().hold(this, {[this]() -> const QList<Sections> & { return m_sections; },
                                      [this] { return isSectionsLoading(); }, [this] { return getSections(); }});
    connect(this, &HomeController::sectionsChanged, this, [this] { LevelTree::instance().tell(this, false); });
    connect(this, &HomeController::isSectionsLoadingChanged, this, [this] { LevelTree::instance().tell(this, true); });
}

// ---- Category tree ----

QCoro::Task<> HomeController::getSections()
{
    setIsSectionsLoading(true);
    clearSections();
    // The home may go while the tree loads (a session ended): nothing of it is touched then.
    QPointer<HomeController> self(this);
    const auto done = finally([self] {
        if (!self)
            return;
        // The positions are settled before `sectionsChanged`, so listeners don't pair the new tree
        // with positions from the old one.
        self->setIsSectionsLoading(false);
        self->initLevelsIndex();
        Q_EMIT self->sectionsChanged();
    });
    auto task = locator().get<NetworkService>().getReply(QStringLiteral("sections"));
    const ApiReply reply = co_await std::move(task);
    if (!self)
        co_return;
    if (reply.succeeded()) {
        auto read = reply.record<QList<Sections>>();
        if (!read.ok())
            throw DecodeError(QStringLiteral("sections: ") + read.error);
        m_sections = std::move(*read.value);
    }
}

// Finds the positions of the stored ids, from the top down, since each level is searched inside
// the branch chosen above it. An id that isn't found keeps the current position if that still
// fits, otherwise 0: position 4 in a tree that now has 3 sections becomes 0. With duplicate ids
// the last match wins.
void HomeController::initLevelsIndex()
{
    if (m_sections.isEmpty())
        return;
    const auto &c = constans();
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].id.value_or(0) == c.sectionData.id.value_or(0))
            setFirstLevelIndex(i);
    // A reload may have made the tree shorter than a kept position.
    if (m_firstLevelIndex >= m_sections.size())
        setFirstLevelIndex(0);
    const auto &second = m_sections[m_firstLevelIndex].secondCategories;
    for (int i = 0; i < second.size(); ++i)
        if (second[i].id.value_or(0) == c.unvData.id.value_or(0))
            setSecondLevelIndex(i);
    if (m_secondLevelIndex >= second.size())
        setSecondLevelIndex(0);
    // The emptiness test must come first, because `second[0]` doesn't exist in an empty list. A
    // level without subjects puts the third position back to 0.
    if (second.isEmpty() || !second[m_secondLevelIndex].thirdCategories) {
        setThirdLevelIndex(0);
        return;
    }
    const auto &third = *second[m_secondLevelIndex].thirdCategories;
    for (int i = 0; i < third.size(); ++i)
        if (third[i].id.value_or(0) == c.subjectData.id.value_or(0))
            setThirdLevelIndex(i);
    if (m_thirdLevelIndex >= third.size())
        setThirdLevelIndex(0);
}

// Silent on an empty tree, so repeated clearing sends no needless signals. The positions are left
// alone; until a new tree arrives, lookups through `at` return nullptr for them.
void HomeController::clearSections()
{
    if (m_sections.isEmpty())
        return;
    m_sections.clear();
    Q_EMIT sectionsChanged();
}

void HomeController::setSections(const QList<Sections> &sections)
{
    m_sections = sections;
    setIsSectionsLoading(false);
    initLevelsIndex();
    Q_EMIT sectionsChanged();
}

QVariantList HomeController::sectionMaps() const
{
    QVariantList out;
    for (const auto &s : m_sections)
        out.append(s.toMap());
    return out;
}

// ---- Guest token, teachers ----

QString HomeController::levelQuery() const
{
    const auto &c = constans();
    return QStringLiteral("first_category_id=%1&second_category_id=%2&third_category_id=%3")
        .arg(c.sectionData.id.value_or(0))
        .arg(c.unvData.id.value_or(0))
        .arg(c.subjectData.id.value_or(0));
}

// Asks for a guest token only when none is stored and nobody is signed in. A refusal, a missing
// reply or an empty token saves nothing, so the next call under the same conditions asks again.
QCoro::Task<> HomeController::guestCreate()
{
    const QString stored = storage().getString(QStringLiteral("guestToken"));
    if (!stored.isEmpty() || !constans().token().isEmpty()) {
        constans().setGuestToken(stored);
        co_return;
    }
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postwithtokenReply(QStringLiteral("guest/create"),
                                       {{QStringLiteral("fcm_token"), constans().guestToken()}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (reply && reply->succeeded()) {
        const QString token =
            reply->json().toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString();
        if (!token.isEmpty()) {
            storage().saveToDisk(QStringLiteral("guestToken"), token);
            // At once: the visitor's next requests must carry it, not only after a restart.
            constans().setGuestToken(token);
        }
    }
    Q_EMIT changed();
}

// The list is emptied before the request, so teachers of the previous level don't stay on show; a
// refused request leaves it empty.
QCoro::Task<> HomeController::getTeachers()
{
    setIsLoading(true);
    m_teacherList.clear();
    Q_EMIT teachersChanged();
    {
        // The inner scope ends the loading state and announces the list before `changed` is sent
        // below, also when decoding throws.
        const auto done = finally([this] {
            setIsLoading(false);
            Q_EMIT teachersChanged();
        });
        auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("teachers?") + levelQuery());
        const std::optional<ApiReply> reply = co_await std::move(task);
        if (reply && reply->succeeded()) {
            auto read = reply->record<QList<models::home::Teachers>>();
            if (!read.ok())
                throw DecodeError(QStringLiteral("teachers: ") + read.error);
            m_teacherList.setRecords(std::move(*read.value));
        }
    }
    Q_EMIT changed();
}

// With `fromCartFav` the profile is refreshed in place, without raising the loading state. A
// refused request keeps the details that were there.
QCoro::Task<> HomeController::getTeacherDetails(qint64 id, bool fromCartFav)
{
    if (!fromCartFav)
        setIsLoading(true);
    {
        const auto done = finally([this] { setIsLoading(false); });
        auto task = locator().get<NetworkService>().getwithTokenReply(
            QStringLiteral("teachers/%1?limit=20&offset=0&").arg(id) + levelQuery());
        const std::optional<ApiReply> reply = co_await std::move(task);
        if (reply && reply->succeeded()) {
            auto read = reply->record<models::notification::TeachersDetails>();
            if (!read.ok())
                throw DecodeError(QStringLiteral("teacher: ") + read.error);
            // The known marks go onto the courses before the profile is published, so the cards
            // don't first appear with outdated ones.
            CatalogueMarks::instance().applyAll(catalogue::Course, read.value->courses);
            setTeachersDetails(std::move(*read.value));
        }
    }
    Q_EMIT changed();
}

// ---- Home payload and countdowns ----

QCoro::Task<> HomeController::getHome(bool fromCartFav, bool fromNotesStore)
{
    m_isReloadingHome = true;
    // A load from the notes store never shows the placeholders, not even for a moment.
    if (!fromCartFav && !fromNotesStore)
        setIsLoading(true);
    // The stories show their loading state only until a first payload has arrived; later reloads
    // keep the old ones in view.
    if (!m_homeLoaded)
        setIsStoriesLoading(true);

    // The badges, the seen stories and the flags follow whatever the load did.
    auto load = reported(loadHomePayload(), lcHome, "home", Report::Log);
    const bool loaded = co_await std::move(load);
    auto &c = constans();
    // After a failed load `m_home` is still the previous payload, or an empty one, so the badges
    // repeat its counts, with 0 for a missing one.
    c.setNotificationCount(int(m_home.notificationCount.value_or(0)));
    c.setCartCount(int(m_home.cartCount.value_or(0)));
    c.setInstallmentCount(int(m_home.installmentCount.value_or(0)));
    auto seen = getSeenStoriesLocalStorage();
    co_await std::move(seen);
    setIsLoading(false);
    setIsStoriesLoading(false);
    closeAllLoading();
    if (loaded)
        Q_EMIT changed();
}

// Leaves `m_home` untouched unless a reply was accepted and decoded. No reply and a refusal return
// quietly, whereas a payload that can't be read throws and is logged by `getHome`.
QCoro::Task<> HomeController::loadHomePayload()
{
    auto &c = constans();
    // A signed-in user without a chosen section gets the profile loaded first. The query below is
    // built only after these waits, so it uses whatever level ids are set by then.
    if (!c.token().isEmpty() && c.sectionData.id.value_or(0) == 0) {
        if (MyDrawerController *drawer = ControllerRegistry::instance().findOrNull<MyDrawerController>()) {
            auto profile = drawer->myprofile();
            co_await std::move(profile);
            auto shortProfile = drawer->myprofileShort();
            co_await std::move(shortProfile);
        }
    }
    auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("home?") + levelQuery());
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply)
        co_return;
    c.setAfter411Res(false);
    if (!reply->succeeded())
        co_return;
    auto read = reply->record<models::home::Home>();
    if (!read.ok())
        throw DecodeError(QStringLiteral("home: ") + read.error);
    m_home = std::move(*read.value);
    m_homeLoaded = true;
    showRows(m_home);
    m_isReloadingHome = false;
    Q_EMIT homeDataChanged();
}

// Moves the lists out of the payload into the models, leaving the payload's own lists empty. There
// is thus one copy of each row to edit, and `homeData` puts the full record together again.
void HomeController::showRows(models::home::Home &payload)
{
    const auto &marks = CatalogueMarks::instance();
    // Applied while the rows are still in the payload, so the models receive them with their marks
    // and need no second update.
    marks.applyAll(catalogue::Course, payload.courses);
    marks.applyAll(catalogue::Package, payload.packages);
    m_courseRow.refresh(std::exchange(payload.courses, {}));
    m_teacherRow.refresh(std::exchange(payload.teachers, {}));
    m_subscriptionRow.setRecords(std::exchange(payload.mySubscriptions, {}));
    // The same packages keep their rows (and the row its scroll position); their countdowns start afresh.
    m_countdowns.stop();
    QList<models::home::Package> packages = std::exchange(payload.packages, {});
    // Drops the time left, since the new countdowns supply it; a package without an expiry then
    // shows -1.
    for (auto &p : packages)
        p.remainingTime.reset();
    m_packageRow.refresh(std::move(packages));
    startCountdowns();
}

// Must run after the rows are in place, because a countdown is tied to its row position. An
// unreadable expiry is logged and stored as no time left, so the card gets -1 and the other
// packages go on.
void HomeController::startCountdowns()
{
    for (int i = 0; i < m_packageRow.count(); ++i) {
        const auto &expiry = m_packageRow.at(i).expiredAt;
        if (!expiry)
            continue;
        const auto from = m_countdowns.start(i, *expiry);
        if (!from)
            qCWarning(lcHome) << "package" << i << "has an unreadable expiry";
        m_packageRow.update(i, [from](models::home::Package &p) { p.remainingTime = from; });
    }
}

// Needed because the payload's lists were moved into the models: the rows returned here carry the
// current marks and countdowns, not those of the original reply.
models::home::Home HomeController::homeData() const
{
    models::home::Home h = m_home;
    h.courses = m_courseRow.records();
    h.packages = m_packageRow.records();
    h.teachers = m_teacherRow.records();
    h.mySubscriptions = m_subscriptionRow.records();
    return h;
}

std::optional<std::chrono::seconds> HomeController::remainingTime(int position) const
{
    if (position < 0 || position >= m_packageRow.count())
        return std::nullopt;
    return m_packageRow.at(position).remainingTime;
}

// An invalid position and a package without a countdown both give -1, so callers can't tell the
// two apart.
int HomeController::remainingSeconds(int position) const
{
    const auto left = remainingTime(position);
    return left ? int(left->count()) : -1;
}

int HomeController::runningCountdowns() const { return m_countdowns.running(); }

QVariantMap HomeController::homeMap() const
{
    QVariantMap map = m_home.toMap();
    // The payload's written form leaves `show_store` out; the store button reads it.
    map.insert(QStringLiteral("show_store"), m_home.showStore.value_or(0));
    return map;
}

// ---- Marks changed anywhere ----

void HomeController::followCartMark(int type, qint64 id, bool inCart)
{
    const auto same = [id](const auto &r) { return r.id.value_or(0) == id; };
    const auto mark = [inCart](auto &r) { r.inCart = inCart ? 1 : 0; };
    if (type == catalogue::Course) {
        rows::updateWhere(m_courseRow, same, mark);
        rows::updateWhere(m_favoriteCourses, same, mark);
        rows::updateWhere(m_teacherCourses, same, mark);
    } else if (type == catalogue::Package) {
        rows::updateWhere(m_packageRow, same, mark);
    } else if (type == catalogue::Lecture) {
        rows::updateWhere(m_favoriteLectures, same, mark);
    }
}

void HomeController::followFavourite(int type, qint64 id, bool value)
{
    // The course rows are the only ones here whose heart is changed by this event, so other item
    // types are ignored.
    if (type != catalogue::Course)
        return;
    const auto same = [id](const auto &r) { return r.id.value_or(0) == id; };
    const auto heart = [value](auto &c) { c.isFavorite = value ? 1 : 0; };
    rows::updateWhere(m_courseRow, same, heart);
    rows::updateWhere(m_teacherCourses, same, heart);
}

void HomeController::clearCartMarks()
{
    const auto all = [](const auto &) { return true; };
    const auto out = [](auto &r) { r.inCart = 0; };
    rows::updateWhere(m_courseRow, all, out);
    rows::updateWhere(m_packageRow, all, out);
    rows::updateWhere(m_favoriteLectures, all, out);
}

// ---- Scrolling, attendances ----

void HomeController::setScrollController(QObject *view)
{
    if (m_scrollController == view)
        return;
    disconnect(m_scrollWatch);
    m_scrollController = view;
    Q_EMIT scrollControllerChanged();
}

void HomeController::listeningToScrollOffset()
{
    // The page attaches its list in the same frame that calls this.
    QTimer::singleShot(0, this, [this] {
        disconnect(m_scrollWatch);
        QObject *view = m_scrollController;
        // A view without a `moving` property, or no view at all, is simply not followed.
        const int moving = view ? view->metaObject()->indexOfProperty("moving") : -1;
        if (moving < 0)
            return;
        const QMetaMethod notify = view->metaObject()->property(moving).notifySignal();
        // The slot is looked up by its text, so renaming `followScrolling` or taking it out of the
        // slots compiles but breaks the link.
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("followScrolling()"));
        m_scrollWatch = connect(view, notify, this, follow);
        // The signal tells only of later changes, so the present state is read once by hand.
        followScrolling();
    });
}

void HomeController::followScrolling()
{
    if (m_scrollController)
        setIsScrolling(m_scrollController->property("moving").toBool());
}

// A second tap on the same option deselects it: with 2 selected, tapping 2 gives -1 and tapping 0
// gives 0.
void HomeController::onSelectAttendance(int position)
{
    setSelectedAttendance(position == m_selectedAttendance ? -1 : position);
    Q_EMIT attendancesChanged();
}

void HomeController::setAttendances(const QList<models::home::AddOn> &addOns)
{
    m_attendanceList.refresh(addOns);
    Q_EMIT attendancesChanged();
}

// Clears the old selection first, since its position would point to another option in a new list.
// Of three add-ons with one attendance, one option is offered; if none of them is an attendance,
// the list becomes empty.
void HomeController::addAttendances(const QList<models::home::AddOn> &addOns)
{
    setSelectedAttendance(-1);
    // A course without add-ons leaves the offered options as they were.
    if (addOns.isEmpty())
        return;
    QList<models::home::AddOn> options;
    for (const auto &a : addOns)
        if (a.isAttendance())
            options.append(a);
    setAttendances(options);
}

void HomeController::addAttendancesForCourse(const models::course_details::CourseDetails &course)
{
    addAttendances(course.addOns);
}

// ---- Level picks ----

bool HomeController::hasOneSecondLevel(int first) const
{
    const Sections *s = at(m_sections, first);
    return s && s->secondCategories.size() == 1;
}

// Saves the picked positions as ids. With `all` false only the subject is written, so a subject
// pick leaves the two levels above alone. If the tree has no second level at these positions,
// nothing is saved.
void HomeController::commitLevels(bool all)
{
    const Sections *first = at(m_sections, m_firstLevelIndex);
    const DCategory *second = first ? at(first->secondCategories, m_secondLevelIndex) : nullptr;
    if (!second)
        return;
    const DCategory *third = second->thirdCategories ? at(*second->thirdCategories, m_thirdLevelIndex) : nullptr;
    auto &c = constans();
    if (all) {
        commit(c.sectionData, QStringLiteral("sectionData"), first->name, first->id);
        commit(c.unvData, QStringLiteral("unvData"), second->name, second->id);
    }
    // A second level without subjects: no subject (id 0, no title).
    commit(c.subjectData, QStringLiteral("subjectData"), third ? third->name : Name{},
           third ? third->id : std::nullopt);
}

// Call it after `commitLevels`: the requests started here read the committed ids and would
// otherwise fetch the previous level.
void HomeController::reloadAfterPick(ReloadLists lists, bool fromNotes, bool seeAll)
{
    if (fromNotes)
        Q_EMIT notesStoreReloadRequested();
    detach(getHome(), lcHome, "home", Report::Log);
    // The course lists reload only while the course state is alive (a course or see-all page is open).
    auto *course = ControllerRegistry::instance().findOrNull<CourseController>();
    if (!course)
        return;
    if (lists.courses)
        detach(course->getCourses(0), lcHome, "courses", Report::Log);
    if (lists.packages)
        detach(course->getPackages(0, seeAll), lcHome, "packages", Report::Log);
    if (lists.teachers)
        detach(getTeachers(), lcHome, "teachers", Report::Log);
}

void HomeController::onchangeLevelFilter(Levels level, int position, FilterType filterType, bool fromNotes, bool seeAll)
{
    switch (level) {
    case Levels::level1:
        detach(onChangeFirstLevelValue(position, fromNotes), lcHome, "first level pick", Report::Log);
        break;
    case Levels::level2:
        detach(onChangeSecondLevelValue(position, fromNotes), lcHome, "second level pick", Report::Log);
        break;
    case Levels::level3:
        detach(onChangeThirdLevelValue(position, filterType, fromNotes, seeAll), lcHome, "subject pick", Report::Log);
        break;
    }
}

// The plain numbers are checked before the casts, so values outside 0 to 2 are ignored instead of
// becoming enum values that no case handles.
void HomeController::changeLevel(int level, int position, int filterType, bool fromNotes, bool seeAll)
{
    if (level < 0 || level > 2 || filterType < 0 || filterType > 2)
        return;
    onchangeLevelFilter(Levels(level), position, FilterType(filterType), fromNotes, seeAll);
}

// Commits and reloads only when the section has exactly one second level. Otherwise the pick stays
// provisional until a second level is chosen, and `pickLevels` can still undo it.
QCoro::Task<> HomeController::onChangeFirstLevelValue(int position, bool fromNotes)
{
    if (position == m_firstLevelIndex || !at(m_sections, position))
        co_return;
    setTempFirstLevelIndex(m_firstLevelIndex);
    // The lower positions go back to 0 before the section changes, so a listener doesn't see the
    // new section with a position that belongs to the old one.
    setSecondLevelIndex(0);
    setThirdLevelIndex(0);
    setFirstLevelIndex(position);
    if (hasOneSecondLevel(position)) {
        commitLevels(true);
        reloadAfterPick({true, true, true}, fromNotes, false);
    }
}

// Picking the current position is not ignored, unlike on the other levels: a new section has
// already set it to 0, and choosing entry 0 must still commit and reload.
QCoro::Task<> HomeController::onChangeSecondLevelValue(int position, bool fromNotes)
{
    const Sections *first = at(m_sections, m_firstLevelIndex);
    if (!first || !at(first->secondCategories, position))
        co_return;
    setSecondLevelIndex(position);
    setThirdLevelIndex(0);
    commitLevels(true);
    // Set here because `getHome` raises this flag only before the first payload, and the stories
    // of another level should not stay on show. `getHome` clears it at the end.
    setIsStoriesLoading(true);
    reloadAfterPick({true, true, true}, fromNotes, false);
}

QCoro::Task<> HomeController::onChangeThirdLevelValue(int position, FilterType filterType, bool fromNotes, bool seeAll)
{
    if (position == m_thirdLevelIndex)
        co_return;
    const Sections *first = at(m_sections, m_firstLevelIndex);
    const DCategory *second = first ? at(first->secondCategories, m_secondLevelIndex) : nullptr;
    if (!second || !second->thirdCategories || !at(*second->thirdCategories, position))
        co_return;
    setThirdLevelIndex(position);
    commitLevels(false);
    ReloadLists lists;
    // The filter limits what is fetched: Courses reloads courses alone, Packages packages alone,
    // and All also includes the teachers.
    lists.courses = filterType != FilterType::Packages;
    lists.packages = filterType != FilterType::Courses;
    lists.teachers = filterType == FilterType::All;
    reloadAfterPick(lists, fromNotes, seeAll);
    if (!seeAll)
        setShowThirdLevel(false);
}

QString HomeController::levelSheetSource() { return HomePages::kChangeLevelSheet; }

// Runs the two sheets one after the other and undoes an unfinished pick. It doesn't start while
// the home is loading, because the loading flag is later read as the sign that a level was chosen.
QCoro::Task<> HomeController::pickLevels(bool fromNotes)
{
    if (m_isLoading)
        co_return;
    // Copies of the positions, to go back to if the second sheet is closed without a choice.
    setTempFirstLevelIndex(m_firstLevelIndex);
    setTempSecondLevelIndex(m_secondLevelIndex);
    setTempThirdLevelIndex(m_thirdLevelIndex);
    const auto open = [fromNotes](Levels level) {
        return Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("child"), levelSheetSource()},
             {QStringLiteral("childProperties"),
              QVariantMap{{QStringLiteral("level"), int(level)}, {QStringLiteral("fromNotes"), fromNotes}}}});
    };
    // The controller may go while a sheet is open (a session ended): the picker then ends with it.
    QPointer<HomeController> self(this);
    auto first = closed(open(Levels::level1));
    co_await std::move(first);
    if (!self)
        co_return;
    // With a single second level there is nothing more to ask, as a new section has already been
    // committed by its own handler.
    if (hasOneSecondLevel(m_firstLevelIndex) || m_tempFirstLevelIndex == -1) {
        setTempFirstLevelIndex(-1); // the pickers are closed: no copy is held
        co_return;
    }
    auto second = closed(open(Levels::level2));
    co_await std::move(second);
    if (!self)
        co_return;
    // No load started: the second level was not chosen.
    if (!m_isLoading) {
        setFirstLevelIndex(m_tempFirstLevelIndex);
        setSecondLevelIndex(m_tempSecondLevelIndex);
        setThirdLevelIndex(m_tempThirdLevelIndex);
    }
    setTempFirstLevelIndex(-1);
}

void HomeController::openLevelPicker(bool fromNotes)
{
    detach(pickLevels(fromNotes), lcHome, "level picker", Report::Log);
}

// ---- Seen stories ----

QCoro::Task<> HomeController::changeStorySeenStatus(int id)
{
    if (m_seenStories.contains(id))
        co_return;
    m_seenStories.append(id);
    QList<int> ids;
    for (const auto &s : std::as_const(m_seenStories))
        if (s)
            ids.append(*s);
    co_await storage().saveSeenStory(QStringLiteral("stories"), ids);
    // Reading back sends `seenStoriesChanged`, which the append above doesn't do.
    co_await getSeenStoriesLocalStorage();
}

// An empty store keeps the list in memory and sends no signal, so a failed or missing save doesn't
// wipe what was seen in this session.
QCoro::Task<> HomeController::getSeenStoriesLocalStorage()
{
    const QList<std::optional<int>> stored = storage().getSeenStories();
    if (!stored.isEmpty()) {
        m_seenStories = stored;
        Q_EMIT seenStoriesChanged();
    }
    co_return;
}

void HomeController::markStorySeen(int id) { detach(changeStorySeenStatus(id), lcHome, "seen story", Report::Log); }

bool HomeController::isStorySeen(int id) const { return m_seenStories.contains(id); }

void HomeController::setSeenStories(const QList<std::optional<int>> &ids)
{
    m_seenStories = ids;
    Q_EMIT seenStoriesChanged();
}

// Null entries stay as invalid variants, so the list keeps its length and order and can be handed
// back to `setSeenStoryList`.
QVariantList HomeController::seenStoryList() const
{
    QVariantList out;
    for (const auto &s : m_seenStories)
        out.append(s ? QVariant(*s) : QVariant());
    return out;
}

void HomeController::setSeenStoryList(const QVariantList &ids)
{
    QList<std::optional<int>> out;
    // Null and invalid values become empty entries; a value that can't be converted to a number
    // becomes 0, as `toInt` does.
    for (const QVariant &v : ids)
        out.append(v.isNull() || !v.isValid() ? std::nullopt : std::optional<int>(v.toInt()));
    setSeenStories(out);
}
