// What the budget pages derive from a month: the pulse, due lines, orders, amounts as typed,
// generated titles and the lists of choices.
#include "features/budget/ui/pages/budget_page_logic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace budget_pages;

// 10 Farvardin 1404 at noon; Farvardin has 31 days.
const DateTime now = DateTime::local(2025, 3, 30, 12, 0);
// 1 Farvardin 1404, the first day of the month that holds `now`: 30 March is nine days later,
// hence the 10th.
const DateTime farvardin = DateTime::local(2025, 3, 21);

// Builds only the figures the pulse reads. The pace is the spending minus the share of the budget
// due by now: 3,000,000 over 30 days gives 1,000,000 on day 10, so 1,060,000 spent is 60,000
// ahead, or 0.02 of the budget. The default of 30 days keeps these numbers round, though Farvardin
// has 31. Without a budget both the remainder and the pace stay 0.
BudgetSummary summaryOf(DateTime month, qint64 budget, qint64 spent, int elapsed, int days = 30)
{
    BudgetSummary summary;
    summary.month = month;
    summary.budgetAmount = budget;
    summary.spentAmount = spent;
    summary.remainingAmount = budget > 0 ? budget - spent : 0;
    summary.elapsedDays = elapsed;
    summary.paceDelta = budget > 0 ? double(spent) - double(budget) * elapsed / days : 0;
    return summary;
}

