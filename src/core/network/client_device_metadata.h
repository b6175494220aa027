#pragma once

#include "core/network/http_types.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace vevuvi {

class SecureStorageService;
class UuidService;

// The device headers of every server request. The device id lives in secure storage under
// "client_device_id_v1"; it is read (or created) at the first request and shared for the life
// of the process. A load that failed is not kept: the next request tries again.
class ClientDeviceMetadata {
public:
    static constexpr const char16_t *deviceIdKey = u"client_device_id_v1";

    explicit ClientDeviceMetadata(std::shared_ptr<SecureStorageService> secureStorage,
                                  std::shared_ptr<UuidService> uuids = {});
    ~ClientDeviceMetadata();
    ClientDeviceMetadata(const ClientDeviceMetadata &) = delete;
    ClientDeviceMetadata &operator=(const ClientDeviceMetadata &) = delete;

    // The stored id when it is valid UUID text, else a new random one written back. Callers
    // that ask while a load runs share it.
    QCoro::Task<QString> deviceId();
    // The one place that names this build's platform.
    static QString deviceName();
    static QString devicePlatform();
    // "X-Vevuvi-Device-Id", "X-Vevuvi-Device-Name" and "X-Vevuvi-Device-Platform", in this order.
    QCoro::Task<HttpHeaders> headers();

    // True for 8-4-4-4-12 hexadecimal text (either case) whose variant is RFC 4122's (10xx).
    static bool isValidDeviceId(QStringView text);

private:
    struct State;
    static QCoro::Task<QString> loadOrCreateDeviceId(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

} // namespace vevuvi
