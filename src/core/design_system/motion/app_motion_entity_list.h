#pragma once

#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QList>
#include <QSet>

#include <chrono>
#include <concepts>
#include <functional>
#include <type_traits>

namespace vevuvi {

// A list of entities that animates exactly what changed when its owner hands it a new
// list: entries that left animate out, entries that arrived animate in, a moved entry
// leaves its old place and enters its new one, and entries that stayed are updated in
// place. Entries are known only by `keyOf`, which must give unique keys. An entry's view is
// built when the scroll area around the list reaches it (see LazyRowColumn).
template <typename T, typename Key>
class AppMotionEntityList : public AppMotionEntityListView {
public:
    using KeyOf = std::function<Key(const T &)>;
    // Builds the view of an entry as a child of `parent` (the index is the entry's index when
    // it is built). A builder may also take only the entry and the index.
    using ItemBuilder = std::function<QWidget *(const T &entry, int index, QWidget *parent)>;
    // Updates an entry's view in place; returns false to have it built anew.
    using ItemUpdater = std::function<bool(QWidget *view, const T &entry, int index)>;

    struct Options {
        QMargins insets;
        std::chrono::milliseconds duration = AppMotionDurations::standard;
        ItemUpdater updater;
        // The stand-in height of an entry not built yet, until some are; 0 for the default.
        int estimatedHeight = 0;
    };

    template <typename Builder>
    AppMotionEntityList(QList<T> items, KeyOf keyOf, Builder itemBuilder, Options options = {},
                        QWidget *parent = nullptr)
        : AppMotionEntityListView(options.insets, parent),
          _keyOf(std::move(keyOf)),
          _itemBuilder(toItemBuilder(std::move(itemBuilder))),
          _options(std::move(options))
    {
        if (_options.estimatedHeight > 0)
            setEstimatedRowHeight(_options.estimatedHeight);
        showAtOnce(std::move(items));
    }

    const QList<T> &items() const noexcept { return _items; }

    // The owner's new list; every call reconciles, changed or not.
    void setItems(const QList<T> &next) { reconcile(next); }
    // The owner's new list at once, without motion: every view goes and the entries in reach
    // are built anew. For a list of other entries (another search), where reconciling would
    // build every new entry that falls between the built ones.
    void resetItems(QList<T> next) { showAtOnce(std::move(next)); }

protected:
    QWidget *buildEntry(int index, QWidget *parent) override { return _itemBuilder(_items[index], index, parent); }

private:
    template <typename Builder>
    static ItemBuilder toItemBuilder(Builder builder)
    {
        if constexpr (std::is_invocable_v<Builder &, const T &, int, QWidget *>) {
            return ItemBuilder(std::move(builder));
        } else {
            return [builder = std::move(builder)](const T &entry, int index, QWidget *) mutable {
                return builder(entry, index);
            };
        }
    }

    void showAtOnce(QList<T> items)
    {
        _items = std::move(items);
        resetLazyEntries(int(_items.size()));
    }

    void updateInPlace(int index, const T &entry)
    {
        if constexpr (std::equality_comparable<T>) {
            if (_items[index] == entry)
                return;
        }
        _items[index] = entry;
        // An entry not built yet is built from the kept entry when it is reached.
        QWidget *view = builtEntryAt(index);
        if (!view)
            return;
        if (_options.updater && _options.updater(view, entry, index))
            return;
        rebuildEntry(index);
    }

    int indexOfKey(const Key &key) const
    {
        for (int j = 0; j < _items.size(); ++j) {
            if (_keyOf(_items[j]) == key)
                return j;
        }
        return -1;
    }

    void reconcile(const QList<T> &next)
    {
        // Before the column is first shown nothing animates, but entries that stayed keep
        // their views: an owner that hands over its list many times before it is shown
        // would otherwise build every view anew each time.
        const auto d =
            hasAppeared() ? AppMotionPolicy::effectiveDuration(this, _options.duration) : std::chrono::milliseconds(0);

        QSet<Key> nextKeys;
        nextKeys.reserve(next.size());
        for (const T &entry : next)
            nextKeys.insert(_keyOf(entry));
        for (int i = int(_items.size()) - 1; i >= 0; --i) {
            if (!nextKeys.contains(_keyOf(_items[i]))) {
                _items.removeAt(i);
                removeEntry(i, d);
            }
        }

        for (int i = 0; i < next.size(); ++i) {
            const T &entry = next[i];
            const Key key = _keyOf(entry);
            if (i < _items.size() && _keyOf(_items[i]) == key) {
                updateInPlace(i, entry);
                continue;
            }
            const int j = indexOfKey(key);
            if (j >= 0) {
                _items.removeAt(j);
                removeEntry(j, d);
            }
            _items.insert(i, entry);
            insertLazyEntry(i, d);
        }

        while (_items.size() > next.size()) {
            _items.removeLast();
            removeEntry(int(_items.size()), d);
        }
        update();
    }

    KeyOf _keyOf;
    ItemBuilder _itemBuilder;
    Options _options;
    QList<T> _items;
};

} // namespace vevuvi
