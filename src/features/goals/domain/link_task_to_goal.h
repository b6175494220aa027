#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Links a task to a goal and, optionally, one of its milestones. Without goals in the
// program every goal is missing: NotFoundException "هدف پیدا نشد.".
class LinkTaskToGoal {
public:
    virtual ~LinkTaskToGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, std::optional<QString> milestoneId, QString taskId);
};

} // namespace vevuvi
