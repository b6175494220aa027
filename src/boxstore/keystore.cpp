/*
 * Holds the current frame of each key in a sorted index, filled frame by frame or in bulk, and
 * runs write batches that can be taken back. A batch changes the index at once but silently;
 * committing announces it, cancelling restores what it overwrote. Batches wait in a queue and are
 * finished oldest first, so a cancel must also correct the records of younger ones. Changes to the
 * index take a new stamp, and a running count tracks the frames that were replaced or removed.
 */
#include "boxstore/keystore.h"

#include "core/errors/core_error.h"

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

std::size_t FrameKeyHash::operator()(const FrameKey &key) const noexcept
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ULL;
    if (!key.isText())
        return std::size_t((std::uint64_t(key.intKey()) ^ (std::uint64_t(key.intKey()) >> 29)) * k);
    // Four UTF-16 units per step, then a final mix.
    const QString &text = key.textKey();
    const auto *p = reinterpret_cast<const char *>(text.constData());
    const qsizetype bytes = text.size() * 2;
    // The byte length goes into the start value, so texts that differ only by trailing zero units
    // start from different states.
    std::uint64_t h = std::uint64_t(bytes) * k + 1;
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    if (i < bytes) {
        // The one to three units left over fill only part of the word, so the rest must be zero
        // for equal texts to hash equal. A text of 5 units takes one full step and leaves 2 bytes
        // for here.
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, size_t(bytes - i));
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
    }
    h ^= h >> 32;
    h *= 0x94D049BB133111EBULL;
    return std::size_t(h ^ (h >> 29));
}

// Gives a position in _entries, or -1. Short lists are scanned, skipping slots emptied by a
// removal; longer ones use _index, which holds live keys only.
qsizetype OrderedFrameMap::find(const FrameKey &key) const
{
    if (_entries.size() > smallSize) {
        const auto it = _index.find(key);
        return it == _index.end() ? -1 : it->second;
    }
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].second && _entries[i].first == key)
            return qsizetype(i);
    }
    return -1;
}

FramePtr OrderedFrameMap::get(const FrameKey &key) const
{
    const qsizetype at = find(key);
    return at < 0 ? nullptr : _entries[size_t(at)].second;
}

void OrderedFrameMap::set(const FrameKey &key, FramePtr frame)
{
    if (!frame) {
        remove(key);
        return;
    }
    const qsizetype at = find(key);
    if (at >= 0) {
        _entries[size_t(at)].second = std::move(frame);
        return;
    }
    // A key set again after its removal gets a new slot at the end, so its place in the order is
    // that of the later call.
    _entries.emplace_back(key, std::move(frame));
    ++_live;
    if (_entries.size() > smallSize + 1) {
        // The index appears when the list, emptied slots included, first outgrows smallSize: all
        // live entries go in then, and later ones singly.
        _index.emplace(key, qsizetype(_entries.size()) - 1);
    } else if (_entries.size() == smallSize + 1) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].second)
                _index.emplace(_entries[i].first, qsizetype(i));
        }
    }
}

void OrderedFrameMap::remove(const FrameKey &key)
{
    const qsizetype at = find(key);
    if (at < 0)
        return;
    // The slot is emptied, not erased, because erasing would shift the positions that _index holds
    // for later entries.
    _entries[size_t(at)].second.reset();
    --_live;
    if (_entries.size() > smallSize)
        _index.erase(key);
}

// _indexed tells how many keys of added are already in the set, so each call takes in only those
// appended since the last one. This relies on added growing only at its end.
bool KeyTransaction::hasAdded(const FrameKey &key) const
{
    if (added.size() <= smallSize)
        return added.contains(key);
    // Indexed on first asking: a batch of new keys never asks.
    for (; _indexed < added.size(); ++_indexed)
        _addedKeys.insert(added[_indexed]);
    return _addedKeys.contains(key);
}

void KeyTransaction::addAdded(const FrameKey &key)
{
    added.append(key);
}

std::vector<std::pair<FrameKey, FramePtr>> OrderedFrameMap::entries() const
{
    std::vector<std::pair<FrameKey, FramePtr>> result;
    result.reserve(_index.size());
    for (const auto &entry : _entries) {
        if (entry.second)
            result.push_back(entry);
    }
    return result;
}

Keystore::Keystore()
{
    touch();
}

Keystore::~Keystore() = default;

// The counter is shared by all stores, so no two stores or states are given the same stamp; being
// atomic, it also holds across threads.
void Keystore::touch()
{
    static std::atomic<quint64> stamps{0};
    _stamp = ++stamps;
}

// Stores the frame, or removes its key if it is a deletion, and returns the frame that was there
// before, or null. Only a frame that pushed out another raises _deletedEntries.
FramePtr Keystore::insert(FramePtr frame, bool notify)
{
    touch();
    std::optional<FramePtr> previous;
    if (frame->deleted)
        previous = _index.deleteKey(frame->key);
    else
        previous = _index.insert(frame->key, frame);
    FramePtr result = previous ? std::move(*previous) : nullptr;
    if (result)
        ++_deletedEntries;
    if (notify && (result || !frame->deleted))
        _notifier.notify(*frame);
    return result;
}

