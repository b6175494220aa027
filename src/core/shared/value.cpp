#include "core/shared/value.h"

#include "core/errors/core_error.h"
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

// Maps up to this size are searched linearly; larger ones keep a hash index.
// Linear search beats hashing for maps of record size (a few dozen fields), and a record
// read from the store then costs no index.
constexpr qsizetype kIndexThreshold = 32;

std::size_t mix(std::size_t seed, std::size_t value) noexcept
{
    // boost::hash_combine with a 64-bit constant.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

bool sameDouble(double a, double b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::size_t hashDouble(double d) noexcept
{
    if (std::isnan(d))
        return 0x7ff8000000000000ULL;
    if (d == 0.0)
        return 0; // 0.0 and -0.0 are equal
    return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(d));
}

bool sameDoubles(const QList<double> &a, const QList<double> &b) noexcept
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameDouble);
}

template <typename T>
const T &emptyOf()
{
    static const T empty;
    return empty;
}

bool isCanonicalKey(const Value &key)
{
    return key.isInt() || key.isString();
}

} // namespace

// ---------------------------------------------------------------------------------------
// ValueMap

struct ValueMap::Data {
    std::vector<Entry> entries;
    // Present once the map is larger than kIndexThreshold: an open-addressing table of entry
    // positions (at < 0: free), each beside its key's hash, at most half full. One allocation
    // for the whole index, and no copy of the keys.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t at = -1;
    };
    std::vector<Slot> index;
    // Set when the map may be referred to by a Weak handle: the block of its shared count,
    // which such a handle keeps. The map is then never changed in place, even when no other
    // copy holds it.
    const void *counts = nullptr;

    static std::uint32_t hashOf(const Value &key) noexcept
    {
        const std::uint64_t h = key.hash();
        return std::uint32_t(h ^ (h >> 32));
    }

    qsizetype find(const Value &key) const
    {
        if (!index.empty()) {
            const std::uint32_t h = hashOf(key);
            const std::size_t mask = index.size() - 1;
            for (std::size_t i = h & mask;; i = (i + 1) & mask) {
                const Slot &slot = index[i];
                if (slot.at < 0)
                    return -1;
                if (slot.hash == h && entries[std::size_t(slot.at)].key == key)
                    return slot.at;
            }
        }
        if (key.isString()) {
            // Texts, the usual keys: sizes and last characters first, shared texts at once.
            const QString &wanted = key.toString();
            const qsizetype n = wanted.size();
            const QChar *w = wanted.constData();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const Value &k = entries[i].key;
                if (!k.isString())
                    continue;
                const QString &text = k.toString();
                if (text.size() != n)
                    continue;
                const QChar *t = text.constData();
                if (t == w || n == 0 || (t[n - 1] == w[n - 1] && text == wanted))
                    return qsizetype(i);
            }
            return -1;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].key == key)
                return qsizetype(i);
        }
        return -1;
    }

    // The slot of `key` (hashed `h`), or the free slot where it goes.
    Slot &slotFor(const Value &key, std::uint32_t h)
    {
        const std::size_t mask = index.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &slot = index[i];
            if (slot.at < 0 || (slot.hash == h && entries[std::size_t(slot.at)].key == key))
                return slot;
        }
    }

    void place(std::uint32_t h, std::int32_t at)
    {
        const std::size_t mask = index.size() - 1;
        std::size_t i = h & mask;
        while (index[i].at >= 0)
            i = (i + 1) & mask;
        index[i] = Slot{h, at};
    }

    void rebuildIndex()
    {
        if (qsizetype(entries.size()) <= kIndexThreshold) {
            index = {};
            return;
        }
        index.assign(std::bit_ceil(entries.size() * 2), Slot{});
        for (std::size_t i = 0; i < entries.size(); ++i)
            place(hashOf(entries[i].key), std::int32_t(i));
    }

    // Indexes the last entry, a key not held before.
    void indexLast()
    {
        if (index.empty()) {
            if (qsizetype(entries.size()) > kIndexThreshold)
                rebuildIndex();
            return;
        }
        if (entries.size() * 2 > index.size()) {
            std::vector<Slot> old = std::move(index);
            index.assign(old.size() * 2, Slot{});
            for (const Slot &slot : old) {
                if (slot.at >= 0)
                    place(slot.hash, slot.at);
            }
        }
        place(hashOf(entries.back().key), std::int32_t(entries.size() - 1));
    }
};

ValueMap::ValueMap() = default;

ValueMap::ValueMap(std::initializer_list<std::pair<Value, Value>> entries)
{
    std::vector<Entry> copied;
    copied.reserve(entries.size());
    for (const auto &[key, value] : entries)
        copied.push_back(Entry{key, value});
    *this = fromEntries(std::move(copied));
}

