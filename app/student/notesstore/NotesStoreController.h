#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/HomeModels.h"
#include "student/home/LevelPanel.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

class HomeController;

// The notes store: the catalogue of the chosen levels (packages, and courses
// paged ten at a time), the store cart's count and total kept by the server,
// the marks of what is in it, the submit into the real cart and the dialog
// that stands in the way while the real cart holds items (docs/notes-store.md).
class NotesStoreController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by NotesStoreBinding")
    // Whole lists, replaced by each first page.
    Q_PROPERTY(RecordListModel *packages READ packagesModel CONSTANT)
    // Paged: page 0 is the whole catalogue, later pages ask for courses only.
    // Beside the record, the role `notesInCartWithCourse` holds each note's whole-course mark.
    Q_PROPERTY(RecordListModel *courses READ coursesModel CONSTANT)
    PEXA_PROPERTY(bool, isLoading, setIsLoading) = false;
    // The pages that brought courses: the offset of the next one.
    PEXA_PROPERTY(int, pageNumber, setPageNumber) = 0;
    PEXA_PROPERTY(int, selectedNotes, setSelectedNotes) = 0;
    PEXA_PROPERTY(QString, totalForNotes, setTotalForNotes) = QStringLiteral("0");
    Q_PROPERTY(QVariantMap notesStoreModel READ notesStoreModelMap NOTIFY notesStoreModelChanged)
    PEXA_PROPERTY(int, hasCart, setHasCart) = 0;
    // The share of the free-shipping amount reached (calculator), for the bottom bar.
    Q_PROPERTY(double freeShippingShare READ calculator NOTIFY freeShippingShareChanged)
    // The panel below the store's level bar: the third-level strip or the search
    // field, its fade and its 15 s close, by the home panel's rule (LevelPanel).
    Q_PROPERTY(bool showThirdLevel READ showThirdLevel WRITE setShowThirdLevel NOTIFY showThirdLevelChanged)
    Q_PROPERTY(bool showSearchBar READ showSearchBar WRITE setShowSearchBar NOTIFY showSearchBarChanged)
    // The fade's target: true while it shows (or fades in), false while it fades out.
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY panelShownChanged)
    // For the search row, which closes it.
    Q_PROPERTY(QObject *levelPanel READ levelPanelObject CONSTANT)

