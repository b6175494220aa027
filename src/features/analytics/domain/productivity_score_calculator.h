#pragma once

namespace vevuvi {

struct DailyMetric;

// How much each part of a day counts towards its productivity score.
struct ProductivityScoreWeights {
    double taskWeight = 0.45;
    double focusWeight = 0.3;
    double habitWeight = 0.15;
    double energyWeight = 0.1;
};

// The 0..100 productivity score of one day.
class ProductivityScoreCalculator {
public:
    explicit ProductivityScoreCalculator(ProductivityScoreWeights weights = {}) : _weights(weights) {}

    const ProductivityScoreWeights &weights() const noexcept { return _weights; }

    // The weighted mean of the task completion rate, focus minutes of 120, habit completions of 3
    // and the energy score of 10 (5 when absent), each within 0..1, times 100; 0 when the weights
    // sum to nothing.
    double calculate(const DailyMetric &metric) const;

private:
    ProductivityScoreWeights _weights;
};

} // namespace vevuvi
