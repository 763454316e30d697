#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"
#include "student/notesstore/NotesStoreController.h"
#include "student/search/SearchController.h"

#include <QtTest>

using namespace std::chrono_literals;
using Store = NotesStoreController;

// The notes store against the stand-in's catalogue: Mathematics 1 (1/101/102)
// with four packages and 23 courses, Computer Programming (104) empty; the
// requests read back from the stand-in's log. The level bar's panel over the
// home's category tree on the injected clock.
class TestNotesStore : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Both controllers are handed to the ControllerRegistry. These are only shortcuts to them, set
    // again for every test and dropped in cleanup() before the registry is cleared.
    HomeController *home = nullptr;
    Store *store = nullptr;

    // Sets only the ids of the three chosen levels. The store puts them in its catalogue query, so
    // they have to be set before open() or before a reload; a page already loaded does not change.
    static void levels(qint64 first, qint64 second, qint64 third)
    {
        constans().sectionData.id = first;
        constans().unvData.id = second;
        constans().subjectData.id = third;
    }
    // The store made as its binding makes it, its first page loaded.
    void open()
    {
        store = ControllerRegistry::instance().put(new Store);
        // The first load has to be under way as soon as the store is registered, with no further
        // call from the page.
        QVERIFY(store->isLoading());
        QTRY_VERIFY(!store->isLoading());
        // The store's loading state and the model's paging flag are separate. Waiting for both
        // leaves the model at rest, so a test may page on right away.
        QTRY_VERIFY(!store->coursesModel()->loading());
    }
    void nextPage()
    {
        // Checked first so that a list already at its end fails here, and not later as a row count
        // that did not grow.
        QVERIFY(store->coursesModel()->canFetchMore());
        store->coursesModel()->fetchMore();
        QTRY_VERIFY(!store->coursesModel()->loading());
    }
    // The queries in the order they reached the server, so one comparison covers the number of
    // requests, their order and their parameters.
    QStringList catalogueRequests()
    {
        QStringList out;
        for (const auto &r : f.requestsTo("notes/home"))
            out << "notes/home?" + r.toObject().value("query").toString();
        return out;
    }
    // The bodies are kept as text and not parsed, which lets a test compare the order of the keys
    // too.
    QStringList bodies(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("body").toString();
        return out;
    }
    // Looks the course up by id, so tests do not depend on its row. The course must be on a page
    // already loaded; any other id trips the assert.
    const models::home::Course &courseOf(qint64 id)
    {
        const int row = store->courses().indexOfId(std::optional<qint64>(id));
        Q_ASSERT(row >= 0);
        return store->courses().at(row);
    }
    // Needs both ids because notes are held inside their course. The return after the assert is
    // there only to satisfy the return type.
    const models::home::Notes &noteOf(qint64 courseId, qint64 noteId)
    {
        for (const auto &n : courseOf(courseId).notes)
            if (n.id == noteId)
                return n;
        Q_ASSERT(false);
        return courseOf(courseId).notes.first();
    }
    // Tells a package that is not loaded (-1) from one that is loaded but unmarked (0), so a
    // missing row cannot pass as "not in the cart".
    qint64 packageMark(qint64 id)
    {
        const int row = store->packages().indexOfId(std::optional<qint64>(id));
        return row < 0 ? -1 : store->packages().at(row).inCart.value_or(0);
    }
    // The wrapper the replies share: success, message, data. A refusal made with it carries the
    // message "Not now".
    QJsonObject envelope(const QJsonObject &data, bool success = true)
    {
        return QJsonObject{{"success", success}, {"message", success ? "" : "Not now"}, {"data", data}};
    }

    // The store over the home's category tree (University / College of
    // Engineering, three subjects, Mathematics 1 chosen), the home at rest.
    void openOverTheTree()
    {
        // The tree has to be there before the store opens over it. The home's loading state is
        // then ended by hand, because the level chips do nothing while it is set.
        PEXA_AWAIT(home->getSections());
        home->setIsLoading(false);
        open();
    }
    // The committed choice as row positions in the tree, not as ids: {0, 0, 2} is the third
    // subject under the first entry of both upper levels.
    QList<int> positions() const
    {
        return {home->firstLevelIndex(), home->secondLevelIndex(), home->thirdLevelIndex()};
    }
    // The last dialog in the list is the one on top. 0 stands for no dialog.
    static int topDialog()
    {
        const QVariantList d = Overlay::instance().dialogs();
        return d.isEmpty() ? 0 : d.last().toMap().value("id").toInt();
    }
    // What the dialog's content was given sits two maps down, under properties and then
    // childProperties. Without a dialog the map is empty, so lookups give default values and the
    // comparison fails cleanly.
    static QVariantMap topDialogChild()
    {
        const QVariantList d = Overlay::instance().dialogs();
        return d.isEmpty() ? QVariantMap()
                           : d.last().toMap().value("properties").toMap().value("childProperties").toMap();
    }

