/*
 * Checks how KeychainCredentialStore behaves with a working keyring and with none. The environment
 * variable picks which of the two tests runs; the other one skips, and without the variable both
 * do. The first test saves with one store and loads with another, and the second collects log
 * lines through a replaced sink.
 */
#include "Await.h"
#include "core/services/CredentialStore.h"
#include "core/services/LogService.h"

#include <QCoro/QCoroTask>
#include <QtTest>

// The system keyring through qtkeychain. Run with PEXA_TEST_KEYRING=real inside
// a session bus with an unlocked keyring, or with no bus at all.
class TestKeychain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secretsSurviveInTheKeyring()
    {
        if (qEnvironmentVariable("PEXA_TEST_KEYRING") != QLatin1String("real"))
            QSKIP("needs a session bus with an unlocked keyring");
        // The process id keeps runs at the same time from sharing an entry.
        const QString service = QStringLiteral("pexa-test-%1").arg(QCoreApplication::applicationPid());
        {
            // This store is gone before the next one loads, so the values cannot come from its
            // memory.
            KeychainCredentialStore store(service);
            QVERIFY(PEXA_AWAIT(store.save(QJsonObject{{"token", "tok"}, {"password", "pw"}})));
            QVERIFY(store.isPersistent());
        }
        KeychainCredentialStore again(service);
        const QJsonObject loaded = PEXA_AWAIT(again.load());
        QCOMPARE(loaded.value("token").toString(), QStringLiteral("tok"));
        QCOMPARE(loaded.value("password").toString(), QStringLiteral("pw"));
        QVERIFY(PEXA_AWAIT(again.save(QJsonObject())));
    }

    void anUnreachableKeyringKeepsSecretsInMemoryAndSaysSo()
    {
        if (qEnvironmentVariable("PEXA_TEST_KEYRING") != QLatin1String("none"))
            QSKIP("needs a machine without a session bus");
        QStringList log;
        // The sink refers to the local list, so it has to be cleared before that list goes out of
        // scope.
        LogService::setSink([&](LogService::Level, const QString &m) { log << m; });
        KeychainCredentialStore store(QStringLiteral("pexa-test"));
        QCOMPARE(PEXA_AWAIT(store.load()), QJsonObject());
        QVERIFY(!store.isPersistent());
        QVERIFY(!PEXA_AWAIT(store.save(QJsonObject{{"token", "secret-value"}})));
        // A load and a save have both met the missing keyring by now, yet the notice appears once.
        QCOMPARE(log.filter(QStringLiteral("kept in memory")).size(), 1);
        for (const QString &line : log)
            QVERIFY(!line.contains(QStringLiteral("secret-value")));
        LogService::setSink({});
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
