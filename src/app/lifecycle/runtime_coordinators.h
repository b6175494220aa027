#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class BudgetCommitmentReminderCoordinator;
class BudgetRepository;
class CalculateCyclePrediction;
class ClockService;
class CycleNotificationCoordinator;
class EducationReminderCoordinator;
class EducationRepository;
class GetCycleDayLogs;
class GetCycleProfile;
class GetCycleSettings;
class GetMenstrualCycles;
class MedicationReminderCoordinator;
class MedicationRepository;
struct MenstrualCycle;

struct HealthRuntimeParts {
    std::shared_ptr<MedicationRepository> medications;
    std::shared_ptr<MedicationReminderCoordinator> medicationReminders;
    std::shared_ptr<CycleNotificationCoordinator> cycleReminders;
    std::shared_ptr<GetCycleProfile> getCycleProfile;
    std::shared_ptr<GetCycleSettings> getCycleSettings;
    std::shared_ptr<GetMenstrualCycles> getMenstrualCycles;
    std::shared_ptr<GetCycleDayLogs> getCycleDayLogs;
    std::shared_ptr<CalculateCyclePrediction> calculateCyclePrediction;
    std::shared_ptr<ClockService> clock;
};

// Reconciles the local medication and cycle reminders with the active account's data. The
// two run side by side; one failing leaves the other running, and the whole then fails.
class HealthRuntimeCoordinator : public std::enable_shared_from_this<HealthRuntimeCoordinator> {
public:
    explicit HealthRuntimeCoordinator(HealthRuntimeParts parts);
    virtual ~HealthRuntimeCoordinator();

    // Medications always; the cycle reminders of the trimmed user, or none suspended when it
    // is blank.
    virtual QCoro::Task<void> reconcile(std::optional<QString> userId);

protected:
    // For stand-ins that replace every operation.
    HealthRuntimeCoordinator();

private:
    QCoro::Task<void> reconcileMedications();
    QCoro::Task<void> reconcileCycle(QString userId);

    HealthRuntimeParts _parts;
};

// The newest cycle (by start) whose period is still going and that has no next cycle.
std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles);

// Reconciles the study reminders.
class GrowthRuntimeCoordinator : public std::enable_shared_from_this<GrowthRuntimeCoordinator> {
public:
    GrowthRuntimeCoordinator(std::shared_ptr<EducationRepository> repository,
                             std::shared_ptr<EducationReminderCoordinator> reminders);
    virtual ~GrowthRuntimeCoordinator();
    virtual QCoro::Task<void> reconcile();
    virtual QCoro::Task<void> deactivate();

protected:
    // For stand-ins that replace every operation.
    GrowthRuntimeCoordinator();

private:
    std::shared_ptr<EducationRepository> _repository;
    std::shared_ptr<EducationReminderCoordinator> _reminders;
};

// Reconciles the budget commitment reminders.
class PersonalManagementRuntimeCoordinator : public std::enable_shared_from_this<PersonalManagementRuntimeCoordinator> {
public:
    PersonalManagementRuntimeCoordinator(std::shared_ptr<BudgetRepository> repository,
                                         std::shared_ptr<BudgetCommitmentReminderCoordinator> reminders,
                                         std::shared_ptr<ClockService> clock);
    virtual ~PersonalManagementRuntimeCoordinator();
    virtual QCoro::Task<void> reconcile();
    virtual QCoro::Task<void> deactivate();

protected:
    // For stand-ins that replace every operation.
    PersonalManagementRuntimeCoordinator();

private:
    std::shared_ptr<BudgetRepository> _repository;
    std::shared_ptr<BudgetCommitmentReminderCoordinator> _reminders;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
