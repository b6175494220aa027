#pragma once

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/shared/watch_handle.h"
#include "features/water_weight/presentation/kept_log.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vevuvi {

// A box of timed records kept in time order (by time, then by id) over its model box: the
// first read decodes the box once and orders it, a span costs what it returns, and a write
// moves only its record. Records written elsewhere are moved in when the store tells of them
// (or, when one was added or deleted, at the next read); a clear or a switch of the data scope drops the order, and the
// next read builds it again. Records carry their keys as `id`. Use on one thread.
template <typename Record>
class KeptTimeline {
public:
    using TimeOf = qint64 (*)(const Record &);

    KeptTimeline(std::shared_ptr<AppDatabase> database, QString boxName, typename ModelBox<Record>::Decode decode,
                 TimeOf timeOf)
        : _box(std::move(database), std::move(boxName), std::move(decode)), _timeOf(timeOf)
    {
    }
    KeptTimeline(const KeptTimeline &) = delete;
    KeptTimeline &operator=(const KeptTimeline &) = delete;

    // Every record, oldest first.
    QList<Record> all() const
    {
        ensure();
        return _log;
    }
    // The records whose time lies in [from, to), oldest first.
    QList<Record> between(qint64 from, qint64 to) const
    {
        ensure();
        return keptBetween(_log, from, to, _timeOf);
    }

    // The record stored under `id` now: one written elsewhere whose event has not come yet is
    // read and moved into place at once.
    std::optional<Record> current(const QString &id)
    {
        ensure();
        std::optional<Record> now = _box.get(id);
        dropKept(_log, id);
        if (now)
            placeKept(_log, *now, false, _timeOf);
        return now;
    }

    void put(const Record &record, const Value &stored)
    {
        const std::optional<Record> before = _box.get(record.id);
        _box.put(record.id, stored);
        if (!_valid)
            return;
        if (before)
            dropAt(*before);
        placeKept(_log, record, false, _timeOf);
        ++_own[record.id];
    }
    void remove(const QString &id)
    {
        const std::optional<Record> before = _box.get(id);
        _box.remove(id);
        if (!_valid || !before)
            return;
        dropAt(*before);
        ++_own[id];
    }

private:
    void ensure() const
    {
        // A record added or deleted elsewhere whose event has not come yet shows in the
        // box's size: the order is built again.
        if (_valid && _box.size() == _log.size())
            return;
        auto *self = const_cast<KeptTimeline *>(this);
        if (!_changes.isActive())
            self->_changes =
                self->_box.watchChanges([self](const ModelBoxChange<Record> &change) { self->heard(change); });
        // The box is walked in key order, which is id order: a stable sort by time keeps ids
        // in order among equal times, and each record is copied once, straight into its place.
        std::vector<std::pair<qint64, const Record *>> order;
        order.reserve(size_t(_box.size()));
        _box.forEach([&](const QString &, const Record &record) { order.emplace_back(_timeOf(record), &record); });
        std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<Record> log;
        log.reserve(qsizetype(order.size()));
        for (const auto &[time, record] : order)
            log.append(*record);
        self->_log = std::move(log);
        self->_own.clear();
        self->_valid = true;
    }

    // Drops the record `kept` from the order, found by its time and id.
    void dropAt(const Record &kept)
    {
        const auto at =
            std::lower_bound(_log.cbegin(), _log.cend(), kept,
                             [timeOf = _timeOf](const Record &a, const Record &b) { return keptBefore(a, b, timeOf); });
        if (at != _log.cend() && at->id == kept.id)
            _log.removeAt(at - _log.cbegin());
        else
            dropKept(_log, kept.id);
    }

    void heard(const ModelBoxChange<Record> &change)
    {
        if (change.kind == ModelBoxChange<Record>::Kind::cleared) {
            _valid = false;
            _log = {};
            _own.clear();
            return;
        }
        if (!_valid)
            return;
        // This timeline's own writes are in place already.
        if (const auto own = _own.find(change.key); own != _own.end()) {
            if (--*own == 0)
                _own.erase(own);
            return;
        }
        dropKept(_log, change.key);
        if (change.model)
            placeKept(_log, *change.model, false, _timeOf);
    }

    ModelBox<Record> _box;
    TimeOf _timeOf;
    QList<Record> _log;
    bool _valid = false;
    // Own writes whose store events have not come yet.
    QHash<QString, int> _own;
    WatchHandle _changes;
};

} // namespace vevuvi
