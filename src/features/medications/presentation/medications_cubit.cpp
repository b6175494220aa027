/*
 * Runs the medication operations as coroutines that write to the repository and then bring the
 * published state and the planned reminders in line. Most writes are wrapped in a step that
 * mutation runs, turning an exception into a failure message. A step usually writes, cancels
 * outdated reminders, rereads through load or refreshLogs, and then syncs. That order matters
 * because syncRemindersForState takes plans and settings from the current state, not from the
 * repository. Messages also depend on order: load clears the message, so a text meant to stay is
 * published after it.
 */
#include "features/medications/presentation/medications_cubit.h"

#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medication_messages.h"

#include <chrono>

namespace vevuvi {

namespace msg = medication_messages;

namespace {

// Limited and provisional grants are enough to switch notifications on, as is a platform that
// needs no permission; any other status counts as a refusal.
bool permits(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

} // namespace

// The base class is initialized before _d, so the clock is read while dependencies still holds it;
// only then is the struct moved. The clock must therefore not be null.
MedicationsCubit::MedicationsCubit(Dependencies dependencies)
    : Cubit<MedicationsState>(MedicationsState::initial(dependencies.clock->now())), _d(std::move(dependencies))
{
}

MedicationsCubit::~MedicationsCubit() = default;

DateTime MedicationsCubit::now() const
{
    return _d.clock->now();
}

// clearMessage wins over message. With neither, the message already in the state stays, so passing
// nullopt alone does not remove an old text.
void MedicationsCubit::publish(MedicationsStatus status, std::optional<QString> message, bool clearMessage)
{
    MedicationsState next = state();
    next.status = status;
    if (clearMessage)
        next.message.reset();
    else if (message)
        next.message = std::move(message);
    emitState(std::move(next));
}

QCoro::Task<QList<MedicationDoseLog>> MedicationsCubit::logsForDay(DateTime day)
{
    const DateTime midnight = medication_days::startOfDay(day);
    // The range ends one Duration unit before the next midnight, so a log at exactly that midnight
    // belongs to the following day.
    const DateTime end = medication_days::addDays(midnight, 1) - Duration(1);
    QCoro::Task<QList<MedicationDoseLog>> reading = _d.repository->getDoseLogs(midnight, end);
    QList<MedicationDoseLog> logs = co_await reading;
    co_return logs;
}

QCoro::Task<QList<MedicationDoseLog>> MedicationsCubit::recentLogs()
{
    const DateTime present = now();
    // Today and the 89 days before it make 90 calendar days: in a non-leap year, 31 March reaches
    // back to 1 January.
    const DateTime from = medication_days::addDays(present, -89);
    QCoro::Task<QList<MedicationDoseLog>> reading = _d.repository->getDoseLogs(from, present);
    QList<MedicationDoseLog> logs = co_await reading;
    co_return logs;
}

// Rereads plans, logs and settings and publishes them as one state, so listeners never see new
// plans beside old settings. Exceptions end here as loadFailed and do not reach the caller. Steps
// pass showLoading as false to stay in the saving status, and syncReminders as false when they
// sync themselves later.
QCoro::Task<void> MedicationsCubit::load(DateTime day, bool showLoading, bool syncReminders)
{
    // Holds a strong reference for the life of the coroutine, so the cubit is not destroyed while
    // a read is suspended even if its owner lets go. The lock gives null, and no protection, when
    // no shared_ptr owns the cubit.
    const auto keep = weak_from_this().lock();
    if (showLoading)
        publish(MedicationsStatus::loading, std::nullopt, true);
    const DateTime midnight = medication_days::startOfDay(day);
    bool failed = false;
    try {
        QCoro::Task<QList<MedicationPlan>> readingPlans = _d.repository->getPlans(true);
        QList<MedicationPlan> plans = co_await readingPlans;
        QCoro::Task<QList<MedicationDoseLog>> readingDay = logsForDay(midnight);
        QList<MedicationDoseLog> dayLogs = co_await readingDay;
        QCoro::Task<QList<MedicationDoseLog>> readingRecent = recentLogs();
        QList<MedicationDoseLog> recent = co_await readingRecent;
        QCoro::Task<QList<MedicationReminderSettings>> readingSettings = _d.repository->getReminderSettings();
        const QList<MedicationReminderSettings> settings = co_await readingSettings;
        QHash<QString, MedicationReminderSettings> byMedication;
        for (const MedicationReminderSettings &entry : settings)
            byMedication.insert(entry.medicationId, entry);

        MedicationsState next = state();
        next.status = MedicationsStatus::ready;
        // Has to come before the next line, which moves plans away and would leave nothing to
        // resolve.
        next.occurrences = MedicationScheduleResolver::occurrencesForDay(midnight, plans);
        next.plans = std::move(plans);
        next.selectedDay = midnight;
        next.dayLogs = std::move(dayLogs);
        next.recentLogs = std::move(recent);
        next.reminderSettingsByMedicationId = std::move(byMedication);
        next.isDayLoading = false;
        next.message.reset();
        emitState(std::move(next));
        // Syncing waits until the new state is out, because it reads plans and settings from
        // state(). An exception from it also lands in the handler below.
        if (syncReminders) {
            QCoro::Task<bool> syncing = syncRemindersForState();
            co_await syncing;
        }
    } catch (...) {
        failed = true;
    }
    if (failed)
        publish(MedicationsStatus::failure, msg::loadFailed);
}

// The lighter counterpart of load for changes that touch only logs: plans, settings and the
// selected day stay as they are. Unlike load it lets exceptions through, so the surrounding
// mutation reports them. Without a message, the current one is kept.
QCoro::Task<void> MedicationsCubit::refreshLogs(std::optional<QString> message)
{
    QCoro::Task<QList<MedicationDoseLog>> readingDay = logsForDay(state().selectedDay);
    QList<MedicationDoseLog> dayLogs = co_await readingDay;
    QCoro::Task<QList<MedicationDoseLog>> readingRecent = recentLogs();
    QList<MedicationDoseLog> recent = co_await readingRecent;
    // Copied after both reads, so changes to other fields published during the waits are not
    // overwritten with older values.
    MedicationsState next = state();
    next.status = MedicationsStatus::ready;
    next.dayLogs = std::move(dayLogs);
    next.recentLogs = std::move(recent);
    if (message)
        next.message = std::move(message);
    emitState(std::move(next));
}

// Hands the coordinator the logs from one day ago onward, with no upper limit, together with the
// plans and settings now in the state. The result tells saveReminderSettings whether the reminders
// are in place. One reading of the clock serves both the log range and the planning.
QCoro::Task<bool> MedicationsCubit::syncRemindersForState(std::optional<QString> onlyMedication)
{
    const DateTime present = now();
    const DateTime from = medication_days::addDays(present, -1);
    QCoro::Task<QList<MedicationDoseLog>> reading = _d.repository->getDoseLogs(from, std::nullopt);
    QList<MedicationDoseLog> logs = co_await reading;
    QCoro::Task<bool> syncing =
        onlyMedication
            ? _d.reminders->syncMedication(*onlyMedication, std::move(logs), present, state().plans,
                                           state().reminderSettingsByMedicationId)
            : _d.reminders->sync(std::move(logs), present, state().plans, state().reminderSettingsByMedicationId);
    const bool inPlace = co_await syncing;
    co_return inPlace;
}

// Awaiting the task rethrows whatever the cancellation threw, and it is swallowed here, so a
// failed cancellation does not turn the surrounding write into a failure.
QCoro::Task<void> MedicationsCubit::cancelQuietly(QCoro::Task<void> cancelling)
{
    try {
        co_await cancelling;
    } catch (...) {
        // A reminder left behind is planned away by the next sync.
    }
}

QCoro::Task<void> MedicationsCubit::start()
{
    QCoro::Task<void> loading = load(state().selectedDay);
    co_await loading;
}

// Publishes twice: first the new day with its occurrences, worked out from plans already in
// memory, then the logs once they are read. isDayLoading is true in between and is reset on
// success and on failure.
QCoro::Task<void> MedicationsCubit::selectDay(DateTime day)
{
    const auto keep = weak_from_this().lock();
    const DateTime midnight = medication_days::startOfDay(day);
    {
        MedicationsState next = state();
        next.selectedDay = midnight;
        next.occurrences = MedicationScheduleResolver::occurrencesForDay(midnight, next.plans);
        next.isDayLoading = true;
        next.message.reset();
        emitState(std::move(next));
    }
    bool failed = false;
    try {
        QCoro::Task<QList<MedicationDoseLog>> reading = logsForDay(midnight);
        QList<MedicationDoseLog> logs = co_await reading;
        MedicationsState next = state();
        next.status = MedicationsStatus::ready;
        next.dayLogs = std::move(logs);
        next.isDayLoading = false;
        emitState(std::move(next));
    } catch (...) {
        failed = true;
    }
    if (failed) {
        MedicationsState next = state();
        // The status stays ready because the plans are still usable; only the message tells that
        // the day's logs could not be read.
        next.status = MedicationsStatus::ready;
        next.isDayLoading = false;
        next.message = msg::dayLogsFailed;
        emitState(std::move(next));
    }
}

QCoro::Task<void> MedicationsCubit::goToToday()
{
    QCoro::Task<void> selecting = selectDay(now());
    co_await selecting;
}

// Refuses three cases with false: a dose of a later day, an occurrence whose write is still
// running, and a status that is already recorded. Only the first shows a message.
QCoro::Task<bool> MedicationsCubit::setDoseStatus(MedicationDoseOccurrence occurrence, MedicationDoseStatus status)
{
    const auto keep = weak_from_this().lock();
    // Compares days, not times: at 08:00 a dose due at 20:00 the same day may be recorded, one due
    // tomorrow may not.
    if (medication_days::startOfDay(occurrence.scheduledAt).isAfter(medication_days::startOfDay(now()))) {
        publish(MedicationsStatus::ready, msg::laterDay);
        co_return false;
    }
    const QString id = occurrence.id;
    if (_writing.contains(id))
        co_return false;
    // From here on, each way out has to take the id out again, or later calls for this occurrence
    // would be refused. mutation catches what the step throws, so the removal after it is reached
    // on failure too.
    _writing.insert(id);
    if (const std::optional<MedicationDoseLog> existing = state().logForOccurrence(id);
        existing && existing->status == status) {
        _writing.remove(id);
        co_return false;
    }
    const auto step = [this, occurrence, status]() -> QCoro::Task<void> {
        QCoro::Task<void> saving = _d.repository->saveDoseLog(_d.doseLogs->forOccurrence(occurrence, status));
        co_await saving;
        QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelOccurrence(occurrence.id));
        co_await cancelling;
        QCoro::Task<void> refreshing = refreshLogs();
        co_await refreshing;
        // Only this medication's reminders can have changed, so the others are not planned again.
        QCoro::Task<bool> syncing = syncRemindersForState(occurrence.medicationId());
        co_await syncing;
    };
    QCoro::Task<bool> saving = mutation(step, msg::doseStatusFailed);
    const bool saved = co_await std::move(saving);
    _writing.remove(id);
    co_return saved;
}

// Publishes nothing on success; the step has to leave the saving status itself, which load,
// refreshLogs or publish does. step is taken by value because a coroutine lambda reads its
// captures from the closure object, not from its own frame. The copy here lives until the step has
// finished.
QCoro::Task<bool> MedicationsCubit::mutation(std::function<QCoro::Task<void>()> step, QString failureMessage)
{
    const auto keep = weak_from_this().lock();
    publish(MedicationsStatus::saving, std::nullopt, true);
    bool failed = false;
    try {
        QCoro::Task<void> running = step();
        co_await std::move(running);
    } catch (...) {
        failed = true;
    }
    if (failed)
        publish(MedicationsStatus::failure, failureMessage);
    co_return !failed;
}

QCoro::Task<void> MedicationsCubit::clearDoseStatus(MedicationDoseOccurrence occurrence)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, occurrence]() -> QCoro::Task<void> {
        // Deletes by occurrence id, so this relies on the log of a scheduled dose being stored
        // under the id of its occurrence.
        QCoro::Task<void> deleting = _d.repository->deleteDoseLog(occurrence.id);
        co_await deleting;
        QCoro::Task<void> refreshing = refreshLogs();
        co_await refreshing;
        // With the log gone, the medication is planned again, as its reminder may be due once
        // more.
        QCoro::Task<bool> syncing = syncRemindersForState(occurrence.medicationId());
        co_await syncing;
    };
    QCoro::Task<bool> clearing = mutation(step, msg::clearFailed);
    co_await std::move(clearing);
}

