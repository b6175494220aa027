/*
 * Turns habit events into coroutines over the use cases, the repository and the coordinators, and
 * emits what comes out as new states. Handlers may overlap at their waits, so they take state()
 * afresh after waiting and stop when the bloc has been closed. Changes go through run: it shows
 * saving, performs the action, replans reminders and alarms, reads the lists again and emits the
 * result with a message. Steps on a day's amount also queue up, since each one is computed from
 * the amount the previous one stored.
 */
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/events/event_bus.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/stack_trace.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/delete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kDayCompleteMessage = u"هدف این عادت برای این روز کامل شده است."_s;

// Joins several lambdas into one object with all their call operators, so std::visit picks the
// handler by the event's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The day's best record: the greatest value, the later one on a tie.
const HabitCompletion *bestOf(const QList<HabitCompletion> &completions)
{
    // The result points into the given list, which must outlive its use, and is null for an empty
    // list. Of 2, 5 and 5 it is the 5 created later; with equal creation times too, the one
    // further down the list.
    const HabitCompletion *best = nullptr;
    for (const HabitCompletion &c : completions) {
        if (!best || c.value > best->value || (c.value == best->value && !c.createdAt.isBefore(best->createdAt)))
            best = &c;
    }
    return best;
}

} // namespace

// Overlapping handlers keep a slow reload from holding up a change of date. What must run in order
// is put in line by inStepLane.
HabitBloc::HabitBloc(Dependencies dependencies) : Bloc(HabitState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    // A link changed elsewhere alters the goal a habit belongs to, so the lists are read again;
    // events about other kinds of item are passed over.
    _goalConnections =
        _d.eventBus->on<GoalConnectionChangedEvent>().listen([this](const GoalConnectionChangedEvent &event) {
            if (event.itemType() == GoalConnectionItemType::habit && !isClosed())
                add(HabitExternalRefreshRequested{});
        });
}

HabitBloc::~HabitBloc() = default;

void HabitBloc::onClose()
{
    // The listener holds a bare pointer to this object, so it has to end with the bloc.
    _goalConnections.cancel();
}

QString HabitBloc::formatProgress(double value)
{
    // Whole amounts lose their decimals: 3.0 is shown as 3. NaN and infinity fail the first test
    // and never reach the integer cast.
    if (std::isfinite(value) && std::floor(value) == value)
        return StringX::toPersianDigits(QString::number(qint64(value)));
    // Halves round away from zero: 2.25 becomes 22.5, then 23, and is shown as 2.3. A value that
    // rounds up to a whole one keeps its decimal: 2.96 gives 3.0.
    const double rounded = std::round(value * 10.0) / 10.0;
    return StringX::toPersianNumberText(QString::number(rounded, 'f', 1));
}

HabitDay HabitBloc::today() const
{
    // Read from the clock at each call, so a bloc left open past midnight moves on to the new day.
    return HabitDay::of(_d.clock->now());
}

