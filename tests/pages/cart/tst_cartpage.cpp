#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "account/MyDrawerController.h"
#include "student/cart/CartController.h"
#include "student/cart/CartPageState.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QQuickItem>
#include <QtTest>

// The cart's feedback views and the cart page on the stand-in, in the
// language of PEXA_TEST_LANG.
class TestCartPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Shared by the tests and reset in cleanup(), so each test has to show its own page before it
    // looks up an item.
    PageHarness m_page;
    // Read again in init() for each test row. Tests compare against it through english(), and
    // translate() is expected to answer in the same language.
    QString m_lang;
    // The pointer that put() returned in init(). It is nulled in cleanup() so that nothing carries
    // over to the next row, and threeStates() has to set it again after it clears the registry.
    HomeController *home = nullptr;

    // The dialog's child is centred once loaded: let it take its place.
    static void settle() { QTest::qWait(100); }
    bool english() const { return m_lang == QLatin1String("en"); }
    // With no argument this shows the harness's default page, which is enough for bars and
    // dialogs. With a QML snippet such as "Cart {}" the cart module's name is passed along, so
    // that the type can be found.
    bool show(const QByteArray &page = {})
    {
        return page.isEmpty() ? m_page.showPage() : m_page.showPage({"Pexa.Student.Cart"}, page);
    }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // False for an item that does not exist as well as for one that is hidden. A check with
    // !shown() therefore holds whether the view was never created or was merely made invisible.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // A missing item gives an empty string here, not an error, so a comparison with a non-empty
    // text also proves that the item exists.
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    CartController *cart() const { return ControllerRegistry::instance().find<CartController>(); }
    // The state object is looked up beneath the "cartPage" item, so this is null until the page
    // has been shown; openCart() checks that before a test uses it.
    CartPageState *pageState() const
    {
        QQuickItem *page = item("cartPage");
        return page ? page->findChild<CartPageState *>() : nullptr;
    }
    // "/Cart" on the stack (its binding registers the controller) and its page shown.
    void openCart(const QString &token = QStringLiteral("demo-cart-token"))
    {
        // An empty token skips the sign-in and leaves a visitor, which is how tests get an empty
        // cart. The default token opens the filled one.
        if (!token.isEmpty()) {
            f.signIn(token);
        }
        QVERIFY(Router::instance().toNamed("/Cart"));
        QVERIFY(show("Cart {}"));
        QVERIFY(pageState());
        // The plan's loading flag can still be false before its request has started, so this wait
        // alone could end too early. The next two lines therefore wait until the request is in the
        // log, and then for the flag to drop again.
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->cartLoading() && !cart()->installmentLoading(), 10000);
        QTRY_VERIFY(f.requestsTo("installments").size() > 0);
        QTRY_VERIFY(!cart()->installmentLoading());
        QTest::qWait(50);
    }
    // Walks the request log from oldest to newest and keeps the last cart/add or cart/remove,
    // giving its JSON body with the path added under "path". An empty object means that no change
    // was sent, so callers can poll on isEmpty().
    QJsonObject lastChange() const
    {
        QJsonObject last;
        qint64 at = -1;
        // Inside this const method f is const too, and the cast lifts that for the call to
        // requests(); the log is only read here.
        const QJsonArray all = const_cast<StandInFixture &>(f).server.requests();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QString path = all[i].toObject().value("path").toString();
            if (path == "cart/add" || path == "cart/remove") {
                at = i;
                last = QJsonDocument::fromJson(all[i].toObject().value("body").toString().toUtf8()).object();
                // Puts the endpoint next to the body's own fields, so one object answers both
                // questions: for example type "GoldenAttendance", id 32 and path "cart/add".
                last.insert("path", path);
            }
        }
        Q_UNUSED(at);
        return last;
    }
    // Raises the toast directly, without adding anything on the server. It returns once the toast
    // item exists, which can be before its buttons are visible, so tests poll for those before
    // they click.
    void toast(const QVariantMap &props)
    {
        Overlay::instance().showAddToCartSnackBar(QUrl("qrc:/qt/qml/Pexa/Student/Home/AddToCartToast.qml"), props);
        QTRY_VERIFY(item("addToCartToast"));
    }

