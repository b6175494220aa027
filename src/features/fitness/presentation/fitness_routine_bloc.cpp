/*
 * Turns routine editor events into new states, by way of one dispatcher that hands each event to a
 * handler. Edits work on a copy of the current state: they change its single draft through
 * changeDraft, which stamps it, stores it and emits it. Loading, saving, deleting, undoing and
 * starting a workout are coroutines that wait for the use cases, then read the state afresh, since
 * other events may have changed it meanwhile. The saving status keeps save, delete and start from
 * overlapping. Problems reach the screen as a notice, which leaves the machine ready, or as a
 * failure.
 */
#include "features/fitness/presentation/fitness_routine_bloc.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/services/routine_reminder_sync.h"
#include "features/fitness/domain/usecases/delete_routine.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/presentation/routine_draft_store.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Linear search by template id, not by the id of the library exercise. Gives -1 when nothing
// matches, so callers must test for a negative index before using it.
qsizetype templateIndex(const QList<RoutineExerciseTemplate> &exercises, const QString &id)
{
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        if (exercises[i].id == id)
            return i;
    }
    return -1;
}

// Makes orderIndex agree with the position in the list again, counting from 0. Needed after a
// removal or a move: indexes 0, 2, 3 become 0, 1, 2.
QList<RoutineExerciseTemplate> reindexed(QList<RoutineExerciseTemplate> exercises)
{
    for (qsizetype i = 0; i < exercises.size(); ++i)
        exercises[i].orderIndex = int(i);
    return exercises;
}

// A set with only its id and position filled in; the other fields keep the defaults of the type.
RoutineSetTemplate emptyTemplate(const QString &id, int orderIndex)
{
    RoutineSetTemplate set;
    set.id = id;
    set.orderIndex = orderIndex;
    return set;
}

// Drops leading whitespace only. The title arrives while it is being typed, so a trailing space
// has to stay or the next word could not be separated: "  Leg " becomes "Leg ". The full trim
// waits until save.
QString leftTrimmed(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

} // namespace

// Looks only at the sessions held in this state, so the answer is as fresh as the last load or
// start. An empty list gives false.
bool FitnessRoutineState::hasActiveWorkout() const
{
    return std::any_of(sessions.cbegin(), sessions.cend(),
                       [](const WorkoutSession &s) { return s.status == WorkoutSessionStatus::inProgress; });
}

