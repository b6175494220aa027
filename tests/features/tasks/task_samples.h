#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QString>

namespace vevuvi::testing {

// The fields of a plain valid task, created and changed at 2024-03-01 10:00 UTC.
inline TaskFields sampleFields(const QString &id = QStringLiteral("t1"), const QString &title = QStringLiteral("Write"))
{
    TaskFields f;
    f.id = id;
    f.title = title;
    f.status = TaskStatus::planned;
    f.createdAt = DateTime::utc(2024, 3, 1, 10, 0);
    f.updatedAt = f.createdAt;
    return f;
}

inline Task sampleTask(const QString &id = QStringLiteral("t1"), const QString &title = QStringLiteral("Write"))
{
    return Task(sampleFields(id, title));
}

} // namespace vevuvi::testing
