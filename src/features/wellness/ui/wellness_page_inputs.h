/*
 * Carries what the wellness route has gathered for one build of the page over to the builder
 * registered for that route.
 */
#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/wellness/domain/wellness_feature_availability.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class TimerSource;

// The route fills this aggregate by position, so the field order must match the braces there.
struct WellnessPageInputs {
    PageContext context;
    WellnessFeatureAvailability availability;
    // May be empty; the page's actions then do nothing.
    std::function<void(const QString &path)> open;
    // This visit's machine, started; closed with the page.
    std::shared_ptr<WellnessOverviewCubit> overview;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<TimerSource> timers;
};

} // namespace vevuvi
