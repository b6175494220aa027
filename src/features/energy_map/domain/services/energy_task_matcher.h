#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QList>

namespace vevuvi {

// The open tasks whose energy requirement fits an energy level, most demanding first, then by
// priority and the earliest due time.
class EnergyTaskMatcher {
public:
    QList<Task> match(const QList<Task> &tasks, int level) const;
};

} // namespace vevuvi
