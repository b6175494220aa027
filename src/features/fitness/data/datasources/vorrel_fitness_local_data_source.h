#pragma once

#include "core/database/model_box.h"
#include "features/fitness/data/datasources/fitness_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
class UuidService;

// The fitness boxes through kept model boxes: decoded once, kept current from each box's
// changes (a record the sync engine writes is read next time), emptied on a scope switch.
// Ranged reads walk a kept index by time, the step days a kept index by day.
class VorrelFitnessLocalDataSource final : public FitnessLocalDataSource {
public:
    // The fixed key of the scope's settings, and the per-user key kept beside it.
    static QString settingsRecordKey();
    static QString legacySettingsKey(const QString &userId);

    VorrelFitnessLocalDataSource(std::shared_ptr<AppDatabase> database, std::shared_ptr<UuidService> uuids);
    ~VorrelFitnessLocalDataSource() override;

    QList<FitnessActivityModel> getActivities(const QString &userId, const FitnessRange &range) const override;
    std::optional<FitnessActivityModel> getActivity(const QString &id) const override;
    void saveActivity(const FitnessActivityModel &model) override;
    void deleteActivity(const QString &id) override;

    QList<ExerciseModel> getExercises(const QString &userId) const override;
    void saveExercise(const ExerciseModel &model) override;

    QList<RoutineModel> getRoutines(const QString &userId) const override;
    std::optional<RoutineModel> getRoutine(const QString &id) const override;
    void saveRoutine(const RoutineModel &model) override;
    void deleteRoutine(const QString &id) override;

    QList<WorkoutSessionModel> getWorkoutSessions(const QString &userId, const FitnessRange &range) const override;
    std::optional<WorkoutSessionModel> getWorkoutSession(const QString &id) const override;
    void saveWorkoutSession(const WorkoutSessionModel &model) override;
    void deleteWorkoutSession(const QString &id) override;

    QList<StepDailyRecordModel> getStepRecords(const QString &userId, const FitnessRange &range) override;
    std::optional<StepDailyRecordModel> getStepRecordForDay(const QString &userId, const DateTime &day) override;
    void saveStepRecord(const StepDailyRecordModel &model) override;

    QList<WalkingSessionModel> getWalkingSessions(const QString &userId, const FitnessRange &range) const override;
    std::optional<WalkingSessionModel> getWalkingSession(const QString &id) const override;
    void saveWalkingSession(const WalkingSessionModel &model) override;
    void deleteWalkingSession(const QString &id) override;

    std::optional<FitnessSettingsModel> getSettings(const QString &userId) override;
    void saveSettings(const FitnessSettingsModel &model) override;

    WatchHandle watchCalendarChanges(std::function<void()> onChange) override;

private:
    template <typename Model>
    struct Kept {
        std::unique_ptr<ModelBox<Model>> box;
        int byUser = -1;
        int byTime = -1;
    };

    // The user's summaries of the day, the newest first (equal times: the smaller id first).
    QList<FitnessStepSummaryModel> summariesOf(const QString &userId, const DateTime &day) const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<UuidService> _uuids;
    Kept<FitnessActivityModel> _activities;
    Kept<ExerciseModel> _exercises;
    Kept<RoutineModel> _routines;
    Kept<WorkoutSessionModel> _workouts;
    Kept<WalkingSessionModel> _walks;
    Kept<StepDailyRecordModel> _steps;
    Kept<FitnessStepSummaryModel> _summaries;
};

} // namespace vevuvi
