#pragma once

#include "boxstore/box.h"
#include "boxstore/vorrel_impl.h"
#include "core/backup/backup_exception.h"
#include "core/backup/backup_service.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "core/shared/shared_future.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// A fixed content key; key requests can be held to keep an encryption waiting.
class FixedKeyProvider final : public EncryptionKeyProvider {
public:
    explicit FixedKeyProvider(char fill) : _key(32, fill) {}

    QCoro::Task<QByteArray> getOrCreateKey() override
    {
        if (_hold) {
            const SharedFuture<void> gate = *_hold;
            co_await gate;
        }
        co_return QByteArray(_key); // a member named here would be moved from
    }

    void holdRequests() { _hold = SharedFuture<void>(); }
    void release()
    {
        if (!_hold)
            return;
        SharedFuture<void> gate = *_hold;
        _hold.reset();
        gate.complete();
    }

private:
    QByteArray _key;
    std::optional<SharedFuture<void>> _hold;
};

// Every catalogued box of the guest scope, open plain in a temporary folder, with the
// facade, a standing clock, predictable ids and content encryption under a fixed key.
class BackupStoreFixture : public ::testing::Test {
protected:
    BackupStoreFixture()
    {
        vorrel.init(dir.path());
        openScope(DatabaseScopeDescriptor::guest());
    }

    void openScope(const DatabaseScopeDescriptor &scope)
    {
        for (const QString &name : DatabaseBoxes::all())
            vorrel.openBox(scope.physicalBoxName(name));
    }

    // What the store's scope switch does, from its start to the activation at its end.
    void switchTo(const DatabaseScopeDescriptor &scope)
    {
        scopes->beginSwitch();
        openScope(scope);
        scopes->activate(scope);
    }

    std::shared_ptr<BackupService> makeService(std::shared_ptr<EncryptionService> withEncryption = nullptr)
    {
        return std::make_shared<BackupService>(database, withEncryption ? withEncryption : encryption, clock, uuids);
    }

    static std::shared_ptr<EncryptionService> encryptionWith(std::shared_ptr<EncryptionKeyProvider> provider)
    {
        return std::make_shared<AesGcmEncryptionService>(std::move(provider));
    }

    QTemporaryDir dir;
    boxstore::VorrelImpl vorrel;
    std::shared_ptr<DatabaseScopeController> scopes = std::make_shared<DatabaseScopeController>();
    std::shared_ptr<AppDatabase> database = std::make_shared<AppDatabase>(scopes, vorrel);
    std::shared_ptr<FakeClockService> clock =
        std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 24, 10, 15, 30, 500));
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    std::shared_ptr<FixedKeyProvider> keys = std::make_shared<FixedKeyProvider>('k');
    std::shared_ptr<EncryptionService> encryption = encryptionWith(keys);
};

} // namespace vevuvi::testing
