#pragma once

#include "core/network/http_client.h"

#include <memory>

namespace vevuvi {

class ClockService;

// Stamps each request with extra "requestStartedAt": the send time in microseconds since the
// epoch, read again on every re-send.
class RequestTimingInterceptor : public HttpInterceptor {
public:
    static constexpr const char16_t *startedAtKey = u"requestStartedAt";

    explicit RequestTimingInterceptor(std::shared_ptr<ClockService> clock = {});
    ~RequestTimingInterceptor() override;

    QCoro::Task<RequestDecision> onRequest(HttpRequest request) override;

private:
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
