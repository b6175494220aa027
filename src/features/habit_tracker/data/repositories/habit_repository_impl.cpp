/*
 * Serves habits and completions from the local store as entities, saves and deletes them, and
 * announces each change through the dispatcher after the store has been written. Three kinds of
 * derived state spare repeated work: mapped habits, a sorted completion list for watchers, and
 * streak lengths per habit. Each has its own test for being current, by record identity, by change
 * notices or by the store's stamp, and falls back to reading the store again when that fails.
 * Saving a completion ties most of this together: it replaces the day's records, corrects the kept
 * run, then publishes the events in turn.
 */
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/app_exception.h"
#include "core/events/event_dispatcher.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/events/habit_events.h"
#include "core/shared/clock_service.h"
#include "core/shared/hashed_key.h"
#include "core/shared/kept_mappings.h"
#include "core/shared/reading_clock.h"
#include "features/habit_tracker/data/datasources/habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Maps the whole list, archived habits included, so that callers with and without archived habits
// share one kept mapping; the filter is applied to the result.
QList<Habit> toHabits(KeptMappings<HabitModel, Habit> &kept, const QList<HabitModel> &models, const ClockService &clock,
                      bool includeArchived)
{
    const QList<Habit> &all =
        kept.map(models, [&clock](const HabitModel &model) { return HabitMapper::toEntity(model, clock); });
    if (includeArchived)
        return all;
    QList<Habit> habits;
    habits.reserve(all.size());
    for (const Habit &habit : all) {
        if (!habit.isArchived())
            habits.append(habit);
    }
    return habits;
}

// Both bounds are inclusive, and a missing bound leaves that side open.
bool within(const DateTime &date, const std::optional<DateTime> &from, const std::optional<DateTime> &to)
{
    return (!from || !date.isBefore(*from)) && (!to || !date.isAfter(*to));
}

void sortByDate(QList<HabitCompletion> &completions)
{
    // Stable, so completions of the same instant keep the order the store gave them.
    std::stable_sort(completions.begin(), completions.end(),
                     [](const HabitCompletion &a, const HabitCompletion &b) { return a.date.isBefore(b.date); });
}

// The completions that pass `keep`, oldest first.
template <typename Keep>
QList<HabitCompletion> toCompletions(const QList<HabitCompletionModel> &models, const ClockService &clock, Keep keep)
{
    QList<HabitCompletion> completions;
    for (const HabitCompletionModel &model : models) {
        HabitCompletion completion = HabitMapper::completionToEntity(model, clock);
        // The test runs on the mapped completion, so a record without a readable date is judged by
        // the clock's time it was given.
        if (keep(completion))
            completions.append(std::move(completion));
    }
    sortByDate(completions);
    return completions;
}

DomainEventPtr changed(const QString &changeType, const QString &habitId, std::optional<DateTime> effectiveAt)
{
    return std::make_shared<const FeatureDataChangedEvent>(FeatureDataChangedEvent::Fields{
        .changeType = changeType, .entityId = habitId, .kind = FeatureDataKind::habit, .effectiveAt = effectiveAt});
}

DomainEventPtr goalEvent(GoalConnectionChangeType type, const QString &habitId, std::optional<QString> previousGoal,
                         std::optional<QString> currentGoal, std::optional<QString> previousMilestone,
                         std::optional<QString> currentMilestone)
{
    return std::make_shared<const GoalConnectionChangedEvent>(GoalConnectionChangedEvent::Fields{
        .itemType = GoalConnectionItemType::habit,
        .itemId = habitId,
        .changeType = type,
        .previousGoalId = std::move(previousGoal),
        .currentGoalId = std::move(currentGoal),
        .previousMilestoneId = std::move(previousMilestone),
        .currentMilestoneId = std::move(currentMilestone),
    });
}

// The dispatcher and the event are taken by value, so the coroutine frame holds both for as long
// as the dispatch is suspended.
QCoro::Task<void> publish(std::shared_ptr<EventDispatcher> dispatcher, DomainEventPtr event)
{
    co_await dispatcher->dispatch(std::move(event));
}

// Note the order: the current goal comes first, the previous one second.
GoalConnectionChangeType connectionChangeType(const std::optional<QString> &current,
                                              const std::optional<QString> &previous)
{
    if (!previous && current)
        return GoalConnectionChangeType::linked;
    if (previous && !current)
        return GoalConnectionChangeType::unlinked;
    // updateHabit() calls this when goal or milestone differ, so equal goals, two absent ones
    // included, mean that the milestone is what changed. Going from goal A to goal B reaches the
    // last line.
    if (previous == current)
        return GoalConnectionChangeType::milestoneChanged;
    return GoalConnectionChangeType::transferred;
}

