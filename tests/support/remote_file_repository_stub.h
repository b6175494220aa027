/*
 * Each call writes its entry in `calls` before it first suspends, waits in answerTurn(), and only
 * then reads the failure flags and `stored`. What a test changes while a call waits therefore
 * shows in that call's answer.
 */
#pragma once

#include "core/shared/shared_future.h"
#include "features/files/domain/remote_file.h"

#include <QCoroTimer>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace vevuvi::testing {

// The account's files in memory: a soft delete sets "deleted" and the deletion time, a restore
// clears both; deleted files are listed only when asked. Answers come a turn later; `hold`
// keeps every call waiting until release().
class RemoteFileRepositoryStub final : public RemoteFileRepository {
public:
    QList<RemoteFile> stored;
    FileStorageState quota;
    bool failActions = false;
    bool failLoads = false;
    bool hold = false;
    // A call that later fails is listed too; restoring f1 gives "restore:f1".
    QStringList calls;

    QCoro::Task<QList<RemoteFile>> list(bool includeDeleted) override
    {
        calls << (includeDeleted ? QStringLiteral("list:all") : QStringLiteral("list:active"));
        co_await answerTurn();
        if (failLoads)
            throw std::runtime_error("list failed");
        QList<RemoteFile> shown;
        for (const RemoteFile &file : stored) {
            if (includeDeleted || !file.isDeleted())
                shown.append(file);
        }
        co_return shown;
    }
    QCoro::Task<FileStorageState> getState() override
    {
        calls << QStringLiteral("state");
        co_await answerTurn();
        if (failLoads)
            throw std::runtime_error("state failed");
        FileStorageState copy = quota;
        co_return copy;
    }
    QCoro::Task<RemoteFile> restore(QString fileId) override
    {
        calls << QStringLiteral("restore:") + fileId;
        co_await answerTurn();
        if (failActions)
            throw std::runtime_error("restore failed");
        // The change comes after the wait and the failure check, so a held or failed call leaves
        // `stored` as it was.
        RemoteFile changed = change(fileId, false);
        co_return changed;
    }
    QCoro::Task<RemoteFile> remove(QString fileId) override
    {
        calls << QStringLiteral("delete:") + fileId;
        co_await answerTurn();
        if (failActions)
            throw std::runtime_error("delete failed");
        RemoteFile changed = change(fileId, true);
        co_return changed;
    }

    void release()
    {
        // The new gate goes in before the old one completes, so a resumed call that leads to
        // another while `hold` is set makes that one wait again. `hold` itself stays as it is.
        SharedFuture<void> old = _gate;
        _gate = SharedFuture<void>();
        old.complete();
    }

private:
    RemoteFile change(const QString &fileId, bool deleted)
    {
        for (RemoteFile &file : stored) {
            if (file.fileId != fileId)
                continue;
            file.status = deleted ? QStringLiteral("deleted") : QStringLiteral("active");
            // The deletion time is the file's own creation time, so no clock is read.
            file.deletedAt = deleted ? std::optional(file.createdAt) : std::nullopt;
            return file;
        }
        // An unknown id is no error: the answer is built from the id alone and `stored` is
        // untouched.
        return RemoteFile{fileId};
    }

    QCoro::Task<void> answerTurn()
    {
        if (hold) {
            // The copy ties this call to the gate it began with, since release() replaces the
            // member.
            const SharedFuture<void> gate = _gate;
            co_await gate;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }

    SharedFuture<void> _gate;
};

} // namespace vevuvi::testing
