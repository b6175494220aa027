#pragma once

namespace vevuvi {

// Services the registration offers to the habit screens; no caller uses them, and the details
// page builds its heatmap from the loaded completions itself.
class GetHabitHeatmap {};
class HabitConsistencyCalculator {};
class MinimumVersionRecommender {};

} // namespace vevuvi