// With an empty index, the frames are first reduced to the last one per key and then sorted, which
// spares a search per frame. Otherwise each goes through insert, so that existing keys are
// replaced and counted.
void Keystore::load(std::vector<FramePtr> frames)
{
    touch();
    if (_index.length() > 0) {
        for (FramePtr &frame : frames)
            insert(std::move(frame), false);
        return;
    }
    // The frame each key holds after the frames before it; null once a deletion removed it.
    std::unordered_map<FrameKey, FramePtr, FrameKeyHash> live;
    live.reserve(frames.size());
    for (FramePtr &frame : frames) {
        auto [it, added] = live.try_emplace(frame->key);
        // Counts as insert would: two writes of a key and then its deletion add 2 and leave the
        // key absent.
        if (it->second)
            ++_deletedEntries;
        if (frame->deleted)
            it->second.reset();
        else
            it->second = std::move(frame);
    }
    std::vector<FramePtr> sorted;
    sorted.reserve(live.size());
    for (auto &[key, frame] : live) {
        if (frame)
            sorted.push_back(std::move(frame));
    }
    live = {};
    // Each key occurs once in live, so the sorted order is strictly ascending, as assignSorted
    // requires.
    std::sort(sorted.begin(), sorted.end(),
              [](const FramePtr &a, const FramePtr &b) { return FrameKey::compare(a->key, b->key) < 0; });
    _index.assignSorted(sorted.begin(), sorted.end(),
                        [](FramePtr &frame) { return std::pair<FrameKey, FramePtr>(frame->key, std::move(frame)); });
}

// Expects at most one frame per key, with the caller passing the number of frames already dropped
// as obsolete.
void Keystore::loadLast(LargeTable<FramePtr> frames, int obsolete)
{
    touch();
    _deletedEntries += obsolete;
    if (_index.length() > 0) {
        // Deletion frames matter here, since they remove keys the store already holds; for an
        // empty store they are simply dropped below.
        for (FramePtr &frame : frames)
            insert(std::move(frame), false);
        return;
    }
    std::erase_if(frames, [](const FramePtr &frame) { return frame->deleted; });
    std::sort(frames.begin(), frames.end(),
              [](const FramePtr &a, const FramePtr &b) { return FrameKey::compare(a->key, b->key) < 0; });
    // Passes 0 because obsolete was added above and would otherwise count twice.
    loadSorted(std::move(frames), 0);
}

// The frames must be in strictly ascending key order and free of deletions; neither is checked
// here.
void Keystore::loadSorted(LargeTable<FramePtr> frames, int obsolete)
{
    touch();
    if (_index.length() > 0)
        throw StateError(u"Sorted frames only load into an empty key store."_s);
    _deletedEntries += obsolete;
    // The frames lie in memory in file order, not in key order: each one and its key's text
    // are fetched a few frames ahead.
    constexpr size_t ahead = 8;
    const size_t n = frames.size();
    size_t next = 0;
    _index.assignSorted(frames.begin(), frames.end(), [&](FramePtr &frame) {
        // The frame is fetched 16 places ahead and its key's text 8 ahead, because finding the
        // text means reading the frame. Entries that far ahead have not been moved from yet.
        if (next + 2 * ahead < n)
            __builtin_prefetch(frames[next + 2 * ahead].get());
        if (next + ahead < n && frames[next + ahead]->key.isText())
            __builtin_prefetch(frames[next + ahead]->key.textKey().constData());
        ++next;
        // The pair builds its key before its second member takes the pointer, so frame->key is
        // still readable.
        return std::pair<FrameKey, FramePtr>(frame->key, std::move(frame));
    });
}

FramePtr Keystore::get(const FrameKey &key) const
{
    const FramePtr *frame = _index.get(key);
    return frame ? *frame : nullptr;
}

QList<FrameKey> Keystore::getKeys() const
{
    QList<FrameKey> keys;
    keys.reserve(_index.length());
    _index.forEach([&](const FrameKey &key, const FramePtr &) { keys.append(key); });
    return keys;
}

QList<Value> Keystore::getValues() const
{
    QList<Value> values;
    values.reserve(_index.length());
    // Values kept encoded lie in file order: each one's bytes are fetched a few frames before
    // it is decoded.
    constexpr int ahead = 4;
    const Frame *pending[ahead] = {};
    int held = 0;
    int oldest = 0;
    // The array is a ring of four frames waiting to be decoded. With frames a to f, a to d fill
    // it, e causes a to be decoded and f causes b; the loop afterwards starts at oldest and takes
    // c, d, e, f, so key order holds.
    _index.forEach([&](const FrameKey &, const FramePtr &frame) {
        frame->prefetch();
        if (held < ahead) {
            pending[held++] = frame.get();
            return;
        }
        values.append(pending[oldest]->value());
        pending[oldest] = frame.get();
        oldest = (oldest + 1) % ahead;
    });
    for (int i = 0; i < held; ++i)
        values.append(pending[(oldest + i) % ahead]->value());
    return values;
}