QCoro::Task<void> MedicationsCubit::snoozeOccurrence(MedicationDoseOccurrence occurrence)
{
    const auto keep = weak_from_this().lock();
    const MedicationReminderSettings settings = state().reminderSettingsFor(occurrence.medicationId());
    // Ends without a message when the medication is not in notification mode or the dose already
    // has a log, since there is nothing left to remind of.
    if (settings.mode != MedicationReminderMode::notification || state().logForOccurrence(occurrence.id))
        co_return;
    bool scheduled = false;
    try {
        QCoro::Task<bool> snoozing = _d.reminders->snooze(now(), occurrence, settings);
        scheduled = co_await snoozing;
    } catch (...) {
        scheduled = false;
    }
    // A false answer and an exception lead to the same text. The status was never saving here, as
    // this does not go through mutation.
    publish(MedicationsStatus::ready, scheduled ? msg::snoozed : msg::snoozeFailed);
}

QCoro::Task<void> MedicationsCubit::logAsNeeded(MedicationPlan plan)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, plan]() -> QCoro::Task<void> {
        QCoro::Task<void> saving = _d.repository->saveDoseLog(_d.doseLogs->asNeeded(plan));
        co_await saving;
        // The text travels with the refreshed logs in one state change.
        QCoro::Task<void> refreshing = refreshLogs(msg::asNeededLogged(plan.medication.name));
        co_await refreshing;
    };
    QCoro::Task<bool> logging = mutation(step, msg::asNeededFailed);
    co_await std::move(logging);
}

