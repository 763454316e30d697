/*
 * Builds shared links through DynamicLinks and compares them as whole strings, so parameter order
 * and escaping are checked along with the values. A row may name one environment variable to
 * override; the test sets it before the link is built, and cleanup() removes it again. A last test
 * pins the built-in settings on which the expected strings rest.
 */
#include "core/values/DynamicLinks.h"
#include "core/values/Settings.h"

#include <QtTest>

// The shared links from the settings and the id, with the built-in settings
// and with each one changed at run time.
class TestDynamicLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Environment variables belong to the whole process, so an override left set would change
        // the links of later rows. QtTest calls cleanup() after a failed row too.
        qunsetenv("PEXA_DYNAMIC_LINK_DOMAIN");
        qunsetenv("PEXA_ANDROID_PACKAGE_ID");
        qunsetenv("PEXA_IOS_APP_ID");
    }

    void linksCarryTheSettingsAndTheId_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("payLink");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("expected");
        // The common start of the built-in links. The inner link is itself a parameter value, so
        // its :// is written as %3A%2F%2F.
        const QString built = QStringLiteral("https://pexa.links.example.com?amv=0&apn=com.example.pexa"
                                             "&ibi=com.example.pexa.ios&link=https%3A%2F%2Fpexa.links.example.com");
        // The inner link ends in /ActiveClass?id=7. Its ? and = are escaped to %3F and %3D, which
        // keeps id out of the outer query.
        QTest::newRow("class 7") << QByteArray() << QByteArray() << false << qint64(7)
                                 << built + QStringLiteral("%2FActiveClass%3Fid%3D7");
        QTest::newRow("class 12345") << QByteArray() << QByteArray() << false << qint64(12345)
                                     << built + QStringLiteral("%2FActiveClass%3Fid%3D12345");
        QTest::newRow("pay 7") << QByteArray() << QByteArray() << true << qint64(7)
                               << built + QStringLiteral("%2FPayToTeacher%3Fid%3D7");
        QTest::newRow("pay 12345") << QByteArray() << QByteArray() << true << qint64(12345)
                                   << built + QStringLiteral("%2FPayToTeacher%3Fid%3D12345");
        // The domain occurs twice, as the outer host and inside the escaped link, and both must
        // change together.
        QTest::newRow("other domain") << QByteArray("PEXA_DYNAMIC_LINK_DOMAIN") << QByteArray("go.test") << false
                                      << qint64(7)
                                      << QStringLiteral(
                                             "https://go.test?amv=0&apn=com.example.pexa&ibi=com.example.pexa.ios"
                                             "&link=https%3A%2F%2Fgo.test%2FActiveClass%3Fid%3D7");
        // Changing the package affects apn alone; ibi and both domains keep their built-in values.
        QTest::newRow("other package")
            << QByteArray("PEXA_ANDROID_PACKAGE_ID") << QByteArray("org.test.app") << true << qint64(12345)
            << QStringLiteral("https://pexa.links.example.com?amv=0&apn=org.test.app&ibi=com.example.pexa.ios"
                              "&link=https%3A%2F%2Fpexa.links.example.com%2FPayToTeacher%3Fid%3D12345");
        // A setting with characters of the query cannot add a parameter.
        QTest::newRow("iOS id with query characters")
            << QByteArray("PEXA_IOS_APP_ID") << QByteArray("a&b=c") << false << qint64(7)
            << QStringLiteral("https://pexa.links.example.com?amv=0&apn=com.example.pexa&ibi=a%26b%3Dc"
                              "&link=https%3A%2F%2Fpexa.links.example.com%2FActiveClass%3Fid%3D7");
    }
    void linksCarryTheSettingsAndTheId()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, payLink);
        QFETCH(qint64, id);
        QFETCH(QString, expected);
        // An empty name stands for the built-in settings. The settings are read when a link is
        // built, so setting the variable just before the call is enough.
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        QCOMPARE(payLink ? DynamicLinks::payToTeacher(id) : DynamicLinks::activeClass(id), expected);
    }

    void settingsHaveBuiltInValues()
    {
        QCOMPARE(Settings::dynamicLinkDomain(), QStringLiteral("pexa.links.example.com"));
        QCOMPARE(Settings::androidPackageId(), QStringLiteral("com.example.pexa"));
        QCOMPARE(Settings::iosAppId(), QStringLiteral("com.example.pexa.ios"));
    }
};

QTEST_GUILESS_MAIN(TestDynamicLinks)
#include "tst_dynamiclinks.moc"