namespace {

// Equal keys have equal fingerprints; different keys mostly differ in theirs. Cheaper than
// hash() for texts, which are the usual keys.
std::uint64_t keyFingerprint(const Value &key) noexcept
{
    const std::uint64_t kind = std::uint64_t(key.kind()) << 56;
    if (key.isString()) {
        const QString &text = key.toString();
        const qsizetype n = text.size();
        if (n == 0)
            return kind;
        const QChar *u = text.constData();
        return kind ^ (std::uint64_t(n) << 32) ^ (std::uint64_t(u[0].unicode()) << 16) ^ u[n - 1].unicode();
    }
    if (key.isInt())
        return kind ^ std::uint64_t(key.toInt());
    return kind ^ key.hash();
}

} // namespace

namespace {

// Where the last count block was put: read right after the shared_ptr that made it.
thread_local const void *lastCountBlock = nullptr;

// The count blocks of maps that Weak handles refer to, in slabs of their own. Such a block
// outlives the rest of its map and is made again whenever the map is: among the maps'
// other storage in the heap it would keep the memory freed around it from joining up.
// Blocks come back from any thread; slabs are kept for the life of the process.
class CountBlocks {
public:
    static constexpr std::size_t slot = 24;

    static CountBlocks &instance()
    {
        // Never destroyed: maps may be released during exit.
        static CountBlocks *const blocks = new CountBlocks;
        return *blocks;
    }

    void *take()
    {
        const std::lock_guard lock(_mutex);
        if (_free) {
            Free *block = _free;
            _free = block->next;
            return block;
        }
        if (_left == 0) {
            // The first slot of a slab links to the slab before it.
            auto *slab = static_cast<unsigned char *>(::operator new(slabBytes));
            std::memcpy(slab, &_slabs, sizeof _slabs);
            _slabs = slab;
            _next = slab + slot;
            _left = slabBytes / slot - 1;
        }
        void *block = _next;
        _next += slot;
        --_left;
        return block;
    }

