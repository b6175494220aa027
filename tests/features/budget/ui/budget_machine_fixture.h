/*
 * Wires a budget machine to real use cases and a repository over the store that the base fixture
 * opens, replacing just the reminders, the ids and the transaction create. A test sends an event,
 * the event loop is pumped until the machine rests, and the outcome is read either from the
 * machine's state or straight from the repository. Set-up order matters: the store must be open
 * before the repository is built, and the services must be filled before the create and the
 * machine take them.
 */
#pragma once

// A budget machine over the real use cases and a temporary store, with a clock the test sets,
// a create that can be made to refuse, and helpers that settle the machine.
#include "core/errors/app_exception.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_validator.h"
#include "features/budget/presentation/budget_blocs.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

namespace vevuvi::testing {

// Completes each call at once, so use cases that await reminders carry on without scheduling
// anything.
class SilentBudgetReminders final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment, DateTime) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
};

class RefusingTransactionCreate final : public CreateBudgetTransaction {
public:
    using CreateBudgetTransaction::CreateBudgetTransaction;
    // The input is recorded before the refusal is checked, so refused attempts are listed too. The
    // exception leaves through the returned task and reaches whoever awaits it. A refusal stays in
    // force until the test clears it.
    QCoro::Task<BudgetTransaction> call(BudgetTransactionInput input) override
    {
        inputs << input;
        if (refusal)
            throw ValidationException(*refusal);
        co_return co_await CreateBudgetTransaction::call(std::move(input));
    }
    std::optional<QString> refusal;
    QList<BudgetTransactionInput> inputs;
};

class BudgetMachineFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Time stands still between calls to setNow(), so what counts as today or as the current
        // month can't shift during a test.
        clock->setAutoAdvance(Duration::zero());
        // 10 Farvardin 1404, 12:00.
        clock->setNow(DateTime::local(2025, 3, 30, 12, 0));
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        services = {repository, std::make_shared<BudgetValidator>(), std::make_shared<FakeUuidService>(), clock,
                    std::make_shared<SilentBudgetReminders>()};
        create = std::make_shared<RefusingTransactionCreate>(services);
        bloc = makeBloc();
    }

    void TearDown() override { bloc->close(); }

    // Builds a new machine at each call, but over the same repository, clock and create, so two
    // machines made here work on the same stored data. Paying a commitment is given the same
    // create and so meets the same refusal.
    std::shared_ptr<BudgetBloc> makeBloc()
    {
        return std::make_shared<BudgetBloc>(BudgetBloc::Dependencies{
            .initialize = std::make_shared<InitializeBudget>(services),
            .getOverview = std::make_shared<GetBudgetOverview>(repository, std::make_shared<BudgetCalculator>(), clock),
            .createTransaction = create,
            .updateTransaction = std::make_shared<UpdateBudgetTransaction>(services),
            .deleteTransaction = std::make_shared<DeleteBudgetTransaction>(services),
            .saveAccount = std::make_shared<SaveBudgetAccount>(services),
            .deleteAccount = std::make_shared<DeleteBudgetAccount>(services),
            .saveCategory = std::make_shared<SaveBudgetCategory>(services),
            .deleteCategory = std::make_shared<DeleteBudgetCategory>(services),
            .setMonthlyBudget = std::make_shared<SetMonthlyBudget>(services),
            .deleteMonthlyBudget = std::make_shared<DeleteMonthlyBudget>(services),
            .setCategoryLimit = std::make_shared<SetCategoryBudgetLimit>(services),
            .saveCommitment = std::make_shared<SaveBudgetCommitment>(services),
            .deleteCommitment = std::make_shared<DeleteBudgetCommitment>(services),
            .payCommitment = std::make_shared<PayBudgetCommitment>(services, create),
            .clock = clock,
        });
    }

    // Runs the loop until the machine has nothing left to do.
    void settle()
    {
        // An empty queue is not enough: the state must also be ready or failure. Failure counts as
        // rest, which lets tests of refused saves go on. A failed assertion here returns from this
        // helper alone, and the calling test continues.
        ASSERT_TRUE(pumpUntil([this] {
            return bloc->pendingEvents() == 0
                   && (bloc->state().status == BudgetStatus::ready || bloc->state().status == BudgetStatus::failure);
        }));
    }
    void send(BudgetEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // Goes through the machine like a user's save, so it needs a settled machine afterwards and
    // also leaves an entry in the create's inputs.
    void addExpense(qint64 amount, DateTime at, QString title = QStringLiteral("نان"),
                    QString category = QStringLiteral("budget_category_expense_food"))
    {
        BudgetTransactionInput input;
        input.accountId = QStringLiteral("budget_account_main");
        input.amount = amount;
        input.categoryId = category;
        input.occurredAt = at;
        input.title = title;
        send(BudgetTransactionCreated{input});
    }
    // Reads the repository and not the machine's state, so a test can tell what was really written
    // from what is merely shown.
    QList<BudgetTransaction> stored()
    {
        QList<BudgetTransaction> all = wait(repository->getTransactions());
        return all;
    }

    std::shared_ptr<BudgetRepositoryImpl> repository;
    BudgetUseCaseServices services;
    std::shared_ptr<RefusingTransactionCreate> create;
    std::shared_ptr<BudgetBloc> bloc;
};

} // namespace vevuvi::testing
