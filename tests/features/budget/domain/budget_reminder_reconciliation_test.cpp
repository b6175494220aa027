/*
 * Runs the reminder reconciliation against a single fake that serves as both the commitment source
 * and the reminder coordinator. The fake hands out three commitments and records the ids and times
 * passed to sync, so the test can compare the order and the clock reading once the task has
 * finished. Its suspend counter has to stay at zero.
 */
#include "features/budget/domain/budget_reminder_reconciliation.h"

#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_repository.h"
#include "support/budget_repository_stub.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FakeBudget final : public testing::BudgetRepositoryStub, public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<QList<BudgetCommitment>> getCommitments(bool) override
    {
        QList<BudgetCommitment> copy = commitments;
        co_return copy;
    }
    QCoro::Task<void> sync(BudgetCommitment commitment, DateTime now) override
    {
        synced << commitment.id;
        times.append(now);
        co_return;
    }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }

    QList<BudgetCommitment> commitments{{.id = u"rent"_s}, {.id = u"phone"_s}, {.id = u"gym"_s}};
    QStringList synced;
    QList<DateTime> times;
    int suspends = 0;
};

TEST(BudgetReminderReconciliationTest, SyncsEachCommitmentInOrder)
{
    auto budget = std::make_shared<FakeBudget>();
    auto clock = std::make_shared<testing::FakeClockService>();
    testing::waitFor(reconcileBudgetReminders(budget, budget, clock));
    EXPECT_EQ(budget->synced, (QStringList{u"rent"_s, u"phone"_s, u"gym"_s}));
    // The three syncs must carry one and the same time, equal to what the clock still reads after
    // the run.
    EXPECT_EQ(budget->times, QList<DateTime>(3, clock->now()));
    EXPECT_EQ(budget->suspends, 0);
}

} // namespace
} // namespace vevuvi
