/*
 * Turns the cycle tracker's pill programme into a stored medication plan and answers dose
 * questions from that plan. A sync runs in a fixed order: find the matching plan, build a draft,
 * create or update, save the plan, save the settings, then re-plan reminders from what the store
 * now holds. Dose calls go the other way: the day's occurrence is worked out from the stored plan,
 * and its id links the dose log and the reminder. State lives in the repository and the reminder
 * coordinator; the adapter keeps only shared pointers, which it dereferences without a null check.
 */
#include "features/medications/data/medication_cycle_sync_adapter.h"

#include "core/shared/clock_service.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/domain/medication_schedule_resolver.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Goes into the draft's instructions, so a plan already stored can take up a changed text only
// when its programme is synced again.
const QString MedicationCycleSyncAdapter::pillInstructions =
    u"برنامه مصرف ثبت‌شده در بخش پریود؛ برای تغییر روش مصرف از نسخه، پزشک یا بروشور دارو پیروی شود."_s;

namespace {

MedicationReminderMode modeOf(CyclePillReminderMode mode)
{
    // No default label, so a compiler that warns about unhandled enumerators can point here when a
    // mode is added. The return after the switch gives off for a value outside the three cases.
    switch (mode) {
    case CyclePillReminderMode::off:
        return MedicationReminderMode::off;
    case CyclePillReminderMode::notification:
        return MedicationReminderMode::notification;
    case CyclePillReminderMode::alarm:
        return MedicationReminderMode::alarm;
    }
    return MedicationReminderMode::off;
}

} // namespace

MedicationCycleSyncAdapter::MedicationCycleSyncAdapter(std::shared_ptr<MedicationRepository> medications,
                                                       std::shared_ptr<MedicationPlanFactory> plans,
                                                       std::shared_ptr<MedicationDoseLogFactory> doseLogs,
                                                       std::shared_ptr<MedicationReminderCoordinator> reminders,
                                                       std::shared_ptr<ClockService> clock)
    : _medications(std::move(medications)),
      _plans(std::move(plans)),
      _doseLogs(std::move(doseLogs)),
      _reminders(std::move(reminders)),
      _clock(std::move(clock))
{
}

// Swaps the two code points one for one, then simplified() trims and joins white space. Letter
// case is kept, because the result is also the name that gets stored and shown.
QString MedicationCycleSyncAdapter::displayName(const QString &name)
{
    QString folded = name;
    folded.replace(QChar(0x064A), QChar(0x06CC));
    folded.replace(QChar(0x0643), QChar(0x06A9));
    return folded.simplified();
}

QString MedicationCycleSyncAdapter::normalizedName(const QString &name)
{
    return displayName(name).toLower();
}

MedicationDraft MedicationCycleSyncAdapter::draftFor(const CycleContraceptivePillPlan &plan)
{
    // Stopped: the day before the stop, by the calendar.
    std::optional<DateTime> end = plan.endsOn();
    // A stop date takes precedence over the programme's own end. Stopped on the 10th gives an end
    // date of the 9th, so the stop day itself lies outside the plan.
    if (plan.stoppedOn())
        end = medication_days::addDays(*plan.stoppedOn(), -1);
    // Only pill-free days become a pause. With 21 active and 7 inactive days, pill-free mode gives
    // 21 dose days and 7 pause days; any other inactive mode leaves both absent, so the daily
    // schedule runs through without a gap.
    const bool pauses = plan.inactiveDays() > 0 && plan.inactiveDayMode() == CyclePillInactiveDayMode::pillFree;
    return MedicationDraft{
        .name = plan.displayName(),
        .form = MedicationForm::tablet,
        .doseAmount = 1.0,
        .doseUnit = u"قرص"_s,
        .instructions = pillInstructions,
        .scheduleType = MedicationScheduleType::daily,
        .startDate = plan.startedOn(),
        .endDate = end,
        .times = {MedicationTime{plan.reminderHour(), plan.reminderMinute()}},
        .repeatCycleDoseDays = pauses ? std::optional(plan.activeHormoneDays()) : std::nullopt,
        .repeatCyclePauseDays = pauses ? std::optional(plan.inactiveDays()) : std::nullopt,
    };
}

