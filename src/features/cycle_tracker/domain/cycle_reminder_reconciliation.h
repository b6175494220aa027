#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class CalculateCyclePrediction;
class ClockService;
class CycleNotificationCoordinator;
class GetCycleDayLogs;
class GetCycleProfile;
class GetCycleSettings;
class GetMenstrualCycles;
struct MenstrualCycle;

struct CycleReminderParts {
    std::shared_ptr<CycleNotificationCoordinator> reminders;
    std::shared_ptr<GetCycleProfile> getCycleProfile;
    std::shared_ptr<GetCycleSettings> getCycleSettings;
    std::shared_ptr<GetMenstrualCycles> getMenstrualCycles;
    std::shared_ptr<GetCycleDayLogs> getCycleDayLogs;
    std::shared_ptr<CalculateCyclePrediction> calculateCyclePrediction;
    std::shared_ptr<ClockService> clock;
};

// Plans the cycle reminders of the trimmed user from the user's cycles, day logs, profile and
// settings; a blank user suspends them all.
QCoro::Task<void> reconcileCycleReminders(CycleReminderParts parts, QString userId);

// The newest cycle (by start) whose period is still going and that has no next cycle.
std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles);

} // namespace vevuvi