    void give(void *block) noexcept
    {
        const std::lock_guard lock(_mutex);
        auto *free = static_cast<Free *>(block);
        free->next = _free;
        _free = free;
    }

private:
    static constexpr std::size_t slabBytes = 64 * 1024;
    struct Free {
        Free *next;
    };
    std::mutex _mutex;
    Free *_free = nullptr;
    unsigned char *_slabs = nullptr;
    unsigned char *_next = nullptr;
    std::size_t _left = 0;
};

// Puts the count block of a shared_ptr among the CountBlocks and notes where. Stateless, so
// that the block is no larger than with the default allocator.
template <typename T>
struct NotedAllocator {
    using value_type = T;
    static constexpr bool pooled = sizeof(T) <= CountBlocks::slot && alignof(T) <= alignof(void *);
    NotedAllocator() noexcept = default;
    template <typename U>
    NotedAllocator(const NotedAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        T *p = pooled && n == 1 ? static_cast<T *>(CountBlocks::instance().take()) : std::allocator<T>().allocate(n);
        lastCountBlock = p;
        return p;
    }
    void deallocate(T *p, std::size_t n) noexcept
    {
        if (pooled && n == 1)
            CountBlocks::instance().give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const NotedAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace

// A map's data with its shared count apart, as a Weak handle wants it.
std::shared_ptr<ValueMap::Data> ValueMap::weaklyCounted(Data *data)
{
    std::shared_ptr<Data> shared(data, std::default_delete<Data>(), NotedAllocator<Data>());
    shared->counts = lastCountBlock;
    return shared;
}

ValueMap ValueMap::fromEntries(std::vector<Entry> entries, bool weakCount)
{
    ValueMap map;
    if (entries.empty())
        return map;
    map._d = weakCount ? weaklyCounted(new Data) : std::make_shared<Data>();
    Data &d = *map._d;
    const std::size_t n = entries.size();
    if (qsizetype(n) <= kIndexThreshold) {
        std::uint64_t prints[kIndexThreshold];
        // One bit per fingerprint seen: most keys need no search at all.
        std::uint64_t seen = 0;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t print = keyFingerprint(entries[i].key);
            const std::uint64_t bit = std::uint64_t(1) << ((print * 0x9E3779B97F4A7C15ULL) >> 58);
            std::size_t j = kept;
            if (seen & bit) {
                j = 0;
                while (j < kept && !(prints[j] == print && entries[j].key == entries[i].key))
                    ++j;
            }
            seen |= bit;
            if (j < kept) {
                entries[j].value = std::move(entries[i].value);
                continue;
            }
            prints[kept] = print;
            if (kept != i)
                entries[kept] = std::move(entries[i]);
            ++kept;
        }
        entries.erase(entries.begin() + std::ptrdiff_t(kept), entries.end());
        d.entries = std::move(entries);
        return map;
    }
    d.entries.reserve(n);
    d.index.assign(std::bit_ceil(n * 2), Data::Slot{});
    for (Entry &entry : entries) {
        const std::uint32_t h = Data::hashOf(entry.key);
        Data::Slot &slot = d.slotFor(entry.key, h);
        if (slot.at >= 0) {
            d.entries[std::size_t(slot.at)].value = std::move(entry.value);
            continue;
        }
        slot = Data::Slot{h, std::int32_t(d.entries.size())};
        d.entries.push_back(std::move(entry));
    }
    if (qsizetype(d.entries.size()) <= kIndexThreshold)
        d.index = {};
    return map;
}

ValueMap::Weak::Weak(const ValueMap &map) noexcept : _d(map._d), _counts(map._d ? map._d->counts : nullptr) {}

std::optional<ValueMap> ValueMap::Weak::lock() const
{
    std::shared_ptr<Data> d = _d.lock();
    if (!d)
        return std::nullopt;
    ValueMap map;
    map._d = std::move(d);
    return map;
}

ValueMap ValueMap::withWeakCount(ValueMap map)
{
    if (!map._d)
        return map;
    map._d = weaklyCounted(map._d.use_count() == 1 ? new Data(std::move(*map._d)) : new Data(*map._d));
    return map;
}

ValueMap::ValueMap(const ValueMap &other) = default;
ValueMap::ValueMap(ValueMap &&other) noexcept = default;
ValueMap &ValueMap::operator=(const ValueMap &other) = default;
ValueMap &ValueMap::operator=(ValueMap &&other) noexcept = default;
ValueMap::~ValueMap() = default;

ValueMap::Data &ValueMap::detach()
{
    if (!_d)
        _d = std::make_shared<Data>();
    else if (_d.use_count() > 1 || _d->counts) {
        _d = std::make_shared<Data>(*_d);
        _d->counts = nullptr;
    }
    return *_d;
}

qsizetype ValueMap::size() const noexcept
{
    return _d ? qsizetype(_d->entries.size()) : 0;
}

bool ValueMap::contains(const Value &key) const
{
    return indexOf(key) >= 0;
}

const Value *ValueMap::find(const Value &key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : &_d->entries[std::size_t(i)].value;
}

Value ValueMap::value(const Value &key) const
{
    const Value *found = find(key);
    return found ? *found : Value();
}

qsizetype ValueMap::indexOf(const Value &key) const
{
    return _d ? _d->find(key) : -1;
}

void ValueMap::insert(Value key, Value value)
{
    Data &d = detach();
    const qsizetype existing = d.find(key);
    if (existing >= 0) {
        d.entries[std::size_t(existing)].value = std::move(value);
        return;
    }
    d.entries.push_back(Entry{std::move(key), std::move(value)});
    d.indexLast();
}

bool ValueMap::remove(const Value &key)
{
    if (indexOf(key) < 0)
        return false;
    Data &d = detach();
    const qsizetype at = d.find(key);
    d.entries.erase(d.entries.begin() + at);
    if (!d.index.empty())
        d.rebuildIndex();
    return true;
}

void ValueMap::reserve(qsizetype count)
{
    if (count > 0)
        detach().entries.reserve(std::size_t(count));
}

void ValueMap::clear()
{
    _d.reset();
}

const ValueMap::Entry &ValueMap::entryAt(qsizetype index) const
{
    if (index < 0 || index >= size())
        throw RangeError(index, 0, size() - 1, u"index"_s);
    return _d->entries[std::size_t(index)];
}

const Value &ValueMap::keyAt(qsizetype index) const
{
    return entryAt(index).key;
}

const Value &ValueMap::valueAt(qsizetype index) const
{
    return entryAt(index).value;
}

ValueList ValueMap::keys() const
{
    ValueList out;
    out.reserve(size());
    for (const Entry &e : *this)
        out.append(e.key);
    return out;
}

ValueList ValueMap::values() const
{
    ValueList out;
    out.reserve(size());
    for (const Entry &e : *this)
        out.append(e.value);
    return out;
}

ValueMap::const_iterator ValueMap::begin() const noexcept
{
    return _d ? _d->entries.data() : nullptr;
}

ValueMap::const_iterator ValueMap::end() const noexcept
{
    return _d ? _d->entries.data() + _d->entries.size() : nullptr;
}

bool ValueMap::operator==(const ValueMap &other) const
{
    if (_d == other._d)
        return true;
    const qsizetype n = size();
    if (n != other.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const Entry &e = begin()[i];
        // Maps written alike hold their keys in the same order: no search then.
        const Entry &same = other.begin()[i];
        const Value *theirs = same.key == e.key ? &same.value : other.find(e.key);
        if (!theirs || !(*theirs == e.value))
            return false;
    }
    return true;
}

bool ValueMap::equalsInOrder(const ValueMap &other) const
{
    if (size() != other.size())
        return false;
    return std::equal(begin(), end(), other.begin(),
                      [](const Entry &a, const Entry &b) { return a.key == b.key && a.value == b.value; });
}

std::size_t ValueMap::hash() const noexcept
{
    // A sum of entry hashes does not depend on order, as equality does not.
    std::size_t sum = 0;
    for (const Entry &e : *this)
        sum += mix(e.key.hash(), e.value.hash());
    return mix(std::size_t(size()), sum);
}

// ---------------------------------------------------------------------------------------
// Value

Value::Value(ValueList value) : _kind(ValueKind::list), _data(std::make_shared<const ValueList>(std::move(value))) {}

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

Value Value::dateTimeWithoutTZ(const DateTime &value)
{
    return Value(ValueKind::dateTimeWithoutTZ, value);
}

Value Value::bigInt(const QString &decimalText)
{
    const bool negative = decimalText.startsWith(u'-');
    const QStringView digits = QStringView(decimalText).mid(negative ? 1 : 0);
    if (digits.isEmpty())
        throw FormatError(u"Invalid big integer: \"%1\""_s.arg(decimalText));
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            throw FormatError(u"Invalid big integer: \"%1\""_s.arg(decimalText));
    }
    qsizetype firstSignificant = 0;
    while (firstSignificant < digits.size() - 1 && digits[firstSignificant] == u'0')
        ++firstSignificant;
    const QStringView significant = digits.mid(firstSignificant);
    QString canonical;
    if (negative && significant != u"0")
        canonical = u"-"_s;
    canonical += significant;
    return Value(ValueKind::bigInt, std::move(canonical));
}

Value Value::objectList(QString boxName, ValueList keys)
{
    for (const Value &key : keys) {
        if (!isCanonicalKey(key))
            throw ArgumentError(u"An object list key must be an int or a string, not %1"_s.arg(key.kindName()),
                                u"keys"_s);
    }
    return Value(ValueKind::objectList,
                 std::make_shared<const ObjectList>(ObjectList{std::move(boxName), std::move(keys)}));
}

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

const QString &Value::toString() const
{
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
    if (isIntList()) {
        for (qint64 v : toIntList())
            out.append(double(v));
        return out;
    }
    if (!isList())
        return std::nullopt;
    out.reserve(toList().size());
    for (const Value &v : toList()) {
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
        if (!v.isString())
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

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
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    case ValueKind::float64:
        return sameDouble(std::get<double>(_data), std::get<double>(other._data));
    case ValueKind::doubleList:
        return sameDoubles(std::get<QList<double>>(_data), std::get<QList<double>>(other._data));
    case ValueKind::list: {
        const auto &a = std::get<std::shared_ptr<const ValueList>>(_data);
        const auto &b = std::get<std::shared_ptr<const ValueList>>(other._data);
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
    std::size_t h = std::size_t(_kind) * 0x100000001b3ULL;
    switch (_kind) {
    case ValueKind::null:
        return h;
    case ValueKind::int64:
        return mix(h, std::hash<qint64>{}(std::get<qint64>(_data)));
    case ValueKind::float64:
        return mix(h, hashDouble(std::get<double>(_data)));
    case ValueKind::boolean:
        return mix(h, std::get<bool>(_data) ? 1 : 2);
    case ValueKind::string:
    case ValueKind::bigInt:
        return mix(h, ::qHash(std::get<QString>(_data)));
    case ValueKind::bytes:
        return mix(h, ::qHash(std::get<QByteArray>(_data)));
    case ValueKind::intList:
        for (qint64 v : std::get<QList<qint64>>(_data))
            h = mix(h, std::hash<qint64>{}(v));
        return h;
    case ValueKind::doubleList:
        for (double v : std::get<QList<double>>(_data))
            h = mix(h, hashDouble(v));
        return h;
    case ValueKind::boolList:
        for (bool v : std::get<QList<bool>>(_data))
            h = mix(h, v ? 1 : 2);
        return h;
    case ValueKind::stringList:
        for (const QString &v : std::get<QStringList>(_data))
            h = mix(h, ::qHash(v));
        return h;
    case ValueKind::list:
        for (const Value &v : *std::get<std::shared_ptr<const ValueList>>(_data))
            h = mix(h, v.hash());
        return h;
    case ValueKind::map:
        return mix(h, std::get<ValueMap>(_data).hash());
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return mix(h, std::get<DateTime>(_data).hash());
    case ValueKind::objectList: {
        const ObjectList &o = *std::get<std::shared_ptr<const ObjectList>>(_data);
        h = mix(h, ::qHash(o.boxName));
        for (const Value &k : o.keys)
            h = mix(h, k.hash());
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
