/*
 * Pins the translation tables and the code that picks from them. The first tests read the tables
 * directly: which keys must be there, and what lookup() returns for a key and a language.
 * usedKeysExist() scans the application's sources, so that a literal key without an English entry
 * fails here. The last ones go through the controller and check that a language change reaches the
 * store, the shell's direction and font, and the languageChanged signal together. The tests that
 * expect no stored language depend on the new environment made by init().
 */
#include "Await.h"
#include "TestEnvironment.h"

#include "core/controllers/AppController.h"
#include "core/values/Constans.h"
#include "core/entry/AppShell.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
void setLanguage(const QString &code) { LanguageStore::instance().setLang(code); }
}

class TestTranslation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, so a language stored by one row is not
    // seen by the next.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Properties of the tables rather than their sizes, so that adding a key needs no test change.
    void tablesHoldEveryKey()
    {
        const auto &tables = Translation::instance().keys();
        QCOMPARE(tables.size(), 2);
        const auto &en = tables.value("en");
        const auto &ar = tables.value("ar");
        QVERIFY(!en.isEmpty());
        QVERIFY(!ar.isEmpty());
        // Only this direction is required. The English table may hold keys without an Arabic
        // entry, such as "cancel", for which lookup() shows the key.
        for (auto it = ar.cbegin(); it != ar.cend(); ++it)
            QVERIFY2(en.contains(it.key()), qPrintable("only in the Arabic table: \"" + it.key() + '"'));
        // Shown as nothing on purpose (the lookup test pins it).
        const QStringList meantEmpty{QStringLiteral("items")};
        // The list holds pointers, so neither table is copied for the loop.
        for (const auto *table : {&en, &ar})
            for (auto it = table->cbegin(); it != table->cend(); ++it) {
                // Only a key made of blanks alone is refused. A blank at either end is part of the
                // key, as in " coins" or "Total Coins ".
                QVERIFY2(!it.key().trimmed().isEmpty(), "a blank key");
                if (!meantEmpty.contains(it.key()))
                    QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable("no text for \"" + it.key() + '"'));
            }
    }

    // Keys the Arabic table must lack, and keys it must hold.
    void arabicTableMembership_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inArabic");
        // Keys are matched to the letter: "cancel" must be absent while "Cancel" is present, so
        // folding the case of the table's keys would break a row.
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("KD") << "KD" << false;
        QTest::newRow("Total coins : ") << "Total coins : " << false;
        QTest::newRow("Total Coins with blank") << "Total Coins " << false;
        QTest::newRow("Cancel") << "Cancel" << true;
        QTest::newRow("check your internet connection") << "check your internet connection" << true;
        QTest::newRow("leading blank") << " coins" << true;
    }

    void arabicTableMembership()
    {
        QFETCH(QString, key);
        QFETCH(bool, inArabic);
        QCOMPARE(Translation::instance().keys().value("ar").contains(key), inArabic);
        // The key of every row must be in the English table, whatever the Arabic one holds.
        QVERIFY(Translation::instance().keys().value("en").contains(key));
    }

    // The rows fix the lookup rule: the key's text in the given language, the key itself where
    // there is none, and the Arabic table for a language such as "fr". Texts come back unchanged,
    // with their blanks at either end.
    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("different english text") << "specialty"
                                                << "en"
                                                << "Major";
        QTest::newRow("arabic of a given row") << "specialty"
                                               << "ar" << QString::fromUtf8("التخصص");
        // The English table holds this key as well, as arabicTableMembership() requires; its
        // English text reads the same as the key.
        QTest::newRow("only in the arabic table, english") << "check your internet connection"
                                                           << "en"
                                                           << "check your internet connection";
        QTest::newRow("only in the arabic table, arabic") << "check your internet connection"
                                                          << "ar" << QString::fromUtf8("تحقق من اتصالك بالإنترنت");
        QTest::newRow("no arabic text shows the key") << "cancel"
                                                      << "ar"
                                                      << "cancel";
        QTest::newRow("missing in both, en") << "Services des"
                                             << "en"
                                             << "Services des";
        QTest::newRow("missing in both, ar") << "Number Of Replays"
                                             << "ar"
                                             << "Number Of Replays";
        // One letter decides: with "of" the key has an entry and gives "Number of Attempts", while
        // with "Of" it has none and comes back itself.
        QTest::newRow("case matters") << "Number of Replays"
                                      << "en"
                                      << "Number of Attempts";
        QTest::newRow("trailing blank kept") << "Exit"
                                             << "ar" << QString::fromUtf8("الخروج ");
        QTest::newRow("leading blank kept") << "UpdateApplicationNow"
                                            << "ar" << QString::fromUtf8(" حدث التطبيق الآن");
        QTest::newRow("blank inside the key") << "Total Coins "
                                              << "en"
                                              << "Total Coins ";
        QTest::newRow("key with a line break") << "Looks like you haven’t added \nanything to your cart yet"
                                               << "en"
                                               << "Looks like you haven’t added \nanything to your cart yet";
        // An entry without text is still an entry: the result is nothing, where a missing key
        // would give back "items".
        QTest::newRow("empty english text") << "items"
                                            << "en"
                                            << "";
        QTest::newRow("double blank kept")
            << "Your account has been used by another user or deleted, Please contact with the administration"
            << "en"
            << "Your account has been used on another device,  please try logging in again or contact the "
               "administrator";
        QTest::newRow("inner quotes") << "goldenHelpInfoAttendNewLine"
                                      << "en"
                                      << "Do not select this service, if you would like to attend all other lectures "
                                         "and Quiz + GCA reviews, instead choose the \"atthendance\" service.";
        QTest::newRow("app bar home, ar") << "Home"
                                          << "ar" << QString::fromUtf8("الرئيسية");
        QTest::newRow("app bar menu, ar") << "Menu"
                                          << "ar" << QString::fromUtf8("القائمة");
        QTest::newRow("app bar menu, en") << "Menu"
                                          << "en"
                                          << "Menu";
        QTest::newRow("other language falls back to arabic") << "Skip"
                                                             << "fr" << QString::fromUtf8("تخطي");
    }

    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(Translation::instance().lookup(key, language), text);
    }

    void translateFollowsTheStoredLanguage()
    {
        QCOMPARE(translate(QStringLiteral("Yes")), QString::fromUtf8("نعم")); // no "lang": Arabic
        setLanguage("en");
        QCOMPARE(translate(QStringLiteral("Yes")), QStringLiteral("Yes"));
        // The English text of "Yes" equals its key, so that line would also pass if the key were
        // merely echoed. "Answer" giving "Option" shows that the English table is read.
        QCOMPARE(Translation::instance().t(QStringLiteral("Answer")), QStringLiteral("Option"));
    }

    // Every key that app/ looks up exists in the English table.
    void usedKeysExist()
    {
        // Matches a call whose argument is a literal, bare or in QStringLiteral(), and captures
        // the literal's body: translate(QStringLiteral("Yes")) gives Yes. The inner group takes a
        // backslash together with the character after it, so an escaped quote does not end the
        // key. A key passed in a variable is not matched and so not checked.
        static const QRegularExpression use(
            QStringLiteral("(?:Translation\\.t|translate)\\(\\s*(?:QStringLiteral\\()?\"((?:[^\"\\\\]|\\\\.)*)\""));
        // Looked up on purpose although neither table has them.
        const QStringList absent{QStringLiteral("Number Of Replays")};
        const auto &en = Translation::instance().keys().value("en");
        int seen = 0;
        // The sources are read at run time, so the test needs the source tree that PEXA_SOURCE_DIR
        // names and not just the built program.
        QDirIterator it(QStringLiteral(PEXA_SOURCE_DIR "/app"), {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = use.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                // On the first line of a file lastIndexOf() gives -1, and adding 1 makes the start
                // 0. Only the text before the match is searched for //, so a comment after the
                // call does not exclude it.
                const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), match.capturedStart()) + 1;
                if (text.mid(lineStart, match.capturedStart() - lineStart).contains(QLatin1String("//")))
                    continue; // a comment
                QString key = match.captured(1);
                // The match holds the source spelling, where a line break is a backslash and an n,
                // but the table key holds the real character. Both escapes are undone before
                // comparing; others stay as written.
                key.replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\\""), QLatin1String("\""));
                ++seen;
                if (!absent.contains(key))
                    QVERIFY2(en.contains(key), qPrintable(f.fileName() + ": \"" + key + "\" is in no table"));
            }
        }
        // Without a single match the loop would pass having checked nothing, for example with a
        // wrong directory or a pattern that no longer fits the calls.
        QVERIFY(seen > 0);
    }

    void changeLanguageTo_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("font");
        QTest::newRow("en") << "en" << false << "Nunito";
        QTest::newRow("ar") << "ar" << true << "Al-Jazeera";
    }

    void changeLanguageTo()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, font);
        auto *app = ControllerRegistry::instance().put(new AppController);
        // The spy must exist before the change, as it records only signals sent after its
        // creation.
        QSignalSpy rebuilt(&AppShell::instance(), &AppShell::languageChanged);
        // The :: is needed: inside the class the plain name means this test slot, which hides the
        // free function.
        PEXA_AWAIT(::changeLanguageTo(code));
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(app->appLocale(), code);
        QCOMPARE(getLanguage(), code);
        QCOMPARE(AppShell::instance().rightToLeft(), rightToLeft);
        QCOMPARE(AppShell::instance().fontFamily(), font);
        // Written to disk: a fresh read of the store sees it.
        LanguageStore::instance().open(m_env->dataDir());
        QCOMPARE(LanguageStore::instance().lang(), code);
    }

    void startsInArabicWithoutStoredLanguage()
    {
        auto *app = ControllerRegistry::instance().put(new AppController);
        PEXA_AWAIT(app->detectLanguageLocale());
        QCOMPARE(app->appLocale(), QStringLiteral("ar"));
        // Index 1 is Arabic, the second entry of languageNames().
        QCOMPARE(app->languageIndex(), 1);
        QVERIFY(AppShell::instance().rightToLeft());
    }

    void pressLangButton_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("english") << QStringList{"English"} << "en" << 0 << 1;
        QTest::newRow("english then arabic") << QStringList{"English", QString::fromUtf8("العربية")} << "ar" << 1 << 2;
        // The language in use picked again still rewrites and rebuilds.
        QTest::newRow("arabic twice") << QStringList{QString::fromUtf8("العربية"), QString::fromUtf8("العربية")} << "ar"
                                      << 1 << 2;
    }

    void pressLangButton()
    {
        QFETCH(QStringList, picks);
        QFETCH(QString, lang);
        QFETCH(int, index);
        QFETCH(int, rebuilds);
        auto *app = ControllerRegistry::instance().put(new AppController);
        QCOMPARE(app->languageNames(), QStringList({"English", QString::fromUtf8("العربية")}));
        QSignalSpy rebuilt(&AppShell::instance(), &AppShell::languageChanged);
        // Each pick is awaited before the next one starts, so the changes run in order. The
        // argument is a name from languageNames(), not a language code.
        for (const QString &p : picks)
            PEXA_AWAIT(app->onPressLangButton(p));
        QCOMPARE(rebuilt.count(), rebuilds);
        QCOMPARE(LanguageStore::instance().lang(), lang);
        QCOMPARE(app->languageIndex(), index);
        QCOMPARE(app->appLocale(), lang);
        QCOMPARE(AppShell::instance().rightToLeft(), lang == QLatin1String("ar"));
        QCOMPARE(getFont(), lang == QLatin1String("ar") ? QStringLiteral("Al-Jazeera") : QStringLiteral("Nunito"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// A QCoreApplication is enough here: the shell's font and direction are checked as values, without
// a window.
QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
