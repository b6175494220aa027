/*
 * Takes a workout from its start, copy or recovery through to completion or discard, keeping state
 * and store in step. One session is open at a time: starting, copying and editing are refused
 * while another is active or waits for a recovery decision. Changes pass through persistActive,
 * which stores a running workout before showing it; delayed saves use a one-shot timer. When a
 * completed workout is edited, persistActive changes the state alone and complete() stores the
 * result. The _finishing flag spans completion and deletion, and keeps a second one, or the save
 * on closing, from cutting in.
 */
#include "features/fitness/presentation/fitness_workout_bloc.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/usecases/delete_workout_session.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_workout_session.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Sorts its own copy, so the caller's list keeps its order. The sort is stable: sessions with
// equal start times stay in the order they came in.
QList<WorkoutSession> newestFirst(QList<WorkoutSession> sessions)
{
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const WorkoutSession &a, const WorkoutSession &b) { return a.startedAt.isAfter(b.startedAt); });
    return sessions;
}

// The stored session first, then every other one, newest start first.
QList<WorkoutSession> withSession(const QList<WorkoutSession> &sessions, const WorkoutSession &session)
{
    // Leaving out the same id below replaces the older copy instead of adding a second one. Being
    // first matters only among equal start times: after the sort, a session started on Monday
    // still comes behind one started on Tuesday.
    QList<WorkoutSession> list{session};
    for (const WorkoutSession &s : sessions) {
        if (s.id != session.id)
            list.append(s);
    }
    return newestFirst(std::move(list));
}

