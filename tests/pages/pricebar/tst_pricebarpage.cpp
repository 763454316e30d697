/*
 * Follows a purchase from the price bars to the cart: the desktop bar's button opens the add-ons
 * picker, the compact bar's opens the attendance sheet, and the fixture's record of requests shows
 * what was sent. CourseController loads the course and sub-course whose prices the bars display,
 * while HomeController holds the chosen attendance option. init registers both controllers and
 * signs in; tests that need prices then call loadPages() before showHost(). Flags in constans()
 * tell whether the picker is open and whether an attendance is waiting to be added.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

// The two price bars, the add-ons picker and the attendance sheet on the
// test host page, over the stand-in's demo courses.
class TestPriceBarPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Set anew in init for each test, from what the registry returns, so the test changes the same
    // controller that the page finds.
    CourseController *course = nullptr;

    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // Both bars contain items with the same names, such as "cartButton" and "amountText", so the
    // search is limited to one bar. A missing bar gives null.
    QQuickItem *inBar(const char *bar, const char *name) const
    {
        QQuickItem *b = item(bar);
        return b ? PageHarness::item(b, QLatin1String(name)) : nullptr;
    }
    // A missing item reads as an empty string, so the comparison fails with a message instead of
    // the test crashing.
    QString text(QQuickItem *i) const { return i ? i->property("text").toString() : QString(); }
    void showHost()
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_PRICEBAR_HOST)), QSize(1280, 768)));
        // Time for the first layout, since the tests read visibility and click straight afterwards
        // without polling.
        QTest::qWait(100);
    }
    void loadPages()
    {
        QVERIFY(PEXA_AWAIT(course->getCourseDetails(201)));
        PEXA_AWAIT(course->getSubCourseDetails(2101));
        // The bars are hidden while the loading flag is set, so it is cleared here once both
        // requests are done.
        course->setIsLoading(false);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        ControllerRegistry::instance().put(new HomeController);
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn();
    }
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    void bothBarsWithADiscount()
    {
        loadPages();
        showHost();
        QVERIFY(item("desktopBar")->isVisible());
        QVERIFY(item("compactBar")->isVisible());
        // The discount is the change from the old price: from 10.00 to 8.00 is -2.00, or -20.00%.
        // Each text starts with U+200E, the left-to-right mark, which keeps the sign, digits and
        // currency in order in a right-to-left layout.
        QCOMPARE(text(inBar("desktopBar", "amountText")), QString("\u200E8.00 KD"));
        QCOMPARE(text(inBar("desktopBar", "oldPriceText")), QString("\u200E10.00 KD"));
        QCOMPARE(text(inBar("desktopBar", "discountText")), QString("\u200E(-20.00%)"));
        QCOMPARE(text(inBar("compactBar", "amountText")), QString("\u200E3.00 KD"));
        QCOMPARE(text(inBar("compactBar", "discountText")), QString("\u200E(-25.00%)"));
        QVERIFY(text(inBar("compactBar", "offerTitle")).contains("Kinematics"));
        QVERIFY(inBar("desktopBar", "cartButton")->isVisible());
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("pricebar_bars");
        // Hidden while the page loads.
        course->setIsLoading(true);
        // Not polled: the bars must be hidden as soon as the flag is set. They stay in the item
        // tree, so the lookup still finds them.
        QVERIFY(!item("desktopBar")->isVisible());
        QVERIFY(!item("compactBar")->isVisible());
    }

    void thePickerWithTwoOptionsAndServices()
    {
        loadPages();
        showHost();
        m_page.click(inBar("desktopBar", "cartButton"));
        QTRY_VERIFY(item("addOnsPicker"));
        QTest::qWait(150);
        QVERIFY(item("attendanceGroup")->isVisible());
        QVERIFY(constans().addonsPickerOpen());
        // Opening the picker must not put anything in the cart yet.
        QVERIFY(f.requestsTo("cart/add").isEmpty());
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("pricebar_picker");
        // A tap chooses an option of the group, a second tap on it clears the choice.
        auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
        QVERIFY(item("attendanceOption1"));
        m_page.click(item("attendanceOption1"));
        QTRY_VERIFY(item("attendanceOption1")->property("chosen").toBool());
        // The index of the chosen option, counted from 0; -1 below means that none is chosen.
        QCOMPARE(home->selectedAttendance(), 1);
        QVERIFY(!item("attendanceOption0")->property("chosen").toBool());
        m_page.click(item("attendanceOption1"));
        QTRY_VERIFY(!item("attendanceOption1")->property("chosen").toBool());
        QCOMPARE(home->selectedAttendance(), -1);
        // A service ticked from the keyboard: the same box is ticked and keeps the focus.
        QPointer<QQuickItem> box = item("addOnCheck");
        // The QPointer turns null if the item is deleted. Were the list rebuilt on a tick, the
        // check after the key press would fail, even if a new ticked box stood in its place.
        QVERIFY(box);
        box->forceActiveFocus();
        m_page.press(Qt::Key_Space);
        QTRY_VERIFY(box && box->property("checked").toBool());
        QVERIFY(box->hasActiveFocus());
        m_page.click(item("closePicker"));
        QTRY_VERIFY(!item("addOnsPicker"));
        QVERIFY(!constans().addonsPickerOpen());
        // A service is still ticked when the picker is closed, yet closing must send nothing.
        QVERIFY(f.requestsTo("cart/add").isEmpty());
    }

    void theAttendanceSheet()
    {
        loadPages();
        showHost();
        m_page.click(inBar("compactBar", "cartButton"));
        QTRY_VERIFY(item("attendanceSheet"));
        QTest::qWait(150);
        QCOMPARE(text(PageHarness::item(item("attendancePrice"), "pillText")), QString("\u200E2.00 KD"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("pricebar_sheet");
        m_page.click(item("attendanceCheck"));
        m_page.click(item("confirmAttendance"));
        // With the attendance ticked, one confirmation leads to two cart requests.
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 2);
        QTRY_VERIFY(!item("attendanceSheet"));
        QVERIFY(!constans().addonsSubCourseToAddCart());
    }

    void aDismissedAlertForgetsTheAttendance()
    {
        // No course is loaded, because the alert is opened directly and the flag is raised by
        // hand.
        showHost();
        constans().setAddonsSubCourseToAddCart(true);
        const int id = Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/AlertToAddCartBottomSheet")},
             {QStringLiteral("childProperties"),
              QVariantMap{{QStringLiteral("itemId"), 2101},
                          {QStringLiteral("itemType"), 2},
                          {QStringLiteral("itemName"), QStringLiteral("Kinematics")}}}});
        QTRY_VERIFY(item("otherUniversityAlert"));
        // Still set while the alert is open, so the clearing seen below comes from closing it.
        QVERIFY(constans().addonsSubCourseToAddCart());
        // Closed by its id, without pressing a button in it, as a dismissal would.
        Overlay::instance().close(id);
        QTRY_VERIFY(!item("otherUniversityAlert"));
        QVERIFY(!constans().addonsSubCourseToAddCart());
    }
};

QTEST_MAIN(TestPriceBarPage)
#include "tst_pricebarpage.moc"
