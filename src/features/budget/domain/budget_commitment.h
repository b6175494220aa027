#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// A scheduled payment of the account.
struct BudgetCommitment {
    QString id;
    QString title;
    std::optional<DateTime> nextDueAt;

    bool operator==(const BudgetCommitment &) const = default;
};

} // namespace vevuvi
