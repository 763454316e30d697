/*
 * Tests saved data from both ends: through LocalStorageService, which the app uses, and directly
 * on the KeyValueStore below it. Each test starts with a fresh environment, an open store and a
 * captured log. Writes are forced out with flush() before a test looks at the file, and
 * reopenStore() stands for a restart, so a value read after it came from storage and not from
 * memory. The later tests make the disk, the file or the folder fail and check what is kept and
 * what is reported.
 */
#include "Await.h"
#include "TestEnvironment.h"

#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"

#include "core/services/CredentialStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Files this process writes stop at `bytes` while it lives, as on a full disk.
class FileSizeLimit
{
public:
    // Lowers only the soft limit. The hard one stays as it was, which is what lets an unprivileged
    // process raise the soft limit again in the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal stays ignored after the object is gone; only the size limit is restored.
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit l = m_old;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // The limit holds for the whole process, so the object should live no longer than the writes
    // that are meant to fail.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The log is cleared and the sink set before the store opens, so lines written while
        // opening are captured too. The sink holds this object, whose m_log it appends to.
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
        // JSON does not tell 5.0 from 5, so the kind has to be stored beside the value or this
        // would come back as an integer.
        QTest::newRow("whole real stays real") << "someReal" << QVariant(5.0);
        QTest::newRow("real") << "someReal" << QVariant(2.5);
        QTest::newRow("list of texts") << "someList" << QVariant(QStringList{"a", "b"});
        // The token and password are kept apart from the plain file, yet must behave like any
        // other key when read back.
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
        // Comparing two variants can convert between number types, so 5 would equal 5.0; the type
        // is therefore compared separately.
        QCOMPARE(storage.getFromDisk(key).typeId(), value.typeId());
        m_env->reopenStore(); // a restart
        // The service is fetched again rather than used through the reference taken before the
        // restart.
        auto &again = locator().get<LocalStorageService>();
        QCOMPARE(again.getFromDisk(key), value);
        QCOMPARE(again.getFromDisk(key).typeId(), value.typeId());
    }

    void unsupportedKindsLeaveTheOldValue()
    {
        auto &storage = locator().get<LocalStorageService>();
        // A map and an invalid variant are then saved under the same key. Both are passed over, so
        // saving an invalid value is no way to delete a key.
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
        // An ordinary value written alongside the secrets. Finding it in the file shows that the
        // file was written and read, so the absence of the secrets means something.
        storage.saveToDisk(QStringLiteral("phone"), QStringLiteral("55501234"));
        for (const QString &k : secrets)
            QCOMPARE(storage.getFromDisk(k).toString(), QStringLiteral("SECRET-%1").arg(k));
        // Without this the values might still be in memory only, and the file would show nothing
        // either way.
        m_env->store().flush();

        QFile f(m_env->store().filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray plain = f.readAll();
        QVERIFY(plain.contains("55501234"));
        QVERIFY(!plain.contains("SECRET"));
        for (const QString &line : m_log)
            QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));
        // Shows that the sink did record the reads; an empty log would pass the loop above without
        // proving anything.
        QVERIFY(m_log.contains(QStringLiteral("(TRACE) LocalStorageService:_getFromDisk. key: token")));
        // The phone is no secret of the credential store, but the log names keys only.
        QVERIFY(m_log.contains(QStringLiteral("(TRACE) LocalStorageService:_saveToDisk. key: phone")));
        for (const QString &line : m_log)
            QVERIFY2(!line.contains(QStringLiteral("55501234")), qPrintable(line));
    }

    void aSecretPlantedInThePlainFileIsIgnored()
    {
        // Leaves no earlier write pending that could replace the planted content.
        m_env->store().flush();
        QFile f(m_env->store().filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"token":{"t":"s","v":"planted"}})");
        // Closing pushes the buffered bytes to disk before the store reads the file again.
        f.close();
        m_env->reopenStore();
        QVERIFY(!locator().get<LocalStorageService>().getFromDisk(QStringLiteral("token")).isValid());
    }

    void clearStorageRemovesThePasswordToo()
    {
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(QStringLiteral("password"), QStringLiteral("pw"));
        // One key of each sort, a secret and a plain one, since clearing has to reach both places.
        storage.saveToDisk(QStringLiteral("role_id"), 2);
        PEXA_AWAIT(storage.clearStorage());
        QVERIFY(!storage.getFromDisk(QStringLiteral("password")).isValid());
        // The check above covers the running service; after a restart it is certain that the
        // values are gone from storage too.
        m_env->reopenStore();
        auto &again = locator().get<LocalStorageService>();
        QVERIFY(!again.getFromDisk(QStringLiteral("password")).isValid());
        QVERIFY(!again.getFromDisk(QStringLiteral("role_id")).isValid());
    }

    void idListsReadLeniently()
    {
        auto &storage = locator().get<LocalStorageService>();
        QVERIFY(storage.getSeenStories().isEmpty());
        // The list is stored as JSON text. A number and a numeric string both become ids and null
        // becomes an empty optional, so three entries give 3, 7 and nullopt, with their positions
        // kept.
        storage.saveToDisk(QStringLiteral("stories"), QStringLiteral(R"([3,"7",null])"));
        const auto ids = storage.getSeenStories();
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids[0], std::optional<int>(3));
        QCOMPARE(ids[1], std::optional<int>(7));
        QCOMPARE(ids[2], std::nullopt);
        // The key is passed in, so the same call also serves the intro videos, which have a getter
        // of their own.
        PEXA_AWAIT(storage.saveSeenStory(QStringLiteral("seen_videos"), {4, 5}));
        QCOMPARE(storage.getFirstTimeIntroVideos().size(), 2);
        storage.saveToDisk(QStringLiteral("stories"), QStringLiteral("not json"));
        // Text that is not JSON throws instead of reading as an empty list, unlike a key that was
        // never saved, so callers must be ready for the exception.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, storage.getSeenStories());
    }

    // The file holds the phone and the device number: the owner's only, even when an
    // older run left it readable by others (owner, group and other bits compared).
    void theStoreIsTheOwnersOnly()
    {
        // Neither level exists yet, so opening the store has to create both.
        const QString folder = m_env->dataDir() + QStringLiteral("/fresh/data");
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        {
            auto store = PEXA_AWAIT(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
            store->set(QStringLiteral("phone"), QStringLiteral("55500001"));
            store->flush();
            // Qt keeps owner, current user, group and others in one hex digit each. The mask
            // 0x7077 leaves out the current user's digit, which depends on who runs the test.
            // Owner read and write is 0x6000, and the folder's extra execute bit makes it 0x7000.
            QCOMPARE(QFileInfo(folder).permissions() & 0x7077, ownerOnly | QFileDevice::ExeOwner);
            QCOMPARE(QFileInfo(store->filePath()).permissions() & 0x7077, ownerOnly);
            // Loosens the file to 0x6044 under that mask, as if an older run had left it so. The
            // store must be back at 0x6000 after its next write.
            QVERIFY(
                QFile::setPermissions(store->filePath(), ownerOnly | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        }
        auto again = PEXA_AWAIT(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
        QCOMPARE(again->get(QStringLiteral("phone")).toString(), QStringLiteral("55500001"));
        again->set(QStringLiteral("myId"), 101);
        again->flush();
        QCOMPARE(QFileInfo(again->filePath()).permissions() & 0x7077, ownerOnly);
    }

    // A write that cannot finish leaves the file of the last good write, and is told once.
    void aFailedWriteKeepsTheOldFile_data()
    {
        // The limit is in bytes and the value size in characters. Each row's value is larger than
        // its limit, so neither write inside the limited block can succeed.
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("valueSize");
        QTest::newRow("a small file, nothing fits") << 0 << 20;
        QTest::newRow("a small file cut short") << 40 << 200;
        QTest::newRow("a large file cut short") << 4096 << 100000;
    }
    void aFailedWriteKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, valueSize);
        auto &store = m_env->store();
        store.set(QStringLiteral("device_number"), QStringLiteral("DEV-7"));
        store.set(QStringLiteral("role_id"), 3);
        store.flush();
        const QByteArray before = readAll(store.filePath());
        QVERIFY(before.contains("DEV-7"));
        // Created after the good write, so it counts only what the failures report.
        QSignalSpy told(&store, &KeyValueStore::troubleFound);
        // Has to be announced before the message comes, and the test fails if it never does.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^store file not written, the old one is kept"));
        {
            // A named object in its own block: the limit lasts for both writes and is lifted
            // before the file is compared and written again.
            const FileSizeLimit full(limit);
            store.set(QStringLiteral("notes"), QString(valueSize, QLatin1Char('x')));
            store.flush();
            // A second failing write, there to show that the trouble is reported once and not for
            // every attempt.
            store.set(QStringLiteral("role_id"), 2);
            store.flush();
        }
        QCOMPARE(readAll(store.filePath()), before);
        QCOMPARE(told.size(), 1);
        QCOMPARE(store.trouble(), KeyValueStore::Trouble::WriteFailed);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up.
        QCOMPARE(QDir(m_env->dataDir()).entryList({"store.json*"}, QDir::Files | QDir::Hidden),
                 QStringList{"store.json"});
        // This run keeps what it was given, and the next write that fits reaches the file.
        QCOMPARE(store.get(QStringLiteral("role_id")).toInt(), 2);
        store.set(QStringLiteral("phone"), QStringLiteral("1"));
        store.flush();
        // The write that succeeds sends no further signal.
        QCOMPARE(told.size(), 1);
        m_env->reopenStore();
        QCOMPARE(m_env->store().get(QStringLiteral("device_number")).toString(), QStringLiteral("DEV-7"));
        // The 2 was set while nothing could be written. It is in the file because a later flush
        // writes the whole set of values, not just the newest key.
        QCOMPARE(m_env->store().get(QStringLiteral("role_id")).toInt(), 2);
    }

    // A file the store cannot read is kept beside a fresh one, never written over.
    void anUnreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<dir>": a folder where the file belongs
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray("{\"device_number\":{\"t\":\"s\",\"v\":\"DEV");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        // The length is given because the first byte is zero, which would otherwise end the text
        // at once.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
        QTest::newRow("cannot be opened") << QByteArray("<dir>");
    }
    void anUnreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        const QString path = m_env->store().filePath();
        m_env->store().flush();
        // The path is cleared first so that the row's content, or a folder, can take its place.
        QFile::remove(path);
        if (content == "<dir>") {
            // A folder of that name cannot be opened as a file, whatever rights the user running
            // the test has.
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^store file unreadable .* kept as store\\.json\\.broken-"));
        m_env->reopenStore();
        auto &store = m_env->store();
        QVERIFY(!store.get(QStringLiteral("device_number")).isValid());
        QVERIFY(QFileInfo(store.brokenCopy()).fileName().startsWith(QStringLiteral("store.json.broken-")));
        // The folder is moved aside as it is. For the other rows the copy must match byte for
        // byte, so that whatever was in it can still be recovered.
        if (content == "<dir>")
            QVERIFY(QFileInfo(store.brokenCopy()).isDir());
        else
            QCOMPARE(readAll(store.brokenCopy()), content);
        // The fresh store is written where the broken one was.
        store.set(QStringLiteral("device_number"), QStringLiteral("DEV-NEW"));
        store.flush();
        QVERIFY(readAll(path).contains("DEV-NEW"));
        // After a successful write the store reports no trouble; the damaged file is known through
        // brokenCopy() alone.
        QCOMPARE(store.trouble(), KeyValueStore::Trouble::None);
    }

    // A data folder nothing can be written to is told at once, not found out at the first lost write.
    void aReadOnlyFolderIsTold()
    {
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        // Reading and entering the folder stay allowed, so only creating files in it fails.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (geteuid() == 0)
            folder = QStringLiteral("/proc/self"); // permissions do not stop root; this folder refuses files
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^the data folder cannot be written"));
        auto store = PEXA_AWAIT(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
        QCOMPARE(store->trouble(), KeyValueStore::Trouble::ReadOnlyFolder);
        // Connected after opening, when the trouble is already set, so the count covers the later
        // write alone.
        QSignalSpy told(store.get(), &KeyValueStore::troubleFound);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^store file not written"));
        store->set(QStringLiteral("role_id"), 3);
        store->flush();
        QCOMPARE(told.size(), 0); // already known: one message is enough
        // The value still holds for this run although it never reached the disk.
        QCOMPARE(store->get(QStringLiteral("role_id")).toInt(), 3);
        // Write permission is given back so that the temporary folder can be removed. The path is
        // built anew because `folder` may point to /proc/self by now.
        QFile::setPermissions(dir.filePath(QStringLiteral("data")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void deleteKeyRemovesTheInstallmentPlan()
    {
        auto &storage = locator().get<LocalStorageService>();
        storage.saveToDisk(QStringLiteral("installments"), QStringLiteral("{}"));
        // Takes no key despite its name: the one it removes is "installments".
        storage.deleteKey();
        QVERIFY(!storage.getFromDisk(QStringLiteral("installments")).isValid());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Filled by the sink set in init() and emptied before each test, so a test sees only its own
    // lines.
    QStringList m_log;
};

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
