#pragma once

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/database/database_scope_controller.h"
#include "core/database/record_owner.h"
#include "core/database/stored_value.h"
#include "core/shared/broadcast.h"
#include "core/shared/hashed_key.h"
#include "core/shared/watch_handle.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vevuvi {

// One change of a model box as its change watchers see it: a key that now holds `model`, a
// key that holds nothing any more, or every key gone at once (a clear or a scope switch).
template <typename Model>
struct ModelBoxChange {
    enum class Kind { put, removed, cleared };
    Kind kind = Kind::put;
    QString key;
    // Set for a put.
    std::optional<Model> model;
};

// A write of one model box made ready to go to the store beside other boxes' writes
// (ModelBox::prepare()).
struct ModelBoxWrite {
    AppDatabase::BoxWrite write;
    std::function<void()> finish;
};

// The prepared writes of several model boxes in one store call: all of it is stored or none.
inline void writeModelBoxes(AppDatabase &database, std::vector<ModelBoxWrite> writes)
{
    QList<AppDatabase::BoxWrite> boxes;
    boxes.reserve(qsizetype(writes.size()));
    for (ModelBoxWrite &pending : writes)
        boxes.append(std::move(pending.write));
    database.writeBoxes(boxes);
    for (const ModelBoxWrite &pending : writes)
        pending.finish();
}

// The records of one box under text keys, decoded once and kept by key. Each change event
// of the box brings only its key up to date (a put decodes the record now stored, a deletion
// drops it); a clear or a switch of the data scope empties it, and the next read loads the
// box of the active scope. Writes go to the store and into the kept models at once, so a
// read right after a write sees it; watchers hear of it when the store's event arrives.
//
// A value that is not a record (`decode` gives nothing) or a damaged one (`decode` throws)
// is left out, the others are kept. Store failures reach the caller. Use on one thread.
template <typename Model>
class ModelBox {
public:
    using Decode = std::function<std::optional<Model>(const Value &stored)>;
    // The value of a kept index for a model; a model may belong to no slice (nullopt).
    using IndexOf = std::function<std::optional<QString>(const Model &)>;
    // The place of a model in a kept range index (an instant, a day number); a model may
    // have none (nullopt).
    using PlaceOf = std::function<std::optional<qint64>(const Model &)>;
    using ListListener = std::function<void(const QList<Model> &)>;
    using ChangeListener = std::function<void(const ModelBoxChange<Model> &)>;
    // A change for a reader that keeps its own form of the models; nullptr for a store event
    // that changed no kept model (told only with announceEveryEvent()).
    using KeptChangeListener = std::function<void(const ModelBoxChange<Model> *change)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    ModelBox(std::shared_ptr<AppDatabase> database, QString boxName, Decode decode) : _state(std::make_shared<State>())
    {
        _state->database = std::move(database);
        _state->boxName = std::move(boxName);
        _state->decode = std::move(decode);
        _scopeSwitch = _state->database->scopeController().activations().listen(
            [weak = std::weak_ptr<State>(_state)](const DatabaseScopeDescriptor &) {
                if (const auto state = weak.lock())
                    state->empty(true);
            });
    }
    ModelBox(const ModelBox &) = delete;
    ModelBox &operator=(const ModelBox &) = delete;

    // A kept index; add them before the first read. Returns its number for slice().
    int addIndex(IndexOf indexOf)
    {
        _state->indexes.push_back(Index{std::move(indexOf), {}, false});
        _state->empty(false);
        return int(_state->indexes.size() - 1);
    }
    // A kept range index, numbered apart from the value indexes; add them before the first
    // read. Returns its number for range().
    int addRangeIndex(PlaceOf placeOf)
    {
        _state->rangeIndexes.push_back(RangeIndex{std::move(placeOf), {}});
        _state->empty(false);
        return int(_state->rangeIndexes.size() - 1);
    }
    // Only the keys `keeps` accepts hold records of this box; the others count as values that
    // are not records and are never read. Set it before the first read.
    void keepOnly(std::function<bool(const QString &key)> keeps)
    {
        _state->keeps = std::move(keeps);
        _state->empty(false);
    }
    // `follow` hears of each kept model as it changes, at once: the one before and the one
    // after (null for none); both null when every kept model went at once (a load, a clear, a
    // scope switch). For a reader that keeps a summary of the models (sums by month); set it
    // before the first read, and let it not throw or touch the box.
    void followKept(std::function<void(const Model *before, const Model *after)> follow)
    {
        _state->follow = std::move(follow);
    }
    // Every store event of the box reaches the watchers, also one that changed no kept model
    // (a value that is not a record written, a key that held none deleted).
    void announceEveryEvent() { _state->everyEvent = true; }

