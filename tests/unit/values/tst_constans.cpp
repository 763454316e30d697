/*
 * Checks the shared values object and the language helpers beside it: names, rounding, Arabic
 * detection, sizes by screen width, and the state that pages share through Constans::instance().
 * The first tests are table driven, with a _data method feeding the method of the same name. The
 * later ones work on the single Constans object, which outlives a test, so those that change its
 * state call reset() to leave nothing for the next one. Signal counts are taken with QSignalSpy
 * around exact sequences of setters, so the order of calls inside a test matters.
 */
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/values/Name.h"
#include "core/utils/Language.h"
#include "models/HomeModels.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QtTest>

// Needed for the Name column of nameTranslates_data(): QtTest can hold a custom type in a table
// only once it is a metatype.
Q_DECLARE_METATYPE(Name)

class TestConstans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each row as well as before each plain test, so a language stored by
    // one run is not meant to reach the next.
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
        // With std::nullopt on the English side the result is empty, although Arabic text exists.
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
        // Without :: the name would resolve to this slot and the call would not compile.
        QCOMPARE(::isNameArabic(text), arabic);
    }

    void roundDouble_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        // 2.125 has an exact binary form, so it lies precisely between 2.12 and 2.13 and shows
        // which way a half goes.
        QTest::newRow("half up") << 2.125 << 2.13;
        QTest::newRow("half away from zero") << -2.125 << -2.13;
        // 1.005 is held as a little less than 1.005, so the nearest two-decimal value is 1.00 and
        // not 1.01.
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
        // Arabic letters join up, so the requested 1.2 is dropped to 0 for Arabic and passed
        // through for English below.
        QCOMPARE(getLetterSpacing(1.2), 0.0);
        QVERIFY(isRightToLeft(getLanguage()));
        QVERIFY(LanguageStore::instance().setLang(QStringLiteral("en")));
        QCOMPARE(getFont(), QStringLiteral("Nunito"));
        QCOMPARE(getLetterSpacing(1.2), 1.2);
        QVERIFY(!isRightToLeft(getLanguage()));
        LanguageStore::instance().open(m_env->dataDir()); // read back from disk
        QCOMPARE(getLanguage(), QStringLiteral("en"));
    }

    void arabicCharactersMatchTheStartOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("arabic word") << QString::fromUtf8("رياضيات") << true;
        QTest::newRow("arabic then latin") << QString::fromUtf8("رياضياتMath") << true;
        QTest::newRow("latin then arabic") << QString::fromUtf8("Mathب") << false;
        QTest::newRow("empty") << "" << false;
        // The four rows from here pin both ends of the range: U+0621 and U+064A match, while their
        // outer neighbours U+0620 and U+064B do not.
        QTest::newRow("first of the range") << QString(QChar(0x0621)) << true;
        QTest::newRow("last of the range") << QString(QChar(0x064A)) << true;
        QTest::newRow("below the range") << QString(QChar(0x0620)) << false;
        QTest::newRow("diacritic above the range") << QString(QChar(0x064B)) << false;
        QTest::newRow("persian letter") << QString(QChar(0x067E)) << false;
    }

    // The same pattern in C++ and in a page's RegExp.
    void arabicCharactersMatchTheStartOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(Constans::arabicPattern().match(text).hasMatch(), matches);
        // The pattern goes in as a plain string property and is compiled by RegExp there, so it
        // must mean the same to both regex engines.
        QJSEngine js;
        js.globalObject().setProperty(QStringLiteral("pattern"), Constans::arabicCharacters());
        js.globalObject().setProperty(QStringLiteral("text"), text);
        const QJSValue result = js.evaluate(QStringLiteral("new RegExp(pattern).test(text)"));
        // A script error comes back as an error object, which converts to true, so it has to be
        // ruled out before toBool() is compared.
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toBool(), matches);
    }

    void sizesUseTheDivisorOfTheScreenClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("large");
        QTest::addColumn<double>("small");
        QTest::addColumn<bool>("isLarge");
        QTest::addColumn<double>("size");
        // The limit itself belongs to the small class, so 500 is divided by the small divisor: 500
        // / 20 = 25. One more, 501, uses the large one: 501 / 25 = 20.04.
        QTest::newRow("500 is small") << 500.0 << 25.0 << 20.0 << false << 25.0;
        QTest::newRow("501 is large") << 501.0 << 25.0 << 20.0 << true << 20.04;
        // A fraction over the limit is already large. Cutting the width to a whole number first
        // would give 500 and pick the small divisor, 41.4.
        QTest::newRow("just over the limit") << 500.5 << 83.4 << 41.4 << true << 500.5 / 83.4;
        QTest::newRow("phone width") << 414.0 << 83.4 << 41.4 << false << 10.0;
        QTest::newRow("window width") << 1280.0 << 34.0 << 23.0 << true << 1280.0 / 34.0;
        // A divisor of 0 must give 0 and not the infinity that a floating-point division would
        // produce.
        QTest::newRow("no divisor gives no size") << 1280.0 << 0.0 << 20.0 << true << 0.0;
    }

    void sizesUseTheDivisorOfTheScreenClass()
    {
        QFETCH(double, width);
        QFETCH(double, large);
        QFETCH(double, small);
        QFETCH(bool, isLarge);
        QFETCH(double, size);
        QCOMPARE(Constans::isLargeWidth(width), isLarge);
        QCOMPARE(Constans::bySize(width, large, small), size);
    }

    // The main view's size is taken once and not refreshed (no window here).
    void appSizeIsTakenOnce()
    {
        auto &c = Constans::instance();
        c.reset();
        // With no window the size is 1280 by 768. Once taken, it stays: the 800 by 600 set next
        // changes neither w() nor h().
        QCOMPARE(c.appSize(), QSizeF(1280, 768));
        c.setWindowSize(QSize(800, 600));
        QCOMPARE(c.w(), 1280.0);
        QCOMPARE(c.h(), 768.0);
        c.reset();
    }

    void pickedAddOnsReachPagesAsRecordMaps()
    {
        auto &c = Constans::instance();
        c.reset();
        // The spy is created after reset(), so a change signal from clearing leftovers is not
        // counted.
        QSignalSpy changed(&c, &Constans::addonsListAddToCartChanged);
        c.setAddonsListAddToCart({}); // empty stays empty: no change
        QCOMPARE(changed.count(), 0);
        models::home::AddOn attendance;
        // This add-on has id 0 and is told apart by its course id, so the map has to carry
        // course_id as well as id.
        attendance.id = 0;
        attendance.courseId = 41;
        models::home::AddOn service;
        service.id = 7;
        c.setAddonsListAddToCart({attendance, service});
        QCOMPARE(changed.count(), 1);
        // Reading through the property system takes the path a page takes: records arrive as a
        // list of maps with keys such as course_id, not as AddOn values.
        const QVariantList maps = c.property("addonsListAddToCart").toList();
        QCOMPARE(maps.size(), 2);
        QCOMPARE(maps.at(0).toMap().value(QStringLiteral("course_id")).toLongLong(), 41);
        QCOMPARE(maps.at(1).toMap().value(QStringLiteral("id")).toLongLong(), 7);
        c.reset();
        QVERIFY(c.addonsListAddToCart().isEmpty());
        // Clearing a filled list is a change too, so reset() adds the second signal.
        QCOMPARE(changed.count(), 2);
    }

    void animationLoadersKeepOneInput()
    {
        auto &c = Constans::instance();
        c.reset();
        QVERIFY(!c.cartAnimationInput()); // none before the root view loads them
        c.getAriveCart();
        AnimationInput *input = c.cartAnimationInput();
        QVERIFY(input);
        QCOMPARE(input->name(), QStringLiteral("Pressed"));
        QVERIFY(!input->value());
        // Flipping to true marks this input. If the second getAriveCart() made a new one or set it
        // back, the pointer or the value below would differ.
        input->flip();
        c.getAriveCart(); // the cards keep flipping the same input
        QCOMPARE(c.cartAnimationInput(), input);
        QVERIFY(input->value());

        c.getAriveFav();
        QVERIFY(c.favouriteOnArtboard().isValid());
        QVERIFY(c.favouriteOffArtboard().isValid());
        // On and off need separate artboards, since sharing one would make both states show the
        // same picture.
        QVERIFY(c.favouriteOnArtboard() != c.favouriteOffArtboard());
        c.reset();
    }

    // The lecture tab chosen last has one value under both its names.
    void lectureTabIsOneValue()
    {
        auto &c = constans();
        QSignalSpy tab(&c, &Constans::lectureTabIndexChanged);
        c.setLectureTabIndex(2);
        QCOMPARE(c.quizzPage(), 2);
        c.setQuizzPage(1);
        QCOMPARE(c.lectureTabIndex(), 1);
        // Setting 2 under one name and 1 under the other gives two changes of one value, both
        // reported by the same signal. The count is read before reset() changes the value again.
        QCOMPARE(tab.count(), 2);
        c.reset();
        QCOMPARE(c.lectureTabIndex(), 0);
    }

    void pausingTheVideoIsSafeWithoutAPlayer()
    {
        QSignalSpy asked(&Constans::instance(), &Constans::pauseVideoRequested);
        // The call just emits a request, so it works with nobody listening and the spy sees it
        // once.
        Constans::instance().pauseVimeoVideo();
        QCOMPARE(asked.count(), 1);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestConstans)
#include "tst_constans.moc"
