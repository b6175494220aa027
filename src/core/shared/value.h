#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vevuvi {

class Value;
class ValueMap;
struct ObjectList;

using ValueList = QList<Value>;

enum class ValueKind {
    null,
    int64,   // qint64
    float64, // double
    boolean,
    string,            // QString
    bytes,             // QByteArray
    intList,           // QList<qint64>
    doubleList,        // QList<double>
    boolList,          // QList<bool>
    stringList,        // QStringList
    list,              // ValueList
    map,               // ValueMap
    dateTime,          // DateTime
    dateTimeWithoutTZ, // DateTime read from a store format that has no zone
    bigInt,            // canonical decimal text
    objectList,        // ObjectList
};

constexpr auto enumNameTable(ValueKind)
{
    return enumNames(u"null", u"int", u"double", u"bool", u"string", u"bytes", u"intList", u"doubleList", u"boolList",
                     u"stringList", u"list", u"map", u"dateTime", u"dateTimeWithoutTZ", u"bigInt", u"objectList");
}

// A map from Value to Value that keeps insertion order.
//
// Replacing the value of an existing key keeps the key's position; removing a key keeps
// the order of the rest. Lookups use a hash index once the map is larger than a few
// entries. Copies share their data until one of them is changed.
//
// Equality ignores order: two maps are equal when they hold the same keys with equal
// values (compare keys() as well where order matters).
class ValueMap {
public:
    struct Entry;
    using const_iterator = const Entry *;

    ValueMap();
    ValueMap(std::initializer_list<std::pair<Value, Value>> entries);
    // The entries in order, as inserting them one by one would give: a key that comes again
    // keeps its first position and takes the later value. Cheaper than insert() per entry.
    // `weakCount`: made as withWeakCount() would make it.
    static ValueMap fromEntries(std::vector<Entry> entries, bool weakCount = false);
    ValueMap(const ValueMap &other);
    ValueMap(ValueMap &&other) noexcept;
    ValueMap &operator=(const ValueMap &other);
    ValueMap &operator=(ValueMap &&other) noexcept;
    ~ValueMap();

    qsizetype size() const noexcept;
    bool isEmpty() const noexcept { return size() == 0; }

    bool contains(const Value &key) const;
    // The value stored under the key, or nullptr.
    const Value *find(const Value &key) const;
    // The value stored under the key, or null.
    Value value(const Value &key) const;
    // The position of the key in iteration order, or -1.
    qsizetype indexOf(const Value &key) const;

    // Adds the entry at the end, or replaces the value of an existing key in place.
    void insert(Value key, Value value);
    // True when the key was there.
    bool remove(const Value &key);
    void clear();
    // Makes room for that many entries (a hint; the map stays as it is).
    void reserve(qsizetype count);

    const Entry &entryAt(qsizetype index) const;
    const Value &keyAt(qsizetype index) const;
    const Value &valueAt(qsizetype index) const;
    ValueList keys() const;
    ValueList values() const;

    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    // The data this map shares with its copies (null for a map never written to): read
    // without touching the data, and another one once a shared map is changed.
    const void *identity() const noexcept { return _d.get(); }

    // Same keys and equal values, in any order.
    bool operator==(const ValueMap &other) const;
    // Same entries in the same order.
    bool equalsInOrder(const ValueMap &other) const;

    // Does not depend on the order of the entries.
    std::size_t hash() const noexcept;

private:
    struct Data;

public:
    // Refers to a map's shared entries without keeping them: lock() gives that same map
    // while any copy of it lives. An empty map cannot be referred to. Meant for maps made
    // by withWeakCount(), which no holder changes in place.
    class Weak {
    public:
        Weak() = default;
        explicit Weak(const ValueMap &map) noexcept;
        std::optional<ValueMap> lock() const;
        bool isEmpty() const noexcept { return _d.expired(); }
        // Asks for the shared count to be fetched into the cache, ahead of lock() or isEmpty().
        void prefetch() const noexcept
        {
            if (_counts)
                __builtin_prefetch(_counts);
        }

