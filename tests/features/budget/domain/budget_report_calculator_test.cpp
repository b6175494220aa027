/*
 * Checks the monthly budget report by feeding small transaction lists to the calculator and
 * comparing totals, daily path, weekly sums, category breakdown and history. Dates are written in
 * the Persian calendar and converted by a helper, and further helpers build transactions,
 * categories and a one-entry budget map. The report helper fixes the currency to IRT, so a record
 * in another currency is there to be ignored. The current time is passed in like the other
 * arguments, which lets a test place a month in the past, present or future.
 */
#include "features/budget/domain/budget_report_calculator.h"

#include "core/datetime/persian_date_converter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Converts the date to its Gregorian midnight and rebuilds it as local time at the given hour. The
// default of noon keeps a transaction well inside its day; pass 0 to test the first moment of a
// month.
DateTime jalali(int year, int month, int day, int hour = 12)
{
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour);
}

BudgetTransaction made(BudgetTransactionType type, qint64 amount, const DateTime &at,
                       std::optional<QString> category = std::nullopt, const QString &currency = u"IRT"_s)
{
    BudgetTransaction t;
    // The id comes from the amount, so two transactions of equal amount share an id. The tests
    // with two spends of 100 or two of the huge amount rely on both being counted all the same.
    t.id = u"t"_s + QString::number(amount);
    t.type = type;
    t.amount = amount;
    t.accountId = u"main"_s;
    t.categoryId = category;
    t.occurredAt = at;
    t.currencyCode = currency;
    return t;
}

BudgetTransaction spend(qint64 amount, const DateTime &at, std::optional<QString> category = std::nullopt)
{
    return made(BudgetTransactionType::expense, amount, at, category);
}

BudgetCategory category(const QString &id, const QString &name)
{
    BudgetCategory c;
    c.id = id;
    c.name = name;
    return c;
}

// The map key and the month field hold the same normalized month, so any day of the month can be
// passed in.
BudgetsByMonth budgetFor(const DateTime &month, qint64 amount, const QString &currency = u"IRT"_s)
{
    MonthlyBudget b;
    b.id = MonthlyBudget::keyFor(month);
    b.month = MonthlyBudget::normalizeMonth(month);
    b.amount = amount;
    b.currencyCode = currency;
    return {{b.month, b}};
}

BudgetReport report(const QList<BudgetTransaction> &transactions, const DateTime &month, const DateTime &now,
                    const BudgetsByMonth &budgets = {}, const QList<BudgetCategory> &categories = {})
{
    return BudgetReportCalculator().calculate(transactions, categories, u"IRT"_s, month, budgets, now);
}

// 1402 ends in a 29-day Esfand; Farvardin has 31 days.
struct LengthCase {
    const char *name;
    int year;
    int month;
    int days;
    // Expected sums for days 1-7, 8-14, 15-21, 22-28 and the rest. With day n spending n, the
    // first is 1+2+...+7 = 28 and the last is 29 alone, or 29+30+31 = 90.
    QList<qint64> weekly;
};

class MonthLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(MonthLengthTest, OnePointPerDayAndTheLastWeekHoldsTheTail)
{
    const LengthCase &c = GetParam();
    // Stops here if the converter disagrees about the month length, since the later expectations
    // are derived from it.
    ASSERT_EQ(PersianDateConverter::daysInMonth(c.year, c.month), c.days);
    QList<BudgetTransaction> transactions;
    for (int day = 1; day <= c.days; ++day)
        transactions.append(spend(day, jalali(c.year, c.month, day)));
    const DateTime month = jalali(c.year, c.month, 1);
    // The current time lies after both tested months, so the elapsed days must equal the full
    // month length.
    const BudgetReport r = report(transactions, month, jalali(1405, 1, 1), budgetFor(month, 2900));
    ASSERT_EQ(r.dailyPath.size(), c.days);
    // The sum 1+2+...+n is n(n+1)/2, which gives 435 for 29 days and 496 for 31.
    EXPECT_EQ(r.dailyPath.last().cumulativeExpense, qint64(c.days) * (c.days + 1) / 2);
    EXPECT_DOUBLE_EQ(r.dailyPath.last().plannedCumulative, 2900.0);
    // The plan grows evenly by day: 2900 over 29 days is 100 on the first day, and the last day
    // reaches the whole budget.
    EXPECT_DOUBLE_EQ(r.dailyPath.first().plannedCumulative, 2900.0 / c.days);
    EXPECT_EQ(r.weeklyExpenses, c.weekly);
    EXPECT_EQ(r.elapsedDays, c.days);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MonthLengthTest,
                         testing::Values(LengthCase{"esfand_of_29_days", 1402, 12, 29, {28, 77, 126, 175, 29}},
                                         LengthCase{"month_of_31_days", 1404, 1, 31, {28, 77, 126, 175, 90}}),
                         [](const testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

struct ChangeCase {
    const char *name;
    qint64 previous;
    qint64 current;
    // The change relative to the previous month: (150,000 - 200,000) / 200,000 = -0.25. With
    // nothing spent before, the ratio is 1.0 if something is spent now and 0.0 otherwise, so there
    // is no division by zero.
    double ratio;
};

class ExpenseChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ExpenseChangeTest, ComparesWithThePreviousMonth)
{
    const ChangeCase &c = GetParam();
    QList<BudgetTransaction> transactions;
    // An amount of 0 adds no transaction, which makes the month empty instead of giving it a zero
    // entry.
    if (c.previous > 0)
        transactions.append(spend(c.previous, jalali(1403, 12, 20)));
    if (c.current > 0)
        transactions.append(spend(c.current, jalali(1404, 1, 5)));
    // The two months lie on either side of a Persian new year, so the previous month has to be
    // found in the previous year.
    const BudgetReport r = report(transactions, jalali(1404, 1, 1), jalali(1404, 1, 20));
    EXPECT_EQ(r.previousMonthExpense, c.previous);
    EXPECT_DOUBLE_EQ(r.expenseChangeRatio, c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Changes, ExpenseChangeTest,
                         testing::Values(ChangeCase{"a_quarter_less", 200'000, 150'000, -0.25},
                                         ChangeCase{"half_more", 100'000, 150'000, 0.5},
                                         ChangeCase{"nothing_before_something_now", 0, 10, 1.0},
                                         ChangeCase{"nothing_either_month", 0, 0, 0.0}),
                         [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

// The transfer of 70,000 and the expense in USD must leave no trace in the sums. What remains is
// 30,000 + 20,000 spent and 500,000 earned.
TEST(BudgetReportTest, CurrentMonthSumsAndAveragesOverTheElapsedDays)
{
    const DateTime month = jalali(1404, 1, 1);
    const QList<BudgetTransaction> transactions{
        spend(30'000, jalali(1404, 1, 2)),
        made(BudgetTransactionType::income, 500'000, jalali(1404, 1, 3)),
        made(BudgetTransactionType::transfer, 70'000, jalali(1404, 1, 4)),
        made(BudgetTransactionType::expense, 9, jalali(1404, 1, 4), std::nullopt, u"USD"_s),
        spend(20'000, jalali(1404, 1, 9)),
    };
    const BudgetReport r = report(transactions, month, jalali(1404, 1, 10), budgetFor(month, 310'000));
    EXPECT_EQ(r.month, MonthlyBudget::normalizeMonth(month));
    EXPECT_EQ(r.budgetAmount, 310'000);
    EXPECT_EQ(r.incomeAmount, 500'000);
    EXPECT_EQ(r.expenseAmount, 50'000);
    // Remaining is budget minus expenses, 310,000 - 50,000; savings below is income minus
    // expenses, 500,000 - 50,000.
    EXPECT_EQ(r.remainingAmount, 260'000);
    EXPECT_EQ(r.savingsAmount, 450'000);
    EXPECT_EQ(r.elapsedDays, 10);
    // The average divides by the 10 days elapsed, not by the 31 days of the month.
    EXPECT_DOUBLE_EQ(r.averageDailyExpense, 5'000.0);
    ASSERT_EQ(r.dailyPath.size(), 31);
    EXPECT_EQ(r.dailyPath[0].cumulativeExpense, 0);
    EXPECT_EQ(r.dailyPath[1].cumulativeExpense, 30'000);
    // Index 8 is day 9, the day of the second spend; the path then stays flat to the end of the
    // month.
    EXPECT_EQ(r.dailyPath[8].cumulativeExpense, 50'000);
    EXPECT_EQ(r.dailyPath[30].cumulativeExpense, 50'000);
    EXPECT_EQ(r.weeklyExpenses, (QList<qint64>{30'000, 20'000, 0, 0, 0}));
}

// Two amounts of 9e18 add up to 1.8e19, beyond the qint64 maximum of about 9.2e18. Sums must stop
// at the limit, because signed overflow is undefined behaviour in C++.
TEST(BudgetReportTest, HugeAmountsStopAtTheEndsOfTheRange)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 huge = 9'000'000'000'000'000'000;
    const DateTime month = jalali(1404, 1, 1);
    const QList<BudgetTransaction> transactions{
        spend(huge, jalali(1404, 1, 2), u"food"_s),
        spend(huge, jalali(1404, 1, 2), u"food"_s),
        made(BudgetTransactionType::income, -huge, jalali(1404, 1, 3)),
        made(BudgetTransactionType::income, -huge, jalali(1404, 1, 3)),
    };
    const BudgetReport r = report(transactions, month, jalali(1404, 1, 10), budgetFor(month, top));
    EXPECT_EQ(r.expenseAmount, top);
    EXPECT_EQ(r.incomeAmount, std::numeric_limits<qint64>::min());
    // Budget and expense both stand at the maximum, so the difference is exactly 0.
    EXPECT_EQ(r.remainingAmount, 0);
    // Income at the minimum less an expense at the maximum would fall below the range and has to
    // stay at the minimum.
    EXPECT_EQ(r.savingsAmount, std::numeric_limits<qint64>::min());
    EXPECT_EQ(r.dailyPath[1].cumulativeExpense, top);
    EXPECT_EQ(r.dailyPath[30].cumulativeExpense, top);
    EXPECT_EQ(r.weeklyExpenses[0], top);
    ASSERT_EQ(r.categoryBreakdown.size(), 1);
    EXPECT_EQ(r.categoryBreakdown[0].amount, top);
    EXPECT_DOUBLE_EQ(r.categoryBreakdown[0].share, 1.0);
    EXPECT_DOUBLE_EQ(r.dailyPath[30].plannedCumulative, double(top));
    // Day 30 of 31 would turn negative if the budget were multiplied by the day in wrapping qint64
    // arithmetic.
    EXPECT_GT(r.dailyPath[29].plannedCumulative, 0.0);
}

struct BudgetCase {
    const char *name;
    BudgetsByMonth budgets;
    qint64 expectedBudget;
};

class ReportBudgetTest : public testing::TestWithParam<BudgetCase> {};

TEST_P(ReportBudgetTest, TakesOnlyTheMonthsBudgetInTheReportCurrency)
{
    const BudgetReport r =
        report({spend(10'000, jalali(1404, 1, 2))}, jalali(1404, 1, 15), jalali(1404, 2, 10), GetParam().budgets);
    EXPECT_EQ(r.budgetAmount, GetParam().expectedBudget);
    // Without a budget the remaining amount is 0, not minus the 10,000 spent.
    EXPECT_EQ(r.remainingAmount, GetParam().expectedBudget > 0 ? GetParam().expectedBudget - 10'000 : 0);
    if (GetParam().expectedBudget == 0) {
        for (const BudgetDailyPathPoint &point : r.dailyPath)
            EXPECT_EQ(point.plannedCumulative, 0.0);
    }
    EXPECT_EQ(r.expenseAmount, 10'000);
}

// In the last case the first entry for the month holds no budget and the second holds 300,000. The
// empty entry settles the lookup, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Budgets, ReportBudgetTest,
    testing::Values(BudgetCase{"this_month", budgetFor(jalali(1404, 1, 1), 300'000), 300'000},
                    BudgetCase{"none_given", {}, 0},
                    BudgetCase{"other_currency", budgetFor(jalali(1404, 1, 1), 300'000, u"USD"_s), 0},
                    BudgetCase{"another_month_only", budgetFor(jalali(1403, 12, 1), 300'000), 0},
                    BudgetCase{"first_matching_entry_decides",
                               BudgetsByMonth{{MonthlyBudget::normalizeMonth(jalali(1404, 1, 1)), std::nullopt}}
                                   + budgetFor(jalali(1404, 1, 1), 300'000),
                               0}),
    [](const testing::TestParamInfo<BudgetCase> &info) { return std::string(info.param.name); });

// The month is two months ahead of the current time. The average must be 0 instead of a division
// by zero days, and the path still has a point for each of the 31 days.
TEST(BudgetReportTest, FutureMonthHasNoElapsedDays)
{
    const BudgetReport r = report({}, jalali(1404, 3, 1), jalali(1404, 1, 10));
    EXPECT_EQ(r.elapsedDays, 0);
    EXPECT_EQ(r.averageDailyExpense, 0.0);
    EXPECT_EQ(r.dailyPath.size(), 31);
}

// A blank category and a missing one merge into a single row of 300 + 200 = 500. An id without a
// known category gets the label for "other", and spaces around an id are ignored, so " food "
// finds its name.
TEST(BudgetReportTest, BreakdownLabelsSortsAndKeepsFirstSeenOrderOnTies)
{
    const QList<BudgetCategory> categories{category(u"food"_s, u"خوراک"_s), category(u"fun"_s, u"تفریح"_s),
                                           category(u"home"_s, u"مسکن"_s)};
    const QList<BudgetTransaction> transactions{
        spend(100, jalali(1404, 1, 1), u"fun"_s),
        spend(300, jalali(1404, 1, 2), u"  "_s),
        spend(100, jalali(1404, 1, 2), u"home"_s),
        spend(200, jalali(1404, 1, 3)),
        spend(400, jalali(1404, 1, 4), u"deleted"_s),
        spend(250, jalali(1404, 1, 5), u" food "_s),
        made(BudgetTransactionType::income, 9'999, jalali(1404, 1, 5), u"food"_s),
    };
    const BudgetReport r = report(transactions, jalali(1404, 1, 1), jalali(1404, 2, 1), {}, categories);
    ASSERT_EQ(r.categoryBreakdown.size(), 5);
    const QList<std::pair<QString, qint64>> expected{{u"بدون دسته‌بندی"_s, 500},
                                                     {u"سایر"_s, 400},
                                                     {u"خوراک"_s, 250},
                                                     {u"تفریح"_s, 100},
                                                     {u"مسکن"_s, 100}};
    // The shares are fractions of the 1,350 spent in total; the income of 9,999 has no part in
    // them.
    double shares = 0;
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.categoryBreakdown[i].label, expected[i].first) << i;
        EXPECT_EQ(r.categoryBreakdown[i].amount, expected[i].second) << i;
        shares += r.categoryBreakdown[i].share;
    }
    EXPECT_DOUBLE_EQ(r.categoryBreakdown[0].share, 500.0 / 1350.0);
    EXPECT_DOUBLE_EQ(shares, 1.0);
}

// The window is the report month and the five before it, here Aban 1403 to Farvardin 1404. The
// 9,000 of 30 Mehr falls one day too early, and the 3,000 at midnight of 1 Farvardin already
// belongs to the new month.
TEST(BudgetReportTest, HistoryHasSixMonthsOldestFirstCountingOnlyExpenses)
{
    const QList<BudgetTransaction> transactions{
        spend(1'000, jalali(1403, 8, 3)),
        spend(2'000, jalali(1403, 12, 29)),
        made(BudgetTransactionType::income, 50'000, jalali(1403, 11, 3)),
        spend(3'000, jalali(1404, 1, 1, 0)),
        spend(9'000, jalali(1403, 7, 30)),
    };
    const BudgetReport r = report(transactions, jalali(1404, 1, 10), jalali(1404, 1, 10));
    ASSERT_EQ(r.history.size(), 6);
    const QList<std::pair<DateTime, qint64>> expected{{jalali(1403, 8, 1, 0), 1'000},  {jalali(1403, 9, 1, 0), 0},
                                                      {jalali(1403, 10, 1, 0), 0},     {jalali(1403, 11, 1, 0), 0},
                                                      {jalali(1403, 12, 1, 0), 2'000}, {jalali(1404, 1, 1, 0), 3'000}};
    // Months without an expense keep their place with an amount of 0, and the 50,000 of income in
    // Bahman does not count.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.history[i].month, expected[i].first) << i;
        EXPECT_EQ(r.history[i].expenseAmount, expected[i].second) << i;
    }
}

} // namespace
} // namespace vevuvi
