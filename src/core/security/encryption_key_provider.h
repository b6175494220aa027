#pragma once

#include "core/shared/single_flight.h"

#include <QByteArray>
#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class SecureStorageService;

// The content key of the encryption service.
class EncryptionKeyProvider {
public:
    virtual ~EncryptionKeyProvider() = default;
    // 32 bytes of key material.
    virtual QCoro::Task<QByteArray> getOrCreateKey() = 0;
};

// Keeps the content key in secure storage under "database_encryption_key_content_v1",
// reading it on every call. A missing key is made from the secure random source, once:
// overlapping calls share one run. FormatError "Stored content key has an invalid size."
// for a stored key that is not 32 bytes (the entry is left as it is).
class SecureStorageEncryptionKeyProvider : public EncryptionKeyProvider {
public:
    using RandomBytes = std::function<QByteArray(qsizetype)>;

    // The random source defaults to secureRandomBytes.
    explicit SecureStorageEncryptionKeyProvider(std::shared_ptr<SecureStorageService> storage,
                                                RandomBytes randomBytes = {});

    QCoro::Task<QByteArray> getOrCreateKey() override;

private:
    static QCoro::Task<QByteArray> readOrCreate(std::shared_ptr<SecureStorageService> storage, RandomBytes randomBytes);

    std::shared_ptr<SecureStorageService> _storage;
    RandomBytes _randomBytes;
    SingleFlight<QByteArray> _flight;
};

} // namespace vevuvi