// In concurrent mode a handler waiting at a co_await does not hold back other events, which is why
// the handlers check the status and re-read the state themselves.
FitnessRoutineBloc::FitnessRoutineBloc(Dependencies dependencies)
    : Bloc(FitnessRoutineState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

FitnessRoutineBloc::~FitnessRoutineBloc() = default;

QString FitnessRoutineBloc::newId() const
{
    return _d.uuid->generateSortable();
}

DateTime FitnessRoutineBloc::now() const
{
    return _d.clock->now();
}

// Works in two passes, because a group's size is known only after the whole list has been counted.
// Groups g1, g1, g2 come out as g1, g1 and no group. Order and indexes are left alone.
QList<RoutineExerciseTemplate> FitnessRoutineBloc::normalizedSupersets(QList<RoutineExerciseTemplate> exercises)
{
    QHash<QString, int> counts;
    for (const RoutineExerciseTemplate &e : exercises) {
        if (e.supersetGroupId)
            ++counts[*e.supersetGroupId];
    }
    for (RoutineExerciseTemplate &e : exercises) {
        if (e.supersetGroupId && counts.value(*e.supersetGroupId) < 2)
            e.supersetGroupId.reset();
    }
    return exercises;
}

// The event is taken by value, so it lives in this coroutine's frame and the references the
// handlers use stay valid across suspensions. The visiting lambda also lives until the awaited
// expression ends, which keeps its captured this usable. Handlers without co_await run to their
// end in one go.
QCoro::Task<> FitnessRoutineBloc::onEvent(Event event)
{
    co_await std::visit(
        [this](auto &e) -> QCoro::Task<> {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, FitnessRoutineStarted>)
                co_await started(e.userKey);
            else if constexpr (std::is_same_v<E, FitnessRoutineCreateRequested>)
                createRequested(e.origin);
            else if constexpr (std::is_same_v<E, FitnessRoutineEditRequested>)
                editRequested(e.routineId);
            else if constexpr (std::is_same_v<E, FitnessRoutineDraftTitleChanged>)
                changeDraft([&](Routine &r) { r.title = leftTrimmed(e.title); });
            else if constexpr (std::is_same_v<E, FitnessRoutineDraftNoteChanged>)
                changeDraft([&](Routine &r) { r.note = e.note; });
            else if constexpr (std::is_same_v<E, FitnessRoutineDraftOriginChanged>)
                changeDraft([&](Routine &r) { r.origin = e.origin; });
            else if constexpr (std::is_same_v<E, FitnessRoutineScheduleChanged>)
                changeDraft([&](Routine &r) { r.schedule = e.schedule; });
            else if constexpr (std::is_same_v<E, FitnessRoutineExerciseAddRequested>)
                addExercise(e.exerciseId);
            else if constexpr (std::is_same_v<E, FitnessRoutineCustomExerciseCreateRequested>)
                co_await createCustomExercise(e);
            else if constexpr (std::is_same_v<E, FitnessRoutineExerciseRemoveRequested>)
                removeExercise(e.routineExerciseId);
            else if constexpr (std::is_same_v<E, FitnessRoutineExerciseMoveRequested>)
                moveExercise(e.routineExerciseId, e.delta);
            else if constexpr (std::is_same_v<E, FitnessRoutineExerciseRestChanged>)
                updateExercise(e.routineExerciseId, [&](RoutineExerciseTemplate &t) { t.restSeconds = e.restSeconds; });
            else if constexpr (std::is_same_v<E, FitnessRoutineExerciseNoteChanged>)
                updateExercise(e.routineExerciseId, [&](RoutineExerciseTemplate &t) { t.note = e.note; });
            else if constexpr (std::is_same_v<E, FitnessRoutineSupersetWithNextToggled>)
                toggleSuperset(e.routineExerciseId);
            else if constexpr (std::is_same_v<E, FitnessRoutineSetAddRequested>)
                updateExercise(e.routineExerciseId, [this](RoutineExerciseTemplate &t) {
                    // The current count is the next free index: with sets 0 and 1 present the new
                    // one gets 2. This holds because removing a set renumbers the rest.
                    t.sets.append(emptyTemplate(newId(), int(t.sets.size())));
                });
            else if constexpr (std::is_same_v<E, FitnessRoutineSetRemoveRequested>)
                updateExercise(e.routineExerciseId, [&](RoutineExerciseTemplate &t) {
                    t.sets.removeIf([&](const RoutineSetTemplate &s) { return s.id == e.setId; });
                    // Closes the gap left by the removed set, so that indexes 0 and 2 become 0 and
                    // 1. The list may become empty here; save refuses a draft in that condition.
                    for (qsizetype i = 0; i < t.sets.size(); ++i)
                        t.sets[i].orderIndex = int(i);
                });
            else if constexpr (std::is_same_v<E, FitnessRoutineSetUpdated>)
                updateExercise(e.routineExerciseId, [&](RoutineExerciseTemplate &t) {
                    // The whole set is replaced, its orderIndex included, so the sender has to
                    // pass a complete set and not just the changed fields. An unknown id changes
                    // no set.
                    for (RoutineSetTemplate &s : t.sets) {
                        if (s.id == e.set.id)
                            s = e.set;
                    }
                });
            else if constexpr (std::is_same_v<E, FitnessRoutineSaveRequested>)
                co_await save();
            else if constexpr (std::is_same_v<E, FitnessRoutineCancelEditingRequested>)
                cancelEditing();
            else if constexpr (std::is_same_v<E, FitnessRoutineDeleteRequested>)
                co_await remove(e.routineId);
            else if constexpr (std::is_same_v<E, FitnessRoutineUndoRequested>)
                co_await undo();
            else if constexpr (std::is_same_v<E, FitnessRoutineStartWorkoutRequested>)
                co_await startWorkout(e.routineId);
            else if constexpr (std::is_same_v<E, FitnessRoutineWorkoutNavigationConsumed>) {
                FitnessRoutineState next = state();
                // One-shot signal: unless it is cleared once the screen has acted on it, later
                // states would still carry the id and ask for the same workout to be opened again.
                next.startedWorkoutId.reset();
                emitState(std::move(next));
            } else if constexpr (std::is_same_v<E, FitnessRoutineMessageConsumed>) {
                // Clears both texts but leaves messageToken as it is, so the counter goes on
                // rising and the next message still gets a new number.
                FitnessRoutineState next = state();
                next.message.reset();
                next.errorMessage.reset();
                emitState(std::move(next));
            }
        },
        event);
}

