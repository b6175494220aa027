/*
 * Chooses the single line that the budget card shows and sums the day's expenses. The message
 * tries the earliest active payment first and turns to the month's budget figures when that
 * payment is not due by tomorrow. Payments and expenses are both placed by calendar day, ignoring
 * the time of day.
 */
#include "features/budget/presentation/today_budget_message.h"

#include "core/extensions/money_math.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Julian day numbers make differences whole days across month and year ends: 23:50 and 00:10 the
// next day are 1 apart.
qint64 calendarDay(const DateTime &at)
{
    return QDate(at.year(), at.month(), at.day()).toJulianDay();
}

} // namespace

std::optional<BudgetCommitment> nextBudgetCommitment(const QList<BudgetCommitment> &commitments)
{
    std::optional<BudgetCommitment> next;
    for (const BudgetCommitment &commitment : commitments) {
        // The strict comparison keeps the earlier list entry when two payments are due at the same
        // moment.
        if (commitment.isActive && (!next || commitment.nextDueDate.isBefore(next->nextDueDate)))
            next = commitment;
    }
    return next;
}

TodayBudgetMessage todayBudgetMessage(const BudgetSummary &summary, const QList<BudgetCommitment> &commitments,
                                      const DateTime &now)
{
    if (const auto next = nextBudgetCommitment(commitments)) {
        // Two days or more match no case below and fall through to the budget lines.
        const qint64 days = calendarDay(next->nextDueDate) - calendarDay(now);
        if (days < 0)
            return {u"یک پرداخت از موعد گذشته"_s, true, true};
        if (days == 0)
            return {u"یک پرداخت برای امروز داری"_s, true, true};
        if (days == 1)
            return {u"پرداخت فردا را یادت باشد"_s, false, true};
    }
    const qint64 budget = summary.budgetAmount;
    if (budget > 0 && summary.remainingAmount < 0)
        return {u"کمی از سقف ماه رد شدی"_s, true, false};
    if (budget < 1)
        return {u"بودجه ماه هنوز مشخص نشده"_s, false, false};
    // Reached only with a budget of at least 1 and nothing overspent. For a budget of 1,000,000
    // the pace must be more than 50,000 ahead.
    if (summary.paceDelta > double(budget) * 0.05)
        return {u"کمی سریع‌تر از برنامه خرج کردی"_s, true, false};
    return {u"نبض مالی این ماه متعادل است"_s, false, false};
}

qint64 todayBudgetExpense(const QList<BudgetTransaction> &monthTransactions, const DateTime &now)
{
    const qint64 today = calendarDay(now);
    qint64 sum = 0;
    for (const BudgetTransaction &transaction : monthTransactions) {
        if (transaction.type == BudgetTransactionType::expense && calendarDay(transaction.occurredAt) == today)
            sum = MoneyMath::add(sum, transaction.amount);
    }
    return sum;
}

} // namespace vevuvi
