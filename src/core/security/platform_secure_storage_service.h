#pragma once

#include "core/security/secure_storage_service.h"

#include <memory>

namespace vevuvi {

namespace detail {
struct SecureStorageQueue;
}

// Secure storage in the Secret Service (gnome-keyring, KWallet …) through QtKeychain, with
// no insecure fallback. QtKeychain cannot list entries, so an index entry of its own
// (indexKey) holds the keys of all entries and is updated by every write and delete.
// Operations run one at a time, in call order.
class PlatformSecureStorageService : public SecureStorageService {
public:
    static constexpr const char16_t *defaultServiceName = u"vevuvi";
    // Reserved: writes and deletes of this key are refused.
    static constexpr const char16_t *indexKey = u"vevuvi.secure_storage.index_v1";

    explicit PlatformSecureStorageService(QString serviceName = QString::fromUtf16(defaultServiceName));
    ~PlatformSecureStorageService() override;

    const QString &serviceName() const noexcept { return _serviceName; }

protected:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override;
    QCoro::Task<void> writeEntry(QString key, QString value) override;
    QCoro::Task<void> deleteEntry(QString key) override;
    QCoro::Task<QMap<QString, QString>> readAllEntries() override;

private:
    QString _serviceName;
    std::shared_ptr<detail::SecureStorageQueue> _queue;
};

} // namespace vevuvi
