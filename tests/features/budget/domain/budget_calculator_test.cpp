/*
 * Runs BudgetCalculator on hand-built accounts, transactions and commitments and compares the
 * results with tables of expected figures. Small factories fill the records, and each table row
 * passes through one parameterised test body, which works out the budget, calls the calculator and
 * checks only the figures that row sets. The reference time is an argument, never the system
 * clock, so past, current and future months give the same result on any day. The later tests cover
 * the per-category statuses, which come from limits and transactions alone.
 */
#include "features/budget/domain/budget_calculator.h"

#include "core/datetime/persian_date_converter.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Goes through the Gregorian date because DateTime is built from Gregorian fields. The hour and
// minute are added afterwards in local time: jalali(1404, 1, 10, 12) is 30 March 2025 at 12:00.
DateTime jalali(int year, int month, int day, int hour = 0, int minute = 0)
{
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour, minute);
}

// The defaults give an active IRT account that counts as spendable, so a case spells out only what
// sets its account apart. The opening balance is the starting point to which the calculator
// applies the transactions.
BudgetAccount account(const QString &id, qint64 opening, bool spendable = true, bool archived = false,
                      const QString &currency = u"IRT"_s)
{
    BudgetAccount a;
    a.id = id;
    a.name = id;
    a.openingBalance = opening;
    a.includeInSpendable = spendable;
    a.isArchived = archived;
    a.currencyCode = currency;
    return a;
}

BudgetTransaction transaction(BudgetTransactionType type, qint64 amount, const DateTime &at,
                              const QString &accountId = u"main"_s, std::optional<QString> to = std::nullopt,
                              const QString &currency = u"IRT"_s, std::optional<QString> category = std::nullopt)
{
    BudgetTransaction t;
    // The id comes from the amount alone, so equal amounts in one case share an id. The case with
    // two expenses of 9e18 has such a pair and expects both to count, so the calculator must not
    // drop repeated ids.
    t.id = u"t"_s + QString::number(amount);
    t.type = type;
    t.amount = amount;
    t.accountId = accountId;
    t.toAccountId = to;
    t.categoryId = category;
    t.occurredAt = at;
    t.currencyCode = currency;
    return t;
}

BudgetTransaction expense(qint64 amount, const DateTime &at)
{
    return transaction(BudgetTransactionType::expense, amount, at);
}

// The id is fixed, which is enough while a case holds at most one commitment. The due date is the
// next unpaid one and may lie before the month under test; the earlier occurrences are then still
// owed.
BudgetCommitment monthlyPayment(qint64 amount, const DateTime &due, const QString &accountId)
{
    BudgetCommitment c;
    c.id = u"c1"_s;
    c.title = u"اجاره"_s;
    c.amount = amount;
    c.accountId = accountId;
    c.nextDueDate = due;
    c.recurrence = BudgetCommitmentRecurrence::monthly;
    return c;
}

// Returns an optional rather than a plain MonthlyBudget so that it can share a conditional
// expression with std::nullopt in the summary test.
std::optional<MonthlyBudget> budgetOf(qint64 amount, const DateTime &month)
{
    MonthlyBudget b;
    b.id = MonthlyBudget::keyFor(month);
    b.month = MonthlyBudget::normalizeMonth(month);
    b.amount = amount;
    return b;
}

// A field left unset is not checked, so a row states only the figures it is about. The rows use
// designated initialisers, which must follow the declaration order here; moving a field means
// reordering the rows that name it.
struct Expected {
    std::optional<qint64> budget, spent, remaining, total, spendable, committed, uncommitted, free, daily;
    std::optional<int> elapsed, daysLeft;
    std::optional<double> pace;
    std::optional<bool> over;
    // Lists only the accounts to check; further accounts in the summary do not fail a row.
    QMap<QString, qint64> balances;
};

// The month shown and the current time are separate, which lets a row look at a month that is over
// or has not begun. An unset budget means no budget record is passed, while 0 passes a record with
// a zero amount; the two must give the same kind of result.
struct SummaryCase {
    const char *name;
    QList<BudgetAccount> accounts;
    QList<BudgetTransaction> transactions;
    QList<BudgetCommitment> commitments;
    DateTime month;
    std::optional<qint64> budget;
    DateTime now;
    Expected expected;
};

class BudgetSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(BudgetSummaryTest, GivesTheMonthFigures)
{
    const SummaryCase &c = GetParam();
    const std::optional<MonthlyBudget> budget = c.budget ? budgetOf(*c.budget, c.month) : std::nullopt;
    const BudgetSummary s =
        BudgetCalculator().calculateSummary(c.accounts, c.transactions, c.commitments, c.month, budget, c.now);
    const Expected &e = c.expected;
    // Checked for every row: the summary carries the first day of the month, whatever day was
    // asked for.
    EXPECT_EQ(s.month, MonthlyBudget::normalizeMonth(c.month));
    if (e.budget) {
        // Without a budget the amount is 0, so a reader of the summary cannot tell a missing
        // budget from a zero one by this field.
        EXPECT_EQ(s.budgetAmount, *e.budget);
    }
    if (e.spent) {
        // Only expenses that have already happened count. With the time at 12:00, an expense at
        // 12:30 the same day is left out, as are transfers, incomes and an expense in USD. Amounts
        // are added with their sign, so a stored -9e18 gives -9e18.
        EXPECT_EQ(s.spentAmount, *e.spent);
    }
    if (e.remaining) {
        // Budget minus spending, and it may go negative: 100,000 - 120,000 = -20,000. With no
        // budget or a zero one it stays 0 instead of turning into minus the spending. 9e18 -
        // (-9e18) would pass the 64-bit range and stops at the maximum.
        EXPECT_EQ(s.remainingAmount, *e.remaining);
    }
    if (e.total) {
        // Adds the active IRT accounts, savings included. In the transfer row main ends at 100,000
        // - 30,000 - 10,000 = 60,000 and card at 50,000 + 30,000 + 20,000 = 100,000, so the total
        // is 160,000. The 10,000 sent to the unknown account "gone" leaves the total, while the
        // transfer between listed accounts does not change it.
        EXPECT_EQ(s.totalBalance, *e.total);
    }
    if (e.spendable) {
        // The total without accounts that are kept out of spending: 100,000 in main and 500,000 in
        // savings give a total of 600,000 but a spendable 100,000. Archived and USD accounts are
        // in neither sum.
        EXPECT_EQ(s.spendableBalance, *e.spendable);
    }
    if (e.committed) {
        // Counts each unpaid occurrence up to the end of the month. A monthly 40,000 due on 5
        // Esfand is owed again on 5 Farvardin, hence 80,000. A past month commits 0 even if a due
        // date falls in it, and so does a payment drawn on an account outside spendable.
        EXPECT_EQ(s.committedAmount, *e.committed);
    }
    if (e.uncommitted) {
        // Spendable minus committed, never below 0: 1,000,000 - 80,000 = 920,000, but 10,000 -
        // 40,000 gives 0. The subtraction itself has to saturate before the floor applies, because
        // -10 - maxMoney is below the smallest 64-bit value and would otherwise overflow.
        EXPECT_EQ(s.uncommittedBalance, *e.uncommitted);
    }
    if (e.free) {
        // With a budget this is the smaller of remaining and uncommitted, floored at 0: 310,000
        // and 80,000 give 80,000, and a remaining -20,000 gives 0. With no budget or a zero one
        // the uncommitted balance stands alone, for example 100,000 - 10,000 = 90,000.
        EXPECT_EQ(s.freeToSpend, *e.free);
    }
    if (e.daily) {
        // Free money over the days left in whole units, rounded down: 260,000 / 22 = 11,818. A
        // past month has 0 days left and must still give 0 rather than divide by it.
        EXPECT_EQ(s.suggestedDailySpend, *e.daily);
    }
    if (e.elapsed) {
        // Today counts both as elapsed and as left, so on day 10 of 31 the figures are 10 and 22,
        // which add up to 32. A past month of 30 days gives 30 and 0; a future one of 31 days
        // gives 0 and 31.
        EXPECT_EQ(s.elapsedDays, *e.elapsed);
    }
    if (e.daysLeft) {
        EXPECT_EQ(s.daysLeft, *e.daysLeft);
    }
    if (e.pace) {
        // Spending minus the share of the budget due by today, so a negative value means slower
        // than planned: 50,000 - 310,000 * 10 / 31 = -50,000. It is 0 without a usable budget, and
        // in a future month where nothing is spent and no day has elapsed.
        EXPECT_DOUBLE_EQ(s.paceDelta, *e.pace);
    }
    if (e.over) {
        // Being over needs a budget above 0: spending 10,000 against a zero budget is not over,
        // while 120,000 against 100,000 is.
        EXPECT_EQ(s.isOverBudget(), *e.over);
    }
    // A missing account reads as -1, which no row expects, so it fails with its id in the message.
    // Balances saturate after each transaction, so order matters: main at 9e18 plus an income of
    // 9e18 stops at maxMoney, and the transfer then leaves maxMoney - 9e18. Taking the transfer
    // first would leave 9e18.
    for (auto it = e.balances.begin(); it != e.balances.end(); ++it)
        EXPECT_EQ(s.accountBalances.value(it.key(), -1), it.value()) << it.key().toStdString();
}

