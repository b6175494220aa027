/*
 * Holds the rules of the budget's records: reading stored names, Jalali month arithmetic, the due
 * dates of scheduled payments, and edits that return a changed copy. Dates are converted to the
 * Jalali calendar, shifted there by a running month number and converted back, so month steps
 * follow Jalali and not Gregorian lengths. Marking a payment as paid and listing its due dates
 * share the same step from one occurrence to the next.
 */
#include "features/budget/domain/budget_records.h"

#include "core/datetime/persian_date_converter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

template <NamedEnum E>
E lowerCasedName(const std::optional<QString> &name, E fallback)
{
    if (!name)
        return fallback;
    // " Cash " reads as cash. The names in the enum tables must stay lower-case, or the lowered
    // text could not match them.
    return enumFromName<E>(name->trimmed().toLower(), fallback);
}

// Day 1 of the Jalali month `count` months after the date's.
DateTime monthFrom(const DateTime &date, int count)
{
    const PersianDate day = PersianDateConverter::fromGregorian(date);
    // Months are numbered in one running count so that a step can cross years: month 12 of 1403
    // plus 1 is 16836 + 11 + 1 = 16848, which is month 1 of 1404.
    const int index = day.year() * 12 + (day.month() - 1) + count;
    // Integer division cuts towards zero, so negative numbers are rounded down by hand: -1 gives
    // year -1 and month 12, keeping the month within 1 to 12.
    const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int month = index - year * 12 + 1;
    return PersianDateConverter::toGregorian(PersianDate(year, month, 1));
}

} // namespace

BudgetAccountType budgetAccountTypeFromStorage(const std::optional<QString> &name)
{
    return lowerCasedName(name, BudgetAccountType::other);
}

BudgetCategoryKind budgetCategoryKindFromStorage(const std::optional<QString> &name)
{
    return lowerCasedName(name, BudgetCategoryKind::expense);
}

BudgetTransactionType budgetTransactionTypeFromStorage(const std::optional<QString> &name)
{
    return lowerCasedName(name, BudgetTransactionType::expense);
}

BudgetTransaction BudgetTransaction::copyWith(const Changes &changes) const
{
    BudgetTransaction copy = *this;
    copy.type = changes.type.value_or(type);
    copy.title = changes.title.value_or(title);
    copy.amount = changes.amount.value_or(amount);
    copy.accountId = changes.accountId.value_or(accountId);
    copy.occurredAt = changes.occurredAt.value_or(occurredAt);
    copy.note = changes.note.value_or(note);
    // An empty optional means "unchanged" and so cannot ask for removal; the clear flags do that.
    // They are applied last and win over a new value given at the same time.
    if (changes.categoryId)
        copy.categoryId = changes.categoryId;
    if (changes.toAccountId)
        copy.toAccountId = changes.toAccountId;
    if (changes.clearCategory)
        copy.categoryId.reset();
    if (changes.clearToAccount)
        copy.toAccountId.reset();
    return copy;
}

DateTime MonthlyBudget::normalizeMonth(const DateTime &date)
{
    return monthFrom(date, 0);
}

QString MonthlyBudget::keyFor(const DateTime &date)
{
    const PersianDate day = PersianDateConverter::fromGregorian(date);
    // The month is padded to two digits, so keys of four-digit years sort as text in month order.
    return u"p-%1-%2"_s.arg(day.year()).arg(day.month(), 2, 10, QChar(u'0'));
}

DateTime MonthlyBudget::previousMonth(const DateTime &date)
{
    return monthFrom(date, -1);
}

DateTime MonthlyBudget::nextMonth(const DateTime &date)
{
    return monthFrom(date, 1);
}

DateTime MonthlyBudget::addMonths(const DateTime &date, int count)
{
    return monthFrom(date, count);
}

int MonthlyBudget::dayOfMonth(const DateTime &date)
{
    return PersianDateConverter::fromGregorian(date).day();
}

int MonthlyBudget::daysInMonth(const DateTime &date)
{
    // The year is needed as well, because the twelfth month has 29 days, or 30 in a leap year.
    const PersianDate day = PersianDateConverter::fromGregorian(date);
    return PersianDateConverter::daysInMonth(day.year(), day.month());
}

