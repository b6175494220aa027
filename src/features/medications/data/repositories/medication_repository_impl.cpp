/*
 * Serves medication plans, dose logs and reminder settings from the local data source and
 * announces changes. A plan is not stored as one record: reads join a medication with its
 * schedule, and writes split it again. Writes reach the store first and are announced afterwards,
 * so a listener that reads back in response sees the new data. A store call that throws skips the
 * announcement.
 */
#include "features/medications/data/repositories/medication_repository_impl.h"

#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/clock_service.h"
#include "features/medications/data/datasources/medication_local_data_source.h"
#include "features/medications/domain/medication_schedule_resolver.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Active before archived, then by name as plain code units.
void sortPlans(QList<MedicationPlan> &plans)
{
    // Names compare by code unit, not by locale, so "Zinc" comes before "aspirin". The sort is
    // stable, so plans with equal names keep the store's order.
    std::stable_sort(plans.begin(), plans.end(), [](const MedicationPlan &a, const MedicationPlan &b) {
        if (a.medication.archived != b.medication.archived)
            return !a.medication.archived;
        return QStringView(a.medication.name).compare(QStringView(b.medication.name), Qt::CaseSensitive) < 0;
    });
}

// Latest effective time first; equal ones by id.
void latestFirst(QList<MedicationDoseLog> &logs)
{
    // The id settles ties, so two logs with the same effective time do not change places between
    // reads. Callers that take the first match rely on this order to get the newest log.
    std::stable_sort(logs.begin(), logs.end(), [](const MedicationDoseLog &a, const MedicationDoseLog &b) {
        const DateTime at = a.effectiveAt();
        const DateTime bt = b.effectiveAt();
        if (at != bt)
            return at.isAfter(bt);
        return a.id < b.id;
    });
}

} // namespace

MedicationRepositoryImpl::MedicationRepositoryImpl(std::shared_ptr<MedicationLocalDataSource> local,
                                                   std::shared_ptr<ClockService> clock,
                                                   std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _clock(std::move(clock)), _dispatcher(std::move(dispatcher))
{
}

QCoro::Task<QList<MedicationPlan>> MedicationRepositoryImpl::getPlans(bool includeArchived)
{
    const QList<Medication> medications = _local->getMedications();
    // A schedule read later replaces an earlier one of the same medication.
    QHash<QString, MedicationSchedule> byMedication;
    for (const MedicationSchedule &schedule : _local->getSchedules())
        byMedication.insert(schedule.medicationId(), schedule);
    QList<MedicationPlan> plans;
    plans.reserve(medications.size());
    for (const Medication &medication : medications) {
        if (medication.archived && !includeArchived)
            continue;
        // A medication without a schedule cannot form a plan and is left out of the list, whatever
        // includeArchived says.
        const auto schedule = byMedication.constFind(medication.id);
        if (schedule == byMedication.cend())
            continue;
        plans.append(MedicationPlan{medication, *schedule});
    }
    sortPlans(plans);
    co_return plans;
}

QCoro::Task<std::optional<MedicationPlan>> MedicationRepositoryImpl::getPlan(QString medicationId)
{
    std::optional<Medication> medication = _local->getMedication(medicationId);
    // The record's own id must equal the requested one exactly; otherwise it counts as not found.
    if (!medication || medication->id != medicationId)
        co_return std::nullopt;
    const QList<MedicationSchedule> schedules = _local->getSchedulesOf(medicationId);
    if (schedules.isEmpty())
        co_return std::nullopt;
    // Takes the last of several schedules, in line with getPlans, where a later one replaces an
    // earlier one.
    co_return MedicationPlan{std::move(*medication), schedules.back()};
}

QCoro::Task<void> MedicationRepositoryImpl::savePlan(MedicationPlan plan)
{
    // Two separate writes, medication first. The event carries the plan's own updatedAt, so
    // callers that change a plan set that stamp before saving.
    _local->saveMedication(plan.medication);
    _local->saveSchedule(plan.schedule);
    QCoro::Task<void> told = announce(u"plan_saved"_s, plan.medication.id, plan.medication.updatedAt);
    co_await std::move(told);
}

QCoro::Task<void> MedicationRepositoryImpl::setArchived(QString medicationId, bool archived)
{
    // Reads the whole plan because savePlan writes both halves. An unknown id, or a medication
    // without a schedule, ends here without a write or an event.
    QCoro::Task<std::optional<MedicationPlan>> reading = getPlan(medicationId);
    std::optional<MedicationPlan> plan = co_await std::move(reading);
    if (!plan)
        co_return;
    plan->medication.archived = archived;
    plan->medication.updatedAt = _clock->now();
    // Goes through savePlan, so listeners see archiving as "plan_saved" and not as a change type
    // of its own.
    QCoro::Task<void> saving = savePlan(std::move(*plan));
    co_await std::move(saving);
}

QCoro::Task<void> MedicationRepositoryImpl::deleteMedication(QString medicationId)
{
    // The id is all that is left to report after the delete, so the event has no effective time.
    _local->deleteMedicationCascade(medicationId);
    QCoro::Task<void> told = announce(u"medication_deleted"_s, medicationId, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<QList<MedicationDoseLog>> MedicationRepositoryImpl::getDoseLogs(std::optional<DateTime> from,
                                                                            std::optional<DateTime> to)
{
    QList<MedicationDoseLog> logs = _local->getDoseLogs(from, to);
    latestFirst(logs);
    co_return logs;
}

QCoro::Task<QList<MedicationDoseLog>> MedicationRepositoryImpl::getDoseLogsOfDay(DateTime day)
{
    // Reduced to the local calendar date, so the time of day in the argument does not matter.
    QList<MedicationDoseLog> logs = _local->getDoseLogsOn(medication_days::localDate(day));
    latestFirst(logs);
    co_return logs;
}

QCoro::Task<void> MedicationRepositoryImpl::saveDoseLog(MedicationDoseLog log)
{
    _local->saveDoseLog(log);
    // Reports the time the dose counts for, not the time of saving, so a dose logged late points
    // listeners to the day it belongs to.
    QCoro::Task<void> told = announce(u"dose_log_saved"_s, log.id, log.effectiveAt());
    co_await std::move(told);
}

QCoro::Task<void> MedicationRepositoryImpl::deleteDoseLog(QString logId)
{
    _local->deleteDoseLog(logId);
    QCoro::Task<void> told = announce(u"dose_log_deleted"_s, logId, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<QList<MedicationReminderSettings>> MedicationRepositoryImpl::getReminderSettings()
{
    // Gives only the stored entries, in the store's order; defaults for medications without one
    // are up to the caller.
    co_return _local->getReminderSettings();
}

QCoro::Task<void> MedicationRepositoryImpl::saveReminderSettings(MedicationReminderSettings settings)
{
    _local->saveReminderSettings(settings);
    QCoro::Task<void> told = announce(u"reminder_settings_saved"_s, settings.medicationId, std::nullopt);
    co_await std::move(told);
}

// Arguments are taken by value and moved into the event, so they stay valid while the dispatch is
// suspended. The write completes only after the dispatch does.
QCoro::Task<void> MedicationRepositoryImpl::announce(QString changeType, QString entityId,
                                                     std::optional<DateTime> effectiveAt)
{
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::medication,
        .effectiveAt = std::move(effectiveAt),
    }));
    // The dispatch result is dropped, so whatever it reports about listeners does not reach the
    // caller of the write.
    co_await std::move(dispatched);
}

} // namespace vevuvi
