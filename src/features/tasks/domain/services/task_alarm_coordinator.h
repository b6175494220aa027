#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AlarmPlatformBridge;
class Task;

// The alarms linked to tasks. The platform bridge holds no alarms: changes complete at once
// and every draft starts switched off.
class TaskAlarmCoordinator {
public:
    explicit TaskAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge);
    virtual ~TaskAlarmCoordinator() = default;

    virtual QCoro::Task<void> reconcileAll();
    virtual QCoro::Task<void> upsert(Task task, LinkedAlarmDraft draft);
    // Off, offset 0, minute of day 540, the bridge's default privacy mode; reads nothing.
    virtual QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString> taskId);

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
};

} // namespace vevuvi
