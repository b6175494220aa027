#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

class FitnessActivityUi {
public:
    FitnessActivityUi() = delete;

    // The Persian label of an activity type; for "other" with a non-blank custom label, that
    // label trimmed.
    static QString typeLabel(const QString &type, const std::optional<QString> &customLabel = std::nullopt);
};

} // namespace vevuvi
