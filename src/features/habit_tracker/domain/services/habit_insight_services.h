#pragma once

namespace vevuvi {

// Services the registration offers for later screens; nothing calls them yet, and the
// details page builds its heatmap from the loaded completions itself.
class GetHabitHeatmap {};
class HabitConsistencyCalculator {};
class MinimumVersionRecommender {};

} // namespace vevuvi
