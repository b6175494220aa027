#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/workout_session.h"
#include "features/fitness/domain/services/workout_services.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vevuvi {

class ClockService;
class DeleteWorkoutSession;
class EnsureDefaultExercises;
class EnsureFitnessSettings;
class GetExercises;
class GetRoutines;
class GetWorkoutSessions;
class SaveExercise;
class SaveFitnessSettings;
class SaveWorkoutSession;
class Timer;
class TimerSource;
class UuidService;

enum class FitnessWorkoutStatus { initial, loading, ready, saving, failure };

// What a finished workout shows once.
struct FitnessWorkoutCompletionSummary {
    WorkoutSession session;
    Duration duration{0};
    int exerciseCount = 0;
    int completedSetCount = 0;
    double volumeKg = 0;
};

using PreviousPerformances = std::vector<std::pair<QString, PreviousExercisePerformance>>;

// Every emitted state reaches the listeners (no equality on purpose).
struct FitnessWorkoutState {
    FitnessWorkoutStatus status = FitnessWorkoutStatus::initial;
    QString userId;
    QList<Exercise> exercises;
    // Newest start first.
    QList<WorkoutSession> sessions;
    QList<Routine> routines;
    // The workout being logged, or the completed one being edited.
    std::optional<WorkoutSession> activeSession;
    // An unfinished workout waiting to be resumed or deleted.
    std::optional<WorkoutSession> recoverySession;
    // While a completed workout is edited: it as stored.
    std::optional<WorkoutSession> editingOriginal;
    std::optional<FitnessSettings> settings;
    // By library exercise id, in the analyzer's order.
    PreviousPerformances previousByExercise;
    std::optional<DateTime> restEndsAt;
    Duration restRemaining{0};
    Duration restTotal{0};
    std::optional<FitnessWorkoutCompletionSummary> completionSummary;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    int messageToken = 0;

    bool isResting() const { return restEndsAt.has_value() && restRemaining > Duration{0}; }
    bool busy() const { return status == FitnessWorkoutStatus::loading || status == FitnessWorkoutStatus::saving; }
    // The first eight completed sessions, in list order.
    QList<WorkoutSession> recentCompletedSessions() const;
    std::optional<Routine> activeSourceRoutine() const;
    // The source routine's entry of the same exercise at the same place.
    std::optional<RoutineExerciseTemplate> routineTemplateForExercise(const WorkoutExercise &exercise) const;
    const PreviousExercisePerformance *previousFor(const QString &exerciseId) const;
};

struct FitnessWorkoutRecoveryContinueRequested {};
struct FitnessWorkoutRecoveryDiscardRequested {};
struct FitnessWorkoutFreeStarted {
    QString title;
};
struct FitnessWorkoutEditRequested {
    QString sessionId;
};
struct FitnessWorkoutCopyRequested {
    QString sessionId;
};
struct FitnessWorkoutExerciseAddRequested {
    QString exerciseId;
};
struct FitnessWorkoutCustomExerciseCreateRequested {
    QString name;
    ExerciseMeasurementType measurementType = ExerciseMeasurementType::weightAndReps;
    ExerciseCategory category = ExerciseCategory::strength;
    ExerciseEquipment equipment = ExerciseEquipment::none;
    std::optional<QString> customEquipmentLabel;
};
struct FitnessWorkoutExerciseRemoveRequested {
    QString workoutExerciseId;
};
struct FitnessWorkoutExerciseMoveRequested {
    QString workoutExerciseId;
    int offset = 0;
};
struct FitnessWorkoutSetAddRequested {
    QString workoutExerciseId;
};
struct FitnessWorkoutSetRemoveRequested {
    QString workoutExerciseId;
    QString setId;
};
struct FitnessWorkoutSetUpdated {
    QString workoutExerciseId;
    WorkoutSet set;
};
struct FitnessWorkoutSetCompletionToggled {
    QString workoutExerciseId;
    QString setId;
};
struct FitnessWorkoutPreviousValuesApplyRequested {
    QString workoutExerciseId;
};
struct FitnessWorkoutExerciseNoteChanged {
    QString workoutExerciseId;
    QString note;
};
struct FitnessWorkoutSupersetWithNextToggled {
    QString workoutExerciseId;
};
struct FitnessWorkoutExerciseRestChanged {
    QString workoutExerciseId;
    std::optional<int> restSeconds;
};
struct FitnessWorkoutDisplayOptionsChanged {
    bool showRpe = false;
    bool showRir = false;
    bool showAdvancedSetTypes = false;
};
struct FitnessWorkoutTitleChanged {
    QString title;
};
struct FitnessWorkoutRestSkipped {};
struct FitnessWorkoutRestAdjusted {
    int seconds = 0;
};
struct FitnessWorkoutRestTick {};
struct FitnessWorkoutCompleteRequested {};
struct FitnessWorkoutDiscardRequested {};
struct FitnessWorkoutCompletionConsumed {};
struct FitnessWorkoutMessageConsumed {};

