#include "Await.h"
#include "TestEnvironment.h"

#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"

#include "core/services/CredentialStore.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_log.clear();
        LogService::setSink([this](LogService::Level, const QString &m) { m_log << m; });
        m_env->openStore();
    }
    void cleanup() { m_env.reset(); }

    void roundTripsKeepTheirKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << "device_number" << QVariant(QStringLiteral("DEV-1"));
        QTest::newRow("empty text") << "phone" << QVariant(QString());
        QTest::newRow("yes/no") << "finger" << QVariant(true);
        QTest::newRow("integer") << "role_id" << QVariant(3);
        QTest::newRow("whole real stays real") << "someReal" << QVariant(5.0);
        QTest::newRow("real") << "someReal" << QVariant(2.5);
        QTest::newRow("list of texts") << "someList" << QVariant(QStringList{"a", "b"});
        QTest::newRow("secret token") << "token" << QVariant(QStringLiteral("tok-123"));
        QTest::newRow("secret password") << "password" << QVariant(QStringLiteral("pw-456"));
    }

    void roundTripsKeepTheirKind()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(key, value);
        QCOMPARE(storage.getFromDisk(key), value);
        QCOMPARE(storage.getFromDisk(key).typeId(), value.typeId());
        m_env->reopenStore(); // a restart
        auto &again = locator().get<LocalStorageService>();
        QCOMPARE(again.getFromDisk(key), value);
        QCOMPARE(again.getFromDisk(key).typeId(), value.typeId());
    }

    void unsupportedKindsLeaveTheOldValue()
    {
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(QStringLiteral("user"), QStringLiteral("kept"));
        storage.saveToDisk(QStringLiteral("user"), QVariant::fromValue(QVariantMap{{"id", 1}}));
        storage.saveToDisk(QStringLiteral("user"), QVariant());
        QCOMPARE(storage.getFromDisk(QStringLiteral("user")).toString(), QStringLiteral("kept"));
        QVERIFY(!storage.getFromDisk(QStringLiteral("missing")).isValid());
    }

    void secretsNeverReachThePlainFileOrTheLog()
    {
        auto &storage = locator().get<LocalStorageService>();
        const QStringList secrets{"token", "guestToken", "code", "password"};
        for (const QString &k : secrets)
            storage.saveToDisk(k, QStringLiteral("SECRET-%1").arg(k));
        storage.saveToDisk(QStringLiteral("phone"), QStringLiteral("55501234"));
        for (const QString &k : secrets)
            QCOMPARE(storage.getFromDisk(k).toString(), QStringLiteral("SECRET-%1").arg(k));
        m_env->store().flush();

        QFile f(m_env->store().filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray plain = f.readAll();
        QVERIFY(plain.contains("55501234"));
        QVERIFY(!plain.contains("SECRET"));
        for (const QString &line : m_log)
            QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));
        QVERIFY(m_log.contains(QStringLiteral("(TRACE) LocalStorageService:_getFromDisk. key: token")));
        QVERIFY(m_log.contains(QStringLiteral("(TRACE) LocalStorageService:_saveToDisk. key: phone value: 55501234")));
    }

    void aSecretPlantedInThePlainFileIsIgnored()
    {
        m_env->store().flush();
        QFile f(m_env->store().filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"token":{"t":"s","v":"planted"}})");
        f.close();
        m_env->reopenStore();
        QVERIFY(!locator().get<LocalStorageService>().getFromDisk(QStringLiteral("token")).isValid());
    }

    void clearStorageRemovesThePasswordToo()
    {
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(QStringLiteral("password"), QStringLiteral("pw"));
        storage.saveToDisk(QStringLiteral("role_id"), 2);
        PEXA_AWAIT(storage.clearStorage());
        QVERIFY(!storage.getFromDisk(QStringLiteral("password")).isValid());
        m_env->reopenStore();
        auto &again = locator().get<LocalStorageService>();
        QVERIFY(!again.getFromDisk(QStringLiteral("password")).isValid());
        QVERIFY(!again.getFromDisk(QStringLiteral("role_id")).isValid());
    }

    void idListsReadLeniently()
    {
        auto &storage = locator().get<LocalStorageService>();
        QVERIFY(storage.getSeenStories().isEmpty());
        storage.saveToDisk(QStringLiteral("stories"), QStringLiteral(R"([3,"7",null])"));
        const auto ids = storage.getSeenStories();
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids[0], std::optional<int>(3));
        QCOMPARE(ids[1], std::optional<int>(7));
        QCOMPARE(ids[2], std::nullopt);
        PEXA_AWAIT(storage.saveSeenStory(QStringLiteral("seen_videos"), {4, 5}));
        QCOMPARE(storage.getFirstTimeIntroVideos().size(), 2);
        storage.saveToDisk(QStringLiteral("stories"), QStringLiteral("not json"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, storage.getSeenStories());
    }

    // The file holds the phone and the device number: the owner's only, even when an
    // older run left it readable by others (owner, group and other bits compared).
    void theStoreIsTheOwnersOnly()
    {
        const QString folder = m_env->dataDir() + QStringLiteral("/fresh/data");
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        {
            auto store = PEXA_AWAIT(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
            store->set(QStringLiteral("phone"), QStringLiteral("55500001"));
            store->flush();
            QCOMPARE(QFileInfo(folder).permissions() & 0x7077, ownerOnly | QFileDevice::ExeOwner);
            QCOMPARE(QFileInfo(store->filePath()).permissions() & 0x7077, ownerOnly);
            QVERIFY(
                QFile::setPermissions(store->filePath(), ownerOnly | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        }
        auto again = PEXA_AWAIT(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
        QCOMPARE(again->get(QStringLiteral("phone")).toString(), QStringLiteral("55500001"));
        again->set(QStringLiteral("myId"), 101);
        again->flush();
        QCOMPARE(QFileInfo(again->filePath()).permissions() & 0x7077, ownerOnly);
    }

    void deleteKeyRemovesTheInstallmentPlan()
    {
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(QStringLiteral("installments"), QStringLiteral("{}"));
        storage.deleteKey();
        QVERIFY(!storage.getFromDisk(QStringLiteral("installments")).isValid());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    QStringList m_log;
};

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
