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
// very first start. A stored key is never replaced, and a missing one is replaced only while
// no box encrypted under the old one is on disk.
class DatabaseCipherFactory {
public:
    static constexpr qsizetype keyLength = 32;
    // The operation of the failure raised for a missing key while encrypted boxes exist.
    static constexpr const char16_t *missingKeyOperation = u"read store key";

    // n bytes from a secure random source.
    using RandomSource = std::function<QByteArray(qsizetype n)>;
    // Whether box files written under the store key are on disk.
    using EncryptedBoxesOnDisk = std::function<bool()>;

    // The default random source is the system's secure one; without a probe no box is
    // taken to be on disk.
    explicit DatabaseCipherFactory(std::shared_ptr<DatabaseEncryptionKeyProvider> keys, RandomSource random = {},
                                   EncryptedBoxesOnDisk encryptedBoxesOnDisk = {});

    // Reads the key; only an absent key makes (and writes) a new one, and only while no
    // encrypted box is on disk: otherwise it fails with an AppDatabaseException of type
    // `encryption` and operation `missingKeyOperation`, storing nothing, so that the boxes
    // are never written under a new key. A stored key of another length fails with
    // StateError "The Vorrel encryption key must contain exactly 32 bytes." and stays
    // stored; failures of the key storage propagate unchanged.
    QCoro::Task<std::shared_ptr<boxstore::VorrelAesCipher>> create() const;

private:
    std::shared_ptr<DatabaseEncryptionKeyProvider> _keys;
    RandomSource _random;
    EncryptedBoxesOnDisk _encryptedBoxesOnDisk;
};

} // namespace vevuvi
