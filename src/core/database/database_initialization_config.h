#pragma once

#include "core/database/migrations/database_migration_runner.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

namespace boxstore {
class VorrelCipher;
}

// How the store is brought up, built once by the container.
struct DatabaseInitializationConfig {
    using RunMigrations = std::function<QCoro::Task<void>(DatabaseMigrationRunRequest)>;
    // Points the engine at the store folder, given its name.
    using InitializeEngine = std::function<void(const QString &storageFolderName)>;

    int targetSchemaVersion = 7;
    // Inside the user's documents folder.
    QString storageFolderName = QStringLiteral("vevuvi_database");
    // Used for every box of encryptedBoxes.
    std::shared_ptr<boxstore::VorrelCipher> cipher;
    // Logical names opened with the cipher.
    QSet<QString> encryptedBoxes;
    RunMigrations runMigrations;
    // When empty, the engine's folder is storageFolderName inside the documents folder.
    InitializeEngine initializeEngine;
};

} // namespace vevuvi
