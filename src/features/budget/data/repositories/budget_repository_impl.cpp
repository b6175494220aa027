/*
 * Answers budget reads and writes through one shared local data source. Accounts, categories,
 * transactions, commitments and goals go by id through three small coroutine templates, which find
 * the right data source calls in a table of member pointers. Lists are read whole or by month,
 * filtered, then sorted here. Monthly budgets and category limits are different: several stored
 * entries may stand for the same month, so reads choose one of them and writes and deletes clear
 * the rest. No function here awaits anything, so each data source call is made in the order
 * written.
 */
#include "features/budget/data/repositories/budget_repository_impl.h"

#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/domain/budget_defaults.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Falls back to the creation time for a record that was never updated, so every record has a time
// to compare when two entries compete for the same month or category.
template <typename Record>
DateTime changedAt(const Record &record)
{
    return record.updatedAt.value_or(record.createdAt);
}

// Works on its own copy of the list, so the caller's list is not changed. With includeArchived
// set, the records come back as they were read, archived ones among them.
template <typename Record>
QList<Record> withoutArchived(QList<Record> records, bool includeArchived)
{
    if (!includeArchived)
        records.removeIf([](const Record &record) { return record.isArchived; });
    return records;
}

using Local = VorrelBudgetLocalDataSource;

// The data source's read, write and delete by id of one kind of record.
template <typename Record>
struct ByIdCalls {
    // The signatures must match the data source exactly: read is a const member and the other two
    // are not.
    std::optional<Record> (Local::*read)(const QString &) const;
    void (Local::*write)(const Record &);
    void (Local::*remove)(const QString &);
};

// The general form holds null member pointers. A record kind needs its own specialization below
// before readById, saveOne or deleteById may be used with it; without one the code still compiles
// but calls through null.
template <typename Record>
constexpr ByIdCalls<Record> byIdCalls{};
template <>
constexpr ByIdCalls<BudgetAccount> byIdCalls<BudgetAccount>{&Local::getAccountById, &Local::putAccount,
                                                            &Local::deleteAccount};
template <>
constexpr ByIdCalls<BudgetCategory> byIdCalls<BudgetCategory>{&Local::getCategoryById, &Local::putCategory,
                                                              &Local::deleteCategory};
template <>
constexpr ByIdCalls<BudgetTransaction> byIdCalls<BudgetTransaction>{&Local::getTransactionById, &Local::putTransaction,
                                                                    &Local::deleteTransaction};
template <>
constexpr ByIdCalls<BudgetCommitment> byIdCalls<BudgetCommitment>{&Local::getCommitmentById, &Local::putCommitment,
                                                                  &Local::deleteCommitment};
template <>
constexpr ByIdCalls<FinancialGoal> byIdCalls<FinancialGoal>{&Local::getFinancialGoalById, &Local::putFinancialGoal,
                                                            &Local::deleteFinancialGoal};

// The pointer and the id are taken by value so that the coroutine keeps its own copies. The
// repository methods only hand the task on, and it does not depend on their arguments or on the
// repository staying alive.
template <typename Record>
QCoro::Task<std::optional<Record>> readById(std::shared_ptr<Local> local, QString id)
{
    co_return (*local.*byIdCalls<Record>.read)(id);
}

template <typename Record>
QCoro::Task<void> saveOne(std::shared_ptr<Local> local, Record record)
{
    (*local.*byIdCalls<Record>.write)(record);
    // The co_return makes this function a coroutine, so an exception from the write reaches the
    // caller through the task when it is awaited.
    co_return;
}

template <typename Record>
QCoro::Task<void> deleteById(std::shared_ptr<Local> local, QString id)
{
    (*local.*byIdCalls<Record>.remove)(id);
    co_return;
}

} // namespace

BudgetRepositoryImpl::BudgetRepositoryImpl(std::shared_ptr<VorrelBudgetLocalDataSource> local)
    : _local(std::move(local))
{
}

// Newest first by the time the transaction occurred; of two with the same time, the one created
// later comes first. Entries equal in both keep the order they were read in, because the sort is
// stable.
void BudgetRepositoryImpl::sortTransactions(QList<BudgetTransaction> &transactions)
{
    std::stable_sort(transactions.begin(), transactions.end(), [](const auto &a, const auto &b) {
        if (a.occurredAt != b.occurredAt)
            return a.occurredAt.isAfter(b.occurredAt);
        return a.createdAt.isAfter(b.createdAt);
    });
}

