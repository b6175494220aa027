#include "core/shared/json.h"

#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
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
// doubles apart, no intermediate tree.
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
        _stack.back().key = fromUtf8(k);
        return true;
    }
    bool end_object()
    {
        Value done = Value::map(std::move(_stack.back().map));
        _stack.pop_back();
        return add(std::move(done));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array()
    {
        Value done = Value::list(std::move(_stack.back().list));
        _stack.pop_back();
        return add(std::move(done));
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e)
    {
        throw FormatError(shortMessage(e));
    }

    Value result() { return std::move(_result); }

private:
    struct Container {
        bool isObject = false;
        ValueList list;
        ValueMap map;
        QString key;
    };

    bool open(bool isObject)
    {
        if (_stack.size() >= std::size_t(kMaxDepth))
            throw FormatError(u"Invalid JSON: nested deeper than %1 levels"_s.arg(kMaxDepth));
        _stack.push_back(Container{isObject, {}, {}, {}});
        return true;
    }

    bool add(Value value)
    {
        if (_stack.empty()) {
            _result = std::move(value);
        } else if (Container &top = _stack.back(); top.isObject) {
            // A repeated member keeps its first place and takes the last value.
            top.map.insert(std::move(top.key), std::move(value));
        } else {
            top.list.append(std::move(value));
        }
        return true;
    }

    std::vector<Container> _stack;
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
    ValueBuilder builder;
    if (!Json::sax_parse(utf8(text), &builder))
        throw FormatError(u"Invalid JSON"_s);
    return builder.result();
}

} // namespace vevuvi
