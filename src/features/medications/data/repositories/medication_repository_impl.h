#pragma once

#include "features/medications/domain/medication_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class EventDispatcher;
class MedicationLocalDataSource;

// The medications over the local store. Each write is stored and flushed, then announced as a
// wellness change of kind medication; a failed write announces nothing. Medications stay on
// this device: nothing here is handed to the sync engine.
class MedicationRepositoryImpl final : public MedicationRepository {
public:
    MedicationRepositoryImpl(std::shared_ptr<MedicationLocalDataSource> local, std::shared_ptr<ClockService> clock,
                             std::shared_ptr<EventDispatcher> dispatcher);

    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived = false) override;
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString medicationId) override;
    QCoro::Task<void> savePlan(MedicationPlan plan) override;
    QCoro::Task<void> setArchived(QString medicationId, bool archived) override;
    QCoro::Task<void> deleteMedication(QString medicationId) override;
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from = std::nullopt,
                                                      std::optional<DateTime> to = std::nullopt) override;
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogsOfDay(DateTime day) override;
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override;
    QCoro::Task<void> deleteDoseLog(QString logId) override;
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override;
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings settings) override;

private:
    QCoro::Task<void> announce(QString changeType, QString entityId, std::optional<DateTime> effectiveAt);

    std::shared_ptr<MedicationLocalDataSource> _local;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<EventDispatcher> _dispatcher;
};

} // namespace vevuvi
