#include "core/startup/StartupSteps.h"
#include "core/router/RouteTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {
const QString kApp = QStringLiteral(PEXA_SOURCE_DIR "/app");

// Where an include of a file under app/core may lead: app/core, app/models,
// or outside app/ altogether (Qt, the standard library, third parties).
bool includeAllowed(const QString &fileInApp, const QString &target, bool quoted)
{
    static const QStringList kAllowed{QStringLiteral("core/"), QStringLiteral("models/")};
    for (const auto &root : kAllowed)
        if (target.startsWith(root))
            return !target.contains(QLatin1String(".."));
    const QStringList appFolders = QDir(kApp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString first = target.section(QLatin1Char('/'), 0, 0);
    if (target.contains(QLatin1Char('/')) && appFolders.contains(first))
        return false; // a feature folder by its path from app/
    if (!quoted)
        return true;
    // A relative or bare name: it must be found beside the including file and stay in the core.
    const QFileInfo beside(QFileInfo(kApp + QLatin1Char('/') + fileInApp).dir(), target);
    if (!beside.exists())
        return target.endsWith(QLatin1String(".moc")); // moc's output
    const QString rel = QDir(kApp).relativeFilePath(beside.canonicalFilePath());
    return rel.startsWith(QLatin1String("core/")) || rel.startsWith(QLatin1String("models/"));
}

// A QML file of the core imports no feature module, and no folder outside the core.
bool importAllowed(const QString &fileInApp, const QString &uri)
{
    if (uri.startsWith(QLatin1String("Pexa.")))
        return false;
    if (!uri.startsWith(QLatin1Char('"')))
        return true;
    const QString folder =
        QDir::cleanPath(QFileInfo(kApp + QLatin1Char('/') + fileInApp).dir().filePath(uri.mid(1).chopped(1)));
    const QString rel = QDir(kApp).relativeFilePath(folder);
    return rel == QLatin1String("core") || rel.startsWith(QLatin1String("core/"));
}

QStringList violations()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    static const QRegularExpression import(QStringLiteral(R"(^\s*import\s+(\S+))"));
    QStringList out;
    QDirIterator it(kApp + QStringLiteral("/core"), {"*.h", "*.cpp", "*.qml"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString inApp = QDir(kApp).relativeFilePath(path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out << inApp + QStringLiteral(": unreadable");
            continue;
        }
        const bool qml = path.endsWith(QLatin1String(".qml"));
        int line = 0;
        while (!f.atEnd()) {
            const QString text = QString::fromUtf8(f.readLine());
            ++line;
            if (qml) {
                const auto m = import.match(text);
                if (m.hasMatch() && !importAllowed(inApp, m.captured(1)))
                    out << QStringLiteral("%1:%2: %3").arg(inApp).arg(line).arg(text.trimmed());
                continue;
            }
            const auto m = include.match(text);
            if (m.hasMatch() && !includeAllowed(inApp, m.captured(2), m.captured(1) == QLatin1String("\"")))
                out << QStringLiteral("%1:%2: %3").arg(inApp).arg(line).arg(text.trimmed());
        }
    }
    return out;
}
}

