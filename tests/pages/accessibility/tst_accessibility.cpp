#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/SignInController.h"
#include "core/controllers/AppController.h"
#include "core/controllers/MainController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/services/AuthService.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// The sign-in, course, cart and checkout pages used through Qt's accessibility
// interface alone, as a screen reader uses them: fields found and filled by
// their names, every button pressed by its Press action.
class TestAccessibility : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    static QString press() { return QAccessibleActionInterface::pressAction(); }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }

    // The first visible interface below `iface` with this role and name.
    static QAccessibleInterface *find(QAccessibleInterface *iface, QAccessible::Role role, const QString &name)
    {
        if (!iface || iface->state().invisible)
            return nullptr;
        if (iface->role() == role && iface->text(QAccessible::Name).trimmed() == name)
            return iface;
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *found = find(iface->child(i), role, name))
                return found;
        return nullptr;
    }
    QAccessibleInterface *find(QAccessible::Role role, const QString &name)
    {
        return find(QAccessible::queryAccessibleInterface(m_page.view()), role, name);
    }
    static bool pressOn(QAccessibleInterface *iface)
    {
        QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(press()))
            return false;
        actions->doAction(press());
        return true;
    }

    // Presses every button the window shows by its Press action, each as the
    // tree had it when the page was ready. A button must report the tap
    // (clicked); another view offering the action must have a handler for it.
    // Gives what failed, and counts the presses.
    QStringList pressEverything(int &pressed)
    {
        QStringList dead;
        const QList<QPointer<QQuickItem>> all = pressableItems(m_page.view()->contentItem());
        for (const QPointer<QQuickItem> &target : all) {
            if (!target || !target->isVisible() || !target->isEnabled())
                continue; // gone or hidden by an earlier press
            const QString what =
                quickitems_detail::describe(target) + QLatin1Char(' ') + quickitems_detail::accessibleName(target);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target.data());
            if (!quickitems_detail::offersPress(iface)) {
                dead << what + QStringLiteral(": no Press action");
                continue;
            }
            if (!target->inherits("QQuickAbstractButton")) {
                if (!quickitems_detail::answersPress(target))
                    dead << what + QStringLiteral(": nothing answers Press");
                else
                    iface->actionInterface()->doAction(press());
                ++pressed;
                continue;
            }
            QSignalSpy clicked(target.data(), SIGNAL(clicked()));
            iface->actionInterface()->doAction(press());
            ++pressed;
            if (clicked.isEmpty())
                dead << what + QStringLiteral(": Press did not tap it");
        }
        return dead;
    }

    // Fills a text field found by its accessible name, as a screen-reader user
    // does: its focus action, then the keys.
    void fill(const QString &name, const QString &text)
    {
        QAccessibleInterface *field = find(QAccessible::EditableText, name);
        QVERIFY2(field, qPrintable(QStringLiteral("no field named ") + name));
        QAccessibleActionInterface *actions = field->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(field->state().focused);
        m_page.type(text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        // As a screen reader switches it on: controls then name themselves from their texts.
        QAccessible::setActive(true);
    }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        constans().setIsLive(false);
    }

    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    // A screen-reader user signs in: phone and password by the fields' names, Login by its action.
    void signIn()
    {
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        ControllerRegistry::instance().put(new MainController);
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new HomeController);
        SignInBinding::dependencies();
        constans().setDeviceNumber("DEV-000003");
        QVERIFY(Router::instance().toNamed("/Login"));
        QVERIFY(m_page.showPage({"Pexa.Account"}, "Login {}", QSize(1280, 800)));

        fill(translate("Your Phone Number"), "55500001");
        fill(translate("passworD"), "pexa123");
        auto *signIn = ControllerRegistry::instance().find<SignInController>();
        QCOMPARE(signIn->phoneController(), QString("55500001"));
        QCOMPARE(signIn->passwordController(), QString("pexa123"));
        QVERIFY(pressOn(find(QAccessible::Button, translate("Login"))));
        QTRY_COMPARE(f.requestsTo("login").size(), 1);
        QCOMPARE(f.lastBody("login").value("phone").toString(), QString("55500001"));
    }

    // A password field gives the accessibility layer its name and that it is a
    // password, never the characters: shown or hidden on screen, by any of its texts.
    void passwordFieldExposesNoText()
    {
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        ControllerRegistry::instance().put(new MainController);
        SignInBinding::dependencies();
        QVERIFY(Router::instance().toNamed("/Login"));
        QVERIFY(m_page.showPage({"Pexa.Account"}, "Login {}", QSize(1280, 800)));
        fill(translate("passworD"), "pexa123");
        QAccessibleInterface *field = find(QAccessible::EditableText, translate("passworD"));
        QVERIFY(field);
        QVERIFY(field->state().passwordEdit);
        const auto leaks = [](QAccessibleInterface *f) {
            QStringList texts;
            for (QAccessible::Text t :
                 {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
                texts << f->text(t);
            if (QAccessibleTextInterface *text = f->textInterface())
                texts << text->text(0, text->characterCount());
            return texts.join(QLatin1Char('|')).contains(QStringLiteral("pexa123"));
        };
        QVERIFY(!leaks(field));
        // The eye shows the characters on screen; the accessibility layer still gets none.
        QVERIFY(pressOn(find(QAccessible::Button, translate("Show password"))));
        QTRY_VERIFY(!ControllerRegistry::instance().find<SignInController>()->obscurePassword());
        field = find(QAccessible::EditableText, translate("passworD"));
        QVERIFY(field);
        QVERIFY(field->state().passwordEdit);
        QVERIFY(!leaks(field));
        // The phone field is no password: its number is read out.
        QAccessibleInterface *phone = find(QAccessible::EditableText, translate("Your Phone Number"));
        QVERIFY(phone && !phone->state().passwordEdit);
    }

    void signInPageButtons()
    {
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        ControllerRegistry::instance().put(new MainController);
        SignInBinding::dependencies();
        constans().setIsLive(true);
        QVERIFY(Router::instance().toNamed("/Login"));
        QVERIFY(m_page.showPage({"Pexa.Account"}, "Login {}", QSize(1280, 800)));
        int pressed = 0;
        const QStringList dead = pressEverything(pressed);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral("\n"))));
        QVERIFY(pressed >= 6); // back, language, remembered numbers, eye, save password, the link, two buttons
        // Save Password is a check box: its press changed it as a tap does.
        QVERIFY(ControllerRegistry::instance().find<SignInController>()->savePassword());
    }

    // The course page: every button, and an Add-to-cart button that says what it adds.
    void coursePageButtons()
    {
        ControllerRegistry::instance().put(new HomeController);
        auto *course = ControllerRegistry::instance().put(new CourseController);
        f.signIn(QStringLiteral("student-token-101"));
        QVERIFY(Router::instance().toNamed(routes::courseDetails, {{"id", 301}}));
        QVERIFY(m_page.showPage(QUrl("qrc:/qt/qml/Pexa/Student/Course/pages/CourseDetails.qml")));
        QTRY_VERIFY_WITH_TIMEOUT(!course->isLoading(), 10000);
        QTRY_VERIFY(item("coursePriceBar") && item("coursePriceBar")->isVisible());

        // Two cart buttons on one page never share a name.
        QStringList cartNames;
        for (const QPointer<QQuickItem> &b : pressableItems(m_page.view()->contentItem()))
            if (b->objectName() == QLatin1String("cartButton"))
                cartNames << quickitems_detail::accessibleName(b);
        QVERIFY(!cartNames.isEmpty());
        QCOMPARE(QSet<QString>(cartNames.begin(), cartNames.end()).size(), cartNames.size());

        int pressed = 0;
        const QStringList dead = pressEverything(pressed);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral("\n"))));
        QVERIFY(pressed > 3);
        QTRY_VERIFY(!f.requestsTo("cart/add").isEmpty());
    }

    void cartPageButtons()
    {
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new CourseController);
        ControllerRegistry::instance().put(new MyDrawerController);
        f.signIn(QStringLiteral("demo-cart-token"));
        QVERIFY(Router::instance().toNamed(routes::cart));
        QVERIFY(m_page.showPage({"Pexa.Student.Cart"}, "Cart {}"));
        auto *cart = ControllerRegistry::instance().find<CartController>();
        QTRY_VERIFY_WITH_TIMEOUT(!cart->cartLoading() && !cart->installmentLoading(), 10000);
        QTRY_VERIFY(item("paymentSummary"));
        int pressed = 0;
        const QStringList dead = pressEverything(pressed);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral("\n"))));
        QVERIFY(pressed > 3);
    }

    // The checkout page: Pay Now is reached and pressed by its action.
    void checkoutPageButtons()
    {
        ControllerRegistry::instance().put(new MyDrawerController);
        f.signIn();
        QVERIFY(Router::instance().toNamed(routes::cart));
        QVERIFY(Router::instance().toNamed(routes::confirmation, {{"amount", "45.5"}}));
        QVERIFY(m_page.showPage({"Pexa.Student.Checkout"}, "Confirmation {}", QSize(1280, 800)));
        auto *cart = ControllerRegistry::instance().find<CartController>();
        QTRY_VERIFY_WITH_TIMEOUT(!cart->couponsLoading() && !cart->coinsLoading() && !cart->balanceLoading()
                                     && !cart->termsLoading(),
                                 10000);
        QVERIFY(item("payNowButton"));
        const QString payName = quickitems_detail::accessibleName(item("payNowButton"));
        QVERIFY(!payName.isEmpty());
        int pressed = 0;
        const QStringList dead = pressEverything(pressed);
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QStringLiteral("\n"))));
        QVERIFY(pressed > 2);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
