// The budget store over a temporary encrypted store: month membership, damaged records,
// legacy keys of monthly budgets and limits, one record per month, the defaults, list orders
// and the merged change watch.
#include "features/budget/data/repositories/budget_repository_impl.h"

#include "core/errors/app_exception.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/models/budget_record_models.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_defaults.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Local = VorrelBudgetLocalDataSource;

// One fixed creation time for the records built below, so that differences between them come from
// the fields a test sets.
const DateTime created = DateTime::local(2025, 3, 1, 9, 0);

// The id doubles as the title, and createdAt equals occurredAt. Calling this again with a known id
// and another time gives an edit of that transaction, which the index test uses to move records
// between months.
BudgetTransaction transaction(const QString &id, const DateTime &at)
{
    return BudgetTransaction{.id = id,
                             .title = id,
                             .amount = 100,
                             .accountId = BudgetDefaults::mainAccountId,
                             .categoryId = u"budget_category_expense_food"_s,
                             .occurredAt = at,
                             .createdAt = at};
}

// The month may be given as a day inside it, since it is normalised here. Two budgets of one month
// share createdAt, which leaves updatedAt to decide which is newer.
MonthlyBudget budget(const QString &id, const DateTime &month, qint64 amount, std::optional<DateTime> updated = {})
{
    return MonthlyBudget{.id = id,
                         .month = MonthlyBudget::normalizeMonth(month),
                         .amount = amount,
                         .createdAt = created,
                         .updatedAt = updated};
}

// The id is free of the month and category, so a limit can be saved under an id that differs from
// its storage key.
CategoryBudgetLimit limit(const QString &id, const DateTime &month, const QString &category, qint64 amount,
                          std::optional<DateTime> updated = {})
{
    return CategoryBudgetLimit{.id = id,
                               .month = MonthlyBudget::normalizeMonth(month),
                               .categoryId = category,
                               .amount = amount,
                               .createdAt = created,
                               .updatedAt = updated};
}

// Keeps the order of the records, so comparing ids checks sorting as well as membership.
template <typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids << record.id;
    return ids;
}

class BudgetRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    // The database must be initialised before open(), which builds the data source on top of it.
    void SetUp() override
    {
        initialize();
        open();
    }

    // Replaces the data source and the repository while keeping the database. Calling it again in
    // a test therefore drops what the two objects had kept and leaves the stored records as they
    // are.
    void open()
    {
        local = std::make_shared<Local>(database);
        repository = std::make_shared<BudgetRepositoryImpl>(local);
    }

    // Writes straight to the database, past the data source and the repository. This is how tests
    // plant damaged values, rows under older keys and changes that the repository did not make
    // itself.
    void store(const QString &box, const QString &key, const Value &value)
    {
        database->put(box, Value(key), value, true);
    }

    // The expected lists follow key order and not the order of writing: b1 is stored last in the
    // legacy test and still comes first.
    QStringList keys(const QString &box) const
    {
        QStringList list;
        for (const Value &key : database->keys(box))
            list << key.toString();
        return list;
    }

    // This is the same instance that the repository holds, so a test can call the data source
    // directly and see the state the repository works with.
    std::shared_ptr<Local> local;
    std::shared_ptr<BudgetRepositoryImpl> repository;
};

