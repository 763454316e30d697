#include "HostArguments.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void argumentsDropTheProgramPath_data()
    {
        QTest::addColumn<QByteArrayList>("argv");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no arguments") << QByteArrayList{"pexa"} << QStringList{};
        QTest::newRow("kept in order") << QByteArrayList{"pexa", "--a", "b"} << QStringList{"--a", "b"};
        QTest::newRow("arabic text") << QByteArrayList{"pexa", "بيكسا"} << QStringList{QString::fromUtf8("بيكسا")};
        // The bytes FF and FE occur nowhere in UTF-8. The bad argument keeps its place as an empty
        // text, so `after` is still third and later arguments do not shift.
        QTest::newRow("invalid text becomes empty")
            << QByteArrayList{"pexa", "ok", "\xff\xfe", "after"} << QStringList{"ok", "", "after"};
        // D8 opens a two-byte sequence whose second byte is absent, so this text is invalid too.
        QTest::newRow("truncated sequence") << QByteArrayList{"pexa", "\xd8"} << QStringList{""};
    }

    void argumentsDropTheProgramPath()
    {
        QFETCH(QByteArrayList, argv);
        QFETCH(QStringList, expected);
        // Holds borrowed pointers into `argv`, which has to stay alive and unchanged until the
        // call below. No closing null pointer is added; the count alone marks the end.
        std::vector<const char *> raw;
        for (const auto &a : argv)
            raw.push_back(a.constData());
        QCOMPARE(host::commandLineArguments(int(raw.size()), raw.data()), expected);
    }

    void engineProjectOfTheDataFolder()
    {
        const auto p = host::engineProject(QStringLiteral("data"), {QStringLiteral("x")});
        QCOMPARE(p.assetsPath, QStringLiteral("data/assets"));
        QCOMPARE(p.icuDataPath, QStringLiteral("data/icudtl.dat"));
        QCOMPARE(p.libraryPath, QStringLiteral("data/app.so"));
        QVERIFY(p.entrypoint.isEmpty());
        QCOMPARE(p.arguments, QStringList{QStringLiteral("x")});
    }

    void exitCodes_data()
    {
        QTest::addColumn<QString>("library"); // "", "fake"
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("message");
        // The library column decides whether `data/app.so` is installed. Without it the mode has
        // no effect, as there is nothing to read it.
        QTest::newRow("no application library") << ""
                                                << "" << 1 << true;
        QTest::newRow("application refuses to start") << "fake"
                                                      << "fail" << 1 << true;
        QTest::newRow("window closed") << "fake"
                                       << "close" << 0 << false;
    }

    void exitCodes()
    {
        QFETCH(QString, library);
        QFETCH(QString, mode);
        QFETCH(int, code);
        QFETCH(bool, message);
        // Must outlive the process, because its destructor deletes the folder the host runs from.
        QTemporaryDir dir;
        const QString program = installHost(dir, library == QLatin1String("fake"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FAKEAPP_MODE"), mode);
        p.setProcessEnvironment(env);
        p.start(program, {});
        // False when the program cannot start as well as when 30 seconds pass, so both fail here
        // before an exit code is looked at.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        // Compares in both directions: a failed start must print the message, and a normal close
        // must not.
        QCOMPARE(p.readAllStandardError().contains("Failed to create view controller."), message);
    }

    void webSandboxOnlyOffForRoot_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QString>("disable"); // QTWEBENGINE_DISABLE_SANDBOX before; "-": unset
        QTest::addColumn<QString>("flags");   // QTWEBENGINE_CHROMIUM_FLAGS before
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("disableAfter"); // "-": unset
        QTest::newRow("root") << true << "-"
                              << "" << true << "1";
        QTest::newRow("not root") << false << "-"
                                  << "" << false << "-";
        // Already off: the variable stays at 1, but the result is false because this call changed
        // nothing.
        QTest::newRow("root, already off") << true << "1"
                                           << "" << false << "1";
        // The flag alone is enough, so the variable is expected to stay unset.
        QTest::newRow("root, the flag given") << true << "-"
                                              << "--no-sandbox" << false << "-";
        QTest::newRow("root, other flags") << true << "-"
                                           << "--disable-gpu" << true << "1";
    }
    void webSandboxOnlyOffForRoot()
    {
        QFETCH(bool, root);
        QFETCH(QString, disable);
        QFETCH(QString, flags);
        QFETCH(bool, switched);
        QFETCH(QString, disableAfter);
        const QByteArray savedDisable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // `qgetenv` gives an empty value for an unset variable and for an empty one, so whether it
        // was set is kept separately for putting it back.
        const bool hadDisable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray savedFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // Turns the `-` of the rows into an unset variable, which an empty text could not express:
        // `""` sets the variable to nothing.
        auto set = [](const char *name, const QString &v) {
            if (v == QLatin1String("-"))
                qunsetenv(name);
            else
                qputenv(name, v.toUtf8());
        };
        set("QTWEBENGINE_DISABLE_SANDBOX", disable);
        set("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        QCOMPARE(host::switchOffWebSandboxForRoot(root), switched);
        // Asks first whether the variable is set at all, since reading an unset one would just
        // give an empty text.
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), disableAfter != QLatin1String("-"));
        if (disableAfter != QLatin1String("-"))
            QCOMPARE(qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX"), disableAfter);
        if (hadDisable)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", savedDisable);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", savedFlags);
    }

    // Run as root, the host switches the sandbox off before the web engine starts and says so once.
    void rootRunsTheWebEngineWithoutItsSandbox()
    {
        if (!host::runsAsRoot())
            QSKIP("only as root");
        // Both variables are removed so that a value inherited from the test's own environment can
        // neither stop the switch nor stand in for it.
        const Seen seen = runClosingHost(
            {QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")}, {});
        QVERIFY(seen.ran);
        QCOMPARE(seen.errors.count(QStringLiteral("without the web engine's sandbox")), 1);
        QVERIFY(seen.lines.contains(QStringLiteral("webSandboxOff=1")));
    }

    void theApplicationGetsAHiddenWindowAndTheArguments()
    {
        // The accessibility variable is removed from the child's environment, so the 1 found below
        // must have been set by the host.
        const Seen seen = runClosingHost({QStringLiteral("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")},
                                         {QStringLiteral("--one"), QString::fromUtf8("اثنان")});
        QVERIFY(seen.ran);
        const QStringList &lines = seen.lines;
        QVERIFY(lines.contains(QStringLiteral("title=PEXA")));
        QVERIFY(lines.contains(QStringLiteral("geometry=10,10,1280x720")));
        QVERIFY(lines.contains(QStringLiteral("visible=0")));
        QVERIFY(lines.contains(QStringLiteral("library=data/app.so")));
        // Web pages are open to a screen reader.
        QVERIFY(lines.contains(QStringLiteral("webAccessibility=1")));
        // Compares the whole filtered list, so a lost, repeated, reordered or extra argument
        // fails, and so does one whose Arabic text was damaged.
        QCOMPARE(lines.filter(QStringLiteral("arg=")),
                 (QStringList{QStringLiteral("arg=--one"), QString::fromUtf8("arg=اثنان")}));
    }

private:
    struct Seen
    {
        // Stays false until the host has exited with 0 and its report could be opened. Tests check
        // it first, because on failure the other two members are empty.
        bool ran = false;
        QStringList lines; // what the stand-in library wrote of what it was given
        QString errors;
    };

    // Runs a copy of the host with the stand-in library, which closes at once, without the
    // variables named.
    static Seen runClosingHost(const QStringList &removed, const QStringList &args)
    {
        // Deleted on return, so the report is read into `Seen` before then.
        QTemporaryDir dir;
        const QString program = installHost(dir, true);
        const QString out = dir.filePath(QStringLiteral("seen.txt"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FAKEAPP_MODE"), QStringLiteral("close"));
        env.insert(QStringLiteral("FAKEAPP_OUT"), out);
        // Done after the inserts, so a name given here wins over a value set above.
        for (const QString &name : removed)
            env.remove(name);
        p.setProcessEnvironment(env);
        p.start(program, args);
        Seen seen;
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return seen;
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return seen;
        seen.ran = true;
        seen.lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        seen.errors = QString::fromUtf8(p.readAllStandardError());
        return seen;
    }

    // A copy of the host in its own folder, with the stand-in library as data/app.so.
    static QString installHost(const QTemporaryDir &dir, bool withLibrary)
    {
        // A fresh folder for each run means that a library installed for one test cannot be found
        // by another that expects none.
        const QString program = dir.filePath(QStringLiteral("pexa"));
        QFile::copy(QStringLiteral(PEXA_HOST_PROGRAM), program);
        if (withLibrary) {
            // `QFile::copy` does not create folders, so `data` must exist before the library is
            // copied into it.
            QDir(dir.path()).mkpath(QStringLiteral("data"));
            QFile::copy(QStringLiteral(FAKE_APP_LIBRARY), dir.filePath(QStringLiteral("data/app.so")));
        }
        return program;
    }
};

// Runs the tests under a `QCoreApplication`, so this process needs no display; the window belongs
// to the child host.
QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
