// The books section: the books in hand and the one read last.
// The education section: today's study time and the agenda of the next two weeks.
// The budget section: what counts as spending, today's expenses by the local day, and the
// categories spent most on with their limits.
#include "features/home_widgets/snapshot/home_widget_books_budget_sections.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 2025-03-30 in Berlin has 23 hours.
const DayBoundary kBudgetShortDay = DayBoundary::forDate(DateTime::local(2025, 3, 30));

// The id is made from the amount alone, so equal amounts share an id, as in the overflow case. The
// totals have to add up rows and not distinct ids.
BudgetTransaction budgetMove(BudgetTransactionType type, qint64 amount, DateTime at,
                             std::optional<QString> categoryId = {}, QString currency = u"USD"_s)
{
    BudgetTransaction transaction;
    transaction.id = u"t"_s + QString::number(amount);
    transaction.type = type;
    transaction.amount = amount;
    transaction.categoryId = std::move(categoryId);
    transaction.occurredAt = at;
    transaction.currencyCode = std::move(currency);
    return transaction;
}

// The budget is in IRR while the transactions default to USD, so the currency in the section shows
// which of the two it was taken from.
MonthlyBudget budgetOf(qint64 amount)
{
    MonthlyBudget budget;
    budget.amount = amount;
    budget.currencyCode = u"IRR"_s;
    return budget;
}

