#pragma once

// The kept state of a ModelBox: its models, indexes and watchers, and how the store's events
// reach them. Only model_box.h includes this file, after the class.

namespace vevuvi {

template <typename Model>
struct ModelBox<Model>::State : std::enable_shared_from_this<State> {
    std::shared_ptr<AppDatabase> database;
    QString boxName;
    Decode decode;
    std::function<bool(const QString &key)> keeps;
    std::function<void(const Model *before, const Model *after)> follow;
    std::vector<Index> indexes;
    std::vector<RangeIndex> rangeIndexes;
    bool everyEvent = false;
    std::map<QString, Slot> slots;
    // Keys of values that are not records.
    QSet<QString> others;
    bool loaded = false;
    // Keys of damaged records, and the number of integer keys: with the kept models
    // and `others` they make the box's length while nothing is pending.
    QSet<QString> damaged;
    qsizetype intKeys = 0;
    // Keys written here whose store events have not come yet: their watchers still
    // have to hear of them. `entry` is the kept record a put here left, while it stays.
    struct Pending {
        int count = 0;
        const Entry *entry = nullptr;
    };
    QHash<QString, Pending> unannounced;
    // Store events of the box raised and not yet come, as far as known here: never more
    // than there are, since each one counted is a write seen here whose event has not
    // come yet.
    qsizetype inFlight = 0;
    // The store's change stamp when the kept models last matched it key for key; 0 when
    // unknown. While the box shows it, a read needs no look at the store.
    quint64 seenStamp = 0;
    boxstore::BoxSubscription events;
    QList<Model> all;
    bool allValid = false;
    std::vector<std::shared_ptr<ListWatcher>> listWatchers;
    std::vector<std::shared_ptr<ChangeWatcher>> changeWatchers;

    // Nothing for a value that is not a record (`isOther` set) or a damaged one.
    std::optional<Model> decoded(const QString &key, const Value &stored, bool &isOther) const
    {
        isOther = false;
        if (keeps && !keeps(key)) {
            isOther = true;
            return std::nullopt;
        }
        try {
            std::optional<Model> model = decode(stored);
            isOther = !model;
            return model;
        } catch (...) {
            // A damaged record is left out.
            return std::nullopt;
        }
    }

    void load()
    {
        if (loaded)
            return;
        boxstore::BoxSubscription subscription = database->watch(boxName).listen(
            [weak = this->weak_from_this()](const boxstore::BoxEvent &event) {
                if (const auto state = weak.lock())
                    state->onEvent(event);
            },
            [weak = this->weak_from_this()] {
                // The box closed: the next read opens the active scope's box.
                if (const auto state = weak.lock())
                    state->empty(true);
            });
        std::map<QString, Slot> read;
        QSet<QString> otherKeys;
        QSet<QString> damagedKeys;
        qsizetype ints = 0;
        // One read of the whole box; the values of keys not kept are not read.
        database->forEachEntry(
            boxName, [this](const boxstore::FrameKey &key) { return key.isText() && (!keeps || keeps(key.textKey())); },
            [&](const boxstore::FrameKey &key, const Value *stored) {
                if (key.isInt()) {
                    ++ints;
                    return;
                }
                const QString &name = key.textKey();
                if (!stored) {
                    otherKeys.insert(name);
                    return;
                }
                bool isOther = false;
                if (std::optional<Model> model = decoded(name, *stored, isOther))
                    read.emplace_hint(read.end(), name, Slot{*stored, std::move(*model)});
                else if (isOther)
                    otherKeys.insert(name);
                else
                    damagedKeys.insert(name);
            });
        slots = std::move(read);
        others = std::move(otherKeys);
        damaged = std::move(damagedKeys);
        intKeys = ints;
        clearIndexes();
        for (const auto &[key, slot] : slots) {
            for (RangeIndex &index : rangeIndexes) {
                if (const std::optional<qint64> place = index.placeOf(slot.model))
                    index.places.emplace(*place, key);
            }
        }
        events = std::move(subscription);
        loaded = true;
        allValid = false;
        markCurrent();
    }

    qsizetype lengthNow() const { return database->length(boxName); }

    bool isCurrent() const { return seenStamp != 0 && database->changeStamp(boxName) == seenStamp; }
    void markCurrent() { seenStamp = database->changeStamp(boxName); }

