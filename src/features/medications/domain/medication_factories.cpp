/*
 * Turns a draft into a medication with its schedule, and an occurrence or a plan into a dose log.
 * Creating and updating share the same helpers, so a draft is normalised alike in both; they
 * differ in where the ids, creation time and archived state come from. Both kinds of log take a
 * copy of the medication's details, so a later edit of the medication leaves existing logs as they
 * were.
 */
#include "features/medications/domain/medication_factories.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/medications/domain/medication_schedule_resolver.h"

namespace vevuvi {

namespace {

// Absent, empty and whitespace-only text all become nullopt: "  mg " is kept as "mg", "   " as no
// value.
std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

std::optional<DateTime> dayOf(const std::optional<DateTime> &moment)
{
    return moment ? std::optional(medication_days::startOfDay(*moment)) : std::nullopt;
}

// Sets only what the draft owns. The id, archived flag and timestamps are left to the caller,
// which lets update() run this over a copy of the stored medication.
void applyDraft(Medication &medication, const MedicationDraft &draft)
{
    medication.name = draft.name.trimmed();
    medication.form = draft.form;
    medication.doseAmount = draft.doseAmount;
    medication.doseUnit = draft.doseUnit.trimmed();
    medication.strengthValue = draft.strengthValue;
    medication.strengthUnit = nonBlank(draft.strengthUnit);
    medication.instructions = nonBlank(draft.instructions);
}

MedicationSchedule scheduleOf(QString id, QString medicationId, const MedicationDraft &draft)
{
    // Tests presence, not value: 21 dose days without pause days gives neither length, while a
    // zero that is present passes through.
    const bool bothLengths = draft.repeatCycleDoseDays && draft.repeatCyclePauseDays;
    return MedicationSchedule({
        .id = std::move(id),
        .medicationId = std::move(medicationId),
        .type = draft.scheduleType,
        .startDate = medication_days::startOfDay(draft.startDate),
        .endDate = dayOf(draft.endDate),
        .times = draft.times,
        .repeatCycleDoseDays = bothLengths ? draft.repeatCycleDoseDays : std::nullopt,
        .repeatCyclePauseDays = bothLengths ? draft.repeatCyclePauseDays : std::nullopt,
        .weekdays = draft.weekdays,
    });
}

// The instructions are not part of the snapshot.
void copySnapshot(MedicationDoseLog &log, const Medication &medication)
{
    log.medicationName = medication.name;
    log.medicationForm = medication.form;
    log.doseAmount = medication.doseAmount;
    log.doseUnit = medication.doseUnit;
    log.strengthValue = medication.strengthValue;
    log.strengthUnit = medication.strengthUnit;
}

} // namespace

MedicationPlanFactory::MedicationPlanFactory(std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _uuids(std::move(uuids)), _clock(std::move(clock))
{
}

MedicationPlan MedicationPlanFactory::create(const MedicationDraft &draft) const
{
    // Read once, so a new medication has equal creation and update times.
    const DateTime now = _clock->now();
    Medication medication;
    medication.id = _uuids->generateSortable();
    applyDraft(medication, draft);
    medication.archived = false;
    medication.createdAt = now;
    medication.updatedAt = now;
    QString scheduleId = _uuids->generateSortable();
    // Must come before the return, which moves the medication and its id away.
    MedicationSchedule schedule = scheduleOf(std::move(scheduleId), medication.id, draft);
    return MedicationPlan{std::move(medication), std::move(schedule)};
}

MedicationPlan MedicationPlanFactory::update(const MedicationPlan &plan, const MedicationDraft &draft) const
{
    Medication medication = plan.medication;
    applyDraft(medication, draft);
    medication.updatedAt = _clock->now();
    // Rebuilt whole from the draft with only the two ids kept, so a draft without an end date
    // removes the one the plan had.
    MedicationSchedule schedule = scheduleOf(plan.schedule.id(), plan.schedule.medicationId(), draft);
    return MedicationPlan{std::move(medication), std::move(schedule)};
}

MedicationDoseLogFactory::MedicationDoseLogFactory(std::shared_ptr<UuidService> uuids,
                                                   std::shared_ptr<ClockService> clock)
    : _uuids(std::move(uuids)), _clock(std::move(clock))
{
}

MedicationDoseLog MedicationDoseLogFactory::forOccurrence(const MedicationDoseOccurrence &occurrence,
                                                          MedicationDoseStatus status, const DateTime &now)
{
    MedicationDoseLog log;
    // Logging the same occurrence twice gives the same log id, not a second identity. The
    // occurrence id is also stored on its own below, which is where the reminder planner looks to
    // see that a dose is logged.
    log.id = occurrence.id;
    log.medicationId = occurrence.plan.medication.id;
    log.scheduleId = occurrence.plan.schedule.id();
    log.kind = MedicationDoseLogKind::scheduled;
    log.status = status;
    log.occurrenceId = occurrence.id;
    log.scheduledAt = occurrence.scheduledAt;
    // Other statuses leave the taken time untouched; the logged time is set for every status.
    if (status == MedicationDoseStatus::taken)
        log.takenAt = now;
    log.loggedAt = now;
    copySnapshot(log, occurrence.plan.medication);
    return log;
}

MedicationDoseLog MedicationDoseLogFactory::forOccurrence(const MedicationDoseOccurrence &occurrence,
                                                          MedicationDoseStatus status) const
{
    return forOccurrence(occurrence, status, _clock->now());
}

MedicationDoseLog MedicationDoseLogFactory::asNeeded(const MedicationPlan &plan) const
{
    const DateTime now = _clock->now();
    MedicationDoseLog log;
    // No occurrence stands behind this dose, so each call gets a fresh id, and the occurrence id
    // and scheduled time are not set. The reminder planner therefore passes over such logs.
    log.id = _uuids->generate();
    log.medicationId = plan.medication.id;
    log.scheduleId = plan.schedule.id();
    log.kind = MedicationDoseLogKind::asNeeded;
    log.status = MedicationDoseStatus::taken;
    log.takenAt = now;
    log.loggedAt = now;
    copySnapshot(log, plan.medication);
    return log;
}

} // namespace vevuvi
