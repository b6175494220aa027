#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AlarmPlatformBridge;
class HabitRepository;
class TokenManager;

// The alarms linked to habits. Nothing rings on this platform: changes complete at once, and
// a draft comes from the habit's stored schedule.
class HabitAlarmCoordinator {
public:
    HabitAlarmCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge, std::shared_ptr<TokenManager> tokens,
                          std::shared_ptr<HabitRepository> habits);
    virtual ~HabitAlarmCoordinator() = default;

    virtual QCoro::Task<void> reconcileAll();
    // The alarm of one habit alone, for a change of that habit.
    virtual QCoro::Task<void> reconcileHabit(QString habitId);
    virtual QCoro::Task<void> upsert(QString habitId, QString title, LinkedAlarmDraft draft);
    // A stored habit's schedule: its alarm flag, offset 0, the reminder's minute of day (540
    // without one) and its privacy (discreet for an unknown name). Otherwise off, offset 0,
    // 540 and the bridge's default privacy.
    virtual QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString> habitId);

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
    std::shared_ptr<TokenManager> _tokens;
    std::shared_ptr<HabitRepository> _habits;
};

} // namespace vevuvi
