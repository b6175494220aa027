#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

class AccountAvatarCache;
class AppDatabase;
class NotificationService;
class SecureStorageService;

// Erases what this device holds for the active data scope and the device's secure entries,
// so the app starts over as on a first run. Kept: the metadata box, the store's encryption
// keys, the installation id and the client device id, other scopes' boxes, the server's data.
class LocalDataResetService {
public:
    LocalDataResetService(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecureStorageService> secureStorage,
                          std::shared_ptr<NotificationService> notifications,
                          std::shared_ptr<AccountAvatarCache> avatars);

    // The boxes a reset clears, in catalogue order: every one but the metadata box.
    static QStringList boxesToClear();
    // Whether a reset keeps the secure entry under `key`.
    static bool keepsSecureKey(const QString &key);

    // Notifications (errors ignored), then the boxes (the first failing box ends the reset
    // with its AppDatabaseException; earlier ones stay empty), a flush, the secure entries
    // (errors end the reset) and the signed-in user's cached avatar (errors ignored).
    QCoro::Task<void> reset(std::optional<QString> userId = std::nullopt);

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<SecureStorageService> _secureStorage;
    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<AccountAvatarCache> _avatars;
};

} // namespace vevuvi
