/*
 * Turns requests for a period into a stream of overview states. Each request cancels the watch
 * before it, emits loading, and opens a live watch whose summaries are joined with a fresh goal
 * read and the insights built from them before they are emitted as ready. Callbacks carry the
 * number of their request and drop their result once a newer request or a close has overtaken it.
 * A one-shot timer repeats the request at local midnight.
 */
#include "features/wellness/presentation/wellness_overview_cubit.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"

#include <exception>

namespace vevuvi {

WellnessOverviewState WellnessOverviewState::copyWith(WellnessOverviewStatus nextStatus,
                                                      WellnessOverviewChanges changes) const
{
    WellnessOverviewState next = *this;
    next.status = nextStatus;
    // An absent field keeps the old content, while a present but empty insight list replaces it.
    if (changes.summary)
        next.summary = std::move(changes.summary);
    if (changes.goals)
        next.goals = std::move(changes.goals);
    if (changes.insights)
        next.insights = std::move(*changes.insights);
    next.errorMessage = changes.clearError ? std::nullopt : std::move(changes.errorMessage);
    return next;
}

WellnessOverviewCubit::WellnessOverviewCubit(Dependencies dependencies)
    : Cubit<WellnessOverviewState>(WellnessOverviewState{}), _deps(std::move(dependencies))
{
    if (!_deps.clock)
        _deps.clock = SystemClockService::shared();
    if (!_deps.timers)
        _deps.timers = std::make_shared<QtTimerSource>();
    if (!_deps.insights)
        _deps.insights = std::make_shared<const WellnessInsightEngine>();
}

WellnessOverviewCubit::~WellnessOverviewCubit() = default;

void WellnessOverviewCubit::start()
{
    selectPeriod(state().period);
}

void WellnessOverviewCubit::selectPeriod(WellnessOverviewPeriod period)
{
    // Taken before anything else, so callbacks and goal reads of the older request already fail
    // isCurrent.
    const int request = ++_request;
    _watch.cancel();
    _midnight.reset();
    if (!isCurrent(request))
        return;

    WellnessOverviewState loading = state();
    const bool samePeriod = loading.period == period;
    loading.status = WellnessOverviewStatus::loading;
    loading.period = period;
    // A reload keeps the old summary on show while loading; another period drops it, as it
    // describes other days. The goals stay either way.
    if (!samePeriod) {
        loading.summary = std::nullopt;
        loading.insights.clear();
    }
    loading.errorMessage = std::nullopt;
    emitState(std::move(loading));

    const DateTime now = _deps.clock->now();
    const DateTime today = DateTime::local(now.year(), now.month(), now.day());
    // Both ends count, hence the minus one: seven days on the 10th run from the 4th (10 - 6) to
    // the 10th.
    const DateTime from = DateTime::local(now.year(), now.month(), now.day() - (wellnessPeriodDays(period) - 1));
    _summarySerial = 0;
    _acceptedSerial = 0;
    armMidnight();
    if (!_deps.trend)
        return;
    QPointer<WellnessOverviewCubit> self(this);
    _watch = _deps.trend->watchPeriodSummary(
        from, today,
        [self, request](const WellnessPeriodSummary &summary) {
            if (!self || !self->isCurrent(request))
                return;
            // The task takes its own copy of the summary, since the reference need not last
            // through the goal read.
            spawnReported(acceptSummary(self, summary, request, ++self->_summarySerial));
        },
        [self, request](std::exception_ptr) {
            if (!self || !self->isCurrent(request))
                return;
            self->emitState(self->state().copyWith(WellnessOverviewStatus::failure,
                                                   {.errorMessage = QString::fromUtf16(failureMessage)}));
        });
}

QCoro::Task<void> WellnessOverviewCubit::acceptSummary(QPointer<WellnessOverviewCubit> self,
                                                       WellnessPeriodSummary summary, int request, int serial)
{
    // Copied to locals so that both outlive the wait even if the cubit goes meanwhile.
    std::shared_ptr<WellnessGoalOverviewCoordinator> coordinator = self->_deps.goals;
    std::shared_ptr<const WellnessInsightEngine> engine = self->_deps.insights;
    std::optional<WellnessGoalOverview> goals;
    if (coordinator) {
        try {
            QCoro::Task<WellnessGoalOverview> reading = coordinator->getOverview();
            goals = co_await std::move(reading);
        } catch (...) {
            // The summary is shown with the goals read before.
        }
    }
    // If summary 2 gets its goals first, the accepted serial is 2 and summary 1 is dropped when it
    // arrives later.
    if (!self || !self->isCurrent(request) || serial < self->_acceptedSerial)
        co_return;
    self->_acceptedSerial = serial;
    QList<WellnessInsight> insights = engine->build(summary);
    self->emitState(self->state().copyWith(WellnessOverviewStatus::ready, {.summary = std::move(summary),
                                                                           .goals = std::move(goals),
                                                                           .insights = std::move(insights),
                                                                           .clearError = true}));
}

// The timer fires once; the start it triggers comes back here through selectPeriod and arms the
// next night.
void WellnessOverviewCubit::armMidnight()
{
    const DateTime now = _deps.clock->now();
    const DateTime midnight = DateTime::local(now.year(), now.month(), now.day() + 1);
    QPointer<WellnessOverviewCubit> self(this);
    _midnight = _deps.timers->startOneShot(midnight - now, [self] {
        if (self && !self->isClosed())
            self->start();
    });
}

void WellnessOverviewCubit::onClose()
{
    // Goal reads still under way find their number outdated and emit nothing.
    ++_request;
    _watch.cancel();
    _midnight.reset();
}

} // namespace vevuvi
