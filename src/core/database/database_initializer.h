#pragma once

#include "core/database/database_initialization_config.h"
#include "core/database/database_scope_descriptor.h"
#include "core/datetime/date_time.h"
#include "core/shared/single_flight.h"
#include "core/shared/value.h"

#include <QCoroTask>

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class AppDatabase;

// Brings the store up once at start-up and moves it between data scopes. Must outlive
// the operations it starts. Everything runs on the application thread.
class DatabaseInitializer {
public:
    // The step a switch runs after the target's boxes are open and before it is migrated.
    using BeforeActivation = std::function<QCoro::Task<void>()>;

    static constexpr const char16_t *migrationRunning = u"running";
    static constexpr const char16_t *migrationCompleted = u"completed";
    static constexpr const char16_t *migrationFailed = u"failed";

    // `clock` gives the current time.
    DatabaseInitializer(std::shared_ptr<AppDatabase> database, std::function<DateTime()> clock,
                        DatabaseInitializationConfig config);
    ~DatabaseInitializer();
    DatabaseInitializer(const DatabaseInitializer &) = delete;
    DatabaseInitializer &operator=(const DatabaseInitializer &) = delete;

    AppDatabase &database() const noexcept { return *_database; }
    const DatabaseInitializationConfig &config() const noexcept { return _config; }
    bool isInitialized() const noexcept { return _initialized; }

    // Checks the catalogue, points the engine at the store folder, opens the active scope,
    // writes the store metadata and the global version, and migrates the scope. Single
    // flight: overlapping callers share one run; after success it completes at once. A
    // failed run closes what it opened (unflushed) and fails with the AppDatabaseException
    // of the failure (mapped as `notInitialized`, "initialize database"); a later call
    // starts over.
    QCoro::Task<void> initialize();

    // Closes the active scope, opens the target, runs `beforeActivation`, migrates the
    // target and activates it. On any failure the target is closed, the previous scope
    // opened and activated again, and the failure is thrown (engine errors mapped as
    // `notInitialized`, "switch account database scope"); a failing fall-back throws its
    // own error and leaves the controller switching. Switching to the settled active scope
    // does nothing.
    QCoro::Task<void> switchScope(DatabaseScopeDescriptor target, BeforeActivation beforeActivation = {});

    // Copies every box of the unscoped layout into the target's box of the same logical
    // name while that box is empty. A plain box that does not open under the current key
    // is skipped and logged; nothing of the unscoped layout is changed or deleted.
    void copyLegacyUnscopedDataInto(const DatabaseScopeDescriptor &target);

private:
    QCoro::Task<void> runInitialization();
    void initializeEngine();
    void openScope(const DatabaseScopeDescriptor &scope);
    // A scope's record boxes open once the window has drawn its first frame (at once when
    // nothing holds the gate, and before anything here reads every box); each but the sync
    // queue and metadata opens sooner when it is first wanted.
    void openLateBoxes(const DatabaseScopeDescriptor &scope);
    void openLateBox(const QString &name, const QString &physical);
    bool openWhenWanted(const QString &name, const QString &physical);
    void closeScope(const DatabaseScopeDescriptor &scope);
    void closeScopeSilently(const DatabaseScopeDescriptor &scope);
    void writeMetadata();
    void recordGlobalSchemaVersion();
    QCoro::Task<void> migrateScope(DatabaseScopeDescriptor scope);
    bool scopeHoldsData(const DatabaseScopeDescriptor &scope) const;
    std::shared_ptr<boxstore::VorrelCipher> cipherFor(const QString &logicalName) const;

    std::shared_ptr<AppDatabase> _database;
    std::function<DateTime()> _clock;
    DatabaseInitializationConfig _config;
    bool _initialized = false;
    SingleFlight<void> _initialization;
    // The pending open of the open scope's late boxes; gone with its scope.
    std::unique_ptr<QObject> _lateOpen;
    // The open scope's late boxes (but the sync state) that have not opened yet: box() opens
    // them when it wants them.
    QSet<QString> _unopenedLate;
};

// A stored schema version: an integer as it is, another number cut to an integer, a
// decimal text parsed (0 when unparsable), anything else 0.
int readStoredSchemaVersion(const std::optional<Value> &stored);

} // namespace vevuvi