    // Every kept model in key order; valid until the next change.
    const QList<Model> &all() const { return _state->allModels(); }
    // Every kept model with its key, in key order, without building a list; the models stay
    // where they are until the next change. `visit` must not write to the box.
    void forEach(const std::function<void(const QString &key, const Model &model)> &visit) const
    {
        _state->ensureCurrent();
        for (const auto &[key, slot] : _state->slots)
            visit(key, slot.model);
    }
    std::optional<Model> get(const QString &key) const
    {
        _state->ensureCurrent();
        _state->catchUpKey(key);
        const auto &slots = _state->slots;
        // A key made from the time is mostly a new one, past the last.
        if (slots.empty() || slots.rbegin()->first < key)
            return std::nullopt;
        const auto found = slots.find(key);
        if (found == slots.end())
            return std::nullopt;
        return found->second.model;
    }
    // The models of one index value, in key order; costs the slice (the first read of an
    // index builds it).
    QList<Model> slice(int index, const QString &value) const
    {
        _state->ensureCurrent();
        QList<Model> models;
        const auto &byValue = _state->builtIndex(size_t(index)).keys;
        const auto found = byValue.constFind(HashedKey(value));
        if (found == byValue.cend())
            return models;
        models.reserve(qsizetype(found->size()));
        for (const Entry *entry : *found)
            models.append(entry->second.model);
        return models;
    }
    // The models whose place in a range index lies in [from, to), by place and then by key;
    // costs the slice.
    QList<Model> range(int index, qint64 from, qint64 to) const
    {
        QList<Model> models;
        forEachInRange(index, from, to, [&](const QString &, const Model &model) { models.append(model); });
        return models;
    }
    // The same with each model's key; `visit` must not write to the box.
    void forEachInRange(int index, qint64 from, qint64 to,
                        const std::function<void(const QString &key, const Model &model)> &visit) const
    {
        _state->ensureCurrent();
        if (to <= from)
            return;
        const auto &places = _state->rangeIndexes.at(size_t(index)).places;
        const auto end = places.lower_bound({to, QString()});
        for (auto it = places.lower_bound({from, QString()}); it != end; ++it)
            visit(it->second, _state->slots.at(it->second).model);
    }
    // At most `count` models whose place lies in [from, to), the highest places first (by
    // place, then by key, both descending); costs what it returns.
    QList<Model> lastInRange(int index, qint64 from, qint64 to, qsizetype count) const
    {
        _state->ensureCurrent();
        QList<Model> models;
        if (to <= from || count <= 0)
            return models;
        const auto &places = _state->rangeIndexes.at(size_t(index)).places;
        const auto begin = places.lower_bound({from, QString()});
        for (auto it = places.lower_bound({to, QString()}); it != begin && models.size() < count;) {
            --it;
            models.append(_state->slots.at(it->second).model);
        }
        return models;
    }
    // The models of one index value with their keys, in key order; `visit` must not write
    // to the box.
    void forEachInSlice(int index, const QString &value,
                        const std::function<void(const QString &key, const Model &model)> &visit) const
    {
        _state->ensureCurrent();
        const auto &byValue = _state->builtIndex(size_t(index)).keys;
        const auto found = byValue.constFind(HashedKey(value));
        if (found == byValue.cend())
            return;
        for (const Entry *entry : *found)
            visit(entry->first, entry->second.model);
    }
    // The key holds a value that is not a record (`decode` gave nothing).
    bool holdsOther(const QString &key) const
    {
        _state->ensureCurrent();
        _state->catchUpKey(key);
        return _state->others.contains(key);
    }
    // The keys of every value of the box that `owner` owns, as the value is stored, in key
    // order: the kept records of the owner's value of the index `byOwner` (of the whole box
    // without one) and the values left out, damaged records and those that are not records.
    // Nothing is decoded; costs the owner's kept records and the values left out.
    QStringList keysOwnedBy(const RecordOwner &owner, std::optional<int> byOwner = std::nullopt) const
    {
        State &state = *_state;
        state.ensureCurrent();
        std::set<QString> keys;
        if (byOwner) {
            const auto &byValue = state.builtIndex(size_t(*byOwner)).keys;
            if (const auto found = byValue.constFind(HashedKey(owner.owner)); found != byValue.cend()) {
                for (const Entry *entry : *found)
                    keys.insert(entry->first);
            }
        } else {
            for (const auto &[key, slot] : state.slots) {
                if (owner.owns(slot.stored))
                    keys.insert(key);
            }
        }
        for (const QSet<QString> *leftOut : {&state.damaged, &state.others}) {
            for (const QString &key : *leftOut) {
                // Keys the box does not keep hold another reader's values.
                if (state.keeps && !state.keeps(key))
                    continue;
                const std::optional<Value> stored = state.database->get(state.boxName, Value(key));
                if (stored && owner.owns(*stored))
                    keys.insert(key);
            }
        }
        return QStringList(keys.cbegin(), keys.cend());
    }
    qsizetype size() const
    {
        _state->ensureCurrent();
        return qsizetype(_state->slots.size());
    }

