#pragma once

#include <QString>
#include <optional>

// The course form's rules over what the teacher typed, without state of their own.
namespace courseform {
// A money field's text as a number: digits with at most one point and a digit
// somewhere ("5", "0.0", ".5", "5."); nothing for "", "." or "1.2.3".
std::optional<double> amount(const QString &text);

// What a change of the price text does to the form.
enum class PriceReading { Free, Paid, Unread };
PriceReading readPrice(const QString &text);

// The price check: required, and a number.
QString priceError(const QString &price);
// The discount check: empty passes, a text that is no number or reads as 0
// fails, and so does a value above the price (`aboveKey`'s text); a value equal to it passes.
QString discountError(const QString &discount, const QString &price,
                      const char *aboveKey = "The price after the discount must be less than the price");
// A money field's text after a keystroke: a leading "." empties it, a last "."
// that is not the only one goes.
QString moneyInput(const QString &text);
// Empty, or an http(s) address with a host: the students' pages open it.
QString whatsappError(const QString &link);

// `text`, or `other` when `text` is empty: a name given in one language only.
QString orOther(const QString &text, const QString &other);
// The price after discount as sent: "0" when it is empty or the same amount as the price.
QString discountToSend(const QString &discount, const QString &price);
// "0" for an empty attendance price.
QString attendanceToSend(const QString &price);

// A media field holds a server address when its text contains "http", else a local path.
bool isServerAddress(const QString &media);
// The intro's shown name: the text after its last "/" (a path with backslashes stays whole).
QString introName(const QString &intro);
} // namespace courseform