TEST_F(BudgetRepositoryImplTest, TransactionsBelongToTheJalaliMonthOfTheirLocalDay)
{
    // The two times are one minute apart across the Jalali new year: 20 March 2025 is 30 Esfand
    // 1403 and 21 March is 1 Farvardin 1404. The third transaction, on 20 April, falls on 31
    // Farvardin, the last day of that month.
    const DateTime lastOfEsfand = DateTime::local(2025, 3, 20, 23, 59);
    const DateTime firstOfFarvardin = DateTime::local(2025, 3, 21, 0, 0);
    wait(repository->saveTransaction(transaction(u"esfand"_s, lastOfEsfand)));
    wait(repository->saveTransaction(transaction(u"farvardin"_s, firstOfFarvardin)));
    wait(repository->saveTransaction(transaction(u"later"_s, DateTime::local(2025, 4, 20, 12))));
    // A damaged transaction of the same month is left out; the month still loads.
    store(Local::transactionsBox, u"broken"_s,
          Value(ValueMap({{u"id"_s, u"broken"_s}, {u"amount"_s, u"much"_s}, {u"occurredAt"_s, u"2025-03-25"_s}})));
    // This value is not even a map, a different kind of damage from the map with bad fields above
    // it.
    store(Local::transactionsBox, u"number"_s, Value(7));

    struct Case {
        DateTime month;
        QStringList ids;
    };
    // The month is asked for by a day inside it: 1 March lies in Esfand, 15 April in Farvardin and
    // 1 May in Ordibehesht, which has no records. Within a month the latest transaction comes
    // first.
    for (const Case &c : QList<Case>{{DateTime::local(2025, 3, 1), {u"esfand"_s}},
                                     {DateTime::local(2025, 4, 15), {u"later"_s, u"farvardin"_s}},
                                     {DateTime::local(2025, 5, 1), {}}})
        EXPECT_EQ(idsOf(wait(repository->getTransactionsForMonth(c.month))), c.ids) << c.month.toString().toStdString();
    EXPECT_EQ(idsOf(wait(repository->getTransactions())), (QStringList{u"later"_s, u"farvardin"_s, u"esfand"_s}));
    // Lists leave a damaged record out, but asking for it by id throws, so the caller can tell it
    // from an id that is not there, which gives an empty result.
    EXPECT_THROW(wait(repository->getTransactionById(u"broken"_s)), CacheException);
    EXPECT_FALSE(wait(repository->getTransactionById(u"missing"_s)));
}

TEST_F(BudgetRepositoryImplTest, LegacyMonthlyBudgetKeysMoveToTheRecordId)
{
    // 1 October 2024 is 10 Mehr 1403, hence the month key p-1403-07. The November and December
    // dates below fall in months 08 and 09 of the same year.
    const DateTime mehr = DateTime::local(2024, 10, 1);
    // A row kept under its month key whose id is another, and a second such row whose id
    // already holds a value.
    store(Local::monthlyBudgetsBox, u"p-1403-07"_s, Value(MonthlyBudgetModel::toMap(budget(u"a1"_s, mehr, 500))));
    store(Local::monthlyBudgetsBox, u"p-1403-08"_s,
          Value(MonthlyBudgetModel::toMap(budget(u"b1"_s, DateTime::local(2024, 11, 1), 700))));
    // Same id and month as the row under p-1403-08 but with 900 in place of 700, so the amount
    // shows later which of the two was kept.
    store(Local::monthlyBudgetsBox, u"b1"_s,
          Value(MonthlyBudgetModel::toMap(budget(u"b1"_s, DateTime::local(2024, 11, 1), 900))));

    EXPECT_EQ(wait(repository->getMonthlyBudget(mehr))->amount, 500);
    // The row under the month key is read as it is; the entries' read moves it.
    wait(repository->deleteMonthlyBudget(DateTime::local(2025, 1, 1)));
    // Neither the read nor the delete for a month without a budget has moved a row: the older keys
    // are still in place.
    EXPECT_EQ(keys(Local::monthlyBudgetsBox), (QStringList{u"b1"_s, u"p-1403-07"_s, u"p-1403-08"_s}));
    // While the row under the month key exists, it answers for its month, so 700 is returned
    // although the row under b1 says 900.
    EXPECT_EQ(wait(repository->getMonthlyBudget(DateTime::local(2024, 11, 15)))->amount, 700);
    wait(repository->saveMonthlyBudget(budget(u"p-1403-09"_s, DateTime::local(2024, 12, 1), 1)));
    // Afterwards the Mehr budget is found under its own id, a1, and the month key is gone.
    QList<VorrelBudgetLocalDataSource::Entry<MonthlyBudget>> entries = local->monthlyBudgetEntriesOf(u"p-1403-07"_s);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].first, u"a1"_s);
    entries = local->monthlyBudgetEntriesOf(u"p-1403-08"_s);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].first, u"b1"_s);
    // When the id already holds a row, that row stays and the one under the month key is dropped:
    // 900 survives and 700 does not.
    EXPECT_EQ(entries[0].second.amount, 900);
    // p-1403-09 keeps its key because the record's id is that same text.
    EXPECT_EQ(keys(Local::monthlyBudgetsBox), (QStringList{u"a1"_s, u"b1"_s, u"p-1403-09"_s}));
}

