/*
 * Merges what six repositories recorded into one entry per local calendar day. loadDailyData
 * normalises the span, reads all sources, then lets each fill its own fields in a map keyed by
 * local midnight; habit adherence is worked out last, day by day. Focus sessions must be handled
 * before the daily metrics, because the metrics supply focus minutes just for days without
 * sessions. The ordered map makes the result run from the earliest day to the latest.
 */
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"

#include "features/analytics/domain/repositories/analytics_repository.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <map>

namespace vevuvi {

namespace {

// The local calendar day of a moment, whatever its kind.
DateTime localDayOf(const DateTime &moment)
{
    return calendarDay(moment.isUtc() ? moment.toLocal() : moment);
}

// Days are keyed by their local midnight.
using DayKey = qint64;

// Two moments on the same local day give the same key, whatever their hour, which is what lets
// records from different sources meet in one entry.
DayKey keyOf(const DateTime &moment)
{
    return localDayOf(moment).microsecondsSinceEpoch();
}

// The adapter's mutable twin of one day's record.
struct DailyBuilder {
    CycleLifeDailyData data;
    // Time of the weighing now held in `data`, kept so that a later one can replace it.
    std::optional<DateTime> weightRecordedAt;
};

} // namespace

VevuviCycleLifeDataAdapter::VevuviCycleLifeDataAdapter(std::shared_ptr<EnergyRepository> energy,
                                                       std::shared_ptr<FocusRepository> focus,
                                                       std::shared_ptr<HabitRepository> habits,
                                                       std::shared_ptr<AnalyticsRepository> analytics,
                                                       std::shared_ptr<WeightRepository> weight,
                                                       std::shared_ptr<NightlyReviewRepository> nightlyReviews)
    : _energy(std::move(energy)),
      _focus(std::move(focus)),
      _habits(std::move(habits)),
      _analytics(std::move(analytics)),
      _weight(std::move(weight)),
      _nightlyReviews(std::move(nightlyReviews))
{
}

QCoro::Task<QList<CycleLifeDailyData>> VevuviCycleLifeDataAdapter::loadDailyData(DateTime from, DateTime to,
                                                                                 QString userId)
{
    const DateTime startDay = localDayOf(from);
    const DateTime endDay = localDayOf(to);
    // A reversed span gives an empty list before any repository is asked.
    if (endDay.isBefore(startDay))
        co_return QList<CycleLifeDailyData>{};
    const DateTime dayAfterEnd = addCalendarDays(endDay, 1);
    // The last millisecond of the end day: for 10 March it is 23:59:59.999. The reads below take
    // different ends (this instant, the end day's midnight or the next midnight), so keep each
    // with its own call.
    const DateTime endInstant = dayAfterEnd.subtract(std::chrono::milliseconds(1));

    // Held for the whole load: the adapter may be dropped while it waits.
    const auto energy = _energy;
    const auto focus = _focus;
    const auto habitsRepository = _habits;
    const auto analytics = _analytics;
    const auto weight = _weight;
    const auto nightlyReviews = _nightlyReviews;

    const QList<MorningCheckIn> checkIns = energy->getCheckIns(userId, startDay, endInstant);
    const QList<FocusSession> sessions = focus->getSessions(startDay, endInstant);
    const QList<DailyMetric> metrics = analytics->getMetrics(startDay, endDay);
    const QList<WeightEntry> weights = co_await weight->getEntriesForRange(startDay, endDay);
    const QList<Habit> habits = co_await habitsRepository->getHabits(false);
    const QList<NightlyReview> reviews = co_await nightlyReviews->getReviews(startDay, dayAfterEnd);
    // One read of every habit's completions of the span.
    const QList<HabitCompletion> completions = co_await habitsRepository->getAllCompletions(startDay, endInstant);

    std::map<DayKey, DailyBuilder> days;
    // Finds or creates the day's entry and stamps its date. The reference stays valid while other
    // days are added, since std::map does not move its elements.
    const auto builderOn = [&days](const DateTime &moment) -> DailyBuilder & {
        DailyBuilder &builder = days[keyOf(moment)];
        builder.data.date = localDayOf(moment);
        return builder;
    };

    // With two check-ins on one day, the later one in the list overwrites the earlier.
    for (const MorningCheckIn &checkIn : checkIns) {
        CycleLifeDailyData &day = builderOn(checkIn.date).data;
        day.sleepMinutes = checkIn.sleepMinutes;
        day.sleepQuality = checkIn.sleepQuality ? std::optional<double>(double(*checkIn.sleepQuality)) : std::nullopt;
        day.morningMood = double(checkIn.moodScore);
        day.energy = double(checkIn.energyScore);
        day.selfRatedFocus = double(checkIn.focusScore);
    }

    for (const NightlyReview &review : reviews) {
        // The reviews were read without a user id, so other users' are filtered out here, along
        // with drafts not yet submitted.
        if (review.userId != userId || !review.submittedAt)
            continue;
        CycleLifeDailyData &day = builderOn(review.reviewDate).data;
        day.eveningMood = double(review.moodScore);
        day.anxiety = double(review.anxietyScore);
    }

    // Days whose focus minutes come from real sessions; the metrics loop below must not overwrite
    // them.
    QSet<DayKey> focusFromSessions;
    for (const FocusSession &session : sessions) {
        // Sessions still running or paused, and those without a positive duration, add nothing and
        // do not mark their day.
        if (session.status == FocusSessionStatus::active || session.status == FocusSessionStatus::paused
            || session.actualDuration <= Duration::zero())
            continue;
        CycleLifeDailyData &day = builderOn(session.startedAt).data;
        // Rounded down per session, so two sessions of 90 seconds add 1 + 1 = 2 minutes, not 3. A
        // session past midnight counts wholly for the day it started.
        const int minutes = int(std::chrono::duration_cast<std::chrono::minutes>(session.actualDuration).count());
        day.focusMinutes = day.focusMinutes.value_or(0) + minutes;
        focusFromSessions.insert(keyOf(session.startedAt));
    }

    for (const DailyMetric &metric : metrics) {
        CycleLifeDailyData &day = builderOn(metric.date).data;
        day.productivity = metric.productivityScore;
        if (!focusFromSessions.contains(keyOf(metric.date)))
            day.focusMinutes = metric.focusMinutes;
    }

    for (const WeightEntry &entry : weights) {
        DailyBuilder &builder = builderOn(entry.recordedAt);
        // Keeps the day's latest weighing whatever the list order: 70.2 at 08:00 and 70.8 at 21:00
        // leave 70.8. On equal times the first one stays.
        if (!builder.weightRecordedAt || entry.recordedAt.isAfter(*builder.weightRecordedAt)) {
            builder.weightRecordedAt = entry.recordedAt;
            builder.data.weightKg = entry.weightKg;
        }
    }

    // Sets of days per habit, so completing a habit twice on one day counts once.
    QHash<QString, QSet<DayKey>> completedDays;
    for (const HabitCompletion &completion : completions)
        completedDays[completion.habitId].insert(keyOf(completion.date));
    // Pairs a habit with its creation day and completed days, looked up once rather than for each
    // day. The pointers reach into `habits`, `completedDays` and `none`, which must stay unchanged
    // while these entries are in use.
    struct HabitDays {
        const Habit *habit;
        DayKey createdDay;
        const QSet<DayKey> *completed;
    };
    // Shared empty set for habits without completions, so `completed` is never null.
    const QSet<DayKey> none;
    QList<HabitDays> habitDays;
    for (const Habit &habit : habits) {
        const auto found = completedDays.constFind(habit.id());
        habitDays.append({&habit, keyOf(habit.createdAt()), found == completedDays.cend() ? &none : &*found});
    }
    if (!habitDays.isEmpty()) {
        for (DateTime day = startDay; !endDay.isBefore(day); day = addCalendarDays(day, 1)) {
            // `day` is already a local midnight, so its value matches keyOf without another
            // conversion; each step of the loop has to keep it so.
            const DayKey key = day.microsecondsSinceEpoch();
            int due = 0;
            int completed = 0;
            for (const HabitDays &entry : habitDays) {
                // A habit is due from its creation day on, and just on scheduled days. A
                // completion on any other day raises neither count.
                if (entry.createdDay > key || !entry.habit->schedule().isScheduledOn(day))
                    continue;
                ++due;
                if (entry.completed->contains(key))
                    ++completed;
            }
            // With 2 of 3 due habits done this gives about 66.7; the 100.0 keeps the division in
            // floating point. A day with nothing due stays unset instead of showing 0, and the
            // check also prevents dividing by zero.
            if (due > 0)
                builderOn(day).data.habitAdherence = completed * 100.0 / due;
        }
    }

    QList<CycleLifeDailyData> result;
    result.reserve(qsizetype(days.size()));
    for (const auto &[key, builder] : days) {
        // A source can create a day without giving it a value; such days are left out, so the
        // result may have gaps.
        if (builder.data.hasAnyValue())
            result.append(builder.data);
    }
    co_return result;
}

} // namespace vevuvi
