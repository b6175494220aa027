// The insertion-ordered map of values: its entries, its hash index past a size, and its shared data.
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

// Maps up to this size are searched linearly; larger ones keep a hash index.
// Linear search beats hashing for maps of record size (a few dozen fields), and a record
// read from the store then costs no index.
constexpr qsizetype kIndexThreshold = 32;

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
        sum += value_hash::mix(e.key.hash(), e.value.hash());
    return value_hash::mix(std::size_t(size()), sum);
}

} // namespace vevuvi
