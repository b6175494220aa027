#pragma once

#include "core/network/http_client.h"

#include <QList>

#include <memory>

namespace vevuvi {

class ClockService;

// The fixed chain of the main client: timing, authentication, retry, the extra steps in their
// order, logging last. Requests, answers and failures pass it in that order.
class NetworkInterceptors {
public:
    // A new RequestTimingInterceptor (over `clock`, the system clock when none), then the given
    // steps. A null step is left out.
    static QList<std::shared_ptr<HttpInterceptor>> build(QList<std::shared_ptr<HttpInterceptor>> extraSteps,
                                                         std::shared_ptr<HttpInterceptor> authenticationStep,
                                                         std::shared_ptr<HttpInterceptor> loggingStep,
                                                         std::shared_ptr<HttpInterceptor> retryStep,
                                                         std::shared_ptr<ClockService> clock = {});

    // Removes every step of the client and adds the built chain.
    static void install(HttpClient &client, QList<std::shared_ptr<HttpInterceptor>> extraSteps,
                        std::shared_ptr<HttpInterceptor> authenticationStep,
                        std::shared_ptr<HttpInterceptor> loggingStep, std::shared_ptr<HttpInterceptor> retryStep,
                        std::shared_ptr<ClockService> clock = {});
};

} // namespace vevuvi
