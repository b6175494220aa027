/*
 * Wipes the active scope's local data in a fixed order: pending notifications, database boxes,
 * secure entries, then one user's cached avatar. Two static helpers decide what survives, one for
 * boxes and one for secure keys, and the reset asks both. The notification service and the avatar
 * cache may be null; the database and the secure storage must be there.
 */
#include "features/settings/data/services/local_data_reset_service.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/notifications/notification_service.h"
#include "core/security/secure_storage_service.h"
#include "features/account/domain/account_avatar_cache.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace vevuvi {

LocalDataResetService::LocalDataResetService(std::shared_ptr<AppDatabase> database,
                                             std::shared_ptr<SecureStorageService> secureStorage,
                                             std::shared_ptr<NotificationService> notifications,
                                             std::shared_ptr<AccountAvatarCache> avatars)
    : _database(std::move(database)),
      _secureStorage(std::move(secureStorage)),
      _notifications(std::move(notifications)),
      _avatars(std::move(avatars))
{
}

QStringList LocalDataResetService::boxesToClear()
{
    QStringList boxes = DatabaseBoxes::all();
    boxes.removeAll(QString::fromUtf16(DatabaseBoxes::metadata));
    return boxes;
}

bool LocalDataResetService::keepsSecureKey(const QString &key)
{
    // Three keys match exactly, the last by prefix: "database_encryption_key_a" stays, while
    // "installation_id_a" is erased. The store outlives a reset, so its keys must as well.
    return key == QString::fromUtf16(SecureStorageService::databaseEncryptionKey) || key == u"installation_id"_s
           || key == u"client_device_id_v1"_s || key.startsWith(u"database_encryption_key_"_s);
}

QCoro::Task<void> LocalDataResetService::reset(std::optional<QString> userId)
{
    // The copies live in the coroutine frame, so the services outlast every suspension even when
    // this object goes first.
    const std::shared_ptr<AppDatabase> database = _database;
    const std::shared_ptr<SecureStorageService> secureStorage = _secureStorage;
    const std::shared_ptr<NotificationService> notifications = _notifications;
    const std::shared_ptr<AccountAvatarCache> avatars = _avatars;

    try {
        // A service that never became ready has nothing to cancel.
        if (notifications && notifications->isInitialized())
            co_await notifications->cancelAll();
    } catch (...) {
        // Reminders of erased data may stay; the data goes all the same.
    }

    for (const QString &box : boxesToClear())
        database->clear(box);
    database->flush();

    // The loop walks this local map, so removing entries from the storage cannot disturb the
    // iterators.
    const QMap<QString, QString> entries = co_await secureStorage->readAll();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!keepsSecureKey(it.key()))
            co_await secureStorage->remove(it.key());
    }

    // Trimming only tests for a blank id; the cache gets the id exactly as passed.
    if (userId && !userId->trimmed().isEmpty() && avatars) {
        try {
            co_await avatars->remove(*userId);
        } catch (...) {
        }
    }
}

} // namespace vevuvi
