/*
 * Checks which addresses UrlLauncher hands on and how it builds a chat link. The launcher is a
 * shared instance, so init() gives it an opener that records addresses in m_opened instead of
 * starting a program, and cleanup() takes it away again. The tests then read both sides: what
 * reached the opener and what the caller was told.
 */
#include "core/utils/UrlLauncher.h"

#include <QUrlQuery>
#include <QtTest>

// Which addresses leave the program, and the chat link of a phone number.
class TestLauncher : public QObject
{
    Q_OBJECT
    QList<QUrl> m_opened;

private Q_SLOTS:
    void init()
    {
        m_opened.clear();
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    // The opener captures this fixture while the launcher is shared, so it must not stay set after
    // a test.
    void cleanup() { UrlLauncher::instance().setOpener({}); }

    void launchUrlFun_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://pexa.example.com/about" << true;
        QTest::newRow("http") << "http://pexa.example.com" << true;
        QTest::newRow("mailto") << "mailto:support@pexa.example.com" << true;
        QTest::newRow("tel") << "tel:+96555551234" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no scheme") << "pexa.example.com" << false;
        QTest::newRow("empty") << "" << false;
        // An allowed scheme is not enough for a web address; it must name a host as well.
        QTest::newRow("https without a host") << "https:///x" << false;
    }

    void launchUrlFun()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QString error;
        try {
            UrlLauncher::instance().launchUrlFun(address);
        } catch (const LaunchError &e) {
            error = QString::fromStdString(e.what());
        }
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        QCOMPARE(error, opens ? QString() : QStringLiteral("Could not launch ") + address);
    }

    // A handler that refuses counts as a failure too.
    void refusedBySystem()
    {
        UrlLauncher::instance().setOpener([](const QUrl &) { return false; });
        QVERIFY_THROWS_EXCEPTION(LaunchError,
                                 UrlLauncher::instance().launchUrlFun(QStringLiteral("https://a.example")));
        // The same refusal comes back as false from these two calls, where launchUrlFun() throws.
        QVERIFY(!UrlLauncher::instance().tryLaunch(QStringLiteral("https://a.example")));
        QVERIFY(!UrlLauncher::instance().launchWhatsapp(QStringLiteral("965")));
    }

    void whatsappLink_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("digits");
        QTest::newRow("brackets and blanks") << " (965) 5555 1234 "
                                             << "96555551234";
        QTest::newRow("plus sign") << "+965 5555 1234"
                                   << "96555551234";
        // Reading stops at the ampersand but goes on past the hash in the next row, where 965 and
        // 1234 are joined.
        QTest::newRow("ampersand") << "965&text=hello"
                                   << "965";
        QTest::newRow("hash") << "965#1234"
                              << "9651234";
        QTest::newRow("empty") << ""
                               << "";
    }

    void whatsappLink()
    {
        QFETCH(QString, phone);
        QFETCH(QString, digits);
        QVERIFY(UrlLauncher::instance().launchWhatsapp(phone));
        QCOMPARE(m_opened.size(), 1);
        const QUrl link = m_opened.first();
        QCOMPARE(link.scheme(), QStringLiteral("https"));
        QCOMPARE(link.host(), QStringLiteral("api.whatsapp.com"));
        QCOMPARE(link.path(), QStringLiteral("/send"));
        QVERIFY(link.fragment().isEmpty());
        const QUrlQuery query(link);
        // A single item shows that "&text=hello" did not become a second parameter, as the empty
        // fragment does for "#1234".
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("phone")), digits);
    }

    void whatsappHostIsASetting()
    {
        qputenv("PEXA_WHATSAPP_HOST", "chat.stand-in.test");
        const QUrl link = UrlLauncher::whatsappLink(QStringLiteral("965"));
        // Unset before the comparison, since a failing QCOMPARE returns at once and would leave
        // the variable set for later tests.
        qunsetenv("PEXA_WHATSAPP_HOST");
        QCOMPARE(link.host(), QStringLiteral("chat.stand-in.test"));
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
