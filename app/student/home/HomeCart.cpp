// The cart operations every listing goes through, and the favourites with the
// follow toggle: they keep the in-cart, favourite and following marks of the
// lists the student may be looking at in step with the server.
#include "student/home/HomeController.h"

#include "core/listmodels/RowEdits.h"
#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/course/CourseController.h"
#include "student/home/HomePages.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCart, "pexa.cart")

namespace {
// Plain int copies of the catalogue codes, because the cart calls below take the item type as an
// int.
constexpr int kCourse = catalogue::Course;
constexpr int kSubCourse = catalogue::SubCourse;
constexpr int kAttendance = catalogue::Attendance;
constexpr int kSubAttendance = catalogue::SubAttendance;
constexpr int kGoldenAttendance = catalogue::GoldenAttendance;

CatalogueMarks &marks() { return CatalogueMarks::instance(); }

// The first flag found set decides, so options with both fromhome and fromCourse count as Home,
// and options with no flag as Elsewhere. Reordering the tests changes the result for callers that
// set several flags.
CatalogueEvents::Origin originOf(const CartOptions &o)
{
    if (o.fromhome)
        return CatalogueEvents::Home;
    if (o.fromseeAll)
        return CatalogueEvents::SeeAll;
    if (o.fromFav)
        return CatalogueEvents::Favourites;
    if (o.fromTeach)
        return CatalogueEvents::Teacher;
    if (o.fromdet || o.fromCourse)
        return CatalogueEvents::CoursePage;
    return CatalogueEvents::Elsewhere;
}

// Some callers below drop the result: they call this only so that the controller exists from then
// on.
CourseController *courseController() { return ControllerRegistry::instance().ensure<CourseController>(); }

// Closes what sits on top of the page: the message bar, else the top dialog
// (the pickers and the alert are dialogs here). Never a page: a cart button
// on a page must not leave it.
void goBackOnce()
{
    // One call closes at most one thing. With a bar above a dialog only the bar goes, and the
    // dialog needs a second call; with neither, nothing happens.
    Overlay &o = Overlay::instance();
    if (o.barVisible())
        o.dismissBar();
    else if (o.dialogCount() > 0)
        o.back();
}

// Marks every match, not just the first, and sends no signal, so the caller emits its own
// afterwards. An entry without an id compares as 0.
template <class List>
void markById(List &list, qint64 id, qint64 value)
{
    for (auto &e : list)
        if (e.id.value_or(0) == id)
            e.inCart = value;
}

// Matches as markById does, and likewise leaves the change signal to the caller.
template <class List>
void removeById(List &list, qint64 id)
{
    list.removeIf([id](const auto &e) { return e.id.value_or(0) == id; });
}
} // namespace

// ---- Cart ----

void HomeController::applyPackageMarks(const QJsonObject &data)
{
    // Every list that shows the package or one of its courses follows.
    const auto package = [](const QJsonValue &v, bool value) {
        // A missing or null key is not a number and is skipped here; without the test toInteger()
        // would turn it into package 0.
        if (v.isDouble())
            marks().markCart(catalogue::Package, v.toInteger(), value);
    };
    package(data.value(QStringLiteral("remove_package_id")), false);
    package(data.value(QStringLiteral("add_package_id")), true);
    // A missing key or a value that is no array reads as an empty array, so nothing is marked.
    const auto courses = [](const QJsonValue &v, bool value) {
        for (const QJsonValue &id : v.toArray())
            marks().markCart(kCourse, id.toInteger(), value);
    };
    // Removals run before additions, so an id in both lists ends up in the cart: remove [3, 4]
    // with add [4, 5] leaves 3 off and both 4 and 5 on.
    courses(data.value(QStringLiteral("remove_package_courses_ids")), false);
    courses(data.value(QStringLiteral("add_package_courses_ids")), true);
}

