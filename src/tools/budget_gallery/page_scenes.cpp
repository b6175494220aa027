/*
 * Builds the named scenes of the budget pages: a factory that makes the page, and an action that
 * then opens a sheet, types into it or leaves the page alone. The pages run on the use cases and
 * blocs of the budget feature, wired in machines() to an in-memory repository, a stopped clock,
 * counted ids and reminders that do nothing. Data flows from sampleBudget() into MemoryBudget,
 * through the blocs to the page. The two repositories live as long as the program and are shared
 * by the scenes, so a change saved in one scene is there for the next. Actions rely on letRun()
 * between steps.
 */
#include "page_scenes.h"

#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_report_calculator.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/budget_validator.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_accounts_page.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_category_limits_page.h"
#include "features/budget/ui/pages/budget_commitments_page.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_reports_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"
#include "features/budget/ui/pages/financial_goals_page.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stops time at 15 June 2025, 10:00, which is day 25 of Khordad 1404. The due dates in
// sampleBudget() are chosen around this moment, so moving it changes which payments are late or
// near.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    // Derived from now(), so both readings name the same instant.
    DateTime utcNow() const override { return now().toUtc(); }
};

// Gives predictable ids, g1, g2 and so on, from a counter held by the instance. machines() makes a
// new instance on each call, so the count begins again with every set of blocs.
class CountingUuids final : public UuidService {
public:
    QString generate() const override { return u"g%1"_s.arg(++_next); }
    // Draws on the same counter as generate(), so one instance does not give the same id through
    // both methods.
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because generate() is const in the interface yet has to advance the count.
    mutable int _next = 0;
};

// Accepts the reminder calls and schedules nothing. The rent commitment has reminderEnabled set,
// and with this class that stays plain data.
class NoReminders final : public BudgetCommitmentReminderCoordinator {
public:
    // The co_return is what makes this body a coroutine: the caller gets a task that finishes
    // without a value. An empty body would return no task at all.
    QCoro::Task<void> sync(BudgetCommitment, DateTime) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
};

