// The workout logger's handlers that change the active workout, and its rest countdown.
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The first match wins and -1 means no exercise has that id. Most callers take a negative result
// as a stale request and drop it quietly; toggleSupersetWithNext answers it with a notice.
qsizetype exerciseIndex(const QList<WorkoutExercise> &exercises, const QString &id)
{
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        if (exercises[i].id == id)
            return i;
    }
    return -1;
}

// Brings orderIndex back in line with list position after a removal or a move: taking the middle
// one out of 0, 1, 2 leaves 0, 2, which becomes 0, 1. It works on its own copy of the list.
QList<WorkoutExercise> reindexed(QList<WorkoutExercise> exercises)
{
    for (qsizetype i = 0; i < exercises.size(); ++i)
        exercises[i].orderIndex = int(i);
    return exercises;
}

// Fills in identity and position and leaves the rest at the defaults of WorkoutSet.
WorkoutSet emptySet(const QString &id, int orderIndex)
{
    WorkoutSet set;
    set.id = id;
    set.orderIndex = orderIndex;
    return set;
}

// An absent value counts the same as zero or a negative one: not positive. The two overloads below
// follow the same rule, which lets setCanBeDone treat durations, distances and reps alike.
bool positive(const std::optional<Duration> &d)
{
    return d && *d > Duration{0};
}

bool positive(const std::optional<double> &v)
{
    return v && *v > 0;
}

bool positive(const std::optional<int> &v)
{
    return v && *v > 0;
}

// Seconds as whole seconds, fractions dropped.
qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

} // namespace

// The gate toggleSetCompletion applies before it marks a set done. Weight just has to be present,
// while reps, duration and distance must be above zero: 0 kg with 8 reps passes, 20 kg with 0 reps
// does not.
bool FitnessWorkoutBloc::setCanBeDone(const WorkoutSet &set, ExerciseMeasurementType type)
{
    switch (type) {
    case ExerciseMeasurementType::weightAndReps:
        return set.weightKg.has_value() && positive(set.reps);
    case ExerciseMeasurementType::repsOnly:
        return positive(set.reps);
    case ExerciseMeasurementType::duration:
        return positive(set.duration);
    case ExerciseMeasurementType::distanceAndDuration:
        return positive(set.distanceMeters) && positive(set.duration);
    case ExerciseMeasurementType::weightAndDuration:
        return set.weightKg.has_value() && positive(set.duration);
    case ExerciseMeasurementType::distance:
        return positive(set.distanceMeters);
    case ExerciseMeasurementType::custom:
        // Leaves the switch for the loose check below, where a single filled-in value of any kind
        // is enough.
        break;
    }
    return set.weightKg.has_value() || positive(set.reps) || positive(set.duration) || positive(set.distanceMeters);
}

// Run this after any change to order or membership. With one group at positions 0 and 2, both
// members lose it; a group of three is dissolved as a whole, even when the three are neighbours.
QList<WorkoutExercise> FitnessWorkoutBloc::normalizedSupersets(QList<WorkoutExercise> exercises)
{
    // Positions per group id. The loop runs upwards, so each list is ascending, and the neighbour
    // test below can compare the second entry with the first plus one.
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        if (exercises[i].supersetGroupId)
            members[*exercises[i].supersetGroupId].append(i);
    }
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QList<qsizetype> &at = it.value();
        if (at.size() == 2 && at[1] == at[0] + 1)
            continue;
        for (qsizetype i : at)
            exercises[i].supersetGroupId.reset();
    }
    return exercises;
}

// An unknown or archived exercise is ignored. Arguments are taken by value here and in the other
// coroutines, because a reference could dangle once the handler is suspended.
QCoro::Task<> FitnessWorkoutBloc::addExercise(QString exerciseId)
{
    if (!state().activeSession)
        co_return;
    // Points into the state's own list, so everything needed from it is copied before the wait at
    // the end.
    const Exercise *found = nullptr;
    for (const Exercise &e : state().exercises) {
        if (e.id == exerciseId) {
            found = &e;
            break;
        }
    }
    if (!found || found->archivedAt)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    WorkoutExercise added;
    added.id = newId();
    added.exerciseId = found->id;
    // Name and measurement type are copied into the workout entry. Later checks, such as the one
    // in toggleSetCompletion, go by this copy and not by the library exercise.
    added.exerciseNameSnapshot = found->name;
    added.measurementTypeSnapshot = found->measurementType;
    added.orderIndex = int(exercises.size());
    added.sets.append(emptySet(newId(), 0));
    exercises.append(std::move(added));
    co_await storeExercises(std::move(exercises));
}