QCoro::Task<> HabitBloc::onEvent(HabitEvent event)
{
    // All handlers return the same task type, as std::visit requires; that is why even the plain
    // change of date is a coroutine.
    auto handle = Overloaded{
        [this](HabitStarted &e) { return load(e.date); },
        [this](HabitExternalRefreshRequested &) { return externalRefresh(); },
        [this](HabitDateChanged &e) -> QCoro::Task<> {
            // Nothing is read from the store here. The chosen day also becomes the day of later
            // steps that carry no date.
            HabitState next = state();
            next.selectedDate = HabitDay::of(e.date).start();
            emitState(std::move(next));
            co_return;
        },
        [this](HabitCreateRequested &e) {
            std::optional<QString> requestId = e.requestId;
            // A shared cell through which create reports the new id to run, which cannot know it
            // beforehand and needs it to plan that habit alone.
            auto createdId = std::make_shared<QString>();
            return run([this, e, createdId] { return create(e, createdId); }, std::move(requestId), std::nullopt, false,
                       createdId);
        },
        [this](HabitUpdateRequested &e) {
            std::optional<QString> requestId = e.requestId;
            return run([this, e] { return update(e); }, std::move(requestId), e.habit.id());
        },
        [this](HabitDeleteRequested &e) {
            // The id is passed on although the habit will be gone by then, so both coordinators
            // still look at what they planned for it.
            return run(
                [this, id = e.habitId]() -> QCoro::Task<QString> {
                    const std::shared_ptr<DeleteHabit> deleteHabit = _d.deleteHabit;
                    co_await deleteHabit->call(id);
                    co_return u"عادت حذف شد."_s;
                },
                std::nullopt, e.habitId);
        },
        [this](HabitToggleRequested &e) { return inStepLane(std::move(e)); },
        [this](HabitCompleteRequested &e) {
            // Completing is a single step up in the same queue; without a date it applies to the
            // selected day, or to today if none is selected.
            return inStepLane(HabitToggleRequested{.habitId = e.habitId, .date = std::nullopt, .step = 1});
        },
        [this](HabitMinimumRequested &e) {
            // The final true says that only this habit's records change, which lets run read less
            // afterwards.
            return run([this, id = e.habitId] { return useMinimum(id); }, std::nullopt, e.habitId, true);
        },
        [this](HabitSelected &e) { return select(e.habitId); },
    };
    // The handlers and the event stay in this frame until the task ends; the lambda coroutine
    // above reads both its capture and its event by reference.
    co_await std::visit(handle, event);
}

QCoro::Task<HabitBloc::Lists> HabitBloc::readLists()
{
    const std::shared_ptr<GetHabits> getHabits = _d.getHabits;
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    Lists lists;
    lists.habits = co_await getHabits->call();
    // One read of the store, filtered to these habits: the completions from the midnight
    // 31 days before tomorrow's midnight up to it.
    const HabitDay day = today();
    // On the 31st of a month the window opens at the midnight that begins the 1st and closes at
    // the one that ends the 31st: 31 days, today included.
    const DateTime end = day.plusDays(1).start();
    const DateTime start = day.plusDays(-30).start();
    // The store's answer may hold records of habits outside the list, such as archived ones; the
    // set finds them without a search through the habits for each record.
    QSet<QString> ids;
    for (const Habit &habit : std::as_const(lists.habits))
        ids.insert(habit.id());
    const QList<HabitCompletion> all = co_await repository->getAllCompletions(start, end);
    for (const HabitCompletion &completion : all) {
        if (ids.contains(completion.habitId))
            lists.completions.append(completion);
    }
    // Notes the day the window was cut for, and only after both reads have succeeded.
    // readListsOfHabit depends on it.
    _listsDay = day;
    co_return lists;
}

QCoro::Task<HabitBloc::Lists> HabitBloc::readListsOfHabit(QString habitId)
{
    const HabitDay day = today();
    // The completions in the state can be reused only while their window is today's. Before the
    // first full read and after midnight everything is read.
    if (!_listsDay || *_listsDay != day) {
        QCoro::Task<Lists> reading = readLists();
        co_return co_await std::move(reading);
    }
    const std::shared_ptr<GetHabits> getHabits = _d.getHabits;
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    // The bounds must match those of readLists, or the merged list would mix two windows.
    const DateTime end = day.plusDays(1).start();
    const DateTime start = day.plusDays(-30).start();
    Lists lists;
    lists.habits = co_await getHabits->call();
    QCoro::Task<QList<HabitCompletion>> reading = repository->getCompletions(habitId, start, end);
    QList<HabitCompletion> ofHabit = co_await std::move(reading);
    // The habits as they are now: the completions of one gone meanwhile go with it.
    QSet<QString> ids;
    for (const Habit &habit : std::as_const(lists.habits))
        ids.insert(habit.id());
    // Taken from the state after the waits, so records emitted meanwhile are kept. This habit's
    // old records go out, since the fresh ones replace them.
    lists.completions = state().completions;
    lists.completions.removeIf(
        [&](const HabitCompletion &c) { return c.habitId == habitId || !ids.contains(c.habitId); });
    // Nothing to merge: the habit is no longer listed, or it has no record left in the window.
    if (!ids.contains(habitId) || ofHabit.isEmpty())
        co_return lists;
    // std::merge needs both sides in the same order. Only the fresh records are sorted here; the
    // held list is expected to be in that order already.
    std::stable_sort(ofHabit.begin(), ofHabit.end(), completionListedBefore);
    QList<HabitCompletion> merged;
    merged.reserve(lists.completions.size() + ofHabit.size());
    std::merge(lists.completions.cbegin(), lists.completions.cend(), ofHabit.cbegin(), ofHabit.cend(),
               std::back_inserter(merged), completionListedBefore);
    lists.completions = std::move(merged);
    co_return lists;
}