// Linear search for the first item with this id. The result is a copy, so changing it leaves the
// list alone; an unknown id gives nullopt. T needs an id that compares with a QString.
template <typename T>
std::optional<T> byId(const QList<T> &items, const QString &id)
{
    for (const T &item : items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

// Insert or replace by id. A known id keeps its place in the list, so saving "card" again
// overwrites the second account where it stands; a new id goes to the end.
template <typename T>
void put(QList<T> &items, T item)
{
    // Walking a non-const QList detaches it when a copy handed out by a getter still shares its
    // data, so that copy keeps the old values.
    for (T &existing : items) {
        if (existing.id == item.id) {
            existing = std::move(item);
            // Must leave here: item has been moved from, and going on would compare and append an
            // emptied value.
            return;
        }
    }
    items.append(std::move(item));
}

// Removes every item with this id; an unknown id changes nothing. The id is read by reference
// while items shift, so it must not be a reference into the list itself. The callers below pass a
// string of their own.
template <typename T>
void drop(QList<T> &items, const QString &id)
{
    items.removeIf([&](const T &item) { return item.id == id; });
}

// The budget of the pictures, kept in memory. Reads return copies: g++ 12 moves a member named
// in a co_return.
class MemoryBudget final : public BudgetRepository {
public:
    // The flag is ignored here, as in the other getters that take a bool: the whole list comes
    // back, so the archived account "old" is in it for either value.
    QCoro::Task<QList<BudgetAccount>> getAccounts(bool) override { co_return QList<BudgetAccount>(accounts); }
    // Parameters are taken by value throughout, so they live in the coroutine's frame and do not
    // depend on the caller's strings.
    QCoro::Task<std::optional<BudgetAccount>> getAccountById(QString id) override { co_return byId(accounts, id); }
    QCoro::Task<void> saveAccount(BudgetAccount a) override
    {
        put(accounts, std::move(a));
        co_return;
    }
    QCoro::Task<void> deleteAccount(QString id) override
    {
        drop(accounts, id);
        co_return;
    }
    QCoro::Task<QList<BudgetCategory>> getCategories(bool) override { co_return QList<BudgetCategory>(categories); }
    QCoro::Task<std::optional<BudgetCategory>> getCategoryById(QString id) override { co_return byId(categories, id); }
    QCoro::Task<void> saveCategory(BudgetCategory c) override
    {
        put(categories, std::move(c));
        co_return;
    }
    QCoro::Task<void> deleteCategory(QString id) override
    {
        drop(categories, id);
        co_return;
    }
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override
    {
        co_return QList<BudgetTransaction>(transactions);
    }
    // Any date inside the wanted month will do, as isSameMonth() makes the comparison. The result
    // keeps the order of the store and is not sorted by time.
    QCoro::Task<QList<BudgetTransaction>> getTransactionsForMonth(DateTime date) override
    {
        QList<BudgetTransaction> month;
        for (const BudgetTransaction &t : transactions) {
            if (MonthlyBudget::isSameMonth(t.occurredAt, date))
                month.append(t);
        }
        // A local list may be moved out freely; the member lists need the explicit copy.
        co_return month;
    }
    QCoro::Task<std::optional<BudgetTransaction>> getTransactionById(QString id) override
    {
        co_return byId(transactions, id);
    }
    QCoro::Task<void> saveTransaction(BudgetTransaction t) override
    {
        put(transactions, std::move(t));
        co_return;
    }
    QCoro::Task<void> deleteTransaction(QString id) override
    {
        drop(transactions, id);
        co_return;
    }
    // Finds the record by id, not by its month field, so a monthly budget must be saved with
    // keyFor() of its month as id or it is not found here.
    QCoro::Task<std::optional<MonthlyBudget>> getMonthlyBudget(DateTime date) override
    {
        co_return byId(budgets, MonthlyBudget::keyFor(date));
    }
    QCoro::Task<void> saveMonthlyBudget(MonthlyBudget b) override
    {
        put(budgets, std::move(b));
        co_return;
    }
    // Rebuilds the same key as getMonthlyBudget(), so the two agree on which record a date means.
    QCoro::Task<void> deleteMonthlyBudget(DateTime date) override
    {
        drop(budgets, MonthlyBudget::keyFor(date));
        co_return;
    }
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimits() override
    {
        co_return QList<CategoryBudgetLimit>(limits);
    }
    // Matches on the month field, whereas deletion goes by id. A limit therefore needs both to
    // name the same month.
    QCoro::Task<QList<CategoryBudgetLimit>> getCategoryBudgetLimitsForMonth(DateTime date) override
    {
        QList<CategoryBudgetLimit> month;
        for (const CategoryBudgetLimit &l : limits) {
            if (MonthlyBudget::isSameMonth(l.month, date))
                month.append(l);
        }
        co_return month;
    }
    QCoro::Task<void> saveCategoryBudgetLimit(CategoryBudgetLimit l) override
    {
        put(limits, std::move(l));
        co_return;
    }
    QCoro::Task<void> deleteCategoryBudgetLimit(DateTime date, QString categoryId) override
    {
        // The id of a limit is made from month and category. One saved under another id would stay
        // in the list after this call.
        drop(limits, CategoryBudgetLimit::storageKey(date, categoryId));
        co_return;
    }
    QCoro::Task<QList<BudgetCommitment>> getCommitments(bool) override
    {
        co_return QList<BudgetCommitment>(commitments);
    }
    QCoro::Task<std::optional<BudgetCommitment>> getCommitmentById(QString id) override
    {
        co_return byId(commitments, id);
    }
    QCoro::Task<void> saveCommitment(BudgetCommitment c) override
    {
        put(commitments, std::move(c));
        co_return;
    }
    QCoro::Task<void> deleteCommitment(QString id) override
    {
        drop(commitments, id);
        co_return;
    }
    QCoro::Task<QList<FinancialGoal>> getFinancialGoals(bool) override { co_return QList<FinancialGoal>(goals); }
    QCoro::Task<std::optional<FinancialGoal>> getFinancialGoalById(QString id) override { co_return byId(goals, id); }
    QCoro::Task<void> saveFinancialGoal(FinancialGoal g) override
    {
        put(goals, std::move(g));
        co_return;
    }
    QCoro::Task<void> deleteFinancialGoal(QString id) override
    {
        drop(goals, id);
        co_return;
    }
    // Nothing to add: both repositories are given their default categories and main account before
    // a bloc sees them.
    QCoro::Task<void> ensureDefaults(DateTime) override { co_return; }
    // The callback is dropped and an empty handle returned, so a save or delete in this repository
    // notifies no listener.
    WatchHandle watchChanges(std::function<void()>) override { return {}; }

    // The lists are public so that sampleBudget() and machines() can fill them directly. That goes
    // round put(), so whoever appends must keep the ids distinct within a list. Their order is the
    // order the getters return.
    QList<BudgetAccount> accounts;
    QList<BudgetCategory> categories;
    QList<BudgetTransaction> transactions;
    QList<MonthlyBudget> budgets;
    QList<CategoryBudgetLimit> limits;
    QList<BudgetCommitment> commitments;
    QList<FinancialGoal> goals;
};

// Without an hour the result is noon; the due dates below pass 9 instead.
DateTime at(int year, int month, int day, int hour = 12)
{
    return DateTime::local(year, month, day, hour);
}

// Khordad 1404 (22 May to 21 June 2025) seen on its 25th day.
std::shared_ptr<MemoryBudget> sampleBudget()
{
    auto budget = std::make_shared<MemoryBudget>();
    const DateTime created = at(2025, 1, 1);
    // The defaults come first, and the records below point to categories by id string. Those
    // strings have to match the default ids, or the lookup gives nullopt as it does for "gone".
    for (const BudgetCategory &c : BudgetDefaults::categories(created))
        budget->categories.append(c);
    // An archived category with a long name. A goal below is also called "trip"; that does not
    // clash, since ids are looked up within one list.
    budget->categories.append({.id = u"trip"_s,
                               .name = u"سفرهای آخر هفته با خانواده"_s,
                               .sortOrder = 200,
                               .createdAt = created,
                               .isArchived = true});
    // Changed before it is appended, because the list stores its own copy. The local stays in use
    // below for main.id.
    BudgetAccount main = BudgetDefaults::mainAccount(created);
    main.openingBalance = 42'000'000;
    budget->accounts.append(main);
    budget->accounts.append({.id = u"card"_s,
                             .name = u"کارت بانک ملت"_s,
                             .type = BudgetAccountType::card,
                             .openingBalance = 8'500'000,
                             .createdAt = at(2025, 2, 1)});
    // The one account here with includeInSpendable off, so its 150,000,000 can be told apart from
    // the 50,500,000 of opening money in the main account and the card.
    budget->accounts.append({.id = u"save"_s,
                             .name = u"صندوق پس‌انداز بلندمدت برای خرید خانه"_s,
                             .type = BudgetAccountType::savings,
                             .openingBalance = 150'000'000,
                             .createdAt = at(2025, 2, 2),
                             .includeInSpendable = false});
    // Two edge cases in one record: an archived account and an opening balance below zero.
    budget->accounts.append({.id = u"old"_s,
                             .name = u"کیف نقدی قدیمی"_s,
                             .type = BudgetAccountType::cash,
                             .openingBalance = -250'000,
                             .createdAt = at(2025, 2, 3),
                             .isArchived = true});
    // Must be keyFor() of the month, the key getMonthlyBudget() looks for. 1 June lies in Khordad,
    // so it stands for the same budget month as the stopped clock.
    const QString month = MonthlyBudget::keyFor(at(2025, 6, 1));
    budget->budgets.append({.id = month, .month = MonthlyBudget::normalizeMonth(at(2025, 6, 1)), .amount = 30'000'000});
    // Category, amount and day of the month. The eight amounts add up to 22,940,000, which leaves
    // 7,060,000 of the 30,000,000 budget. The last day used is 21, so none lies ahead of the
    // clock's day 25.
    const QList<std::tuple<QString, qint64, int>> spending{
        {u"budget_category_expense_food"_s, 4'600'000, 3},     {u"budget_category_expense_transport"_s, 900'000, 5},
        {u"budget_category_expense_housing"_s, 12'000'000, 1}, {u"budget_category_expense_shopping"_s, 2'350'000, 9},
        {u"budget_category_expense_leisure"_s, 780'000, 12},   {u"budget_category_expense_utilities"_s, 640'000, 14},
        {u"budget_category_expense_food"_s, 1'250'000, 18},    {u"budget_category_expense_health"_s, 420'000, 21},
    };
    int n = 0;
    for (const auto &[category, amount, day] : spending) {
        // Day 1 is the month's start itself, hence day - 1; the extra 12 hours reach half a day
        // further. Day 3 gives 24 * 2 + 12 = 60 hours after the start, day 21 gives 492.
        const DateTime when =
            MonthlyBudget::normalizeMonth(at(2025, 6, 1)).add(std::chrono::hours(24 * (day - 1) + 12));
        // The count is raised before use, so the ids run from t1 to t8.
        budget->transactions.append({.id = u"t%1"_s.arg(++n),
                                     .type = BudgetTransactionType::expense,
                                     .title = u"خرج"_s,
                                     .amount = amount,
                                     .accountId = main.id,
                                     .categoryId = category,
                                     .occurredAt = when,
                                     .createdAt = when});
    }
    // 23 May is the second day of Khordad, so this income counts in the same budget month as the
    // June spending, although the Gregorian month differs.
    budget->transactions.append({.id = u"salary"_s,
                                 .type = BudgetTransactionType::income,
                                 .title = u"حقوق"_s,
                                 .amount = 48'000'000,
                                 .accountId = main.id,
                                 .categoryId = u"budget_category_income_salary"_s,
                                 .occurredAt = at(2025, 5, 23),
                                 .createdAt = at(2025, 5, 23)});
    // The month before, for the comparison and the trend.
    for (int back = 1; back <= 5; ++back) {
        // Steps back one to five budget months and then 96 hours, four days, further on.
        const DateTime when = MonthlyBudget::addMonths(at(2025, 6, 1), -back).add(std::chrono::hours(96));
        // The sums grow with distance: 17,100,000 one month back, 29,500,000 five months back.
        // Together with this month's 22,940,000 the trend falls and then rises again.
        budget->transactions.append({.id = u"p%1"_s.arg(back),
                                     .type = BudgetTransactionType::expense,
                                     .title = u"خرج"_s,
                                     .amount = 14'000'000 + back * 3'100'000,
                                     .accountId = main.id,
                                     .categoryId = u"budget_category_expense_housing"_s,
                                     .occurredAt = when,
                                     .createdAt = when});
    }
    // The same normalized month goes into the month field and into storageKey(), which keeps
    // lookup by month and deletion by id in step.
    const DateTime first = MonthlyBudget::normalizeMonth(at(2025, 6, 1));
    // Food is over its limit: 4,600,000 + 1,250,000 = 5,850,000 spent against 5,000,000.
    budget->limits.append({.id = CategoryBudgetLimit::storageKey(first, u"budget_category_expense_food"_s),
                           .month = first,
                           .categoryId = u"budget_category_expense_food"_s,
                           .amount = 5'000'000});
    // Shopping is over as well, by 350,000: 2,350,000 spent against 2,000,000.
    budget->limits.append({.id = CategoryBudgetLimit::storageKey(first, u"budget_category_expense_shopping"_s),
                           .month = first,
                           .categoryId = u"budget_category_expense_shopping"_s,
                           .amount = 2'000'000});
    // Housing stands exactly at its limit, 12,000,000 of 12,000,000, the border between within and
    // over.
    budget->limits.append({.id = CategoryBudgetLimit::storageKey(first, u"budget_category_expense_housing"_s),
                           .month = first,
                           .categoryId = u"budget_category_expense_housing"_s,
                           .amount = 12'000'000});
    // Due 14 June at 9:00, so it is a day late by the stopped clock.
    budget->commitments.append({.id = u"rent"_s,
                                .title = u"اجاره خانه"_s,
                                .amount = 12'000'000,
                                .accountId = main.id,
                                .categoryId = u"budget_category_expense_housing"_s,
                                .nextDueDate = at(2025, 6, 14, 9),
                                .recurrence = BudgetCommitmentRecurrence::monthly,
                                .reminderEnabled = true,
                                .createdAt = created});
    // Due in 23 hours by the stopped clock, which makes it the next day's payment. It is paid from
    // the card, not the main account.
    budget->commitments.append({.id = u"net"_s,
                                .title = u"اینترنت"_s,
                                .amount = 450'000,
                                .accountId = u"card"_s,
                                .categoryId = u"budget_category_expense_utilities"_s,
                                .nextDueDate = at(2025, 6, 16, 9),
                                .recurrence = BudgetCommitmentRecurrence::monthly,
                                .createdAt = created});
    // No account or category has the id "gone", so byId() gives nullopt for both and the page has
    // to show a payment without them. 25 June also falls after the end of Khordad.
    budget->commitments.append({.id = u"loan"_s,
                                .title = u"قسط وام خودرو با عنوانی بلند برای آزمودن بریدن متن"_s,
                                .amount = 3'750'000,
                                .accountId = u"gone"_s,
                                .categoryId = u"gone"_s,
                                .nextDueDate = at(2025, 6, 25, 9),
                                .recurrence = BudgetCommitmentRecurrence::none,
                                .createdAt = created});
    // The inactive one, and the only yearly recurrence.
    budget->commitments.append({.id = u"gym"_s,
                                .title = u"باشگاه"_s,
                                .amount = 900'000,
                                .accountId = main.id,
                                .categoryId = u"budget_category_expense_health"_s,
                                .nextDueDate = at(2025, 7, 1, 9),
                                .recurrence = BudgetCommitmentRecurrence::yearly,
                                .isActive = false,
                                .createdAt = created});
    // Partly saved, about 37 percent: 31,500,000 of 85,000,000. It alone has a target date and a
    // note.
    budget->goals.append({.id = u"laptop"_s,
                          .title = u"لپ‌تاپ جدید"_s,
                          .targetAmount = 85'000'000,
                          .currentAmount = 31'500'000,
                          .targetDate = at(2025, 12, 20),
                          .note = u"برای کار و درس؛ مدلی سبک با باتری خوب."_s,
                          .iconKey = u"laptop"_s,
                          .createdAt = created});
    // Past its target: 22,000,000 of 20,000,000 is 110 percent, so a progress display meets a
    // share above one.
    budget->goals.append({.id = u"trip"_s,
                          .title = u"سفر شمال"_s,
                          .targetAmount = 20'000'000,
                          .currentAmount = 22'000'000,
                          .iconKey = u"travel"_s,
                          .createdAt = created});
    // With a target of zero no share can be had by dividing, though 1,000,000 is already saved.
    budget->goals.append({.id = u"fund"_s,
                          .title = u"صندوق اضطراری"_s,
                          .targetAmount = 0,
                          .currentAmount = 1'000'000,
                          .iconKey = u"emergency"_s,
                          .createdAt = created});
    return budget;
}

// One wired set of blocs with the clock they share. Members are shared pointers, so a factory can
// take one from a temporary set; whatever nobody else holds is destroyed with it.
struct Machines {
    std::shared_ptr<BudgetBloc> budget;
    std::shared_ptr<FinancialGoalBloc> goals;
    std::shared_ptr<BudgetReportBloc> reports;
    std::shared_ptr<ClockService> clock;
};

// The sample budget, or a budget holding only its defaults.
Machines machines(bool empty = false)
{
    // Both repositories are built on the first call, whichever is asked for, and kept from then
    // on. The blocs are new on every call, the data is not.
    static std::shared_ptr<MemoryBudget> sample = sampleBudget();
    static std::shared_ptr<MemoryBudget> blank = [] {
        auto budget = std::make_shared<MemoryBudget>();
        // The defaults are stored here by hand because ensureDefaults() adds nothing. Monthly
        // budget, transactions, limits, commitments and goals stay empty.
        budget->categories = BudgetDefaults::categories(at(2025, 1, 1));
        budget->accounts.append(BudgetDefaults::mainAccount(at(2025, 1, 1)));
        return budget;
    }();
    std::shared_ptr<MemoryBudget> repository = empty ? blank : sample;
    // One clock goes to the use cases, the blocs and the caller, so they agree on the current
    // moment.
    auto clock = std::make_shared<FixedClock>();
    // Filled by position, so the order of the five services matters.
    const BudgetUseCaseServices s{repository, std::make_shared<BudgetValidator>(), std::make_shared<CountingUuids>(),
                                  clock, std::make_shared<NoReminders>()};
    // Kept in a variable because paying a commitment uses the same use case object as creating a
    // transaction.
    auto create = std::make_shared<CreateBudgetTransaction>(s);
    Machines m;
    m.clock = clock;
    // Designated initializers must follow the order in which Dependencies declares its fields; a
    // new one has to go in at its declared place.
    m.budget = std::make_shared<BudgetBloc>(BudgetBloc::Dependencies{
        .initialize = std::make_shared<InitializeBudget>(s),
        .getOverview = std::make_shared<GetBudgetOverview>(repository, std::make_shared<BudgetCalculator>(), clock),
        .createTransaction = create,
        .updateTransaction = std::make_shared<UpdateBudgetTransaction>(s),
        .deleteTransaction = std::make_shared<DeleteBudgetTransaction>(s),
        .saveAccount = std::make_shared<SaveBudgetAccount>(s),
        .deleteAccount = std::make_shared<DeleteBudgetAccount>(s),
        .saveCategory = std::make_shared<SaveBudgetCategory>(s),
        .deleteCategory = std::make_shared<DeleteBudgetCategory>(s),
        .setMonthlyBudget = std::make_shared<SetMonthlyBudget>(s),
        .deleteMonthlyBudget = std::make_shared<DeleteMonthlyBudget>(s),
        .setCategoryLimit = std::make_shared<SetCategoryBudgetLimit>(s),
        .saveCommitment = std::make_shared<SaveBudgetCommitment>(s),
        .deleteCommitment = std::make_shared<DeleteBudgetCommitment>(s),
        .payCommitment = std::make_shared<PayBudgetCommitment>(s, create),
        .clock = clock,
    });
    m.goals = std::make_shared<FinancialGoalBloc>(FinancialGoalBloc::Dependencies{
        .getGoals = std::make_shared<GetFinancialGoals>(s),
        .saveGoal = std::make_shared<SaveFinancialGoal>(s),
        .deleteGoal = std::make_shared<DeleteFinancialGoal>(s),
        .setProgress = std::make_shared<SetFinancialGoalProgress>(s),
    });
    // Reads from the same repository as the budget bloc, so the reports show the same records as
    // the other pages.
    m.reports = std::make_shared<BudgetReportBloc>(
        std::make_shared<GetBudgetReport>(repository, std::make_shared<BudgetReportCalculator>(), clock), clock);
    return m;
}

// Lets the machines answer and the sheets rise.
void letRun(int ms = 250)
{
    gallery::letTimePass(ms);
}

// Call this after the sheet has been asked for: it waits first, then searches all descendants of
// the host for a Sheet. The result is null if none has come up, so callers test it, and the
// pointer carries no ownership.
template <typename Sheet>
Sheet *sheetIn(OverlayHost *host)
{
    letRun();
    return host->findChild<Sheet *>();
}

} // namespace

// Nothing is built here but the list: pages and machines come into being when a factory is called.
// The factories all ignore their int argument.
QList<PageScene> budgetPageScenes()
{
    // For scenes that show the page as it stands.
    const auto noSheet = [](QWidget *, OverlayHost *) {};
    QList<PageScene> scenes;
    scenes.append({u"accounts"_s, [](int) { return new BudgetAccountsPage(machines().budget); }, noSheet});
    scenes.append({u"accounts_sheet_error"_s, [](int) { return new BudgetAccountsPage(machines().budget); },
                   [](QWidget *page, OverlayHost *host) {
                       // The cast is unchecked. It holds because this scene's own factory makes a
                       // BudgetAccountsPage, so factory and action must be changed together.
                       auto *accounts = static_cast<BudgetAccountsPage *>(page);
                       // Started but not awaited, so the action can carry on and fill in the sheet
                       // that the task opens.
                       spawnBestEffort(accounts->openEditor());
                       if (auto *sheet = sheetIn<AccountEditorSheet>(host)) {
                           sheet->nameField()->setText(u"کارت جدید"_s);
                           // Persian digits for 12 followed by a Latin letter, so the text is not
                           // a number. The name above is filled in, which leaves the amount as the
                           // bad field.
                           sheet->openingField()->setText(u"۱۲a"_s);
                           sheet->save();
                       }
                   }});
    scenes.append({u"categories"_s, [](int) { return new BudgetCategoriesPage(machines().budget); }, noSheet});
    scenes.append({u"categories_sheet_error"_s, [](int) { return new BudgetCategoriesPage(machines().budget); },
                   [](QWidget *page, OverlayHost *host) {
                       spawnBestEffort(static_cast<BudgetCategoriesPage *>(page)->openEditor());
                       if (auto *sheet = sheetIn<CategoryEditorSheet>(host)) {
                           // Blanks only: the field is not empty, but nothing is left of the name
                           // once trimmed.
                           sheet->nameField()->setText(u"   "_s);
                           sheet->save();
                       }
                   }});
    scenes.append(
        {u"limits"_s, [](int) { return new BudgetCategoryLimitsPage(machines().budget, std::nullopt, {}); }, noSheet});
    scenes.append({u"limits_sheet"_s,
                   [](int) { return new BudgetCategoryLimitsPage(machines().budget, std::nullopt, {}); },
                   [](QWidget *page, OverlayHost *) {
                       // Only id and name are set; the other fields keep their defaults. The id is
                       // that of the food category in the sample.
                       BudgetCategory food;
                       food.id = u"budget_category_expense_food"_s;
                       food.name = u"خوراک"_s;
                       // The amount passed equals the food limit stored by sampleBudget().
                       spawnBestEffort(static_cast<BudgetCategoryLimitsPage *>(page)->editLimit(food, 5'000'000));
                   }});
    scenes.append({u"limits_sheet_error"_s,
                   [](int) { return new BudgetCategoryLimitsPage(machines().budget, std::nullopt, {}); },
                   [](QWidget *page, OverlayHost *host) {
                       BudgetCategory food;
                       food.id = u"budget_category_expense_food"_s;
                       food.name = u"خوراک"_s;
                       spawnBestEffort(static_cast<BudgetCategoryLimitsPage *>(page)->editLimit(food, 5'000'000));
                       if (auto *sheet = sheetIn<CategoryLimitSheet>(host)) {
                           sheet->amountField()->setText(u"12a"_s);
                           sheet->save();
                       }
                   }});
    scenes.append({u"payments"_s,
                   [](int) {
                       // Kept in a local so that bloc and clock come from one set; two calls of
                       // machines() would give two unrelated sets.
                       const Machines m = machines();
                       return new BudgetCommitmentsPage(m.budget, m.clock);
                   },
                   noSheet});
    scenes.append({u"payments_sheet_error"_s,
                   [](int) {
                       const Machines m = machines();
                       return new BudgetCommitmentsPage(m.budget, m.clock);
                   },
                   [](QWidget *page, OverlayHost *host) {
                       // Gives the page time to receive its data before the editor is opened on
                       // top of it.
                       letRun();
                       spawnBestEffort(static_cast<BudgetCommitmentsPage *>(page)->openEditor());
                       if (auto *sheet = sheetIn<CommitmentEditorSheet>(host)) {
                           // A well-formed amount, 2,500,000 in Persian digits with separators. No
                           // other field is touched before saving.
                           sheet->amountField()->setText(u"۲٬۵۰۰٬۰۰۰"_s);
                           sheet->save();
                       }
                   }});
    scenes.append({u"goals"_s, [](int) { return new FinancialGoalsPage(machines().goals); }, noSheet});
    scenes.append({u"goals_editor_error"_s, [](int) { return new FinancialGoalsPage(machines().goals); },
                   [](QWidget *page, OverlayHost *host) {
                       spawnBestEffort(static_cast<FinancialGoalsPage *>(page)->openEditor());
                       if (auto *sheet = sheetIn<GoalEditorSheet>(host)) {
                           sheet->titleField()->setText(u"دوچرخه"_s);
                           // This reads 12.5 with the Persian decimal sign, a fraction where the
                           // sample amounts are whole numbers.
                           sheet->targetField()->setText(u"۱۲٫۵"_s);
                           sheet->submit();
                       }
                   }});
    scenes.append({u"goals_progress_error"_s, [](int) { return new FinancialGoalsPage(machines().goals); },
                   [](QWidget *page, OverlayHost *host) {
                       // The cards depend on the goals having arrived, so the wait must come
                       // before they are read.
                       letRun();
                       auto *goals = static_cast<FinancialGoalsPage *>(page);
                       // front() on an empty list is undefined, so without cards the scene stays
                       // at the plain page.
                       if (goals->cards().isEmpty())
                           return;
                       spawnBestEffort(goals->openProgress(goals->cards().front()->goal()));
                       if (auto *sheet = sheetIn<GoalProgressSheet>(host)) {
                           sheet->amountField()->setText(u"abc"_s);
                           sheet->submit();
                       }
                   }});
    // Returns a factory for the chosen repository. The flag is captured by value because the
    // parameter is gone by the time the factory runs.
    const auto home = [](bool empty) {
        return [empty](int) -> QWidget * {
            const Machines m = machines(empty);
            return new BudgetPage(m.budget, {}, m.clock);
        };
    };
    scenes.append({u"home"_s, home(false), noSheet});
    scenes.append({u"home_empty"_s, home(true), noSheet});
    scenes.append({u"home_budget_sheet_error"_s, home(false), [](QWidget *page, OverlayHost *host) {
                       letRun();
                       spawnBestEffort(static_cast<BudgetPage *>(page)->showBudgetAmountSheet());
                       if (auto *sheet = sheetIn<MonthlyBudgetSheet>(host)) {
                           // Unlike the texts with letters this one is a number, but a negative
                           // one.
                           sheet->setText(u"-5"_s);
                           sheet->submit();
                       }
                   }});
    // One factory for three scenes; each call still makes a page and blocs of its own.
    const auto transactions = [](int) -> QWidget * { return new BudgetTransactionsPage(machines().budget, {}); };
    scenes.append({u"transactions"_s, transactions, noSheet});
    scenes.append({u"transactions_income_filter"_s, transactions, [](QWidget *page, OverlayHost *) {
                       letRun();
                       // In the sample only the salary is income; the other thirteen transactions
                       // are expenses.
                       static_cast<BudgetTransactionsPage *>(page)->chooseFilter(BudgetTransactionType::income);
                   }});
    scenes.append({u"transactions_delete_question"_s, transactions, [](QWidget *page, OverlayHost *) {
                       letRun();
                       auto *list = static_cast<BudgetTransactionsPage *>(page);
                       // Guards front() in case no transaction is shown; the scene then has no
                       // question to ask.
                       if (!list->shown().isEmpty())
                           spawnBestEffort(list->requestDelete(list->shown().front()));
                       // No sheetIn() follows that would wait by itself, so the question gets its
                       // time to appear here.
                       letRun();
                   }});
    const QList<std::pair<QString, BudgetTransactionType>> types{
        {u"editor_expense"_s, BudgetTransactionType::expense},
        {u"editor_income"_s, BudgetTransactionType::income},
        {u"editor_transfer"_s, BudgetTransactionType::transfer}};
    for (const auto &[name, type] : types) {
        // A plain copy for the lambda to capture. The factory runs after this loop and its list
        // are gone, so it must not hold a reference to them.
        const BudgetTransactionType shown = type;
        scenes.append({name,
                       [shown](int) -> QWidget * {
                           const Machines m = machines();
                           return new BudgetTransactionPage(m.budget, shown, std::nullopt, {}, m.clock);
                       },
                       [](QWidget *, OverlayHost *) { letRun(); }});
    }
    scenes.append(
        {u"editor_quick_amount"_s,
         [](int) -> QWidget * {
             const Machines m = machines();
             return new BudgetTransactionPage(m.budget, BudgetTransactionType::expense, std::nullopt, {}, m.clock);
         },
         [](QWidget *page, OverlayHost *) {
             letRun();
             // Found by object name, so renaming the chips in the page would leave this list empty
             // and the scene without its click.
             const QList<AppSelectionChip *> chips = page->findChildren<AppSelectionChip *>(u"budgetQuickAmount"_s);
             // Index 2 is the third chip, hence more than two are needed. With fewer the editor is
             // shown as opened.
             if (chips.size() > 2)
                 chips[2]->click();
         }});
    // The one scene fed by the reports bloc instead of the budget or goals bloc.
    scenes.append({u"reports"_s, [](int) { return new BudgetReportsPage(machines().reports, std::nullopt); }, noSheet});
    return scenes;
}

} // namespace vevuvi
