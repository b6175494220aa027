/*
 * Turns a value into text by switching on its kind. valueText is the entry point: scalars are
 * written on the spot, while lists and maps go to containerText, which calls valueText again for
 * the members of a general list or map and so follows nesting to its end. In the plain form the
 * caller's options travel down that recursion; in the debug form they are replaced by the debug
 * ones. doubleText serves both single numbers and the members of double lists, so the two read
 * alike.
 */
#include "core/shared/value_text.h"

#include "core/shared/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString quoted(const QString &text)
{
    QString out = u"\""_s;
    out += text;
    out += u'"';
    return out;
}

QString boolText(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

// Needs only size and at from the list, and a function that writes one member. Members 1, 2 and 3
// give [1, 2, 3]; an empty list gives [].
template <typename List, typename Fn>
QString joined(const List &list, Fn &&item)
{
    QString out = u"["_s;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += u", "_s;
        out += item(list.at(i));
    }
    out += u']';
    return out;
}

QString containerText(const Value &value, const ValueTextOptions &options)
{
    const auto member = [&options](const Value &v) { return valueText(v, options); };
    switch (value.kind()) {
    case ValueKind::intList:
        return joined(value.toIntList(), [](qint64 v) { return QString::number(v); });
    case ValueKind::doubleList:
        return joined(value.toDoubleList(), doubleText);
    case ValueKind::boolList:
        return joined(value.toBoolList(), boolText);
    case ValueKind::stringList:
        return joined(value.toStringList(), [&options](const QString &v) { return options.quoteText ? quoted(v) : v; });
    case ValueKind::list:
        return joined(value.toList(), member);
    case ValueKind::map: {
        QString out = u"{"_s;
        bool first = true;
        for (const ValueMap::Entry &e : value.toMap()) {
            if (!first)
                out += u", "_s;
            first = false;
            // Keys are written with the same options as values, so the debug form quotes a text
            // key and leaves a number key bare: {"a": 1} but {1: 1}.
            out += member(e.key);
            out += u": "_s;
            out += member(e.value);
        }
        out += u'}';
        return out;
    }
    default:
        return {};
    }
}

} // namespace

QString doubleText(double value)
{
    // JSON has no NaN or infinity and dump would write null for them, so both are handled before
    // it.
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"Infinity"_s : u"-Infinity"_s;
    const std::string text = nlohmann::json(value).dump();
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

ValueTextOptions ValueTextOptions::debug()
{
    // The other fields keep their defaults, which already are the debug ones: tagged times, the n
    // suffix and debug containers.
    return {.quoteText = true};
}

QString valueText(const Value &value, const ValueTextOptions &options)
{
    switch (value.kind()) {
    case ValueKind::null:
        return u"null"_s;
    case ValueKind::int64:
        return QString::number(value.toInt());
    case ValueKind::float64:
        return doubleText(value.toDouble());
    case ValueKind::boolean:
        return boolText(value.toBool());
    case ValueKind::string:
        return options.quoteText ? quoted(value.toString()) : value.toString();
    case ValueKind::bytes:
        return options.bytesText ? options.bytesText(value.toBytes().size())
                                 : u"bytes[%1]"_s.arg(value.toBytes().size());
    case ValueKind::intList:
    case ValueKind::doubleList:
    case ValueKind::boolList:
    case ValueKind::stringList:
    case ValueKind::list:
    case ValueKind::map:
        switch (options.containers) {
        case ValueTextOptions::Containers::debug:
            return containerText(value, ValueTextOptions::debug());
        case ValueTextOptions::Containers::json:
            try {
                // An exception of any type from the JSON writer leads to the debug form of the
                // whole value, so the result never mixes the two.
                return toJson(value);
            } catch (...) {
                return containerText(value, ValueTextOptions::debug());
            }
        case ValueTextOptions::Containers::plain:
            return containerText(value, options);
        }
        break;
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        switch (options.times) {
        case ValueTextOptions::Times::tagged:
            return (value.kind() == ValueKind::dateTime ? u"dateTime(%1)"_s : u"dateTimeWithoutTZ(%1)"_s)
                .arg(value.toDateTime().toIso8601String());
        case ValueTextOptions::Times::iso8601:
            return value.toDateTime().toIso8601String();
        case ValueTextOptions::Times::readable:
            return value.toDateTime().toString();
        }
        break;
    case ValueKind::bigInt:
        return options.bigIntSuffix ? value.toBigInt() + u'n' : value.toBigInt();
    case ValueKind::objectList: {
        const ObjectList &o = value.toObjectList();
        // Both arguments go into a single arg call, so a %2 inside the box name stays as it is and
        // is not replaced by the keys.
        return u"objectList(%1, %2)"_s.arg(
            o.boxName, joined(o.keys, [](const Value &v) { return valueText(v, ValueTextOptions::debug()); }));
    }
    }
    return {};
}

} // namespace vevuvi
