#include "core/network/retry_interceptor.h"

#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <QObject>

#include <algorithm>
#include <coroutine>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A wait that can be ended from outside: the waiter resumes inside the call.
class Wakeable {
public:
    virtual ~Wakeable() = default;
    virtual void wakeNow() = 0;
};

} // namespace

struct RetryInterceptor::State {
    std::weak_ptr<HttpClient> client;
    std::shared_ptr<TimerSource> timers;
    // Completes when the failure decided last has been decided.
    SharedFuture<void> tail;
    // Retry delays being waited; a closed step ends them and retries no more.
    std::vector<std::weak_ptr<Wakeable>> waits;
    bool closed = false;
};

namespace {

// Waits for the retry delay; a cancel of the request ends the wait early, on the next turn of
// the event loop (not through the timer source, so the wait ends however time is kept), and the
// re-send then fails as cancelled at once.
class RetryWait {
public:
    RetryWait(RetryInterceptor::State &state, Duration delay, std::shared_ptr<CancelToken> token)
        : _wait(std::make_shared<Wait>())
    {
        _wait->timers = state.timers.get();
        _wait->delay = delay;
        _wait->token = std::move(token);
        std::erase_if(state.waits, [](const std::weak_ptr<Wakeable> &wait) { return wait.expired(); });
        state.waits.push_back(_wait);
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        Wait *wait = _wait.get();
        wait->waiter = waiter;
        if (wait->token && wait->token->isCancelled()) {
            wakeSoon(_wait);
            return;
        }
        wait->timer = wait->timers->startOneShot(wait->delay, [wait]() { wait->finish(); });
        if (wait->token) {
            const std::weak_ptr<Wait> weak = _wait;
            wait->connection =
                QObject::connect(wait->token.get(), &CancelToken::cancelled, wait->token.get(), [weak]() {
                    if (const std::shared_ptr<Wait> shared = weak.lock()) {
                        QObject::disconnect(shared->connection);
                        shared->timer.reset();
                        wakeSoon(shared);
                    }
                });
        }
    }

    void await_resume() const noexcept {}

private:
    struct Wait final : Wakeable {
        TimerSource *timers = nullptr;
        Duration delay{0};
        std::shared_ptr<CancelToken> token;
        std::coroutine_handle<> waiter;
        std::unique_ptr<Timer> timer;
        QMetaObject::Connection connection;
        bool finished = false;

        ~Wait() override { QObject::disconnect(connection); }

        void wakeNow() override
        {
            if (!waiter || finished)
                return;
            QObject::disconnect(connection);
            timer.reset();
            finish();
        }

        void finish()
        {
            if (finished)
                return;
            finished = true;
            QObject::disconnect(connection);
            // Resuming ends this wait's life; touch nothing afterwards.
            const std::coroutine_handle<> resumed = waiter;
            resumed.resume();
        }
    };

    // Resumes the waiter on the next turn of the event loop, unless the wait is gone by then.
    static void wakeSoon(const std::shared_ptr<Wait> &wait)
    {
        const std::weak_ptr<Wait> weak = wait;
        QMetaObject::invokeMethod(
            wait->token.get(),
            [weak]() {
                if (const std::shared_ptr<Wait> shared = weak.lock()) {
                    shared->timer.reset();
                    shared->finish();
                }
            },
            Qt::QueuedConnection);
    }

    // Shared, so copies made on the way into co_await wait on the same timer.
    std::shared_ptr<Wait> _wait;
};

// "retry-after" as a whole number of seconds (digits only), or none.
std::optional<qint64> retryAfterSeconds(const HttpResponse &response)
{
    const std::optional<QByteArray> header = headerValue(response.headers, "retry-after");
    if (!header)
        return std::nullopt;
    const QByteArray text = header->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qint64 seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        seconds = std::min<qint64>(seconds * 10 + (c - '0'), 1'000'000);
    }
    return seconds;
}

QCoro::Task<ErrorDecision> decide(std::shared_ptr<RetryInterceptor::State> state, HttpFailure failure)
{
    const int attempt = RetryInterceptor::attemptOf(failure.request());
    if (!RetryInterceptor::shouldRetry(failure, attempt))
        co_return ErrorDecision::next(std::move(failure));

    HttpRequest request = failure.request();
    request.extra.insert(Value(QString::fromUtf16(RetryInterceptor::attemptKey)), Value(attempt + 1));
    if (state->closed)
        co_return ErrorDecision::next(std::move(failure));
    RetryWait wait(*state, RetryInterceptor::delayFor(failure, attempt + 1), request.cancelToken);
    co_await wait;
    if (state->closed)
        co_return ErrorDecision::next(
            HttpFailure(HttpFailureKind::cancel, request, u"The request ended while it waited to be sent again."_s));

    std::optional<HttpResponse> answer;
    std::optional<HttpFailure> resendFailure;
    try {
        const std::shared_ptr<HttpClient> client = state->client.lock();
        if (!client)
            throw StateError(u"The client of the retry step is gone."_s);
        answer = co_await client->fetch(request);
    } catch (const HttpFailure &thrown) {
        resendFailure = thrown;
    } catch (...) {
        resendFailure.emplace(HttpFailureKind::unknown, request, u"Retry attempt failed unexpectedly."_s, std::nullopt,
                              std::current_exception());
    }
    if (answer)
        co_return ErrorDecision::resolve(std::move(*answer));
    co_return ErrorDecision::next(std::move(*resendFailure));
}

