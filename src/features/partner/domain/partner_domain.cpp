#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"

#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

[[noreturn]] void noServer()
{
    throw StateError(u"There is no partner space."_s);
}

} // namespace

QCoro::Task<std::optional<PartnerSpace>> NoPartnerRepository::getCurrentSpace()
{
    co_return std::nullopt;
}

QCoro::Task<QList<PartnerBlock>> PartnerRepository::listBlocks()
{
    co_return QList<PartnerBlock>{};
}

QCoro::Task<PartnerInvite> PartnerRepository::createInvite()
{
    noServer();
    co_return PartnerInvite{};
}

QCoro::Task<PartnerInvitePreview> PartnerRepository::previewInvite(QString)
{
    noServer();
    co_return PartnerInvitePreview{};
}

QCoro::Task<PartnerSpace> PartnerRepository::acceptInvite(QString)
{
    noServer();
    co_return PartnerSpace{};
}

QCoro::Task<void> PartnerRepository::revokeInvite(QString)
{
    noServer();
    co_return;
}

QCoro::Task<PartnerSpace> PartnerRepository::pauseSpace(QString)
{
    noServer();
    co_return PartnerSpace{};
}

QCoro::Task<PartnerSpace> PartnerRepository::resumeSpace(QString)
{
    noServer();
    co_return PartnerSpace{};
}

QCoro::Task<void> PartnerRepository::disconnectSpace(QString)
{
    noServer();
    co_return;
}

QCoro::Task<PartnerBlock> PartnerRepository::blockPartner(QString)
{
    noServer();
    co_return PartnerBlock{};
}

QCoro::Task<void> PartnerRepository::unblock(QString)
{
    noServer();
    co_return;
}

bool PartnerInvalidation::affectsAny(const QSet<QString> &wanted) const
{
    if (topics.contains(u"connection"_s) || topics.contains(u"sharing_all"_s))
        return true;
    for (const QString &listened : wanted) {
        if (listened.isEmpty())
            continue;
        if (topics.contains(listened))
            return true;
        if (listened.endsWith(QLatin1Char('*'))) {
            const QStringView prefix = QStringView(listened).chopped(1);
            for (const QString &topic : topics) {
                if (topic.startsWith(prefix))
                    return true;
            }
        }
    }
    return false;
}

Subscription SilentPartnerInvalidationSource::listen(OnChange onChange, OnError)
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
    _state->subscription = _state->source->listen(
        [weak](const PartnerInvalidation &change) {
            const StatePtr state = weak.lock();
            if (!state || !state->started || !change.affectsAny(state->topics))
                return;
            state->debounceTimer = state->timers->startOneShot(state->debounce, [weak] {
                if (const StatePtr s = weak.lock(); s && s->started)
                    trigger(s);
            });
        },
        [weak](std::exception_ptr) {
            if (const StatePtr s = weak.lock(); s && s->started)
                trigger(s);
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
