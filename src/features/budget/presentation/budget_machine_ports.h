#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The month a budget machine shows (none before the first load).
struct BudgetMonthState {
    std::optional<DateTime> month;
    friend bool operator==(const BudgetMonthState &, const BudgetMonthState &) = default;
};

struct BudgetStarted {
    std::optional<DateTime> month;
};
struct BudgetReportStarted {
    std::optional<DateTime> month;
};
struct FinancialGoalsStarted {};

using BudgetBlocEvent = std::variant<BudgetStarted>;
// The budget of a month.
class BudgetBlocPort : public MachinePort<BudgetMonthState, BudgetBlocEvent> {};

using BudgetReportBlocEvent = std::variant<BudgetReportStarted>;
// The budget report of a month.
class BudgetReportBlocPort : public MachinePort<BudgetMonthState, BudgetReportBlocEvent> {};

using FinancialGoalBlocEvent = std::variant<FinancialGoalsStarted>;
// The financial goals.
class FinancialGoalBlocPort : public MachinePort<BudgetMonthState, FinancialGoalBlocEvent> {};

} // namespace vevuvi
