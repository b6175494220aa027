#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/workout_session.h"
#include "features/fitness/domain/services/workout_services.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class ClockService;
class DeleteRoutine;
class EnsureDefaultExercises;
class EnsureFitnessSettings;
class GetExercises;
class GetRoutines;
class GetWorkoutSessions;
class RoutineDraftStore;
class RoutineReminderSync;
class SaveExercise;
class SaveRoutine;
class SaveWorkoutSession;
class UuidService;

enum class FitnessRoutineStatus { initial, loading, ready, saving, failure };

// Every emitted state reaches the listeners (no equality on purpose).
struct FitnessRoutineState {
    FitnessRoutineStatus status = FitnessRoutineStatus::initial;
    QString userId;
    // Not archived, most recently updated first.
    QList<Routine> routines;
    QList<Exercise> exercises;
    QList<WorkoutSession> sessions;
    // The routine being created or edited, and the stored one it was opened from.
    std::optional<Routine> draft;
    std::optional<Routine> editingOriginal;
    // The routine deleted last, for undo.
    std::optional<Routine> deletedSnapshot;
    // Set when a workout was just started from a routine: the screen opens it.
    std::optional<QString> startedWorkoutId;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    int messageToken = 0;

    bool hasActiveWorkout() const;
    bool busy() const { return status == FitnessRoutineStatus::loading || status == FitnessRoutineStatus::saving; }
};

struct FitnessRoutineCreateRequested {
    RoutineOrigin origin = RoutineOrigin::userEntered;
};
struct FitnessRoutineEditRequested {
    QString routineId;
};
struct FitnessRoutineDraftTitleChanged {
    QString title;
};
struct FitnessRoutineDraftNoteChanged {
    QString note;
};
struct FitnessRoutineDraftOriginChanged {
    RoutineOrigin origin = RoutineOrigin::userEntered;
};
struct FitnessRoutineExerciseAddRequested {
    QString exerciseId;
};
struct FitnessRoutineCustomExerciseCreateRequested {
    QString name;
    ExerciseMeasurementType measurementType = ExerciseMeasurementType::weightAndReps;
    ExerciseCategory category = ExerciseCategory::strength;
    ExerciseEquipment equipment = ExerciseEquipment::none;
    std::optional<QString> customEquipmentLabel;
};
struct FitnessRoutineExerciseRemoveRequested {
    QString routineExerciseId;
};
struct FitnessRoutineExerciseMoveRequested {
    QString routineExerciseId;
    int delta = 0;
};
struct FitnessRoutineExerciseRestChanged {
    QString routineExerciseId;
    std::optional<int> restSeconds;
};
struct FitnessRoutineExerciseNoteChanged {
    QString routineExerciseId;
    QString note;
};
struct FitnessRoutineSupersetWithNextToggled {
    QString routineExerciseId;
};
struct FitnessRoutineSetAddRequested {
    QString routineExerciseId;
};
struct FitnessRoutineSetRemoveRequested {
    QString routineExerciseId;
    QString setId;
};
struct FitnessRoutineSetUpdated {
    QString routineExerciseId;
    RoutineSetTemplate set;
};
struct FitnessRoutineScheduleChanged {
    std::optional<RoutineSchedule> schedule;
};
struct FitnessRoutineSaveRequested {};
struct FitnessRoutineCancelEditingRequested {};
struct FitnessRoutineDeleteRequested {
    QString routineId;
};
struct FitnessRoutineUndoRequested {};
struct FitnessRoutineStartWorkoutRequested {
    QString routineId;
};
struct FitnessRoutineWorkoutNavigationConsumed {};
struct FitnessRoutineMessageConsumed {};

