/*
 * Reads the store key, or makes and saves one when none is stored, and builds the AES cipher from
 * it. For a missing key the order matters: the disk probe runs first, then the key is generated,
 * checked and written, and only then is a cipher returned.
 */
#include "core/database/encryption/database_cipher_factory.h"

#include "boxstore/vorrel_aes_cipher.h"
#include "core/database/encryption/database_encryption_key_provider.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/secure_random.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DatabaseCipherFactory::DatabaseCipherFactory(std::shared_ptr<DatabaseEncryptionKeyProvider> keys, RandomSource random,
                                             EncryptedBoxesOnDisk encryptedBoxesOnDisk)
    : _keys(std::move(keys)),
      _random(random ? std::move(random) : RandomSource(&secureRandomBytes)),
      _encryptedBoxesOnDisk(std::move(encryptedBoxesOnDisk))
{
}

QCoro::Task<std::shared_ptr<boxstore::VorrelAesCipher>> DatabaseCipherFactory::create() const
{
    // These copies live in the coroutine frame. Nothing below touches the members after a
    // suspension, so the factory may be destroyed while key access is pending.
    const std::shared_ptr<DatabaseEncryptionKeyProvider> keys = _keys;
    const RandomSource random = _random;
    const EncryptedBoxesOnDisk encryptedBoxesOnDisk = _encryptedBoxesOnDisk;

    QCoro::Task<std::optional<QByteArray>> read = keys->readKey();
    std::optional<QByteArray> stored = co_await std::move(read);
    QByteArray key;
    if (stored) {
        // A stored but empty key counts as present: it ends at the length check below and is not
        // replaced.
        key = std::move(*stored);
    } else {
        // A new key would leave the boxes on disk unreadable and the next writes mixed.
        if (encryptedBoxesOnDisk && encryptedBoxesOnDisk())
            throw AppDatabaseException(DatabaseFailureType::encryption,
                                       u"The store key is missing while encrypted boxes are on disk."_s,
                                       QString::fromUtf16(missingKeyOperation));
        // The length is checked before the write, so a source that returns, say, 16 bytes fails
        // with nothing stored and a later call can start afresh.
        key = random(keyLength);
        if (key.size() != keyLength)
            throw StateError(u"The Vorrel encryption key must contain exactly 32 bytes."_s);
        // Awaited before the cipher is built: if the write fails, the exception leaves here and no
        // box can be encrypted under a key that was not saved.
        QCoro::Task<void> write = keys->writeKey(key);
        co_await std::move(write);
    }
    // Bytes cannot leave 0…255, so only the length needs checking here.
    if (key.size() != keyLength)
        throw StateError(u"The Vorrel encryption key must contain exactly 32 bytes."_s);
    co_return std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(key));
}

} // namespace vevuvi
