#pragma once

#include "core/datetime/day_boundary.h"
#include "core/shared/value.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"

#include <QList>

#include <functional>
#include <memory>

namespace vevuvi {

class CycleObservedStatusResolver;
class CycleRepository;

// Where today stands in the recorded cycles and what today's log (the first of the day's logs)
// records. Without "dataReady".
ValueMap homeWidgetCycleSection(const CycleSettings &settings, const QList<MenstrualCycle> &cycles,
                                const QList<CycleDayLog> &todayLogs, const DayBoundary &today,
                                const CycleObservedStatusResolver &resolver);

// The "cycle" section, switched on by the "cycle" feature and written only while `shown` holds.
// While the tracker's lock is on only the settings are read and the section is left out.
HomeWidgetSectionSource homeWidgetCycleSectionSource(std::shared_ptr<CycleRepository> repository,
                                                     std::function<bool()> shown);

} // namespace vevuvi