QCoro::Task<void> HabitBloc::reconcile(std::optional<QString> habitId)
{
    const std::shared_ptr<HabitReminderCoordinator> reminders = _d.reminders;
    const std::shared_ptr<HabitAlarmCoordinator> alarms = _d.alarms;
    // Without an id all habits are planned again. In both branches an exception from the reminders
    // goes to the caller before the alarms are reached.
    if (habitId) {
        co_await reminders->reconcileHabit(*habitId);
        co_await alarms->reconcileHabit(*habitId);
    } else {
        co_await reminders->reconcileAll();
        co_await alarms->reconcileAll();
    }
}

void HabitBloc::emitMessage(HabitState next, QString message)
{
    next.message = std::move(message);
    // The number rises by one, say from 7 to 8, so a repeated text still makes a different state.
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
}

void HabitBloc::emitFailure(std::exception_ptr error, std::optional<QString> requestId)
{
    // Starts from the current state, so the habits and completions already shown survive a
    // failure.
    HabitState next = state();
    next.status = HabitViewStatus::failure;
    next.failure = ErrorMapper::map(error, StackTrace::current());
    next.requestId = std::move(requestId);
    // A failure is a new message also when its text is the one shown last.
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
}

QCoro::Task<> HabitBloc::load(std::optional<DateTime> date)
{
    HabitState loading = state();
    loading.status = HabitViewStatus::loading;
    loading.failure.reset();
    loading.requestId.reset();
    emitState(std::move(loading));
    std::exception_ptr error;
    try {
        Lists lists = co_await readLists();
        if (isClosed())
            co_return;
        // Runs before the ready state goes out, so an error in planning fails the load even though
        // the lists were read.
        co_await reconcile();
        if (isClosed())
            co_return;
        // Other handlers may have emitted during the waits; building on the earlier loading copy
        // would undo their changes.
        HabitState ready = state();
        ready.status = HabitViewStatus::ready;
        ready.habits = std::move(lists.habits);
        ready.completions = std::move(lists.completions);
        // A load sets the selected day anew, to the given date or today; externalRefresh leaves it
        // alone.
        ready.selectedDate = (date ? HabitDay::of(*date) : today()).start();
        ready.failure.reset();
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed())
        emitFailure(error, std::nullopt);
}

QCoro::Task<> HabitBloc::externalRefresh()
{
    std::exception_ptr error;
    try {
        // A quiet reload: no loading status is shown, and the lists in the state stay until the
        // new ones are complete.
        Lists lists = co_await readLists();
        if (isClosed())
            co_return;
        co_await reconcile();
        if (isClosed())
            co_return;
        HabitState next = state();
        next.habits = std::move(lists.habits);
        next.completions = std::move(lists.completions);
        next.failure.reset();
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed()) {
        // Not emitFailure, which would switch the status: a failed refresh reports its error and
        // leaves the view as it was.
        HabitState next = state();
        next.failure = ErrorMapper::map(error, StackTrace::current());
        next.messageNumber = state().messageNumber + 1;
        emitState(std::move(next));
    }
}

