/*
 * Runs the budget validator on records that break one rule or sit right at a limit, and compares
 * the resulting field errors. Small builders supply a valid account, category, expense and
 * transfer whose ids and currency match, so a case changes just the value it is about. A wrapper
 * turns the thrown validation exception into a map of errors, where an empty map means the record
 * passed. The last test checks the built-in account and categories, partly with the same
 * validator.
 */
#include "features/budget/domain/budget_validator.h"

#include "core/errors/app_exception.h"
#include "features/budget/domain/budget_defaults.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const DateTime now = DateTime::local(2025, 4, 10, 12, 0);

// Copies the default main account and gives it a new id; a1 is the account that expense() refers
// to.
BudgetAccount account(QString id = u"a1"_s)
{
    BudgetAccount a = BudgetDefaults::mainAccount(now);
    a.id = std::move(id);
    return a;
}

BudgetCategory category(BudgetCategoryKind kind = BudgetCategoryKind::expense, bool archived = false)
{
    return BudgetCategory{.id = u"k"_s, .name = u"Food"_s, .kind = kind, .createdAt = now, .isArchived = archived};
}

// A valid record when checked together with category() and account(). Change an id here and the
// matching builder has to follow.
BudgetTransaction expense()
{
    return BudgetTransaction{.id = u"t"_s,
                             .type = BudgetTransactionType::expense,
                             .title = u"Bread"_s,
                             .amount = 10,
                             .accountId = u"a1"_s,
                             .categoryId = u"k"_s,
                             .occurredAt = now,
                             .currencyCode = u"IRT"_s,
                             .createdAt = now};
}

// Clears the category, since a transfer has none. Pass nullopt to build a transfer that lacks its
// target.
BudgetTransaction transfer(std::optional<QString> to)
{
    BudgetTransaction t = expense();
    t.type = BudgetTransactionType::transfer;
    t.categoryId.reset();
    t.toAccountId = std::move(to);
    return t;
}

// The field errors a check raises; empty when it passes.
FieldErrors errorsOf(const std::function<void(const BudgetValidator &)> &check, QString *message = nullptr)
{
    // Exceptions other than ValidationException are not caught, so they fail the test instead of
    // looking like a passed check.
    try {
        check(BudgetValidator());
    } catch (const ValidationException &e) {
        EXPECT_EQ(e.code(), u"validation_error"_s);
        // The general message is handed out on request; the table of cases compares field errors
        // alone.
        if (message)
            *message = e.message();
        return e.fieldErrors();
    }
    return {};
}

struct Case {
    const char *name;
    // Takes the validator as an argument, so one table can hold checks of different record types.
    std::function<void(const BudgetValidator &)> check;
    FieldErrors errors;
};

