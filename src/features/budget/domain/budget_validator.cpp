/*
 * Checks budget records field by field and reports the failures together. Each method starts an
 * empty error map, runs all its checks without stopping at the first failure, and ends in
 * raiseIfAny, which throws once if anything was collected. Because a later insert under the same
 * key replaces the earlier message, the order of the checks decides which message a field shows.
 * The methods keep no state and look nothing up: accounts, categories and the current time come
 * from the caller, who has to pass the ones that belong to the record.
 */
#include "features/budget/domain/budget_validator.h"

#include "core/errors/app_exception.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool blank(const QString &text)
{
    // Text made only of whitespace counts as blank, and so does a null string.
    return text.trimmed().isEmpty();
}

bool blank(const std::optional<QString> &text)
{
    // A missing value is blank too; the short circuit keeps the empty optional from being
    // dereferenced.
    return !text || blank(*text);
}

void raiseIfAny(const FieldErrors &errors, const QString &message)
{
    // Has to be the last step of a validation, since checks placed after it would be lost whenever
    // an earlier one failed.
    if (!errors.isEmpty())
        throw ValidationException(message, u"validation_error"_s, errors);
}

// Shared by the records whose currency is only tested for being blank. Transactions and
// commitments are compared with their account's currency instead.
const QString currencyMessage = u"واحد پول معتبر نیست."_s;

// Tuples compare from left to right, so year, month, day order gives calendar order and drops the
// time of day. The parts are read as each DateTime gives them, with no time zone conversion here.
std::tuple<int, int, int> calendarDay(const DateTime &time)
{
    return {time.year(), time.month(), time.day()};
}

} // namespace

void BudgetValidator::validateAccount(const BudgetAccount &account) const
{
    FieldErrors errors;
    if (blank(account.id))
        errors.insert(u"id"_s, u"شناسه حساب معتبر نیست."_s);
    if (blank(account.name))
        errors.insert(u"name"_s, u"نام حساب را وارد کن."_s);
    // Length is measured after trimming, in UTF-16 units: 60 pass, 61 fail, and padding around the
    // name does not count. An emoji outside the basic plane takes two.
    if (account.name.trimmed().size() > 60)
        errors.insert(u"name"_s, u"نام حساب بیش از حد طولانی است."_s);
    if (blank(account.currencyCode))
        errors.insert(u"currencyCode"_s, currencyMessage);
    raiseIfAny(errors, u"اطلاعات حساب کامل نیست."_s);
}

void BudgetValidator::validateCategory(const BudgetCategory &category) const
{
    FieldErrors errors;
    if (blank(category.id))
        errors.insert(u"id"_s, u"شناسه دسته معتبر نیست."_s);
    if (blank(category.name))
        errors.insert(u"name"_s, u"نام دسته را وارد کن."_s);
    if (category.name.trimmed().size() > 50)
        errors.insert(u"name"_s, u"نام دسته بیش از حد طولانی است."_s);
    // Zero is the lowest allowed position; whether another category already uses it is not tested.
    if (category.sortOrder < 0)
        errors.insert(u"sortOrder"_s, u"ترتیب دسته معتبر نیست."_s);
    raiseIfAny(errors, u"اطلاعات دسته‌بندی کامل نیست."_s);
}