// Where `value` goes among the sorted completions, as std::lower_bound (or, with `upper`,
// std::upper_bound) finds it, searched from the end in growing steps: a changed completion
// is mostly of the last days, so the search stays among the newest entries.
qsizetype boundFromEnd(const QList<HabitCompletion> &sorted, const HabitCompletion &value, bool upper)
{
    // True for entries that belong left of the place. With `upper`, entries that tie with the
    // value count as left of it too, so the place comes after them.
    const auto before = [&](const HabitCompletion &entry) {
        return upper ? !completionListedBefore(value, entry) : completionListedBefore(entry, value);
    };
    // Every entry from `high` on is not before the place.
    qsizetype high = sorted.size();
    qsizetype low = 0;
    // With 100 entries and the place at 97, the probes are 99, 97 and 93; the last one lies before
    // the place, so the final search covers just 94 to 96. If no probe does, `high` reaches 0 and
    // the place is the front.
    for (qsizetype step = 1; high > 0; step *= 2) {
        const qsizetype probe = std::max<qsizetype>(high - step, 0);
        if (before(sorted.at(probe))) {
            low = probe + 1;
            break;
        }
        high = probe;
    }
    return std::partition_point(sorted.cbegin() + low, sorted.cbegin() + high, before) - sorted.cbegin();
}

} // namespace

// The completions every watcher sees, kept sorted and changed per changed record.
struct HabitRepositoryImpl::KeptCompletions : std::enable_shared_from_this<KeptCompletions> {
    struct Watcher {
        CompletionsListener onData;
        ErrorListener onError;
        // Cleared on cancel or on a failed read, so that a delivery already going through its own
        // copy of the watchers passes over this one.
        bool active = true;
    };

    std::shared_ptr<HabitLocalDataSource> local;
    std::shared_ptr<ClockService> clock;
    // In date order; boundFromEnd() searches it by halves, so entries must be put in at the place
    // it returns.
    QList<HabitCompletion> sorted;
    // The date of each kept completion, by id.
    QHash<HashedKey, DateTime> dates;
    // Whether `sorted` and `dates` reflect the store. When false, apply() ignores changes and the
    // next deliver() reads everything again.
    bool valid = false;
    // The subscription that feeds apply(); watchCompletions() starts it and the last watcher to
    // cancel ends it.
    WatchHandle changes;
    std::vector<std::shared_ptr<Watcher>> watchers;

    void rebuild()
    {
        // Collected in locals and moved in at the end: if a record throws on the way, the members
        // stay as they were and `valid` stays false.
        QList<HabitCompletion> completions;
        QHash<HashedKey, DateTime> byId;
        const QList<HabitCompletionModel> &models = local->getCompletions();
        completions.reserve(models.size());
        byId.reserve(models.size());
        for (const HabitCompletionModel &model : models) {
            HabitCompletion completion = HabitMapper::completionToEntity(model, *clock);
            // Must come before the append, which moves the completion and its id away.
            byId.insert(HashedKey(completion.id), completion.date);
            completions.append(std::move(completion));
        }
        sortByDate(completions);
        sorted = std::move(completions);
        dates = std::move(byId);
        valid = true;
    }

    void removeKept(const QString &id)
    {
        // The list is ordered by date, not by id, so the remembered date is what makes a search by
        // halves possible for a removed record.
        const auto found = dates.constFind(HashedKey(id));
        if (found == dates.cend())
            return;
        HabitCompletion probe;
        probe.id = id;
        probe.date = *found;
        const qsizetype at = boundFromEnd(sorted, probe, false);
        // The search yields a place, not a match, so the id is compared before anything is
        // removed.
        if (at < sorted.size() && sorted.at(at).id == id)
            sorted.removeAt(at);
        dates.erase(found);
    }

