#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QList>

#include <optional>

namespace vevuvi {

// The current period: the newest cycle (by start) whose period is still going and that has no
// next cycle; none when there is none.
std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles);
bool hasOngoingPeriod(const QList<MenstrualCycle> &cycles);

} // namespace vevuvi