TEST_F(BudgetRepositoryImplTest, OneBudgetAndOneLimitPerCategoryAndMonth)
{
    const DateTime month = DateTime::local(2025, 3, 25);
    // Two budgets of Farvardin 1404 are planted directly, as saving through the repository would
    // leave one. The one updated on 27 March beats the one from 26 March.
    store(Local::monthlyBudgetsBox, u"old"_s,
          Value(MonthlyBudgetModel::toMap(budget(u"old"_s, month, 1, DateTime::local(2025, 3, 26)))));
    store(Local::monthlyBudgetsBox, u"new"_s,
          Value(MonthlyBudgetModel::toMap(budget(u"new"_s, month, 2, DateTime::local(2025, 3, 27)))));
    EXPECT_EQ(wait(repository->getMonthlyBudget(month))->id, u"new"_s);
    // Saving replaces whatever the month held: old and new both disappear, and the single key left
    // is p-1404-01.
    wait(repository->saveMonthlyBudget(budget(MonthlyBudget::keyFor(month), month, 3)));
    EXPECT_EQ(keys(Local::monthlyBudgetsBox), (QStringList{u"p-1404-01"_s}));
    // 1 May belongs to Ordibehesht, so deleting that month's budget must leave Farvardin's alone.
    wait(repository->deleteMonthlyBudget(DateTime::local(2025, 5, 1)));
    EXPECT_EQ(keys(Local::monthlyBudgetsBox), (QStringList{u"p-1404-01"_s}));

    const QString food = u"budget_category_expense_food"_s;
    const QString rent = u"budget_category_expense_housing"_s;
    // An earlier limit sits under a key built from month and category, with an unrelated id.
    // Saving l-food for the same month and category has to remove it, although the two share
    // neither key nor id.
    store(Local::categoryLimitsBox, CategoryBudgetLimit::storageKey(month, food),
          Value(CategoryBudgetLimitModel::toMap(limit(u"l-old"_s, month, food, 10))));
    wait(repository->saveCategoryBudgetLimit(limit(u"l-rent"_s, month, rent, 5)));
    wait(repository->saveCategoryBudgetLimit(limit(u"l-food"_s, month, food, 20, DateTime::local(2025, 3, 28))));
    // Same category, but 25 April is already in the next Jalali month, so this limit must live
    // beside l-food.
    wait(repository->saveCategoryBudgetLimit(limit(u"l-next"_s, DateTime::local(2025, 4, 25), food, 30)));
    const QList<CategoryBudgetLimit> limits = wait(repository->getCategoryBudgetLimitsForMonth(month));
    EXPECT_EQ(idsOf(limits), (QStringList{u"l-food"_s, u"l-rent"_s}));
    // The three are l-food, l-rent and l-next; a fourth key would mean that l-old had been left
    // behind.
    EXPECT_EQ(keys(Local::categoryLimitsBox).size(), 3);
    // Deletes by month and category together. The food limit of the following month survives, as
    // the full list below shows.
    wait(repository->deleteCategoryBudgetLimit(month, food));
    EXPECT_EQ(idsOf(wait(repository->getCategoryBudgetLimitsForMonth(month))), (QStringList{u"l-rent"_s}));
    EXPECT_EQ(idsOf(wait(repository->getCategoryBudgetLimits())), (QStringList{u"l-rent"_s, u"l-next"_s}));
}

