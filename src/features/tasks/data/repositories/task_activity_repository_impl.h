#pragma once

#include "core/shared/value.h"
#include "features/tasks/domain/repositories/task_activity_repository.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;

// Activity reports in the box vevuvi_task_activity_reports. Values that are not maps and
// records that do not read are skipped; errors of the store pass through.
class TaskActivityRepositoryImpl final : public TaskActivityRepository {
public:
    static const QString boxName;

    TaskActivityRepositoryImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock);

    QCoro::Task<QList<TaskActivityReport>> getAll() override;

    // Reads a stored record: times missing or unreadable are the clock's local now; a
    // duration whose text is not a whole number of at least 1 throws FormatError
    // "Invalid activity duration.".
    static TaskActivityReport fromRecord(const ValueMap &map, const ClockService &clock);
    // The stored record, times as UTC ISO-8601 text.
    static ValueMap toRecord(const TaskActivityReport &report);

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