void BudgetValidator::validateTransaction(const BudgetTransaction &t, const std::optional<BudgetCategory> &category,
                                          const std::optional<BudgetAccount> &toAccount, const DateTime &now,
                                          const BudgetAccount &account) const
{
    FieldErrors errors;
    if (blank(t.id))
        errors.insert(u"id"_s, u"شناسه تراکنش معتبر نیست."_s);
    if (blank(t.title))
        errors.insert(u"title"_s, u"عنوان تراکنش را وارد کن."_s);
    if (t.title.trimmed().size() > 90)
        errors.insert(u"title"_s, u"عنوان تراکنش بیش از حد طولانی است."_s);
    if (t.amount < 1)
        errors.insert(u"amount"_s, u"مبلغ باید بیشتر از صفر باشد."_s);
    if (blank(t.accountId))
        errors.insert(u"accountId"_s, u"حساب را انتخاب کن."_s);
    // Shares its key with the check above, so an archived account's message wins over the one for
    // a blank id.
    if (account.isArchived)
        errors.insert(u"accountId"_s, u"حساب مبدأ بایگانی شده است."_s);
    if (account.currencyCode != t.currencyCode)
        errors.insert(u"currencyCode"_s, u"واحد پول تراکنش با حساب هماهنگ نیست."_s);
    // Transfers need a target account and no category; the other types need a category and no
    // target. The two branches therefore test opposite fields.
    if (t.type == BudgetTransactionType::transfer) {
        // The target's messages go from general to specific. If the target equals the source and
        // that account is archived, the same-account message is set first and the archived one
        // below replaces it.
        if (!blank(t.toAccountId) && *t.toAccountId == t.accountId)
            errors.insert(u"toAccountId"_s,
                          u"حساب مبدأ و مقصد نمی‌توانند یکسان باشند."_s);
        else if (blank(t.toAccountId))
            errors.insert(u"toAccountId"_s, u"حساب مقصد را انتخاب کن."_s);
        // The id was given but the caller's lookup found nothing, which is kept apart from no
        // choice at all.
        if (!blank(t.toAccountId) && !toAccount)
            errors.insert(u"toAccountId"_s, u"حساب مقصد پیدا نشد."_s);
        if (toAccount) {
            if (toAccount->isArchived)
                errors.insert(u"toAccountId"_s, u"حساب مقصد بایگانی شده است."_s);
            // Compares the two accounts, not the transaction's own code. It writes to the same key
            // as the earlier currency check, so when both fail the user reads the message about
            // transfers.
            if (toAccount->currencyCode != account.currencyCode)
                errors.insert(
                    u"currencyCode"_s,
                    u"انتقال بین حساب‌هایی با واحد پول متفاوت فعلاً پشتیبانی نمی‌شود."_s);
        }
        // Tests for presence, not for blank text, so even an empty string is refused and a
        // transfer has to carry no value.
        if (t.categoryId)
            errors.insert(u"categoryId"_s,
                          u"انتقال به دسته‌بندی هزینه یا درآمد نیاز ندارد."_s);
    } else {
        if (t.toAccountId)
            errors.insert(u"toAccountId"_s,
                          u"فقط انتقال می‌تواند حساب مقصد داشته باشد."_s);
        // Looks at the category that was found rather than at the id, so an id without a category
        // gets the same message as no selection.
        if (!category) {
            errors.insert(u"categoryId"_s, u"دسته‌بندی را انتخاب کن."_s);
        } else if (category->isArchived) {
            errors.insert(u"categoryId"_s, u"این دسته‌بندی بایگانی شده است."_s);
        } else {
            // Transfers were handled above, so whatever is not an expense needs an income
            // category. An income of 500 filed under an expense category fails here.
            const BudgetCategoryKind wanted =
                t.type == BudgetTransactionType::expense ? BudgetCategoryKind::expense : BudgetCategoryKind::income;
            if (category->kind != wanted)
                errors.insert(u"categoryId"_s,
                              u"دسته‌بندی با نوع تراکنش هماهنگ نیست."_s);
        }
    }
    // Unlike the title, the note is measured untrimmed, so spaces at its ends count towards the
    // 500.
    if (t.note.size() > 500)
        errors.insert(u"note"_s, u"یادداشت تراکنش بیش از حد طولانی است."_s);
    // Only the day counts. With now at 10 May 09:00, an entry for 10 May 23:00 passes, while one
    // for 11 May 00:00 is refused.
    if (calendarDay(t.occurredAt) > calendarDay(now))
        errors.insert(
            u"occurredAt"_s,
            u"برای هزینه یا درآمد آینده از «پرداخت‌های آینده» استفاده کن."_s);
    raiseIfAny(errors, u"اطلاعات تراکنش کامل نیست."_s);
}

void BudgetValidator::validateMonthlyBudget(const MonthlyBudget &budget) const
{
    FieldErrors errors;
    if (blank(budget.id))
        errors.insert(u"id"_s, u"شناسه بودجه معتبر نیست."_s);
    // Zero is accepted, so a month can have a budget of nothing.
    if (budget.amount < 0)
        errors.insert(u"amount"_s, u"بودجه نمی‌تواند منفی باشد."_s);
    if (blank(budget.currencyCode))
        errors.insert(u"currencyCode"_s, currencyMessage);
    // The record is const and is not corrected here; the caller has to normalize the month first,
    // or the save is refused.
    if (budget.month != MonthlyBudget::normalizeMonth(budget.month))
        errors.insert(u"month"_s, u"ماه بودجه باید به شکل استاندارد ذخیره شود."_s);
    raiseIfAny(errors, u"اطلاعات بودجه ماهانه معتبر نیست."_s);
}