using FitnessWorkoutEvent =
    std::variant<FitnessWorkoutStarted, FitnessWorkoutRecoveryContinueRequested, FitnessWorkoutRecoveryDiscardRequested,
                 FitnessWorkoutFreeStarted, FitnessWorkoutEditRequested, FitnessWorkoutCopyRequested,
                 FitnessWorkoutExerciseAddRequested, FitnessWorkoutCustomExerciseCreateRequested,
                 FitnessWorkoutExerciseRemoveRequested, FitnessWorkoutExerciseMoveRequested,
                 FitnessWorkoutSetAddRequested, FitnessWorkoutSetRemoveRequested, FitnessWorkoutSetUpdated,
                 FitnessWorkoutSetCompletionToggled, FitnessWorkoutPreviousValuesApplyRequested,
                 FitnessWorkoutExerciseNoteChanged, FitnessWorkoutSupersetWithNextToggled,
                 FitnessWorkoutExerciseRestChanged, FitnessWorkoutDisplayOptionsChanged, FitnessWorkoutTitleChanged,
                 FitnessWorkoutRestSkipped, FitnessWorkoutRestAdjusted, FitnessWorkoutRestTick,
                 FitnessWorkoutCompleteRequested, FitnessWorkoutDiscardRequested, FitnessWorkoutCompletionConsumed,
                 FitnessWorkoutMessageConsumed>;

// The workout logger: loads the user's library, workouts, routines and settings, resumes or
// offers an unfinished workout, starts, copies and edits workouts, keeps the one being logged
// stored while it changes (a set update within 320 ms, everything else at once), runs the rest
// countdown, and finishes or discards. Handlers run side by side and read the state after each
// wait. Closing stores the active workout once more unless it is being finished or discarded.
class FitnessWorkoutBloc final : public Bloc<FitnessWorkoutState, FitnessWorkoutEvent> {
    Q_OBJECT

public:
    using Event = FitnessWorkoutEvent;

    static constexpr Duration autosaveDelay = std::chrono::milliseconds(320);
    static constexpr Duration restTickInterval = std::chrono::seconds(1);

    struct Dependencies {
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<TimerSource> timers;
        std::shared_ptr<GetWorkoutSessions> getWorkoutSessions;
        std::shared_ptr<SaveWorkoutSession> saveWorkoutSession;
        std::shared_ptr<DeleteWorkoutSession> deleteWorkoutSession;
        std::shared_ptr<GetRoutines> getRoutines;
        std::shared_ptr<GetExercises> getExercises;
        std::shared_ptr<SaveExercise> saveExercise;
        std::shared_ptr<EnsureDefaultExercises> ensureDefaultExercises;
        std::shared_ptr<EnsureFitnessSettings> ensureFitnessSettings;
        std::shared_ptr<SaveFitnessSettings> saveFitnessSettings;
    };
    explicit FitnessWorkoutBloc(Dependencies dependencies);
    ~FitnessWorkoutBloc() override;

