/*
 * Each call logs itself in `calls` before its first suspension, then waits in answerTurn, and only
 * afterwards looks at the failure flags and the list. A test can thus see a call at once and still
 * change its outcome while it waits. The answers need a running event loop.
 */
#pragma once

#include "core/shared/shared_future.h"
#include "features/cloud_backup/domain/cloud_backup.h"

#include <QCoroTimer>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace vevuvi::testing {

// Server snapshots in memory. Every answer comes a turn later; `failActions` makes each action
// fail, `failList` each list; `hold` keeps every call waiting until release().
class CloudBackupRepositoryStub final : public CloudBackupRepository {
public:
    CloudBackupList listed;
    bool failActions = false;
    bool failList = false;
    bool hold = false;
    QStringList calls;

    QCoro::Task<CloudBackupList> list() override
    {
        calls << QStringLiteral("list");
        co_await answerTurn();
        if (failList)
            throw std::runtime_error("list failed");
        CloudBackupList copy = listed;
        co_return copy;
    }
    QCoro::Task<CloudBackup> create() override
    {
        calls << QStringLiteral("create");
        co_await answerTurn();
        if (failActions)
            throw std::runtime_error("create failed");
        CloudBackup made;
        // The id comes from the current count: with two backups listed, the new one is b3.
        made.id = QStringLiteral("b%1").arg(listed.backups.size() + 1);
        listed.backups.prepend(made);
        co_return made;
    }
    QCoro::Task<CloudBackup> remove(QString backupId) override
    {
        calls << QStringLiteral("delete:") + backupId;
        co_await answerTurn();
        if (failActions)
            throw std::runtime_error("delete failed");
        // An id that is not listed removes nothing, and the call still succeeds.
        listed.backups.removeIf([&backupId](const CloudBackup &b) { return b.id == backupId; });
        co_return CloudBackup{backupId};
    }
    QCoro::Task<CloudBackup> restore(QString backupId) override
    {
        calls << QStringLiteral("restore:") + backupId;
        co_await answerTurn();
        if (failActions)
            throw std::runtime_error("restore failed");
        co_return CloudBackup{backupId};
    }

    // Lets every held call go on.
    void release()
    {
        SharedFuture<void> old = _gate;
        // The new gate is in place before the old one completes, so a call made by a resumed
        // waiter is held again while `hold` stays set.
        _gate = SharedFuture<void>();
        old.complete();
    }

private:
    QCoro::Task<void> answerTurn()
    {
        // Read once per call, so clearing `hold` does not free a call already waiting; release()
        // does.
        if (hold) {
            const SharedFuture<void> gate = _gate;
            co_await gate;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }

    SharedFuture<void> _gate;
};

} // namespace vevuvi::testing
