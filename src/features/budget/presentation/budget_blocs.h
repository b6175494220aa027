#pragma once

#include "core/shared/state_machine.h"
#include "features/budget/domain/budget_use_cases.h"
#include "features/budget/presentation/budget_machine_ports.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class ClockService;

enum class BudgetStatus { initial, loading, ready, saving, failure };

// One Jalali month of the budget. The overview stays from the last successful load.
struct BudgetState {
    BudgetStatus status = BudgetStatus::initial;
    // The first day of the month shown.
    std::optional<DateTime> month;
    std::optional<BudgetOverview> overview;
    // Shown once by the screen.
    std::optional<QString> message;

    // The month changes only when one is given; the message is exactly the one given.
    BudgetState copyWith(BudgetStatus next, std::optional<DateTime> nextMonth = std::nullopt,
                         std::optional<QString> nextMessage = std::nullopt) const;
};

struct BudgetMonthChanged {
    DateTime month;
};
struct BudgetTransactionCreated {
    BudgetTransactionInput input;
};
struct BudgetTransactionUpdated {
    BudgetTransaction transaction;
};
struct BudgetTransactionDeleted {
    QString id;
};
struct BudgetAccountSaved {
    BudgetAccountInput input;
};
struct BudgetAccountDeleted {
    QString id;
};
struct BudgetCategorySaved {
    BudgetCategoryInput input;
};
struct BudgetCategoryDeleted {
    QString id;
};
struct MonthlyBudgetSet {
    qint64 amount = 0;
    QString currencyCode;
};
struct MonthlyBudgetDeleted {};
struct CategoryBudgetLimitSet {
    QString categoryId;
    qint64 amount = 0;
    QString currencyCode;
};
struct BudgetCommitmentSaved {
    BudgetCommitmentInput input;
};
struct BudgetCommitmentDeleted {
    QString id;
};
struct BudgetCommitmentPaid {
    QString id;
};

using BudgetEvent =
    std::variant<BudgetStarted, BudgetMonthChanged, BudgetTransactionCreated, BudgetTransactionUpdated,
                 BudgetTransactionDeleted, BudgetAccountSaved, BudgetAccountDeleted, BudgetCategorySaved,
                 BudgetCategoryDeleted, MonthlyBudgetSet, MonthlyBudgetDeleted, CategoryBudgetLimitSet,
                 BudgetCommitmentSaved, BudgetCommitmentDeleted, BudgetCommitmentPaid>;

// The budget of one month and its changes. Events run side by side. Month loads carry a
// serial: only the latest one emits, so quick month steps end on the last month asked. A
// payment being recorded cannot be recorded again until that ends.
class BudgetBloc final : public Bloc<BudgetState, BudgetEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<InitializeBudget> initialize;
        std::shared_ptr<GetBudgetOverview> getOverview;
        std::shared_ptr<CreateBudgetTransaction> createTransaction;
        std::shared_ptr<UpdateBudgetTransaction> updateTransaction;
        std::shared_ptr<DeleteBudgetTransaction> deleteTransaction;
        std::shared_ptr<SaveBudgetAccount> saveAccount;
        std::shared_ptr<DeleteBudgetAccount> deleteAccount;
        std::shared_ptr<SaveBudgetCategory> saveCategory;
        std::shared_ptr<DeleteBudgetCategory> deleteCategory;
        std::shared_ptr<SetMonthlyBudget> setMonthlyBudget;
        std::shared_ptr<DeleteMonthlyBudget> deleteMonthlyBudget;
        std::shared_ptr<SetCategoryBudgetLimit> setCategoryLimit;
        std::shared_ptr<SaveBudgetCommitment> saveCommitment;
        std::shared_ptr<DeleteBudgetCommitment> deleteCommitment;
        std::shared_ptr<PayBudgetCommitment> payCommitment;
        std::shared_ptr<ClockService> clock;
    };

    explicit BudgetBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(BudgetEvent event) override;

private:
    QCoro::Task<> loadMonth(DateTime month, bool initialize, QString fallback);
    // Runs an already started use-case call, then reloads the state's month.
    QCoro::Task<> mutate(QCoro::Task<> work, QString success);
    DateTime currentMonth() const;

    Dependencies _d;
    quint64 _serial = 0;
    QSet<QString> _paying;
};

enum class FinancialGoalStatus { initial, loading, ready, saving, failure };

struct FinancialGoalState {
    FinancialGoalStatus status = FinancialGoalStatus::initial;
    QList<FinancialGoal> goals;
    std::optional<QString> message;

    qint64 totalTarget() const;
    qint64 totalSaved() const;
    // Saved over target, each goal counting at most its target; 0 without a target.
    double overallProgress() const;
};

struct FinancialGoalSaved {
    FinancialGoalInput input;
};
struct FinancialGoalProgressSet {
    QString id;
    qint64 currentAmount = 0;
};
struct FinancialGoalDeleted {
    QString id;
};

using FinancialGoalEvent =
    std::variant<FinancialGoalsStarted, FinancialGoalSaved, FinancialGoalProgressSet, FinancialGoalDeleted>;

// The savings goals and their changes.
class FinancialGoalBloc final : public Bloc<FinancialGoalState, FinancialGoalEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetFinancialGoals> getGoals;
        std::shared_ptr<SaveFinancialGoal> saveGoal;
        std::shared_ptr<DeleteFinancialGoal> deleteGoal;
        std::shared_ptr<SetFinancialGoalProgress> setProgress;
    };

    explicit FinancialGoalBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(FinancialGoalEvent event) override;

private:
    QCoro::Task<> mutate(QCoro::Task<> work, QString success);

    Dependencies _d;
    quint64 _serial = 0;
};

enum class BudgetReportStatus { initial, loading, ready, failure };

struct BudgetReportState {
    BudgetReportStatus status = BudgetReportStatus::initial;
    std::optional<DateTime> month;
    // Kept from the last successful load.
    std::optional<BudgetReport> report;
    std::optional<QString> message;
};

struct BudgetReportMonthChanged {
    DateTime month;
};

using BudgetReportEvent = std::variant<BudgetReportStarted, BudgetReportMonthChanged>;

// The report of one month; only the latest load emits.
class BudgetReportBloc final : public Bloc<BudgetReportState, BudgetReportEvent> {
    Q_OBJECT

public:
    BudgetReportBloc(std::shared_ptr<GetBudgetReport> getReport, std::shared_ptr<ClockService> clock);

protected:
    QCoro::Task<> onEvent(BudgetReportEvent event) override;

private:
    std::shared_ptr<GetBudgetReport> _getReport;
    std::shared_ptr<ClockService> _clock;
    quint64 _serial = 0;
};

// Lets a screen that knows a machine only by its port drive the machine: the port's events go
// to the machine and the port's state follows the machine's month. Closing the port closes
// the machine.
template <typename Port, typename Machine>
class BudgetPortOver final : public Port {
public:
    explicit BudgetPortOver(std::shared_ptr<Machine> machine) : _machine(std::move(machine))
    {
        QObject::connect(_machine.get(), &StateMachineBase::changed, this, [this] {
            typename Port::State next;
            if constexpr (requires { _machine->state().month; })
                next.month = _machine->state().month;
            this->emitState(std::move(next));
        });
    }

    void add(typename Port::Event event) override
    {
        std::visit([this](auto &&sent) { _machine->add(std::move(sent)); }, std::move(event));
    }

    const std::shared_ptr<Machine> &machine() const { return _machine; }

protected:
    void onClose() override { _machine->close(); }

private:
    std::shared_ptr<Machine> _machine;
};

} // namespace vevuvi