// For input the user can correct and for a custom exercise that could not be stored: the status
// goes to ready and the draft stays open. The token rises with each call, so the same text shown
// twice in a row can still be told apart.
void FitnessRoutineBloc::notice(const QString &text)
{
    FitnessRoutineState next = state();
    next.status = FitnessRoutineStatus::ready;
    next.errorMessage = text;
    next.message.reset();
    ++next.messageToken;
    emitState(std::move(next));
}

// Differs from notice in the status only. Lists, draft and undo snapshot are kept, so the user can
// try again after a failed save without retyping.
void FitnessRoutineBloc::failure(const QString &text)
{
    FitnessRoutineState next = state();
    next.status = FitnessRoutineStatus::failure;
    next.errorMessage = text;
    next.message.reset();
    ++next.messageToken;
    emitState(std::move(next));
}

void FitnessRoutineBloc::emitKeepingDraft(FitnessRoutineState next)
{
    // The store is updated before the state goes out. A state without a draft erases the stored
    // one for next.userId, so this must not be used for a state whose draft has simply not been
    // read back yet. Without a user id there is no key to store under.
    if (_d.drafts && !next.userId.isEmpty() && !isClosed()) {
        if (next.draft)
            _d.drafts->write(next.userId, RoutineDraftStore::Kept{*next.draft, next.editingOriginal});
        else
            _d.drafts->clear(next.userId);
    }
    emitState(std::move(next));
}

// Reminders are secondary to the routines: any exception ends here, so a routine that was stored
// is not reported as failed because its reminders could not be set. Callers can therefore await
// this inside their own try block without a special case.
QCoro::Task<> FitnessRoutineBloc::syncReminders(QString userId, QList<Routine> routines)
{
    if (!_d.reminders)
        co_return;
    try {
        const FitnessSettings settings = co_await _d.ensureFitnessSettings->call(userId);
        co_await _d.reminders->sync(now(), std::move(routines), settings, std::move(userId));
    } catch (...) {
    }
}

QCoro::Task<> FitnessRoutineBloc::started(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty()) {
        failure(u"شناسه حساب برای برنامه‌های ورزشی در دسترس نیست."_s);
        co_return;
    }
    // Another account's draft never stays on screen.
    const bool sameUser = state().userId == userId;
    {
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::loading;
        next.userId = userId;
        next.message.reset();
        next.errorMessage.reset();
        // The undo snapshot goes along with the draft, since undo would otherwise save the
        // previous account's routine while this one is open.
        if (!sameUser) {
            next.draft.reset();
            next.editingOriginal.reset();
            next.deletedSnapshot.reset();
        }
        // Plain emitState on purpose: after a change of account the draft is empty here, and
        // emitKeepingDraft would erase the new user's stored draft before the read further down
        // could restore it.
        emitState(std::move(next));
    }
    try {
        // Runs before the exercises are read, so that the defaults it ensures can be part of the
        // list.
        co_await _d.ensureDefaultExercises->call(userId);
        const QList<Routine> routines = co_await _d.getRoutines->call(userId);
        const QList<Exercise> exercises = co_await _d.getExercises->call(userId);
        const QList<WorkoutSession> sessions = co_await _d.getWorkoutSessions->call(userId);
        co_await syncReminders(userId, routines);
        if (isClosed())
            co_return;
        // Read again after the awaits, not reused from above: a draft opened or edited during the
        // load is in this state and must survive it.
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::ready;
        next.routines = routines;
        next.exercises = exercises;
        next.sessions = sessions;
        next.errorMessage.reset();
        // An open draft stays; otherwise the one kept from an earlier visit comes back.
        if (!next.draft && _d.drafts) {
            // The original comes back together with the draft. Save uses its presence to tell an
            // edited routine from a new one, so restoring the draft alone would give the wrong
            // message.
            if (std::optional<RoutineDraftStore::Kept> kept = _d.drafts->read(userId)) {
                next.draft = std::move(kept->draft);
                next.editingOriginal = std::move(kept->original);
            }
        }
        emitState(std::move(next));
    } catch (...) {
        failure(u"برنامه‌های ورزشی بارگذاری نشدند."_s);
    }
}

