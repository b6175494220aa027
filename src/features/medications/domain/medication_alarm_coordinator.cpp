/*
 * Answers alarm requests without scheduling anything: sync() only inspects plans and settings, the
 * cancelling operations finish at once, and the three settings openers forward to the bridge when
 * there is one.
 */
#include "features/medications/domain/medication_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString MedicationAlarmCoordinator::unavailableMessage = u"آلارم دارو روی این دستگاه در دسترس نیست."_s;

MedicationAlarmCoordinator::MedicationAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge)
    : _bridge(std::move(bridge))
{
}

// The plan items are ignored. An empty plan list gives true, while a single active medication in
// alarm mode gives false whatever the others use.
QCoro::Task<bool> MedicationAlarmCoordinator::sync(QList<MedicationReminderPlanItem>, QList<MedicationPlan> plans,
                                                   QHash<QString, MedicationReminderSettings> settingsByMedication)
{
    for (const MedicationPlan &plan : plans) {
        // Skipped before the settings are looked up, so an alarm mode left on an archived
        // medication can't turn the result false.
        if (plan.medication.archived)
            continue;
        const MedicationReminderSettings settings =
            settingsByMedication.value(plan.medication.id, MedicationReminderSettings::defaults(plan.medication.id));
        if (settings.mode == MedicationReminderMode::alarm)
            co_return false;
    }
    co_return true;
}

QCoro::Task<void> MedicationAlarmCoordinator::suspendAll()
{
    // There is nothing to cancel, since sync() never schedules; the co_return is what makes this
    // body a coroutine.
    co_return;
}

QCoro::Task<void> MedicationAlarmCoordinator::cancelAllForMedication(QString)
{
    co_return;
}

QCoro::Task<void> MedicationAlarmCoordinator::openBatteryOptimizationSettings()
{
    if (_bridge)
        co_await _bridge->openBatteryOptimizationSettings();
}

QCoro::Task<void> MedicationAlarmCoordinator::openFullScreenSettings()
{
    if (_bridge)
        co_await _bridge->openFullScreenSettings();
}

QCoro::Task<void> MedicationAlarmCoordinator::openExactAlarmSettings()
{
    if (_bridge)
        co_await _bridge->openExactAlarmSettings();
}

} // namespace vevuvi
