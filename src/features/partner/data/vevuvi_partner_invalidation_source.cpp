#include "features/partner/data/vevuvi_partner_invalidation_source.h"

#include "core/connectivity/network_info.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/network/event_stream.h"
#include "core/shared/json.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One delivery: a change, or the error that stopped the stream.
struct PartnerStreamItem {
    std::optional<PartnerInvalidation> change;
    std::exception_ptr error;
};

} // namespace

struct VevuviPartnerInvalidationSource::State {
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<TimerSource> timers;
    Duration initialDelay;
    Duration maximumDelay;
    Broadcast<PartnerStreamItem> channel{BroadcastDelivery::async};
    bool stopped = true;
    bool running = false;
    std::shared_ptr<CancelToken> token;
    std::optional<EventStream> stream;
    std::optional<SharedFuture<void>> wake;
    // The network came back: the next attempt goes at once.
    bool restart = false;
    bool offline = false;
    Subscription network;

    bool wanted() const { return !stopped && channel.hasListener(); }

    void stopConnection()
    {
        stopped = true;
        if (token && !token->isCancelled())
            token->cancel();
        if (stream)
            stream->close();
        if (wake) {
            SharedFuture<void> waiting = *wake;
            waiting.complete();
        }
    }
};

namespace {

using StatePtr = std::shared_ptr<VevuviPartnerInvalidationSource::State>;

bool stopsForGood(const NetworkException &error)
{
    const std::optional<int> &status = error.statusCode();
    return status && (*status == 401 || *status == 403 || *status == 404);
}

QCoro::Task<void> sleepUnlessStopped(StatePtr state, Duration delay)
{
    SharedFuture<void> wake;
    state->wake = wake;
    std::unique_ptr<Timer> timer = state->timers->startOneShot(delay, [wake]() mutable { wake.complete(); });
    co_await wake;
    state->wake.reset();
}

void startLoop(const StatePtr &state);

QCoro::Task<void> runLoop(StatePtr state)
{
    const QString path = QString::fromUtf16(VevuviPartnerInvalidationSource::eventsPath);
    Duration delay = state->initialDelay;
    std::exception_ptr fatal;
    while (state->wanted()) {
        bool ended = false;
        try {
            state->token = std::make_shared<CancelToken>();
            QCoro::Task<EventStream> opening =
                EventStream::open(state->api, path, state->token, u"Companion event stream had no body."_s);
            EventStream opened = co_await std::move(opening);
            delay = state->initialDelay;
            if (!state->wanted()) {
                ended = true;
            } else {
                state->stream.emplace(std::move(opened));
                for (;;) {
                    std::optional<EventStreamData> item = co_await state->stream->next();
                    if (!state->wanted()) {
                        ended = true;
                        break;
                    }
                    if (!item || item->event == u"reconnect"_s)
                        break;
                    const Value data = parseJson(item->data);
                    if (item->event != u"changed"_s)
                        continue;
                    if (std::optional<PartnerInvalidation> change =
                            VevuviPartnerInvalidationSource::invalidationOf(data);
                        change && !state->channel.isClosed())
                        state->channel.add(PartnerStreamItem{.change = std::move(change), .error = {}});
                }
            }
        } catch (const NetworkException &error) {
            const bool cancelled = state->token && state->token->isCancelled();
            if (cancelled || state->stopped) {
                ended = true;
            } else if (stopsForGood(error)) {
                state->stopped = true;
                if (!state->channel.isClosed())
                    state->channel.add(PartnerStreamItem{.change = std::nullopt, .error = std::current_exception()});
                ended = true;
            }
        } catch (const FormatError &) {
        } catch (...) {
            fatal = std::current_exception();
            ended = true;
        }
        if (state->stream) {
            state->stream->close();
            state->stream.reset();
        }
        state->token.reset();
        if (ended || !state->wanted())
            break;
        if (!std::exchange(state->restart, false)) {
            co_await sleepUnlessStopped(state, delay);
            if (!std::exchange(state->restart, false)) {
                delay = std::min(delay * 2, state->maximumDelay);
                continue;
            }
        }
        delay = state->initialDelay;
    }
    state->running = false;
    state->token.reset();
    if (state->wanted())
        startLoop(state);
    if (fatal)
        std::rethrow_exception(fatal);
}

// Ends the connection or the wait so that the loop connects again at once.
void reconnectNow(const StatePtr &state)
{
    if (!state->running || !state->wanted())
        return;
    state->restart = true;
    if (state->stream)
        state->stream->close();
    if (state->wake) {
        SharedFuture<void> waiting = *state->wake;
        waiting.complete();
    }
}

void startLoop(const StatePtr &state)
{
    state->running = true;
    spawnReported(runLoop(state));
}

} // namespace

VevuviPartnerInvalidationSource::VevuviPartnerInvalidationSource(std::shared_ptr<ApiClient> api,
                                                                 std::shared_ptr<TimerSource> timers,
                                                                 Duration initialDelay, Duration maximumDelay,
                                                                 std::shared_ptr<NetworkInfo> network)
    : _state(std::make_shared<State>())
{
    requireNonNull(api, u"api"_s);
    requireNonNull(timers, u"timers"_s);
    _state->api = std::move(api);
    _state->timers = std::move(timers);
    _state->initialDelay = initialDelay;
    _state->maximumDelay = maximumDelay;
    const std::weak_ptr<State> weak = _state;
    if (network) {
        _state->network = network->changes().listen([weak](const ConnectivitySnapshot &snapshot) {
            const StatePtr state = weak.lock();
            if (!state)
                return;
            const bool wasOffline = std::exchange(state->offline, snapshot.isOffline());
            if (wasOffline && !snapshot.isOffline())
                reconnectNow(state);
        });
    }
    _state->channel.setOnLastListenerGone([weak] {
        // "No companion live-refresh listeners remain."
        if (const StatePtr state = weak.lock())
            state->stopConnection();
    });
}

VevuviPartnerInvalidationSource::~VevuviPartnerInvalidationSource()
{
    _state->network.cancel();
    _state->channel.setOnLastListenerGone({});
    _state->stopConnection();
}

Subscription VevuviPartnerInvalidationSource::listen(OnChange onChange, OnError onError)
{
    const bool first = !_state->channel.hasListener();
    Subscription subscription = _state->channel.listen(
        [onChange = std::move(onChange), onError = std::move(onError)](const PartnerStreamItem &item) {
            if (item.error) {
                if (onError)
                    onError(item.error);
            } else if (item.change && onChange) {
                onChange(*item.change);
            }
        });
    if (first) {
        _state->stopped = false;
        if (!_state->running)
            startLoop(_state);
    }
    return subscription;
}

std::optional<PartnerInvalidation> VevuviPartnerInvalidationSource::invalidationOf(const Value &data)
{
    if (!data.isMap())
        return std::nullopt;
    const Value *topics = data.toMap().find(Value(u"topics"_s));
    const std::optional<ValueList> items = topics ? topics->asList() : std::nullopt;
    if (!items)
        return std::nullopt;
    PartnerInvalidation change;
    for (const Value &item : *items) {
        if (!item.isString())
            continue;
        const QString topic = item.toString().trimmed();
        if (!topic.isEmpty())
            change.topics.insert(topic);
    }
    if (change.topics.isEmpty())
        return std::nullopt;
    return change;
}

bool VevuviPartnerInvalidationSource::isConnecting() const
{
    return _state->running;
}

} // namespace vevuvi
