/*
 * Scans the source tree as text to hold the layering: the core refers to no feature, and features
 * refer to each other just along the edges of kFeatureTable. Helpers turn a line into file paths
 * or module names and match these to a table row. Small tables test those helpers first, and the
 * same helpers then run over the real files. Further tests load each feature's QML module, look
 * for cycles among the edges, and check the order of the start-up steps and what a failing step
 * does.
 */
#include "FeatureTable.h"
#include "core/startup/StartupSteps.h"
#include "core/router/RouteTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {
// The path is fixed when the test is compiled, so the sources must still be there when it runs.
const QString kApp = QStringLiteral(PEXA_SOURCE_DIR "/app");

// Where an include of a file under app/core may lead: app/core, app/models,
// or outside app/ altogether (Qt, the standard library, third parties).
bool includeAllowed(const QString &fileInApp, const QString &target, bool quoted)
{
    static const QStringList kAllowed{QStringLiteral("core/"), QStringLiteral("models/")};
    // A good prefix is not enough: "core/../student/home/HomeController.h" starts with core/ and
    // still leaves it, so ".." is refused along with it.
    for (const auto &root : kAllowed)
        if (target.startsWith(root))
            return !target.contains(QLatin1String(".."));
    // The folder names come from the disk, so a new feature folder is covered without a change
    // here. "QtCore/QObject" passes this step because no folder under app/ is called QtCore.
    const QStringList appFolders = QDir(kApp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString first = target.section(QLatin1Char('/'), 0, 0);
    if (target.contains(QLatin1Char('/')) && appFolders.contains(first))
        return false; // a feature folder by its path from app/
    if (!quoted)
        return true;
    // A relative or bare name: it must be found beside the including file and stay in the core.
    const QFileInfo beside(QFileInfo(kApp + QLatin1Char('/') + fileInApp).dir(), target);
    // A quoted name with no file beside it is refused, since a bare "HomeController.h" may reach a
    // feature through the include paths. Moc output is let through because it lies in the build
    // folder, not among the sources.
    if (!beside.exists())
        return target.endsWith(QLatin1String(".moc")); // moc's output
    // The canonical path resolves ".." and links before the folder is judged:
    // "../../student/home/HomeController.h" seen from core/controllers becomes
    // student/home/HomeController.h and is refused.
    const QString rel = QDir(kApp).relativeFilePath(beside.canonicalFilePath());
    return rel.startsWith(QLatin1String("core/")) || rel.startsWith(QLatin1String("models/"));
}

// A QML file of the core imports no feature module, and no folder outside the core.
bool importAllowed(const QString &fileInApp, const QString &uri)
{
    // The dot matters: plain "Pexa" is the core's own module and passes, while "Pexa.Student.Home"
    // does not.
    if (uri.startsWith(QLatin1String("Pexa.")))
        return false;
    if (!uri.startsWith(QLatin1Char('"')))
        return true;
    // Cuts the quotes off and resolves the folder against the importing file. From core/widgets,
    // "../../account" becomes account and "shared" becomes core/widgets/shared.
    const QString folder =
        QDir::cleanPath(QFileInfo(kApp + QLatin1Char('/') + fileInApp).dir().filePath(uri.mid(1).chopped(1)));
    const QString rel = QDir(kApp).relativeFilePath(folder);
    // The folder core itself carries no trailing slash, so it needs its own comparison; the slash
    // in the prefix keeps out a sibling whose name merely begins with core.
    return rel == QLatin1String("core") || rel.startsWith(QLatin1String("core/"));
}

// Returns one "file:line: text" entry for each forbidden include or import under app/core; an
// empty list means the rule holds.
QStringList violations()
{
    // Group 1 is the opening bracket or quote, which decides how includeAllowed() treats the name;
    // group 2 is the path. Both patterns are anchored to the line start, so an include behind //
    // does not count.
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
            // Counted as a violation, since a file that was skipped quietly would look as if it
            // kept the rule.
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

// ---- Edges between features ----

// The feature a file under app/ belongs to: the one whose folder holds it
// (the deepest, should one folder sit inside another); empty for the core and the records.
QString featureOfFile(const QList<FeatureRow> &table, const QString &fileInApp)
{
    // The slash after the root keeps "student/cart" from claiming a folder such as
    // student/cartoon. Starting at -1 lets the first match win, and a longer root then replaces
    // it.
    QString uri;
    qsizetype depth = -1;
    for (const auto &row : table)
        if (fileInApp.startsWith(row.root + QLatin1Char('/')) && row.root.size() > depth) {
            uri = row.uri;
            depth = row.root.size();
        }
    return uri;
}

// The feature a module name or a qrc address names ("Pexa.Student.Cart",
// "qrc:/qt/qml/Pexa/Student/Cart/X"): the longest URI it starts with.
QString featureOfModule(const QList<FeatureRow> &table, QString name)
{
    // The prefix is 12 characters long. "qrc:/qt/qml/Pexa/Student/Cart/X" turns into
    // "Pexa.Student.Cart.X", which the loop below can compare with the dotted URIs.
    if (name.startsWith(QLatin1String("qrc:/qt/qml/")))
        name = name.mid(12).replace(QLatin1Char('/'), QLatin1Char('.'));
    // A name must equal the URI or go on with a dot, so "Pexa.Student.CourseExtra" is not taken
    // for Pexa.Student.Course. The longest match wins, so the order of the rows has no effect.
    QString uri;
    for (const auto &row : table)
        if ((name == row.uri || name.startsWith(row.uri + QLatin1Char('.'))) && row.uri.size() > uri.size())
            uri = row.uri;
    return uri;
}

// What one line of a feature file refers to: the files it includes (by their
// path under app/) and the modules it imports or addresses.
struct LineRefs
{
    QStringList files;
    QStringList modules;
};

LineRefs refsOfLine(const QString &fileInApp, const QString &text)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    static const QRegularExpression import(QStringLiteral(R"(^\s*import\s+(\S+))"));
    // A module name or a page address written in a string: a dialog, a page or a file of that module.
    static const QRegularExpression address(QStringLiteral(R"re("((?:qrc:/qt/qml/)?Pexa[./][A-Za-z./]*))re"));
    LineRefs refs;
    const QDir fileDir = QFileInfo(kApp + QLatin1Char('/') + fileInApp).dir();
    // Looks beside the including file first and then under app/, and records the path from app/ in
    // both cases so featureOfFile() can match it. A name found in neither place, such as QObject,
    // adds nothing.
    if (const auto m = include.match(text); m.hasMatch()) {
        const QString target = m.captured(1);
        const QFileInfo beside(fileDir, target);
        if (beside.exists())
            refs.files << QDir(kApp).relativeFilePath(beside.canonicalFilePath());
        else if (QFileInfo::exists(kApp + QLatin1Char('/') + target))
            refs.files << QDir::cleanPath(target);
    }
    if (const auto m = import.match(text); m.hasMatch()) {
        const QString uri = m.captured(1);
        // The added "/qmldir" makes the folder look like a file inside it. Without it
        // "student/course" would not start with "student/course/", and featureOfFile() would find
        // no feature for it. Whether a qmldir exists there is not checked.
        if (uri.startsWith(QLatin1Char('"')))
            refs.files << QDir(kApp).relativeFilePath(QDir::cleanPath(fileDir.filePath(uri.mid(1).chopped(1))))
                              + QStringLiteral("/qmldir");
        else if (uri.startsWith(QLatin1String("Pexa.")))
            refs.modules << uri;
    }
    // One line may hold several addresses, so every match is taken. An import without quotes does
    // not match here as well, and so is not listed twice.
    auto it = address.globalMatch(text);
    while (it.hasNext())
        refs.modules << it.next().captured(1);
    return refs;
}

// One reference that crosses from a feature to another, with the place it was found for the
// failure message.
struct Use
{
    QString from;
    QString to;
    QString where; // file:line: text
};

// Every reference from a feature's file to another feature.
QList<Use> usesBetweenFeatures(const QList<FeatureRow> &table)
{
    QList<Use> out;
    QDirIterator it(kApp, {"*.h", "*.cpp", "*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString inApp = QDir(kApp).relativeFilePath(path);
        const QString from = featureOfFile(table, inApp);
        // Files of the core and the records belong to no feature and are left out here;
        // violations() covers the core.
        if (from.isEmpty())
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // The "?" stands in for a target, so the file turns up as an edge in
            // featuresUseOnlyTheirEdges() instead of being passed over.
            out << Use{from, QStringLiteral("?"), inApp + QStringLiteral(": unreadable")};
            continue;
        }
        int line = 0;
        while (!f.atEnd()) {
            const QString text = QString::fromUtf8(f.readLine());
            ++line;
            const LineRefs refs = refsOfLine(inApp, text);
            QStringList targets;
            for (const QString &file : refs.files)
                targets << featureOfFile(table, file);
            for (const QString &module : refs.modules)
                targets << featureOfModule(table, module);
            // An empty target is the core, the records or a module of no feature, and a feature
            // may refer to itself, so neither is an edge. Repeated uses of one edge are all kept,
            // so each place can be reported.
            for (const QString &to : targets)
                if (!to.isEmpty() && to != from)
                    out << Use{from, to, QStringLiteral("%1:%2: %3").arg(inApp).arg(line).arg(text.trimmed())};
        }
    }
    return out;
}

// A cycle of the table's edges as "A -> B -> A", or empty.
QString cycleIn(const QHash<QString, QStringList> &edges)
{
    // A node missing from the hash reads as 0, not visited yet. Meeting a node marked 1 closes a
    // cycle; one marked 2 was searched to the end without finding any and need not be entered
    // again.
    QHash<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    QString found;
    // Held in a std::function because the lambda has to call itself by name.
    std::function<bool(const QString &)> visit = [&](const QString &node) {
        state[node] = 1;
        path << node;
        for (const QString &next : edges.value(node)) {
            if (state.value(next) == 1) {
                // Drops the way that led to the cycle. With the path A, B, C, D and an edge from D
                // to B, the cut starts at B and gives "B -> C -> D -> B".
                found = (path.mid(path.indexOf(next)) << next).join(QStringLiteral(" -> "));
                return true;
            }
            if (state.value(next) == 0 && visit(next))
                return true;
        }
        // Taken off just when the node leads to no cycle. After a hit the path stays as it is,
        // which does no harm because the text is already built and the search ends.
        path.removeLast();
        state[node] = 2;
        return false;
    };
    // A hash has no fixed key order, so sorting makes the search report the same cycle from run to
    // run. Nodes without outgoing edges are not keys, but none of them could be part of a cycle.
    QStringList nodes = edges.keys();
    nodes.sort();
    for (const QString &node : nodes)
        if (state.value(node) == 0 && visit(node))
            return found;
    return {};
}

QHash<QString, QStringList> edgesOf(const QList<FeatureRow> &table)
{
    QHash<QString, QStringList> edges;
    for (const auto &row : table)
        for (const QString &to : row.uses)
            edges[row.uri] << to;
    return edges;
}
}

// The helper tests on small inputs come before the scans that depend on them, so a mistake in
// reading a line shows up as itself and not just as an odd result for the whole tree.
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
        // This row and the next need the named headers on disk, because a relative or bare name is
        // accepted only if the file is found.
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
        // The file name just gives the folder that relative imports start from, core/widgets; the
        // file itself is not opened.
        QCOMPARE(importAllowed(QStringLiteral("core/widgets/CustomDialog.qml"), uri), allowed);
    }

    void theCoreKnowsNoFeature()
    {
        // If the folder were missing, the scan would find no files and the empty list would pass
        // as success.
        QVERIFY(QDir(kApp + QStringLiteral("/core")).exists());
        const QStringList found = violations();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void featureModulesAreLinkedIn_data()
    {
        QTest::addColumn<QString>("uri");
        // An empty table would add no rows, and no module would be checked at all.
        QVERIFY(!kFeatureTable.isEmpty());
        for (const auto &row : kFeatureTable)
            QTest::newRow(qPrintable(row.uri)) << row.uri;
    }
    void featureModulesAreLinkedIn()
    {
        QFETCH(QString, uri);
        // Where the feature's pages are looked for.
        const QUrl qmldir = RouteTable::page(uri, QStringLiteral("qmldir"));
        // A file in the resources is opened with ":" before the path of its qrc address. This
        // finds the qmldir where the pages are looked up; the import below then shows that the
        // engine accepts the module too.
        QVERIFY2(QFile::exists(QLatin1Char(':') + qmldir.path()), qPrintable(qmldir.toString()));
        QQmlEngine engine;
        QQmlComponent c(&engine);
        // The component does nothing but import the module, so an error points to the import.
        // QtQml supplies QtObject, and the address is a mere base for the text, not a file that
        // has to exist.
        c.setData(QStringLiteral("import %1\nimport QtQml\nQtObject {}\n").arg(uri).toUtf8(),
                  QUrl(QStringLiteral("qrc:/scratch.qml")));
        QVERIFY2(c.isReady(), qPrintable(c.errorString()));
    }

    // The scan's reading of one line, on a small table of three features.
    void theEdgeScan_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        // An empty list and a list holding one empty string differ: the first means the line held
        // no reference, the second that one was read but belongs to no feature, as with the core
        // header.
        QTest::addColumn<QStringList>("features");
        const QString cart = QStringLiteral("student/cart/CartPayments.cpp");
        const QString cartQml = QStringLiteral("student/cart/Cart.qml");
        QTest::newRow("include by path") << cart << "#include \"student/course/CourseController.h\""
                                         << QStringList{"Pexa.Student.Course"};
        QTest::newRow("include in angles")
            << cart << "#include <student/course/CourseController.h>" << QStringList{"Pexa.Student.Course"};
        QTest::newRow("relative include")
            << cart << "#include \"../course/CourseController.h\"" << QStringList{"Pexa.Student.Course"};
        QTest::newRow("own header") << cart << "#include \"CartController.h\"" << QStringList{"Pexa.Student.Cart"};
        QTest::newRow("core header") << cart << "#include \"core/router/Router.h\"" << QStringList{""};
        QTest::newRow("Qt header") << cart << "#include <QObject>" << QStringList{};
        QTest::newRow("module import") << cartQml << "import Pexa.Student.Course" << QStringList{"Pexa.Student.Course"};
        QTest::newRow("core import") << cartQml << "import Pexa" << QStringList{};
        QTest::newRow("folder import") << cartQml << "import \"../course\"" << QStringList{"Pexa.Student.Course"};
        QTest::newRow("dialog address") << cartQml
                                        << "childSource: \"qrc:/qt/qml/Pexa/Student/Course/widgets/HeartButton.qml\""
                                        << QStringList{"Pexa.Student.Course"};
        QTest::newRow("module in C++") << cart << "RouteTable::page(QStringLiteral(\"Pexa.Student.Course\"), f)"
                                       << QStringList{"Pexa.Student.Course"};
        // The address is read in full, so it does give a reference; featureOfModule() then finds
        // no row for the longer name and returns an empty string.
        QTest::newRow("a longer module") << cart << "QStringLiteral(\"Pexa.Student.CourseExtra\")" << QStringList{""};
        QTest::newRow("a comment naming a module") << cart << "// goes to Pexa.Student.Course" << QStringList{};
    }
    void theEdgeScan()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(QStringList, features);
        // The table is made up for the test, but refsOfLine() still looks for the included files
        // in the real source tree, so the headers named in the rows must exist there.
        const QList<FeatureRow> table{{"Pexa.Student.Cart", "student/cart", {}},
                                      {"Pexa.Student.Course", "student/course", {}},
                                      {"Pexa.Student.Home", "student/home", {}}};
        const LineRefs refs = refsOfLine(file, line);
        QStringList found;
        // Files are added before modules, and the comparison below depends on that order.
        for (const QString &f : refs.files)
            found << featureOfFile(table, f);
        for (const QString &m : refs.modules)
            found << featureOfModule(table, m);
        QCOMPARE(found, features);
    }

    void aCycleIsFound_data()
    {
        QTest::addColumn<QStringList>("edges"); // "A>B"
        QTest::addColumn<QString>("cycle");
        QTest::newRow("none") << QStringList{"A>B", "B>C", "A>C"} << "";
        QTest::newRow("two") << QStringList{"A>B", "B>A"} << "A -> B -> A";
        // The search starts at A, which leads to the cycle without being part of it, so A must not
        // appear in the result.
        QTest::newRow("three, off the start") << QStringList{"A>B", "B>C", "C>D", "D>B"} << "B -> C -> D -> B";
    }
    void aCycleIsFound()
    {
        QFETCH(QStringList, edges);
        QFETCH(QString, cycle);
        QHash<QString, QStringList> graph;
        // Splits "A>B" at the sign: A becomes the key and B is added to its list, so a node may
        // have several outgoing edges.
        for (const QString &e : edges)
            graph[e.section(QLatin1Char('>'), 0, 0)] << e.section(QLatin1Char('>'), 1);
        QCOMPARE(cycleIn(graph), cycle);
    }

    // Every include, import and address from one feature to another is an edge of the
    // table (the USES of its pexa_feature() calls), and every edge is used.
    void featuresUseOnlyTheirEdges()
    {
        const QList<Use> uses = usesBetweenFeatures(kFeatureTable);
        // A scan that found nothing at all would leave the list of forbidden uses empty and pass
        // that check.
        QVERIFY(!uses.isEmpty());
        QStringList outside;
        // Many places may use the same edge; the set keeps each pair once for the check for unused
        // edges.
        QSet<std::pair<QString, QString>> used;
        for (const Use &u : uses) {
            used.insert({u.from, u.to});
            // The result is used without a test against end(): u.from was taken from a row of this
            // same table, so the search must find it.
            const auto row = std::find_if(kFeatureTable.begin(), kFeatureTable.end(),
                                          [&u](const FeatureRow &r) { return r.uri == u.from; });
            if (!row->uses.contains(u.to))
                outside << QStringLiteral("%1 -> %2 at %3").arg(u.from, u.to, u.where);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
        // The other direction: an edge the sources no longer use has to leave the table, or it
        // would go on permitting a dependency nobody needs.
        QStringList unused;
        for (const auto &row : kFeatureTable)
            for (const QString &to : row.uses)
                if (!used.contains({row.uri, to}))
                    unused << row.uri + QStringLiteral(" -> ") + to;
        QVERIFY2(unused.isEmpty(),
                 qPrintable(QStringLiteral("edges nothing uses: ") + unused.join(QStringLiteral(", "))));
    }

    void theFeaturesFormNoCycle()
    {
        const QString cycle = cycleIn(edgesOf(kFeatureTable));
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }

    // The start-up order, assembled from the entries of the core and the features.
    void theStartupKeepsItsOrder()
    {
        // Reads the names on the shared instance without running the steps. A name may occur twice
        // in a phase, as MyDrawerController.onInit does in the second list, so entries are told
        // apart by place and not by name.
        auto &steps = StartupSteps::instance();
        QCOMPARE(steps.names(StartupPhase::PageCreated),
                 (QStringList{"SignInBinding", "HomeController", "HomeTeacherController", "MyDrawerController",
                              "ProfileController", "MainController"}));
        QCOMPARE(steps.names(StartupPhase::Decision),
                 (QStringList{"CourseController", "ZavLiveStreamingController", "MyDrawerController.onInit",
                              "HomeController.getSections", "MainController.getNumbersHistory",
                              "MyDrawerController.onInit", "BackgroundTasks.resume"}));
    }

    void aFailingStepEndsTheRun()
    {
        // A separate object, so the made-up steps do not mix with those of the shared instance.
        StartupSteps steps;
        QStringList ran;
        const auto step = [&](int order, const char *name, bool fails = false) {
            // The name and the flag are copied into the step because it runs after this lambda has
            // returned; the list is held by reference so the test can read what ran.
            return StartupStep::now(StartupPhase::Decision, order, QString::fromLatin1(name), [&ran, name, fails] {
                ran << QString::fromLatin1(name);
                if (fails)
                    throw std::runtime_error(name);
            });
        };
        // Added out of order on purpose: names() must sort by number, giving a, b, b2, c, and keep
        // b before b2, which share the number 20, in the order they were added.
        steps.add(step(30, "c"));
        steps.add(step(10, "a"));
        steps.add(step(20, "b", true));
        steps.add(step(20, "b2"));
        steps.add(StartupStep::now(StartupPhase::PageCreated, 5, QStringLiteral("page"), [&ran] { ran << "page"; }));
        QCOMPARE(steps.names(StartupPhase::Decision), (QStringList{"a", "b", "b2", "c"}));
        // QCoro's waitFor never returns from a task that throws; these steps finish at once.
        bool threw = false;
        // The exception is caught inside the coroutine and kept as a flag, so the outer task ends
        // normally and can be checked without waiting.
        const auto runAll = [&]() -> QCoro::Task<> {
            try {
                auto run = steps.run(StartupPhase::Decision);
                co_await std::move(run);
            } catch (const std::runtime_error &) {
                threw = true;
            }
        };
        // A QCoro task starts running when it is called, and none of these steps suspends, so it
        // is finished here and the flag below has its final value.
        QVERIFY(runAll().isReady());
        QVERIFY(threw);
        // The step b is listed because it notes its name before throwing; b2 and c come after it
        // and must not run. The page step is absent too, as it belongs to the other phase.
        QCOMPARE(ran, (QStringList{"a", "b"}));
        // The failure in one phase does not keep the other from running on the same object.
        steps.runNow(StartupPhase::PageCreated);
        QCOMPARE(ran.last(), QStringLiteral("page"));
    }
};

// This main creates a GUI application object, unlike the guiless one of the other tests; the QML
// modules of the features are loaded in this process.
QTEST_MAIN(TestLayers)
#include "tst_layers.moc"
