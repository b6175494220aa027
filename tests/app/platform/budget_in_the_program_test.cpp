// The budget in the running program: the configured container, a store in a temporary folder
// and a signed-in account. The services are registered once; Today's card follows a
// transaction saved through the use case; paying a scheduled payment moves its reminder; quick
// month steps on the machine end on the last month.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_service.h"
#include "features/budget/budget_feature.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/budget_use_cases.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/today_budget_card.h"
#include "features/budget/ui/today_budget_section.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;
using testing::wait;

class BudgetInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        wait(container.get<NotificationService>()->initialize());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        runLoop(20);
        features->add(FeatureToggleRequested{u"budget"_s, true});
        features->add(FeatureVisibilityChanged{.featureId = u"budget"_s, .showInToday = true});
        runLoop(60);
        wait(container.get<InitializeBudget>()->call());
    }

    DateTime today(int hour = 0, int minute = 0) const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day(), hour, minute);
    }

    // The budget reminders pending, by their time.
    QList<DateTime> pendingBudgetReminders() const
    {
        QList<DateTime> found;
        for (const auto &entry : notifications->scheduled) {
            const auto payload = NotificationPayload::tryDecode(entry.notification.payload);
            if (payload && payload->entityType() == LocalBudgetCommitmentReminderCoordinator::entityType)
                found << entry.at.toLocal();
        }
        return found;
    }
};

TEST_F(BudgetInTheProgramTest, TheRealServicesAreRegisteredOnce_EachScreenGetsItsOwnMachine)
{
    const auto repository = container.get<BudgetRepository>();
    const auto pay = container.get<PayBudgetCommitment>();
    registerBudgetFeature(container);
    EXPECT_EQ(container.get<BudgetRepository>(), repository);
    EXPECT_EQ(container.get<PayBudgetCommitment>(), pay);

    EXPECT_NE(container.get<BudgetBloc>(), container.get<BudgetBloc>());
    EXPECT_NE(container.get<BudgetReportBloc>(), container.get<BudgetReportBloc>());
    EXPECT_NE(container.get<FinancialGoalBloc>(), container.get<FinancialGoalBloc>());
    const auto port = container.get<BudgetBlocPort>();
    EXPECT_EQ(std::dynamic_pointer_cast<SilentMachine<BudgetBlocPort>>(port), nullptr);

    // A screen knowing only the port loads a real month through it.
    port->add(BudgetStarted{DateTime::local(2025, 5, 1)});
    ASSERT_TRUE(testing::pumpUntil([&] { return port->state().month.has_value(); }));
    // 1 Ordibehesht 1404.
    EXPECT_EQ(port->state().month, DateTime::local(2025, 4, 21));
    port->close();
}

TEST_F(BudgetInTheProgramTest, TodaysCardFollowsATransactionSavedThroughTheUseCase)
{
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1300, 900);
    routed->show();
    TodayBudgetSection *section = nullptr;
    const auto card = [&]() -> TodayBudgetCard * {
        timers->advance(20ms);
        section = findIn<TodayBudgetSection>(routed);
        return section ? section->findChild<TodayBudgetCard *>() : nullptr;
    };
    ASSERT_TRUE(testing::pumpUntil([&] { return card() != nullptr; }));
    EXPECT_EQ(card()->content().todayExpense, 0);

    wait(container.get<CreateBudgetTransaction>()->call({.accountId = BudgetDefaults::mainAccountId,
                                                         .amount = 25'000,
                                                         .categoryId = u"budget_category_expense_food"_s,
                                                         .occurredAt = today(9),
                                                         .title = u"Lunch"_s}));
    ASSERT_TRUE(testing::pumpUntil([&] {
        TodayBudgetCard *shown = card();
        return shown && shown->content().todayExpense == 25'000;
    }));
    EXPECT_EQ(findIn<TodayBudgetSection>(routed), section) << "the same section reloads";
}

TEST_F(BudgetInTheProgramTest, PayingAScheduledPaymentMovesItsReminder)
{
    // Due 30 Khordad 1404, monthly, reminded two days before.
    const DateTime due = DateTime::local(2025, 6, 20);
    const BudgetCommitment rent = wait(container.get<SaveBudgetCommitment>()->call({
        .accountId = BudgetDefaults::mainAccountId,
        .amount = 5'000'000,
        .categoryId = u"budget_category_expense_housing"_s,
        .nextDueDate = due,
        .recurrence = BudgetCommitmentRecurrence::monthly,
        .reminderDaysBefore = 2,
        .reminderEnabled = true,
        .title = u"Rent"_s,
    }));
    ASSERT_EQ(pendingBudgetReminders(), QList<DateTime>{DateTime::local(2025, 6, 18, 9).toLocal()});

    wait(container.get<PayBudgetCommitment>()->call(rent.id));
    // 30 Tir 1404, reminded on the 28th.
    EXPECT_EQ(wait(container.get<BudgetRepository>()->getCommitmentById(rent.id))->nextDueDate,
              DateTime::local(2025, 7, 21));
    EXPECT_EQ(pendingBudgetReminders(), QList<DateTime>{DateTime::local(2025, 7, 19, 9).toLocal()});
}

TEST_F(BudgetInTheProgramTest, QuickMonthStepsOnTheMachineEndOnTheLastMonth)
{
    const auto bloc = container.get<BudgetBloc>();
    bloc->add(BudgetStarted{});
    // Mid-month days of Farvardin to Shahrivar 1404, sent one after another.
    for (const DateTime &day : {DateTime::local(2025, 4, 1), DateTime::local(2025, 5, 1), DateTime::local(2025, 6, 1),
                                DateTime::local(2025, 7, 1), DateTime::local(2025, 8, 1), DateTime::local(2025, 9, 1)})
        bloc->add(BudgetMonthChanged{day});
    ASSERT_TRUE(
        testing::pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->state().status == BudgetStatus::ready; }));
    // 1 Shahrivar 1404.
    const DateTime shahrivar = DateTime::local(2025, 8, 23);
    EXPECT_EQ(bloc->state().month, shahrivar);
    ASSERT_TRUE(bloc->state().overview);
    EXPECT_EQ(bloc->state().overview->month, shahrivar);
    bloc->close();
}

} // namespace
} // namespace vevuvi