// Gives nothing both for an unknown id and for a session that is not completed, so callers need a
// single test. The result is a copy, independent of the list.
std::optional<WorkoutSession> completedById(const QList<WorkoutSession> &sessions, const QString &id)
{
    for (const WorkoutSession &s : sessions) {
        if (s.id == id)
            return s.status == WorkoutSessionStatus::completed ? std::optional(s) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Keeps the order of the list, so the result is the newest sessions only as long as sessions is
// sorted newest first, as newestFirst and withSession leave it.
QList<WorkoutSession> FitnessWorkoutState::recentCompletedSessions() const
{
    QList<WorkoutSession> result;
    for (const WorkoutSession &s : sessions) {
        if (s.status != WorkoutSessionStatus::completed)
            continue;
        result.append(s);
        // Only completed sessions count towards the limit: if the first of ten is in progress and
        // the rest are completed, the second to the ninth are returned.
        if (result.size() == 8)
            break;
    }
    return result;
}

// Looks the routine up by id on every call. A session without a source gives nothing, and so does
// one whose routine is not among those loaded.
std::optional<Routine> FitnessWorkoutState::activeSourceRoutine() const
{
    if (!activeSession || !activeSession->sourceRoutineId)
        return std::nullopt;
    for (const Routine &r : routines) {
        if (r.id == *activeSession->sourceRoutineId)
            return r;
    }
    return std::nullopt;
}

std::optional<RoutineExerciseTemplate>
FitnessWorkoutState::routineTemplateForExercise(const WorkoutExercise &exercise) const
{
    const std::optional<Routine> routine = activeSourceRoutine();
    if (!routine)
        return std::nullopt;
    for (const RoutineExerciseTemplate &t : routine->exercises) {
        // The position must match as well as the exercise, since a routine can hold the same
        // exercise twice: at positions 0 and 3 each has its own template. An exercise whose
        // orderIndex differs from the template's finds no match.
        if (t.exerciseId == exercise.exerciseId && t.orderIndex == exercise.orderIndex)
            return t;
    }
    return std::nullopt;
}

// The pointer leads into previousByExercise of this very state, so it must not be kept beyond the
// state's life or a change to that list. Null means there is no earlier performance.
const PreviousExercisePerformance *FitnessWorkoutState::previousFor(const QString &exerciseId) const
{
    for (const auto &[id, performance] : previousByExercise) {
        if (id == exerciseId)
            return &performance;
    }
    return nullptr;
}

FitnessWorkoutBloc::FitnessWorkoutBloc(Dependencies dependencies)
    : Bloc(FitnessWorkoutState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

FitnessWorkoutBloc::~FitnessWorkoutBloc() = default;

QString FitnessWorkoutBloc::newId() const
{
    return _d.uuid->generateSortable();
}

DateTime FitnessWorkoutBloc::now() const
{
    return _d.clock->now();
}

QCoro::Task<> FitnessWorkoutBloc::onEvent(Event event)
{
    // The inner lambda is itself a coroutine and holds e by reference. The lambda and event both
    // last until this co_await ends, so the payloads stay valid across the handlers' own awaits;
    // started without being awaited, it would be left with dangling references.
    co_await std::visit(
        [this](auto &e) -> QCoro::Task<> {
            using E = std::decay_t<decltype(e)>;
            // The chain has no final else: an event type without a branch here still compiles and
            // is silently ignored, so a new event needs its branch added by hand.
            if constexpr (std::is_same_v<E, FitnessWorkoutStarted>)
                co_await started(e.userKey);
            else if constexpr (std::is_same_v<E, FitnessWorkoutRecoveryContinueRequested>)
                recoveryContinue();
            else if constexpr (std::is_same_v<E, FitnessWorkoutRecoveryDiscardRequested>)
                co_await recoveryDiscard();
            else if constexpr (std::is_same_v<E, FitnessWorkoutFreeStarted>)
                co_await freeStarted(e.title);
            else if constexpr (std::is_same_v<E, FitnessWorkoutEditRequested>)
                editRequested(e.sessionId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutCopyRequested>)
                co_await copyRequested(e.sessionId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutExerciseAddRequested>)
                co_await addExercise(e.exerciseId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutCustomExerciseCreateRequested>)
                co_await createCustomExercise(e);
            else if constexpr (std::is_same_v<E, FitnessWorkoutExerciseRemoveRequested>)
                co_await removeExercise(e.workoutExerciseId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutExerciseMoveRequested>)
                co_await moveExercise(e.workoutExerciseId, e.offset);
            else if constexpr (std::is_same_v<E, FitnessWorkoutSetAddRequested>)
                co_await addSet(e.workoutExerciseId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutSetRemoveRequested>)
                co_await removeSet(e.workoutExerciseId, e.setId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutSetUpdated>)
                updateSet(e.workoutExerciseId, e.set);
            else if constexpr (std::is_same_v<E, FitnessWorkoutSetCompletionToggled>)
                co_await toggleSetCompletion(e.workoutExerciseId, e.setId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutPreviousValuesApplyRequested>)
                co_await applyPreviousValues(e.workoutExerciseId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutExerciseNoteChanged>)
                co_await changeExerciseNote(e.workoutExerciseId, e.note);
            else if constexpr (std::is_same_v<E, FitnessWorkoutSupersetWithNextToggled>)
                co_await toggleSupersetWithNext(e.workoutExerciseId);
            else if constexpr (std::is_same_v<E, FitnessWorkoutExerciseRestChanged>)
                co_await changeExerciseRest(e.workoutExerciseId, e.restSeconds);
            else if constexpr (std::is_same_v<E, FitnessWorkoutDisplayOptionsChanged>)
                co_await changeDisplayOptions(e);
            else if constexpr (std::is_same_v<E, FitnessWorkoutTitleChanged>)
                co_await changeTitle(e.title);
            else if constexpr (std::is_same_v<E, FitnessWorkoutRestSkipped>)
                restSkipped();
            else if constexpr (std::is_same_v<E, FitnessWorkoutRestAdjusted>)
                restAdjusted(e.seconds);
            else if constexpr (std::is_same_v<E, FitnessWorkoutRestTick>)
                restTick();
            else if constexpr (std::is_same_v<E, FitnessWorkoutCompleteRequested>)
                co_await complete();
            else if constexpr (std::is_same_v<E, FitnessWorkoutDiscardRequested>)
                co_await discard();
            else if constexpr (std::is_same_v<E, FitnessWorkoutCompletionConsumed>) {
                FitnessWorkoutState next = state();
                next.completionSummary.reset();
                emitState(std::move(next));
            } else if constexpr (std::is_same_v<E, FitnessWorkoutMessageConsumed>) {
                FitnessWorkoutState next = state();
                next.message.reset();
                next.errorMessage.reset();
                emitState(std::move(next));
            }
        },
        event);
}

void FitnessWorkoutBloc::onClose()
{
    // The timers stop first. A pending autosave can go, because the save below writes the active
    // session as it stands now.
    stopRestTicker();
    cancelAutosave();
    const FitnessWorkoutState &s = state();
    // An edited workout is not written, so edits that were never completed are dropped and the
    // stored session stays as it was. While _finishing is set, a save here could put the
    // in-progress copy over the completed one or bring back a deleted one.
    if (!s.activeSession || s.editingOriginal || _finishing)
        return;
    // The store answers at once, so the last save is done before the machine is gone.
    spawnBestEffort(_d.saveWorkoutSession->call(*s.activeSession));
}

// Shows an error text and leaves the status alone, for problems that do not interrupt the workout.
// The token lets the same text be announced twice.
void FitnessWorkoutBloc::notice(const QString &text)
{
    FitnessWorkoutState next = state();
    next.errorMessage = text;
    next.message.reset();
    ++next.messageToken;
    emitState(std::move(next));
}

// Unlike notice, this also moves the status to failure. The active session stays in the state, so
// the user's work is not lost with it.
void FitnessWorkoutBloc::failure(const QString &text)
{
    FitnessWorkoutState next = state();
    next.status = FitnessWorkoutStatus::failure;
    next.errorMessage = text;
    next.message.reset();
    ++next.messageToken;
    emitState(std::move(next));
}

// Changes the caller's draft and emits nothing, so the reset appears in the same emission as the
// other changes. It does not stop the ticker; complete() and discard() call stopRestTicker for
// that.
void FitnessWorkoutBloc::clearRest(FitnessWorkoutState &state)
{
    state.restEndsAt.reset();
    state.restRemaining = Duration{0};
    state.restTotal = Duration{0};
}

// Callers pass the id of the open or recoverable session, so that it does not serve as its own
// reference. After completion no session is open, and no id is passed.
PreviousPerformances FitnessWorkoutBloc::previousExcluding(const QList<WorkoutSession> &sessions,
                                                           const std::optional<QString> &excludeId) const
{
    return _analyzer.previousByExercise(sessions, excludeId);
}

// At most one of active and recovery is set: an unfinished session either opens straight away or
// waits for the user's answer. With no unfinished session both stay empty.
FitnessWorkoutBloc::RecoveryDecision FitnessWorkoutBloc::decideRecovery(const QList<WorkoutSession> &sessions) const
{
    RecoveryDecision decision;
    const std::optional<WorkoutSession> candidate = _recovery.mostRecentInProgress(sessions);
    if (candidate && _recovery.requiresConfirmation(*candidate, now()))
        decision.recovery = candidate;
    else
        decision.active = candidate;
    decision.previous =
        previousExcluding(sessions, candidate ? std::optional<QString>(candidate->id) : std::optional<QString>());
    return decision;
}

// Does nothing when no save is pending, so callers need no test of their own.
void FitnessWorkoutBloc::cancelAutosave()
{
    if (_autosave)
        _autosave->cancel();
    _autosave.reset();
}

QCoro::Task<> FitnessWorkoutBloc::persistActive(WorkoutSession session, std::optional<QString> message, bool quiet)
{
    // A pending autosave holds an older copy of the session. Fired after this save, it would write
    // the old values back.
    cancelAutosave();
    // Shared by both paths below. Without a message the earlier text is cleared and the token
    // stays; with one the token rises by 1.
    auto shown = [&message](FitnessWorkoutState &next) {
        next.status = FitnessWorkoutStatus::ready;
        next.errorMessage.reset();
        next.message = message;
        if (message)
            ++next.messageToken;
    };
    // Edits to a completed workout stay in memory, so discard() can drop them without having to
    // restore anything in the store.
    if (state().editingOriginal) {
        FitnessWorkoutState next = state();
        next.activeSession = session;
        shown(next);
        emitState(std::move(next));
        co_return;
    }
    // A quiet save skips the saving status, so the only state it emits on success is the finished
    // one.
    if (!quiet) {
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::saving;
        emitState(std::move(next));
    }
    try {
        // The new session enters the state only after the store has taken it. If the save throws,
        // the state keeps the active session it had before.
        co_await _d.saveWorkoutSession->call(session);
        if (isClosed())
            co_return;
        // Ends a run of failed autosaves, so that the next failure is reported again.
        _autosaveFailing = false;
        FitnessWorkoutState next = state();
        next.sessions = withSession(next.sessions, session);
        next.previousByExercise = previousExcluding(next.sessions, session.id);
        next.activeSession = session;
        shown(next);
        emitState(std::move(next));
    } catch (...) {
        failure(u"تغییرات تمرین ذخیره نشد."_s);
    }
}

// Swaps the exercise list in a copy of the active session and stamps the time of change; storing
// and showing are left to persistActive. Without an active session it does nothing.
QCoro::Task<> FitnessWorkoutBloc::storeExercises(QList<WorkoutExercise> exercises, std::optional<QString> message,
                                                 bool quiet)
{
    if (!state().activeSession)
        co_return;
    WorkoutSession session = *state().activeSession;
    session.exercises = std::move(exercises);
    session.updatedAt = now();
    co_await persistActive(std::move(session), std::move(message), quiet);
}

void FitnessWorkoutBloc::scheduleActiveSave(WorkoutSession session)
{
    cancelAutosave();
    // Each call restarts the delay, so three changes within autosaveDelay lead to one save,
    // holding the last of them. The timer writes the session captured here, not the state at the
    // time it fires.
    _autosave = _d.timers->startOneShot(autosaveDelay, [this, session = std::move(session)] {
        if (isClosed())
            return;
        spawnReported(saveQuietly(session));
    });
}

QCoro::Task<> FitnessWorkoutBloc::saveQuietly(WorkoutSession session)
{
    // The timer starts this coroutine without awaiting it, so no caller keeps the object alive;
    // the locked pointer does so until the save ends. It is empty if no shared pointer owns the
    // object.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    try {
        co_await _d.saveWorkoutSession->call(std::move(session));
        _autosaveFailing = false;
    } catch (...) {
        // Only the first failure in a run is reported: fail, fail, success, fail gives two
        // notices, not three.
        if (isClosed() || _autosaveFailing)
            co_return;
        _autosaveFailing = true;
        notice(u"تغییرات تمرین ذخیره نشد."_s);
    }
}

// Loads everything the workout screen needs and publishes it in one emission, so the state never
// shows exercises from one load beside sessions from another. If any step throws, none of the
// results are shown.
QCoro::Task<> FitnessWorkoutBloc::started(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty()) {
        failure(u"شناسه حساب برای تمرین در دسترس نیست."_s);
        co_return;
    }
    {
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::loading;
        next.userId = userId;
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        // The default exercises are ensured before the list is read, so that the list fetched
        // below already includes them.
        co_await _d.ensureDefaultExercises->call(userId);
        const FitnessSettings settings = co_await _d.ensureFitnessSettings->call(userId);
        const QList<Exercise> exercises = co_await _d.getExercises->call(userId);
        const QList<WorkoutSession> sessions = newestFirst(co_await _d.getWorkoutSessions->call(userId));
        const QList<Routine> routines = co_await _d.getRoutines->call(userId);
        if (isClosed())
            co_return;
        RecoveryDecision decision = decideRecovery(sessions);
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::ready;
        next.exercises = exercises;
        next.sessions = sessions;
        next.routines = routines;
        next.settings = settings;
        next.activeSession = std::move(decision.active);
        next.recoverySession = std::move(decision.recovery);
        next.previousByExercise = std::move(decision.previous);
        // The active session now comes from the recovery decision, so an edit begun earlier no
        // longer applies.
        next.editingOriginal.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        failure(u"اطلاعات تمرین بارگذاری نشد."_s);
    }
}

// The session came from the store, so it is only moved from recovery to active and nothing is
// written. With a session already active the request is ignored, since only one can be open.
void FitnessWorkoutBloc::recoveryContinue()
{
    const FitnessWorkoutState &s = state();
    if (!s.recoverySession || s.activeSession)
        return;
    FitnessWorkoutState next = s;
    next.status = FitnessWorkoutStatus::ready;
    next.activeSession = s.recoverySession;
    next.recoverySession.reset();
    next.previousByExercise = previousExcluding(s.sessions, s.recoverySession->id);
    next.message = u"تمرین نیمه‌کاره بازیابی شد."_s;
    ++next.messageToken;
    next.errorMessage.reset();
    emitState(std::move(next));
}

QCoro::Task<> FitnessWorkoutBloc::recoveryDiscard()
{
    if (!state().recoverySession || state().userId.isEmpty() || _finishing)
        co_return;
    const QString userId = state().userId;
    const QString sessionId = state().recoverySession->id;
    // Set before the first await and cleared on both success and failure. Left set, it would block
    // every later completion or discard and the save on closing.
    _finishing = true;
    {
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::saving;
        emitState(std::move(next));
    }
    try {
        co_await _d.deleteWorkoutSession->call(userId, sessionId);
        const QList<WorkoutSession> sessions = newestFirst(co_await _d.getWorkoutSessions->call(userId));
        _finishing = false;
        if (isClosed())
            co_return;
        // The decision is made again over the remaining sessions: with two unfinished ones,
        // deleting the first can open the second or offer it for recovery in turn.
        RecoveryDecision decision = decideRecovery(sessions);
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::ready;
        next.sessions = sessions;
        next.activeSession = std::move(decision.active);
        next.recoverySession = std::move(decision.recovery);
        next.previousByExercise = std::move(decision.previous);
        next.message = u"تمرین نیمه‌کاره حذف شد."_s;
        ++next.messageToken;
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        _finishing = false;
        failure(u"تمرین نیمه‌کاره حذف نشد."_s);
    }
}

QCoro::Task<> FitnessWorkoutBloc::freeStarted(QString title)
{
    const FitnessWorkoutState &s = state();
    if (s.userId.isEmpty() || s.activeSession || s.recoverySession)
        co_return;
    title = title.trimmed();
    if (title.isEmpty())
        title = u"تمرین آزاد"_s;
    // The clock is read once, so the start, creation and update times of the new session are
    // exactly equal.
    const DateTime at = now();
    WorkoutSession session;
    session.id = newId();
    session.userId = s.userId;
    session.title = title;
    session.startedAt = at;
    session.createdAt = at;
    session.updatedAt = at;
    session.status = WorkoutSessionStatus::inProgress;
    session.origin = WorkoutSessionOrigin::freeWorkout;
    // The workout becomes active only once this save succeeds; if it fails, the user sees the
    // error and no session is open.
    co_await persistActive(std::move(session), u"تمرین شروع شد."_s);
}

void FitnessWorkoutBloc::editRequested(const QString &sessionId)
{
    const FitnessWorkoutState &s = state();
    if (s.activeSession || s.recoverySession)
        return;
    const std::optional<WorkoutSession> found = completedById(s.sessions, sessionId);
    if (!found)
        return;
    FitnessWorkoutState next = s;
    next.activeSession = found;
    // Both fields begin as the same copy. From here activeSession takes the changes, while
    // editingOriginal marks edit mode and keeps the original start and end times for complete().
    next.editingOriginal = found;
    next.previousByExercise = previousExcluding(s.sessions, found->id);
    next.message.reset();
    next.errorMessage.reset();
    emitState(std::move(next));
}

QCoro::Task<> FitnessWorkoutBloc::copyRequested(QString sessionId)
{
    const FitnessWorkoutState &s = state();
    if (s.userId.isEmpty() || s.activeSession || s.recoverySession)
        co_return;
    const std::optional<WorkoutSession> source = completedById(s.sessions, sessionId);
    if (!source)
        co_return;
    // Maps each superset group of the source to one new id. If two exercises share group A, the
    // first creates a new id and the second finds it, so they stay paired without being tied to
    // the source's group.
    QHash<QString, QString> groups;
    QList<WorkoutExercise> exercises;
    for (qsizetype j = 0; j < source->exercises.size(); ++j) {
        const WorkoutExercise &from = source->exercises[j];
        WorkoutExercise copy;
        copy.id = newId();
        copy.exerciseId = from.exerciseId;
        copy.exerciseNameSnapshot = from.exerciseNameSnapshot;
        copy.measurementTypeSnapshot = from.measurementTypeSnapshot;
        copy.restSeconds = from.restSeconds;
        copy.note = from.note;
        // Numbered by place in the list, not copied: source indexes 0, 2 and 5 become 0, 1 and 2.
        copy.orderIndex = int(j);
        if (from.supersetGroupId) {
            auto it = groups.find(*from.supersetGroupId);
            if (it == groups.end())
                it = groups.insert(*from.supersetGroupId, newId());
            copy.supersetGroupId = *it;
        }
        for (qsizetype k = 0; k < from.sets.size(); ++k) {
            // Only the type and position of a set are carried over. The other fields keep the
            // defaults of WorkoutSet, and the old figures serve as reference through
            // previousByExercise.
            WorkoutSet set;
            set.id = newId();
            set.orderIndex = int(k);
            set.type = from.sets[k].type;
            copy.sets.append(set);
        }
        exercises.append(std::move(copy));
    }
    const DateTime at = now();
    WorkoutSession session;
    session.id = newId();
    session.userId = s.userId;
    session.title = source->title;
    session.startedAt = at;
    session.createdAt = at;
    session.updatedAt = at;
    session.status = WorkoutSessionStatus::inProgress;
    session.origin = WorkoutSessionOrigin::copiedPrevious;
    session.exercises = std::move(exercises);
    co_await persistActive(
        std::move(session),
        u"ساختار جلسه قبلی کپی شد؛ مقادیر قبلی فقط به‌عنوان مرجع نمایش داده می‌شوند."_s);
}

QCoro::Task<> FitnessWorkoutBloc::complete()
{
    if (!state().activeSession || _finishing)
        co_return;
    const WorkoutSession active = *state().activeSession;
    // A workout without a completed set is not stored as completed. The notice leaves the session
    // open, so the user can fill in a set and try again.
    if (active.exercises.isEmpty() || active.completedSetCount() == 0) {
        notice(u"برای پایان تمرین، حداقل یک ست را ثبت و تکمیل کن."_s);
        co_return;
    }
    const std::optional<WorkoutSession> original = state().editingOriginal;
    const DateTime at = now();
    WorkoutSession finished = active;
    // An edited workout keeps its original start and end, so correcting it a week later changes
    // neither its duration nor its place in the history. Only updatedAt moves.
    if (original) {
        finished.startedAt = original->startedAt;
        finished.endedAt = original->endedAt;
    } else {
        finished.endedAt = at;
    }
    finished.status = WorkoutSessionStatus::completed;
    finished.updatedAt = at;

    _finishing = true;
    // An autosave still pending would write the in-progress copy over the completed one after the
    // save below.
    cancelAutosave();
    {
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::saving;
        emitState(std::move(next));
    }
    try {
        const QString userId = state().userId;
        co_await _d.saveWorkoutSession->call(finished);
        // The rest timer stops only after the save has succeeded. If the save throws, the workout
        // stays active with its rest still running.
        stopRestTicker();
        const QList<WorkoutSession> sessions = newestFirst(co_await _d.getWorkoutSessions->call(userId));
        _finishing = false;
        if (isClosed())
            co_return;
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::ready;
        next.sessions = sessions;
        next.previousByExercise = previousExcluding(sessions, std::nullopt);
        next.activeSession.reset();
        next.editingOriginal.reset();
        clearRest(next);
        if (original) {
            next.completionSummary.reset();
            next.message = u"تغییرات جلسه ذخیره شد."_s;
        } else {
            FitnessWorkoutCompletionSummary summary;
            summary.session = finished;
            // endedAt is set whenever there is no original, so it can be read here without a test.
            // A start at 18:00 and an end at 18:45 give 45 minutes.
            summary.duration = *finished.endedAt - finished.startedAt;
            summary.exerciseCount = int(finished.exercises.size());
            summary.completedSetCount = finished.completedSetCount();
            summary.volumeKg = _metrics.completedVolumeKg(finished);
            next.completionSummary = std::move(summary);
            next.message = u"تمرین ذخیره شد."_s;
        }
        ++next.messageToken;
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        _finishing = false;
        failure(u"تمرین ذخیره نشد."_s);
    }
}

QCoro::Task<> FitnessWorkoutBloc::discard()
{
    if (!state().activeSession || _finishing)
        co_return;
    // The store still holds the original, so leaving edit mode means forgetting the changed copy;
    // deleting here would remove the completed workout itself.
    if (state().editingOriginal) {
        cancelAutosave();
        stopRestTicker();
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::ready;
        next.activeSession.reset();
        next.editingOriginal.reset();
        clearRest(next);
        next.message = u"ویرایش لغو شد."_s;
        ++next.messageToken;
        emitState(std::move(next));
        co_return;
    }
    const QString userId = state().userId;
    const QString sessionId = state().activeSession->id;
    // From here until the list has been read again, closing the machine does not save the session,
    // which would otherwise return to the store after its deletion.
    _finishing = true;
    cancelAutosave();
    {
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::saving;
        emitState(std::move(next));
    }
    try {
        co_await _d.deleteWorkoutSession->call(userId, sessionId);
        stopRestTicker();
        const QList<WorkoutSession> sessions = newestFirst(co_await _d.getWorkoutSessions->call(userId));
        _finishing = false;
        if (isClosed())
            co_return;
        FitnessWorkoutState next = state();
        next.status = FitnessWorkoutStatus::ready;
        next.sessions = sessions;
        next.activeSession.reset();
        next.editingOriginal.reset();
        clearRest(next);
        next.message = u"تمرین نیمه‌کاره حذف شد."_s;
        ++next.messageToken;
        emitState(std::move(next));
    } catch (...) {
        // The flag is released before the error is shown. When the delete throws, the session is
        // still active, and the discard can be requested again.
        _finishing = false;
        failure(u"تمرین حذف نشد."_s);
    }
}

} // namespace vevuvi
