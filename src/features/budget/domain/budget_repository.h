#pragma once

#include "core/shared/watch_handle.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace vevuvi {

// The active account's budget records. Saves write the whole record under its id and check
// nothing (the rules live in the use cases and BudgetValidator). A damaged record is left out
// of lists; reading it alone throws CacheException.
class BudgetRepository {
public:
    virtual ~BudgetRepository() = default;

    // The default account first, then oldest first.
    virtual QCoro::Task<QList<BudgetAccount>> getAccounts(bool includeArchived = true) = 0;
    virtual QCoro::Task<std::optional<BudgetAccount>> getAccountById(QString id) = 0;
    virtual QCoro::Task<void> saveAccount(BudgetAccount account) = 0;
    virtual QCoro::Task<void> deleteAccount(QString id) = 0;

    // Expenses before incomes, then by sort order, then by name.
    virtual QCoro::Task<QList<BudgetCategory>> getCategories(bool includeArchived = true) = 0;
    virtual QCoro::Task<std::optional<BudgetCategory>> getCategoryById(QString id) = 0;
    virtual QCoro::Task<void> saveCategory(BudgetCategory category) = 0;
    virtual QCoro::Task<void> deleteCategory(QString id) = 0;

    // Newest first (by when the money moved, then by when it was recorded).
    virtual QCoro::Task<QList<BudgetTransaction>> getTransactions() = 0;
    // The transactions of the date's Jalali month, newest first.
    virtual QCoro::Task<QList<BudgetTransaction>> getTransactionsForMonth(DateTime date) = 0;
    virtual QCoro::Task<std::optional<BudgetTransaction>> getTransactionById(QString id) = 0;
    // What the transactions up to `now` (not after it) did to each account they touch, by
    // account id; nothing when only a read of every transaction tells it.
    virtual QCoro::Task<std::optional<QHash<QString, BudgetAccountMovement>>> getAccountMovements(DateTime now)
    {
        Q_UNUSED(now);
        co_return std::nullopt;
    }
    virtual QCoro::Task<void> saveTransaction(BudgetTransaction transaction) = 0;
    virtual QCoro::Task<void> deleteTransaction(QString id) = 0;

    // The budget of the date's Jalali month; of two, the last changed.
    virtual QCoro::Task<std::optional<MonthlyBudget>> getMonthlyBudget(DateTime date) = 0;
    // Writes the budget and removes the month's other records.
    virtual QCoro::Task<void> saveMonthlyBudget(MonthlyBudget budget) = 0;
    virtual QCoro::Task<void> deleteMonthlyBudget(DateTime date) = 0;

    // By month, then by category id.
    virtual QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimits() = 0;
    // One limit per category (the last changed), by category id.
    virtual QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimitsForMonth(DateTime date) = 0;
    // Writes the limit and removes the other records of its category and month.
    virtual QCoro::Task<void> saveCategoryBudgetLimit(CategoryBudgetLimit limit) = 0;
    virtual QCoro::Task<void> deleteCategoryBudgetLimit(DateTime date, QString categoryId) = 0;

    // Active first, then by due date, then by title.
    virtual QCoro::Task<QList<BudgetCommitment>> getCommitments(bool includeInactive = true) = 0;
    virtual QCoro::Task<std::optional<BudgetCommitment>> getCommitmentById(QString id) = 0;
    virtual QCoro::Task<void> saveCommitment(BudgetCommitment commitment) = 0;
    virtual QCoro::Task<void> deleteCommitment(QString id) = 0;

    // Open goals before archived, unreached before reached, then by target date (none last),
    // then oldest first.
    virtual QCoro::Task<QList<FinancialGoal>> getFinancialGoals(bool includeArchived) = 0;
    virtual QCoro::Task<std::optional<FinancialGoal>> getFinancialGoalById(QString id) = 0;
    virtual QCoro::Task<void> saveFinancialGoal(FinancialGoal goal) = 0;
    virtual QCoro::Task<void> deleteFinancialGoal(QString id) = 0;

    // Writes the default account and categories that are missing; never overwrites.
    virtual QCoro::Task<void> ensureDefaults(DateTime now) = 0;

    // Told once on the loop turn after any change of the budget records.
    [[nodiscard]] virtual WatchHandle watchChanges(std::function<void()> onChange) = 0;
};

} // namespace vevuvi
