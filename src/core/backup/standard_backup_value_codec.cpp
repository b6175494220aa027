/*
 * Turns a stored key or value into a form JSON can hold, descending through lists and maps. The
 * kind of the value picks the form: plain values pass through, doubles get a check for special
 * values, and typed lists are widened so that they share one path with mixed lists. Depth and path
 * travel down with the recursion, so a failure deep inside can name its place. No state is kept
 * between calls.
 */
#include "core/backup/standard_backup_value_codec.h"

#include "core/backup/backup_exception.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

Value tagged(const QString &type, Value value)
{
    ValueMap map;
    map.insert(u"$type"_s, type);
    map.insert(u"$value"_s, std::move(value));
    return map;
}

// Wrapping the elements sends typed lists through the same element encoding as mixed ones, so a
// NaN in a double list is tagged too.
template <typename T>
ValueList asValues(const QList<T> &list)
{
    ValueList values;
    values.reserve(list.size());
    for (const T &element : list)
        values.append(Value(element));
    return values;
}

} // namespace

Value StandardBackupValueCodec::encode(const Value &value, const QString &boxName, int depth, const QString &path) const
{
    // The check runs on entry for containers and scalars alike. A number inside 32 nested lists
    // arrives with depth 32 and passes; one more list makes it 33 and throws.
    if (depth > maxDepth) {
        throw BackupException(u"Backup value nesting exceeded %1 levels at %2."_s.arg(maxDepth).arg(path),
                              u"backup_value_too_deep"_s);
    }
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::boolean:
    case ValueKind::string:
    case ValueKind::int64:
        return value;
    case ValueKind::float64:
        return encodeDouble(value.toDouble());
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return tagged(u"dateTime"_s, value.toDateTime().toUtc().toIso8601String());
    case ValueKind::bytes:
        // The URL alphabet is used and the padding stays: the single byte 0xFB becomes "-w==".
        return tagged(u"bytes"_s, QString::fromLatin1(value.toBytes().toBase64(QByteArray::Base64UrlEncoding)));
    case ValueKind::intList:
        return encodeList(asValues(value.toIntList()), boxName, depth, path);
    case ValueKind::doubleList:
        return encodeList(asValues(value.toDoubleList()), boxName, depth, path);
    case ValueKind::boolList:
        return encodeList(asValues(value.toBoolList()), boxName, depth, path);
    case ValueKind::stringList:
        return encodeList(asValues(value.toStringList()), boxName, depth, path);
    case ValueKind::list:
        return encodeList(value.toList(), boxName, depth, path);
    case ValueKind::map: {
        const ValueMap &map = value.toMap();
        // The path tells the route but no index or key: a list element under a map value reads
        // "$.value[]".
        const QString keyPath = path + u".key"_s;
        const QString valuePath = path + u".value"_s;
        // A JSON object takes only text keys, so the entries become a list of key/value pairs in
        // the map's order, and keys are encoded like values. As each map is wrapped in a tag, a
        // stored map with its own "$type" key cannot pass for a tagged value.
        ValueList entries;
        entries.reserve(map.size());
        for (const ValueMap::Entry &entry : map) {
            ValueMap pair;
            pair.insert(u"key"_s, encode(entry.key, boxName, depth + 1, keyPath));
            pair.insert(u"value"_s, encode(entry.value, boxName, depth + 1, valuePath));
            entries.append(Value(std::move(pair)));
        }
        return tagged(u"map"_s, std::move(entries));
    }
    // These kinds leave the switch and reach the throw below.
    case ValueKind::bigInt:
    case ValueKind::objectList:
        break;
    }
    throw BackupException(u"Unsupported value type %1 in box \"%2\" at %3. Implement BackupSerializable or "
                          u"register a feature codec."_s.arg(value.kindName(), boxName, path),
                          u"unsupported_backup_value"_s);
}

Value StandardBackupValueCodec::encode(Duration duration) const
{
    return tagged(u"duration"_s, qint64(duration.count()));
}

Value StandardBackupValueCodec::encodeDouble(double value) const
{
    if (std::isnan(value))
        return tagged(u"specialDouble"_s, u"nan"_s);
    if (std::isinf(value))
        return tagged(u"specialDouble"_s, value > 0 ? u"positiveInfinity"_s : u"negativeInfinity"_s);
    return value;
}

Value StandardBackupValueCodec::encodeList(const ValueList &elements, const QString &boxName, int depth,
                                           const QString &path) const
{
    const QString elementPath = path + u"[]"_s;
    ValueList encoded;
    encoded.reserve(elements.size());
    for (const Value &element : elements)
        encoded.append(encode(element, boxName, depth + 1, elementPath));
    return Value(std::move(encoded));
}

} // namespace vevuvi
