#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;

// Links a habit to an unfinished goal and, optionally, one of its milestones; a habit of
// another goal moves over. No milestone list changes.
class LinkHabitToGoal {
public:
    LinkHabitToGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<HabitRepository> habits,
                    std::shared_ptr<ClockService> clock);
    virtual ~LinkHabitToGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString habitId, std::optional<QString> milestoneId);

protected:
    // For scripted doubles, which replace call.
    LinkHabitToGoal() = default;

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
