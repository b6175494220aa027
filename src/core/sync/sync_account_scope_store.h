#pragma once

#include <QString>

#include <memory>

namespace vevuvi {

class AppDatabase;

struct SyncAccountActivation {
    bool allowed = false;
};

// Makes sure the active scope's sync data belong to the account being activated.
class SyncAccountScopeStore {
public:
    static constexpr const char16_t *boxName = u"vevuvi_preferences";
    static constexpr const char16_t *ownerKey = u"sync_account_owner_v1";

    explicit SyncAccountScopeStore(std::shared_ptr<AppDatabase> database);

    // ArgumentError naming "userId" for a blank id. The first activation in a scope stores
    // the owner (flushed); later ones are allowed only for that owner.
    SyncAccountActivation activate(const QString &userId);

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
