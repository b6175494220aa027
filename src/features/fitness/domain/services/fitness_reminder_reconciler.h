#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class FitnessRepository;
class RoutineReminderSync;

// Plans a user's routine reminders again from their stored settings and routines: when the
// account's shell starts, each time it returns to the foreground and at each day change, so the
// next occurrence is always pending. Never throws.
class FitnessReminderReconciler {
public:
    FitnessReminderReconciler(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<RoutineReminderSync> sync,
                              std::shared_ptr<ClockService> clock);

    QCoro::Task<void> run(QString userId);

private:
    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<RoutineReminderSync> _sync;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