// Gives true only once the server has accepted the item itself; add-ons are sent by detached calls
// to this same method and do not affect the result. No reply, a 407 and any other refusal give
// false, and an accepted answer without a cart count throws DecodeError. The name and options are
// taken by value because they are still read after the request has suspended the coroutine.
QCoro::Task<bool> HomeController::addToCartNew(qint64 id, int type, QObject *context, QString name, CartOptions options)
{
    auto &c = constans();
    const QString word = catalogue::cartWord(type);
    BotToastOverride();
    // The last field is 1 only when options.alert is set, which confirmOtherUniversity does for
    // the second attempt after the alert.
    JsonBody body{{QStringLiteral("type"), word},
                  {QStringLiteral("version"), QStringLiteral("2")},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("ignore_semester_diff"), options.alert ? 1 : 0}};
    // Without a token the request also carries the id held in unvData, or 0 when there is none.
    if (c.token().isEmpty())
        body.insert(QStringLiteral("second_category_id"), c.unvData.id.value_or(0));

    // The exits that return false share these steps: the overlay closes and changed() goes out
    // before the caller sees the result.
    const auto fail = [this] {
        closeAllLoading();
        Q_EMIT changed();
        return false;
    };

    // A failed request closes the overlay too; every answer closes it below.
    auto closeOnFailure = finally([] { closeAllLoading(); });
    auto task = locator().get<NetworkService>().postwithtokenReply(QStringLiteral("cart/add"), std::move(body));
    const std::optional<ApiReply> reply = co_await std::move(task);
    // Reached only when the await did not throw. The guard is now off, so an exit added below has
    // to call closeAllLoading() itself.
    closeOnFailure.dismiss();
    if (!reply)
        co_return fail();
    // This status leads to a question instead of a plain refusal: the alert gets all it needs to
    // repeat the add, and nothing has been marked or counted yet.
    if (reply->status == 407) {
        goBackOnce();
        // The alert receives the options with the flag cleared; confirmOtherUniversity sets it
        // again if the student goes ahead.
        CartOptions kept = options;
        kept.alert = false;
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), HomePages::kAlertToAddCart},
             {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("itemId"), id},
                                                             {QStringLiteral("itemName"), name},
                                                             {QStringLiteral("itemType"), type},
                                                             {QStringLiteral("options"), kept.toMap()}}}});
        co_return fail();
    }
    if (!reply->succeeded())
        co_return fail();
    const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
    // Checked before any list is marked or add-on sent, so an answer that cannot be read leaves
    // the local state as it was.
    if (!data.value(QStringLiteral("cart_count")).isDouble()) {
        closeAllLoading();
        throw DecodeError(QStringLiteral("cart/add: no cart_count"));
    }

    if (options.alert)
        goBackOnce(); // the alert

    // The chosen add-ons go in after the course, each on its own.
    if (type == kCourse && !c.addonsListAddToCart().isEmpty()) {
        // The nested calls never use the course code, so they do not enter this loop again.
        for (const auto &addOn : c.addonsListAddToCart()) {
            const qint64 addOnId = addOn.id.value_or(0);
            // Ids 0 and -1 are markers for the two kinds of attendance, and other ids are real
            // sub-courses. An add-on with no id also reads as 0 and so counts as attendance.
            const int code = addOnId == 0 ? kAttendance : addOnId == -1 ? kGoldenAttendance : kSubCourse;
            // Attendance is sent under its course's id, a sub-course under its own: add-on 0 of
            // course 12 sends 12 as attendance, add-on 45 sends 45 as a sub-course.
            const qint64 sent = code == kSubCourse ? addOnId : addOn.courseId.value_or(0);
            // Built afresh instead of copied from options, so only the origin flags carry over.
            // The addaon flag keeps attendance and sub-course add-ons from showing a toast of
            // their own at the end.
            CartOptions o;
            o.addaon = true;
            o.fromhome = options.fromhome;
            o.fromFav = options.fromFav;
            o.fromTeach = options.fromTeach;
            o.fromCourse = options.fromCourse;
            o.fromseeAll = options.fromseeAll;
            // Detached: the course's own add neither waits for the add-on nor fails with it, and
            // an error only reaches the log.
            detach(addToCartNew(sent, code, context, name, o), lcCart, "add-on to the cart", Report::Log);
        }
    }

    if (type == kCourse || type == kAttendance || type == kGoldenAttendance) {
        // Every list that shows the course follows: the home row, see-all, the favourites, a teacher's page.
        marks().markCart(type, id, true, originOf(options));
        if (options.fromdet)
            courseController()->updateCourseDet();
    } else if (type == kSubCourse) {
        marks().markCart(type, id, true, originOf(options));
        // Here options.sub holds the id to send for the attendance, and the flag in constans()
        // says whether the student wants it. The nested call uses the kSubAttendance code, which
        // enters none of these branches, so it goes no deeper.
        if (options.sub && c.addonsSubCourseToAddCart()) {
            CartOptions o;
            o.addaon = true;
            o.sub = options.sub;
            o.fromFav = options.fromFav;
            o.fromCourse = options.fromCourse;
            detach(addToCartNew(*options.sub, kSubAttendance, context, name, o), lcCart, "attendance to the cart",
                   Report::Log);
            // Cleared at once because the subDet test below reads the same flag: with both ids
            // set, only this first one sends an attendance.
            c.setAddonsSubCourseToAddCart(false);
        }
        if (options.subDet && c.addonsSubCourseToAddCart()) {
            CartOptions o;
            o.addaon = true;
            o.subDet = options.subDet;
            o.fromFav = options.fromFav;
            o.fromCourse = options.fromCourse;
            detach(addToCartNew(*options.subDet, kSubAttendance, context, name, o), lcCart, "attendance to the cart",
                   Report::Log);
            c.setAddonsSubCourseToAddCart(false);
            markById(m_favorite.subCourses, *options.subDet, 1);
            Q_EMIT favoriteChanged();
        }
        // A tap on the favourites page updates that page's own sub-course list; from elsewhere the
        // course controller's copies are updated instead.
        if (options.fromFav) {
            markById(m_favorite.subCourses, id, 1);
            Q_EMIT favoriteChanged();
        } else {
            courseController();
            if (options.sub) {
                courseController()->updateSubCourseCart(int(id), 1);
                courseController()->updateCourseCart(int(id));
            }
            if (options.subDet)
                courseController()->updateSubDetCart();
            courseController()->updateSubCourseCart(int(id), 1);
        }
    } else if (type == catalogue::Lecture) {
        marks().markCart(type, id, true, originOf(options));
        if (options.fromFav) {
            rows::updateId(m_favoriteLectures, id, [](auto &l) { l.inCart = 1; });
            Q_EMIT favoriteChanged();
        } else {
            // The second argument serves as the position of a block, as the loop in removeFromCart
            // shows, and isService chooses between the services and the sub-courses.
            courseController()->updateLecture(int(id), options.subCourseId, options.isService, 1);
        }
    }

    courseController();
    // The count is the server's total and replaces the old one; it is not worked out by adding 1.
    c.setCartCount(int(data.value(QStringLiteral("cart_count")).toInteger()));
    // Runs after the item's own mark so that the server's package lists have the last word: a
    // course marked above but named in remove_package_courses_ids ends up out of the cart.
    applyPackageMarks(data);

    if (options.alert)
        detach(getHome(), lcCart, "home reload", Report::Log);

    const auto toast = [&](std::optional<int> noteIndex, bool isService) {
        QVariantMap p{{QStringLiteral("itemId"), id},           {QStringLiteral("itemType"), type},
                      {QStringLiteral("name"), name},           {QStringLiteral("fromCourse"), options.fromCourse},
                      {QStringLiteral("isService"), isService}, {QStringLiteral("showRemove"), true}};
        // The key is left out when there is no index, instead of being sent with a made-up number.
        if (noteIndex)
            p.insert(QStringLiteral("noteIndex"), *noteIndex);
        Overlay::instance().showAddToCartSnackBar(QUrl(HomePages::kAddToCartToast), p);
    };
    // The picker closes before the toast is shown, because goBackOnce prefers a visible bar to a
    // dialog. Clearing the flag afterwards keeps a later add from going back once more.
    if (c.addonsPickerOpen()) {
        goBackOnce(); // the picker
        toast(std::nullopt, options.isService);
        c.setAddonsPickerOpen(false);
    } else if (!(options.addaon && (type == kAttendance || type == kSubCourse))) {
        // Only for an add made from a details dialog; without this test goBackOnce could close
        // some other dialog.
        if (options.detailsDialog)
            goBackOnce();
        toast(options.noteIndex, false);
    }
    closeAllLoading();
    co_return true;
}

