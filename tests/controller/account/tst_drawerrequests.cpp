#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/UrlLauncher.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// The drawer's requests: the contact data with the support chat, and the
// picture picked in the header and sent alone.
class TestDrawerRequests : public QObject
{
    Q_OBJECT
    StandInFixture f;
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    MyDrawerController *m_drawer = nullptr;
    ProfileController *m_profile = nullptr;

    // The content starts with the PNG signature whatever the extension in name, so me.jpeg holds
    // PNG bytes too. An empty result means that the file could not be opened.
    QString writePicture(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        QVERIFY(f.init());
        m_drawer = ControllerRegistry::instance().put(new MyDrawerController);
        m_profile = ControllerRegistry::instance().put(new ProfileController);
        // One test object serves the whole run, so links recorded by an earlier test would
        // otherwise still be counted here.
        m_opened.clear();
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        constans().setToken(QStringLiteral("student-token-101"));
    }

    void cleanup()
    {
        // The opener holds a pointer to this test object and the picker answer may hold a path of
        // the finished test, so neither is left in place.
        UrlLauncher::instance().setOpener({});
        ImagePicker::instance().setAnswer({});
        f.cleanup();
    }

    void contactUs()
    {
        QSignalSpy changed(m_drawer, &MyDrawerController::changed);
        PEXA_AWAIT(m_drawer->contactUs());
        QVERIFY(m_drawer->dataLoaded());
        QCOMPARE(m_drawer->contactInfo().email.value_or(QString()), QStringLiteral("support@pexa.example.com"));
        QCOMPARE(changed.size(), 2); // the load began, the load ended
    }

    // After the terms were read the flag stands: the contact load lowers it where the page
    // sees it, and a failed load leaves it down (no rows of details that are not there).
    void contactUsAfterTheTerms_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("loads") << false;
        QTest::newRow("fails") << true;
    }
    void contactUsAfterTheTerms()
    {
        QFETCH(bool, fails);
        PEXA_AWAIT(m_drawer->terms());
        QVERIFY(m_drawer->dataLoaded());
        // Scripted after the terms have loaded, so the failure can meet just the contact request.
        if (fails)
            QVERIFY(f.server.script(QJsonObject{{"path", "contact_us"}, {"status", 500}, {"body", "oops"}}));
        QList<bool> seen;
        // Context object of the connection: declared after seen, it is destroyed first, which cuts
        // the connection before the list that the lambda writes to is gone.
        QObject watching;
        connect(m_drawer, &MyDrawerController::changed, &watching, [this, &seen] { seen << m_drawer->dataLoaded(); });
        PEXA_AWAIT(m_drawer->contactUs());
        // Two signals come on both paths: {false, true} for a load and {false, false} for a
        // failure.
        QCOMPARE(seen, (QList<bool>{false, !fails}));
        QCOMPARE(m_drawer->contactInfo().whatsapp.has_value(), !fails);
    }

    void contactUsRefused()
    {
        // The request itself succeeds here and the refusal is in the body, yet the flag and the
        // details end as after a failed load; the server's message is shown once.
        QVERIFY(f.script("contact_us", QJsonObject{{"success", false}, {"message", "later"}}));
        PEXA_AWAIT(m_drawer->contactUs());
        QVERIFY(!m_drawer->dataLoaded());
        QVERIFY(!m_drawer->contactInfo().whatsapp);
        QCOMPARE(f.shown(), QStringList{"later"});
    }

    // The support button loads the contact data once, then opens the chat with the bare digits.
    void supportChat()
    {
        PEXA_AWAIT(m_drawer->openSupportChat());
        PEXA_AWAIT(m_drawer->openSupportChat());
        // The second opening finds the data of the first, so the chat opens twice on one request.
        QCOMPARE(f.requestsTo("contact_us").size(), 1);
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(QUrlQuery(m_opened.first()).queryItemValue("phone"), QStringLiteral("96555551234"));
    }

    void supportWithoutNumber()
    {
        QVERIFY(f.script("contact_us", QJsonObject{{"success", true}, {"data", QJsonObject{{"email", "a@b.c"}}}}));
        PEXA_AWAIT(m_drawer->openSupportChat());
        QVERIFY(m_opened.isEmpty());
    }

    void updateImage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("reply"); // Null: the connection drops
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("accepted") << "me.png" << 200 << QJsonValue(QJsonObject{{"success", true}}) << true
                                  << "image.png";
        // The sent name is image plus the picked file's extension with its case kept: ME.PNG goes
        // out as image.PNG with the type image/PNG.
        QTest::newRow("extension as written")
            << "ME.PNG" << 200 << QJsonValue(QJsonObject{{"success", true}}) << true << "image.PNG";
        QTest::newRow("refused") << "me.jpeg" << 200
                                 << QJsonValue(QJsonObject{{"success", false}, {"message", "too big"}}) << false
                                 << "image.jpeg";
        QTest::newRow("no reply") << "me.png" << 200 << QJsonValue() << false << "image.png";
    }

    void updateImage()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QJsonValue, reply);
        QFETCH(bool, kept);
        QFETCH(QString, fileName);
        const QString path = writePicture(file);
        if (reply.isNull())
            QVERIFY(f.server.script(QJsonObject{{"path", "user/update"}, {"drop", true}, {"times", -1}}));
        else
            QVERIFY(f.script("user/update", reply, status));
        ImagePicker::instance().setAnswer([path] { return path; });

        PEXA_AWAIT(m_profile->uploadImage(true));

        // The picked path is kept after an accepted upload; after a refusal or a dropped
        // connection it is empty again.
        QCOMPARE(m_profile->pickedImagePath(), kept ? path : QString());
        QVERIFY(!Overlay::instance().loading());
        const QJsonArray sent = f.requestsTo("user/update");
        // The number of requests is left open and the last one is read, so a send repeated after a
        // drop does not fail the row.
        QVERIFY(!sent.isEmpty());
        const QString body = sent.last().toObject().value("body").toString();
        const QString extension = fileName.section(u'.', 1);
        QVERIFY2(body.contains(QStringLiteral("name=\"image\"; filename=\"%1\"").arg(fileName)), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("image/") + extension, Qt::CaseSensitive), qPrintable(body));
        // The picture is the only part.
        QCOMPARE(body.count(QStringLiteral("Content-Disposition")), 1);
    }

    void cancelledPickSendsNothing()
    {
        ImagePicker::instance().setAnswer([] { return QString(); });
        PEXA_AWAIT(m_profile->uploadImage(true));
        QVERIFY(m_profile->pickedImagePath().isEmpty());
        QVERIFY(f.requestsTo("user/update").isEmpty());
    }

    // Without updateonly the path is only kept, for the basic-information save.
    void pickOnly()
    {
        const QString path = writePicture(QStringLiteral("later.png"));
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(m_profile->uploadImage(false));
        QCOMPARE(m_profile->pickedImagePath(), path);
        QVERIFY(f.requestsTo("user/update").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDrawerRequests)
#include "tst_drawerrequests.moc"
