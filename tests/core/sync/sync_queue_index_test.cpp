/*
 * Drives one queue through a fixed list of steps and, after each, compares what the queue answers
 * with answers computed here from a full read of its box. The steps share the fixture's database,
 * clock and queue, so each one starts from what the steps before it left, and their order matters.
 * Each comparison is made directly after the step, again once the pending events are delivered,
 * and then in a newly built queue. A second test empties the box underneath the queue and checks
 * that its answers follow.
 */
#include "core/errors/core_error.h"
#include "sync_fixture.h"

#include <gmock/gmock.h>

#include <functional>

using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// The queue's kept index against what a whole read of its box computes, after each step of
// a queue's life, in the same queue object, in a new one over the same store and after a
// process start over the same folder.
class SyncQueueIndexTest : public SyncFixture {
protected:
    static QString box() { return QString::fromUtf16(VorrelSyncQueue::boxName); }

    // The queue object is replaced as well, so nothing the old one held in memory can answer; what
    // the new one knows has to come from the store.
    void reopen()
    {
        restart();
        initialize();
        queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
    }

    // Every decodable operation of the box, in queue order.
    QList<SyncOperation> wholeRead() const
    {
        QList<SyncOperation> operations;
        for (const ValueMap &map : database->values<ValueMap>(box())) {
            // A map that cannot be decoded is skipped, so one damaged entry does not end the read.
            // A later step stores such an entry, holding nothing but an id.
            try {
                operations.append(SyncOperation::fromMap(map));
            } catch (const core::Error &) {
            }
        }
        // This is the queue's own ordering function, so comparing with all() shows that the kept
        // order agrees with it, not that the ordering rule itself is right.
        VorrelSyncQueue::sortInQueueOrder(operations);
        return operations;
    }

    // A record without an operation gives "none", so a removed record can stand in a step's list
    // of expected states like any other.
    QString stateOf(const QString &entityId) const
    {
        const std::optional<SyncOperation> found = queue->findByEntity(u"task"_s, entityId);
        return found ? enumName(found->state) : u"none"_s;
    }

    // The answers of `reader` equal those of a whole read.
    void expectAnswersOfAWholeRead(const VorrelSyncQueue &reader) const
    {
        // The expectations below are computed from this single read, so they hold only while
        // nothing writes to the box during the comparison.
        const QList<SyncOperation> operations = wholeRead();
        EXPECT_EQ(reader.all(), operations);

        VorrelSyncQueue::Counts counts;
        QSet<QString> records;
        int pending = 0;
        for (const SyncOperation &operation : operations) {
            counts.operations += 1;
            // Records are counted by distinct deduplication key: two operations that share a key
            // add 2 to operations but 1 to records.
            records.insert(operation.deduplicationKey());
            switch (operation.state) {
            // What separates waiting from ready is whether a next attempt time is set, not the
            // state and not the clock. An operation whose time has already passed still counts as
            // waiting here.
            case SyncOperationState::pending:
            case SyncOperationState::retryScheduled:
                (operation.nextAttemptAt ? counts.waiting : counts.ready) += 1;
                break;
            case SyncOperationState::running:
                counts.running += 1;
                break;
            case SyncOperationState::failed:
                counts.failed += 1;
                break;
            }
            // Running operations count as pending too: with two running and two queued,
            // pendingCount() has to give 4.
            if (operation.state != SyncOperationState::failed)
                ++pending;
        }
        counts.records = records.size();
        const VorrelSyncQueue::Counts kept = reader.keptCounts();
        EXPECT_EQ(kept.operations, counts.operations);
        EXPECT_EQ(kept.ready, counts.ready);
        EXPECT_EQ(kept.waiting, counts.waiting);
        EXPECT_EQ(kept.running, counts.running);
        EXPECT_EQ(kept.failed, counts.failed);
        EXPECT_EQ(kept.records, counts.records);
        EXPECT_EQ(reader.pendingCount(), pending);

        const DateTime now = clock->utcNow();
        // The moments lie on both sides of the retry that a step sets one minute ahead: it is not
        // due now or after 30 s, but is due after 10 min.
        for (const DateTime &at : {now, now.add(30s), now.add(10min)}) {
            // A limit of 0 has to give an empty list, 1 and 2 cut the list short, and 50 is more
            // than the steps ever store.
            for (const int limit : {0, 1, 2, 50}) {
                QList<SyncOperation> ready;
                for (const SyncOperation &operation : operations) {
                    if (ready.size() < limit && operation.isReady(at))
                        ready.append(operation);
                }
                EXPECT_EQ(reader.ready(at, limit), ready) << at.toIso8601String().toStdString() << " limit " << limit;
            }
        }
        // Records without an operation are asked for as well and have to give an empty result.
        // Where a record has several operations, the first in queue order is expected.
        for (int n = 1; n <= 6; ++n) {
            std::optional<SyncOperation> first;
            for (const SyncOperation &operation : operations) {
                if (operation.entityId == id(n)) {
                    first = operation;
                    break;
                }
            }
            EXPECT_EQ(reader.findByEntity(u"task"_s, id(n)), first) << "record " << n;
        }
        for (const SyncOperation &operation : operations)
            EXPECT_EQ(reader.getById(operation.id), operation);
    }
};

