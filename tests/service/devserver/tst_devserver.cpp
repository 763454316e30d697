#include "Await.h"
#include "DevServerProcess.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

namespace {
struct Result
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonObject json;
};
}

// The stand-in itself: the start-up endpoints and the control interface the
// other tests rely on.
class TestDevServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_server.start(), "the stand-in did not start (PEXA_DEVSERVER)"); }
    void init() { QVERIFY(m_server.reset()); }

    void startupEndpointsAnswerWithTheEnvelope_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dataKind");
        QTest::newRow("live check") << "version/is_live?version=28.1.8&system=windows"
                                    << "object";
        QTest::newRow("version record") << "version?system=windows&number=28.1.8"
                                        << "object";
        QTest::newRow("device number") << "generate_device_number"
                                       << "string";
        QTest::newRow("phone numbers") << "phone_numbers?device_number=DEV-000001"
                                       << "object";
        QTest::newRow("category tree") << "sections"
                                       << "array";
    }

    void startupEndpointsAnswerWithTheEnvelope()
    {
        QFETCH(QString, path);
        QFETCH(QString, dataKind);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json.value("success"), QJsonValue(true));
        const QJsonValue data = r.json.value("data");
        QCOMPARE(data.isObject()   ? "object"
                 : data.isArray()  ? "array"
                 : data.isString() ? "string"
                                   : "other",
                 dataKind);
    }

    void liveLinkPointsBackAtTheStandIn()
    {
        const Result r = PEXA_AWAIT(get(QStringLiteral("version/is_live")));
        QCOMPARE(r.json.value("data")["live_link"].toString(), m_server.restRoot());
    }

    void deviceNumbersAreNew()
    {
        const QString a = PEXA_AWAIT(get(QStringLiteral("generate_device_number"))).json.value("data").toString();
        const QString b = PEXA_AWAIT(get(QStringLiteral("generate_device_number"))).json.value("data").toString();
        QVERIFY(!a.isEmpty());
        QVERIFY(a != b);
    }

    void scriptedStatusBodyAndCount()
    {
        QVERIFY(m_server.script({{"path", "sections"},
                                 {"status", 500},
                                 {"body", QJsonObject{{"success", false}, {"message", "boom"}}},
                                 {"times", 2}}));
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("sections"))).status, 500);
        const Result second = PEXA_AWAIT(get(QStringLiteral("sections")));
        QCOMPARE(second.status, 500);
        QCOMPARE(second.json.value("message").toString(), QStringLiteral("boom"));
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("sections"))).status, 200); // the script is used up
    }

    void scriptedDropAndDelay()
    {
        // The HTTP client resends a request once when its connection closes
        // before any reply, so a drop answers every request it sees.
        QVERIFY(m_server.script({{"path", "version"}, {"drop", true}, {"times", -1}}));
        const Result dropped = PEXA_AWAIT(get(QStringLiteral("version")));
        QCOMPARE(dropped.status, 0);
        QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
        QVERIFY(m_server.reset());

        QVERIFY(m_server.script(
            {{"path", "version"}, {"delay_ms", 300}, {"status", 200}, {"body", QJsonObject{{"success", true}}}}));
        QElapsedTimer t;
        t.start();
        QCOMPARE(PEXA_AWAIT(get(QStringLiteral("version"))).status, 200);
        QVERIFY(t.elapsed() >= 250);
    }

    void pathParameters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("json");
        QTest::newRow("two parameters") << "echo/course/7" << 200 << R"({"params":{"id":"7","kind":"course"}})";
        QTest::newRow("exact path wins") << "echo/fixed/path" << 200 << R"({"fixed":true})";
        QTest::newRow("empty segment") << "echo/course/" << 404 << QString();
        QTest::newRow("extra segment") << "echo/course/7/8" << 404 << QString();
    }

    void pathParameters()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, json);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, status);
        if (!json.isEmpty())
            QCOMPARE(r.json.value("data").toObject(), QJsonDocument::fromJson(json.toUtf8()).object());
    }

    void requestsAreRecorded()
    {
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(m_server.restRoot() + QStringLiteral("sections?x=1")));
        req.setRawHeader("locale", "en");
        req.setRawHeader("Content-Type", "application/json");
        QNetworkReply *reply = nam.post(req, QByteArrayLiteral("{\"a\":1}"));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait());
        reply->deleteLater();
        const QJsonArray log = m_server.requests();
        QCOMPARE(log.size(), 1);
        const QJsonObject entry = log.first().toObject();
        QCOMPARE(entry.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(entry.value("path").toString(), QStringLiteral("sections"));
        QCOMPARE(entry.value("query").toString(), QStringLiteral("x=1"));
        QCOMPARE(entry.value("headers")["locale"].toString(), QStringLiteral("en"));
        QCOMPARE(entry.value("body").toString(), QStringLiteral("{\"a\":1}"));
    }

    // A picture named in a reply is one the stand-in serves, never an address the client would
    // resolve against its own files.
    void everyPictureResolves_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("home") << "home";
        QTest::newRow("teacher list") << "teachers";
        QTest::newRow("teacher profile with logos") << "teachers/205";
        QTest::newRow("teacher profile") << "teachers/201";
        QTest::newRow("search") << "home_search?key=a";
        QTest::newRow("course list") << "courses?limit=25&offset=0";
        QTest::newRow("package list") << "packages?limit=25&offset=0";
        QTest::newRow("course page") << "course/1";
        QTest::newRow("lecture page") << "lecture/111";
    }
    void everyPictureResolves()
    {
        QFETCH(QString, path);
        const Result r = PEXA_AWAIT(get(path));
        QCOMPARE(r.status, 200);
        QStringList pictures;
        collectPictures(r.json.value("data"), pictures);
        QVERIFY(!pictures.isEmpty());
        pictures.removeDuplicates();
        for (const QString &url : std::as_const(pictures)) {
            QVERIFY2(url.startsWith(m_server.restRoot()), qPrintable(url));
            QCOMPARE(PEXA_AWAIT(get(url.mid(m_server.restRoot().size()))).status, 200);
        }
    }

private:
    static void collectPictures(const QJsonValue &v, QStringList &out)
    {
        static const QRegularExpression picture(QStringLiteral("\\.(png|jpe?g|gif|webp|svg)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (v.isArray())
            for (const QJsonValue &e : v.toArray())
                collectPictures(e, out);
        else if (v.isObject())
            for (const QJsonValue &e : v.toObject())
                collectPictures(e, out);
        else if (v.isString() && picture.match(v.toString()).hasMatch())
            out << v.toString();
    }

    QCoro::Task<Result> get(const QString &path)
    {
        return [](QString url) -> QCoro::Task<Result> {
            QNetworkAccessManager nam;
            QNetworkReply *reply = co_await nam.get(QNetworkRequest(QUrl(url)));
            Result r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            r.json = QJsonDocument::fromJson(reply->readAll()).object();
            reply->deleteLater();
            co_return r;
        }(m_server.restRoot() + path);
    }

    DevServerProcess m_server;
};

QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