void BudgetValidator::validateCategoryBudgetLimit(const CategoryBudgetLimit &limit,
                                                  const BudgetCategory &category) const
{
    FieldErrors errors;
    if (blank(limit.id))
        errors.insert(u"id"_s, u"شناسه سقف دسته معتبر نیست."_s);
    if (limit.amount < 1)
        errors.insert(u"amount"_s, u"سقف دسته باید بیشتر از صفر باشد."_s);
    // Guards against validating a limit with some other category's data, which would make the next
    // check meaningless.
    if (limit.categoryId != category.id)
        errors.insert(u"categoryId"_s, u"دسته‌بندی سقف معتبر نیست."_s);
    // Uses the same key as the id check, so this message wins if both fail.
    if (category.kind != BudgetCategoryKind::expense || category.isArchived)
        errors.insert(
            u"categoryId"_s,
            u"فقط برای دسته‌های هزینه فعال می‌توان سقف تعیین کرد."_s);
    if (blank(limit.currencyCode))
        errors.insert(u"currencyCode"_s, currencyMessage);
    if (limit.month != MonthlyBudget::normalizeMonth(limit.month))
        errors.insert(u"month"_s, u"ماه سقف دسته معتبر نیست."_s);
    raiseIfAny(errors, u"سقف بودجه دسته معتبر نیست."_s);
}

void BudgetValidator::validateCommitment(const BudgetCommitment &c, const BudgetAccount &account,
                                         const BudgetCategory &category) const
{
    FieldErrors errors;
    if (blank(c.id))
        errors.insert(u"id"_s, u"شناسه پرداخت معتبر نیست."_s);
    if (blank(c.title))
        errors.insert(u"title"_s, u"عنوان پرداخت را وارد کن."_s);
    if (c.title.trimmed().size() > 90)
        errors.insert(u"title"_s, u"عنوان پرداخت بیش از حد طولانی است."_s);
    if (c.amount < 1)
        errors.insert(u"amount"_s, u"مبلغ باید بیشتر از صفر باشد."_s);
    if (account.isArchived)
        errors.insert(u"accountId"_s, u"حساب انتخاب‌شده بایگانی شده است."_s);
    // An exact, case-sensitive comparison: a commitment in another currency is refused, not
    // converted.
    if (account.currencyCode != c.currencyCode)
        errors.insert(u"currencyCode"_s, u"واحد پول پرداخت با حساب هماهنگ نیست."_s);
    // A payment is booked as an expense later, and validateTransaction would then refuse an income
    // or archived category.
    if (category.kind != BudgetCategoryKind::expense || category.isArchived)
        errors.insert(u"categoryId"_s, u"برای پرداخت باید یک دسته هزینه فعال انتخاب شود."_s);
    if (c.note.size() > 500)
        errors.insert(u"note"_s, u"یادداشت پرداخت بیش از حد طولانی است."_s);
    // Both ends are allowed: 0 and 30 pass, -1 and 31 fail. The range holds whether or not the
    // reminder is switched on.
    if (c.reminderDaysBefore < 0 || c.reminderDaysBefore > 30)
        errors.insert(u"reminderDaysBefore"_s, u"زمان یادآوری پرداخت معتبر نیست."_s);
    raiseIfAny(errors, u"اطلاعات پرداخت برنامه‌ریزی‌شده کامل نیست."_s);
}

void BudgetValidator::validateFinancialGoal(const FinancialGoal &goal) const
{
    FieldErrors errors;
    if (blank(goal.id))
        errors.insert(u"id"_s, u"شناسه هدف مالی معتبر نیست."_s);
    if (blank(goal.title))
        errors.insert(u"title"_s, u"عنوان هدف را وارد کن."_s);
    if (goal.title.trimmed().size() > 70)
        errors.insert(u"title"_s, u"عنوان هدف بیش از حد طولانی است."_s);
    // A target of at least 1 also keeps a share of currentAmount over targetAmount from dividing
    // by zero.
    if (goal.targetAmount < 1)
        errors.insert(u"targetAmount"_s, u"مبلغ هدف باید بیشتر از صفر باشد."_s);
    // There is no upper bound, so a goal can be saved beyond its target.
    if (goal.currentAmount < 0)
        errors.insert(u"currentAmount"_s,
                      u"مبلغ کنارگذاشته‌شده نمی‌تواند منفی باشد."_s);
    if (blank(goal.currencyCode))
        errors.insert(u"currencyCode"_s, currencyMessage);
    if (goal.note.size() > 500)
        errors.insert(u"note"_s, u"یادداشت هدف بیش از حد طولانی است."_s);
    raiseIfAny(errors, u"اطلاعات هدف مالی کامل نیست."_s);
}

} // namespace vevuvi
