/*
 * Keeps local account records in one database box, keyed by the account's id. A record travels as
 * an AuthModel: withPassword returns a copy with a derived key and salt, and saveUser writes what
 * it is given, so a new password is stored only when the caller passes that copy on. Lookup by
 * address walks the box, because the address is not the key.
 */
#include "features/auth/data/auth_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "core/shared/secure_random.h"
#include "features/auth/domain/json_text.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

QByteArray derivePasswordKey(const QString &password, const QByteArray &salt, int iterations, int length)
{
    const QByteArray secret = password.toUtf8();
    // The buffer starts with undefined bytes; it is returned only after the derivation reported 1,
    // which means it was filled.
    QByteArray key(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), length, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        throw StateError(u"Password key derivation failed."_s);
    return key;
}

VorrelAuthLocalDataSource::VorrelAuthLocalDataSource(std::shared_ptr<AppDatabase> database, RandomSource random)
    : _database(std::move(database)), _random(random ? std::move(random) : RandomSource(&secureRandomBytes))
{
}

std::optional<AuthModel> VorrelAuthLocalDataSource::findUserByEmail(const QString &email) const
{
    const QString needle = email.trimmed().toLower();
    for (const Value &value : _database->values(QString::fromUtf16(boxName))) {
        const std::optional<ValueMap> map = value.asMap();
        // An entry that is not a map is passed over, so one odd entry does not stop the search.
        if (!map)
            continue;
        AuthModel model = AuthModel::fromStored(*map);
        const std::optional<QString> stored = auth_json::textOf(model.map().value(u"email"_s));
        if (stored && stored->toLower() == needle)
            return model;
    }
    return std::nullopt;
}

QCoro::Task<AuthModel> VorrelAuthLocalDataSource::withPassword(AuthModel model, QString password) const
{
    const QByteArray salt = _random(saltLength);
    // The lambda copies the password and salt because it runs on a pool thread, apart from this
    // coroutine's frame.
    QFuture<QByteArray> derived = QtConcurrent::run(
        [password, salt] { return derivePasswordKey(password, salt, AuthModel::passwordIterations, keyLength); });
    const QByteArray key = co_await derived;
    ValueMap map = model.toMap();
    const auto encoding = QByteArray::Base64UrlEncoding;
    // Padding is kept: the 32 key bytes become 44 characters and the 24 salt bytes become 32.
    map.insert(u"passwordHash"_s, QString::fromLatin1(key.toBase64(encoding)));
    map.insert(u"passwordSalt"_s, QString::fromLatin1(salt.toBase64(encoding)));
    // Stored beside the key so that it can be derived again with the same count even after the
    // constant changes.
    map.insert(u"passwordIterations"_s, AuthModel::passwordIterations);
    co_return AuthModel(std::move(map));
}

void VorrelAuthLocalDataSource::saveUser(const AuthModel &model)
{
    const std::optional<QString> id = auth_json::textOf(model.map().value(u"id"_s));
    if (!id || id->isEmpty())
        throw ValidationException(u"شناسهٔ کاربر معتبر نیست."_s, u"validation_error"_s);
    _database->put(QString::fromUtf16(boxName), *id, model.toMap());
}

} // namespace vevuvi
