#pragma once

#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class BudgetRepository;
class ClockService;

// Everything of one month that the budget screens show.
struct BudgetOverview {
    DateTime month;
    // Archived ones included, in the store's order.
    QList<BudgetAccount> accounts;
    QList<BudgetCategory> categories;
    // The month's transactions up to now, newest first.
    QList<BudgetTransaction> monthTransactions;
    std::optional<MonthlyBudget> monthlyBudget;
    // The month's limits in the summary's currency on active expense categories.
    QList<CategoryBudgetLimit> categoryLimits;
    // One per limit, same order.
    QList<CategoryBudgetStatus> categoryStatuses;
    // Inactive ones included.
    QList<BudgetCommitment> commitments;
    BudgetSummary summary;

    bool operator==(const BudgetOverview &) const = default;
};

// The month's budget overview (the current month when none is given).
class GetBudgetOverview {
public:
    GetBudgetOverview(std::shared_ptr<BudgetRepository> repository, std::shared_ptr<BudgetCalculator> calculator,
                      std::shared_ptr<ClockService> clock);
    virtual ~GetBudgetOverview() = default;

    virtual QCoro::Task<BudgetOverview> call(std::optional<DateTime> month = std::nullopt);

private:
    std::shared_ptr<BudgetRepository> _repository;
    std::shared_ptr<BudgetCalculator> _calculator;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
