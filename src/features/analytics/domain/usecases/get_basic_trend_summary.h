#pragma once

#include "features/analytics/domain/basic_trend_summary.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class FocusRepository;
class HabitRepository;
class TaskRepository;

// The planned and completed tasks, the due and completed habits and the focus minutes of the
// seven calendar days ending on a day, read straight from the three repositories. A read that
// fails counts as empty.
class GetBasicTrendSummary {
public:
    GetBasicTrendSummary(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits,
                         std::shared_ptr<FocusRepository> focus);

    QCoro::Task<BasicTrendSummary> call(DateTime day);

private:
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<FocusRepository> _focus;
};

} // namespace vevuvi
