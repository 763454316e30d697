// The store cart: optimistic marks corrected from the server's replies, the
// submit into the real cart and the clear of the real cart.
#include "student/notesstore/NotesStoreController.h"

#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/cart/CartPages.h"
#include "student/home/HomePages.h"
#include "student/home/HomeController.h"

#include <QJsonArray>
#include <algorithm>
#include <QLoggingCategory>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcNotesStore)

namespace {
// A kind that is neither package nor course goes out as a note, "SubCourse".
QString typeWord(int type)
{
    switch (type) {
    case NotesStoreController::PackageKind: return QStringLiteral("Package");
    case NotesStoreController::CourseKind: return QStringLiteral("Course");
    default: return QStringLiteral("SubCourse");
    }
}

// A visitor names the university the item is for.
void addVisitorLevel(JsonBody &body)
{
    // An empty token is what marks a visitor; with a token the body is left as it is. A visitor
    // without a chosen university sends 0.
    const auto &c = constans();
    if (c.token().isEmpty())
        body.insert(QStringLiteral("second_category_id"), c.unvData.id.value_or(0));
}

// One cart request; a failure is logged and gives no reply.
QCoro::Task<std::optional<ApiReply>> post(QString path, JsonBody body, const char *what)
{
    // addToCart relies on a refused request still coming back as a reply, because it has to read
    // status 407 from it.
    return reported(locator().get<NetworkService>().postwithtokenReply(std::move(path), std::move(body)), lcNotesStore,
                    what, Report::Log);
}

// A body without a "data" object gives an empty object, so the lookups that follow find nothing
// and leave the state alone.
QJsonObject dataOf(const ApiReply &reply) { return reply.json().toObject().value(QStringLiteral("data")).toObject(); }

// Only a JSON number is taken as the count. Without one the badge keeps its value, unless the
// caller names a value for that case, as clearCart does with 0.
void takeCartCount(const QJsonObject &data, std::optional<int> absent = std::nullopt)
{
    const QJsonValue count = data.value(QStringLiteral("cart_count"));
    if (count.isDouble())
        constans().setCartCount(int(count.toInteger()));
    else if (absent)
        constans().setCartCount(*absent);
}
} // namespace

// ---- marks ----

void NotesStoreController::markPackages(qint64 id, qint64 inCart)
{
    // The loop goes on after a match, so an id listed twice is marked in both rows.
    for (int row = 0; row < m_packages.count(); ++row)
        if (m_packages.at(row).id == id)
            m_packages.update(row, [inCart](Package &p) { p.inCart = inCart; });
}

// With clearWithCourse the notes lose their whole-course mark but keep their own inCart. Without
// it the notes aren't touched at all.
void NotesStoreController::markCourses(qint64 id, qint64 inCart, bool clearWithCourse)
{
    for (int row = 0; row < m_courses.count(); ++row)
        if (m_courses.at(row).id == id)
            m_courses.update(row, [inCart, clearWithCourse](Course &c) {
                c.inCart = inCart;
                if (clearWithCourse)
                    for (auto &n : c.notes)
                        n.inCartWithCourse = 0;
            });
}

// A note can sit under more than one course, so every course that holds the id is updated.
void NotesStoreController::markNotes(qint64 id, qint64 inCart)
{
    for (int row = 0; row < m_courses.count(); ++row) {
        const auto &notes = m_courses.at(row).notes;
        // Courses without the note are passed over, so update is called just for rows that change.
        if (std::none_of(notes.begin(), notes.end(), [id](const auto &n) { return n.id == id; }))
            continue;
        m_courses.update(row, [id, inCart](Course &c) {
            for (auto &n : c.notes)
                if (n.id == id)
                    n.inCart = inCart;
        });
    }
}

// Marks an item before the server has answered, and again when a removal fails. A course takes all
// its notes along with both marks; a note is marked only under the course named by courseId, so
// without a courseId nothing happens for it.
void NotesStoreController::putItemInCart(int type, qint64 id, std::optional<qint64> courseId)
{
    if (type == PackageKind) {
        markPackages(id, 1);
        return;
    }
    for (int row = 0; row < m_courses.count(); ++row) {
        // A course without an id is compared as 0.
        const qint64 course = m_courses.at(row).id.value_or(0);
        if (type == CourseKind && course == id) {
            m_courses.update(row, [](Course &c) {
                c.inCart = 1;
                for (auto &n : c.notes) {
                    n.inCart = 1;
                    n.inCartWithCourse = 1;
                }
            });
        } else if (type != CourseKind && courseId && course == *courseId) {
            m_courses.update(row, [id](Course &c) {
                for (auto &n : c.notes)
                    if (n.id == id)
                        n.inCart = 1;
            });
        }
    }
}

