/*
 * Loads what a couple shares, sends their changes and publishes the result as one state object. A
 * load runs six requests side by side and takes over their results only when none has failed. The
 * public change methods differ only in the repository call and notice they hand to mutate, which
 * sends the call, reloads and then emits the notice or error. A live refresh, once started, feeds
 * silent loads into the same path. Since the cubit may be closed or destroyed during an await, the
 * code checks for that before it touches state again.
 */
#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An error counts as a revision conflict only if its code equals this text exactly.
const QString revisionConflictCode = u"shared_revision_conflict"_s;

QString conflictText()
{
    return u"این مورد همزمان تغییر کرده بود. نسخه تازه را آوردیم؛ تغییرت را دوباره بررسی کن."_s;
}

QString unsteadyLinkText()
{
    return u"اتصال پایدار نبود. چیزی تکراری ساخته نمی‌شود؛ با برگشت اینترنت دوباره تلاش کن."_s;
}

QString fallbackText()
{
    return u"اتصال فضای مشترک تازه نشد. دوباره تلاش کن."_s;
}

} // namespace

// Only stores its collaborators and gives the base class the two general error texts. Nothing is
// loaded here, and _liveRefresh stays null until startAutoRefresh is called.
PartnerSharedLifeCubit::PartnerSharedLifeCubit(std::shared_ptr<PartnerSharedLifeRepository> repository,
                                               std::shared_ptr<PartnerInvalidationSource> invalidations,
                                               std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers)
    : PartnerFeatureCubit(fallbackText(), unsteadyLinkText()),
      _repository(std::move(repository)),
      _invalidations(std::move(invalidations)),
      _clock(std::move(clock)),
      _timers(std::move(timers))
{
}

// Defined here rather than in the header because the header only forward-declares
// PartnerLiveRefresh, and destroying the unique_ptr needs the complete type.
PartnerSharedLifeCubit::~PartnerSharedLifeCubit() = default;

void PartnerSharedLifeCubit::onClose()
{
    // The pointer is null if startAutoRefresh was never called.
    if (_liveRefresh)
        _liveRefresh->stop();
}

// For a time in January 2025 the fields are month 0 and month 3, which give 1 December 2024 and 1
// March 2025. The second bound is the first moment after the following month.
std::pair<DateTime, DateTime> PartnerSharedLifeCubit::eventRange(const DateTime &now)
{
    // The month must be read in local time: near midnight at a month's end, the UTC month can be a
    // different one and would shift the whole range.
    const DateTime local = now.toLocal();
    // Month fields roll over into the neighbouring years.
    return {DateTime::local(local.year(), local.month() - 1, 1), DateTime::local(local.year(), local.month() + 2, 1)};
}

// Rethrows the stored exception to find out its type. The pointer must hold an exception, since
// rethrowing a null one is undefined; the callers here pass it only after a failure.
bool PartnerSharedLifeCubit::isRevisionConflict(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &app) {
        // On a reference to a polymorphic object typeid gives the dynamic type, so only these two
        // exact classes match. A class derived from either of them does not count, even with the
        // same code.
        const std::type_info &type = typeid(app);
        return (type == typeid(NetworkException) || type == typeid(ConflictException))
               && app.code() == revisionConflictCode;
    } catch (...) {
    }
    return false;
}

// The conflict is tested first, so its own text wins over the general mapping. Being static, this
// still works after the cubit is gone, which mutate relies on.
QString PartnerSharedLifeCubit::messageOf(const std::exception_ptr &error)
{
    if (isRevisionConflict(error))
        return conflictText();
    return partnerErrorMessageOf(error, fallbackText(), unsteadyLinkText());
}

// Static, with the guarded pointer passed by value, so a refresh that fires after the cubit was
// destroyed finds null and ends. A refresh that meets a busy cubit is dropped here, not queued.
QCoro::Task<void> PartnerSharedLifeCubit::refreshUnlessBusy(QPointer<PartnerSharedLifeCubit> self)
{
    if (!self || self->isClosed() || self->busy())
        co_return;
    QCoro::Task<void> loading = self->load(true);
    co_await std::move(loading);
}

void PartnerSharedLifeCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        // The callback captures a QPointer instead of this: it neither keeps the cubit alive nor
        // leaves a dangling pointer behind.
        const QPointer<PartnerSharedLifeCubit> self(this);
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations,
            QSet<QString>{u"connection"_s, u"shared_tasks"_s, u"shared_calendar"_s, u"shared_goals"_s,
                          u"shared_habits"_s, u"shared_statuses"_s, u"shared_reactions"_s},
            std::move(refresh), _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

