#pragma once

// The one reading layer for server records. A record is a plain struct whose
// fields are declared once in a table (see docs/records.md); reading follows
// the table's rules and is all or nothing, writing follows the record's own
// key order.

#include "core/values/Name.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace models {

// Parsed replies keep a number's form (5 and 5.0 differ) and the key order.
using Json = nlohmann::ordered_json;

// A read-only view of one value of a parsed reply (the parser keeps a number's
// form). Valid only while its reply is being read.
class Value
{
public:
    enum Kind { Null, Bool, Integer, Real, String, Array, Object };
    Kind kind() const { return m_kind; }
    bool isNull() const { return kind() == Null; }
    bool toBool() const;
    qint64 toInteger() const;            // an Integer that fits 64 bits
    double toDouble() const;             // any number
    QString toString() const;            // a String
    std::vector<Value> elements() const; // an Array
    qsizetype count() const;             // an Array's length
    // Calls `each` with every element of an Array and its index, in order.
    void forEachElement(void (*each)(const Value &, qsizetype, void *), void *context) const;
    std::optional<Value> member(const char *key) const; // an Object
    Json toJson() const;

private:
    friend struct ValueAccess;
    alignas(8) unsigned char m_raw[16];
    Kind m_kind; // found once: every rule asks for it, most more than once
};

// Raised by every reader; `path` names the key that broke its rule, e.g.
// "courses[3].media[0].id".
class ReadError : public std::runtime_error
{
public:
    explicit ReadError(const QString &reason);
    void prepend(const QString &step);
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    QString message() const;

private:
    QString m_path;
    QString m_reason;
};

// Bytes to JSON with the number forms kept; throws ReadError on bad JSON.
// (Writing and tests use this; readers use the faster parser behind Value.)
Json parse(const QByteArray &bytes);
QByteArray toBytes(const Json &json);
// What QML receives: objects as QVariantMap, lists as QVariantList.
QVariant toVariant(const Json &json);
QJsonValue toQJson(const Json &json);

// Text form of any value (strings unchanged, numbers as written); "null" for null.
QString textForm(const Value &value);
QString kindName(const Value &value);

template <class T>
struct Schema;

// One row of a record's table: its key and the reader/writer of its field.
template <class T>
struct Field
{
    const char *key;
    void (*read)(T &, const Value *);
    Json (*write)(const T &);
    bool (*empty)(const T &);
};

// One key of a record's toJson, in writing order.
struct WriteKey
{
    enum Mode { Always, WhenPresent, AlwaysNull };
    WriteKey(const char *k) : key(k) {}
    WriteKey(const char *k, Mode m) : key(k), mode(m) {}
    const char *key;
    Mode mode = Always;
};
inline WriteKey whenPresent(const char *key) { return {key, WriteKey::WhenPresent}; }
inline WriteKey alwaysNull(const char *key) { return {key, WriteKey::AlwaysNull}; }

// The distinct keys of a table, in the order they first appear. A record's
// object is walked once and each member finds its slot here.
class KeyTable
{
public:
    static constexpr size_t kMaxKeys = 64;
    // Adds `key` unless it is there already; gives its slot.
    unsigned add(const char *key);
    size_t size() const { return m_keys.size(); }
    // The slot of `key`, trying `hint` first (members mostly come in table
    // order), or size() for a key the table does not list.
    size_t find(std::string_view key, size_t hint) const
    {
        if (hint < m_keys.size() && m_keys[hint] == key)
            return hint;
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == key)
                return i;
        return m_keys.size();
    }

private:
    std::vector<std::string_view> m_keys;
};

template <class T>
struct Schema
{
    Schema(std::initializer_list<Field<T>> readRows, std::initializer_list<WriteKey> writeKeys) : fields(readRows)
    {
        slotOf.reserve(fields.size());
        for (const Field<T> &f : fields)
            slotOf.push_back(keys.add(f.key));
        for (const WriteKey &w : writeKeys) {
            int index = -1;
            for (int i = 0; i < int(fields.size()); ++i)
                if (qstrcmp(fields[i].key, w.key) == 0)
                    index = i;
            if (index < 0 && w.mode != WriteKey::AlwaysNull)
                qFatal("record writes the unknown key %s", w.key);
            writes.push_back({w, index});
        }
    }
    std::vector<Field<T>> fields;
    std::vector<std::pair<WriteKey, int>> writes;
    KeyTable keys;
    std::vector<unsigned> slotOf; // each field's slot in `keys`
};

template <class T>
concept Record = requires
{
    T::schema();
};

