#pragma once

#include "core/errors/core_error.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class EncryptionKeyProvider;

// Authentication of sealed text failed: a wrong key, a changed byte or other associated data.
class EncryptionAuthenticationError : public core::Error {
public:
    EncryptionAuthenticationError() : core::Error(QStringLiteral("Authentication of the encrypted text failed.")) {}
    QString typeName() const override { return QStringLiteral("EncryptionAuthenticationError"); }
};

// Sealing of texts under the content key.
class EncryptionService {
public:
    virtual ~EncryptionService() = default;

    // The envelope text {"v":1,"nonce":…,"cipherText":…,"mac":…} (padded Base64url).
    virtual QCoro::Task<QString> encryptString(QString plainText, QByteArray associatedData) = 0;
    // FormatError for a malformed envelope, EncryptionAuthenticationError when the tag fails.
    virtual QCoro::Task<QString> decryptString(QString envelope, QByteArray associatedData) = 0;
    // Padded Base64url SHA-256 of the UTF-8 text (44 characters).
    virtual QString sha256(const QString &text) const = 0;
    // Equal bytes, in time that depends only on the lengths.
    virtual bool constantTimeEquals(const QByteArray &a, const QByteArray &b) const = 0;
};

// AES-256-GCM with a fresh 12-byte nonce per text and the full 16-byte tag.
class AesGcmEncryptionService : public EncryptionService {
public:
    explicit AesGcmEncryptionService(std::shared_ptr<EncryptionKeyProvider> keyProvider);

    QCoro::Task<QString> encryptString(QString plainText, QByteArray associatedData) override;
    QCoro::Task<QString> decryptString(QString envelope, QByteArray associatedData) override;
    QString sha256(const QString &text) const override;
    bool constantTimeEquals(const QByteArray &a, const QByteArray &b) const override;

private:
    std::shared_ptr<EncryptionKeyProvider> _keyProvider;
};

} // namespace vevuvi