    void put(const QString &key, const Value &stored) { write({{key, stored}}, {}); }
    // put() of a record whose model is at hand (what decoding `stored` gives): it is kept as
    // given instead of being decoded again.
    void put(const QString &key, const Value &stored, const Model &model) { write({{key, stored}}, {}, &model); }
    void remove(const QString &key) { write({}, {key}); }
    void removeAll(const QStringList &keys) { write({}, keys); }
    // The puts and the removals in one store call: all of it is stored or none. `firstModel`,
    // when given, is the model of the first put's record, kept without decoding it again.
    void write(const QList<std::pair<QString, Value>> &puts, const QStringList &removals,
               const Model *firstModel = nullptr)
    {
        if (puts.isEmpty() && removals.isEmpty())
            return;
        State &state = *_state;
        state.load();
        const bool wasCurrent = state.isCurrent();
        // The store raises an event for each key put and for each key it held that is
        // removed: a key both put and removed raises two when it was held, one when not.
        const std::vector<bool> held = heldRemovals(state, removals, wasCurrent);
        if (puts.size() == 1 && removals.isEmpty()) {
            state.database->put(state.boxName, Value(puts.first().first), puts.first().second);
        } else if (puts.isEmpty()) {
            ValueList keys;
            keys.reserve(removals.size());
            for (const QString &key : removals)
                keys.append(Value(key));
            state.database->deleteAll(state.boxName, keys);
        } else {
            ValueMap entries;
            entries.reserve(puts.size());
            for (const auto &[key, value] : puts)
                entries.insert(Value(key), value);
            ValueList keys;
            keys.reserve(removals.size());
            for (const QString &key : removals)
                keys.append(Value(key));
            state.database->writeAll(state.boxName, entries, keys);
        }
        finishWrite(state, puts, removals, held, wasCurrent, firstModel);
    }
    // write() made ready for AppDatabase::writeBoxes() beside the writes of other boxes:
    // store `write` with them, then call `finish` once the store call has succeeded.
    // `goesLast`: the write is the last of its store call, whose failure leaves it unwritten,
    // so what its keys held is not looked up.
    ModelBoxWrite prepare(const QList<std::pair<QString, Value>> &puts, const QStringList &removals,
                          const Model *firstModel = nullptr, bool goesLast = false)
    {
        State &state = *_state;
        state.load();
        const bool wasCurrent = state.isCurrent();
        std::vector<bool> held = heldRemovals(state, removals, wasCurrent);
        ModelBoxWrite pending;
        pending.write.boxName = state.boxName;
        pending.write.puts.reserve(puts.size());
        for (const auto &[key, value] : puts)
            pending.write.puts.insert(Value(key), value);
        pending.write.deletions.reserve(removals.size());
        for (const QString &key : removals)
            pending.write.deletions.append(Value(key));
        if (wasCurrent && !goesLast)
            pending.write.held = heldValues(state, puts, removals);
        pending.finish = [state = _state, puts, removals, held = std::move(held), wasCurrent,
                          model = firstModel ? std::optional<Model>(*firstModel) : std::nullopt] {
            finishWrite(*state, puts, removals, held, wasCurrent, model ? &*model : nullptr);
        };
        return pending;
    }
    // Empties the box; the number of records removed.
    int clear()
    {
        State &state = *_state;
        state.load();
        const int removed = state.database->clear(state.boxName);
        // One deletion event for each.
        state.inFlight += removed;
        state.announceCleared();
        // Both are empty now.
        state.markCurrent();
        return removed;
    }

