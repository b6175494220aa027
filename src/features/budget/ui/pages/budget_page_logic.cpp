/*
 * Derives what the budget pages show from plain records: the month's mood, category figures, due
 * texts, sorted and filtered lists, parsed amounts and default titles. The functions keep no
 * state, and the current time comes in as a parameter, so equal input gives equal output. The list
 * functions return new lists and leave the caller's untouched. Several build on each other: the
 * filtered and recent lists go through latestFirst, and the transaction amount goes through the
 * monthly budget's parser.
 */
#include "features/budget/ui/pages/budget_page_logic.h"

#include "core/extensions/money_math.h"
#include "core/extensions/string_x.h"
#include "features/budget/presentation/budget_formatters.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::budget_pages {
namespace {

// Drops the time of day and numbers the date, so that subtracting two results counts calendar days
// across month and year ends.
qint64 calendarDay(const DateTime &at)
{
    return QDate(at.year(), at.month(), at.day()).toJulianDay();
}

} // namespace

// The checks run from special to general and the first match wins, so their order is part of the
// result.
FinancialPulse pulseFor(const BudgetSummary &summary, const DateTime &now)
{
    const qint64 budget = summary.budgetAmount;
    // Must come first: it also keeps the division by budget further down from seeing zero.
    if (budget < 1) {
        return {u"بودجه ماه را مشخص کن"_s,
                u"با یک سقف ساده، خرج‌های ماه قابل‌فهم‌تر می‌شوند."_s,
                PulseMood::neutral};
    }
    // No day has elapsed, so there is no pace to judge yet.
    if (summary.elapsedDays == 0) {
        return {u"ماه هنوز شروع نشده"_s,
                u"بودجه آماده است و با شروع ماه مسیر خرج فعال می‌شود."_s,
                PulseMood::calm};
    }
    // Compared against the start of the current month, so the running month is never past. A
    // closed month is judged by its final total, not by pace.
    const bool past = summary.month.isBefore(MonthlyBudget::normalizeMonth(now));
    if (past && summary.isOverBudget()) {
        return {
            u"بالاتر از سقف بسته شد"_s,
            u"هزینه نهایی این ماه از بودجه برنامه‌ریزی‌شده بیشتر بوده است."_s,
            PulseMood::attention};
    }
    if (past) {
        return {u"ماه بسته شده"_s,
                u"هزینه نهایی این ماه داخل سقف بودجه ثبت‌شده مانده است."_s,
                PulseMood::calm};
    }
    // Pace deviation as a part of the budget. With a budget of 1,000,000, a delta of 20,000 gives
    // 0.02 and is balanced, 50,000 gives 0.05 and is slightly ahead, 150,000 gives 0.15 and needs
    // attention. A negative delta, spending below pace, also lands in the balanced case.
    const double ratio = summary.paceDelta / double(budget);
    // The boundaries hold within rounding of the pace.
    if (ratio <= 0.02 + 1e-12)
        return {u"متعادل"_s, u"تا اینجای ماه تقریباً روی مسیر بودجه‌ای."_s,
                PulseMood::calm};
    // Strictly greater, so a ratio of exactly 0.1 still gets the milder text below.
    if (ratio > 0.1) {
        return {u"نیاز به کمی توجه"_s,
                u"سرعت خرج این ماه بالاتر از مسیر برنامه‌ریزی‌شده است."_s,
                PulseMood::attention};
    }
    return {u"کمی جلوتر از برنامه"_s,
            u"خرج‌ها کمی سریع‌تر از ریتم ماه پیش رفته‌اند."_s,
            PulseMood::attention};
}

QList<CategoryStat> expenseCategoryStats(const BudgetOverview &overview)
{
    QList<BudgetCategory> categories;
    for (const BudgetCategory &category : overview.categories) {
        if (category.kind == BudgetCategoryKind::expense && !category.isArchived)
            categories.append(category);
    }
    // Stable, so categories with the same sortOrder stay in the overview's order and do not swap
    // places between rebuilds.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const BudgetCategory &a, const BudgetCategory &b) { return a.sortOrder < b.sortOrder; });
    // At least 1, so a month without spending gives shares of 0 and no division by zero. Spending
    // 300 out of 1,200 gives a share of 0.25.
    const double spentAll = double(std::max<qint64>(overview.summary.spentAmount, 1));
    QHash<QString, qint64> spentBy;
    for (const BudgetTransaction &transaction : overview.monthTransactions) {
        // Income, transfers and expenses without a category are left out here, so the shares need
        // not add up to 1.
        if (transaction.type != BudgetTransactionType::expense || !transaction.categoryId)
            continue;
        // A category's first transaction creates its entry at 0; the reference then updates the
        // sum in place.
        qint64 &spent = spentBy[*transaction.categoryId];
        spent = MoneyMath::add(spent, transaction.amount);
    }
    QList<CategoryStat> stats;
    stats.reserve(categories.size());
    for (const BudgetCategory &category : categories) {
        CategoryStat stat{category, spentBy.value(category.id), 0, 0};
        stat.share = double(stat.spent) / spentAll;
        // The first status with this id supplies the limit; without one it stays 0, which
        // shownCategoryStats reads as no limit.
        for (const CategoryBudgetStatus &status : overview.categoryStatuses) {
            if (status.categoryId == category.id) {
                stat.limit = status.limitAmount;
                break;
            }
        }
        stats.append(stat);
    }
    return stats;
}

QList<CategoryStat> shownCategoryStats(const QList<CategoryStat> &stats)
{
    QList<CategoryStat> shown;
    for (const CategoryStat &stat : stats) {
        if (stat.spent > 0 || stat.limit > 0)
            shown.append(stat);
    }
    // The fallback keeps the section filled in a new month; mid copes with fewer than five
    // entries.
    return shown.isEmpty() ? stats.mid(0, 5) : shown;
}