    private:
        std::weak_ptr<Data> _d;
        // The block of the map's shared count (the one _d refers to), for prefetch().
        const void *_counts = nullptr;
    };
    // The same entries in storage apart from their shared count, so that a Weak on the
    // result keeps only that count alive once every copy is gone. Copies of the result are
    // never changed in place (a change copies the entries first).
    static ValueMap withWeakCount(ValueMap map);

private:
    Data &detach();
    static std::shared_ptr<Data> weaklyCounted(Data *data);

    std::shared_ptr<Data> _d;
};

// The one dynamic value: null, a scalar, a text, bytes, a typed or general list, a map,
// a date-time, a big integer or an object list. Immutable; containers are shared
// between copies.
//
// Equality is deep and kind-sensitive: 7 (int) differs from 7.0 (double), an int list
// from a general list holding the same ints, a dateTime from a dateTimeWithoutTZ.
// Doubles compare so that stored values can be compared: NaN equals NaN, and 0.0
// equals -0.0. Maps compare without regard to order (see ValueMap).
class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    // Only a real bool makes a boolean (no pointer or number slips in).
    template <std::same_as<bool> B>
    Value(B value) noexcept : _kind(ValueKind::boolean), _data(bool(value))
    {
    }
    template <std::integral I>
    requires(
        !std::same_as<
            I,
            bool> && !std::same_as<I, char> && !std::same_as<I, char16_t> && !std::same_as<I, char32_t> && !std::same_as<I, wchar_t>)
        Value(I value)
        : _kind(ValueKind::int64), _data(checkedInt(value))
    {
    }
    // Characters are not numbers here.
    template <typename C>
    requires(
        std::same_as<C, char> || std::same_as<C, char16_t> || std::same_as<C, char32_t> || std::same_as<C, wchar_t>)
        Value(C)
    = delete;
    Value(double value) noexcept : _kind(ValueKind::float64), _data(value) {}
    Value(QString value) noexcept : _kind(ValueKind::string), _data(std::move(value)) {}
    Value(const char16_t *value) : Value(QString::fromUtf16(value)) {}
    // UTF-8 text.
    Value(const char *value) : Value(QString::fromUtf8(value)) {}
    // Bytes are not text: use Value::bytes (this stops the silent const char * route).
    Value(const QByteArray &) = delete;
    // A dateTime (dateTimeWithoutTZ only through its factory).
    Value(const DateTime &value) noexcept : _kind(ValueKind::dateTime), _data(value) {}
    Value(ValueList value);
    Value(ValueMap value) noexcept;
    // An empty optional is null.
    template <typename T>
    requires std::constructible_from<Value, const T &> Value(const std::optional<T> &value)
        : Value(value ? Value(*value) : Value())
    {
    }

    static Value null() noexcept { return {}; }
    static Value bytes(QByteArray value);
    static Value intList(QList<qint64> value);
    static Value doubleList(QList<double> value);
    static Value boolList(QList<bool> value);
    static Value stringList(QStringList value);
    // Literals: a braced pair of u"" texts would otherwise pick QStringList's range constructor.
    static Value stringList(std::initializer_list<const char16_t *> values);
    static Value list(ValueList value);
    static Value map(ValueMap value);
    static Value dateTime(const DateTime &value);
    static Value dateTimeWithoutTZ(const DateTime &value);
    // Decimal text: an optional "-" and at least one digit; anything else throws
    // FormatError. Kept in canonical form (no leading zeros, no "-0").
    static Value bigInt(const QString &decimalText);
    // Keys must be ints or strings (ArgumentError otherwise).
    static Value objectList(QString boxName, ValueList keys);

    ValueKind kind() const noexcept { return _kind; }
    QString kindName() const { return enumName(_kind); }

    bool isNull() const noexcept { return _kind == ValueKind::null; }
    bool isInt() const noexcept { return _kind == ValueKind::int64; }
    bool isDouble() const noexcept { return _kind == ValueKind::float64; }
    // Int or double.
    bool isNumber() const noexcept { return isInt() || isDouble(); }
    bool isBool() const noexcept { return _kind == ValueKind::boolean; }
    bool isString() const noexcept { return _kind == ValueKind::string; }
    bool isBytes() const noexcept { return _kind == ValueKind::bytes; }
    bool isIntList() const noexcept { return _kind == ValueKind::intList; }
    bool isDoubleList() const noexcept { return _kind == ValueKind::doubleList; }
    bool isBoolList() const noexcept { return _kind == ValueKind::boolList; }
    bool isStringList() const noexcept { return _kind == ValueKind::stringList; }
    bool isList() const noexcept { return _kind == ValueKind::list; }
    // A general list or one of the typed lists.
    bool isAnyList() const noexcept;
    bool isMap() const noexcept { return _kind == ValueKind::map; }
    bool isDateTime() const noexcept { return _kind == ValueKind::dateTime; }
    bool isDateTimeWithoutTZ() const noexcept { return _kind == ValueKind::dateTimeWithoutTZ; }
    // Either date-time kind.
    bool isAnyDateTime() const noexcept { return isDateTime() || isDateTimeWithoutTZ(); }
    bool isBigInt() const noexcept { return _kind == ValueKind::bigInt; }
    bool isObjectList() const noexcept { return _kind == ValueKind::objectList; }

    // Exact readers: each throws TypeError unless the value has that kind.
    qint64 toInt() const;
    double toDouble() const;
    bool toBool() const;
    const QString &toString() const;
    const QByteArray &toBytes() const;
    const QList<qint64> &toIntList() const;
    const QList<double> &toDoubleList() const;
    const QList<bool> &toBoolList() const;
    const QStringList &toStringList() const;
    const ValueList &toList() const;
    const ValueMap &toMap() const;
    // Either date-time kind (kind() tells which).
    const DateTime &toDateTime() const;
    // The canonical decimal text.
    const QString &toBigInt() const;
    const ObjectList &toObjectList() const;

    // Lenient readers: nullopt when the value does not fit.
    std::optional<qint64> asInt() const noexcept;    // int only
    std::optional<double> asDouble() const noexcept; // double only
    std::optional<double> asNumber() const noexcept; // int or double, as a double
    std::optional<bool> asBool() const noexcept;
    std::optional<QString> asString() const;
    std::optional<DateTime> asDateTime() const noexcept; // either date-time kind
    std::optional<ValueMap> asMap() const;
    // A general list, or any typed list turned into one.
    std::optional<ValueList> asList() const;
    // The typed list, or a general list whose every element fits.
    std::optional<QList<qint64>> asIntList() const;
    std::optional<QList<double>> asDoubleList() const; // ints are taken as doubles
    std::optional<QList<bool>> asBoolList() const;
    std::optional<QStringList> asStringList() const;

    // Map helpers: lenient, a value that is not a map has no entries.
    Value get(const Value &key) const;
    bool contains(const Value &key) const;

    bool operator==(const Value &other) const;

    std::size_t hash() const noexcept;

    // Short text for logs and test failures: null, 7, 7.0, true, "text", bytes[3],
    // [1, 2], {"a": 1}, dateTime(…), 123n, objectList(box, [keys]).
    QString debugString() const;

