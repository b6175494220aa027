#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

namespace boxstore {
class VorrelAesCipher;
}

class DatabaseEncryptionKeyProvider;

// Makes the store cipher from the 32-byte store key, creating and storing the key on the
// very first start. A stored key is never replaced.
class DatabaseCipherFactory {
public:
    static constexpr qsizetype keyLength = 32;

    // n bytes from a secure random source.
    using RandomSource = std::function<QByteArray(qsizetype n)>;

    // The default random source is the system's secure one.
    explicit DatabaseCipherFactory(std::shared_ptr<DatabaseEncryptionKeyProvider> keys, RandomSource random = {});

    // Reads the key; only an absent key makes (and writes) a new one. A stored key of
    // another length fails with StateError "The Vorrel encryption key must contain exactly
    // 32 bytes." and stays stored; failures of the key storage propagate unchanged.
    QCoro::Task<std::shared_ptr<boxstore::VorrelAesCipher>> create() const;

private:
    std::shared_ptr<DatabaseEncryptionKeyProvider> _keys;
    RandomSource _random;
};

} // namespace vevuvi
