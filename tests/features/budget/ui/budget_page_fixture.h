/*
 * Builds a working budget feature for page tests and gives them one way to drive it. SetUp()
 * layers the parts in order: the repository, then the services the use cases share, then the three
 * machines, then the window and its overlay host. A test puts its page in the host with show(),
 * changes data with send() or through a sheet from openSheet(), and waits with settled() before it
 * looks at anything. Results can be read from the machine's state or, past it, from the repository
 * over the same store.
 */
#pragma once

// The budget machines over the real use cases and a temporary store, with a clock the test sets,
// a create that can be made to refuse, helpers that settle the machines, and a window whose
// overlay host shows the page under test and its sheets.
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_report_calculator.h"
#include "features/budget/domain/budget_validator.h"
#include "features/budget/presentation/budget_blocs.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// Stands in for the reminder coordinator: its coroutines finish at once and do nothing, so use
// cases that await it run on without scheduling a reminder.
class SilentBudgetReminders final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment, DateTime) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
};

// Behaves as the real create until `refusal` is set; then call() throws a ValidationException with
// that text and stores nothing. The exception is raised inside the coroutine, so the caller meets
// it when it awaits the task.
class RefusingTransactionCreate final : public CreateBudgetTransaction {
public:
    using CreateBudgetTransaction::CreateBudgetTransaction;
    QCoro::Task<BudgetTransaction> call(BudgetTransactionInput input) override
    {
        // Recorded before the refusal is considered, so `inputs` also counts attempts that were
        // refused. It is a copy, because the input is moved on below.
        inputs << input;
        if (refusal)
            throw ValidationException(*refusal);
        co_return co_await CreateBudgetTransaction::call(std::move(input));
    }
    std::optional<QString> refusal;
    QList<BudgetTransactionInput> inputs;
};

class BudgetPageFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes first, since the clock and the database used below belong to the base fixture.
        initialize();
        clock->setAutoAdvance(Duration::zero());
        // 10 Farvardin 1404, 12:00.
        clock->setNow(DateTime::local(2025, 3, 30, 12, 0));
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        // Filled by position, so the order must follow the members of BudgetUseCaseServices.
        services = {repository, std::make_shared<BudgetValidator>(), std::make_shared<FakeUuidService>(), clock,
                    std::make_shared<SilentBudgetReminders>()};
        // Must exist before makeBloc(), which hands this same object to both the create and the
        // pay dependency; a null pointer would be copied otherwise.
        create = std::make_shared<RefusingTransactionCreate>(services);
        bloc = makeBloc();
        goals = std::make_shared<FinancialGoalBloc>(FinancialGoalBloc::Dependencies{
            .getGoals = std::make_shared<GetFinancialGoals>(services),
            .saveGoal = std::make_shared<SaveFinancialGoal>(services),
            .deleteGoal = std::make_shared<DeleteFinancialGoal>(services),
            .setProgress = std::make_shared<SetFinancialGoalProgress>(services),
        });
        reports = std::make_shared<BudgetReportBloc>(
            std::make_shared<GetBudgetReport>(repository, std::make_shared<BudgetReportCalculator>(), clock), clock);
        window.resize(390, 844);
        // The host is a child of the window and takes its size once here; a test that resizes the
        // window has to resize the host as well.
        host = new OverlayHost(&window);
        host->setGeometry(window.rect());
        // Set before show(), so the window counts as visible and lays out its children without
        // appearing on a screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }

    void TearDown() override
    {
        // Sheets are dismissed first and the loop turns, so coroutines waiting on them can end
        // while the host and the machines still exist. Deleting the host also takes it out of the
        // window's children, so the window does not delete it again.
        host->dismissAll();
        pumpTurns();
        delete host;
        bloc->close();
        goals->close();
        reports->close();
    }

    // Returns a new machine at each call over the same repository, clock and `create`, so a test
    // can open a second one on the data the first has stored.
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

    // Shows the page in the window.
    template <typename Page>
    Page *show(Page *page)
    {
        host->setContent(page);
        QApplication::processEvents();
        return page;
    }

    // Runs the loop until the machine has no event left and is ready or failed.
    bool settled()
    {
        // An empty queue is not enough: before the first load nothing is pending either, so the
        // status must also have reached an end state. Failure counts as settled; a test that needs
        // success checks the status itself.
        return pumpUntil([this] {
            return bloc->pendingEvents() == 0
                   && (bloc->state().status == BudgetStatus::ready || bloc->state().status == BudgetStatus::failure);
        });
    }
    // The assertion returns from this helper only and the calling test runs on. Tests that must
    // stop here use ASSERT_TRUE(settled()) instead.
    void settle() { ASSERT_TRUE(settled()); }
    bool goalsSettled()
    {
        return pumpUntil([this] {
            return goals->pendingEvents() == 0
                   && (goals->state().status == FinancialGoalStatus::ready
                       || goals->state().status == FinancialGoalStatus::failure);
        });
    }

    void send(BudgetEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // Only the amount and the time are required; the account is the main one and the category
    // defaults to food. The expense goes through the machine, so it passes `create` and can be
    // refused.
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
    // Reads the repository rather than the machine's state, which shows what was really written.
    QList<BudgetTransaction> stored() { return wait(repository->getTransactions()); }

    // Starts `opening` and returns the sheet of type Sheet it shows.
    template <typename Sheet>
    Sheet *openSheet(QCoro::Task<void> opening)
    {
        // The task is started and not awaited, as it may last as long as the sheet stays open. A
        // few turns let the sheet appear; if none does, findChild() gives null, so callers check
        // the result first.
        spawnBestEffort(std::move(opening));
        pumpTurns(3);
        return host->findChild<Sheet *>();
    }

    std::shared_ptr<BudgetRepositoryImpl> repository;
    BudgetUseCaseServices services;
    std::shared_ptr<RefusingTransactionCreate> create;
    std::shared_ptr<BudgetBloc> bloc;
    std::shared_ptr<FinancialGoalBloc> goals;
    std::shared_ptr<BudgetReportBloc> reports;
    QWidget window;
    OverlayHost *host = nullptr;
};

} // namespace vevuvi::testing