// Not an exact inverse of putItemInCart: adding a course sets inCart on all its notes, and
// removing the course clears only their whole-course mark.
void NotesStoreController::removeItemFromCart(int type, qint64 id, std::optional<qint64> courseId)
{
    if (type == PackageKind) {
        markPackages(id, 0);
        return;
    }
    if (type == CourseKind) {
        // The notes keep their own mark until a reply or a reload says otherwise.
        markCourses(id, 0, true);
        return;
    }
    for (int row = 0; row < m_courses.count(); ++row)
        if (courseId && m_courses.at(row).id == *courseId)
            m_courses.update(row, [id](Course &c) {
                for (auto &n : c.notes)
                    if (n.id == id) {
                        // Both marks must go, because noteTicked shows a tick when either one is
                        // 1.
                        n.inCart = 0;
                        n.inCartWithCourse = 0;
                    }
            });
}

// Brings the marks in line with the server's reply after an add or a remove. The optimistic mark
// covers just the item that was touched; the reply can name other packages, courses and notes that
// went in or out with it.
void NotesStoreController::ensureWhatItemsInsideCartAndWhatItemsOutsideCart(const QJsonObject &data)
{
    takeCartCount(data);
    // A value the reply leaves out stays as it was.
    const QJsonValue total = data.value(QStringLiteral("total"));
    if (total.isString())
        setTotalForNotes(total.toString());
    const QJsonValue count = data.value(QStringLiteral("notes_count"));
    if (count.isDouble())
        setSelectedNotes(int(count.toInteger()));
    Q_EMIT freeShippingShareChanged();

    // A key may hold one id or a list of ids: 5 marks 5, and [5, "6", 7] marks 5 and 7, as
    // elements that aren't numbers are skipped. A missing key, or one of another type, reads as an
    // empty array and marks nothing.
    const auto each = [&data](const char *key, auto mark) {
        const QJsonValue v = data.value(QLatin1String(key));
        if (v.isDouble())
            mark(v.toInteger());
        for (const QJsonValue &id : v.toArray())
            if (id.isDouble())
                mark(id.toInteger());
    };
    // Every add follows its remove: an id named in both ends up in.
    each("remove_package_id", [this](qint64 id) { markPackages(id, 0); });
    each("add_package_id", [this](qint64 id) { markPackages(id, 1); });
    each("remove_package_courses_ids", [this](qint64 id) { markCourses(id, 0, true); });
    // An added course leaves its notes' whole-course marks alone; the notes' own marks follow from
    // the note ids below.
    each("add_package_courses_ids", [this](qint64 id) { markCourses(id, 1, false); });
    each("remove_package_notes_ids", [this](qint64 id) { markNotes(id, 0); });
    each("add_package_notes_ids", [this](qint64 id) { markNotes(id, 1); });
}

// The share of the free shipping amount reached so far, from 0 to 1 for amounts that aren't
// negative. A total of 15.00 against 20.00 gives 0.75, and 20.00 or more gives 1. If either text
// can't be parsed, the share is 0.
double NotesStoreController::calculator() const
{
    const auto total = Money::parse(m_totalForNotes);
    const auto free = Money::parse(m_model.freeShippingAmount.value_or(QString()));
    if (!total || !free)
        return 0.0;
    // The check on free keeps the division away from a zero or negative divisor.
    if (*total < *free)
        return free->fils() > 0 ? total->toDouble() / free->toDouble() : 0.0;
    return 1.0;
}

// ---- requests ----