using FitnessRoutineEvent = std::variant<
    FitnessRoutineStarted, FitnessRoutineCreateRequested, FitnessRoutineEditRequested, FitnessRoutineDraftTitleChanged,
    FitnessRoutineDraftNoteChanged, FitnessRoutineDraftOriginChanged, FitnessRoutineExerciseAddRequested,
    FitnessRoutineCustomExerciseCreateRequested, FitnessRoutineExerciseRemoveRequested,
    FitnessRoutineExerciseMoveRequested, FitnessRoutineExerciseRestChanged, FitnessRoutineExerciseNoteChanged,
    FitnessRoutineSupersetWithNextToggled, FitnessRoutineSetAddRequested, FitnessRoutineSetRemoveRequested,
    FitnessRoutineSetUpdated, FitnessRoutineScheduleChanged, FitnessRoutineSaveRequested,
    FitnessRoutineCancelEditingRequested, FitnessRoutineDeleteRequested, FitnessRoutineUndoRequested,
    FitnessRoutineStartWorkoutRequested, FitnessRoutineWorkoutNavigationConsumed, FitnessRoutineMessageConsumed>;

// The routine editor: loads the user's routines, library and workouts, holds one draft and
// applies every edit to it (kept at once in the draft store, so it survives a closed window),
// saves and deletes with a one-step undo, re-syncs the routine reminders after each change of
// the stored routines, and starts a workout from a routine. A reload keeps an open draft. A
// save, delete or start is ignored while another one is saving.
class FitnessRoutineBloc final : public Bloc<FitnessRoutineState, FitnessRoutineEvent> {
    Q_OBJECT

public:
    using Event = FitnessRoutineEvent;

    struct Dependencies {
        std::shared_ptr<GetRoutines> getRoutines;
        std::shared_ptr<SaveRoutine> saveRoutine;
        std::shared_ptr<DeleteRoutine> deleteRoutine;
        std::shared_ptr<GetExercises> getExercises;
        std::shared_ptr<SaveExercise> saveExercise;
        std::shared_ptr<EnsureDefaultExercises> ensureDefaultExercises;
        std::shared_ptr<GetWorkoutSessions> getWorkoutSessions;
        std::shared_ptr<SaveWorkoutSession> saveWorkoutSession;
        std::shared_ptr<EnsureFitnessSettings> ensureFitnessSettings;
        // May be null: no reminders then.
        std::shared_ptr<RoutineReminderSync> reminders;
        // May be null: the draft then lives only on screen.
        std::shared_ptr<RoutineDraftStore> drafts;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<ClockService> clock;
    };
    explicit FitnessRoutineBloc(Dependencies dependencies);
    ~FitnessRoutineBloc() override;

    // Groups with fewer than two members are dropped; neighbourhood is not checked here.
    static QList<RoutineExerciseTemplate> normalizedSupersets(QList<RoutineExerciseTemplate> exercises);

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> started(QString userId);
    void createRequested(RoutineOrigin origin);
    void editRequested(const QString &routineId);
    void changeDraft(const std::function<void(Routine &)> &change);
    void updateExercise(const QString &routineExerciseId, const std::function<void(RoutineExerciseTemplate &)> &change);
    void addExercise(const QString &exerciseId);
    QCoro::Task<> createCustomExercise(FitnessRoutineCustomExerciseCreateRequested request);
    void removeExercise(const QString &routineExerciseId);
    void moveExercise(const QString &routineExerciseId, int delta);
    void toggleSuperset(const QString &routineExerciseId);
    QCoro::Task<> save();
    void cancelEditing();
    QCoro::Task<> remove(QString routineId);
    QCoro::Task<> undo();
    QCoro::Task<> startWorkout(QString routineId);

    void notice(const QString &text);
    void failure(const QString &text);
    QCoro::Task<> syncReminders(QString userId, QList<Routine> routines);
    // Emits the state and keeps (or drops) its draft in the draft store.
    void emitKeepingDraft(FitnessRoutineState next);
    QString newId() const;
    DateTime now() const;

    Dependencies _d;
    RoutineWorkoutBuilder _builder;
};

} // namespace vevuvi
