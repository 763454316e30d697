/*
 * Loads the notes store's catalogue page by page and leads from it to the cart and back. The
 * course list asks for pages through its page source, getNotesStoreHome fetches and reads them,
 * and apply spreads a reply over packages, totals and the cart state. A reply with has_cart 1
 * opens a single dialog, whose answer either clears the cart and reloads or goes to the cart page.
 * A page load can outlast the controller, so it holds a QPointer and checks it after waiting.
 */
#include "student/notesstore/NotesStoreController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/cart/CartPages.h"
#include "student/home/HomeController.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotesStore, "pexa.notesstore")

// The catalogue: its pages, the has_cart dialog and the way to the cart.

NotesStoreController::NotesStoreController(QObject *parent) : Controller(parent), m_courses(kPageSize)
{
    // Beside the record: each note's whole-course mark, and `show_in_store`, which the course's written form leaves out.
    m_courses.setComputedRoles({QByteArrayLiteral("notesInCartWithCourse"), QByteArrayLiteral("show_in_store")},
                               [](const Course &c, QVariantMap &row) {
                                   // One mark per note in the order of c.notes, so a note's index
                                   // also finds its mark.
                                   QVariantList marks;
                                   marks.reserve(c.notes.size());
                                   for (const auto &n : c.notes)
                                       marks.append(n.inCartWithCourse);
                                   row.insert(QStringLiteral("notesInCartWithCourse"), marks);
                                   // An absent value becomes 0, which showsWholeCourse reads as
                                   // no.
                                   row.insert(QStringLiteral("show_in_store"), c.showInStore.value_or(0));
                               });
    QPointer<NotesStoreController> self(this);
    // The limit argument is ignored because catalogueAddress writes kPageSize itself, the same
    // size the list was built with.
    m_courses.setPageSource([self](int offset, int) -> QCoro::Task<models::ReadResult<QList<Course>>> {
        if (!self)
            co_return models::ReadResult<QList<Course>>{{}, QStringLiteral("the store is gone")};
        auto load = self->getNotesStoreHome(offset);
        auto page = co_await std::move(load);
        co_return page;
    });
    // There may be no home controller, so every use of m_home tests it first.
    m_home = ControllerRegistry::instance().findOrNull<HomeController>();
    connect(&m_panel, &LevelPanel::showThirdLevelChanged, this, &NotesStoreController::showThirdLevelChanged);
    connect(&m_panel, &LevelPanel::showSearchBarChanged, this, &NotesStoreController::showSearchBarChanged);
    connect(&m_panel, &LevelPanel::panelShownChanged, this, &NotesStoreController::panelShownChanged);
}

NotesStoreController::~NotesStoreController()
{
    // Without this the dialog would stay up with no controller to answer it, and it is opened with
    // refuseBack set.
    if (m_hasCartDialog != 0)
        Overlay::instance().close(m_hasCartDialog);
}

void NotesStoreController::onInit()
{
    if (m_home) {
        connect(m_home, &HomeController::notesStoreReloadRequested, this, [this] {
            setIsLoading(true);
            onRefreshList();
        });
    }
    // The flag is cleared by getNotesStoreHome when the first page ends, well or badly.
    setIsLoading(true);
    m_courses.fetchMore();
}

// Offset 0 asks for the full home record; from offset 1 on, "&choice=courses" is added. That is
// why apply takes packages and totals from the first page only.
QString NotesStoreController::catalogueAddress(qint64 first, qint64 second, qint64 third, int offset)
{
    QString path = QStringLiteral("notes/home?first_category_id=%1&second_category_id=%2&third_category_id=%3")
                       .arg(first)
                       .arg(second)
                       .arg(third);
    if (offset > 0)
        path += QStringLiteral("&choice=courses");
    return path + QStringLiteral("&limit=%1&offset=%2").arg(kPageSize).arg(offset);
}

