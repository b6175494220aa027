#pragma once

#include "features/account/domain/account_avatar_cache.h"

#include <memory>

namespace vevuvi {

class EncryptionService;

// One sealed file per account in an owner-only folder. The file is named by the digest of the
// account id and sealed with the account id as associated data, so a file moved to another
// account's name does not open. A file that does not open is deleted and counts as a miss.
class EncryptedFileAccountAvatarCache final : public AccountAvatarCache {
public:
    static constexpr const char *folderName = "account_avatar_cache_v1";

    // `folder` is the cache folder itself.
    EncryptedFileAccountAvatarCache(std::shared_ptr<EncryptionService> encryption, QString folder);

    QCoro::Task<std::optional<QByteArray>> read(QString accountId) override;
    QCoro::Task<void> write(QString accountId, QByteArray bytes) override;
    QCoro::Task<void> remove(QString accountId) override;

    // The path of the account's file (the folder need not exist).
    QString fileFor(const QString &accountId) const;

private:
    static QByteArray associatedData(const QString &accountId);
    void safeDelete(const QString &path) const;

    std::shared_ptr<EncryptionService> _encryption;
    QString _folder;
};

// The cache in the application's per-user data folder.
std::shared_ptr<AccountAvatarCache> createAccountAvatarCache(std::shared_ptr<EncryptionService> encryption);

} // namespace vevuvi