// Ignored while a draft is open, so unsaved work is not replaced. The new routine exists only as
// the draft and joins the list when it is saved.
void FitnessRoutineBloc::createRequested(RoutineOrigin origin)
{
    if (state().userId.isEmpty() || state().draft)
        return;
    const DateTime at = now();
    Routine routine;
    routine.id = newId();
    routine.userId = state().userId;
    routine.title = u"برنامه جدید"_s;
    routine.origin = origin;
    routine.createdAt = at;
    routine.updatedAt = at;
    FitnessRoutineState next = state();
    next.draft = std::move(routine);
    // An empty original is what marks the draft as new for save.
    next.editingOriginal.reset();
    next.message.reset();
    next.errorMessage.reset();
    emitKeepingDraft(std::move(next));
}

// Both draft and original are copies of the list entry, so edits do not show in the routine list
// before a save. An unknown id, or a draft already open, leaves the state untouched.
void FitnessRoutineBloc::editRequested(const QString &routineId)
{
    if (state().draft)
        return;
    for (const Routine &r : state().routines) {
        if (r.id != routineId)
            continue;
        FitnessRoutineState next = state();
        next.draft = r;
        next.editingOriginal = r;
        next.message.reset();
        next.errorMessage.reset();
        emitKeepingDraft(std::move(next));
        return;
    }
}

// The one path by which edits reach the draft. The change is applied to a copy of the state, then
// the time is stamped and the result stored and emitted. The function is called synchronously, so
// callers may capture locals by reference. Without a draft it is never called.
void FitnessRoutineBloc::changeDraft(const std::function<void(Routine &)> &change)
{
    if (!state().draft)
        return;
    FitnessRoutineState next = state();
    change(*next.draft);
    next.draft->updatedAt = now();
    emitKeepingDraft(std::move(next));
}

// Narrows changeDraft to the exercise with this template id. Position and superset groups are not
// normalized afterwards, so a change made through here should leave orderIndex and supersetGroupId
// alone.
void FitnessRoutineBloc::updateExercise(const QString &routineExerciseId,
                                        const std::function<void(RoutineExerciseTemplate &)> &change)
{
    changeDraft([&](Routine &r) {
        for (RoutineExerciseTemplate &t : r.exercises) {
            if (t.id == routineExerciseId)
                change(t);
        }
    });
}

void FitnessRoutineBloc::addExercise(const QString &exerciseId)
{
    if (!state().draft)
        return;
    const auto found = std::find_if(state().exercises.cbegin(), state().exercises.cend(),
                                    [&](const Exercise &e) { return e.id == exerciseId; });
    // An archived exercise can't be added, even though it is still found in the list.
    if (found == state().exercises.cend() || found->archivedAt)
        return;
    RoutineExerciseTemplate added;
    added.id = newId();
    added.exerciseId = found->id;
    // Name and measurement type are copied from the library entry as they are at this moment, next
    // to the id that links to it.
    added.exerciseNameSnapshot = found->name;
    added.measurementTypeSnapshot = found->measurementType;
    // Starts with one empty set, because save refuses an exercise that has none.
    added.sets.append(emptyTemplate(newId(), 0));
    changeDraft([&](Routine &r) {
        added.orderIndex = int(r.exercises.size());
        r.exercises.append(added);
    });
}

