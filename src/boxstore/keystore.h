#pragma once

#include "boxstore/change_notifier.h"
#include "boxstore/frame.h"
#include "boxstore/indexable_skip_list.h"

#include <QList>

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vevuvi::boxstore {

// Frames are shared between a box's key store and the batch being written, so that the
// offsets the backend gives a written frame are seen by the key store.
using FramePtr = std::shared_ptr<Frame>;

// The key order of every box: integers before texts, integers by value, texts by UTF-16
// code units.
struct DefaultKeyComparator {
    int operator()(const FrameKey &a, const FrameKey &b) const noexcept { return FrameKey::compare(a, b); }
};

struct FrameKeyHash {
    std::size_t operator()(const FrameKey &key) const noexcept;
};

using FrameKeySet = std::unordered_set<FrameKey, FrameKeyHash>;

// Keys mapped to frames, iterated in the order in which keys were first recorded.
class OrderedFrameMap {
public:
    bool contains(const FrameKey &key) const { return find(key) >= 0; }
    FramePtr get(const FrameKey &key) const;
    // Replaces the frame of a recorded key in place, or records the key at the end.
    void set(const FrameKey &key, FramePtr frame);
    void remove(const FrameKey &key);
    bool isEmpty() const { return _live == 0; }
    qsizetype size() const { return _live; }
    // (key, frame) pairs in order.
    std::vector<std::pair<FrameKey, FramePtr>> entries() const;

private:
    // Small maps (one batch of a few puts) are searched in place; larger ones get an index.
    static constexpr size_t smallSize = 16;
    qsizetype find(const FrameKey &key) const;

    std::vector<std::pair<FrameKey, FramePtr>> _entries;          // a null frame marks a removed entry
    std::unordered_map<FrameKey, qsizetype, FrameKeyHash> _index; // once _entries outgrows smallSize
    qsizetype _live = 0;
};

// What one batch changed in the key store: the keys its value frames wrote, in batch
// order, the frame each key held before the batch replaced or removed it, the frames to
// announce once the batch is in the file and how many frames it made obsolete.
struct KeyTransaction {
    QList<FrameKey> added;
    OrderedFrameMap deleted;
    std::vector<FramePtr> announced;
    int obsoleted = 0;

    bool hasAdded(const FrameKey &key) const;
    void addAdded(const FrameKey &key);

private:
    static constexpr qsizetype smallSize = 16;
    // The first _indexed keys of `added`, once it outgrows smallSize and is asked.
    mutable FrameKeySet _addedKeys;
    mutable qsizetype _indexed = 0;
};

// The live frames of an open box, ordered by key, with the pending write transactions and
// the count of frames that later frames made obsolete.
class Keystore {
public:
    Keystore();
    ~Keystore();
    Keystore(const Keystore &) = delete;
    Keystore &operator=(const Keystore &) = delete;

    // Puts a value frame into the index or removes the key of a deletion frame; returns the
    // frame replaced or removed. Raises the frame's event when notify is on (not for the
    // deletion of an absent key).
    FramePtr insert(FramePtr frame, bool notify = true);
    // Inserts frames read from the box file, in file order, without events: the same
    // result as inserting them one by one, with the key order sorted once.
    void load(std::vector<FramePtr> frames);
    // Inserts the last frame of each key of a box file (value or deletion frames, one per
    // key), without events; `obsolete` counts the frames of the file that later frames of
    // the file replaced or removed.
    void loadLast(LargeTable<FramePtr> frames, int obsolete);
    // The same into an empty key store from value frames already in key order.
    void loadSorted(LargeTable<FramePtr> frames, int obsolete);

    FramePtr get(const FrameKey &key) const;
    bool containsKey(const FrameKey &key) const { return _index.get(key) != nullptr; }
    QList<FrameKey> getKeys() const;
    QList<Value> getValues() const;
    // The live frames, in key order.
    std::vector<FramePtr> frames() const;
    // visit(frame) for each live frame, in key order.
    template <typename F>
    void forEachFrame(F &&visit) const
    {
        _index.forEach([&](const FrameKey &, const FramePtr &frame) { visit(*frame); });
    }
    int length() const { return _index.length(); }
    // Changes whenever a key's frame does (a write, a cancelled batch, a clear, a load); two
    // stores never show the same stamp, so a reader that saw one knows nothing changed since.
    quint64 changeStamp() const { return _stamp; }

    int deletedEntries() const { return _deletedEntries; }
    void resetDeletedEntries() { _deletedEntries = 0; }

    // Applies a batch without announcing it and queues its transaction; false (and nothing
    // queued) when the batch changed nothing.
    bool beginTransaction(const std::vector<FramePtr> &frames);
    // The oldest pending batch reached the file: announces its changes.
    void commitTransaction();
    // The oldest pending batch failed: undoes it silently, leaving keys that younger pending
    // batches wrote to them, and takes back the obsolete frames it counted.
    void cancelTransaction();
    int pendingTransactions() const { return int(_transactions.size()); }

    // Empties the index, raising a deletion event per key in key order; returns the count.
    int clear();

    BoxEventStream watch(std::optional<FrameKey> key = std::nullopt) const { return _notifier.watch(std::move(key)); }
    void close() { _notifier.close(); }

private:
    ChangeNotifier _notifier;
    IndexableSkipList<FrameKey, FramePtr, DefaultKeyComparator, FrameKeyHash> _index;
    std::deque<KeyTransaction> _transactions;
    int _deletedEntries = 0;
    quint64 _stamp = 0;
    void touch();
};

} // namespace vevuvi::boxstore
