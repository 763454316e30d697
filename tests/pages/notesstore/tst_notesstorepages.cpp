/*
 * Drives the notes store with real mouse and key events against a local test server, then compares
 * what is on screen with the controller's state and the requests the server recorded. Card and
 * dialog tests enter through showStore, which registers a controller itself and shows a host page;
 * page tests enter through open, which pushes the route and picks up the controller registered by
 * it. init signs in and selects the levels for each test, and cleanup takes the page down before
 * the fixture. A scripted reply or another level must be set before the request it is meant for,
 * usually before opening the store.
 */
#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"
#include "student/notesstore/NotesStoreController.h"

#include <QColor>
#include <QQuickItem>
#include <QUrlQuery>
#include <QtTest>

namespace {
// A null thirds leaves the third_categories key out altogether; an empty array is not null and is
// still written.
QJsonObject level(qint64 id, const QString &en, const QString &ar, const QJsonValue &thirds = QJsonValue::Null)
{
    QJsonObject l{{"id", id}, {"name", QJsonObject{{"en", en}, {"ar", ar}}}, {"media", QJsonArray()}};
    if (!thirds.isNull())
        l.insert("third_categories", thirds);
    return l;
}
// University / College of Engineering (1 / 101) with `subjects` subjects from 102 on.
QJsonObject treeWith(int subjects)
{
    // With subjects = 3 the loop gives ids 102, 103 and 104, named Subject 1 to Subject 3, so the
    // first one matches the subject that init() selects.
    QJsonArray thirds;
    for (int i = 0; i < subjects; ++i)
        thirds.append(level(102 + i, QStringLiteral("Subject %1").arg(i + 1), QStringLiteral("مادة %1").arg(i + 1)));
    QJsonObject first = level(1, "University", "الجامعة");
    first.insert("second_categories", QJsonArray{level(101, "College of Engineering", "كلية الهندسة", thirds)});
    return {{"success", true}, {"message", ""}, {"data", QJsonArray{first}}};
}
} // namespace

