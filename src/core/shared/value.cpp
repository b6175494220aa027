/*
 * Builds, reads, compares and hashes the dynamic value, which is a kind tag beside a variant of
 * storage types. The factories and constructors set tag and data together, and everything else
 * trusts the tag to tell which alternative is held. Some kinds share an alternative (string and
 * bigInt are both QString, the two date-time kinds are both DateTime), so the tag, not the
 * variant, decides what a value is. The exact readers throw on another kind, while the lenient
 * ones return nullopt and may convert. Equality and hash must change together, because maps find
 * their keys through both.
 */
#include "core/shared/value.h"

#include "core/errors/core_error.h"
#include "core/shared/value_hash.h"
#include "core/shared/value_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Plain == is false for NaN against itself, so without the second test a value holding NaN would
// not equal its own copy and could not be found again as a map key.
bool sameDouble(double a, double b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Has to give one hash to all doubles that sameDouble() calls equal.
std::size_t hashDouble(double d) noexcept
{
    // NaN has many bit patterns, which would hash apart if they reached the bit_cast below.
    if (std::isnan(d))
        return 0x7ff8000000000000ULL;
    if (d == 0.0)
        return 0; // 0.0 and -0.0 are equal
    // With NaN and the zeros handled, two doubles are equal exactly when their bits are, so
    // hashing the bits agrees with equality.
    return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(d));
}

bool sameDoubles(const QList<double> &a, const QList<double> &b) noexcept
{
    // The sizes must be compared first: std::equal is given no end for b and would read past a
    // shorter list.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameDouble);
}