    // A write from elsewhere whose event has not come yet shows in the box's length:
    // bring every key up to date now (decoding only the changed ones); its event still
    // tells the watchers.
    void ensureCurrent()
    {
        load();
        if (isCurrent())
            return;
        if (lengthNow() == qsizetype(slots.size()) + others.size() + damaged.size() + intKeys)
            return;
        QSet<QString> present;
        qsizetype ints = 0;
        database->forEachEntry(
            boxName, [](const boxstore::FrameKey &key) { return key.isText(); },
            [&](const boxstore::FrameKey &key, const Value *stored) {
                if (key.isInt()) {
                    ++ints;
                    return;
                }
                const QString &name = key.textKey();
                present.insert(name);
                if (catchUp(name, *stored))
                    ++unannounced[name].count;
            });
        intKeys = ints;
        QStringList gone;
        for (const auto &[key, slot] : slots) {
            if (!present.contains(key))
                gone.append(key);
        }
        for (const QString &key : gone) {
            catchUp(key, std::nullopt);
            ++unannounced[key].count;
        }
        for (const QSet<QString> *kept : {&others, &damaged}) {
            for (const QString &key : QStringList(kept->cbegin(), kept->cend())) {
                if (!present.contains(key))
                    catchUp(key, std::nullopt);
            }
        }
        markCurrent();
    }

    // The same for one key overwritten from elsewhere.
    void catchUpKey(const QString &key)
    {
        if (isCurrent())
            return;
        if (catchUp(key, database->get(boxName, Value(key))))
            ++unannounced[key].count;
    }

    // sync() for a key written from elsewhere: a change seen here is a store event still
    // to come.
    bool catchUp(const QString &key, const std::optional<Value> &stored)
    {
        const bool wasOther = others.contains(key);
        const bool wasDamaged = damaged.contains(key);
        const bool changed = sync(key, stored);
        if (changed || wasOther != others.contains(key) || wasDamaged != damaged.contains(key))
            ++inFlight;
        return changed;
    }

