#include "TestEnvironment.h"

#include "PageHarness.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QSignalSpy>
#include <QtTest>

// The app-wide values QML reads from the shell and the translations: the
// window's width, the font faces and a bilingual name in the UI language.
class TestAppValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        m_page.reset();
        m_env.reset();
    }

    void widthFollowsTheWindow()
    {
        AppShell &shell = AppShell::instance();
        shell.setWindow(nullptr);
        QCOMPARE(shell.width(), 1280.0);
        QSignalSpy changed(&shell, &AppShell::widthChanged);
        {
            QWindow window;
            // A window without a size yet keeps the default.
            shell.setWindow(&window);
            QCOMPARE(shell.width(), 1280.0);
            window.resize(900, 600);
            QCOMPARE(shell.width(), 900.0);
            QCOMPARE(changed.count(), 1);
            window.resize(1000, 600);
            QCOMPARE(shell.width(), 1000.0);
            QCOMPARE(changed.count(), 2);
            // The height alone is no change of width.
            window.resize(1000, 700);
            QCOMPARE(changed.count(), 2);
        }
        // Gone with its window: the default again, and said so.
        QCOMPARE(shell.width(), 1280.0);
        QCOMPARE(changed.count(), 3);
    }

    // A page's sizes follow the window it is shown in.
    void pagesSizeByTheShellWidth()
    {
        QVERIFY(m_page.showQml(QStringLiteral("Sized.qml"), R"(import QtQuick
import Pexa
Item {
    readonly property real w: AppShell.width
    width: w / 2
    height: 100
})",
                               QSize(1200, 700)));
        QCOMPARE(m_page.root()->width(), 1200.0);
        QCOMPARE(m_page.root()->property("w").toReal(), 1200.0);
        m_page.view()->resize(800, 700);
        QTRY_COMPARE(m_page.root()->property("w").toReal(), 800.0);
    }

    void namesInTheUiLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString both = QStringLiteral(R"({ ar: "عربي", en: "English" })");
        QTest::newRow("english") << "en" << both << "English";
        QTest::newRow("arabic") << "ar" << both << QString::fromUtf8("عربي");
        QTest::newRow("another code shows arabic") << "fr" << both << QString::fromUtf8("عربي");
        // Never the other side: an empty or missing text shows as empty.
        QTest::newRow("english missing") << "en"
                                         << R"({ ar: "عربي" })"
                                         << "";
        QTest::newRow("english null") << "en"
                                      << R"({ ar: "عربي", en: null })"
                                      << "";
        QTest::newRow("arabic empty") << "ar"
                                      << R"({ ar: "", en: "English" })"
                                      << "";
        QTest::newRow("a number") << "ar"
                                  << "{ ar: 5 }"
                                  << "5";
        QTest::newRow("not a text") << "en"
                                    << "{ en: { x: 1 } }"
                                    << "";
        QTest::newRow("no name") << "en"
                                 << "undefined"
                                 << "";
        QTest::newRow("null") << "ar"
                              << "null"
                              << "";
    }

    // Through QML, as the pages call it with the maps of their records.
    void namesInTheUiLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        LanguageStore::instance().setLang(language);
        const QString qml = QStringLiteral("import QtQuick\nimport Pexa\nItem { readonly property string shown: "
                                           "Translation.name(%1) }")
                                .arg(name);
        QVERIFY(m_page.showQml(QStringLiteral("Names.qml"), qml.toUtf8()));
        QCOMPARE(m_page.root()->property("shown").toString(), shown);
    }

    void fontFaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("latin") << "Physics 101" << false;
        QTest::newRow("arabic") << QString::fromUtf8("فيزياء") << true;
        // One Arabic letter among Latin ones sets the whole text in the Arabic face.
        QTest::newRow("one arabic letter") << QString::fromUtf8("Physics ف") << true;
        QTest::newRow("empty") << "" << false;
    }

    void fontFaces()
    {
        QFETCH(QString, text);
        QFETCH(bool, arabic);
        const AppShell &shell = AppShell::instance();
        QVERIFY(shell.arabicFontFamily() != shell.latinFontFamily());
        QCOMPARE(shell.fontFor(text), arabic ? shell.arabicFontFamily() : shell.latinFontFamily());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
};

QTEST_MAIN(TestAppValues)
#include "tst_appvalues.moc"
