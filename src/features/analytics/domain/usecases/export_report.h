#pragma once

#include <QString>

namespace vevuvi {

struct ProductivityReport;

// The productivity report as JSON text indented by two spaces: "schemaVersion" 1, the range
// in UTC, the figures, each day's metric (without its session count, sleep quality and save
// time) and each correlation's id, coefficient, size and reading. The insights stay out.
class ExportReport {
public:
    QString call(const ProductivityReport &report) const;
};

} // namespace vevuvi
