// The budget machines over the real use cases and a temporary store: which month a burst of
// month steps ends on, what a failed load leaves on screen, and a payment sent twice.
#include "features/budget/presentation/budget_blocs.h"

#include "core/errors/app_exception.h"
#include "core/shared/shared_future.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_validator.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;
using testing::wait;

// Each reminder call finishes at once with nothing done, so the use cases holding this coordinator
// can save and pay commitments without a real reminder being set.
class NoReminders final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment, DateTime) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
};

// The real overview, held back per call until the test opens the call's gate; a month listed
// in `failing` throws instead.
class GatedOverview final : public GetBudgetOverview {
public:
    using GetBudgetOverview::GetBudgetOverview;

    // The gate goes into the list before the wait starts, so gates.size() tells a test how many
    // calls have arrived, and gates[i] belongs to the i-th call since the list was last cleared.
    // The list holds a copy that shares its state with the awaited future, which is why completing
    // the copy resumes the call.
    QCoro::Task<BudgetOverview> call(std::optional<DateTime> month) override
    {
        if (gated) {
            SharedFuture<void> gate;
            gates << gate;
            co_await gate;
        }
        // Checked after the gate, so a held call sees the values set by the time it resumes. The
        // match is on the exact DateTime, so an entry has to be the month value the machine passes
        // on. A call without a month never fails here.
        if (month && failing.contains(*month)) {
            if (failure)
                std::rethrow_exception(failure);
        }
        co_return co_await GetBudgetOverview::call(month);
    }

    bool gated = false;
    QList<DateTime> failing;
    // While this is null, a month listed in failing still loads normally, so a test has to set
    // both.
    std::exception_ptr failure;
    QList<SharedFuture<void>> gates;
};

// Books the expense only when the test opens the gate.
class GatedCreate final : public CreateBudgetTransaction {
public:
    using CreateBudgetTransaction::CreateBudgetTransaction;

    // Every call waits here, with no switch to turn it off: a test that books an expense has to
    // complete the gate, or the booking stays pending until TearDown.
    QCoro::Task<BudgetTransaction> call(BudgetTransactionInput input) override
    {
        SharedFuture<void> gate;
        gates << gate;
        co_await gate;
        co_return co_await CreateBudgetTransaction::call(std::move(input));
    }

    QList<SharedFuture<void>> gates;
};

// Jalali months of 1404 by their first day.
const DateTime farvardin = DateTime::local(2025, 3, 21);
const DateTime ordibehesht = DateTime::local(2025, 4, 21);
const DateTime khordad = DateTime::local(2025, 5, 22);
// The first six Jalali months have 31 days each, so the starts follow from 21 March by adding 31
// days: 21 April, 22 May, 22 June.
const DateTime tir = DateTime::local(2025, 6, 22);

class BudgetBlocTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // With no automatic advance the clock stays at the moment set below, so the current month
        // cannot shift while a test runs.
        clock->setAutoAdvance(Duration::zero());
        // 10 Farvardin 1404, 12:00.
        clock->setNow(DateTime::local(2025, 3, 30, 12, 0));
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        services = {repository, std::make_shared<BudgetValidator>(), std::make_shared<testing::FakeUuidService>(),
                    clock, std::make_shared<NoReminders>()};
        // The two gated use cases are kept as members because the tests have to reach the gates of
        // the very objects the machine calls.
        overview = std::make_shared<GatedOverview>(repository, std::make_shared<BudgetCalculator>(), clock);
        create = std::make_shared<GatedCreate>(services);
        // The same create object serves createTransaction and payCommitment, so the expense booked
        // by a commitment payment also stops at a gate in create->gates.
        bloc = std::make_shared<BudgetBloc>(BudgetBloc::Dependencies{
            .initialize = std::make_shared<InitializeBudget>(services),
            .getOverview = overview,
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
        // Records each state as it is announced, so a test can also check the states passed
        // through on the way and not just the last one.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { seen << bloc->state(); });
    }

    void TearDown() override
    {
        // Opens whatever a test left waiting, for instance after a failed assertion, so that
        // suspended calls can resume before the machine is closed. Gates a test has already opened
        // are completed again here, so a repeated complete() has to be harmless.
        for (SharedFuture<void> &gate : overview->gates)
            gate.complete();
        for (SharedFuture<void> &gate : create->gates)
            gate.complete();
        bloc->close();
    }

    // Sends the event and runs the loop until the machine is ready or failed again.
    void settle(BudgetEvent event)
    {
        bloc->add(std::move(event));
        ASSERT_TRUE(pumpUntil([this] {
            // The status alone is not enough: right after add() it can still be ready from the
            // previous event, and the wait would end before the new one was handled. A failed
            // assertion leaves only this helper, so callers check the resulting state themselves.
            return bloc->pendingEvents() == 0
                   && (bloc->state().status == BudgetStatus::ready || bloc->state().status == BudgetStatus::failure);
        }));
    }

    QList<DateTime> readyMonths() const
    {
        QList<DateTime> months;
        for (const BudgetState &state : seen) {
            // Each ready state must carry a month, since it is dereferenced unchecked. Repeats are
            // kept, so comparing with a one-element list also proves that ready was announced just
            // once.
            if (state.status == BudgetStatus::ready)
                months << *state.month;
        }
        return months;
    }

    std::shared_ptr<BudgetRepositoryImpl> repository;
    BudgetUseCaseServices services;
    std::shared_ptr<GatedOverview> overview;
    std::shared_ptr<GatedCreate> create;
    std::shared_ptr<BudgetBloc> bloc;
    QList<BudgetState> seen;
};

