#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitRepository;

// Takes a habit off its goal; the goal itself is not read. A habit without a goal is not
// written.
class UnlinkHabitFromGoal {
public:
    UnlinkHabitFromGoal(std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock);
    virtual ~UnlinkHabitFromGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString habitId);

protected:
    // For scripted doubles, which replace call.
    UnlinkHabitFromGoal() = default;

private:
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
