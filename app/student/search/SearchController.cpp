/*
 * Runs the student's search and the teacher's search and keeps their results in row lists the
 * pages bind to. Both read the same text, but each has its own counter: a search takes the next
 * number before it waits and shows its reply only if that number is still the latest. The student
 * search clears its old rows first, while the teacher search keeps them until a readable reply
 * arrives. Marks set elsewhere reach the found courses through the catalogue events, and a level
 * panel's search row comes in through searchFromPanel, which also opens the search page.
 */
#include "student/search/SearchController.h"

#include "core/listmodels/RowEdits.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/catalogue/CardRoles.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/home/HomeController.h"
#include "student/home/LevelPanel.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QScopedValueRollback>
#include <QQmlEngine>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSearch, "pexa.search")

namespace {
// The key goes in as one query value: "&" and "=" in it stay inside it.
QString encoded(const QString &key) { return QString::fromLatin1(QUrl::toPercentEncoding(key)); }

// The panel given, or the home's.
LevelPanel *panelOf(QObject *panelObject)
{
    // The cast gives null both for no object and for one of another class, so either case falls
    // back to the home's panel. Without a registered home the result is null, which callers must
    // check.
    if (auto *panel = qobject_cast<LevelPanel *>(panelObject))
        return panel;
    auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
    return home ? &home->levelPanel() : nullptr;
}
} // namespace

SearchController::SearchController(QObject *parent) : Controller(parent), m_isLoading(false)
{
    cardroles::addClosedRole(m_courses);
    cardroles::addClosedRole(m_subCourses);
    cardroles::addClosedRole(m_lectures);
}

SearchController *SearchController::ensure() { return ControllerRegistry::instance().ensure<SearchController>(); }

void SearchController::onInit()
{
    // The found courses carry the marks the student changes elsewhere, each in its row.
    auto &events = CatalogueEvents::instance();
    // The type is checked because ids are compared within the course list only: a mark for a
    // lecture with id 5 must not change the course with id 5.
    connect(&events, &CatalogueEvents::cartMarked, this, [this](int type, qint64 id, bool inCart) {
        if (type == catalogue::Course)
            rows::updateId(m_courses, id, [inCart](models::search::Course &c) { c.inCart = inCart ? 1 : 0; });
    });
    connect(&events, &CatalogueEvents::favouriteChanged, this, [this](int type, qint64 id, bool value) {
        if (type == catalogue::Course)
            rows::updateId(m_courses, id, [value](models::search::Course &c) { c.isFavorite = value ? 1 : 0; });
    });
    connect(&events, &CatalogueEvents::cartCleared, this,
            [this] { rows::updateAll(m_courses, [](models::search::Course &c) { c.inCart = 0; }); });
}

models::search::Search SearchController::result() const
{
    // Put together from the lists on each call, so marks changed since the reply are included.
    models::search::Search r;
    r.courses = m_courses.records();
    r.teachers = m_teachers.records();
    r.subCourses = m_subCourses.records();
    r.lectures = m_lectures.records();
    return r;
}

void SearchController::showResult(models::search::Search result)
{
    m_courses.setRecords(std::move(result.courses));
    m_teachers.setRecords(std::move(result.teachers));
    m_subCourses.setRecords(std::move(result.subCourses));
    m_lectures.setRecords(std::move(result.lectures));
}

