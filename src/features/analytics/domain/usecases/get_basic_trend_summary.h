#pragma once

#include "features/analytics/domain/basic_trend_summary.h"
#include "features/analytics/domain/life_snapshot_builder.h"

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
    // The same, taking the tasks and the habit records from `read` (loaded from `readFrom`)
    // where they come from this summary's own repositories and, for the habits, `read`'s
    // window covers the seven days; what is not taken is read as call(day) does.
    QCoro::Task<BasicTrendSummary> call(DateTime day, LifeSnapshotRepositories readFrom, LifeSnapshotSources read);

private:
    static BasicTrendSummary summarize(const DateTime &start, const DateTime &today, const QList<Task> &tasks,
                                       const QList<FocusSession> &sessions, const HabitAnalyticsData &habitData);

    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<FocusRepository> _focus;
};

} // namespace vevuvi
