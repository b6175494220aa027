#pragma once

#include "core/shared/value.h"

#include <QString>

#include <memory>

namespace vevuvi {

class AppDatabase;

// The stored feature map (feature id → entry) in the preferences box of the active data
// scope: under the record id the sync engine carries to the account, mirrored under the
// older key. Every write is flushed at once.
class FeatureLocalDataSource {
public:
    static const QString recordId;
    static const QString legacyKey;
    static const QString settingsKey;

    explicit FeatureLocalDataSource(std::shared_ptr<AppDatabase> database);

    // The record's map; else the older key's map, copied to both keys; else an empty map.
    ValueMap readAll();
    void writeAll(const ValueMap &features);
    void writeFeature(const QString &id, const ValueMap &entry);
    // The settings record's full map, or an empty map.
    ValueMap readLegacySettings();
    // Keeps the settings record's "nutritionEnabled" in step; nothing without a record.
    void writeLegacyFlag(bool enabled);

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
