/*
 * Declares the budget operations as one class each, run through a call method that returns a QCoro
 * task, so a caller co_awaits the result and a failure inside the coroutine is rethrown at that
 * await. All but the report hold a copy of the same service bundle, whose shared pointers let
 * separate operations work on one repository and one clock. Forms with many fields arrive as input
 * structs, whose defaults are a starting point and not a valid record. Paying a commitment is the
 * one operation built on another, the creation of a transaction.
 */
#pragma once

#include "features/budget/domain/budget_records.h"
#include "features/budget/domain/budget_report_calculator.h"
#include "features/budget/domain/get_budget_overview.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

// Forward declarations are enough here, because a shared_ptr to an incomplete type can be held,
// copied and destroyed; its deleter was fixed when the object was created. Code that calls a
// service needs that service's own header.
class BudgetCommitmentReminderCoordinator;
class BudgetRepository;
class BudgetValidator;
class ClockService;
class UuidService;

// The budget's operations: each looks up what it needs, applies the rules of use, builds the
// record with its times and id, validates and saves it. Failures are NotFoundException,
// ConflictException and ValidationException with Persian messages, and store errors.

struct BudgetUseCaseServices {
    // Fill every pointer before handing the bundle on: a member left out is null, and the
    // constructors below that take the bundle store it as it is.
    std::shared_ptr<BudgetRepository> repository;
    std::shared_ptr<BudgetValidator> validator;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<BudgetCommitmentReminderCoordinator> reminders;
};

// Writes the missing defaults, then plans every scheduled payment's reminder.
class InitializeBudget {
public:
    explicit InitializeBudget(BudgetUseCaseServices services) : _s(std::move(services)) {}
    // A member coroutine keeps only the this pointer across a suspension, so the use case object
    // has to outlive the awaited call.
    QCoro::Task<void> call();

private:
    BudgetUseCaseServices _s;
};

// Has no currency field, although the validator requires the record's currency code to equal that
// of its account.
struct BudgetTransactionInput {
    QString accountId;
    // Zero fails the validator's minimum of 1, so an amount nobody filled in is refused.
    qint64 amount = 0;
    // Must be empty for a transfer; an expense or income needs an active category of its own kind.
    std::optional<QString> categoryId;
    QString note;
    DateTime occurredAt;
    QString title;
    BudgetTransactionType type = BudgetTransactionType::expense;
    // Needed for a transfer and refused for the other types, even when it holds just an empty
    // string.
    std::optional<QString> toAccountId;
};