private:
    template <std::integral I>
    static qint64 checkedInt(I value)
    {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(qint64)) {
            if (value > static_cast<I>(std::numeric_limits<qint64>::max()))
                throwIntOverflow();
        }
        return static_cast<qint64>(value);
    }
    [[noreturn]] static void throwIntOverflow();
    [[noreturn]] void throwWrongKind(ValueKind wanted) const;

    using Storage = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, QList<qint64>,
                                 QList<double>, QList<bool>, QStringList, std::shared_ptr<const ValueList>, ValueMap,
                                 DateTime, std::shared_ptr<const ObjectList>>;

    Value(ValueKind kind, Storage data) noexcept : _kind(kind), _data(std::move(data)) {}

    ValueKind _kind = ValueKind::null;
    Storage _data;
};

struct ValueMap::Entry {
    Value key;
    Value value;
};

// Keys of records in another box: a box name and keys that are ints or strings.
struct ObjectList {
    QString boxName;
    ValueList keys;

    bool operator==(const ObjectList &other) const = default;
};

inline std::size_t qHash(const Value &value, std::size_t seed = 0) noexcept
{
    return value.hash() ^ seed;
}

inline std::size_t qHash(const ValueMap &map, std::size_t seed = 0) noexcept
{
    return map.hash() ^ seed;
}

} // namespace vevuvi

template <>
struct std::hash<vevuvi::Value> {
    std::size_t operator()(const vevuvi::Value &value) const noexcept { return value.hash(); }
};
