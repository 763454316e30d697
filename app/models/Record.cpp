/*
 * Reads JSON replies with simdjson and hands them out as Value objects, and writes and converts
 * Json for the way back. withParsed() parses the bytes or reuses the last tree, then calls a
 * reader with the root; the reader picks members with gather() or member() and converts them with
 * helpers that throw ReadError on a wrong kind. A Value is just a handle into the tree of the
 * shared static parser, so it must not outlive the reader call, while QString and Json results are
 * copies. Whole numbers beyond 64 bits travel through the parser as marked texts, which
 * ValueAccess recognizes while a thread-local flag is set.
 */
#include "models/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimeZone>

#include <simdjson.h>

#include <cmath>
#include <cstring>

namespace models {

namespace dom = simdjson::dom;
// Value stores an element as raw bytes and ValueAccess moves it with memcpy. That is valid only
// for a trivially copyable type that fits the storage, so a library change that breaks either
// condition stops the build here.
static_assert(sizeof(dom::element) <= 16 && alignof(dom::element) <= 8);
static_assert(std::is_trivially_copyable_v<dom::element>);

namespace {

// The DOM parser refuses a whole number beyond 64 bits, and with it the whole
// reply. Such numbers are handed to it as texts behind a marker that no reply
// can know; the readers then see a whole number that no field can hold.
thread_local bool t_markedNumbers = false;

// Made once per process, so the writer, markBigNumbers(), and the reader, bigNumber(), see the
// same bytes. Padding to 16 digits keeps the length at 17 even when the random number is small.
const QByteArray &numberMarker() // as decoded: \x01 and 16 random hex digits
{
    static const QByteArray marker =
        '\x01' + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return marker;
}

// Compares digits as text, since the number may fit no integer type. Length decides first, and at
// equal length byte order is number order, which holds only without leading zeros; the caller
// checks that. For example, 18446744073709551615 equals the limit and gives false, while the same
// number ending in 6 gives true. For a negative number the digits come without the sign.
bool beyond64Bits(const char *digits, qsizetype n, bool negative)
{
    const char *limit = negative ? "9223372036854775808" : "18446744073709551615";
    const qsizetype len = qsizetype(std::strlen(limit));
    return n > len || (n == len && std::memcmp(digits, limit, size_t(n)) > 0);
}

// The reply with each whole number beyond 64 bits in a value's place turned into a
// marked text, or nothing when it has none.
std::optional<QByteArray> markBigNumbers(const QByteArray &in)
{
    QByteArray out;
    std::vector<char> open; // '{' or '[' of the containers around
    bool keyNext = false;
    const char *const begin = in.constData();
    const char *const end = begin + in.size();
    // Bytes before this point are already in out. It moves only when a number is replaced, so
    // untouched stretches are copied in one go.
    const char *copied = begin;
    const char *p = begin;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            // Skips a whole string so that digits inside it are left alone. A backslash takes the
            // next byte with it; otherwise an escaped quote would end the string too early.
            for (++p; p < end && *p != '"'; ++p)
                if (*p == '\\' && p + 1 < end)
                    ++p;
            if (p < end)
                ++p;
            keyNext = false;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const char *start = p;
            const bool negative = c == '-';
            const char *digits = negative ? p + 1 : p;
            p = digits;
            while (p < end && *p >= '0' && *p <= '9')
                ++p;
            const qsizetype n = p - digits;
            // A number with a fraction or an exponent is a real and is passed over unchanged.
            if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) {
                while (p < end && (std::strchr("0123456789.eE+-", *p) != nullptr))
                    ++p;
                continue;
            }
            // Only a valid whole number where a value stands; anything else stays as bad as it was.
            if (!keyNext && n > 0 && !(digits[0] == '0' && n > 1) && beyond64Bits(digits, n, negative)) {
                // For the reply [18446744073709551616] this copies the bracket, then writes the
                // number as a quoted text behind the marker; the closing bracket follows in the
                // final append. The control byte is written as an escape because JSON forbids it
                // raw inside a string, and mid(1) drops the raw one. The sign, if there is one,
                // stays with the digits.
                out.append(copied, qsizetype(start - copied));
                out.append("\"\\u0001").append(numberMarker().mid(1)).append(start, qsizetype(p - start)).append('"');
                copied = p;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            open.push_back(c);
            keyNext = c == '{';
        } else if (c == '}' || c == ']') {
            // A closing bracket without an opening one is tolerated here, because the result is
            // parsed again and refused there.
            if (!open.empty())
                open.pop_back();
            keyNext = false;
        } else if (c == ',') {
            // After a comma a key follows in an object but a value in an array, so the innermost
            // open container decides.
            keyNext = !open.empty() && open.back() == '{';
        } else if (c == ':') {
            keyNext = false;
        }
        ++p;
    }
    // copied has moved past begin if even one number was replaced, also when that number is the
    // first thing in the reply.
    if (copied == begin)
        return std::nullopt;
    out.append(copied, qsizetype(end - copied));
    return out;
}

} // namespace