public:
    using Course = models::home::Course;
    using Package = models::home::Package;
    static constexpr int kPageSize = 10;
    // The item kinds of the cards: a package, a whole course, one note (any other number).
    enum Kind { PackageKind = 0, CourseKind = 1, NoteKind = 2 };
    Q_ENUM(Kind)

    explicit NotesStoreController(QObject *parent = nullptr);
    ~NotesStoreController() override;

    // The first page under isLoading; the home's level change reloads the store.
    void onInit() override;

    RecordListModel *packagesModel() { return &m_packages; }
    RecordListModel *coursesModel() { return &m_courses; }
    RecordList<Package> &packages() { return m_packages; }
    RecordList<Course> &courses() { return m_courses; }
    const models::home::NotesStoreModel &notesStoreModel() const { return m_model; }
    QVariantMap notesStoreModelMap() const { return m_model.toMap(); }

    // The catalogue path of one page; later pages ask for courses only.
    static QString catalogueAddress(qint64 first, qint64 second, qint64 third, int offset);
    // The page source of `courses`: one page, its reply applied (exposed for tests).
    QCoro::Task<models::ReadResult<QList<Course>>> getNotesStoreHome(int offset);
    // From the first page again: both lists emptied, the offset back at 0.
    Q_INVOKABLE void onRefreshList();

    // ---- the store cart (NotesStoreCart.cpp) ----
    // True when the server took the item; the marks follow its reply.
    QCoro::Task<bool> addToCart(qint64 id, int type, bool alert = false, std::optional<qint64> courseId = {});
    QCoro::Task<bool> removeFromCart(qint64 id, int type, std::optional<qint64> courseId = {});
    // For the cards: started without waiting; a `courseId` of 0 names none.
    Q_INVOKABLE void add(qint64 id, int type, qint64 courseId = 0);
    Q_INVOKABLE void remove(qint64 id, int type, qint64 courseId = 0);
    // The marks of one item, no request.
    void putItemInCart(int type, qint64 id, std::optional<qint64> courseId = {});
    void removeItemFromCart(int type, qint64 id, std::optional<qint64> courseId = {});
    // A successful add or remove reply's `data`: badge, totals, then every remove before its add.
    void ensureWhatItemsInsideCartAndWhatItemsOutsideCart(const QJsonObject &data);
    // totalForNotes over the free-shipping amount, at most 1; 0 while either is no number.
    Q_INVOKABLE double calculator() const;
    // The bottom bar's submit: the store cart into the real cart.
    QCoro::Task<bool> confirmAddToCart();
    Q_INVOKABLE void submit();
    // The has_cart dialog's "Clear": the real cart emptied, the catalogue reloaded, the dialog closed.
    QCoro::Task<> clearCart();
    // The package details; the dialog's cart button runs `callback`. Gives the dialog's id.
    int openDetails(std::function<void()> callback, const QVariantMap &package);
    // The details as the store opens them: the cart button adds or removes the
    // package under the loading overlay, then closes the dialog.
    Q_INVOKABLE void openPackageDetails(const QVariantMap &package);

    // ---- the level bar and its panel ----
    static constexpr std::chrono::milliseconds kPanelAnimation = LevelPanel::kPanelAnimation;
    static constexpr std::chrono::seconds kPanelAutoClose = LevelPanel::kPanelAutoClose;
    bool showThirdLevel() const { return m_panel.showThirdLevel(); }
    void setShowThirdLevel(bool show) { m_panel.setShowThirdLevel(show); }
    bool showSearchBar() const { return m_panel.showSearchBar(); }
    void setShowSearchBar(bool show) { m_panel.setShowSearchBar(show); }
    bool panelShown() const { return m_panel.panelShown(); }
    bool panelTimerArmed() const { return m_panel.panelTimerArmed(); }
    LevelPanel &levelPanel() { return m_panel; }
    QObject *levelPanelObject() { return &m_panel; }
    // The panel was created: it plays forward once.
    Q_INVOKABLE void attachPanel() { m_panel.attachPanel(); }
    // Each animates the panel after the caller flipped its flag, then re-arms the 15 s.
    Q_INVOKABLE void showHideThirdLevel() { m_panel.showHideThirdLevel(); }
    Q_INVOKABLE void showHideSearchBar() { m_panel.showHideSearchBar(); }
    Q_INVOKABLE void resetValues() { m_panel.resetValues(); }
    // The bar's taps: the search button, the third-level chip (the strip, with
    // more than one third level), the second-level chip (the home's level
    // sheets for the store), and an entry of the strip.
    Q_INVOKABLE void onSearchButton();
    Q_INVOKABLE void onSubjectBox();
    Q_INVOKABLE void onSecondLevelBox();
    Q_INVOKABLE bool onSubjectTap(int position);

    // The has_cart dialog's id while it shows, else 0.
    int hasCartDialog() const { return m_hasCartDialog; }

Q_SIGNALS:
    void notesStoreModelChanged();
    void freeShippingShareChanged();
    void showThirdLevelChanged();
    void showSearchBarChanged();
    void panelShownChanged();
    // Any operation ended: views of the whole controller redraw.
    void changed();

private:
    void apply(models::home::NotesStoreModel model, bool firstPage);
    void openHasCartDialog();
    QCoro::Task<> goToCart();
    // Each changes every matching row in place.
    void markPackages(qint64 id, qint64 inCart);
    void markCourses(qint64 id, qint64 inCart, bool clearWithCourse);
    void markNotes(qint64 id, qint64 inCart);
    void setModel(models::home::NotesStoreModel model);

    RecordList<Package> m_packages{1000};
    RecordList<Course> m_courses;
    models::home::NotesStoreModel m_model;
    QPointer<HomeController> m_home;
    int m_hasCartDialog = 0;
    int m_detailsDialog = 0;
    LevelPanel m_panel;
};

namespace NotesStoreBinding {
// One NotesStoreController, made when the store page first looks it up.
void dependencies();
} // namespace NotesStoreBinding
