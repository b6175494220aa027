/*
 * Supplies a lasting device id together with a fixed name and platform, and packs the three into
 * request headers. An id is looked for in memory first, then in secure storage, and is generated
 * last. The state is shared with the running load, so a load does not depend on this object
 * staying alive.
 */
#include "core/network/client_device_metadata.h"

#include "core/security/secure_storage_service.h"
#include "core/shared/single_flight.h"
#include "core/shared/uuid_service.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct ClientDeviceMetadata::State {
    std::shared_ptr<SecureStorageService> secureStorage;
    std::shared_ptr<UuidService> uuids;
    // Empty until a load has succeeded; it is set only after the id was read from storage or
    // written to it.
    std::optional<QString> deviceId;
    SingleFlight<QString> loading;
};

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QCoro::Task<QString> ClientDeviceMetadata::loadOrCreateDeviceId(std::shared_ptr<State> state)
{
    const QString key = QString::fromUtf16(ClientDeviceMetadata::deviceIdKey);
    const std::optional<QString> stored = co_await state->secureStorage->read(key);
    const QString trimmed = stored.value_or(QString()).trimmed();
    // A missing, blank or malformed value fails this test and is overwritten below with a new id.
    if (ClientDeviceMetadata::isValidDeviceId(trimmed)) {
        state->deviceId = trimmed;
        co_return trimmed;
    }
    const QString created = state->uuids->generate();
    // Written before it is cached or returned: if the write throws, no caller has seen an id that
    // would be gone at the next start.
    co_await state->secureStorage->write(key, created);
    state->deviceId = created;
    co_return created;
}

ClientDeviceMetadata::ClientDeviceMetadata(std::shared_ptr<SecureStorageService> secureStorage,
                                           std::shared_ptr<UuidService> uuids)
    : _state(std::make_shared<State>())
{
    requireNonNull(secureStorage, u"secureStorage"_s);
    _state->secureStorage = std::move(secureStorage);
    // The generator is optional; null selects the shared default.
    _state->uuids = uuids ? std::move(uuids) : DefaultUuidService::shared();
}

ClientDeviceMetadata::~ClientDeviceMetadata() = default;

QCoro::Task<QString> ClientDeviceMetadata::deviceId()
{
    std::shared_ptr<State> state = _state;
    // A copy: QCoro's return_value moves from a non-const lvalue, which would empty the cache.
    if (state->deviceId)
        co_return QString(*state->deviceId);
    // Named, not a temporary of the co_await expression: g++ 12 destroys such a lambda twice.
    auto start = [state]() { return loadOrCreateDeviceId(state); };
    // Callers that arrive before the cache is filled join the load already running, so two first
    // requests do not create two ids.
    QCoro::Task<QString> loading = state->loading.run(start);
    co_return co_await loading;
}

QString ClientDeviceMetadata::deviceName()
{
#ifdef Q_OS_WIN
    return u"Vevuvi Windows"_s;
#else
    return u"Vevuvi Linux"_s;
#endif
}

QString ClientDeviceMetadata::devicePlatform()
{
#ifdef Q_OS_WIN
    return u"windows"_s;
#else
    return u"linux"_s;
#endif
}

QCoro::Task<HttpHeaders> ClientDeviceMetadata::headers()
{
    // A failed load throws from here, so the headers come complete or not at all.
    const QString id = co_await deviceId();
    co_return HttpHeaders{
        {"X-Vevuvi-Device-Id", id.toUtf8()},
        {"X-Vevuvi-Device-Name", deviceName().toUtf8()},
        {"X-Vevuvi-Device-Platform", devicePlatform().toUtf8()},
    };
}

bool ClientDeviceMetadata::isValidDeviceId(QStringView text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The dashes follow groups of 8, 4, 4 and 4 digits: 8, 8+1+4 = 13, then 18 and 23. With
        // the last 12 digits that makes 36 characters.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !isHexDigit(text[i]))
            return false;
    }
    // Index 19 opens the fourth group; 8, 9, a and b are the hex digits with the top bits 10. The
    // version digit at index 14 is not checked.
    const QChar variant = text[19].toLower();
    return variant == u'8' || variant == u'9' || variant == u'a' || variant == u'b';
}

} // namespace vevuvi
