#include "TestEnvironment.h"

#include "core/constatns/Constans.h"
#include "core/constatns/Enums.h"
#include "core/constatns/Name.h"
#include "core/utils/Language.h"

#include <QJsonDocument>
#include <QtTest>

class TestConstans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void nameReadsAndTranslates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("translated");
        QTest::newRow("number as digits, missing en") << QByteArray(R"({"ar":5})") << "fr" << "5" << "" << "5";
        QTest::newRow("english") << QByteArray(R"({"ar":"رياضيات","en":"Maths"})") << "en" << "رياضيات" << "Maths" << "Maths";
        QTest::newRow("no fallback to arabic") << QByteArray(R"({"ar":"رياضيات"})") << "en" << "رياضيات" << "" << "";
        QTest::newRow("null sides") << QByteArray(R"({"ar":null,"en":null})") << "ar" << "" << "" << "";
    }

    void nameReadsAndTranslates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, language);
        QFETCH(QString, ar);
        QFETCH(QString, en);
        QFETCH(QString, translated);
        const Name n = Name::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(n.ar.value_or("?"), ar);
        QCOMPARE(n.en.value_or("?"), en);
        QCOMPARE(n.translated(language), translated);
    }

    void absentSidesAreWrittenAsNull()
    {
        const Name empty;
        QCOMPARE(empty.toJson(), QJsonObject({{"ar", QJsonValue::Null}, {"en", QJsonValue::Null}}));
        QCOMPARE(empty.translated(QStringLiteral("ar")), QString());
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
        QCOMPARE(::isNameArabic(text), arabic);
    }

    void roundDouble_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half up") << 2.125 << 2.13;
        QTest::newRow("half away from zero") << -2.125 << -2.13;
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
        QVERIFY(LanguageStore::instance().setLang(QStringLiteral("en")));
        QCOMPARE(getFont(), QStringLiteral("Nunito"));
        QCOMPARE(getLetterSpacing(1.2), 1.2);
        QVERIFY(!isRightToLeft(getLanguage()));
        LanguageStore::instance().open(m_env->dataDir()); // read back from disk
        QCOMPARE(getLanguage(), QStringLiteral("en"));
    }

    void enumsHaveTheirTextForm()
    {
        QCOMPARE(Enums::text(FilterType::Packages), QStringLiteral("FilterType.Packages"));
        QCOMPARE(Enums::text(Levels::level2), QStringLiteral("Levels.level2"));
        QCOMPARE(Enums::text(ApiType::LoginWithOtp), QStringLiteral("ApiType.LoginWithOtp"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestConstans)
#include "tst_constans.moc"
