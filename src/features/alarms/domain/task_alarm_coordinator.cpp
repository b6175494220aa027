/*
 * Completes task alarm changes at once without storing them, and gives the same kind of draft
 * whatever id is asked for.
 */
#include "features/alarms/domain/task_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/tasks/domain/entities/task.h"

namespace vevuvi {

TaskAlarmCoordinator::TaskAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge) : _bridge(std::move(bridge)) {}

QCoro::Task<void> TaskAlarmCoordinator::reconcileAll()
{
    co_return;
}

QCoro::Task<void> TaskAlarmCoordinator::upsert(Task, LinkedAlarmDraft)
{
    co_return;
}

QCoro::Task<LinkedAlarmDraft> TaskAlarmCoordinator::loadDraft(std::optional<QString>)
{
    // Only the privacy mode can vary, with discreet when there is no bridge; the rest are the
    // struct's defaults.
    const LinkedAlarmDraft draft{.privacyMode =
                                     _bridge ? _bridge->defaultLinkedAlarmPrivacyMode() : AlarmPrivacyMode::discreet};
    co_return draft;
}

} // namespace vevuvi
