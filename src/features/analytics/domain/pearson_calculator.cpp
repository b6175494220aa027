/*
 * Finds the coefficient in two passes, first the means, then the sums of products and squares of
 * the deviations. Covariance and variances would each be divided by n, which cancels out, so that
 * division is left out.
 */
#include "features/analytics/domain/pearson_calculator.h"

#include "core/errors/core_error.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

double PearsonCalculator::calculate(const QList<double> &xs, const QList<double> &ys) const
{
    if (xs.size() != ys.size())
        throw ArgumentError(u"Series must have equal length."_s);
    const qsizetype n = xs.size();
    if (n < 2)
        return 0.0;

    double sumX = 0.0;
    double sumY = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        sumX += xs[i];
        sumY += ys[i];
    }
    const double meanX = sumX / double(n);
    const double meanY = sumY / double(n);

    double sumXY = 0.0;
    double sumXX = 0.0;
    double sumYY = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const double dx = xs[i] - meanX;
        const double dy = ys[i] - meanY;
        sumXY += dx * dy;
        sumXX += dx * dx;
        sumYY += dy * dy;
    }

    const double product = sumXX * sumYY;
    // Zero spread, as in xs = {3, 3, 3}, makes the product 0, and NaN fails the comparison too;
    // both end in the 0 return.
    const double root = product > 0.0 ? std::sqrt(product) : 0.0;
    if (root == 0.0)
        return 0.0;
    // Rounding can push a perfectly linear pair slightly past 1.
    return std::clamp(sumXY / root, -1.0, 1.0);
}

} // namespace vevuvi