TEST_F(BudgetRepositoryImplTest, DefaultsAreWrittenOnceAndNeverOverwritten)
{
    wait(repository->ensureDefaults(created));
    EXPECT_EQ(keys(Local::accountsBox), (QStringList{u"budget_account_main"_s}));
    EXPECT_EQ(keys(Local::categoriesBox).size(), 13);
    // The rename and the deletion test two different things: an existing default must keep the
    // user's changes, while a missing one is written again on the next call.
    BudgetCategory food = *wait(repository->getCategoryById(u"budget_category_expense_food"_s));
    food.name = u"Meals"_s;
    wait(repository->saveCategory(food));
    wait(repository->deleteCategory(u"budget_category_income_gift"_s));
    wait(repository->ensureDefaults(created));
    EXPECT_EQ(wait(repository->getCategoryById(u"budget_category_expense_food"_s))->name, u"Meals"_s);
    // A deleted default category comes back, because the check is whether the id is present and no
    // deletion is remembered.
    EXPECT_TRUE(wait(repository->getCategoryById(u"budget_category_income_gift"_s)));

    // Empties the categories and damages the main account, leaving defaults to write but an
    // account that cannot be read.
    database->clear(Local::categoriesBox);
    store(Local::accountsBox, BudgetDefaults::mainAccountId, Value(ValueMap({{u"id"_s, u"x"_s}})));
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too; the
    // ADD_FAILURE line is reached when no exception comes.
    try {
        wait(repository->ensureDefaults(created));
        ADD_FAILURE() << "a damaged main account was overwritten";
    } catch (const CacheException &e) {
        EXPECT_EQ(e.message(), u"اطلاعات حساب مالی خراب است."_s);
    }
    // The damaged account must stop the call before a category is written, so a failure leaves no
    // half of the defaults behind.
    EXPECT_TRUE(keys(Local::categoriesBox).isEmpty());
}

TEST_F(BudgetRepositoryImplTest, ListOrders)
{
    // The main account is created last of the three, on 5 March, and is still expected first, so
    // being the default outweighs age.
    BudgetAccount main = BudgetDefaults::mainAccount(DateTime::local(2025, 3, 5));
    BudgetAccount older = main;
    older.id = u"older"_s;
    older.createdAt = DateTime::local(2025, 3, 1);
    older.isDefault = false;
    BudgetAccount archived = older;
    archived.id = u"archived"_s;
    archived.createdAt = DateTime::local(2025, 3, 2);
    archived.isArchived = true;
    // Saved in an order other than the expected one, so a list that merely kept the order of
    // writing would fail.
    for (const BudgetAccount &a : {archived, main, older})
        wait(repository->saveAccount(a));
    EXPECT_EQ(idsOf(wait(repository->getAccounts())),
              (QStringList{u"budget_account_main"_s, u"older"_s, u"archived"_s}));
    EXPECT_EQ(idsOf(wait(repository->getAccounts(false))), (QStringList{u"budget_account_main"_s, u"older"_s}));

    // Expenses come before income even though the income category has the lowest sortOrder. Among
    // expenses sortOrder decides, and e1 and e2, equal at 5, fall back to the name, A before B.
    const QList<BudgetCategory> categories{
        {.id = u"i"_s, .name = u"A"_s, .kind = BudgetCategoryKind::income, .sortOrder = 1, .createdAt = created},
        {.id = u"e2"_s, .name = u"B"_s, .kind = BudgetCategoryKind::expense, .sortOrder = 5, .createdAt = created},
        {.id = u"e1"_s, .name = u"A"_s, .kind = BudgetCategoryKind::expense, .sortOrder = 5, .createdAt = created},
        {.id = u"e0"_s, .name = u"Z"_s, .kind = BudgetCategoryKind::expense, .sortOrder = 90, .createdAt = created}};
    for (const BudgetCategory &c : categories)
        wait(repository->saveCategory(c));
    EXPECT_EQ(idsOf(wait(repository->getCategories())), (QStringList{u"e1"_s, u"e2"_s, u"e0"_s, u"i"_s}));

    const auto commitment = [](QString id, DateTime due, bool active) {
        return BudgetCommitment{.id = id,
                                .title = id,
                                .amount = 1,
                                .accountId = u"a"_s,
                                .categoryId = u"c"_s,
                                .nextDueDate = due,
                                .isActive = active,
                                .createdAt = created};
    };
    // The inactive payment is due first, in January, and must still come last; the active ones
    // follow their due dates. Passing false leaves the inactive one out.
    for (const BudgetCommitment &c : {commitment(u"off"_s, DateTime::local(2025, 1, 1), false),
                                      commitment(u"late"_s, DateTime::local(2025, 5, 1), true),
                                      commitment(u"soon"_s, DateTime::local(2025, 4, 1), true)})
        wait(repository->saveCommitment(c));
    EXPECT_EQ(idsOf(wait(repository->getCommitments())), (QStringList{u"soon"_s, u"late"_s, u"off"_s}));
    EXPECT_EQ(idsOf(wait(repository->getCommitments(false))), (QStringList{u"soon"_s, u"late"_s}));

    const auto goal = [](QString id, qint64 current, std::optional<DateTime> target, bool archived) {
        return FinancialGoal{.id = id,
                             .title = id,
                             .targetAmount = 10,
                             .currentAmount = current,
                             .targetDate = target,
                             .isArchived = archived,
                             .createdAt = created};
    };
    // Open goals come first, with a dated one ahead of an undated one. A goal that has reached its
    // target, 10 of 10, follows, and archived goals come last or are left out with false.
    for (const FinancialGoal &g :
         {goal(u"archived"_s, 0, std::nullopt, true), goal(u"reached"_s, 10, std::nullopt, false),
          goal(u"undated"_s, 0, std::nullopt, false), goal(u"dated"_s, 0, DateTime::local(2026, 1, 1), false)})
        wait(repository->saveFinancialGoal(g));
    EXPECT_EQ(idsOf(wait(repository->getFinancialGoals(true))),
              (QStringList{u"dated"_s, u"undated"_s, u"reached"_s, u"archived"_s}));
    EXPECT_EQ(idsOf(wait(repository->getFinancialGoals(false))), (QStringList{u"dated"_s, u"undated"_s, u"reached"_s}));
}

