#pragma once

#include <QList>

namespace vevuvi {

// The Pearson correlation coefficient of two series.
class PearsonCalculator {
public:
    // Within −1..1; 0 for fewer than two values or a series without spread. Throws ArgumentError
    // "Series must have equal length." when the lengths differ.
    double calculate(const QList<double> &xs, const QList<double> &ys) const;
};

} // namespace vevuvi