    // Which indexes an overwrite of a kept record touches: bit i for value index i, bit
    // 32 + i for range index i. Empty for one that keeps every value and place.
    using IndexSpots = quint64;
    static constexpr IndexSpots kEveryIndex = ~IndexSpots(0);
    IndexSpots movingIndexes(const Model &before, const Model &after) const
    {
        if (indexes.size() > 32 || rangeIndexes.size() > 32)
            return kEveryIndex;
        IndexSpots spots = 0;
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i].built && indexes[i].indexOf(before) != indexes[i].indexOf(after))
                spots |= IndexSpots(1) << i;
        }
        for (size_t i = 0; i < rangeIndexes.size(); ++i) {
            if (rangeIndexes[i].placeOf(before) != rangeIndexes[i].placeOf(after))
                spots |= IndexSpots(1) << (32 + i);
        }
        return spots;
    }
    static bool touches(IndexSpots spots, size_t at, bool range)
    {
        return spots == kEveryIndex || (spots & (IndexSpots(1) << (range ? 32 + at : at))) != 0;
    }

    void addToIndexes(const Entry &entry, IndexSpots spots = kEveryIndex)
    {
        eachIndexOf(
            entry, spots, [&](Index &index) { addToIndex(index, entry); },
            [&](auto &places, qint64 place) { places.emplace(place, entry.first); });
    }
    void removeFromIndexes(const Entry &entry, IndexSpots spots = kEveryIndex)
    {
        eachIndexOf(
            entry, spots, [&](Index &index) { removeFromIndex(index, entry); },
            [&](auto &places, qint64 place) {
                places.erase({place, entry.first});
            });
    }
    // Calls `onIndex` with each built index `spots` names and `onPlace` with each named range
    // index's places where the entry has a place.
    template <typename OnIndex, typename OnPlace>
    void eachIndexOf(const Entry &entry, IndexSpots spots, OnIndex onIndex, OnPlace onPlace)
    {
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i].built && touches(spots, i, false))
                onIndex(indexes[i]);
        }
        for (size_t i = 0; i < rangeIndexes.size(); ++i) {
            if (!touches(spots, i, true))
                continue;
            if (const std::optional<qint64> place = rangeIndexes[i].placeOf(entry.second.model))
                onPlace(rangeIndexes[i].places, *place);
        }
    }
    void clearIndexes()
    {
        if (follow)
            follow(nullptr, nullptr);
        for (Index &index : indexes) {
            index.keys.clear();
            index.built = false;
        }
        for (RangeIndex &index : rangeIndexes)
            index.places.clear();
    }

    // The value index `at`, built from the kept records if it is not yet. One walk of the
    // records builds every value index not yet built: the walk costs more than an index.
    const Index &builtIndex(size_t at)
    {
        Index &index = indexes.at(at);
        if (index.built)
            return index;
        std::vector<Index *> building;
        for (Index &other : indexes) {
            if (!other.built) {
                other.keys.clear();
                building.push_back(&other);
            }
        }
        // The records in key order: each list grows at its end.
        for (const Entry &entry : slots) {
            for (Index *each : building) {
                if (const std::optional<QString> value = each->indexOf(entry.second.model))
                    each->keys[HashedKey(*value)].push_back(&entry);
            }
        }
        for (Index *each : building)
            each->built = true;
        return index;
    }

    static bool keyBefore(const Entry *entry, const QString &key) { return entry->first < key; }

    static void addToIndex(Index &index, const Entry &entry)
    {
        const std::optional<QString> value = index.indexOf(entry.second.model);
        if (!value)
            return;
        std::vector<const Entry *> &entries = index.keys[HashedKey(*value)];
        if (entries.empty() || entries.back()->first < entry.first) {
            entries.push_back(&entry);
            return;
        }
        const auto at = std::lower_bound(entries.begin(), entries.end(), entry.first, keyBefore);
        if (at == entries.end() || *at != &entry)
            entries.insert(at, &entry);
    }
    static void removeFromIndex(Index &index, const Entry &entry)
    {
        const std::optional<QString> value = index.indexOf(entry.second.model);
        if (!value)
            return;
        const auto found = index.keys.find(HashedKey(*value));
        if (found == index.keys.end())
            return;
        std::vector<const Entry *> &entries = *found;
        // The newest keys are the ones mostly replaced: the last few are looked at first.
        auto at = entries.end();
        const auto rest = entries.size() > 4 ? entries.end() - 4 : entries.begin();
        for (auto it = entries.end(); it != rest;) {
            --it;
            if (*it == &entry) {
                at = it;
                break;
            }
        }
        if (at == entries.end()) {
            const auto place = std::lower_bound(entries.begin(), rest, entry.first, keyBefore);
            if (place != rest && *place == &entry)
                at = place;
        }
        if (at != entries.end())
            entries.erase(at);
        if (entries.empty())
            index.keys.erase(found);
    }

    // Brings one key to `stored`, whose model is `ready` when given; true when the kept
    // models changed. `kept`, when given, is set to the kept record of the key after it.
    bool sync(const QString &key, const std::optional<Value> &stored, const Model *ready = nullptr,
              const Entry **kept = nullptr)
    {
        if (kept)
            *kept = nullptr;
        // A key made from the time is mostly past the last one: one comparison places it.
        const auto place = !slots.empty() && slots.rbegin()->first < key ? slots.end() : slots.lower_bound(key);
        const auto found = place != slots.end() && place->first == key ? place : slots.end();
        if (found == slots.end() || !stored || !sameStored(found->second.stored, *stored)) {
            others.remove(key);
            damaged.remove(key);
        }
        if (!stored) {
            if (found == slots.end())
                return false;
            if (follow)
                follow(&found->second.model, nullptr);
            removeFromIndexes(*found);
            erasing(key);
            slots.erase(found);
            allValid = false;
            return true;
        }
        if (found != slots.end() && sameStored(found->second.stored, *stored)) {
            if (kept)
                *kept = &*found;
            return false;
        }
        bool isOther = false;
        std::optional<Model> model =
            ready && (!keeps || keeps(key)) ? std::optional<Model>(*ready) : decoded(key, *stored, isOther);
        if (!model)
            (isOther ? others : damaged).insert(key);
        if (found != slots.end()) {
            if (!model) {
                if (follow)
                    follow(&found->second.model, nullptr);
                removeFromIndexes(*found);
                erasing(key);
                slots.erase(found);
                allValid = false;
                return true;
            }
            // The record stays where it is: only the indexes whose value or place it
            // changes follow.
            const IndexSpots spots = movingIndexes(found->second.model, *model);
            if (follow)
                follow(&found->second.model, &*model);
            removeFromIndexes(*found, spots);
            found->second = Slot{*stored, std::move(*model)};
            addToIndexes(*found, spots);
            if (kept)
                *kept = &*found;
        } else {
            if (!model)
                return false;
            const auto added = slots.emplace_hint(place, key, Slot{*stored, std::move(*model)});
            if (follow)
                follow(nullptr, &added->second.model);
            addToIndexes(*added);
            if (kept)
                *kept = &*added;
        }
        allValid = false;
        return true;
    }

    // A write made here raises an event for `key` still to come: its watchers hear of it.
    // `entry` is the kept record it left, if known.
    void expectOwn(const QString &key, const Entry *entry = nullptr)
    {
        ++inFlight;
        Pending &pending = unannounced[key];
        ++pending.count;
        pending.entry = entry;
    }
    // The kept record of `key` goes: no pending event may point at it.
    void erasing(const QString &key)
    {
        if (unannounced.isEmpty())
            return;
        if (const auto pending = unannounced.find(key); pending != unannounced.end())
            pending->entry = nullptr;
    }

    void onEvent(const boxstore::BoxEvent &event)
    {
        if (inFlight > 0)
            --inFlight;
        // Watchers that began after this event was raised do not hear of it.
        std::vector<const ListWatcher *> untold;
        for (const auto &watcher : listWatchers) {
            if (watcher->raisedBefore > 0) {
                --watcher->raisedBefore;
                untold.push_back(watcher.get());
            }
        }
        if (!loaded || event.key.isInt())
            return;
        const QString key = event.key.toString();
        bool announce = false;
        if (const auto pending = unannounced.find(key); pending != unannounced.end()) {
            announce = true;
            // The record a put here left, when it is still kept: no search for it.
            const Entry *entry = event.deleted ? nullptr : pending->entry;
            if (--pending->count == 0)
                unannounced.erase(pending);
            if (!entry && !event.deleted) {
                if (const auto found = slots.find(key); found != slots.end())
                    entry = &*found;
            }
            // The event of a write made here whose value is still kept: nothing to read.
            // (A later write from elsewhere brings its own event.)
            const bool kept = event.deleted ? !slots.contains(key) && !others.contains(key) && !damaged.contains(key)
                                            : entry && sameStored(entry->second.stored, event.value);
            if (kept) {
                ModelBoxChange<Model> change;
                change.key = key;
                if (entry) {
                    change.kind = ModelBoxChange<Model>::Kind::put;
                    change.model = entry->second.model;
                } else {
                    change.kind = ModelBoxChange<Model>::Kind::removed;
                }
                announceChange(change, untold);
                return;
            }
        }
        // The store holds the newest value; an older event of the same key only says
        // the key changed.
        std::optional<Value> current;
        try {
            current = database->get(boxName, Value(key));
        } catch (...) {
            empty(true);
            return;
        }
        if (event.deleted && !current && !slots.empty() && database->isEmpty(boxName)) {
            // A clear: one announcement for all its deletions.
            announceCleared(untold);
            return;
        }
        announce = sync(key, current) || announce;
        if (!announce) {
            // Nothing kept changed: only the list watchers hear of it, if asked to.
            if (everyEvent)
                deliverToAll(untold, nullptr, false);
            return;
        }
        ModelBoxChange<Model> change;
        change.key = key;
        if (const auto found = slots.find(key); found != slots.end()) {
            change.kind = ModelBoxChange<Model>::Kind::put;
            change.model = found->second.model;
        } else {
            change.kind = ModelBoxChange<Model>::Kind::removed;
        }
        announceChange(change, untold);
    }

    void announceCleared(const std::vector<const ListWatcher *> &untold = {})
    {
        slots.clear();
        damaged.clear();
        intKeys = 0;
        others.clear();
        clearIndexes();
        unannounced.clear();
        allValid = false;
        ModelBoxChange<Model> change;
        change.kind = ModelBoxChange<Model>::Kind::cleared;
        announceChange(change, untold);
    }

    // Empties the kept models; `announce` tells change watchers.
    void empty(bool announce)
    {
        const bool had = loaded;
        loaded = false;
        seenStamp = 0;
        events = {};
        slots.clear();
        others.clear();
        damaged.clear();
        intKeys = 0;
        clearIndexes();
        unannounced.clear();
        // Cancelling the subscription dropped the events still to come.
        inFlight = 0;
        for (const auto &watcher : listWatchers) {
            watcher->raisedBefore = 0;
            watcher->stale = true;
        }
        all = {};
        allValid = false;
        if (announce && had) {
            ModelBoxChange<Model> change;
            change.kind = ModelBoxChange<Model>::Kind::cleared;
            const std::vector<std::shared_ptr<ChangeWatcher>> watchers = changeWatchers;
            for (const auto &watcher : watchers) {
                if (watcher->active && watcher->onChange)
                    watcher->onChange(change);
            }
        }
    }

    const QList<Model> &allModels()
    {
        ensureCurrent();
        if (!allValid) {
            QList<Model> models;
            models.reserve(qsizetype(slots.size()));
            for (const auto &[key, slot] : slots)
                models.append(slot.model);
            all = std::move(models);
            allValid = true;
        }
        return all;
    }

    // A new watcher's first list; the events raised until now are not told to it.
    void deliverFirst(ListWatcher &watcher) { deliver({&watcher}, true); }

    // One list for all of them: a listener that writes does not change what the others
    // get for this change.
    void deliver(const std::vector<ListWatcher *> &reached, bool first = false,
                 const ModelBoxChange<Model> *change = nullptr, bool changed = true)
    {
        const auto keepsItsForm = [&](const ListWatcher *watcher) {
            return !first && watcher->onChange && !watcher->stale
                   && (!changed || (change && change->kind != ModelBoxChange<Model>::Kind::cleared));
        };
        // One watcher, as mostly: no lists to sort them into.
        if (reached.size() == 1) {
            ListWatcher *watcher = reached.front();
            if (!keepsItsForm(watcher))
                deliverWhole(reached, first);
            else if (watcher->active)
                watcher->onChange(changed ? change : nullptr);
            return;
        }
        std::vector<ListWatcher *> whole;
        whole.reserve(reached.size());
        std::vector<ListWatcher *> told;
        for (ListWatcher *watcher : reached)
            (keepsItsForm(watcher) ? told : whole).push_back(watcher);
        for (ListWatcher *watcher : told) {
            if (watcher->active)
                watcher->onChange(changed ? change : nullptr);
        }
        if (!whole.empty())
            deliverWhole(whole, first);
    }

    void deliverWhole(const std::vector<ListWatcher *> &reached, bool first)
    {
        QList<Model> snapshot;
        try {
            snapshot = allModels();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            for (ListWatcher *watcher : reached) {
                watcher->active = false;
                std::erase_if(listWatchers, [&](const auto &held) { return held.get() == watcher; });
                if (watcher->onError)
                    watcher->onError(failure);
            }
            return;
        }
        for (ListWatcher *watcher : reached) {
            watcher->stale = false;
            if (first)
                watcher->raisedBefore = inFlight;
        }
        for (ListWatcher *watcher : reached) {
            if (watcher->active && watcher->onData)
                watcher->onData(snapshot);
        }
    }

    void announceChange(const ModelBoxChange<Model> &change, const std::vector<const ListWatcher *> &untold = {})
    {
        const std::shared_ptr<State> self = this->shared_from_this();
        const std::vector<std::shared_ptr<ChangeWatcher>> changes = changeWatchers;
        for (const auto &watcher : changes) {
            if (watcher->active && watcher->onChange)
                watcher->onChange(change);
        }
        deliverToAll(untold, &change);
    }

    void deliverToAll(const std::vector<const ListWatcher *> &untold = {},
                      const ModelBoxChange<Model> *change = nullptr, bool changed = true)
    {
        if (listWatchers.empty())
            return;
        const std::shared_ptr<State> self = this->shared_from_this();
        const std::vector<std::shared_ptr<ListWatcher>> lists = listWatchers;
        std::vector<ListWatcher *> reached;
        reached.reserve(lists.size());
        for (const auto &watcher : lists) {
            if (std::find(untold.begin(), untold.end(), watcher.get()) == untold.end())
                reached.push_back(watcher.get());
        }
        if (!reached.empty())
            deliver(reached, false, change, changed);
    }
};

} // namespace vevuvi
