#include "core/shared/json.h"

#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 512;

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Json finiteNumber(double d)
{
    if (!std::isfinite(d))
        throw FormatError(u"JSON cannot carry %1"_s.arg(std::isnan(d) ? u"NaN"_s : u"an infinite number"_s));
    return Json(d);
}

Json toJsonValue(const Value &value, int depth)
{
    if (depth > kMaxDepth)
        throw ArgumentError(u"Value nested too deeply for JSON"_s);
    switch (value.kind()) {
    case ValueKind::null:
        return Json(nullptr);
    case ValueKind::int64:
        return Json(std::int64_t(value.toInt()));
    case ValueKind::float64:
        return finiteNumber(value.toDouble());
    case ValueKind::boolean:
        return Json(value.toBool());
    case ValueKind::string:
        return Json(utf8(value.toString()));
    case ValueKind::intList: {
        Json out = Json::array();
        for (qint64 v : value.toIntList())
            out.push_back(std::int64_t(v));
        return out;
    }
    case ValueKind::doubleList: {
        Json out = Json::array();
        for (double v : value.toDoubleList())
            out.push_back(finiteNumber(v));
        return out;
    }
    case ValueKind::boolList: {
        Json out = Json::array();
        for (bool v : value.toBoolList())
            out.push_back(v);
        return out;
    }
    case ValueKind::stringList: {
        Json out = Json::array();
        for (const QString &v : value.toStringList())
            out.push_back(utf8(v));
        return out;
    }
    case ValueKind::list: {
        Json out = Json::array();
        for (const Value &v : value.toList())
            out.push_back(toJsonValue(v, depth + 1));
        return out;
    }
    case ValueKind::map: {
        Json out = Json::object();
        for (const auto &[key, member] : value.toMap()) {
            if (!key.isString())
                throw ArgumentError(u"JSON object keys must be strings, not %1"_s.arg(key.kindName()));
            // Map keys are unique: append without the object's linear key search.
            static_cast<Json::object_t::Container &>(out.get_ref<Json::object_t &>())
                .emplace_back(utf8(key.toString()), toJsonValue(member, depth + 1));
        }
        return out;
    }
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return Json(utf8(value.toDateTime().toIso8601String()));
    case ValueKind::bytes:
    case ValueKind::bigInt:
    case ValueKind::objectList:
        break;
    }
    throw ArgumentError(u"JSON cannot carry a %1 value"_s.arg(value.kindName()));
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
QString shortMessage(const std::exception &e)
{
    QString message = QString::fromUtf8(e.what());
    if (message.startsWith(u'[')) {
        const qsizetype close = message.indexOf(u"] "_s);
        if (close > 0)
            message = message.mid(close + 2);
    }
    return u"Invalid JSON: "_s + message;
}

// Builds the Value straight from the parser's events: member order as read, integers and
// doubles apart, no intermediate tree. The containers of each depth are kept and reused, each
// finished one copied out at its size; member names read before on this thread are shared, not
// decoded again.
class ValueBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(number_integer_t i) { return add(Value(qint64(i))); }
    bool number_unsigned(number_unsigned_t u)
    {
        // Integers beyond the 64-bit range become doubles.
        if (u <= number_unsigned_t(std::numeric_limits<qint64>::max()))
            return add(Value(qint64(u)));
        return add(Value(double(u)));
    }
    bool number_float(number_float_t d, const string_t &)
    {
        if (!std::isfinite(d))
            throw FormatError(u"Invalid JSON: number out of range"_s);
        return add(Value(d));
    }
    bool string(string_t &s) { return add(Value(fromUtf8(s))); }
    bool binary(binary_t &) { throw FormatError(u"Invalid JSON"_s); }

    bool start_object(std::size_t) { return open(true); }
    bool key(string_t &k)
    {
        _stack[_depth - 1].key = Value(memberName(k));
        return true;
    }
    bool end_object()
    {
        std::vector<ValueMap::Entry> &read = _stack[--_depth].entries;
        // A repeated member keeps its first place and takes the last value (fromEntries).
        std::vector<ValueMap::Entry> entries(std::make_move_iterator(read.begin()),
                                             std::make_move_iterator(read.end()));
        read.clear();
        return add(Value::map(ValueMap::fromEntries(std::move(entries))));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array()
    {
        std::vector<Value> &read = _stack[--_depth].items;
        ValueList items;
        items.reserve(qsizetype(read.size()));
        for (Value &item : read)
            items.append(std::move(item));
        read.clear();
        return add(Value::list(std::move(items)));
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e)
    {
        throw FormatError(shortMessage(e));
    }

    Value result() { return std::move(_result); }

private:
    struct Container {
        bool isObject = false;
        std::vector<Value> items;
        std::vector<ValueMap::Entry> entries;
        Value key;
    };

    // The names of this thread's recent parses; emptied when full, so maps keyed by data do
    // not grow it.
    static constexpr std::size_t kMaxSharedNames = 512;
    static constexpr std::size_t kMaxSharedNameLength = 64;

    static QString memberName(const std::string &name)
    {
        if (name.size() > kMaxSharedNameLength)
            return fromUtf8(name);
        thread_local std::unordered_map<std::string, QString> names;
        if (const auto found = names.find(name); found != names.end())
            return found->second;
        if (names.size() >= kMaxSharedNames)
            names.clear();
        return names.emplace(name, fromUtf8(name)).first->second;
    }

    bool open(bool isObject)
    {
        if (_depth >= std::size_t(kMaxDepth))
            throw FormatError(u"Invalid JSON: nested deeper than %1 levels"_s.arg(kMaxDepth));
        if (_depth == _stack.size())
            _stack.emplace_back();
        _stack[_depth++].isObject = isObject;
        return true;
    }

    bool add(Value value)
    {
        if (_depth == 0) {
            _result = std::move(value);
        } else if (Container &top = _stack[_depth - 1]; top.isObject) {
            top.entries.push_back(ValueMap::Entry{std::move(top.key), std::move(value)});
        } else {
            top.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Container> _stack;
    std::size_t _depth = 0;
    Value _result;
};

} // namespace

QString toJson(const Value &value, bool pretty)
{
    const Json json = toJsonValue(value, 0);
    try {
        return fromUtf8(json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace));
    } catch (const Json::exception &e) {
        throw FormatError(shortMessage(e));
    }
}

Value parseJson(const QString &text)
{
    return parseJsonUtf8(text.toUtf8());
}

Value parseJsonUtf8(QByteArrayView utf8)
{
    ValueBuilder builder;
    // The lexer checks that every string is well-formed UTF-8, and bytes outside strings must be
    // JSON's own ASCII, so bytes that are not UTF-8 never parse.
    const char *const begin = utf8.data();
    if (!Json::sax_parse(begin, begin + utf8.size(), &builder))
        throw FormatError(u"Invalid JSON"_s);
    return builder.result();
}

} // namespace vevuvi