struct ValueAccess
{
    static dom::element get(const Value &v)
    {
        dom::element e;
        std::memcpy(static_cast<void *>(&e), v.m_raw, sizeof e);
        return e;
    }
    static Value make(const dom::element &e)
    {
        // The kind is worked out once and stored, so the marker flag must already be right when a
        // Value is made.
        Value v;
        std::memcpy(v.m_raw, static_cast<const void *>(&e), sizeof e);
        v.m_kind = kindOf(e);
        return v;
    }
    static Value::Kind kindOf(const dom::element &e);
    // The digits of a marked whole number beyond 64 bits.
    static std::optional<std::string_view> bigNumber(const dom::element &e)
    {
        // Without the flag a text is just a text, whatever it starts with. The returned view
        // points into the parser's own buffer and lasts as long as the tree.
        if (!t_markedNumbers || e.type() != dom::element_type::STRING)
            return std::nullopt;
        const std::string_view s = e.get_string().value_unsafe();
        const QByteArray &marker = numberMarker();
        if (s.size() <= size_t(marker.size()) || s.compare(0, size_t(marker.size()), marker.constData()) != 0)
            return std::nullopt;
        return s.substr(size_t(marker.size()));
    }
    static double bigToDouble(std::string_view digits)
    {
        return QByteArray(digits.data(), qsizetype(digits.size())).toDouble();
    }
};

// A marked text reports Integer, so readers that want a text refuse it and readers that want a
// whole number get as far as the range check in toInteger().
Value::Kind ValueAccess::kindOf(const dom::element &e)
{
    switch (e.type()) {
    case dom::element_type::NULL_VALUE: return Value::Null;
    case dom::element_type::BOOL: return Value::Bool;
    case dom::element_type::INT64: return Value::Integer;
    case dom::element_type::UINT64:
        // Beyond 64-bit signed range: a whole number no field can hold.
        return Value::Integer;
    case dom::element_type::DOUBLE: return Value::Real;
    case dom::element_type::STRING: return ValueAccess::bigNumber(e) ? Value::Integer : Value::String;
    case dom::element_type::ARRAY: return Value::Array;
    case dom::element_type::OBJECT: return Value::Object;
    }
    return Value::Null;
}

// Like the other accessors that use value_unsafe(), this does not check the kind; the caller must
// have seen Bool first.
bool Value::toBool() const { return ValueAccess::get(*this).get_bool().value_unsafe(); }

qint64 Value::toInteger() const
{
    // Fails both for an unsigned value above 9223372036854775807 and for a marked text, so either
    // one ends in the same range error instead of a wrapped number.
    const auto r = ValueAccess::get(*this).get_int64();
    if (r.error())
        throw ReadError(QStringLiteral("whole number out of range"));
    return r.value_unsafe();
}

// Whole numbers above 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double Value::toDouble() const
{
    const dom::element e = ValueAccess::get(*this);
    switch (e.type()) {
    case dom::element_type::INT64: return double(e.get_int64().value_unsafe());
    case dom::element_type::UINT64: return double(e.get_uint64().value_unsafe());
    case dom::element_type::STRING: return ValueAccess::bigToDouble(ValueAccess::bigNumber(e).value_or("0"));
    default: return e.get_double().value_unsafe();
    }
}