constexpr qint64 maxMoney = std::numeric_limits<qint64>::max();
constexpr qint64 minMoney = std::numeric_limits<qint64>::min();

// Farvardin 1404 has 31 days; Mehr 1403 has 30.
const DateTime farvardin10 = jalali(1404, 1, 10, 12);

// Each row's name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. The rows share farvardin10 as the current time; a row about another month
// changes only its month argument.
INSTANTIATE_TEST_SUITE_P(
    Months, BudgetSummaryTest,
    testing::Values(
        SummaryCase{"no_budget_frees_the_uncommitted_balance",
                    {account(u"main"_s, 500'000)},
                    {expense(40'000, jalali(1404, 1, 3))},
                    {},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.budget = 0,
                     .spent = 40'000,
                     .remaining = 0,
                     .uncommitted = 460'000,
                     .free = 460'000,
                     .pace = 0.0,
                     .over = false}},
        SummaryCase{"a_zero_budget_counts_as_none",
                    {account(u"main"_s, 100'000)},
                    {expense(10'000, jalali(1404, 1, 3))},
                    {},
                    farvardin10,
                    0,
                    farvardin10,
                    {.remaining = 0, .free = 90'000, .pace = 0.0, .over = false}},
        SummaryCase{"over_budget_frees_nothing",
                    {account(u"main"_s, 1'000'000)},
                    {expense(120'000, jalali(1404, 1, 2))},
                    {},
                    farvardin10,
                    100'000,
                    farvardin10,
                    {.remaining = -20'000, .free = 0, .daily = 0, .over = true}},
        SummaryCase{"pace_on_day_ten_of_thirty_one",
                    {account(u"main"_s, 1'000'000)},
                    {expense(50'000, jalali(1404, 1, 4))},
                    {},
                    farvardin10,
                    310'000,
                    farvardin10,
                    {.remaining = 260'000,
                     .free = 260'000,
                     .daily = 260'000 / 22,
                     .elapsed = 10,
                     .daysLeft = 22,
                     .pace = -50'000.0}},
        SummaryCase{"free_is_the_smaller_of_remaining_and_uncommitted",
                    {account(u"main"_s, 80'000)},
                    {},
                    {},
                    farvardin10,
                    310'000,
                    farvardin10,
                    {.remaining = 310'000, .free = 80'000}},
        SummaryCase{"past_month_is_whole_and_commits_nothing",
                    {account(u"main"_s, 900'000)},
                    {expense(30'000, jalali(1403, 7, 5))},
                    {monthlyPayment(50'000, jalali(1403, 7, 20), u"main"_s)},
                    jalali(1403, 7, 1),
                    300'000,
                    farvardin10,
                    {.spent = 30'000, .committed = 0, .daily = 0, .elapsed = 30, .daysLeft = 0}},
        SummaryCase{"future_month_with_a_budget",
                    {account(u"main"_s, 900'000)},
                    {},
                    {},
                    jalali(1404, 2, 1),
                    310'000,
                    farvardin10,
                    {.spent = 0, .elapsed = 0, .daysLeft = 31, .pace = 0.0}},
        SummaryCase{"not_yet_happened_counts_nowhere",
                    {account(u"main"_s, 100'000)},
                    {expense(5'000, jalali(1404, 1, 10, 12, 30)), expense(7'000, jalali(1404, 1, 11, 8))},
                    {},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.spent = 0, .total = 100'000, .balances = {{u"main"_s, 100'000}}}},
        SummaryCase{"transfers_move_money_between_counted_accounts",
                    {account(u"main"_s, 100'000), account(u"card"_s, 50'000)},
                    {transaction(BudgetTransactionType::transfer, 30'000, jalali(1404, 1, 5), u"main"_s, u"card"_s),
                     transaction(BudgetTransactionType::transfer, 10'000, jalali(1404, 1, 6), u"main"_s, u"gone"_s),
                     transaction(BudgetTransactionType::income, 20'000, jalali(1404, 1, 7), u"card"_s)},
                    {},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.spent = 0, .total = 160'000, .balances = {{u"main"_s, 60'000}, {u"card"_s, 100'000}}}},
        SummaryCase{
            "archived_and_other_currency_accounts_keep_only_their_balance",
            {account(u"main"_s, 100'000), account(u"old"_s, 40'000, true, true),
             account(u"usd"_s, 70, true, false, u"USD"_s)},
            {transaction(BudgetTransactionType::expense, 20, jalali(1404, 1, 5), u"usd"_s, std::nullopt, u"USD"_s)},
            {},
            farvardin10,
            std::nullopt,
            farvardin10,
            {.spent = 0, .total = 100'000, .spendable = 100'000, .balances = {{u"old"_s, 40'000}, {u"usd"_s, 50}}}},
        SummaryCase{"savings_outside_spendable_commits_nothing",
                    {account(u"main"_s, 100'000), account(u"savings"_s, 500'000, false)},
                    {},
                    {monthlyPayment(40'000, jalali(1404, 1, 20), u"savings"_s)},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.total = 600'000, .spendable = 100'000, .committed = 0, .uncommitted = 100'000}},
        SummaryCase{"a_payment_left_unpaid_last_month_counts_twice",
                    {account(u"main"_s, 1'000'000)},
                    {},
                    {monthlyPayment(40'000, jalali(1403, 12, 5), u"main"_s)},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.committed = 80'000, .uncommitted = 920'000}},
        SummaryCase{"commitments_beyond_spendable_leave_zero",
                    {account(u"main"_s, 10'000)},
                    {},
                    {monthlyPayment(40'000, jalali(1404, 1, 20), u"main"_s)},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.committed = 40'000, .uncommitted = 0, .free = 0}},
        // Sums, differences and products past the 64-bit range stop at its ends.
        SummaryCase{"a_payment_at_the_top_of_the_range_leaves_nothing_uncommitted",
                    {account(u"main"_s, -10)},
                    {},
                    {monthlyPayment(maxMoney, jalali(1404, 1, 20), u"main"_s)},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.spendable = -10, .committed = maxMoney, .uncommitted = 0, .free = 0, .daily = 0}},
        SummaryCase{"two_huge_expenses_spend_the_most_there_is",
                    {account(u"main"_s, 0)},
                    {expense(9'000'000'000'000'000'000, jalali(1404, 1, 3)),
                     expense(9'000'000'000'000'000'000, jalali(1404, 1, 4))},
                    {},
                    farvardin10,
                    1'000'000,
                    farvardin10,
                    {.spent = maxMoney,
                     .remaining = 1'000'000 - maxMoney,
                     .total = minMoney,
                     .uncommitted = 0,
                     .free = 0,
                     .over = true,
                     .balances = {{u"main"_s, minMoney}}}},
        SummaryCase{"huge_incomes_and_a_payment_due_twice_stop_at_the_top",
                    {account(u"main"_s, 9'000'000'000'000'000'000), account(u"card"_s, 9'000'000'000'000'000'000)},
                    {transaction(BudgetTransactionType::income, 9'000'000'000'000'000'000, jalali(1404, 1, 5)),
                     transaction(BudgetTransactionType::transfer, 9'000'000'000'000'000'000, jalali(1404, 1, 6),
                                 u"main"_s, u"card"_s)},
                    {monthlyPayment(5'000'000'000'000'000'000, jalali(1403, 12, 5), u"main"_s)},
                    farvardin10,
                    std::nullopt,
                    farvardin10,
                    {.total = maxMoney,
                     .spendable = maxMoney,
                     .committed = maxMoney,
                     .uncommitted = 0,
                     .balances = {{u"main"_s, maxMoney - 9'000'000'000'000'000'000}, {u"card"_s, maxMoney}}}},
        SummaryCase{"a_negative_stored_expense_keeps_remaining_at_the_top",
                    {account(u"main"_s, 0)},
                    {expense(-9'000'000'000'000'000'000, jalali(1404, 1, 3))},
                    {},
                    farvardin10,
                    9'000'000'000'000'000'000,
                    farvardin10,
                    {.spent = -9'000'000'000'000'000'000, .remaining = maxMoney, .over = false}}),
    [](const testing::TestParamInfo<SummaryCase> &info) { return std::string(info.param.name); });

struct StatusCase {
    const char *name;
    qint64 limit;
    qint64 spent;
    bool over;
    double ratio;
};

// Covers the comparison for a single limit; the list behaviour has its own test below.
class CategoryStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(CategoryStatusTest, ComparesSpendingWithTheLimit)
{
    const StatusCase &c = GetParam();
    CategoryBudgetLimit limit;
    limit.categoryId = u"food"_s;
    limit.amount = c.limit;
    QList<BudgetTransaction> spent;
    // With nothing spent the list stays empty instead of holding a zero expense, so this row also
    // shows that a limit without transactions still gets a status.
    if (c.spent > 0)
        spent.append(transaction(BudgetTransactionType::expense, c.spent, farvardin10, u"main"_s, std::nullopt,
                                 u"IRT"_s, u"food"_s));
    const QList<CategoryBudgetStatus> statuses = BudgetCalculator().calculateCategoryStatuses({limit}, spent);
    // Fatal on purpose of the lines below: they index the first element, which must exist.
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0].spentAmount, c.spent);
    // Only spending above the limit is over; 100 of 100 is not. A zero limit is never exceeded,
    // even with 50 spent.
    EXPECT_EQ(statuses[0].isOverLimit(), c.over);
    // The ratio is not capped, so 150 of 100 gives 1.5. A zero limit gives 0.0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(statuses[0].spentRatio(), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Limits, CategoryStatusTest,
                         testing::Values(StatusCase{"exactly_the_limit", 100, 100, false, 1.0},
                                         StatusCase{"above_the_limit", 100, 150, true, 1.5},
                                         StatusCase{"nothing_spent", 100, 0, false, 0.0},
                                         StatusCase{"zero_limit", 0, 50, false, 0.0}),
                         [](const testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

TEST(CategoryStatusListTest, OneStatusPerLimitInOrderCountingOnlyCategorisedExpenses)
{
    CategoryBudgetLimit food;
    food.categoryId = u"food"_s;
    food.amount = 100;
    CategoryBudgetLimit rent;
    rent.categoryId = u"rent"_s;
    rent.amount = 500;
    // Only two entries count towards food: 30 + 20 = 50. The income of 999 has the category but
    // the wrong type, and the expense of 40 has no category.
    const QList<BudgetTransaction> transactions{
        transaction(BudgetTransactionType::expense, 30, farvardin10, u"main"_s, std::nullopt, u"IRT"_s, u"food"_s),
        transaction(BudgetTransactionType::income, 999, farvardin10, u"main"_s, std::nullopt, u"IRT"_s, u"food"_s),
        transaction(BudgetTransactionType::expense, 40, farvardin10),
        transaction(BudgetTransactionType::expense, 20, farvardin10, u"main"_s, std::nullopt, u"IRT"_s, u"food"_s)};
    // Rent comes first and food twice, so the result must follow the order of the limits and keep
    // repeats, with the full 50 in both food entries. Rent has no spending and is still reported,
    // with 0.
    const QList<CategoryBudgetStatus> statuses =
        BudgetCalculator().calculateCategoryStatuses({rent, food, food}, transactions);
    ASSERT_EQ(statuses.size(), 3);
    EXPECT_EQ(statuses[0], (CategoryBudgetStatus{u"rent"_s, 500, 0}));
    EXPECT_EQ(statuses[1], (CategoryBudgetStatus{u"food"_s, 100, 50}));
    EXPECT_EQ(statuses[2], (CategoryBudgetStatus{u"food"_s, 100, 50}));
}

} // namespace
} // namespace vevuvi
