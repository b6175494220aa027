#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Links a habit to a goal and, optionally, one of its milestones. Without goals in the
// program every goal is missing: NotFoundException "هدف پیدا نشد.".
class LinkHabitToGoal {
public:
    virtual ~LinkHabitToGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString habitId, std::optional<QString> milestoneId);
};

} // namespace vevuvi
