#pragma once

#include "core/sync/sync_metadata_store.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Metadata in the encrypted box "vevuvi_sync_metadata_v2_secure", under storage keys.
class VorrelSyncMetadataStore final : public SyncMetadataStore {
public:
    static constexpr const char16_t *boxName = u"vevuvi_sync_metadata_v2_secure";

    explicit VorrelSyncMetadataStore(std::shared_ptr<AppDatabase> database);
    std::optional<SyncMetadata> get(const QString &entityType, const QString &entityId) const override;
    void save(const SyncMetadata &metadata) override;
    // One store write.
    void saveAll(const QList<SyncMetadata> &records) override;
    QList<SyncMetadata> all() const override;
    // Decodes only the records stored under the types' keys.
    QList<SyncMetadata> allOf(const QSet<QString> &entityTypes) const override;

private:
    std::shared_ptr<AppDatabase> _database;
    QString _box;
};

// The cursor record "sync_cursor_state_v1" in "vevuvi_preferences", written with a flush.
class VorrelSyncCursorStore final : public SyncCursorStore {
public:
    static constexpr const char16_t *boxName = u"vevuvi_preferences";
    static constexpr const char16_t *key = u"sync_cursor_state_v1";

    explicit VorrelSyncCursorStore(std::shared_ptr<AppDatabase> database);
    SyncCursorState read(const QString &userId) const override;
    void save(const SyncCursorState &state) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
