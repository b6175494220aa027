// Today's budget card through the month's overview use case over a budget held in memory.
#include "features/budget/ui/today_budget_section.h"

#include "core/datetime/persian_date_converter.h"
#include "core/design_system/typography/app_text.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/get_budget_overview.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "support/budget_repository_stub.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Lets the tests name days in the Persian calendar. The conversion supplies the Gregorian day and
// the hour is added afterwards: 1403/7/10 at 15 becomes 1 October 2024, 15:00 local time.
DateTime jalali(int year, int month, int day, int hour = 0)
{
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour);
}

// Mehr 1403 has 30 days; the clock stands on its 10th.
const DateTime today = jalali(1403, 7, 10, 15);

// Tests fill the public fields directly. Of the ways to change the data, only spend() tells the
// watcher, so anything else has to be in place before the section loads.
class MemoryBudget final : public testing::BudgetRepositoryStub {
public:
    QList<BudgetAccount> accounts;
    QList<BudgetTransaction> transactions;
    std::optional<MonthlyBudget> budget;
    QList<BudgetCommitment> commitments;
    // Holds one watcher: a second watchChanges call replaces the first callback.
    std::function<void()> changed;
    // Counts the queries for a month's transactions, which the test with 500 saves uses as its
    // measure of how often the card reloads.
    int monthReads = 0;

    // Returns a copy, so a caller keeps the list as it was at the time of the read even when a
    // test appends to it later.
    QCoro::Task<QList<BudgetAccount>> getAccounts(bool) override { co_return QList<BudgetAccount>(accounts); }
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override
    {
        co_return QList<BudgetTransaction>(transactions);
    }
    QCoro::Task<QList<BudgetTransaction>> getTransactionsForMonth(DateTime month) override
    {
        ++monthReads;
        QList<BudgetTransaction> out;
        // as_const keeps the loop from detaching the implicitly shared list.
        for (const BudgetTransaction &t : std::as_const(transactions)) {
            if (MonthlyBudget::isSameMonth(t.occurredAt, month))
                out.append(t);
        }
        co_return out;
    }
    QCoro::Task<std::optional<MonthlyBudget>> getMonthlyBudget(DateTime) override
    {
        co_return std::optional<MonthlyBudget>(budget);
    }
    QCoro::Task<QList<BudgetCommitment>> getCommitments(bool) override
    {
        co_return QList<BudgetCommitment>(commitments);
    }
    WatchHandle watchChanges(std::function<void()> onChange) override
    {
        changed = std::move(onChange);
        // The handle's callback points back at this object, so the repository has to outlive the
        // handle.
        return WatchHandle([this] { changed = {}; });
    }

    // Saves an expense and then notifies, in that order, so a reload started by the callback
    // already finds the new transaction. Ids come from the list's size and stay unique as long as
    // nothing is removed.
    void spend(qint64 amount, const DateTime &at)
    {
        BudgetTransaction t;
        t.id = u"t%1"_s.arg(transactions.size());
        t.type = BudgetTransactionType::expense;
        t.title = u"خرید"_s;
        t.amount = amount;
        t.accountId = u"budget_account_main"_s;
        t.occurredAt = at;
        transactions.append(t);
        if (changed)
            changed();
    }
    // Does not notify the watcher, so call it before make(). The key and the month both come from
    // the fixed clock day and thus belong to the same month.
    void setBudget(qint64 amount)
    {
        MonthlyBudget b;
        b.id = MonthlyBudget::keyFor(today);
        b.month = MonthlyBudget::normalizeMonth(today);
        b.amount = amount;
        budget = b;
    }
};

class TodayBudgetOverviewTest : public ::testing::Test {
protected:
    TodayBudgetOverviewTest()
    {
        BudgetAccount main;
        main.id = u"budget_account_main"_s;
        // Far above the largest total spent here, 5'000'000, so the account's balance stays
        // positive in these tests.
        main.openingBalance = 50'000'000;
        budget->accounts.append(main);
    }

    // The section and the overview use case share one repository and one clock. The callbacks
    // capture the fixture and log the route they stand for, so a test can check which one a tap
    // reached.
    std::unique_ptr<QWidget> make()
    {
        TodayBudgetSectionInputs inputs;
        inputs.budgetRepository = budget;
        inputs.getBudgetOverview =
            std::make_shared<GetBudgetOverview>(budget, std::make_shared<BudgetCalculator>(), clock);
        inputs.clock = clock;
        inputs.onOpenBudget = [this] { opened.append(u"/life/budget"_s); };
        inputs.onOpenBudgetCommitments = [this] { opened.append(u"/life/budget/commitments"_s); };
        return std::unique_ptr<QWidget>(createTodayBudgetSection(inputs));
    }