bool isCanonicalKey(const Value &key)
{
    return key.isInt() || key.isString();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Value

Value::Value(ValueList value) : _kind(ValueKind::list), _data(std::make_shared<const ValueList>(std::move(value))) {}

// A ValueMap already holds its entries through a shared pointer, so it sits in the variant
// directly, without the extra shared_ptr that the general list gets.
Value::Value(ValueMap value) noexcept : _kind(ValueKind::map), _data(std::move(value)) {}

Value Value::bytes(QByteArray value)
{
    return Value(ValueKind::bytes, std::move(value));
}

Value Value::intList(QList<qint64> value)
{
    return Value(ValueKind::intList, std::move(value));
}

Value Value::doubleList(QList<double> value)
{
    return Value(ValueKind::doubleList, std::move(value));
}

Value Value::boolList(QList<bool> value)
{
    return Value(ValueKind::boolList, std::move(value));
}

Value Value::stringList(QStringList value)
{
    return Value(ValueKind::stringList, std::move(value));
}

Value Value::stringList(std::initializer_list<const char16_t *> values)
{
    QStringList texts;
    texts.reserve(qsizetype(values.size()));
    // Each pointer must lead to zero-terminated text, since no length is passed on.
    for (const char16_t *text : values)
        texts.append(QString::fromUtf16(text));
    return stringList(std::move(texts));
}

Value Value::list(ValueList value)
{
    return Value(std::move(value));
}

Value Value::map(ValueMap value)
{
    return Value(std::move(value));
}

Value Value::dateTime(const DateTime &value)
{
    return Value(ValueKind::dateTime, value);
}

// Stored just like dateTime(); only the kind keeps the two apart, in equality and in hash as well.
Value Value::dateTimeWithoutTZ(const DateTime &value)
{
    return Value(ValueKind::dateTimeWithoutTZ, value);
}

// Equality and hash work on the stored text, so each number must have a single spelling. For
// example "-007" gives the digits "007", two zeros are skipped, and "-7" is stored.
Value Value::bigInt(const QString &decimalText)
{
    const bool negative = decimalText.startsWith(u'-');
    // A view into decimalText, not a copy; it stays valid because the argument outlives the call.
    const QStringView digits = QStringView(decimalText).mid(negative ? 1 : 0);
    // Catches both "" and a lone "-".
    if (digits.isEmpty())
        throw FormatError(u"Invalid big integer: \"%1\""_s.arg(decimalText));
    for (const QChar c : digits) {
        // Only ASCII digits pass, so a leading "+", spaces and the digits of other scripts are
        // refused.
        if (c < u'0' || c > u'9')
            throw FormatError(u"Invalid big integer: \"%1\""_s.arg(decimalText));
    }
    qsizetype firstSignificant = 0;
    // Stops one short of the end so that a text of zeros keeps its last digit: "000" becomes "0",
    // not an empty text.
    while (firstSignificant < digits.size() - 1 && digits[firstSignificant] == u'0')
        ++firstSignificant;
    const QStringView significant = digits.mid(firstSignificant);
    QString canonical;
    // The sign is dropped for zero, so "-0" and "-000" are stored as "0" and equal bigInt("0").
    if (negative && significant != u"0")
        canonical = u"-"_s;
    canonical += significant;
    return Value(ValueKind::bigInt, std::move(canonical));
}

Value Value::objectList(QString boxName, ValueList keys)
{
    // One bad key rejects the whole list before anything is built. Kinds are not converted, so 7.0
    // is refused where 7 is accepted; an empty list passes.
    for (const Value &key : keys) {
        if (!isCanonicalKey(key))
            throw ArgumentError(u"An object list key must be an int or a string, not %1"_s.arg(key.kindName()),
                                u"keys"_s);
    }
    return Value(ValueKind::objectList,
                 std::make_shared<const ObjectList>(ObjectList{std::move(boxName), std::move(keys)}));
}

// These are the kinds that asList() accepts; bytes and object lists are not among them.
bool Value::isAnyList() const noexcept
{
    switch (_kind) {
    case ValueKind::intList:
    case ValueKind::doubleList:
    case ValueKind::boolList:
    case ValueKind::stringList:
    case ValueKind::list:
        return true;
    default:
        return false;
    }
}

// Reached from checkedInt() for unsigned 64-bit input above the signed maximum: 2^63 - 1 is
// accepted, 2^63 throws.
void Value::throwIntOverflow()
{
    throw RangeError(u"Integer does not fit in 64 signed bits"_s);
}

void Value::throwWrongKind(ValueKind wanted) const
{
    throw TypeError(u"Expected a %1 value, found %2"_s.arg(enumName(wanted), kindName()));
}

qint64 Value::toInt() const
{
    if (_kind != ValueKind::int64)
        throwWrongKind(ValueKind::int64);
    return std::get<qint64>(_data);
}

double Value::toDouble() const
{
    if (_kind != ValueKind::float64)
        throwWrongKind(ValueKind::float64);
    return std::get<double>(_data);
}

bool Value::toBool() const
{
    if (_kind != ValueKind::boolean)
        throwWrongKind(ValueKind::boolean);
    return std::get<bool>(_data);
}

// The reference points into this value, so it must not be used after the value is destroyed or
// assigned to. The same holds for the other readers that return references.
const QString &Value::toString() const
{
    // std::get alone would not do: a bigInt holds a QString too and would be handed out as
    // ordinary text.
    if (_kind != ValueKind::string)
        throwWrongKind(ValueKind::string);
    return std::get<QString>(_data);
}

const QByteArray &Value::toBytes() const
{
    if (_kind != ValueKind::bytes)
        throwWrongKind(ValueKind::bytes);
    return std::get<QByteArray>(_data);
}

const QList<qint64> &Value::toIntList() const
{
    if (_kind != ValueKind::intList)
        throwWrongKind(ValueKind::intList);
    return std::get<QList<qint64>>(_data);
}

const QList<double> &Value::toDoubleList() const
{
    if (_kind != ValueKind::doubleList)
        throwWrongKind(ValueKind::doubleList);
    return std::get<QList<double>>(_data);
}

const QList<bool> &Value::toBoolList() const
{
    if (_kind != ValueKind::boolList)
        throwWrongKind(ValueKind::boolList);
    return std::get<QList<bool>>(_data);
}

const QStringList &Value::toStringList() const
{
    if (_kind != ValueKind::stringList)
        throwWrongKind(ValueKind::stringList);
    return std::get<QStringList>(_data);
}

const ValueList &Value::toList() const
{
    if (_kind != ValueKind::list)
        throwWrongKind(ValueKind::list);
    // The list itself is shared with the copies of this value, hence const.
    return *std::get<std::shared_ptr<const ValueList>>(_data);
}

const ValueMap &Value::toMap() const
{
    if (_kind != ValueKind::map)
        throwWrongKind(ValueKind::map);
    return std::get<ValueMap>(_data);
}

const DateTime &Value::toDateTime() const
{
    // Both kinds hold a DateTime, so either may be read; the error names only dateTime as the
    // wanted kind.
    if (!isAnyDateTime())
        throwWrongKind(ValueKind::dateTime);
    return std::get<DateTime>(_data);
}

const QString &Value::toBigInt() const
{
    if (_kind != ValueKind::bigInt)
        throwWrongKind(ValueKind::bigInt);
    return std::get<QString>(_data);
}

const ObjectList &Value::toObjectList() const
{
    if (_kind != ValueKind::objectList)
        throwWrongKind(ValueKind::objectList);
    return *std::get<std::shared_ptr<const ObjectList>>(_data);
}

// std::get throws on the wrong alternative, which would end the program in a noexcept function;
// testing the kind first rules that out.
std::optional<qint64> Value::asInt() const noexcept
{
    if (isInt())
        return std::get<qint64>(_data);
    return std::nullopt;
}

std::optional<double> Value::asDouble() const noexcept
{
    if (isDouble())
        return std::get<double>(_data);
    return std::nullopt;
}

std::optional<double> Value::asNumber() const noexcept
{
    if (isDouble())
        return std::get<double>(_data);
    // Ints beyond 2^53 in size may be rounded: 9007199254740993 becomes 9007199254740992.
    if (isInt())
        return double(std::get<qint64>(_data));
    return std::nullopt;
}

std::optional<bool> Value::asBool() const noexcept
{
    if (isBool())
        return std::get<bool>(_data);
    return std::nullopt;
}

std::optional<QString> Value::asString() const
{
    if (isString())
        return std::get<QString>(_data);
    return std::nullopt;
}

std::optional<DateTime> Value::asDateTime() const noexcept
{
    if (isAnyDateTime())
        return std::get<DateTime>(_data);
    return std::nullopt;
}

std::optional<ValueMap> Value::asMap() const
{
    if (isMap())
        return std::get<ValueMap>(_data);
    return std::nullopt;
}

// A general list is returned as a cheap shared copy, while a typed list is rebuilt with one Value
// per element. An empty typed list gives an empty list, not nullopt.
std::optional<ValueList> Value::asList() const
{
    ValueList out;
    switch (_kind) {
    case ValueKind::list:
        return toList();
    case ValueKind::intList:
        for (qint64 v : toIntList())
            out.append(Value(v));
        return out;
    case ValueKind::doubleList:
        for (double v : toDoubleList())
            out.append(Value(v));
        return out;
    case ValueKind::boolList:
        for (bool v : toBoolList())
            out.append(Value(v));
        return out;
    case ValueKind::stringList:
        for (const QString &v : toStringList())
            out.append(Value(v));
        return out;
    default:
        return std::nullopt;
    }
}

// All or nothing: a single element of another kind, even 7.0, gives nullopt. An empty general list
// has no misfit, so it gives an empty int list; the readers for the other typed lists treat it the
// same way.
std::optional<QList<qint64>> Value::asIntList() const
{
    if (isIntList())
        return toIntList();
    if (!isList())
        return std::nullopt;
    QList<qint64> out;
    out.reserve(toList().size());
    for (const Value &v : toList()) {
        if (!v.isInt())
            return std::nullopt;
        out.append(v.toInt());
    }
    return out;
}

std::optional<QList<double>> Value::asDoubleList() const
{
    if (isDoubleList())
        return toDoubleList();
    QList<double> out;
    // Needs its own branch because isList() is false for typed lists. The widening goes one way
    // only: asIntList() does not take a double list.
    if (isIntList()) {
        for (qint64 v : toIntList())
            out.append(double(v));
        return out;
    }
    if (!isList())
        return std::nullopt;
    out.reserve(toList().size());
    for (const Value &v : toList()) {
        // asNumber() lets ints and doubles mix, so [1, 2.5] gives [1.0, 2.5].
        const auto number = v.asNumber();
        if (!number)
            return std::nullopt;
        out.append(*number);
    }
    return out;
}

std::optional<QList<bool>> Value::asBoolList() const
{
    if (isBoolList())
        return toBoolList();
    if (!isList())
        return std::nullopt;
    QList<bool> out;
    out.reserve(toList().size());
    for (const Value &v : toList()) {
        if (!v.isBool())
            return std::nullopt;
        out.append(v.toBool());
    }
    return out;
}

std::optional<QStringList> Value::asStringList() const
{
    if (isStringList())
        return toStringList();
    if (!isList())
        return std::nullopt;
    QStringList out;
    out.reserve(toList().size());
    for (const Value &v : toList()) {
        // A bigInt element does not fit, although it is stored as text.
        if (!v.isString())
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

// Null comes back for a missing key, for a key stored with null and for a value that is not a map;
// contains() tells a stored null from the rest.
Value Value::get(const Value &key) const
{
    return isMap() ? std::get<ValueMap>(_data).value(key) : Value();
}

bool Value::contains(const Value &key) const
{
    return isMap() && std::get<ValueMap>(_data).contains(key);
}

bool Value::operator==(const Value &other) const
{
    // Must come first: the cases below read both sides as the same alternative.
    if (_kind != other._kind)
        return false;
    switch (_kind) {
    case ValueKind::null:
        return true;
    case ValueKind::int64:
        return *std::get_if<qint64>(&_data) == *std::get_if<qint64>(&other._data);
    case ValueKind::boolean:
        return *std::get_if<bool>(&_data) == *std::get_if<bool>(&other._data);
    case ValueKind::string:
    case ValueKind::bigInt: {
        const QString &a = *std::get_if<QString>(&_data);
        const QString &b = *std::get_if<QString>(&other._data);
        // Cheapest tests first: sizes, then whether both share one buffer, and only then the
        // characters.
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    // Doubles, alone or in a list, cannot go to the default case, where NaN would differ from
    // itself.
    case ValueKind::float64:
        return sameDouble(std::get<double>(_data), std::get<double>(other._data));
    case ValueKind::doubleList:
        return sameDoubles(std::get<QList<double>>(_data), std::get<QList<double>>(other._data));
    case ValueKind::list: {
        const auto &a = std::get<std::shared_ptr<const ValueList>>(_data);
        const auto &b = std::get<std::shared_ptr<const ValueList>>(other._data);
        // Values copied from one another share the list and need no walk. The shortcut agrees with
        // the deep comparison because NaN counts as equal to itself.
        return a == b || *a == *b;
    }
    case ValueKind::objectList: {
        const auto &a = std::get<std::shared_ptr<const ObjectList>>(_data);
        const auto &b = std::get<std::shared_ptr<const ObjectList>>(other._data);
        return a == b || *a == *b;
    }
    default:
        // Same kind means same alternative; the alternatives' own == is exact.
        return _data == other._data;
    }
}

std::size_t Value::hash() const noexcept
{
    // Starting from the kind keeps apart values with the same content, such as the string "123"
    // and the bigInt 123. It is also the whole hash of an empty list.
    std::size_t h = std::size_t(_kind) * 0x100000001b3ULL;
    switch (_kind) {
    case ValueKind::null:
        return h;
    case ValueKind::int64:
        return value_hash::mix(h, std::hash<qint64>{}(std::get<qint64>(_data)));
    case ValueKind::float64:
        return value_hash::mix(h, hashDouble(std::get<double>(_data)));
    case ValueKind::boolean:
        return value_hash::mix(h, std::get<bool>(_data) ? 1 : 2);
    case ValueKind::string:
    case ValueKind::bigInt:
        return value_hash::mix(h, ::qHash(std::get<QString>(_data)));
    case ValueKind::bytes:
        return value_hash::mix(h, ::qHash(std::get<QByteArray>(_data)));
    case ValueKind::intList:
        // Each step feeds the running hash back in as the seed, so the order of elements counts,
        // as it does in equality.
        for (qint64 v : std::get<QList<qint64>>(_data))
            h = value_hash::mix(h, std::hash<qint64>{}(v));
        return h;
    case ValueKind::doubleList:
        for (double v : std::get<QList<double>>(_data))
            h = value_hash::mix(h, hashDouble(v));
        return h;
    case ValueKind::boolList:
        for (bool v : std::get<QList<bool>>(_data))
            h = value_hash::mix(h, v ? 1 : 2);
        return h;
    case ValueKind::stringList:
        for (const QString &v : std::get<QStringList>(_data))
            h = value_hash::mix(h, ::qHash(v));
        return h;
    case ValueKind::list:
        // Each element's hash includes its own kind, so nested values follow the same rules at any
        // depth.
        for (const Value &v : *std::get<std::shared_ptr<const ValueList>>(_data))
            h = value_hash::mix(h, v.hash());
        return h;
    case ValueKind::map:
        // The map's hash ignores entry order; mixing the entries in sequence here would give equal
        // maps different hashes.
        return value_hash::mix(h, std::get<ValueMap>(_data).hash());
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value_hash::mix(h, std::get<DateTime>(_data).hash());
    case ValueKind::objectList: {
        const ObjectList &o = *std::get<std::shared_ptr<const ObjectList>>(_data);
        // Covers the box name and the keys in order, the same two fields that ObjectList's ==
        // compares.
        h = value_hash::mix(h, ::qHash(o.boxName));
        for (const Value &k : o.keys)
            h = value_hash::mix(h, k.hash());
        return h;
    }
    }
    return h;
}

QString Value::debugString() const
{
    return valueText(*this, ValueTextOptions::debug());
}

} // namespace vevuvi