QCoro::Task<bool> MedicationsCubit::saveDraft(MedicationDraft draft, std::optional<MedicationPlan> existing,
                                              MedicationReminderMode reminderMode)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, draft, existing, reminderMode]() -> QCoro::Task<void> {
        const MedicationPlan plan = existing ? _d.plans->update(*existing, draft) : _d.plans->create(draft);
        QCoro::Task<void> saving = _d.repository->savePlan(plan);
        co_await saving;
        // The edited plan may have other times, so reminders planned from the old ones are removed
        // first.
        if (existing) {
            QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelAllForMedication(plan.medication.id));
            co_await cancelling;
        }
        // Brings the saved plan into the state without syncing, because the reminder mode has not
        // been stored yet.
        QCoro::Task<void> reloading = load(state().selectedDay, false, false);
        co_await reloading;
        MedicationReminderSettings settings = state().reminderSettingsFor(plan.medication.id);
        // A medication taken as needed has no times to remind of, so its mode becomes off whatever
        // the caller asked for.
        settings.mode =
            draft.scheduleType == MedicationScheduleType::asNeeded ? MedicationReminderMode::off : reminderMode;
        QCoro::Task<bool> storing = saveReminderSettings(settings, false);
        const bool inEffect = co_await storing;
        // False can mean that permission was refused before any sync ran, so the reminders are
        // planned here from the settings in the state. It does not fail the step: the medication
        // itself is saved and the caller still gets true.
        if (!inEffect) {
            QCoro::Task<bool> syncing = syncRemindersForState();
            co_await syncing;
        }
    };
    QCoro::Task<bool> saving = mutation(step, msg::saveFailed);
    co_return co_await std::move(saving);
}

