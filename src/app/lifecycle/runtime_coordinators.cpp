/*
 * Brings the local reminders in line with stored data, one coordinator per area: health, study and
 * budget. Each reconcile() reads the current data from its repositories or use cases and hands it
 * to a reminder coordinator, which does the planning. Health runs medications and cycle as two
 * separate tasks and joins their failures. The coroutines hold a shared pointer to their own
 * coordinator, so the object must be owned by a shared_ptr before reconcile() is called.
 */
#include "app/lifecycle/runtime_coordinators.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_repository.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

#include <QHash>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

HealthRuntimeCoordinator::HealthRuntimeCoordinator(HealthRuntimeParts parts) : _parts(std::move(parts))
{
    // Every part is dereferenced later without a further check, so a missing one is caught here
    // rather than in the middle of a reconcile.
    requireNonNull(_parts.medications, u"medications"_s);
    requireNonNull(_parts.medicationReminders, u"medicationReminders"_s);
    requireNonNull(_parts.cycleReminders, u"cycleReminders"_s);
    requireNonNull(_parts.getCycleProfile, u"getCycleProfile"_s);
    requireNonNull(_parts.getCycleSettings, u"getCycleSettings"_s);
    requireNonNull(_parts.getMenstrualCycles, u"getMenstrualCycles"_s);
    requireNonNull(_parts.getCycleDayLogs, u"getCycleDayLogs"_s);
    requireNonNull(_parts.calculateCyclePrediction, u"calculateCyclePrediction"_s);
    requireNonNull(_parts.clock, u"clock"_s);
}

// Leaves every part null, so a subclass built this way must override reconcile(); the base version
// would dereference those nulls.
HealthRuntimeCoordinator::HealthRuntimeCoordinator() = default;
HealthRuntimeCoordinator::~HealthRuntimeCoordinator() = default;

QCoro::Task<void> HealthRuntimeCoordinator::reconcile(std::optional<QString> userId)
{
    // Keeps the coordinator alive across the suspensions below, even if the caller drops its last
    // reference. Without a shared_ptr owner shared_from_this() throws std::bad_weak_ptr.
    const std::shared_ptr<HealthRuntimeCoordinator> self = shared_from_this();
    // Both start before either is awaited.
    QCoro::Task<void> medications = reconcileMedications();
    // A missing id and one of only spaces both become the empty string, which suspends the cycle
    // reminders; " u1 " becomes "u1".
    QCoro::Task<void> cycle = reconcileCycle(userId.value_or(QString()).trimmed());
    std::exception_ptr failure;
    // The failure is kept instead of leaving at once, so the cycle task is still awaited to its
    // end.
    try {
        co_await std::move(medications);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(cycle);
    } catch (...) {
        // When both fail, the medication failure is the one rethrown and the cycle failure is
        // dropped.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> HealthRuntimeCoordinator::reconcileMedications()
{
    const std::shared_ptr<HealthRuntimeCoordinator> self = shared_from_this();
    // Read once, so the log window and the planning share the same moment however long the reads
    // take.
    const DateTime now = _parts.clock->now();
    QList<MedicationPlan> plans = co_await _parts.medications->getPlans(true);
    const QList<MedicationReminderSettings> settings = co_await _parts.medications->getReminderSettings();
    // The window is 86400 seconds, one day back: at 08:00 on 10 March it opens at 08:00
    // UTC-equivalent on 9 March, and it has no upper end.
    const std::optional<DateTime> from = now - std::chrono::seconds(86400);
    QList<MedicationDoseLog> logs = co_await _parts.medications->getDoseLogs(from, std::nullopt);
    // Indexed by medication id; if two settings name the same medication, the later one in the
    // list replaces the earlier.
    QHash<QString, MedicationReminderSettings> byMedication;
    for (const MedicationReminderSettings &entry : settings)
        byMedication.insert(entry.medicationId, entry);
    QCoro::Task<void> planned =
        _parts.medicationReminders->sync(std::move(logs), now, std::move(plans), std::move(byMedication));
    co_await std::move(planned);
}

QCoro::Task<void> HealthRuntimeCoordinator::reconcileCycle(QString userId)
{
    const std::shared_ptr<HealthRuntimeCoordinator> self = shared_from_this();
    // Without a user there is no cycle data to read, so the reminders are suspended and the use
    // cases are never called.
    if (userId.isEmpty()) {
        QCoro::Task<void> suspended = _parts.cycleReminders->suspendAll();
        co_await std::move(suspended);
        co_return;
    }
    // The prediction and the reminder planning both get this moment, so they can't disagree about
    // what is past.
    const DateTime now = _parts.clock->now();
    const CycleSettings settings = co_await _parts.getCycleSettings->call(userId);
    const std::optional<CycleProfile> profile = co_await _parts.getCycleProfile->call(userId);
    const QList<MenstrualCycle> cycles = co_await _parts.getMenstrualCycles->call(userId);
    const QList<CycleDayLog> dayLogs = co_await _parts.getCycleDayLogs->call(userId);
    CyclePrediction prediction = _parts.calculateCyclePrediction->call(cycles, now, dayLogs, profile, settings);
    QCoro::Task<void> planned =
        _parts.cycleReminders->sync(ongoingPeriod(cycles), std::move(prediction), settings, now, userId);
    co_await std::move(planned);
}

// Skips cycles that don't qualify instead of stopping at the newest. With an ended cycle from 29
// January and an ongoing one from 1 January that has no next start, it returns the January 1
// cycle; if that one had a next start, the result would be empty. An empty list also gives no
// result.
std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles)
{
    // Sorts a copy, since the caller passes the same list to no one in a promised order.
    QList<MenstrualCycle> newestFirst = cycles;
    // The operands are swapped to put later starts first; cycles with equal starts keep their
    // order from the input.
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return b.startDate.isBefore(a.startDate);
    });
    for (const MenstrualCycle &cycle : newestFirst) {
        if (cycle.periodEndStatus == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate)
            return cycle;
    }
    return std::nullopt;
}