    // The static_cast is unchecked, so pass only a widget from make(). The result is null while
    // the section shows something other than the budget card, which is what the tests wait on.
    static TodayBudgetCard *cardOf(QWidget *section)
    {
        return qobject_cast<TodayBudgetCard *>(static_cast<TodayBudgetSection *>(section)->card());
    }

    static QString messageOf(QWidget *section)
    {
        TodayBudgetCard *card = cardOf(section);
        return card ? card->messageText()->text() : QString();
    }

    std::shared_ptr<MemoryBudget> budget = std::make_shared<MemoryBudget>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(today);
    QStringList opened;
};

struct PaceCase {
    const char *name;
    qint64 budgetAmount;
    qint64 spent;
    QString title;
    double bar;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TodayBudgetPaceTest : public TodayBudgetOverviewTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(TodayBudgetPaceTest, TellsHowTheMonthStands)
{
    budget->setBudget(GetParam().budgetAmount);
    budget->spend(GetParam().spent, jalali(1403, 7, 3, 12));
    const auto section = make();
    // The overview is loaded through coroutines, so the card appears only after the event loop has
    // run.
    ASSERT_TRUE(testing::pumpUntil([&] { return cardOf(section.get()) != nullptr; }));
    EXPECT_EQ(messageOf(section.get()), GetParam().title);
    ASSERT_NE(cardOf(section.get())->progress(), nullptr);
    EXPECT_DOUBLE_EQ(cardOf(section.get())->progress()->value(), GetParam().bar);
}

// On day 10 of 30 an even pace for 3'000'000 is 1'000'000. Spending 1'140'000 still counts as
// balanced and 1'160'000 does not, so the tolerance lies between those two. Spending 2'100'000 of
// 2'000'000 would be 1.05, and the bar stops at 1.0.
INSTANTIATE_TEST_SUITE_P(
    Pace, TodayBudgetPaceTest,
    ::testing::Values(PaceCase{"over_the_budget", 2'000'000, 2'100'000, u"کمی از سقف ماه رد شدی"_s, 1.0},
                      PaceCase{"within_the_pace_margin", 3'000'000, 1'140'000, u"نبض مالی این ماه متعادل است"_s, 0.38},
                      PaceCase{"past_the_pace_margin", 3'000'000, 1'160'000,
                               u"کمی سریع‌تر از برنامه خرج کردی"_s,
                               1'160'000.0 / 3'000'000.0}),
    [](const ::testing::TestParamInfo<PaceCase> &info) { return std::string(info.param.name); });

TEST_F(TodayBudgetOverviewTest, APaymentDueYesterdayWinsOverTheBudgetAndItsLineOpensThePayments)
{
    // The same figures as the over-budget row above, so the budget has a warning of its own that
    // the late payment must displace.
    budget->setBudget(2'000'000);
    budget->spend(2'100'000, jalali(1403, 7, 3, 12));
    BudgetCommitment rent;
    rent.id = u"c1"_s;
    rent.title = u"اجاره"_s;
    rent.amount = 1'000;
    rent.accountId = u"budget_account_main"_s;
    // The day before the clock's 10th, the smallest whole-day delay.
    rent.nextDueDate = jalali(1403, 7, 9);
    budget->commitments.append(rent);
    const auto section = make();
    ASSERT_TRUE(testing::pumpUntil([&] { return cardOf(section.get()) != nullptr; }));
    EXPECT_EQ(messageOf(section.get()), u"یک پرداخت از موعد گذشته"_s);
    cardOf(section.get())->tapMessage();
    EXPECT_EQ(opened, QStringList{u"/life/budget/commitments"_s});
}

TEST_F(TodayBudgetOverviewTest, FiveHundredSavedTransactionsReloadTheCardAFewTimesAndEndOnTheLast)
{
    budget->setBudget(3'000'000);
    const auto section = make();
    ASSERT_TRUE(testing::pumpUntil([&] { return cardOf(section.get()) != nullptr; }));
    // Taken after the first load, so that the reads of that load are not counted.
    const int before = budget->monthReads;
    // The event loop does not run inside this loop, so the 500 notifications arrive before any
    // queued reload can start and have to be merged into a few.
    for (int i = 0; i < 500; ++i)
        budget->spend(10'000, today);
    testing::pumpTurns();
    EXPECT_GE(budget->monthReads - before, 1);
    EXPECT_LE(budget->monthReads - before, 3);
    ASSERT_NE(cardOf(section.get()), nullptr);
    // 500 × 10'000 = 5'000'000, so the final card includes the last save. That is also above the
    // budget of 3'000'000, hence the over-budget message.
    EXPECT_EQ(cardOf(section.get())->content().todayExpense, 5'000'000);
    EXPECT_EQ(messageOf(section.get()), u"کمی از سقف ماه رد شدی"_s);
}

} // namespace
} // namespace vevuvi
