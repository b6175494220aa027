/*
 * Loads the fitness report of a user and range, then the life snapshot built from that report, and
 * publishes both in one state. Start, range change and refresh events all end in the same load,
 * which differs only in whether the old report stays visible meanwhile. Handlers can overlap at
 * each wait, so a shared generation counter decides which load may publish.
 */
#include "features/fitness/presentation/fitness_analytics_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<ExerciseProgressSeries> FitnessAnalyticsState::selectedExercise() const
{
    // This check also makes the front() call below valid.
    if (!report || report->exerciseProgress.isEmpty())
        return std::nullopt;
    if (selectedExerciseId) {
        for (const ExerciseProgressSeries &series : report->exerciseProgress) {
            if (series.exerciseId == *selectedExerciseId)
                return series;
        }
    }
    // Also reached when the selected id has no series in the current report, for example after a
    // reload, so a stale selection still shows something.
    return report->exerciseProgress.front();
}

bool FitnessAnalyticsState::isEmpty() const
{
    return !report || (report->activityCount == 0 && report->workoutCount == 0 && report->stepDays == 0);
}

// Concurrent mode lets a new event run while a load waits, which the superseding in load depends
// on.
FitnessAnalyticsBloc::FitnessAnalyticsBloc(std::shared_ptr<GetFitnessAnalytics> getAnalytics,
                                           std::shared_ptr<GetFitnessLifeAnalytics> getLifeAnalytics)
    : Bloc(FitnessAnalyticsState{}, BlocMode::concurrent),
      _getAnalytics(std::move(getAnalytics)),
      _getLifeAnalytics(std::move(getLifeAnalytics))
{
}

QCoro::Task<> FitnessAnalyticsBloc::onEvent(Event event)
{
    if (const auto *started = std::get_if<FitnessAnalyticsStarted>(&event)) {
        FitnessAnalyticsState next = state();
        next.userId = started->userKey;
        next.errorMessage.reset();
        emitState(std::move(next));
        co_await load(false);
        co_return;
    }
    if (const auto *changed = std::get_if<FitnessAnalyticsRangeChanged>(&event)) {
        // Without a user the new range is dropped, not remembered for a later start.
        if (changed->range == state().range || state().userId.isEmpty())
            co_return;
        FitnessAnalyticsState next = state();
        next.range = changed->range;
        next.selectedExerciseId.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
        co_await load(false);
        co_return;
    }
    if (const auto *selected = std::get_if<FitnessAnalyticsExerciseSelected>(&event)) {
        FitnessAnalyticsState next = state();
        next.selectedExerciseId = selected->exerciseId;
        emitState(std::move(next));
        co_return;
    }
    // Refresh is the only event left here, and its load keeps the report on screen.
    if (!state().userId.isEmpty())
        co_await load(true);
}

QCoro::Task<> FitnessAnalyticsBloc::load(bool keepReport)
{
    // Taken before the first wait, so the newest load holds the highest number. If load 1 is
    // waiting when a range change starts load 2, load 1 later finds 1 != 2 and stops.
    const quint64 generation = ++_generation;
    const auto getAnalytics = _getAnalytics;
    const auto getLife = _getLifeAnalytics;
    FitnessAnalyticsState loading = state();
    loading.status = FitnessAnalyticsStatus::loading;
    loading.errorMessage.reset();
    if (!keepReport) {
        loading.report.reset();
        loading.lifeSnapshot.reset();
    }
    // Copied before the state is moved away, so both reads use the same user and range even if the
    // state changes during a wait.
    const QString userId = loading.userId;
    const FitnessTimeRange range = loading.range;
    emitState(std::move(loading));
    std::optional<FitnessAnalyticsReport> report;
    // An exception leaves the report empty, which selects the failure branch below.
    try {
        report = co_await (*getAnalytics)(userId, range);
    } catch (...) {
    }
    std::optional<FitnessLifeAnalyticsSnapshot> life;
    // A closed or superseded load skips the second read, as its result would be dropped anyway.
    if (report && getLife && !isClosed() && generation == _generation) {
        try {
            const FitnessAnalyticsReport copy = *report;
            life = co_await (*getLife)(userId, copy);
        } catch (...) {
            // The report shows without the life section.
        }
    }
    if (isClosed() || generation != _generation)
        co_return;
    // Read afresh after the waits, so an exercise selected in the meantime is not overwritten by
    // the older copy.
    FitnessAnalyticsState next = state();
    if (report) {
        next.status = FitnessAnalyticsStatus::ready;
        next.report = std::move(report);
        // Assigned even when empty, so an earlier snapshot does not stay beside a newer report.
        next.lifeSnapshot = std::move(life);
    } else {
        next.status = FitnessAnalyticsStatus::failure;
        next.errorMessage = u"محاسبه آمار فعالیت بدنی ممکن نشد."_s;
    }
    emitState(std::move(next));
}

} // namespace vevuvi
