#pragma once

#include "core/database/model_box.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace vevuvi {

// One reader's mapped and ordered form of a model box's records, kept between changes: a
// change maps only its record and moves only its entry. Entries stand in `before` order,
// equal ones in key order (the box's own). A record whose mapped form `keep` refuses is not
// listed. A record whose mapped form depends on the moment of reading (`isVolatile`) is
// mapped again at each refresh().
//
// An entry's key is `keyOf` its mapped form, the key the box holds it under; a box whose
// records do not say their keys (two records with one key, or a record put under another
// key) is mapped whole at each change, as a reader without a kept form would. A mapping
// that throws leaves the view to be built again and the call throws. Use on one thread.
template <typename Model, typename T>
class KeptView {
public:
    using Map = std::function<T(const Model &model)>;
    using Keep = std::function<bool(const T &entry)>;
    using KeyOf = std::function<QString(const T &entry)>;
    using Before = std::function<bool(const T &a, const T &b)>;
    using IsVolatile = std::function<bool(const Model &model, const T &entry)>;

    KeptView(Map map, Keep keep, KeyOf keyOf, Before before, IsVolatile isVolatile = {})
        : _map(std::move(map)),
          _keep(std::move(keep)),
          _keyOf(std::move(keyOf)),
          _before(std::move(before)),
          _isVolatile(std::move(isVolatile))
    {
    }

    // False until reset(), after a clear and after a failed mapping.
    bool isValid() const noexcept { return _valid; }
    void invalidate()
    {
        _valid = false;
        _list = {};
        _keys = {};
        _byKey = {};
        _known = {};
        _volatile = {};
    }

    // Maps every record anew; `models` are the box's, in key order.
    void reset(const QList<Model> &models)
    {
        QList<T> mapped;
        mapped.reserve(models.size());
        try {
            for (const Model &model : models)
                mapped.append(_map(model));
        } catch (...) {
            invalidate();
            throw;
        }
        reset(models, mapped);
    }
    // The same from the mapped forms of `models`, one for each.
    void reset(const QList<Model> &models, const QList<T> &mapped)
    {
        invalidate();
        _exact = true;
        QList<std::pair<QString, T>> entries;
        entries.reserve(mapped.size());
        for (qsizetype i = 0; i < mapped.size(); ++i) {
            const T &entry = mapped.at(i);
            QString key = _keyOf(entry);
            _known.insert(key);
            if (_keep && !_keep(entry))
                continue;
            if (_isVolatile && _isVolatile(models.at(i), entry))
                _volatile.insert(key, models.at(i));
            entries.append({std::move(key), entry});
        }
        _byKey.reserve(entries.size());
        for (const auto &[key, entry] : std::as_const(entries)) {
            if (_byKey.contains(key)) {
                // Keys the records do not tell apart: no kept form.
                _exact = false;
            }
            _byKey.insert(key, entry);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [this](const auto &a, const auto &b) { return _before(a.second, b.second); });
        _list.reserve(entries.size());
        _keys.reserve(entries.size());
        for (auto &[key, entry] : entries) {
            _keys.append(std::move(key));
            _list.append(std::move(entry));
        }
        _valid = true;
    }

    // The same from the listed entries already in order, as a stable sort of the box's mapped
    // forms by `before` gives them, and the mapped form of every record.
    void resetOrdered(const QList<T> &ordered, const QList<T> &all)
    {
        invalidate();
        _exact = true;
        _known.reserve(all.size());
        for (const T &entry : all)
            _known.insert(_keyOf(entry));
        _list = ordered;
        _keys.reserve(ordered.size());
        _byKey.reserve(ordered.size());
        for (const T &entry : ordered) {
            QString key = _keyOf(entry);
            if (_byKey.contains(key))
                _exact = false;
            _byKey.insert(key, entry);
            _keys.append(std::move(key));
        }
        _valid = true;
    }

    // Brings the view up to one change of the box; false when it must be built again
    // (reset()) from the box's records.
    bool apply(const ModelBoxChange<Model> &change)
    {
        if (!_valid || !_exact) {
            invalidate();
            return false;
        }
        if (change.kind == ModelBoxChange<Model>::Kind::cleared) {
            invalidate();
            return false;
        }
        _volatile.remove(change.key);
        if (change.kind == ModelBoxChange<Model>::Kind::removed) {
            if (!_known.remove(change.key)) {
                // A key no record said: the record it held is not known here.
                invalidate();
                return false;
            }
            take(change.key);
            return true;
        }
        std::optional<T> entry;
        try {
            entry = _map(*change.model);
        } catch (...) {
            invalidate();
            throw;
        }
        if (_keyOf(*entry) != change.key) {
            // A record put under a key it does not say.
            invalidate();
            return false;
        }
        const qsizetype at = positionOf(change.key);
        if (at < 0)
            _known.insert(change.key);
        if (_keep && !_keep(*entry)) {
            take(change.key);
            return true;
        }
        if (_isVolatile && _isVolatile(*change.model, *entry))
            _volatile.insert(change.key, *change.model);
        if (at >= 0)
            move(at, std::move(*entry));
        else
            place(change.key, std::move(*entry));
        return true;
    }