QCoro::Task<bool> NotesStoreController::addToCart(qint64 id, int type, bool alert, std::optional<qint64> courseId)
{
    QPointer<NotesStoreController> self(this);
    // While the real cart is in the way nothing is marked or sent; the dialog asks what to do with
    // that cart first.
    if (m_hasCart == 1) {
        openHasCartDialog();
        Q_EMIT changed();
        co_return false;
    }
    // Marked before the request goes out, so the card answers at once. Each failing path below has
    // to take this back with the same type, id and courseId.
    putItemInCart(type, id, courseId);
    JsonBody body{{QStringLiteral("type"), typeWord(type)},
                  {QStringLiteral("system"), QStringLiteral("Windows")},
                  {QStringLiteral("version"), QStringLiteral("2")},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("ignore_semester_diff"), alert ? 1 : 0},
                  {QStringLiteral("for_notes_store"), 1}};
    addVisitorLevel(body);
    auto send = post(QStringLiteral("cart/add"), std::move(body), "notes store add");
    const std::optional<ApiReply> reply = co_await std::move(send);
    // The controller may have been destroyed during the wait, so no member may be used before this
    // check.
    if (!self)
        co_return false;
    // Emits changed on every way out from here, after the marks have been corrected. Capturing
    // this is sound because nothing below suspends again.
    const auto done = finally([this] { Q_EMIT changed(); });
    // Status 407 asks the user instead of just failing, so it is handled before the general
    // failure branch. On confirmation the same item is sent again with alert true, which sets
    // ignore_semester_diff to 1.
    if (reply && reply->status == 407) {
        Overlay::instance().openDialog(DialogRequest{
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), HomePages::kAlertToAddCart},
             {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("itemId"), id},
                                                             {QStringLiteral("itemName"), QString()},
                                                             {QStringLiteral("itemType"), type},
                                                             {QStringLiteral("clearAndAddNotes"), true}}}},
            false,
            [self, id, type, courseId](int dialog, const QString &action) {
                // The dialog can outlive the controller, and its other actions need nothing from
                // here.
                if (!self || action != QLatin1String("clearAndAddNotes"))
                    return;
                // The values are passed as parameters because a coroutine copies those into its
                // frame, while the captures of a lambda die with the lambda object, possibly
                // before the first wait ends.
                detach(
                    [](QPointer<NotesStoreController> self, qint64 id, int type, std::optional<qint64> courseId,
                       int dialog) -> QCoro::Task<> {
                        auto again = self->addToCart(id, type, true, courseId);
                        co_await std::move(again);
                        // Closed whether or not the second try succeeded, and without self, which
                        // may be gone by now.
                        Overlay::instance().close(dialog);
                    }(self, id, type, courseId, dialog),
                    lcNotesStore, "notes store add", Report::Log);
            }});
        // The refused try is undone while the question is open; a confirmed second try marks the
        // item again itself.
        removeItemFromCart(type, id, courseId);
        co_return false;
    }
    // Taken back on every failure, a dropped connection included: the item never reached the store cart.
    if (!reply || !reply->succeeded()) {
        removeItemFromCart(type, id, courseId);
        co_return false;
    }
    ensureWhatItemsInsideCartAndWhatItemsOutsideCart(dataOf(*reply));
    co_return true;
}

// The mirror of addToCart: the mark goes first, then the request, and a failure puts the mark
// back. It doesn't look at m_hasCart.
QCoro::Task<bool> NotesStoreController::removeFromCart(qint64 id, int type, std::optional<qint64> courseId)
{
    QPointer<NotesStoreController> self(this);
    removeItemFromCart(type, id, courseId);
    auto send = post(QStringLiteral("cart/remove"),
                     JsonBody{{QStringLiteral("type"), typeWord(type)},
                              {QStringLiteral("id"), id},
                              {QStringLiteral("for_notes_store"), 1}},
                     "notes store remove");
    const std::optional<ApiReply> reply = co_await std::move(send);
    if (!self)
        co_return false;
    const auto done = finally([this] { Q_EMIT changed(); });
    if (!reply || !reply->succeeded()) {
        // For a course this sets both marks on all its notes, whatever they were before the
        // removal.
        putItemInCart(type, id, courseId);
        co_return false;
    }
    ensureWhatItemsInsideCartAndWhatItemsOutsideCart(dataOf(*reply));
    co_return true;
}

void NotesStoreController::add(qint64 id, int type, qint64 courseId)
{
    // A courseId of 0 stands for no course. For a note that means no optimistic mark, so its tick
    // then depends on the ids in the reply.
    detach(addToCart(id, type, false, courseId != 0 ? std::optional<qint64>(courseId) : std::nullopt), lcNotesStore,
           "notes store add", Report::Log);
}

void NotesStoreController::remove(qint64 id, int type, qint64 courseId)
{
    detach(removeFromCart(id, type, courseId != 0 ? std::optional<qint64>(courseId) : std::nullopt), lcNotesStore,
           "notes store remove", Report::Log);
}