// Looks up by the linked id first and falls back to the name, so a programme whose link is missing
// or no longer resolves adopts an existing plan instead of creating a second one. The programme is
// taken by value because a coroutine may resume after the caller's object is gone.
QCoro::Task<std::optional<MedicationPlan>> MedicationCycleSyncAdapter::findPillPlan(CycleContraceptivePillPlan plan)
{
    const QString id = plan.medicationId().value_or(QString()).trimmed();
    if (!id.isEmpty()) {
        QCoro::Task<std::optional<MedicationPlan>> reading = _medications->getPlan(id);
        std::optional<MedicationPlan> found = co_await std::move(reading);
        if (found)
            co_return found;
    }
    const QString wanted = normalizedName(plan.displayName());
    // Archived plans are included, so a programme that was stopped and started again gets its old
    // plan back. The repository lists active plans first, hence an active plan wins over an
    // archived one of the same name.
    QCoro::Task<QList<MedicationPlan>> listing = _medications->getPlans(true);
    const QList<MedicationPlan> plans = co_await std::move(listing);
    for (const MedicationPlan &candidate : plans) {
        if (normalizedName(candidate.medication.name) == wanted)
            co_return candidate;
    }
    co_return std::nullopt;
}

QCoro::Task<MedicationReminderSettings> MedicationCycleSyncAdapter::settingsFor(QString medicationId)
{
    QCoro::Task<QList<MedicationReminderSettings>> reading = _medications->getReminderSettings();
    const QList<MedicationReminderSettings> all = co_await std::move(reading);
    // The loop runs to the end, so the last entry for an id wins, just as the hash in
    // syncAllReminders keeps the last one. Without an entry the defaults for this id are returned,
    // though not saved.
    std::optional<MedicationReminderSettings> found;
    for (const MedicationReminderSettings &settings : all) {
        if (settings.medicationId == medicationId)
            found = settings;
    }
    co_return found.value_or(MedicationReminderSettings::defaults(medicationId));
}

// Re-plans the reminders of all medications, not just the pill, from freshly read plans, settings
// and logs. Callers must save their changes first, or the coordinator works with the old state.
// Gives back the coordinator's answer; exceptions pass through.
QCoro::Task<bool> MedicationCycleSyncAdapter::syncAllReminders()
{
    // Read once, so the log window and the planning share the same moment even when the reads in
    // between take time.
    const DateTime now = _clock->now();
    QCoro::Task<QList<MedicationPlan>> listing = _medications->getPlans(true);
    QList<MedicationPlan> plans = co_await std::move(listing);
    QCoro::Task<QList<MedicationReminderSettings>> reading = _medications->getReminderSettings();
    const QList<MedicationReminderSettings> settings = co_await std::move(reading);
    // Logs from yesterday's local midnight: older doses plan nothing.
    QCoro::Task<QList<MedicationDoseLog>> logging = _medications->getDoseLogs(medication_days::addDays(now, -1));
    QList<MedicationDoseLog> logs = co_await std::move(logging);
    QHash<QString, MedicationReminderSettings> byMedication;
    for (const MedicationReminderSettings &entry : settings)
        byMedication.insert(entry.medicationId, entry);
    QCoro::Task<bool> syncing = _reminders->sync(std::move(logs), now, std::move(plans), std::move(byMedication));
    co_return co_await std::move(syncing);
}

// Swallows what the cancel throws, so that a reminder problem cannot break off a plan change in
// the middle.
QCoro::Task<void> MedicationCycleSyncAdapter::cancelAllQuietly(QString medicationId)
{
    try {
        QCoro::Task<void> cancelling = _reminders->cancelAllForMedication(medicationId);
        co_await std::move(cancelling);
    } catch (...) {
    }
}