QString Value::toString() const
{
    const std::string_view s = ValueAccess::get(*this).get_string().value_unsafe();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

qsizetype Value::count() const
{
    const dom::array array = ValueAccess::get(*this).get_array().value_unsafe();
    return qsizetype(array.size());
}

// The Value passed to the callback is a temporary, so the callback must copy it if it wants to
// keep it beyond the call.
void Value::forEachElement(void (*each)(const Value &, qsizetype, void *), void *context) const
{
    const dom::array array = ValueAccess::get(*this).get_array().value_unsafe();
    qsizetype i = 0;
    for (const dom::element e : array)
        each(ValueAccess::make(e), i++, context);
}

std::vector<Value> Value::elements() const
{
    // value_unsafe() hands out a reference into the temporary result: copy it first.
    const dom::array array = ValueAccess::get(*this).get_array().value_unsafe();
    std::vector<Value> out;
    out.reserve(array.size());
    for (const dom::element e : array)
        out.push_back(ValueAccess::make(e));
    return out;
}

// Scans the members in order and returns the first match. A key that is absent gives nullopt,
// while a key holding null gives a Value of kind Null.
std::optional<Value> Value::member(const char *key) const
{
    // Keys are matched exactly as written, against their decoded form.
    const dom::object object = ValueAccess::get(*this).get_object().value_unsafe();
    for (const dom::key_value_pair kv : object) {
        if (kv.key == key)
            return ValueAccess::make(kv.value);
    }
    return std::nullopt;
}

// Copies the whole subtree recursively, so the result stays valid after the parser moves on to
// another reply.
Json Value::toJson() const
{
    const dom::element e = ValueAccess::get(*this);
    switch (e.type()) {
    case dom::element_type::NULL_VALUE: return nullptr;
    case dom::element_type::BOOL: return e.get_bool().value_unsafe();
    case dom::element_type::INT64: return e.get_int64().value_unsafe();
    case dom::element_type::UINT64: return e.get_uint64().value_unsafe();
    case dom::element_type::DOUBLE: return e.get_double().value_unsafe();
    case dom::element_type::STRING:
        // A whole number beyond 64 bits: the nearest real is what the JSON layer can hold.
        if (const auto big = ValueAccess::bigNumber(e))
            return ValueAccess::bigToDouble(*big);
        return std::string(e.get_string().value_unsafe());
    case dom::element_type::ARRAY: {
        Json out = Json::array();
        for (const Value &v : elements())
            out.push_back(v.toJson());
        return out;
    }
    case dom::element_type::OBJECT: {
        Json out = Json::object();
        const dom::object object = e.get_object().value_unsafe();
        // Assignment lets the last of a repeated key win: {"a":1,"a":2} becomes {"a":2}, whereas
        // member() and gather() take the 1.
        for (const dom::key_value_pair kv : object)
            out[std::string(kv.key)] = ValueAccess::make(kv.value).toJson();
        return out;
    }
    }
    return nullptr;
}

// Returns the slot of the key, which is its index in the arrays gather() fills. Adding a known key
// again returns its old slot, and that is checked before the limit, so a full table still answers
// for keys it has.
unsigned KeyTable::add(const char *key)
{
    const std::string_view k(key);
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == k)
            return unsigned(i);
    if (m_keys.size() == kMaxKeys)
        qFatal("record table with more than %d keys", int(kMaxKeys));
    m_keys.push_back(k);
    return unsigned(m_keys.size() - 1);
}

ReadError::ReadError(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}

// The path grows from the inside out while the error passes up. Prepending name, then [2], then
// courses gives name, [2].name and courses[2].name: no dot is put before a bracket or after the
// last step.
void ReadError::prepend(const QString &step)
{
    const bool joined = m_path.isEmpty() || m_path.startsWith(QLatin1Char('['));
    m_path = step + (joined ? QString() : QStringLiteral(".")) + m_path;
}

QString ReadError::message() const { return m_path.isEmpty() ? m_reason : m_path + QStringLiteral(": ") + m_reason; }

// Parses into an independent Json without using the shared parser. Exceptions are switched off in
// the call, so bad input comes back as a discarded value and is turned into a ReadError.
Json parse(const QByteArray &bytes)
{
    Json out = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (out.is_discarded())
        throw ReadError(QStringLiteral("not JSON"));
    return out;
}

