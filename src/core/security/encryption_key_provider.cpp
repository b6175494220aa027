/*
 * Fetches the content key from secure storage and makes one when none is stored. Overlapping
 * callers of getOrCreateKey() join a single run of readOrCreate(), which checks the length of a
 * stored key or generates, stores and returns a new one. The run works on its own copies of the
 * storage pointer and the random source, so it does not read the provider's members.
 */
#include "core/security/encryption_key_provider.h"

#include "core/errors/core_error.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/secure_random.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
constexpr qsizetype kKeyLength = 32;
}

SecureStorageEncryptionKeyProvider::SecureStorageEncryptionKeyProvider(std::shared_ptr<SecureStorageService> storage,
                                                                       RandomBytes randomBytes)
    : _storage(std::move(storage)), _randomBytes(randomBytes ? std::move(randomBytes) : RandomBytes(secureRandomBytes))
{
}

QCoro::Task<QByteArray> SecureStorageEncryptionKeyProvider::getOrCreateKey()
{
    // Overlapping calls share one read (and at most one creation).
    return _flight.run([storage = _storage, random = _randomBytes] { return readOrCreate(storage, random); });
}

QCoro::Task<QByteArray> SecureStorageEncryptionKeyProvider::readOrCreate(std::shared_ptr<SecureStorageService> storage,
                                                                         RandomBytes randomBytes)
{
    const QString entry = QString::fromUtf16(SecureStorageService::contentEncryptionKey);
    const std::optional<QByteArray> stored = co_await storage->readBytes(entry);
    if (!stored) {
        const QByteArray created = randomBytes(kKeyLength);
        // An injected random source may return any length, so the size is checked before anything
        // is stored.
        if (created.size() != kKeyLength)
            throw StateError(u"The random source gave a key of the wrong size."_s);
        // Stored before it is returned: if the write throws, no caller gets a key that could not
        // be read back later.
        co_await storage->writeBytes(entry, created);
        co_return created;
    }
    if (stored->size() != kKeyLength)
        throw FormatError(u"Stored content key has an invalid size."_s);
    co_return *stored;
}

} // namespace vevuvi
