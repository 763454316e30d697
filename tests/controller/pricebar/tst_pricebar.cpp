#include "Await.h"
#include "StandInFixture.h"

#include "core/utils/Translation.h"
#include "models/Record.h"
#include "student/course/CourseController.h"
#include "student/course/widgets/AddOnsChoice.h"
#include "core/widgets/shared/EngineSetup.h"
#include "student/course/widgets/HeartFile.h"

#include <QQmlEngine>
#include <QQuickImageProvider>
#include "student/course/widgets/PriceBar.h"
#include "student/home/HomeController.h"

#include <QTemporaryFile>
#include <QtTest>

using pricebar::Action;
using pricebar::Form;

namespace {
// Turns a literal into a model by way of the app's own reader, wrapped in "data" like a server
// reply, so the records pass the same parsing as real ones. A record that cannot be read gives a
// default T and a warning that says why.
template <class T>
T read(const QJsonObject &o)
{
    auto r = models::readData<T>(QJsonDocument(QJsonObject{{"data", o}}).toJson());
    if (!r.ok())
        qWarning() << "unreadable test record:" << r.error;
    return r.ok() ? *r.value : T{};
}

// The same text in both languages, so the title does not depend on the language in force.
QJsonObject named(const QString &en) { return {{"en", en}, {"ar", en}}; }

// A priced item: 10, 8 after a 20 % discount, for sale, not bought.
QJsonObject priced(const QJsonObject &over)
{
    QJsonObject o{{"id", 5},
                  {"name", named("Optics")},
                  {"price", "10"},
                  {"price_after_discount", "8"},
                  {"discount_percentage", "20"},
                  {"for_sale", 1},
                  {"is_purchased", 0},
                  {"in_cart", 0}};
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value().isUndefined() || it.value().toString() == QLatin1String("<none>"))
            o.remove(it.key());
        else
            o.insert(it.key(), it.value());
    }
    return o;
}
// The lists a course record always carries.
QJsonObject courseRecord(QJsonObject c)
{
    // Only lists that are missing are added; one given by the caller stays as it is.
    for (const char *list : {"add_ons", "notes", "media", "sub_courses", "services"})
        if (!c.contains(list))
            c.insert(list, QJsonArray());
    c.insert("show_copyright_js", "");
    return c;
}
} // namespace

class PriceBarTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Both are put into the registry by init() and not deleted here; cleanup() only forgets them
    // before the fixture goes.
    HomeController *home = nullptr;
    CourseController *course = nullptr;

    void loadCourse(int id) { QVERIFY(PEXA_AWAIT(course->getCourseDetails(id))); }
    // "Type:id" of every add sent so far.
    QStringList adds()
    {
        QStringList out;
        // The log is in order of arrival, which is what lets the tests check that the course goes
        // in before its add-ons.
        for (const QJsonValue &r : f.requestsTo("cart/add")) {
            const QJsonObject b = QJsonDocument::fromJson(r.toObject().value("body").toString().toUtf8()).object();
            // toInteger() gives 0 for text, so an id sent as a string would show up as "Course:0".
            out << b["type"].toString() + ":" + QString::number(b["id"].toInteger());
        }
        return out;
    }
    QString topChildSource() const
    {
        // The last dialog in the list is the one on top. With none open the answer is an empty
        // string, which matches no source.
        const QVariantList d = Overlay::instance().dialogs();
        return d.isEmpty() ? QString() : d.last().toMap().value("properties").toMap().value("childSource").toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The tests create bars and pickers without handing them a controller, so both controllers
        // have to be registered before the first one is made.
        home = ControllerRegistry::instance().put(new HomeController);
        course = ControllerRegistry::instance().put(new CourseController);
    }
    void cleanup()
    {
        home = nullptr;
        course = nullptr;
        f.cleanup();
    }

    // ---- What the bars show ----

    void barsShow_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("form");
        // The changes to the priced() record, not the whole record.
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<bool>("title");
        // Whether the title ends with the translated "only": on the compact bar for courses, on
        // both bars for lectures.
        QTest::addColumn<bool>("only");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("priceShown");
        QTest::addColumn<bool>("cart");
        const int c = int(Form::Course), l = int(Form::Lecture);
        // Every state is listed for both bars, as they differ only in the ending of the title.
        for (bool compact : {false, true}) {
            const char *bar = compact ? "compact" : "desktop";
            // The record's "10", "8" and "20" come out as 10.00 for the old price, 8.00 for the
            // amount and -20.00%.
            QTest::addRow("%s discount", bar) << compact << c << QJsonObject() << true << compact << "8.00 KD"
                                              << "10.00 KD"
                                              << "(-20.00%)" << false << true << true;
            // The record still holds "8" as its discounted price, but a percentage of 0 turns the
            // discount off: the full 10.00 is shown and no old price.
            QTest::addRow("%s percentage 0", bar)
                << compact << c << QJsonObject{{"discount_percentage", "0"}} << true << compact << "10.00 KD"
                << ""
                << "" << false << true << true;
            // A price of zero wins over the discounted "8" in the same record. The price area
            // stays, marked free, while title and cart go.
            QTest::addRow("%s free", bar) << compact << c << QJsonObject{{"price", "0.00"}} << false << false << ""
                                          << ""
                                          << "" << true << true << false;
            // A missing price is treated like a price of zero.
            QTest::addRow("%s missing price", bar)
                << compact << c << QJsonObject{{"price", "<none>"}} << false << false << ""
                << ""
                << "" << true << true << false;
            QTest::addRow("%s not for sale", bar)
                << compact << c << QJsonObject{{"for_sale", 0}} << true << compact << ""
                << ""
                << "" << false << false << false;
            // With for_sale 2 the price is shown but the cart is not. Together with the row above:
            // 0 hides the price, and only 1 of these three values brings the cart.
            QTest::addRow("%s for_sale 2", bar)
                << compact << c << QJsonObject{{"for_sale", 2}} << true << compact << "8.00 KD"
                << "10.00 KD"
                << "(-20.00%)" << false << true << false;
            QTest::addRow("%s bought", bar) << compact << c << QJsonObject{{"is_purchased", 1}} << true << compact << ""
                                            << ""
                                            << "" << false << false << false;
            // Only 1 hides a course's price; 2 leaves it standing. The cart goes in both cases.
            QTest::addRow("%s is_purchased 2", bar)
                << compact << c << QJsonObject{{"is_purchased", 2}} << true << compact << "8.00 KD"
                << "10.00 KD"
                << "(-20.00%)" << false << true << false;
            QTest::addRow("%s lecture", bar) << compact << l << QJsonObject() << true << true << "8.00 KD"
                                             << "10.00 KD"
                                             << "(-20.00%)" << false << true << true;
            // Unlike a bought course, a bought lecture keeps its price and loses only the cart.
            QTest::addRow("%s bought lecture", bar)
                << compact << l << QJsonObject{{"is_purchased", 1}} << true << true << "8.00 KD"
                << "10.00 KD"
                << "(-20.00%)" << false << true << false;
        }
        // Amounts have at least two decimals, so "8" reads 8.00, but a third one is not rounded
        // away.
        QTest::newRow("third decimal kept")
            << false << c << QJsonObject{{"price", "10.125"}, {"discount_percentage", "0"}} << true << false
            << "10.125 KD"
            << ""
            << "" << false << true << true;
        // The amount is not worked out from the percentage: without the discounted price the bar
        // falls back to the full 10.00 and shows no discount.
        QTest::newRow("discount without its amount")
            << false << c << QJsonObject{{"price_after_discount", "<none>"}} << true << false << "10.00 KD"
            << ""
            << "" << false << true << true;
    }
    void barsShow()
    {
        QFETCH(bool, compact);
        QFETCH(int, form);
        QFETCH(QJsonObject, over);
        QFETCH(bool, title);
        QFETCH(bool, only);
        QFETCH(QString, amount);
        QFETCH(QString, old);
        QFETCH(QString, discount);
        QFETCH(bool, free);
        QFETCH(bool, priceShown);
        QFETCH(bool, cart);
        PriceBar bar;
        bar.setCompact(compact);
        if (form == int(Form::Lecture)) {
            // A lecture's priced record sits under "lecture", beside the lists its model is given;
            // a course's record is itself the top level.
            course->setLectureData(read<models::lecture_details::LectureDetailsModel>({{"lecture", priced(over)},
                                                                                       {"videos", QJsonArray()},
                                                                                       {"notes", QJsonArray()},
                                                                                       {"quizzes", QJsonArray()},
                                                                                       {"others", QJsonArray()}}));
            bar.setIsLecture(true);
        } else {
            course->setCourseDetails(read<models::course_details::CourseDetails>(courseRecord(priced(over))));
            bar.setShowBar(true); // as the course page gives it
        }
        QCOMPARE(bar.formName(), form == int(Form::Lecture) ? QString("lecture") : QString("course"));
        // The view is asked for after the record and the form are set, as it is made from both.
        const pricebar::View v = bar.currentView();
        QCOMPARE(v.titleShown, title);
        if (title) {
            const QString start = translate("subscribe") + " Optics";
            QCOMPARE(v.title, only ? start + " " + translate("only") : start);
        }
        QCOMPARE(v.priceShown, priceShown);
        QCOMPARE(v.free, free && priceShown);
        QCOMPARE(v.amount, amount);
        QCOMPARE(v.oldPrice, old);
        QCOMPARE(v.discount, discount);
        QCOMPARE(v.cartShown, cart);
    }

    void theSubCourseFormFollowsTheCourse_data()
    {
        QTest::addColumn<QJsonObject>("courseDetails");
        QTest::addColumn<bool>("title");
        QTest::addColumn<bool>("cart");
        // The empty record stands for no course: the test then leaves the controller without one.
        QTest::newRow("no course loaded") << QJsonObject() << false << false;
        QTest::newRow("course for sale") << priced({}) << true << true;
        QTest::newRow("course for_sale 2") << priced({{"for_sale", 2}}) << true << false;
        // A free course takes away the title but not the cart, which looks at for_sale and not at
        // the price.
        QTest::newRow("free course") << priced({{"price", "0.00"}}) << false << true;
    }
    void theSubCourseFormFollowsTheCourse()
    {
        QFETCH(QJsonObject, courseDetails);
        QFETCH(bool, title);
        QFETCH(bool, cart);
        if (!courseDetails.isEmpty())
            course->setCourseDetails(read<models::course_details::CourseDetails>(courseRecord(courseDetails)));
        // The sub-course is the same in every row, priced and for sale, so whatever differs in
        // title and cart can only come from the course.
        QJsonObject sub = priced({{"name", "Waves"}});
        // "in_cart" stands beside the sub-course and not only inside it, where priced() puts 0.
        // The filled cart icon shows that the outer 1 counts.
        course->setSubCourseDetails(read<models::sub_course_details::SubCourseDetails>(
            {{"in_cart", 1}, {"sub_course", sub}, {"lectures", QJsonArray()}}));
        PriceBar bar;
        bar.setCompact(true);
        bar.setIsSubCourse(true);
        QCOMPARE(bar.formName(), QString("subCourse"));
        const auto v = bar.currentView();
        QCOMPARE(v.titleShown, title);
        QCOMPARE(v.cartShown, cart);
        QCOMPARE(v.amount, QString("8.00 KD")); // its own price and for_sale
        QCOMPARE(v.cartIcon, QString("qrc:/assets/images/cartfill.svg"));
    }

    void hiddenWhileThePageLoads()
    {
        course->setCourseDetails(read<models::course_details::CourseDetails>(courseRecord(priced({}))));
        PriceBar bar;
        QSignalSpy redraws(&bar, &PriceBar::viewChanged);
        // The controller counts as loading until told otherwise, so a new bar starts hidden.
        QVERIFY(!bar.shown()); // nothing loaded yet
        course->setIsLoading(false);
        // The input has three states: not given, false and true. Not given shows the bar as true
        // does.
        QVERIFY(bar.shown()); // showBar not given
        bar.setShowBar(false);
        QVERIFY(!bar.shown());
        bar.setShowBar(true);
        course->setIsLoading(true);
        QVERIFY(!bar.shown());
        course->setIsLoading(false);
        QVERIFY(bar.shown());
        // Five steps above change whether the bar is shown. The bound is a lower one, so an extra
        // signal does no harm but a bar that stays silent fails.
        QVERIFY(redraws.count() >= 4);
        PriceBar compact;
        compact.setCompact(true);
        compact.setShowBar(false); // the compact bar has no such input
        QVERIFY(compact.shown());
    }

    void theTapChoosesByFormAndState_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("inCart");
        QTest::addColumn<bool>("addOns");
        QTest::addColumn<int>("attendance");
        QTest::addColumn<int>("action");
        // Being in the cart comes before everything else: this course has add-ons too, yet the tap
        // removes it and opens no picker.
        QTest::newRow("course in cart") << int(Form::Course) << 1 << true << 0 << int(Action::Remove);
        QTest::newRow("course with add-ons") << int(Form::Course) << 0 << true << 0 << int(Action::OpenPicker);
        QTest::newRow("plain course") << int(Form::Course) << 0 << false << 0 << int(Action::Add);
        QTest::newRow("lecture in cart") << int(Form::Lecture) << 1 << false << 0 << int(Action::Remove);
        QTest::newRow("lecture") << int(Form::Lecture) << 0 << false << 0 << int(Action::Add);
        // Any count above 0 means in the cart, here 2, and it also wins over the attendance. A
        // sub-course has its own removal action, apart from that of the other two forms.
        QTest::newRow("sub-course in cart") << int(Form::SubCourse) << 2 << false << 1 << int(Action::RemoveNotAwaited);
        QTest::newRow("sub-course with attendance")
            << int(Form::SubCourse) << 0 << false << 1 << int(Action::OpenSheet);
        QTest::newRow("sub-course") << int(Form::SubCourse) << 0 << false << 0 << int(Action::Add);
    }
    void theTapChoosesByFormAndState()
    {
        QFETCH(int, form);
        QFETCH(int, inCart);
        QFETCH(bool, addOns);
        QFETCH(int, attendance);
        QFETCH(int, action);
        // The choice depends on these four fields alone, so no bar, record or server is involved.
        pricebar::Item i;
        i.form = Form(form);
        i.inCart = inCart;
        i.hasAddOns = addOns;
        i.hasAttendance = attendance;
        QCOMPARE(int(pricebar::cartAction(i)), action);
    }

    // ---- Flows, read in the stand-in's request log ----

    void aCourseWithoutAddOnsGoesInAtOnce()
    {
        f.signIn();
        loadCourse(208);
        // The list of chosen add-ons is shared state. A course without add-ons must not send what
        // another page left in it, so the log below holds the course and nothing more.
        constans().setAddonsListAddToCart({models::home::AddOn{}}); // left from elsewhere
        PriceBar bar;
        bar.setShowBar(true);
        QSignalSpy refreshed(&bar, &PriceBar::refresh);
        PEXA_AWAIT(bar.cartTap());
        QCOMPARE(adds(), QStringList{"Course:208"});
        QVERIFY(bar.inCart());
        QCOMPARE(refreshed.count(), 1);
        // The fallback is the opposite of the expected value, here 0 and after the removal 1, so a
        // missing field fails the check and cannot pass for the right answer.
        QCOMPARE(course->courseDetails().inCart.value_or(0), 1);
        // In the cart now: the tap removes it.
        PEXA_AWAIT(bar.cartTap());
        QCOMPARE(f.requestsTo("cart/remove").size(), 1);
        QCOMPARE(course->courseDetails().inCart.value_or(1), 0);
    }

    void aCourseWithAddOnsOpensThePickerAndSendsNothing()
    {
        f.signIn();
        loadCourse(201);
        PriceBar bar;
        PEXA_AWAIT(bar.cartTap());
        QVERIFY(adds().isEmpty());
        QCOMPARE(topChildSource(), PriceBar::pickerSource());
        // The tap also prepares the picker's choices: both attendance options are listed and -1
        // says that none is chosen yet.
        QCOMPARE(home->attendances().size(), 2);
        QCOMPARE(home->selectedAttendance(), -1);
    }

    void confirmAddsTheChosenAddOns_data()
    {
        QTest::addColumn<int>("courseId");
        // Used as a position in the attendance group, while the next column holds rows of the
        // picker's list; the two are counted separately.
        QTest::addColumn<int>("choose");      // position in the attendance group, -1 none
        QTest::addColumn<QList<int>>("tick"); // picker rows to tick
        QTest::addColumn<QStringList>("sent");
        // The type sent comes from the option and not from its place: course 202 lists the golden
        // one at 0 and the plain one at 1.
        QTest::newRow("golden listed first")
            << 202 << 0 << QList<int>{} << QStringList{"Course:202", "GoldenAttendance:202"};
        QTest::newRow("plain listed second") << 202 << 1 << QList<int>{} << QStringList{"Course:202", "Attendance:202"};
        QTest::newRow("a ticked service") << 202 << -1 << QList<int>{0} << QStringList{"Course:202", "SubCourse:2021"};
        // A single option makes no group: it is an ordinary row and is ticked like a service.
        QTest::newRow("single plain option")
            << 203 << -1 << QList<int>{0} << QStringList{"Course:203", "Attendance:203"};
        QTest::newRow("nothing chosen") << 201 << -1 << QList<int>{} << QStringList{"Course:201"};
    }
    void confirmAddsTheChosenAddOns()
    {
        QFETCH(int, courseId);
        QFETCH(int, choose);
        QFETCH(QList<int>, tick);
        QFETCH(QStringList, sent);
        f.signIn();
        loadCourse(courseId);
        PriceBar bar;
        // The tap opens the dialog and fills the attendance list that the picker below shares with
        // the home controller. The dialog it opened is the one the confirm has to close.
        PEXA_AWAIT(bar.cartTap());
        AddOnsPicker picker;
        picker.setProperty("fromdet", true);
        picker.setProperty("fromCourse", true);
        picker.open();
        QVERIFY(constans().addonsPickerOpen());
        QCOMPARE(picker.attendanceList(), home->attendanceList());
        if (choose >= 0)
            picker.chooseAttendance(choose);
        // Rows and add-ons are numbered differently, because the attendance options of a group are
        // not rows. For course 202 row 0 is the service, whose index among the add-ons is 2, so
        // toggle() needs the translated number.
        for (int row : tick)
            picker.toggle(picker.rowList()->get(row).value("addOnIndex").toInt());
        QVERIFY(PEXA_AWAIT(picker.confirm()));
        // The add-ons' requests may still be under way when confirm() returns, so the log is
        // polled until it has the expected length and only then compared in order.
        QTRY_COMPARE(adds().size(), sent.size());
        QCOMPARE(adds(), sent);
        QVERIFY(!constans().addonsPickerOpen());
        QCOMPARE(Overlay::instance().dialogCount(), 0); // the picker closed
    }

    void thePickerRowsByOrigin()
    {
        loadCourse(204);
        AddOnsPicker fromCard;
        // From a card the picker is given its course as a map; the one from the page below gets
        // none and takes the loaded course.
        fromCard.setData(course->courseDetails().toMap());
        fromCard.open();
        QVERIFY(!fromCard.showGroup());
        QCOMPARE(fromCard.rowList()->count(), 2);
        QVERIFY(!fromCard.rowList()->get(1).value("checkable").toBool()); // not for sale
        // The row is not for sale, so the toggle has to leave it unselected.
        fromCard.toggle(1);
        QVERIFY(!fromCard.addOns().at(1).selected);
        QCOMPARE(fromCard.rowList()->get(0).value("price").toString(), QString("+3.000 KD"));
        AddOnsPicker fromPage;
        fromPage.setProperty("fromdet", true);
        fromPage.open();
        // The same add-on can be ticked when the picker is opened from the course's page.
        QVERIFY(fromPage.rowList()->get(1).value("checkable").toBool());
        // A tick changes that row only.
        QSignalSpy resets(fromPage.rowList(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(fromPage.rowList(), &QAbstractItemModel::dataChanged);
        fromPage.toggle(fromPage.rowList()->get(1).value("addOnIndex").toInt());
        // A reset would make a view build all its rows again; dataChanged for row 1 alone touches
        // just that one.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        QVERIFY(fromPage.rowList()->get(1).value("checked").toBool());
    }

    void closingThePickerSendsNothingAndLowersTheFlag()
    {
        f.signIn();
        loadCourse(201);
        {
            // The block ends the picker's life without a confirm, as a dismissed dialog would; its
            // end is what lowers the flag.
            AddOnsPicker picker;
            picker.setProperty("fromdet", true);
            picker.open();
            QVERIFY(constans().addonsPickerOpen());
        }
        QVERIFY(!constans().addonsPickerOpen());
        QVERIFY(adds().isEmpty());
        // A later add from a page closes no dialog.
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"));
        loadCourse(208);
        PriceBar bar;
        PEXA_AWAIT(bar.cartTap());
        QCOMPARE(adds(), QStringList{"Course:208"});
        // The flag tells an add whether a picker is there to be closed. It is down here, so the
        // add leaves this unrelated dialog open.
        QCOMPARE(Overlay::instance().dialogCount(), 1);
    }

    void aSecondConfirmSendsEachAddOnOnce()
    {
        f.signIn();
        loadCourse(202);
        AddOnsPicker picker;
        picker.setProperty("fromdet", true);
        picker.open();
        picker.toggle(2); // the service
        // Refuses the first add, which is the course itself, so the picker stays open and its
        // ticks remain.
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "Not now"}}));
        QVERIFY(!PEXA_AWAIT(picker.confirm()));
        QVERIFY(constans().addonsPickerOpen()); // still open
        QVERIFY(PEXA_AWAIT(picker.confirm()));
        QTRY_COMPARE(adds().size(), 3);
        // The refused try sent the course only. The second sends the course again and then the
        // service, once.
        QCOMPARE(adds(), (QStringList{"Course:202", "Course:202", "SubCourse:2021"}));
        // A confirm that appended to the shared list would have left the service in it twice.
        QCOMPARE(constans().addonsListAddToCart().size(), 1);
    }

    void theSheetAddsTheSubCourseAndItsAttendance_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("ticked") << true << QStringList{"SubCourse:2101", "SubAttendance:2101"};
        QTest::newRow("unticked") << false << QStringList{"SubCourse:2101"};
    }
    void theSheetAddsTheSubCourseAndItsAttendance()
    {
        QFETCH(bool, ticked);
        QFETCH(QStringList, sent);
        f.signIn();
        PEXA_AWAIT(course->getSubCourseDetails(2101));
        PriceBar bar;
        bar.setCompact(true);
        bar.setIsSubCourse(true);
        PEXA_AWAIT(bar.cartTap());
        QVERIFY(adds().isEmpty());
        QCOMPARE(topChildSource(), PriceBar::sheetSource());
        // Digs out the properties the bar gave to the sheet's dialog, so the sheet below works
        // with the bar's own data and not with a copy written for the test.
        const QVariantMap subDet = Overlay::instance()
                                       .dialogs()
                                       .last()
                                       .toMap()
                                       .value("properties")
                                       .toMap()
                                       .value("childProperties")
                                       .toMap()
                                       .value("subDet")
                                       .toMap();
        {
            // The block ends the sheet before the checks on the shared state that follow.
            AttendanceSheet sheet;
            sheet.setSubDet(subDet);
            QCOMPARE(sheet.priceText(), QString("2.00 KD"));
            sheet.setAttendanceChecked(ticked);
            QVERIFY(PEXA_AWAIT(sheet.confirm()));
            // Polled because the attendance is sent after the sub-course, and confirm() may return
            // before that request arrives.
            QTRY_COMPARE(adds().size(), sent.size());
        }
        QCOMPARE(adds(), sent);
        QVERIFY(!constans().addonsSubCourseToAddCart());
        QVERIFY(!constans().addonsPickerOpen());
        QCOMPARE(course->subCourseDetails().inCart.value_or(0), 1);
    }

    void anotherUniversityKeepsTheAttendanceForTheReAdd()
    {
        f.signIn();
        // Puts an item of another university into the cart, so that the next add raises the alert
        // instead of going through.
        QVERIFY(PEXA_AWAIT(home->addToCartNew(209, 1, home, "Other", {})));
        const QVariantMap subDet{{"id", 2101}, {"name", "Kinematics"}, {"attendance_price", 2.0}};
        {
            AttendanceSheet sheet;
            sheet.setSubDet(subDet);
            sheet.setAttendanceChecked(true);
            QVERIFY(!PEXA_AWAIT(sheet.confirm()));
            QVERIFY(topChildSource().contains("AlertToAddCartBottomSheet"));
        }
        // The sheet is gone, but its choice has to outlive it: the add made from the alert still
        // needs to know that the attendance was ticked.
        QVERIFY(constans().addonsSubCourseToAddCart()); // kept while the alert is open
        const QVariantMap options = Overlay::instance()
                                        .dialogs()
                                        .last()
                                        .toMap()
                                        .value("properties")
                                        .toMap()
                                        .value("childProperties")
                                        .toMap()
                                        .value("options")
                                        .toMap();
        // The options come from the alert's own properties, so the second add repeats the first
        // one's. The choice is cleared once the attendance has followed.
        home->confirmOtherUniversity(2101, 2, "Kinematics", options);
        // The call gives nothing to await here, so the log is polled.
        QTRY_VERIFY(adds().contains("SubAttendance:2101"));
        QVERIFY(!constans().addonsSubCourseToAddCart());
    }

    void aSheetClosedWithoutAnAddForgetsTheChoice()
    {
        f.signIn();
        {
            AttendanceSheet sheet;
            // No attendance_price is given, which the sheet shows as 0.00 KD.
            sheet.setSubDet({{"id", 2101}, {"name", "Kinematics"}});
            sheet.setAttendanceChecked(true);
            QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "Not now"}}));
            QVERIFY(!PEXA_AWAIT(sheet.confirm()));
            // After a plain refusal the sheet is still open for another try, so the choice stays
            // until the sheet goes.
            QVERIFY(constans().addonsSubCourseToAddCart());
            QCOMPARE(sheet.priceText(), QString("0.00 KD"));
        }
        QVERIFY(!constans().addonsSubCourseToAddCart());
        QVERIFY(!constans().addonsPickerOpen());
        // A later sub-course add takes no attendance.
        QVERIFY(PEXA_AWAIT(home->addToCartNew(2102, 2, home, "Dynamics", {.subDet = 2102})));
        // That no request comes cannot be polled for, so this gives a late attendance add 50 ms to
        // turn up before the log is read.
        QTest::qWait(50);
        QCOMPARE(adds().filter("SubAttendance").size(), 0);
    }

    // ---- The heart ----

    void aVisitorsHeartOpensTheLogin()
    {
        // Nobody is signed in; a course loads all the same, and only the heart asks for a login.
        loadCourse(201);
        PriceBar bar;
        PEXA_AWAIT(bar.favouriteTap());
        QCOMPARE(Router::instance().current(), QString("/Login"));
        QVERIFY(f.requestsTo("favorites").isEmpty());
        QVERIFY(!bar.isFavorite());
    }

    void theHeartFlipsOnlyWhenAccepted_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void theHeartFlipsOnlyWhenAccepted()
    {
        QFETCH(bool, accepted);
        f.signIn();
        loadCourse(201);
        if (!accepted)
            QVERIFY(f.script("favorites", QJsonObject{{"success", false}, {"message", "No"}}));
        PriceBar bar;
        bar.setItemType("course");
        QSignalSpy played(&bar, &PriceBar::heartToggled);
        // Both outcomes finish the tap normally; what tells them apart is the heart's state and
        // the signal that starts its animation.
        PEXA_AWAIT(bar.favouriteTap());
        const QJsonObject sent = f.lastBody("favorites");
        // The type is what setItemType() was given, and the id goes out as text, unlike the number
        // that cart/add gets.
        QCOMPARE(sent, (QJsonObject{{"type", "course"}, {"id", "201"}}));
        QCOMPARE(bar.isFavorite(), accepted);
        QCOMPARE(played.count(), accepted ? 1 : 0);
    }

    void theHeartFiles()
    {
        for (const QString &name :
             {QStringLiteral("assets/rive/heart6.riv"), QStringLiteral("assets/rive/heart7.riv")}) {
            HeartFile heart;
            heart.setSource(name);
            QVERIFY2(heart.loaded(), qPrintable(name));
            QVERIFY(heart.hasPressedInput());
            const QColor before = heart.fill();
            heart.setPressed(true);
            QVERIFY(heart.fill() != before);
        }
        // Without "State Machine 1" the heart stands still and the bar still flips.
        QTemporaryFile still;
        QVERIFY(still.open());
        still.write(QJsonDocument(
                        QJsonObject{{"format", "pexa-vector"},
                                    {"artboards", QJsonArray{QJsonObject{
                                                      {"width", 10},
                                                      {"height", 10},
                                                      {"path", "M0 0 L10 10 Z"},
                                                      {"fill", "#ff0000"},
                                                      {"stateMachines", QJsonArray{QJsonObject{{"name", "Other"}}}}}}}})
                        .toJson());
        // Closing writes the buffered text to disk before the heart reads the file by name. The
        // file itself stays until the object goes.
        still.close();
        HeartFile heart;
        heart.setSource(still.fileName());
        QVERIFY(heart.loaded());
        QVERIFY(!heart.hasPressedInput());
        // Without the input the press is ignored, so both the state and the colour stay as they
        // were.
        heart.setPressed(true);
        QVERIFY(!heart.pressed());
        QCOMPARE(heart.fill(), QColor("#ff0000"));
        HeartFile broken;
        broken.setSource("assets/rive/none.riv");
        // A missing file leaves an empty address, so no picture is asked for.
        QVERIFY(!broken.loaded());
        QVERIFY(broken.picture().isEmpty());
    }

    // The hearts' pictures: the look in the address, drawn by the shared provider; only our own files.
    void theHeartPictures()
    {
        HeartFile heart;
        heart.setSource("assets/rive/heart6.riv");
        // The address holds two colours, alpha first, and then the file. At rest the first is
        // fully transparent; pressed, both are the same red. A change of state thus changes the
        // address, which makes a view ask for a new picture.
        QCOMPARE(heart.picture(), QStringLiteral("image://heart/00000000/ff9e9e9e/assets/rive/heart6.riv"));
        heart.setPressed(true);
        QCOMPARE(heart.picture(), QStringLiteral("image://heart/ffe53935/ffe53935/assets/rive/heart6.riv"));

        QQmlEngine engine;
        installSharedViews(&engine);
        // The engine returns the common base class of providers, which has no requestImage(); the
        // cast gives null if the provider is of another kind.
        auto *provider = dynamic_cast<QQuickImageProvider *>(engine.imageProvider(QStringLiteral("heart")));
        QVERIFY(provider);
        // Counts pixels that are strongly red and nearly opaque. The pressed colour has red e5,
        // that is 229, and passes the limit of 200; the grey at rest has 9e, 158, and does not.
        auto redPixels = [](const QImage &image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += QColor(image.pixel(x, y)).red() > 200 && qAlpha(image.pixel(x, y)) > 200;
            return n;
        };
        QSize size;
        const QImage filled = provider->requestImage(heart.picture().mid(14), &size, QSize(48, 48));
        QCOMPARE(size, QSize(48, 48));
        // Of 48 × 48 = 2304 pixels more than 300 have to be red, which an outline or an empty
        // picture should not be mistaken for.
        QVERIFY(redPixels(filled) > 300);
        // A file outside our resources, or an unreadable colour, draws nothing.
        for (const QString &id :
             {QStringLiteral("ffe53935/ffe53935/../../etc/heart.riv"),
              QStringLiteral("ffe53935/ffe53935//tmp/heart.riv"), QStringLiteral("zz/ffe53935/assets/rive/heart6.riv")})
            QCOMPARE(redPixels(provider->requestImage(id, &size, QSize(48, 48))), 0);
    }
};

QTEST_MAIN(PriceBarTest)
#include "tst_pricebar.moc"
