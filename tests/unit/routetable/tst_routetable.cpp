/*
 * Checks the addresses of QML pages in two steps: that a module URI and a file name combine into
 * the expected qrc address, and that the addresses the feature modules publish lead to files
 * really present in the linked resources. The second step catches a renamed or moved QML file here
 * rather than when a user opens it. The tests share no state and open no page.
 */
#include "account/AccountPages.h"
#include "core/router/PageParts.h"
#include "core/router/RouteTable.h"
#include "student/cart/CartPages.h"
#include "student/checkout/CheckoutPages.h"
#include "student/course/CoursePages.h"
#include "student/home/HomePages.h"
#include "student/quizzes/QuizzesPages.h"
#include "student/stories/StoriesPages.h"
#include "student/subscriptions/SubscriptionsPages.h"
#include "student/wallet/WalletPages.h"
#include "teacher/course/elements/AttachBottomSheetState.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/course/sheets/ContentSheets.h"

#include <QFile>
#include <QtTest>

// Page and dialog addresses: a module URI and a file make the address the
// module's resources hold, and every address a module names is a file it has.
class TestRouteTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOfAModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("address");
        // The dots of the module URI become folders under qrc:/qt/qml/, so Pexa.Student.Checkout
        // turns into Pexa/Student/Checkout, and the file name is appended as given.
        QTest::newRow("feature module") << "Pexa.Student.Checkout"
                                        << "Confirmation.qml"
                                        << "qrc:/qt/qml/Pexa/Student/Checkout/Confirmation.qml";
        // The file may carry a folder of its own, which is kept as part of the path.
        QTest::newRow("a folder inside the feature") << "Pexa.Student.Wallet"
                                                     << "billing/Billing.qml"
                                                     << "qrc:/qt/qml/Pexa/Student/Wallet/billing/Billing.qml";
        QTest::newRow("one-word module") << "Pexa.Account"
                                         << "Login.qml"
                                         << "qrc:/qt/qml/Pexa/Account/Login.qml";
        // No suffix is added when an address is built: a name given without .qml yields an address
        // without it.
        QTest::newRow("dialog without its suffix") << "Pexa.Student.Cart"
                                                   << "SelectMethodAlertDialog"
                                                   << "qrc:/qt/qml/Pexa/Student/Cart/SelectMethodAlertDialog";
    }
    void pageOfAModule()
    {
        QFETCH(QString, module);
        QFETCH(QString, file);
        QFETCH(QString, address);
        // The two functions must agree on the same input, one giving a QUrl and the other plain
        // text.
        QCOMPARE(RouteTable::page(module, file), QUrl(address));
        // The function takes a C string here. The temporary byte array behind it lives until the
        // whole statement ends, so the pointer stays valid during the call.
        QCOMPARE(RouteTable::address(module, file.toUtf8().constData()), address);
    }

    void pageOfTheCoreModule()
    {
        // With a single argument the path is taken relative to the Pexa folder, so "core/" has to
        // be part of it.
        QCOMPARE(RouteTable::page(QStringLiteral("core/MyApp.qml")),
                 QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")));
        // QFile knows resources by the ":/" prefix and not by the qrc scheme, hence the different
        // spelling of the same place.
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Pexa/core/MyApp.qml")));
    }

    void moduleAddressesNameTheirFiles_data()
    {
        QTest::addColumn<QString>("address");
        // The list is kept by hand: an address constant added to a module is checked only once it
        // has a row here. The first text merely names the row in the test's output.
        const QList<std::pair<const char *, QString>> all = {
            {"verification code sheet", AccountPages::kVerificationCodeSheet},
            {"gift pop-up", AccountPages::kGiftPopUp},
            {"point pop-up", WalletPages::kPointPopUp},
            {"transfer to a user", WalletPages::kExistUserTransferBalance},
            {"join an active class", WalletPages::kJoinActiveClass},
            {"joined an active class", WalletPages::kJoinedActiveClass},
            {"share a coupon", WalletPages::kShareCouponSheet},
            {"terms", CheckoutPages::kTermsDialog},
            {"friends coupon choice", CheckoutPages::kFriendCouponChoice},
            {"write a code", CheckoutPages::kWriteCodeCoupon},
            {"sorry friends coupon", CartPages::kSorryFriendCoupon},
            {"paid", CartPages::kSuccessfullyPaid},
            {"payment stats", CheckoutPages::kPaymentStats},
            {"installments sheet", CheckoutPages::kInstallmentsSheet},
            {"withdraw pop-up", CartPages::kWithdrawPopUp},
            {"withdraw sheet", CartPages::kWithdrawSureSheet},
            {"withdraw warning", CartPages::kWithdrawSheet},
            {"address form", CartPages::kAddressForm},
            {"select a method", CartPages::kSelectMethodAlert},
            {"delete the cart", CartPages::kDeleteCartConfirmation},
            {"added to the cart", HomePages::kAddToCartToast},
            {"another university", HomePages::kAlertToAddCart},
            {"note details", HomePages::kNoteDetailsDialog},
            {"change level", HomePages::kChangeLevelSheet},
            {"add-ons picker", CoursePages::kAddOnsPicker},
            {"attendance sheet", CoursePages::kAttendanceSheet},
            {"video QR code", CoursePages::kVideoQrDialog},
            {"subscribe body", CoursePages::kSubscribeBody},
            {"whatsapp alert", CoursePages::kWhatsappAlert},
            {"stream disconnected", CoursePages::kStreamDisconnected},
            {"stream stop", CoursePages::kStreamConfirmStop},
            {"start a quiz", QuizzesPages::kStartQuizDialog},
            {"locked course", SubscriptionsPages::kLockedCourseSheet},
            {"story subscribe", StoriesPages::kSubscribeDialog},
            {"category sheet", courseform::kCategoriesSheet},
            {"add a lecture element", ElementSheetPages::kAttachSheet},
            {"item settings", ContentSheetPages::kSettingSheet},
            {"lecture add sheet", ContentSheetPages::kLectureAddSheet},
            {"edit a lecture element", ContentSheetPages::kUpdateFileSheet},
        };
        for (const auto &[name, address] : all)
            QTest::newRow(name) << address;
    }
    // A part a feature offers for another's page names a file of its module; an unknown one is none.
    void pagePartsNameTheirFiles()
    {
        // The part is looked up by name, so the page that shows it needs no knowledge of the
        // module that owns the file.
        const QUrl row = PageParts::instance().source(QString::fromLatin1(parts::levelSearchRow));
        QCOMPARE(row, RouteTable::page(QStringLiteral("Pexa.Student.Search"), QStringLiteral("LevelSearchRow.qml")));
        // The URL's path begins with a slash, so putting a colon before it gives the resource path
        // QFile expects.
        QVERIFY2(QFile::exists(QLatin1Char(':') + row.path()), qPrintable(row.toString()));
        // An unknown name gives an empty URL, which a caller can test for before loading anything.
        QVERIFY(PageParts::instance().source(QStringLiteral("noSuchPart")).isEmpty());
    }

    void moduleAddressesNameTheirFiles()
    {
        QFETCH(QString, address);
        // An address outside the application's own QML folder fails here, before its file is
        // looked for.
        QVERIFY(address.startsWith(QStringLiteral("qrc:/qt/qml/Pexa/")));
        // Taking the path drops the scheme: "qrc:/qt/qml/Pexa/X" becomes "/qt/qml/Pexa/X".
        QString path = QUrl(address).path();
        // Some dialog addresses are written without their suffix, so it is added for the lookup;
        // an address that already has it is left alone.
        if (!path.endsWith(QStringLiteral(".qml")))
            path += QStringLiteral(".qml");
        QVERIFY2(QFile::exists(QLatin1Char(':') + path), qPrintable(address));
    }
};

// Resource lookups need no window system, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestRouteTable)
#include "tst_routetable.moc"
