/*
 * Listens to the server's event stream for revision numbers and keeps the connection up.
 * watchRevisions() starts runLoop(), which opens a stream, passes revisions to the listener, and
 * waits before it connects again. The loop, the returned LoopWatch and the network listener work
 * on one WatchState; the loop and the watch own it, the listener holds it weakly. Cancelling or
 * destroying the watch sets a flag in that state and wakes whatever the loop may be waiting for.
 * After cancellation the listener gets no closing call.
 */
#include "core/sync/vevuvi_sync_revision_source.h"

#include "core/connectivity/network_info.h"

#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/network/event_stream.h"
#include "core/shared/json.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

SyncRevisionWatch::~SyncRevisionWatch() = default;
SyncRevisionSource::~SyncRevisionSource() = default;

namespace {

// What the loop and its controllers share. token, stream and wake are set only during the step
// that uses them, so a controller checks which are present and interrupts those.
struct WatchState {
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<TimerSource> timers;
    Duration minimumDelay;
    Duration maximumDelay;
    SyncRevisionListener listener;
    bool cancelled = false;
    bool running = true;
    std::shared_ptr<CancelToken> token;
    std::optional<EventStream> stream;
    // Present only while the loop waits between two attempts; completing it ends the wait early.
    std::optional<SharedFuture<void>> wake;
    // Completed as the loop's last step; cancel() awaits it.
    SharedFuture<void> ended;
    // The network came back: the next attempt goes at once.
    bool restart = false;
    // Starts as false, so a first snapshot that says "online" is not taken for a return of the
    // network.
    bool offline = false;
    Subscription network;

    void reconnectNow()
    {
        if (cancelled)
            return;
        // Set before the stream is closed or the wait is ended, because the loop may go on at once
        // and must find the flag. It remains set until the loop reads it, so it also counts when
        // there is nothing to close or wake.
        restart = true;
        if (stream)
            stream->close();
        if (wake) {
            // A copy, because the resumed wait resets state->wake and the future must outlast
            // that.
            SharedFuture<void> waiting = *wake;
            waiting.complete();
        }
    }

