/*
 * Gives tests of the cycle tracker's life-data adapter scripted sources in place of real
 * repositories, and a way to tell how often they were read. A test fills the public lists, hands
 * the shared pointers to the adapter and keeps its own copies of them to look at the counters
 * afterwards. The bulk reads the tracker needs filter those lists; the other overrides throw, so a
 * call the tracker is not expected to make shows up as a failure. The sources differ in how they
 * treat the end of a span, and a caller has to pass each one the bound it expects.
 */
#pragma once

// In-memory sources of the cycle tracker's life data: each keeps its records, filters by the
// span it is asked for as its interface says, and counts its reads.

#include "features/analytics/domain/repositories/analytics_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <memory>
#include <stdexcept>

namespace vevuvi::testing {

// Being noreturn lets the overrides below omit a return value. Those returning a QCoro::Task
// contain no co_return or co_await, so they are ordinary functions: the exception leaves at the
// call itself, before there is a task to await.
[[noreturn]] inline void notReadByTheCycleTracker()
{
    throw std::logic_error("not read by the cycle tracker");
}

// Both ends are inclusive and a missing bound leaves that side open. The comparison is by moment,
// not by day: with a `to` of 5 March 00:00, a record of 5 March 09:00 is left out, so a caller
// that wants the whole day must pass its last moment.
inline bool withinBounds(const DateTime &moment, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
{
    return (!from || !moment.isBefore(*from)) && (!to || !moment.isAfter(*to));
}

class CycleSourceEnergy final : public EnergyRepository {
public:
    QList<MorningCheckIn> checkIns;
    // Mutable because the interface declares the counted read const.
    mutable int reads = 0;

    std::optional<EnergyProfile> getProfile(const QString &) const override { notReadByTheCycleTracker(); }
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile) override { notReadByTheCycleTracker(); }
    // Filters by user as well as by span, so a caller that passes the wrong user id gets an empty
    // list. Matches keep the order in which the test listed them, which need not be by time.
    QList<MorningCheckIn> getCheckIns(const QString &userId, const DateTime &from, const DateTime &to) const override
    {
        ++reads;
        QList<MorningCheckIn> listed;
        for (const MorningCheckIn &checkIn : checkIns) {
            if (checkIn.userId == userId && withinBounds(checkIn.date, from, to))
                listed.append(checkIn);
        }
        return listed;
    }
    std::optional<MorningCheckIn> getCheckInForDate(const QString &, const DateTime &) const override
    {
        notReadByTheCycleTracker();
    }
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn) override { notReadByTheCycleTracker(); }
    QList<SleepRecord> getSleepRecords(const QString &, const DateTime &, const DateTime &) const override
    {
        notReadByTheCycleTracker();
    }
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord) override { notReadByTheCycleTracker(); }
};

class CycleSourceFocus final : public FocusRepository {
public:
    QList<FocusSession> sessions;
    mutable int reads = 0;

    // A session belongs to the span by its start alone. Its status is not looked at: active and
    // paused sessions come back too, and leaving them out is up to the caller.
    QList<FocusSession> getSessions(const std::optional<DateTime> &from,
                                    const std::optional<DateTime> &to) const override
    {
        ++reads;
        QList<FocusSession> listed;
        for (const FocusSession &session : sessions) {
            if (withinBounds(session.startedAt, from, to))
                listed.append(session);
        }
        return listed;
    }
    WatchHandle watchSessions(FocusSessionsListener, FocusErrorListener) override { notReadByTheCycleTracker(); }
    std::optional<FocusSession> getSession(const QString &) const override { notReadByTheCycleTracker(); }
    std::optional<FocusSession> getActiveSession() const override { notReadByTheCycleTracker(); }
    QCoro::Task<FocusSession> saveSession(FocusSession) override { notReadByTheCycleTracker(); }
    FocusStatistics getStatistics(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        notReadByTheCycleTracker();
    }
};

class CycleSourceHabits final : public HabitRepository {
public:
    QList<Habit> habits;
    QList<HabitCompletion> completions;
    int reads = 0;
    // Kept apart from `reads` so that a test can tell one bulk read from a read per habit.
    int perHabitReads = 0;

    // There is no span here, only the archive flag, so habits created after the span a caller is
    // interested in are returned as well.
    QCoro::Task<QList<Habit>> getHabits(bool includeArchived) override
    {
        ++reads;
        QList<Habit> listed;
        for (const Habit &habit : habits) {
            if (includeArchived || !habit.isArchived())
                listed.append(habit);
        }
        co_return listed;
    }
    WatchHandle watchHabits(bool, HabitsListener, ErrorListener) override { notReadByTheCycleTracker(); }
    QCoro::Task<std::optional<Habit>> getHabitById(QString) override { notReadByTheCycleTracker(); }
    QCoro::Task<Habit> createHabit(Habit) override { notReadByTheCycleTracker(); }
    QCoro::Task<Habit> updateHabit(Habit) override { notReadByTheCycleTracker(); }
    QCoro::Task<void> deleteHabit(QString) override { notReadByTheCycleTracker(); }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        // Counted before the throw, so the attempt stays visible even if the exception is caught
        // on the way to the test.
        ++perHabitReads;
        notReadByTheCycleTracker();
    }
    // Returns the completions of all habits in one read; the caller has to match them to habits by
    // id. The bounds are taken by value, so they live in the coroutine and not in the caller's
    // frame.
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        ++reads;
        QList<HabitCompletion> listed;
        for (const HabitCompletion &completion : completions) {
            if (withinBounds(completion.date, from, to))
                listed.append(completion);
        }
        co_return listed;
    }
    WatchHandle watchCompletions(CompletionsListener, ErrorListener) override { notReadByTheCycleTracker(); }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion) override { notReadByTheCycleTracker(); }
    QCoro::Task<void> deleteCompletion(QString) override { notReadByTheCycleTracker(); }
};

