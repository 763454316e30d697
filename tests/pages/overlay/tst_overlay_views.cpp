/*
 * Exercises the overlay layer above the pages: message bar, loading cover, dialogs, and how
 * dialogs fare when the route stack changes. All tests but the badge one load the same plain page
 * through PageHarness, raise something through the Overlay singleton or the free helper functions,
 * then find the resulting items by object name and check their properties. Overlay, Router,
 * RouteTable and Constans are singletons, so a test and the views it drives work on the same
 * state. Language and screen size are set before the page is loaded, and effects that arrive later
 * are polled with QTRY macros.
 */
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"

#include "PageHarness.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <QtTest>

namespace {
// A plain page under the overlay layer.
const char *kPage = R"(
Rectangle {
    color: "#eef1f6"
    Label { anchors.centerIn: parent; text: "page"; font.pixelSize: 40; color: "#9aa3b5" }
}
)";
// A whole document with its own imports and size, because show() loads it directly instead of
// going through showPage(). It gives both an image path and a badge while withImage is false, so
// the test can tell which of them is drawn.
const char *kBadgeDialog = R"(
import QtQuick
import Pexa
Item {
    width: 1280; height: 768
    CustomDialog {
        objectName: "dialog"
        anchors.centerIn: parent
        withImage: false
        image: "assets/images/pexa_mark.svg"
        badge: Component { Rectangle { objectName: "myBadge"; width: 20; height: 20; color: "blue" } }
    }
}
)";
}

