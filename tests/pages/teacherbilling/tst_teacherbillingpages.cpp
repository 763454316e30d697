#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/services/NetworkService.h"
#include "core/shell/ShareLayer.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/DynamicLinks.h"
#include "student/notifications/LocalNotificationService.h"
#include "teacher/billing/BillingPages.h"
#include "teacher/billing/BillingTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The teacher's drawer, billing, billed item, pay-link and filter pages in the
// root view against the stand-in's demo teacher (201): 23 classes (the third
// without a date), 17 courses, 31 pay links; course 6001's subscribers.
class TestTeacherBillingPages : public TeacherHomeTest
{
    Q_OBJECT

    BillingTeacherController *billing() const
    {
        // Looked up on each call and not kept, since it is null until a controller has been
        // registered; settled() relies on being able to test for that.
        return ControllerRegistry::instance().findOrNull<BillingTeacherController>();
    }
    bool settled()
    {
        // The null test comes first so that the rest is skipped while no controller exists. Idle
        // flags alone are not enough, as they can also be false before the first load has begun,
        // so the pay-link list must be present too. On timeout the result is false, which is why
        // callers wrap the call in QVERIFY.
        return QTest::qWaitFor([&] {
            return billing() && !billing()->isLoading() && !billing()->isLoadingMore()
                   && billing()->payLinkList()->present();
        });
    }
    void openBilling(const QVariantMap &args = {})
    {
        // A failed QVERIFY in a void helper marks the test as failed but returns only from the
        // helper, so the caller's next lines still run.
        QVERIFY(Router::instance().toNamed(routes::billingTeacher, args));
        QVERIFY(reached("billingTeacherPage"));
        QVERIFY(settled());
        QTRY_VERIFY(shown(item("billingTeacherTabs")));
        m_page.settle();
    }
    // Reads the page's own state, not the tab bar. The bar has a separate currentIndex, and tests
    // compare both to show that they agree.
    int currentTab() const { return page()->property("pageState").value<QObject *>()->property("selectedTab").toInt(); }
    QStringList texts(QQuickItem *list, const QString &name) const
    {
        // A shown row with an empty text still takes its place in the result, so an index matches
        // a row: the third class, which has no date, gives an empty string at index 2 and does not
        // shift the ones after it.
        QStringList out;
        for (QQuickItem *t : shownItemsNamed(list, name))
            out << t->property("text").toString();
        return out;
    }
    QQuickItem *drawerTiles() const { return item("teacherDrawerTiles"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        putDrawer();
    }
    void cleanup()
    {
        // The sharer lives in a singleton and may be a lambda that captures a test's local list by
        // reference. Clearing it here, which also happens after a failed test, keeps a later share
        // from writing to a list that is gone.
        ShareLayer::instance().setSharer({});
        end();
    }

    // ---- the drawer ----

    void drawerTilesInOrder()
    {
        start();
        PEXA_AWAIT(ControllerRegistry::instance().find<MyDrawerController>()->myprofileShort());
        // The menu control of the home's bar.
        m_page.click(PageHarness::item(item("teacherAppbar"), "logo"));
        QTRY_VERIFY(item("teacherHomeDrawer")->property("opened").toBool());
        m_page.settle();
        // Compares the full list of visible tiles, so a missing, extra or reordered tile fails
        // alike. childItems() gives the order of the item tree, not positions on the screen.
        QStringList names;
        for (QQuickItem *tile : drawerTiles()->childItems())
            if (tile->isVisible())
                names << tile->objectName();
        QCOMPARE(names, (QStringList{"payLinkTile", "billingTile", "contactUsTile", "profileTile", "settingsTile",
                                     "notificationCenterTile"}));
        QCOMPARE(PageHarness::item(drawerTiles(), "payLinkTile")->property("text").toString(),
                 translate("My Pay link"));
        QCOMPARE(PageHarness::item(drawerTiles(), "notificationCenterTile")->property("text").toString(),
                 translate("Not.Center"));
        QCOMPARE(item("teacherDrawerName")->property("text").toString(), QStringLiteral("Omar Saleh"));
        m_page.verifyNamedControls();
        m_page.shot("teacher-drawer");
        // A tile opens its page over the drawer, which is still open on the way back.
        m_page.click(PageHarness::item(drawerTiles(), "billingTile"));
        QVERIFY(reached("billingTeacherPage"));
        QVERIFY(settled());
        QCOMPARE(currentTab(), 0);
        QVERIFY(Router::instance().back());
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(item("teacherHomeDrawer")->property("opened").toBool());
    }

    void drawerWithoutPhoto_data()
    {
        // Each row holds the profile fields to overwrite and the name the drawer must then show.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("name");
        QTest::newRow("no photo") << QJsonObject{{"image", QJsonValue::Null}} << "Omar Saleh";
        QTest::newRow("empty photo") << QJsonObject{{"image", ""}} << "Omar Saleh";
        // The space between the names stays when only the last name is missing, so the expected
        // text is "Omar " with its trailing space.
        QTest::newRow("no last name") << QJsonObject{{"image", QJsonValue::Null}, {"last_name", QJsonValue::Null}}
                                      << "Omar ";
        // Without a first name the whole text is empty; the last name is not shown alone.
        QTest::newRow("no first name") << QJsonObject{{"image", QJsonValue::Null}, {"first_name", QJsonValue::Null}}
                                       << "";
    }
    void drawerWithoutPhoto()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, name);
        signInTeacher();
        auto &net = locator().get<NetworkService>();
        // The server's ordinary profile is fetched first and only the tested fields are replaced,
        // so the drawer gets an otherwise complete answer. This must come before the scripting
        // below, or the fetch could get the scripted reply.
        auto reply = pexa::test::awaitTask(net.getwithTokenReply(QStringLiteral("user/my_profile_short")));
        QVERIFY(reply);
        QJsonObject profile = reply.take()->json().toObject().value("data").toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            profile.insert(it.key(), it.value());
        // Scripted before start() and myprofileShort(), so that the drawer is filled from the
        // changed profile.
        QVERIFY(f.script("user/my_profile_short", QJsonObject{{"success", true}, {"data", profile}}, 200, -1));
        start();
        PEXA_AWAIT(ControllerRegistry::instance().find<MyDrawerController>()->myprofileShort());
        QVERIFY(QMetaObject::invokeMethod(item("teacherHomeDrawer"), "open"));
        QTRY_VERIFY(item("teacherHomeDrawer")->property("opened").toBool());
        QQuickItem *header = item("teacherDrawerHeader");
        // Header height and drawer width are both fractions of 1280: about 171.1 here and exactly
        // 250 for the width. QCOMPARE is tolerant with doubles, so the uneven quotient need not
        // match bit for bit.
        QCOMPARE(header->height(), 1280 / 7.48);
        QVERIFY(!shown(item("teacherDrawerPicture")));
        QCOMPARE(item("teacherDrawerName")->property("text").toString(), name);
        QCOMPARE(item("drawerPageTeacher")->width(), 1280 / 5.12);
        // One picture is enough for all rows. Wrapping the tag in a QByteArray compares the
        // characters, not two pointers.
        if (QTest::currentDataTag() == QByteArray("no photo")) {
            m_page.settle();
            m_page.shot("teacher-drawer-no-photo");
        }
    }

    void payLinkSheetSharesOnce()
    {
        QStringList shared;
        // Each share appends two entries, text and subject. A second share would make four, so
        // comparing with a list of exactly two also proves that it happened once.
        ShareLayer::instance().setSharer(
            [&](const QString &text, const QString &subject) { shared << text << subject; });
        start();
        PEXA_AWAIT(ControllerRegistry::instance().find<MyDrawerController>()->myprofileShort());
        QVERIFY(QMetaObject::invokeMethod(item("teacherHomeDrawer"), "open"));
        QTRY_VERIFY(item("teacherHomeDrawer")->property("opened").toBool());
        m_page.click(PageHarness::item(drawerTiles(), "payLinkTile"));
        QTRY_VERIFY(m_page.item("myPayLinkSheet"));
        // Fetched only after the wait, because the sheet does not exist until the tile is clicked.
        QQuickItem *sheet = m_page.item("myPayLinkSheet");
        QCOMPARE(PageHarness::item(sheet, "payLinkText")->property("text").toString(), DynamicLinks::payToTeacher(201));
        m_page.settle();
        m_page.shot("teacher-paylink-sheet");
        m_page.click(PageHarness::item(sheet, "payLinkShare"));
        // Compared without waiting, so the click itself must call the sharer before it returns.
        QCOMPARE(shared, (QStringList{DynamicLinks::payToTeacher(201), "Pay to Teacher :Omar Saleh"}));
        // Sharing also closes the sheet, so the pointer held above must not be used from here on;
        // the drawer under it stays open.
        QTRY_VERIFY(!m_page.item("myPayLinkSheet"));
        QVERIFY(item("teacherHomeDrawer")->property("opened").toBool());
    }

    // ---- the billing page ----

    void opensOnItsTab_data()
    {
        // Tab 0 is the classes, 1 the courses and 2 the pay links. The message row passes no
        // arguments, yet must still land on tab 2.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("tab");
        QTest::newRow("no argument") << QVariantMap{} << false << 0;
        QTest::newRow("value 2") << QVariantMap{{"value", 2}} << false << 2;
        QTest::newRow("a paylink message") << QVariantMap{} << true << 2;
    }
    void opensOnItsTab()
    {
        QFETCH(QVariantMap, args);
        QFETCH(bool, message);
        QFETCH(int, tab);
        start();
        if (message) {
            // The message handler opens the page by itself, so openBilling() is not used: it would
            // navigate a second time. The waits after it are the same ones.
            LocalNotificationService::handleMessage({{"type", "paylink"}});
            QVERIFY(reached("billingTeacherPage"));
            QVERIFY(settled());
            QTRY_VERIFY(shown(item("billingTeacherTabs")));
        } else {
            openBilling(args);
        }
        // The bar is given time to follow the page's state; once it has, the state must name the
        // same tab.
        QTRY_COMPARE(item("billingTeacherTabs")->property("currentIndex").toInt(), tab);
        QCOMPARE(currentTab(), tab);
    }

    void rowsAndLoader()
    {
        start();
        // The reply is held for 600 ms so that the loader stays up long enough to be seen.
        const QJsonObject slow{{"path", "teacher/billings/active_classes"}, {"own_reply", true}, {"delay_ms", 600}};
        QVERIFY(f.server.script(slow));
        QVERIFY(Router::instance().toNamed(routes::billingTeacher));
        QVERIFY(reached("billingTeacherPage"));
        QTRY_VERIFY(shown(item("billingTeacherLoading")));
        QVERIFY(!shown(item("billingExport"))); // no pay-link list yet
        QVERIFY(settled());
        QTRY_VERIFY(shown(item("billingTeacherTabs")));
        QVERIFY(shown(item("billingExport")));
        m_page.settle();
        // A class without a date: an empty trailing text.
        QQuickItem *classes = item("activeClassList");
        const QStringList trailing = texts(classes, "billingCardTrailing");
        // QStringList::at() must not be called out of range, so the count is checked before index
        // 2 is read.
        QVERIFY(trailing.size() >= 3);
        QCOMPARE(trailing.at(2), QString());
        QCOMPARE(trailing.at(0), QStringLiteral("2025/03/31"));
        QCOMPARE(texts(classes, "billingCardTitle").at(0), translate("Active Class"));
        // Spacing is part of the check: the class amount starts with a space and has one before
        // KD, while the course value further down has none before KD.
        QCOMPARE(texts(classes, "billingCardAmount").at(0), QStringLiteral(" 20.500/40.500 KD"));
        m_page.verifyNamedControls();
        m_page.shot("billing-teacher-classes");
        // A tap on a tab; the loader of a first page, then the bar back on that tab.
        m_page.click(item("coursesTab"));
        QTRY_COMPARE(currentTab(), 1);
        m_page.settle();
        QCOMPARE(texts(item("coursesList"), "billingCardSubtitle").at(0),
                 translate("Value") + QStringLiteral(" 120.500KD"));
        m_page.shot("billing-teacher-courses");
        auto *state = qobject_cast<BillingTeacherState *>(page()->property("pageState").value<QObject *>());
        QVERIFY(f.server.script(slow));
        state->startRefresh();
        // The loader has to be seen first. The lists of the earlier load are still held, so
        // settled() could otherwise pass before the refresh has begun.
        QTRY_VERIFY(shown(item("billingTeacherLoading")));
        QVERIFY(settled());
        QTRY_VERIFY(shown(item("billingTeacherTabs")));
        QCOMPARE(item("billingTeacherTabs")->property("currentIndex").toInt(), 1);
        m_page.click(item("payLinkTab"));
        QTRY_COMPARE(currentTab(), 2);
        m_page.settle();
        QCOMPARE(texts(item("payLinkList"), "billingCardTitle").at(0), translate("Pay Link #") + "7001");
        m_page.shot("billing-teacher-paylinks");
    }

    void payLinkPage()
    {
        start();
        openBilling({{"value", 2}});
        QQuickItem *list = item("payLinkList");
        // Rows are created some time after the list has its data, and first() on an empty list is
        // not allowed, so at least one card is awaited.
        QTRY_VERIFY(!shownItemsNamed(list, "billingCardTitle").isEmpty());
        m_page.click(shownItemsNamed(list, "billingCardTitle").first());
        QVERIFY(reached("payLinkItemPage"));
        m_page.settle();
        QCOMPARE(item("payLinkPaymentIdLabel")->property("text").toString(), QStringLiteral("Payment ID : 990001"));
        QCOMPARE(item("payLinkPaidLabel")->property("text").toString(), QStringLiteral("Paid 15.500 KD"));
        // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the plus sign and
        // digits in order inside Arabic text.
        QCOMPARE(item("payLinkPhone")->property("text").toString(), QStringLiteral("\u2066+965-55501000\u2069"));
        QCOMPARE(item("payLinkDate")->property("text").toString(), QStringLiteral("2025/03/31"));
        m_page.verifyNamedControls();
        m_page.shot("billing-paylink-item");
    }

    // ---- the billed course ----

    void billedItem()
    {
        start();
        openBilling({{"value", 1}});
        // Another course's subscribers first: they never show under 6001.
        PEXA_AWAIT(billing()->getBillingSubscribers(0, "ClassCourse", 6003));
        QQuickItem *list = item("coursesList");
        QTRY_VERIFY(!shownItemsNamed(list, "billingCardTitle").isEmpty());
        m_page.click(shownItemsNamed(list, "billingCardTitle").first());
        QVERIFY(reached("billingItemPage"));
        // The request for 6003 may have left data behind, so a present list alone proves little;
        // loading must be over as well before the queries are counted.
        QTRY_VERIFY(billing()->lectureSubscribersList()->present() && !billing()->isLoading());
        m_page.settle();
        // mid(1) drops the query made for 6003. What remains must be exactly four first pages of
        // ten for 6001, one for each kind and in this order.
        QCOMPARE(f.queriesOf("teacher/billings/subscribers").mid(1),
                 (QStringList{"limit=10&offset=0&type=Course&id=6001", "limit=10&offset=0&type=SubCourse&id=6001",
                              "limit=10&offset=0&type=Service&id=6001", "limit=10&offset=0&type=ClassCourse&id=6001"}));
        QQuickItem *summary = item("billingItemSummaryText");
        // Ends with the mark that closes the isolate opened by lri, so the two must be used as a
        // pair around each amount.
        const QString kd = " " + translate("KD") + QChar(0x2069);
        const QChar lri(0x2066);
        // The expected totals are read from the controller, so the check covers how the page joins
        // them and not the figures themselves.
        const auto *course = billing()->courseSubscribersList();
        QCOMPARE(summary->property("text").toString(),
                 translate("Paid") + " " + lri + course->grandPaid() + "/" + course->grandTotal() + kd);
        // A withdrawn mark on the second row.
        const QStringList marks = texts(item("subscribersList0"), "subscriberWithdrawn");
        // Each row has the mark item, with an empty text unless the subscriber has withdrawn, so
        // the index is the row.
        QCOMPARE(marks.at(0), QString());
        QCOMPARE(marks.at(1), translate("withdrawn"));
        m_page.verifyNamedControls();
        m_page.shot("billing-item");
        // A swipe moves the summary as a tap does; the lectures tab shows totals only.
        auto *state = page()->property("pageState").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(item("billingItemSwipe"), "setCurrentIndex", Q_ARG(int, 3)));
        QTRY_COMPARE(state->property("selectedTab").toInt(), 3);
        const auto *lectures = billing()->lectureSubscribersList();
        // Only the grand total stands here, without the "paid/total" pair of the other tab. It is
        // retried because the text follows the tab change.
        QTRY_COMPARE(summary->property("text").toString(), translate("Paid") + " " + lri + lectures->grandTotal() + kd);
        QTRY_COMPARE(item("billingItemTabs")->property("currentIndex").toInt(), 3);
        m_page.settle();
        // In a row the isolate follows "Paid" directly, while the summary has a space between
        // them.
        QCOMPARE(texts(item("subscribersList3"), "subscriberAmount").at(0), translate("Paid") + lri + "30.500" + kd);
        m_page.shot("billing-item-lectures");
        // The opposite direction: a tap changes the state first, and the swipe view must then
        // follow to the same index.
        m_page.click(item("subCourseSubscribersTab"));
        QTRY_COMPARE(state->property("selectedTab").toInt(), 1);
        QTRY_COMPARE(item("billingItemSwipe")->property("currentIndex").toInt(), 1);
    }

    // ---- the filter ----

    void filterOpensEmpty()
    {
        start();
        openBilling();
        // Dates and rows are put into the controller before the page opens. Opening must drop the
        // rows but keep the start date, which the field then shows as 2024/01/01.
        billing()->setFromDate(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        billing()->setFromText(QStringLiteral("2024-01-01 00:00:00.000"));
        billing()->setToText(QStringLiteral("2025-12-31 00:00:00.000"));
        PEXA_AWAIT(billing()->filterBilling(0));
        // Without rows held at this point, the later check that opening the page empties the list
        // would prove nothing.
        QVERIFY(billing()->filteredList()->present());
        // Set after the filter has run, so it applies to the next request; the closing check also
        // needs it to outlast the page.
        billing()->setFilterType(translate("Pay Link"));
        m_page.click(item("billingFilterButton"));
        QVERIFY(reached("billingFilterPage"));
        QVERIFY(!billing()->filteredList()->present());
        QVERIFY(shown(item("billingFilterExport")));
        QCOMPARE(item("billingFromField")->property("text").toString(), QStringLiteral("2024/01/01"));
        // A date moved on the wheels asks for the first page at once.
        m_page.click(item("billingFromField"));
        QObject *wheels = PageHarness::object(page(), QStringLiteral("billingDateWheels"));
        QVERIFY(wheels);
        QTRY_VERIFY(wheels->property("opened").toBool());
        m_page.settle();
        m_page.shot("billing-filter-picker");
        QObject *years = PageHarness::object(page(), QStringLiteral("yearWheel"));
        QVERIFY(years);
        // Both end years count: 2033 - 2022 + 1 = 12 entries, which makes index 2 the year 2022 +
        // 2 = 2024.
        QCOMPARE(years->property("count").toInt(), 2033 - 2022 + 1);
        years->setProperty("currentIndex", 2); // 2024
        QTRY_VERIFY(!f.requestsTo("teacher/billings/filter").isEmpty() && !billing()->isLoading());
        QVERIFY(billing()->fromText().startsWith("2024-"));
        QVERIFY(QMetaObject::invokeMethod(wheels, "reject"));
        QTRY_VERIFY(!wheels->property("opened").toBool());
        // The rows must come although the wheels were closed with reject(): moving a wheel is
        // enough, with no confirmation needed.
        QTRY_VERIFY(billing()->filteredList()->present());
        m_page.settle();
        QVERIFY(!shownItemsNamed(item("filteredList"), "billingCardTitle").isEmpty());
        // Pay links are numbered from 7001, so a title starting with "#70" shows that the rows are
        // of the chosen kind.
        QVERIFY(shownItemsNamed(item("filteredList"), "billingCardTitle")
                    .first()
                    ->property("text")
                    .toString()
                    .startsWith("#70"));
        m_page.verifyNamedControls();
        m_page.shot("billing-filter");
        // The close control: dates emptied, rows gone, the kind kept, back on billing.
        m_page.click(item("billingFilterClose"));
        QVERIFY(reached("billingTeacherPage"));
        QVERIFY(billing()->fromText().isEmpty() && billing()->toText().isEmpty());
        QVERIFY(!billing()->filteredList()->present());
        QCOMPARE(billing()->filterType(), translate("Pay Link"));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc include has to follow it here.
QTEST_MAIN(TestTeacherBillingPages)
#include "tst_teacherbillingpages.moc"