// The three loads have to overlap for this test to work: a machine that finished one month step
// before starting the next would never bring the gate count to three.
TEST_F(BudgetBlocTest, QuickMonthStepsEndOnTheLastMonthAsked)
{
    struct Case {
        const char *name;
        // The order in which the three loads answer.
        QList<int> answers;
    };
    const QList<Case> cases = {
        {"in the order asked", {0, 1, 2}},
        {"newest first", {2, 1, 0}},
        {"the last one in the middle", {0, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The machine lives on through all cases, so the ready state of the previous case must be
        // forgotten and the gate indexes must start from zero again.
        seen.clear();
        overview->gates.clear();
        overview->gated = true;
        // Mid-month days: each step lands on its month's first day.
        bloc->add(BudgetMonthChanged{DateTime::local(2025, 4, 30)});
        // 30 April is 10 Ordibehesht, 1 June is 11 Khordad and 10 July is 19 Tir, so the last step
        // should end on 22 June, the first of Tir.
        bloc->add(BudgetMonthChanged{DateTime::local(2025, 6, 1)});
        bloc->add(BudgetMonthChanged{DateTime::local(2025, 7, 10)});
        ASSERT_TRUE(pumpUntil([&] { return overview->gates.size() == 3; }));
        EXPECT_EQ(bloc->state().status, BudgetStatus::loading);
        // The month already shows the last request while no load has answered, so it follows the
        // asking and not the arrival of data.
        EXPECT_EQ(bloc->state().month, tir);
        for (const int answer : c.answers) {
            overview->gates[answer].complete();
            // Lets the resumed load run on before the next gate opens; without it the answers
            // could blur together and the order in the case would mean little. With {2, 1, 0}, Tir
            // arrives first and the two older results must then be dropped.
            pumpTurns();
        }
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        EXPECT_EQ(bloc->state().status, BudgetStatus::ready);
        EXPECT_EQ(bloc->state().month, tir);
        ASSERT_TRUE(bloc->state().overview);
        EXPECT_EQ(bloc->state().overview->month, tir);
        // No earlier month was ever shown as loaded.
        EXPECT_EQ(readyMonths(), QList<DateTime>{tir});
    }
}

TEST_F(BudgetBlocTest, AFailedLoadKeepsWhatWasShown)
{
    struct Case {
        const char *name;
        BudgetEvent event;
        // The type decides the text: a NotFoundException shows its own message, while the
        // runtime_error's "disk" is replaced by a general sentence that differs between a month
        // step and a start.
        std::exception_ptr error;
        QString message;
    };
    const QList<Case> cases = {
        {"month step, store failure", BudgetMonthChanged{khordad}, std::make_exception_ptr(std::runtime_error("disk")),
         u"گزارش این ماه بارگذاری نشد."_s},
        {"month step, own message", BudgetMonthChanged{khordad},
         std::make_exception_ptr(NotFoundException(u"حساب پیدا نشد."_s)), u"حساب پیدا نشد."_s},
        {"start, store failure", BudgetStarted{khordad}, std::make_exception_ptr(std::runtime_error("disk")),
         u"اطلاعات بودجه بارگذاری نشد."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        overview->failing.clear();
        // Puts Ordibehesht on screen first, so that the failing load of Khordad has an older
        // overview to preserve.
        settle(BudgetStarted{ordibehesht});
        ASSERT_EQ(bloc->state().status, BudgetStatus::ready);
        overview->failing = {khordad};
        overview->failure = c.error;
        settle(c.event);
        EXPECT_EQ(bloc->state().status, BudgetStatus::failure);
        EXPECT_EQ(bloc->state().month, khordad);
        EXPECT_EQ(bloc->state().message, c.message);
        ASSERT_TRUE(bloc->state().overview);
        // After a failure the month and the overview differ: the month is the one asked for,
        // Khordad, while the figures are still those of Ordibehesht. Code that reads both must not
        // assume they match.
        EXPECT_EQ(bloc->state().overview->month, ordibehesht);
    }
    // The next successful action clears the message.
    overview->failing.clear();
    settle(BudgetMonthChanged{khordad});
    EXPECT_EQ(bloc->state().status, BudgetStatus::ready);
    EXPECT_EQ(bloc->state().message, std::nullopt);
}

TEST_F(BudgetBlocTest, APaymentSentTwiceWhileBeingRecordedBooksOneExpense)
{
    struct Case {
        const char *name;
        BudgetCommitmentRecurrence recurrence;
        // After the first payment ended, the same payment sent again.
        int expensesAfterAnotherPayment;
        std::optional<QString> messageOfAnotherPayment;
    };
    const QList<Case> cases = {
        {"monthly: paid again next time", BudgetCommitmentRecurrence::monthly, 2,
         u"پرداخت ثبت شد و بودجه به‌روز شد."_s},
        {"one-time: no longer active", BudgetCommitmentRecurrence::none, 1, u"این پرداخت دیگر فعال نیست."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settle(BudgetStarted{});
        // Saved through the use case directly, because the test needs the returned id for its
        // events. It shares the services with the machine, so both work on the same repository.
        const BudgetCommitment rent = wait(SaveBudgetCommitment(services).call({
            .accountId = BudgetDefaults::mainAccountId,
            .amount = 5000,
            .categoryId = u"budget_category_expense_housing"_s,
            .nextDueDate = DateTime::local(2025, 4, 5),
            .recurrence = c.recurrence,
            .title = u"Rent"_s,
        }));
        const auto expenses = [&] {
            int count = 0;
            for (const BudgetTransaction &t : wait(repository->getTransactions()))
                count += t.title == u"Rent"_s ? 1 : 0;
            return count;
        };
        // Both cases use one store and the same title, so the second case starts with the two
        // expenses of the first; only the difference from this count is meaningful.
        const int before = expenses();
        create->gates.clear();
        bloc->add(BudgetCommitmentPaid{rent.id});
        bloc->add(BudgetCommitmentPaid{rent.id});
        ASSERT_TRUE(pumpUntil([&] { return create->gates.size() == 1; }));
        // Gives the second event a chance to reach the gated call; without these turns a count of
        // one could merely mean that it had not run yet.
        pumpTurns();
        EXPECT_EQ(create->gates.size(), 1);
        EXPECT_EQ(bloc->state().status, BudgetStatus::saving);
        create->gates[0].complete();
        ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == BudgetStatus::ready; }));
        EXPECT_EQ(bloc->state().message, u"پرداخت ثبت شد و بودجه به‌روز شد."_s);
        EXPECT_EQ(expenses() - before, 1);

        bloc->add(BudgetCommitmentPaid{rent.id});
        ASSERT_TRUE(pumpUntil([&] {
            // The gate of a repeated payment appears only while the loop runs, so it has to be
            // opened inside the condition. The one-time commitment is refused before any booking
            // and adds no gate, so waiting for one would hang.
            for (SharedFuture<void> &gate : create->gates)
                gate.complete();
            return bloc->pendingEvents() == 0 && bloc->state().status != BudgetStatus::saving;
        }));
        EXPECT_EQ(expenses() - before, c.expensesAfterAnotherPayment);
        EXPECT_EQ(bloc->state().message, c.messageOfAnotherPayment);
    }
}

TEST(FinancialGoalStateTest, OverallProgressCountsEachGoalUpToItsTarget)
{
    const auto goal = [](qint64 target, qint64 saved) {
        FinancialGoal g;
        g.targetAmount = target;
        g.currentAmount = saved;
        return g;
    };
    struct Case {
        QList<FinancialGoal> goals;
        qint64 saved;
        double progress;
    };
    // Saving beyond a target counts in the total but not in the progress: 150 of 100 and 50 of 200
    // give 200 saved, yet (100 + 50) / 300 = 0.5. No goals, or a target sum of zero, must give 0.0
    // instead of a division by zero.
    const QList<Case> cases = {
        {{goal(100, 150), goal(200, 50)}, 200, 0.5},
        {{}, 0, 0.0},
        {{goal(0, 40)}, 40, 0.0},
        {{goal(300, 300)}, 300, 1.0},
    };
    for (const Case &c : cases) {
        const FinancialGoalState state{FinancialGoalStatus::ready, c.goals, std::nullopt};
        EXPECT_EQ(state.totalSaved(), c.saved);
        EXPECT_DOUBLE_EQ(state.overallProgress(), c.progress);
    }
}

} // namespace
} // namespace vevuvi
