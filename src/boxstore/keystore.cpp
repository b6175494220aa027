#include "boxstore/keystore.h"

#include "core/errors/core_error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

std::size_t FrameKeyHash::operator()(const FrameKey &key) const noexcept
{
    return key.isText() ? std::hash<QString>()(key.textKey()) : std::hash<qint64>()(key.intKey());
}

FramePtr OrderedFrameMap::get(const FrameKey &key) const
{
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : _entries[size_t(it->second)].second;
}

void OrderedFrameMap::set(const FrameKey &key, FramePtr frame)
{
    const auto it = _index.find(key);
    if (it != _index.end()) {
        _entries[size_t(it->second)].second = std::move(frame);
        return;
    }
    _index.emplace(key, qsizetype(_entries.size()));
    _entries.emplace_back(key, std::move(frame));
}

void OrderedFrameMap::remove(const FrameKey &key)
{
    const auto it = _index.find(key);
    if (it == _index.end())
        return;
    _entries[size_t(it->second)].second.reset();
    _index.erase(it);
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

Keystore::Keystore() = default;

Keystore::~Keystore() = default;

FramePtr Keystore::insert(FramePtr frame, bool notify)
{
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

void Keystore::load(std::vector<FramePtr> frames)
{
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
        if (it->second)
            ++_deletedEntries;
        if (frame->deleted)
            it->second.reset();
        else
            it->second = std::move(frame);
    }
    std::vector<std::pair<FrameKey, FramePtr>> sorted;
    sorted.reserve(live.size());
    for (auto &[key, frame] : live) {
        if (frame)
            sorted.emplace_back(key, std::move(frame));
    }
    const DefaultKeyComparator compare;
    std::sort(sorted.begin(), sorted.end(),
              [&](const auto &a, const auto &b) { return compare(a.first, b.first) < 0; });
    _index.assignSorted(sorted.begin(), sorted.end());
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
    _index.forEach([&](const FrameKey &, const FramePtr &frame) { values.append(frame->value); });
    return values;
}

std::vector<FramePtr> Keystore::frames() const
{
    std::vector<FramePtr> frames;
    frames.reserve(size_t(_index.length()));
    _index.forEach([&](const FrameKey &, const FramePtr &frame) { frames.push_back(frame); });
    return frames;
}

bool Keystore::beginTransaction(const std::vector<FramePtr> &frames)
{
    KeyTransaction transaction;
    // Keys an earlier frame of this batch already wrote: what such a key holds now comes
    // from the batch itself, not from before it.
    FrameKeySet touched;
    for (const FramePtr &frame : frames) {
        if (!frame->deleted) {
            transaction.added.append(frame->key);
            transaction.addedKeys.insert(frame->key);
        }
        FramePtr previous = insert(frame, true);
        if (previous && !touched.contains(frame->key))
            transaction.deleted.set(frame->key, std::move(previous));
        touched.insert(frame->key);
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
    _transactions.pop_front();
}

void Keystore::cancelTransaction()
{
    if (_transactions.empty())
        throw StateError(u"No pending transaction to cancel."_s);
    KeyTransaction cancelled = std::move(_transactions.front());
    _transactions.pop_front();

    for (const auto &[key, frame] : cancelled.deleted.entries()) {
        bool taken = false;
        for (KeyTransaction &younger : _transactions) {
            if (younger.deleted.contains(key) || younger.addedKeys.contains(key)) {
                // The younger batch now counts as having replaced the frame from before.
                younger.deleted.set(key, frame);
                taken = true;
                break;
            }
        }
        if (!taken) {
            _index.insert(key, frame);
            _notifier.notify(*frame);
        }
    }

    FrameKeySet seen;
    for (const FrameKey &key : std::as_const(cancelled.added)) {
        if (!seen.insert(key).second)
            continue;
        const bool isOverride = cancelled.deleted.contains(key);
        bool taken = false;
        for (KeyTransaction &younger : _transactions) {
            if (younger.deleted.contains(key)) {
                if (!isOverride)
                    younger.deleted.remove(key);
                taken = true;
                break;
            }
            if (younger.addedKeys.contains(key)) {
                taken = true;
                break;
            }
        }
        if (!taken && !isOverride) {
            _index.deleteKey(key);
            _notifier.notify(BoxEvent{key, Value(), true});
        }
    }
}

int Keystore::clear()
{
    const std::vector<FramePtr> removed = frames();
    _index.clear();
    for (const FramePtr &frame : removed)
        _notifier.notify(BoxEvent{frame->key, Value(), true});
    _deletedEntries = 0;
    return int(removed.size());
}

} // namespace vevuvi::boxstore
