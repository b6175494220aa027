#pragma once

#include "core/shared/shared_future.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace vevuvi {

// One writer at a time per goal: a use case that reads a goal, awaits other stores and then
// writes the goal holds the goal's lock across all of it, so overlapping writers queue
// instead of overwriting each other. Locks of several goals are taken in id order. Use on
// one thread.
class GoalWriteGate {
public:
    // Held until destroyed; move-only.
    class Lock {
    public:
        Lock() = default;
        Lock(Lock &&other) noexcept = default;
        Lock &operator=(Lock &&other) noexcept;
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
        ~Lock() { release(); }

        void release();

    private:
        friend class GoalWriteGate;
        struct Held {
            std::weak_ptr<QHash<QString, SharedFuture<>>> tails;
            QString id;
            SharedFuture<> done;
        };
        QList<Held> _held;
    };

    GoalWriteGate() : _tails(std::make_shared<QHash<QString, SharedFuture<>>>()) {}

    // Waits for the writers before it on each of these goals (blank ids and repeats are
    // left out) and returns the lock of all of them.
    QCoro::Task<Lock> acquire(QStringList goalIds);

private:
    std::shared_ptr<QHash<QString, SharedFuture<>>> _tails;
};

} // namespace vevuvi