void SearchController::setText(const QString &text)
{
    // An unchanged text emits nothing, which keeps a field bound both ways from answering its own
    // update.
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

// The key "a&b" with the levels 3, 0 and 7 gives
// "home_search?key=a%26b&first_category_id=3&second_category_id=0&third_category_id=7".
QString SearchController::searchPath(const QString &key, qint64 first, qint64 second, qint64 third)
{
    // Joined, not arg()-filled: an encoded key holds "%2…" sequences of its own.
    return QStringLiteral("home_search?key=") + encoded(key) + QStringLiteral("&first_category_id=")
           + QString::number(first) + QStringLiteral("&second_category_id=") + QString::number(second)
           + QStringLiteral("&third_category_id=") + QString::number(third);
}

QString SearchController::teacherSearchPath(const QString &key)
{
    return QStringLiteral("teacher/home_search?key=") + encoded(key);
}

QCoro::Task<> SearchController::getSearchResult()
{
    // If "alg" starts search 1 and "alge" starts search 2, a late reply to search 1 finds 1
    // against 2 and is dropped. The guarded pointer covers a controller destroyed during the wait.
    const int tag = ++m_searchTag;
    QPointer<SearchController> self(this);
    setIsLoading(true);
    // The old rows go before the request is sent, so they never stand under the new text while it
    // loads.
    showResult({});
    m_hasResult = false;
    Q_EMIT resultChanged();
    const auto &c = constans();
    const QString path =
        searchPath(m_text, c.sectionData.id.value_or(0), c.unvData.id.value_or(0), c.subjectData.id.value_or(0));
    auto request = reported(locator().get<NetworkService>().getwithTokenReply(path), lcSearch, "search", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // A newer search owns the result and the flag now.
    if (!self || tag != m_searchTag)
        co_return;
    // No reply, a refused one and an unreadable one all end with empty lists and m_hasResult
    // false, and still reach the lines that lower the loading flag.
    if (reply && reply->succeeded()) {
        auto read = reply->record<models::search::Search>();
        if (read.ok()) {
            // The marks are applied to the records before they become rows, so the rows need no
            // second update.
            CatalogueMarks::instance().applyAll(catalogue::Course, read.value->courses);
            showResult(std::move(*read.value));
            m_hasResult = true;
        } else {
            qCWarning(lcSearch) << "unreadable result:" << read.error;
        }
    }
    // An overtaken search has returned above, so it cannot lower the flag while the newer one
    // still waits.
    setIsLoading(false);
    Q_EMIT resultChanged();
    Q_EMIT changed();
}

QCoro::Task<> SearchController::getTeacherSearchResult()
{
    // Counted apart from the student search, so neither kind makes the other's reply stale.
    const int tag = ++m_teacherTag;
    QPointer<SearchController> self(this);
    Overlay::instance().showLoading();
    auto request = reported(locator().get<NetworkService>().getwithTokenReply(teacherSearchPath(m_text)), lcSearch,
                            "teacher search", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // Closed while searching: nobody else would take the overlay down.
    if (!self) {
        closeAllLoading();
        co_return;
    }
    // An overtaken search leaves the overlay up, since the newer one still needs it and will close
    // it.
    if (tag == m_teacherTag) {
        closeAllLoading();
        if (reply && reply->succeeded()) {
            auto read = reply->record<models::teacher::SearchTeacher>();
            if (read.ok()) {
                m_teacherResult = std::move(*read.value);
                // A list missing from the reply becomes an empty one, which removes the rows of
                // the search before.
                m_teacherCourses.setRecords(m_teacherResult.courses.value_or(QList<models::teacher::Courses>{}));
                m_teacherSubCourses.setRecords(
                    m_teacherResult.subCourses.value_or(QList<models::teacher::SubCourses>{}));
                m_teacherLectures.setRecords(m_teacherResult.lectures.value_or(QList<models::teacher::Lectures>{}));
                Q_EMIT teacherResultChanged();
            }
        }
        // Emitted for the latest search even when it failed; teacherResultChanged tells of a new
        // result only.
        Q_EMIT changed();
    }
}

void SearchController::search() { detach(getSearchResult(), lcSearch, "search", Report::Log); }

void SearchController::searchTeacher() { detach(getTeacherSearchResult(), lcSearch, "teacher search", Report::Log); }

void SearchController::textEdited(const QString &text)
{
    // The text is stored first because the search reads m_text, not an argument. "ab" is only
    // stored, while "abc" has size 3 and searches.
    setText(text);
    if (text.size() > 2)
        search();
}

void SearchController::submitted(const QString &text)
{
    // The length rule for typing does not apply here: a submitted single character searches.
    setText(text);
    if (!text.isEmpty())
        search();
}

void SearchController::teacherTextEdited(const QString &text)
{
    setText(text);
    if (text.size() > 2)
        searchTeacher();
}

void SearchController::teacherSubmitted(const QString &text)
{
    setText(text);
    if (!text.isEmpty())
        searchTeacher();
}

void SearchController::panelInUse(QObject *panelObject)
{
    if (LevelPanel *panel = panelOf(panelObject))
        panel->searchInUse();
}

void SearchController::rowMade()
{
    // While searchFromPanel runs, a row made again must not wipe the text being searched for.
    if (!m_leavingRow)
        setText(QString());
}

void SearchController::searchFromPanel(bool fromSubmit, QObject *panelObject)
{
    // Raised for this call only and put back on every way out, the early return included, so a row
    // made later starts empty again.
    const QScopedValueRollback leaving(m_leavingRow, true);
    LevelPanel *panel = panelOf(panelObject);
    const bool hadText = !m_text.isEmpty();
    // The button searches even with an empty text; a submit needs one.
    if (!fromSubmit || hadText)
        search();
    if (fromSubmit && !hadText) {
        // An empty submit only drops the row, at once and without the timer.
        if (panel)
            panel->setShowSearchBar(!panel->showSearchBar());
        return;
    }
    // The panel may be null; the search page is opened all the same.
    if (panel) {
        panel->setShowSearchBar(false);
        panel->showHideSearchBar();
    }
    Router::instance().toNamed(routes::search);
    // A submit drops the row at once; the button lets it fade.
    if (fromSubmit && panel)
        panel->setShowSearchBar(!panel->showSearchBar());
}

QObject *SearchControllers::ensure() const
{
    SearchController *c = SearchController::ensure();
    // An object without a parent that an invokable returns to QML would otherwise belong to the
    // engine, whose garbage collector could delete the registered controller.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

namespace SearchControllerBinding {
void dependencies() { SearchController::ensure(); }
} // namespace SearchControllerBinding
