/*
 * Keeps avatar pictures on disk as encrypted text, one file per account. A write goes from bytes
 * to Base64 text to a sealed envelope, and a read undoes these steps in reverse. Both directions
 * derive the path and the associated data from the account id, so they must keep using the same
 * two helpers. Reading turns damage into a miss, while writing reports failures with StateError.
 */
#include "features/account/data/encrypted_file_account_avatar_cache.h"

#include "core/errors/core_error.h"
#include "core/security/encryption_service.h"
#include "core/shared/private_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Part of the associated data of each file. With another label the existing files no longer open
// and are deleted on their next read.
constexpr QByteArrayView kLabel = "vevuvi.account_avatar:";

} // namespace

EncryptedFileAccountAvatarCache::EncryptedFileAccountAvatarCache(std::shared_ptr<EncryptionService> encryption,
                                                                 QString folder)
    : _encryption(std::move(encryption)), _folder(std::move(folder))
{
}

QString EncryptedFileAccountAvatarCache::fileFor(const QString &accountId) const
{
    QString digest = _encryption->sha256(accountId);
    // Drops the padding sign from the file name: a digest "abc=" gives "abc.cache".
    digest.remove(u'=');
    return QDir(_folder).filePath(digest + u".cache"_s);
}

// For the account id "42" this is "vevuvi.account_avatar:42".
QByteArray EncryptedFileAccountAvatarCache::associatedData(const QString &accountId)
{
    return kLabel.toByteArray() + accountId.toUtf8();
}

void EncryptedFileAccountAvatarCache::safeDelete(const QString &path) const
{
    if (QFile::exists(path))
        QFile::remove(path);
}

QCoro::Task<std::optional<QByteArray>> EncryptedFileAccountAvatarCache::read(QString accountId)
{
    const QString path = fileFor(accountId);
    QFile file(path);
    if (!file.exists())
        co_return std::nullopt;
    // A file that exists but can't be opened is removed, so the next write starts afresh.
    if (!file.open(QIODevice::ReadOnly)) {
        safeDelete(path);
        co_return std::nullopt;
    }
    const QString envelope = QString::fromUtf8(file.readAll());
    file.close();
    // An empty file is a plain miss and stays in place until a write replaces it.
    if (envelope.isEmpty())
        co_return std::nullopt;
    std::optional<QString> plain;
    try {
        auto opened = _encryption->decryptString(envelope, associatedData(accountId));
        plain = co_await opened;
    } catch (...) {
        // A thrown error and an empty result from decryption end in the same way, as a damaged
        // file.
        plain.reset();
    }
    if (!plain) {
        safeDelete(path);
        co_return std::nullopt;
    }
    // Without the abort option Qt skips invalid characters and would return altered bytes as if
    // they were the picture.
    const auto decoded = QByteArray::fromBase64Encoding(
        plain->toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        safeDelete(path);
        co_return std::nullopt;
    }
    co_return QByteArray(*decoded);
}

QCoro::Task<void> EncryptedFileAccountAvatarCache::write(QString accountId, QByteArray bytes)
{
    if (bytes.isEmpty()) {
        co_await remove(accountId);
        co_return;
    }
    // The folder must exist first, because QSaveFile creates its temporary file next to the final
    // one.
    if (!makePrivateFolder(_folder))
        throw StateError(u"Cannot create the avatar cache folder: "_s + _folder);
    // The encryption call takes text, so the binary picture is carried as Base64.
    const QString text = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
    auto sealing = _encryption->encryptString(text, associatedData(accountId));
    const QString envelope = co_await sealing;
    // A temporary file takes the final name in one step: readers see the old file or the new one.
    QSaveFile file(fileFor(accountId));
    if (!file.open(QIODevice::WriteOnly))
        throw StateError(u"Cannot write the avatar cache file: "_s + file.fileName());
    // Permissions are narrowed before any content is written.
    file.setPermissions(privateFilePermissions);
    file.write(envelope.toUtf8());
    // A failed write() also makes commit() return false, so this one check covers both, and the
    // old file stays.
    if (!file.commit())
        throw StateError(u"Cannot write the avatar cache file: "_s + file.fileName());
}

QCoro::Task<void> EncryptedFileAccountAvatarCache::remove(QString accountId)
{
    safeDelete(fileFor(accountId));
    // Makes the body a coroutine, although nothing is awaited.
    co_return;
}

std::shared_ptr<AccountAvatarCache> createAccountAvatarCache(std::shared_ptr<EncryptionService> encryption)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return std::make_shared<EncryptedFileAccountAvatarCache>(
        std::move(encryption), QDir(base).filePath(QString::fromLatin1(EncryptedFileAccountAvatarCache::folderName)));
}

} // namespace vevuvi
