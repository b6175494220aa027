/*
 * Plain bundles that hand the budget pages their context, their navigation callbacks and the
 * shared ports they work through.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/budget/domain/budget_records.h"
#include "features/budget/presentation/budget_machine_ports.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

struct BudgetPageInputs {
    PageContext context;
    // Opens "/life/budget/new" with a BudgetTransactionType or a BudgetTransaction.
    OpenWithArgument onTransaction;
    std::function<void(const QString &path)> open;
    // Opens a budget path with a month.
    std::function<void(const QString &path, DateTime month)> openMonth;
    // Shared ownership keeps the port alive as long as any copy of these inputs exists.
    std::shared_ptr<BudgetBlocPort> budget;
    std::shared_ptr<FinancialGoalBlocPort> financialGoals;
};

struct BudgetTransactionPageInputs {
    PageContext context;
    // Counts as an expense unless the opener sets another type.
    BudgetTransactionType type = BudgetTransactionType::expense;
    std::optional<BudgetTransaction> transaction;
    std::shared_ptr<BudgetBlocPort> budget;
};

struct BudgetMonthPageInputs {
    PageContext context;
    // Can be empty, so check it before reading the month.
    std::optional<DateTime> month;
    OpenAction onCategoryManager;
    std::shared_ptr<BudgetBlocPort> budget;
    std::shared_ptr<BudgetReportBlocPort> report;
};

} // namespace vevuvi
