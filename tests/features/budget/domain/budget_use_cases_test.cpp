// The budget use cases over a temporary store: the rules of use, the times and ids they set,
// the cascade of a category's limits and paying a scheduled payment.
#include "features/budget/domain/budget_use_cases.h"

#include "core/errors/app_exception.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_validator.h"
#include "support/budget_repository_stub.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The zero-width non-joiner inside Persian words. It is invisible in an editor, so the expected
// messages join it in by name.
const QString zwnj = QString(QChar(0x200c));
// One of the default expense categories, present after the setup without being created by a test.
const QString food = u"budget_category_expense_food"_s;
const QString main = BudgetDefaults::mainAccountId;

// Stands in for the reminder scheduling and keeps what it was asked to do, so tests can tell which
// payment was synced or cancelled.
class RecordingReminders final : public BudgetCommitmentReminderCoordinator {
public:
    QCoro::Task<void> sync(BudgetCommitment commitment, DateTime) override
    {
        // Stores the id and the first ten characters of the ISO date, for example "id@2025-10-22",
        // so one comparison covers both.
        synced << commitment.id + u'@' + commitment.nextDueDate.toIso8601String().left(10);
        co_return;
    }
    QCoro::Task<void> cancel(QString id) override
    {
        cancelled << id;
        co_return;
    }
    QCoro::Task<void> suspendAll() override { co_return; }

    QStringList synced;
    QStringList cancelled;
};

// The message of the AppException a call throws; empty when it throws none.
QString failureOf(const std::function<void()> &call)
{
    // Other exception types pass through and fail the test, so an empty result means the call
    // finished normally.
    try {
        call();
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

class BudgetUseCasesTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Has to run first, since the lines below use the clock and the database of the base
        // fixture.
        initialize();
        // The clock stands still, so a test can compare a stored time with clock->now() for
        // equality.
        clock->setAutoAdvance(Duration::zero());
        // 10 Farvardin 1404, 12:00.
        clock->setNow(DateTime::local(2025, 3, 30, 12, 0));
        // The repository must exist before the services are filled, because they take their own
        // copy of the pointer.
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
        services = {repository, std::make_shared<BudgetValidator>(), std::make_shared<testing::FakeUuidService>(),
                    clock, reminders};
        // Creates the default account and categories. Tests refer to them by id, as in main and
        // food, without saving them first.
        wait(InitializeBudget(services).call());
    }

    // Gives no id, so the save creates a new account; use the id of the returned record
    // afterwards.
    BudgetAccount account(const QString &name, bool archived = false, const QString &currency = u"IRT"_s)
    {
        return wait(SaveBudgetAccount(services).call(
            {.currencyCode = currency, .isArchived = archived, .name = name, .type = BudgetAccountType::bank}));
    }

    // The amount of 1000 is what the report test counts on, and the spaces around the title let
    // the transaction test see them trimmed.
    BudgetTransaction expense(DateTime at, const QString &accountId = main, const QString &category = food)
    {
        return wait(CreateBudgetTransaction(services).call(
            {.accountId = accountId, .amount = 1000, .categoryId = category, .occurredAt = at, .title = u" Bread "_s}));
    }

    // The reminder is enabled in each payment made here, so saving or paying it can reach the
    // recorder.
    BudgetCommitment commitment(DateTime due, BudgetCommitmentRecurrence recurrence, const QString &accountId = main,
                                bool active = true)
    {
        return wait(SaveBudgetCommitment(services).call({.accountId = accountId,
                                                         .amount = 5000,
                                                         .categoryId = u"budget_category_expense_housing"_s,
                                                         .isActive = active,
                                                         .nextDueDate = due,
                                                         .recurrence = recurrence,
                                                         .reminderEnabled = true,
                                                         .title = u"Rent"_s}));
    }

    // Paying books its expense through the transaction use case, which is given the same services
    // and so the same store, clock and ids.
    PayBudgetCommitment pay() const
    {
        return PayBudgetCommitment(services, std::make_shared<CreateBudgetTransaction>(services));
    }

    // Created with the fixture object, before SetUp places it in the services. Tests read the same
    // object that the use cases write to.
    std::shared_ptr<RecordingReminders> reminders = std::make_shared<RecordingReminders>();
    std::shared_ptr<BudgetRepositoryImpl> repository;
    BudgetUseCaseServices services;
};

