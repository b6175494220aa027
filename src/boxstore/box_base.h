#pragma once

#include "boxstore/change_notifier.h"
#include "boxstore/compaction_strategy.h"
#include "boxstore/frame_key.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vevuvi::boxstore {

// A named, persistent map from keys to values.
//
// Every operation but flush and close throws VorrelError "Box has already been closed."
// once the box is closed. Writes change the box at once and return when their frames are
// in the file (not necessarily on the disk); a write that fails leaves the box as it was.
class BoxBase {
public:
    using Entries = QList<std::pair<FrameKey, Value>>;

    virtual ~BoxBase() = default;

    // Lower case.
    virtual QString name() const = 0;
    // The box file.
    virtual QString path() const = 0;
    virtual bool isOpen() const = 0;

    // In key order: integers before texts, integers by value, texts by UTF-16 code units.
    virtual QList<FrameKey> keys() const = 0;
    virtual int length() const = 0;
    // A stamp that changes with every change of the box's keys or values and is never shown
    // by another box; 0 when the box does not tell (then assume it changed).
    virtual quint64 changeStamp() const { return 0; }
    bool isEmpty() const { return length() == 0; }
    bool isNotEmpty() const { return length() > 0; }
    // A stored null counts as a value.
    virtual bool containsKey(const FrameKey &key) const = 0;

    // The change events of the box, or of one key.
    virtual BoxEventStream watch(std::optional<FrameKey> key = std::nullopt) const = 0;

    virtual void put(const FrameKey &key, const Value &value) = 0;
    // One batch, written in the given order. Keys are integers from 0 to 4294967295 or
    // texts of at most 255 UTF-8 bytes (VorrelError otherwise, before anything changes).
    virtual void putAll(const Entries &entries) = 0;
    // putAll with the int and string keys of a map, in its order (VorrelError for any other key).
    void putAllFromMap(const ValueMap &entries);
    virtual void deleteKey(const FrameKey &key) = 0;
    // One batch of the given keys that are present; nothing at all when none is.
    virtual void deleteAll(const QList<FrameKey> &keys) = 0;
    // One batch of the puts, then the deletions of the given keys that are present: the file
    // holds all of it or none of it.
    virtual void writeAll(const Entries &puts, const QList<FrameKey> &deletions) = 0;
    // Empties the box and its file; returns the number of keys it held.
    virtual int clear() = 0;
    // Rewrites the box file with only the live frames, when there is anything to drop.
    virtual void compact() = 0;
    // Decides from now on whether a write compacts the box afterwards.
    virtual void setCompactionStrategy(CompactionStrategy strategy) = 0;
    // Makes the box file's written bytes durable (fails with a file error once closed).
    virtual void flush() = 0;
    // A second call does nothing.
    virtual void close() = 0;
};

} // namespace vevuvi::boxstore