    void apply(const ModelBoxChange<HabitCompletionModel> &change)
    {
        // Nothing needs to be applied: the rebuild in the next deliver() reads a store that
        // already contains this change.
        if (!valid)
            return;
        using Kind = ModelBoxChange<HabitCompletionModel>::Kind;
        if (change.kind == Kind::cleared) {
            valid = false;
            sorted = {};
            dates = {};
            return;
        }
        try {
            if (change.kind == Kind::removed) {
                // The kept entry of the key: its id is the key the record was stored under.
                removeKept(change.key);
                return;
            }
            HabitCompletion completion = HabitMapper::completionToEntity(*change.model, *clock);
            // One look-up finds the kept entry of an overwritten key and places a new one.
            const qsizetype before = dates.size();
            // Adds an empty date when the id is new, so an unchanged size means that the
            // completion was already kept. The reference stays good because `dates` isn't touched
            // again before the date is assigned.
            DateTime &date = dates[HashedKey(completion.id)];
            if (dates.size() == before) {
                HabitCompletion probe;
                probe.id = completion.id;
                probe.date = date;
                const qsizetype old = boundFromEnd(sorted, probe, false);
                if (old < sorted.size() && sorted.at(old).id == completion.id) {
                    // Neither before nor after means the same instant. The entry can then be
                    // replaced where it is, without shifting its neighbours.
                    if (!date.isBefore(completion.date) && !completion.date.isBefore(date)) {
                        // The same instant keeps its place.
                        date = completion.date;
                        sorted[old] = std::move(completion);
                        return;
                    }
                    // The old entry goes out before the new place is searched, so the index found
                    // below fits the list being inserted into.
                    sorted.removeAt(old);
                }
            }
            // Reached for new ids and for moved dates; a later change of this id looks up the old
            // place with this date.
            date = completion.date;
            sorted.insert(boundFromEnd(sorted, completion, true), std::move(completion));
        } catch (...) {
            // The list may be half changed, so it is given up. The deliver() that follows rebuilds
            // it, and an error that persists there reaches the watchers through onError.
            valid = false;
        }
    }

    // Sends the current list to `only`, or to all watchers when none is named. The first is used
    // for a new watcher, so the others don't get the same list again.
    void deliver(const std::shared_ptr<Watcher> &only = nullptr)
    {
        try {
            if (!valid)
                rebuild();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            // A failed read ends the watches it reaches.
            const auto reached = only ? std::vector<std::shared_ptr<Watcher>>{only} : watchers;
            // Goes over a copy because each watcher is erased from `watchers` inside the loop. The
            // watcher is inactive and off the list before onError runs, so whatever that callback
            // sets off no longer reaches it.
            for (const auto &watcher : reached) {
                watcher->active = false;
                std::erase(watchers, watcher);
                if (watcher->onError)
                    watcher->onError(failure);
            }
            return;
        }
        // A listener that saves gets the list as it was when the delivery began.
        const QList<HabitCompletion> snapshot = sorted;
        if (only || watchers.size() == 1) {
            // One listener, as mostly: held while it runs, no list of them.
            const std::shared_ptr<Watcher> watcher = only ? only : watchers.front();
            if (watcher->active && watcher->onData)
                watcher->onData(snapshot);
            return;
        }
        // The copy holds on to the watchers and keeps the loop sound when a listener cancels or
        // adds one. A cancelled watcher is skipped through `active`; an added one isn't in the
        // copy and got its list when it was registered.
        const std::vector<std::shared_ptr<Watcher>> reached = watchers;
        for (const auto &watcher : reached) {
            if (watcher->active && watcher->onData)
                watcher->onData(snapshot);
        }
    }
};

// Each habit as a completion save decoded it, with its record: while the store holds that very
// record (stored maps are shared, never copied), the next save takes the habit from here. A
// record whose habit depends on the clock is decoded each time.
struct HabitRepositoryImpl::DecodedHabits {
    struct Decoded {
        // Held next to the habit so that its identity can be compared with that of the record now
        // stored.
        ValueMap record;
        Habit habit;
    };
    QHash<QString, Decoded> byId;

    Habit of(const QString &id, const HabitModel &model, const ClockService &clock)
    {
        const ValueMap &record = model.map();
        const auto found = byId.constFind(id);
        // An empty record is excluded here and below, so identity is compared just between records
        // that have content.
        if (found != byId.cend() && !record.isEmpty() && found->record.identity() == record.identity())
            return found->habit;
        // Passes the time on and notes whether it was asked for. A record without "updatedAt", for
        // example, decodes to a different habit at each moment and must not be kept.
        const ReadingClock reading(clock);
        Habit habit = HabitMapper::toEntity(model, reading);
        // An older entry under the same id is dropped as well, since its record is no longer the
        // stored one.
        if (reading.wasRead() || record.isEmpty())
            byId.remove(id);
        else
            byId.insert(id, Decoded{record, habit});
        return habit;
    }
};