// With silent set, no loading state is emitted, and a failure stays hidden if ready data is
// already there. A call made during another load does not wait for that load's result;
// reloadAfterChange therefore waits first.
QCoro::Task<void> PartnerSharedLifeCubit::load(bool silent)
{
    if (_loadRunning || isClosed())
        co_return;
    // Holds the cubit for the length of the coroutine if a shared_ptr owns it. If none does, the
    // lock gives null, and the QPointer below is what reveals its destruction.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<QObject> self(this);
    RunningLoad running(this);
    if (!silent) {
        // Starting from a copy of the state keeps the lists loaded earlier visible while the new
        // ones are on their way.
        PartnerSharedLifeState loading = state();
        loading.status = PartnerSharedLifeStatus::loading;
        loading.errorMessage.reset();
        emitState(std::move(loading));
    }
    // The clock is read once, so the event range and the day's plan refer to the same moment even
    // if midnight passes during the load.
    const DateTime now = _clock->now();
    const auto [from, to] = eventRange(now);
    // The local copy keeps the repository alive for the requests even if the cubit goes away
    // first.
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    std::optional<QList<PartnerSharedTask>> tasks;
    std::optional<QList<PartnerSharedEvent>> events;
    // The outer optional tells whether the request has answered, the inner one whether the answer
    // contains a plan. A day without a plan is thus a success, not a missing result.
    std::optional<std::optional<PartnerSharedToday>> today;
    std::optional<QList<PartnerSharedGoal>> goals;
    std::optional<QList<PartnerSharedHabit>> habits;
    std::optional<QList<PartnerSharedStatus>> statuses;
    std::exception_ptr first;
    // The six tasks are created before the first await, so they overlap and the load takes about
    // as long as the slowest one.
    QCoro::Task<void> tasksDone = collectPartnerResult(repo->getTasks(), &tasks, &first);
    QCoro::Task<void> eventsDone = collectPartnerResult(repo->getEvents(from, to), &events, &first);
    QCoro::Task<void> todayDone = collectPartnerResult(repo->getToday(now), &today, &first);
    QCoro::Task<void> goalsDone = collectPartnerResult(repo->getGoals(), &goals, &first);
    QCoro::Task<void> habitsDone = collectPartnerResult(repo->getHabits(), &habits, &first);
    QCoro::Task<void> statusesDone = collectPartnerResult(repo->getStatuses(), &statuses, &first);
    // Each task holds pointers to locals of this coroutine, so all six must be awaited before it
    // may return, even when one has failed early. The order of the awaits does not affect the
    // result.
    co_await std::move(tasksDone);
    co_await std::move(eventsDone);
    co_await std::move(todayDone);
    co_await std::move(goalsDone);
    co_await std::move(habitsDone);
    co_await std::move(statusesDone);
    // The self test must come first: isClosed is a member call and must not run on a destroyed
    // cubit.
    if (!self || isClosed())
        co_return;
    // The dereferences below rely on collectPartnerResult filling either the result or the error.
    // One failed request discards the other five results, so the state never mixes new lists with
    // old ones.
    if (!first) {
        // The state is read again here, because it may have changed while the requests ran.
        PartnerSharedLifeState next = state();
        next.status = PartnerSharedLifeStatus::ready;
        next.tasks = std::move(*tasks);
        next.events = std::move(*events);
        next.today = std::move(*today);
        next.goals = std::move(*goals);
        next.habits = std::move(*habits);
        next.statuses = std::move(*statuses);
        next.errorMessage.reset();
        emitState(std::move(next));
        co_return;
    }
    // A background refresh that fails leaves ready data on show without an error. In another
    // status, such as initial or failure, even a silent load goes on to report its error.
    if (silent && state().status == PartnerSharedLifeStatus::ready)
        co_return;
    // Only status and message change; the lists from the last good load remain.
    PartnerSharedLifeState failed = state();
    failed.status = PartnerSharedLifeStatus::failure;
    failed.errorMessage = messageOf(first);
    emitState(std::move(failed));
}

// Waiting comes first because load returns at once while another one runs, and the reload would
// then be lost. The reload is not silent, so its own failure becomes visible.
QCoro::Task<void> PartnerSharedLifeCubit::reloadAfterChange()
{
    // A silent load still running may predate the change: wait for it, then load once more.
    QCoro::Task<bool> waiting = waitForLoads();
    if (!co_await std::move(waiting))
        co_return;
    QCoro::Task<void> reload = load(false);
    co_await std::move(reload);
}