private Q_SLOTS:
    // The server is started once for the whole run; init() and cleanup() run around each test
    // function and each of its data rows.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn();
        // The default levels have to stand before any test calls open(), since the store's first
        // request already carries them. Tests wanting another subject call levels() again.
        levels(1, 101, 102);
        home = ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        // The shortcuts go first, as the controllers they point to are not to be used once the
        // registry is cleared. Resetting the globals keeps one test's cart count, tokens and
        // levels out of the next.
        store = nullptr;
        home = nullptr;
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
    }

    // ---- the catalogue ----

    void pagesAskForCoursesOnlyAfterTheFirst()
    {
        open();
        QCOMPARE(store->packages().count(), 4);
        QCOMPARE(store->courses().count(), 10);
        // The page number counts the pages that brought courses and serves as the next offset:
        // after the first page it is 1, and the next request asks for offset=1. The offset is thus
        // in pages, not rows.
        QCOMPARE(store->pageNumber(), 1);
        nextPage();
        nextPage();
        // 10 + 10 + 3 courses. The last page is shorter than the limit of 10, which is how the
        // model knows to stop.
        QCOMPARE(store->courses().count(), 23);
        QCOMPARE(store->pageNumber(), 3);
        QVERIFY(store->coursesModel()->atEnd()); // three courses: the last page
        store->onRefreshList();
        // The refresh empties the lists and the page number at once, before its reply, so these
        // two checks must come ahead of the wait.
        QCOMPARE(store->pageNumber(), 0);
        QCOMPARE(store->packages().count(), 0);
        QTRY_VERIFY(!store->coursesModel()->loading());
        QCOMPARE(store->pageNumber(), 1);
        QCOMPARE(store->courses().count(), 10);
        QCOMPARE(store->packages().count(), 4);

        const QString levelsQuery = "first_category_id=1&second_category_id=101&third_category_id=102";
        // Only requests for a later page carry choice=courses. The first page, and the refresh
        // that starts over, leave it out and so bring the packages as well.
        QCOMPARE(catalogueRequests(), QStringList({
                                          "notes/home?" + levelsQuery + "&limit=10&offset=0",
                                          "notes/home?" + levelsQuery + "&choice=courses&limit=10&offset=1",
                                          "notes/home?" + levelsQuery + "&choice=courses&limit=10&offset=2",
                                          "notes/home?" + levelsQuery + "&limit=10&offset=0",
                                      }));
        QCOMPARE(store->notesStoreModel().freeShippingAmount, QString("20.000"));
        // The total comes from the server and covers the whole catalogue, while only 10 courses
        // are loaded at this point.
        QCOMPARE(store->notesStoreModel().totalCourses, qint64(23));
    }

    void aLaterPageLeavesPackagesTotalAndCount()
    {
        open();
        QCOMPARE(store->totalForNotes(), QString("0.000"));
        // Scripted after open(), so it answers the second page. Its total, its count and its empty
        // package list differ from the first page's values, so if any of them were taken over, a
        // check below would fail.
        QVERIFY(f.script("notes/home", envelope(QJsonObject{{"packages", QJsonArray()},
                                                            {"courses", QJsonArray()},
                                                            {"total", "99.000"},
                                                            {"notes_count", 7}})));
        nextPage();
        QCOMPARE(store->packages().count(), 4);
        QCOMPARE(store->totalForNotes(), QString("0.000"));
        QCOMPARE(store->selectedNotes(), 0);
        QCOMPARE(store->pageNumber(), 1); // no course came
        QVERIFY(store->coursesModel()->atEnd());
    }

    void anEmptyFirstPageIsTheEnd()
    {
        levels(1, 101, 104);
        open();
        QCOMPARE(store->courses().count(), 0);
        QCOMPARE(store->packages().count(), 0);
        // A page without courses does not count, so the number stays 0 even though a reply came.
        QCOMPARE(store->pageNumber(), 0);
        QVERIFY(store->coursesModel()->atEnd());
        QVERIFY(!store->coursesModel()->canFetchMore());
        // The home's level change reloads the store under its loading state.
        levels(1, 101, 102);
        // Emitted here directly in place of a real level change. The store reacts within the emit,
        // which is why its loading state can be checked on the next line.
        Q_EMIT home->notesStoreReloadRequested();
        QVERIFY(store->isLoading());
        QTRY_VERIFY(!store->isLoading());
        QTRY_COMPARE(store->pageNumber(), 1);
    }

    void aFailedPageStopsThePagingUntilRetry()
    {
        open();
        QVERIFY(f.script("notes/home", QJsonObject{{"success", false}, {"message", "Not now"}}));
        store->coursesModel()->fetchMore();
        QTRY_VERIFY(!store->coursesModel()->error().isEmpty());
        // With an error standing the model offers nothing more, so a view cannot keep asking for
        // the failing page. The rows and the page number stay as they were.
        QVERIFY(!store->coursesModel()->canFetchMore());
        QCOMPARE(store->pageNumber(), 1);
        QCOMPARE(store->courses().count(), 10);
        // The retry asks for the page that failed, not the one after it: 10 + 10 courses, page
        // number 2.
        store->coursesModel()->retry();
        QTRY_COMPARE(store->courses().count(), 20);
        QCOMPARE(store->pageNumber(), 2);
    }

    void hasCartOnTwoPagesShowsOneDialog()
    {
        QJsonArray full; // a whole page, so that another one is asked for
        for (int id = 1; id <= 10; ++id)
            full.append(QJsonObject{{"id", id}, {"name", QJsonObject{{"en", "x"}, {"ar", "x"}}}});
        const QJsonObject page{{"packages", QJsonArray()}, {"courses", full}, {"has_cart", 1}};
        QVERIFY(f.script("notes/home", envelope(page), 200, 2));
        open();
        QCOMPARE(store->hasCart(), 1);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        nextPage();
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap dialog = Overlay::instance().dialogs().first().toMap();
        // The dialog is marked to stay open and to refuse going back, so the user has to choose
        // one of its actions.
        QVERIFY(dialog.value("keepOpen").toBool());
        QVERIFY(dialog.value("properties").toMap().value("refuseBack").toBool());
        QCOMPARE(dialog.value("properties").toMap().value("childProperties").toMap().value("notesStore"), true);
        // A later reply without it lifts the block.
        store->onRefreshList();
        QTRY_VERIFY(!store->coursesModel()->loading());
        QCOMPARE(store->hasCart(), 0);
    }

    // From the home's store button: the has_cart dialog's "Go To Cart", then
    // the cart closed: the home is on top again and reloads silently.
    void goToCartThenBackLandsOnTheHome()
    {
        QVERIFY(f.script("notes/home", envelope(QJsonObject{{"has_cart", 1}})));
        QVERIFY(Router::instance().offAllNamed(routes::home));
        home->setIsLoading(false);
        // The spy is made after the loading state was ended by hand, so it would only see a change
        // caused by the way back from the cart.
        QSignalSpy loading(home, &HomeController::isLoadingChanged);
        home->openNotesStore();
        QCOMPARE(Router::instance().current(), QString(routes::notesStore));
        open();
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const int dialog = store->hasCartDialog();
        // "second" is the dialog's cart button. It closes the dialog and leads to the cart.
        Overlay::instance().act(dialog, "second");
        QTRY_COMPARE(Router::instance().current(), QString(routes::cart));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // Counted before going back, so the check below sees exactly one new load of the home.
        const int homeLoads = f.requestsTo("home").size();
        // One step back from the cart reaches the home and not the store, so the store's page must
        // no longer be in between.
        QVERIFY(Router::instance().back());
        QTRY_COMPARE(Router::instance().current(), QString(routes::home));
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        QVERIFY(f.requestsTo("home").last().toObject().value("query").toString().startsWith("first_category_id="));
        QTRY_VERIFY(!home->isReloadingHome());
        // The reload has its own flag, isReloadingHome. The ordinary loading state never changed,
        // so the home's content was not replaced by its loading view.
        QCOMPARE(loading.count(), 0);
    }

    // ---- request bodies, as sent ----

    void bodiesAsSent_data()
    {
        // The expected bodies are literal text: a key added, dropped or moved fails the row. A
        // visitor's add and submit end with second_category_id (101, from init()), a student's do
        // not, and neither remove nor clear sends it for a visitor.
        QTest::addColumn<bool>("visitor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("add, student") << false << "add" << "cart/add"
                                      << R"({"type":"SubCourse","system":"Windows","version":"2","id":70011,)"
                                         R"("ignore_semester_diff":0,"for_notes_store":1})";
        QTest::newRow("add, visitor") << true << "add" << "cart/add"
                                      << R"({"type":"SubCourse","system":"Windows","version":"2","id":70011,)"
                                         R"("ignore_semester_diff":0,"for_notes_store":1,"second_category_id":101})";
        QTest::newRow("remove, visitor") << true << "remove" << "cart/remove"
                                         << R"({"type":"Package","id":601,"for_notes_store":1})";
        // Submitting the notes goes to the same path as an add, told apart by its type and by an
        // id of 0.
        QTest::newRow("submit, student") << false << "submit" << "cart/add"
                                         << R"({"type":"SubmitNote","id":0,"for_notes_store":1,"ignore_semester_diff":0})";
        QTest::newRow("submit, visitor")
            << true << "submit" << "cart/add"
            << R"({"type":"SubmitNote","id":0,"for_notes_store":1,"ignore_semester_diff":0,"second_category_id":101})";
        QTest::newRow("clear, visitor") << true << "clear" << "cart/remove" << R"({"type":"All","id":0})";
    }
    void bodiesAsSent()
    {
        QFETCH(bool, visitor);
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // Makes the session a visitor's: the student token is emptied on disk and in memory, and a
        // guest token is set. This comes before open(), so the store never runs with the student
        // token.
        if (visitor) {
            f.storage().saveToDisk("token", QString());
            constans().setToken(QString());
            constans().setGuestToken("guest-1");
        }
        open();
        // The last argument is the course holding the note; the store needs it to find the note's
        // mark. A package is found by its own id alone.
        if (action == "add")
            QVERIFY(PEXA_AWAIT(store->addToCart(70011, Store::NoteKind, false, 7001)));
        else if (action == "remove")
            PEXA_AWAIT(store->removeFromCart(601, Store::PackageKind));
        else if (action == "submit")
            PEXA_AWAIT(store->confirmAddToCart());
        else
            PEXA_AWAIT(store->clearCart());
        // value(0) gives an empty string when no request was sent, so the row fails on the
        // comparison and not on an index out of range.
        QCOMPARE(bodies(path).value(0), body);
    }

    // ---- marks ----

    void marksFollowTheReplies()
    {
        open();
        // A whole course: the course and its notes at once, the notes pale.
        QVERIFY(PEXA_AWAIT(store->addToCart(7001, Store::CourseKind)));
        // A course in the cart sets three marks: its own, and on each note both inCart and
        // inCartWithCourse. The second one records that the note came in with the whole course.
        QCOMPARE(courseOf(7001).inCart, qint64(1));
        for (const auto &n : courseOf(7001).notes) {
            QCOMPARE(n.inCartWithCourse, qint64(1));
            QCOMPARE(n.inCart, qint64(1));
        }
        // The view reads the pale state as a list with one entry per note, in the first row here
        // because 7001 is the first course.
        const QVariantList pale = store->coursesModel()->get(0).value("notesInCartWithCourse").toList();
        QCOMPARE(pale, QVariantList({1, 1, 1}));
        // Count and total are read from the add's reply: three notes, but one price for the whole
        // course.
        QCOMPARE(store->selectedNotes(), 3);
        QCOMPARE(store->totalForNotes(), QString("5.250")); // 7001 after its discount
        // Its removal clears the whole-course marks; the reply clears the notes' own.
        QVERIFY(PEXA_AWAIT(store->removeFromCart(7001, Store::CourseKind)));
        for (const auto &n : courseOf(7001).notes) {
            QCOMPARE(n.inCartWithCourse, qint64(0));
            QCOMPARE(n.inCart, qint64(0));
        }
        // A package: its courses in.
        QVERIFY(PEXA_AWAIT(store->addToCart(601, Store::PackageKind)));
        QCOMPARE(packageMark(601), qint64(1));
        QCOMPARE(courseOf(7001).inCart, qint64(1));
        QCOMPARE(courseOf(7002).inCart, qint64(1));
    }

    void repliesReadIntoTheMarks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("note70011");
        QTest::addColumn<qint64>("course7001");
        QTest::addColumn<qint64>("package601");
        QTest::addColumn<int>("badge");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("count");
        // 70011 is in both lists and must end up in the cart, so the removals have to be applied
        // before the additions. The other way round the note would be left unmarked.
        QTest::newRow("remove and add of one note: in")
            << QByteArray(R"({"cart_count":2,"total":"3.500","notes_count":1,)"
                          R"("remove_package_notes_ids":[70011],"add_package_notes_ids":[70011]})")
            << qint64(1) << qint64(0) << qint64(0) << 2 << "3.500" << 1;
        // A cart_count of 0 is a value like any other and replaces the 9 set beforehand. Only a
        // missing key leaves the badge alone, as the last row shows.
        QTest::newRow("a package: its courses in")
            << QByteArray(R"({"cart_count":0,"total":"15.000","notes_count":6,"add_package_id":601,)"
                          R"("add_package_courses_ids":[7001,7002]})")
            << qint64(0) << qint64(1) << qint64(1) << 0 << "15.000" << 6;
        QTest::newRow("no lists: badge, total and count only")
            << QByteArray(R"({"cart_count":5,"total":"1.000","notes_count":2})") << qint64(0) << qint64(0)
            << qint64(0) << 5 << "1.000" << 2;
        QTest::newRow("no values: they stay") << QByteArray(R"({"add_package_id":601})") << qint64(0) << qint64(0)
                                              << qint64(1) << 9 << "0.000" << 0;
    }
    void repliesReadIntoTheMarks()
    {
        QFETCH(QByteArray, reply);
        open();
        // No reply in the table carries a 9, so a 9 afterwards can only mean that the badge was
        // left untouched.
        constans().setCartCount(9);
        // The reply is passed in directly, without a cart request, so only the reading of the
        // reply changes the marks here.
        store->ensureWhatItemsInsideCartAndWhatItemsOutsideCart(QJsonDocument::fromJson(reply).object());
        QTEST(noteOf(7001, 70011).inCart.value_or(0), "note70011");
        QTEST(courseOf(7001).inCart.value_or(0), "course7001");
        QTEST(packageMark(601), "package601");
        QTEST(constans().cartCount(), "badge");
        QTEST(store->totalForNotes(), "total");
        QTEST(store->selectedNotes(), "count");
    }

    void aWholeCourseRemovalKeepsTheNotesOwnMarks()
    {
        open();
        // These two calls change local marks only; no reply follows. That is why the notes keep
        // inCart = 1 here, while after a real removal the server's reply clears it.
        store->putItemInCart(Store::CourseKind, 7001);
        store->removeItemFromCart(Store::CourseKind, 7001);
        QCOMPARE(courseOf(7001).inCart, qint64(0));
        for (const auto &n : courseOf(7001).notes) {
            QCOMPARE(n.inCartWithCourse, qint64(0));
            QCOMPARE(n.inCart, qint64(1));
        }
    }

    // A mark changes its row in place: no reset, no other row.
    void aMarkChangesOneRow()
    {
        open();
        // Both spies start after open(), since loading the page changes the model too.
        QSignalSpy changed(store->coursesModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(store->coursesModel(), &QAbstractItemModel::modelReset);
        store->putItemInCart(Store::NoteKind, 70021, 7002);
        QCOMPARE(changed.count(), 1);
        // 70021 belongs to course 7002, the second row. Notes have no rows of their own, so a mark
        // on a note is reported as a change of its course.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(reset.count(), 0);
    }

    // ---- failures ----

    void aFailedAddTakesItsMarkBack_data()
    {
        // Two ways to fail: the server answers with a refusal, or no answer arrives at all. Both
        // have to end in the same state.
        QTest::addColumn<QJsonObject>("script");
        QTest::newRow("refused") << QJsonObject{{"path", "cart/add"},
                                                {"body", QJsonObject{{"success", false}, {"message", "Not now"}}}};
        QTest::newRow("connection dropped") << QJsonObject{{"path", "cart/add"}, {"drop", true}, {"times", -1}};
    }
    void aFailedAddTakesItsMarkBack()
    {
        QFETCH(QJsonObject, script);
        open();
        QVERIFY(f.server.script(script));
        QVERIFY(!PEXA_AWAIT(store->addToCart(70011, Store::NoteKind, false, 7001)));
        // Compared without value_or, so the mark must be a real 0 and not just unset. The add
        // marks the note before the reply, and the failure has to undo that.
        QCOMPARE(noteOf(7001, 70011).inCart, qint64(0));
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(store->selectedNotes(), 0);
    }

    void aFailedRemovePutsItsMarkBack()
    {
        open();
        // This add has to succeed first, so that the failed removal has a mark to put back.
        QVERIFY(PEXA_AWAIT(store->addToCart(70011, Store::NoteKind, false, 7001)));
        QVERIFY(f.script("cart/remove", QJsonObject{{"success", false}, {"message", "Not now"}}));
        QVERIFY(!PEXA_AWAIT(store->removeFromCart(70011, Store::NoteKind, 7001)));
        QCOMPARE(noteOf(7001, 70011).inCart, qint64(1));
    }

    // Another university's note: the alert, the mark back; its "Clear Cart
    // Then Add" sends the add again confirmed and marks the note again.
    void anotherUniversitysNoteAsksFirst()
    {
        open();
        // The server turns this add down because the note belongs to another university. The store
        // then ends like any failed add, except that the alert is left open with what it needs to
        // repeat the request.
        QVERIFY(!PEXA_AWAIT(store->addToCart(70041, Store::NoteKind, false, 7004)));
        QCOMPARE(noteOf(7004, 70041).inCart, qint64(0));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap alert = Overlay::instance().dialogs().first().toMap();
        const QVariantMap props = alert.value("properties").toMap().value("childProperties").toMap();
        QCOMPARE(props.value("itemId").toLongLong(), 70041);
        QCOMPARE(props.value("itemName").toString(), QString());
        QCOMPARE(props.value("itemType").toInt(), 2);
        QVERIFY(props.value("clearAndAddNotes").toBool());
        // Started after the refused add, so that only the row change from the confirmed add is
        // counted.
        QSignalSpy rows(store->coursesModel(), &QAbstractItemModel::dataChanged);
        Overlay::instance().act(alert.value("id").toInt(), "clearAndAddNotes");
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(noteOf(7004, 70041).inCart, qint64(1));
        QVERIFY(!rows.isEmpty());
        // The repeated add differs in this flag: 0 in the first request, 1 once the user has
        // confirmed. Two requests in all, so confirming sends the add just once.
        QCOMPARE(f.lastBody("cart/add").value("ignore_semester_diff").toInt(), 1);
        QCOMPARE(f.requestsTo("cart/add").size(), 2);
    }

    void whileTheCartHoldsItemsAddsOpenTheDialog()
    {
        open();
        QVERIFY(PEXA_AWAIT(store->addToCart(70011, Store::NoteKind, false, 7001)));
        // Set after the first add, which would otherwise be stopped as well.
        store->setHasCart(1);
        QVERIFY(!PEXA_AWAIT(store->addToCart(70021, Store::NoteKind, false, 7002)));
        // Still one request: the second add was stopped before anything was sent, and its note was
        // not left marked.
        QCOMPARE(f.requestsTo("cart/add").size(), 1);
        QCOMPARE(noteOf(7002, 70021).inCart, qint64(0));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // Removing stays possible while the cart holds items; only adding is held back.
        QVERIFY(PEXA_AWAIT(store->removeFromCart(70011, Store::NoteKind, 7001)));
        QCOMPARE(f.requestsTo("cart/remove").size(), 1);
    }

    void theSubmitMovesTheStoreCart()
    {
        open();
        QVERIFY(PEXA_AWAIT(store->addToCart(70011, Store::NoteKind, false, 7001)));
        QSignalSpy toasts(&Overlay::instance(), &Overlay::barChanged);
        QVERIFY(PEXA_AWAIT(store->confirmAddToCart()));
        // After a submit the notes count as items in the main cart, so the store has the same
        // has_cart state as when a page reports it.
        QCOMPARE(store->hasCart(), 1);
        QCOMPARE(constans().cartCount(), 1);
        QCOMPARE(store->totalForNotes(), QString("2.000"));
        QCOMPARE(noteOf(7001, 70011).inCart, qint64(1)); // marks stay
        QVERIFY(!Overlay::instance().loading());
        QTRY_VERIFY(Overlay::instance().barVisible());
        // The toast speaks of the items as a whole: no single id, a general name, and no remove
        // button.
        QCOMPARE(Overlay::instance().barProperties().value("showRemove"), false);
        QCOMPARE(Overlay::instance().barProperties().value("itemId"), 0);
        QCOMPARE(Overlay::instance().barProperties().value("name"), translate("items"));
        // The next add meets the dialog.
        QVERIFY(!PEXA_AWAIT(store->addToCart(70021, Store::NoteKind, false, 7002)));
        // A non-zero id means the dialog is up. It was opened by the add just refused, not by the
        // submit.
        QCOMPARE(store->hasCartDialog() != 0, true);
    }

    void theClearTakesTheBadgeFromTheReply_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("badge");
        QTest::newRow("with cart_count") << QJsonObject{{"success", true}, {"data", QJsonObject{{"cart_count", 3}}}} << 3;
        // A successful clear without cart_count sets the badge to 0. This differs from the reading
        // of an add's reply, where a missing count leaves the badge as it is.
        QTest::newRow("without: 0") << QJsonObject{{"success", true}, {"data", QJsonObject{}}} << 0;
        QTest::newRow("refused: the badge stays")
            << QJsonObject{{"success", false}, {"message", "Not now"}} << 6;
    }
    void theClearTakesTheBadgeFromTheReply()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, badge);
        // The first page has to report has_cart, because the clear action is reached through the
        // dialog it opens.
        QVERIFY(f.script("notes/home", envelope(QJsonObject{{"has_cart", 1}})));
        open();
        constans().setCartCount(6);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(f.script("cart/remove", reply));
        // Taken before the action, so that the reload can be told from the first load.
        const int loads = f.requestsTo("notes/home").size();
        Overlay::instance().act(store->hasCartDialog(), "clear");
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(constans().cartCount(), badge);
        QVERIFY(!Overlay::instance().loading());
        // Reloaded from its first page, whatever the clear said.
        QTRY_COMPARE(f.requestsTo("notes/home").size(), loads + 1);
        QVERIFY(f.requestsTo("notes/home").last().toObject().value("query").toString().endsWith("&offset=0"));
    }

    void calculator_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<double>("share");
        // The share is the total divided by the free shipping threshold, held at 1 at most: 10 /
        // 20 gives 0.5, and 25 / 20 = 1.25 gives 1. A missing threshold or a total that is not a
        // number gives 0.
        QTest::newRow("nothing yet") << "0" << "20.000" << 0.0;
        QTest::newRow("half way") << "10" << "20" << 0.5;
        QTest::newRow("reached") << "20" << "20" << 1.0;
        QTest::newRow("passed") << "25" << "20" << 1.0;
        QTest::newRow("no threshold") << "10" << "" << 0.0;
        QTest::newRow("no number") << "ten" << "20" << 0.0;
    }
    void calculator()
    {
        QFETCH(QString, total);
        QFETCH(QString, threshold);
        QFETCH(double, share);
        QJsonObject page{{"total", total}};
        // With an empty column the key is left out of the reply altogether, so that row covers a
        // missing threshold and not an empty one.
        if (!threshold.isEmpty())
            page.insert("free_shipping_amount", threshold);
        QVERIFY(f.script("notes/home", envelope(page)));
        open();
        QCOMPARE(store->calculator(), share);
        // The same share has to be readable through the freeShippingShare property, by which QML
        // can bind to it.
        QCOMPARE(store->property("freeShippingShare").toDouble(), share);
    }

    // ---- the level bar and its panel: the 15 s close ----

    void anOpenStripClosesFifteenSecondsAfterTheLastOpenOrClose_data()
    {
        QTest::addColumn<int>("closeAtMs"); // -1: opened once
        QTest::addColumn<int>("closesAtMs");
        // Opened again once the close's 200 ms run has ended.
        QTest::newRow("opened once") << -1 << 15000;
        // 10000 ms to the close, 200 ms for its run, then a full 15000 ms from opening again:
        // 25200. Time already spent on the first opening does not count.
        QTest::newRow("closed at 10 s and opened again") << 10000 << 25200;
    }
    void anOpenStripClosesFifteenSecondsAfterTheLastOpenOrClose()
    {
        QFETCH(int, closeAtMs);
        QFETCH(int, closesAtMs);
        openOverTheTree();
        // The clock is taken over only after the loading, so its zero is the moment the strip
        // opens.
        ScopedManualClock clock;
        store->onSubjectBox();
        QVERIFY(store->showThirdLevel());
        QVERIFY(store->panelShown());
        int now = 0;
        if (closeAtMs >= 0) {
            clock.advance(std::chrono::milliseconds(closeAtMs));
            store->onSubjectBox();
            QVERIFY(!store->panelShown());
            // panelShown drops at once on closing, while showThirdLevel holds until the run ends,
            // so the strip stays in place while it fades. Opening again is tried only after that.
            clock.advance(Store::kPanelAnimation);
            QVERIFY(!store->showThirdLevel());
            store->onSubjectBox();
            QVERIFY(store->showThirdLevel());
            now = closeAtMs + int(Store::kPanelAnimation.count());
        }
        // Stops 100 ms short of the timeout. In the second row that is 25200 - 10200 - 100 = 14900
        // ms after the strip was opened again.
        clock.advance(std::chrono::milliseconds(closesAtMs - now - 100));
        QVERIFY(store->showThirdLevel());
        QVERIFY(store->panelShown());
        clock.advance(100ms);
        // Fading out: still up until its run ends.
        QVERIFY(!store->panelShown());
        QVERIFY(store->showThirdLevel());
        clock.advance(Store::kPanelAnimation);
        QVERIFY(!store->showThirdLevel());
        QVERIFY(!store->showSearchBar());
        // The home's own panel is not the store's.
        QVERIFY(!home->showThirdLevel());
    }

    void withNothingOpenTheTimerDoesNothing()
    {
        openOverTheTree();
        ScopedManualClock clock;
        store->attachPanel();
        QSignalSpy fades(store, &Store::panelShownChanged);
        // Arms the timer although neither the strip nor the search field is open. When it runs
        // out, it must end without starting a fade.
        store->resetValues();
        QVERIFY(store->panelTimerArmed());
        clock.advance(Store::kPanelAutoClose + Store::kPanelAnimation);
        QVERIFY(!store->panelTimerArmed());
        QCOMPARE(fades.size(), 0);
        QVERIFY(!store->showThirdLevel());
        QVERIFY(!store->showSearchBar());
    }

    void anEmptySearchClosesTheFieldAndRearmsNothing()
    {
        openOverTheTree();
        ScopedManualClock clock;
        store->onSearchButton();
        QVERIFY(store->showSearchBar());
        // Five seconds pass before the empty search, so that a timer started again would run out
        // at 20 s and could be told from the first one.
        clock.advance(5s);
        auto *search = SearchController::ensure();
        search->setText(QString());
        search->searchFromPanel(true, store->levelPanelObject());
        // At once, without its fade.
        QVERIFY(!store->showSearchBar());
        QVERIFY(store->panelShown());
        // The open's 15 s still run out at 15 s, not at 20.
        clock.advance(9900ms);
        QVERIFY(store->panelTimerArmed());
        clock.advance(100ms);
        QVERIFY(!store->panelTimerArmed());
        // An empty text sends nothing and opens no page, so the router keeps the depth it had.
        QCOMPARE(f.requestsTo("home_search").size(), 0);
        QCOMPARE(Router::instance().depth(), 1); // no search page
    }

    // ---- the level bar and its panel: the chips, a pick, a search ----

    void theChipsAreIgnoredWhileTheHomeReloads_data()
    {
        QTest::addColumn<bool>("secondLevelChip");
        QTest::newRow("third-level chip") << false;
        QTest::newRow("second-level chip") << true;
    }
    void theChipsAreIgnoredWhileTheHomeReloads()
    {
        QFETCH(bool, secondLevelChip);
        openOverTheTree();
        // Puts back the loading state that openOverTheTree() had ended.
        home->setIsLoading(true);
        if (secondLevelChip)
            store->onSecondLevelBox();
        else
            store->onSubjectBox();
        QVERIFY(!store->showThirdLevel());
        QVERIFY(!store->panelTimerArmed());
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // -1 and 0 are the values the temporary indexes have when no sheet is open, so the chip
        // did not start a selection.
        QCOMPARE(home->tempFirstLevelIndex(), -1);
        QCOMPARE(home->tempThirdLevelIndex(), 0);
    }

    void theSecondLevelSheetClosedWithoutAChoicePutsTheLevelsBack()
    {
        openOverTheTree();
        // A position other than 0, so that levels put back can be told from levels merely reset to
        // the first entry.
        home->setThirdLevelIndex(2);
        store->onSecondLevelBox();
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(topDialogChild().value("level").toInt(), 0);
        QVERIFY(topDialogChild().value("fromNotes").toBool());
        // Opening the sheet copies the committed positions into the temporary ones. They are what
        // gets restored if the user leaves without finishing.
        QCOMPARE(QList<int>({home->tempFirstLevelIndex(), home->tempSecondLevelIndex(), home->tempThirdLevelIndex()}),
                 QList<int>({0, 0, 2}));
        // School: two second levels, so nothing is committed yet.
        home->changeLevel(int(Levels::level1), 1, 0, true);
        // The new first level shows in the positions at once, with the lower two back at 0,
        // although the choice is not complete.
        QCOMPARE(positions(), QList<int>({1, 0, 0}));
        // Closing the first sheet after a pick leads on to a second one for the next level, so the
        // count returns to 1 with another dialog on top.
        Overlay::instance().close(topDialog());
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(topDialogChild().value("level").toInt(), 1);
        QVERIFY(topDialogChild().value("fromNotes").toBool());
        Overlay::instance().tapOutside(topDialog());
        // Leaving the second sheet ends the selection: the saved {0, 0, 2} goes back and the
        // temporary index returns to -1.
        QTRY_COMPARE(home->tempFirstLevelIndex(), -1);
        QCOMPARE(positions(), QList<int>({0, 0, 2}));
        QCOMPARE(f.requestsTo("notes/home").size(), 1); // the store's first page only
        QVERIFY(!store->isLoading());
    }

    void aThirdLevelChoiceReloadsTheStore()
    {
        openOverTheTree();
        store->onSubjectBox();
        // The chosen entry changes nothing.
        QVERIFY(!store->onSubjectTap(0));
        QVERIFY(!store->isLoading());
        // A tap returns true only if it changed the subject. The reload starts within the call,
        // and the old courses are gone before the reply arrives.
        QVERIFY(store->onSubjectTap(1));
        QVERIFY(store->isLoading());
        QCOMPARE(store->courses().count(), 0);
        QCOMPARE(constans().subjectData.id.value_or(0), 103);
        // The choice has to reach the disk as well as memory, so it is read back from storage
        // through the stored selection's own reader.
        const auto stored = models::profile::readStoredSelection(f.storage().getFromDisk("subjectData"));
        QVERIFY(stored.ok());
        QCOMPARE(stored.value->id.value_or(0), 103);
        QTRY_VERIFY(!store->isLoading());
        // The first page from open() and one reload. The reload is a first page again, with
        // offset=0 and no choice=courses, which is why it brings packages.
        QCOMPARE(f.requestsTo("notes/home").size(), 2);
        QCOMPARE(f.requestsTo("notes/home").last().toObject().value("query").toString(),
                 "first_category_id=1&second_category_id=101&third_category_id=103&limit=10&offset=0");
        // General Physics: packages, no course.
        QCOMPARE(store->packages().count(), 2);
        QCOMPARE(store->courses().count(), 0);
        // The home follows the new subject too, with a single load of its own.
        QTRY_COMPARE(f.requestsTo("home").size(), 1);
    }

    void aSearchOpensTheSearchPageAndClosesThePanel_data()
    {
        QTest::addColumn<bool>("fromSubmit"); // the keyboard's search action, or the icon
        QTest::newRow("the icon") << false;
        QTest::newRow("the search action") << true;
    }
    void aSearchOpensTheSearchPageAndClosesThePanel()
    {
        QFETCH(bool, fromSubmit);
        openOverTheTree();
        ScopedManualClock clock;
        store->onSubjectBox();
        // Opening the search field replaces the strip; the panel shows one of the two at a time.
        store->onSearchButton();
        QVERIFY(!store->showThirdLevel());
        QVERIFY(store->showSearchBar());
        auto *search = SearchController::ensure();
        // The text holds &, = and #. Unescaped, it would add a second third_category_id to the
        // query and cut off the rest.
        search->setText(QStringLiteral("a&third_category_id=9#x"));
        search->searchFromPanel(fromSubmit, store->levelPanelObject());
        QCOMPARE(Router::instance().current(), QString(routes::search));
        QVERIFY(!store->panelShown());
        // The action drops the field at once; the icon lets it fade.
        QCOMPARE(store->showSearchBar(), !fromSubmit);
        clock.advance(Store::kPanelAnimation);
        QVERIFY(!store->showSearchBar());
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
        // Compared in raw form, because a decoded query would hide whether the text was escaped.
        // The store's own levels follow the key, with 102 unchanged.
        QCOMPARE(f.requestsTo("home_search").first().toObject().value("rawQuery").toString(),
                 "key=a%26third_category_id%3D9%23x&first_category_id=1&second_category_id=101&third_category_id=102");
        // No reload of the catalogue.
        QCOMPARE(f.requestsTo("notes/home").size(), 1);
        QVERIFY(!store->isLoading());
    }
};

// Supplies main() with the application object and event loop that the waiting checks rely on. The
// moc include has to stay in this source, after the class, because a Q_OBJECT class is declared
// here and not in a header.
QTEST_MAIN(TestNotesStore)
#include "tst_notesstore.moc"