TEST_F(SyncQueueIndexTest, EachStepOfAQueuesLife_KeptAnswersEqualAWholeReadAlsoAfterARestart)
{
    struct Step {
        const char *name;
        std::function<void()> run;
        // The state of the queued operation of each record 1 to 4 afterwards.
        QStringList states;
    };
    // Gives the id of the record's operation whatever its state; the record must have one, as the
    // optional is dereferenced. It is looked up at each call because a merge can put a record
    // under a new id between steps.
    const auto running = [&](int n) { return queue->findByEntity(u"task"_s, id(n))->id; };
    const QList<Step> steps = {
        {"enqueue four records",
         [&] {
             queue->enqueue(operation(id(1), SyncOperationType::create, {{u"a"_s, 1}}));
             queue->enqueue(operation(id(2), SyncOperationType::create, {}, 2));
             queue->enqueue(operation(id(3)));
             queue->enqueue(operation(id(4), SyncOperationType::delete_));
         },
         {u"pending"_s, u"pending"_s, u"pending"_s, u"pending"_s}},
        {"coalesce a change into a queued record",
         [&] {
             // Priority 5 is above record 2's priority 2, so this merge tests the kept order as
             // well as the kept payload.
             queue->enqueue(operation(id(1), SyncOperationType::update, {{u"b"_s, 2}}, 5));
         },
         {u"pending"_s, u"pending"_s, u"pending"_s, u"pending"_s}},
        {"mark two in flight",
         [&] {
             queue->markRunning(running(1), clock->now());
             queue->markRunning(running(2), clock->now());
         },
         {u"running"_s, u"running"_s, u"pending"_s, u"pending"_s}},
        {"confirm one, schedule a retry of the other",
         [&] {
             queue->remove(running(1));
             queue->markRetry(running(2), u"later"_s, clock->now().add(1min));
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"restart", [&] { reopen(); }, {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"fail one in flight",
         [&] {
             queue->markRunning(running(3), clock->now());
             queue->markFailed(running(3), u"refused"_s);
         },
         {u"none"_s, u"retryScheduled"_s, u"failed"_s, u"pending"_s}},
        {"a change of the failed record retries it under a new id",
         [&] {
             queue->enqueue(operation(id(3), SyncOperationType::update, {{u"c"_s, 3}}));
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"a change of a running record makes it pending again",
         [&] {
             queue->markRunning(running(4), clock->now());
             queue->enqueue(operation(id(4), SyncOperationType::create, {{u"d"_s, 4}}));
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"two stored side by side, then coalesced",
         [&] {
             // replace() stores without merging, so record 5 has two operations until the enqueue
             // folds them into one. The state list covers records 1 to 4 only; record 5 is checked
             // by the comparison with the whole read.
             queue->replace(operation(id(5), SyncOperationType::update, {{u"x"_s, 1}}));
             queue->replace(operation(id(5), SyncOperationType::update, {{u"y"_s, 2}}, 1));
             queue->enqueue(operation(id(5)));
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"stopped mid-push, started again and recovered",
         [&] {
             queue->markRunning(running(3), clock->now());
             reopen();
             // Only record 3 is in flight here, since the change of record 4 in an earlier step
             // took that one out of running.
             EXPECT_EQ(queue->recoverInterruptedOperations(clock->now()), 1);
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"pending"_s}},
        {"written behind the queue's back: by another queue, by hand, and a damaged record",
         [&] {
             // The step delivers no events itself, so the first comparison after it runs with the
             // queue not yet told of these writes.
             VorrelSyncQueue other(database, clock, uuids);
             other.markRunning(running(4), clock->now());
             SyncOperation byHand = operation(id(6));
             byHand.state = SyncOperationState::failed;
             database->put(box(), byHand.id, byHand.toMap());
             database->put(box(), u"damaged"_s, ValueMap{{u"id"_s, u"damaged"_s}});
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"running"_s}},
        {"an operation overwritten from elsewhere, same length",
         [&] {
             // Overwriting an existing key leaves the number of entries as it was, and record 2
             // stays retryScheduled. Without its attempt time it still has to move from waiting to
             // ready, and priority 9 changes its place in the order.
             SyncOperation changed = *queue->findByEntity(u"task"_s, id(2));
             changed.nextAttemptAt = std::nullopt;
             changed.priority = 9;
             database->put(box(), changed.id, changed.toMap());
             deliverEvents();
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"running"_s}},
        {"overwritten from elsewhere, then a write of the queue's own before the events arrive",
         [&] {
             SyncOperation changed = *queue->findByEntity(u"task"_s, id(3));
             changed.nextAttemptAt = clock->utcNow().add(5min);
             database->put(box(), changed.id, changed.toMap());
             // This write goes to another record, so it must not make the queue take its view of
             // record 3 as up to date.
             queue->enqueue(operation(id(5)));
             deliverEvents();
             // Before any lookup reads the key again.
             qsizetype waiting = 0;
             // Record 3 is the one counted here, as record 2 lost its attempt time in the step
             // before. The check sits inside the step because the loop below calls findByEntity()
             // before it compares anything.
             for (const SyncOperation &stored : wholeRead())
                 waiting += stored.state != SyncOperationState::failed && stored.state != SyncOperationState::running
                            && stored.nextAttemptAt;
             EXPECT_EQ(queue->keptCounts().waiting, waiting);
         },
         {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"running"_s}},
        {"restart", [&] { reopen(); }, {u"none"_s, u"retryScheduled"_s, u"pending"_s, u"running"_s}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        QStringList states;
        for (int n = 1; n <= 4; ++n)
            states.append(stateOf(id(n)));
        EXPECT_EQ(states, step.states);
        // Compared before the events are delivered, so the answers have to be right without them.
        expectAnswersOfAWholeRead(*queue);
        // The events of the step's writes change nothing more.
        deliverEvents();
        expectAnswersOfAWholeRead(*queue);
        expectAnswersOfAWholeRead(VorrelSyncQueue(database, clock, uuids));
    }
}

TEST_F(SyncQueueIndexTest, AClearedBox_IsReadAgainAtTheNextCall)
{
    queue->enqueue(operation(id(1)));
    queue->enqueue(operation(id(2)));
    ASSERT_EQ(queue->pendingCount(), 2);
    database->clear(box());
    // No events are delivered between the clear and this call, so the queue has to notice the
    // emptied box by itself.
    EXPECT_EQ(queue->pendingCount(), 0);
    EXPECT_TRUE(queue->ready(clock->utcNow(), 10).isEmpty());
    EXPECT_FALSE(queue->findByEntity(u"task"_s, id(1)));
    queue->enqueue(operation(id(3)));
    expectAnswersOfAWholeRead(*queue);
    // Events still pending from before the last enqueue arrive only now and must not take record 3
    // out of the answers again.
    deliverEvents();
    expectAnswersOfAWholeRead(*queue);
}

} // namespace
} // namespace vevuvi::testing