// Stores the new exercise first, then shows it in the library list, then asks for it to be added
// to the workout. If storing throws, the list stays as it was and a notice appears.
QCoro::Task<> FitnessWorkoutBloc::createCustomExercise(FitnessWorkoutCustomExerciseCreateRequested request)
{
    if (state().userId.isEmpty() || !state().activeSession)
        co_return;
    const QString name = request.name.trimmed();
    if (name.isEmpty()) {
        notice(u"نام حرکت را وارد کن."_s);
        co_return;
    }
    // A label is kept just for equipment of the "other" kind, with a default text when the typed
    // one is blank. For other equipment, a label sent with the request is dropped.
    std::optional<QString> label;
    if (request.equipment == ExerciseEquipment::other) {
        const QString typed = request.customEquipmentLabel.value_or(QString()).trimmed();
        label = typed.isEmpty() ? u"سایر"_s : typed;
    }
    try {
        const DateTime at = now();
        Exercise exercise;
        exercise.id = newId();
        exercise.userId = state().userId;
        exercise.name = name;
        exercise.measurementType = request.measurementType;
        exercise.category = request.category;
        exercise.equipment = request.equipment;
        exercise.customEquipmentLabel = label;
        exercise.isCustom = true;
        exercise.createdAt = at;
        exercise.updatedAt = at;
        co_await _d.saveExercise->call(exercise);
        if (isClosed())
            co_return;
        // Taken afresh after the wait, since other handlers may have changed the state meanwhile;
        // an older copy would undo their work.
        FitnessWorkoutState next = state();
        next.exercises.append(exercise);
        // QString's operator< compares code units, not by the rules of a language. Equal names
        // keep their earlier order.
        std::stable_sort(next.exercises.begin(), next.exercises.end(),
                         [](const Exercise &a, const Exercise &b) { return a.name < b.name; });
        emitState(std::move(next));
        // Must follow the emit: addExercise looks the id up in the state's exercise list and gives
        // up when it is not there.
        add(FitnessWorkoutExerciseAddRequested{exercise.id});
    } catch (...) {
        notice(u"حرکت جدید ذخیره نشد."_s);
    }
}

QCoro::Task<> FitnessWorkoutBloc::removeExercise(QString workoutExerciseId)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    exercises.removeIf([&](const WorkoutExercise &e) { return e.id == workoutExerciseId; });
    // Removing one half of a superset leaves its partner as a group of one, which
    // normalizedSupersets then clears.
    co_await storeExercises(normalizedSupersets(reindexed(std::move(exercises))), u"حرکت از این جلسه حذف شد."_s);
}

// The offset counts places, negative towards the start. A target outside the list drops the
// request instead of being clamped to the nearest end.
QCoro::Task<> FitnessWorkoutBloc::moveExercise(QString workoutExerciseId, int offset)
{
    if (!state().activeSession || offset == 0)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    const qsizetype b = a + offset;
    if (b < 0 || b >= exercises.size())
        co_return;
    // Inserting at b after the removal gives b as the final position in both directions. Moving A
    // by 2 in A, B, C: taking it leaves B, C, and inserting at 2 gives B, C, A.
    WorkoutExercise moved = exercises.takeAt(a);
    exercises.insert(b, std::move(moved));
    // A move can pull a pair apart or put another exercise between its halves; either way the pair
    // is dissolved.
    co_await storeExercises(normalizedSupersets(reindexed(std::move(exercises))));
}

QCoro::Task<> FitnessWorkoutBloc::addSet(QString workoutExerciseId)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    WorkoutExercise &exercise = exercises[a];
    // The size is read before the append, so it is the new set's own position: with two sets
    // present the new one gets 2.
    exercise.sets.append(emptySet(newId(), int(exercise.sets.size())));
    co_await storeExercises(std::move(exercises));
}

