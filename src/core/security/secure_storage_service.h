#pragma once

#include "core/database/encryption/database_encryption_key_provider.h"
#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

// A failure of the platform's secret store other than "no such entry". Never read as an
// absent entry.
class SecureStorageError : public core::Error {
public:
    enum class Kind {
        unavailable,  // no secret service on the session bus, or none usable
        accessDenied, // the user or the service refused access
        failed,       // any other failure of the store
    };

    SecureStorageError(Kind kind, QString message) : core::Error(std::move(message)), _kind(kind) {}
    Kind kind() const noexcept { return _kind; }
    QString typeName() const override { return QStringLiteral("SecureStorageError"); }

private:
    Kind _kind;
};

// Text values under text keys in the platform's per-user secret store, with JSON-object
// and bytes (Base64url) forms on top. Keys whose trimmed form is empty fail with
// ArgumentError "key" "Must not be blank."; other keys are used as given. Also the store
// key's provider, under "database_encryption_key".
class SecureStorageService : public DatabaseEncryptionKeyProvider {
public:
    static constexpr const char16_t *databaseEncryptionKey = u"database_encryption_key";
    static constexpr const char16_t *contentEncryptionKey = u"database_encryption_key_content_v1";

    // The text, or nothing when there is no such entry.
    QCoro::Task<std::optional<QString>> read(QString key);
    // Replaces any earlier value.
    QCoro::Task<void> write(QString key, QString value);
    // Removing an absent entry is not a failure.
    QCoro::Task<void> remove(QString key);
    // A copy of every entry.
    QCoro::Task<QMap<QString, QString>> readAll();

    // The entry as a JSON object; FormatError "Secure JSON value is not an object." for
    // any other JSON, the parser's FormatError for text that is not JSON.
    QCoro::Task<std::optional<ValueMap>> readJson(QString key);
    QCoro::Task<void> writeJson(QString key, ValueMap value);
    // The entry decoded from padded Base64url; FormatError when it is not Base64url.
    QCoro::Task<std::optional<QByteArray>> readBytes(QString key);
    QCoro::Task<void> writeBytes(QString key, QByteArray value);

    QCoro::Task<std::optional<QByteArray>> readKey() override;
    QCoro::Task<void> writeKey(QByteArray key) override;

protected:
    // The platform's operations; keys are already checked.
    virtual QCoro::Task<std::optional<QString>> readEntry(QString key) = 0;
    virtual QCoro::Task<void> writeEntry(QString key, QString value) = 0;
    virtual QCoro::Task<void> deleteEntry(QString key) = 0;
    virtual QCoro::Task<QMap<QString, QString>> readAllEntries() = 0;
};

} // namespace vevuvi
