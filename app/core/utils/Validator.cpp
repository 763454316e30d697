/*
 * Checks form fields one value at a time and returns either a null text or an error in the current
 * UI language. The checks keep no state between calls, and the language is asked for anew whenever
 * a message is built. Fixed messages come from pick(), while those that name a field are put
 * together around its label by required(). In checks with several rules the empty value is handled
 * first, so the later rules see only text that is there.
 */
#include "core/utils/Validator.h"

#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QRegularExpression>

namespace {
QString pick(const char *english, const char *arabic)
{
    return getLanguage() == QLatin1String("ar") ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

QString required(const QString &label)
{
    // The label stands inside the sentence in both languages, so the text is joined from parts
    // instead of going through pick().
    return getLanguage() == QLatin1String("ar") ? QString::fromUtf8("حقل ") + label + QString::fromUtf8(" مطلوب")
                                                : QStringLiteral("The ") + label + QStringLiteral(" field is required");
}

QString requiredValue(const QString &label, const QString &value)
{
    return value.isEmpty() ? required(label) : QString();
}

// Whole-text matches: "$" alone would also accept a trailing line break.
bool matchesWhole(const QString &pattern, const QString &value)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.match(value).hasMatch();
}
}

QString Validator::validateName(const QString &value)
{
    return value.isEmpty() ? pick("The Name field is required", "حقل الاسم مطلوب") : QString();
}

QString Validator::validateprice(const QString &value)
{
    return value.isEmpty() ? pick("The Price field is required", "حقل كلمة السعر مطلوب") : QString();
}

QString Validator::validateSpecialty(const QString &value)
{
    // The label is looked up on each call and so follows a language change; a key without a
    // translation would appear as the label itself.
    return requiredValue(translate(QStringLiteral("specialty")), value);
}

QString Validator::validateInstitute(const QString &value)
{
    return requiredValue(translate(QStringLiteral("Institute Name")), value);
}

QString Validator::validateNumberOfReplays(const QString &value)
{
    // This key is in neither table, so the key itself is the label.
    return requiredValue(translate(QStringLiteral("Number Of Replays")), value);
}

QString Validator::validateValue(const QString &label, const QString &value) { return requiredValue(label, value); }

QString Validator::validateValueSignUpForm(const QString &label, const QString &value)
{
    if (value.isEmpty())
        return required(label);
    // "ab" is refused and "abc" passes. The length counts UTF-16 units, blanks included.
    if (value.size() < 3) {
        return getLanguage() == QLatin1String("ar")
                   ? QString::fromUtf8("حقل ") + label + QString::fromUtf8(" لا يمكن أن يكون اقل من 3 حروف ")
                   : QStringLiteral("The ") + label + QStringLiteral("  cannot be less than 3 characters");
    }
    return {};
}

QString Validator::validatePhone(const QString &value, const QString &phoneCode)
{
    if (value.isEmpty())
        return pick("The Phone Number field is required", "حقل رقم الهاتف مطلوب");
    if (phoneCode == QLatin1String("+965") && value.size() != 8)
        return pick("Enter Valid Phone Number", "أدخل رقم هاتف صالح");
    return {};
}

QString Validator::validateEmail(const QString &value)
{
    if (value.isEmpty())
        return pick("The Email field is required", "حقل البريد الالكتروني مطلوب");
    // The dotted part may repeat zero times, so "a@b" passes. Each part of the domain starts and
    // ends with a letter or digit and holds at most 1 + 253 + 1 = 255 characters, so "a@-b.c" is
    // refused.
    static const QString pattern =
        QStringLiteral("[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?"
                       "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?)*");
    if (!matchesWhole(pattern, value))
        return pick("Enter Valid Email", "أدخل بريد إلكتروني صالح");
    return {};
}

QString Validator::validatePassword(const QString &value) { return validateLoginPassword(value, true); }

QString Validator::validateLoginPassword(const QString &value, bool checkEmpty)
{
    // With checkEmpty false an empty password counts as valid and must return here, because the
    // pattern below would refuse it.
    if (value.isEmpty())
        return checkEmpty ? pick("The Password field is required", "حقل كلمة السر مطلوب") : QString();
    // Both lookaheads start at the beginning of the text, so letter and digit may come in either
    // order: "abc123" and "123abc" pass, "abcdef" has no digit and "ab1" is too short. The dot
    // does not match a line feed, so a password containing one is refused.
    if (!matchesWhole(QStringLiteral("(?=.*?[a-zA-Z])(?=.*?[0-9]).{6,}"), value))
        return pick("Password should contain digit and at least 6 characters",
                    "يجب أن تحتوي كلمة المرور على  6 أحرف وأرقام على الأقل");
    return {};
}

QString Validator::validatePasswordConf(const QString &value, const QString &other)
{
    // Only equality is tested: two empty texts match, and an empty password is left for
    // validatePassword() to refuse.
    return value == other ? QString() : pick("The Password doesn`t match", "كلمة المرور غير متطابقة");
}