QCoro::Task<void> completeAfter(SharedFuture<void> previous, SharedFuture<void> mine)
{
    co_await previous;
    mine.complete();
}

// Waits until the failures before this one have been decided, or, on the next turn of the
// event loop after the request is cancelled, no longer.
QCoro::Task<void> waitForTurn(SharedFuture<void> previous, std::shared_ptr<CancelToken> token)
{
    if (!token || previous.isCompleted()) {
        co_await previous;
        co_return;
    }
    SharedFuture<void> either;
    const QMetaObject::Connection connection = QObject::connect(
        token.get(), &CancelToken::cancelled, token.get(), [either]() mutable { either.complete(); },
        Qt::QueuedConnection);
    if (token->isCancelled())
        QMetaObject::invokeMethod(
            token.get(), [either]() mutable { either.complete(); }, Qt::QueuedConnection);
    spawnBestEffort(completeAfter(previous, either));
    co_await either;
    QObject::disconnect(connection);
}

} // namespace

RetryInterceptor::RetryInterceptor(std::weak_ptr<HttpClient> client, std::shared_ptr<TimerSource> timers)
    : _state(std::make_shared<State>())
{
    requireNonNull(timers, u"timers"_s);
    _state->client = std::move(client);
    _state->timers = std::move(timers);
    _state->tail.complete();
}

RetryInterceptor::~RetryInterceptor() = default;

void RetryInterceptor::close()
{
    _state->closed = true;
    // Resuming a wait can end or start others; wake a copy of the list.
    const std::vector<std::weak_ptr<Wakeable>> waits = std::exchange(_state->waits, {});
    for (const std::weak_ptr<Wakeable> &weak : waits) {
        if (const std::shared_ptr<Wakeable> wait = weak.lock())
            wait->wakeNow();
    }
}

bool RetryInterceptor::isClosed() const noexcept
{
    return _state->closed;
}

void closeRetries(const HttpClient &client)
{
    for (const std::shared_ptr<HttpInterceptor> &step : client.interceptors()) {
        if (const auto retry = std::dynamic_pointer_cast<RetryInterceptor>(step))
            retry->close();
    }
}

const QList<int> &RetryInterceptor::retryStatuses()
{
    static const QList<int> statuses{408, 425, 429, 500, 502, 503, 504};
    return statuses;
}

const QByteArrayList &RetryInterceptor::retryMethods()
{
    static const QByteArrayList methods{"GET", "HEAD", "OPTIONS", "DELETE"};
    return methods;
}

int RetryInterceptor::attemptOf(const HttpRequest &request)
{
    const std::optional<qint64> attempt = request.extra.value(Value(QString::fromUtf16(attemptKey))).asInt();
    return attempt ? int(std::clamp<qint64>(*attempt, 0, 1000)) : 0;
}

bool RetryInterceptor::shouldRetry(const HttpFailure &failure, int attempt)
{
    if (attempt >= maxRetries)
        return false;
    if (!retryMethods().contains(failure.request().method.toUpper().toLatin1()))
        return false;
    const std::shared_ptr<CancelToken> &token = failure.request().cancelToken;
    if (failure.kind() == HttpFailureKind::cancel || (token && token->isCancelled()))
        return false;
    if (const std::optional<HttpResponse> &response = failure.response())
        return retryStatuses().contains(response->statusCode);
    return isConnectionFailure(failure.kind());
}

Duration RetryInterceptor::delayFor(const HttpFailure &failure, int attempt)
{
    if (const std::optional<HttpResponse> &response = failure.response()) {
        if (const std::optional<qint64> seconds = retryAfterSeconds(*response))
            return std::min<Duration>(std::chrono::seconds(*seconds), maxDelay);
    }
    const int exponent = std::clamp(attempt - 1, 0, 16);
    return std::min<Duration>(baseDelay * (qint64(1) << exponent), maxDelay);
}

QCoro::Task<ErrorDecision> RetryInterceptor::onError(HttpFailure failure)
{
    const std::shared_ptr<State> state = _state;
    if (attemptOf(failure.request()) > 0)
        co_return co_await decide(state, std::move(failure));

    const SharedFuture<void> previous = state->tail;
    SharedFuture<void> mine;
    state->tail = mine;
    const std::shared_ptr<CancelToken> token = failure.request().cancelToken;
    QCoro::Task<void> turn = waitForTurn(previous, token);
    co_await std::move(turn);
    if (!previous.isCompleted()) {
        // Cancelled while waiting: the failure goes on at once, not retried; the failures
        // behind it still wait for the one before.
        spawnBestEffort(completeAfter(previous, mine));
        co_return ErrorDecision::next(std::move(failure));
    }

    std::optional<ErrorDecision> decision;
    std::exception_ptr error;
    try {
        decision = co_await decide(state, std::move(failure));
    } catch (...) {
        error = std::current_exception();
    }
    mine.complete();
    if (error)
        std::rethrow_exception(error);
    co_return std::move(*decision);
}

} // namespace vevuvi
