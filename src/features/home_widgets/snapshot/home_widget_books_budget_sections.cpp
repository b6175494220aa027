/*
 * Sums up budget, books and education records that were read beforehand into the maps the snapshot
 * carries. The three builders are independent and keep no state: the caller passes in the records,
 * and the current time and day where they matter. Totals are taken over all the records, while the
 * lists shown are sorted first and then cut to their limits. A value that cannot be worked out,
 * such as a rate without a budget, is left as an empty Value and not as zero.
 */
#include "features/home_widgets/snapshot/home_widget_books_budget_sections.h"

#include "core/extensions/money_math.h"
#include "core/shared/enum_names.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qsizetype kCategoryLimit = 3;
constexpr qsizetype kAgendaLimit = 5;

struct CategorySpending {
    QString id;
    qint64 spent = 0;
};

// The whole must not be zero, since 0 / 0 would give no usable number; callers test for a positive
// amount first. Spending 150 of 100 gives 1.5, held at 1.0.
Value clampedRate(qint64 part, qint64 whole)
{
    return std::clamp(double(part) / double(whole), 0.0, 1.0);
}

} // namespace

ValueMap homeWidgetBudgetSection(const HomeWidgetBudgetMonth &month, const DayBoundary &today)
{
    qint64 expense = 0;
    qint64 income = 0;
    qint64 todayExpense = 0;
    // In the order each category first occurs.
    QList<CategorySpending> spending;
    // Maps a category id to its index in the list above. An index stays right while the list
    // grows, where a pointer to an entry could be left dangling.
    QHash<QString, qsizetype> spendingAt;
    for (const BudgetTransaction &transaction : month.transactions) {
        if (transaction.type == BudgetTransactionType::income) {
            income = MoneyMath::add(income, transaction.amount);
            continue;
        }
        if (transaction.type != BudgetTransactionType::expense)
            continue;
        expense = MoneyMath::add(expense, transaction.amount);
        // The day includes its start and excludes its end, so an expense at exactly midnight
        // belongs to the day that begins then.
        if (!transaction.occurredAt.isBefore(today.start()) && transaction.occurredAt.isBefore(today.endExclusive()))
            todayExpense = MoneyMath::add(todayExpense, transaction.amount);
        // An expense without a category is already in the totals above; it is only left out of the
        // breakdown.
        const QString categoryId = transaction.categoryId.value_or(QString());
        if (categoryId.isEmpty())
            continue;
        const auto found = spendingAt.constFind(categoryId);
        if (found == spendingAt.constEnd()) {
            // The size before the append is the index the new entry will get, so the insert has to
            // come first.
            spendingAt.insert(categoryId, spending.size());
            spending.append(CategorySpending{categoryId, transaction.amount});
        } else {
            spending[*found].spent = MoneyMath::add(spending[*found].spent, transaction.amount);
        }
    }
    // Must run after the loop, since it moves entries and makes the stored indexes wrong. Being
    // stable, it leaves categories with equal spending in the order they first occurred.
    std::stable_sort(spending.begin(), spending.end(),
                     [](const CategorySpending &a, const CategorySpending &b) { return a.spent > b.spent; });

    QHash<QString, QString> names;
    // Spending on an archived category is still listed, but under the general fallback name,
    // because its own name is not entered here.
    for (const BudgetCategory &category : month.categories) {
        if (!category.isArchived)
            names.insert(category.id, category.name);
    }
    // A later limit for the same category replaces an earlier one.
    QHash<QString, qint64> limits;
    for (const CategoryBudgetLimit &limit : month.limits)
        limits.insert(limit.categoryId, limit.amount);

    ValueList categories;
    for (qsizetype i = 0; i < spending.size() && i < kCategoryLimit; ++i) {
        const CategorySpending &each = spending.at(i);
        const auto limit = limits.constFind(each.id);
        const bool hasLimit = limit != limits.constEnd();
        // A limit of zero is still reported as the limit but has no rate, as that would divide by
        // zero. Spending 300 against a limit of 400 gives 0.75.
        categories.append(ValueMap{{u"id"_s, each.id},
                                   {u"name"_s, names.value(each.id, u"سایر"_s)},
                                   {u"spent"_s, each.spent},
                                   {u"limit"_s, hasLimit ? Value(*limit) : Value()},
                                   {u"rate"_s, hasLimit && *limit > 0 ? clampedRate(each.spent, *limit) : Value()}});
    }

    const std::optional<MonthlyBudget> &budget = month.budget;
    // The budget's currency wins, then that of the first transaction; with neither, the field
    // stays empty.
    Value currency;
    if (budget && !budget->currencyCode.isEmpty())
        currency = budget->currencyCode;
    else if (!month.transactions.isEmpty() && !month.transactions.first().currencyCode.isEmpty())
        currency = month.transactions.first().currencyCode;
    // Without a budget the amount, the remainder and the rate are all empty, while the totals are
    // still given. With a budget of 1,000 and expenses of 1,200 the rate stops at 1.0, so
    // overspending cannot be read from it.
    return ValueMap{{u"budget"_s, budget ? Value(budget->amount) : Value()},
                    {u"expense"_s, expense},
                    {u"income"_s, income},
                    {u"todayExpense"_s, todayExpense},
                    {u"remaining"_s, budget ? Value(MoneyMath::subtract(budget->amount, expense)) : Value()},
                    {u"rate"_s, budget && budget->amount >= 1 ? clampedRate(expense, budget->amount) : Value()},
                    {u"categories"_s, categories},
                    {u"currencyCode"_s, currency}};
}