QCoro::Task<QList<BudgetAccount>> BudgetRepositoryImpl::getAccounts(bool includeArchived)
{
    QList<BudgetAccount> accounts = withoutArchived(_local->getAccounts(), includeArchived);
    // The main account leads whatever its age, and the others follow from oldest to newest. With
    // the main account created in March and others in January and February, the order is March,
    // January, February.
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto &a, const auto &b) {
        const bool aMain = a.id == BudgetDefaults::mainAccountId;
        const bool bMain = b.id == BudgetDefaults::mainAccountId;
        // Reached with a difference only when exactly one of the two is the main account;
        // returning aMain then puts that one first.
        if (aMain != bMain)
            return aMain;
        return a.createdAt.isBefore(b.createdAt);
    });
    co_return accounts;
}

QCoro::Task<std::optional<BudgetAccount>> BudgetRepositoryImpl::getAccountById(QString id)
{
    return readById<BudgetAccount>(_local, std::move(id));
}

QCoro::Task<void> BudgetRepositoryImpl::saveAccount(BudgetAccount account)
{
    return saveOne(_local, std::move(account));
}

// Removes the account record alone; this method does not look at transactions or commitments that
// name the account.
QCoro::Task<void> BudgetRepositoryImpl::deleteAccount(QString id)
{
    return deleteById<BudgetAccount>(_local, std::move(id));
}

QCoro::Task<QList<BudgetCategory>> BudgetRepositoryImpl::getCategories(bool includeArchived)
{
    QList<BudgetCategory> categories = withoutArchived(_local->getCategories(), includeArchived);
    // Expense categories come before the other kind, then the lower sortOrder, then the name. Each
    // key is compared only when the ones before it are equal, which keeps the ordering consistent
    // as std::stable_sort requires.
    std::stable_sort(categories.begin(), categories.end(), [](const auto &a, const auto &b) {
        if (a.kind != b.kind)
            return a.kind == BudgetCategoryKind::expense;
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.name < b.name;
    });
    co_return categories;
}

QCoro::Task<std::optional<BudgetCategory>> BudgetRepositoryImpl::getCategoryById(QString id)
{
    return readById<BudgetCategory>(_local, std::move(id));
}

QCoro::Task<void> BudgetRepositoryImpl::saveCategory(BudgetCategory category)
{
    return saveOne(_local, std::move(category));
}

QCoro::Task<void> BudgetRepositoryImpl::deleteCategory(QString id)
{
    return deleteById<BudgetCategory>(_local, std::move(id));
}

QCoro::Task<QList<BudgetTransaction>> BudgetRepositoryImpl::getTransactions()
{
    QList<BudgetTransaction> transactions = _local->getTransactions();
    sortTransactions(transactions);
    co_return transactions;
}

QCoro::Task<QList<BudgetTransaction>> BudgetRepositoryImpl::getTransactionsForMonth(DateTime date)
{
    // The month key is derived from the date, so any day of the month selects the same
    // transactions.
    QList<BudgetTransaction> transactions = _local->getTransactionsOfMonth(MonthlyBudget::keyFor(date));
    sortTransactions(transactions);
    co_return transactions;
}

QCoro::Task<std::optional<BudgetTransaction>> BudgetRepositoryImpl::getTransactionById(QString id)
{
    return readById<BudgetTransaction>(_local, std::move(id));
}

QCoro::Task<std::optional<QHash<QString, BudgetAccountMovement>>>
BudgetRepositoryImpl::getAccountMovements(DateTime now)
{
    // An empty optional from the data source is passed on unchanged, so callers must be ready for
    // having no movements at all.
    co_return _local->accountMovementsUpTo(now);
}

QCoro::Task<void> BudgetRepositoryImpl::saveTransaction(BudgetTransaction transaction)
{
    return saveOne(_local, std::move(transaction));
}

QCoro::Task<void> BudgetRepositoryImpl::deleteTransaction(QString id)
{
    return deleteById<BudgetTransaction>(_local, std::move(id));
}

// An entry stored under the month key wins outright, even when another entry of that month was
// changed later. Only without one are the month's entries compared, and the most recently changed
// is returned. A month with no entries gives an empty optional.
QCoro::Task<std::optional<MonthlyBudget>> BudgetRepositoryImpl::getMonthlyBudget(DateTime date)
{
    const QString key = MonthlyBudget::keyFor(date);
    if (std::optional<MonthlyBudget> stored = _local->getMonthlyBudget(key))
        co_return stored;
    std::optional<MonthlyBudget> latest;
    for (const auto &[storedKey, budget] : _local->monthlyBudgetEntriesOf(key)) {
        // Only a strictly later change replaces the current choice, so of two entries with equal
        // times the first one read stays.
        if (!latest || changedAt(budget).isAfter(changedAt(*latest)))
            latest = budget;
    }
    co_return latest;
}