namespace detail {
[[noreturn]] void wrongKind(const char *expected, const Value &value);
[[noreturn]] void missing();
void requireObject(const Value &value);
// The members of `object` under the table's keys: the first of each key, in
// `values[slot]`, with `found[slot]` set.
void gather(const Value &object, const KeyTable &keys, Value *values, bool *found);
// Room for the members of one object while it is read (a table holds at
// most kMaxKeys keys).
struct Members
{
    Value values[KeyTable::kMaxKeys];
    bool found[KeyTable::kMaxKeys];
};
std::optional<qint64> integer(const Value &value);
QString text(const Value &value);
double realFromText(const Value &value);
QDateTime dateTime(const Value &value);
Name name(const Value &value);
// Parses `bytes` and hands the root to `read`; throws ReadError on bad JSON.
void withParsed(const QByteArray &bytes, void (*read)(const Value &, void *), void *context);
Json writeName(const Name &name);
Json writeText(const QString &text);
Json writeDateTime(const QDateTime &dt);
inline bool isNull(const Value *v) { return !v || v->isNull(); }
}

template <Record T>
T readRecord(const Value &json);
// Reads into a record that holds its defaults (a fresh one, or a list's new element).
template <Record T>
void readRecordInto(T &record, const Value &json);
template <Record T>
Json writeRecord(const T &record);