    // all() at once, inside this call, and after each change of the box until cancelled; the
    // store events raised before the call are not told again. A failing read goes to `onError`
    // and ends the watch.
    [[nodiscard]] WatchHandle watch(ListListener onData, ErrorListener onError = {})
    {
        return watchKept(std::move(onData), {}, std::move(onError));
    }
    // watch() for a reader that keeps its own form of the models: `onData` gets all() at
    // once and again whenever the kept form must be built anew (a clear, a change after a
    // scope switch); every other change goes to `onChange` alone, so a change costs the
    // reader only its record.
    [[nodiscard]] WatchHandle watchKept(ListListener onData, KeptChangeListener onChange, ErrorListener onError = {})
    {
        auto listener = std::make_shared<ListWatcher>(
            ListWatcher{std::move(onData), std::move(onError), true, 0, std::move(onChange), false});
        _state->listWatchers.push_back(listener);
        const std::weak_ptr<State> weak = _state;
        try {
            _state->deliverFirst(*listener);
        } catch (...) {
            // A listener that throws at once is not kept.
            listener->active = false;
            std::erase(_state->listWatchers, listener);
            throw;
        }
        return WatchHandle([weak, listener] {
            listener->active = false;
            if (const auto state = weak.lock())
                std::erase(state->listWatchers, listener);
        });
    }
    // Each change of the kept models, once the store has raised it (none at once).
    [[nodiscard]] WatchHandle watchChanges(ChangeListener onChange)
    {
        auto listener = std::make_shared<ChangeWatcher>(ChangeWatcher{std::move(onChange), true});
        _state->changeWatchers.push_back(listener);
        const std::weak_ptr<State> weak = _state;
        try {
            _state->load();
        } catch (...) {
            // The next read tries again.
        }
        return WatchHandle([weak, listener] {
            listener->active = false;
            if (const auto state = weak.lock())
                std::erase(state->changeWatchers, listener);
        });
    }

    // Forgets the kept models; the next read loads them again.
    void drop() { _state->empty(false); }

private:
    struct Slot {
        Value stored;
        Model model;
    };
    struct State;
    // A kept record with its key: it stays where it is until its key is removed.
    using Entry = std::pair<const QString, Slot>;