DueText dueTextFor(const DateTime &due, const DateTime &now)
{
    // Counted in dates, not hours: at 23:50 a payment due at 00:10 the next day is 1, so tomorrow,
    // though twenty minutes away.
    const qint64 days = calendarDay(due) - calendarDay(now);
    if (days == 0)
        return {u"امروز"_s, false};
    if (days == 1)
        return {u"فردا"_s, false};
    if (days >= 2)
        return {StringX::persianNumber(days) + u" روز دیگر"_s, false};
    // Only negative differences get here. Due on the 7th and now the 10th gives -3, shown as 3
    // days overdue.
    return {StringX::persianNumber(-days) + u" روز عقب‌افتاده"_s, true};
}

QList<BudgetCommitment> upcomingCommitments(const QList<BudgetCommitment> &commitments)
{
    QList<BudgetCommitment> active;
    for (const BudgetCommitment &commitment : commitments) {
        if (commitment.isActive && active.size() < 3)
            active.append(commitment);
    }
    return active;
}

// Takes its list by value and sorts that copy. The comparator swaps its arguments, which turns "is
// before" into newest first.
QList<BudgetTransaction> latestFirst(QList<BudgetTransaction> transactions)
{
    std::stable_sort(
        transactions.begin(), transactions.end(),
        [](const BudgetTransaction &a, const BudgetTransaction &b) { return b.occurredAt.isBefore(a.occurredAt); });
    return transactions;
}

QList<BudgetTransaction> filteredTransactions(const QList<BudgetTransaction> &transactions,
                                              std::optional<BudgetTransactionType> type)
{
    if (!type)
        return latestFirst(transactions);
    QList<BudgetTransaction> kept;
    for (const BudgetTransaction &transaction : transactions) {
        if (transaction.type == *type)
            kept.append(transaction);
    }
    return latestFirst(std::move(kept));
}

QList<BudgetTransaction> recentTransactions(const QList<BudgetTransaction> &transactions, bool wide)
{
    // Sorted before it is cut; cutting first would keep whichever entries happen to lead the list,
    // not the newest.
    return latestFirst(transactions).mid(0, wide ? 8 : 6);
}

std::optional<qint64> parseMonthlyBudgetAmount(const QString &text)
{
    const std::optional<qint64> amount = BudgetFormatters::parseAmount(text);
    // Unreadable text and an amount of zero are refused alike, so callers need not test the range
    // again.
    if (!amount || *amount < 1)
        return std::nullopt;
    return amount;
}

// Shares the monthly budget's rule, so changing the minimum there changes it here too.
std::optional<qint64> parseTransactionAmount(const QString &text)
{
    return parseMonthlyBudgetAmount(text);
}

std::optional<QString> typedAmountRefusal(const QString &text)
{
    // Looks at the size alone. Empty or unreadable text passes without a message, so an empty
    // result does not mean the text is a valid amount.
    if (BudgetFormatters::readTypedAmount(text).tooLarge)
        return MoneyMath::tooLargeMessage();
    return std::nullopt;
}

QString generatedTitle(BudgetTransactionType type, const std::optional<QString> &categoryId,
                       const QList<BudgetCategory> &categories)
{
    // Settled before the category, so a category id left over on a transfer has no effect on the
    // title.
    if (type == BudgetTransactionType::transfer)
        return u"انتقال بین حساب‌ها"_s;
    if (categoryId) {
        for (const BudgetCategory &category : categories) {
            if (category.id == *categoryId)
                return category.name;
        }
    }
    // Reached without a category, or when its id is not in the list, for example after the
    // category is gone.
    return type == BudgetTransactionType::income ? u"درآمد"_s : u"هزینه"_s;
}

QList<BudgetCategory> availableCategories(const QList<BudgetCategory> &categories, BudgetTransactionType type,
                                          const std::optional<QString> &chosenId)
{
    // Everything but income maps to the expense kind, so a transfer gets the expense categories.
    const BudgetCategoryKind kind =
        type == BudgetTransactionType::income ? BudgetCategoryKind::income : BudgetCategoryKind::expense;
    QList<BudgetCategory> kept;
    for (const BudgetCategory &category : categories) {
        // The chosen archived category is kept so that editing an old entry can still show it. Its
        // kind must match all the same: after a switch from expense to income it drops out.
        if (category.kind == kind && (!category.isArchived || (chosenId && category.id == *chosenId)))
            kept.append(category);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const BudgetCategory &a, const BudgetCategory &b) { return a.sortOrder < b.sortOrder; });
    return kept;
}

QList<BudgetAccount> selectableAccounts(const QList<BudgetAccount> &accounts, const std::optional<QString> &accountId,
                                        const std::optional<QString> &targetId)
{
    QList<BudgetAccount> kept;
    for (const BudgetAccount &account : accounts) {
        // Source and target are both checked, so an old transfer between two archived accounts
        // keeps both of them selectable. The accounts stay in their given order.
        if (!account.isArchived || (accountId && account.id == *accountId) || (targetId && account.id == *targetId))
            kept.append(account);
    }
    return kept;
}

QString typeLabel(BudgetTransactionType type)
{
    switch (type) {
    case BudgetTransactionType::income:
        return u"درآمد"_s;
    case BudgetTransactionType::transfer:
        return u"انتقال"_s;
    // Expense leaves the switch for the shared return, which also covers a value outside the enum.
    case BudgetTransactionType::expense:
        break;
    }
    return u"هزینه"_s;
}

} // namespace vevuvi::budget_pages
