#pragma once

#include <QString>

#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;
class SyncApplyGuard;
class SyncConflictStore;
class SyncEntityRegistry;
class SyncMetadataStore;
class SyncQueue;
class UuidService;
struct StoredSyncConflict;

// The user's two answers to a stored conflict. Each removes the conflict as its last step,
// so a failed answer leaves it stored.
class SyncConflictService {
public:
    static constexpr const char16_t *unknownTypeMessage = u"Unknown synchronization entity type.";
    static constexpr const char16_t *missingRemoteMessage = u"Remote conflict payload is unavailable.";

    SyncConflictService(std::shared_ptr<SyncConflictStore> conflicts, std::shared_ptr<SyncQueue> queue,
                        std::shared_ptr<SyncMetadataStore> metadata, std::shared_ptr<const SyncEntityRegistry> registry,
                        std::shared_ptr<SyncApplyGuard> guard, std::shared_ptr<AppDatabase> database,
                        std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock);

    // Keeps this device's version: queues it again (a delete when it was deleted here) on top
    // of the server's version. The record and its metadata stay as they are.
    void retryLocal(const StoredSyncConflict &conflict);
    // Takes the server's version: writes (or deletes) the record without queueing it and
    // marks it confirmed at the server's version. StateError before any change for an
    // unknown type or a missing server copy.
    void acceptRemote(const StoredSyncConflict &conflict);

private:
    void dropQueued(const StoredSyncConflict &conflict);

    std::shared_ptr<SyncConflictStore> _conflicts;
    std::shared_ptr<SyncQueue> _queue;
    std::shared_ptr<SyncMetadataStore> _metadata;
    std::shared_ptr<const SyncEntityRegistry> _registry;
    std::shared_ptr<SyncApplyGuard> _guard;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

// The conflict policy step of the push; the stored conflicts carry all it needs so far.
class ConflictResolver {};

} // namespace vevuvi
