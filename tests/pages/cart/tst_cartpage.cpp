#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QQuickItem>
#include <QtTest>

namespace {
// The overlay layer over a plain page, as the root view stacks them.
const QByteArray kHost = R"(
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart
Control {
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Rectangle { anchors.fill: parent; color: "#eef1f6" }
        %PAGE%
        OverlayHost {}
    }
}
)";
} // namespace

// The cart's feedback views and the cart page on the stand-in, in the
// language of PEXA_TEST_LANG.
class TestCartPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    HomeController *home = nullptr;

    // The dialog's child is centred once loaded: let it take its place.
    static void settle() { QTest::qWait(100); }
    bool english() const { return m_lang == QLatin1String("en"); }
    bool show(const QByteArray &page = {})
    {
        QByteArray qml = kHost;
        qml.replace("%PAGE%", page);
        return m_page.showQml(QStringLiteral("Host.qml"), qml, QSize(1280, 768));
    }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    void shot(const char *name)
    {
        m_page.screenshot(QStringLiteral("cart_%1_%2.png").arg(QLatin1String(name), m_lang));
    }
    void signIn()
    {
        f.storage().saveToDisk("token", "student-token-101");
        constans().setToken("student-token-101");
    }
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    void toast(const QVariantMap &props)
    {
        Overlay::instance().showAddToCartSnackBar(QUrl("qrc:/qt/qml/Pexa/Student/Cart/AddToCartToast.qml"), props);
        QTRY_VERIFY(item("addToCartToast"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        m_lang = qEnvironmentVariable("PEXA_TEST_LANG", QStringLiteral("ar"));
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        home = ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new CourseController);
    }

    void cleanup()
    {
        m_page.reset();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        constans().reset();
        f.cleanup();
        home = nullptr;
    }

    // ---- Feedback views ----

    void toastTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showRemove");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::newRow("named") << "Physics" << true << "Physics Item has been added to cart"
                               << "تمت إضافة Physics إلى السلة";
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
        if (name == "items") { // the store passes the key translated
            name = translate("items");
            en = name.isEmpty() ? "Item has been added to cart" : name + " Item has been added to cart";
            ar = "تمت إضافة " + name + " إلى السلة";
        }
        QVERIFY(show());
        toast({{"itemId", showRemove ? 31 : 0}, {"itemType", 1}, {"name", name}, {"showRemove", showRemove}});
        QTRY_VERIFY(shown("toastGoToCart"));
        QCOMPARE(text("toastMessage"), english() ? en : ar);
        QCOMPARE(shown("toastRemove"), showRemove);
        m_page.verifyNamedControls();
        // At the end of the top line in the reading direction.
        const QRectF card = PageHarness::sceneRect(item("toastCard"));
        QVERIFY(english() ? card.right() > 1280 - 60 : card.left() < 60);
        if (QTest::currentDataTag() == QLatin1String("named")) {
            QTest::qWait(1100); // slid in
            shot("toast");
        }
    }

    void goToCartReplacesOrPushes_data()
    {
        QTest::addColumn<bool>("fromCourse");
        QTest::addColumn<QStringList>("stack");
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
        Overlay::instance().showSnackBar("queued behind the toast");
        QTRY_VERIFY(shown("toastGoToCart"));
        m_page.click(item("toastGoToCart"));
        QCOMPARE(Router::instance().names(), stack);
        QVERIFY(!Overlay::instance().barPending()); // every bar, the queued one too
    }

    void toastRemoveSendsTheMarks()
    {
        signIn();
        QVERIFY(QCoro::waitFor(home->addToCartNew(31, 1, home, "Physics", {})));
        QVERIFY(show());
        Overlay::instance().closeAllBars();
        toast({{"itemId", 31}, {"itemType", 1}, {"name", "Physics"}, {"fromCourse", true}});
        QTRY_VERIFY(shown("toastRemove"));
        QTest::qWait(1100); // slid in
        m_page.click(item("toastRemove"));
        QTRY_COMPARE(f.requestsTo("cart/remove").size(), 1);
        QCOMPARE(f.lastBody("cart/remove").value("type").toString(), "Course");
        QCOMPARE(f.lastBody("cart/remove").value("id").toInt(), 31);
    }

    // The back step with a bar waiting closes only that bar.
    void backStepWithAQueuedBar()
    {
        Router::instance().toNamed("/home");
        QVERIFY(show());
        Overlay::instance().openDialog("WindowsDialog",
                                       {{"child", "HelpBottomSheet"}, {"childProperties", QVariantMap{{"body", "x"}}}});
        toast({{"itemId", 31}, {"itemType", 1}, {"name", "Physics"}});
        Overlay::instance().showSnackBar("second");
        QCOMPARE(int(Overlay::instance().backStep()), int(Overlay::Step::Bar));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(!Overlay::instance().barVisible());
        QCOMPARE(Overlay::instance().queuedBars(), 1);
    }

    void otherUniversityAlert()
    {
        signIn();
        Router::instance().toNamed("/home");
        QVERIFY(show());
        QVERIFY(QCoro::waitFor(home->addToCartNew(31, 1, home, "Physics", {})));
        Overlay::instance().closeAllBars();
        QVERIFY(!QCoro::waitFor(home->addToCartNew(41, 1, home, "Chemistry", {})));
        QTRY_VERIFY(shown("otherUniversityAlert"));
        settle();
        m_page.verifyNamedControls();
        shot("alert");

        const int details = f.requestsTo("course/41").size();
        m_page.click(item("clearCartThenAdd"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(f.lastBody("cart/add").value("ignore_semester_diff").toInt(), 1);
        QTRY_COMPARE(f.requestsTo("course/41").size(), details + 1);
        // Its back steps closed the toast it showed; the page under the alert stays.
        QVERIFY(!Overlay::instance().barPending());
        QCOMPARE(Router::instance().names(), (QStringList{"", "/home"}));
    }

    void refusedReAddKeepsTheAlert()
    {
        signIn();
        QVERIFY(show());
        QVERIFY(QCoro::waitFor(home->addToCartNew(31, 1, home, "Physics", {})));
        QVERIFY(!QCoro::waitFor(home->addToCartNew(41, 1, home, "Chemistry", {})));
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

    void alertWithTheNotesStoresAction()
    {
        QVERIFY(show());
        QString heard;
        Overlay::instance().openDialog(
            DialogRequest{"WindowsDialog",
                          {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/AlertToAddCartBottomSheet"},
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
        QTest::addColumn<QVariant>("content");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<bool>("secondParagraph");
        QTest::newRow("plain with title") << QVariant(false) << "Plain help" << true << false;
        QTest::newRow("formatted") << QVariant(true) << "<b>Formatted</b>" << false << false;
        QTest::newRow("no mark, title given") << QVariant() << "Text" << false << false;
        QTest::newRow("golden") << QVariant(true) << "goldenHelpInfoAttend" << false << true;
        QTest::newRow("plain attendance") << QVariant(true) << "helpInfoAttend" << false << false;
    }
    void helpCard()
    {
        QFETCH(QVariant, content);
        QFETCH(QString, body);
        QFETCH(bool, titleShown);
        QFETCH(bool, secondParagraph);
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
            shot("help");
        m_page.click(item("helpBody"));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        Q_UNUSED(id);
    }

    void clearConfirmationForms_data()
    {
        QTest::addColumn<bool>("notesStore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("second");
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
            shot("confirmation");
        m_page.click(item("clearButton"));
        m_page.click(item("secondButton"));
        QCOMPARE(heard, (QStringList{"clear", "second"}));
        QCOMPARE(Overlay::instance().dialogCount(), 1); // the actions close it, not the buttons
    }
};

QTEST_MAIN(TestCartPage)
#include "tst_cartpage.moc"