TEST_F(BudgetRepositoryImplTest, ChangesOfABurstAreToldOnceOnTheNextTurn)
{
    int told = 0;
    // One callback covers more than one kind of record: the burst below touches transactions and a
    // goal, and is expected to give a single call.
    WatchHandle watch = repository->watchChanges([&] { ++told; });
    for (int i = 0; i < 5; ++i)
        wait(repository->saveTransaction(transaction(QString::number(i), created)));
    wait(repository->saveFinancialGoal(
        FinancialGoal{.id = u"g"_s, .title = u"g"_s, .targetAmount = 5, .createdAt = created}));
    // The saves are complete, yet nothing has been told: the callback does not run inside a save
    // but waits for a turn of the event loop.
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(testing::pumpUntil([&] { return told > 0; }));
    // Further turns give a surplus call the chance to arrive; without them the count of 1 would
    // prove little.
    testing::pumpTurns();
    EXPECT_EQ(told, 1);

    wait(repository->deleteFinancialGoal(u"g"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return told == 2; }));
    // After cancel the save below must pass unnoticed, which the unchanged count of 2 confirms.
    watch.cancel();
    wait(repository->saveTransaction(transaction(u"after"_s, created)));
    testing::pumpTurns();
    EXPECT_EQ(told, 2);

    // A new watch works after the cancelled one. It takes the count from 2 to 3 for the delete, so
    // the earlier save is not reported to it.
    WatchHandle again = repository->watchChanges([&] { ++told; });
    wait(repository->deleteTransaction(u"after"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return told == 3; }));
}

