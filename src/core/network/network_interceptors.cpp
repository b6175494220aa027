/*
 * Puts the main client's steps into one list and hands it to the client. install() only passes its
 * arguments on to build(), which owns the order, so a step changes place by moving its append
 * there.
 */
#include "core/network/network_interceptors.h"

#include "core/network/request_timing_interceptor.h"

namespace vevuvi {

QList<std::shared_ptr<HttpInterceptor>> NetworkInterceptors::build(QList<std::shared_ptr<HttpInterceptor>> extraSteps,
                                                                   std::shared_ptr<HttpInterceptor> authenticationStep,
                                                                   std::shared_ptr<HttpInterceptor> loggingStep,
                                                                   std::shared_ptr<HttpInterceptor> retryStep,
                                                                   std::shared_ptr<ClockService> clock)
{
    QList<std::shared_ptr<HttpInterceptor>> steps;
    // Added without a null check because it is made here, so the result holds one step even when
    // every argument is null or empty.
    steps.append(std::make_shared<RequestTimingInterceptor>(std::move(clock)));
    if (authenticationStep)
        steps.append(std::move(authenticationStep));
    if (retryStep)
        steps.append(std::move(retryStep));
    // Taken by reference so that each pointer can be moved out of the by-value list; {a, null, b}
    // adds a, then b.
    for (std::shared_ptr<HttpInterceptor> &step : extraSteps) {
        if (step)
            steps.append(std::move(step));
    }
    if (loggingStep)
        steps.append(std::move(loggingStep));
    return steps;
}

void NetworkInterceptors::install(HttpClient &client, QList<std::shared_ptr<HttpInterceptor>> extraSteps,
                                  std::shared_ptr<HttpInterceptor> authenticationStep,
                                  std::shared_ptr<HttpInterceptor> loggingStep,
                                  std::shared_ptr<HttpInterceptor> retryStep, std::shared_ptr<ClockService> clock)
{
    client.setInterceptors(build(std::move(extraSteps), std::move(authenticationStep), std::move(loggingStep),
                                 std::move(retryStep), std::move(clock)));
}

} // namespace vevuvi