// Leaves one budget for the month by removing competing entries before the new one is written. A
// leftover copy could otherwise be chosen by getMonthlyBudget when nothing is stored under the
// month key.
QCoro::Task<void> BudgetRepositoryImpl::saveMonthlyBudget(MonthlyBudget budget)
{
    const QString key = MonthlyBudget::keyFor(budget.month);
    QStringList others;
    for (const auto &[storedKey, stored] : _local->monthlyBudgetEntriesOf(key)) {
        // An entry is listed for removal only if it has no tie to this budget: its key is neither
        // the month key nor the budget's id, and its record carries another id. For a budget with
        // id b1, an entry x9 holding id x9 is removed, while an entry holding id b1 stays off the
        // list.
        if (storedKey != key && stored.id != budget.id && storedKey != budget.id)
            others.append(storedKey);
    }
    _local->deleteMonthlyBudgets(others);
    _local->putMonthlyBudget(budget);
    co_return;
}

// Deletes every entry of the month, not just the one under the month key. If the others stayed,
// getMonthlyBudget would fall back to one of them and the deleted budget would seem to return.
QCoro::Task<void> BudgetRepositoryImpl::deleteMonthlyBudget(DateTime date)
{
    const QString key = MonthlyBudget::keyFor(date);
    // The month key is listed from the start, and the contains check keeps it from being added
    // twice when the month's entries include it.
    QStringList keys{key};
    for (const auto &[storedKey, stored] : _local->monthlyBudgetEntriesOf(key)) {
        if (!keys.contains(storedKey))
            keys.append(storedKey);
    }
    _local->deleteMonthlyBudgets(keys);
    co_return;
}

// Returns the stored limits as they are, oldest month first and by category id within a month.
// Unlike the read for one month, it does not reduce several entries for a category to one.
QCoro::Task<QList<CategoryBudgetLimit>> BudgetRepositoryImpl::getCategoryBudgetLimits()
{
    QList<CategoryBudgetLimit> limits = _local->getCategoryBudgetLimits();
    std::stable_sort(limits.begin(), limits.end(), [](const auto &a, const auto &b) {
        if (a.month != b.month)
            return a.month.isBefore(b.month);
        return a.categoryId < b.categoryId;
    });
    co_return limits;
}

QCoro::Task<QList<CategoryBudgetLimit>> BudgetRepositoryImpl::getCategoryBudgetLimitsForMonth(DateTime date)
{
    // Keeps one limit per category, the most recently changed. If a category has a limit of 100
    // changed on the 3rd and one of 150 changed on the 8th, only the 150 is returned, whichever is
    // read first.
    QHash<QString, CategoryBudgetLimit> latest;
    for (const auto &[key, limit] : _local->categoryLimitEntriesOf(MonthlyBudget::keyFor(date))) {
        const auto found = latest.constFind(limit.categoryId);
        if (found == latest.cend() || changedAt(limit).isAfter(changedAt(*found)))
            latest.insert(limit.categoryId, limit);
    }
    QList<CategoryBudgetLimit> limits = latest.values();
    // A QHash has no dependable order, so the result is sorted to be the same on each call.
    // Category ids are unique here, being the hash keys, so a stable sort would add nothing.
    std::sort(limits.begin(), limits.end(), [](const auto &a, const auto &b) { return a.categoryId < b.categoryId; });
    co_return limits;
}

// Follows the same pattern as saveMonthlyBudget, narrowed to one category: competing entries go
// first, then the limit is written.
QCoro::Task<void> BudgetRepositoryImpl::saveCategoryBudgetLimit(CategoryBudgetLimit limit)
{
    const QString legacy = CategoryBudgetLimit::storageKey(limit.month, limit.categoryId);
    QStringList others;
    for (const auto &[storedKey, stored] : _local->categoryLimitEntriesOf(MonthlyBudget::keyFor(limit.month))) {
        // The category test matters because the loop sees the limits of all categories in the
        // month; without it, saving one limit would remove the others.
        if (storedKey != legacy && stored.id != limit.id && storedKey != limit.id
            && stored.categoryId == limit.categoryId)
            others.append(storedKey);
    }
    _local->deleteCategoryBudgetLimits(others);
    _local->putCategoryBudgetLimit(limit);
    co_return;
}

