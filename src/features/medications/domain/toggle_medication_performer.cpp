/*
 * Answers a widget's dose action in two stages: describe words the question, and perform stores
 * the dose as taken. Both rebuild today's occurrences from the plans and find the item by id, then
 * look in today's logs for a dose already taken. perform repeats these reads instead of relying on
 * describe, since the day, plans or logs may have changed in between. Once the log is stored,
 * reminder work is best effort and cannot turn the result into a failure.
 */
#include "features/medications/domain/toggle_medication_performer.h"

#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/domain/medication_schedule_resolver.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString ToggleMedicationPerformer::takenMessage = u"مصرف دارو ثبت شد."_s;
const QString ToggleMedicationPerformer::alreadyLoggedMessage = u"این نوبت قبلاً ثبت شده است."_s;

namespace {

// A null clock falls back to the system time, so callers need no check of their own.
DateTime nowOf(const std::shared_ptr<ClockService> &clock)
{
    return clock ? clock->now() : DateTime::now();
}

// The id carries its date, so an item left over from yesterday matches nothing here and is treated
// as no dose.
std::optional<MedicationDoseOccurrence> occurrenceOf(const QString &itemId, const DateTime &today,
                                                     const QList<MedicationPlan> &plans)
{
    for (const MedicationDoseOccurrence &candidate : MedicationScheduleResolver::occurrencesForDay(today, plans)) {
        if (candidate.id == itemId)
            return candidate;
    }
    return std::nullopt;
}

// The first matching log decides, whatever later ones say. getDoseLogsOfDay delivers latest first,
// so that is the most recent entry; a match with another status counts as not taken.
bool takenIn(const QList<MedicationDoseLog> &logs, const QString &occurrenceId)
{
    for (const MedicationDoseLog &log : logs) {
        if (log.occurrenceId == occurrenceId || log.id == occurrenceId)
            return log.status == MedicationDoseStatus::taken;
    }
    return false;
}

} // namespace

ToggleMedicationPerformer::ToggleMedicationPerformer(std::shared_ptr<MedicationRepository> medications,
                                                     std::shared_ptr<MedicationReminderCoordinator> reminders,
                                                     std::shared_ptr<ClockService> clock)
    : _medications(std::move(medications)), _reminders(std::move(reminders)), _clock(std::move(clock))
{
}

QCoro::Task<std::optional<ToggleMedicationPerformer::Dose>>
ToggleMedicationPerformer::doseOf(HomeWidgetActionPayload action)
{
    const QString itemId = action.itemId.trimmed();
    const DateTime today = medication_days::startOfDay(nowOf(_clock));
    // Archived plans are loaded as well, but occurrencesForDay skips them, so a dose of an
    // archived medication yields none.
    QCoro::Task<QList<MedicationPlan>> loadingPlans = _medications->getPlans(true);
    const QList<MedicationPlan> plans = co_await loadingPlans;
    std::optional<MedicationDoseOccurrence> occurrence = occurrenceOf(itemId, today, plans);
    if (!occurrence)
        co_return std::nullopt;
    QCoro::Task<QList<MedicationDoseLog>> loadingLogs = _medications->getDoseLogsOfDay(today);
    const QList<MedicationDoseLog> logs = co_await loadingLogs;
    co_return Dose{std::move(*occurrence), takenIn(logs, itemId)};
}

QCoro::Task<HomeWidgetActionQuestion> ToggleMedicationPerformer::describe(HomeWidgetActionPayload action)
{
    QCoro::Task<std::optional<Dose>> reading = doseOf(std::move(action));
    const std::optional<Dose> dose = co_await reading;
    if (!dose || dose->taken)
        co_return HomeWidgetActionQuestion{.ask = false};
    // Shows the resolved instant, not the time written in the id: a 02:30 dose on a day when the
    // clock jumps from 02:00 to 03:00 is asked about as 03:30.
    const DateTime local = dose->occurrence.scheduledAt.toLocal();
    const QString time = StringX::toPersianDigits(
        u"%1:%2"_s.arg(local.hour(), 2, 10, QChar(u'0')).arg(local.minute(), 2, 10, QChar(u'0')));
    // Both values go into one arg call, so a "%2" inside a medication name is not replaced by the
    // time.
    co_return HomeWidgetActionQuestion{.text = u"نوبت «%1» ساعت %2 مصرف‌شده ثبت شود؟"_s.arg(
                                           dose->occurrence.plan.medication.name, time)};
}