// Gives true when the server accepted the removal. Unlike addToCartNew, it reads the cart count
// and the package lists from a refused answer too, so a reply without a count throws DecodeError
// whatever its status.
QCoro::Task<bool> HomeController::removeFromCart(qint64 id, int type, CartOptions options)
{
    auto &c = constans();
    BotToastOverride();
    // A failed request closes the overlay too; every answer closes it below.
    auto closeOnFailure = finally([] { closeAllLoading(); });
    auto task = locator().get<NetworkService>().postwithtokenReply(
        QStringLiteral("cart/remove"),
        JsonBody{{QStringLiteral("type"), catalogue::cartWord(type)}, {QStringLiteral("id"), id}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    closeOnFailure.dismiss();
    if (!reply) {
        closeAllLoading();
        Q_EMIT changed();
        co_return false;
    }
    const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
    // Kept in a variable because a refusal does not leave here: it only skips the local marks, and
    // the value is returned at the end.
    const bool done = reply->succeeded();
    if (done) {
        courseController();
        // Only codes that name a course take the course out of the home list:
        // lecture 7 is not course 7.
        if (type == kCourse || type == kAttendance || type == kGoldenAttendance || type == kSubCourse
            || type == catalogue::Lecture)
            marks().markCart(type, id, false, originOf(options));
        if (type == catalogue::Lecture) {
            CourseController *course = courseController();
            if (options.fromCourse) {
                // The course page shows the lecture under any of its blocks.
                const auto &d = course->courseDetails();
                // The caller need not know which block holds the lecture, so each position is
                // tried: with three sub-courses the loop calls updateLecture for 0, 1 and 2.
                const qsizetype blocks = options.isService ? d.services.size() : d.subCourses.size();
                for (qsizetype p = 0; p < blocks; ++p)
                    course->updateLecture(int(id), int(p), options.isService, 0);
            } else if (options.fromFav) {
                rows::updateId(m_favoriteLectures, id, [](auto &l) { l.inCart = 0; });
                Q_EMIT favoriteChanged();
            } else {
                course->updateLecture(int(id), options.subCourseId, options.isService, 0);
                if (course->lectureData().lecture.id)
                    course->updateLectureDet(0);
            }
        }
        if (type == kCourse) {
            courseController()->updateCourseAfterRemove();
        } else if (type == kSubCourse) {
            courseController()->updateSubCourseCart(int(id), 0);
        } else if (type == kSubAttendance) {
            courseController()->updatsubAtt(0);
        }
        if (options.fromCourse) {
            CourseController *course = courseController();
            // A copy is changed and handed back through the setter, since the lists of the record
            // are not to be edited behind the controller.
            auto shown = course->courseDetails();
            shown.inCart = 0;
            course->setCourseDetails(std::move(shown));
        }
    }
    courseController();
    if (!data.value(QStringLiteral("cart_count")).isDouble()) {
        closeAllLoading();
        throw DecodeError(QStringLiteral("cart/remove: no cart_count"));
    }
    c.setCartCount(int(data.value(QStringLiteral("cart_count")).toInteger()));
    applyPackageMarks(data);
    closeAllLoading();
    Q_EMIT changed();
    co_return done;
}

// Starts the add and returns at once; the caller gets no result, and a failure only reaches the
// log.
void HomeController::addToCart(qint64 id, int type, const QString &name, const QVariantMap &options)
{
    detach(addToCartNew(id, type, this, name, CartOptions::fromMap(options)), lcCart, "add to the cart", Report::Log);
}

void HomeController::removeCartItem(qint64 id, int type, const QVariantMap &options)
{
    detach(removeFromCart(id, type, CartOptions::fromMap(options)), lcCart, "remove from the cart", Report::Log);
}

// The second attempt after a 407. Setting alert makes addToCartNew tell the server to ignore the
// difference, close the alert on success and reload the home data.
void HomeController::confirmOtherUniversity(qint64 id, int type, const QString &name, const QVariantMap &options)
{
    CartOptions o = CartOptions::fromMap(options);
    o.alert = true;
    // The lambda captures nothing and takes everything as parameters: a coroutine keeps its
    // parameters in its frame, while captures would die with this temporary lambda at the first
    // suspension.
    detach(
        [](HomeController *self, qint64 id, int type, QString name, CartOptions o) -> QCoro::Task<> {
            // An exception from the add is logged and turned into an empty optional, so the
            // clean-up and the course reload below still run.
            auto add = reported(self->addToCartNew(id, type, self, name, o), lcCart, "confirmed add", Report::Log);
            const std::optional<bool> added = co_await std::move(add);
            const bool ok = added.value_or(false);
            if (ok) {
                // The add closed the alert and showed the toast: these two back
                // steps are for message bars only, the page under the alert stays.
                for (int i = 0; i < 2; ++i)
                    if (Overlay::instance().barPending())
                        Overlay::instance().backStep();
                if (o.fromFav) {
                    // Passing true reloads quietly, without resetting the loaded flag.
                    auto favourites = self->getFavorites(true);
                    co_await std::move(favourites);
                }
            }
            // A sub-course that did not go in takes no attendance to a later add.
            if (!ok && type == kSubCourse)
                constans().setAddonsSubCourseToAddCart(false);
            // The course page shows what the server now holds, added or not.
            if (type == kCourse) {
                auto details = courseController()->getCourseDetails(int(id));
                co_await std::move(details);
            }
        }(this, id, type, name, o),
        lcCart, "confirmed add", Report::Log);
}

// ---- Favourites ----

void HomeController::setFavorite(models::category::Favorite f)
{
    // Each list moves into its row model and leaves an empty one in f, so m_favorite keeps only
    // the rest, such as the sub-courses. These lines must come before f itself is moved.
    m_favoriteCourses.refresh(std::exchange(f.courses, {}));
    m_favoriteTeachers.refresh(std::exchange(f.teachers, {}));
    m_favoriteLectures.refresh(std::exchange(f.lectures, {}));
    m_favorite = std::move(f);
    Q_EMIT favoriteChanged();
}

// Puts back together what setFavorite split. Reading m_favorite directly would show empty course,
// teacher and lecture lists.
models::category::Favorite HomeController::favorite() const
{
    models::category::Favorite f = m_favorite;
    f.courses = m_favoriteCourses.records();
    f.teachers = m_favoriteTeachers.records();
    f.lectures = m_favoriteLectures.records();
    return f;
}

void HomeController::setTeachersDetails(models::notification::TeachersDetails d)
{
    // The same split as in setFavorite: the courses live in the row model only, and
    // teachersDetails() joins them again.
    m_teacherCourses.refresh(std::exchange(d.courses, {}));
    m_teachersDetails = std::move(d);
    Q_EMIT teachersDetailsChanged();
}

models::notification::TeachersDetails HomeController::teachersDetails() const
{
    models::notification::TeachersDetails d = m_teachersDetails;
    d.courses = m_teacherCourses.records();
    return d;
}

void HomeController::setHomeData(models::home::Home h)
{
    m_home = std::move(h);
    // Reads m_home because h has already been moved from.
    showRows(m_home);
    Q_EMIT homeDataChanged();
}

// With withoutloader the loaded flag is left alone. Otherwise it drops to false first and returns
// to true only after a readable answer, so a failed load leaves it false.
QCoro::Task<> HomeController::getFavorites(bool withoutloader)
{
    if (!withoutloader)
        setIsFavoritesLoaded(false);
    auto load = reported(locator().get<NetworkService>().getwithTokenReply(QStringLiteral("favorites")), lcCart,
                         "favourites load", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    if (reply && reply->succeeded()) {
        auto read = reply->record<models::category::Favorite>();
        // An unreadable answer is logged and the favourites already shown stay.
        if (!read.ok()) {
            qCWarning(lcCart) << "favourites load failed: favorites:" << read.error;
        } else {
            // Must precede setFavorite, which moves the record away; the marks kept for courses
            // are applied to the fresh rows before they are shown.
            CatalogueMarks::instance().applyAll(kCourse, read.value->courses);
            setFavorite(std::move(*read.value));
            if (!withoutloader)
                setIsFavoritesLoaded(true);
        }
    }
    Q_EMIT changed();
}

// Gives false when the server refuses and throws when there is no reply. The guard below is never
// dismissed, so it runs on the throwing path as well.
QCoro::Task<bool> HomeController::favorites(QString id, QString kind, int favoriteValue)
{
    BotToastOverride();
    // The home feed reloads and the overlay closes whatever the server said.
    const auto done = finally([this] {
        Q_EMIT changed();
        detach(getHome(true), lcCart, "home reload", Report::Log);
        closeAllLoading();
    });
    // The request does not carry favoriteValue: it is the same for adding and for taking off, and
    // the value only sets the local marks afterwards.
    auto task = locator().get<NetworkService>().postwithtokenReply(
        QStringLiteral("favorites"), JsonBody{{QStringLiteral("type"), kind}, {QStringLiteral("id"), id}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply)
        throw ApiException(ApiException::Kind::FetchData, QStringLiteral("favorites: no reply"));
    if (!reply->succeeded())
        co_return false;
    // Text that is no number gives 0 here, while the server has been sent the text as it came.
    const qint64 n = id.toLongLong();
    if (kind == QLatin1String("course")) {
        // Off the favourites: that row goes, the others stay where they are.
        if (const int row = m_favoriteCourses.indexOfId(n); row >= 0)
            m_favoriteCourses.removeAt(row);
        // The cards of every list change in place; no list reloads for it.
        marks().markFavourite(catalogue::Course, n, favoriteValue != 0);
    } else if (kind == QLatin1String("sub_course")) {
        removeById(m_favorite.subCourses, n);
    } else if (kind == QLatin1String("lecture")) {
        rows::removeId(m_favoriteLectures, n);
    }
    Q_EMIT favoriteChanged();
    // Reloads the teacher only when one with an id and at least one course row is held.
    if (m_teacherCourses.count() > 0 && m_teachersDetails.id)
        detach(getTeacherDetails(*m_teachersDetails.id, true), lcCart, "teacher reload", Report::Log);
    co_return true;
}

void HomeController::loadFavorites() { detach(getFavorites(), lcCart, "favourites load", Report::Log); }

void HomeController::toggleFavorite(qint64 id, const QString &kind, int favoriteValue)
{
    // The card's heart follows the reply: it plays only on an accepted change.
    [](QPointer<HomeController> self, qint64 id, QString kind, int value) -> QCoro::Task<> {
        auto task = reported(self->favorites(QString::number(id), kind, value), lcCart, "favourite", Report::Log);
        // The controller may be destroyed during this wait, hence the test of the QPointer before
        // the signal. A request that threw arrives as an empty optional and is reported as not
        // accepted.
        const std::optional<bool> accepted = co_await std::move(task);
        if (self)
            Q_EMIT self->favoriteFinished(id, kind, accepted.value_or(false));
    }(this, id, kind, favoriteValue);
}