// The kept month index and the per-month account sums against the full read they replace:
// after each step (saves at the Jalali month edges, a transfer, edits moving a transaction to
// another month and to another account, deletes, a write from elsewhere), every month's
// transactions match the full read's, and the balances up to each moment match those the
// calculator takes from every transaction.
TEST_F(BudgetRepositoryImplTest, MonthIndexAndAccountSumsMatchTheFullRead)
{
    const QString card = u"card"_s;
    // The card has an opening balance of 50, so a balance built from movements has to include it
    // as the full calculation does.
    const QList<BudgetAccount> accounts{
        BudgetDefaults::mainAccount(created),
        BudgetAccount{
            .id = card, .name = card, .type = BudgetAccountType::bank, .openingBalance = 50, .createdAt = created}};
    // 30 Bahman, 1 and 30 Esfand, 1 Farvardin 1404 (local midnights and the last minute).
    const DateTime lastOfBahman = DateTime::local(2025, 2, 18, 23, 59);
    const DateTime firstOfEsfand = DateTime::local(2025, 2, 19, 0, 0);
    const DateTime lastOfEsfand = DateTime::local(2025, 3, 20, 23, 59);
    const DateTime firstOfFarvardin = DateTime::local(2025, 3, 21, 0, 0);
    // One day each from Bahman, Esfand, Farvardin and Ordibehesht; the last month stays empty in
    // every step and guards against strays.
    const QList<DateTime> months{DateTime::local(2025, 2, 1), DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 25),
                                 DateTime::local(2025, 5, 1)};
    // The second moment is noon on 1 Esfand, inside a month, so whole month sums alone cannot give
    // the answer. It takes in the transfer made at 10:00 that day.
    const QList<DateTime> moments{lastOfBahman, firstOfEsfand.add(std::chrono::hours(12)), lastOfEsfand,
                                  firstOfFarvardin, DateTime::local(2025, 6, 1)};
    // Recomputes the expected results from the full list at each step. The expected ids keep that
    // list's order, so the month reads must match in order too.
    const auto checkAll = [&](const char *step) {
        const QList<BudgetTransaction> all = wait(repository->getTransactions());
        for (const DateTime &month : months) {
            QStringList expected;
            for (const BudgetTransaction &t : all) {
                if (MonthlyBudget::keyFor(t.occurredAt) == MonthlyBudget::keyFor(month))
                    expected << t.id;
            }
            EXPECT_EQ(idsOf(wait(repository->getTransactionsForMonth(month))), expected)
                << step << " " << month.toString().toStdString();
        }
        for (const DateTime &now : moments) {
            QList<BudgetTransaction> counted = all;
            // A transaction at exactly the given moment counts, since only later ones are removed.
            // With 1 Farvardin 00:00 as the moment, one at 00:00 is included and one at 00:05 is
            // not.
            counted.removeIf([&](const BudgetTransaction &t) { return t.occurredAt.isAfter(now); });
            const auto movements = wait(repository->getAccountMovements(now));
            // A failed ASSERT inside the lambda returns from the lambda alone, so the test goes on
            // with its next step; the step name tells which check stopped.
            ASSERT_TRUE(movements) << step;
            EXPECT_EQ(BudgetCalculator().balancesFromMovements(accounts, *movements),
                      BudgetCalculator().calculateAccountBalances(accounts, counted))
                << step << " " << now.toString().toStdString();
        }
    };

    // Read once first, so the sums are kept and follow each write below.
    checkAll("empty");
    // Sits in the last minute of Bahman, so an error of one minute at the month edge would show up
    // in Esfand.
    BudgetTransaction income = transaction(u"income"_s, lastOfBahman);
    income.type = BudgetTransactionType::income;
    income.amount = 1'000;
    income.categoryId = u"budget_category_income_salary"_s;
    wait(repository->saveTransaction(income));
    wait(repository->saveTransaction(transaction(u"esfand1"_s, firstOfEsfand)));
    wait(repository->saveTransaction(transaction(u"esfand30"_s, lastOfEsfand)));
    wait(repository->saveTransaction(transaction(u"farvardin"_s, firstOfFarvardin)));
    // A transfer has no category and names a second account, so one record has to be counted for
    // both the main account and the card.
    BudgetTransaction transfer = transaction(u"transfer"_s, firstOfEsfand.add(std::chrono::hours(10)));
    transfer.type = BudgetTransactionType::transfer;
    transfer.amount = 300;
    transfer.categoryId.reset();
    transfer.toAccountId = card;
    wait(repository->saveTransaction(transfer));
    checkAll("saved");

    // Esfand's last minute moves to Farvardin, and to the card.
    BudgetTransaction moved = transaction(u"esfand30"_s, firstOfFarvardin.add(std::chrono::minutes(5)));
    moved.accountId = card;
    moved.amount = 70;
    wait(repository->saveTransaction(moved));
    // Farvardin's first moves back into Bahman.
    wait(repository->saveTransaction(transaction(u"farvardin"_s, lastOfBahman.add(std::chrono::minutes(-30)))));
    checkAll("moved");

    wait(repository->deleteTransaction(u"esfand1"_s));
    // Deleting the transfer must undo its effect on both accounts.
    wait(repository->deleteTransaction(u"transfer"_s));
    // An unknown id must neither throw nor disturb the sums that are kept.
    wait(repository->deleteTransaction(u"missing"_s));
    checkAll("deleted");

    // A write from elsewhere, straight into the store.
    store(Local::transactionsBox, u"outside"_s,
          Value(BudgetTransactionModel::toMap(transaction(u"outside"_s, lastOfEsfand))));
    checkAll("written from elsewhere");

    // A fresh reader of the same store starts from the stored records.
    open();
    checkAll("reopened");
}

} // namespace
} // namespace vevuvi