// Stores a new library exercise first and only then puts it into the draft. The request is taken
// by value because it must outlive the wait for the save.
QCoro::Task<> FitnessRoutineBloc::createCustomExercise(FitnessRoutineCustomExerciseCreateRequested request)
{
    if (state().userId.isEmpty() || !state().draft)
        co_return;
    const QString name = request.name.trimmed();
    if (name.isEmpty()) {
        notice(u"نام حرکت را وارد کن."_s);
        co_return;
    }
    const DateTime at = now();
    Exercise exercise;
    exercise.id = newId();
    exercise.userId = state().userId;
    exercise.name = name;
    exercise.measurementType = request.measurementType;
    exercise.category = request.category;
    exercise.equipment = request.equipment;
    if (request.equipment == ExerciseEquipment::other) {
        // Only the "other" equipment carries a label of its own. A missing label and one of mere
        // spaces both end up as the default text.
        const QString typed = request.customEquipmentLabel.value_or(QString()).trimmed();
        exercise.customEquipmentLabel = typed.isEmpty() ? u"سایر"_s : typed;
    }
    exercise.isCustom = true;
    exercise.createdAt = at;
    exercise.updatedAt = at;
    try {
        co_await _d.saveExercise->call(exercise);
    } catch (...) {
        notice(u"حرکت جدید ذخیره نشد."_s);
        co_return;
    }
    if (isClosed())
        co_return;
    FitnessRoutineState next = state();
    next.exercises.append(exercise);
    std::stable_sort(next.exercises.begin(), next.exercises.end(),
                     [](const Exercise &a, const Exercise &b) { return a.name < b.name; });
    emitState(std::move(next));
    // Sent after the state with the new exercise is out, because addExercise looks the id up in
    // that list. It also checks for the draft again, so if editing was cancelled during the save
    // the exercise stays in the library only.
    add(FitnessRoutineExerciseAddRequested{exercise.id});
}

void FitnessRoutineBloc::removeExercise(const QString &routineExerciseId)
{
    changeDraft([&](Routine &r) {
        r.exercises.removeIf([&](const RoutineExerciseTemplate &t) { return t.id == routineExerciseId; });
        // Removing one of a pair leaves its partner alone in the group, so the group must go too.
        // Removing A from A(g), B(g), C gives B with index 0 and no group, and C with index 1.
        r.exercises = normalizedSupersets(reindexed(std::move(r.exercises)));
    });
}

// Moves by delta places, negative towards the start. A target outside the list is ignored, not
// clamped: the first exercise with delta -1 would land at -1 and stays put.
void FitnessRoutineBloc::moveExercise(const QString &routineExerciseId, int delta)
{
    if (!state().draft || delta == 0)
        return;
    const qsizetype i = templateIndex(state().draft->exercises, routineExerciseId);
    const qsizetype j = i + delta;
    // The test of i can't be left to j: an unknown id gives i = -1, and with delta 1 j would be 0,
    // a valid place.
    if (i < 0 || j < 0 || j >= state().draft->exercises.size())
        return;
    changeDraft([&](Routine &r) {
        RoutineExerciseTemplate moved = r.exercises.takeAt(i);
        // j is the final position, so it needs no correction for the element just taken out:
        // moving A by 2 in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
        r.exercises.insert(j, std::move(moved));
        r.exercises = normalizedSupersets(reindexed(std::move(r.exercises)));
    });
}