// A slot ending in _data fills the rows for the slot of the same name. Qt Test runs init and
// cleanup around each row, so no row starts with the dialogs or the page of the one before.
class OverlayViewsTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer because the test object lives for the whole run, while the environment is
    // built and destroyed once per test row.
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;

    bool show(const char *name, const char *qml) { return m_page.showQml(QLatin1String(name), qml); }
    QQuickItem *item(const QString &name) { return m_page.item(name); }
    // A fixed 50 ms of event processing, so that a new view is laid out before it is clicked or
    // measured. It proves no condition; where there is something to wait for, QTRY macros are used
    // instead.
    void settle() { QTest::qWait(50); }

    // The store takes the language and the shell is told of it separately, so both calls are
    // needed. Callers do this before showPage(), so the page is built in the chosen language from
    // the start.
    void setLanguage(const QString &lang)
    {
        LanguageStore::instance().setLang(lang);
        AppShell::instance().notifyLanguageChanged();
    }

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }

    void cleanup()
    {
        // The page goes first, while the environment it was built in still exists; this is the
        // reverse of the order in which they were made.
        m_page.reset();
        m_env.reset();
    }

    void messageBarShowsTheText()
    {
        QVERIFY(m_page.showPage({}, kPage));
        // The bar's item is there from the start and only hidden, so the test looks at its
        // visibility and not at its presence.
        QVERIFY(!item("messageBar")->isVisible());
        showCustomSnackBar(QStringLiteral("check your internet connection"));
        QTRY_VERIFY(item("messageBar")->isVisible());
        QCOMPARE(item("messageBarText")->property("text").toString(), QString("check your internet connection"));
        QCOMPARE(item("messageBarBox")->property("color").value<QColor>(), QColor("red"));
        // The first message is closed before the second is raised. Passing false turns the box
        // from the default red to green, and the colour is polled because the new message may not
        // be drawn at once.
        Overlay::instance().closeAll();
        showCustomSnackBar(QStringLiteral("saved"), false);
        QTRY_COMPARE(item("messageBarBox")->property("color").value<QColor>(), QColor("#3BE038"));
    }

    void addToCartBarShowsTheCard()
    {
        QVERIFY(m_page.showPage({}, kPage));
        // The card goes into a file because the overlay takes it as a URL. Entries of the map
        // reach the card as properties, so the QML has to declare "title" for the value to arrive.
        const QUrl card = m_page.writeFile(QStringLiteral("card.qml"),
                                           "import QtQuick\nRectangle { objectName: \"cartCard\"; property string "
                                           "title; width: 300; height: 60; color: \"white\" }");
        Overlay::instance().showAddToCartSnackBar(card, {{"title", "Course"}});
        QTRY_VERIFY(item("cartCard"));
        QCOMPARE(item("cartCard")->property("title").toString(), QString("Course"));
        // With a card in the bar, its own box turns fully transparent and its text is hidden,
        // which leaves the card as the only thing seen.
        QCOMPARE(item("messageBarBox")->property("color").value<QColor>().alpha(), 0);
        QVERIFY(!item("messageBarText")->isVisible());
    }

    void loadingOverlayTakesTaps()
    {
        QVERIFY(m_page.showPage({}, kPage));
        BotToastOverride();
        QTRY_VERIFY(item("loadingOverlay")->isVisible());
        // The click is aimed at the cover itself, and the loading state must outlast it. Only
        // closeAllLoading() below ends it.
        m_page.click(item("loadingOverlay"));
        QVERIFY(Overlay::instance().loading()); // a tap does not close it
        closeAllLoading();
        QTRY_VERIFY(!item("loadingOverlay")->isVisible());
    }

    void badgeInsteadOfImage()
    {
        QVERIFY(show("badge.qml", kBadgeDialog));
        QTRY_VERIFY(item("myBadge"));
        QVERIFY(item("myBadge")->isVisible());
        // The circle is still created, or this lookup would give null; with a badge it is merely
        // hidden.
        QVERIFY(!item("dialogImageCircle")->isVisible());
    }

    void tapBesideTheDialog_data()
    {
        QTest::addColumn<bool>("keepOpen");
        QTest::newRow("closes") << false;
        QTest::newRow("keepOpen") << true;
    }

    void tapBesideTheDialog()
    {
        QFETCH(bool, keepOpen);
        QVERIFY(m_page.showPage({}, kPage));
        Overlay::instance().openDialog(QStringLiteral("DeleteConformation"), {}, keepOpen);
        QTRY_VERIFY(item("deleteConformation"));
        // A point near the left edge, away from the dialog's card, so the tap lands beside it.
        m_page.click(QPoint(20, 700));
        // A plain wait, not a polled compare: in the keepOpen row the expected count of 1 is
        // already true before the tap is handled, so polling would pass at once and miss a dialog
        // that closes a moment later.
        settle();
        QCOMPARE(Overlay::instance().dialogCount(), keepOpen ? 1 : 0);
    }

    void deleteRunsTheActionAndCloses_data()
    {
        // Object name of the button to press, then how often the delete action must have been
        // reported once the dialog is gone.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("deletes");
        QTest::newRow("Delete") << "primaryButton" << 1;
        QTest::newRow("Cancel") << "secondaryButton" << 0;
    }

    void deleteRunsTheActionAndCloses()
    {
        QFETCH(QString, button);
        QFETCH(int, deletes);
        QVERIFY(m_page.showPage({}, kPage));
        // Captured by reference in the callback, which adds 1 only for the action "delete". Cancel
        // must therefore leave it at 0, and a Delete reported twice would give 2 and fail.
        int ran = 0;
        // The action starts work that is still running when the dialog closes.
        Overlay::instance().openDialog(DialogRequest{
            QStringLiteral("DeleteConformation"), {}, false, [&ran](int, const QString &a) { ran += a == "delete"; }});
        QTRY_VERIFY(item("deleteConformation"));
        settle();
        m_page.verifyNamedControls();
        m_page.click(PageHarness::item(item("deleteConformation"), button));
        // Waiting for the dialog to go comes first, so the count is read after the button press
        // has been dealt with.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(ran, deletes);
    }

    void doneLeavesOnlyHome()
    {
        RouteTable::instance().add(RouteDef{
            QStringLiteral("/home"), m_page.writeFile(QStringLiteral("home.qml"), "import QtQuick\nItem {}"), {}, {}});
        QVERIFY(m_page.showPage({}, kPage));
        // Builds a stack of two, "/Splash" below and "/home" on top. After the button the depth
        // must be 1 with "/home" current, which shows that the entry below was dropped and not
        // just the dialog closed.
        Router::instance().offAllNamed(QStringLiteral("/Splash"));
        Router::instance().toNamed(QStringLiteral("/home"));
        Overlay::instance().openDialog(QStringLiteral("CustomDialog"),
                                       {{"image", "assets/jsons/chechout_done.json"},
                                        {"isAnimation", true},
                                        {"body", "JoinedActiveClassWidget"},
                                        {"bodyProperties", QVariantMap{{"content", "You are already joined"}}}});
        QTRY_VERIFY(item("doneButton"));
        settle();
        m_page.verifyNamedControls();
        m_page.click(item("doneButton"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(Router::instance().current(), QString("/home"));
        QCOMPARE(Router::instance().depth(), 1);
    }

    // Dialogs and sheets lie over the pages: a new stack takes them away, a push or a
    // replacement of the top page leaves them.
    void aNewStackClosesEveryDialog_data()
    {
        QTest::addColumn<QString>("op");
        // Dialogs expected to remain out of the two that the test opens.
        QTest::addColumn<int>("left");
        QTest::newRow("push") << "push" << 2;
        QTest::newRow("replace the top page") << "replace" << 2;
        QTest::newRow("replace the stack") << "replaceAll" << 0;
    }
    void aNewStackClosesEveryDialog()
    {
        QFETCH(QString, op);
        QFETCH(int, left);
        RouteTable::instance().add(RouteDef{
            QStringLiteral("/home"), m_page.writeFile(QStringLiteral("home.qml"), "import QtQuick\nItem {}"), {}, {}});
        QVERIFY(m_page.showPage({}, kPage));
        Router::instance().offAllNamed(QStringLiteral("/home"));
        Overlay::instance().openDialog(QStringLiteral("CustomDialog"),
                                       {{"image", "assets/jsons/chechout_done.json"},
                                        {"isAnimation", true},
                                        {"body", "JoinedActiveClassWidget"},
                                        {"bodyProperties", QVariantMap{{"content", "joined"}}}},
                                       true);
        // A second dialog of another kind over the first. The first was opened with keepOpen set,
        // so a count of 0 after replacing the stack shows that this flag holds off taps beside the
        // dialog but not a new stack.
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"), {{"childSource", "AreYouSureExitBottomSheet"}});
        QTRY_VERIFY(item("doneButton"));
        // Each branch goes to the same route, so the kind of navigation is the only difference
        // between the rows.
        if (op == "push")
            Router::instance().toNamed(QStringLiteral("/home"));
        else if (op == "replace")
            Router::instance().offNamed(QStringLiteral("/home"));
        else
            Router::instance().offAllNamed(QStringLiteral("/home"));
        // Compared without polling: the list of dialogs has to be right as soon as the router call
        // returns. The item on the screen may go later, so that check is polled.
        QCOMPARE(Overlay::instance().dialogCount(), left);
        // Gone from the screen too, not only from the list.
        QTRY_COMPARE(item("doneButton") != nullptr, left > 0);
    }

    // Both confirmation cards are w / 1.53 wide, on a large screen too.
    void confirmCardWidth_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("large");
        // Two views times two screen sizes give four rows; the size is part of the row name to
        // keep the names distinct.
        for (const bool large : {true, false}) {
            QTest::addRow("delete, %s", large ? "large" : "small") << "DeleteConformation"
                                                                   << "deleteConformation" << large;
            QTest::addRow("exit, %s", large ? "large" : "small") << "AreYouSureExitBottomSheet"
                                                                 << "exitSheet" << large;
        }
    }

    void confirmCardWidth()
    {
        QFETCH(QString, view);
        QFETCH(QString, card);
        QFETCH(bool, large);
        // Constans is shared by the whole process, so the old value is kept here and put back at
        // the end. The new one is set before the page and the dialog are built.
        const bool wasLarge = Constans::instance().isLargeScreen();
        Constans::instance().setIsLargeScreen(large);
        QVERIFY(m_page.showPage({}, kPage));
        Overlay::instance().openDialog(view);
        QTRY_VERIFY(item(card));
        settle();
        // In a view 1280 wide the card must be about 836.6 wide, for the large and the small
        // setting alike. QCOMPARE allows for rounding in floating-point values.
        QCOMPARE(item(card)->width(), m_page.view()->width() / 1.53);
        Constans::instance().setIsLargeScreen(wasLarge);
    }

    // The status dialogs as the REST client opens them: their pictures and the
    // stars above the card load, and every button has a name.
    void statusDialogs_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QVariantMap>("bodyProperties");
        const QVariantMap payment{
            {"content", "Go to the administration to complete<font color=\"green\"> payment</font>"},
            {"richText", true}};
        // Only this body is given the two divisors; the payment row passes none and the login row
        // passes no properties at all.
        const QVariantMap blocked{
            {"content", "You account is <font color=\"red\">blocked</font> Please pay all debts first"},
            {"richText", true},
            {"largeDivisor", 52.1},
            {"smallDivisor", 16.6}};
        // Three statuses in two languages make six rows.
        for (const char *lang : {"ar", "en"}) {
            QTest::addRow("430 %s", lang) << lang << 430 << "assets/images/term_and_condition.svg"
                                          << "JoinedActiveClassWidget" << payment;
            QTest::addRow("432 %s", lang) << lang << 432 << "assets/images/error.svg"
                                          << "JoinedActiveClassWidget" << blocked;
            QTest::addRow("443 %s", lang) << lang << 443 << "assets/images/ic_subscribe.svg"
                                          << "LoginDialogWidget" << QVariantMap{};
        }
    }

    void statusDialogs()
    {
        QFETCH(QString, lang);
        // No response with this status is produced. The dialog is built from the other columns,
        // and the number serves only to name the screenshot and to decide whether one is taken.
        QFETCH(int, status);
        QFETCH(QString, image);
        QFETCH(QString, body);
        QFETCH(QVariantMap, bodyProperties);
        setLanguage(lang);
        QVERIFY(m_page.showPage({}, kPage));
        Overlay::instance().openDialog(QStringLiteral("CustomDialog"), {{"image", image},
                                                                        {"withImage", true},
                                                                        {"isAnimation", false},
                                                                        {"body", body},
                                                                        {"bodyProperties", bodyProperties}});
        QTRY_VERIFY(item("dialogPicture"));
        QTRY_COMPARE(item("dialogPicture")->property("status").toInt(), 1); // Image.Ready
        // Needs no polling, since the picture has just been seen to be ready.
        QVERIFY(!item("missingPicture")->isVisible());
        QTRY_COMPARE(item("dialogStars")->property("status").toInt(), 1);
        // A loaded image can still have no height in the layout, so being ready is not enough to
        // show that the stars take up room.
        QVERIFY(item("dialogStars")->height() > 0);
        settle();
        m_page.verifyNamedControls();
        // Rows with 430 are checked but not pictured. The others write names such as
        // status-dialog-443-ar.png, which do not clash with status-dialog-ar.png from
        // screenshots().
        if (status != 430)
            m_page.screenshot(QStringLiteral("status-dialog-%1-%2.png").arg(status).arg(lang));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }

    void screenshots()
    {
        QFETCH(QString, lang);
        setLanguage(lang);
        QVERIFY(m_page.showPage({}, kPage));
        // Must be true for "ar" and false for "en", so a direction left over from the row before
        // would be noticed.
        QCOMPARE(AppShell::instance().rightToLeft(), lang == "ar");

        showCustomSnackBar(QStringLiteral(
            "Your account has been used by another user or deleted, Please contact with the administration"));
        QTRY_VERIFY(item("messageBar")->isVisible());
        m_page.screenshot(QStringLiteral("message-bar-%1.png").arg(lang));

        // The message bar is cleared before the exit dialog opens, and the overlay is reset again
        // before the status dialog, so that each picture shows one thing only.
        Overlay::instance().closeAll();
        Overlay::instance().openDialog(QStringLiteral("AreYouSureExitBottomSheet"));
        QTRY_VERIFY(item("exitSheet"));
        settle();
        m_page.verifyNamedControls();
        m_page.screenshot(QStringLiteral("exit-dialog-%1.png").arg(lang));
        Overlay::instance().reset();

        Overlay::instance().openDialog(
            QStringLiteral("CustomDialog"),
            {{"image", "assets/images/error.svg"},
             {"body", "JoinedActiveClassWidget"},
             {"bodyProperties",
              QVariantMap{{"content", "You account is <font color=\"red\">blocked</font> Please pay all debts first"},
                          {"richText", true}}}});
        QTRY_VERIFY(item("doneButton"));
        m_page.screenshot(QStringLiteral("status-dialog-%1.png").arg(lang));
    }
};

// Supplies main(). The .moc file is included below because the Q_OBJECT class is declared in this
// .cpp and not in a header.
QTEST_MAIN(OverlayViewsTest)
#include "tst_overlay_views.moc"