namespace {

// A day key (year * 10000 + month * 100 + day) as a day number.
qint64 dayNumber(int key)
{
    // 20240301 splits into 2024, 3 and 1. Day numbers are needed to tell neighbours: 20240229 and
    // 20240301 are one day apart, but their keys differ by 72.
    return civil::daysFromCivil(key / 10000, key / 100 % 100, key % 100);
}

} // namespace

// The run of met days that ends on each habit's newest met day, as a tick counted it. It holds
// while the stored completions change only by this repository's saves and deletions, which
// correct it; any other change (its stamp shows it) drops every run.
struct HabitRepositoryImpl::KeptRuns {
    struct Run {
        // The target the days were measured against; a run counted for another target says nothing
        // about this one.
        double target = 1.0;
        // The newest met day (a day number), and the number of met days in a row ending on it.
        qint64 newest = 0;
        // The run covers the days newest - length + 1 to newest, and the day just before it is not
        // met.
        int length = 0;
    };
    // The completions' stamp the runs hold at; 0 for none.
    quint64 stamp = 0;
    QHash<QString, Run> byHabit;

    // The run of `habitId` for `target` while the store stands at `now`.
    std::optional<Run> of(const QString &habitId, double target, quint64 now)
    {
        // A stamp of 0 can't vouch for anything, and a different one means the store changed
        // unseen. The runs go, and the new stamp is taken over so that a run counted next is
        // stored under it.
        if (now == 0 || now != stamp) {
            byHabit.clear();
            stamp = now;
            return std::nullopt;
        }
        const auto found = byHabit.constFind(habitId);
        if (found == byHabit.cend() || found->target != target)
            return std::nullopt;
        return *found;
    }

    // After a write made here: the runs held at `before` are kept for `after` when nothing
    // else changed the store in between, and the caller corrects the written habit's run.
    bool follow(quint64 before, quint64 after)
    {
        // With runs held at 8, a write that goes from 8 to 9 keeps them. If the stamp was already
        // 9 before the write, something else changed the store and they are dropped. The new stamp
        // is taken in both cases.
        const bool held = before != 0 && before == stamp && after != 0;
        if (!held)
            byHabit.clear();
        stamp = after;
        return held;
    }

    // `day` of the habit became met (it was not).
    void dayMet(const QString &habitId, int day)
    {
        const auto found = byHabit.find(habitId);
        if (found == byHabit.end())
            return;
        // Take a run of length 3 ending on day 100, so days 98 to 100. Day 101 extends it to 4,
        // and day 105 starts a new run of 1 because 101 is unmet. Day 97 may connect to earlier
        // days that aren't recorded here, so the run is forgotten. Day 96 leaves the gap at 97 and
        // changes nothing.
        Run &run = *found;
        const qint64 newest = run.newest;
        const qint64 met = dayNumber(day);
        if (met == newest + 1) {
            run.newest = met;
            ++run.length;
        } else if (met > newest + 1) {
            run.newest = met;
            run.length = 1;
        } else if (met >= newest - run.length) {
            // It may join the run to an earlier one (or the run was not what the store holds).
            byHabit.erase(found);
        }
    }

    // `day` of the habit is no longer met.
    void dayUnmet(const QString &habitId, int day)
    {
        const auto found = byHabit.find(habitId);
        if (found == byHabit.end())
            return;
        // With days 98 to 100 as the run, day 97 or earlier has no effect. Losing 100 leaves 98
        // and 99, newest 99 with length 2. Losing 98 leaves 99 and 100, which is 100 - 98 = 2.
        // Losing the sole day of a run, or a day newer than it, forgets the run.
        Run &run = *found;
        const qint64 newest = run.newest;
        const qint64 unmet = dayNumber(day);
        if (unmet <= newest - run.length)
            return;
        if (unmet > newest || (unmet == newest && run.length == 1)) {
            // The newest met day before it is not known here.
            byHabit.erase(found);
        } else if (unmet == newest) {
            run.newest = newest - 1;
            --run.length;
        } else {
            run.length = int(newest - unmet);
        }
    }
};

HabitRepositoryImpl::HabitRepositoryImpl(std::shared_ptr<HabitLocalDataSource> local,
                                         std::shared_ptr<HabitRemoteDataSource> remote,
                                         std::shared_ptr<EventDispatcher> dispatcher,
                                         std::shared_ptr<ClockService> clock)
    : _local(std::move(local)),
      _remote(std::move(remote)),
      _dispatcher(std::move(dispatcher)),
      _clock(std::move(clock)),
      _kept(std::make_shared<KeptCompletions>()),
      _keptHabits(std::make_shared<KeptMappings<HabitModel, Habit>>()),
      _decodedHabits(std::make_shared<DecodedHabits>()),
      _runs(std::make_shared<KeptRuns>())
{
    // Taken from the members, since the constructor's parameters have been moved from by now.
    _kept->local = _local;
    _kept->clock = _clock;
}

