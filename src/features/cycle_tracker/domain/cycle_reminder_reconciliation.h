#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace vevuvi {

class CalculateCyclePrediction;
class ClockService;
class CycleNotificationCoordinator;
class GetCycleDayLogs;
class GetCycleProfile;
class GetCycleSettings;
class GetMenstrualCycles;

struct CycleReminderParts {
    std::shared_ptr<CycleNotificationCoordinator> reminders;
    std::shared_ptr<GetCycleProfile> getCycleProfile;
    std::shared_ptr<GetCycleSettings> getCycleSettings;
    std::shared_ptr<GetMenstrualCycles> getMenstrualCycles;
    std::shared_ptr<GetCycleDayLogs> getCycleDayLogs;
    std::shared_ptr<CalculateCyclePrediction> calculateCyclePrediction;
    std::shared_ptr<ClockService> clock;
};

// Suspends every cycle reminder, then plans those of the trimmed user from the user's cycles,
// day logs, profile and settings; in pregnancy mode the user's are cancelled instead. A blank
// user only suspends them.
QCoro::Task<void> reconcileCycleReminders(CycleReminderParts parts, QString userId);

} // namespace vevuvi