// Runs one change from start to finish. A call made while the cubit is busy or closed gets a
// default outcome; the action is not called and the state stays as it was.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::mutate(QString notice, Action action)
{
    if (busy() || isClosed())
        co_return PartnerChangeOutcome{};
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<QObject> self(this);
    PartnerSharedLifeState saving = state();
    saving.status = PartnerSharedLifeStatus::saving;
    saving.errorMessage.reset();
    emitState(std::move(saving));
    // The exception is kept and dealt with after the handler, since C++ does not allow co_await
    // inside a catch block and the conflict path has to await a reload.
    std::exception_ptr failure;
    try {
        // The call is made inside the try, so an exception at its start is caught as well as one
        // from the await. The action is a by-value parameter and lives in this coroutine's frame;
        // the lambda coroutine reads its captures from it and needs it until it ends.
        QCoro::Task<void> call = action();
        co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    // The change may have reached the server although the cubit is gone, so the caller still
    // learns how it ended. No state is emitted.
    if (!self || isClosed())
        co_return PartnerChangeOutcome{.ran = true,
                                       .error = failure ? std::optional<QString>(messageOf(failure)) : std::nullopt};
    if (!failure) {
        // The reload precedes the notice, so the notice appears together with the fresh lists.
        QCoro::Task<void> reload = reloadAfterChange();
        co_await std::move(reload);
        if (self && !isClosed()) {
            // Takes the status the reload left behind. If the reload failed, the notice is still
            // set beside that failure, because the change itself went through.
            PartnerSharedLifeState done = state();
            done.noticeMessage = notice;
            emitState(std::move(done));
        }
        // The outcome speaks of the change alone; a failed reload is not reported as its error.
        co_return PartnerChangeOutcome{.ran = true};
    }
    const QString message = messageOf(failure);
    if (isRevisionConflict(failure)) {
        // The reload must run before the message is set, because load clears errorMessage both
        // when it starts and when it succeeds. Set earlier, the conflict text would vanish.
        QCoro::Task<void> reload = reloadAfterChange();
        co_await std::move(reload);
        if (self && !isClosed()) {
            PartnerSharedLifeState next = state();
            next.errorMessage = message;
            emitState(std::move(next));
        }
    } else {
        PartnerSharedLifeState next = state();
        // Leaves saving without a reload, as the lists were not touched. Staying in saving would
        // keep isBusy true.
        next.status = PartnerSharedLifeStatus::ready;
        next.errorMessage = message;
        emitState(std::move(next));
    }
    co_return PartnerChangeOutcome{.ran = true, .error = message};
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::createTask(PartnerSharedTaskAssignment assignment,
                                                                     QString description,
                                                                     std::optional<DateTime> scheduledAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    // The lambda captures the repository and copies of the arguments, not this, so the running
    // call does not depend on the cubit. The other change methods follow the same pattern.
    Action action = [repo, assignment, description, scheduledAt, title]() -> QCoro::Task<void> {
        // What the repository returns is not used; the new task enters the state through the
        // reload in mutate.
        auto call = repo->createTask(assignment, description, scheduledAt, title);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"کار مشترک اضافه شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// The task goes along as the caller holds it, including its revision, while the edited values
// travel beside it. If the server answers with a revision conflict, mutate reloads the lists.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::updateTask(PartnerSharedTask task,
                                                                     PartnerSharedTaskAssignment assignment,
                                                                     QString description,
                                                                     std::optional<DateTime> scheduledAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, task, assignment, description, scheduledAt, title]() -> QCoro::Task<void> {
        auto call = repo->updateTask(task, assignment, description, scheduledAt, title);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"کار مشترک به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// The task is not taken out of the state here; it disappears from the list when the reload brings
// one without it.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::deleteTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, task]() -> QCoro::Task<void> {
        auto call = repo->deleteTask(task);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"کار مشترک حذف شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::acceptTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, task]() -> QCoro::Task<void> {
        auto call = repo->acceptTask(task);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"این کار را پذیرفتی."_s, std::move(action));
    co_return co_await std::move(running);
}

// The answer is not written into the local task; assignmentStatus changes only with the reloaded
// list.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::declineTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, task]() -> QCoro::Task<void> {
        auto call = repo->declineTask(task);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"واگذاری رد شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// Neither completedByMe nor status is set locally. For a task done together, the reloaded record
// tells whether the partner's share is still open.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::completeTask(PartnerSharedTask task)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, task]() -> QCoro::Task<void> {
        auto call = repo->completeTask(task);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"انجام کار ثبت شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// Here endsAt comes before startsAt, and title is last. Both pairs share a type, so swapped
// arguments would compile without a warning.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::createEvent(QString description, DateTime endsAt,
                                                                      bool isAllDay, std::optional<QString> location,
                                                                      DateTime startsAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, description, endsAt, isAllDay, location, startsAt, title]() -> QCoro::Task<void> {
        // The repository takes another order, title first and start before end; the arguments are
        // rearranged here.
        auto call = repo->createEvent(title, description, startsAt, endsAt, isAllDay, location);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"برنامه مشترک اضافه شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::updateEvent(PartnerSharedEvent event, QString description,
                                                                      DateTime endsAt, bool isAllDay,
                                                                      std::optional<QString> location,
                                                                      DateTime startsAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, event, description, endsAt, isAllDay, location, startsAt, title]() -> QCoro::Task<void> {
        // The same reordering as in createEvent, with the event being edited in front.
        auto call = repo->updateEvent(event, title, description, startsAt, endsAt, isAllDay, location);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running =
        mutate(u"برنامه مشترک به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::deleteEvent(PartnerSharedEvent event)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, event]() -> QCoro::Task<void> {
        auto call = repo->deleteEvent(event);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"برنامه مشترک حذف شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::createGoal(QString description, std::optional<DateTime> dueAt,
                                                                     QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, description, dueAt, title]() -> QCoro::Task<void> {
        // Title moves ahead of description here; both are strings, so the compiler would not
        // notice a mix-up.
        auto call = repo->createGoal(title, description, dueAt);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"هدف مشترک اضافه شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::updateGoal(PartnerSharedGoal goal, QString description,
                                                                     std::optional<DateTime> dueAt, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, goal, description, dueAt, title]() -> QCoro::Task<void> {
        auto call = repo->updateGoal(goal, title, description, dueAt);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"هدف مشترک به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// The number is passed on as given. snappedGoalProgress in the text helpers yields matching
// values, from 0 to 100 in steps of five.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::setGoalProgress(PartnerSharedGoal goal, int progress)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, goal, progress]() -> QCoro::Task<void> {
        auto call = repo->setGoalProgress(goal, progress);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"پیشرفت هدف ثبت شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::deleteGoal(PartnerSharedGoal goal)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, goal]() -> QCoro::Task<void> {
        auto call = repo->deleteGoal(goal);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"هدف مشترک حذف شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::createHabit(QList<int> daysOfWeek, QString description,
                                                                      PartnerSharedHabitMode mode, QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, daysOfWeek, description, mode, title]() -> QCoro::Task<void> {
        // The days move from first to last place. The text helpers number them from 1 for Monday
        // to 7 for Sunday.
        auto call = repo->createHabit(title, description, mode, daysOfWeek);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"عادت مشترک اضافه شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::updateHabit(PartnerSharedHabit habit, QList<int> daysOfWeek,
                                                                      QString description, PartnerSharedHabitMode mode,
                                                                      QString title)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, habit, daysOfWeek, description, mode, title]() -> QCoro::Task<void> {
        auto call = repo->updateHabit(habit, title, description, mode, daysOfWeek);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"عادت مشترک به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::deleteHabit(PartnerSharedHabit habit)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, habit]() -> QCoro::Task<void> {
        auto call = repo->deleteHabit(habit);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"عادت مشترک حذف شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::toggleHabitToday(PartnerSharedHabit habit)
{
    // Read when asked, before the change decides whether to run.
    const DateTime now = _clock->now();
    // The target value is worked out from the habit passed in, not from the current state. If its
    // own check-in is true, completed becomes false. Sending a fixed value rather than a request
    // to flip means that a repeated call asks for the same result.
    const bool completed = !habit.completionFor(now).me;
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    // The captured time is the one the target was computed for, so the request names that same day
    // even if midnight passes before it is sent.
    Action action = [repo, habit, now, completed]() -> QCoro::Task<void> {
        auto call = repo->setHabitDayCompletion(habit, now, completed);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"ثبت امروز به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::setStatus(int durationMinutes, PartnerSharedStatusKind kind,
                                                                    QString note)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, durationMinutes, kind, note]() -> QCoro::Task<void> {
        auto call = repo->setStatus(durationMinutes, kind, note);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"وضعیت دستی به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::clearStatus(PartnerSharedStatus status)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, status]() -> QCoro::Task<void> {
        auto call = repo->clearStatus(status);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"وضعیت پاک شد."_s, std::move(action));
    co_return co_await std::move(running);
}

// The caller says whether the reaction should be on or off; nothing is toggled here, and the
// outcome shows after the reload.
QCoro::Task<PartnerChangeOutcome> PartnerSharedLifeCubit::setReaction(bool active, PartnerSharedReaction reaction,
                                                                      QString targetId)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _repository;
    Action action = [repo, active, reaction, targetId]() -> QCoro::Task<void> {
        auto call = repo->setReaction(active, reaction, targetId);
        co_await std::move(call);
    };
    QCoro::Task<PartnerChangeOutcome> running = mutate(u"واکنش به‌روز شد."_s, std::move(action));
    co_return co_await std::move(running);
}

} // namespace vevuvi
