#include "core/entry/PexaEntry.h"
#include "core/platform/InstanceLock.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"

#include "DevServerProcess.h"
#include "PageHarness.h"
#include "QuickItems.h"

#include <QFile>
#include <QJsonArray>
#include <QJSValue>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// As the host does, before the application object is made.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

extern "C" bool pexa_app_main(QQuickView *view, const PexaEngineProject *project);

// The program as a user meets it with the README's run command: a fresh data
// folder, the stand-in's own demo data, the real start-up and router. The
// roads run in order in one program; each after the first two starts and
// ends on the home.
class TestRoad : public QObject
{
    Q_OBJECT

    // Every visible item below `from` whose text contains `text`.
    static void textsIn(QQuickItem *from, const QString &text, QList<QQuickItem *> &out)
    {
        if (!from || !from->isVisible())
            return;
        const QVariant t = from->property("text");
        if (t.isValid() && t.toString().contains(text))
            out << from;
        for (QQuickItem *child : from->childItems())
            textsIn(child, text, out);
    }
    QQuickItem *withText(const QString &text)
    {
        QList<QQuickItem *> out;
        textsIn(m_page.view()->contentItem(), text, out);
        return out.isEmpty() ? nullptr : out.first();
    }
    // Whether the page named so shows the text (the page under it may still be on screen).
    bool shows(const QString &page, const QString &text)
    {
        QList<QQuickItem *> out;
        textsIn(named(page), text, out);
        return !out.isEmpty();
    }
    QString route() const { return Router::instance().current(); }
    // The name of a course of the stand-in's feed in the run's language.
    QString feed(int id) const
    {
        const bool en = m_lang == QLatin1String("en");
        switch (id) {
        case 301: return en ? QStringLiteral("Mathematics 1 for Engineers") : QStringLiteral("رياضيات ١ للمهندسين");
        default: return {};
        }
    }
    // The visible item named so (a page may keep hidden ones of the same name).
    static QQuickItem *shownNamed(QQuickItem *from, const QString &name)
    {
        if (!from || !from->isVisible())
            return nullptr;
        if (from->objectName() == name && from->width() > 0)
            return from;
        for (QQuickItem *child : from->childItems())
            if (QQuickItem *found = shownNamed(child, name))
                return found;
        return nullptr;
    }
    QQuickItem *named(const QString &name) { return shownNamed(m_page.view()->contentItem(), name); }
    // Waits until the item stands still on screen (a page that scrolls to a
    // focused field moves its fields for a while).
    bool still(QQuickItem *item)
    {
        if (!item)
            return false;
        QRectF last = PageHarness::sceneRect(item);
        int same = 0;
        return QTest::qWaitFor(
            [&] {
                const QRectF now = PageHarness::sceneRect(item);
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 5;
            },
            10000);
    }
    // A page or a popup on its way in or out: a tap then may land on nothing.
    bool moving()
    {
        const std::function<bool(QQuickItem *)> busy = [&](QQuickItem *i) {
            if (i->inherits("QQuickStackView") && i->property("busy").toBool())
                return true;
            for (QQuickItem *c : i->childItems())
                if (busy(c))
                    return true;
            return false;
        };
        return busy(m_page.view()->contentItem());
    }
    // Taps the item once nothing moves (a page coming in moves with its transition).
    bool tapItem(QQuickItem *item)
    {
        if (!item || !QTest::qWaitFor([&] { return !moving(); }, 20000) || !still(item))
            return false;
        m_page.click(item);
        return true;
    }
    // Taps the visible item named so, once it is on screen.
    bool tap(const QString &name)
    {
        const QRectF window(QPointF(0, 0), m_page.view()->size());
        const auto onScreen = [&] {
            QQuickItem *item = named(name);
            return item && window.contains(PageHarness::sceneRect(item).center());
        };
        if (QTest::qWaitFor(onScreen, 20000) && tapItem(named(name)))
            return true;
        qWarning("no visible %s on %s", qPrintable(name), qPrintable(route()));
        return false;
    }
    // Scrolls every list the item is in until it is on screen.
    void intoView(QQuickItem *item)
    {
        for (QQuickItem *a = item->parentItem(); a; a = a->parentItem()) {
            if (!a->inherits("QQuickFlickable"))
                continue;
            QQuickItem *content = a->property("contentItem").value<QQuickItem *>();
            if (!content)
                continue;
            const QPointF at = item->mapToItem(content, QPointF(0, item->height() / 2));
            const qreal most = qMax<qreal>(0, a->property("contentHeight").toReal() - a->height());
            a->setProperty("contentY", qBound<qreal>(0, at.y() - a->height() / 2, most));
        }
        const QRectF window(QPointF(0, 0), m_page.view()->size());
        QVERIFY(QTest::qWaitFor([&] { return window.contains(PageHarness::sceneRect(item).center()); }, 5000));
    }
    // Types into the text field of the field named so, as a user does: a
    // click into it, then the keys; true once the field holds the text.
    bool fill(const QString &name, const QString &text)
    {
        QQuickItem *field = named(name);
        if (!field)
            return false;
        QQuickItem *input = field->inherits("QQuickTextField") || field->inherits("QQuickTextInput") ? field : nullptr;
        const std::function<void(QQuickItem *)> find = [&](QQuickItem *i) {
            for (QQuickItem *c : i->childItems()) {
                if (!input && c->inherits("QQuickTextInput"))
                    input = c;
                find(c);
            }
        };
        if (!input)
            find(field);
        if (!input || !still(input))
            return false;
        for (int attempt = 0; attempt < 3 && input->property("text").toString() != text; ++attempt) {
            m_page.click(input);
            if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }, 2000))
                continue;
            QMetaObject::invokeMethod(input, "selectAll");
            m_page.type(text);
        }
        return input->property("text").toString() == text;
    }
    // Back to the home as a user goes back: the router's back, page by page.
    void backHome()
    {
        QTRY_COMPARE_WITH_TIMEOUT(Overlay::instance().dialogCount(), 0, 20000);
        for (int i = 0; i < 10 && route() != QLatin1String("/home"); ++i) {
            const QString at = route();
            Router::instance().back();
            QTRY_VERIFY_WITH_TIMEOUT(route() != at, 20000);
        }
        QCOMPARE(route(), QStringLiteral("/home"));
    }
    // Opens a drawer entry. The logo takes a tap only once the home is in
    // place after a page went back: tapped again until the drawer opens.
    void fromDrawer(const QString &entry)
    {
        QObject *drawer = m_page.root()->findChild<QObject *>(QStringLiteral("homeDrawer"));
        QVERIFY(drawer);
        const auto open = [&] { return drawer->property("position").toReal() >= 1.0; };
        for (int attempt = 0; attempt < 3 && !open(); ++attempt) {
            QVERIFY(tap("logo"));
            if (QTest::qWaitFor(open, 3000))
                break;
        }
        QCOMPARE(drawer->property("position").toReal(), 1.0);
        QVERIFY(tap(entry));
    }
    // From the home, the feed's course card to its page.
    void openFeedCourse(int id)
    {
        QCOMPARE(route(), QStringLiteral("/home"));
        QTRY_VERIFY_WITH_TIMEOUT(withText(feed(id)), 20000);
        QQuickItem *name = withText(feed(id));
        intoView(name);
        QVERIFY(tapItem(name));
        reached(QStringLiteral("/CourseDetails"), "road-course");
        QVERIFY(wasAsked(QStringLiteral("course/%1").arg(id)));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("courseDetailsPage"), feed(id)), 20000);
    }
    // The course page's first lecture the student holds: its chapter and place,
    // or -1s. The chapters list their lectures only while open: read from the
    // course the page shows.
    std::pair<int, int> boughtLecture()
    {
        const auto *course = ControllerRegistry::instance().findOrNull<CourseController>();
        if (!course)
            return {-1, -1};
        const auto &chapters = course->courseDetails().subCourses;
        for (qsizetype i = 0; i < chapters.size() && named(QStringLiteral("subCourse%1").arg(i)); ++i) {
            const auto &lectures = chapters.at(i).classes;
            for (qsizetype k = 0; k < lectures.size(); ++k)
                if (lectures.at(k).isPurchased.value_or(0) == 1)
                    return {int(i), int(k)};
        }
        return {-1, -1};
    }
    // The number a text shows ("25.500 KD").
    static double amountIn(QQuickItem *label)
    {
        static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?"));
        return number.match(label->property("text").toString()).captured().toDouble();
    }
    // On the stand-in's payment page, the student pays.
    void payOnTheStandInsPage()
    {
        reached(QStringLiteral("/WebViewContainer"), "road-payment");
        QQuickItem *web = named(QStringLiteral("paymentWebView"));
        QVERIFY(web);
        QTRY_VERIFY_WITH_TIMEOUT(!web->property("loading").toBool() && web->property("loadProgress").toInt() == 100,
                                 20000);
        QMetaObject::invokeMethod(web, "runJavaScript",
                                  Q_ARG(QString, QStringLiteral("document.getElementById('pay').click()")));
    }
    // The page reached, with no failure told on the way. A page not reached
    // leaves its picture for the one who reads the failure.
    void reached(const QString &page, const QString &shot)
    {
        if (!QTest::qWaitFor([&] { return route() == page; }, 20000))
            m_page.shot(shot + "-not-reached");
        QCOMPARE(route(), page);
        noFailureShown();
        if (QTest::currentTestFailed())
            return;
        m_page.shot(shot);
        verifyMirroring();
    }
    // The page on top of the navigation stack.
    QQuickItem *topPage()
    {
        QQuickItem *stack = named(QStringLiteral("navigationStack"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    // A back control by its name: "backArrow", "paymentBack", "videoBackButton", ….
    static bool isBack(const QString &name)
    {
        static const QRegularExpression back(QStringLiteral("^(back[A-Z]\\w*|\\w+Back(Button|Arrow)?)$"));
        return back.match(name).hasMatch();
    }
    // A heading, title or row label by its name: "title", "paymentSummaryHeading",
    // "commentsTitle", "courseName", "walletItemLabel", ….
    static bool isHeading(const QString &name)
    {
        return name == QLatin1String("title") || name.endsWith(QLatin1String("Title"))
               || name.endsWith(QLatin1String("Heading")) || name.endsWith(QLatin1String("Name"))
               || name.endsWith(QLatin1String("Label"));
    }
    // Whether a view around the item fixes its direction (LayoutMirroring turned
    // off: a view the same in both languages), so the page's direction is not its.
    static bool directionFixed(const QQuickItem *item)
    {
        for (const QQuickItem *a = item; a; a = a->parentItem())
            for (const QObject *c : a->children())
                if (qstrcmp(c->metaObject()->className(), "QQuickLayoutMirroringAttached") == 0
                    && !c->property("enabled").toBool())
                    return true;
        return false;
    }
    // Whether the heading (with the row that carries it) is centred in its frame.
    static bool centredIn(QQuickItem *heading, QQuickItem *frame)
    {
        QQuickItem *carrier = heading;
        while (carrier->parentItem() && carrier->parentItem() != frame
               && (carrier->parentItem()->inherits("QQuickRow") || carrier->parentItem()->inherits("QQuickRowLayout")))
            carrier = carrier->parentItem();
        return qAbs(PageHarness::sceneRect(carrier).center().x() - PageHarness::sceneRect(frame).center().x()) < 2;
    }
    // The mirroring of the page on top, in the run's language: its back control
    // lies in the reading-side half of the window, its title and headings start
    // on the reading side of what they are placed in (a centred title is centred
    // in both languages), and typed digits read left to right.
    QStringList mirroringFaults()
    {
        QStringList faults;
        QQuickItem *page = topPage();
        if (!page)
            return {QStringLiteral("no page on the stack")};
        const bool rtl = m_lang != QLatin1String("en");
        const qreal middle = m_page.view()->width() / 2.0;
        const QRectF window(QPointF(0, 0), m_page.view()->size());
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (!i->isVisible() || i->opacity() == 0 || i->width() <= 0)
                return;
            const QString name = i->objectName();
            const QRectF at = PageHarness::sceneRect(i);
            if (!name.isEmpty() && window.contains(at.center())) {
                if (isBack(name) && !directionFixed(i) && (rtl ? at.center().x() < middle : at.center().x() > middle))
                    faults << QStringLiteral("%1 at %2..%3").arg(name).arg(at.left()).arg(at.right());
                const bool text = i->property("effectiveHorizontalAlignment").isValid();
                const bool centred = text && (i->property("effectiveHorizontalAlignment").toInt() & Qt::AlignHCenter);
                if (isHeading(name) && text && !centred && !i->property("text").toString().trimmed().isEmpty()
                    && !directionFixed(i) && !centredIn(i, headingFrame(i)))
                    if (const QString fault = readingSideFault(i, headingFrame(i), rtl); !fault.isEmpty())
                        faults << name + QStringLiteral(": ") + fault;
                // A text field holding digits: the first one at the left.
                if (i->inherits("QQuickTextInput") && i->property("echoMode").toInt() == 0) {
                    const QString typed = i->property("text").toString();
                    static const QRegularExpression digits(QStringLiteral("^[+0-9 .]{2,}$"));
                    if (digits.match(typed).hasMatch()) {
                        QRectF first, last;
                        QMetaObject::invokeMethod(i, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
                        QMetaObject::invokeMethod(i, "positionToRectangle", Q_RETURN_ARG(QRectF, last),
                                                  Q_ARG(int, int(typed.size())));
                        if (first.x() >= last.x())
                            faults << QStringLiteral("%1: \"%2\" reads right to left").arg(name, typed);
                    }
                }
            }
            for (QQuickItem *c : i->childItems())
                walk(c);
        };
        walk(page);
        return faults;
    }
    void verifyMirroring()
    {
        QVERIFY(QTest::qWaitFor([&] { return !moving(); }, 20000));
        const QStringList faults = mirroringFaults();
        QVERIFY2(faults.isEmpty(), qPrintable(route() + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }
    // Paths the program asked the stand-in for since the road began.
    QStringList asked()
    {
        const QJsonArray log = m_server.requests();
        for (qsizetype i = m_seen; i < log.size(); ++i)
            m_asked << log.at(i).toObject().value("path").toString();
        m_seen = log.size();
        return m_asked;
    }
    // Whether the program asked for the path (matched whole) in this road, once it has.
    bool wasAsked(const QString &path)
    {
        const QRegularExpression whole(QRegularExpression::anchoredPattern(path));
        return QTest::qWaitFor([&] { return !asked().filter(whole).isEmpty(); }, 20000);
    }
    // No failure was told since the last step.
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
        m_messages = std::make_unique<QSignalSpy>(&Overlay::instance(), &Overlay::messageShown);
        QQuickView *view = m_page.view();
        view->setGeometry(10, 10, 1280, 768);
        PexaEngineProject project;
        QVERIFY(pexa_app_main(view, &project));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.root(), 20000);
    }

    // A road after one that stopped half-way starts from the home again.
    void init()
    {
        if (!m_atHome)
            return;
        if (route() != QLatin1String("/home"))
            backHome();
        m_messages->clear();
        asked();
        m_asked.clear();
    }

    // A fresh install: the splash, the level choice, the home of a visitor.
    void visitorChoosesALevelAndReachesHome()
    {
        reached(QStringLiteral("/InitialSettings"), "road-levels");
        // Each step's first card, until the home opens.
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (route() != QLatin1String("/InitialSettings"))
                    return true;
                if (QQuickItem *card = named(QStringLiteral("levelCard0")))
                    m_page.click(card);
                QTest::qWait(50);
                return false;
            },
            30000));
        reached(QStringLiteral("/home"), "road-home-visitor");
        m_atHome = true;
        QTRY_VERIFY_WITH_TIMEOUT(withText(feed(301)), 20000);
        QVERIFY(wasAsked("home"));
    }

    // Sign in from the drawer with the README's student.
    void studentSignsIn()
    {
        fromDrawer(QStringLiteral("drawerLogin"));
        reached(QStringLiteral("/Login"), "road-login");
        QVERIFY(fill("phoneField", "55500001"));
        QVERIFY(fill("passwordField", "pexa123"));
        // The dial code and the number read left to right in both languages.
        QVERIFY(named(QStringLiteral("dialCodeLabel")));
        QVERIFY(PageHarness::sceneRect(named(QStringLiteral("dialCodeLabel"))).center().x()
                < PageHarness::sceneRect(named(QStringLiteral("phoneField"))).center().x());
        verifyMirroring();
        QVERIFY(tap("loginButton"));
        reached(QStringLiteral("/home"), "road-home-student");
        QVERIFY(wasAsked("login"));
        QTRY_VERIFY_WITH_TIMEOUT(withText(feed(301)), 20000);
    }

    // A lecture the student bought on its own: its chapter opened on the course
    // page, the lecture shown there, the video page with its player loaded, the note opened.
    void lectureOfABoughtLecture()
    {
        openFeedCourse(301);
        if (QTest::currentTestFailed())
            return;
        std::pair<int, int> at{-1, -1};
        QTRY_VERIFY_WITH_TIMEOUT((at = boughtLecture()).first >= 0, 20000);
        QQuickItem *row = named(QStringLiteral("subCourseRow%1").arg(at.first));
        QVERIFY(row);
        intoView(row);
        QVERIFY(tapItem(row));
        const QString first = QStringLiteral("lecture%1_%2").arg(at.first).arg(at.second);
        QTRY_VERIFY_WITH_TIMEOUT(named(first), 20000);
        intoView(named(first));
        QVERIFY(tapItem(named(first)));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("videoCard0")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("noteCard0")), 20000);
        noFailureShown();
        m_page.shot("road-lecture");
        // One read of the lecture.
        QVERIFY(wasAsked("lecture/\\d+"));
        QCOMPARE(asked().filter(QRegularExpression("^lecture/\\d+$")).size(), 1);

        // The first video made current, then played on the video page.
        QVERIFY(tap("videoCard0"));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("playButton")) || route() != QLatin1String("/CourseDetails"),
                                 20000);
        if (route() == QLatin1String("/CourseDetails"))
            QVERIFY(tap("playButton"));
        reached(QStringLiteral("/VideoWebViewWindows"), "road-video");
        QQuickItem *player = named(QStringLiteral("videoHostPlayer"));
        QVERIFY(player);
        QObject *playerState = player->property("videoState").value<QObject *>();
        QVERIFY(playerState);
        QTRY_VERIFY_WITH_TIMEOUT(playerState->property("ready").toBool() || playerState->property("failed").toBool(),
                                 30000);
        QVERIFY2(!playerState->property("failed").toBool(), "the player page did not load");
        QVERIFY(!named(QStringLiteral("videoFailure")));
        QVERIFY(wasAsked("host/video/\\d+"));
        QVERIFY(tap("videoBackButton"));
        reached(QStringLiteral("/CourseDetails"), "road-lecture-back");

        QQuickItem *note = named(QStringLiteral("noteCard0"));
        QVERIFY(note);
        intoView(note);
        QVERIFY(tapItem(note));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("embeddedPdfDesktop")), 20000);
        noFailureShown();
        m_page.shot("road-note");
        QVERIFY(wasAsked("files/note.pdf"));
        backHome();
    }

    // The feed's course into the cart, the cart shows it, the checkout, the
    // stand-in's payment page, paid: the cart no longer holds it, the subscriptions do.
    void courseIsBoughtThroughThePaymentPage()
    {
        openFeedCourse(301);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *bar = named(QStringLiteral("coursePriceBar"));
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(bar, QStringLiteral("cartButton")), 20000);
        QVERIFY(tapItem(shownNamed(bar, QStringLiteral("cartButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("toastGoToCart")), 20000);
        QVERIFY(wasAsked("cart/add"));
        QVERIFY(Constans::instance().cartCount() > 0);
        noFailureShown();
        m_page.shot("road-course-added");
        QVERIFY(tap("toastGoToCart"));
        reached(QStringLiteral("/Cart"), "road-cart");
        QTRY_VERIFY_WITH_TIMEOUT(named("courseInCart"), 20000);
        QVERIFY(shows(QStringLiteral("cartPage"), feed(301)));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("installmentTotal")), 20000);
        const double dueToday = amountIn(named(QStringLiteral("installmentTotal")));
        QVERIFY(dueToday > 0);
        QVERIFY(tap("nextButton"));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("agreeButton")) || route() == QLatin1String("/Confirmation"),
                                 20000);
        if (named(QStringLiteral("agreeButton")))
            QVERIFY(tap("agreeButton"));
        reached(QStringLiteral("/Confirmation"), "road-checkout");
        // The sum the plan asks for today, as the cart showed it.
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("payNowButton")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(amountIn(named(QStringLiteral("payNowButton"))), dueToday, 20000);
        QVERIFY(tap("payNowButton"));
        // The terms, when the checkout asks for them first.
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("agreeButton")) || route() != QLatin1String("/Confirmation"),
                                 20000);
        if (named(QStringLiteral("agreeButton"))) {
            m_page.shot("road-terms");
            QVERIFY(tap("agreeButton"));
        }
        // Every dialog that opens from here on, by its id.
        QSet<int> cards;
        const auto seen = connect(&Overlay::instance(), &Overlay::dialogsChanged, this, [&cards] {
            for (const QVariant &d : Overlay::instance().dialogs())
                cards.insert(d.toMap().value("id").toInt());
        });
        payOnTheStandInsPage();
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("successfullyPaid")), 20000);
        m_page.shot("road-paid");
        QVERIFY(wasAsked("order/create"));
        // The paid card goes with the pages it stood over: one way home, no card left.
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/home"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Overlay::instance().dialogCount(), 0, 20000);
        m_page.shot("road-paid-home");
        disconnect(seen);
        QCOMPARE(cards.size(), 1); // one success card on the whole way
        // The badge follows the paid order: the whole cart was paid.
        QTRY_COMPARE_WITH_TIMEOUT(Constans::instance().cartCount(), 0, 20000);
        QVERIFY(!named(QStringLiteral("cartBadge")) || named(QStringLiteral("cartBadge"))->property("count").toInt() == 0);
        noFailureShown();
        QVERIFY(tap("cart"));
        reached(QStringLiteral("/Cart"), "road-cart-after");
        // The debts of earlier orders stay; the course has gone.
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("paymentSummary")) || named(QStringLiteral("emptyCart")), 20000);
        QVERIFY(!named("courseInCart"));
        QVERIFY(!shows(QStringLiteral("cartPage"), feed(301)));
        backHome();
        fromDrawer(QStringLiteral("entry_/Subscriptions"));
        reached(QStringLiteral("/Subscriptions"), "road-subscriptions");
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("subscriptionList0"), feed(301)), 20000);
        QVERIFY(wasAsked("my_subscriptions"));
        backHome();
    }

    // Balance through the payment page: the balance page shows the new sum.
    void walletIsToppedUp()
    {
        fromDrawer(QStringLiteral("entry_/wallet"));
        reached(QStringLiteral("/wallet"), "road-wallet");
        QVERIFY(tap("balanceTile"));
        reached(QStringLiteral("/TotalBalance"), "road-balance");
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("currentBalance")), 20000);
        const double before = amountIn(named(QStringLiteral("currentBalance")));
        QVERIFY(tap("addBalanceButton"));
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("topUpAmount")), 20000);
        QVERIFY(fill("topUpAmount", "15"));
        verifyMirroring();
        m_page.shot("road-top-up");
        QVERIFY(tap("topUpConfirm"));
        payOnTheStandInsPage();
        QVERIFY(wasAsked("order/balance"));
        // Paid: the card, then the way home, as after an order.
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/home"), 20000);
        m_page.shot("road-topped-up");
        QTRY_COMPARE_WITH_TIMEOUT(Overlay::instance().dialogCount(), 0, 20000);
        noFailureShown();
        fromDrawer(QStringLiteral("entry_/wallet"));
        reached(QStringLiteral("/wallet"), "road-wallet-after");
        QVERIFY(tap("balanceTile"));
        reached(QStringLiteral("/TotalBalance"), "road-balance-after");
        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("currentBalance"))
                                     && qAbs(amountIn(named(QStringLiteral("currentBalance"))) - (before + 15))
                                            < 0.0005,
                                 20000);
        noFailureShown();
        backHome();
    }

    // The other language from the settings, and back: the feed follows each time.
    void languageIsSwitchedAndBack()
    {
        const QString original = m_lang;
        const QString other = m_lang == QLatin1String("en") ? QStringLiteral("ar") : QStringLiteral("en");
        for (const QString &lang : {other, original}) {
            fromDrawer(QStringLiteral("entry_/setting"));
            reached(QStringLiteral("/setting"), "road-settings");
            QVERIFY(tap("languageRow"));
            QVERIFY(tap(lang == QLatin1String("en") ? "englishOption" : "arabicOption"));
            m_lang = lang;
            QTRY_COMPARE_WITH_TIMEOUT(Overlay::instance().dialogCount(), 0, 20000);
            backHome();
            QTRY_VERIFY_WITH_TIMEOUT(withText(feed(301)), 20000);
            noFailureShown();
            m_page.shot(lang == original ? "road-home-back" : "road-home-switched");
        }
        QVERIFY(wasAsked("home"));
    }

    void cleanupTestCase()
    {
        // The data folder goes with the test; the program's lock on it first.
        if (auto *lock = QCoreApplication::instance()->findChild<InstanceLock *>())
            lock->release();
    }

private:
    DevServerProcess m_server;
    QTemporaryDir m_dir;
    PageHarness m_page{PageHarness::BareWindow};
    QString m_lang;
    std::unique_ptr<QSignalSpy> m_messages;
    qsizetype m_seen = 0;
    QStringList m_asked;
    bool m_atHome = false;
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