TEST_F(BudgetUseCasesTest, TransactionRules)
{
    // The account is saved open and then saved again under its id as archived. From there on,
    // closed is the state in the store, and this first copy is needed for its id alone.
    const BudgetAccount archived = account(u"Old"_s, false);
    BudgetAccount closed = wait(SaveBudgetAccount(services).call(
        {.currencyCode = u"irt"_s, .id = archived.id, .isArchived = true, .name = u"Old"_s}));
    // The code was given in lower case, so the save must normalize it to upper case.
    EXPECT_EQ(closed.currencyCode, u"IRT"_s);
    const BudgetAccount other = account(u"Card"_s);
    const BudgetAccount dollars = account(u"Dollars"_s, false, u"usd"_s);

    // A non-empty field expects a validation error on that field. An empty field with a message
    // expects another application error, as for the unknown account, and both empty means the call
    // succeeds.
    struct Case {
        const char *name;
        BudgetTransactionInput input;
        // The failing field (empty for a rule of use) and its message; none passes.
        QString field;
        QString failure;
    };
    // An expense may lie later on the current day but not on a later day. With the clock at 12:00,
    // 23:50 passes and 00:10 of the next day gets this message.
    const QString future = u"برای هزینه یا درآمد آینده از «پرداخت"_s + zwnj + u"های آینده» استفاده کن."_s;
    const QList<Case> cases{
        {"transfer to an archived target",
         {.accountId = main,
          .amount = 5,
          .occurredAt = clock->now(),
          .title = u"t"_s,
          .type = BudgetTransactionType::transfer,
          .toAccountId = closed.id},
         u"toAccountId"_s,
         u"حساب مقصد بایگانی شده است."_s},
        {"from an archived account",
         {.accountId = closed.id, .amount = 5, .categoryId = food, .occurredAt = clock->now(), .title = u"t"_s},
         u"accountId"_s,
         u"حساب مبدأ بایگانی شده است."_s},
        {"23:50 today",
         {.accountId = main,
          .amount = 5,
          .categoryId = food,
          .occurredAt = DateTime::local(2025, 3, 30, 23, 50),
          .title = u"t"_s},
         {},
         {}},
        {"00:10 tomorrow",
         {.accountId = main,
          .amount = 5,
          .categoryId = food,
          .occurredAt = DateTime::local(2025, 3, 31, 0, 10),
          .title = u"t"_s},
         u"occurredAt"_s,
         future},
        {"unknown account",
         {.accountId = u"nope"_s, .amount = 5, .occurredAt = clock->now(), .title = u"t"_s},
         {},
         u"حساب انتخاب"_s + zwnj + u"شده پیدا نشد."_s},
        {"transfer to another currency",
         {.accountId = main,
          .amount = 5,
          .occurredAt = clock->now(),
          .title = u"t"_s,
          .type = BudgetTransactionType::transfer,
          .toAccountId = dollars.id},
         u"currencyCode"_s,
         u"انتقال بین حساب"_s + zwnj + u"هایی با واحد پول متفاوت فعلاً پشتیبانی نمی"_s + zwnj + u"شود."_s},
    };
    // The message starts empty for each case, so a call that does not throw matches the case that
    // expects no failure.
    for (const Case &c : cases) {
        QString message;
        try {
            wait(CreateBudgetTransaction(services).call(c.input));
        } catch (const ValidationException &e) {
            // An error on another field yields the placeholder text, which matches no expected
            // message. The wrong field thus shows up in the comparison instead of passing as no
            // error.
            message = e.fieldErrors().value(c.field).value_or(u"(no message on the field)"_s);
        } catch (const AppException &e) {
            // A case that names a field must fail by validation; the placeholder reports any other
            // application error it gets.
            message = c.field.isEmpty() ? e.message() : u"(not a validation)"_s;
        }
        EXPECT_EQ(message, c.failure) << c.name;
    }

    // A transfer keeps no category, an expense no target; an edit to another account takes
    // its currency.
    const BudgetTransaction transfer =
        wait(CreateBudgetTransaction(services).call({.accountId = main,
                                                     .amount = 5,
                                                     .categoryId = food,
                                                     .occurredAt = clock->now(),
                                                     .title = u"t"_s,
                                                     .type = BudgetTransactionType::transfer,
                                                     .toAccountId = other.id}));
    // The input did name a category, so this shows that it is dropped, not merely left out.
    EXPECT_EQ(transfer.categoryId, std::nullopt);
    BudgetTransaction spent = expense(clock->now());
    EXPECT_EQ(spent.title, u"Bread"_s);
    EXPECT_EQ(spent.toAccountId, std::nullopt);
    // The edit changes the account alone and leaves the old IRT code in the record. The update
    // must take USD from the new account.
    spent.accountId = dollars.id;
    // Moves the clock on an hour, so the new update time can be told apart from the time of
    // creation.
    clock->setNow(DateTime::local(2025, 3, 30, 13, 0));
    const BudgetTransaction edited = wait(UpdateBudgetTransaction(services).call(spent));
    EXPECT_EQ(edited.currencyCode, u"USD"_s);
    EXPECT_EQ(edited.createdAt, spent.createdAt);
    EXPECT_EQ(edited.updatedAt, clock->now());
}

