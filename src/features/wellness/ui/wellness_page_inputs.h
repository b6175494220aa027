#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/wellness/presentation/wellness_overview_cubit_port.h"

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

// Which domains the wellness overview shows.
struct WellnessFeatureAvailability {
    bool nutrition = false;
    bool water = false;
    bool weight = false;
    bool sports = false;
    bool sleepMood = false;
    bool cycle = false;

    friend bool operator==(const WellnessFeatureAvailability &, const WellnessFeatureAvailability &) = default;
};

struct WellnessPageInputs {
    PageContext context;
    WellnessFeatureAvailability availability;
    std::function<void(const QString &path)> open;
    std::shared_ptr<WellnessOverviewCubitPort> overview;
};

} // namespace vevuvi