// When one field breaks two rules, the later check overwrites the message of the earlier one. The
// expected texts therefore depend on the order of checks in the validator.
TEST(BudgetValidatorTest, EachFieldCarriesItsLastFailingMessage)
{
    const QString zwnj = QString(QChar(0x200c));
    BudgetAccount archivedTarget = account(u"a2"_s);
    archivedTarget.isArchived = true;
    BudgetAccount dollars = account(u"a2"_s);
    dollars.currencyCode = u"USD"_s;
    const QList<Case> cases{
        {"60 letters",
         [](auto &v) {
             auto a = account();
             // The limit is 60 characters, shown by this pair of 60 and 61. The letter is a
             // Persian one that takes one UTF-16 unit, so the length equals the letter count.
             a.name = QString(60, QChar(0x0628));
             v.validateAccount(a);
         },
         {}},
        {"61 letters",
         [](auto &v) {
             auto a = account();
             a.name = QString(61, QChar(0x0628));
             v.validateAccount(a);
         },
         {{u"name"_s, u"نام حساب بیش از حد طولانی است."_s}}},
        {"name of spaces",
         [](auto &v) {
             auto a = account();
             a.name = u"   "_s;
             v.validateAccount(a);
         },
         {{u"name"_s, u"نام حساب را وارد کن."_s}}},
        {"expense today",
         [](auto &v) { v.validateTransaction(expense(), category(), std::nullopt, now, account()); },
         {}},
        {"expense 23:50 today",
         [](auto &v) {
             auto t = expense();
             // Later than the current time of 12:00 but on the same day, which is allowed; the
             // next case crosses midnight.
             t.occurredAt = DateTime::local(2025, 4, 10, 23, 50);
             v.validateTransaction(t, category(), std::nullopt, now, account());
         },
         {}},
        {"expense 00:10 tomorrow",
         [](auto &v) {
             auto t = expense();
             t.occurredAt = DateTime::local(2025, 4, 11, 0, 10);
             v.validateTransaction(t, category(), std::nullopt, now, account());
         },
         {{u"occurredAt"_s, u"برای هزینه یا درآمد آینده از «پرداخت"_s + zwnj + u"های آینده» استفاده کن."_s}}},
        {"transfer to itself, target archived",
         [archivedTarget](auto &v) {
             // Breaks two rules on the same field, a target equal to the source and an archived
             // target. The message about the archive is the one that stays.
             v.validateTransaction(transfer(u"a1"_s), std::nullopt, archivedTarget, now, account());
         },
         {{u"toAccountId"_s, u"حساب مقصد بایگانی شده است."_s}}},
        {"transfer without target",
         [](auto &v) { v.validateTransaction(transfer(std::nullopt), std::nullopt, std::nullopt, now, account()); },
         {{u"toAccountId"_s, u"حساب مقصد را انتخاب کن."_s}}},
        {"transfer to an unknown account",
         [](auto &v) { v.validateTransaction(transfer(u"zz"_s), std::nullopt, std::nullopt, now, account()); },
         {{u"toAccountId"_s, u"حساب مقصد پیدا نشد."_s}}},
        {"transfer to another currency",
         [dollars](auto &v) { v.validateTransaction(transfer(u"a2"_s), std::nullopt, dollars, now, account()); },
         {{u"currencyCode"_s,
           u"انتقال بین حساب"_s + zwnj + u"هایی با واحد پول متفاوت فعلاً پشتیبانی نمی"_s + zwnj + u"شود."_s}}},
        {"expense in an archived income category",
         [](auto &v) {
             // The category has the wrong kind and is archived as well, and again the archive
             // message wins. The next case drops the archived flag and gets the message about the
             // kind.
             v.validateTransaction(expense(), category(BudgetCategoryKind::income, true), std::nullopt, now, account());
         },
         {{u"categoryId"_s, u"این دسته"_s + zwnj + u"بندی بایگانی شده است."_s}}},
        {"expense in an income category",
         [](auto &v) {
             v.validateTransaction(expense(), category(BudgetCategoryKind::income), std::nullopt, now, account());
         },
         {{u"categoryId"_s, u"دسته"_s + zwnj + u"بندی با نوع تراکنش هماهنگ نیست."_s}}},
        {"note of 500 with leading spaces",
         [](auto &v) {
             auto t = expense();
             // Two spaces and 498 letters make exactly 500. Together with the case of 501 below,
             // it shows that leading spaces count towards the limit.
             t.note = u"  "_s + QString(498, u'x');
             v.validateTransaction(t, category(), std::nullopt, now, account());
         },
         {}},
        {"note of 501",
         [](auto &v) {
             auto t = expense();
             t.note = u"  "_s + QString(499, u'x');
             v.validateTransaction(t, category(), std::nullopt, now, account());
         },
         {{u"note"_s, u"یادداشت تراکنش بیش از حد طولانی است."_s}}},
        {"budget of 0",
         [](auto &v) {
             v.validateMonthlyBudget({.id = u"p-1404-01"_s, .month = DateTime::local(2025, 3, 21), .createdAt = now});
         },
         {}},
        {"budget month at noon",
         [](auto &v) {
             // The same first day of the month as in the case before, but at 12:00. A budget month
             // has to be the exact start of the month.
             v.validateMonthlyBudget(
                 {.id = u"p-1404-01"_s, .month = DateTime::local(2025, 3, 21, 12), .createdAt = now});
         },
         {{u"month"_s, u"ماه بودجه باید به شکل استاندارد ذخیره شود."_s}}},
        {"limit on an income category",
         [](auto &v) {
             v.validateCategoryBudgetLimit(
                 {.id = u"l"_s, .month = DateTime::local(2025, 3, 21), .categoryId = u"k"_s, .amount = 5},
                 category(BudgetCategoryKind::income));
         },
         {{u"categoryId"_s, u"فقط برای دسته"_s + zwnj + u"های هزینه فعال می"_s + zwnj + u"توان سقف تعیین کرد."_s}}},
        {"payment 30 days before",
         [](auto &v) {
             // 30 days is the longest lead time a reminder may have; 31 is refused in the next
             // case.
             v.validateCommitment({.id = u"c"_s, .title = u"Rent"_s, .amount = 1, .reminderDaysBefore = 30}, account(),
                                  category());
         },
         {}},
        {"payment 31 days before",
         [](auto &v) {
             v.validateCommitment({.id = u"c"_s, .title = u"Rent"_s, .amount = 1, .reminderDaysBefore = 31}, account(),
                                  category());
         },
         {{u"reminderDaysBefore"_s, u"زمان یادآوری پرداخت معتبر نیست."_s}}},
        {"goal beyond its target",
         [](auto &v) {
             // Saving 9 towards a target of 5 is valid: a goal may be exceeded.
             v.validateFinancialGoal({.id = u"g"_s, .title = u"T"_s, .targetAmount = 5, .currentAmount = 9});
         },
         {}},
        {"goal blank",
         [](auto &v) { v.validateFinancialGoal({.id = u" "_s, .title = u""_s, .targetAmount = 0}); },
         {{u"id"_s, u"شناسه هدف مالی معتبر نیست."_s},
          {u"title"_s, u"عنوان هدف را وارد کن."_s},
          {u"targetAmount"_s, u"مبلغ هدف باید بیشتر از صفر باشد."_s}}},
    };
    // The whole map is compared, so an unexpected extra error fails a case too. The blank goal
    // shows that checking goes on after the first failing field and reports three at once.
    for (const Case &c : cases)
        EXPECT_EQ(errorsOf(c.check), c.errors) << c.name;
}