QCoro::Task<models::ReadResult<QList<NotesStoreController::Course>>> NotesStoreController::getNotesStoreHome(int offset)
{
    QPointer<NotesStoreController> self(this);
    const auto &c = constans();
    // A level that isn't chosen is sent as 0.
    const QString path = catalogueAddress(c.sectionData.id.value_or(0), c.unvData.id.value_or(0),
                                          c.subjectData.id.value_or(0), offset);
    auto load = reported(locator().get<NetworkService>().getwithTokenReply(path), lcNotesStore, "notes store page",
                         Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    models::ReadResult<QList<Course>> page;
    if (!self) {
        page.error = QStringLiteral("the store is gone");
        co_return page;
    }
    // Whatever came, the full load is over.
    const auto done = finally([self] {
        if (!self)
            return;
        self->setIsLoading(false);
        Q_EMIT self->changed();
    });
    if (!reply || !reply->succeeded()) {
        page.error = QStringLiteral("no catalogue page");
        co_return page;
    }
    auto read = reply->record<models::home::NotesStoreModel>();
    if (!read.ok()) {
        page.error = read.error;
        co_return page;
    }
    qCDebug(lcNotesStore).noquote() << "notes store home ::" << QString::fromUtf8(models::toBytes(read.value->toJson()));
    // The courses are copied out before the record is moved into apply; after the move they could
    // no longer be relied on.
    QList<Course> courses = read.value->courses;
    apply(std::move(*read.value), offset == 0);
    // An empty page leaves the page number where it was; a filled one at offset 2 sets it to 3.
    if (!courses.isEmpty())
        setPageNumber(offset + 1);
    page.value = std::move(courses);
    co_return page;
}

void NotesStoreController::setModel(models::home::NotesStoreModel model)
{
    m_model = std::move(model);
    Q_EMIT notesStoreModelChanged();
    Q_EMIT freeShippingShareChanged();
}

void NotesStoreController::apply(models::home::NotesStoreModel model, bool firstPage)
{
    // Read before the model is moved into setModel below.
    const int hasCart = int(model.hasCart.value_or(0));
    if (firstPage) {
        m_packages.setRecords(model.packages);
        // A value the reply leaves out stays as it was.
        if (model.total)
            setTotalForNotes(*model.total);
        if (model.notesCount)
            setSelectedNotes(int(*model.notesCount));
    }
    setModel(std::move(model));
    Q_EMIT freeShippingShareChanged();
    // Set on every page, so a later page can also find the cart in the way and open the dialog.
    setHasCart(hasCart);
    if (hasCart == 1)
        openHasCartDialog();
}

// The packages vanish at once and return with the first page, since only offset 0 fills them. The
// loading flag is left to the caller.
void NotesStoreController::onRefreshList()
{
    m_packages.clear();
    setPageNumber(0);
    m_courses.reload();
}

// ---- the level bar: the levels are the home's, the panel the store's ----

void NotesStoreController::onSearchButton() { m_panel.onSearchButton(); }

void NotesStoreController::onSubjectBox()
{
    if (m_home)
        m_home->subjectBoxTap(m_panel);
}

void NotesStoreController::onSecondLevelBox()
{
    if (m_home)
        m_home->openLevelPicker(true);
}

bool NotesStoreController::onSubjectTap(int position)
{
    return m_home && m_home->onSubjectTap(position, 0, false, true);
}

namespace {
// Looks the id up in the overlay's own list, because a stored id may belong to a dialog that has
// since closed. An id of 0 means none was opened.
bool dialogShowing(int id)
{
    if (id == 0)
        return false;
    for (const QVariant &d : Overlay::instance().dialogs())
        if (d.toMap().value(QStringLiteral("id")).toInt() == id)
            return true;
    return false;
}
} // namespace

void NotesStoreController::openHasCartDialog()
{
    // One at a time, however many replies say so.
    if (dialogShowing(m_hasCartDialog))
        return;
    QPointer<NotesStoreController> self(this);
    // The id is kept so that clearCart, goToCart and the destructor can close the dialog.
    m_hasCartDialog = Overlay::instance().openDialog(DialogRequest{
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), CartPages::kDeleteCartConfirmation},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("notesStore"), true}}},
         {QStringLiteral("refuseBack"), true}},
        true,
        [self](int, const QString &action) {
            if (!self)
                return;
            // "clear" leaves the dialog open until clearCart has finished, whereas "second" closes
            // it at once in goToCart.
            if (action == QLatin1String("clear"))
                detach(self->clearCart(), lcNotesStore, "clear cart", Report::Log);
            else if (action == QLatin1String("second"))
                detach(self->goToCart(), lcNotesStore, "go to cart", Report::Log);
        }});
}

QCoro::Task<> NotesStoreController::goToCart()
{
    Overlay::instance().close(m_hasCartDialog);
    m_hasCartDialog = 0;
    // The store goes with the cart: the controller may be gone when the cart closes.
    auto open = Router::instance().toNamedForResult(QString(routes::cart));
    // Resumes when the cart page closes. From here on no member is used.
    co_await std::move(open);
    // Goes back only if the store is the current page; otherwise some other page would be closed
    // instead.
    if (Router::instance().current() == routes::notesStore)
        Router::instance().back();
}

namespace NotesStoreBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<NotesStoreController>([] { return new NotesStoreController; });
}
} // namespace NotesStoreBinding
