#pragma once

#include <QList>
#include <QString>

#include <algorithm>

namespace vevuvi {

// A machine's kept copy of a log, in the stored order: by `timeOf` (microseconds since the
// epoch), then by id. A change moves only its record; a span costs what it returns.
template <typename Record, typename TimeOf>
bool keptBefore(const Record &a, const Record &b, TimeOf timeOf)
{
    const qint64 at = timeOf(a);
    const qint64 bt = timeOf(b);
    return at != bt ? at < bt : a.id < b.id;
}

// The records of `log` whose time lies in [from, to).
template <typename Record, typename TimeOf>
QList<Record> keptBetween(const QList<Record> &log, qint64 from, qint64 to, TimeOf timeOf)
{
    const auto startOf = [&](qint64 us) {
        return std::lower_bound(log.cbegin(), log.cend(), us,
                                [&](const Record &record, qint64 at) { return timeOf(record) < at; });
    };
    const auto first = startOf(from);
    const auto last = to > from ? startOf(to) : first;
    return QList<Record>(first, last);
}

// Drops the record with `id`; true when there was one.
template <typename Record>
bool dropKept(QList<Record> &log, const QString &id)
{
    const auto found = std::find_if(log.cbegin(), log.cend(), [&](const Record &record) { return record.id == id; });
    if (found == log.cend())
        return false;
    log.removeAt(found - log.cbegin());
    return true;
}

// Puts `record` in its place, instead of the one with its id (`known`: one may be there).
template <typename Record, typename TimeOf>
void placeKept(QList<Record> &log, const Record &record, bool known, TimeOf timeOf)
{
    if (known)
        dropKept(log, record.id);
    const auto at = std::upper_bound(log.cbegin(), log.cend(), record,
                                     [&](const Record &a, const Record &b) { return keptBefore(a, b, timeOf); });
    log.insert(at - log.cbegin(), record);
}

} // namespace vevuvi
