/*
 * Queues writers per goal by chaining futures: the shared table maps a goal id to the future of
 * the last writer in line. acquire() puts its own future there and awaits the one it replaced, and
 * releasing the lock completes that future, which lets the next writer on. With A holding and B
 * then C arriving, B waits for A and C waits for B.
 */
#include "features/goals/domain/services/goal_write_gate.h"

#include <algorithm>

namespace vevuvi {

GoalWriteGate::Lock &GoalWriteGate::Lock::operator=(Lock &&other) noexcept
{
    if (this != &other) {
        // The locks already held must be released before the list is replaced, or their waiters
        // would never be woken.
        release();
        _held = std::move(other._held);
        // The source must end up empty, otherwise its destructor would release the same entries
        // again.
        other._held.clear();
    }
    return *this;
}

void GoalWriteGate::Lock::release()
{
    // The list is emptied before any future completes, so a second release() finds nothing to do.
    const QList<Held> held = std::exchange(_held, {});
    for (const Held &entry : held) {
        // The gate may be gone by now; its waiters are still woken below.
        if (const auto tails = entry.tails.lock()) {
            const auto it = tails->constFind(entry.id);
            // The table entry is removed only while it is still this writer's. If a later writer
            // has queued, the entry is theirs and newcomers must wait behind it.
            if (it != tails->constEnd() && *it == entry.done)
                tails->erase(it);
        }
        SharedFuture<> done = entry.done;
        done.complete();
    }
}

QCoro::Task<GoalWriteGate::Lock> GoalWriteGate::acquire(QStringList goalIds)
{
    QStringList ids;
    for (const QString &raw : goalIds) {
        const QString id = raw.trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    // One common order prevents deadlock: writers asking for (a, b) and (b, a) both queue on a
    // first, so neither holds what the other waits for.
    std::sort(ids.begin(), ids.end());
    const std::shared_ptr<QHash<QString, SharedFuture<>>> tails = _tails;
    Lock lock;
    for (const QString &id : ids) {
        std::optional<SharedFuture<>> before;
        if (const auto it = tails->constFind(id); it != tails->constEnd())
            before = *it;
        SharedFuture<> mine;
        // There is no await between looking up the predecessor and taking its place, so on one
        // thread two writers cannot end up behind the same future.
        tails->insert(id, mine);
        lock._held.append(Lock::Held{tails, id, mine});
        if (before)
            co_await *before;
    }
    co_return lock;
}

} // namespace vevuvi