std::vector<FramePtr> Keystore::frames() const
{
    std::vector<FramePtr> frames;
    frames.reserve(size_t(_index.length()));
    _index.forEach([&](const FrameKey &, const FramePtr &frame) { frames.push_back(frame); });
    return frames;
}

// Returns false if the batch changed nothing, as when it only deletes absent keys. Nothing is
// queued then, so no commit or cancel may follow for it.
bool Keystore::beginTransaction(const std::vector<FramePtr> &frames)
{
    KeyTransaction transaction;
    transaction.added.reserve(qsizetype(frames.size()));
    transaction.announced.reserve(frames.size());
    for (const FramePtr &frame : frames) {
        FramePtr previous = insert(frame, false);
        if (previous)
            ++transaction.obsoleted;
        // As insert would announce it: not the deletion of an absent key.
        if (previous || !frame->deleted)
            transaction.announced.push_back(frame);
        // A key that an earlier frame of this batch wrote holds a frame of the batch, not one
        // from before it. (A key that only deletions touched earlier is absent, so there is
        // no previous frame then.)
        if (previous && !transaction.hasAdded(frame->key) && !transaction.deleted.contains(frame->key))
            transaction.deleted.set(frame->key, std::move(previous));
        if (!frame->deleted)
            transaction.addAdded(frame->key);
    }
    if (transaction.added.isEmpty() && transaction.deleted.isEmpty())
        return false;
    _transactions.push_back(std::move(transaction));
    return true;
}

void Keystore::commitTransaction()
{
    if (_transactions.empty())
        throw StateError(u"No pending transaction to commit."_s);
    // The list is taken out and the batch leaves the queue before the notifier runs, so the queue
    // is already settled by then.
    const std::vector<FramePtr> announced = std::move(_transactions.front().announced);
    _transactions.pop_front();
    _notifier.notify(announced);
}

void Keystore::cancelTransaction()
{
    if (_transactions.empty())
        throw StateError(u"No pending transaction to cancel."_s);
    KeyTransaction cancelled = std::move(_transactions.front());
    touch();
    // With the cancelled batch gone, the loops below meet only younger ones, oldest first.
    _transactions.pop_front();
    // Nothing of the batch was announced, so nothing is announced back.
    // (A compaction or clear meanwhile may have counted them off already.)
    _deletedEntries = std::max(0, _deletedEntries - cancelled.obsoleted);

    // Say a key held A, this batch wrote B and the next wrote C. C stays in the index, and the
    // next batch's record changes from B to A, so cancelling that one too brings A back. Only the
    // nearest batch that touched the key needs this.
    for (const auto &[key, frame] : cancelled.deleted.entries()) {
        bool taken = false;
        for (KeyTransaction &younger : _transactions) {
            if (younger.deleted.contains(key) || younger.hasAdded(key)) {
                // The younger batch now counts as having replaced the frame from before.
                younger.deleted.set(key, frame);
                taken = true;
                break;
            }
        }
        if (!taken)
            _index.insert(key, frame);
    }

    FrameKeySet seen;
    // A key written several times is listed as often but handled once. Keys that held a frame
    // before the batch were restored above, so only new ones can leave the index here.
    for (const FrameKey &key : std::as_const(cancelled.added)) {
        if (!seen.insert(key).second)
            continue;
        const bool isOverride = cancelled.deleted.contains(key);
        bool taken = false;
        for (KeyTransaction &younger : _transactions) {
            if (younger.deleted.contains(key)) {
                if (!isOverride) {
                    // The younger batch replaced only this batch's frame, which never was.
                    younger.deleted.remove(key);
                    // If this batch added B and the next replaced it with C, that replacement no
                    // longer counts, in the batch or in the total. C stays, and cancelling the
                    // next batch now removes the key.
                    --younger.obsoleted;
                    _deletedEntries = std::max(0, _deletedEntries - 1);
                }
                taken = true;
                break;
            }
            if (younger.hasAdded(key)) {
                taken = true;
                break;
            }
        }
        if (!taken && !isOverride)
            _index.deleteKey(key);
    }
}

int Keystore::clear()
{
    touch();
    // The copy keeps the frames alive after the index drops them, so their keys can still be
    // announced as deleted. Pending batches stay queued.
    const std::vector<FramePtr> removed = frames();
    _index.clear();
    for (const FramePtr &frame : removed)
        _notifier.notify(BoxEvent{frame->key, Value(), true});
    _deletedEntries = 0;
    return int(removed.size());
}

} // namespace vevuvi::boxstore
