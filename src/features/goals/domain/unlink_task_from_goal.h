#pragma once

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// Takes a task off its goal. Without goals in the program every goal is missing:
// NotFoundException "هدف پیدا نشد.".
class UnlinkTaskFromGoal {
public:
    virtual ~UnlinkTaskFromGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString taskId);
};

} // namespace vevuvi