QCoro::Task<> HabitBloc::run(Action action, std::optional<QString> requestId, std::optional<QString> habitId,
                             bool completionsOnly, std::shared_ptr<QString> createdId)
{
    HabitState saving = state();
    saving.status = HabitViewStatus::saving;
    saving.failure.reset();
    saving.message.reset();
    saving.requestId = requestId;
    emitState(std::move(saving));
    std::exception_ptr error;
    try {
        // The action is a parameter and so lives in this frame; a lambda coroutine that reads its
        // captures after a wait still finds them.
        const QString message = co_await action();
        if (isClosed())
            co_return;
        // Applies to a create: its id is known only now, and with it the planning stays limited to
        // the new habit.
        if (!habitId && createdId && !createdId->isEmpty())
            habitId = *createdId;
        // Has to follow the action, so that the coordinators find the change already stored.
        co_await reconcile(habitId);
        if (isClosed())
            co_return;
        Lists lists;
        if (completionsOnly && habitId) {
            QCoro::Task<Lists> reading = readListsOfHabit(*habitId);
            lists = co_await std::move(reading);
        } else {
            lists = co_await readLists();
        }
        if (isClosed())
            co_return;
        HabitState ready = state();
        ready.status = HabitViewStatus::ready;
        ready.habits = std::move(lists.habits);
        ready.completions = std::move(lists.completions);
        ready.failure.reset();
        // The request id goes out with success and failure alike, so the sender can recognise the
        // answer to its own request.
        ready.requestId = requestId;
        emitMessage(std::move(ready), message);
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed())
        emitFailure(error, requestId);
}

QCoro::Task<QString> HabitBloc::create(HabitCreateRequested event, std::shared_ptr<QString> createdId)
{
    // With the services copied here, the create and its undo can finish without touching this
    // object after the first wait.
    const std::shared_ptr<CreateHabit> createHabit = _d.createHabit;
    const std::shared_ptr<DeleteHabit> deleteHabit = _d.deleteHabit;
    const std::shared_ptr<LinkHabitToGoal> link = _d.linkHabitToGoal;
    const std::shared_ptr<HabitAlarmCoordinator> alarms = _d.alarms;
    const std::optional<QString> goalId = normalizedHabitId(event.input.goalId);
    CreateHabitInput input = event.input;
    // The habit is stored without a link, which the link use case adds once the habit has an id.
    // Without a goal the input goes through unchanged, so CreateHabit still refuses a lone
    // milestone.
    if (goalId) {
        input.goalId.reset();
        input.milestoneId.reset();
    }
    const Habit habit = co_await createHabit->call(std::move(input));
    if (goalId) {
        // The error is carried out of the handler because co_await is not allowed inside a catch
        // block, and the undo needs it.
        std::exception_ptr linkError;
        try {
            const std::optional<QString> milestoneId = normalizedHabitId(event.input.milestoneId);
            co_await link->call(*goalId, habit.id(), milestoneId);
        } catch (...) {
            linkError = std::current_exception();
        }
        if (linkError) {
            // Takes the new habit back, so trying again does not leave a second one. If the delete
            // throws as well, its error is the one reported.
            co_await deleteHabit->call(habit.id());
            std::rethrow_exception(linkError);
        }
    }
    // Needs the stored habit's id. The cell for run is filled only after this has succeeded.
    co_await alarms->upsert(habit.id(), habit.title(), event.alarm);
    *createdId = habit.id();
    co_return u"عادت ساخته شد."_s;
}

