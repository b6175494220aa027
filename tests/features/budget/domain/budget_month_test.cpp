/*
 * Checks the month arithmetic of MonthlyBudget and the value rules of goals and transactions, with
 * no calculator or storage involved. Dates go in as Gregorian local times and are grouped by
 * Jalali month, so the cases sit at month and year ends, where the two calendars disagree. The
 * keys matter beyond display, since the storage key of a category limit is built on them.
 */
#include "features/budget/domain/budget_records.h"

#include <QList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct KeyCase {
    DateTime date;
    QString key;
};

// The time of day must not shift the month: 20 March 2025 at 23:59 is still 1403-12, and one
// minute later is 1404-01. The month is padded to two digits.
TEST(BudgetMonthTest, KeyIsTheJalaliMonthOfTheLocalDay)
{
    const QList<KeyCase> cases{
        {DateTime::local(2025, 3, 21), u"p-1404-01"_s},         // 1 Farvardin 1404
        {DateTime::local(2025, 4, 20, 18), u"p-1404-01"_s},     // 31 Farvardin 1404
        {DateTime::local(2024, 9, 22), u"p-1403-07"_s},         // 1 Mehr 1403
        {DateTime::local(2024, 10, 21, 12), u"p-1403-07"_s},    // 30 Mehr 1403
        {DateTime::local(2025, 3, 20, 23, 59), u"p-1403-12"_s}, // last minute of Esfand 1403
        {DateTime::local(2025, 3, 21, 0, 0), u"p-1404-01"_s},   // first minute of 1404
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(MonthlyBudget::keyFor(c.date), c.key) << c.date.toString().toStdString();
}

struct StepCase {
    const char *name;
    DateTime from;
    int count;
    DateTime month;
};

// The starting day is dropped before stepping, so a count of 0 still moves 31 Farvardin back to 1
// Farvardin. Counts may be negative and may cross more than one year.
TEST(BudgetMonthTest, StepsGiveLocalMidnightOfDayOne)
{
    const QList<StepCase> cases{
        {"same month", DateTime::local(2025, 4, 20, 15, 30), 0, DateTime::local(2025, 3, 21)},
        {"Esfand to Farvardin", DateTime::local(2025, 3, 1), 1, DateTime::local(2025, 3, 21)},
        {"Farvardin back to Esfand", DateTime::local(2025, 4, 1), -1, DateTime::local(2025, 2, 19)},
        {"thirteen back", DateTime::local(2025, 4, 1), -13, MonthlyBudget::normalizeMonth(DateTime::local(2024, 3, 1))},
        {"Mehr is month seven", DateTime::local(2024, 4, 1), 6, DateTime::local(2024, 9, 22)},
    };
    for (const StepCase &c : cases) {
        EXPECT_EQ(MonthlyBudget::addMonths(c.from, c.count), c.month) << c.name;
        EXPECT_EQ(MonthlyBudget::addMonths(c.from, c.count).hour(), 0) << c.name;
    }
    EXPECT_EQ(MonthlyBudget::nextMonth(DateTime::local(2025, 2, 25)), DateTime::local(2025, 3, 21));
    EXPECT_EQ(MonthlyBudget::previousMonth(DateTime::local(2025, 3, 25)), DateTime::local(2025, 2, 19));
    // The "thirteen back" case takes its expected date from normalizeMonth, so the key is checked
    // here against a literal: month 1 of 1404 less 13 is month 12 of 1402.
    EXPECT_EQ(MonthlyBudget::keyFor(MonthlyBudget::addMonths(DateTime::local(2025, 4, 1), -13)), u"p-1402-12"_s);
}

TEST(BudgetMonthTest, DayCountsAndSameMonth)
{
    EXPECT_EQ(MonthlyBudget::daysInMonth(DateTime::local(2025, 4, 1)), 31);  // Farvardin
    EXPECT_EQ(MonthlyBudget::daysInMonth(DateTime::local(2024, 10, 1)), 30); // Mehr
    EXPECT_EQ(MonthlyBudget::daysInMonth(DateTime::local(2025, 3, 1)), 30);  // Esfand of leap 1403
    EXPECT_EQ(MonthlyBudget::daysInMonth(DateTime::local(2026, 3, 1)), 29);  // Esfand 1404
    EXPECT_EQ(MonthlyBudget::dayOfMonth(DateTime::local(2025, 4, 20, 23)), 31);
    // The first and last day of Farvardin match although they lie in March and April, while two
    // times one minute apart across the new year do not.
    EXPECT_TRUE(MonthlyBudget::isSameMonth(DateTime::local(2025, 3, 21), DateTime::local(2025, 4, 20, 23, 59)));
    EXPECT_FALSE(MonthlyBudget::isSameMonth(DateTime::local(2025, 3, 20, 23, 59), DateTime::local(2025, 3, 21)));
    // The key joins the month key and the category id with "::", so any day of the month leads to
    // the same stored limit.
    EXPECT_EQ(CategoryBudgetLimit::storageKey(DateTime::local(2024, 10, 1), u"budget_category_expense_food"_s),
              u"p-1403-07::budget_category_expense_food"_s);
}

TEST(BudgetRecordsTest, GoalProgressAndTransactionCopy)
{
    FinancialGoal goal{.id = u"g"_s, .title = u"t"_s, .targetAmount = 200, .currentAmount = 50};
    EXPECT_DOUBLE_EQ(goal.progressRatio(), 0.25);
    // Progress is capped: 500 / 200 is 2.5 but reports 1.0.
    goal.currentAmount = 500;
    EXPECT_DOUBLE_EQ(goal.progressRatio(), 1.0);
    EXPECT_TRUE(goal.isReached());
    // A zero target gives 0.0 without dividing, and the goal does not count as reached although
    // 500 is above 0.
    goal.targetAmount = 0;
    EXPECT_DOUBLE_EQ(goal.progressRatio(), 0.0);
    EXPECT_FALSE(goal.isReached());

    const BudgetTransaction t{.id = u"t1"_s,
                              .type = BudgetTransactionType::expense,
                              .title = u"a"_s,
                              .amount = 10,
                              .accountId = u"a1"_s,
                              .toAccountId = u"a2"_s,
                              .categoryId = u"c1"_s,
                              .currencyCode = u"IRT"_s};
    // The clear flag wins over a value given in the same call, so "c2" is ignored and the category
    // ends up empty. Fields not mentioned, such as toAccountId, keep their old value.
    const BudgetTransaction transfer =
        t.copyWith({.type = BudgetTransactionType::transfer, .categoryId = u"c2"_s, .clearCategory = true});
    EXPECT_EQ(transfer.type, BudgetTransactionType::transfer);
    EXPECT_EQ(transfer.categoryId, std::nullopt);
    EXPECT_EQ(transfer.toAccountId, u"a2"_s);
    // Leaving a field out means keep it, so emptying an optional field needs its own flag.
    const BudgetTransaction expense = t.copyWith({.amount = 20, .clearToAccount = true});
    EXPECT_EQ(expense.amount, 20);
    EXPECT_EQ(expense.toAccountId, std::nullopt);
    EXPECT_EQ(expense.categoryId, u"c1"_s);
}

} // namespace
} // namespace vevuvi
