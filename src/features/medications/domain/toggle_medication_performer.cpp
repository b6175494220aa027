#include "features/medications/domain/toggle_medication_performer.h"

#include "core/shared/clock_service.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

const QString ToggleMedicationPerformer::takenMessage = u"مصرف دارو ثبت شد."_s;
const QString ToggleMedicationPerformer::untakenMessage = u"ثبت مصرف این نوبت برداشته شد."_s;

namespace {

DateTime startOfDay(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

DateTime nowOf(const std::shared_ptr<ClockService> &clock)
{
    return clock ? clock->now() : DateTime::now();
}

} // namespace

ToggleMedicationPerformer::ToggleMedicationPerformer(std::shared_ptr<MedicationRepository> medications,
                                                     std::shared_ptr<MedicationReminderCoordinator> reminders,
                                                     std::shared_ptr<ClockService> clock)
    : _medications(std::move(medications)), _reminders(std::move(reminders)), _clock(std::move(clock))
{
}

QCoro::Task<HomeWidgetActionResult> ToggleMedicationPerformer::perform(HomeWidgetActionPayload action,
                                                                       std::function<bool()> accountStillCurrent)
{
    const QString itemId = action.itemId.trimmed();
    const DateTime now = nowOf(_clock);
    const DateTime from = startOfDay(now);
    const DateTime to = from.add(24h).subtract(1us);

    QCoro::Task<QList<MedicationPlan>> loadingPlans = _medications->getPlans(true);
    const QList<MedicationPlan> plans = co_await loadingPlans;
    std::optional<MedicationDoseOccurrence> occurrence;
    for (const MedicationDoseOccurrence &candidate : MedicationScheduleResolver::occurrencesForDay(from, plans)) {
        if (candidate.id == itemId) {
            occurrence = candidate;
            break;
        }
    }
    if (!occurrence)
        co_return HomeWidgetActionResult{};

    QCoro::Task<QList<MedicationDoseLog>> loadingLogs = _medications->getDoseLogs(from, to);
    const QList<MedicationDoseLog> todaysLogs = co_await loadingLogs;
    std::optional<MedicationDoseLog> log;
    for (const MedicationDoseLog &candidate : todaysLogs) {
        if (candidate.occurrenceId == itemId) {
            log = candidate;
            break;
        }
    }

    HomeWidgetActionResult result;
    if (!accountStillCurrent())
        co_return HomeWidgetActionResult{};
    if (!log || log->status != MedicationDoseStatus::taken) {
        const MedicationDoseLog taken =
            MedicationDoseLogFactory::forOccurrence(*occurrence, MedicationDoseStatus::taken, nowOf(_clock));
        QCoro::Task<void> saving = _medications->saveDoseLog(taken);
        co_await saving;
        if (_reminders) {
            try {
                QCoro::Task<void> cancelling = _reminders->cancelOccurrence(itemId);
                co_await cancelling;
            } catch (...) {
            }
        }
        result.message = takenMessage;
    } else {
        QCoro::Task<void> deleting = _medications->deleteDoseLog(log->id);
        co_await deleting;
        result.message = untakenMessage;
    }
    result.performed = true;

    // The reminders follow what is logged now; a failure here leaves the message as it is.
    if (_reminders) {
        try {
            QCoro::Task<QList<MedicationReminderSettings>> loadingSettings = _medications->getReminderSettings();
            const QList<MedicationReminderSettings> settings = co_await loadingSettings;
            QCoro::Task<QList<MedicationDoseLog>> loadingRecent =
                _medications->getDoseLogs(from.subtract(24h), std::nullopt);
            QList<MedicationDoseLog> recent = co_await loadingRecent;
            QHash<QString, MedicationReminderSettings> byMedication;
            for (const MedicationReminderSettings &entry : settings)
                byMedication.insert(entry.medicationId, entry);
            QCoro::Task<void> syncing =
                _reminders->sync(std::move(recent), nowOf(_clock), plans, std::move(byMedication));
            co_await syncing;
        } catch (...) {
        }
    }
    co_return result;
}

} // namespace vevuvi
