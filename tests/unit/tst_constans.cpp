/*
 * Checks the language helpers: picking one side of a two-language name, detecting Arabic letters,
 * rounding to two decimals, and the font, letter spacing and direction that follow the stored
 * language. A method ending in _data fills a table, and QtTest runs the method of the same name
 * once per row. init() and cleanup() give each run its own TestEnvironment.
 */
#include "TestEnvironment.h"

#include "core/constatns/Constans.h"
#include "core/constatns/Name.h"
#include "core/utils/Language.h"

#include <QJsonDocument>
#include <QtTest>

// QtTest stores table cells by metatype, so Name has to be declared as one before
// addColumn<Name>() and QFETCH can carry it.
Q_DECLARE_METATYPE(Name)

class TestConstans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void nameTranslates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Name>("name");
        QTest::addColumn<QString>("translated");
        const Name both{QStringLiteral("رياضيات"), QStringLiteral("Maths")};
        QTest::newRow("english") << "en" << both << "Maths";
        QTest::newRow("arabic") << "ar" << both << "رياضيات";
        QTest::newRow("any other language reads arabic") << "fr" << both << "رياضيات";
        // The Arabic side is present here, yet English still gives an empty string.
        QTest::newRow("no fallback to arabic") << "en" << Name{QStringLiteral("رياضيات"), std::nullopt} << "";
        QTest::newRow("absent sides") << "ar" << Name{} << "";
    }

    void nameTranslates()
    {
        QFETCH(QString, language);
        QFETCH(Name, name);
        QFETCH(QString, translated);
        QCOMPARE(name.translated(language), translated);
    }

    void isNameArabic_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("latin then one arabic letter") << QString::fromUtf8("Mathب") << true;
        QTest::newRow("latin") << "Math" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("persian letters above the range") << QString::fromUtf8("\u067E\u0686\u06AF") << false;
    }

    void isNameArabic()
    {
        QFETCH(QString, text);
        QFETCH(bool, arabic);
        // The leading :: reaches the free function; the plain name would find this slot, which
        // takes no argument.
        QCOMPARE(::isNameArabic(text), arabic);
    }

    void roundDouble_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half up") << 2.125 << 2.13;
        QTest::newRow("half away from zero") << -2.125 << -2.13;
        // The double nearest to 1.005 is slightly smaller than 1.005, so it rounds down, whereas
        // 2.125 is exact in binary and is a true half.
        QTest::newRow("binary below the half") << 1.005 << 1.0;
    }

    void roundDouble()
    {
        QFETCH(double, x);
        QFETCH(double, rounded);
        QCOMPARE(::roundDouble(x), rounded);
    }

    void fontsAndDirectionFollowTheLanguage()
    {
        QCOMPARE(getLanguage(), QStringLiteral("ar")); // nothing stored
        QCOMPARE(getFont(), QStringLiteral("Al-Jazeera"));
        QCOMPARE(getLetterSpacing(1.2), 0.0);
        QVERIFY(isRightToLeft(getLanguage()));
        // The getters below take no language argument, so they must pick up the new one from the
        // store.
        QVERIFY(LanguageStore::instance().setLang(QStringLiteral("en")));
        QCOMPARE(getFont(), QStringLiteral("Nunito"));
        QCOMPARE(getLetterSpacing(1.2), 1.2);
        QVERIFY(!isRightToLeft(getLanguage()));
        LanguageStore::instance().open(m_env->dataDir()); // read back from disk
        QCOMPARE(getLanguage(), QStringLiteral("en"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestConstans)
#include "tst_constans.moc"