TEST(HomeWidgetBudgetSectionTest, TotalsCountExpensesAndIncomes_TransfersNeither_TodayByTheLocalDay)
{
    // These two midnights are only 23 hours apart. A day reckoned as 24 hours from its start would
    // wrongly take in an expense made at tomorrow's midnight.
    const DateTime midnight = DateTime::local(2025, 3, 30);
    const DateTime tomorrow = DateTime::local(2025, 3, 31);
    struct Case {
        const char *name;
        std::optional<MonthlyBudget> budget;
        QList<BudgetTransaction> transactions;
        qint64 expense, income, todayExpense;
        // These are Values because each can be null: remaining without a budget, rate without a
        // budget above zero, and currency when there is neither a budget nor a transaction.
        Value remaining, rate, currency;
    };
    // Remaining is the budget minus expenses, and income does not raise it: 400 - 300 = 100, with
    // a rate of 300 / 400 = 0.75. Overspending makes remaining negative, 100 - 250 = -150, but the
    // rate stops at 1.0 instead of reaching 2.5. With a budget of 0 there is nothing to divide by,
    // so the rate is null. In the last case 9e18 + 9e18 exceeds the largest qint64, about 9.22e18,
    // so each sum stays at that maximum, and -9e18 minus that maximum stays at the minimum.
    const Case cases[] = {
        {"a transfer only",
         budgetOf(1000),
         {budgetMove(BudgetTransactionType::transfer, 500, midnight)},
         0,
         0,
         0,
         qint64(1000),
         0.0,
         u"IRR"_s},
        {"at today's midnight and tomorrow's",
         budgetOf(400),
         {budgetMove(BudgetTransactionType::expense, 100, midnight),
          budgetMove(BudgetTransactionType::expense, 200, tomorrow),
          budgetMove(BudgetTransactionType::income, 700, midnight)},
         300,
         700,
         100,
         qint64(100),
         0.75,
         u"IRR"_s},
        {"overspent",
         budgetOf(100),
         {budgetMove(BudgetTransactionType::expense, 250, midnight)},
         250,
         0,
         250,
         qint64(-150),
         1.0,
         u"IRR"_s},
        {"a budget of 0",
         budgetOf(0),
         {budgetMove(BudgetTransactionType::expense, 250, tomorrow)},
         250,
         0,
         0,
         qint64(-250),
         Value(),
         u"IRR"_s},
        {"no budget",
         std::nullopt,
         {budgetMove(BudgetTransactionType::expense, 80, midnight, {}, u"EUR"_s)},
         80,
         0,
         80,
         Value(),
         Value(),
         u"EUR"_s},
        {"nothing", std::nullopt, {}, 0, 0, 0, Value(), Value(), Value()},
        {"sums past the 64-bit range stop at its ends",
         budgetOf(-9'000'000'000'000'000'000),
         {budgetMove(BudgetTransactionType::expense, 9'000'000'000'000'000'000, midnight),
          budgetMove(BudgetTransactionType::expense, 9'000'000'000'000'000'000, midnight),
          budgetMove(BudgetTransactionType::income, 9'000'000'000'000'000'000, midnight),
          budgetMove(BudgetTransactionType::income, 9'000'000'000'000'000'000, midnight)},
         std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::min(),
         Value(),
         u"IRR"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetBudgetSection({c.budget, c.transactions, {}, {}}, kBudgetShortDay);
        // Comparing the keys as a list fixes their order as well. They are the same in every case,
        // so a reader finds each key even when its value is null.
        EXPECT_EQ(section.keys(), (ValueList{u"budget"_s, u"expense"_s, u"income"_s, u"todayExpense"_s, u"remaining"_s,
                                             u"rate"_s, u"categories"_s, u"currencyCode"_s}));
        EXPECT_EQ(section.value(u"expense"_s), Value(c.expense));
        EXPECT_EQ(section.value(u"income"_s), Value(c.income));
        EXPECT_EQ(section.value(u"todayExpense"_s), Value(c.todayExpense));
        EXPECT_EQ(section.value(u"remaining"_s), c.remaining);
        EXPECT_EQ(section.value(u"rate"_s), c.rate);
        EXPECT_EQ(section.value(u"currencyCode"_s), c.currency);
    }
}

TEST(HomeWidgetBudgetSectionTest, CategoriesAreTheThreeSpentMost_WithTheirNamesAndLimits)
{
    const DateTime at = DateTime::local(2025, 3, 20);
    HomeWidgetBudgetMonth month;
    // Food is split over two rows that add up to 55, just above the 50 of gone. Without summing by
    // category, gone would come second. The 5000 under fun is income and must not lift fun into
    // the list, where its spending of 5 ranks fourth.
    month.transactions = {
        budgetMove(BudgetTransactionType::expense, 10, at, u"food"_s),
        budgetMove(BudgetTransactionType::expense, 300, at, u"rent"_s),
        budgetMove(BudgetTransactionType::expense, 50, at, u"gone"_s),
        budgetMove(BudgetTransactionType::expense, 45, at, u"food"_s),
        budgetMove(BudgetTransactionType::expense, 5, at, u"fun"_s),
        budgetMove(BudgetTransactionType::expense, 999, at, u""_s),
        budgetMove(BudgetTransactionType::income, 5000, at, u"fun"_s),
    };
    month.categories = {BudgetCategory{u"food"_s, u"خوراک"_s}, BudgetCategory{u"rent"_s, u"اجاره"_s}};
    month.categories << BudgetCategory{u"gone"_s, u"بایگانی"_s};
    // An archived category keeps its place and its id in the list, but its own name is replaced by
    // the general one, "سایر".
    month.categories.last().isArchived = true;
    // Food has two limits, and the later one in the list, 110, is used. The limit of 0 for gone
    // tests a limit that exists but can't be divided by.
    month.limits = {CategoryBudgetLimit{u"l1"_s, at, u"food"_s, 20}, CategoryBudgetLimit{u"l2"_s, at, u"food"_s, 110},
                    CategoryBudgetLimit{u"l3"_s, at, u"gone"_s, 0}};

    const ValueMap section = homeWidgetBudgetSection(month, kBudgetShortDay);
    // 10 + 300 + 50 + 45 + 5 + 999 = 1409. The 999 with an empty category id counts as spending,
    // yet it does not appear among the categories, where it would have come first.
    EXPECT_EQ(section.value(u"expense"_s), Value(qint64(1409)));
    const ValueList categories = section.value(u"categories"_s).toList();
    ASSERT_EQ(categories.size(), 3);
    // Rent has no limit, so both limit and rate are null. Here null means that no limit was set,
    // unlike the 0 shown for gone.
    EXPECT_EQ(categories.at(0), Value(ValueMap{{u"id"_s, u"rent"_s},
                                               {u"name"_s, u"اجاره"_s},
                                               {u"spent"_s, qint64(300)},
                                               {u"limit"_s, Value()},
                                               {u"rate"_s, Value()}}));
    // 55 spent of 110 gives the rate 0.5.
    EXPECT_EQ(categories.at(1), Value(ValueMap{{u"id"_s, u"food"_s},
                                               {u"name"_s, u"خوراک"_s},
                                               {u"spent"_s, qint64(55)},
                                               {u"limit"_s, qint64(110)},
                                               {u"rate"_s, 0.5}}));
    // The limit is passed on as 0, and only the rate is null, because 50 / 0 has no value.
    EXPECT_EQ(categories.at(2), Value(ValueMap{{u"id"_s, u"gone"_s},
                                               {u"name"_s, u"سایر"_s},
                                               {u"spent"_s, qint64(50)},
                                               {u"limit"_s, qint64(0)},
                                               {u"rate"_s, Value()}}));
}

// The days are all in March 2025. Three authors and page 50 of 200 are fixed here for the check of
// the full map below.
Book shelfBook(const QString &id, BookStatus status, int addedDay, std::optional<int> updatedDay = {},
               std::optional<int> readDay = {})
{
    Book book;
    book.id = id;
    book.title = u"کتاب "_s + id;
    book.authors = {u"الف"_s, u"ب"_s, u"پ"_s};
    book.status = status;
    book.totalPages = 200;
    book.currentPage = 50;
    book.addedAt = DateTime::utc(2025, 3, addedDay);
    // Both dates stay unset unless a day is given, so a case can choose which of the three dates
    // decides a book's place.
    if (updatedDay)
        book.updatedAt = DateTime::utc(2025, 3, *updatedDay);
    if (readDay)
        book.lastReadAt = DateTime::utc(2025, 3, *readDay);
    return book;
}

TEST(HomeWidgetBooksSectionTest, CurrentIsTheBookInHandReadLast_ByLastReadElseUpdateElseAdded)
{
    struct Case {
        const char *name;
        QList<Book> books;
        qint64 activeCount;
        QString current;
    };
    // The first book ranks by its last reading on day 10, ahead of the other's update on day 9; by
    // its own update on day 2 it would lose. In the second case an update on day 9 beats an
    // addition on day 8. Reading and paused books are in hand. Completed, wished-for and abandoned
    // ones are left out even with dates on days 20 to 22, so the book added on day 1 is current.
    const Case cases[] = {
        {"last read beats a later update",
         {shelfBook(u"read"_s, BookStatus::reading, 1, 2, 10), shelfBook(u"updated"_s, BookStatus::paused, 1, 9)},
         2,
         u"read"_s},
        {"update beats a later addition",
         {shelfBook(u"added"_s, BookStatus::reading, 8), shelfBook(u"updated"_s, BookStatus::paused, 1, 9)},
         2,
         u"updated"_s},
        {"finished and wished-for books are not in hand",
         {shelfBook(u"done"_s, BookStatus::completed, 1, 2, 20), shelfBook(u"wish"_s, BookStatus::wantToRead, 21),
          shelfBook(u"dropped"_s, BookStatus::abandoned, 22), shelfBook(u"open"_s, BookStatus::reading, 1)},
         1,
         u"open"_s},
        {"none in hand", {shelfBook(u"done"_s, BookStatus::completed, 1)}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetBooksSection(c.books);
        EXPECT_EQ(section.value(u"activeCount"_s), Value(c.activeCount));
        const Value current = section.value(u"current"_s);
        EXPECT_EQ(current.isNull() ? QString() : *current.get(u"id"_s).asString(), c.current);
    }

    // Just the first two of the three authors are joined, with the Persian comma. Progress is 50 /
    // 200 = 0.25. With neither a reading nor an update date, the book is still chosen by the day
    // it was added.
    const Value current = homeWidgetBooksSection({shelfBook(u"b"_s, BookStatus::reading, 1)}).value(u"current"_s);
    EXPECT_EQ(current, Value(ValueMap{{u"id"_s, u"b"_s},
                                      {u"title"_s, u"کتاب b"_s},
                                      {u"authors"_s, u"الف، ب"_s},
                                      {u"currentPage"_s, qint64(50)},
                                      {u"totalPages"_s, qint64(200)},
                                      {u"progress"_s, 0.25}}));
}

EducationAgendaItem studyItem(const QString &id, EducationAgendaKind kind, DateTime at,
                              std::optional<DateTime> completedAt = {})
{
    EducationAgendaItem item;
    item.id = id;
    item.courseId = u"c1"_s;
    item.kind = kind;
    item.title = u"مورد "_s + id;
    item.scheduledAt = at;
    item.completedAt = completedAt;
    return item;
}

// The end follows from the start and the length, so actualSeconds and the span of the session
// agree. The id is the start time, so sessions in one setup need different starts.
EducationStudySession studySession(DateTime start, qint64 seconds)
{
    EducationStudySession session;
    session.id = start.toIso8601String();
    session.courseId = u"c1"_s;
    session.startedAt = start;
    session.endedAt = start + std::chrono::seconds(seconds);
    session.actualSeconds = seconds;
    return session;
}

TEST(HomeWidgetEducationSectionTest, AgendaHoldsTheNextTwoWeeks_AnOverdueOpenAssignmentFirst_StudyTimeOfToday)
{
    // 2025-03-30 in Berlin has 23 hours.
    const DateTime now = DateTime::local(2025, 3, 30, 10);
    const DayBoundary today = DayBoundary::forDate(now);
    // Day numbers below 20 mean April and the others March, so day(2) is 2 April and day(28) is 28
    // March. The hour is 9 unless given.
    const auto day = [](int d, int hour = 9) { return DateTime::local(2025, d < 20 ? 4 : 3, d, hour); };
    EducationSetup setup;
    // Having a profile is what makes the section report onboarded as true; the empty setup at the
    // end has none and reports false.
    setup.profile = EducationProfile{u"p"_s};
    setup.courses.resize(2);
    // The items are out of time order, so the section has to sort them. Two weeks from 30 March
    // 10:00 end on 13 April 10:00, and an item at exactly that moment still belongs; the one on 14
    // April does not. An item whose time has passed stays only as an assignment that is still
    // open: overdue is kept, while done is completed and pastExam is an exam.
    setup.agendaItems = {
        studyItem(u"exam3"_s, EducationAgendaKind::exam, day(2)),
        studyItem(u"overdue"_s, EducationAgendaKind::assignment, day(28)),
        studyItem(u"done"_s, EducationAgendaKind::assignment, day(29), DateTime::local(2025, 3, 29, 12)),
        studyItem(u"pastExam"_s, EducationAgendaKind::exam, day(29)),
        studyItem(u"inFifteenDays"_s, EducationAgendaKind::exam, day(14)),
        studyItem(u"atTheHorizon"_s, EducationAgendaKind::exam, day(13, 10)),
        studyItem(u"soon"_s, EducationAgendaKind::classSession, day(30, 14)),
    };
    // A session belongs to the day on which it starts. The one at 23:59 the evening before runs
    // mostly into today and is still left out, as is the one that starts at the next midnight.
    setup.studySessions = {studySession(DateTime::local(2025, 3, 30, 0), 1500),
                           studySession(DateTime::utc(2025, 3, 30, 21, 30), 119), // 23:30 local
                           studySession(DateTime::local(2025, 3, 31), 3600),
                           studySession(DateTime::local(2025, 3, 29, 23, 59), 3600)};

    const ValueMap section = homeWidgetEducationSection(setup, now, today);
    EXPECT_EQ(section.keys(), (ValueList{u"onboarded"_s, u"courseCount"_s, u"studyMinutes"_s, u"next"_s, u"agenda"_s}));
    EXPECT_EQ(section.value(u"onboarded"_s), Value(true));
    EXPECT_EQ(section.value(u"courseCount"_s), Value(qint64(2)));
    // 1500 + 119 = 1619 seconds, which is 26 full minutes; the remaining 59 seconds are dropped,
    // not rounded up.
    EXPECT_EQ(section.value(u"studyMinutes"_s), Value(qint64(26)));
    QStringList agenda;
    for (const Value &item : section.value(u"agenda"_s).toList())
        agenda << *item.get(u"id"_s).asString();
    // The order is by time alone. The overdue assignment comes first because its date is the
    // earliest.
    EXPECT_EQ(agenda, (QStringList{u"overdue"_s, u"soon"_s, u"exam3"_s, u"atTheHorizon"_s}));
    // Next is the first item of the agenda, so an overdue assignment takes precedence over the
    // class later today.
    EXPECT_EQ(section.value(u"next"_s), Value(ValueMap{{u"id"_s, u"overdue"_s},
                                                       {u"title"_s, u"مورد overdue"_s},
                                                       {u"kind"_s, u"assignment"_s},
                                                       {u"at"_s, day(28)}}));

    const ValueMap empty = homeWidgetEducationSection(EducationSetup{}, now, today);
    EXPECT_EQ(empty.value(u"onboarded"_s), Value(false));
    EXPECT_TRUE(empty.value(u"next"_s).isNull());
}

} // namespace
} // namespace vevuvi