QCoro::Task<> FitnessWorkoutBloc::removeSet(QString workoutExerciseId, QString setId)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    QList<WorkoutSet> &sets = exercises[a].sets;
    sets.removeIf([&](const WorkoutSet &s) { return s.id == setId; });
    // Closes the gap left by the removed set, which keeps the size usable as the next index in
    // addSet.
    for (qsizetype i = 0; i < sets.size(); ++i)
        sets[i].orderIndex = int(i);
    co_await storeExercises(std::move(exercises));
}

// Unlike its neighbours this is no coroutine: the new state goes out at once and the store is left
// to scheduleActiveSave, so quick typing does not wait for storage.
void FitnessWorkoutBloc::updateSet(const QString &workoutExerciseId, const WorkoutSet &set)
{
    if (!state().activeSession)
        return;
    WorkoutSession session = *state().activeSession;
    const qsizetype a = exerciseIndex(session.exercises, workoutExerciseId);
    if (a >= 0) {
        for (WorkoutSet &s : session.exercises[a].sets) {
            // The whole set is replaced, its completedAt and orderIndex included, so the caller
            // must send a full set and not just the changed value.
            if (s.id == set.id)
                s = set;
        }
    }
    session.updatedAt = now();
    FitnessWorkoutState next = state();
    // While a completed workout is edited, the change lives in activeSession alone: the session
    // list is left as it is and no autosave is scheduled.
    const bool editing = next.editingOriginal.has_value();
    if (!editing) {
        // A set changes nothing of the start, so the workout keeps its place in the list: a
        // keystroke costs one entry, not a sort of every workout.
        qsizetype at = -1;
        for (qsizetype k = 0; k < next.sessions.size(); ++k) {
            if (next.sessions[k].id == session.id) {
                at = k;
                break;
            }
        }
        if (at >= 0 && next.sessions[at].startedAt == session.startedAt) {
            next.sessions[at] = session;
        } else {
            // Reached when the workout is not in the list yet or its start differs. It is put in
            // front before the stable sort, so it comes ahead of others with the same start.
            QList<WorkoutSession> sessions{session};
            for (const WorkoutSession &s : std::as_const(next.sessions)) {
                if (s.id != session.id)
                    sessions.append(s);
            }
            std::stable_sort(sessions.begin(), sessions.end(), [](const WorkoutSession &x, const WorkoutSession &y) {
                return x.startedAt.isAfter(y.startedAt);
            });
            next.sessions = std::move(sessions);
        }
    }
    next.status = FitnessWorkoutStatus::ready;
    next.activeSession = session;
    next.errorMessage.reset();
    emitState(std::move(next));
    if (!editing)
        scheduleActiveSave(std::move(session));
}

// Stores the flipped set and, when it was marked done and the exercise has a rest time, starts the
// countdown afterwards. Clearing a mark needs no value check.
QCoro::Task<> FitnessWorkoutBloc::toggleSetCompletion(QString workoutExerciseId, QString setId)
{
    const QString key = workoutExerciseId + u':' + setId;
    // Handlers overlap, so a second toggle of the same set could arrive while the first is still
    // being stored and flip it straight back. It is dropped; other sets have other keys and go
    // ahead.
    if (_completionKeysInProgress.contains(key))
        co_return;
    _completionKeysInProgress.insert(key);
    // Frees the key when the coroutine's locals are destroyed, which covers each early co_return
    // below as well as an exception. A key left behind would block that set from then on.
    struct Release {
        QSet<QString> &keys;
        QString key;
        ~Release() { keys.remove(key); }
    } release{_completionKeysInProgress, key};

    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    WorkoutExercise &exercise = exercises[a];
    WorkoutSet *set = nullptr;
    for (WorkoutSet &s : exercise.sets) {
        if (s.id == setId) {
            set = &s;
            break;
        }
    }
    if (!set)
        co_return;
    const bool markingDone = !set->completedAt;
    if (markingDone && !setCanBeDone(*set, exercise.measurementTypeSnapshot)) {
        notice(u"مقادیر این ست را کامل کن."_s);
        co_return;
    }
    if (markingDone)
        set->completedAt = now();
    else
        set->completedAt.reset();
    // Copied now because exercise refers into the list that is moved away on the next line.
    const std::optional<int> restSeconds = exercise.restSeconds;
    co_await storeExercises(std::move(exercises), std::nullopt, true);
    if (isClosed() || !markingDone)
        co_return;
    // The wait may have changed everything, so the state is read again. No rest starts if the
    // workout is gone, the status is failure, or a completed workout is being edited.
    const FitnessWorkoutState &s = state();
    if (!s.activeSession || s.status == FitnessWorkoutStatus::failure || s.editingOriginal)
        co_return;
    if (!restSeconds || *restSeconds <= 0)
        co_return;
    const qsizetype b = exerciseIndex(s.activeSession->exercises, workoutExerciseId);
    if (b < 0)
        co_return;
    // The set may have been removed or unmarked during the wait; the countdown starts if it is
    // still there and still done.
    for (const WorkoutSet &done : s.activeSession->exercises[b].sets) {
        if (done.id == setId && done.completedAt) {
            startRestTimer(*restSeconds);
            break;
        }
    }
}

