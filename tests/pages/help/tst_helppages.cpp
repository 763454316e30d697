#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/notifications/NoificationController.h"

#include <QQuickItem>
#include <QtTest>

// The contact page, the help center and the notification history in a real
// window, against the stand-in.
class TestHelpPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    MyDrawerController *drawer = nullptr;
    // Filled by the opener that init() installs, in the order of the taps.
    QList<QUrl> opened;

    // The route comes first, so the page finds its arguments when it is created. Both modules are
    // imported for each page, so one helper serves all three.
    void open(const QString &route, const char *page, const QVariantMap &args = {})
    {
        QVERIFY(Router::instance().toNamed(route, args));
        QVERIFY(m_page.showPage({"Pexa.Account", "Pexa.Student.Notifications"}, QByteArray(page) + " {}",
                                QSize(1280, 800)));
    }
    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    bool shown(const QString &name) const
    {
        QQuickItem *i = m_page.item(name);
        return i && i->isVisible();
    }
    // The clickable part is the `settingRow` inside the named row. Neither lookup is checked for
    // null, so wait until the rows are shown before calling this.
    void tapRow(const char *row) { m_page.click(item(QLatin1String(row))->findChild<QQuickItem *>("settingRow")); }
    // Walks the visual tree depth first and appends to `out` without clearing it, a parent before
    // the items inside it. It follows childItems() because a view's delegates hang there, while
    // findChild() follows QObject parents and may miss them.
    static void collect(QQuickItem *from, const char *name, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == QLatin1String(name))
                out << child;
            collect(child, name, out);
        }
    }
    // Takes a QJsonValue because the data is an array for the help center and an object for the
    // other pages.
    QJsonObject reply(const QJsonValue &data) { return {{"success", true}, {"message", ""}, {"data", data}}; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
        opened.clear();
        // Returning true reports the link as opened, so the page takes its normal path although
        // nothing is launched.
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanup()
    {
        m_page.reset();
        // The opener captures this test object and sits in a singleton, so it is taken out again
        // after each test.
        UrlLauncher::instance().setOpener({});
        f.cleanup();
    }

    void contactPlaceholdersThenRows()
    {
        // The 800 ms delay keeps the page in its loading state for the first checks. The data are
        // uneven on purpose: a phone number with brackets and spaces, a website without a scheme,
        // an empty phone3 and no youtube entry.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "contact_us"},
            {"delay_ms", 800},
            {"body",
             reply(QJsonObject{
                 {"email", "support@pexa.example.com"},
                 {"website", "pexa.example.com"},
                 {"facebook", "https://facebook.example.com/pexa"},
                 {"phone1", " (965) 2222 3333 "},
                 {"phone2", "+965 2222 4444"},
                 {"phone3", ""},
                 {"locations", QJsonArray{QJsonObject{
                                   {"id", 1}, {"name", "Main office"}, {"lat", "29.3759"}, {"long", "47.9774"}}}}})}}));
        open("/ContactUs", "ContactUs");
        // Checked at once, without polling, as the delayed reply cannot have arrived yet.
        QVERIFY(shown("contactLoading"));
        QVERIFY(shown("socialBar"));
        m_page.click(item("facebookIcon")); // no data yet: nothing opens
        QVERIFY(opened.isEmpty());
        m_page.verifyNamedControls();
        m_page.shot("contact_loading");

        QTRY_VERIFY(shown("contactRows"));
        QVERIFY(!shown("contactLoading"));
        QVERIFY(!shown("phone3Row")); // left out by the server
        // The rows are laid out before they are tapped.
        QTRY_VERIFY(PageHarness::sceneRect(item("phone1Row")).top() > PageHarness::sceneRect(item("webRow")).bottom());
        tapRow("phone1Row");
        QCOMPARE(opened.size(), 1);
        // " (965) 2222 3333 " must be cut down to its digits, 96522223333, before it goes into the
        // link.
        QCOMPARE(opened.last(), UrlLauncher::whatsappLink("96522223333"));
        QVERIFY(!opened.last().toString().contains(' '));
        tapRow("webRow");
        QCOMPARE(opened.last(), QUrl("https://pexa.example.com"));
        tapRow("mailRow");
        QCOMPARE(opened.last(), QUrl("mailto:support@pexa.example.com"));
        m_page.click(item("facebookIcon"));
        QCOMPARE(opened.last(), QUrl("https://facebook.example.com/pexa"));
        // Comparing last() would prove nothing here, since it would still be the facebook link.
        // Only the count shows that the tap added no address.
        const int before = opened.size();
        m_page.click(item("youtubeIcon")); // a link the data lack
        QCOMPARE(opened.size(), before);
        m_page.verifyNamedControls();
        m_page.shot("contact_loaded");
    }

    void helpCenterCards()
    {
        // Set before the page is opened, so that it is built with the large layout from the start.
        constans().setIsLargeScreen(true); // the desktop window
        open("/HelpCenter", "HelpCenter");
        QTRY_VERIFY(item("faq3"));
        m_page.verifyNamedControls();
        // "\r\n" in a question starts a paragraph.
        const QString question = item("faq0")->findChild<QQuickItem *>("questionText")->property("text").toString();
        QVERIFY(question.contains("<p>"));
        QVERIFY(!question.contains("\r\n"));

        // Two quick taps on the question leave the card as it was (the answer
        // may be laid out under the second one).
        QQuickItem *first = item("faq0");
        // The tap goes to the question text rather than to the middle of the card, whose centre
        // moves once the answer opens.
        QQuickItem *firstQuestion = first->findChild<QQuickItem *>("questionText");
        // The rich-text question wraps after the first frame: tap it once it sits in its card.
        QTRY_VERIFY(PageHarness::sceneRect(first).contains(PageHarness::sceneRect(firstQuestion)));
        m_page.click(firstQuestion);
        m_page.click(firstQuestion);
        // The first tap expands and the second collapses. If either were lost, the card would end
        // up expanded.
        QVERIFY(!first->property("expanded").toBool());

        // A hosted video without an address: no picture, no play button.
        m_page.click(item("faq2"));
        QVERIFY(item("faq2")->property("expanded").toBool());
        QVERIFY(!item("faq2")->findChild<QQuickItem *>("videoPicture")->isVisible());

        // With an address, the web view opens on it, not on the hosted id.
        m_page.click(item("faq1"));
        QQuickItem *picture = item("faq1")->findChild<QQuickItem *>("videoPicture");
        QTRY_VERIFY(picture->isVisible());
        QQuickItem *play = picture->findChild<QQuickItem *>("playButton");
        // Laid out inside the opened card before it is tapped.
        QTRY_VERIFY(PageHarness::sceneRect(item("faq1")).contains(PageHarness::sceneRect(play)));
        m_page.shot("help_center_open");
        // The play button is looked up inside the picture of this card, as other cards use the
        // same item names.
        m_page.click(play);
        QCOMPARE(Router::instance().current(), "/VideoWebView");
        const QString url = Router::instance().arguments().value("url").toString();
        QVERIFY2(url.endsWith("host/video/faq2"), qPrintable(url));
    }

    void aVideoThatFailsToPrepare()
    {
        constans().setIsLargeScreen(true);
        open("/HelpCenter", "HelpCenter");
        QTRY_VERIFY(item("faq3"));
        m_page.click(item("faq3"));
        QQuickItem *picture = item("faq3")->findChild<QQuickItem *>("videoPicture");
        QTRY_VERIFY(picture->isVisible());
        QQuickItem *play = picture->findChild<QQuickItem *>("playButton");
        QTRY_VERIFY(PageHarness::sceneRect(item("faq3")).contains(PageHarness::sceneRect(play)));
        m_page.click(play);
        // No sample folder: the stand-in has no such clip.
        QTRY_VERIFY_WITH_TIMEOUT(!Overlay::instance().loading(), 15000);
        // f.shown() is the fixture's record of messages, not the shown() helper above. Going
        // through translate() lets the check hold in whichever language the run uses.
        QTRY_VERIFY(f.shown().contains(translate(QStringLiteral("The video could not be played"))));
        QCOMPARE(Router::instance().current(), "/HelpCenter");
    }

    // http and https addresses open the web view; other schemes and an empty string are refused.
    void onlyWebAddressesReachTheWebView_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://video.example.com/v/2" << true;
        QTest::newRow("http") << "http://127.0.0.1:1/v" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesReachTheWebView()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(drawer->openFaqWebVideo(address), opens);
        // No page is opened beforehand, so the router has no current route and a refused address
        // must leave it an empty string.
        QCOMPARE(Router::instance().current(), opens ? "/VideoWebView" : "");
    }

    // The square row fixes the boundary: 720 by 720 counts as landscape, so only a video taller
    // than it is wide is portrait.
    void theVideoHandleFollowsTheShapeAndThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("wide") << 1920 << 1080 << true;
        QTest::newRow("square") << 720 << 720 << true;
        QTest::newRow("tall") << 1080 << 1920 << false;
    }
    void theVideoHandleFollowsTheShapeAndThePage()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, landscape);
        // Gives back() a route to return to once the video route is on top.
        QVERIFY(Router::instance().toNamed("/HelpCenter"));
        drawer->openFaqVideo("http://127.0.0.1:1/clip.mp4", width, height);
        QCOMPARE(Router::instance().current(), "/ViewVideo");
        QCOMPARE(Router::instance().arguments().value("url").toString(), "http://127.0.0.1:1/clip.mp4");
        QCOMPARE(drawer->faqVideoPlayer().value("landscape").toBool(), landscape);
        QCOMPARE(drawer->faqVideoPlayer().value("startAt").toInt(), 0);
        QVERIFY(Router::instance().back());
        // Leaving the video route must clear the handle. This is polled because the clearing need
        // not be finished when back() returns.
        QTRY_VERIFY(drawer->faqVideoPlayer().isEmpty());
    }

    void notificationsFilled()
    {
        // Starts from a count other than 0, so the check after opening shows that the page itself
        // cleared it.
        constans().setNotificationCount(4);
        open("/NotificationsHistory", "NotificationsHistory");
        QCOMPARE(constans().notificationCount(), 0);
        QTRY_VERIFY(shown("newTitle"));
        QVERIFY(shown("recentTitle"));
        QVERIFY(!shown("notificationsEmpty"));
        m_page.verifyNamedControls();
        m_page.shot("notifications_filled");
        // A short message does nothing; a long one opens the sheet.
        QList<QQuickItem *> rows;
        // Rows of the new and the recent section land in one list, 3 in all. Row 0 has the long
        // message, row 1 a short one without a picture.
        collect(m_page.root(), "notificationRow", rows);
        QCOMPARE(rows.size(), 3);
        // Searched within the row, because the same picture name occurs in the other rows too.
        QVERIFY(!PageHarness::item(rows.at(1), "notificationPicture")->isVisible()); // no image
        m_page.click(rows.at(1));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        m_page.click(rows.at(0));
        QTRY_VERIFY(shown("notificationSheet"));
        m_page.shot("notifications_sheet");
    }

    // Server HTML of the help center and the notifications fetches nothing, and a
    // notification is a plain line.
    void serverHtmlFetchesNothing()
    {
        const QString probe = f.server.restRoot() + "probe/";
        const QString question = "Where?<img src=\"" + probe + "q.png\"><img src=\"file:///etc/hosts\">";
        const QString answer =
            "<p style=\"background:url(" + probe + "a.png)\">Here</p><img src=\"" + probe + "b.png\">";
        // Both languages get the same text, so the test does not depend on the language of the
        // run.
        const QJsonObject both{{"en", question}, {"ar", question}};
        const QJsonObject answers{{"en", answer}, {"ar", answer}};
        QVERIFY(f.script("faqs", reply(QJsonArray{QJsonObject{{"id", 1},
                                                              {"question", both},
                                                              {"answer", answers},
                                                              {"url", ""},
                                                              {"has_media", false},
                                                              {"media", QJsonArray()},
                                                              {"vimeo_uri", QJsonValue()}}})));
        open("/HelpCenter", "HelpCenter");
        QTRY_VERIFY(item("faq0"));
        m_page.click(item("faq0"));
        QTRY_VERIFY(item("faq0")->property("expanded").toBool());
        // Lets the opened answer finish its layout, and any fetch it would cause begin, before the
        // page is taken away.
        m_page.settle();
        m_page.reset();

        const QString message = "<p>New <b>lecture</b><img src=\"" + probe + "n.png\"></p>";
        QVERIFY(f.script(
            "user/notifications",
            reply(QJsonObject{{"new", QJsonArray{QJsonObject{
                                          {"date", "2024-03-05 15:45:00"}, {"message", message}, {"from", "Admin"}}}},
                              {"recent", QJsonArray()}})));
        open("/NotificationsHistory", "NotificationsHistory");
        QTRY_VERIFY(item("notificationMessage"));
        // The tags and the image are gone and only the words remain: "<p>New <b>lecture</b>..."
        // becomes "New lecture".
        QCOMPARE(item("notificationMessage")->property("text").toString(), QString("New lecture"));
        m_page.settle();
        // One pass over the log at the end covers the help center and the notifications together.
        for (const auto &r : f.server.requests())
            QVERIFY2(!r.toObject().value("path").toString().contains("probe"),
                     qPrintable(r.toObject().value("path").toString()));
    }

    void notificationsSections_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("newShown");
        QTest::addColumn<bool>("recentShown");
        QTest::addColumn<bool>("empty");
        const QJsonArray one{QJsonObject{{"date", "2024-03-05 15:45:00"}, {"message", "Hello"}, {"from", "Admin"}}};
        QTest::newRow("both empty") << QJsonObject{{"new", QJsonArray()}, {"recent", QJsonArray()}} << false << false
                                    << true;
        // Absent keys must act like empty lists, giving the same empty page and not an error.
        QTest::newRow("both absent") << QJsonObject{} << false << false << true;
        QTest::newRow("only recent") << QJsonObject{{"new", QJsonArray()}, {"recent", one}} << false << true << false;
    }
    void notificationsSections()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, newShown);
        QFETCH(bool, recentShown);
        QFETCH(bool, empty);
        QVERIFY(f.script("user/notifications", reply(data)));
        open("/NotificationsHistory", "NotificationsHistory");
        // The three flags are compared without polling, so the loading placeholder has to be gone
        // first. Otherwise "not shown" could pass merely because the reply had not arrived.
        QTRY_VERIFY(!shown("notificationsLoading"));
        QCOMPARE(shown("newTitle"), newShown);
        QCOMPARE(shown("recentTitle"), recentShown);
        QCOMPARE(shown("notificationsEmpty"), empty);
        if (empty) {
            // The empty notification page offers no button, unlike the empty lectures tab of the
            // subscriptions page.
            QVERIFY(!shown("noItemsButton"));
            // The two empty rows look the same, so only one of them takes the picture.
            if (QByteArray(QTest::currentDataTag()) == "both empty")
                m_page.shot("notifications_empty");
        }
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