TEST_F(BudgetUseCasesTest, AccountAndCategoryRulesOfUse)
{
    const BudgetAccount card = account(u"Card"_s);
    // The payment is inactive, yet it is enough to lock the currency of the account and to prevent
    // its deletion.
    commitment(DateTime::local(2025, 4, 10), BudgetCommitmentRecurrence::monthly, card.id, false);
    const QString currencyConflict = u"واحد پول حسابی که تراکنش یا پرداخت آینده دارد قابل تغییر نیست."_s;
    EXPECT_EQ(failureOf([&] {
                  wait(SaveBudgetAccount(services).call({.currencyCode = u"USD"_s, .id = card.id, .name = u"Card"_s}));
              }),
              currencyConflict);
    // Only inactive payments use it: archiving is allowed, deleting is not.
    EXPECT_EQ(failureOf([&] {
                  wait(SaveBudgetAccount(services).call(
                      {.currencyCode = u"IRT"_s, .id = card.id, .isArchived = true, .name = u"Card"_s}));
              }),
              QString());
    // Comparing the start of the message is enough to tell which rule refused the call.
    EXPECT_TRUE(failureOf([&] { wait(DeleteBudgetAccount(services).call(card.id)); }).startsWith(u"این حساب به"_s));
    EXPECT_TRUE(failureOf([&] { wait(DeleteBudgetAccount(services).call(main)); }).startsWith(u"حساب اصلی"_s));
    EXPECT_EQ(failureOf([&] {
                  wait(SaveBudgetAccount(services).call(
                      {.currencyCode = u"IRT"_s, .id = main, .isArchived = true, .name = u"Main"_s}));
              }),
              u"حساب اصلی را نمی"_s + zwnj + u"توان بایگانی کرد."_s);

    // A default category keeps its kind.
    const BudgetCategory meals = wait(SaveBudgetCategory(services).call(
        {.id = food, .kind = BudgetCategoryKind::income, .name = u"خوراک"_s, .sortOrder = 10}));
    // The save asked for income under the id of a default category, and the stored kind must win.
    EXPECT_EQ(meals.kind, BudgetCategoryKind::expense);
    EXPECT_TRUE(meals.isSystem);
    // Names are unique per kind, archived ones included.
    wait(SaveBudgetCategory(services).call({.isArchived = true, .name = u"Pets"_s, .sortOrder = 95}));
    // The name differs from the stored one in case and in outer spaces, so both must be ignored in
    // the comparison.
    EXPECT_EQ(failureOf([&] { wait(SaveBudgetCategory(services).call({.name = u" pets "_s})); }),
              u"دسته"_s + zwnj + u"بندی دیگری با همین نام وجود دارد."_s);
    // The same name passes as an income category, because the archived "Pets" is an expense
    // category.
    EXPECT_EQ(failureOf([&] {
                  wait(SaveBudgetCategory(services).call({.kind = BudgetCategoryKind::income, .name = u"Pets"_s}));
              }),
              QString());
}

TEST_F(BudgetUseCasesTest, DeletingACategoryRemovesItsLimitsOfEveryMonth)
{
    const BudgetCategory books = wait(SaveBudgetCategory(services).call({.name = u"Books"_s, .sortOrder = 95}));
    // The three dates fall in three Persian months, Farvardin, Ordibehesht and Khordad 1404, so
    // they make three separate limits.
    for (const DateTime &month :
         {DateTime::local(2025, 3, 25), DateTime::local(2025, 4, 25), DateTime::local(2025, 5, 25)})
        wait(SetCategoryBudgetLimit(services).call(100, books.id, u"irt"_s, month));
    // A limit of another category in one of the same months. It must survive, which shows that the
    // deletion goes by category and not by month.
    wait(SetCategoryBudgetLimit(services).call(100, food, u"IRT"_s, DateTime::local(2025, 3, 25)));
    EXPECT_EQ(wait(repository->getCategoryBudgetLimits()).size(), 4);
    wait(DeleteBudgetCategory(services).call(books.id));
    const QList<CategoryBudgetLimit> left = wait(repository->getCategoryBudgetLimits());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].categoryId, food);
    EXPECT_FALSE(wait(repository->getCategoryById(books.id)));
    // 0 removes nothing and gives none, even for an unknown category.
    EXPECT_EQ(wait(SetCategoryBudgetLimit(services).call(0, u"unknown"_s, u""_s, DateTime::local(2025, 3, 25))),
              std::nullopt);
    EXPECT_EQ(wait(repository->getCategoryBudgetLimits()).size(), 1);
    // Default categories cannot be deleted, although the books category above could be.
    EXPECT_TRUE(failureOf([&] { wait(DeleteBudgetCategory(services).call(food)); }).startsWith(u"دسته"_s));
}