    // Whether a set of an exercise measured this way may be marked done.
    static bool setCanBeDone(const WorkoutSet &set, ExerciseMeasurementType type);
    // Keeps only pairs of two neighbouring members; every other member loses its group.
    static QList<WorkoutExercise> normalizedSupersets(QList<WorkoutExercise> exercises);

protected:
    QCoro::Task<> onEvent(Event event) override;
    void onClose() override;

private:
    // Lifecycle.
    QCoro::Task<> started(QString userId);
    void recoveryContinue();
    QCoro::Task<> recoveryDiscard();
    QCoro::Task<> freeStarted(QString title);
    void editRequested(const QString &sessionId);
    QCoro::Task<> copyRequested(QString sessionId);
    QCoro::Task<> complete();
    QCoro::Task<> discard();

    // Editing the active workout.
    QCoro::Task<> addExercise(QString exerciseId);
    QCoro::Task<> createCustomExercise(FitnessWorkoutCustomExerciseCreateRequested request);
    QCoro::Task<> removeExercise(QString workoutExerciseId);
    QCoro::Task<> moveExercise(QString workoutExerciseId, int offset);
    QCoro::Task<> addSet(QString workoutExerciseId);
    QCoro::Task<> removeSet(QString workoutExerciseId, QString setId);
    void updateSet(const QString &workoutExerciseId, const WorkoutSet &set);
    QCoro::Task<> toggleSetCompletion(QString workoutExerciseId, QString setId);
    QCoro::Task<> applyPreviousValues(QString workoutExerciseId);
    QCoro::Task<> changeExerciseNote(QString workoutExerciseId, QString note);
    QCoro::Task<> toggleSupersetWithNext(QString workoutExerciseId);
    QCoro::Task<> changeExerciseRest(QString workoutExerciseId, std::optional<int> restSeconds);
    QCoro::Task<> changeDisplayOptions(FitnessWorkoutDisplayOptionsChanged options);
    QCoro::Task<> changeTitle(QString title);

    // Rest countdown.
    void startRestTimer(int seconds);
    void stopRestTicker();
    void restTick();
    void restSkipped();
    void restAdjusted(int seconds);

    // Shared steps.
    void notice(const QString &text);
    void failure(const QString &text);
    QCoro::Task<> persistActive(WorkoutSession session, std::optional<QString> message = std::nullopt,
                                bool quiet = false);
    // The active workout with these exercises and updatedAt now, then persisted.
    QCoro::Task<> storeExercises(QList<WorkoutExercise> exercises, std::optional<QString> message = std::nullopt,
                                 bool quiet = false);
    void scheduleActiveSave(WorkoutSession session);
    QCoro::Task<> saveQuietly(WorkoutSession session);
    void cancelAutosave();
    struct RecoveryDecision {
        std::optional<WorkoutSession> active;
        std::optional<WorkoutSession> recovery;
        PreviousPerformances previous;
    };
    RecoveryDecision decideRecovery(const QList<WorkoutSession> &sessions) const;
    PreviousPerformances previousExcluding(const QList<WorkoutSession> &sessions,
                                           const std::optional<QString> &excludeId) const;
    static void clearRest(FitnessWorkoutState &state);
    QString newId() const;
    DateTime now() const;

    Dependencies _d;
    WorkoutHistoryAnalyzer _analyzer;
    WorkoutMetricsCalculator _metrics;
    FitnessWorkoutRecoveryService _recovery;
    std::unique_ptr<Timer> _restTicker;
    std::unique_ptr<Timer> _autosave;
    QSet<QString> _completionKeysInProgress;
    // Set while a complete, discard or recovery discard runs: closing then stores nothing.
    bool _finishing = false;
    // Set by a failed autosave until a store succeeds, so the failure shows once.
    bool _autosaveFailing = false;
};

} // namespace vevuvi