// Two flags decide the answer: mutation tells whether the step threw, result whether the mode took
// effect. A refused permission ends the step normally, so stored is true, result stays false and
// the caller gets false. The step may hold result by reference because this coroutine waits for it
// to finish.
QCoro::Task<bool> MedicationsCubit::saveReminderSettings(MedicationReminderSettings settings, bool showSuccessMessage)
{
    const auto keep = weak_from_this().lock();
    bool result = false;
    const auto step = [this, settings, showSuccessMessage, &result]() -> QCoro::Task<void> {
        // Permission and alarm support are checked before anything is written, so a refusal leaves
        // the stored settings as they were.
        if (settings.mode == MedicationReminderMode::notification && _d.permission) {
            QCoro::Task<PermissionResult> asking = _d.permission->request();
            const PermissionResult answer = co_await asking;
            if (!permits(answer.status)) {
                publish(MedicationsStatus::ready, msg::permissionNeeded);
                co_return;
            }
        }
        if (settings.mode == MedicationReminderMode::alarm && !alarmSupported()) {
            publish(MedicationsStatus::ready, msg::alarmUnavailable);
            co_return;
        }
        const QString medicationId = settings.medicationId;
        QCoro::Task<void> storing = _d.repository->saveReminderSettings(settings);
        co_await storing;
        if (settings.mode == MedicationReminderMode::off) {
            QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelAllForMedication(medicationId));
            co_await cancelling;
        }
        // The sync below reads the settings from the state, so they have to be reloaded after
        // storing.
        QCoro::Task<void> reloading = load(state().selectedDay, false, false);
        co_await reloading;
        QCoro::Task<bool> syncing = syncRemindersForState();
        const bool inPlace = co_await syncing;
        // Switching off succeeds whatever the sync answers, since no reminder has to be in place
        // for it.
        if (settings.mode == MedicationReminderMode::off || inPlace) {
            std::optional<QString> message;
            if (showSuccessMessage) {
                message = settings.mode == MedicationReminderMode::alarm          ? msg::alarmOn
                          : settings.mode == MedicationReminderMode::notification ? msg::notificationOn
                                                                                  : msg::remindersOff;
            }
            // Without a success text, as when saveDraft calls, the second flag becomes true and
            // clears the message instead of keeping an old one.
            publish(MedicationsStatus::ready, message, !message);
            result = true;
            co_return;
        }
        // Not in place: kept switched off so nothing half-planned stays behind.
        MedicationReminderSettings off = settings;
        off.mode = MedicationReminderMode::off;
        QCoro::Task<void> storingOff = _d.repository->saveReminderSettings(off);
        co_await storingOff;
        QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelAllForMedication(medicationId));
        co_await cancelling;
        QCoro::Task<void> reloadingOff = load(state().selectedDay, false, false);
        co_await reloadingOff;
        // Comes after the reload, which would clear the text. settings still holds the mode that
        // was asked for, so the message names the right kind.
        publish(MedicationsStatus::ready,
                settings.mode == MedicationReminderMode::alarm ? msg::alarmNotReady : msg::notificationNotReady);
    };
    QCoro::Task<bool> saving = mutation(step, msg::reminderSaveFailed);
    const bool stored = co_await std::move(saving);
    co_return stored &&result;
}