ValueMap homeWidgetBooksSection(const QList<Book> &books)
{
    const Book *current = nullptr;
    qint64 active = 0;
    for (const Book &book : books) {
        if (book.status != BookStatus::reading && book.status != BookStatus::paused)
            continue;
        ++active;
        // Only later activity takes the place, so of books with equal times the first in the list
        // stays. The pointer refers into the caller's list, which is not changed here.
        if (!current || book.activityAt().isAfter(current->activityAt()))
            current = &book;
    }
    Value item;
    if (current) {
        // At most two authors are named; a book with one or none gives a shorter or empty text.
        item = ValueMap{{u"id"_s, current->id},
                        {u"title"_s, current->title},
                        {u"authors"_s, current->authors.mid(0, 2).join(u"، "_s)},
                        {u"currentPage"_s, qint64(current->currentPage)},
                        {u"totalPages"_s, current->totalPages ? Value(qint64(*current->totalPages)) : Value()},
                        {u"progress"_s, std::clamp(current->progress(), 0.0, 1.0)}};
    }
    return ValueMap{{u"activeCount"_s, active}, {u"current"_s, item}};
}

ValueMap homeWidgetEducationSection(const EducationSetup &setup, const DateTime &now, const DayBoundary &today)
{
    qint64 studiedSeconds = 0;
    for (const EducationStudySession &session : setup.studySessions) {
        const DateTime start = session.startedAt.isUtc() ? session.startedAt.toLocal() : session.startedAt;
        // A session belongs to the day it started on, with its full length: one begun at 23:50
        // yesterday adds nothing to today, even if it ran past midnight.
        if (!start.isBefore(today.start()) && start.isBefore(today.endExclusive()))
            studiedSeconds += session.actualSeconds;
    }

    // Points at the agenda item in the setup and keeps the written time, so that sorting does not
    // format it again at each comparison.
    struct Upcoming {
        const EducationAgendaItem *item;
        DateTime at;
        QString atText;
    };
    // Fixed at 336 hours from now and not at a day's end; an occurrence exactly on the horizon is
    // still taken.
    const DateTime horizon = now + std::chrono::hours(14 * 24);
    QList<Upcoming> upcoming;
    for (const EducationAgendaItem &item : setup.agendaItems) {
        // An item enters once, with its next occurrence only, however often it repeats; one
        // without a further occurrence is dropped.
        const std::optional<DateTime> at = item.nextOccurrenceFrom(now);
        if (at && !at->isAfter(horizon))
            upcoming.append(Upcoming{&item, *at, at->toIso8601String()});
    }
    // By the written time, as the document shows it.
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const Upcoming &a, const Upcoming &b) { return a.atText < b.atText; });
    ValueList agenda;
    for (qsizetype i = 0; i < upcoming.size() && i < kAgendaLimit; ++i) {
        const Upcoming &each = upcoming.at(i);
        agenda.append(ValueMap{{u"id"_s, each.item->id},
                               {u"title"_s, each.item->title},
                               {u"kind"_s, enumName(each.item->kind)},
                               {u"at"_s, each.at}});
    }
    // Seconds are added up before the division, so parts of minutes are not lost per session: 90
    // and 45 seconds make 135, which is 2 minutes, where rounding each down would give 1. "next"
    // repeats the first agenda entry.
    return ValueMap{{u"onboarded"_s, setup.profile.has_value()},
                    {u"courseCount"_s, qint64(setup.courses.size())},
                    {u"studyMinutes"_s, studiedSeconds / 60},
                    {u"next"_s, agenda.isEmpty() ? Value() : agenda.first()},
                    {u"agenda"_s, agenda}};
}

} // namespace vevuvi