QCoro::Task<HomeWidgetActionResult> ToggleMedicationPerformer::perform(HomeWidgetActionPayload action,
                                                                       std::function<bool()> accountStillCurrent)
{
    const QString itemId = action.itemId.trimmed();
    const DateTime today = medication_days::startOfDay(nowOf(_clock));

    // The full list, archived plans included, is kept because replan later hands it to the
    // reminder sync.
    QCoro::Task<QList<MedicationPlan>> loadingPlans = _medications->getPlans(true);
    const QList<MedicationPlan> plans = co_await loadingPlans;
    const std::optional<MedicationDoseOccurrence> occurrence = occurrenceOf(itemId, today, plans);
    if (!occurrence)
        co_return HomeWidgetActionResult{};

    QCoro::Task<QList<MedicationDoseLog>> loadingLogs = _medications->getDoseLogsOfDay(today);
    const QList<MedicationDoseLog> todaysLogs = co_await loadingLogs;
    // Checked after the reads and right before the write: the account may have changed while they
    // were suspended, and the dose must not be stored under another one.
    if (!accountStillCurrent())
        co_return HomeWidgetActionResult{};
    // A second tap on the same widget item ends here, without a second write or any reminder work.
    if (takenIn(todaysLogs, itemId))
        co_return HomeWidgetActionResult{.performed = false, .message = alreadyLoggedMessage};

    // Reads the clock again, because `today` is only midnight and would be wrong as the moment of
    // taking.
    const MedicationDoseLog taken =
        MedicationDoseLogFactory::forOccurrence(*occurrence, MedicationDoseStatus::taken, nowOf(_clock));
    QCoro::Task<void> saving = _medications->saveDoseLog(taken);
    co_await saving;
    // The log is already stored at this point, so an exception from cancelling is swallowed and
    // replanning still runs.
    if (_reminders) {
        try {
            QCoro::Task<void> cancelling = _reminders->cancelOccurrence(itemId);
            co_await cancelling;
        } catch (...) {
        }
    }
    // The reminders follow what is logged now; a failure here leaves the message as it is.
    try {
        QCoro::Task<void> replanning = replan(today, plans);
        co_await replanning;
    } catch (...) {
    }
    co_return HomeWidgetActionResult{.performed = true, .message = takenMessage};
}

// Takes its arguments by value so the coroutine holds its own copies across suspensions. It must
// run after saveDoseLog, since it reads the logs back to learn which doses are settled.
QCoro::Task<void> ToggleMedicationPerformer::replan(DateTime today, QList<MedicationPlan> plans)
{
    if (!_reminders)
        co_return;
    QCoro::Task<QList<MedicationReminderSettings>> loadingSettings = _medications->getReminderSettings();
    const QList<MedicationReminderSettings> settings = co_await loadingSettings;
    // From yesterday's local midnight.
    QCoro::Task<QList<MedicationDoseLog>> loadingRecent =
        _medications->getDoseLogs(medication_days::addDays(today, -1), std::nullopt);
    // With no upper bound, the range also covers the log perform has just saved.
    QList<MedicationDoseLog> recent = co_await loadingRecent;
    QHash<QString, MedicationReminderSettings> byMedication;
    for (const MedicationReminderSettings &entry : settings)
        byMedication.insert(entry.medicationId, entry);
    // Only completion is awaited; the returned bool is dropped, so a false answer does not reach
    // the caller.
    QCoro::Task<bool> syncing = _reminders->sync(std::move(recent), nowOf(_clock), plans, std::move(byMedication));
    co_await syncing;
}

} // namespace vevuvi
