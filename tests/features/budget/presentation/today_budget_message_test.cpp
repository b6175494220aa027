/*
 * Pins down which single message the budget view shows for a month, and how today's spending is
 * summed. Small builders make summaries and payments relative to a fixed moment, 15:00 on 10 Mehr
 * 1403, so the results do not depend on the real clock. Each table row passes a summary and a list
 * of payments to todayBudgetMessage and compares the title and the emphasis.
 */
#include "features/budget/presentation/today_budget_message.h"

#include "core/datetime/persian_date_converter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime jalali(int year, int month, int day, int hour = 0)
{
    // Only the calendar date is taken from the converter; the hour is added when the local time is
    // built.
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour);
}

// Day 10 of Mehr 1403, a 30-day month.
const DateTime now = jalali(1403, 7, 10, 15);

BudgetSummary summaryOf(qint64 budget, qint64 spent, int elapsed = 10, int days = 30)
{
    BudgetSummary s;
    s.budgetAmount = budget;
    s.spentAmount = spent;
    s.remainingAmount = budget > 0 ? budget - spent : 0;
    // The pace is the budget share of the days gone by: for 3,000,000 after 10 of 30 days it is
    // 1,000,000, so spending 1,160,000 gives a delta of 160,000. The conversion to double comes
    // first, which keeps the division from being cut to a whole number.
    s.paceDelta = budget > 0 ? double(spent) - double(budget) * elapsed / days : 0.0;
    return s;
}

BudgetCommitment payment(int dueInDays, bool active = true)
{
    BudgetCommitment c;
    c.id = u"c"_s + QString::number(dueInDays);
    c.title = u"قسط"_s;
    c.amount = 1000;
    c.isActive = active;
    const DateTime today = jalali(1403, 7, 10);
    // Relies on DateTime::local carrying days across a month's edge: 10 Mehr 1403 is 1 October
    // 2024, so payment(-1) passes day 0, meant as 30 September.
    c.nextDueDate = DateTime::local(today.year(), today.month(), today.day() + dueInDays);
    return c;
}

struct MessageCase {
    const char *name;
    BudgetSummary summary;
    QList<BudgetCommitment> commitments;
    QString title;
    bool emphasised;
};

class TodayBudgetMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(TodayBudgetMessageTest, SaysWhatDeservesAttention)
{
    // now is in the afternoon while payments fall due at midnight, so a payment due today counts
    // as overdue unless whole days are compared.
    const TodayBudgetMessage message = todayBudgetMessage(GetParam().summary, GetParam().commitments, now);
    EXPECT_EQ(message.title, GetParam().title);
    EXPECT_EQ(message.emphasised, GetParam().emphasised);
}

// An overdue payment or one due tomorrow comes before an exceeded budget, while one three days
// away does not. The pace rows have deltas of 140,000 and 160,000, so the margin for this budget
// lies between them. The list with payment(5) before payment(1) shows that the input need not be
// sorted.
INSTANTIATE_TEST_SUITE_P(
    Messages, TodayBudgetMessageTest,
    testing::Values(
        MessageCase{"no_budget_no_payment", summaryOf(0, 50'000), {}, u"بودجه ماه هنوز مشخص نشده"_s, false},
        MessageCase{"over_the_budget", summaryOf(2'000'000, 2'100'000), {}, u"کمی از سقف ماه رد شدی"_s, true},
        MessageCase{
            "just_under_the_pace_margin", summaryOf(3'000'000, 1'140'000), {}, u"نبض مالی این ماه متعادل است"_s, false},
        MessageCase{"past_the_pace_margin",
                    summaryOf(3'000'000, 1'160'000),
                    {},
                    u"کمی سریع‌تر از برنامه خرج کردی"_s,
                    true},
        MessageCase{"overdue_payment_wins_over_budget",
                    summaryOf(2'000'000, 2'100'000),
                    {payment(-1)},
                    u"یک پرداخت از موعد گذشته"_s,
                    true},
        MessageCase{"payment_due_today", summaryOf(3'000'000, 100), {payment(0)}, u"یک پرداخت برای امروز داری"_s, true},
        MessageCase{"payment_due_tomorrow",
                    summaryOf(2'000'000, 2'100'000),
                    {payment(1)},
                    u"پرداخت فردا را یادت باشد"_s,
                    false},
        MessageCase{"payment_in_three_days_leaves_it_to_the_budget",
                    summaryOf(2'000'000, 2'100'000),
                    {payment(3)},
                    u"کمی از سقف ماه رد شدی"_s,
                    true},
        MessageCase{"the_earliest_active_payment_decides",
                    summaryOf(3'000'000, 100),
                    {payment(5), payment(1)},
                    u"پرداخت فردا را یادت باشد"_s,
                    false},
        MessageCase{"inactive_payments_are_ignored",
                    summaryOf(0, 0),
                    {payment(-3, false)},
                    u"بودجه ماه هنوز مشخص نشده"_s,
                    false}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST(TodayBudgetExpenseTest, SumsTodaysExpensesInEveryCurrency)
{
    const auto made = [](BudgetTransactionType type, qint64 amount, const DateTime &at, const QString &currency) {
        BudgetTransaction t;
        t.type = type;
        t.amount = amount;
        t.occurredAt = at;
        t.currencyCode = currency;
        return t;
    };
    // Only the first two rows count, 1,000 + 20 = 1,020, added without conversion between
    // currencies. The day includes its own midnight and ends before the next one, which leaves out
    // 23:00 on the 9th and 00:00 on the 11th.
    const QList<BudgetTransaction> month{
        made(BudgetTransactionType::expense, 1'000, jalali(1403, 7, 10, 0), u"IRT"_s),
        made(BudgetTransactionType::expense, 20, jalali(1403, 7, 10, 9), u"USD"_s),
        made(BudgetTransactionType::income, 5'000, jalali(1403, 7, 10, 9), u"IRT"_s),
        made(BudgetTransactionType::transfer, 7'000, jalali(1403, 7, 10, 9), u"IRT"_s),
        made(BudgetTransactionType::expense, 300, jalali(1403, 7, 9, 23), u"IRT"_s),
        made(BudgetTransactionType::expense, 400, jalali(1403, 7, 11, 0), u"IRT"_s),
    };
    EXPECT_EQ(todayBudgetExpense(month, now), 1'020);
}

} // namespace
} // namespace vevuvi