// Creates or updates the mirrored plan and gives back its id together with whether reminders are
// in place. When they could not be set, the plan stays stored but its reminder mode is saved as
// off, so the settings do not promise reminders that are not there.
QCoro::Task<CyclePillMedicationSyncResult>
MedicationCycleSyncAdapter::syncContraceptivePill(CycleContraceptivePillPlan plan)
{
    QCoro::Task<std::optional<MedicationPlan>> finding = findPillPlan(plan);
    const std::optional<MedicationPlan> existing = co_await std::move(finding);
    const MedicationDraft draft = draftFor(plan);
    MedicationPlan mirrored;
    if (!existing) {
        mirrored = _plans->create(draft);
    } else {
        mirrored = _plans->update(*existing, draft);
        // Syncing means the programme is running, so an archived match is made active again;
        // otherwise firstDose would find no dose for it. The time stamp moves along with that
        // change.
        if (mirrored.medication.archived) {
            mirrored.medication.archived = false;
            mirrored.medication.updatedAt = _clock->now();
        }
        // Reminders planned under the old times are dropped before the new plan is stored; the
        // re-plan further down sets them up again.
        QCoro::Task<void> cancelling = cancelAllQuietly(mirrored.medication.id);
        co_await std::move(cancelling);
    }
    QCoro::Task<void> saving = _medications->savePlan(mirrored);
    co_await std::move(saving);

    const QString medicationId = mirrored.medication.id;
    // Starts from the stored settings and replaces the mode alone, which keeps the follow-up,
    // sound and vibration choices made for this medication.
    QCoro::Task<MedicationReminderSettings> reading = settingsFor(medicationId);
    MedicationReminderSettings settings = co_await std::move(reading);
    settings.mode = modeOf(plan.reminderMode());
    QCoro::Task<void> savingSettings = _medications->saveReminderSettings(settings);
    co_await std::move(savingSettings);

    QCoro::Task<bool> syncing = syncAllReminders();
    const bool inPlace = co_await std::move(syncing);
    // With the mode off, a failed re-plan still counts as synced, since this medication asked for
    // no reminders.
    if (settings.mode != MedicationReminderMode::off && !inPlace) {
        settings.mode = MedicationReminderMode::off;
        QCoro::Task<void> turningOff = _medications->saveReminderSettings(settings);
        co_await std::move(turningOff);
        QCoro::Task<void> cancelling = cancelAllQuietly(medicationId);
        co_await std::move(cancelling);
        co_return CyclePillMedicationSyncResult{.medicationId = medicationId, .remindersSynced = false};
    }
    co_return CyclePillMedicationSyncResult{.medicationId = medicationId, .remindersSynced = true};
}

QCoro::Task<void> MedicationCycleSyncAdapter::stopContraceptivePill(QString medicationId)
{
    // Archives before cancelling, so a re-plan that runs in between already reads the plan as
    // archived. The plan and its dose logs are not deleted.
    QCoro::Task<void> archiving = _medications->setArchived(medicationId, true);
    co_await std::move(archiving);
    QCoro::Task<void> cancelling = cancelAllQuietly(medicationId);
    co_await std::move(cancelling);
}

QCoro::Task<std::optional<MedicationDoseOccurrence>> MedicationCycleSyncAdapter::firstDose(DateTime day,
                                                                                           QString medicationId)
{
    QCoro::Task<std::optional<MedicationPlan>> reading = _medications->getPlan(medicationId);
    const std::optional<MedicationPlan> plan = co_await std::move(reading);
    if (!plan || plan->medication.archived)
        co_return std::nullopt;
    // Resolves this one plan for the day; a pause day or a day past the end date yields an empty
    // list. A plan mirrored by draftFor has a single time of day, so the front entry is that day's
    // pill.
    const QList<MedicationDoseOccurrence> doses = MedicationScheduleResolver::occurrencesForDay(day, {*plan});
    if (doses.isEmpty())
        co_return std::nullopt;
    co_return doses.front();
}

QCoro::Task<std::optional<CyclePillDoseSnapshot>>
MedicationCycleSyncAdapter::loadContraceptivePillDose(DateTime day, QString medicationId)
{
    QCoro::Task<std::optional<MedicationDoseOccurrence>> finding = firstDose(day, medicationId);
    const std::optional<MedicationDoseOccurrence> dose = co_await std::move(finding);
    if (!dose)
        co_return std::nullopt;
    QCoro::Task<QList<MedicationDoseLog>> reading = _medications->getDoseLogsOfDay(day);
    const QList<MedicationDoseLog> logs = co_await std::move(reading);
    // Logs arrive latest first, so the newest one for this occurrence decides. A log without an
    // occurrence id matches nothing, and a status other than taken reads as skipped.
    for (const MedicationDoseLog &log : logs) {
        if (log.occurrenceId == dose->id)
            co_return CyclePillDoseSnapshot{log.status == MedicationDoseStatus::taken ? CyclePillDoseStatus::taken
                                                                                      : CyclePillDoseStatus::skipped};
    }
    co_return CyclePillDoseSnapshot{CyclePillDoseStatus::pending};
}

