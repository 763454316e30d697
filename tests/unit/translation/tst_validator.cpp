/*
 * Runs the input checks of Validator in both languages and compares the exact messages. Each row
 * holds a stored call and the text expected in English and in Arabic; checks() sets the language,
 * makes the call and compares, twice per row. The validators take no language argument and follow
 * LanguageStore, so the language has to be set before the call. otherLanguageCode() covers a code
 * that is neither of the two.
 */
#include "TestEnvironment.h"

#include "core/utils/Language.h"
#include "core/utils/Validator.h"

#include <QtTest>
#include <functional>

using Check = std::function<QString()>;
// A row keeps the call itself and not its result, because the message depends on the language at
// the time of the call and checks() makes it once per language. The declaration lets the type
// serve as a data column.
Q_DECLARE_METATYPE(Check)

class TestValidator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // A null expected text means valid.
    void checks_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        const auto ar = [](const char *s) { return QString::fromUtf8(s); };
        const QString valid;

        QTest::newRow("phone empty") << Check([] { return Validator::validatePhone("", "+965"); })
                                     << "The Phone Number field is required" << ar("حقل رقم الهاتف مطلوب");
        // For "+965" the length is what counts: 8 characters pass, even letters, while 7 and 9 do
        // not.
        QTest::newRow("phone +965, 8 letters")
            << Check([] { return Validator::validatePhone("abcdefgh", "+965"); }) << valid << valid;
        QTest::newRow("phone +965, 7") << Check([] { return Validator::validatePhone("1234567", "+965"); })
                                       << "Enter Valid Phone Number" << ar("أدخل رقم هاتف صالح");
        QTest::newRow("phone +965, 9") << Check([] { return Validator::validatePhone("123456789", "+965"); })
                                       << "Enter Valid Phone Number" << ar("أدخل رقم هاتف صالح");
        QTest::newRow("phone other code, 1 char")
            << Check([] { return Validator::validatePhone("1", "+20"); }) << valid << valid;
        // Without the plus sign the code is not the "+965" that asks for 8 characters, so a single
        // one is enough.
        QTest::newRow("phone code must be exact")
            << Check([] { return Validator::validatePhone("1", "965"); }) << valid << valid;

        QTest::newRow("password empty") << Check([] { return Validator::validatePassword(""); })
                                        << "The Password field is required" << ar("حقل كلمة السر مطلوب");
        // One message serves for all weak passwords. The rows ask for at least 6 characters with
        // both a Latin letter and a digit among them.
        const QString weakEn = "Password should contain digit and at least 6 characters";
        const QString weakAr = ar("يجب أن تحتوي كلمة المرور على  6 أحرف وأرقام على الأقل");
        QTest::newRow("password letters only")
            << Check([] { return Validator::validatePassword("abcdef"); }) << weakEn << weakAr;
        QTest::newRow("password digits only")
            << Check([] { return Validator::validatePassword("123456"); }) << weakEn << weakAr;
        QTest::newRow("password 5 chars")
            << Check([] { return Validator::validatePassword("ab123"); }) << weakEn << weakAr;
        QTest::newRow("password arabic letters")
            << Check([] { return Validator::validatePassword(QString::fromUtf8("ابتث123")); }) << weakEn << weakAr;
        // "abc12" and the line break make 6 characters, so the length alone would pass. A pattern
        // ending in $ would also match just before a final line break, which must not happen here.
        QTest::newRow("password trailing line break")
            << Check([] { return Validator::validatePassword("abc12\n"); }) << weakEn << weakAr;
        QTest::newRow("password ok") << Check([] { return Validator::validatePassword("abc123"); }) << valid << valid;
        // The flag lifts only the check for an empty password. It is on when left out, and a
        // password that is given has to be strong either way.
        QTest::newRow("login password empty allowed")
            << Check([] { return Validator::validateLoginPassword("", false); }) << valid << valid;
        QTest::newRow("login password empty checked") << Check([] { return Validator::validateLoginPassword(""); })
                                                      << "The Password field is required" << ar("حقل كلمة السر مطلوب");
        QTest::newRow("login password still checked")
            << Check([] { return Validator::validateLoginPassword("abc", false); }) << weakEn << weakAr;

        QTest::newRow("confirmation equal")
            << Check([] { return Validator::validatePasswordConf("abc123", "abc123"); }) << valid << valid;
        QTest::newRow("confirmation case differs")
            << Check([] { return Validator::validatePasswordConf("abc123", "Abc123"); }) << "The Password doesn`t match"
            << ar("كلمة المرور غير متطابقة");

        QTest::newRow("email empty") << Check([] { return Validator::validateEmail(""); })
                                     << "The Email field is required" << ar("حقل البريد الالكتروني مطلوب");
        // The domain needs no dot, and dots and a plus sign are allowed before the @.
        QTest::newRow("email single label domain")
            << Check([] { return Validator::validateEmail("a.b+c@localhost"); }) << valid << valid;
        QTest::newRow("email dotted") << Check([] { return Validator::validateEmail("x@mail.example.com"); }) << valid
                                      << valid;
        // A domain must not begin with a hyphen.
        QTest::newRow("email hyphen domain") << Check([] { return Validator::validateEmail("a@-x.com"); })
                                             << "Enter Valid Email" << ar("أدخل بريد إلكتروني صالح");
        QTest::newRow("email blank in local part") << Check([] { return Validator::validateEmail("a b@x.com"); })
                                                   << "Enter Valid Email" << ar("أدخل بريد إلكتروني صالح");
        // As with the password, a final line break must not slip past the end of the check.
        QTest::newRow("email trailing line break") << Check([] { return Validator::validateEmail("a@x.com\n"); })
                                                   << "Enter Valid Email" << ar("أدخل بريد إلكتروني صالح");

        QTest::newRow("name empty") << Check([] { return Validator::validateName(""); }) << "The Name field is required"
                                    << ar("حقل الاسم مطلوب");
        // Blanks are not trimmed, so two of them count as a name.
        QTest::newRow("name blanks are a value")
            << Check([] { return Validator::validateName("  "); }) << valid << valid;
        QTest::newRow("price empty") << Check([] { return Validator::validateprice(""); })
                                     << "The Price field is required" << ar("حقل كلمة السعر مطلوب");
        // The label is translated before it goes into the sentence: the key "specialty" reads
        // "Major" in English.
        QTest::newRow("specialty label translated") << Check([] { return Validator::validateSpecialty(""); })
                                                    << "The Major field is required" << ar("حقل التخصص مطلوب");
        QTest::newRow("institute label translated")
            << Check([] { return Validator::validateInstitute(""); }) << "The Institute Name field is required"
            << ar("حقل اسم المؤسسة مطلوب");
        // Neither table has "Number Of Replays", so the lookup gives back the key and the Arabic
        // sentence shows it in English.
        QTest::newRow("replays label is the key")
            << Check([] { return Validator::validateNumberOfReplays(""); }) << "The Number Of Replays field is required"
            << ar("حقل Number Of Replays مطلوب");
        // The caller's label stands in the Arabic sentence just as it was given.
        QTest::newRow("value with label") << Check([] { return Validator::validateValue("Title", ""); })
                                          << "The Title field is required" << ar("حقل Title مطلوب");
        QTest::newRow("value given") << Check([] { return Validator::validateValue("Title", "x"); }) << valid << valid;

        QTest::newRow("sign-up empty") << Check([] { return Validator::validateValueSignUpForm("First Name", ""); })
                                       << "The First Name field is required" << ar("حقل First Name مطلوب");
        // "Al" has 2 characters, one below the minimum, and "Ali" just meets it. The two blanks
        // before "cannot" and the blank that ends the Arabic text are part of the expected
        // messages.
        QTest::newRow("sign-up 2 chars") << Check([] { return Validator::validateValueSignUpForm("First Name", "Al"); })
                                         << "The First Name  cannot be less than 3 characters"
                                         << ar("حقل First Name لا يمكن أن يكون اقل من 3 حروف ");
        QTest::newRow("sign-up 3 chars") << Check([] {
            return Validator::validateValueSignUpForm("First Name", "Ali");
        }) << valid << valid;
    }

    void checks()
    {
        QFETCH(Check, check);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        const QList<QPair<QString, QString>> languages{{"en", english}, {"ar", arabic}};
        for (const auto &[code, expected] : languages) {
            LanguageStore::instance().setLang(code);
            const QString got = check();
            QVERIFY2(got == expected, qPrintable(code + ": " + got));
            // QString treats a null and an empty string as equal, so the comparison above would
            // take an empty message for "valid"; this line tells them apart.
            QCOMPARE(got.isNull(), expected.isNull());
        }
    }

    // Any code other than "ar" gets the English texts; a label still follows
    // the lookup rule, which falls back to the Arabic table.
    void otherLanguageCode()
    {
        LanguageStore::instance().setLang("fr");
        // Each input in this test fails its check, since a valid one would return no text to tell
        // the language by.
        QCOMPARE(Validator::validatePhone("1", "+965"), QStringLiteral("Enter Valid Phone Number"));
        QCOMPARE(Validator::validatePasswordConf("a", "b"), QStringLiteral("The Password doesn`t match"));
        QCOMPARE(Validator::validateSpecialty(""), QString::fromUtf8("The التخصص field is required"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestValidator)
#include "tst_validator.moc"
