#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
class ClockService;
class SyncApplyGuard;
class SyncConflictStore;
class SyncCursorStore;
class SyncEntityRegistry;
class SyncMetadataStore;
class SyncQueue;
class SyncRemoteDataSource;
class UuidService;
struct RemoteSyncChange;

struct SyncPullSummary {
    int received = 0;
    int applied = 0;
    int conflicts = 0;
    qint64 snapshotRevision = 0;
    bool operator==(const SyncPullSummary &) const = default;
};

// Reads the server's change feed page by page from the user's cursor and writes each
// remote record into its box, settling clashes with queued local changes by policy.
class SyncPullService {
public:
    static constexpr int pageSize = 100;
    static constexpr const char16_t *conflictMessage =
        u"تغییر محلی و تغییر سرور همزمان ایجاد شده‌اند.";

    SyncPullService(std::shared_ptr<SyncRemoteDataSource> remote, std::shared_ptr<SyncCursorStore> cursors,
                    std::shared_ptr<const SyncEntityRegistry> registry, std::shared_ptr<SyncApplyGuard> guard,
                    std::shared_ptr<AppDatabase> database, std::shared_ptr<SyncQueue> queue,
                    std::shared_ptr<SyncMetadataStore> metadata, std::shared_ptr<SyncConflictStore> conflicts,
                    std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock);

    // Trimmed; blank counts as none.
    void setAccount(const std::optional<QString> &userId);
    const std::optional<QString> &account() const noexcept { return _userId; }

    QCoro::Task<SyncPullSummary> pullAll();

private:
    enum class Outcome { applied, conflict, ignored };
    // The boxes written are added to `touched`.
    Outcome apply(const RemoteSyncChange &change, QSet<QString> &touched);

    std::shared_ptr<SyncRemoteDataSource> _remote;
    std::shared_ptr<SyncCursorStore> _cursors;
    std::shared_ptr<const SyncEntityRegistry> _registry;
    std::shared_ptr<SyncApplyGuard> _guard;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<SyncQueue> _queue;
    std::shared_ptr<SyncMetadataStore> _metadata;
    std::shared_ptr<SyncConflictStore> _conflicts;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
    std::optional<QString> _userId;
};

} // namespace vevuvi