// 25 March and 20 April 2025 are both in Farvardin 1404, which runs from 21 March to 20 April. The
// second call therefore replaces the first budget instead of adding one.
TEST_F(BudgetUseCasesTest, MonthlyBudgetKeepsItsFirstCreation)
{
    const MonthlyBudget first = wait(SetMonthlyBudget(services).call(100, DateTime::local(2025, 3, 25, 15)));
    // A later time makes it visible that the creation time is carried over while the update time
    // is new.
    clock->setNow(DateTime::local(2025, 4, 2, 8));
    const MonthlyBudget second = wait(SetMonthlyBudget(services).call(200, DateTime::local(2025, 4, 20)));
    EXPECT_EQ(second.id, u"p-1404-01"_s);
    // The month is stored as the midnight that begins its first day, whichever day was passed in.
    EXPECT_EQ(second.month, DateTime::local(2025, 3, 21));
    EXPECT_EQ(second.createdAt, first.createdAt);
    EXPECT_EQ(second.updatedAt, clock->now());
    EXPECT_EQ(wait(repository->getMonthlyBudget(DateTime::local(2025, 3, 21)))->amount, 200);
}

TEST_F(BudgetUseCasesTest, PayingMovesTheDueDateAndBooksTheExpense)
{
    // Due 31 Shahrivar 1404.
    const BudgetCommitment monthly = commitment(DateTime::local(2025, 9, 22, 17), BudgetCommitmentRecurrence::monthly);
    // The time of day is cut off: 17:00 goes in and midnight comes out.
    EXPECT_EQ(monthly.nextDueDate, DateTime::local(2025, 9, 22));
    const BudgetTransaction paid = wait(pay().call(monthly.id));
    // The expense is dated at the moment of payment, 30 March, not at the due date in September.
    EXPECT_EQ(paid.occurredAt, clock->now());
    EXPECT_EQ(paid.type, BudgetTransactionType::expense);
    // Mehr has 30 days, so a payment due on the 31st moves to the last day of the shorter month.
    EXPECT_EQ(paid.amount, 5000);
    // 30 Mehr 1404.
    EXPECT_EQ(wait(repository->getCommitmentById(monthly.id))->nextDueDate, DateTime::local(2025, 10, 22));
    // The reminder must follow the new due date; the entry from saving the payment still holds the
    // old one.
    EXPECT_EQ(reminders->synced.last(), monthly.id + u"@2025-10-22"_s);

    // A payment without recurrence has no next date, so paying it switches it off, and a second
    // attempt is refused.
    const BudgetCommitment once = commitment(DateTime::local(2025, 4, 5), BudgetCommitmentRecurrence::none);
    wait(pay().call(once.id));
    EXPECT_FALSE(wait(repository->getCommitmentById(once.id))->isActive);
    EXPECT_EQ(failureOf([&] { wait(pay().call(once.id)); }), u"این پرداخت دیگر فعال نیست."_s);
    // One expense for each of the two successful payments; the refused attempt must not have
    // booked a third.
    EXPECT_EQ(wait(repository->getTransactions()).size(), 2);

    wait(DeleteBudgetCommitment(services).call(once.id));
    EXPECT_EQ(reminders->cancelled, QStringList{once.id});
}