    void stopNow()
    {
        // Comes first: each thing interrupted below may resume the loop, which looks at this flag
        // to leave instead of connecting again.
        cancelled = true;
        network.cancel();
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

// An error without a status code, such as a lost connection, is not a refusal and leads to another
// attempt.
bool isRefusedSession(const NetworkException &error)
{
    const std::optional<int> &status = error.statusCode();
    return status && (*status == 401 || *status == 403);
}

// Ends when the timer fires or when reconnectNow() or stopNow() completes the future, whichever is
// first. The caller finds out which it was from the state's flags. The timer is held by the
// coroutine until then.
QCoro::Task<void> sleepUnlessCancelled(std::shared_ptr<WatchState> state, Duration delay)
{
    SharedFuture<void> wake;
    state->wake = wake;
    std::unique_ptr<Timer> timer = state->timers->startOneShot(delay, [wake]() mutable { wake.complete(); });
    co_await wake;
    state->wake.reset();
}

QCoro::Task<void> runLoop(std::shared_ptr<WatchState> state)
{
    const QString path = QString::fromUtf16(VevuviSyncRevisionSource::eventsPath);
    Duration delay = state->minimumDelay;
    std::exception_ptr fatal;
    while (!state->cancelled) {
        try {
            state->token = std::make_shared<CancelToken>();
            QCoro::Task<EventStream> opening = EventStream::open(state->api, path, state->token);
            EventStream opened = co_await std::move(opening);
            // The watch may have been cancelled while the connection was opening; the new stream
            // is then dropped without being read.
            if (state->cancelled)
                break;
            state->stream.emplace(std::move(opened));
            for (;;) {
                std::optional<EventStreamData> item = co_await state->stream->next();
                if (state->cancelled || !item)
                    break;
                if (item->event == u"reconnect"_s)
                    break;
                const Value data = parseJson(item->data);
                if (const std::optional<qint64> revision = VevuviSyncRevisionSource::revisionOf(data)) {
                    if (state->listener.onRevision)
                        state->listener.onRevision(*revision);
                    // The listener may have cancelled the watch from inside its callback.
                    if (state->cancelled)
                        break;
                }
            }
        } catch (const NetworkException &error) {
            // Other network errors leave fatal empty and so lead to the wait and a new attempt.
            if (isRefusedSession(error))
                fatal = std::current_exception();
        } catch (const FormatError &) {
        } catch (...) {
            fatal = std::current_exception();
        }
        // Asked before the stream is reset below. The wait itself also stands outside the try
        // block, since C++ allows no co_await in a catch handler.
        const bool spoke = state->stream && state->stream->hasReadEventLine();
        if (state->stream) {
            state->stream->close();
            state->stream.reset();
        }
        state->token.reset();
        if (fatal || state->cancelled)
            break;
        if (spoke)
            delay = state->minimumDelay;
        // A return of the network during the attempt skips the wait. One during the wait ends it,
        // and the second exchange sees that. Both clear the flag, so one return gives one
        // immediate attempt.
        if (!std::exchange(state->restart, false)) {
            co_await sleepUnlessCancelled(state, delay);
            if (!std::exchange(state->restart, false)) {
                // With the default limits, failures in a row wait 1, 2, 4, 8, 16 and then 30
                // seconds, as 32 is cut to the maximum.
                delay = std::min(delay * 2, state->maximumDelay);
                continue;
            }
        }
        delay = state->minimumDelay;
    }
    // Cleared before the callbacks, so a listener that asks isRunning() from one of them gets
    // false.
    state->running = false;
    if (!state->cancelled) {
        if (fatal && state->listener.onError)
            state->listener.onError(fatal);
        else if (!fatal && state->listener.onDone)
            state->listener.onDone();
    }
    state->ended.complete();
}

class LoopWatch final : public SyncRevisionWatch {
public:
    explicit LoopWatch(std::shared_ptr<WatchState> state) : _state(std::move(state)) {}
    ~LoopWatch() override { _state->stopNow(); }

    QCoro::Task<void> cancel() override
    {
        // An own reference: the watch may be destroyed while this coroutine waits for the loop to
        // end.
        const std::shared_ptr<WatchState> state = _state;
        state->stopNow();
        co_await state->ended;
    }

    bool isRunning() const override { return _state->running; }

private:
    std::shared_ptr<WatchState> _state;
};

} // namespace

VevuviSyncRevisionSource::VevuviSyncRevisionSource(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerSource> timers,
                                                   Duration minimumDelay, Duration maximumDelay,
                                                   std::shared_ptr<NetworkInfo> network)
    : _api(std::move(api)),
      _timers(std::move(timers)),
      _minimumDelay(minimumDelay),
      _maximumDelay(maximumDelay),
      _network(std::move(network))
{
    requireNonNull(_api, u"api"_s);
    requireNonNull(_timers, u"timers"_s);
}

VevuviSyncRevisionSource::~VevuviSyncRevisionSource() = default;

std::unique_ptr<SyncRevisionWatch> VevuviSyncRevisionSource::watchRevisions(SyncRevisionListener listener)
{
    auto state = std::make_shared<WatchState>();
    state->api = _api;
    state->timers = _timers;
    state->minimumDelay = _minimumDelay;
    state->maximumDelay = _maximumDelay;
    state->listener = std::move(listener);
    if (_network) {
        // Weak, because the state owns this subscription; a strong reference in its listener would
        // keep the state alive through itself.
        const std::weak_ptr<WatchState> weak = state;
        state->network = _network->changes().listen([weak](const ConnectivitySnapshot &snapshot) {
            const std::shared_ptr<WatchState> watched = weak.lock();
            if (!watched)
                return;
            // Only the step from offline to online reconnects. Online, offline, offline, online
            // gives one reconnect, at the last snapshot.
            const bool wasOffline = std::exchange(watched->offline, snapshot.isOffline());
            if (wasOffline && !snapshot.isOffline())
                watched->reconnectNow();
        });
    }
    auto watch = std::make_unique<LoopWatch>(state);
    spawnBestEffort(runLoop(state));
    return watch;
}

std::optional<qint64> VevuviSyncRevisionSource::revisionOf(const Value &data)
{
    if (!data.isMap())
        return std::nullopt;
    const Value revision = data.get(u"revision"_s);
    std::optional<qint64> number;
    if (revision.isInt()) {
        number = revision.toInt();
    } else if (revision.isDouble()) {
        const double value = revision.toDouble();
        // The bound lies below the qint64 maximum of about 9.22e18; converting a double outside
        // the range would be undefined. 7.9 gives 7.
        if (std::isfinite(value) && std::abs(value) < 9.0e18)
            number = qint64(std::trunc(value));
    } else if (revision.isString()) {
        const QString text = revision.toString().trimmed();
        bool ok = false;
        // Read as a whole number first, since a double cannot hold every integer above 2^53. Only
        // text that fails here, such as "3.7", goes through the double and gives 3.
        const qint64 whole = text.toLongLong(&ok);
        if (ok) {
            number = whole;
        } else {
            const double value = text.toDouble(&ok);
            if (ok && std::isfinite(value) && std::abs(value) < 9.0e18)
                number = qint64(std::trunc(value));
        }
    }
    if (!number || *number < 0)
        return std::nullopt;
    return number;
}

} // namespace vevuvi