bool MonthlyBudget::isSameMonth(const DateTime &a, const DateTime &b)
{
    const PersianDate first = PersianDateConverter::fromGregorian(a);
    const PersianDate second = PersianDateConverter::fromGregorian(b);
    return first.year() == second.year() && first.month() == second.month();
}

namespace {

DateTime calendarDay(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

// The same Jalali day `months` months on, clamped to that month's length.
DateTime jalaliMonthsOn(const DateTime &day, int months)
{
    const PersianDate date = PersianDateConverter::fromGregorian(day);
    const int index = date.year() * 12 + (date.month() - 1) + months;
    // Plain division is enough for the forward steps taken here from ordinary years. Day 31 of
    // month 6 plus one month becomes day 30 of month 7; day 30 of month 12 in a leap year plus 12
    // months becomes day 29.
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int length = PersianDateConverter::daysInMonth(year, month);
    return PersianDateConverter::toGregorian(PersianDate(year, month, std::min(date.day(), length)));
}

} // namespace

DateTime BudgetCommitment::nextOccurrenceAfter(const DateTime &date) const
{
    const DateTime day = calendarDay(date);
    switch (recurrence) {
    case BudgetCommitmentRecurrence::none:
        return day;
    case BudgetCommitmentRecurrence::weekly:
        return DateTime::local(day.year(), day.month(), day.day() + 7);
    case BudgetCommitmentRecurrence::monthly:
        return jalaliMonthsOn(day, 1);
    case BudgetCommitmentRecurrence::yearly:
        return jalaliMonthsOn(day, 12);
    }
    return day;
}

QList<DateTime> BudgetCommitment::occurrencesForWindow(const DateTime &start, const DateTime &end) const
{
    QList<DateTime> dates;
    if (!isActive || !end.isAfter(start))
        return dates;
    // The end day itself is excluded: a window ending on the 10th at 00:00 takes due dates up to
    // the 9th. The start only decides whether the window is empty and filters no dates.
    const DateTime last = calendarDay(end);
    DateTime candidate = calendarDay(nextDueDate);
    while (candidate.isBefore(last) && dates.size() < 240) {
        dates.append(candidate);
        // Without this stop a one-time payment would repeat its date up to the cap, since its next
        // occurrence is the same day.
        if (!isRecurring())
            break;
        candidate = nextOccurrenceAfter(candidate);
    }
    return dates;
}

BudgetCommitment BudgetCommitment::markPaid(const DateTime &paidAt) const
{
    if (!isActive)
        return *this;
    if (isRecurring())
        return copyWith(paidAt, paidAt, std::nullopt, nextOccurrenceAfter(nextDueDate));
    return copyWith(paidAt, paidAt, false);
}

BudgetCommitment BudgetCommitment::copyWith(std::optional<DateTime> newLastPaidAt, std::optional<DateTime> newUpdatedAt,
                                            std::optional<bool> newIsActive,
                                            std::optional<DateTime> newNextDueDate) const
{
    BudgetCommitment copy = *this;
    // These two are overwritten even by an empty value, which clears them; the flag and the due
    // date below keep their old value instead.
    copy.lastPaidAt = newLastPaidAt;
    copy.updatedAt = newUpdatedAt;
    copy.isActive = newIsActive.value_or(isActive);
    copy.nextDueDate = calendarDay(newNextDueDate.value_or(nextDueDate));
    return copy;
}

QString CategoryBudgetLimit::storageKey(const DateTime &month, const QString &categoryId)
{
    return MonthlyBudget::keyFor(month) + u"::"_s + categoryId;
}

double FinancialGoal::progressRatio() const
{
    if (targetAmount < 1)
        return 0.0;
    // Converting before the division keeps the fraction: 50 of 200 gives 0.25, where whole numbers
    // would give 0. Saving 300 of 200 is held at 1.
    return std::clamp(double(currentAmount) / double(targetAmount), 0.0, 1.0);
}

FinancialGoal FinancialGoal::copyWith(qint64 newCurrentAmount, DateTime newUpdatedAt) const
{
    FinancialGoal copy = *this;
    // The amount is taken as given, so it may pass the target; only the ratio is clamped.
    copy.currentAmount = newCurrentAmount;
    copy.updatedAt = newUpdatedAt;
    return copy;
}

} // namespace vevuvi