QCoro::Task<void> MedicationCycleSyncAdapter::setContraceptivePillDoseStatus(DateTime day, QString medicationId,
                                                                             CyclePillDoseStatus status)
{
    // Pending is the absence of a log, so there is nothing to write; a log already stored stays as
    // it is.
    if (status == CyclePillDoseStatus::pending)
        co_return;
    QCoro::Task<std::optional<MedicationDoseOccurrence>> finding = firstDose(day, medicationId);
    const std::optional<MedicationDoseOccurrence> dose = co_await std::move(finding);
    if (!dose)
        co_return;
    const MedicationDoseLog log = _doseLogs->forOccurrence(
        *dose, status == CyclePillDoseStatus::taken ? MedicationDoseStatus::taken : MedicationDoseStatus::skipped);
    QCoro::Task<void> saving = _medications->saveDoseLog(log);
    co_await std::move(saving);
    // Has its own try block, so a failing cancel does not keep the re-plan below from running.
    try {
        QCoro::Task<void> cancelling = _reminders->cancelOccurrence(dose->id);
        co_await std::move(cancelling);
    } catch (...) {
    }
    // The dose is stored: a failing re-plan does not undo it.
    try {
        QCoro::Task<bool> syncing = syncAllReminders();
        co_await std::move(syncing);
    } catch (...) {
    }
}

QCoro::Task<bool> MedicationCycleSyncAdapter::snoozeContraceptivePillDose(DateTime day, QString medicationId, int)
{
    QCoro::Task<std::optional<MedicationDoseOccurrence>> finding = firstDose(day, medicationId);
    const std::optional<MedicationDoseOccurrence> dose = co_await std::move(finding);
    // False also stands for a day without a dose, for instance a pause day or an archived plan.
    if (!dose)
        co_return false;
    QCoro::Task<MedicationReminderSettings> reading = settingsFor(medicationId);
    MedicationReminderSettings settings = co_await std::move(reading);
    QCoro::Task<bool> snoozing = _reminders->snooze(_clock->now(), *dose, std::move(settings));
    co_return co_await std::move(snoozing);
}

QCoro::Task<QList<CycleMedicationOption>> MedicationCycleSyncAdapter::loadActiveMedications()
{
    QCoro::Task<QList<MedicationPlan>> listing = _medications->getPlans(false);
    const QList<MedicationPlan> plans = co_await std::move(listing);
    QList<CycleMedicationOption> options;
    options.reserve(plans.size());
    for (const MedicationPlan &plan : plans)
        options.append(CycleMedicationOption{plan.medication.id, plan.medication.name});
    co_return options;
}

QCoro::Task<void> MedicationCycleSyncAdapter::ensureCatalogEntries(QStringList medicationNames, DateTime date)
{
    // Archived names count as known too, so a medication put away earlier is not added a second
    // time.
    QCoro::Task<QList<MedicationPlan>> listing = _medications->getPlans(true);
    const QList<MedicationPlan> plans = co_await std::move(listing);
    QSet<QString> known;
    for (const MedicationPlan &plan : plans)
        known.insert(normalizedName(plan.medication.name));
    for (const QString &name : std::as_const(medicationNames)) {
        const QString shown = displayName(name);
        // Equals normalizedName(name), without folding the name twice, and is therefore comparable
        // with the keys gathered above.
        const QString key = shown.toLower();
        if (shown.isEmpty() || known.contains(key))
            continue;
        const MedicationPlan created = _plans->create(MedicationDraft{
            .name = shown,
            .form = MedicationForm::other,
            .doseAmount = 1.0,
            .doseUnit = defaultDoseUnit,
            .scheduleType = MedicationScheduleType::asNeeded,
            .startDate = medication_days::startOfDay(date),
        });
        QCoro::Task<void> saving = _medications->savePlan(created);
        co_await std::move(saving);
        // Later entries of the same list are checked against this one: "Ibuprofen" followed by "
        // ibuprofen " stores a single plan, spelled as the first.
        known.insert(key);
    }
}

} // namespace vevuvi