class TestLayers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theRuleOfTheScan_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("allowed");
        const QString main = QStringLiteral("core/controllers/MainController.cpp");
        QTest::newRow("core by path") << main << "core/router/Router.h" << true << true;
        QTest::newRow("records by path") << main << "models/UserModels.h" << true << true;
        QTest::newRow("feature by path") << main << "student/home/HomeController.h" << true << false;
        QTest::newRow("feature in angles") << main << "account/ProfileController.h" << false << false;
        QTest::newRow("feature by relative path") << main << "../../student/home/HomeController.h" << true << false;
        QTest::newRow("out of the core through core/")
            << main << "core/../student/home/HomeController.h" << true << false;
        QTest::newRow("core by relative path") << main << "../router/Router.h" << true << true;
        QTest::newRow("bare name beside the file") << main << "MainController.h" << true << true;
        QTest::newRow("bare feature name") << main << "HomeController.h" << true << false;
        QTest::newRow("Qt") << main << "QtCore/QObject" << false << true;
        QTest::newRow("third party") << main << "nlohmann/json.hpp" << false << true;
    }
    void theRuleOfTheScan()
    {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(bool, quoted);
        QFETCH(bool, allowed);
        QCOMPARE(includeAllowed(file, target, quoted), allowed);
    }

    void coreQmlImportsNoFeature_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the core module") << "Pexa" << true;
        QTest::newRow("Qt Quick") << "QtQuick.Controls" << true;
        QTest::newRow("a feature module") << "Pexa.Student.Home" << false;
        QTest::newRow("a core folder") << "\"shared\"" << true;
        QTest::newRow("a feature folder") << "\"../../account\"" << false;
    }
    void coreQmlImportsNoFeature()
    {
        QFETCH(QString, uri);
        QFETCH(bool, allowed);
        QCOMPARE(importAllowed(QStringLiteral("core/widgets/CustomDialog.qml"), uri), allowed);
    }

    void theCoreKnowsNoFeature()
    {
        QVERIFY(QDir(kApp + QStringLiteral("/core")).exists());
        const QStringList found = violations();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void featureModulesAreLinkedIn_data()
    {
        QTest::addColumn<QString>("uri");
        const QStringList uris = QStringLiteral(PEXA_FEATURE_URIS).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVERIFY(!uris.isEmpty());
        for (const QString &uri : uris)
            QTest::newRow(qPrintable(uri)) << uri;
    }
    void featureModulesAreLinkedIn()
    {
        QFETCH(QString, uri);
        // Where the feature's pages are looked for.
        const QUrl qmldir = RouteTable::page(uri, QStringLiteral("qmldir"));
        QVERIFY2(QFile::exists(QLatin1Char(':') + qmldir.path()), qPrintable(qmldir.toString()));
        QQmlEngine engine;
        QQmlComponent c(&engine);
        c.setData(QStringLiteral("import %1\nimport QtQml\nQtObject {}\n").arg(uri).toUtf8(),
                  QUrl(QStringLiteral("qrc:/scratch.qml")));
        QVERIFY2(c.isReady(), qPrintable(c.errorString()));
    }

    // The start-up order, assembled from the entries of the core and the features.
    void theStartupKeepsItsOrder()
    {
        auto &steps = StartupSteps::instance();
        QCOMPARE(steps.names(StartupPhase::PageCreated),
                 (QStringList{"SignInBinding", "HomeController", "HomeTeacherController", "MyDrawerController",
                              "ProfileController", "MainController"}));
        QCOMPARE(steps.names(StartupPhase::Decision),
                 (QStringList{"CourseController", "ZavLiveStreamingController", "MyDrawerController.onInit",
                              "HomeController.getSections", "MainController.getNumbersHistory",
                              "MyDrawerController.onInit"}));
    }

    void aFailingStepEndsTheRun()
    {
        StartupSteps steps;
        QStringList ran;
        const auto step = [&](int order, const char *name, bool fails = false) {
            return StartupStep::now(StartupPhase::Decision, order, QString::fromLatin1(name), [&ran, name, fails] {
                ran << QString::fromLatin1(name);
                if (fails)
                    throw std::runtime_error(name);
            });
        };
        steps.add(step(30, "c"));
        steps.add(step(10, "a"));
        steps.add(step(20, "b", true));
        steps.add(step(20, "b2"));
        steps.add(StartupStep::now(StartupPhase::PageCreated, 5, QStringLiteral("page"), [&ran] { ran << "page"; }));
        QCOMPARE(steps.names(StartupPhase::Decision), (QStringList{"a", "b", "b2", "c"}));
        // QCoro's waitFor never returns from a task that throws; these steps finish at once.
        bool threw = false;
        const auto runAll = [&]() -> QCoro::Task<> {
            try {
                auto run = steps.run(StartupPhase::Decision);
                co_await std::move(run);
            } catch (const std::runtime_error &) {
                threw = true;
            }
        };
        QVERIFY(runAll().isReady());
        QVERIFY(threw);
        QCOMPARE(ran, (QStringList{"a", "b"}));
        steps.runNow(StartupPhase::PageCreated);
        QCOMPARE(ran.last(), QStringLiteral("page"));
    }
};

QTEST_MAIN(TestLayers)
#include "tst_layers.moc"
