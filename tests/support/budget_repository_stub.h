/*
 * Answers each repository call with an empty value straight from the coroutine body. Nothing is
 * awaited, and QCoro tasks start eagerly, so a call has finished by the time its caller holds the
 * task, and no event loop is needed. The class has no fields, so the order of calls does not
 * matter and a getter finds nothing even right after a save. A fake that needs a round trip must
 * therefore override both the save and the getters that read it back.
 */
#pragma once

#include "features/budget/domain/budget_repository.h"

namespace vevuvi::testing {

// A budget that holds nothing and keeps nothing: every list is empty, every lookup finds
// nothing, every write is dropped and no change is ever told. Fakes override what their test
// reads.
class BudgetRepositoryStub : public BudgetRepository {
public:
    // The flag is unnamed because an empty list is the answer for either value.
    QCoro::Task<QList<BudgetAccount>> getAccounts(bool) override { co_return QList<BudgetAccount>{}; }
    // An unknown id is an empty optional and not an exception, so callers take their "not found"
    // path.
    QCoro::Task<std::optional<BudgetAccount>> getAccountById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveAccount(BudgetAccount) override { co_return; }
    // Completes normally for any id, as nothing is looked up.
    QCoro::Task<void> deleteAccount(QString) override { co_return; }
    QCoro::Task<QList<BudgetCategory>> getCategories(bool) override { co_return QList<BudgetCategory>{}; }
    QCoro::Task<std::optional<BudgetCategory>> getCategoryById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveCategory(BudgetCategory) override { co_return; }
    QCoro::Task<void> deleteCategory(QString) override { co_return; }
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override { co_return QList<BudgetTransaction>{}; }
    QCoro::Task<QList<BudgetTransaction>> getTransactionsForMonth(DateTime) override
    {
        co_return QList<BudgetTransaction>{};
    }
    QCoro::Task<std::optional<BudgetTransaction>> getTransactionById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveTransaction(BudgetTransaction) override { co_return; }
    QCoro::Task<void> deleteTransaction(QString) override { co_return; }
    QCoro::Task<std::optional<MonthlyBudget>> getMonthlyBudget(DateTime) override { co_return std::nullopt; }
    QCoro::Task<void> saveMonthlyBudget(MonthlyBudget) override { co_return; }
    QCoro::Task<void> deleteMonthlyBudget(DateTime) override { co_return; }
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimits() override
    {
        co_return QList<CategoryBudgetLimit>{};
    }
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimitsForMonth(DateTime) override
    {
        co_return QList<CategoryBudgetLimit>{};
    }
    QCoro::Task<void> saveCategoryBudgetLimit(CategoryBudgetLimit) override { co_return; }
    QCoro::Task<void> deleteCategoryBudgetLimit(DateTime, QString) override { co_return; }
    QCoro::Task<QList<BudgetCommitment>> getCommitments(bool) override { co_return QList<BudgetCommitment>{}; }
    QCoro::Task<std::optional<BudgetCommitment>> getCommitmentById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveCommitment(BudgetCommitment) override { co_return; }
    QCoro::Task<void> deleteCommitment(QString) override { co_return; }
    QCoro::Task<QList<FinancialGoal>> getFinancialGoals(bool) override { co_return QList<FinancialGoal>{}; }
    QCoro::Task<std::optional<FinancialGoal>> getFinancialGoalById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveFinancialGoal(FinancialGoal) override { co_return; }
    QCoro::Task<void> deleteFinancialGoal(QString) override { co_return; }
    // Completes without creating anything, so getCategories still gives an empty list afterwards.
    QCoro::Task<void> ensureDefaults(DateTime) override { co_return; }
    // The listener is dropped on return and the handle is a default one. A test of code that
    // reloads on changes needs an override that keeps the listener and calls it.
    WatchHandle watchChanges(std::function<void()>) override { return {}; }
};

} // namespace vevuvi::testing
