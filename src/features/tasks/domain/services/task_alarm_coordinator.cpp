/*
 * Completes alarm changes without doing any work and builds drafts whose only looked-up value is
 * the privacy mode. The tokens and tasks are held but not used here.
 */
#include "features/tasks/domain/services/task_alarm_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/tasks/domain/entities/task.h"

namespace vevuvi {

TaskAlarmCoordinator::TaskAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge,
                                           std::shared_ptr<TokenManager> tokens, std::shared_ptr<TaskRepository> tasks)
    : _bridge(std::move(bridge)), _tokens(std::move(tokens)), _tasks(std::move(tasks))
{
}

QCoro::Task<void> TaskAlarmCoordinator::reconcileAll()
{
    co_return;
}

QCoro::Task<void> TaskAlarmCoordinator::reconcileTask(QString)
{
    co_return;
}

QCoro::Task<void> TaskAlarmCoordinator::upsert(Task, LinkedAlarmDraft)
{
    co_return;
}

QCoro::Task<LinkedAlarmDraft> TaskAlarmCoordinator::loadDraft(std::optional<QString>)
{
    // The coroutine's own copy keeps the bridge alive while the read below is suspended.
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    // Without a bridge the draft stays discreet. An exception from the bridge is not caught and
    // reaches the caller.
    AlarmPrivacyMode privacy = AlarmPrivacyMode::discreet;
    if (bridge) {
        QCoro::Task<AlarmPrivacyMode> reading = bridge->defaultLinkedPrivacy();
        privacy = co_await std::move(reading);
    }
    const LinkedAlarmDraft draft{.privacyMode = privacy};
    co_return draft;
}

} // namespace vevuvi