// Rows can overlap, so their order matters: a missing budget is reported before any pace, and
// whether the month is past or still to come is settled before its spending is rated.
TEST(BudgetPulseTest, TheFirstMatchingRowDecides)
{
    struct Case {
        const char *name;
        BudgetSummary summary;
        QString title;
        PulseMood mood;
    };
    const DateTime esfand = MonthlyBudget::addMonths(farvardin, -1);
    const DateTime ordibehesht = MonthlyBudget::addMonths(farvardin, 1);
    // The pace rows divide the delta by the budget: 200,000 / 3,000,000 is about 0.067 and 400,000
    // / 3,000,000 about 0.133, while exactly 0.02 still reads as balanced. The last row has spent
    // more than its whole budget, yet gets the pace title and not the closed-over one, because its
    // month is still running.
    const QList<Case> cases = {
        {"no budget", summaryOf(farvardin, 0, 500'000, 10), u"بودجه ماه را مشخص کن"_s, PulseMood::neutral},
        {"a month not begun", summaryOf(ordibehesht, 3'000'000, 0, 0), u"ماه هنوز شروع نشده"_s, PulseMood::calm},
        {"a past month over", summaryOf(esfand, 1'000'000, 1'200'000, 29, 29), u"بالاتر از سقف بسته شد"_s,
         PulseMood::attention},
        {"a past month within", summaryOf(esfand, 1'000'000, 900'000, 29, 29), u"ماه بسته شده"_s, PulseMood::calm},
        {"pace 0.02 exactly", summaryOf(farvardin, 3'000'000, 1'060'000, 10), u"متعادل"_s, PulseMood::calm},
        {"pace about 0.067", summaryOf(farvardin, 3'000'000, 1'200'000, 10), u"کمی جلوتر از برنامه"_s,
         PulseMood::attention},
        {"pace about 0.133", summaryOf(farvardin, 3'000'000, 1'400'000, 10), u"نیاز به کمی توجه"_s,
         PulseMood::attention},
        {"over in the current month is a pace", summaryOf(farvardin, 1'000'000, 1'250'000, 10), u"نیاز به کمی توجه"_s,
         PulseMood::attention},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FinancialPulse pulse = pulseFor(c.summary, now);
        EXPECT_EQ(pulse.title, c.title);
        EXPECT_EQ(pulse.mood, c.mood);
        // The wording of the message is left free; it only has to be there.
        EXPECT_FALSE(pulse.message.isEmpty());
    }
}

// Whole dates are compared, not hours. With `now` at noon on 30 March, a due time of midnight that
// day is already twelve hours past but still reads as today and is not overdue.
TEST(BudgetDueTextTest, CalendarDaysFromToday)
{
    struct Case {
        DateTime due;
        QString text;
        bool overdue;
    };
    // Midnight on 29 March lies 36 hours back and counts as one day late.
    const QList<Case> cases = {
        {DateTime::local(2025, 3, 29), u"۱ روز عقب‌افتاده"_s, true},
        {DateTime::local(2025, 3, 20), u"۱۰ روز عقب‌افتاده"_s, true},
        {DateTime::local(2025, 3, 30), u"امروز"_s, false},
        // Late today and early tomorrow are one calendar day apart.
        {DateTime::local(2025, 3, 31, 0, 5), u"فردا"_s, false},
        {DateTime::local(2025, 4, 9), u"۱۰ روز دیگر"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(dueTextFor(c.due, now), (DueText{c.text, c.overdue}));
    }
}

TEST(BudgetAmountTextTest, TheMonthsBudgetTakesOnlyAWholeAmountOfAtLeastOne)
{
    struct Case {
        QString text;
        std::optional<qint64> amount;
    };
    // Persian, Arabic-Indic and ASCII digits are read alike, with either kind of grouping mark.
    // Zero, a minus sign in both its forms, a decimal part in both its forms and stray letters
    // give no amount. The last text has twenty digits, more than 64 bits hold, and must come back
    // as none rather than as a wrapped number.
    const QList<Case> cases = {
        {u"۱۲٬۵۰۰٬۰۰۰"_s, 12'500'000}, {u"12,500,000"_s, 12'500'000}, {u"٥٠٠٠"_s, 5'000},
        {u"5000000"_s, 5'000'000},     {u"0"_s, std::nullopt},        {u"-5"_s, std::nullopt},
        {u"\u22125"_s, std::nullopt},  {u"12.5"_s, std::nullopt},     {u"۱۲٫۵"_s, std::nullopt},
        {u""_s, std::nullopt},         {u"12a"_s, std::nullopt},      {u"99999999999999999999"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Both parsers are held to one table, so a change to the accepted forms has to be made in
        // both.
        EXPECT_EQ(parseMonthlyBudgetAmount(c.text), c.amount);
        EXPECT_EQ(parseTransactionAmount(c.text), c.amount);
    }
}

BudgetCategory category(QString id, QString name, BudgetCategoryKind kind, int order, bool archived = false)
{
    return BudgetCategory{.id = id, .name = name, .kind = kind, .sortOrder = order, .isArchived = archived};
}

// The category's name wins when it can be found, even if the category is archived, so old entries
// keep their title. A transfer ignores its category. An unknown id and no id at all both fall back
// to the title of the type.
TEST(BudgetGeneratedTitleTest, ByTypeAndCategory)
{
    const QList<BudgetCategory> categories{category(u"food"_s, u"خوراک"_s, BudgetCategoryKind::expense, 10),
                                           category(u"old"_s, u"قدیمی"_s, BudgetCategoryKind::expense, 20, true)};
    struct Case {
        BudgetTransactionType type;
        std::optional<QString> categoryId;
        QString title;
    };
    const QList<Case> cases = {
        {BudgetTransactionType::expense, u"food"_s, u"خوراک"_s},
        {BudgetTransactionType::expense, u"old"_s, u"قدیمی"_s},
        {BudgetTransactionType::transfer, u"food"_s, u"انتقال بین حساب‌ها"_s},
        {BudgetTransactionType::income, u"missing"_s, u"درآمد"_s},
        {BudgetTransactionType::expense, std::nullopt, u"هزینه"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(generatedTitle(c.type, c.categoryId, categories), c.title);
}

// The id doubles as the title and the amount is a token 1; a test that needs other figures sets
// them on the result.
BudgetTransaction transaction(QString id, BudgetTransactionType type, DateTime at)
{
    return BudgetTransaction{.id = id, .type = type, .title = id, .amount = 1, .occurredAt = at};
}

TEST(BudgetTransactionOrderTest, LatestFirstByTimeOfDayAndFilteredByType)
{
    // Deliberately out of order. The two entries at 20:00 must keep the order they have here, so
    // the sort has to be stable, and 23:00 on the 22nd must come after all of the 25th, so the
    // date outranks the hour.
    const QList<BudgetTransaction> month{
        transaction(u"morning"_s, BudgetTransactionType::expense, DateTime::local(2025, 3, 25, 8, 0)),
        transaction(u"income"_s, BudgetTransactionType::income, DateTime::local(2025, 3, 25, 9, 0)),
        transaction(u"evening"_s, BudgetTransactionType::expense, DateTime::local(2025, 3, 25, 20, 0)),
        transaction(u"same-evening"_s, BudgetTransactionType::expense, DateTime::local(2025, 3, 25, 20, 0)),
        transaction(u"earlier-day"_s, BudgetTransactionType::transfer, DateTime::local(2025, 3, 22, 23, 0)),
    };
    // Reduces a list to its ids, so that a failure prints the two orders side by side.
    const auto ids = [](const QList<BudgetTransaction> &list) {
        QStringList out;
        for (const BudgetTransaction &t : list)
            out << t.id;
        return out;
    };
    EXPECT_EQ(ids(filteredTransactions(month, std::nullopt)),
              (QStringList{u"evening"_s, u"same-evening"_s, u"income"_s, u"morning"_s, u"earlier-day"_s}));
    EXPECT_EQ(ids(filteredTransactions(month, BudgetTransactionType::expense)),
              (QStringList{u"evening"_s, u"same-evening"_s, u"morning"_s}));
    // The one entry left by mid(0, 1) is an expense, so filtering for income has to give an empty
    // list.
    EXPECT_TRUE(filteredTransactions(month.mid(0, 1), BudgetTransactionType::income).isEmpty());
}

TEST(BudgetTransactionOrderTest, TheRecentCardShowsSixOrEightInAWideWindow)
{
    // Ids 0 to 9 fall on 21 to 30 March, oldest first. The newest is therefore "9", which must
    // lead the card although it was added last; taking the first six before sorting would lose it.
    QList<BudgetTransaction> ten;
    for (int i = 0; i < 10; ++i)
        ten << transaction(QString::number(i), BudgetTransactionType::expense, DateTime::local(2025, 3, 21 + i));
    EXPECT_EQ(recentTransactions(ten, false).size(), 6);
    EXPECT_EQ(recentTransactions(ten, true).size(), 8);
    EXPECT_EQ(recentTransactions(ten, false).first().id, u"9"_s);
}

TEST(BudgetChoicesTest, CategoriesOfTheKindByOrderAndArchivedOnlyWhenChosen)
{
    // "old" has the lowest order, 5, so it leads the list once it is the chosen category and is
    // absent otherwise. That lets an entry in an archived category be edited without losing its
    // choice. A transfer is offered the expense categories.
    const QList<BudgetCategory> categories{
        category(u"shop"_s, u"خرید"_s, BudgetCategoryKind::expense, 30),
        category(u"food"_s, u"خوراک"_s, BudgetCategoryKind::expense, 10),
        category(u"old"_s, u"قدیمی"_s, BudgetCategoryKind::expense, 5, true),
        category(u"salary"_s, u"حقوق"_s, BudgetCategoryKind::income, 110),
    };
    const auto ids = [](const QList<BudgetCategory> &list) {
        QStringList out;
        for (const BudgetCategory &c : list)
            out << c.id;
        return out;
    };
    EXPECT_EQ(ids(availableCategories(categories, BudgetTransactionType::expense, std::nullopt)),
              (QStringList{u"food"_s, u"shop"_s}));
    EXPECT_EQ(ids(availableCategories(categories, BudgetTransactionType::transfer, std::nullopt)),
              (QStringList{u"food"_s, u"shop"_s}));
    EXPECT_EQ(ids(availableCategories(categories, BudgetTransactionType::expense, u"old"_s)),
              (QStringList{u"old"_s, u"food"_s, u"shop"_s}));
    EXPECT_EQ(ids(availableCategories(categories, BudgetTransactionType::income, std::nullopt)),
              (QStringList{u"salary"_s}));

    // Only "a" is active. An archived account is added when it is one of the two chosen: choosing
    // "b" gives a and b. Choosing "a" and "c" also gives two, since "a" must not be listed twice.
    const QList<BudgetAccount> accounts{BudgetAccount{.id = u"a"_s}, BudgetAccount{.id = u"b"_s, .isArchived = true},
                                        BudgetAccount{.id = u"c"_s, .isArchived = true}};
    EXPECT_EQ(selectableAccounts(accounts, std::nullopt, std::nullopt).size(), 1);
    EXPECT_EQ(selectableAccounts(accounts, u"b"_s, std::nullopt).size(), 2);
    EXPECT_EQ(selectableAccounts(accounts, u"a"_s, u"c"_s).size(), 2);
}

TEST(BudgetHomeListsTest, ThreeActivePaymentsAndCategoriesWithSpendingOrTheFirstFive)
{
    QList<BudgetCommitment> payments;
    // Payment 1 is inactive, so the three shown are 0, 2 and 3. Cutting to three before dropping
    // inactive ones would leave only two.
    for (int i = 0; i < 8; ++i)
        payments << BudgetCommitment{.id = QString::number(i), .isActive = i != 1};
    const QList<BudgetCommitment> upcoming = upcomingCommitments(payments);
    ASSERT_EQ(upcoming.size(), 3);
    EXPECT_EQ(upcoming[0].id, u"0"_s);
    EXPECT_EQ(upcoming[1].id, u"2"_s);

    BudgetOverview overview;
    // Sort orders run against the ids: "0" gets 70 and "6" gets 10, so the first stat must be "6"
    // if the list is sorted and not just copied. With no spending and no limits, five of the seven
    // are shown.
    for (int i = 0; i < 7; ++i)
        overview.categories << category(QString::number(i), u"c"_s, BudgetCategoryKind::expense, 70 - i * 10);
    overview.categories << category(u"in"_s, u"i"_s, BudgetCategoryKind::income, 0);
    EXPECT_EQ(shownCategoryStats(expenseCategoryStats(overview)).size(), 5);
    EXPECT_EQ(expenseCategoryStats(overview).first().category.id, u"6"_s);

    // The category totals add amounts whatever their currency, while the summary's spent amount is
    // set apart below. The share is therefore 300 / 100 = 3.0 and must not be capped.
    BudgetTransaction spent = transaction(u"t"_s, BudgetTransactionType::expense, now);
    spent.amount = 300;
    spent.categoryId = u"2"_s;
    spent.currencyCode = u"USD"_s;
    overview.monthTransactions << spent;
    // Another currency raises the category, and its share may pass 1.
    overview.summary.spentAmount = 100;
    // A limit alone is enough for a category to be shown, with nothing spent in it. "4" has sort
    // order 30 and "2" has 50, so the one with the limit comes first.
    overview.categoryStatuses << CategoryBudgetStatus{.categoryId = u"4"_s, .limitAmount = 50};
    const QList<CategoryStat> shown = shownCategoryStats(expenseCategoryStats(overview));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].category.id, u"4"_s);
    EXPECT_EQ(shown[0].limit, 50);
    EXPECT_EQ(shown[1].spent, 300);
    EXPECT_DOUBLE_EQ(shown[1].share, 3.0);
}

} // namespace
} // namespace vevuvi