// Links an exercise with the one after it, or separates the two if they already share a group. The
// last exercise has no successor, so the call does nothing there.
void FitnessRoutineBloc::toggleSuperset(const QString &routineExerciseId)
{
    if (!state().draft)
        return;
    const qsizetype i = templateIndex(state().draft->exercises, routineExerciseId);
    if (i < 0 || i + 1 >= state().draft->exercises.size())
        return;
    const QString group = newId();
    changeDraft([&](Routine &r) {
        RoutineExerciseTemplate &a = r.exercises[i];
        RoutineExerciseTemplate &b = r.exercises[i + 1];
        // The first test is needed because two empty optionals compare equal; without it two
        // ungrouped exercises would count as linked and could never be joined.
        if (a.supersetGroupId && a.supersetGroupId == b.supersetGroupId) {
            a.supersetGroupId.reset();
            b.supersetGroupId.reset();
        } else {
            // Both get a fresh id and leave their former groups. With A and B in g1, toggling B
            // puts B and C in g2; A is then alone in g1, and the normalization below removes that
            // group.
            a.supersetGroupId = group;
            b.supersetGroupId = group;
        }
        r.exercises = normalizedSupersets(std::move(r.exercises));
    });
}

// Checks the draft, stores it and fits the result into the loaded list. The draft is closed only
// after success; the failure path leaves it open.
QCoro::Task<> FitnessRoutineBloc::save()
{
    if (!state().draft || state().status == FitnessRoutineStatus::saving)
        co_return;
    // A copy, since the state may be replaced while this coroutine is suspended.
    const Routine draft = *state().draft;
    if (draft.title.trimmed().isEmpty()) {
        notice(u"برای برنامه یک نام وارد کن."_s);
        co_return;
    }
    if (draft.exercises.isEmpty()) {
        notice(u"حداقل یک حرکت به برنامه اضافه کن."_s);
        co_return;
    }
    if (std::any_of(draft.exercises.cbegin(), draft.exercises.cend(),
                    [](const RoutineExerciseTemplate &t) { return t.sets.isEmpty(); })) {
        notice(u"برای هر حرکت حداقل یک ست ثبت کن."_s);
        co_return;
    }
    // Taken before the first wait, because the choice of message at the end depends on it and the
    // original is cleared by then.
    const bool wasNew = !state().editingOriginal;
    const QString userId = state().userId;
    {
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::saving;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        Routine routine = draft;
        routine.title = draft.title.trimmed();
        routine.updatedAt = now();
        co_await _d.saveRoutine->call(routine);
        // The stored form (renumbered, groups checked) takes the routine's place in the list
        // read at the load: a save reads the one routine it wrote, not all of them.
        const Routine stored = (co_await _d.getRoutines->byId(userId, routine.id)).value_or(routine);
        // One pass into a new list: the old one stays shared with the state.
        QList<Routine> routines;
        routines.reserve(state().routines.size() + 1);
        // An archived routine counts as already placed, so it is left out: the list holds only
        // routines that are not archived.
        bool placed = stored.archivedAt.has_value();
        for (const Routine &r : state().routines) {
            if (r.id == routine.id)
                continue;
            // Keeps the newest-first order: the stored routine goes before the first older one.
            // With times 15 and 10 in the list, a routine stamped 12 gives 15, 12, 10. Equal times
            // are not "before", so it goes after those.
            if (!placed && r.updatedAt.isBefore(stored.updatedAt)) {
                routines.append(stored);
                placed = true;
            }
            routines.append(r);
        }
        // Reached when no remaining routine is older, which includes an empty list.
        if (!placed)
            routines.append(stored);
        co_await syncReminders(userId, routines);
        if (isClosed())
            co_return;
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::ready;
        next.routines = routines;
        next.draft.reset();
        next.editingOriginal.reset();
        // A successful save ends the chance to undo an earlier deletion.
        next.deletedSnapshot.reset();
        next.message = wasNew ? u"برنامه ذخیره شد."_s : u"تغییرات برنامه ذخیره شد."_s;
        ++next.messageToken;
        emitKeepingDraft(std::move(next));
    } catch (...) {
        failure(u"برنامه ذخیره نشد."_s);
    }
}

// Discards the draft without asking, and through emitKeepingDraft its stored copy as well, so it
// does not return at the next load. The routine in the list was never touched and needs no
// restoring.
void FitnessRoutineBloc::cancelEditing()
{
    FitnessRoutineState next = state();
    next.draft.reset();
    next.editingOriginal.reset();
    next.errorMessage.reset();
    next.message.reset();
    emitKeepingDraft(std::move(next));
}