// Writes compact text. The replace handler puts a replacement character where a string is not
// valid UTF-8; the default handler would throw.
QByteArray toBytes(const Json &json)
{
    const std::string s = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QVariant toVariant(const Json &json)
{
    switch (json.type()) {
    case Json::value_t::boolean: return json.get<bool>();
    // Signed and unsigned numbers keep their own types, so a value above the signed range does not
    // turn negative.
    case Json::value_t::number_integer: return QVariant::fromValue(json.get<qint64>());
    case Json::value_t::number_unsigned: return QVariant::fromValue(json.get<quint64>());
    case Json::value_t::number_float: return json.get<double>();
    case Json::value_t::string: return QString::fromStdString(json.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList out;
        out.reserve(qsizetype(json.size()));
        for (const Json &e : json)
            out.append(toVariant(e));
        return out;
    }
    case Json::value_t::object: {
        // QVariantMap sorts by key, so the order of the members in the JSON is not kept.
        QVariantMap out;
        for (auto it = json.begin(); it != json.end(); ++it)
            out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return out;
    }
    default: return QVariant::fromValue(nullptr);
    }
}

QJsonValue toQJson(const Json &json) { return QJsonValue::fromVariant(toVariant(json)); }

QString textForm(const Value &value)
{
    if (value.kind() == Value::String) // a marked whole number is of kind Integer
        return value.toString();
    // Must come before the JSON route below, which would round the number to a double; this way
    // its digits come out exactly as sent. Other values take their JSON form, such as 5 or true.
    if (const auto big = ValueAccess::bigNumber(ValueAccess::get(value)))
        return QString::fromLatin1(big->data(), qsizetype(big->size()));
    return QString::fromStdString(value.toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString kindName(const Value &value)
{
    switch (value.kind()) {
    case Value::Null: return QStringLiteral("null");
    case Value::Bool: return QStringLiteral("boolean");
    case Value::Integer: return QStringLiteral("whole number");
    case Value::Real: return QStringLiteral("real number");
    case Value::String: return QStringLiteral("string");
    case Value::Array: return QStringLiteral("array");
    case Value::Object: return QStringLiteral("object");
    }
    return {};
}

namespace detail {

// Does not return: realFromText() ends on this call without a value of its own. A text where a
// number is wanted reads "expected whole number, got string".
void wrongKind(const char *expected, const Value &value)
{
    throw ReadError(QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), kindName(value)));
}

void missing() { throw ReadError(QStringLiteral("missing")); }

// Has to run before gather(), which takes the value as an object without checking.
void requireObject(const Value &value)
{
    if (value.kind() != Value::Object)
        wrongKind("object", value);
}

// Collects the wanted members in one pass over the object. values and found need room for
// keys.size() entries; a slot whose found is false keeps whatever it held before, so test found
// first.
void gather(const Value &object, const KeyTable &keys, Value *values, bool *found)
{
    std::fill_n(found, keys.size(), false);
    // Keys are matched exactly as written, against their decoded form; the
    // first of a repeated key counts.
    const dom::object members = ValueAccess::get(object).get_object().value_unsafe();
    size_t next = 0;
    for (const dom::key_value_pair kv : members) {
        // next tells the lookup which key would come now if the reply follows the order of the
        // table.
        const size_t slot = keys.find(kv.key, next);
        if (slot == keys.size())
            continue;
        next = slot + 1;
        if (!found[slot]) {
            found[slot] = true;
            values[slot] = ValueAccess::make(kv.value);
        }
    }
}

// The kind decides, not the value, so a real such as 5.0 is refused. The range is checked in
// toInteger().
std::optional<qint64> integer(const Value &value)
{
    if (value.kind() != Value::Integer)
        wrongKind("whole number", value);
    return value.toInteger();
}

QString text(const Value &value)
{
    if (value.kind() != Value::String)
        wrongKind("text", value);
    return value.toString();
}

double realFromText(const Value &value)
{
    switch (value.kind()) {
    case Value::Integer:
    case Value::Real: return value.toDouble();
    case Value::String: {
        bool ok = false;
        // Blanks around the number are accepted, and the decimal sign must be a point: " 12.5 "
        // gives 12.5, but "12,5" is refused.
        const double d = value.toString().trimmed().toDouble(&ok);
        // toDouble takes "nan" and "inf"; neither is a price.
        if (ok && std::isfinite(d))
            return d;
        throw ReadError(QStringLiteral("not a decimal number"));
    }
    default: wrongKind("number or text", value);
    }
}

QDateTime dateTime(const Value &value)
{
    // In YYYY-MM-DD the date takes indexes 0 to 9, so the separator stands at 10; the size test
    // lets a bare date through untouched. A time of 10:00 with offset +03:00 ends up as 07:00 UTC.
    QString s = text(value);
    // A blank may stand for the "T" between date and time.
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        throw ReadError(QStringLiteral("not an ISO 8601 date"));
    // Zoned values are held in UTC (and written with "Z"); local ones stay local.
    return dt.timeSpec() == Qt::LocalTime ? dt : dt.toUTC();
}

Name name(const Value &value)
{
    requireObject(value);
    static const KeyTable keys = [] {
        KeyTable k;
        k.add("ar");
        k.add("en");
        return k;
    }();
    // The indexes follow the order of the add() calls above: 0 is ar and 1 is en.
    Value sides[2];
    bool found[2];
    gather(value, keys, sides, found);
    Name n;
    // A side that is absent or null is set to a fallback text, not left unset, so writeName()
    // writes it back as a text. A side that is a number is accepted and kept in its text form.
    n.ar = !found[0] || sides[0].isNull() ? QString(QLatin1String("")) : textForm(sides[0]);
    n.en = !found[1] || sides[1].isNull() ? QString(QLatin1String("")) : textForm(sides[1]);
    return n;
}

// Throws ReadError when the bytes are not JSON; otherwise calls read once with the root. read must
// not start another withParsed(), because that may replace the tree under it and clears the marker
// flag on the way out.
void withParsed(const QByteArray &bytes, void (*read)(const Value &, void *), void *context)
{
    // One parser for the UI thread; its buffers are reused from reply to reply
    // (it copies the bytes into its own padded buffer, and its tree holds its
    // own copy of every text). A reply read twice in a row (its envelope, then
    // its record) is parsed once: the last bytes are kept and compared.
    static dom::parser parser;
    static QByteArray lastBytes;
    static dom::element lastRoot;
    static bool lastParsed = false;
    static bool lastMarked = false;
    // Bytes that share their block with the kept ones are the same bytes: the
    // block cannot change while both hold it. Raw data has no block of its own.
    const bool same = lastParsed
                      && ((bytes.isSharedWith(lastBytes) && const_cast<QByteArray &>(bytes).data_ptr().isMutable())
                          || lastBytes == bytes);
    if (!same) {
        // Lowered before parsing, because a new parse overwrites the tree that lastRoot points
        // into. If this attempt throws, the next call must not take the old root for valid.
        lastParsed = false;
        lastMarked = false;
        lastBytes.clear();
        auto root = parser.parse(bytes.constData(), size_t(bytes.size()));
        // Numbers are looked for only after a plain parse has failed, so an ordinary reply is not
        // scanned twice. If none needs marking, the failure had another cause.
        if (root.error()) {
            const std::optional<QByteArray> withBigNumbers = markBigNumbers(bytes);
            if (!withBigNumbers)
                throw ReadError(QStringLiteral("not JSON"));
            root = parser.parse(withBigNumbers->constData(), size_t(withBigNumbers->size()));
            if (root.error())
                throw ReadError(QStringLiteral("not JSON"));
            // Kept with the tree, so that a second read of the same bytes sets the flag again.
            lastMarked = true;
        }
        lastRoot = root.value_unsafe();
        // Raw data may change where it is: its kept copy must be a copy.
        lastBytes = const_cast<QByteArray &>(bytes).data_ptr().isMutable()
                        ? bytes
                        : QByteArray(bytes.constData(), bytes.size());
        lastParsed = true;
    }
    // The destructor lowers the flag also when read throws, so a marker cannot affect texts looked
    // at later. The root Value is made after this object, since its kind depends on the flag.
    struct Marked
    {
        explicit Marked(bool on) { t_markedNumbers = on; }
        ~Marked() { t_markedNumbers = false; }
    } scope(lastMarked);
    read(ValueAccess::make(lastRoot), context);
}

Json writeText(const QString &text) { return text.toStdString(); }

// Writes both keys in any case, with null for an unset side.
Json writeName(const Name &name)
{
    Json out = Json::object();
    out["ar"] = name.ar ? writeText(*name.ar) : Json();
    out["en"] = name.en ? writeText(*name.en) : Json();
    return out;
}

Json writeDateTime(const QDateTime &dt) { return writeText(dt.toString(Qt::ISODateWithMs)); }

} // namespace detail

// Lenient about content: a root that is no object leaves isObject as it was, and a success or
// message of the wrong kind is ignored, so "success": 1 does not count as true. Bytes that are not
// JSON still throw from withParsed().
Envelope readEnvelope(const QByteArray &replyBytes)
{
    Envelope out;
    // The reader is passed as a plain function pointer, so the lambda cannot capture and reaches
    // the result through context.
    detail::withParsed(
        replyBytes,
        [](const Value &root, void *context) {
            auto &e = *static_cast<Envelope *>(context);
            if (root.kind() != Value::Object)
                return;
            e.isObject = true;
            const std::optional<Value> success = root.member("success");
            if (success && success->kind() == Value::Bool)
                e.success = success->toBool();
            const std::optional<Value> message = root.member("message");
            if (message && message->kind() == Value::String)
                e.message = message->toString();
        },
        &out);
    return out;
}

} // namespace models
