#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace vevuvi {

// Where the store key lives. The secure storage service implements it under
// "database_encryption_key".
class DatabaseEncryptionKeyProvider {
public:
    virtual ~DatabaseEncryptionKeyProvider() = default;

    // The stored key bytes, or nothing when no key is stored. Any other failure of the
    // storage (unavailable, refused, undecodable) is thrown, never read as "no key".
    virtual QCoro::Task<std::optional<QByteArray>> readKey() = 0;
    virtual QCoro::Task<void> writeKey(QByteArray key) = 0;
};

} // namespace vevuvi