// Counts the days in a row that have a completion, back from the newest such day and not from
// today, whatever the completions' values are. Completions on the 5th, 4th, 4th and 2nd become 5,
// 4, 2 and give 2.
int HabitRepositoryImpl::currentStreak(const QList<HabitCompletion> &completions)
{
    if (completions.isEmpty())
        return 0;
    QList<HabitDay> days;
    days.reserve(completions.size());
    for (const HabitCompletion &completion : completions)
        days.append(completion.day());
    std::sort(days.begin(), days.end(), std::greater<>());
    // std::unique drops adjacent duplicates, which is why the sort comes first; a day left in
    // twice would end the streak early.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    int streak = 1;
    for (qsizetype i = 1; i < days.size(); ++i) {
        if (days.at(i) != days.at(i - 1).plusDays(-1))
            break;
        ++streak;
    }
    return streak;
}

QCoro::Task<QList<Habit>> HabitRepositoryImpl::getHabits(bool includeArchived)
{
    co_return toHabits(*_keptHabits, _local->getHabits(), *_clock, includeArchived);
}

WatchHandle HabitRepositoryImpl::watchHabits(bool includeArchived, HabitsListener onData, ErrorListener onError)
{
    // The listener holds the kept mappings and the clock by shared pointers and not `this`, so it
    // can still run after the repository is gone.
    return _local->watchHabits(
        [kept = _keptHabits, clock = _clock, includeArchived, onData = std::move(onData),
         onError](const QList<HabitModel> &models) {
            QList<Habit> habits;
            try {
                // The mapping alone is inside the try: a record that can't be built goes to
                // onError, while an exception from onData itself is not mistaken for a failed
                // read.
                habits = toHabits(*kept, models, *clock, includeArchived);
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            if (onData)
                onData(habits);
        },
        onError);
}

QCoro::Task<std::optional<Habit>> HabitRepositoryImpl::getHabitById(QString id)
{
    const std::optional<HabitModel> model = _local->getHabit(id);
    if (!model)
        co_return std::nullopt;
    co_return HabitMapper::toEntity(*model, *_clock);
}

QCoro::Task<Habit> HabitRepositoryImpl::createHabit(Habit habit)
{
    // Copied into the coroutine frame, and `this` isn't used after the first co_await, so the
    // remaining events still go out if the repository is destroyed in between.
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    if (_local->getHabit(habit.id()))
        throw ConflictException(u"این عادت قبلاً ساخته شده است."_s);
    // Stored before the first event, so a listener that reads the habit finds it. An existing id
    // has thrown by then, without a write or an event.
    _local->putHabit(HabitMapper::toModel(habit));
    DomainEventPtr created = changed(u"created"_s, habit.id(), habit.createdAt());
    co_await publish(dispatcher, std::move(created));
    if (habit.goalId()) {
        DomainEventPtr linked = goalEvent(GoalConnectionChangeType::linked, habit.id(), std::nullopt, habit.goalId(),
                                          std::nullopt, habit.milestoneId());
        co_await publish(dispatcher, std::move(linked));
    }
    co_return habit;
}

QCoro::Task<Habit> HabitRepositoryImpl::updateHabit(Habit habit)
{
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    const std::optional<HabitModel> stored = _local->getHabit(habit.id());
    if (!stored)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    // Decoded before the overwrite, as the old goal and milestone are compared further down. If
    // the stored record can't be built, this throws and the store is left alone.
    const Habit previous = HabitMapper::toEntity(*stored, *_clock);
    _local->putHabit(HabitMapper::toModel(habit));
    DomainEventPtr updated = changed(u"updated"_s, habit.id(), habit.updatedAt());
    co_await publish(dispatcher, std::move(updated));
    // With the link unchanged, the goal hears of an ordinary update, and a habit without a goal
    // sends nothing more. Any difference in goal or milestone is sent with both old and new ids.
    if (previous.goalId() == habit.goalId() && previous.milestoneId() == habit.milestoneId()) {
        if (habit.goalId()) {
            DomainEventPtr same = goalEvent(GoalConnectionChangeType::itemUpdated, habit.id(), std::nullopt,
                                            habit.goalId(), std::nullopt, habit.milestoneId());
            co_await publish(dispatcher, std::move(same));
        }
    } else {
        DomainEventPtr moved =
            goalEvent(connectionChangeType(habit.goalId(), previous.goalId()), habit.id(), previous.goalId(),
                      habit.goalId(), previous.milestoneId(), habit.milestoneId());
        co_await publish(dispatcher, std::move(moved));
    }
    co_return habit;
}

QCoro::Task<void> HabitRepositoryImpl::deleteHabit(QString id)
{
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    // An unknown id is no error here: its completions are still removed and "deleted" is still
    // published, just without an effective time.
    const std::optional<HabitModel> stored = _local->getHabit(id);
    const std::optional<Habit> previous =
        stored ? std::optional<Habit>(HabitMapper::toEntity(*stored, *_clock)) : std::nullopt;
    QStringList completionIds;
    for (const HabitCompletionModel &model : _local->getCompletionsOfHabit(id))
        completionIds.append(model.id());
    // The completions go before the habit, so the store at no point holds completions whose habit
    // this call has already removed.
    _local->deleteCompletions(completionIds);
    _local->deleteHabit(id);
    DomainEventPtr deleted =
        changed(u"deleted"_s, id, previous ? std::optional<DateTime>(previous->updatedAt()) : std::nullopt);
    co_await publish(dispatcher, std::move(deleted));
    if (previous && previous->goalId()) {
        DomainEventPtr unlinked = goalEvent(GoalConnectionChangeType::unlinked, id, previous->goalId(), std::nullopt,
                                            previous->milestoneId(), std::nullopt);
        co_await publish(dispatcher, std::move(unlinked));
    }
}

QCoro::Task<QList<HabitCompletion>> HabitRepositoryImpl::getCompletions(QString habitId, std::optional<DateTime> from,
                                                                        std::optional<DateTime> to)
{
    // The lambda refers to the coroutine's own parameters, which live in its frame until the
    // mapping is done.
    co_return toCompletions(_local->getCompletionsOfHabit(habitId), *_clock,
                            [&](const HabitCompletion &c) { return c.habitId == habitId && within(c.date, from, to); });
}

QCoro::Task<QList<HabitCompletion>> HabitRepositoryImpl::getAllCompletions(std::optional<DateTime> from,
                                                                           std::optional<DateTime> to)
{
    // Only what lies between the bounds is mapped.
    co_return toCompletions(_local->getCompletionsBetween(from, to), *_clock,
                            [&](const HabitCompletion &c) { return within(c.date, from, to); });
}

QCoro::Task<QList<HabitCompletion>> HabitRepositoryImpl::getCompletionsOnDay(QStringList habitIds, DateTime day)
{
    // The day asked for is the local one, as in the day index, so a UTC time is converted before
    // its date is taken.
    const DateTime local = day.isUtc() ? day.toLocal() : day;
    const DateTime start = DateTime::local(local.year(), local.month(), local.day());
    // Derived from the next midnight rather than from start plus 24 hours, because a day on which
    // the clocks change is shorter or longer. On the last day of a month it counts on
    // DateTime::local carrying day() + 1 over.
    const DateTime end = DateTime::local(local.year(), local.month(), local.day() + 1).subtract(Duration(1));
    const int dayKey = HabitDay::of(local).key();
    const QSet<QString> wanted(habitIds.cbegin(), habitIds.cend());
    QList<HabitCompletion> completions;
    // One slice of the day index: the day's records of every habit, the named ones mapped.
    for (const HabitCompletionModel &model : _local->getCompletionsOnDay(dayKey)) {
        // Tested on the model's ready habit id, so records of other habits aren't mapped at all.
        if (!wanted.contains(model.habitId()))
            continue;
        HabitCompletion completion = HabitMapper::completionToEntity(model, *_clock);
        if (wanted.contains(completion.habitId) && within(completion.date, start, end))
            completions.append(std::move(completion));
    }
    std::stable_sort(completions.begin(), completions.end(), completionListedBefore);
    co_return completions;
}

WatchHandle HabitRepositoryImpl::watchCompletions(CompletionsListener onData, ErrorListener onError)
{
    const std::shared_ptr<KeptCompletions> kept = _kept;
    // The first watcher opens the one subscription to the store; later ones share it and the kept
    // list.
    if (!kept->changes.isActive()) {
        kept->changes = _local->watchCompletionChanges(
            [weak = std::weak_ptr<KeptCompletions>(kept)](const ModelBoxChange<HabitCompletionModel> &change) {
                // A weak pointer, because the kept state owns this subscription: a shared one
                // would be a cycle that keeps both alive. The lock holds the state while the
                // listeners run, and the change is applied before anyone is told.
                const auto held = weak.lock();
                if (!held)
                    return;
                held->apply(change);
                held->deliver();
            });
    }
    auto watcher = std::make_shared<KeptCompletions::Watcher>(
        KeptCompletions::Watcher{std::move(onData), std::move(onError), true});
    kept->watchers.push_back(watcher);
    // Runs before the handle is returned, so the listener gets its first list, or its error,
    // during this very call.
    kept->deliver(watcher);
    return WatchHandle([weak = std::weak_ptr<KeptCompletions>(kept), watcher] {
        // Set first and regardless of whether the repository still exists: a delivery in progress
        // works on its own copy of the list and can be stopped only by this flag.
        watcher->active = false;
        if (const auto held = weak.lock()) {
            std::erase(held->watchers, watcher);
            if (held->watchers.empty()) {
                // Nobody watches: stop keeping the list.
                held->changes.cancel();
                // Without the subscription the list would go stale unnoticed, so the next watcher
                // has to start with a rebuild.
                held->valid = false;
                held->sorted = {};
                held->dates = {};
            }
        }
    });
}

QCoro::Task<HabitCompletion> HabitRepositoryImpl::saveCompletion(HabitCompletion completion)
{
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    // The look-up and the decoding come before any write, so a missing habit or an unreadable
    // habit record leaves the store unchanged.
    const std::optional<HabitModel> stored = _local->getHabit(completion.habitId);
    if (!stored)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    const Habit habit = _decodedHabits->of(completion.habitId, *stored, *_clock);

    // The day's other records give way to this one, in the same store write.
    const int dayKey = habitDayKeyOf(completion.date);
    bool wasComplete = false;
    QStringList replaced;
    // Looks at the day as it was before the write. A record with the same id counts toward
    // wasComplete but isn't listed for removal, since the write overwrites it.
    for (const HabitCompletionModel &c : _local->getCompletionsOfHabitOnDay(completion.habitId, dayKey)) {
        wasComplete = wasComplete || habit.isMetBy(HabitMapper::completionValue(c));
        if (c.id() != completion.id)
            replaced.append(c.id());
    }
    // A record of this id on another day leaves that day.
    const std::optional<HabitCompletionModel> earlier = _local->getCompletion(completion.id);
    // Read right before the write and compared right after it, so that follow() can tell this
    // change from any made elsewhere.
    const quint64 stampBefore = _local->completionsStamp();
    _local->replaceCompletions(replaced, HabitMapper::completionToModel(completion));
    const bool metNow = habit.isMetBy(completion.value);
    if (_runs->follow(stampBefore, _local->completionsStamp())) {
        const auto run = _runs->byHabit.constFind(habit.id());
        // The run is corrected in four cases. One counted for another target is dropped. A record
        // that came from another day or habit may alter two places, so both habits' runs are
        // dropped. Otherwise the run changes just when the day turns met or unmet: raising a value
        // from 3 to 5 with a target of 2 does nothing.
        if (run != _runs->byHabit.cend() && run->target != habit.targetValue()) {
            _runs->byHabit.remove(habit.id());
        } else if (earlier && (earlier->habitId() != habit.id() || earlier->dayKey() != dayKey)) {
            _runs->byHabit.remove(earlier->habitId());
            _runs->byHabit.remove(habit.id());
        } else if (metNow && !wasComplete) {
            _runs->dayMet(habit.id(), dayKey);
        } else if (!metNow && wasComplete) {
            _runs->dayUnmet(habit.id(), dayKey);
        }
    }

    DomainEventPtr saved = changed(u"completion_saved"_s, habit.id(), completion.date);
    co_await publish(dispatcher, std::move(saved));
    // Published when the day becomes met, not at each save, so editing a completion on a day
    // already met doesn't announce it again.
    if (metNow && !wasComplete) {
        // The run of met days that ends on the newest met day of the habit.
        const std::optional<KeptRuns::Run> kept =
            _runs->of(habit.id(), habit.targetValue(), _local->completionsStamp());
        // Listeners ran during the co_await above, so the run is asked for with the store's
        // present stamp. If it no longer holds, the days are counted anew, starting from 1 for the
        // newest.
        int streak = kept ? kept->length : 1;
        if (!kept) {
            QList<int> metDays;
            // Whether the store holds the day met, as it does unless a listener changed it.
            bool stored = false;
            _local->forEachCompletionOfHabit(completion.habitId, [&](const HabitCompletionModel &c) {
                const int day = c.dayKey();
                // Records without a date have the day key 0, which is no calendar day, and must
                // not enter the count.
                if (day == 0 || !habit.isMetBy(c.value()))
                    return;
                if (day == dayKey)
                    stored = true;
                else
                    metDays.append(day);
            });
            // Added once whether or not it was found, so the list has at least one day and first()
            // below is valid.
            metDays.append(dayKey);
            std::sort(metDays.begin(), metDays.end(), std::greater<>());
            metDays.erase(std::unique(metDays.begin(), metDays.end()), metDays.end());
            // The run ends on the newest met day, which need not be the one saved: with days 1, 2,
            // 4 and 5 met, saving day 3 gives 5.
            for (qsizetype i = 1; i < metDays.size(); ++i) {
                if (dayNumber(metDays.at(i - 1)) - 1 != dayNumber(metDays.at(i)))
                    break;
                ++streak;
            }
            // The run is kept for later saves when the store really has this day met. A listener
            // may have removed the record, and the count would then include a day that isn't
            // there.
            if (stored)
                _runs->byHabit.insert(habit.id(),
                                      KeptRuns::Run{habit.targetValue(), dayNumber(metDays.first()), streak});
        }
        DomainEventPtr completed = std::make_shared<const HabitCompletedEvent>(HabitCompletedEvent::Fields{
            .habitId = habit.id(),
            .completionId = completion.id,
            .completedForDate = completion.date,
            .level = completion.level,
            .streakAfterCompletion = streak,
        });
        co_await publish(dispatcher, std::move(completed));
    }
    if (habit.goalId()) {
        DomainEventPtr goal = goalEvent(GoalConnectionChangeType::completionChanged, habit.id(), std::nullopt,
                                        habit.goalId(), std::nullopt, habit.milestoneId());
        co_await publish(dispatcher, std::move(goal));
    }
    co_return completion;
}

QCoro::Task<void> HabitRepositoryImpl::deleteCompletion(QString id)
{
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    std::optional<HabitCompletion> found;
    // Read before the deletion, because the run correction and the event need the record's habit,
    // day and value, which can't be looked up afterwards.
    const std::optional<HabitCompletionModel> model = _local->getCompletion(id);
    if (model)
        found = HabitMapper::completionToEntity(*model, *_clock);
    const quint64 stampBefore = _local->completionsStamp();
    _local->deleteCompletion(id);
    // follow() stands first so that it runs even when no record was found; otherwise the stamp
    // would stay behind and the next write would drop every run.
    if (_runs->follow(stampBefore, _local->completionsStamp()) && model) {
        // The day stays met while another of its records meets the run's target.
        const auto run = _runs->byHabit.constFind(model->habitId());
        const int day = model->dayKey();
        // Measured against the run's own target, so the habit needn't be decoded. A value of 1
        // against a target of 2 didn't make the day met, and its removal leaves the run alone.
        if (run != _runs->byHabit.cend() && day != 0 && meetsTarget(model->value(), run->target)) {
            bool stillMet = false;
            // Asked after the deletion, so the deleted record is not among the ones that could
            // keep the day met.
            for (const HabitCompletionModel &other : _local->getCompletionsOfHabitOnDay(model->habitId(), day))
                stillMet = stillMet || meetsTarget(other.value(), run->target);
            if (!stillMet)
                _runs->dayUnmet(model->habitId(), day);
        }
    }
    // An id that wasn't stored ends here without any event.
    if (!found)
        co_return;
    DomainEventPtr deleted = changed(u"completion_deleted"_s, found->habitId, found->date);
    co_await publish(dispatcher, std::move(deleted));
    // Looked up after the listeners ran, so the goal event reflects the habit as it is now; if the
    // habit is gone, no goal is told.
    const std::optional<HabitModel> stored = _local->getHabit(found->habitId);
    if (!stored)
        co_return;
    const Habit habit = HabitMapper::toEntity(*stored, *_clock);
    if (habit.goalId()) {
        DomainEventPtr goal = goalEvent(GoalConnectionChangeType::completionChanged, habit.id(), std::nullopt,
                                        habit.goalId(), std::nullopt, habit.milestoneId());
        co_await publish(dispatcher, std::move(goal));
    }
}

} // namespace vevuvi