GrowthRuntimeCoordinator::GrowthRuntimeCoordinator(std::shared_ptr<EducationRepository> repository,
                                                   std::shared_ptr<EducationReminderCoordinator> reminders)
    : _repository(std::move(repository)), _reminders(std::move(reminders))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_reminders, u"reminders"_s);
}

GrowthRuntimeCoordinator::GrowthRuntimeCoordinator() = default;
GrowthRuntimeCoordinator::~GrowthRuntimeCoordinator() = default;

QCoro::Task<void> GrowthRuntimeCoordinator::reconcile()
{
    // Holds the coordinator, and with it the reminders used after the first await, until the work
    // ends.
    const std::shared_ptr<GrowthRuntimeCoordinator> self = shared_from_this();
    EducationSetup setup = co_await _repository->getSetup();
    QCoro::Task<void> planned = _reminders->syncSetup(std::move(setup));
    co_await std::move(planned);
}

QCoro::Task<void> GrowthRuntimeCoordinator::deactivate()
{
    // Hands on the reminder coordinator's own task without a coroutine of its own, so this object
    // is not kept alive by it.
    return _reminders->suspendAll();
}

PersonalManagementRuntimeCoordinator::PersonalManagementRuntimeCoordinator(
    std::shared_ptr<BudgetRepository> repository, std::shared_ptr<BudgetCommitmentReminderCoordinator> reminders,
    std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _reminders(std::move(reminders)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_reminders, u"reminders"_s);
    requireNonNull(_clock, u"clock"_s);
}

PersonalManagementRuntimeCoordinator::PersonalManagementRuntimeCoordinator() = default;
PersonalManagementRuntimeCoordinator::~PersonalManagementRuntimeCoordinator() = default;

QCoro::Task<void> PersonalManagementRuntimeCoordinator::reconcile()
{
    const std::shared_ptr<PersonalManagementRuntimeCoordinator> self = shared_from_this();
    QList<BudgetCommitment> commitments = co_await _repository->getCommitments();
    // The clock is read after the commitments have loaded, so planning uses the time at which it
    // starts rather than the time of the call.
    QCoro::Task<void> planned = _reminders->syncAll(std::move(commitments), _clock->now());
    co_await std::move(planned);
}

QCoro::Task<void> PersonalManagementRuntimeCoordinator::deactivate()
{
    return _reminders->suspendAll();
}

} // namespace vevuvi