// The report is asked for by a day inside the month and has to gather budgets, transactions and
// the currency from the store by itself.
TEST_F(BudgetUseCasesTest, TheReportReadsSixMonthsOfBudgetsAndItsCurrency)
{
    // Without a budget or a transaction the month takes the default account's currency.
    wait(SaveBudgetAccount(services).call({.currencyCode = u"usd"_s, .id = main, .name = u"Main"_s}));
    GetBudgetReport report(repository, std::make_shared<BudgetReportCalculator>(), clock);
    EXPECT_EQ(wait(report.call(clock->now())).currencyCode, u"USD"_s);

    // Budgets of Esfand 1403 and Farvardin 1404, an expense in each.
    wait(SaveBudgetAccount(services).call({.currencyCode = u"IRT"_s, .id = main, .name = u"Main"_s}));
    // 1 March lies in Esfand 1403 and 25 March in Farvardin 1404, so the report must pick the
    // second budget.
    wait(SetMonthlyBudget(services).call(100000, DateTime::local(2025, 3, 1)));
    wait(SetMonthlyBudget(services).call(200000, DateTime::local(2025, 3, 25)));
    // The expenses come after the account is back on IRT, because an account with transactions
    // refuses a change of currency.
    expense(DateTime::local(2025, 3, 1, 10));
    expense(DateTime::local(2025, 3, 25, 10));
    const BudgetReport farvardin = wait(report.call(DateTime::local(2025, 3, 29)));
    EXPECT_EQ(farvardin.month, DateTime::local(2025, 3, 21));
    EXPECT_EQ(farvardin.currencyCode, u"IRT"_s);
    EXPECT_EQ(farvardin.budgetAmount, 200000);
    EXPECT_EQ(farvardin.expenseAmount, 1000);
    // The expense of 1 March counts for the month before, although both dates are in the Gregorian
    // March.
    EXPECT_EQ(farvardin.previousMonthExpense, 1000);
    ASSERT_EQ(farvardin.history.size(), 6);
}

// Holds one account, one category, its transactions and one payment whose save can fail.
class FailingPaymentSaves final : public testing::BudgetRepositoryStub {
public:
    QCoro::Task<std::optional<BudgetAccount>> getAccountById(QString id) override
    {
        // Other ids give no account, so the payment has to refer to main.
        co_return id == main ? std::optional(BudgetDefaults::mainAccount(DateTime::local(2025, 1, 1))) : std::nullopt;
    }
    QCoro::Task<std::optional<BudgetCategory>> getCategoryById(QString id) override
    {
        // Offers the default categories, which lets the payment's food category pass the checks of
        // the expense.
        for (const BudgetCategory &c : BudgetDefaults::categories(DateTime::local(2025, 1, 1))) {
            if (c.id == id)
                co_return c;
        }
        co_return std::nullopt;
    }
    // Returns the one payment whatever id is asked for.
    QCoro::Task<std::optional<BudgetCommitment>> getCommitmentById(QString) override { co_return commitment; }
    QCoro::Task<void> saveCommitment(BudgetCommitment) override
    {
        // The co_return after the throw is not reached, but it makes the function a coroutine. The
        // exception is then kept in the task and raised where the task is awaited, not at the call
        // itself.
        throw CacheException(u"disk full"_s);
        co_return;
    }
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override { co_return transactions; }
    QCoro::Task<void> saveTransaction(BudgetTransaction t) override
    {
        // Transactions are kept and can be removed again below, so an expense booked before the
        // failing save stays visible unless it is taken back.
        transactions.append(t);
        co_return;
    }
    QCoro::Task<void> deleteTransaction(QString id) override
    {
        transactions.removeIf([&](const BudgetTransaction &t) { return t.id == id; });
        co_return;
    }

    BudgetCommitment commitment{.id = u"c"_s,
                                .title = u"Rent"_s,
                                .amount = 10,
                                .accountId = main,
                                .categoryId = food,
                                .nextDueDate = DateTime::local(2025, 4, 10),
                                .recurrence = BudgetCommitmentRecurrence::monthly};
    QList<BudgetTransaction> transactions;
};

// A payment is a new expense plus a changed due date, and the two must not come apart. If the
// payment cannot be saved, the expense may not remain.
TEST(BudgetPayFailureTest, AFailingPaymentSaveLeavesNoExpense)
{
    auto store = std::make_shared<FailingPaymentSaves>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 4, 10, 10));
    auto reminders = std::make_shared<RecordingReminders>();
    BudgetUseCaseServices services{store, std::make_shared<BudgetValidator>(),
                                   std::make_shared<testing::FakeUuidService>(), clock, reminders};
    PayBudgetCommitment pay(services, std::make_shared<CreateBudgetTransaction>(services));
    // The caller has to receive the storage error itself, not another error raised while cleaning
    // up.
    EXPECT_THROW(testing::waitFor(pay.call(u"c"_s)), CacheException);
    EXPECT_TRUE(store->transactions.isEmpty());
    // No reminder may be set for a due date that was not stored.
    EXPECT_TRUE(reminders->synced.isEmpty());
}

} // namespace
} // namespace vevuvi
