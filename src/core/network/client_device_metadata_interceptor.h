#pragma once

#include "core/network/http_client.h"

#include <memory>

namespace vevuvi {

class ClientDeviceMetadata;

// Adds the device headers to each request that does not already carry them. When they cannot
// be had, the request is refused (unknown kind, the load's failure as cause).
class ClientDeviceMetadataInterceptor : public HttpInterceptor {
public:
    explicit ClientDeviceMetadataInterceptor(std::shared_ptr<ClientDeviceMetadata> metadata);
    ~ClientDeviceMetadataInterceptor() override;

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override;

private:
    std::shared_ptr<ClientDeviceMetadata> _metadata;
};

} // namespace vevuvi