QCoro::Task<QString> HabitBloc::update(HabitUpdateRequested event)
{
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    const std::shared_ptr<UpdateHabit> updateHabit = _d.updateHabit;
    const std::shared_ptr<LinkHabitToGoal> link = _d.linkHabitToGoal;
    const std::shared_ptr<UnlinkHabitFromGoal> unlink = _d.unlinkHabitFromGoal;
    const std::shared_ptr<HabitAlarmCoordinator> alarms = _d.alarms;
    const Habit edited = event.habit;
    const std::optional<Habit> stored = co_await repository->getHabitById(edited.id());
    // With no stored habit there is no old link to compare, so the edit goes to UpdateHabit as it
    // is and the link and alarm steps are left out.
    if (!stored) {
        co_await updateHabit->call(edited);
        co_return u"عادت ذخیره شد."_s;
    }
    const std::optional<QString> newGoal = normalizedHabitId(edited.goalId());
    // A milestone counts only together with a goal: clearing the goal clears it as well.
    const std::optional<QString> newMilestone = newGoal ? normalizedHabitId(edited.milestoneId()) : std::nullopt;
    const std::optional<QString> oldGoal = normalizedHabitId(stored->goalId());
    const std::optional<QString> oldMilestone = normalizedHabitId(stored->milestoneId());
    // The other fields are saved under the link the store already has. A changed link is left to
    // the calls further down, which then find the old one still in place.
    HabitPatch keepLink;
    keepLink.goalId = oldGoal;
    keepLink.milestoneId = oldMilestone;
    Habit withOldLink = edited.copyWith(keepLink);
    const Habit saved = co_await updateHabit->call(std::move(withOldLink));
    co_await alarms->upsert(saved.id(), saved.title(), event.alarm);
    // Both sides are normalized, so ids that differ only in outer blanks cause no new link.
    if (newGoal == oldGoal && newMilestone == oldMilestone)
        co_return u"عادت ذخیره شد."_s;
    // Moving from goal A to goal B, or changing just the milestone, is a single link call; unlink
    // is for a goal that was removed.
    if (newGoal)
        co_await link->call(*newGoal, saved.id(), newMilestone);
    else if (oldGoal)
        co_await unlink->call(*oldGoal, saved.id());
    co_return u"عادت ذخیره شد."_s;
}

QCoro::Task<QString> HabitBloc::useMinimum(QString habitId)
{
    const std::shared_ptr<UseMinimumHabitVersion> useMinimum = _d.useMinimumVersion;
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    const HabitCompletion record = co_await useMinimum->call(habitId);
    const std::optional<Habit> habit = co_await repository->getHabitById(habitId);
    // Measured against the full target, as the record may be an older one: with a target of 10 and
    // a minimum of 2, a fresh record of 2 gets the minimum's message, an existing 10 the message
    // for a completed day.
    if (habit && habit->isMetBy(record.value))
        co_return kDayCompleteMessage;
    co_return u"نسخهٔ حداقلی ثبت شد."_s;
}

QCoro::Task<> HabitBloc::inStepLane(HabitToggleRequested event)
{
    // Leaves a new open future at the tail and takes the one that stood there, so steps A, B and C
    // run one after another. Without the queue two quick taps could both read 2 and both store 3
    // instead of 3 and then 4. No wait may come between this line and the next.
    const std::optional<SharedFuture<void>> previous = std::exchange(_stepTail, SharedFuture<void>());
    const SharedFuture<void> mine = *_stepTail;
    if (previous)
        co_await *previous;
    try {
        // Asked after the wait, as the bloc may have been closed while the step stood in line.
        if (!isClosed())
            co_await toggle(std::move(event));
    } catch (...) {
        // A failed step has to complete its future too, or the steps behind it would wait forever.
        SharedFuture<void>(mine).complete();
        throw;
    }
    SharedFuture<void>(mine).complete();
}

