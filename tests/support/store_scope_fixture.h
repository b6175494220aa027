#pragma once

#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_scope_controller.h"
#include "core/database/migrations/database_migration_runner.h"
#include "support/fake_clock.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// A store in a temporary folder: its own engine, scope controller, facade, the standard
// migration chain and an initialiser configured as the container does.
class StoreScopeFixture : public ::testing::Test {
protected:
    static QByteArray testKey(char fill = 7) { return QByteArray(32, fill); }

    StoreScopeFixture()
    {
        clock->setAutoAdvance(std::chrono::milliseconds(1));
        build();
    }

    // A fresh engine, controller, facade and configuration (a process start over the same
    // folder), keeping the cipher unless another is given.
    void restart(std::shared_ptr<boxstore::VorrelCipher> cipher = nullptr)
    {
        initializer.reset();
        runner.reset();
        database.reset();
        scopes.reset();
        vorrel = std::make_unique<boxstore::VorrelImpl>();
        if (cipher)
            config.cipher = std::move(cipher);
        build();
    }

    void build()
    {
        scopes = std::make_shared<DatabaseScopeController>();
        database = std::make_shared<AppDatabase>(scopes, *vorrel);
        runner = std::make_shared<DatabaseMigrationRunner>(
            DatabaseMigrationRegistry::standard([c = clock] { return c->now(); }), [c = clock] { return c->now(); },
            *vorrel);
        if (!config.cipher)
            config.cipher = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(testKey()));
        config.encryptedBoxes = DatabaseBoxes::encrypted();
        config.runMigrations = [r = runner](DatabaseMigrationRunRequest request) { return r->run(std::move(request)); };
        config.initializeEngine = [this](const QString &folder) { vorrel->init(dir.filePath(folder)); };
    }

    std::shared_ptr<DatabaseInitializer> makeInitializer()
    {
        return std::make_shared<DatabaseInitializer>(
            database, [c = clock] { return c->now(); }, config);
    }

    void initialize()
    {
        initializer = makeInitializer();
        testing::waitFor(initializer->initialize());
    }

    // Points the engine at the store folder so a test can lay out files before start-up.
    void initEngine() { vorrel->init(dir.filePath(config.storageFolderName)); }

    std::shared_ptr<boxstore::Box> metadata() const { return vorrel->box(QString::fromUtf16(DatabaseBoxes::metadata)); }
    std::optional<Value> meta(const boxstore::FrameKey &key) const { return metadata()->get(key); }

    // The open box of a logical name in a scope.
    std::shared_ptr<boxstore::Box> scopeBox(const DatabaseScopeDescriptor &scope, const QString &logical) const
    {
        return vorrel->box(scope.physicalBoxName(logical));
    }

    int openScopeBoxCount(const DatabaseScopeDescriptor &scope) const
    {
        int count = 0;
        for (const QString &name : DatabaseBoxes::all()) {
            if (name != QString::fromUtf16(DatabaseBoxes::metadata) && vorrel->isBoxOpen(scope.physicalBoxName(name)))
                ++count;
        }
        return count;
    }

    // Writes records into boxes of the unscoped layout (opened plain or with the cipher as the
    // catalogue says) and closes them again.
    void writeLegacyBox(const QString &logical, const ValueMap &entries,
                        std::shared_ptr<boxstore::VorrelCipher> cipher = nullptr, bool useCatalogueCipher = true)
    {
        if (!cipher && useCatalogueCipher && config.encryptedBoxes.contains(logical))
            cipher = config.cipher;
        const auto box = vorrel->openBox(logical, cipher);
        box->putAllFromMap(entries);
        box->flush();
        box->close();
    }

    QTemporaryDir dir;
    std::unique_ptr<boxstore::VorrelImpl> vorrel = std::make_unique<boxstore::VorrelImpl>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<DatabaseScopeController> scopes;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<DatabaseMigrationRunner> runner;
    DatabaseInitializationConfig config;
    std::shared_ptr<DatabaseInitializer> initializer;
};

} // namespace vevuvi::testing
