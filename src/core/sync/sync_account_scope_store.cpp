/*
 * Binds a scope to the first account activated in it: activate reads the stored owner, refuses a
 * different account and writes the id only when there is no owner.
 */
#include "core/sync/sync_account_scope_store.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/sync/sync_values.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SyncAccountScopeStore::SyncAccountScopeStore(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

SyncAccountActivation SyncAccountScopeStore::activate(const QString &userId)
{
    const QString user = userId.trimmed();
    if (user.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    const QString box = QString::fromUtf16(boxName);
    const QString key = QString::fromUtf16(ownerKey);
    const QString owner = sync_values::textOf(_database->get(box, key).value_or(Value())).trimmed();
    // A blank stored owner counts as none. Once u1 is stored, " u1 " is allowed without another
    // write, and u2 is refused with the owner unchanged.
    if (!owner.isEmpty() && owner != user)
        return {false};
    if (owner.isEmpty())
        _database->put(box, key, user, true);
    return {true};
}

} // namespace vevuvi
