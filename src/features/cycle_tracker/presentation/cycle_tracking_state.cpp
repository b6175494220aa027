/*
 * Derives new tracker states from existing ones and picks the running period out of the cycle
 * list. Both methods are const and hand back copies: copyWith duplicates the whole state, then
 * lets the patch overwrite it field by field through the two keepOrReplace helpers, so the state
 * it starts from stays unchanged.
 */
#include "features/cycle_tracker/presentation/cycle_tracking_state.h"

namespace vevuvi {
namespace {

template <typename T>
void keepOrReplace(std::optional<T> &field, const std::optional<T> &given, bool clear)
{
    if (clear)
        field.reset();
    else if (given)
        field = given;
}

// For fields that are not optional themselves. A given empty list or false still replaces the old
// value; just an absent one keeps it.
template <typename T>
void keepOrReplace(T &field, const std::optional<T> &given)
{
    if (given)
        field = *given;
}

} // namespace

std::optional<MenstrualCycle> CycleTrackingState::ongoingPeriod() const
{
    const MenstrualCycle *newest = nullptr;
    for (const MenstrualCycle &cycle : cycles) {
        // A missing end status counts as ongoing, while a known next start rules the cycle out
        // whatever its status.
        if (cycle.fields().periodEndStatus.value_or(PeriodEndStatus::ongoing) != PeriodEndStatus::ongoing
            || cycle.nextCycleStartDate())
            continue;
        // The comparison is strict, so of two cycles with the same start the one earlier in the
        // list wins.
        if (newest == nullptr || cycle.startDate().isAfter(newest->startDate()))
            newest = &cycle;
    }
    if (newest == nullptr)
        return std::nullopt;
    return *newest;
}

CycleTrackingState CycleTrackingState::copyWith(const CycleTrackingStatePatch &p) const
{
    CycleTrackingState next = *this;
    keepOrReplace(next.status, p.status);
    keepOrReplace(next.userId, p.userId);
    // A literal false marks a field without a clear flag: a patch can replace it but not empty it.
    keepOrReplace(next.selectedDate, p.selectedDate, false);
    keepOrReplace(next.today, p.today, false);
    keepOrReplace(next.profile, p.profile, p.clearProfile);
    keepOrReplace(next.settings, p.settings, false);
    keepOrReplace(next.cycles, p.cycles);
    keepOrReplace(next.visibleLogs, p.visibleLogs);
    keepOrReplace(next.calendarLogs, p.calendarLogs);
    keepOrReplace(next.calendarRangeStart, p.calendarRangeStart, false);
    keepOrReplace(next.calendarRangeEnd, p.calendarRangeEnd, false);
    keepOrReplace(next.dayLog, p.dayLog, p.clearDayLog);
    keepOrReplace(next.prediction, p.prediction, p.clearPrediction);
    keepOrReplace(next.statistics, p.statistics, p.clearStatistics);
    keepOrReplace(next.analytics, p.analytics, p.clearAnalytics);
    // The list is not optional, so its clear flag is handled here.
    if (p.clearAnalyticsLogs)
        next.analyticsLogs.clear();
    else
        keepOrReplace(next.analyticsLogs, p.analyticsLogs);
    keepOrReplace(next.analyticsLoading, p.analyticsLoading);
    keepOrReplace(next.lifeAnalytics, p.lifeAnalytics, p.clearLifeAnalytics);
    keepOrReplace(next.lifeAnalyticsLoading, p.lifeAnalyticsLoading);
    keepOrReplace(next.healthNotices, p.healthNotices);
    keepOrReplace(next.bodyMoodForecast, p.bodyMoodForecast, p.clearBodyMoodForecast);
    keepOrReplace(next.medicationOptions, p.medicationOptions);
    keepOrReplace(next.pillDoseSnapshot, p.pillDoseSnapshot, p.clearPillDoseSnapshot);
    keepOrReplace(next.undoSnapshot, p.undoSnapshot, p.clearUndo);
    keepOrReplace(next.message, p.message, p.clearMessage);
    keepOrReplace(next.feedbackSerial, p.feedbackSerial);
    return next;
}

} // namespace vevuvi
