#pragma once

#include "core/network/http_client.h"

#include <QByteArrayList>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class TimerSource;

// Sends idempotent requests again after passing failures: at most twice, after 400 ms and then
// 800 ms, or after the answer's "retry-after" whole seconds, never longer than 4 s. Re-sends go
// through the main client, so through the whole chain again.
//
// Failures are decided one at a time in the order they arrive. The failure of a re-sent request
// (it carries a raised "vevuviRetryAttempt") is decided at once, ahead of the waiting ones, since
// the failure that caused the re-send is waiting for it.
class RetryInterceptor : public HttpInterceptor {
public:
    static constexpr const char16_t *attemptKey = u"vevuviRetryAttempt";
    static constexpr int maxRetries = 2;
    static constexpr Duration baseDelay = std::chrono::milliseconds(400);
    static constexpr Duration maxDelay = std::chrono::seconds(4);

    RetryInterceptor(std::weak_ptr<HttpClient> client, std::shared_ptr<TimerSource> timers);
    ~RetryInterceptor() override;

    QCoro::Task<ErrorDecision> onError(HttpFailure failure) override;

    // For the program's exit: every request waiting for its re-send goes on at once with a cancel
    // failure, and no failure is retried any more.
    void close();
    bool isClosed() const noexcept;

    static const QList<int> &retryStatuses();
    static const QByteArrayList &retryMethods();
    // Extra "vevuviRetryAttempt" as a count, 0 when absent or not an integer.
    static int attemptOf(const HttpRequest &request);
    static bool shouldRetry(const HttpFailure &failure, int attempt);
    static Duration delayFor(const HttpFailure &failure, int attempt);

    struct State;

private:
    std::shared_ptr<State> _state;
};

// Closes every retry step of the client's chain.
void closeRetries(const HttpClient &client);

} // namespace vevuvi
