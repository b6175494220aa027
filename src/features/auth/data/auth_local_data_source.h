#pragma once

#include "features/auth/data/auth_model.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// Records of local accounts ("vevuvi_users"). No sign-in reads them.
class AuthLocalDataSource {
public:
    virtual ~AuthLocalDataSource() = default;
    // The first record whose stored address, lower-cased, equals the trimmed lower-cased one.
    virtual std::optional<AuthModel> findUserByEmail(const QString &email) const = 0;
    // A copy with a fresh salt and the derived key; the key is derived off this thread.
    virtual QCoro::Task<AuthModel> withPassword(AuthModel model, QString password) const = 0;
    // ValidationException without an id.
    virtual void saveUser(const AuthModel &model) = 0;
};

// PBKDF2 with HMAC-SHA-256 over the password's UTF-8 bytes and the salt.
QByteArray derivePasswordKey(const QString &password, const QByteArray &salt, int iterations, int length);

class VorrelAuthLocalDataSource final : public AuthLocalDataSource {
public:
    static constexpr const char16_t *boxName = u"vevuvi_users";
    static constexpr int saltLength = 24;
    static constexpr int keyLength = 32;

    using RandomSource = std::function<QByteArray(qsizetype)>;

    // `random` defaults to the system's secure source.
    explicit VorrelAuthLocalDataSource(std::shared_ptr<AppDatabase> database, RandomSource random = {});

    std::optional<AuthModel> findUserByEmail(const QString &email) const override;
    QCoro::Task<AuthModel> withPassword(AuthModel model, QString password) const override;
    void saveUser(const AuthModel &model) override;

private:
    std::shared_ptr<AppDatabase> _database;
    RandomSource _random;
};

} // namespace vevuvi
