#pragma once

#include "core/datetime/day_boundary.h"
#include "core/shared/value.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/walking_session.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"

#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class FitnessRepository;
class StepTrackingCoordinator;

// What the fitness section is made of: today's records and the week's step records.
struct HomeWidgetFitnessDay {
    std::optional<FitnessSettings> settings;
    std::optional<StepDailyRecord> todayRecord;
    QList<WalkingSession> walks;
    QList<FitnessActivity> activities;
    // Today's and the six days before.
    QList<StepDailyRecord> weekRecords;
    // None when the hourly steps could not be read: every hour is then 0.
    std::optional<QList<StepCounterHourlySnapshot>> hourly;
};

// Today's steps against the personal goal, walks and activities, the hours of today and the
// last seven days. Without "dataReady".
ValueMap homeWidgetFitnessSection(const HomeWidgetFitnessDay &day, const DayBoundary &today);

// The "fitness" section, switched on by the "sports" feature. The hourly steps fail alone.
HomeWidgetSectionSource homeWidgetFitnessSectionSource(std::shared_ptr<FitnessRepository> repository,
                                                       std::shared_ptr<StepTrackingCoordinator> steps);

} // namespace vevuvi