class CreateBudgetTransaction {
public:
    explicit CreateBudgetTransaction(BudgetUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CreateBudgetTransaction() = default;
    // The input is taken by value so that the coroutine frame owns it; a reference could dangle
    // once the caller's temporary is gone. Being virtual, the call can be replaced in a subclass,
    // which then also takes effect inside PayBudgetCommitment.
    virtual QCoro::Task<BudgetTransaction> call(BudgetTransactionInput input);

private:
    BudgetUseCaseServices _s;
};

class UpdateBudgetTransaction {
public:
    explicit UpdateBudgetTransaction(BudgetUseCaseServices services) : _s(std::move(services)) {}
    // Takes a whole record, unlike creation, so the caller supplies the id and every other field.
    QCoro::Task<BudgetTransaction> call(BudgetTransaction edited);

private:
    BudgetUseCaseServices _s;
};

class DeleteBudgetTransaction {
public:
    explicit DeleteBudgetTransaction(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(QString id);

private:
    BudgetUseCaseServices _s;
};

struct BudgetAccountInput {
    QString currencyCode;
    std::optional<QString> id;
    bool includeInSpendable = true;
    bool isArchived = false;
    QString name;
    qint64 openingBalance = 0;
    BudgetAccountType type = BudgetAccountType::cash;
};

class SaveBudgetAccount {
public:
    explicit SaveBudgetAccount(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<BudgetAccount> call(BudgetAccountInput input);

private:
    BudgetUseCaseServices _s;
};

class DeleteBudgetAccount {
public:
    explicit DeleteBudgetAccount(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(QString id);

private:
    BudgetUseCaseServices _s;
};

struct BudgetCategoryInput {
    std::optional<QString> id;
    bool isArchived = false;
    BudgetCategoryKind kind = BudgetCategoryKind::expense;
    QString name;
    // Values below zero are refused by the validator; equal ones are not checked for.
    int sortOrder = 0;
};

class SaveBudgetCategory {
public:
    explicit SaveBudgetCategory(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<BudgetCategory> call(BudgetCategoryInput input);

private:
    BudgetUseCaseServices _s;
};

// Removes the category's limits of every month, then the category.
class DeleteBudgetCategory {
public:
    explicit DeleteBudgetCategory(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(QString id);

private:
    BudgetUseCaseServices _s;
};

class SetMonthlyBudget {
public:
    explicit SetMonthlyBudget(BudgetUseCaseServices services) : _s(std::move(services)) {}
    // An amount of 0 passes validation as a monthly budget, whereas a category limit has to be at
    // least 1.
    QCoro::Task<MonthlyBudget> call(qint64 amount, DateTime month);

private:
    BudgetUseCaseServices _s;
};

class DeleteMonthlyBudget {
public:
    explicit DeleteMonthlyBudget(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(DateTime month);

private:
    BudgetUseCaseServices _s;
};

// An amount below 1 removes the limit and gives none.
class SetCategoryBudgetLimit {
public:
    explicit SetCategoryBudgetLimit(BudgetUseCaseServices services) : _s(std::move(services)) {}
    // The validator refuses limits below 1, so the removal case has to be settled before a record
    // is validated. Mind the argument order: the category id and currency code are both strings,
    // and swapping them still compiles.
    QCoro::Task<std::optional<CategoryBudgetLimit>> call(qint64 amount, QString categoryId, QString currencyCode,
                                                         DateTime month);

private:
    BudgetUseCaseServices _s;
};

struct BudgetCommitmentInput {
    QString accountId;
    qint64 amount = 0;
    QString categoryId;
    std::optional<QString> id;
    bool isActive = true;
    // The validator does not look at this date, so a due date in the past is not refused there.
    DateTime nextDueDate;
    QString note;
    BudgetCommitmentRecurrence recurrence = BudgetCommitmentRecurrence::none;
    // Has to lie between 0 and 30, also while reminderEnabled is false.
    int reminderDaysBefore = 1;
    bool reminderEnabled = false;
    QString title;
};

class SaveBudgetCommitment {
public:
    explicit SaveBudgetCommitment(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<BudgetCommitment> call(BudgetCommitmentInput input);

private:
    BudgetUseCaseServices _s;
};

class DeleteBudgetCommitment {
public:
    explicit DeleteBudgetCommitment(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(QString id);

private:
    BudgetUseCaseServices _s;
};

// Books the payment's expense now and moves the payment on. When the payment cannot be
// saved after the expense was, the expense is deleted again and the failure passed on, so a
// retry never books two expenses.
class PayBudgetCommitment {
public:
    // Both arguments are needed: the bundle serves the commitment itself, and the create operation
    // books the expense.
    PayBudgetCommitment(BudgetUseCaseServices services, std::shared_ptr<CreateBudgetTransaction> create)
        : _s(std::move(services)), _create(std::move(create))
    {
    }
    QCoro::Task<BudgetTransaction> call(QString id);

private:
    BudgetUseCaseServices _s;
    // Shared and called through the base type, so a subclass of CreateBudgetTransaction can be
    // passed in.
    std::shared_ptr<CreateBudgetTransaction> _create;
};

class GetBudgetReport {
public:
    // Takes its three dependencies directly, since the calculator is not part of the service
    // bundle.
    GetBudgetReport(std::shared_ptr<BudgetRepository> repository, std::shared_ptr<BudgetReportCalculator> calculator,
                    std::shared_ptr<ClockService> clock);
    QCoro::Task<BudgetReport> call(DateTime month);

private:
    std::shared_ptr<BudgetRepository> _repository;
    std::shared_ptr<BudgetReportCalculator> _calculator;
    std::shared_ptr<ClockService> _clock;
};

class GetFinancialGoals {
public:
    explicit GetFinancialGoals(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<QList<FinancialGoal>> call();

private:
    BudgetUseCaseServices _s;
};

struct FinancialGoalInput {
    QString currencyCode;
    // May exceed targetAmount: 1200 saved towards 1000 passes the validator, which refuses only
    // negative values here.
    qint64 currentAmount = 0;
    QString iconKey;
    std::optional<QString> id;
    bool isArchived = false;
    QString note;
    qint64 targetAmount = 0;
    // Optional and not checked by the validator, so a goal may have no date or one already past.
    std::optional<DateTime> targetDate;
    QString title;
};

class SaveFinancialGoal {
public:
    explicit SaveFinancialGoal(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<FinancialGoal> call(FinancialGoalInput input);

private:
    BudgetUseCaseServices _s;
};

class DeleteFinancialGoal {
public:
    explicit DeleteFinancialGoal(BudgetUseCaseServices services) : _s(std::move(services)) {}
    QCoro::Task<void> call(QString id);

private:
    BudgetUseCaseServices _s;
};

class SetFinancialGoalProgress {
public:
    explicit SetFinancialGoalProgress(BudgetUseCaseServices services) : _s(std::move(services)) {}
    // The amount is qint64 and comes before the id. The validator's lower bound of 0 applies to
    // the goal's saved amount.
    QCoro::Task<FinancialGoal> call(qint64 currentAmount, QString goalId);

private:
    BudgetUseCaseServices _s;
};

} // namespace vevuvi
