/*
 * Declares the budget repository that works on a shared local data source, with each operation
 * returned as a QCoro task except watchChanges, which returns its handle directly.
 */
#pragma once

#include "features/budget/domain/budget_repository.h"

#include <memory>

namespace vevuvi {

// A forward declaration is enough because the header only holds a shared_ptr to it; code that
// calls the data source must include its full header.
class VorrelBudgetLocalDataSource;

// The budget records over the kept local boxes: lists sorted here, a month's records read
// from the month index, every write flushed. Budget records sync through the engine's own
// registry; nothing is announced here, consumers listen to watchChanges().
class BudgetRepositoryImpl final : public BudgetRepository {
public:
    // The pointer must not be null, since the methods use it without a check.
    explicit BudgetRepositoryImpl(std::shared_ptr<VorrelBudgetLocalDataSource> local);

    // Archived accounts are included unless the caller passes false.
    QCoro::Task<QList<BudgetAccount>> getAccounts(bool includeArchived = true) override;
    QCoro::Task<std::optional<BudgetAccount>> getAccountById(QString id) override;
    QCoro::Task<void> saveAccount(BudgetAccount account) override;
    QCoro::Task<void> deleteAccount(QString id) override;
    QCoro::Task<QList<BudgetCategory>> getCategories(bool includeArchived = true) override;
    QCoro::Task<std::optional<BudgetCategory>> getCategoryById(QString id) override;
    QCoro::Task<void> saveCategory(BudgetCategory category) override;
    QCoro::Task<void> deleteCategory(QString id) override;
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override;
    QCoro::Task<QList<BudgetTransaction>> getTransactionsForMonth(DateTime date) override;
    QCoro::Task<std::optional<BudgetTransaction>> getTransactionById(QString id) override;
    // An empty optional means no movements are available, which differs from an empty hash.
    QCoro::Task<std::optional<QHash<QString, BudgetAccountMovement>>> getAccountMovements(DateTime now) override;
    QCoro::Task<void> saveTransaction(BudgetTransaction transaction) override;
    QCoro::Task<void> deleteTransaction(QString id) override;
    // Any date within the month selects that month's budget.
    QCoro::Task<std::optional<MonthlyBudget>> getMonthlyBudget(DateTime date) override;
    QCoro::Task<void> saveMonthlyBudget(MonthlyBudget budget) override;
    QCoro::Task<void> deleteMonthlyBudget(DateTime date) override;
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimits() override;
    // Gives at most one limit per category, whereas getCategoryBudgetLimits returns all that are
    // stored.
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimitsForMonth(DateTime date) override;
    QCoro::Task<void> saveCategoryBudgetLimit(CategoryBudgetLimit limit) override;
    QCoro::Task<void> deleteCategoryBudgetLimit(DateTime date, QString categoryId) override;
    QCoro::Task<QList<BudgetCommitment>> getCommitments(bool includeInactive = true) override;
    QCoro::Task<std::optional<BudgetCommitment>> getCommitmentById(QString id) override;
    QCoro::Task<void> saveCommitment(BudgetCommitment commitment) override;
    QCoro::Task<void> deleteCommitment(QString id) override;
    // Has no default in this declaration, unlike the other list reads with a flag, so calls
    // through this class must choose.
    QCoro::Task<QList<FinancialGoal>> getFinancialGoals(bool includeArchived) override;
    QCoro::Task<std::optional<FinancialGoal>> getFinancialGoalById(QString id) override;
    QCoro::Task<void> saveFinancialGoal(FinancialGoal goal) override;
    QCoro::Task<void> deleteFinancialGoal(QString id) override;
    // Writes only the defaults whose ids are not found, and can be called again.
    QCoro::Task<void> ensureDefaults(DateTime now) override;
    WatchHandle watchChanges(std::function<void()> onChange) override;

    // Sorting of each list, shared with the benchmark's engine reads.
    static void sortTransactions(QList<BudgetTransaction> &transactions);

private:
    // Shared ownership: the by-id tasks hold a copy of this pointer while they exist.
    std::shared_ptr<VorrelBudgetLocalDataSource> _local;
};

} // namespace vevuvi