QCoro::Task<> FitnessRoutineBloc::remove(QString routineId)
{
    if (state().status == FitnessRoutineStatus::saving)
        co_return;
    const auto found = std::find_if(state().routines.cbegin(), state().routines.cend(),
                                    [&](const Routine &r) { return r.id == routineId; });
    if (found == state().routines.cend())
        co_return;
    // Copied before the first wait, as the iterator points into a state that the next emit
    // replaces. The copy later serves as the undo snapshot.
    const Routine deleted = *found;
    const QString userId = state().userId;
    {
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::saving;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        co_await _d.deleteRoutine->call(userId, routineId);
        const QList<Routine> routines = co_await _d.getRoutines->call(userId);
        co_await syncReminders(userId, routines);
        if (isClosed())
            co_return;
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::ready;
        next.routines = routines;
        // Replaces any earlier snapshot, so only the latest deletion can be undone. It is set
        // after the delete went through; a failed one leaves the former snapshot in place.
        next.deletedSnapshot = deleted;
        // A draft of the deleted routine goes with it.
        if (next.draft && next.draft->id == deleted.id) {
            next.draft.reset();
            next.editingOriginal.reset();
        }
        next.message = u"برنامه حذف شد."_s;
        ++next.messageToken;
        emitKeepingDraft(std::move(next));
    } catch (...) {
        failure(u"برنامه حذف نشد."_s);
    }
}

// Restores by saving the full snapshot under its old id, then reloads the list. The snapshot is
// cleared only on success, so a failed undo can be tried again.
QCoro::Task<> FitnessRoutineBloc::undo()
{
    if (!state().deletedSnapshot)
        co_return;
    const Routine snapshot = *state().deletedSnapshot;
    const QString userId = state().userId;
    try {
        co_await _d.saveRoutine->call(snapshot);
        const QList<Routine> routines = co_await _d.getRoutines->call(userId);
        co_await syncReminders(userId, routines);
        if (isClosed())
            co_return;
        FitnessRoutineState next = state();
        next.routines = routines;
        next.deletedSnapshot.reset();
        next.message = u"برنامه برگردانده شد."_s;
        ++next.messageToken;
        emitState(std::move(next));
    } catch (...) {
        failure(u"بازگردانی انجام نشد."_s);
    }
}

// Allows one unfinished workout at a time, judged by the loaded sessions. An unknown routine or
// one without exercises is ignored without a message.
QCoro::Task<> FitnessRoutineBloc::startWorkout(QString routineId)
{
    if (state().status == FitnessRoutineStatus::saving)
        co_return;
    if (state().hasActiveWorkout()) {
        notice(u"یک تمرین نیمه‌کاره داری؛ اول همان را ادامه بده."_s);
        co_return;
    }
    const auto found = std::find_if(state().routines.cbegin(), state().routines.cend(),
                                    [&](const Routine &r) { return r.id == routineId; });
    if (found == state().routines.cend() || found->exercises.isEmpty())
        co_return;
    const Routine routine = *found;
    const QString userId = state().userId;
    {
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::saving;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        const WorkoutSession session = _builder.build(routine, now(), *_d.uuid);
        co_await _d.saveWorkoutSession->call(session);
        // Reloaded so that the state contains the new session; hasActiveWorkout relies on it to
        // refuse a second start.
        const QList<WorkoutSession> sessions = co_await _d.getWorkoutSessions->call(userId);
        if (isClosed())
            co_return;
        FitnessRoutineState next = state();
        next.status = FitnessRoutineStatus::ready;
        next.sessions = sessions;
        // Set together with the refreshed sessions and kept until the navigation event clears it.
        next.startedWorkoutId = session.id;
        next.message = u"جلسه «"_s + routine.title + u"» شروع شد."_s;
        ++next.messageToken;
        emitState(std::move(next));
    } catch (...) {
        failure(u"شروع جلسه انجام نشد."_s);
    }
}

} // namespace vevuvi
