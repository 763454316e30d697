#include "core/platform/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {
// The second program of a test: holds the lock of ONEINSTANCE_HOLD, says "held",
// says "shown" for each request to come forward, and ends on a line on its input.
int holdLock(const QString &folder)
{
    InstanceLock lock(folder);
    if (lock.acquire() != InstanceLock::Result::Acquired)
        return 2;
    QObject::connect(&lock, &InstanceLock::showRequested, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    std::puts("held");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
}

class TestOneInstance : public QObject
{
    Q_OBJECT

    // Starts the second program on `folder` and waits until it holds the lock.
    bool startHolder(QProcess &p, const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ONEINSTANCE_HOLD"), folder);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        return p.waitForStarted() && p.waitForReadyRead(20000) && p.readLine().trimmed() == "held";
    }

private Q_SLOTS:
    // One lock per folder, whichever way the folder is written; other folders are free.
    void oneHolderPerFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        InstanceLock first(folder);
        QCOMPARE(first.acquire(), InstanceLock::Result::Acquired);
        QVERIFY(QFile::exists(first.lockFilePath()));
        QSignalSpy asked(&first, &InstanceLock::showRequested);

        InstanceLock second(folder + QStringLiteral("/../data/"));
        QCOMPARE(second.acquire(), InstanceLock::Result::HeldByOther);
        QVERIFY(second.otherAsked());
        QTRY_COMPARE(asked.size(), 1);

        InstanceLock elsewhere(dir.filePath(QStringLiteral("other")));
        QCOMPARE(elsewhere.acquire(), InstanceLock::Result::Acquired);

        first.release();
        QVERIFY(!QFile::exists(first.lockFilePath()));
        InstanceLock third(folder);
        QCOMPARE(third.acquire(), InstanceLock::Result::Acquired);
    }

    // Across programs: the running one hears the second start; its lock goes when it
    // ends, whether it quits or is killed.
    void theLockFollowsTheRunningProgram_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("quits") << false;
        QTest::newRow("killed") << true;
    }
    void theLockFollowsTheRunningProgram()
    {
        QFETCH(bool, crash);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        QProcess holder;
        QVERIFY(startHolder(holder, folder));

        InstanceLock second(folder);
        QCOMPARE(second.acquire(), InstanceLock::Result::HeldByOther);
        QVERIFY(second.otherAsked());
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("shown"));

        if (crash) {
            holder.kill();
        } else {
            holder.write("quit\n");
            holder.closeWriteChannel();
        }
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(QFile::exists(second.lockFilePath()), crash); // a killed program leaves its file
        InstanceLock next(folder);
        QCOMPARE(next.acquire(), InstanceLock::Result::Acquired);
    }

    // A folder where no lock can be made does not keep the program from running.
    void noLockWhereNothingCanBeWritten()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("plain")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no instance lock"));
        InstanceLock lock(file.fileName() + QStringLiteral("/data")); // under a file: no folder can be made
        QCOMPARE(lock.acquire(), InstanceLock::Result::Unavailable);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString hold = qEnvironmentVariable("ONEINSTANCE_HOLD");
    if (!hold.isEmpty())
        return holdLock(hold);
    TestOneInstance t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_oneinstance.moc"