// Copies values by position, not by set id. With four sets now and three last time, the fourth
// stays as it is; surplus earlier sets are ignored.
QCoro::Task<> FitnessWorkoutBloc::applyPreviousValues(QString workoutExerciseId)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    const PreviousExercisePerformance *previous = state().previousFor(exercises[a].exerciseId);
    if (!previous)
        co_return;
    QList<WorkoutSet> &sets = exercises[a].sets;
    for (qsizetype i = 0; i < sets.size() && i < previous->sets.size(); ++i) {
        WorkoutSet &set = sets[i];
        // A completed set records what was done, so it is not overwritten. In an open set, a value
        // missing last time also clears what is there now.
        if (set.completedAt)
            continue;
        const WorkoutSet &from = previous->sets[i];
        set.type = from.type;
        set.weightKg = from.weightKg;
        set.reps = from.reps;
        set.duration = from.duration;
        set.distanceMeters = from.distanceMeters;
        set.rpe = from.rpe;
        set.rir = from.rir;
    }
    co_await storeExercises(std::move(exercises), u"مقادیر جلسه قبل کپی شدند؛ هر مقدار قابل ویرایش است."_s);
}

QCoro::Task<> FitnessWorkoutBloc::changeExerciseNote(QString workoutExerciseId, QString note)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    // A blank note is accepted and stored empty, which is how a note is removed; changeTitle, by
    // contrast, ignores blank input.
    exercises[a].note = note.trimmed();
    co_await storeExercises(std::move(exercises), std::nullopt, true);
}

QCoro::Task<> FitnessWorkoutBloc::toggleSupersetWithNext(QString workoutExerciseId)
{
    if (!state().activeSession)
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0 || a + 1 >= exercises.size()) {
        notice(u"برای ساخت سوپرست، یک حرکت بعد از این حرکت لازم است."_s);
        co_return;
    }
    const std::optional<QString> g = exercises[a].supersetGroupId;
    const std::optional<QString> h = exercises[a + 1].supersetGroupId;
    QString message;
    // The check on g matters: two exercises without a group hold equal empty values and would
    // otherwise look like an existing superset.
    if (g && g == h) {
        for (WorkoutExercise &e : exercises) {
            if (e.supersetGroupId == g)
                e.supersetGroupId.reset();
        }
        message = u"سوپرست باز شد."_s;
    } else {
        // Both old groups are dissolved first, since a group may hold just two. With A and B
        // paired, toggling B with C frees A and gives B and C a fresh id.
        for (WorkoutExercise &e : exercises) {
            if (e.supersetGroupId && (e.supersetGroupId == g || e.supersetGroupId == h))
                e.supersetGroupId.reset();
        }
        const QString group = newId();
        exercises[a].supersetGroupId = group;
        exercises[a + 1].supersetGroupId = group;
        message = u"دو حرکت به‌صورت سوپرست علامت‌گذاری شدند."_s;
    }
    co_await storeExercises(normalizedSupersets(std::move(exercises)), message);
}

// Zero and no value both switch the rest off and are stored as no value; a negative number is
// ignored. A countdown already running is not touched.
QCoro::Task<> FitnessWorkoutBloc::changeExerciseRest(QString workoutExerciseId, std::optional<int> restSeconds)
{
    if (!state().activeSession || (restSeconds && *restSeconds < 0))
        co_return;
    QList<WorkoutExercise> exercises = state().activeSession->exercises;
    const qsizetype a = exerciseIndex(exercises, workoutExerciseId);
    if (a < 0)
        co_return;
    QString message;
    if (restSeconds && *restSeconds > 0) {
        exercises[a].restSeconds = restSeconds;
        message = u"زمان استراحت برای این حرکت ذخیره شد."_s;
    } else {
        exercises[a].restSeconds.reset();
        message = u"تایمر استراحت این حرکت خاموش شد."_s;
    }
    co_await storeExercises(std::move(exercises), message);
}