class CycleSourceMetrics final : public AnalyticsRepository {
public:
    QList<DailyMetric> metrics;
    mutable int reads = 0;

    // Inclusive at both ends: a metric dated 4 March 00:00 is found even when the span starts and
    // ends on that very moment.
    QList<DailyMetric> getMetrics(const DateTime &from, const DateTime &to) const override
    {
        ++reads;
        QList<DailyMetric> listed;
        for (const DailyMetric &metric : metrics) {
            if (withinBounds(metric.date, from, to))
                listed.append(metric);
        }
        return listed;
    }
    std::optional<DailyMetric> getMetric(const DateTime &) const override { notReadByTheCycleTracker(); }
    DailyMetric saveMetric(const DailyMetric &) override { notReadByTheCycleTracker(); }
    QCoro::Task<DailyMetric> updateMetric(DateTime, Transform) override { notReadByTheCycleTracker(); }
};

class CycleSourceWeight final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    int reads = 0;

    QCoro::Task<QList<WeightEntry>> getEntries() override { notReadByTheCycleTracker(); }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) override
    {
        ++reads;
        // The time of day is dropped from both bounds, so this source returns whole days whatever
        // moments it is given.
        const DateTime start = DateTime::local(from.year(), from.month(), from.day());
        // The end is the midnight after the last day. For 31 March this passes day 32 and counts
        // on DateTime::local to carry it over to 1 April.
        const DateTime end = DateTime::local(to.year(), to.month(), to.day() + 1);
        QList<WeightEntry> listed;
        for (const WeightEntry &entry : entries) {
            // The end is exclusive here: with a `to` on 13 March, an entry at 13 March 23:59 is
            // kept and one at 14 March 00:00 is not.
            if (!entry.recordedAt.isBefore(start) && entry.recordedAt.isBefore(end))
                listed.append(entry);
        }
        co_return listed;
    }
    QCoro::Task<WeightSettings> getSettings() override { notReadByTheCycleTracker(); }
    QCoro::Task<void> saveEntry(WeightEntry) override { notReadByTheCycleTracker(); }
    QCoro::Task<void> deleteEntry(QString) override { notReadByTheCycleTracker(); }
    QCoro::Task<void> saveSettings(WeightSettings) override { notReadByTheCycleTracker(); }
};

class CycleSourceReviews final : public NightlyReviewRepository {
public:
    QList<NightlyReview> reviews;
    int reads = 0;

    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        ++reads;
        QList<NightlyReview> listed;
        for (const NightlyReview &review : reviews) {
            // A review is compared by the midnight of its day: one dated 14 March 21:00 counts as
            // 14 March 00:00.
            const DateTime day =
                DateTime::local(review.reviewDate.year(), review.reviewDate.month(), review.reviewDate.day());
            // Unlike withinBounds, the end is exclusive. To get the reviews of 20 March a caller
            // must pass a moment after 20 March 00:00, such as 21 March 00:00. Matches are
            // prepended, so they come back in the reverse of the seeded order. Neither the user
            // nor the submission is checked, which leaves both to the caller.
            if ((!from || !day.isBefore(*from)) && (!to || day.isBefore(*to)))
                listed.prepend(review);
        }
        co_return listed;
    }
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { notReadByTheCycleTracker(); }
    WatchHandle watchReviews(ReviewsListener, ErrorListener) override { notReadByTheCycleTracker(); }
    QCoro::Task<NightlyReview> save(NightlyReview) override { notReadByTheCycleTracker(); }
};

// The six sources together.
struct CycleLifeSources {
    // The sources are shared pointers, so a copy of this struct refers to the same lists and
    // counters. A newly constructed one has empty lists and zero counts, which is how a test
    // starts over.
    std::shared_ptr<CycleSourceEnergy> energy = std::make_shared<CycleSourceEnergy>();
    std::shared_ptr<CycleSourceFocus> focus = std::make_shared<CycleSourceFocus>();
    std::shared_ptr<CycleSourceHabits> habits = std::make_shared<CycleSourceHabits>();
    std::shared_ptr<CycleSourceMetrics> metrics = std::make_shared<CycleSourceMetrics>();
    std::shared_ptr<CycleSourceWeight> weight = std::make_shared<CycleSourceWeight>();
    std::shared_ptr<CycleSourceReviews> reviews = std::make_shared<CycleSourceReviews>();

    // Includes the refused per-habit reads. Calls to the other refused methods throw without being
    // counted.
    int reads() const
    {
        return energy->reads + focus->reads + habits->reads + habits->perHabitReads + metrics->reads + weight->reads
               + reviews->reads;
    }
};

} // namespace vevuvi::testing
