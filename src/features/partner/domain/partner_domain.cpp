#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"

#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<PartnerSpace>> NoPartnerRepository::getCurrentSpace()
{
    co_return std::nullopt;
}

bool PartnerInvalidation::affectsAny(const QSet<QString> &wanted) const
{
    return topics.contains(u"connection"_s) || topics.contains(u"sharing_all"_s) || topics.intersects(wanted);
}

Subscription SilentPartnerInvalidationSource::listen(std::function<void(const PartnerInvalidation &)> onChange)
{
    return _never.listen(std::move(onChange));
}

struct PartnerLiveRefresh::State {
    std::shared_ptr<PartnerInvalidationSource> source;
    QSet<QString> topics;
    Refresh refresh;
    std::shared_ptr<TimerSource> timers;
    Duration fallbackPeriod;
    Duration debounce;

    bool started = false;
    Subscription subscription;
    std::unique_ptr<Timer> debounceTimer;
    std::unique_ptr<Timer> fallbackTimer;
    bool refreshing = false;
    bool queued = false;
};

namespace {

using StatePtr = std::shared_ptr<PartnerLiveRefresh::State>;

void trigger(const StatePtr &state);

QCoro::Task<void> runRefresh(StatePtr state)
{
    const PartnerLiveRefresh::Refresh refresh = state->refresh;
    try {
        co_await refresh();
    } catch (...) {
        reportError(std::current_exception());
    }
    state->refreshing = false;
    if (state->queued) {
        state->queued = false;
        trigger(state);
    }
}

void trigger(const StatePtr &state)
{
    if (state->refreshing) {
        state->queued = true;
        return;
    }
    state->refreshing = true;
    spawnReported(runRefresh(state));
}

} // namespace

PartnerLiveRefresh::PartnerLiveRefresh(std::shared_ptr<PartnerInvalidationSource> source, QSet<QString> topics,
                                       Refresh refresh, std::shared_ptr<TimerSource> timers, Duration fallbackPeriod,
                                       Duration debounce)
    : _state(std::make_shared<State>())
{
    _state->source = std::move(source);
    _state->topics = std::move(topics);
    _state->refresh = std::move(refresh);
    _state->timers = std::move(timers);
    _state->fallbackPeriod = fallbackPeriod;
    _state->debounce = debounce;
}

PartnerLiveRefresh::~PartnerLiveRefresh()
{
    stop();
}

void PartnerLiveRefresh::start()
{
    stop();
    const std::weak_ptr<State> weak = _state;
    _state->started = true;
    _state->subscription = _state->source->listen([weak](const PartnerInvalidation &change) {
        const StatePtr state = weak.lock();
        if (!state || !state->started || !change.affectsAny(state->topics))
            return;
        state->debounceTimer = state->timers->startOneShot(state->debounce, [weak] {
            if (const StatePtr s = weak.lock(); s && s->started)
                trigger(s);
        });
    });
    _state->fallbackTimer = _state->timers->startPeriodic(_state->fallbackPeriod, [weak] {
        if (const StatePtr s = weak.lock(); s && s->started)
            trigger(s);
    });
}

void PartnerLiveRefresh::stop()
{
    _state->started = false;
    _state->subscription.cancel();
    _state->debounceTimer.reset();
    _state->fallbackTimer.reset();
    _state->queued = false;
}

bool PartnerLiveRefresh::isRunning() const
{
    return _state->started;
}

} // namespace vevuvi