    // The kept models follow a write the store has taken.
    static void finishWrite(State &state, const QList<std::pair<QString, Value>> &puts, const QStringList &removals,
                            const std::vector<bool> &held, bool wasCurrent, const Model *firstModel)
    {
        // The kept record of a single put, for its event.
        const Entry *single = nullptr;
        for (qsizetype i = 0; i < puts.size(); ++i)
            state.sync(puts.at(i).first, puts.at(i).second, i == 0 ? firstModel : nullptr,
                       puts.size() == 1 ? &single : nullptr);
        // One event for each key put, however often.
        if (puts.size() == 1) {
            state.expectOwn(puts.first().first, single);
        } else if (!puts.isEmpty()) {
            QSet<QString> seen;
            for (const auto &[key, value] : puts) {
                if (!seen.contains(key)) {
                    seen.insert(key);
                    state.expectOwn(key);
                }
            }
        }
        for (qsizetype i = 0; i < removals.size(); ++i) {
            const QString &key = removals.at(i);
            if (held.at(size_t(i))) {
                state.sync(key, std::nullopt);
                state.expectOwn(key);
            } else if (std::none_of(puts.cbegin(), puts.cend(), [&](const auto &put) { return put.first == key; })) {
                // The store held nothing there: a key this write puts stays.
                state.sync(key, std::nullopt);
            }
        }
        // Kept and stored matched before, and this write changed both alike.
        if (wasCurrent)
            state.markCurrent();
    }
    // What the store holds under the keys, from the kept records (which match it): nothing
    // when a key holds a value that is not kept (not a record, or damaged).
    static std::optional<std::pair<ValueMap, ValueList>>
    heldValues(const State &state, const QList<std::pair<QString, Value>> &puts, const QStringList &removals)
    {
        std::pair<ValueMap, ValueList> held;
        const auto add = [&](const QString &key) {
            if (const auto found = state.slots.find(key); found != state.slots.end()) {
                held.first.insert(Value(key), found->second.stored);
                return true;
            }
            if (state.others.contains(key) || state.damaged.contains(key))
                return false;
            held.second.append(Value(key));
            return true;
        };
        for (const auto &put : puts) {
            if (!add(put.first))
                return std::nullopt;
        }
        for (const QString &key : removals) {
            if (!add(key))
                return std::nullopt;
        }
        return held;
    }
    // For each removal, whether its deletion raises a store event: the first removal of a
    // key the store holds before the write does (also when the write puts it too).
    static std::vector<bool> heldRemovals(const State &state, const QStringList &removals, bool current)
    {
        std::vector<bool> held(size_t(removals.size()), false);
        if (removals.isEmpty())
            return held;
        if (current) {
            // The kept keys are the stored ones.
            QSet<QString> seen;
            for (qsizetype i = 0; i < removals.size(); ++i) {
                const QString &key = removals.at(i);
                if (removals.size() > 1 && seen.contains(key))
                    continue;
                if (removals.size() > 1)
                    seen.insert(key);
                held[size_t(i)] =
                    state.slots.contains(key) || state.others.contains(key) || state.damaged.contains(key);
            }
            return held;
        }
        if (removals.size() == 1) {
            held[0] = state.database->containsKey(state.boxName, Value(removals.first()));
            return held;
        }
        QSet<QString> seen;
        for (qsizetype i = 0; i < removals.size(); ++i) {
            const QString &key = removals.at(i);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            held[size_t(i)] = state.database->containsKey(state.boxName, Value(key));
        }
        return held;
    }
    struct Index {
        IndexOf indexOf;
        // The kept records of each value, by key: a new key is mostly the greatest (keys made
        // from the time), so adding one costs one comparison.
        QHash<HashedKey, std::vector<const Entry *>> keys;
        // Built at the first read of a slice, then kept with the records.
        bool built = false;
    };
    struct RangeIndex {
        PlaceOf placeOf;
        std::set<std::pair<qint64, QString>> places;
    };
    struct ListWatcher {
        ListListener onData;
        ErrorListener onError;
        bool active = true;
        // Store events raised before the watch began that are still to come: not told.
        qsizetype raisedBefore = 0;
        // Set for a reader that keeps its own form (watchKept()).
        KeptChangeListener onChange;
        // The kept models were emptied since this reader's last list: its next one is whole.
        bool stale = false;
    };
    struct ChangeWatcher {
        ChangeListener onChange;
        bool active = true;
    };

    std::shared_ptr<State> _state;
    Subscription _scopeSwitch;
};

} // namespace vevuvi

#include "core/database/model_box_state.h"
