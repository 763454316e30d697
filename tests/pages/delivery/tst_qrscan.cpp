#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/checkout/PaymentPage.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/qrscan/QRScanCountdown.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QtTest>

namespace {

// The last dialog in the list counts as the top one. With no dialog open the result is an empty
// string, so a QTRY check can poll it until the sheet appears.
QString sourceOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QString() : d.last().toMap().value("properties").toMap().value("childSource").toString();
}
} // namespace

// The scanned-class page on a clock the test drives, with records of the
// stand-in (440 not bought, 441 bought, 442 blocked, 443 bare).
class QRScanTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    std::unique_ptr<ScopedManualClock> m_clock;

    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // A missing item gives an empty text, so a comparison fails with a readable message instead of
    // dereferencing null.
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    // Null until the page exists and has its countdown among its QObject children, which is the
    // condition open() waits for.
    QRScanCountdown *scan() const
    {
        QQuickItem *page = item("qrScanPage");
        return page ? page->findChild<QRScanCountdown *>() : nullptr;
    }
    // Fetches the record over HTTP and blocks until the reply is there, so tests can treat it as a
    // plain value. A reply without a "data" object gives an empty map.
    QVariantMap record(int id)
    {
        QNetworkAccessManager nam;
        QNetworkReply *reply =
            nam.get(QNetworkRequest(QUrl(f.server.restRoot() + "active_classes/scanned/" + QString::number(id))));
        // The spy is connected before isFinished() is asked, so a reply that ends during the wait
        // is noticed and one that has already ended is not waited for.
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return body.value("data").toObject().toVariantMap();
    }
    // "/QRScan" with the record as its argument, its page shown.
    void open(const QVariantMap &activeClass)
    {
        // The page is created below without properties, so the record reaches it through the
        // router's arguments and the route has to be entered first.
        QVERIFY(Router::instance().toNamed("/QRScan", {{"activeClass", activeClass}}));
        QVERIFY(m_page.showPage({"Pexa.Student.Wallet"}, "QRScan {}", QSize(1280, 800)));
        QTRY_VERIFY(scan());
    }
    // Time moves in steps of one second with the event queue run after each, so work queued by one
    // tick is done before the next tick comes.
    void seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_clock->advance(std::chrono::seconds(1));
            QCoreApplication::processEvents();
        }
    }
    // Tests compare this with 0 as well as 1, to show that a decision has not been taken yet or
    // was not taken twice.
    int joins() { return int(f.requestsTo("active_classes/join").size()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        f.signIn();
        // The fixed day matters: a session without a date is expected to show 2026/03/04.
        m_clock = std::make_unique<ScopedManualClock>(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    }
    void cleanup()
    {
        // The page's countdown ticks on the manual clock, so the page is taken down while that
        // clock still exists.
        m_page.reset();
        m_clock.reset();
        f.cleanup();
    }

    void theRecordIsShownAndMadeTheActiveClass()
    {
        open(record(440));
        auto *wallet = ControllerRegistry::instance().find<WalletController>();
        QCOMPARE(wallet->activeClassMap().value("id").toInt(), 440);
        // U+200E is the left-to-right mark, which keeps the price and its currency in order inside
        // Arabic text.
        QCOMPARE(text("qrPrice"), QString("\u200E12.500 KD"));
        QCOMPARE(text("qrCourseName"), m_lang == "en" ? QString("Physics 101") : QString("فيزياء ١٠١"));
        const QVariantList sessions = scan()->sessions();
        QCOMPARE(sessions.size(), 3);
        const QVariantMap first = sessions.at(0).toMap();
        QCOMPARE(first.value("title").toString(), translate("Session") + " 1");
        QCOMPARE(first.value("room").toString(), translate("Room") + " A1");
        QString time = first.value("time").toString();
        time.remove(QChar(0x202A)).remove(QChar(0x202C)); // the runs kept left to right
        QCOMPARE(time, "4:30 PM" + translate(" to ") + "6:00 PM");
        QVERIFY(first.value("date").toString().startsWith(translate("In ")));
        // No date: the clock's today.
        QCOMPARE(sessions.at(2).toMap().value("date").toString(), translate("In ") + "2026/03/04");
        QCOMPARE(text("qrCountdown"), translate("Automatic join after") + " 20" + translate("s"));
        seconds(3);
        // Three ticks from the starting 20 leave 17.
        QCOMPARE(text("qrCountdown"), translate("Automatic join after") + " 17" + translate("s"));
        m_page.verifyNamedControls();
        m_page.shot("qrscan-page");
    }

    void aBareRecordShowsWhatItHas()
    {
        open(record(443));
        QCOMPARE(scan()->sessions().size(), 0);
        // Without a price the mark and the currency remain, with nothing between them.
        QCOMPARE(text("qrPrice"), QString("\u200E KD"));
    }

    void closedBefore20SecondsNothingHappens()
    {
        open(record(441));
        seconds(5);
        m_page.reset(); // the page goes
        // Together with the 5 seconds before, 25 have passed, beyond the 20 at which an open page
        // would have joined record 441.
        seconds(20);
        QCOMPARE(joins(), 0);
        QVERIFY(Overlay::instance().dialogs().isEmpty());
        QVERIFY(f.shown().isEmpty());
    }

    // The record alone picks the outcome: 441 is joined at once, 442 gets a message, and 440,
    // being neither bought nor blocked, gets the sheet to choose a payment.
    void theDecisionAtTheEndOfTheCountdown_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("bought: cash join") << 441 << "join";
        QTest::newRow("blocked: the message") << 442 << "blocked";
        QTest::newRow("neither: the sheet") << 440 << "sheet";
    }
    void theDecisionAtTheEndOfTheCountdown()
    {
        QFETCH(int, id);
        QFETCH(QString, outcome);
        open(record(id));
        // One second short of the end nothing may have happened; the single second further down is
        // the twentieth and triggers the decision.
        seconds(19);
        QCOMPARE(joins(), 0);
        QVERIFY(Overlay::instance().dialogs().isEmpty());
        seconds(1);
        if (outcome == "join") {
            QTRY_COMPARE(joins(), 1);
            QCOMPARE(f.lastBody("active_classes/join"), (QJsonObject{{"active_class_id", 441}, {"method", "cash"}}));
        } else if (outcome == "blocked") {
            QCOMPARE(f.shown(), QStringList{translate("Your Account is blocked, please pay your overdue payments")});
            QCOMPARE(joins(), 0);
        } else {
            QTRY_VERIFY(sourceOfTop().endsWith("qrscan/JoinActiveClass.qml"));
            QCOMPARE(joins(), 0);
        }
        QCOMPARE(text("qrCountdown"), translate("Automatic join after") + " 00" + translate("s"));
        seconds(5);
        // No ticker is left on the clock, so the countdown has stopped and cannot decide again.
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    void purchasedAndBlockedIsJoined()
    {
        QVariantMap both = record(441);
        // A bought record is given the blocked flag too, to pin the order of the two checks: the
        // purchase wins, so the join is sent and the blocked message stays away.
        both.insert("is_blocked", 1);
        open(both);
        m_page.click(item("qrJoin"));
        QTRY_COMPARE(joins(), 1);
        QVERIFY(f.shown().filter(translate("Your Account is blocked, please pay your overdue payments")).isEmpty());
    }

    void joinAt5SecondsDecidesOnce()
    {
        open(record(441));
        seconds(5);
        m_page.click(item("qrJoin"));
        QTRY_COMPARE(joins(), 1);
        // A press on the button leaves a different text from a countdown that ran out: here "0"
        // with the space before the unit, there " 00" with the space before the number.
        QCOMPARE(text("qrCountdown"), translate("Automatic join after") + "0" + translate(" s"));
        // Far past the original 20 seconds, so a countdown that survived the click would send a
        // second join.
        seconds(30);
        QCOMPARE(joins(), 1);
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    void withoutARecordNothingCounts()
    {
        // An empty record starts no ticker, and neither the button nor 25 seconds of waiting leads
        // to a join or a dialog.
        open({});
        QCOMPARE(m_clock->activeTickers(), 0);
        m_page.click(item("qrJoin"));
        seconds(25);
        QCOMPARE(joins(), 0);
        QVERIFY(Overlay::instance().dialogs().isEmpty());
    }

    void rescanGoesBack()
    {
        // Home is entered first so that going back from the scanned page has a route to return to.
        Router::instance().toNamed("/home");
        open(record(440));
        m_page.click(item("qrRescan"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::home));
        seconds(25);
        QCOMPARE(joins(), 0);
        QVERIFY(Overlay::instance().dialogs().isEmpty());
    }

    void theSheetPaysOnlineOrCash_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("online") << "joinOnline";
        QTest::newRow("cash") << "joinCash";
    }
    void theSheetPaysOnlineOrCash()
    {
        QFETCH(QString, choice);
        open(record(440));
        // The button takes the same decision as the end of the countdown, which spares the 20
        // seconds; record 440 leads to the sheet.
        m_page.click(item("qrJoin"));
        QTRY_VERIFY(item("joinActiveClassSheet"));
        m_page.verifyNamedControls();
        if (choice == "joinOnline") {
            m_page.shot("qrscan-sheet");
        }
        m_page.click(m_page.item(choice));
        QTRY_VERIFY(Overlay::instance().dialogs().isEmpty());
        if (choice == "joinOnline") {
            // Paying online moves on to the confirmation route with the amount as text and sends
            // no join request yet, while cash sends the join directly.
            QCOMPARE(Router::instance().current(), QString(routes::confirmation));
            QCOMPARE(Router::instance().arguments().value("fromActive").toBool(), true);
            QCOMPARE(Router::instance().arguments().value("amount").toString(), QString("12.500"));
            QCOMPARE(joins(), 0);
        } else {
            QTRY_COMPARE(joins(), 1);
            QCOMPARE(f.lastBody("active_classes/join").value("method").toString(), QString("cash"));
        }
    }

    void aPaidJoinShowsTheRoomAndDoneGoesHome()
    {
        open(record(440));
        // This state object stands in for the payment page: reporting the completed address with
        // fromActive set has to open the joined view over the scanned page, with the room of
        // record 440.
        PaymentPageState payment;
        payment.setProperty("fromActive", true);
        // The payment web page reports the completion of the join payment.
        payment.report(QUrl(f.server.restRoot() + "payments/1/completed"));
        QTRY_VERIFY(item("joinedActiveClass"));
        QCOMPARE(text("joinedRoom"), QString(" ( A1 )"));
        m_page.verifyNamedControls();
        m_page.shot("qrscan-joined");
        m_page.click(item("joinedDone"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::home));
        QVERIFY(Overlay::instance().dialogs().isEmpty());
    }
};

QTEST_MAIN(QRScanTest)
#include "tst_qrscan.moc"
