/*
 * Puts key checks and value encodings on top of the entry operations that a subclass implements.
 * Text goes straight to readEntry() and writeEntry(), while JSON objects and bytes are converted
 * to text and pass through read() and write(). A missing entry stays nullopt through every typed
 * read, whereas a stored value that cannot be decoded throws.
 */
#include "core/security/secure_storage_service.h"

#include "core/shared/json.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Trimming serves only the test: " a " passes and is used with its spaces. Called inside
// coroutines, so the error reaches the caller when the task is awaited.
void checkKey(const QString &key)
{
    if (key.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"key"_s);
}

QByteArray decodeBase64Url(const QString &text)
{
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    // Qt's decoder tolerates missing padding, so the length test enforces the padded form that
    // writeBytes() produces.
    if (!decoded || text.size() % 4 != 0)
        throw FormatError(u"Invalid Base64url text."_s);
    return decoded.decoded;
}

} // namespace

QCoro::Task<std::optional<QString>> SecureStorageService::read(QString key)
{
    checkKey(key);
    co_return co_await readEntry(std::move(key));
}

QCoro::Task<void> SecureStorageService::write(QString key, QString value)
{
    checkKey(key);
    co_await writeEntry(std::move(key), std::move(value));
}

QCoro::Task<void> SecureStorageService::remove(QString key)
{
    checkKey(key);
    co_await deleteEntry(std::move(key));
}

QCoro::Task<QMap<QString, QString>> SecureStorageService::readAll()
{
    co_return co_await readAllEntries();
}

QCoro::Task<std::optional<ValueMap>> SecureStorageService::readJson(QString key)
{
    const std::optional<QString> text = co_await read(std::move(key));
    if (!text)
        co_return std::nullopt;
    // Valid JSON is not enough: a stored list or number is refused, as the result must be a map.
    const Value decoded = parseJson(*text);
    if (!decoded.isMap())
        throw FormatError(u"Secure JSON value is not an object."_s);
    co_return decoded.toMap();
}

QCoro::Task<void> SecureStorageService::writeJson(QString key, ValueMap value)
{
    // Checked before encoding, although write() checks again, so a blank key is reported ahead of
    // any encoding error.
    checkKey(key);
    const QString text = toJson(Value(std::move(value)));
    co_await write(std::move(key), text);
}

QCoro::Task<std::optional<QByteArray>> SecureStorageService::readBytes(QString key)
{
    const std::optional<QString> text = co_await read(std::move(key));
    if (!text)
        co_return std::nullopt;
    co_return decodeBase64Url(*text);
}

QCoro::Task<void> SecureStorageService::writeBytes(QString key, QByteArray value)
{
    checkKey(key);
    const QString text = QString::fromLatin1(value.toBase64(QByteArray::Base64UrlEncoding));
    co_await write(std::move(key), text);
}

// Uses the databaseEncryptionKey entry, whereas the content key provider names
// contentEncryptionKey.
QCoro::Task<std::optional<QByteArray>> SecureStorageService::readKey()
{
    co_return co_await readBytes(QString::fromUtf16(databaseEncryptionKey));
}

QCoro::Task<void> SecureStorageService::writeKey(QByteArray key)
{
    co_await writeBytes(QString::fromUtf16(databaseEncryptionKey), std::move(key));
}

} // namespace vevuvi