QCoro::Task<bool> MedicationsCubit::setArchived(MedicationPlan plan, bool archived)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, id = plan.medication.id, archived]() -> QCoro::Task<void> {
        QCoro::Task<void> storing = _d.repository->setArchived(id, archived);
        co_await storing;
        // Only archiving cancels here; when restoring, the sync inside load plans the reminders
        // again.
        if (archived) {
            QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelAllForMedication(id));
            co_await cancelling;
        }
        QCoro::Task<void> reloading = load(state().selectedDay, false);
        co_await reloading;
    };
    QCoro::Task<bool> storing = mutation(step, archived ? msg::archiveFailed : msg::restoreFailed);
    co_return co_await std::move(storing);
}

QCoro::Task<bool> MedicationsCubit::deleteMedication(MedicationPlan plan)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, id = plan.medication.id]() -> QCoro::Task<void> {
        // Reminders go first, while the medication they belong to still exists.
        QCoro::Task<void> cancelling = cancelQuietly(_d.reminders->cancelAllForMedication(id));
        co_await cancelling;
        QCoro::Task<void> deleting = _d.repository->deleteMedication(id);
        co_await deleting;
        QCoro::Task<void> reloading = load(state().selectedDay, false);
        co_await reloading;
    };
    QCoro::Task<bool> deleting = mutation(step, msg::deleteFailed);
    const bool deleted = co_await std::move(deleting);
    // Published here and not in the step's write, because load clears the message on its way.
    // After a failure the text from mutation is left standing.
    if (deleted)
        publish(MedicationsStatus::ready, msg::deleted);
    co_return deleted;
}

QCoro::Task<bool> MedicationsCubit::deleteHistoryLog(MedicationDoseLog log)
{
    const auto keep = weak_from_this().lock();
    const auto step = [this, id = log.id]() -> QCoro::Task<void> {
        QCoro::Task<void> deleting = _d.repository->deleteDoseLog(id);
        co_await deleting;
        QCoro::Task<void> refreshing = refreshLogs(msg::logDeleted);
        co_await refreshing;
        // Called without a medication id, so the reminders of all medications are planned again.
        QCoro::Task<bool> syncing = syncRemindersForState();
        co_await syncing;
    };
    QCoro::Task<bool> deleting = mutation(step, msg::logDeleteFailed);
    co_return co_await std::move(deleting);
}

QCoro::Task<void> MedicationsCubit::openBatteryOptimizationSettings()
{
    co_return;
}

QCoro::Task<void> MedicationsCubit::openFullScreenSettings()
{
    co_return;
}

QCoro::Task<void> MedicationsCubit::openExactAlarmSettings()
{
    co_return;
}

// Asks the coordinator each time and stores no answer; saveReminderSettings relies on it to turn
// down alarm mode.
bool MedicationsCubit::alarmSupported() const
{
    return _d.reminders->alarmSupported();
}

} // namespace vevuvi
