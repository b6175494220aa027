/*
 * Keeps, per record, a list of writes whose change events are still to come. A writer calls
 * suppressNext before its write and forget if the write throws; the event side calls consume,
 * which uses up one matching entry. A list that runs empty is erased with its key.
 */
#include "core/sync/sync_apply_guard.h"

#include "core/sync/sync_operation.h"

namespace vevuvi {

void SyncApplyGuard::suppressNext(const QString &entityType, const QString &recordId,
                                  const std::optional<Value> &written)
{
    _expected[syncRecordKey(entityType, recordId)].append(written);
}

void SyncApplyGuard::forget(const QString &entityType, const QString &recordId, const std::optional<Value> &written)
{
    const QString key = syncRecordKey(entityType, recordId);
    auto it = _expected.find(key);
    if (it == _expected.end())
        return;
    // Takes back one entry even when equal ones exist, because earlier writes still wait for their
    // own events.
    const qsizetype index = it->lastIndexOf(written);
    if (index >= 0)
        it->removeAt(index);
    if (it->isEmpty())
        _expected.erase(it);
}

bool SyncApplyGuard::consume(const QString &entityType, const QString &recordId, bool deleted, const Value &value)
{
    auto it = _expected.find(syncRecordKey(entityType, recordId));
    if (it == _expected.end())
        return false;
    for (qsizetype i = 0; i < it->size(); ++i) {
        const std::optional<Value> &expected = it->at(i);
        // A written null is a value, not a deletion. With [A, none, B] expected, a delete event
        // takes the middle entry and leaves [A, B]; an event carrying C takes nothing.
        const bool matches = deleted ? !expected.has_value() : (expected.has_value() && *expected == value);
        if (matches) {
            it->removeAt(i);
            if (it->isEmpty())
                _expected.erase(it);
            return true;
        }
    }
    return false;
}

void SyncApplyGuard::clear()
{
    _expected.clear();
}

int SyncApplyGuard::pendingCount() const
{
    int count = 0;
    for (const auto &list : _expected)
        count += int(list.size());
    return count;
}

} // namespace vevuvi