// Submits the store cart as a whole, which is why the id is 0 and no item is named. On success the
// count and total are taken over and the real cart is known to be filled.
QCoro::Task<bool> NotesStoreController::confirmAddToCart()
{
    QPointer<NotesStoreController> self(this);
    BotToastOverride();
    // This holds self and not this, because the loading display must close even if the controller
    // went away during the wait.
    const auto done = finally([self] {
        closeAllLoading();
        if (self)
            Q_EMIT self->changed();
    });
    JsonBody body{{QStringLiteral("type"), QStringLiteral("SubmitNote")},
                  {QStringLiteral("id"), 0},
                  {QStringLiteral("for_notes_store"), 1},
                  {QStringLiteral("ignore_semester_diff"), 0}};
    addVisitorLevel(body);
    auto send = post(QStringLiteral("cart/add"), std::move(body), "notes store submit");
    const std::optional<ApiReply> reply = co_await std::move(send);
    if (!self || !reply || !reply->succeeded())
        co_return false;
    const QJsonObject data = dataOf(*reply);
    takeCartCount(data);
    if (data.value(QStringLiteral("total")).isString())
        setTotalForNotes(data.value(QStringLiteral("total")).toString());
    // From here on addToCart opens the dialog instead of adding, until a catalogue reply sets
    // has_cart to another value.
    setHasCart(1);
    Q_EMIT notesStoreModelChanged();
    Q_EMIT freeShippingShareChanged();
    Overlay::instance().showAddToCartSnackBar(QUrl(HomePages::kAddToCartToast),
                                              {{QStringLiteral("itemId"), 0},
                                               {QStringLiteral("itemType"), 0},
                                               {QStringLiteral("name"), translate(QStringLiteral("items"))},
                                               {QStringLiteral("showRemove"), false}});
    co_return true;
}

void NotesStoreController::submit() { detach(confirmAddToCart(), lcNotesStore, "notes store submit", Report::Log); }

// Empties the real cart: type "All", and no for_notes_store as the store's own requests have.
QCoro::Task<> NotesStoreController::clearCart()
{
    QPointer<NotesStoreController> self(this);
    BotToastOverride();
    auto send = post(QStringLiteral("cart/remove"),
                     JsonBody{{QStringLiteral("type"), QStringLiteral("All")}, {QStringLiteral("id"), 0}}, "clear cart");
    const std::optional<ApiReply> reply = co_await std::move(send);
    // Done before the check on self, so the loading display ends in either case.
    closeAllLoading();
    if (!self)
        co_return;
    // The badge shows the emptied cart.
    if (reply && reply->succeeded()) {
        // A successful clear whose reply has no count sets the badge to 0.
        takeCartCount(dataOf(*reply), 0);
        Q_EMIT changed();
    }
    // Also after a failure: the catalogue says again whether the cart is in the way.
    onRefreshList();
    // The dialog stays up until the request is over. Resetting the id lets the reload's reply open
    // a new dialog if the cart is still in the way.
    Overlay::instance().close(m_hasCartDialog);
    m_hasCartDialog = 0;
}

// ---- the details dialog ----

int NotesStoreController::openDetails(std::function<void()> callback, const QVariantMap &package)
{
    return HomeController::showNoteDetails(std::move(callback), package);
}

void NotesStoreController::openPackageDetails(const QVariantMap &package)
{
    QPointer<NotesStoreController> self(this);
    const qint64 id = package.value(QStringLiteral("id")).toLongLong();
    // Whether the button adds or removes is fixed when the dialog opens; a later change of the
    // mark doesn't alter it.
    const bool inCart = package.value(QStringLiteral("in_cart")).toInt() == 1;
    m_detailsDialog = openDetails(
        [self, id, inCart] {
            if (!self)
                return;
            // As in addToCart, the state travels as parameters so that it lives in the coroutine's
            // frame.
            detach(
                [](QPointer<NotesStoreController> self, qint64 id, bool inCart) -> QCoro::Task<> {
                    BotToastOverride();
                    const auto done = finally([] { closeAllLoading(); });
                    if (inCart) {
                        auto r = self->removeFromCart(id, PackageKind);
                        co_await std::move(r);
                    } else {
                        auto a = self->addToCart(id, PackageKind);
                        co_await std::move(a);
                    }
                    // Checked again because the controller may have gone during the wait. The
                    // dialog closes after a failure too.
                    if (self) {
                        Overlay::instance().close(self->m_detailsDialog);
                        self->m_detailsDialog = 0;
                    }
                }(self, id, inCart),
                lcNotesStore, "package details cart", Report::Log);
        },
        package);
}
