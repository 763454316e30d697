#include "core/entry/PexaEntry.h"
#include "core/platform/InstanceLock.h"
#include "core/router/Router.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"

#include "DevServerProcess.h"
#include "PageHarness.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// As the host does, before the application object is made: web pages show
// their content to the accessibility layer only with this set. No screen
// reader registers on this display's bus, so the flag asks the web engine
// for the page's tree as one would.
static void startWebEngine()
{
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --force-renderer-accessibility");
    QtWebEngineQuick::initialize();
}
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

extern "C" bool pexa_app_main(QQuickView *view, const PexaEngineProject *project);

// A student who uses a screen reader, through the whole program over the
// stand-in's own demo data: the level choice, the sign-in, a course into the
// cart, the checkout and the payment page's Pay link. Every control is found
// in Qt's accessibility tree by its role and the name a screen reader
// announces, and worked through the tree (its Press or focus action, then the
// keys), never by a position on screen or an object name.
class TestScreenReader : public QObject
{
    Q_OBJECT

    using Match = std::function<bool(const QString &)>;

    QString route() const { return Router::instance().current(); }
    bool en() const { return m_lang == QLatin1String("en"); }

    // Every interface below `iface` that is not hidden, depth first.
    static void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit,
                     int depth = 0)
    {
        if (!iface || !iface->isValid() || iface->state().invisible || depth > 60)
            return;
        visit(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), visit, depth + 1);
    }
    QAccessibleInterface *window() { return QAccessible::queryAccessibleInterface(m_page.view()); }
    static QString nameOf(QAccessibleInterface *iface) { return iface->text(QAccessible::Name).trimmed(); }
    // The first interface of one of these roles whose name matches.
    QAccessibleInterface *find(const QList<QAccessible::Role> &roles, const Match &match)
    {
        QAccessibleInterface *found = nullptr;
        walk(window(), [&](QAccessibleInterface *i) {
            if (!found && roles.contains(i->role()) && match(nameOf(i)))
                found = i;
        });
        return found;
    }
    // What the tree offers to act on, for the message of a step that found nothing.
    QString offered()
    {
        QStringList out;
        walk(window(), [&](QAccessibleInterface *i) {
            if (i->actionInterface() && !i->actionInterface()->actionNames().isEmpty() && !nameOf(i).isEmpty())
                out << QStringLiteral("%1 \"%2\"").arg(int(i->role())).arg(nameOf(i));
        });
        return out.join(QStringLiteral(", "));
    }
    static Match named(const QString &name)
    {
        return [name](const QString &n) { return n == name; };
    }
    // Looks again a few times a second, as a reader does on the tree's events:
    // with a walk of the whole tree every few milliseconds the web page's tree
    // was seen to stay away.
    QAccessibleInterface *await(const QList<QAccessible::Role> &roles, const Match &match, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (QAccessibleInterface *found = find(roles, match))
                return found;
            if (deadline.hasExpired())
                return nullptr;
            QTest::qWait(250);
        }
    }
    // Presses the control as a screen reader does: its Press action.
    bool press(const QList<QAccessible::Role> &roles, const Match &match, const char *what)
    {
        QAccessibleInterface *control = await(roles, match);
        if (!control) {
            qWarning("%s: nothing to press on %s; offered: %s", what, qPrintable(route()), qPrintable(offered()));
            return false;
        }
        QAccessibleActionInterface *actions = control->actionInterface();
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            qWarning("%s (\"%s\") has no Press action; it has: %s", what, qPrintable(nameOf(control)),
                     actions ? qPrintable(actions->actionNames().join(QLatin1Char(','))) : "no action interface");
            return false;
        }
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    bool pressButton(const QString &name) { return press({QAccessible::Button}, named(name), qPrintable(name)); }
    // Fills a field found by its name: its focus action, then the keys.
    bool fill(const QString &name, const QString &text)
    {
        QAccessibleInterface *field = await({QAccessible::EditableText}, named(name));
        if (!field) {
            qWarning("no field named %s; offered: %s", qPrintable(name), qPrintable(offered()));
            return false;
        }
        field->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        if (!QTest::qWaitFor([&] { return field->state().focused; }, 5000))
            return false;
        m_page.type(text);
        return true;
    }
    bool reaches(const QString &page)
    {
        if (!QTest::qWaitFor([&] { return route() == page; }, 20000)) {
            qWarning("%s not reached, on %s", qPrintable(page), qPrintable(route()));
            m_page.shot(QStringLiteral("screenreader-") + page.mid(1) + QStringLiteral("-not-reached"));
            return false;
        }
        return true;
    }
    // A page of many cards: no cart button that does not say which item it is for.
    bool noBareCartButton()
    {
        const QStringList bare{translate(QStringLiteral("Add To Cart")), translate(QStringLiteral("remove"))};
        QStringList found;
        walk(window(), [&](QAccessibleInterface *i) {
            if (i->role() == QAccessible::Button && bare.contains(nameOf(i)))
                found << nameOf(i);
        });
        if (!found.isEmpty())
            qWarning("%s: cart buttons without their item: %s", qPrintable(route()), qPrintable(found.join(", ")));
        return found.isEmpty();
    }
    void noFailureShown()
    {
        QStringList errors;
        for (const auto &m : *m_messages)
            if (m.at(1).toBool())
                errors << m.at(0).toString();
        m_messages->clear();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(" | ")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), "the stand-in did not start (PEXA_DEVSERVER)");
        const QString host = QStringLiteral("http://127.0.0.1:%1/").arg(m_server.port());
        qputenv("PEXA_API_ROOT", m_server.restRoot().toUtf8());
        qputenv("PEXA_TILE_URL", (host + "tiles/{z}/{x}/{y}.png").toUtf8());
        qputenv("PEXA_IMAGE_HOST", (m_server.restRoot() + "images/").toUtf8());
        qputenv("PEXA_DATA_DIR", m_dir.path().toUtf8());
        m_lang = PageHarness::lang();
        QFile f(m_dir.filePath(QStringLiteral("language.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"lang":"%1"})").arg(m_lang).toUtf8());
        f.close();
        // As a screen reader switches it on.
        QAccessible::setActive(true);
        m_messages = std::make_unique<QSignalSpy>(&Overlay::instance(), &Overlay::messageShown);
        QQuickView *view = m_page.view();
        view->setGeometry(10, 10, 1280, 768);
        PexaEngineProject project;
        QVERIFY(pexa_app_main(view, &project));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.root(), 20000);
    }

    void signsInBuysACourseAndReachesThePayButton()
    {
        // A fresh install: the level choice, one level a step (the demo's first ones).
        QVERIFY(reaches(QStringLiteral("/InitialSettings")));
        const QStringList levels = en() ? QStringList{"University", "College of Engineering", "Mathematics 1"}
                                        : QStringList{"الجامعة", "كلية الهندسة", "رياضيات ١"};
        const auto aLevel = [&levels](const QString &n) { return levels.contains(n); };
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (route() != QLatin1String("/InitialSettings"))
                    return true;
                if (QAccessibleInterface *card = find({QAccessible::Button}, aLevel))
                    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                QTest::qWait(200);
                return false;
            },
            30000));
        QVERIFY(reaches(QStringLiteral("/home")));

        // The sign-in from the drawer: the phone and the password by their names, then Login.
        QVERIFY(pressButton(translate(QStringLiteral("Menu"))));
        QVERIFY(pressButton(translate(QStringLiteral("Login"))));
        QVERIFY(reaches(QStringLiteral("/Login")));
        QVERIFY(fill(translate(QStringLiteral("Your Phone Number")), QStringLiteral("55500001")));
        QVERIFY(fill(translate(QStringLiteral("passworD")), QStringLiteral("pexa123")));
        QVERIFY(pressButton(translate(QStringLiteral("Login"))));
        QTRY_VERIFY_WITH_TIMEOUT(!Constans::instance().token().isEmpty(), 20000);
        QVERIFY(reaches(QStringLiteral("/home")));
        noFailureShown();

        // The feed's course: its card's cart button says which course it adds;
        // then its page, whose price bar's button says the same.
        const QString course =
            en() ? QStringLiteral("Mathematics 1 for Engineers") : QStringLiteral("رياضيات ١ للمهندسين");
        QVERIFY(await({QAccessible::Button}, named(translate(QStringLiteral("Add %1 to cart")).arg(course))));
        QVERIFY(noBareCartButton());
        QVERIFY(press({QAccessible::Button}, named(course), "the course card"));
        QVERIFY(reaches(QStringLiteral("/CourseDetails")));
        QVERIFY(await({QAccessible::Button}, named(translate(QStringLiteral("Add %1 to cart")).arg(course))));
        QVERIFY(noBareCartButton());
        QVERIFY(pressButton(translate(QStringLiteral("Add %1 to cart")).arg(course)));
        QTRY_VERIFY_WITH_TIMEOUT(Constans::instance().cartCount() > 0, 20000);
        noFailureShown();
        QVERIFY(pressButton(translate(QStringLiteral("Go To Cart"))));
        QVERIFY(reaches(QStringLiteral("/Cart")));
        QVERIFY(await({QAccessible::Button}, named(translate(QStringLiteral("remove")) + QLatin1Char(' ') + course)));
        QVERIFY(pressButton(translate(QStringLiteral("Next"))));

        // The checkout (after the terms, when it asks for them first), then Pay Now.
        const QString agree = translate(QStringLiteral("Agree"));
        QVERIFY(QTest::qWaitFor(
            [&] { return route() == QLatin1String("/Confirmation") || find({QAccessible::Button}, named(agree)); },
            20000));
        if (route() != QLatin1String("/Confirmation"))
            QVERIFY(pressButton(agree));
        QVERIFY(reaches(QStringLiteral("/Confirmation")));
        const QString payNow = translate(QStringLiteral("Pay Now"));
        QVERIFY(press(
            {QAccessible::Button}, [&](const QString &n) { return n.startsWith(payNow); }, "Pay Now"));
        QVERIFY(QTest::qWaitFor(
            [&] { return route() == QLatin1String("/WebViewContainer") || find({QAccessible::Button}, named(agree)); },
            20000));
        if (route() != QLatin1String("/WebViewContainer"))
            QVERIFY(pressButton(agree));
        QVERIFY(reaches(QStringLiteral("/WebViewContainer")));

        // The provider's page is read out too. A web link offers only its focus
        // action, so it is followed as a screen reader does: focus, then Enter.
        const QString pay = en() ? QStringLiteral("Pay") : QStringLiteral("ادفع");
        QAccessibleInterface *link = await({QAccessible::Link}, named(pay), 30000);
        if (!link)
            m_page.shot(QStringLiteral("screenreader-payment-unread"));
        QVERIFY2(link, qPrintable(QStringLiteral("no Pay link in the tree; offered: ") + offered()));
        QVERIFY(link->actionInterface());
        link->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY_WITH_TIMEOUT(link->isValid() && link->state().focused, 10000);
        m_page.press(Qt::Key_Return);
        // Paid: the way home, the cart empty.
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/home"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Constans::instance().cartCount(), 0, 20000);
        noFailureShown();
    }

    void cleanupTestCase()
    {
        if (auto *lock = QCoreApplication::instance()->findChild<InstanceLock *>())
            lock->release();
    }

private:
    DevServerProcess m_server;
    QTemporaryDir m_dir;
    PageHarness m_page{PageHarness::BareWindow};
    QString m_lang;
    std::unique_ptr<QSignalSpy> m_messages;
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
