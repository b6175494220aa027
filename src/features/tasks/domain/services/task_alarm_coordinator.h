#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AlarmPlatformBridge;
class Task;
class TaskRepository;
class TokenManager;

// The alarms linked to tasks. Nothing rings on this platform: changes complete at once and
// every draft starts switched off.
class TaskAlarmCoordinator {
public:
    TaskAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge, std::shared_ptr<TokenManager> tokens,
                         std::shared_ptr<TaskRepository> tasks);
    virtual ~TaskAlarmCoordinator() = default;

    virtual QCoro::Task<void> reconcileAll();
    // The alarm of one task alone, for a change of that task.
    virtual QCoro::Task<void> reconcileTask(QString taskId);
    virtual QCoro::Task<void> upsert(Task task, LinkedAlarmDraft draft);
    // Off, offset 0, minute of day 540, the bridge's default privacy mode; reads nothing.
    virtual QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString> taskId);

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
    std::shared_ptr<TokenManager> _tokens;
    std::shared_ptr<TaskRepository> _tasks;
};

} // namespace vevuvi
