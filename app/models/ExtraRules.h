#pragma once

// Rules that only the wallet, billing, quiz, chat, search and teacher groups
// use, in the same form as those of Record.h.

#include "models/Record.h"

namespace models {
namespace detail {
// "yyyy-MM-dd" of the date's own day (year padded to four digits).
Json writeDay(const QDateTime &dt);
}

namespace rules {

struct IntRequired // integer, required
{
    using Value = qint64;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = *detail::integer(*v);
    }
    static Json write(const Value &v) { return Json(v); }
    static bool empty(const Value &) { return false; }
};
struct DateTimeRequired // date-time, required (an unset value writes null)
{
    using Value = QDateTime;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = detail::dateTime(*v);
    }
    static Json write(const Value &v) { return v.isValid() ? detail::writeDateTime(v) : Json(); }
    static bool empty(const Value &v) { return !v.isValid(); }
};
// A date-time rule whose value is written as its day only.
template <class DateRule>
struct Day : DateRule
{
    static Json write(const typename DateRule::Value &v)
    {
        if constexpr (std::is_same_v<typename DateRule::Value, QDateTime>)
            return v.isValid() ? detail::writeDay(v) : Json();
        else
            return v ? detail::writeDay(*v) : Json();
    }
};
struct RealIfPresent // number as real (whole or real) if present
{
    using Value = std::optional<double>;
    static void read(Value &out, const In *v)
    {
        if (isNull(v)) {
            out.reset();
            return;
        }
        if (v->kind() != In::Integer && v->kind() != In::Real)
            detail::wrongKind("number", *v);
        out = v->toDouble();
    }
    static Json write(const Value &v) { return v ? Json(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct AnyTextIfPresent // any as text if present
{
    using Value = std::optional<QString>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(textForm(*v)); }
    static Json write(const Value &v) { return v ? detail::writeText(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct AnyTextOrZero // any as text, "0.0" when missing
{
    using Value = QString;
    static void read(Value &out, const In *v) { out = isNull(v) ? QStringLiteral("0.0") : textForm(*v); }
    static Json write(const Value &v) { return detail::writeText(v); }
    static bool empty(const Value &) { return false; }
};
template <Record X>
struct RecOrEmpty // X, an empty X when missing
{
    using Value = X;
    static void read(Value &out, const In *v) { out = isNull(v) ? X{} : readRecord<X>(*v); }
    static Json write(const Value &v) { return writeRecord(v); }
    static bool empty(const Value &) { return false; }
};
struct AsSentList // a list of values held as sent, or empty
{
    using Value = QList<Json>;
    static void read(Value &out, const In *v)
    {
        out.clear();
        if (isNull(v))
            return;
        if (v->kind() != In::Array)
            detail::wrongKind("list", *v);
        for (const In &e : v->elements())
            out.append(e.toJson());
    }
    static Json write(const Value &v) { return writeList(v); }
    static bool empty(const Value &) { return false; }
};

} // namespace rules
} // namespace models