TEST(BudgetValidatorTest, RaisesTheRecordsMessage)
{
    QString message;
    // An expense without a category fails, and the exception carries a message for the record as a
    // whole besides the one on the field.
    errorsOf([](auto &v) { v.validateTransaction(expense(), std::nullopt, std::nullopt, now, account()); }, &message);
    EXPECT_EQ(message, u"اطلاعات تراکنش کامل نیست."_s);
}

TEST(BudgetDefaultsTest, OneCashAccountAndThirteenOrderedCategories)
{
    const BudgetAccount main = BudgetDefaults::mainAccount(now);
    // Written out as text, so a change to the constant shows up here; stored records refer to the
    // account by this id.
    EXPECT_EQ(main.id, u"budget_account_main"_s);
    EXPECT_TRUE(main.isDefault);
    EXPECT_EQ(main.type, BudgetAccountType::cash);
    const QList<BudgetCategory> categories = BudgetDefaults::categories(now);
    ASSERT_EQ(categories.size(), 13);
    EXPECT_EQ(BudgetDefaults::categoryIds().size(), 13);
    int expenses = 0;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        EXPECT_TRUE(categories[i].isSystem);
        EXPECT_EQ(categories[i].id, BudgetDefaults::categoryIds()[i]);
        if (i > 0) {
            // The order values must rise strictly, since two equal ones would leave the display
            // order open.
            EXPECT_GT(categories[i].sortOrder, categories[i - 1].sortOrder);
        }
        // The comparison adds 1 for an expense category and 0 otherwise, giving 9 of the 13.
        expenses += categories[i].kind == BudgetCategoryKind::expense;
        // The defaults have to meet the same rules as categories entered by a user.
        EXPECT_NO_THROW(BudgetValidator().validateCategory(categories[i])) << i;
    }
    EXPECT_EQ(expenses, 9);
    EXPECT_EQ(categories[9].sortOrder, 110);
}

} // namespace
} // namespace vevuvi
