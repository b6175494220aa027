/*
 * Loads the days of a user's fitness history for a range and publishes them with a loading, ready
 * or failure status. Each event that needs data goes through one load, and a generation counter
 * shared by overlapping loads lets just the latest publish.
 */
#include "features/fitness/presentation/fitness_history_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

FitnessHistoryBloc::FitnessHistoryBloc(std::shared_ptr<GetFitnessHistory> getHistory)
    : Bloc(FitnessHistoryState{}, BlocMode::concurrent), _getHistory(std::move(getHistory))
{
}

QCoro::Task<> FitnessHistoryBloc::onEvent(Event event)
{
    if (const auto *started = std::get_if<FitnessHistoryStarted>(&event)) {
        FitnessHistoryState next = state();
        next.userId = started->userKey;
        next.errorMessage.reset();
        emitState(std::move(next));
        co_await load(false);
        co_return;
    }
    if (const auto *changed = std::get_if<FitnessHistoryRangeChanged>(&event)) {
        // Choosing the shown range again does not reload; a refresh event does that.
        if (changed->range == state().range || state().userId.isEmpty())
            co_return;
        FitnessHistoryState next = state();
        next.range = changed->range;
        next.errorMessage.reset();
        emitState(std::move(next));
        co_await load(false);
        co_return;
    }
    if (!state().userId.isEmpty())
        co_await load(true);
}

QCoro::Task<> FitnessHistoryBloc::load(bool keepData)
{
    // Must be raised before the wait, so that any load still waiting finds its own number outdated
    // when it resumes.
    const quint64 generation = ++_generation;
    const auto getHistory = _getHistory;
    FitnessHistoryState loading = state();
    loading.status = FitnessHistoryStatus::loading;
    loading.errorMessage.reset();
    if (!keepData)
        loading.days.clear();
    const QString userId = loading.userId;
    const FitnessTimeRange range = loading.range;
    emitState(std::move(loading));
    // The optional separates a failed read, which has no value, from a history without days, which
    // is an empty list and ends as ready.
    std::optional<QList<FitnessHistoryDay>> days;
    try {
        days = co_await (*getHistory)(userId, range);
    } catch (...) {
    }
    if (isClosed() || generation != _generation)
        co_return;
    // On failure the days are left as they are: the old ones after a refresh, none after a start
    // or range change.
    FitnessHistoryState next = state();
    if (days) {
        next.status = FitnessHistoryStatus::ready;
        next.days = std::move(*days);
    } else {
        next.status = FitnessHistoryStatus::failure;
        next.errorMessage = u"خواندن تاریخچه فعالیت بدنی ممکن نشد."_s;
    }
    emitState(std::move(next));
}

} // namespace vevuvi