QCoro::Task<> HabitBloc::toggle(HabitToggleRequested event)
{
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    const std::shared_ptr<CompleteHabit> completeHabit = _d.completeHabit;
    // The event's date comes first, then the selected day, then today. It is fixed before the
    // reads, so a change of date during them does not move the step to another day.
    const HabitDay day =
        event.date ? HabitDay::of(*event.date) : (state().selectedDate ? HabitDay::of(*state().selectedDate) : today());
    std::optional<Habit> habit;
    QList<HabitCompletion> ofDay;
    std::exception_ptr error;
    try {
        habit = co_await repository->getHabitById(event.habitId);
        if (habit) {
            const QStringList ids{event.habitId};
            QCoro::Task<QList<HabitCompletion>> reading = repository->getCompletionsOnDay(ids, day.start());
            ofDay = co_await std::move(reading);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        emitFailure(error, std::nullopt);
        co_return;
    }
    if (!habit)
        co_return;
    const HabitCompletion *bestRecord = bestOf(ofDay);
    // Copied, so the action below holds the record itself and not a pointer into a list of this
    // frame.
    const std::optional<HabitCompletion> best = bestRecord ? std::optional<HabitCompletion>(*bestRecord) : std::nullopt;
    const double current = best ? best->value : 0.0;
    const double target = habit->targetValue();
    double next = HabitDailyProgress::applyDelta(event.step, current, target);
    // A step up never lowers a day stored above its target.
    if (event.step > 0 && next < current)
        next = current;
    // The tolerance absorbs rounding in doubles: 0.1 + 0.2 against 0.3 counts as unchanged. A step
    // without effect stores nothing and shows no saving status; it gives a message only when the
    // day has met its target.
    if (std::abs(next - current) < 1e-9) {
        if (habit->isMetBy(current)) {
            HabitState notice = state();
            notice.failure.reset();
            emitMessage(std::move(notice), kDayCompleteMessage);
        }
        co_return;
    }
    QString message;
    // Reaching the target takes precedence: with a target of 10, going from 9 to 10 reports the
    // completed day, going from 7 to 8 reports 8 of 10.
    if (!habit->isMetBy(current) && habit->isMetBy(next))
        message = kDayCompleteMessage;
    else if (event.step < 1)
        message = u"یک ثبت از عادت کم شد."_s;
    else
        message = formatProgress(next) + u" از "_s + formatProgress(target) + u' ' + habit->unit() + u" ثبت شد."_s;
    const QString habitId = habit->id();
    // Named first: g++ 12 destroys a lambda built inside a co_await expression twice.
    Action step = [repository, completeHabit, habitId, day, best, ofDay, next, message]() -> QCoro::Task<QString> {
        // Only a day without a record goes through CompleteHabit. It is given the chosen day's
        // start, as the record would otherwise be dated now.
        if (next > 0.0 && !best) {
            const CompleteHabit::Options options{.level = HabitCompletionLevel::standard, .value = next};
            co_await completeHabit->call(habitId, day.start(), options);
        } else if (next > 0.0) {
            // The copy keeps the record's id, note and creation time, so the save concerns the
            // same record; a minimum record becomes a standard one.
            HabitCompletion updated = *best;
            updated.date = day.start();
            updated.level = HabitCompletionLevel::standard;
            updated.value = next;
            co_await repository->saveCompletion(std::move(updated));
        } else {
            // All of the day's records have to go: if only the best of 5 and 2 were deleted, the 2
            // would come back as the day's amount.
            for (const HabitCompletion &c : ofDay)
                co_await repository->deleteCompletion(c.id);
        }
        co_return message;
    };
    // Awaited inside the queue, so the next step starts only when this one is stored and the lists
    // are read again.
    co_await run(std::move(step), std::nullopt, habitId, true);
}

QCoro::Task<> HabitBloc::select(QString habitId)
{
    const std::shared_ptr<HabitRepository> repository = _d.repository;
    const std::shared_ptr<StreakCalculator> streaks = _d.streakCalculator;
    std::exception_ptr error;
    try {
        const std::optional<Habit> habit = co_await repository->getHabitById(habitId);
        if (isClosed() || !habit)
            co_return;
        // Called without dates, unlike the reads for the lists, because a streak can reach further
        // back than the 31 days held there.
        QList<HabitCompletion> completions = co_await repository->getCompletions(habitId);
        if (isClosed())
            co_return;
        HabitState next = state();
        // Has to come before the records are moved into the state. Streak, habit and records go
        // out together, so a view never sees them from different habits.
        next.streak = streaks->calculate(completions, habit->schedule(), habit->targetValue());
        next.selectedHabit = habit;
        next.selectedHabitCompletions = std::move(completions);
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed())
        emitFailure(error, std::nullopt);
}

} // namespace vevuvi