QCoro::Task<> FitnessWorkoutBloc::changeDisplayOptions(FitnessWorkoutDisplayOptionsChanged options)
{
    if (!state().settings)
        co_return;
    try {
        FitnessSettingsPatch patch;
        patch.showRpe = options.showRpe;
        patch.showRir = options.showRir;
        patch.showAdvancedSetTypes = options.showAdvancedSetTypes;
        const FitnessSettings settings = state().settings->copyWith(now(), patch);
        // Stored before the state changes, so the options on display switch over after the save
        // has gone through. A throw leaves the old settings in the state.
        co_await _d.saveFitnessSettings->call(settings);
        if (isClosed())
            co_return;
        FitnessWorkoutState next = state();
        next.settings = settings;
        next.message = u"تنظیمات ثبت تمرین ذخیره شد."_s;
        // Moves on with each message, so the same text shown twice in a row still differs by its
        // token.
        ++next.messageToken;
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        notice(u"تنظیمات ذخیره نشد."_s);
    }
}

QCoro::Task<> FitnessWorkoutBloc::changeTitle(QString title)
{
    title = title.trimmed();
    if (!state().activeSession || title.isEmpty())
        co_return;
    WorkoutSession session = *state().activeSession;
    session.title = title;
    // Set by hand because this goes straight to persistActive; the exercise handlers get it from
    // storeExercises.
    session.updatedAt = now();
    co_await persistActive(std::move(session), std::nullopt, true);
}

// Replaces any running countdown. The end time is the reference and each tick works out what is
// left from the clock, so late ticks do not add up to drift.
void FitnessWorkoutBloc::startRestTimer(int seconds)
{
    stopRestTicker();
    const Duration length = std::chrono::seconds(seconds);
    FitnessWorkoutState next = state();
    next.restEndsAt = now().add(length);
    next.restRemaining = length;
    next.restTotal = length;
    emitState(std::move(next));
    // The tick is queued as an event instead of changing the state from the timer callback, so it
    // takes the same route as user actions.
    _restTicker = _d.timers->startPeriodic(restTickInterval, [this] {
        if (!isClosed())
            add(FitnessWorkoutRestTick{});
    });
}

void FitnessWorkoutBloc::stopRestTicker()
{
    if (_restTicker)
        _restTicker->cancel();
    _restTicker.reset();
}

void FitnessWorkoutBloc::restTick()
{
    // A tick queued before a skip can still arrive after the countdown was cleared; it is dropped
    // here.
    if (!state().restEndsAt)
        return;
    const Duration remaining = *state().restEndsAt - now();
    FitnessWorkoutState next = state();
    if (remaining > Duration{0}) {
        next.restRemaining = remaining;
    } else {
        stopRestTicker();
        clearRest(next);
    }
    emitState(std::move(next));
}

void FitnessWorkoutBloc::restSkipped()
{
    stopRestTicker();
    FitnessWorkoutState next = state();
    clearRest(next);
    emitState(std::move(next));
}

// Shifts the rest in whole seconds. With 40.6 s left of 90, adding 15 gives 55 left of 105; taking
// off 45 gives -5, which ends the rest as a skip does.
void FitnessWorkoutBloc::restAdjusted(int seconds)
{
    if (!state().isResting())
        return;
    qint64 remaining = wholeSeconds(state().restRemaining) + seconds;
    if (remaining <= 0) {
        restSkipped();
        return;
    }
    // Total and remaining are both capped at 3600 seconds, and the total stays at least 1. The
    // ticker is left running, as restTick reads the new end time by itself.
    const qint64 total = std::clamp<qint64>(wholeSeconds(state().restTotal) + seconds, 1, 3600);
    remaining = std::min<qint64>(remaining, 3600);
    const DateTime at = now();
    FitnessWorkoutState next = state();
    next.restEndsAt = at.add(std::chrono::seconds(remaining));
    next.restRemaining = *next.restEndsAt - at;
    next.restTotal = std::chrono::seconds(total);
    emitState(std::move(next));
}

} // namespace vevuvi