    // Maps again the records whose form depends on the moment of reading.
    void refresh()
    {
        if (!_valid || _volatile.isEmpty())
            return;
        const QHash<QString, Model> again = _volatile;
        for (auto it = again.cbegin(); it != again.cend(); ++it) {
            ModelBoxChange<Model> change;
            change.key = it.key();
            change.model = it.value();
            apply(change);
        }
    }

    // The listed entries in order; valid until the next change.
    const QList<T> &list() const noexcept { return _list; }

private:
    // Order of (entry, key) pairs: `before`, then the key.
    bool comesBefore(const T &a, const QString &aKey, const T &b, const QString &bKey) const
    {
        if (_before(a, b))
            return true;
        if (_before(b, a))
            return false;
        return aKey < bKey;
    }

    qsizetype lowerBound(const T &entry, const QString &key) const
    {
        qsizetype low = 0;
        qsizetype high = _list.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (comesBefore(_list.at(middle), _keys.at(middle), entry, key))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    // Where the listed entry of `key` stands; -1 when none is listed.
    qsizetype positionOf(const QString &key) const
    {
        const auto found = _byKey.constFind(key);
        if (found == _byKey.cend())
            return -1;
        const qsizetype at = lowerBound(*found, key);
        if (at < _keys.size() && _keys.at(at) == key)
            return at;
        return _keys.indexOf(key);
    }

    void take(const QString &key)
    {
        const qsizetype at = positionOf(key);
        if (at >= 0) {
            _list.removeAt(at);
            _keys.removeAt(at);
        }
        _byKey.remove(key);
    }

    // The entry at `at` becomes `entry`: in place when its order allows, else the entries
    // between its old and its new place shift by one over the old entry (one move each).
    void move(qsizetype at, T entry)
    {
        const QString key = _keys.at(at);
        // Mostly a change leaves the entry between its neighbours: no search.
        const bool stays = (at == 0 || comesBefore(_list.at(at - 1), _keys.at(at - 1), entry, key))
                           && (at + 1 == _list.size() || comesBefore(entry, key, _list.at(at + 1), _keys.at(at + 1)));
        qsizetype to = stays ? at : lowerBound(entry, key);
        if (to > at)
            --to;
        if (to < at && to + (_list.size() - at - 1) < at - to) {
            // Towards the front, with fewer entries after it than between: those after it
            // close its gap and the ones before `to` step into the room before the first.
            frontShift(_list, at, to);
            frontShift(_keys, at, to);
        } else {
            shift(_list, at, to);
            shift(_keys, at, to);
        }
        if (to != at)
            _keys[to] = key;
        _byKey.insert(key, entry);
        _list[to] = std::move(entry);
    }

    // The elements between `from` and `to` shift by one over `from`'s place, and `to` is
    // left for the caller to set. Elements that move as bytes (Qt's relocatable types) move
    // in one memmove, the one at `from` going to `to`.
    template <typename E>
    static void shift(QList<E> &list, qsizetype from, qsizetype to)
    {
        if (from == to)
            return;
        if constexpr (QTypeInfo<E>::isRelocatable) {
            E *data = list.data();
            alignas(E) unsigned char held[sizeof(E)];
            std::memcpy(held, static_cast<void *>(data + from), sizeof(E));
            if (to < from)
                std::memmove(static_cast<void *>(data + to + 1), static_cast<const void *>(data + to),
                             size_t(from - to) * sizeof(E));
            else
                std::memmove(static_cast<void *>(data + from), static_cast<const void *>(data + from + 1),
                             size_t(to - from) * sizeof(E));
            std::memcpy(static_cast<void *>(data + to), held, sizeof(E));
        } else if (to < from) {
            // One move each; the element at `to` is left moved from, for the caller to set.
            std::move_backward(list.begin() + to, list.begin() + from, list.begin() + from + 1);
        } else {
            std::move(list.begin() + from + 1, list.begin() + to + 1, list.begin() + from);
        }
    }

    // shift() for `to` < `from` by another way: the elements after `from` move down by one
    // over it, the list grows by one at its front (where a QList keeps room for growing)
    // and the `to` elements before `to` move down by one into it. Costs the elements after
    // `from` and before `to`, not those between.
    template <typename E>
    static void frontShift(QList<E> &list, qsizetype from, qsizetype to)
    {
        list.removeAt(from);
        E first = list.constFirst();
        list.prepend(std::move(first));
        std::move(list.begin() + 1, list.begin() + to + 1, list.begin());
    }

    void place(const QString &key, T entry)
    {
        const qsizetype at = lowerBound(entry, key);
        _byKey.insert(key, entry);
        _keys.insert(at, key);
        _list.insert(at, std::move(entry));
    }

    Map _map;
    Keep _keep;
    KeyOf _keyOf;
    Before _before;
    IsVolatile _isVolatile;
    bool _valid = false;
    bool _exact = true;
    QList<T> _list;
    QStringList _keys;
    QHash<QString, T> _byKey;
    // The keys of every mapped record, listed or not.
    QSet<QString> _known;
    QHash<QString, Model> _volatile;
};

} // namespace vevuvi