// The words of the "Read as" column. Each rule names the C++ type of its field.
namespace rules {
using detail::isNull;
using In = ::models::Value;

struct Int // integer
{
    using Value = std::optional<qint64>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : detail::integer(*v); }
    static Json write(const Value &v) { return v ? Json(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct Int0 // integer, 0 if missing
{
    using Value = qint64;
    static void read(Value &out, const In *v) { out = isNull(v) ? 0 : *detail::integer(*v); }
    static Json write(const Value &v) { return Json(v); }
    static bool empty(const Value &) { return false; }
};
struct Text // text
{
    using Value = std::optional<QString>;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            out.reset();
        else
            out = detail::text(*v);
    }
    static Json write(const Value &v) { return v ? detail::writeText(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct TextOrEmpty // text, empty if missing
{
    using Value = QString;
    static void read(Value &out, const In *v) { out = isNull(v) ? QString(QLatin1String("")) : detail::text(*v); }
    static Json write(const Value &v) { return v.isNull() ? Json() : detail::writeText(v); }
    static bool empty(const Value &v) { return v.isNull(); }
};
struct TextRequired // text, required
{
    using Value = QString;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = detail::text(*v);
    }
    static Json write(const Value &v) { return v.isNull() ? Json() : detail::writeText(v); }
    static bool empty(const Value &v) { return v.isNull(); }
};
struct YesNo // yes/no
{
    using Value = std::optional<bool>;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            out.reset();
        else if (v->kind() == In::Bool)
            out = v->toBool();
        else
            detail::wrongKind("yes/no", *v);
    }
    static Json write(const Value &v) { return v ? Json(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct AnyText // any as text
{
    using Value = QString;
    static void read(Value &out, const In *v) { out = v ? textForm(*v) : QStringLiteral("null"); }
    static Json write(const Value &v) { return detail::writeText(v); }
    static bool empty(const Value &) { return false; }
};
struct RealText // real from text
{
    using Value = std::optional<double>;
    static void read(Value &out, const In *v)
    {
        out = isNull(v) ? std::nullopt : std::optional(detail::realFromText(*v));
    }
    static Json write(const Value &v) { return v ? Json(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct RealText0 // real from text, 0 if missing
{
    using Value = double;
    static void read(Value &out, const In *v) { out = isNull(v) ? 0.0 : detail::realFromText(*v); }
    static Json write(const Value &v) { return Json(v); }
    static bool empty(const Value &) { return false; }
};
struct Real // number as real (required)
{
    using Value = double;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        if (v->kind() != In::Integer && v->kind() != In::Real)
            detail::wrongKind("number", *v);
        out = v->toDouble();
    }
    static Json write(const Value &v) { return Json(v); }
    static bool empty(const Value &) { return false; }
};
struct AsSent // as sent
{
    using Value = std::optional<Json>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(v->toJson()); }
    static Json write(const Value &v) { return v ? *v : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct DateTime // date-time
{
    using Value = std::optional<QDateTime>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(detail::dateTime(*v)); }
    static Json write(const Value &v) { return v ? detail::writeDateTime(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct NameL // Name
{
    using Value = Name;
    static void read(Value &out, const In *v) { out = isNull(v) ? Name() : detail::name(*v); }
    static Json write(const Value &v) { return detail::writeName(v); }
    static bool empty(const Value &) { return false; }
};
struct NameIfPresent // Name if present
{
    using Value = std::optional<Name>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(detail::name(*v)); }
    static Json write(const Value &v) { return v ? detail::writeName(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
struct NameRequired // Name, required
{
    using Value = Name;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = detail::name(*v);
    }
    static Json write(const Value &v) { return detail::writeName(v); }
    static bool empty(const Value &) { return false; }
};

// Elements of lists: records, texts or integers.
template <class X>
struct Element
{
    static X read(const ::models::Value &v) { return readRecord<X>(v); }
    static Json write(const X &x) { return writeRecord(x); }
};
template <>
struct Element<QString>
{
    static QString read(const ::models::Value &v) { return detail::text(v); }
    static Json write(const QString &x) { return detail::writeText(x); }
};
template <>
struct Element<qint64>
{
    static qint64 read(const ::models::Value &v) { return *detail::integer(v); }
    static Json write(qint64 x) { return Json(x); }
};
// Objects whose records live elsewhere are held as sent.
template <>
struct Element<Json>
{
    static Json read(const ::models::Value &v)
    {
        detail::requireObject(v);
        return v.toJson();
    }
    static Json write(const Json &x) { return x; }
};
template <class X>
QList<X> readList(const ::models::Value &v)
{
    if (v.kind() != ::models::Value::Array)
        detail::wrongKind("list", v);
    QList<X> out;
    out.reserve(v.count());
    v.forEachElement(
        [](const ::models::Value &e, qsizetype i, void *list) {
            auto &into = *static_cast<QList<X> *>(list);
            try {
                if constexpr (Record<X>)
                    readRecordInto(into.emplaceBack(), e); // built in place: a record is large
                else
                    into.append(Element<X>::read(e));
            } catch (ReadError &err) {
                err.prepend(QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
                throw;
            }
        },
        &out);
    return out;
}
template <class X>
Json writeList(const QList<X> &list)
{
    Json out = Json::array();
    for (const X &x : list)
        out.push_back(Element<X>::write(x));
    return out;
}

template <Record X>
struct Rec // X, required
{
    using Value = X;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = readRecord<X>(*v);
    }
    static Json write(const Value &v) { return writeRecord(v); }
    static bool empty(const Value &) { return false; }
};
template <Record X>
struct RecIfPresent // X if present
{
    using Value = std::optional<X>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(readRecord<X>(*v)); }
    static Json write(const Value &v) { return v ? writeRecord(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
template <class X>
struct List // list of X, required (also list of texts / integers, required)
{
    using Value = QList<X>;
    static void read(Value &out, const In *v)
    {
        if (isNull(v))
            detail::missing();
        out = readList<X>(*v);
    }
    static Json write(const Value &v) { return writeList(v); }
    static bool empty(const Value &) { return false; }
};
template <class X>
struct ListOrEmpty // list of X or empty
{
    using Value = QList<X>;
    static void read(Value &out, const In *v) { out = isNull(v) ? Value() : readList<X>(*v); }
    static Json write(const Value &v) { return writeList(v); }
    static bool empty(const Value &) { return false; }
};
template <class X>
struct ListIfPresent // list of X if present
{
    using Value = std::optional<QList<X>>;
    static void read(Value &out, const In *v) { out = isNull(v) ? std::nullopt : std::optional(readList<X>(*v)); }
    static Json write(const Value &v) { return v ? writeList(*v) : Json(); }
    static bool empty(const Value &v) { return !v; }
};
} // namespace rules

template <class M>
struct MemberOf;
template <class T, class V>
struct MemberOf<V T::*>
{
    using Owner = T;
    using Value = V;
};

// A table row: `field<&Course::id, rules::Int>("id")`.
template <auto Member, class Rule>
struct FieldOf
{
    using Owner = typename MemberOf<decltype(Member)>::Owner;
    static_assert(std::is_same_v<typename MemberOf<decltype(Member)>::Value, typename Rule::Value>,
                  "the field's type does not match its rule");
    static void read(Owner &rec, const Value *v) { Rule::read(rec.*Member, v); }
    static Json write(const Owner &rec) { return Rule::write(rec.*Member); }
    static bool empty(const Owner &rec) { return Rule::empty(rec.*Member); }
};
template <auto Member, class Rule>
Field<typename FieldOf<Member, Rule>::Owner> field(const char *key)
{
    using F = FieldOf<Member, Rule>;
    return {key, &F::read, &F::write, &F::empty};
}

// A key that is read by its rule and not kept (a wrong kind still fails).
template <class T, class Rule>
Field<T> checked(const char *key)
{
    return {key,
            [](T &, const Value *v) {
                typename Rule::Value dummy{};
                Rule::read(dummy, v);
            },
            [](const T &) { return Json(); }, [](const T &) { return true; }};
}

template <Record T>
void readRecordInto(T &rec, const Value &json)
{
    detail::requireObject(json);
    const Schema<T> &schema = T::schema();
    // One walk over the object's members, then the fields in table order, so
    // that the first field that breaks its rule is the one reported.
    detail::Members members;
    Value *values = members.values;
    bool *found = members.found;
    detail::gather(json, schema.keys, values, found);
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        const Field<T> &f = schema.fields[i];
        const unsigned slot = schema.slotOf[i];
        try {
            f.read(rec, found[slot] ? &values[slot] : nullptr);
        } catch (ReadError &err) {
            err.prepend(QString::fromLatin1(f.key));
            throw;
        }
    }
}

template <Record T>
T readRecord(const Value &json)
{
    T rec{};
    readRecordInto(rec, json);
    return rec;
}

template <Record T>
Json writeRecord(const T &rec)
{
    Json out = Json::object();
    for (const auto &[w, index] : T::schema().writes) {
        if (w.mode == WriteKey::AlwaysNull) {
            out[w.key] = nullptr;
            continue;
        }
        const Field<T> &f = T::schema().fields[size_t(index)];
        if (w.mode == WriteKey::WhenPresent && f.empty(rec))
            continue;
        out[w.key] = f.write(rec);
    }
    return out;
}

// Any reply payload: a record, a list of records, a list of lists...
template <class T>
struct Payload
{
    static T read(const Value &v) { return readRecord<T>(v); }
};
template <class X>
struct Payload<QList<X>>
{
    static QList<X> read(const Value &v)
    {
        if (v.kind() != Value::Array)
            detail::wrongKind("list", v);
        QList<X> out;
        qsizetype i = 0;
        for (const Value &e : v.elements()) {
            try {
                out.append(Payload<X>::read(e));
            } catch (ReadError &err) {
                err.prepend(QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
                throw;
            }
            ++i;
        }
        return out;
    }
};

// Outcome of reading a whole payload: a value, or the error and no value.
template <class T>
struct ReadResult
{
    std::optional<T> value;
    QString error;
    bool ok() const { return value.has_value(); }
};

// Entry points for controllers. `readBytes` takes a payload as bytes (a
// stored text); `readData` the whole reply and reads its `data`; `read` a
// value parsed already with its number forms.
template <class T>
ReadResult<T> readBytes(const QByteArray &bytes)
{
    ReadResult<T> result;
    try {
        detail::withParsed(
            bytes,
            [](const Value &root, void *out) { static_cast<ReadResult<T> *>(out)->value = Payload<T>::read(root); },
            &result);
    } catch (const ReadError &err) {
        return {std::nullopt, err.message()};
    }
    return result;
}
template <class T>
ReadResult<T> readData(const QByteArray &replyBytes)
{
    ReadResult<T> result;
    try {
        detail::withParsed(
            replyBytes,
            [](const Value &root, void *out) {
                const std::optional<Value> data = root.kind() == Value::Object ? root.member("data") : std::nullopt;
                try {
                    if (!data)
                        detail::missing();
                    static_cast<ReadResult<T> *>(out)->value = Payload<T>::read(*data);
                } catch (ReadError &err) {
                    err.prepend(QStringLiteral("data"));
                    throw;
                }
            },
            &result);
    } catch (const ReadError &err) {
        return {std::nullopt, err.message()};
    }
    return result;
}
// The envelope of a whole reply, read without its payload's records.
struct Envelope
{
    bool isObject = false;
    std::optional<bool> success; // when `success` is a yes/no
    QString message;             // when `message` is a text
};
// Throws ReadError ("not JSON") when the bytes are not JSON.
Envelope readEnvelope(const QByteArray &replyBytes);

template <class T>
ReadResult<T> read(const Json &json)
{
    return readBytes<T>(toBytes(json));
}
} // namespace models

// Inside a record struct: declares its table and the fromJson/toJson pair.
#define PEXA_RECORD(T)                                                                                                 \
    static const ::models::Schema<T> &schema();                                                                        \
    static T fromJson(const ::models::Value &json) { return ::models::readRecord<T>(json); }                           \
    ::models::Json toJson() const { return ::models::writeRecord(*this); }                                             \
    QVariantMap toMap() const { return ::models::toVariant(toJson()).toMap(); }
