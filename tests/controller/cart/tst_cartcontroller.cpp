/*
 * Tests CartController against the fixture's server: the addresses it asks for, the cart and
 * installment plan it builds from the replies, and the custom first payment worked out on the
 * client. Replies come either from the server's own data or from scripts queued by a test, which
 * must be in place before the load that is to receive them. A loaded plan is also written to
 * storage, and undoing a custom amount reads it back from there. Marks on the course page belong
 * to CourseController, so those tests register one before changing the cart.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/time/Clock.h"
#include "models/UserModels.h"
#include "student/cart/CartController.h"
#include "student/catalogue/ItemTypes.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
QJsonObject name(const QString &en) { return {{"ar", en + " ع"}, {"en", en}}; }

// Attendance id 0 is the plain option and -1 the golden one; a positive id is a sub-course. Prices
// are text with three decimals, as the amounts are compared as text.
QJsonObject option(int id, const QString &price, int inCart)
{
    return {{"id", id}, {"name", name("Option")}, {"price", price}, {"in_cart", inCart}};
}

QJsonObject cartCourse(int id, const QJsonArray &attendances)
{
    return {{"id", id},
            {"name", name("Course")},
            {"price", "10.000"},
            {"media", QJsonArray()},
            {"attendances", attendances}};
}

// With withNotesTotals false the three notes and shipping keys are left out. Such a cart is still
// held, but the attendance lists and the totals shown are not rebuilt from it.
QJsonObject cartReply(const QJsonArray &courses, bool withNotesTotals = true)
{
    QJsonObject data{{"courses", courses},
                     {"sub_courses", QJsonArray()},
                     {"services", QJsonArray()},
                     {"lectures", QJsonArray()},
                     {"notes", QJsonArray()},
                     {"debts", QJsonArray()},
                     {"pickup_locations", QJsonArray()},
                     {"sub_total", "0.000"},
                     {"discount", "0.000"},
                     {"total", "0.000"},
                     {"total_with_debts", "0.000"}};
    if (withNotesTotals) {
        data.insert("notes_store_total", "12.000");
        data.insert("shipping_fee", "1.750");
        data.insert("free_shipping_amount", "40.000");
    }
    return {{"success", true}, {"message", ""}, {"data", data}};
}

// A plan of `count` installments, the first carrying debts of 14.115; the later ones
// carry the debts listed in `laterDebts` in turn.
QJsonObject planReply(const QString &min, const QString &max, const QString &total, int count,
                      const QJsonArray &options = {QJsonObject{{"id", 5}, {"name", "A"}},
                                                   QJsonObject{{"id", 7}, {"name", "B"}}})
{
    // The later debts repeat in threes through (k - 1) % 3: the second installment gets 0.000, the
    // third 5.250, the fourth 1.005 and a fifth would get 0.000 again. The different decimals make
    // a wrong rounding or a shifted row visible.
    const QStringList laterDebts{"0.000", "5.250", "1.005"};
    QJsonArray list;
    // Every installment reports the total 89.115, which is 75.000 plus 14.115, even those with
    // other debts. A recomputed total is therefore easy to tell from the one the server sent.
    for (int k = 0; k < count; ++k)
        list.append(QJsonObject{{"name", QStringLiteral("Installment %1").arg(k + 1)},
                                {"New Subscription", "75.000"},
                                {"Lectures", "0"},
                                {"old_subscriptions", QJsonArray()},
                                {"total_no_debts", "75.000"},
                                {"total_debts", k == 0 ? QStringLiteral("14.115") : laterDebts[(k - 1) % 3]},
                                {"total", "89.115"}});
    // selected_option is 5 whatever options are passed in. Tests with another list, or after a tap
    // on another tile, can so tell the option the controller settles on from the one named in the
    // reply.
    return {{"success", true},
            {"message", ""},
            {"data", QJsonObject{{"total", total},
                                 {"message", "Plan"},
                                 {"total_discounted", total},
                                 {"first_installment_min", min},
                                 {"first_installment_max", max},
                                 {"installment_options", options},
                                 {"selected_option", QJsonObject{{"id", 5}}},
                                 {"installments", list}}}};
}

models::order::City city(qint64 id)
{
    models::order::City c;
    c.id = id;
    return c;
}

// Entries start in the cart, so a mark of 0 later can only come from the removal under test.
models::course_details::SubCourse pageEntry(qint64 id)
{
    models::course_details::SubCourse s;
    s.id = id;
    s.inCart = 1;
    return s;
}

// Marks in list order joined by commas, with -1 for null. The order matters, because the page can
// hold the same id twice.
QString marks(const QList<models::course_details::SubCourse> &list)
{
    QStringList out;
    for (const auto &s : list)
        out << QString::number(s.inCart.value_or(-1));
    return out.join(',');
}
} // namespace

// The controller is rebuilt for each test and each data row. The helpers below wait for the whole
// coroutine, so state can be checked on the next line.
class CartControllerTest : public QObject
{
    Q_OBJECT
    static constexpr int kCart = -100;
    // Holds the server for the whole class; its state is prepared and cleared around each test.
    StandInFixture f;
    CartController *cart = nullptr;

    // Rebuilds the address of the last request to this path as "path?query". Without a query there
    // is no question mark, and with no request at all the result is empty, which cannot match an
    // expected address.
    QString lastAddress(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        if (all.isEmpty())
            return {};
        const QString query = all.last().toObject().value("query").toString();
        return query.isEmpty() ? path : path + "?" + query;
    }
    void loadCart() { PEXA_AWAIT(cart->getCart(true)); }
    // Option 0 asks for the default plan. hasLoading false is the quiet reload, which keeps the
    // selected installment index where the other kind sets it back to 0.
    void loadPlan(int option = 0, bool hasLoading = true) { PEXA_AWAIT(cart->getInstallments(option, hasLoading)); }
    QString total() const { return cart->cartModel().total.value_or(QString()); }
    // Only the word "total" selects the totals; any other word gives the New Subscription amounts.
    // Wrapping the argument in QByteArray compares the characters and not the pointers.
    QStringList planColumn(const char *which) const
    {
        QStringList out;
        for (const auto &i : cart->installmentsPlan().installments)
            out << (QByteArray(which) == "total" ? i.total : i.newSubscription).value_or(QString());
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The number 3 is what visitor requests carry as second_category_id, so the addresses
        // expected in addresses_data() depend on it.
        constans().unvData = {Name{}, 3};
        cart = ControllerRegistry::instance().put(new CartController);
    }
    void cleanup()
    {
        cart = nullptr;
        f.cleanup();
    }

    // The state before any load. The amounts are text and compared as such, so "0.00" and "0" are
    // different defaults. The cart counts as loading from the start.
    void initialState()
    {
        QCOMPARE(cart->cartLoading(), true);
        QCOMPARE(cart->notesStoreTotal(), "0.00");
        QCOMPARE(cart->amountToBeDiscounted(), "1.00");
        QCOMPARE(cart->couponId(), "0.00");
        QCOMPARE(cart->firstInstallmentAmount(), "0");
        QCOMPARE(cart->isValidateCity(), true);
        QCOMPARE(cart->method(), CartController::DeliveryMethod::None);
        QCOMPARE(cart->selectedAttendanceMap(), (QVariantMap{{"0", 0}}));
        QCOMPARE(cart->amountToPay(), Money());
        QVERIFY(!cart->hasRestInstallmentAmount());
        QCOMPARE(cart->property("selectedInstallmentIndex").toInt(), 0);
    }

    void pagesReadAmountsAsText()
    {
        // One amount read in three forms. 64.115 is rounded to 64.12 as text but keeps its third
        // decimal as priceText, and the untouched debts show the short form 0.0.
        cart->setFirstPaymentTotal(*Money::parse(QStringLiteral("64.115")));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("cart", cart);
        QQmlExpression text(
            engine.rootContext(), nullptr,
            "[cart.firstPaymentTotal.text, cart.firstPaymentTotal.priceText, cart.totalDebts.shortText]");
        QCOMPARE(text.evaluate().toStringList(), (QStringList{"64.12", "64.115", "0.0"}));
        // A failing expression may give an empty value instead of stopping the test, so the error
        // state is asked for as well.
        QVERIFY(!text.hasError());
    }

    void theBindingMakesOneOnFirstLookup()
    {
        // Removes the controller made in init(), so the one found below has to come from the
        // binding. The member still points at the old one and must not be used here, which is why
        // it is cleared at the end.
        ControllerRegistry::instance().clear();
        CartBinding::dependencies();
        CartBinding::dependencies();
        auto *made = ControllerRegistry::instance().find<CartController>();
        QVERIFY(made);
        QCOMPARE(ControllerRegistry::instance().find<CartController>(), made);
        cart = nullptr;
    }

    // The city is sent only when the method is delivery and its id is not 0. The option is sent
    // only when positive, so 0 and -3 both mean the default plan. The university is added for
    // visitors alone. The comparison covers the order of the parameters too.
    void addresses_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("cityId");
        QTest::addColumn<int>("option"); // kCart: the cart
        QTest::addColumn<QString>("address");
        const int none = int(CartController::DeliveryMethod::None);
        const int pickUp = int(CartController::DeliveryMethod::PickUp);
        const int delivery = int(CartController::DeliveryMethod::Delivery);
        QTest::newRow("cart, visitor, city 7")
            << false << delivery << 7 << kCart << "carts?city_id=7&second_category_id=3";
        QTest::newRow("cart, visitor, city id 0") << false << delivery << 0 << kCart << "carts?second_category_id=3";
        QTest::newRow("cart, signed in, pickup") << true << pickUp << 7 << kCart << "carts";
        QTest::newRow("cart, signed in, no method") << true << none << 7 << kCart << "carts";
        QTest::newRow("cart, signed in, city 7") << true << delivery << 7 << kCart << "carts?city_id=7";
        QTest::newRow("plan, visitor, default, city")
            << false << delivery << 7 << 0 << "installments?city_id=7&second_category_id=3";
        QTest::newRow("plan, visitor, default") << false << pickUp << 7 << 0 << "installments?second_category_id=3";
        QTest::newRow("plan, visitor, option, city")
            << false << delivery << 7 << 7 << "installments?city_id=7&installment_option_id=7&second_category_id=3";
        QTest::newRow("plan, visitor, option")
            << false << none << 0 << 7 << "installments?installment_option_id=7&second_category_id=3";
        QTest::newRow("plan, signed in, default, city") << true << delivery << 7 << 0 << "installments?city_id=7";
        QTest::newRow("plan, signed in, default") << true << pickUp << 7 << -3 << "installments";
        QTest::newRow("plan, signed in, option, city")
            << true << delivery << 7 << 12 << "installments?city_id=7&installment_option_id=12";
        QTest::newRow("plan, signed in, pickup, option 12")
            << true << pickUp << 7 << 12 << "installments?installment_option_id=12";
    }
    void addresses()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, method);
        QFETCH(int, cityId);
        QFETCH(int, option);
        QFETCH(QString, address);
        if (signedIn)
            f.signIn();
        cart->setMethod(CartController::DeliveryMethod(method));
        cart->setCity(city(cityId));
        // -100 lies apart from the option values in the table, 0 and -3 included, so it can stand
        // for "load the cart instead".
        if (option == kCart) {
            loadCart();
            QCOMPARE(lastAddress("carts"), address);
        } else {
            loadPlan(option);
            QCOMPARE(lastAddress("installments"), address);
        }
    }

    void standInCartTotals()
    {
        // This token signs in to an account whose cart the server has already filled.
        f.signIn("demo-cart-token");
        loadCart();
        const auto &c = cart->cartModel();
        QCOMPARE(c.courses.size(), 3);
        QCOMPARE(c.subCourses.size(), 1);
        QCOMPARE(c.services.size(), 1);
        QCOMPARE(c.lectures.size(), 1);
        QCOMPARE(c.notes.size(), 1);
        QCOMPARE(c.pickupLocations.size(), 2);
        QCOMPARE(c.courses[0].name.ar, QString::fromUtf8("الرياضيات ١٠١"));
        QCOMPARE(c.courses[0].name.en, "Mathematics 101");
        // 45 + 60 + 12.125 + 50 + 6 + 8 + 2.5 + 4 + 3 + 6.75, less 4.5 off the first course.
        QCOMPARE(c.subTotal.value_or(""), "197.375");
        // The figures follow from one another: 197.375 - 4.5 = 192.875, and with debts of 14.115
        // that makes 206.990.
        QCOMPARE(c.total.value_or(""), "192.875");
        QCOMPARE(c.totalWithDebts.value_or(""), "206.990");
        QCOMPARE(cart->notesStoreTotal(), "6.750");
        QCOMPARE(cart->shippingFee(), "0.000");
        cart->setMethod(CartController::DeliveryMethod::Delivery);
        cart->setCity(city(7));
        // The city and the method take effect with the next load. The shipping fee of 2.500 then
        // raises the total from 192.875 to 195.375.
        loadCart();
        QCOMPARE(cart->shippingFee(), "2.500");
        QCOMPARE(total(), "195.375");
        // Golden first, plain second: courses 32 and 33 have more than one option.
        QCOMPARE(cart->attendancesCourses().size(), 2);
        // The index is the course's position in the cart, not in attendancesCourses(), which
        // leaves out courses with a single option. The two listed courses are therefore found at 1
        // and 2.
        QCOMPARE(cart->selectedAttendanceAt(1), 0);
        QCOMPARE(cart->selectedAttendanceAt(2), 0);
    }

    void attendanceRebuild()
    {
        // Three cases in one cart: a course with a single option, one with two marked options, and
        // one with none marked.
        QVERIFY(f.script(
            "carts", cartReply({cartCourse(1, {option(0, "5.000", 1)}),
                                cartCourse(2, {option(-1, "9.000", 0), option(0, "5.000", 1), option(58, "3.000", 1)}),
                                cartCourse(3, {option(0, "5.000", 0), option(-1, "9.000", 0)})})));
        QSignalSpy notified(cart, &CartController::attendancesCoursesChanged);
        loadCart();
        QCOMPARE(cart->attendancesCourses().size(), 2);
        QCOMPARE(cart->attendancesCourses()[0].size(), 3);
        QCOMPARE(cart->attendancesCourses()[1].size(), 2);
        // Keys are cart positions and values are option positions. The second course has options 1
        // and 2 marked and the later one wins, giving 2. The third has none marked and gives -1.
        // The first is in this map although it has too few options for attendancesCourses().
        QCOMPARE(cart->selectedAttendanceMap(), (QVariantMap{{"0", 0}, {"1", 2}, {"2", -1}}));
        // The signal comes once for the whole rebuild, not once per course.
        QCOMPARE(notified.size(), 1);
        QCOMPARE(cart->notesStoreTotal(), "12.000");

        // A refusal rebuilds from the cart held; a cart without its notes totals is held but not rebuilt.
        QVERIFY(f.script("carts", QJsonObject{{"success", false}, {"message", "no"}, {"data", QJsonValue::Null}}));
        loadCart();
        QCOMPARE(cart->attendancesCourses().size(), 2);
        QVERIFY(f.script("carts", cartReply({cartCourse(4, {option(0, "1.000", 0), option(-1, "2.000", 1)})}, false)));
        loadCart();
        QCOMPARE(cart->cartModel().courses.size(), 1);
        QCOMPARE(cart->attendancesCourses().size(), 0);
        // Still the amount of the first reply, as the last cart brought no notes totals. The
        // course count above has already moved to 1, so the two are updated separately.
        QCOMPARE(cart->notesStoreTotal(), "12.000");
        // No reply at all: the cart stays.
        QVERIFY(f.server.script(QJsonObject{{"path", "carts"}, {"drop", true}, {"times", -1}}));
        loadCart();
        QCOMPARE(cart->cartModel().courses.size(), 1);
    }

    void latestCartLoadWins()
    {
        // The first request gets two courses after 400 ms and the second gets one course at once,
        // so the older reply arrives last. It must be dropped, or the cart would go back to two
        // courses.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "carts"}, {"delay_ms", 400}, {"body", cartReply({cartCourse(1, {}), cartCourse(2, {})})}}));
        QVERIFY(f.script("carts", cartReply({cartCourse(3, {})})));
        auto slow = cart->getCart(true);
        // Long enough for the first request to leave and take the delayed script, and well short
        // of the 400 ms it is held back.
        QTest::qWait(50);
        loadCart();
        // The old load must have finished before the checks; otherwise they would pass just
        // because its reply is still on the way. A QCoro task can only be moved, hence std::move.
        PEXA_AWAIT(std::move(slow));
        QCOMPARE(cart->cartModel().courses.size(), 1);
        QCOMPARE(cart->cartModel().courses[0].id.value_or(0), 3);
    }

    void startUpLoadsTheProfileWhenSignedIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("student") << true;
        QTest::newRow("visitor") << false;
    }
    void startUpLoadsTheProfileWhenSignedIn()
    {
        QFETCH(bool, signedIn);
        // The controllers are made again because the profile request depends on being signed in at
        // the moment they start, and init() has already built one for a visitor.
        ControllerRegistry::instance().clear();
        f.useStandIn();
        if (signedIn)
            f.signIn();
        // The drawer controller is registered first, so that the cart controller can find it and
        // return it from drawer().
        ControllerRegistry::instance().put(new MyDrawerController);
        cart = ControllerRegistry::instance().put(new CartController);
        QCOMPARE(cart->drawer(), ControllerRegistry::instance().find<MyDrawerController>());
        if (signedIn)
            QTRY_COMPARE(f.requestsTo("user/my_profile").size(), 1);
        else
            QCOMPARE(f.requestsTo("user/my_profile").size(), 0);
    }

    void removingASubCourseMarksTheCoursePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("subCourses");
        QTest::addColumn<QString>("services");
        // The first sub-course and the first service with the id only.
        QTest::newRow("on the page") << 57 << "0,1,1"
                                     << "0";
        QTest::newRow("not on the page") << 61 << "1,1,1"
                                         << "1";
    }
    void removingASubCourseMarksTheCoursePage()
    {
        QFETCH(int, id);
        QFETCH(QString, subCourses);
        QFETCH(QString, services);
        f.signIn();
        CourseController *course = ControllerRegistry::instance().put(new CourseController);
        CourseController::CourseDetails page;
        page.subCourses = {pageEntry(57), pageEntry(58), pageEntry(57)};
        page.services = {pageEntry(57)};
        course->setCourseDetails(page);
        // The removal is accepted only for something in the server's cart, so the item is added
        // first. The entries start at 1, so this add cannot blur the marks compared below.
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(id, 2)));
        QVERIFY(PEXA_AWAIT(cart->removeFromCart(id, 2)));
        QCOMPARE(marks(course->courseDetails().subCourses), subCourses);
        QCOMPARE(marks(course->courseDetails().services), services);
    }

    void addingASubCourseAttendanceMarksTheSubCoursePage()
    {
        f.signIn();
        CourseController *course = ControllerRegistry::instance().put(new CourseController);
        CourseController::SubCourseDetails details;
        details.subCourse.id = 57;
        // An explicit 0, so that the 1 below comes from the add. Attendance has its own mark
        // beside inCart, and type 6 must set that one for the sub-course with the same id.
        details.subCourse.inCartAttendance = 0;
        course->setSubCourseDetails(details);
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(57, 6)));
        QCOMPARE(f.lastBody("cart/add").value("type").toString(), "SubAttendance");
        QCOMPARE(course->subCourseDetails().subCourse.inCartAttendance.value_or(-1), 1);
    }

    // As with the cart, a late reply to an older request must not replace a newer plan. The stored
    // copy is checked as well, since a later restore reads it and would bring back the old plan
    // with two installments.
    void latestPlanLoadWins()
    {
        QVERIFY(f.server.script(QJsonObject{
            {"path", "installments"}, {"delay_ms", 400}, {"body", planReply("1.000", "2.000", "3.000", 2)}}));
        QVERIFY(f.script("installments", planReply("1.000", "2.000", "3.000", 3)));
        auto slow = cart->getInstallments(0);
        QTest::qWait(50);
        loadPlan();
        PEXA_AWAIT(std::move(slow));
        QCOMPARE(cart->installmentsPlan().installments.size(), 3);
        QCOMPARE(f.storage().getInstallment().value->installments.size(), 3);
        QVERIFY(!cart->installmentLoading());
    }

    // The progress is the notes total divided by the free shipping amount, so 30 / 40 = 0.75,
    // capped at 1. Zero of zero counts as reached and avoids a division by zero, and text that is
    // not a number gives 0.
    void calculator_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("free");
        QTest::addColumn<double>("progress");
        QTest::newRow("part way") << "30.00"
                                  << "40.00" << 0.75;
        QTest::newRow("reached") << "40.00"
                                 << "40.00" << 1.0;
        QTest::newRow("beyond") << "50.00"
                                << "40.00" << 1.0;
        QTest::newRow("nothing of nothing") << "0.00"
                                            << "0.00" << 1.0;
        QTest::newRow("not a number") << "abc"
                                      << "40.00" << 0.0;
    }
    void calculator()
    {
        QFETCH(QString, notes);
        QFETCH(QString, free);
        QFETCH(double, progress);
        cart->setNotesStoreTotal(notes);
        cart->setFreeShippingAmount(free);
        QCOMPARE(cart->calculator(), progress);
    }

    void changeBodies_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        // From the cart page an add also carries the "system" field, which the add from the home
        // does not. A visitor's body has the university on top of that. Removals look the same for
        // both kinds of user, and clearing is a removal of type All with id 0.
        const QJsonObject add{
            {"type", "Course"}, {"version", "2"}, {"system", "Windows"}, {"id", 31}, {"ignore_semester_diff", 0}};
        QJsonObject visitorAdd = add;
        visitorAdd.insert("second_category_id", 102);
        QTest::newRow("add, visitor") << "add" << false << "cart/add" << visitorAdd;
        QTest::newRow("add, student") << "add" << true << "cart/add" << add;
        QTest::newRow("remove, visitor") << "remove" << false << "cart/remove"
                                         << QJsonObject{{"type", "Course"}, {"id", 31}};
        QTest::newRow("remove, student") << "remove" << true << "cart/remove"
                                         << QJsonObject{{"type", "Course"}, {"id", 31}};
        QTest::newRow("clear, visitor") << "clear" << false << "cart/remove" << QJsonObject{{"type", "All"}, {"id", 0}};
        QTest::newRow("clear, student") << "clear" << true << "cart/remove" << QJsonObject{{"type", "All"}, {"id", 0}};
    }
    void changeBodies()
    {
        QFETCH(QString, op);
        QFETCH(bool, signedIn);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        if (signedIn)
            f.signIn();
        constans().unvData = {Name{}, 102}; // the stand-in's university of course 31
        // A wrong starting value for the badge. Counting locally from 5 would give 6 after an add,
        // while the server's answer is 1.
        constans().setCartCount(5);
        constans().setNotificationCount(4);
        // Removing and clearing need something in the cart, so course 31 goes in first. For the
        // add rows this is skipped, because a second add of the same course would be refused.
        if (op != "add")
            QVERIFY(PEXA_AWAIT(cart->addToCartNew(31, 1)));
        bool accepted = false;
        if (op == "add")
            accepted = PEXA_AWAIT(cart->addToCartNew(31, 1));
        else if (op == "remove")
            accepted = PEXA_AWAIT(cart->removeFromCart(31, 1));
        else
            accepted = PEXA_AWAIT(cart->clearCart());
        QVERIFY(accepted);
        QCOMPARE(f.lastBody(path), body);
        // The badge is the server's, not a count of our own.
        QCOMPARE(constans().cartCount(), op == "add" ? 1 : 0);
        // The bell counts notifications, not the cart: an emptied cart leaves it alone.
        QCOMPARE(constans().notificationCount(), 4);
        QVERIFY(!Overlay::instance().loading());
        // A change is followed by a fresh cart and a fresh plan, since both depend on what the
        // cart holds.
        QVERIFY(!f.requestsTo("carts").isEmpty());
        QVERIFY(!f.requestsTo("installments").isEmpty());
    }

    // Checks the mapping itself, without a request. Code 0 is a package, and a code outside the
    // table falls back to ClassCourse instead of failing.
    void typeWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("course") << 1 << "Course";
        QTest::newRow("sub-course") << 2 << "SubCourse";
        QTest::newRow("lecture") << 3 << "ClassCourse";
        QTest::newRow("notes") << 4 << "Notes";
        QTest::newRow("attendance") << 5 << "Attendance";
        QTest::newRow("sub-course attendance") << 6 << "SubAttendance";
        QTest::newRow("golden attendance") << 9 << "GoldenAttendance";
        QTest::newRow("package") << 0 << "Package";
        QTest::newRow("unknown") << 42 << "ClassCourse";
    }
    void typeWords()
    {
        QFETCH(int, code);
        QFETCH(QString, word);
        QCOMPARE(catalogue::cartWord(code), word);
    }

    void packageMarksFollowTheReply()
    {
        f.signIn();
        CourseController *course = ControllerRegistry::instance().put(new CourseController);
        PEXA_AWAIT(course->getPackages(0));
        // Marks package 7 by hand so that there is something to take away. The item added below is
        // a course, yet the reply moves the cart from package 7 to package 9, and the page must
        // follow the reply.
        course->markPackages(7, 1);
        QVERIFY(f.script(
            "cart/add",
            QJsonObject{{"success", true},
                        {"message", ""},
                        {"data", QJsonObject{{"cart_count", 3}, {"remove_package_id", 7}, {"add_package_id", 9}}}}));
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(31, 1)));
        // Returns -2 for a package that is not listed and -1 for a null mark, so neither can pass
        // for 0. Package 8 is not named in the reply and must still read 0.
        const auto inCart = [course](qint64 id) {
            for (const auto &p : course->packages())
                if (p.id == id)
                    return int(p.inCart.value_or(-1));
            return -2;
        };
        QCOMPARE(inCart(7), 0);
        QCOMPARE(inCart(9), 1);
        QCOMPARE(inCart(8), 0);
        QCOMPARE(constans().cartCount(), 3);
    }

    void failuresChangeNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dropped connection") << "drop";
        QTest::newRow("another university") << "407";
        QTest::newRow("refused") << "refused";
    }
    void failuresChangeNothing()
    {
        QFETCH(QString, how);
        f.signIn();
        constans().unvData = {Name{}, 102};
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(31, 1)));
        // Each kind of failure needs its own id. 32 would be accepted if the connection held, 41
        // belongs to another university, and 31 is refused because it is already in the cart.
        qint64 id = 32;
        if (how == "drop")
            QVERIFY(f.server.script(QJsonObject{{"path", "cart/add"}, {"drop", true}, {"times", -1}}));
        else if (how == "407")
            id = 41;
        else
            id = 31; // already in the cart
        const int cartsBefore = int(f.requestsTo("carts").size());
        QVERIFY(!PEXA_AWAIT(cart->addToCartNew(id, 1)));
        QCOMPARE(constans().cartCount(), 1);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(Overlay::instance().dialogCount(), 0); // no other-university alert from the cart page
        // A failed change still reloads the cart, exactly once, so the page shows what the server
        // really holds.
        QCOMPARE(f.requestsTo("carts").size(), cartsBefore + 1);
        QCOMPARE(cart->cartModel().courses.size(), 1);
    }

    void goldenAttendanceAddsExactlyItsPrice()
    {
        f.signIn();
        constans().unvData = {Name{}, 102};
        // The course goes in first, and the golden attendance, type 9, is then added under the
        // same id 32. Comparing the totals before and after leaves only the price of the
        // attendance, 12.125.
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(32, 1)));
        const Money before = *Money::parse(total());
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(32, 9)));
        // The total has already been reloaded when the add returns, so it can be read without a
        // further wait. Dereferencing the parse result needs a valid amount.
        const Money after = *Money::parse(total());
        QCOMPARE((after - before).toShortText(), "12.125");
        QCOMPARE(cart->selectedAttendanceAt(0), 0); // the golden option is listed first
    }

    void removingANoteTouchesOnlyTheLoadedCart()
    {
        f.signIn("demo-cart-token");
        loadCart();
        QCOMPARE(cart->cartModel().notes.size(), 1);
        QCOMPARE(cart->cartModel().notes[0].inCart.value_or(0), 1);
        const int before = int(f.server.requests().size());
        // Only the mark in the loaded cart changes: the note stays in the list with 0, and the
        // number of requests does not grow.
        cart->removeNoteFromCart(81);
        QCOMPARE(cart->cartModel().notes[0].inCart.value_or(0), 0);
        QCOMPARE(int(f.server.requests().size()), before);
        // This is the call that takes the note out on the server. Type code 2 sends the word
        // SubCourse, also for the note 81, and the entry disappears with the reload that follows.
        QVERIFY(PEXA_AWAIT(cart->removeFromCart(81, 2, true)));
        QCOMPARE(f.lastBody("cart/remove"), (QJsonObject{{"type", "SubCourse"}, {"id", 81}}));
        QCOMPARE(cart->cartModel().notes.size(), 0);
    }

    void clearingResetsEveryMark()
    {
        f.signIn("demo-cart-token");
        HomeController *home = ControllerRegistry::instance().put(new HomeController);
        CourseController *course = ControllerRegistry::instance().put(new CourseController);
        PEXA_AWAIT(course->getPackages(0));
        // No package is named, so the mark is not aimed at a single one. Clearing must bring every
        // package on the page back to 0.
        course->markPackages(std::nullopt, 1);
        loadCart();
        // The dialog is opened by hand because clearCart() has to close it; the count of 0 below
        // checks that.
        Overlay::instance().openDialog(QStringLiteral("DeleteConformation")); // the confirmation
        QVERIFY(PEXA_AWAIT(cart->clearCart()));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // The badges after a clear are the home reload's to set (changeBodies covers ours).
        for (const auto &p : course->packages())
            QCOMPARE(p.inCart.value_or(-1), 0);
        QCOMPARE(cart->cartModel().courses.size(), 0);
        QCOMPARE(total(), "0.000");
        Q_UNUSED(home);
    }

    void plans()
    {
        f.signIn();
        constans().unvData = {Name{}, 102};
        QVERIFY(PEXA_AWAIT(cart->addToCartNew(32, 1)));
        // The reload after a change asks for the default plan: its first option is 5.
        QCOMPARE(cart->installmentOptionId(), 5);
        QCOMPARE(cart->installmentsPlan().installments.size(), 2);
        // Moved off 0 so that the reset made by the next load can be seen. The quiet load further
        // down gets the same start and must leave it at 2.
        cart->setSelectedInstallmentIndex(2);
        loadPlan(7);
        // Loading the plan of option 7 directly does not move the option id. That happens when a
        // tile is tapped, as optionTaps() shows.
        QCOMPARE(cart->installmentOptionId(), 5);
        QCOMPARE(cart->installmentsPlan().installments.size(), 3);
        QCOMPARE(cart->selectedInstallmentIndex(), 0);
        QCOMPARE(cart->installmentLoading(), false);
        QVERIFY(!cart->installmentsMessage().isEmpty());
        // The first payment starts as the first installment without its debts.
        QCOMPARE(cart->firstPaymentTotal(),
                 *Money::parse(cart->installmentsPlan().installments[0].totalNoDebts.value_or("")));
        cart->setSelectedInstallmentIndex(2);
        loadPlan(12, false);
        QCOMPARE(cart->selectedInstallmentIndex(), 2);
        QCOMPARE(cart->installmentsPlan().installments.size(), 4);
        // The stored plan must have the same four installments as the one held, because restoring
        // replaces the held plan with the stored one.
        const auto stored = f.storage().getInstallment();
        QVERIFY(stored.ok() && stored.value);
        QCOMPARE(stored.value->installments.size(), 4);

        // A failed reload keeps the held plan and the stored one.
        QVERIFY(f.server.script(QJsonObject{{"path", "installments"}, {"drop", true}, {"times", -1}}));
        // With the connection dropped, neither copy of the plan may change, and the loading flag
        // must still be cleared.
        loadPlan(7);
        QCOMPARE(cart->installmentsPlan().installments.size(), 4);
        QCOMPARE(f.storage().getInstallment().value->installments.size(), 4);
        QCOMPARE(cart->installmentLoading(), false);
    }

    void aSingleOptionPlanTurnsTheCustomAmountOff()
    {
        // The plan has a single option, 12, while selected_option says 5. The custom amount of 70
        // lies within 50 to 100, so it is the single option that switches it off and not the
        // range. The option id becomes 12.
        QVERIFY(f.script("installments", planReply("50.000", "100.000", "300.000", 4, {QJsonObject{{"id", 12}}})));
        cart->setUserChoice(true);
        cart->setIsValidateAmount(true);
        cart->setFirstInstallmentAmount("70");
        loadPlan();
        QCOMPARE(cart->firstInstallmentAmount(), "0");
        QVERIFY(!cart->userChoice());
        QVERIFY(!cart->isValidateAmount());
        QCOMPARE(cart->installmentOptionId(), 12);
    }

    void recompute_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");      // the field afterwards
        QTest::addColumn<QStringList>("shares"); // New Subscription of each installment
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("firstPayment");
        // What a refused amount must leave behind: the server's figures, text included. An
        // accepted amount is written with two decimals, so "75.000" also shows that nothing was
        // recomputed.
        const QStringList untouched{"75.000", "75.000", "75.000", "75.000"};
        const QStringList untouchedTotals{"89.115", "89.115", "89.115", "89.115"};
        // The plan's total is 300. The rest is spread evenly over the other installments: (300 -
        // 100) / 3 = 66.67. Each total is the new share plus that installment's own debts, so the
        // third is 66.67 + 5.25 = 71.92 and the fourth 66.67 + 1.005 = 67.675. Both limits are
        // themselves accepted.
        QTest::newRow("the maximum") << "50.000" << 4 << "100" << true << "100"
                                     << QStringList{"100.00", "66.67", "66.67", "66.67"}
                                     << QStringList{"114.115", "66.67", "71.92", "67.675"} << "100.0";
        QTest::newRow("the minimum, debts with a third decimal")
            << "50.000" << 4 << "50" << true << "50" << QStringList{"50.00", "83.33", "83.33", "83.33"}
            << QStringList{"64.115", "83.33", "88.58", "84.335"} << "50.0"; // the debts' fils are kept
        // The amount is cut, not rounded: 60.129 becomes 60.12, in the field as well. The others
        // get (300 - 60.12) / 3 = 79.96.
        QTest::newRow("cut to two decimals first")
            << "10.000" << 4 << "60.129" << true << "60.12" << QStringList{"60.12", "79.96", "79.96", "79.96"}
            << QStringList{"74.235", "79.96", "85.21", "80.965"} << "60.12";
        QTest::newRow("above the maximum")
            << "50.000" << 4 << "100.5" << false << "100.5" << untouched << untouchedTotals << "0.0";
        QTest::newRow("below the minimum")
            << "50.000" << 4 << "49.99" << false << "49.99" << untouched << untouchedTotals << "0.0";
        QTest::newRow("zero") << "50.000" << 4 << "0" << false << "0" << untouched << untouchedTotals << "0.0";
        QTest::newRow("zero with a minimum of 0")
            << "0.000" << 4 << "0" << false << "0" << untouched << untouchedTotals << "0.0";
        // Only the text "0" means none: zero written otherwise is an amount when the minimum allows it.
        QTest::newRow("zero written with decimals, minimum 0")
            << "0.000" << 4 << "0.00" << true << "0.00" << QStringList{"0.00", "100.00", "100.00", "100.00"}
            << QStringList{"14.115", "100.00", "105.25", "101.005"} << "0.0";
        QTest::newRow("00, minimum 0") << "0.000" << 4 << "00" << true << "00"
                                       << QStringList{"0.00", "100.00", "100.00", "100.00"}
                                       << QStringList{"14.115", "100.00", "105.25", "101.005"} << "0.0";
        QTest::newRow("zero written with decimals, minimum 50")
            << "50.000" << 4 << "0.00" << false << "0.00" << untouched << untouchedTotals << "0.0";
        // With one other installment there is nothing to divide: 300 - 100 = 200.00, and its debts
        // are 0.000.
        QTest::newRow("two installments: the rest is total - amount")
            << "50.000" << 2 << "100" << true << "100" << QStringList{"100.00", "200.00"}
            << QStringList{"114.115", "200.00"} << "100.0";
        QTest::newRow("empty") << "50.000" << 4 << "" << false << "" << untouched << untouchedTotals << "0.0";
        QTest::newRow("not a number") << "50.000" << 4 << "7a" << false << "7a" << untouched << untouchedTotals
                                      << "0.0";
        // 60 is within the limits, but with a single installment there is no other one to take the
        // rest, so the amount is refused.
        QTest::newRow("one installment") << "50.000" << 1 << "60" << false << "60" << QStringList{"75.000"}
                                         << QStringList{"89.115"} << "0.0";
    }
    void recompute()
    {
        QFETCH(QString, min);
        QFETCH(int, count);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        QFETCH(QStringList, shares);
        QFETCH(QStringList, totals);
        QFETCH(QString, firstPayment);
        QVERIFY(f.script("installments", planReply(min, "100.000", "300.000", count)));
        loadPlan();
        // Loading the plan has already set the first payment to 75. It is put back to zero so that
        // a refused row can show that the call did not touch it.
        cart->setFirstPaymentTotal(Money());
        // Starts at the opposite of the expected result, so the flag is right only if the call
        // really sets it.
        cart->setIsValidateAmount(!accepted);
        cart->setFirstInstallmentAmount(typed);
        cart->onUserFirstChoice();
        QCOMPARE(cart->isValidateAmount(), accepted);
        QCOMPARE(cart->firstInstallmentAmount(), shown);
        QCOMPARE(planColumn("share"), shares);
        QCOMPARE(planColumn("total"), totals);
        QCOMPARE(cart->firstPaymentTotal().toShortText(), firstPayment);
        QCOMPARE(cart->hasRestInstallmentAmount(), accepted);
        if (accepted) {
            // Just the debts of the first installment. Adding all four would give 20.37 in the
            // longest plan.
            QCOMPARE(cart->totalDebts().toShortText(), "14.115");
            QCOMPARE(cart->installmentOptionLoading(), false);
            // The server's plan comes back when the custom amount is left.
            QVERIFY(cart->getSavedInstallmentsFromLocalStorage());
            QCOMPARE(planColumn("share"), QStringList(count, "75.000"));
            QCOMPARE(cart->firstInstallmentAmount(), "0");
            QVERIFY(!cart->isValidateAmount());
            QCOMPARE(cart->firstPaymentTotal().toShortText(), "75.0");
        }
    }

    // ---- the plan block's option tiles and switch

    QStringList optionQueries()
    {
        // The helpers sit among the test slots, but Qt Test does not run them, as it calls only
        // slots that return nothing. An empty entry stands for a load of the default plan by a
        // signed-in user.
        QStringList out;
        for (const QJsonValue &r : f.requestsTo("installments"))
            out << r.toObject().value("query").toString();
        return out;
    }
    QJsonArray threeOptions() const
    {
        // Tiles are addressed by position and plans by id: position 0 is option 5, 1 is option 7
        // and 2 is option 12.
        return {QJsonObject{{"id", 5}, {"name", "A"}}, QJsonObject{{"id", 7}, {"name", "B"}},
                QJsonObject{{"id", 12}, {"name", "C"}}};
    }

    void optionTaps()
    {
        f.signIn();
        // Time moves only when the test advances it, so the scroll delay can be checked to the
        // millisecond without waiting.
        ScopedManualClock clock;
        QVERIFY(f.script("installments", planReply("50.000", "100.000", "300.000", 2, threeOptions())));
        loadPlan();
        QCOMPARE(cart->installmentOptionId(), 5);
        QSignalSpy scrolls(cart, &CartController::cartScrollToEndRequested);

        // Another option: one request for it; the custom amount goes off.
        cart->setUserChoice(true);
        cart->setIsValidateAmount(true);
        cart->setFirstInstallmentAmount("60");
        QVERIFY(f.script("installments", planReply("50.000", "100.000", "300.000", 3, threeOptions())));
        PEXA_AWAIT(cart->onTapInstallmentOption(1));
        QCOMPARE(optionQueries(), (QStringList{"", "installment_option_id=7"}));
        QCOMPARE(cart->selectedInstallmentIndex(), 1);
        // The reply names 5 as its selected option, but the id of the tapped tile counts.
        QCOMPARE(cart->installmentOptionId(), 7);
        QCOMPARE(cart->installmentsPlan().installments.size(), 3);
        QVERIFY(!cart->userChoice());
        QVERIFY(!cart->isValidateAmount());
        QCOMPARE(cart->firstInstallmentAmount(), "0");
        QVERIFY(!cart->installmentOptionLoading());
        QCOMPARE(scrolls.size(), 0);
        // The scroll is requested 200 ms after the tap has finished: nothing at 199, one signal at
        // 200.
        clock.advance(std::chrono::milliseconds(199));
        QCOMPARE(scrolls.size(), 0);
        clock.advance(std::chrono::milliseconds(1));
        QCOMPARE(scrolls.size(), 1);

        // The same tile: nothing fetched; an accepted custom amount is undone from the stored plan.
        cart->setUserChoice(true);
        cart->setFirstInstallmentAmount("60");
        // 60 is between the limits of 50 and 100, so the plan is recomputed and its first share
        // reads 60.00, written with two decimals.
        cart->onUserFirstChoice();
        QVERIFY(cart->isValidateAmount());
        QCOMPARE(planColumn("share").first(), "60.00");
        PEXA_AWAIT(cart->onTapInstallmentOption(1));
        // Still the two requests from before. The plan is restored from storage, which gives back
        // the server's 75.000, and the scroll is asked for again.
        QCOMPARE(optionQueries().size(), 2);
        QVERIFY(!cart->userChoice());
        QCOMPARE(cart->firstInstallmentAmount(), "0");
        QCOMPARE(planColumn("share").first(), "75.000");
        clock.advance(std::chrono::milliseconds(200));
        QCOMPARE(scrolls.size(), 2);

        // A failed fetch: index and option go back together to the plan still shown.
        QVERIFY(f.server.script(QJsonObject{{"path", "installments"}, {"drop", true}, {"times", -1}}));
        // Position 2 is option 12, but its plan never arrives. Leaving the tile there would show
        // option 12 above the three installments of option 7.
        PEXA_AWAIT(cart->onTapInstallmentOption(2));
        QCOMPARE(cart->selectedInstallmentIndex(), 1);
        QCOMPARE(cart->installmentOptionId(), 7);
        QCOMPARE(cart->installmentsPlan().installments.size(), 3);
        QVERIFY(!cart->installmentOptionLoading());
    }

    void tilesAreInertWhileAnOptionLoads()
    {
        f.signIn();
        QVERIFY(f.script("installments", planReply("50.000", "100.000", "300.000", 2, threeOptions())));
        loadPlan();
        QVERIFY(f.server.script(QJsonObject{{"path", "installments"},
                                            {"delay_ms", 300},
                                            {"body", planReply("50.000", "100.000", "300.000", 4, threeOptions())}}));
        // Started but not awaited. The task runs up to its first wait, so the loading flag is
        // already set on the next line.
        auto first = cart->onTapInstallmentOption(2);
        QVERIFY(cart->installmentOptionLoading());
        PEXA_AWAIT(cart->onTapInstallmentOption(1)); // ignored
        QCOMPARE(cart->selectedInstallmentIndex(), 2);
        PEXA_AWAIT(std::move(first));
        // Only option 12 was asked for after the first load. The tap on position 1 sent nothing
        // and did not move the selection.
        QCOMPARE(optionQueries(), (QStringList{"", "installment_option_id=12"}));
        QCOMPARE(cart->selectedInstallmentIndex(), 2);
        QCOMPARE(cart->installmentOptionId(), 12);
    }

    void theSwitchStartsFromTheStoredPlan()
    {
        QVERIFY(f.script("installments", planReply("50.000", "100.000", "300.000", 4)));
        loadPlan();
        cart->setUserChoice(true);
        cart->setFirstInstallmentAmount("60");
        cart->onUserFirstChoice();
        QSignalSpy refreshed(cart, &CartController::userChoiceChanged);
        // Turning the custom amount off puts back the stored plan, so the first share returns from
        // the recomputed value to 75.000 and the typed amount to "0".
        cart->switchUserChoice();
        QVERIFY(!cart->userChoice());
        QCOMPARE(planColumn("share").first(), "75.000");
        QCOMPARE(cart->firstInstallmentAmount(), "0");
        QVERIFY(!cart->isValidateAmount());
        QVERIFY(refreshed.size() >= 1);
        cart->switchUserChoice();
        QVERIFY(cart->userChoice());
        // Nothing stored: the switch does not move.
        f.storage().deleteKey();
        // Every move of the switch starts from the stored plan. With the storage emptied there is
        // none to read, so the switch stays on.
        cart->switchUserChoice();
        QVERIFY(cart->userChoice());
    }

    void nothingStoredNothingRestored()
    {
        // With nothing to read, the call reports false and leaves the typed 70 alone; a reset to
        // "0" belongs to a successful restore.
        f.storage().deleteKey();
        cart->setFirstInstallmentAmount("70");
        QVERIFY(!cart->getSavedInstallmentsFromLocalStorage());
        QCOMPARE(cart->firstInstallmentAmount(), "70");
    }
};

QTEST_MAIN(CartControllerTest)
#include "tst_cartcontroller.moc"