// The notes store's cards, the details dialog, the has_cart dialog and the
// other-university alert over the store's controller against the stand-in
// (Mathematics 1: packages 601 to 604, courses 7001 to 7023); then the page on
// its route: its loading and loaded states, the sections by what the catalogue
// holds, the pull down and the paging, the bottom bar, the level bar and its
// panel, and the ways in.
class TestNotesStorePages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    // Neither pointer is deleted here. cleanup() nulls both so that no helper reaches a controller
    // of the test before.
    NotesStoreController *store = nullptr;
    HomeController *home = nullptr;

    // Tall enough for the packages and the first four courses.
    void showStore(bool withCourses = true)
    {
        // The first load is over before the page is shown, so the card tests do not meet the
        // loading state.
        store = ControllerRegistry::instance().put(new NotesStoreController);
        QTRY_VERIFY(!store->isLoading());
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_NOTES_STORE_HOST)), QSize(1280, 1560)));
        // A reply without courses needs withCourses = false, or this would wait for a fourth row
        // until it times out.
        if (withCourses)
            QTRY_VERIFY(m_page.item("course3"));
    }
    // Searches below one card only, because the cards repeat the same object names. A missing card
    // gives null, which shown() turns into false and text() into an empty string.
    QQuickItem *in(const QString &card, const char *name) const
    {
        QQuickItem *c = m_page.item(card);
        return c ? PageHarness::item(c, QLatin1String(name)) : nullptr;
    }
    // Goes down in two steps, card to row and row to item, as the rows repeat their names too. The
    // temporary byte array behind constData() lives until the end of the full expression, so the
    // pointer holds during the call.
    QQuickItem *noteIn(const QString &card, int note, const char *name) const
    {
        QQuickItem *row = in(card, QStringLiteral("note%1").arg(note).toLatin1().constData());
        return row ? PageHarness::item(row, QLatin1String(name)) : nullptr;
    }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QString(); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    QQuickItem *pillText(QQuickItem *pill) const { return pill ? PageHarness::item(pill, "chipText") : nullptr; }
    // Joins with a space and an untranslated unit, as the cards print prices. The bottom bar sets
    // the translated unit directly after the number, so its checks do not use this.
    QString kd(const char *amount) const { return QString::fromLatin1(amount) + " KD"; }

    RecordListModel *courses() const { return store ? store->coursesModel() : nullptr; }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // Stricter than the overload for an item: a section collapsed to zero height can still report
    // itself visible, and here it counts as not shown.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible() && i->height() > 0;
    }
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    // The item must exist; unlike text(), this reads it without a null check.
    QColor colour(const char *name) const { return item(name)->property("color").value<QColor>(); }
    // Items so named on screen (a Repeater's items are no object children of their row).
    static int visibleCount(QQuickItem *from, const QString &name)
    {
        // isVisible() is also false below a hidden parent, so rows of a hidden section do not
        // count.
        int n = from->objectName() == name && from->isVisible() ? 1 : 0;
        for (QQuickItem *child : from->childItems())
            n += visibleCount(child, name);
        return n;
    }
    int visibleCount(const char *name) const { return visibleCount(m_page.root(), QLatin1String(name)); }
    bool english() const { return PageHarness::lang() == QLatin1String("en"); }
    // Call it before the store is opened, so that the first request already asks for this subject.
    void levels(qint64 third) { constans().subjectData.id = third; }

    // "/NotesStore" pushed (its binding registers the controller) and its page shown.
    void open(QSize size = QSize(1280, 900))
    {
        // The route comes first because it registers the controller that is looked up further
        // down.
        QVERIFY(Router::instance().toNamed(routes::notesStore));
        QVERIFY(
            m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/NotesStore/NotesStoreScreen.qml")), size));
        store = ControllerRegistry::instance().findOrNull<NotesStoreController>();
        QVERIFY(store);
    }
    void openLoaded(QSize size = QSize(1280, 900))
    {
        open(size);
        // Two flags are awaited: isLoading() belongs to the store's first load, while the model's
        // loading() also covers a refresh and later pages.
        QTRY_VERIFY(!store->isLoading());
        QTRY_VERIFY(!courses()->loading());
    }
    // A pull of the list by the mouse, from near its top.
    void pull(int dy)
    {
        QQuickWindow *w = m_page.view();
        const QRectF list = PageHarness::sceneRect(item("notesStoreList"));
        const QPoint from(int(list.center().x()), int(list.top()) + 30);
        // The drag goes in 20 small steps 10 ms apart, so that the list sees a movement and not
        // one jump. With dy = 200 the moves land 10, 20 and so on up to 200 pixels below the
        // start, and the release is at that same last point.
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 20; ++i)
            QTest::mouseMove(w, from + QPoint(0, dy * i / 20), 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(0, dy), 10);
    }
    // The list scrolled to its end, as far as it reaches now.
    void toTheEnd()
    {
        QQuickItem *list = item("notesStoreList");
        // originY is part of the sum because a list view may move its origin away from 0 when its
        // header or rows change size. With an origin of -100, a content height of 1500 and a
        // height of 800 the end is 600. Content of only 300 would give -600, and qMax then keeps
        // the list at its top, -100.
        const qreal end =
            list->property("originY").toReal() + list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", qMax(list->property("originY").toReal(), end));
    }
    QStringList offsets()
    {
        // One entry for each recorded request, in the order of the record, so a repeated page
        // shows up as a repeated offset.
        QStringList out;
        for (const auto &r : f.requestsTo("notes/home"))
            out << QUrlQuery(r.toObject().value("query").toString()).queryItemValue("offset");
        return out;
    }
    QJsonObject catalogue(const QJsonValue &threshold, const QString &total)
    {
        // has_cart stays 0 because a 1 brings up the cart dialog over the page. The empty courses
        // array is replaced further down, as insert() overwrites an existing key.
        QJsonObject data{{"packages", QJsonArray()},
                         {"courses", QJsonArray()},
                         {"total", total},
                         {"notes_count", 2},
                         {"has_cart", 0}};
        // A null threshold leaves the key out, which is the "no threshold" row of theBottomBar.
        if (!threshold.isNull())
            data.insert("free_shipping_amount", threshold);
        // One course, so that the page has a row.
        data.insert("courses", QJsonArray{QJsonObject{{"id", 7100},
                                                      {"name", QJsonObject{{"en", "Statics"}, {"ar", "الاستاتيكا"}}},
                                                      {"show_in_store", 0},
                                                      {"is_purchased", 0},
                                                      {"in_cart", 0},
                                                      {"notes", QJsonArray()}}});
        return {{"success", true}, {"message", ""}, {"data", data}};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        Constans::instance().setIsLargeScreen(true);
        f.signIn();
        // These ids are the ones treeWith() starts from, so the selection still exists after a
        // test has scripted its own tree.
        constans().sectionData.id = 1;
        constans().unvData.id = 101;
        constans().subjectData.id = 102;
        // The store page works with the home's level lists, so they are fetched before a test
        // opens it. The loading flag is then lowered by hand, since a short subject strip ignores
        // taps while it is up.
        home = ControllerRegistry::instance().put(new HomeController);
        PEXA_AWAIT(home->getSections());
        home->setIsLoading(false);
        Router::instance().setHome(QUrl("qrc:/home.qml"));
    }
    void cleanup()
    {
        // The page goes first, while the controllers its bindings read are still there; the
        // fixture is cleaned up last.
        m_page.reset();
        store = nullptr;
        home = nullptr;
        f.cleanup();
    }

    void courseAndPackageCards()
    {
        showStore();
        QVERIFY(shown(in("course0", "wholeCourseRow")));
        // The three texts belong together: 7.00 less 25% is 7.00 x 0.75 = 5.25, the price on the
        // pill.
        QCOMPARE(text(in("course0", "oldPrice")), kd("7.00"));
        QCOMPARE(text(in("course0", "discountPercent")), "(-25%)");
        QCOMPARE(text(pillText(in("course0", "coursePill"))), kd("5.25"));
        // The first three notes cover the three kinds of pill: priced, free and already bought. A
        // bought one offers no tick.
        QCOMPARE(text(pillText(noteIn("course0", 0, "notePill"))), kd("2.00"));
        QCOMPARE(text(pillText(noteIn("course0", 1, "notePill"))), translate("Free"));
        QCOMPARE(text(pillText(noteIn("course0", 2, "notePill"))), translate("Subscribed"));
        QVERIFY(!shown(noteIn("course0", 2, "noteTick")));
        // Each pill stands in its card between the note's name and its tick, in either direction.
        const QRectF card = PageHarness::sceneRect(m_page.item("course0"));
        for (int note = 0; note < 3; ++note) {
            const QRectF pill = PageHarness::sceneRect(noteIn("course0", note, "notePill"));
            QVERIFY2(card.contains(pill), qPrintable(QString::number(note)));
            QVERIFY2(!pill.intersects(PageHarness::sceneRect(noteIn("course0", note, "noteName"))),
                     qPrintable(QString::number(note)));
            // The third note shows no tick, so there is nothing for its pill to overlap.
            if (QQuickItem *tick = noteIn("course0", note, "noteTick"); shown(tick))
                QVERIFY2(!pill.intersects(PageHarness::sceneRect(tick)), qPrintable(QString::number(note)));
        }
        // 7002 without discount, 7003 bought, 7004 not sold whole.
        QVERIFY(!shown(in("course1", "courseDiscount")));
        QCOMPARE(text(pillText(in("course2", "coursePill"))), translate("Subscribed"));
        QVERIFY(!shown(in("course2", "courseTick")));
        QTRY_VERIFY(m_page.item("course3"));
        QVERIFY(!shown(in("course3", "wholeCourseRow")));
        // Packages: discounted, without price, free, bought.
        QCOMPARE(text(pillText(in("package0", "packagePill"))), kd("15.00"));
        QVERIFY(shown(in("package0", "packageDiscount")));
        QCOMPARE(text(pillText(in("package1", "packagePill"))), kd("10.00"));
        QVERIFY(!shown(in("package1", "packageDiscount")));
        QCOMPARE(text(pillText(in("package2", "packagePill"))), translate("Free"));
        QCOMPARE(text(pillText(in("package3", "packagePill"))), translate("Subscribed"));
        QVERIFY(!shown(in("package3", "packageSelector")));

        // The whole course: its notes ticked pale, and inert.
        m_page.click(in("course0", "courseTick"));
        QTRY_VERIFY(in("course0", "courseTick")->property("ticked").toBool());
        // Ticking the whole course sends a single request, not one for each of its notes.
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 1);
        QTRY_VERIFY(noteIn("course0", 0, "noteTick")->property("pale").toBool());
        QVERIFY(noteIn("course0", 0, "noteTick")->property("ticked").toBool());
        // The count is taken before the tap and compared after a short wait, so that a request
        // wrongly sent would have time to arrive.
        const int adds = f.requestsTo("cart/add").size();
        m_page.click(noteIn("course0", 0, "noteTick"));
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("cart/add").size(), adds);
        // A single note and a package selector.
        m_page.click(noteIn("course1", 0, "noteTick"));
        QTRY_VERIFY(noteIn("course1", 0, "noteTick")->property("ticked").toBool());
        // Pale marks a note covered by its whole course; one picked by itself is ticked in full.
        QVERIFY(!noteIn("course1", 0, "noteTick")->property("pale").toBool());
        m_page.click(in("package1", "packageSelector"));
        QTRY_VERIFY(in("package1", "packageSelector")->property("on").toBool());
        m_page.verifyNamedControls();
        m_page.shot("notesstore-cards");
    }

    void theDetailsDialog()
    {
        showStore();
        m_page.click(in("package0", "openNotesPackage"));
        QTRY_VERIFY(m_page.item("noteDetailsDialog"));
        QVERIFY(shown(m_page.item("imagesSlider")));
        QCOMPARE(m_page.item("imagesSlider")->property("currentIndex").toInt(), 0);
        const QString description = text(m_page.item("packageDescription"));
        QVERIFY(description.contains("https://example.com/notes"));
        QCOMPARE(m_page.item("detailsCart")->property("label").toString(), translate("Add To Cart"));
        m_page.verifyNamedControls();
        m_page.shot("notesstore-details");
        // The store's callback: the package goes in and the dialog closes.
        m_page.click(m_page.item("detailsCart"));
        // Waits for the dialog to go before looking at the card behind it, whose selector must now
        // be on.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QTRY_VERIFY(in("package0", "packageSelector")->property("on").toBool());
        QVERIFY(!Overlay::instance().loading());

        // A package without pictures: no slider; a bought one's button does nothing.
        m_page.click(in("package3", "openNotesPackage"));
        QTRY_VERIFY(m_page.item("noteDetailsDialog"));
        QVERIFY(!shown(m_page.item("imagesSlider")));
        // The button of a bought package is only dimmed and can still be clicked, so the test
        // clicks it and counts the requests.
        QCOMPARE(m_page.item("detailsCart")->opacity(), 0.4);
        const int adds = f.requestsTo("cart/add").size();
        m_page.click(m_page.item("detailsCart"));
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("cart/add").size(), adds);
        // A free tap on the card (by its name) closes it.
        m_page.click(PageHarness::sceneRect(m_page.item("noteDetailsDialog")).topLeft().toPoint() + QPoint(12, 12));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
    }

    void theHasCartDialog()
    {
        // Scripted before the store exists, as its first reply carries the flag that raises the
        // dialog. That reply lists no courses, hence showStore(false).
        QVERIFY(f.script("notes/home", QJsonObject{{"success", true}, {"data", QJsonObject{{"has_cart", 1}}}}));
        showStore(false);
        QTRY_VERIFY(m_page.item("deleteCartConfirmation"));
        QCOMPARE(text(m_page.item("secondButton")), translate("Go To Cart"));
        m_page.verifyNamedControls();
        m_page.shot("notesstore-hascart");
        // Escape and a tap beside it leave it up.
        m_page.press(Qt::Key_Escape);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
    }

    void theOtherUniversityAlert()
    {
        showStore();
        // 70041, the first note of 7004, is another university's.
        m_page.click(noteIn("course3", 0, "noteTick"));
        QTRY_VERIFY(m_page.item("otherUniversityAlert"));
        // The tick must not run ahead of the answer: it stays off while the alert is up and comes
        // on only after the cart has been cleared and the note added.
        QVERIFY(!noteIn("course3", 0, "noteTick")->property("ticked").toBool());
        m_page.verifyNamedControls();
        m_page.shot("notesstore-alert");
        m_page.settle();
        m_page.click(m_page.item("clearCartThenAdd"));
        // Two requests in all: the one from the first tap and the repeat after the clearing.
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 2);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QTRY_VERIFY(noteIn("course3", 0, "noteTick")->property("ticked").toBool());
    }

    // ---- the page ----

    void loadingThenLoaded()
    {
        // The first page held back a while: the page shows its placeholders meanwhile.
        QVERIFY(f.server.script(QJsonObject{{"path", "notes/home"}, {"own_reply", true}, {"delay_ms", 4000}}));
        // Uses open() and not openLoaded(), which would wait until the state under test is over.
        open();
        QVERIFY(store->isLoading());
        QVERIFY(shown("notesPackagesTitle"));
        QCOMPARE(visibleCount("notesPackageLoading"), 2);
        QCOMPARE(visibleCount("notesCourseLoading"), 3);
        QVERIFY(shown("coursesDivider"));
        QVERIFY(!item("coursesHeading")->isVisible()); // a blank header
        QVERIFY(!item("notesStoreBottomBar")->isVisible());
        // Zero height as well as hidden, so that the bar takes no room while the page loads.
        QCOMPARE(item("notesStoreBottomBar")->height(), 0.0);
        QCOMPARE(text("notesStoreTitle"), translate("notesStore"));
        m_page.shot("notesstore-loading");

        // The limit has to exceed the 4 s by which the reply is held back.
        QTRY_VERIFY_WITH_TIMEOUT(!store->isLoading(), 10000);
        QTRY_VERIFY(item("course0"));
        QCOMPARE(visibleCount("notesPackageLoading"), 0);
        QCOMPARE(visibleCount("notesCourseLoading"), 0);
        QVERIFY(shown("package3"));
        QVERIFY(shown("coursesHeading"));
        // The grown header leaves the list at its top: the title is on screen.
        QQuickItem *list = item("notesStoreList");
        // Polled, because the header grows when the packages arrive and the list's origin can move
        // with it.
        QTRY_COMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
        QCOMPARE(text("selectedCounter"), "0 " + translate("selected"));
        QVERIFY(shown("notesStoreBottomBar"));
        QVERIFY(text("freeShippingThreshold").contains("20.000" + translate("KD")));
        m_page.settle(); // rows still being made are not yet named
        m_page.verifyNamedControls();
        m_page.shot("notesstore-loaded");
    }

    void theSectionsFollowTheCatalogue_data()
    {
        QTest::addColumn<qint64>("subject");
        QTest::addColumn<bool>("packages");
        QTest::addColumn<bool>("courses");
        // The casts matter: a value's type must be exactly that of its column, and a plain int is
        // not a qint64.
        QTest::newRow("packages, no course") << qint64(103) << true << false;
        QTest::newRow("nothing") << qint64(104) << false << false;
        QTest::newRow("courses, no package") << qint64(106) << false << true;
    }
    void theSectionsFollowTheCatalogue()
    {
        QFETCH(qint64, subject);
        QFETCH(bool, packages);
        QFETCH(bool, courses);
        levels(subject);
        openLoaded();
        QCOMPARE(shown("notesPackagesSection"), packages);
        QCOMPARE(shown("notesPackagesTitle"), packages);
        QCOMPARE(shown("notesCoursesSection"), courses);
        QCOMPARE(shown("coursesDivider"), courses);
        // The counter of selected notes goes with the courses, while the bottom bar below stays
        // even for an empty catalogue.
        QCOMPARE(shown("selectedCounter"), courses);
        if (courses)
            QTRY_VERIFY(item("course0")); // rows are made on the list's next layout
        else
            QVERIFY(!item("course0"));
        QVERIFY(shown("notesStoreBottomBar"));
    }

    void aPullDownLoadsFromTheFirstPageAgain()
    {
        openLoaded();
        QCOMPARE(store->pageNumber(), 1);
        // The refresh's page held back: both sections are gone meanwhile.
        QVERIFY(f.server.script(QJsonObject{{"path", "notes/home"}, {"own_reply", true}, {"delay_ms", 1500}}));
        // The distance follows the shell's width: a width of 1280 gives int(51.2) = 51, times 4 is
        // 204 pixels.
        pull(int(AppShell::instance().width() / 25) * 4);
        QTRY_COMPARE(f.requestsTo("notes/home").size(), 2);
        // A refresh raises only the model's flag. The store's own isLoading() stays down, and the
        // page number drops to 0 until the new first page is in.
        QVERIFY(courses()->loading());
        QVERIFY(!store->isLoading());
        QCOMPARE(store->pageNumber(), 0);
        QVERIFY(!shown("notesPackagesSection"));
        QVERIFY(!shown("notesCoursesSection"));
        QVERIFY(item("pullRefreshIndicator")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!courses()->loading(), 10000);
        QCOMPARE(offsets(), QStringList({"0", "0"}));
        QTRY_VERIFY(shown("package0"));
        QVERIFY(shown("notesCoursesSection"));
        // Ten is one page: the refreshed rows replace the old ones and are not added to them.
        QCOMPARE(store->courses().count(), 10);
        QCOMPARE(store->pageNumber(), 1);
        QTRY_VERIFY(!item("pullRefreshIndicator")->isVisible());
    }

    void scrollingToTheEndAsksForTheNextPages()
    {
        // In the polls below the comma operator scrolls again before each check, and the extra
        // parentheses keep the comma inside one macro argument. The 23 courses come as 10, 10 and
        // 3, and the footer for the end appears after the short page.
        openLoaded();
        // Scrolled again while the rows come: the list reaches further as it makes them.
        QTRY_VERIFY((toTheEnd(), store->courses().count() == 20));
        QTRY_VERIFY(!courses()->loading());
        QTRY_VERIFY((toTheEnd(), store->courses().count() == 23));
        QTRY_VERIFY(!courses()->loading());
        QTRY_VERIFY((toTheEnd(), shown("noMoreCourses")));
        // The offset counts pages, not rows: the second request sends 1, although ten rows are
        // already there.
        QCOMPARE(offsets(), QStringList({"0", "1", "2"}));
        // After the last page nothing more is asked for.
        toTheEnd();
        QTest::qWait(200);
        QCOMPARE(f.requestsTo("notes/home").size(), 3);
        QVERIFY(!item("moreCourses")->isVisible());
    }

    void aFailedPageShowsTheRetryFooter()
    {
        // The first page loads normally; the error is scripted afterwards, so it meets the request
        // for the second page.
        openLoaded();
        QVERIFY(f.script("notes/home", QJsonObject{{"success", false}, {"message", ""}}, 500));
        QTRY_VERIFY((toTheEnd(), shown("coursesFailed")));
        QVERIFY(!item("moreCourses")->isVisible());
        // A failed page leaves the rows already loaded in place.
        QCOMPARE(store->courses().count(), 10);
        m_page.settle(); // rows still being made are not yet named
        m_page.verifyNamedControls();
        // The footer grew: the end again, so that the retry is on screen.
        toTheEnd();
        // One pixel is allowed for rounding in the scene coordinates.
        QVERIFY(PageHarness::sceneRect(item("coursesFailed")).bottom()
                <= PageHarness::sceneRect(item("notesStoreList")).bottom() + 1);
        m_page.shot("notesstore-failed-page");
        m_page.click(PageHarness::item(item("coursesFailed"), "failureRetry"));
        QTRY_COMPARE(store->courses().count(), 20);
        QTRY_VERIFY(!item("coursesFailed")->isVisible());
        // The retry asks for offset 1 again, as a failure does not move the page number on.
        QCOMPARE(offsets(), QStringList({"0", "1", "1"}));
    }

    void theBottomBar_data()
    {
        // The column holds a QJsonValue so that a row can carry a string or no value at all.
        QTest::addColumn<QJsonValue>("threshold");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("shot");
        // share is total / threshold, capped at 1: 10 / 20 gives 0.5, while 25.5 / 20 = 1.275 is
        // shown as 1. It is 0 when the threshold is absent or cannot be read as a number.
        QTest::newRow("nothing yet") << QJsonValue("20.000") << "0" << false << 0.0 << "";
        QTest::newRow("half way") << QJsonValue("20.000") << "10.000" << false << 0.5 << "notesstore-bar-below";
        QTest::newRow("equal") << QJsonValue("20.000") << "20.000" << true << 1.0 << "notesstore-bar-reached";
        QTest::newRow("above") << QJsonValue("20.000") << "25.500" << true << 1.0 << "";
        QTest::newRow("no threshold") << QJsonValue() << "5.000" << false << 0.0 << "";
        QTest::newRow("a threshold that is no number") << QJsonValue("free") << "5.000" << false << 0.0 << "";
    }
    void theBottomBar()
    {
        QFETCH(QJsonValue, threshold);
        QFETCH(QString, total);
        QFETCH(bool, reached);
        QFETCH(double, share);
        QFETCH(QString, shot);
        QVERIFY(f.script("notes/home", catalogue(threshold, total)));
        openLoaded();
        // A total equal to the threshold already counts as reached, so "equal" and "above" share
        // the second colour.
        const QColor expected(reached ? "#27AE60" : "#F88B25");
        QCOMPARE(colour("freeShippingThreshold"), expected);
        QCOMPARE(colour("freeShippingFill"), expected);
        // The label is empty only when no threshold was sent. The text "free" is printed as it
        // came, though it fills none of the bar.
        QCOMPARE(text("freeShippingThreshold").isEmpty(), threshold.isNull());
        if (threshold.isString())
            QVERIFY(text("freeShippingThreshold").contains(threshold.toString() + translate("KD")));
        QVERIFY(text("totalPrice").contains(total + translate("KD")));
        QCOMPARE(colour("freeShippingTrack"), QColor("#E9E9EC"));
        QQuickItem *track = item("freeShippingTrack");
        QQuickItem *fill = item("freeShippingFill");
        // Polled, since the width may still be settling, and rounded, since half a track need not
        // be a whole number of pixels.
        QTRY_COMPARE(qRound(fill->width()), qRound(track->width() * share));
        if (share > 0) {
            const QRectF t = PageHarness::sceneRect(track), b = PageHarness::sceneRect(fill);
            // From the left in English, from the right in Arabic.
            if (english())
                QCOMPARE(qRound(b.left()), qRound(t.left()));
            else
                QCOMPARE(qRound(b.right()), qRound(t.right()));
        }
        // Beside the threshold on a large screen.
        const QRectF label = PageHarness::sceneRect(item("freeShippingThreshold"));
        const QRectF bar = PageHarness::sceneRect(item("freeShippingProgress"));
        // Overlapping vertical ranges mean the two stand on one row; the narrow layout is checked
        // for the opposite.
        QVERIFY(bar.top() < label.bottom() && bar.bottom() > label.top());
        if (!shot.isEmpty())
            m_page.shot(shot);
        // The submit is always there.
        QVERIFY(shown("submitNotes"));
        QVERIFY(item("submitNotes")->isEnabled());
    }

    void aNarrowWindowPutsTheBarUnderTheThreshold()
    {
        // Overrides the value from init() before the page is made. The layout test needs both this
        // flag and the narrow window.
        Constans::instance().setIsLargeScreen(false);
        openLoaded(QSize(480, 900));
        QTRY_VERIFY(item("course0"));
        const QRectF label = PageHarness::sceneRect(item("freeShippingThreshold"));
        const QRectF bar = PageHarness::sceneRect(item("freeShippingProgress"));
        QVERIFY(bar.top() >= label.bottom());
        // With a row to itself the bar is wider than the label above it.
        QVERIFY(bar.width() > label.width());
        m_page.settle(); // rows still being made are not yet named
        m_page.verifyNamedControls();
        m_page.shot("notesstore-narrow");
    }

    void theThirdLevelChip_data()
    {
        QTest::addColumn<int>("subjects");
        // The three counts pick the three behaviours: one subject has nothing to choose, three
        // make a fixed strip, and five make a scrolling row, which starts above three.
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("five") << 5;
    }
    void theThirdLevelChip()
    {
        QFETCH(int, subjects);
        QVERIFY(f.script("sections", treeWith(subjects)));
        // init() has already fetched the usual tree, so the sections are fetched again to take in
        // the scripted one.
        PEXA_AWAIT(home->getSections());
        home->setThirdLevelIndex(0);
        openLoaded();
        QQuickItem *chip = item("subjectBox");
        QCOMPARE(chip->property("showIcon").toBool(), subjects > 1);
        // 7 is an index that none of these trees has. Finding 0 after the click proves that the
        // chip copied the current index over it, even where no panel opens.
        home->setTempThirdLevelIndex(7);
        m_page.click(chip);
        QCOMPARE(home->tempThirdLevelIndex(), 0);
        QCOMPARE(store->showThirdLevel(), subjects > 1);
        if (subjects == 1) {
            QVERIFY(!shown("notesLevelPanel"));
            return;
        }
        QTRY_VERIFY(shown("notesLevelPanel"));
        QCOMPARE(chip->property("title").toString(), translate("Pick Major"));
        QCOMPARE(item("subjectList")->property("count").toInt(), subjects);
        QCOMPARE(item("subjectList")->property("interactive").toBool(), subjects > 3);
        if (subjects == 3) {
            m_page.settle(); // rows still being made are not yet named
            m_page.verifyNamedControls();
            m_page.shot("notesstore-strip");
            // The current entry does nothing; a short strip waits while the home reloads.
            m_page.click(item("subject0"));
            // The flag is raised only after the tap on the current entry, so the two taps test
            // separate reasons for doing nothing.
            home->setIsLoading(true);
            m_page.click(item("subject1"));
            QVERIFY(!store->isLoading());
            QCOMPARE(f.requestsTo("notes/home").size(), 1);
            return;
        }
        // A scrolling row's taps count even while the home reloads.
        m_page.settle();
        home->setIsLoading(true);
        // The spy is set up before the tap, or it could miss the first change. Two signals are
        // expected, loading going up and coming down again.
        QSignalSpy loading(store, &NotesStoreController::isLoadingChanged);
        m_page.click(item("subject1"));
        QTRY_COMPARE(constans().subjectData.id.value_or(0), 103);
        // The store's loading state came up, and went once the first page came.
        QTRY_COMPARE(loading.size(), 2);
        QVERIFY(!store->isLoading());
        // subject1 is the second entry, id 102 + 1 = 103. The request also starts from offset 0
        // again, as it is another subject's list.
        QCOMPARE(f.requestsTo("notes/home").last().toObject().value("query").toString(),
                 "first_category_id=1&second_category_id=101&third_category_id=103&limit=10&offset=0");
    }

    void theSearchField()
    {
        openLoaded();
        m_page.click(item("searchButton"));
        QTRY_VERIFY(item("panelSearchField") && item("panelSearchField")->isVisible());
        QCOMPARE(item("searchButton")->property("text").toString(), translate("Close"));
        QCOMPARE(item("panelSearchField")->property("placeholderText").toString(), translate("Search ..."));
        m_page.settle(); // rows still being made are not yet named
        m_page.verifyNamedControls();
        m_page.shot("notesstore-search");
        m_page.type(QStringLiteral("Calculus"));
        m_page.press(Qt::Key_Return);
        QTRY_COMPARE(Router::instance().current(), QString(routes::search));
        // Submitting the search also closes the bar, so it is not left open on the store beneath
        // the search route.
        QVERIFY(!store->showSearchBar());
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
        // The raw query is compared so that the order counts as well: key has to be the first
        // parameter.
        QVERIFY(
            f.requestsTo("home_search").first().toObject().value("rawQuery").toString().startsWith("key=Calculus&"));
        // Still the one request from opening the page: a search does not reload the store's own
        // list.
        QCOMPARE(f.requestsTo("notes/home").size(), 1);
    }

    // A student ticks a note, submits, finds it in the cart, and comes back by the cart's entry.
    void fromTheStoreToTheCartAndBack()
    {
        openLoaded();
        // The row and its note are looked up on each poll, and the && keeps the inner lookup from
        // running before the row exists.
        QTRY_VERIFY(item("course0") && PageHarness::item(item("course0"), "note0"));
        QQuickItem *tick = PageHarness::item(PageHarness::item(item("course0"), "note0"), "noteTick");
        QVERIFY(tick);
        m_page.click(tick);
        QTRY_COMPARE(store->selectedNotes(), 1);
        m_page.click(item("submitNotes"));
        // Waits for the submit to take effect before leaving the store, so that the cart page
        // finds something to show.
        QTRY_COMPARE(store->hasCart(), 1);
        QTRY_VERIFY(constans().cartCount() > 0);
        // The harness does not follow the router by itself: toNamed() changes the route stack, and
        // showPage() then loads the matching QML.
        QVERIFY(Router::instance().toNamed(routes::cart));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Cart/Cart.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(item("addMoreNotes") && item("addMoreNotes")->isVisible(), 15000);
        m_page.click(item("addMoreNotes"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::notesStore));
        // mid(1) drops the home route at the bottom. The store is listed twice because the cart's
        // entry pushes a new one and does not return to the first.
        QCOMPARE(Router::instance().names().mid(1),
                 QStringList({QString(routes::notesStore), QString(routes::cart), QString(routes::notesStore)}));
    }

    void theHomesButtonOpensTheStore()
    {
        // Enters by the controller's own method, so the test checks the route it picks and not one
        // pushed by hand.
        home->openNotesStore();
        QCOMPARE(Router::instance().current(), QString(routes::notesStore));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/NotesStore/NotesStoreScreen.qml"))));
        store = ControllerRegistry::instance().findOrNull<NotesStoreController>();
        QTRY_VERIFY(store && !store->isLoading());
        m_page.click(item("notesStoreBack"));
        // Depth 1 is the home route alone, so the back button has popped the store and put nothing
        // in its place.
        QCOMPARE(Router::instance().depth(), 1);
        // The home reloads without its loading state.
        QTRY_COMPARE(f.requestsTo("home").size(), 1);
    }
};

QTEST_MAIN(TestNotesStorePages)
#include "tst_notesstorepages.moc"