// Removes the entry under the key built from month and category, and any other entry of that month
// for the same category, so that no older limit shows up again in the month's list.
QCoro::Task<void> BudgetRepositoryImpl::deleteCategoryBudgetLimit(DateTime date, QString categoryId)
{
    QStringList keys{CategoryBudgetLimit::storageKey(date, categoryId)};
    for (const auto &[storedKey, stored] : _local->categoryLimitEntriesOf(MonthlyBudget::keyFor(date))) {
        if (stored.categoryId == categoryId && !keys.contains(storedKey))
            keys.append(storedKey);
    }
    _local->deleteCategoryBudgetLimits(keys);
    co_return;
}

QCoro::Task<QList<BudgetCommitment>> BudgetRepositoryImpl::getCommitments(bool includeInactive)
{
    QList<BudgetCommitment> commitments = _local->getCommitments();
    if (!includeInactive)
        commitments.removeIf([](const BudgetCommitment &c) { return !c.isActive; });
    // Active commitments first, then the earliest due date, then the title. When inactive ones
    // were removed above, the first test never decides.
    std::stable_sort(commitments.begin(), commitments.end(), [](const auto &a, const auto &b) {
        if (a.isActive != b.isActive)
            return a.isActive;
        if (a.nextDueDate != b.nextDueDate)
            return a.nextDueDate.isBefore(b.nextDueDate);
        return a.title < b.title;
    });
    co_return commitments;
}

QCoro::Task<std::optional<BudgetCommitment>> BudgetRepositoryImpl::getCommitmentById(QString id)
{
    return readById<BudgetCommitment>(_local, std::move(id));
}

QCoro::Task<void> BudgetRepositoryImpl::saveCommitment(BudgetCommitment commitment)
{
    return saveOne(_local, std::move(commitment));
}

QCoro::Task<void> BudgetRepositoryImpl::deleteCommitment(QString id)
{
    return deleteById<BudgetCommitment>(_local, std::move(id));
}

QCoro::Task<QList<FinancialGoal>> BudgetRepositoryImpl::getFinancialGoals(bool includeArchived)
{
    QList<FinancialGoal> goals = withoutArchived(_local->getFinancialGoals(), includeArchived);
    // Open goals come before archived ones, unreached before reached, dated before undated, then
    // the nearest target date, then the oldest. An unreached goal without a date therefore still
    // comes before a reached goal due tomorrow.
    std::stable_sort(goals.begin(), goals.end(), [](const auto &a, const auto &b) {
        if (a.isArchived != b.isArchived)
            return !a.isArchived;
        if (a.isReached() != b.isReached())
            return !a.isReached();
        if (a.targetDate.has_value() != b.targetDate.has_value())
            return a.targetDate.has_value();
        // The test above has already separated goals with and without a date, so here both have
        // one or neither has, and checking a is enough before reading b.
        if (a.targetDate && *a.targetDate != *b.targetDate)
            return a.targetDate->isBefore(*b.targetDate);
        return a.createdAt.isBefore(b.createdAt);
    });
    co_return goals;
}

QCoro::Task<std::optional<FinancialGoal>> BudgetRepositoryImpl::getFinancialGoalById(QString id)
{
    return readById<FinancialGoal>(_local, std::move(id));
}

QCoro::Task<void> BudgetRepositoryImpl::saveFinancialGoal(FinancialGoal goal)
{
    return saveOne(_local, std::move(goal));
}

QCoro::Task<void> BudgetRepositoryImpl::deleteFinancialGoal(QString id)
{
    return deleteById<FinancialGoal>(_local, std::move(id));
}

// Adds only what is absent, so it can run repeatedly: a main account or default category that the
// user has changed is found by its id and left as it is. A default category that was deleted is
// created again.
QCoro::Task<void> BudgetRepositoryImpl::ensureDefaults(DateTime now)
{
    // A damaged main account throws here, before anything is written.
    if (!_local->getAccountById(BudgetDefaults::mainAccountId))
        _local->putAccount(BudgetDefaults::mainAccount(now));
    // Missing categories are collected first and written in one call, so a lookup that throws
    // leaves none of them written.
    QList<BudgetCategory> missing;
    for (const BudgetCategory &category : BudgetDefaults::categories(now)) {
        if (!_local->getCategoryById(category.id))
            missing.append(category);
    }
    _local->putCategories(missing);
    co_return;
}

WatchHandle BudgetRepositoryImpl::watchChanges(std::function<void()> onChange)
{
    return _local->watchChanges(std::move(onChange));
}

} // namespace vevuvi
