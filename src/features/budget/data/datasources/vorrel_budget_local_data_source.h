#pragma once

#include "core/shared/watch_handle.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The seven budget boxes through kept model boxes: each record is decoded once and kept by
// key, current from the box's own changes. Transactions, monthly budgets and category limits
// are also kept by Jalali month key, so a month costs its own records. Every write is flushed.
// A record that does not decode is left out of every list and logged with its box and id; a
// single read of one throws CacheException with the kind's Persian message.
class VorrelBudgetLocalDataSource final {
public:
    static const QString accountsBox;
    static const QString categoriesBox;
    static const QString transactionsBox;
    static const QString monthlyBudgetsBox;
    static const QString categoryLimitsBox;
    static const QString commitmentsBox;
    static const QString goalsBox;
    // The seven, in the order their changes are watched.
    static const QStringList &boxes();

    template <typename Model>
    using Entry = std::pair<QString, Model>;

    explicit VorrelBudgetLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelBudgetLocalDataSource();

    QList<BudgetAccount> getAccounts() const;
    QList<BudgetCategory> getCategories() const;
    QList<BudgetTransaction> getTransactions() const;
    // The transactions whose local date lies in the Jalali month of the key.
    QList<BudgetTransaction> getTransactionsOfMonth(const QString &monthKey) const;
    // What the transactions up to `now` did to each account, from sums kept by month: costs
    // the months and the transactions of now's month.
    QHash<QString, BudgetAccountMovement> accountMovementsUpTo(const DateTime &now) const;
    QList<CategoryBudgetLimit> getCategoryBudgetLimits() const;
    QList<BudgetCommitment> getCommitments() const;
    QList<FinancialGoal> getFinancialGoals() const;

    std::optional<BudgetAccount> getAccountById(const QString &id) const;
    std::optional<BudgetCategory> getCategoryById(const QString &id) const;
    std::optional<BudgetTransaction> getTransactionById(const QString &id) const;
    std::optional<BudgetCommitment> getCommitmentById(const QString &id) const;
    std::optional<FinancialGoal> getFinancialGoalById(const QString &id) const;
    std::optional<MonthlyBudget> getMonthlyBudget(const QString &key) const;

    // The records of one Jalali month with their stored keys, in key order, after moving the
    // month's records kept under a legacy key to their id.
    QList<Entry<MonthlyBudget>> monthlyBudgetEntriesOf(const QString &monthKey);
    QList<Entry<CategoryBudgetLimit>> categoryLimitEntriesOf(const QString &monthKey);

    void putAccount(const BudgetAccount &account);
    void putCategory(const BudgetCategory &category);
    // The categories in one write.
    void putCategories(const QList<BudgetCategory> &categories);
    void putTransaction(const BudgetTransaction &transaction);
    void putMonthlyBudget(const MonthlyBudget &budget);
    void putCategoryBudgetLimit(const CategoryBudgetLimit &limit);
    void putCommitment(const BudgetCommitment &commitment);
    void putFinancialGoal(const FinancialGoal &goal);

    void deleteAccount(const QString &id);
    void deleteCategory(const QString &id);
    void deleteTransaction(const QString &id);
    void deleteMonthlyBudgets(const QStringList &keys);
    void deleteCategoryBudgetLimits(const QStringList &keys);
    void deleteCommitment(const QString &id);
    void deleteFinancialGoal(const QString &id);

    // Told once on the loop turn after one or more changes of any of the seven boxes.
    [[nodiscard]] WatchHandle watchChanges(std::function<void()> onChange);

private:
    struct Boxes;
    struct Watch;

    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<Boxes> _boxes;
    std::shared_ptr<Watch> _watch;
};

} // namespace vevuvi
