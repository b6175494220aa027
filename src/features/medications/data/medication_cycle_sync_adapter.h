#pragma once

#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/medications/domain/medication.h"

#include <memory>

namespace vevuvi {

class ClockService;
class MedicationDoseLogFactory;
class MedicationPlanFactory;
class MedicationReminderCoordinator;
class MedicationRepository;

// The cycle tracker's pill programme as an ordinary daily tablet medication: its dose and pause
// days, its reminder mode, and the day's pill read, logged and snoozed through the medication's
// dose logs and reminders. Names match after folding Arabic yeh and kaf to the Persian letters,
// white space and letter case. Failing reminder cancels are ignored; store failures reach the
// caller.
class MedicationCycleSyncAdapter final : public CycleMedicationSyncPort {
public:
    static const QString pillInstructions;

    MedicationCycleSyncAdapter(std::shared_ptr<MedicationRepository> medications,
                               std::shared_ptr<MedicationPlanFactory> plans,
                               std::shared_ptr<MedicationDoseLogFactory> doseLogs,
                               std::shared_ptr<MedicationReminderCoordinator> reminders,
                               std::shared_ptr<ClockService> clock);

    QCoro::Task<CyclePillMedicationSyncResult> syncContraceptivePill(CycleContraceptivePillPlan plan) override;
    QCoro::Task<void> stopContraceptivePill(QString medicationId) override;
    QCoro::Task<std::optional<CyclePillDoseSnapshot>> loadContraceptivePillDose(DateTime day,
                                                                                QString medicationId) override;
    QCoro::Task<void> setContraceptivePillDoseStatus(DateTime day, QString medicationId,
                                                     CyclePillDoseStatus status) override;
    QCoro::Task<bool> snoozeContraceptivePillDose(DateTime day, QString medicationId, int minutes) override;
    QCoro::Task<QList<CycleMedicationOption>> loadActiveMedications() override;
    QCoro::Task<void> ensureCatalogEntries(QStringList medicationNames, DateTime date) override;

    // Trimmed, Arabic yeh and kaf as the Persian letters, white space runs as one space.
    static QString displayName(const QString &name);
    // displayName in lower case: two names are one medication when these are equal.
    static QString normalizedName(const QString &name);
    // The draft that mirrors the programme.
    static MedicationDraft draftFor(const CycleContraceptivePillPlan &plan);

private:
    QCoro::Task<std::optional<MedicationPlan>> findPillPlan(CycleContraceptivePillPlan plan);
    QCoro::Task<MedicationReminderSettings> settingsFor(QString medicationId);
    QCoro::Task<bool> syncAllReminders();
    // The day's first dose of the medication, when it is stored, not archived and due that day.
    QCoro::Task<std::optional<MedicationDoseOccurrence>> firstDose(DateTime day, QString medicationId);
    QCoro::Task<void> cancelAllQuietly(QString medicationId);

    std::shared_ptr<MedicationRepository> _medications;
    std::shared_ptr<MedicationPlanFactory> _plans;
    std::shared_ptr<MedicationDoseLogFactory> _doseLogs;
    std::shared_ptr<MedicationReminderCoordinator> _reminders;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