private Q_SLOTS:
    // The server outlives the single tests; what a test changes is set up and undone in init() and
    // cleanup().
    void initTestCase() { QVERIFY(f.startServer()); }

    // Runs before every data row, not just once per test function. The cart controller is not put
    // here, because navigating to "/Cart" registers it.
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        // The store has to hold the language before the shell announces the change, since whoever
        // reacts to the notice reads the store.
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        // The home route has an empty name, which is why the expected stacks in the tests begin
        // with "".
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        home = ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new CourseController);
        ControllerRegistry::instance().put(new MyDrawerController);
        // totalLineAndDiscount() relies on this start value: the discount line is hidden until the
        // flag turns true.
        constans().setIsLive(false);
    }

    // The page goes first, so its items are gone before the fixture beneath them is cleaned up.
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
        home = nullptr;
    }

    // ---- Feedback views ----

    void toastTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showRemove");
        // Each row carries both texts and a run compares just the one for its language, so a new
        // row needs both filled in.
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::newRow("named") << "Physics" << true << "Physics Item has been added to cart"
                               << "تمت إضافة Physics إلى السلة";
        // Without a name the English text drops the name together with the space after it. The
        // Arabic text keeps the spaces on both sides of the gap, so the double space in the
        // expected string is intended.
        QTest::newRow("no name") << "" << true << "Item has been added to cart"
                                 << "تمت إضافة  إلى السلة";
        // The notes store's commit: "items", no remove.
        QTest::newRow("notes store") << "items" << false << "items Item has been added to cart"
                                     << "تمت إضافة items إلى السلة";
    }
    void toastTexts()
    {
        QFETCH(QString, name);
        QFETCH(bool, showRemove);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        // "items" in the row is a marker. The real name depends on the running language, which is
        // not set when the data table is built, so the name and both expected texts are made here.
        if (name == "items") { // the store passes the key translated
            name = translate("items");
            en = name.isEmpty() ? "Item has been added to cart" : name + " Item has been added to cart";
            ar = "تمت إضافة " + name + " إلى السلة";
        }
        QVERIFY(show());
        // The notes store row has no single item to take back, so it passes id 0 along with
        // showRemove false; the other rows use course 31.
        toast({{"itemId", showRemove ? 31 : 0}, {"itemType", 1}, {"name", name}, {"showRemove", showRemove}});
        QTRY_VERIFY(shown("toastGoToCart"));
        QCOMPARE(text("toastMessage"), english() ? en : ar);
        QCOMPARE(shown("toastRemove"), showRemove);
        m_page.verifyNamedControls();
        // At the end of the top line in the reading direction.
        const QRectF card = PageHarness::sceneRect(item("toastCard"));
        // In English the card's right edge must lie beyond 1280 - 60 = 1220, and in Arabic its
        // left edge must lie before 60, so a card that fails to mirror fails in one of the
        // languages.
        QVERIFY(english() ? card.right() > 1280 - 60 : card.left() < 60);
        if (QTest::currentDataTag() == QLatin1String("named")) {
            m_page.shot("cart_toast");
        }
    }

    void goToCartReplacesOrPushes_data()
    {
        QTest::addColumn<bool>("fromCourse");
        QTest::addColumn<QStringList>("stack");
        // Coming from a course page, the cart takes that page's place and the stack stays two
        // deep. From anywhere else the old page is kept beneath the cart, which makes three.
        QTest::newRow("from a course page") << true << QStringList{"", "/Cart"};
        QTest::newRow("from elsewhere") << false << QStringList{"", "/home", "/Cart"};
    }
    void goToCartReplacesOrPushes()
    {
        QFETCH(bool, fromCourse);
        QFETCH(QStringList, stack);
        Router::instance().toNamed(fromCourse ? "/CourseDetails" : "/home");
        QVERIFY(show());
        toast({{"itemId", 31}, {"itemType", 1}, {"name", "Physics"}, {"fromCourse", fromCourse}});
        // A second bar waits behind the toast, so the last check also covers the queue and not
        // just the bar on screen.
        Overlay::instance().showSnackBar("queued behind the toast");
        QTRY_VERIFY(shown("toastGoToCart"));
        m_page.click(item("toastGoToCart"));
        QCOMPARE(Router::instance().names(), stack);
        QVERIFY(!Overlay::instance().barPending()); // every bar, the queued one too
    }

    // The course is first put in the cart for real, so the remove request has something to act on.
    // Bars raised by that add are closed before the test's own toast is shown, so that the click
    // lands on the toast with the known properties.
    void toastRemoveSendsTheMarks()
    {
        f.signIn();
        QVERIFY(PEXA_AWAIT(home->addToCartNew(31, 1, home, "Physics", {})));
        QVERIFY(show());
        Overlay::instance().closeAllBars();
        toast({{"itemId", 31}, {"itemType", 1}, {"name", "Physics"}, {"fromCourse", true}});
        QTRY_VERIFY(shown("toastRemove"));
        QTest::qWait(1100); // slid in
        m_page.click(item("toastRemove"));
        QTRY_COMPARE(f.requestsTo("cart/remove").size(), 1);
        // itemType 1 goes over the wire as the word "Course", and the id is the toast's itemId.
        QCOMPARE(f.lastBody("cart/remove").value("type").toString(), "Course");
        QCOMPARE(f.lastBody("cart/remove").value("id").toInt(), 31);
    }

    // The back step with a bar waiting closes only that bar.
    void backStepWithAQueuedBar()
    {
        Router::instance().toNamed("/home");
        QVERIFY(show());
        // With this dialog open, a back step has three things it could take away: the bar, the
        // dialog or the page. The checks below show that it takes the bar and leaves the others.
        Overlay::instance().openDialog("WindowsDialog",
                                       {{"child", "HelpBottomSheet"}, {"childProperties", QVariantMap{{"body", "x"}}}});
        toast({{"itemId", 31}, {"itemType", 1}, {"name", "Physics"}});
        Overlay::instance().showSnackBar("second");
        QCOMPARE(int(Overlay::instance().backStep()), int(Overlay::Step::Bar));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The home route plus "/home" make two, so no page was popped.
        QCOMPARE(Router::instance().depth(), 2);
        // At this moment no bar is on screen, yet the second one is still counted as queued: the
        // back step neither drops it nor shows it at once.
        QVERIFY(!Overlay::instance().barVisible());
        QCOMPARE(Overlay::instance().queuedBars(), 1);
    }

    void otherUniversityAlert()
    {
        f.signIn();
        Router::instance().toNamed("/home");
        QVERIFY(show());
        QVERIFY(PEXA_AWAIT(home->addToCartNew(31, 1, home, "Physics", {})));
        Overlay::instance().closeAllBars();
        // Course 41 clashes with course 31, which is already in the cart. The awaited add gives
        // false, and the alert asks what to do.
        QVERIFY(!PEXA_AWAIT(home->addToCartNew(41, 1, home, "Chemistry", {})));
        QTRY_VERIFY(shown("otherUniversityAlert"));
        settle();
        m_page.verifyNamedControls();
        m_page.shot("cart_alert");

        // Counted before the click, because course/41 may have been asked for already; the test
        // looks for exactly one request more.
        const int details = f.requestsTo("course/41").size();
        m_page.click(item("clearCartThenAdd"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        // The flag that separates the repeated add from the refused one. The dialog count reached
        // 0 first, so the last cart/add in the log is the repeat.
        QCOMPARE(f.lastBody("cart/add").value("ignore_semester_diff").toInt(), 1);
        QTRY_COMPARE(f.requestsTo("course/41").size(), details + 1);
        // Its back steps closed the toast it showed; the page under the alert stays.
        QVERIFY(!Overlay::instance().barPending());
        QCOMPARE(Router::instance().names(), (QStringList{"", "/home"}));
    }

    // The counterpart of otherUniversityAlert(): when the repeated add is refused as well, the
    // alert must stay open until the user cancels it.
    void refusedReAddKeepsTheAlert()
    {
        f.signIn();
        QVERIFY(show());
        QVERIFY(PEXA_AWAIT(home->addToCartNew(31, 1, home, "Physics", {})));
        QVERIFY(!PEXA_AWAIT(home->addToCartNew(41, 1, home, "Chemistry", {})));
        QTRY_VERIFY(shown("otherUniversityAlert"));
        settle();
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "refused"}}));
        const int details = f.requestsTo("course/41").size();
        m_page.click(item("clearCartThenAdd"));
        QTRY_COMPARE(f.requestsTo("course/41").size(), details + 1); // reloaded all the same
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        m_page.click(item("cancelAlert"));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    // With clearAndAddNotes set, the button reports an action to whoever opened the dialog and
    // sends no cart/add itself.
    void alertWithTheNotesStoresAction()
    {
        QVERIFY(show());
        QString heard;
        Overlay::instance().openDialog(
            DialogRequest{"WindowsDialog",
                          {{"childSource", "qrc:/qt/qml/Pexa/Student/Home/AlertToAddCartBottomSheet"},
                           {"childProperties", QVariantMap{{"itemName", ""}, {"clearAndAddNotes", true}}}},
                          false,
                          [&heard](int, const QString &action) { heard = action; }});
        QTRY_VERIFY(shown("clearCartThenAdd"));
        settle();
        m_page.click(item("clearCartThenAdd"));
        QCOMPARE(heard, "clearAndAddNotes");
        QCOMPARE(f.requestsTo("cart/add").size(), 0);
    }

    void helpCard_data()
    {
        // Three cases and not two: false, true, and an invalid QVariant that means the property is
        // not passed at all.
        QTest::addColumn<QVariant>("content");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<bool>("secondParagraph");
        // Every row passes the same title, but it is shown only where content is explicitly false.
        // Both true and a missing mark hide it.
        QTest::newRow("plain with title") << QVariant(false) << "Plain help" << true << false;
        QTest::newRow("formatted") << QVariant(true) << "<b>Formatted</b>" << false << false;
        QTest::newRow("no mark, title given") << QVariant() << "Text" << false << false;
        // The golden text is the one body that brings the second paragraph; the plain attendance
        // text, with the same content mark, does not.
        QTest::newRow("golden") << QVariant(true) << "goldenHelpInfoAttend" << false << true;
        QTest::newRow("plain attendance") << QVariant(true) << "helpInfoAttend" << false << false;
    }
    void helpCard()
    {
        QFETCH(QVariant, content);
        QFETCH(QString, body);
        QFETCH(bool, titleShown);
        QFETCH(bool, secondParagraph);
        // Bodies ending in "InfoAttend" are translation keys, so the card receives the text in the
        // running language. The other rows pass their body as it stands.
        if (body.endsWith("InfoAttend"))
            body = translate(body);
        QVERIFY(show());
        QVariantMap props{{"title", "A title"}, {"body", body}};
        if (content.isValid())
            props.insert("content", content);
        const int id =
            Overlay::instance().openDialog("WindowsDialog", {{"child", "HelpBottomSheet"}, {"childProperties", props}});
        QTRY_VERIFY(shown("helpBottomSheet"));
        settle();
        QCOMPARE(shown("helpTitle"), titleShown);
        QCOMPARE(shown("helpSecondParagraph"), secondParagraph);
        if (QTest::currentDataTag() == QLatin1String("golden"))
            m_page.shot("cart_help");
        // A click on the text itself dismisses the card.
        m_page.click(item("helpBody"));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        Q_UNUSED(id);
    }

    void clearConfirmationForms_data()
    {
        QTest::addColumn<bool>("notesStore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("second");
        // One dialog serves two callers: notesStore swaps the question and turns the second button
        // from Cancel into Go To Cart.
        QTest::newRow("cart") << false << "Do you want clear the cart?"
                              << "Cancel";
        QTest::newRow("notes store")
            << true << "sorry You have items in cart please clear cart or checkout so you can shopping from notes store"
            << "Go To Cart";
    }
    void clearConfirmationForms()
    {
        QFETCH(bool, notesStore);
        QFETCH(QString, message);
        QFETCH(QString, second);
        QVERIFY(show());
        // A list and not a single string, so that both clicks and their order can be checked.
        QStringList heard;
        Overlay::instance().openDialog(
            DialogRequest{"WindowsDialog",
                          {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/DeleteCartWidgetConfirmation"},
                           {"childProperties", QVariantMap{{"notesStore", notesStore}}}},
                          notesStore,
                          [&heard](int, const QString &action) { heard << action; }});
        QTRY_VERIFY(shown("deleteCartConfirmation"));
        settle();
        QCOMPARE(text("confirmationMessage"), translate(message));
        QCOMPARE(text("secondButton"), translate(second));
        m_page.verifyNamedControls();
        if (!notesStore)
            m_page.shot("cart_confirmation");
        m_page.click(item("clearButton"));
        m_page.click(item("secondButton"));
        QCOMPARE(heard, (QStringList{"clear", "second"}));
        QCOMPARE(Overlay::instance().dialogCount(), 1); // the actions close it, not the buttons
    }

    // ---- The cart page ----

    void threeStates()
    {
        // The visitor's cart comes first. The signed-in cart then needs a fresh start within the
        // same test, which the block after the first screenshot provides.
        openCart(QString()); // a visitor: nothing in the cart
        QVERIFY(shown("emptyCart"));
        QVERIFY(!shown("clearCartButton"));
        QVERIFY(!shown("nextButton"));
        m_page.verifyNamedControls();
        m_page.shot("cart_empty");
        // The page is dropped before the router and the controllers it uses. Clearing the registry
        // also removes the visitor's cart controller, so the second openCart() loads anew.
        m_page.reset();
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        ControllerRegistry::instance().clear();
        f.useStandIn();
        home = ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new MyDrawerController);

        openCart();
        QVERIFY(!shown("emptyCart"));
        for (const char *section : {"debtsSection", "coursesSection", "servicesSection", "subCoursesSection",
                                    "lecturesSection", "notesSection", "paymentSummary"})
            QVERIFY2(shown(section), section);
        QVERIFY(shown("clearCartButton"));
        QTRY_VERIFY(shown("nextButton"));
        QVERIFY(shown("cartInstallmentsWidget"));
        m_page.verifyNamedControls();
        m_page.shot("cart_filled");
        // The lower part: notes, the summary and the plan.
        auto *scroll = qobject_cast<QQuickItem *>(item("cartScroll"));
        // The furthest scroll offset is the content height less the visible height: 1800 of
        // content in a view of 700 gives 1100.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        m_page.shot("cart_filled_end");

        // Set by hand, so the loading view stays up for the checks and does not depend on how fast
        // a request is answered.
        cart()->setCartLoading(true);
        QTRY_VERIFY(shown("cartLoading"));
        QVERIFY(!shown("clearCartButton"));
        m_page.shot("cart_loading");
    }

    void clearEmptiesTheCart()
    {
        openCart();
        m_page.click(item("clearCartButton"));
        QTRY_VERIFY(shown("deleteCartConfirmation"));
        settle();
        m_page.click(item("clearButton"));
        QTRY_VERIFY(!shown("coursesSection"));
        // Clearing is a single cart/remove with type "All", not one request per row.
        QCOMPARE(f.lastBody("cart/remove").value("type").toString(), "All");
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // The earlier debts stay: their section, the summary, the plan, Clear and Next.
        for (const char *left : {"debtsSection", "paymentSummary", "cartInstallmentsWidget", "clearCartButton"})
            QTRY_VERIFY2(shown(left), left);
        // emptyCart is in this list because the remaining debts still count as content: a cleared
        // cart with debts is not shown as empty.
        for (const char *gone :
             {"servicesSection", "subCoursesSection", "lecturesSection", "notesSection", "emptyCart"})
            QVERIFY2(!shown(gone), gone);
        QTRY_VERIFY(shown("nextButton"));
    }

    void cancelKeepsTheCart()
    {
        openCart();
        m_page.click(item("clearCartButton"));
        QTRY_VERIFY(shown("deleteCartConfirmation"));
        settle();
        // In the cart's form the second button is Cancel: it closes the dialog, sends nothing and
        // leaves the page where it was.
        m_page.click(item("secondButton"));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(f.requestsTo("cart/remove").size(), 0);
        QCOMPARE(Router::instance().current(), "/Cart");
    }

    void goToCoursesReplacesTheCart()
    {
        Router::instance().toNamed("/home");
        openCart(QString());
        m_page.click(item("noItemsButton"));
        // "/SeeAll" takes the place of "/Cart", so going back from the course list leads to
        // "/home" and not to the empty cart.
        QCOMPARE(Router::instance().names(), (QStringList{"", "/home", "/SeeAll"}));
        QCOMPARE(Router::instance().arguments().value("isCourse").toBool(), true);
        QCOMPARE(Router::instance().arguments().value("isPackages").toBool(), false);
    }

    // A failed load is told with a retry, never as an empty cart; a failed reload keeps the rows.
    void aFailedLoadIsToldNotEmpty_data()
    {
        // Each row pairs the answer the server is told to give with the text the page must show
        // for it. A dropped connection, a broken service and a deliberate refusal are told apart.
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QString>("key");
        const QString offline = QStringLiteral("check your internet connection");
        const QString down = QStringLiteral("The service is not answering, try again later");
        QTest::newRow("connection dropped") << QJsonObject{{"drop", true}} << offline;
        // The message of a 500 is not shown; the user gets the general text. Compare the 422 row
        // at the end, where the server's own words are shown.
        QTest::newRow("500 with a message")
            << QJsonObject{{"status", 500}, {"body", QJsonObject{{"success", false}, {"message", "Server Error"}}}}
            << down;
        QTest::newRow("HTML 502") << QJsonObject{{"status", 502}, {"raw", "<html><body>Bad Gateway</body></html>"}}
                                  << down;
        QTest::newRow("bad JSON") << QJsonObject{{"raw", "{\"success\": tr"}} << down;
        // Valid JSON with success true still counts as a failed load when "courses" is a string
        // where a list belongs; otherwise it could pass for an empty cart.
        QTest::newRow("wrong types") << QJsonObject{{"body", QJsonObject{{"success", true},
                                                                         {"data", QJsonObject{{"courses", "none"}}}}}}
                                     << down;
        QTest::newRow("a refusal in the server's words")
            << QJsonObject{{"status", 422}, {"body", QJsonObject{{"success", false}, {"message", "Cart closed"}}}}
            << "Cart closed";
    }
    void aFailedLoadIsToldNotEmpty()
    {
        QFETCH(QJsonObject, script);
        QFETCH(QString, key);
        const QString told = translate(key); // in the language init() set
        // Has to be in place before the page opens, so that the very first load fails. The steps
        // of openCart() are repeated below without its wait for an installments request.
        QVERIFY(f.failAlways("carts", script));
        f.signIn(QStringLiteral("demo-cart-token"));
        QVERIFY(Router::instance().toNamed("/Cart"));
        QVERIFY(show("Cart {}"));
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->cartLoading(), 15000);
        QVERIFY(!shown("cartLoading"));
        QTRY_VERIFY(shown("cartFailure"));
        QVERIFY(!shown("emptyCart"));
        QCOMPARE(item("cartFailure")->property("title").toString(), told);
        m_page.verifyNamedControls();

        // The retry after the service is back brings the rows.
        QVERIFY(f.server.reset());
        // The button is looked up inside the failure view, because the empty cart's button has the
        // same object name.
        m_page.click(item("cartFailure")->findChild<QQuickItem *>("noItemsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("cartScroll"), 15000);
        QVERIFY(!shown("cartFailure"));
        QVERIFY(!shown("cartFailureStrip"));

        // A reload that fails now keeps the rows and says why over them.
        QVERIFY(f.failAlways("carts", script));
        auto *state = m_page.root()->findChild<CartPageState *>();
        QVERIFY(state);
        // Asks the state object for the reload directly. With rows already on the page the failure
        // goes into the strip above them, and the full failure view is not used.
        state->load(true);
        QTRY_VERIFY_WITH_TIMEOUT(shown("cartFailureStrip"), 15000);
        QVERIFY(shown("cartScroll"));
        QVERIFY(!shown("emptyCart"));
        QCOMPARE(item("cartFailureStrip")->property("text").toString(), told);
    }

    void next_data()
    {
        // A comma-separated list of marks that next() turns into controller state. An empty string
        // means the plain case: pickup, a full address and the first installment option.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("amount"); // "total" for total_with_debts, "first" for installments[0].total
        using N = CartPageState::NextStep;
        QTest::newRow("plan loading") << "planLoading" << int(N::Nothing) << "";
        QTest::newRow("option loading") << "optionLoading" << int(N::Nothing) << "";
        // Two things are wrong in this row, and it fixes their order: signing in is asked for
        // before the delivery method.
        QTest::newRow("visitor, notes without delivery") << "visitor,methodNone" << int(N::Login) << "";
        QTest::newRow("address without building_number") << "delivery,noBuilding" << int(N::AddressMissing) << "";
        QTest::newRow("delivery with a full address") << "delivery" << int(N::Confirmation) << "first";
        QTest::newRow("method none") << "methodNone" << int(N::MethodMissing) << "";
        QTest::newRow("pickup goes on") << "" << int(N::Confirmation) << "first";
        // The valid mark alone is not enough; an amount of 0 is refused all the same.
        QTest::newRow("custom amount 0 marked valid") << "userChoice,valid,zero" << int(N::InvalidAmount) << "";
        QTest::newRow("custom amount not valid") << "userChoice" << int(N::InvalidAmount) << "";
        QTest::newRow("custom amount valid") << "userChoice,valid" << int(N::Confirmation) << "first";
        QTest::newRow("whole total") << "whole" << int(N::Confirmation) << "total";
        // Index 0 is selected but the list is empty, so there is no amount to pay and nothing
        // happens.
        QTest::newRow("an option, empty installments") << "emptyPlan" << int(N::Nothing) << "";
    }
    void next()
    {
        QFETCH(QString, setup);
        QFETCH(int, step);
        QFETCH(QString, amount);
        // The cart is loaded normally first, then single values are overridden on the controller.
        // Doing it the other way round would let the load overwrite them.
        openCart();
        CartController *c = cart();
        // SkipEmptyParts turns "" into an empty list. The contains() calls below compare whole
        // marks and not parts of them.
        const QStringList s = setup.split(',', Qt::SkipEmptyParts);
        c->setMethod(s.contains("methodNone") ? CartController::DeliveryMethod::None
                     : s.contains("delivery") ? CartController::DeliveryMethod::Delivery
                                              : CartController::DeliveryMethod::PickUp);
        models::order::AddressModel address;
        address.cityId = 7;
        address.street = "5";
        // City and street are always filled, so the building number alone decides whether the
        // address counts as missing.
        if (!s.contains("noBuilding"))
            address.buildingNumber = "12";
        c->setAddress(address);
        c->setInstallmentLoading(s.contains("planLoading"));
        c->setInstallmentOptionLoading(s.contains("optionLoading"));
        c->setUserChoice(s.contains("userChoice"));
        c->setIsValidateAmount(s.contains("valid"));
        c->setFirstInstallmentAmount(s.contains("zero") ? "0" : "30");
        // -1 stands for paying the whole total, 0 for the first option of the plan.
        c->setSelectedInstallmentIndex(s.contains("whole") ? -1 : 0);
        if (s.contains("emptyPlan")) {
            // The plan is taken as a copy, so the change has no effect until it is handed back
            // with setInstallments().
            auto plan = c->installmentsPlan();
            plan.installments.clear();
            c->setInstallments(plan);
        }
        // The token is cleared after the load, so the visitor here still has a filled cart and
        // gets as far as the login step.
        if (s.contains("visitor"))
            constans().setToken("");
        // Worked out before next() is called. The "?" stands in for a missing value, so an absent
        // amount cannot match an empty route argument by accident.
        const QString expectedAmount = amount == "total" ? c->cartModel().totalWithDebts.value_or("?")
                                       : amount == "first"
                                           ? c->installmentsPlan().installments.value(0).total.value_or("?")
                                           : QString();
        const QStringList before = Router::instance().names();
        QCOMPARE(int(pageState()->next()), step);
        using N = CartPageState::NextStep;
        switch (N(step)) {
        case N::Nothing:
        case N::InvalidAmount: QCOMPARE(Router::instance().names(), before); break;
        case N::Login: QCOMPARE(Router::instance().current(), "/Login"); break;
        case N::AddressMissing:
        case N::MethodMissing: {
            QTRY_VERIFY(shown("selectMethodAlertDialog"));
            const char *key = N(step) == N::AddressMissing
                                  ? "please add your address before completing payment proccess"
                                  : "Please specify how you will receive the paper notes";
            QCOMPARE(text("selectMethodMessage"), translate(key));
            QCOMPARE(Router::instance().names(), before);
            break;
        }
        case N::Confirmation:
            QCOMPARE(Router::instance().current(), "/Confirmation");
            QCOMPARE(Router::instance().arguments().value("amount").toString(), expectedAmount);
            break;
        }
        if (N(step) == N::InvalidAmount)
            QCOMPARE(f.shown().last(), translate("you must enter valid amount"));
        // The fallbacks differ on purpose: were the total missing, "?" would be compared with an
        // empty string and fail, so this also proves that the server sent one.
        if (QTest::currentDataTag() == QLatin1String("whole total"))
            QCOMPARE(expectedAmount, c->cartModel().totalWithDebts.value_or(QString())); // as sent, not recomputed
    }

    void returnFromCheckoutResetsTheCustomAmount()
    {
        openCart();
        CartController *c = cart();
        c->setMethod(CartController::DeliveryMethod::PickUp);
        c->setUserChoice(true);
        c->setIsValidateAmount(true);
        c->setFirstInstallmentAmount("30");
        QCOMPARE(int(pageState()->next()), int(CartPageState::NextStep::Confirmation));
        // The reset follows the return from "/Confirmation", and not necessarily at once, so the
        // custom choice is polled before the valid mark is read.
        QVERIFY(Router::instance().back());
        QTRY_VERIFY(!c->userChoice());
        QVERIFY(!c->isValidateAmount());
    }

    void totalLineAndDiscount()
    {
        openCart();
        const QString total = cart()->cartModel().totalWithDebts.value_or(QString());
        const QString line = text("totalLine");
        // Both forms begin with the left-to-right mark U+200E, which is invisible but part of the
        // comparison. A total of "120" reads "Total : 120 KD" in English; in Arabic the amount
        // comes first and the label last, with two spaces before KD.
        if (english())
            QCOMPARE(line, QString("\u200E") + "Total : " + total + " KD");
        else
            QCOMPARE(line, QString("\u200E") + " " + total + "  KD :" + translate("Total"));
        QVERIFY(!shown("discountLine"));
        constans().setIsLive(true);
        QTRY_VERIFY(shown("discountLine"));
    }

    // The codes rows send, read from the request log.
    void rowCodes()
    {
        openCart();
        CartPageState *state = pageState();
        const auto &courses = cart()->cartModel().courses;
        // tapOption() and setAddOn() take a row's position, not a course id, so the positions are
        // looked up first; -1 means not found.
        int golden = -1, fixed = -1;
        for (int i = 0; i < courses.size(); ++i) {
            if (courses[i].id == 32)
                golden = i;
            if (courses[i].id == 31)
                fixed = i;
        }
        QVERIFY(golden >= 0 && fixed >= 0);
        // Course 32 lists the golden option first: it goes as golden.
        const int selected = cart()->selectedAttendanceAt(golden);
        // A tap toggles. If option 0 was selected it is removed and the selection becomes -1;
        // otherwise it is added and the selection becomes 0. The checks below follow whichever
        // state the cart started in.
        state->tapOption(golden, 0);
        QTRY_COMPARE(state->pending(), 0);
        QTRY_VERIFY(!lastChange().isEmpty());
        QCOMPARE(lastChange().value("type").toString(), "GoldenAttendance");
        QCOMPARE(lastChange().value("id").toInt(), 32);
        QCOMPARE(lastChange().value("path").toString(), selected == 0 ? "cart/remove" : "cart/add");
        QTRY_COMPARE(cart()->selectedAttendanceAt(golden), selected == 0 ? -1 : 0);

        // An add-on that cannot change sends nothing.
        const int changes = f.requestsTo("cart/add").size() + f.requestsTo("cart/remove").size();
        state->setAddOn(fixed, 0, true);
        // There is no event to wait for when nothing should happen, so a short fixed wait gives an
        // unwanted request time to reach the log before the counts are compared.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("cart/add").size() + f.requestsTo("cart/remove").size(), changes);

        // The sub-course attendance switch: code 6 with the sub-course's id.
        state->setSubAttendance(57, true);
        QTRY_COMPARE(state->pending(), 0);
        // Until the new request is logged, lastChange() still returns the golden one from above,
        // so the type is polled before the id is compared.
        QTRY_COMPARE(lastChange().value("type").toString(), "SubAttendance");
        QCOMPARE(lastChange().value("id").toInt(), 57);
    }

    void removeACourse()
    {
        openCart();
        CartPageState *state = pageState();
        // Nothing is removed yet: this opens a confirmation, and the click on its primary button
        // leads to the request.
        state->removeCourse(33);
        QTRY_VERIFY(shown("deleteConformation"));
        settle();
        m_page.click(item("primaryButton"));
        QTRY_COMPARE(state->pending(), 0);
        QTRY_COMPARE(f.lastBody("cart/remove").value("type").toString(), "Course");
        QCOMPARE(f.lastBody("cart/remove").value("id").toInt(), 33);
        // Polled, because the row leaves the model only after the server's answer has been worked
        // in, which can be later than the moment the request appears in the log.
        QTRY_VERIFY(std::none_of(cart()->cartModel().courses.begin(), cart()->cartModel().courses.end(),
                                 [](const auto &c) { return c.id == 33; }));
    }
};

// Supplies main() with a GUI application object. The .moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestCartPage)
#include "tst_cartpage.moc"
