#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class HabitGoalLinks;

// Takes a habit off its goal; the goal itself is not read. NotFoundException "عادت پیدا
// نشد." for an unknown habit; ConflictException "این عادت به هدف دیگری متصل است." when it
// belongs to another goal. A habit without a goal is not written.
class UnlinkHabitFromGoal {
public:
    UnlinkHabitFromGoal(std::shared_ptr<HabitGoalLinks> habits, std::shared_ptr<ClockService> clock)
        : _habits(std::move(habits)), _clock(std::move(clock))
    {
    }
    virtual ~UnlinkHabitFromGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString habitId);

private:
    std::shared_ptr<HabitGoalLinks> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
