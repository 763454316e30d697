#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
const QString kApp = QStringLiteral(PEXA_SOURCE_DIR "/app");

QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The constants of RouteNames.h: name -> route.
QHash<QString, QString> constants()
{
    static const QRegularExpression re(QStringLiteral(R"re(QLatin1StringView\s+(\w+)\{"([^"]*)"\})re"));
    QHash<QString, QString> out;
    auto it = re.globalMatch(readFile(kApp + QStringLiteral("/core/router/RouteNames.h")));
    while (it.hasNext()) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(2));
    }
    return out;
}

// The route names one source file opens: the constants it names (routes::x in
// C++, RouteNames.x in QML) and the "/..." literals handed to a navigation call
// or listed as crumb targets.
QStringList routesUsedIn(const QString &text, const QHash<QString, QString> &names)
{
    static const QRegularExpression constant(QStringLiteral(R"((?:\broutes::|(?<![/\w])RouteNames\.)(\w+))"));
    static const QRegularExpression call(QStringLiteral(
        R"(\b(?:toNamed|offNamed|offAllNamed|popTo|crumbTapped|subscriptionCrumbTapped)\s*\(([^;{}]*)|\btargets\s*:\s*\[([^\]]*))"));
    static const QRegularExpression literal(QStringLiteral(R"re("(/[^"]*)")re"));
    QStringList out;
    auto c = constant.globalMatch(text);
    while (c.hasNext()) {
        const QString name = c.next().captured(1);
        // An unknown constant is a build or lint error already; name it anyway.
        out << names.value(name, QStringLiteral("routes::") + name);
    }
    auto k = call.globalMatch(text);
    while (k.hasNext()) {
        const auto m = k.next();
        auto l = literal.globalMatch(m.captured(1) + m.captured(2));
        while (l.hasNext())
            out << l.next().captured(1);
    }
    return out;
}

// Colour literals in one QML file (its line numbers); "transparent" is no colour of the theme.
QList<int> colourLiterals(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral(R"re("#[0-9A-Fa-f]{3,8}"|\bQt\.(?:rgba|rgb|hsla|hsva)\s*\()re"));
    static const QRegularExpression named(QStringLiteral(R"re(\b\w*(?:color|Color|tint|Tint)\s*:[^\n]*"([a-z]+)")re"));
    QList<int> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        const auto n = named.match(all[i]);
        if (hex.match(all[i]).hasMatch() || (n.hasMatch() && n.captured(1) != QLatin1String("transparent")))
            lines << i + 1;
    }
    return lines;
}

// Font names in one source file (its line numbers): the app's two families
// as a literal anywhere, and in QML any literal handed to a font family.
QList<int> fontLiterals(const QString &text)
{
    static const QRegularExpression appFamily(QStringLiteral(R"re("(?:Al-Jazeera|Nunito)")re"));
    static const QRegularExpression familyValue(QStringLiteral(R"re(\b(?:family|Family)\s*:(.*))re"));
    // moc misreads this one as a raw string, hence the escapes.
    static const QRegularExpression literalBranch(QStringLiteral("(?:^|[?:])\\s*\"[^\"]+\""));
    QList<int> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        const auto value = familyValue.match(all[i]);
        if (appFamily.match(all[i]).hasMatch()
            || (value.hasMatch() && literalBranch.match(value.captured(1)).hasMatch()))
            lines << i + 1;
    }
    return lines;
}

// Literals of one kind in the app's files, as "path:line", skipping the files that name them.
QStringList literalsIn(const QStringList &patterns, QList<int> (*scan)(const QString &), const QStringList &owners)
{
    QStringList found;
    QDirIterator it(kApp, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(kApp).relativeFilePath(path);
        if (owners.contains(relative))
            continue;
        for (int line : scan(readFile(path)))
            found << relative + QLatin1Char(':') + QString::number(line);
    }
    return found;
}

// Routes the code opens whose pages are not built yet: the router refuses them
// (and says so) until their feature registers them.
const QSet<QString> kNotBuiltYet = {
    // The course description's teacher row, until the teacher page lands.
};
}

class TestNameScan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scannerFindsRoutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("c++ literal") << R"(Router::instance().toNamed(QStringLiteral("/Typo"), {});)"
                                     << QStringList{"/Typo"};
        QTest::newRow("ternary of literals")
            << R"(router.offAllNamed(t ? QStringLiteral("/A") : QStringLiteral("/B"));)" << QStringList{"/A", "/B"};
        QTest::newRow("qml literal") << R"(onClicked: Router.offNamed("/Typo"))" << QStringList{"/Typo"};
        QTest::newRow("c++ constant") << "return routes::cart;" << QStringList{"/Cart"};
        QTest::newRow("qml constant") << "Router.toNamed(RouteNames.home)" << QStringList{"/home"};
        QTest::newRow("the header's include") << R"(#include "core/router/RouteNames.h")" << QStringList{};
        QTest::newRow("unknown constant") << "Router.toNamed(RouteNames.hmoe)" << QStringList{"routes::hmoe"};
        QTest::newRow("crumb targets") << R"(targets: ["/A", { page: "/B" }])" << QStringList{"/A", "/B"};
        QTest::newRow("not a navigation") << R"(dataDir() + QStringLiteral("/image_cache");)" << QStringList{};
    }

    void scannerFindsRoutes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(routesUsedIn(text, constants()), found);
    }

    void colourScanFindsLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("hex") << R"(color: "#1D377F")" << true;
        QTest::newRow("hex with alpha") << R"(border.color: "#801D377F")" << true;
        QTest::newRow("named") << R"(labelColor: "white")" << true;
        QTest::newRow("named in a condition") << R"(color: ok ? Theme.text : "grey")" << true;
        QTest::newRow("computed") << "color: Qt.rgba(0, 0, 0, 0.5)" << true;
        QTest::newRow("transparent") << R"(property color borderColor: "transparent")" << false;
        QTest::newRow("theme name") << "tint: Theme.crumb" << false;
        QTest::newRow("not a colour") << R"(text: "#1")" << false;
    }

    void colourScanFindsLiterals()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(!colourLiterals(text).isEmpty(), found);
    }

    // Colours are named in Theme.qml; the other QML of the app uses the names.
    void coloursLiveInTheTheme()
    {
        const QStringList found =
            literalsIn({QStringLiteral("*.qml")}, colourLiterals, {QStringLiteral("core/Theme.qml")});
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void fontScanFindsLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("qml family") << R"(font.family: "Nunito")" << true;
        QTest::newRow("other family") << R"(font.family: "DejaVu Sans")" << true;
        QTest::newRow("property of a family") << R"(fontFamily: "Al-Jazeera")" << true;
        QTest::newRow("by a test") << R"(font.family: arabic ? "Al-Jazeera" : AppShell.latinFontFamily)" << true;
        QTest::newRow("fallback") << R"(font.family: view.font ?? "Arial")" << true;
        QTest::newRow("c++ literal") << R"(return QStringLiteral("Al-Jazeera");)" << true;
        QTest::newRow("in a comment") << R"(// "Nunito" for prices)" << true;
        QTest::newRow("shell names") << "font.family: arabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily"
                                     << false;
        QTest::newRow("a condition's text")
            << R"(font.family: kind === "amount" ? AppShell.latinFontFamily : f)" << false;
        QTest::newRow("by the text") << "font.family: AppShell.fontFor(title)" << false;
        QTest::newRow("the word in a text") << R"(text: "Nunito Sans is a font")" << false;
    }

    void fontScanFindsLiterals()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(!fontLiterals(text).isEmpty(), found);
    }

    // Font families are named in AppFonts only; QML reads them from AppShell.
    void fontsLiveInAppFonts()
    {
        const QStringList found = literalsIn(
            {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, fontLiterals,
            {QStringLiteral("core/widgets/shared/AppFonts.h"), QStringLiteral("core/widgets/shared/AppFonts.cpp")});
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // QML reads the same names as C++.
    void qmlSingletonHoldsEveryName()
    {
        const auto names = constants();
        QVERIFY(!names.isEmpty());
        const QMetaObject &mo = RouteNamesObject::staticMetaObject;
        QHash<QString, QString> exposed;
        RouteNamesObject object;
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            exposed.insert(QString::fromLatin1(mo.property(i).name()), mo.property(i).read(&object).toString());
        QCOMPARE(exposed, names);
    }

    // Every route the app opens is registered by a PEXA_ROUTES entry (or is on
    // the list of pages not built yet, which shrinks as features land).
    void everyUsedRouteIsRegistered()
    {
        const auto names = constants();
        QSet<QString> registered;
        for (const auto &r : RouteTable::instance().routes())
            registered.insert(r.name);

        QStringList unknown;
        int files = 0;
        QDirIterator it(kApp, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/core/router/RouteNames.h")))
                continue;
            ++files;
            for (const QString &route : routesUsedIn(readFile(path), names)) {
                if (!registered.contains(route) && !kNotBuiltYet.contains(route))
                    unknown << QDir(kApp).relativeFilePath(path) + QStringLiteral(": ") + route;
            }
        }
        QVERIFY(files > 20);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));

        QStringList landed;
        for (const QString &route : kNotBuiltYet) {
            if (registered.contains(route))
                landed << route;
        }
        QVERIFY2(landed.isEmpty(),
                 qPrintable(QStringLiteral("registered now, drop from the list: ") + landed.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestNameScan)
#include "tst_namescan.moc"
