#pragma once

#include <QString>

#include <memory>

namespace vevuvi {

class AppDatabase;
class UuidService;

// Moves records that older versions kept under per-user or ad-hoc keys into the forms the
// sync registry expects. Every step writes only where its target is missing, so a second
// run changes nothing; the legacy keys stay.
class SyncAccountDataMigrator {
public:
    SyncAccountDataMigrator(std::shared_ptr<AppDatabase> database, std::shared_ptr<UuidService> uuids);

    // Nothing for a blank id.
    void migrate(const QString &userId);

private:
    void copyMapOnce(const QString &box, const QString &legacyKey, const QString &fixedId);
    void migrateSettings();
    void migrateNutrition();
    void migrateFitnessSettings(const QString &userId);
    void migrateStepSummaries(const QString &userId);
    void moveRowsUnderTheirIds(const QString &box);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<UuidService> _uuids;
};

} // namespace vevuvi
