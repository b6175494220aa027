/*
 * Adds the injected clock's current UTC time, in microseconds, to the extras of a request before
 * passing it on; a null clock is replaced by the shared system clock.
 */
#include "core/network/request_timing_interceptor.h"

#include "core/shared/clock_service.h"

namespace vevuvi {

RequestTimingInterceptor::RequestTimingInterceptor(std::shared_ptr<ClockService> clock)
    : _clock(clock ? std::move(clock) : SystemClockService::shared())
{
}

RequestTimingInterceptor::~RequestTimingInterceptor() = default;

QCoro::Task<RequestDecision> RequestTimingInterceptor::onRequest(HttpRequest request)
{
    request.extra.insert(Value(QString::fromUtf16(startedAtKey)), Value(_clock->utcNow().microsecondsSinceEpoch()));
    co_return RequestDecision::next(std::move(request));
}

} // namespace vevuvi
