/*
 * Carries out the budget's commands and queries as coroutines over the repository. A save loads
 * the stored record and those it refers to, refuses what conflicts with them, builds the complete
 * new record, has the validator check it and only then writes it, because the repository itself
 * checks nothing. Ids, creation times and the system or default marks come from the stored record,
 * not from the input. Changes to commitments reach the repository first and the reminder
 * coordinator second. The overview and the report gather their records, leave out transactions
 * dated after the current time and pass the rest to a calculator.
 */
#include "features/budget/domain/budget_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/budget_validator.h"

#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Each of these texts is thrown from two places, which therefore report the same problem in the
// same words.
const QString accountChosenMissing = u"حساب انتخاب‌شده پیدا نشد."_s;
const QString categoryChosenMissing = u"دسته‌بندی انتخاب‌شده پیدا نشد."_s;
const QString commitmentMissing = u"پرداخت موردنظر پیدا نشد."_s;
const QString goalMissing = u"هدف مالی موردنظر پیدا نشد."_s;

// Brings a code to one spelling, since currencies are compared as plain strings elsewhere: " usd "
// becomes "USD", and a blank code becomes the default currency.
QString currencyOf(const QString &code)
{
    const QString trimmed = code.trimmed().toUpper();
    return trimmed.isEmpty() ? defaultBudgetCurrency : trimmed;
}

// Drops the time of day, so two inputs on the same day give the same stored date.
DateTime calendarDay(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

// The transaction of an input: the target account only for a transfer, the category only
// for an expense or income, the texts trimmed and the account's currency.
BudgetTransaction transactionOf(const BudgetTransactionInput &input, const BudgetAccount &account)
{
    const bool transfer = input.type == BudgetTransactionType::transfer;
    // The id and the creation time are left for the caller: a create fills in new ones, an update
    // carries over the stored ones.
    return BudgetTransaction{.id = {},
                             .type = input.type,
                             .title = input.title.trimmed(),
                             .amount = input.amount,
                             .accountId = input.accountId,
                             .toAccountId = transfer ? input.toAccountId : std::nullopt,
                             .categoryId = transfer ? std::nullopt : input.categoryId,
                             .occurredAt = input.occurredAt,
                             .note = input.note.trimmed(),
                             .currencyCode = account.currencyCode};
}

// The records a transaction is validated against. An empty optional means that the input named no
// id or that nothing was found under it; the two are not told apart here.
struct Related {
    BudgetAccount account;
    std::optional<BudgetAccount> toAccount;
    std::optional<BudgetCategory> category;
};

// Throws only for a missing source account; a target account or category that is not found goes on
// to the validator as empty. The input is taken by value because a coroutine keeps its parameters
// in its own frame, while a referenced object could be gone after the first await.
QCoro::Task<Related> relatedOf(std::shared_ptr<BudgetRepository> repository, BudgetTransactionInput input)
{
    std::optional<BudgetAccount> account = co_await repository->getAccountById(input.accountId);
    if (!account)
        throw NotFoundException(accountChosenMissing);
    Related related{*account, std::nullopt, std::nullopt};
    if (input.toAccountId)
        related.toAccount = co_await repository->getAccountById(*input.toAccountId);
    if (input.categoryId)
        related.category = co_await repository->getCategoryById(*input.categoryId);
    co_return related;
}

// A transfer names two accounts and either side counts as use. An empty target never equals an id,
// so expenses and incomes match by their source account alone.
bool namesAccount(const BudgetTransaction &t, const QString &accountId)
{
    return t.accountId == accountId || t.toAccountId == accountId;
}

} // namespace

// The defaults are written before the commitments are read, and one reading of the clock serves
// both steps. Inactive commitments are handed over too, so the coordinator gets the whole list.
QCoro::Task<void> InitializeBudget::call()
{
    const DateTime now = _s.clock->now();
    co_await _s.repository->ensureDefaults(now);
    QList<BudgetCommitment> commitments = co_await _s.repository->getCommitments(true);
    co_await _s.reminders->syncAll(std::move(commitments), now);
}

GetBudgetOverview::GetBudgetOverview(std::shared_ptr<BudgetRepository> repository,
                                     std::shared_ptr<BudgetCalculator> calculator, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _calculator(std::move(calculator)), _clock(std::move(clock))
{
}

// The order matters towards the end: the summary settles the currency, and the limits and category
// statuses are then filtered by it, so they cannot be worked out before it.
QCoro::Task<BudgetOverview> GetBudgetOverview::call(std::optional<DateTime> month)
{
    const DateTime now = _clock->now();
    BudgetOverview overview;
    // Any date within a month will do; without one, the current month is shown.
    overview.month = MonthlyBudget::normalizeMonth(month.value_or(now));
    overview.accounts = co_await _repository->getAccounts(true);
    overview.categories = co_await _repository->getCategories(true);
    QList<BudgetTransaction> monthTransactions = co_await _repository->getTransactionsForMonth(overview.month);
    // A transaction dated exactly now stays and a later one goes. The movements read below stop at
    // the same moment, so the balances and the month's figures cover the same transactions.
    monthTransactions.removeIf([&](const BudgetTransaction &t) { return t.occurredAt.isAfter(now); });
    overview.monthTransactions = std::move(monthTransactions);
    overview.monthlyBudget = co_await _repository->getMonthlyBudget(overview.month);
    const QList<CategoryBudgetLimit> limits = co_await _repository->getCategoryBudgetLimitsForMonth(overview.month);
    overview.commitments = co_await _repository->getCommitments(true);
    // The balances from what the transactions did to each account; from every transaction
    // in order only where a balance could have passed the 64-bit range on the way.
    std::optional<QMap<QString, qint64>> balances;
    // The balances stay empty when the repository offers no movements or the calculator cannot use
    // them; both cases end in the full read below.
    if (const auto movements = co_await _repository->getAccountMovements(now))
        balances = _calculator->balancesFromMovements(overview.accounts, *movements);
    if (balances) {
        overview.summary =
            _calculator->calculateSummary(overview.accounts, std::move(*balances), overview.monthTransactions,
                                          overview.commitments, overview.month, overview.monthlyBudget, now);
    } else {
        // The costly path, as it loads the transactions of all months, so it is taken only when
        // the movements gave no balances.
        const QList<BudgetTransaction> all = co_await _repository->getTransactions();
        overview.summary = _calculator->calculateSummary(overview.accounts, all, overview.commitments, overview.month,
                                                         overview.monthlyBudget, now);
    }
    // A limit of an archived or income category stays stored but is not shown, and it returns to
    // the overview once the category is active again.
    QSet<QString> activeExpense;
    for (const BudgetCategory &category : overview.categories) {
        if (!category.isArchived && category.kind == BudgetCategoryKind::expense)
            activeExpense.insert(category.id);
    }
    for (const CategoryBudgetLimit &limit : limits) {
        if (limit.currencyCode == overview.summary.currencyCode && activeExpense.contains(limit.categoryId))
            overview.categoryLimits.append(limit);
    }
    // Amounts in different currencies cannot be added up, so only those in the summary's currency
    // count against the limits.
    QList<BudgetTransaction> sameCurrency;
    for (const BudgetTransaction &t : overview.monthTransactions) {
        if (t.currencyCode == overview.summary.currencyCode)
            sameCurrency.append(t);
    }
    overview.categoryStatuses = _calculator->calculateCategoryStatuses(overview.categoryLimits, sameCurrency);
    co_return overview;
}

// Everything that can refuse the input runs before the save, so a failed create leaves no record
// behind. The returned transaction is the one written, with its new id and the cleaned texts.
QCoro::Task<BudgetTransaction> CreateBudgetTransaction::call(BudgetTransactionInput input)
{
    const Related related = co_await relatedOf(_s.repository, input);
    const DateTime now = _s.clock->now();
    BudgetTransaction transaction = transactionOf(input, related.account);
    transaction.id = _s.uuids->generateSortable();
    transaction.createdAt = now;
    _s.validator->validateTransaction(transaction, related.category, related.toAccount, now, related.account);
    co_await _s.repository->saveTransaction(transaction);
    co_return transaction;
}

// Replaces the stored transaction as a whole. Of the edited one, the creation time, the update
// time and the currency are ignored: the first comes from the store, the second from the clock and
// the third from the account. Moving it to an account in another currency therefore changes the
// code, while the amount stays the number given.
QCoro::Task<BudgetTransaction> UpdateBudgetTransaction::call(BudgetTransaction edited)
{
    const std::optional<BudgetTransaction> stored = co_await _s.repository->getTransactionById(edited.id);
    if (!stored)
        throw NotFoundException(u"تراکنش موردنظر پیدا نشد."_s);
    // Going through the same input as a create applies the same clean-up, such as dropping the
    // category of a transfer.
    const BudgetTransactionInput input{.accountId = edited.accountId,
                                       .amount = edited.amount,
                                       .categoryId = edited.categoryId,
                                       .note = edited.note,
                                       .occurredAt = edited.occurredAt,
                                       .title = edited.title,
                                       .type = edited.type,
                                       .toAccountId = edited.toAccountId};
    const Related related = co_await relatedOf(_s.repository, input);
    const DateTime now = _s.clock->now();
    BudgetTransaction transaction = transactionOf(input, related.account);
    // Keeping the stored id makes the save overwrite the record instead of adding a second one.
    transaction.id = stored->id;
    transaction.createdAt = stored->createdAt;
    transaction.updatedAt = now;
    _s.validator->validateTransaction(transaction, related.category, related.toAccount, now, related.account);
    co_await _s.repository->saveTransaction(transaction);
    co_return transaction;
}

QCoro::Task<void> DeleteBudgetTransaction::call(QString id)
{
    co_await _s.repository->deleteTransaction(id);
}

// An id in the input means an edit and no id means a new account. An id that is not found throws,
// rather than quietly creating an account.
QCoro::Task<BudgetAccount> SaveBudgetAccount::call(BudgetAccountInput input)
{
    const DateTime now = _s.clock->now();
    const QString currency = currencyOf(input.currencyCode);
    std::optional<BudgetAccount> stored;
    if (input.id) {
        stored = co_await _s.repository->getAccountById(*input.id);
        if (!stored)
            throw NotFoundException(u"حساب موردنظر پیدا نشد."_s);
    }
    if (stored) {
        const QList<BudgetCommitment> commitments = co_await _s.repository->getCommitments(true);
        // Transactions and commitments hold their own copy of the account's currency code, so
        // changing it under them would leave amounts in a currency the account no longer has. The
        // transactions are read only when the code really differs, as that loads all of them.
        if (stored->currencyCode != currency) {
            const QList<BudgetTransaction> transactions = co_await _s.repository->getTransactions();
            const bool used = std::any_of(transactions.begin(), transactions.end(),
                                          [&](const BudgetTransaction &t) { return namesAccount(t, stored->id); })
                              || std::any_of(commitments.begin(), commitments.end(),
                                             [&](const BudgetCommitment &c) { return c.accountId == stored->id; });
            if (used)
                throw ConflictException(u"واحد پول حسابی که تراکنش یا پرداخت آینده دارد قابل تغییر نیست."_s);
        }
        // The default account must stay open, since it cannot be deleted either.
        if (stored->isDefault && input.isArchived)
            throw ConflictException(u"حساب اصلی را نمی‌توان بایگانی کرد."_s);
        // Only the step from open to archived is checked, so an account that is already archived
        // can still be edited. Inactive commitments do not stand in the way.
        if (!stored->isArchived && input.isArchived
            && std::any_of(commitments.begin(), commitments.end(),
                           [&](const BudgetCommitment &c) { return c.isActive && c.accountId == stored->id; }))
            throw ConflictException(
                u"این حساب پرداخت آینده فعال دارد. ابتدا پرداخت‌ها را جابه‌جا یا غیرفعال کن."_s);
    }
    // The default mark is only carried over: the input cannot set it, and a new account starts
    // without it. The update time stays empty until the first edit.
    BudgetAccount account{.id = stored ? stored->id : _s.uuids->generateSortable(),
                          .name = input.name.trimmed(),
                          .type = input.type,
                          .openingBalance = input.openingBalance,
                          .currencyCode = currency,
                          .createdAt = stored ? stored->createdAt : now,
                          .updatedAt = stored ? std::optional(now) : std::nullopt,
                          .isDefault = stored && stored->isDefault,
                          .includeInSpendable = input.includeInSpendable,
                          .isArchived = input.isArchived};
    _s.validator->validateAccount(account);
    co_await _s.repository->saveAccount(account);
    co_return account;
}

// An account that is already gone ends the call quietly, so deleting twice is no error. Otherwise
// the account must be free of every reference before it goes, since no transaction or commitment
// is changed here.
QCoro::Task<void> DeleteBudgetAccount::call(QString id)
{
    const std::optional<BudgetAccount> account = co_await _s.repository->getAccountById(id);
    if (!account)
        co_return;
    if (account->isDefault)
        throw ConflictException(
            u"حساب اصلی را نمی‌توان حذف کرد؛ می‌توانی نام یا موجودی اولیه آن را تغییر بدهی."_s);
    const QList<BudgetTransaction> transactions = co_await _s.repository->getTransactions();
    if (std::any_of(transactions.begin(), transactions.end(),
                    [&](const BudgetTransaction &t) { return namesAccount(t, id); }))
        throw ConflictException(u"این حساب تراکنش دارد و قابل حذف نیست. آن را بایگانی کن."_s);
    // Inactive commitments block this too, unlike archiving, because they would be left naming an
    // account that no longer exists.
    const QList<BudgetCommitment> commitments = co_await _s.repository->getCommitments(true);
    if (std::any_of(commitments.begin(), commitments.end(),
                    [&](const BudgetCommitment &c) { return c.accountId == id; }))
        throw ConflictException(
            u"این حساب به پرداخت‌های آینده متصل است. ابتدا آن پرداخت‌ها را جابه‌جا یا حذف کن."_s);
    co_await _s.repository->deleteAccount(id);
}

// Works like saving an account, with two more rules: the kind is fixed once the category is in
// use, and a name may appear only once within a kind.
QCoro::Task<BudgetCategory> SaveBudgetCategory::call(BudgetCategoryInput input)
{
    const DateTime now = _s.clock->now();
    std::optional<BudgetCategory> stored;
    if (input.id) {
        stored = co_await _s.repository->getCategoryById(*input.id);
        if (!stored)
            throw NotFoundException(u"دسته‌بندی موردنظر پیدا نشد."_s);
    }
    // A system category keeps its stored kind whatever the input says, without an error; the other
    // fields can still change.
    const BudgetCategoryKind kind = stored && stored->isSystem ? stored->kind : input.kind;
    if (stored) {
        const QList<BudgetCommitment> commitments = co_await _s.repository->getCommitments(true);
        // Records that refer to the category were made for its old kind. An expense category with
        // a transaction, a commitment or a limit in any month therefore cannot become an income
        // category.
        if (!stored->isSystem && kind != stored->kind) {
            const QList<BudgetTransaction> transactions = co_await _s.repository->getTransactions();
            const QList<CategoryBudgetLimit> limits = co_await _s.repository->getCategoryBudgetLimits();
            const bool used = std::any_of(transactions.begin(), transactions.end(),
                                          [&](const BudgetTransaction &t) { return t.categoryId == stored->id; })
                              || std::any_of(commitments.begin(), commitments.end(),
                                             [&](const BudgetCommitment &c) { return c.categoryId == stored->id; })
                              || std::any_of(limits.begin(), limits.end(),
                                             [&](const CategoryBudgetLimit &l) { return l.categoryId == stored->id; });
            if (used)
                throw ConflictException(
                    u"نوع دسته‌ای که قبلاً استفاده شده قابل تغییر نیست. یک دسته جدید بساز."_s);
        }
        // Checked only when the category goes from open to archived, so later edits of an archived
        // one pass.
        if (!stored->isArchived && input.isArchived
            && std::any_of(commitments.begin(), commitments.end(),
                           [&](const BudgetCommitment &c) { return c.isActive && c.categoryId == stored->id; }))
            throw ConflictException(
                u"این دسته پرداخت آینده فعال دارد. ابتدا آن پرداخت‌ها را جابه‌جا یا غیرفعال کن."_s);
    }
    const QString name = input.name.trimmed();
    const QList<BudgetCategory> categories = co_await _s.repository->getCategories(true);
    // Case and outer spaces are ignored and archived categories count: " Food " clashes with
    // "food" of the same kind, while an expense and an income may share a name. The category's own
    // record is skipped, or saving it without a new name would fail.
    for (const BudgetCategory &other : categories) {
        if ((!stored || other.id != stored->id) && other.kind == kind
            && other.name.trimmed().toLower() == name.toLower())
            throw ConflictException(u"دسته‌بندی دیگری با همین نام وجود دارد."_s);
    }
    // The system mark comes from the stored record alone, so a category made here is never a
    // system one.
    BudgetCategory category{.id = stored ? stored->id : _s.uuids->generateSortable(),
                            .name = name,
                            .kind = kind,
                            .sortOrder = input.sortOrder,
                            .createdAt = stored ? stored->createdAt : now,
                            .updatedAt = stored ? std::optional(now) : std::nullopt,
                            .isSystem = stored && stored->isSystem,
                            .isArchived = input.isArchived};
    _s.validator->validateCategory(category);
    co_await _s.repository->saveCategory(category);
    co_return category;
}

// Transactions and commitments block the deletion, while limits are removed along with the
// category, as they mean nothing without it. All refusals come before the first write, so a
// refused call changes nothing.
QCoro::Task<void> DeleteBudgetCategory::call(QString id)
{
    const std::optional<BudgetCategory> category = co_await _s.repository->getCategoryById(id);
    if (!category)
        co_return;
    if (category->isSystem)
        throw ConflictException(
            u"دسته‌های پیش‌فرض تارنل حذف نمی‌شوند؛ می‌توانی آن‌ها را بایگانی کنی."_s);
    const QList<BudgetTransaction> transactions = co_await _s.repository->getTransactions();
    if (std::any_of(transactions.begin(), transactions.end(),
                    [&](const BudgetTransaction &t) { return t.categoryId == id; }))
        throw ConflictException(
            u"این دسته‌بندی تراکنش دارد و قابل حذف نیست. آن را بایگانی کن."_s);
    const QList<BudgetCommitment> commitments = co_await _s.repository->getCommitments(true);
    if (std::any_of(commitments.begin(), commitments.end(),
                    [&](const BudgetCommitment &c) { return c.categoryId == id; }))
        throw ConflictException(
            u"این دسته به پرداخت‌های آینده متصل است. ابتدا آن پرداخت‌ها را جابه‌جا یا حذف کن."_s);
    const QList<CategoryBudgetLimit> limits = co_await _s.repository->getCategoryBudgetLimits();
    // The limits go before the category. If one of these deletes throws, the category is still
    // there and the call can be repeated to remove the rest.
    for (const CategoryBudgetLimit &limit : limits) {
        if (limit.categoryId == id)
            co_await _s.repository->deleteCategoryBudgetLimit(limit.month, id);
    }
    co_await _s.repository->deleteCategory(id);
}

// The budget is always kept in the default currency, and the date is reduced to its month before
// anything is looked up.
QCoro::Task<MonthlyBudget> SetMonthlyBudget::call(qint64 amount, DateTime month)
{
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const std::optional<MonthlyBudget> stored = co_await _s.repository->getMonthlyBudget(first);
    const DateTime now = _s.clock->now();
    // The id is derived from the month, not generated, so setting the amount again writes to the
    // same key. The creation time of an earlier budget is kept.
    MonthlyBudget budget{.id = MonthlyBudget::keyFor(first),
                         .month = first,
                         .amount = amount,
                         .currencyCode = defaultBudgetCurrency,
                         .createdAt = stored ? stored->createdAt : now,
                         .updatedAt = stored ? std::optional(now) : std::nullopt};
    _s.validator->validateMonthlyBudget(budget);
    co_await _s.repository->saveMonthlyBudget(budget);
    co_return budget;
}

QCoro::Task<void> DeleteMonthlyBudget::call(DateTime month)
{
    co_await _s.repository->deleteMonthlyBudget(month);
}

// An amount of 0 or less means no limit: it removes the stored one and returns nothing. This comes
// before the category lookup, so clearing a limit works even when its category is gone.
QCoro::Task<std::optional<CategoryBudgetLimit>> SetCategoryBudgetLimit::call(qint64 amount, QString categoryId,
                                                                             QString currencyCode, DateTime month)
{
    if (amount < 1) {
        co_await _s.repository->deleteCategoryBudgetLimit(month, categoryId);
        co_return std::nullopt;
    }
    const std::optional<BudgetCategory> category = co_await _s.repository->getCategoryById(categoryId);
    if (!category)
        throw NotFoundException(categoryChosenMissing);
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const QList<CategoryBudgetLimit> limits = co_await _s.repository->getCategoryBudgetLimitsForMonth(first);
    std::optional<CategoryBudgetLimit> existing;
    // The month's list holds one limit per category, so the first match is the only one.
    for (const CategoryBudgetLimit &limit : limits) {
        if (limit.categoryId == categoryId) {
            existing = limit;
            break;
        }
    }
    const DateTime now = _s.clock->now();
    // An existing limit keeps its id and creation time, so a second call for the same category and
    // month changes it instead of adding another.
    CategoryBudgetLimit limit{.id = existing ? existing->id : _s.uuids->generateSortable(),
                              .month = first,
                              .categoryId = categoryId,
                              .amount = amount,
                              .currencyCode = currencyOf(currencyCode),
                              .createdAt = existing ? existing->createdAt : now,
                              .updatedAt = existing ? std::optional(now) : std::nullopt};
    _s.validator->validateCategoryBudgetLimit(limit, *category);
    co_await _s.repository->saveCategoryBudgetLimit(limit);
    co_return limit;
}

// Needs both an account and a category that exist. With both missing, the account is the one
// reported, as it is checked first.
QCoro::Task<BudgetCommitment> SaveBudgetCommitment::call(BudgetCommitmentInput input)
{
    const std::optional<BudgetAccount> account = co_await _s.repository->getAccountById(input.accountId);
    const std::optional<BudgetCategory> category = co_await _s.repository->getCategoryById(input.categoryId);
    if (!account)
        throw NotFoundException(accountChosenMissing);
    if (!category)
        throw NotFoundException(categoryChosenMissing);
    std::optional<BudgetCommitment> stored;
    if (input.id) {
        stored = co_await _s.repository->getCommitmentById(*input.id);
        if (!stored)
            throw NotFoundException(commitmentMissing);
    }
    const DateTime now = _s.clock->now();
    // The currency follows the account, not the input, and the due date is cut to its day. The
    // time of the last payment is carried over from the stored record, so editing a commitment
    // does not lose it.
    BudgetCommitment commitment{.id = stored ? stored->id : _s.uuids->generateSortable(),
                                .title = input.title.trimmed(),
                                .amount = input.amount,
                                .currencyCode = account->currencyCode,
                                .accountId = input.accountId,
                                .categoryId = input.categoryId,
                                .nextDueDate = calendarDay(input.nextDueDate),
                                .recurrence = input.recurrence,
                                .note = input.note.trimmed(),
                                .isActive = input.isActive,
                                .reminderEnabled = input.reminderEnabled,
                                .reminderDaysBefore = input.reminderDaysBefore,
                                .createdAt = stored ? stored->createdAt : now,
                                .updatedAt = stored ? std::optional(now) : std::nullopt,
                                .lastPaidAt = stored ? stored->lastPaidAt : std::nullopt};
    _s.validator->validateCommitment(commitment, *account, *category);
    co_await _s.repository->saveCommitment(commitment);
    // Comes after the save, so a failed write leaves the reminders as they were. If this step
    // throws instead, the commitment is already stored and is handed over again the next time the
    // budget is initialized.
    co_await _s.reminders->sync(commitment, now);
    co_return commitment;
}

// The record goes first: if that throws, the commitment still exists and keeps its reminder.
QCoro::Task<void> DeleteBudgetCommitment::call(QString id)
{
    co_await _s.repository->deleteCommitment(id);
    co_await _s.reminders->cancel(id);
}

// Books the expense, then stores the commitment as paid. These are two separate writes, so a
// failure of the second has to undo the first by hand.
QCoro::Task<BudgetTransaction> PayBudgetCommitment::call(QString id)
{
    const std::optional<BudgetCommitment> commitment = co_await _s.repository->getCommitmentById(id);
    if (!commitment)
        throw NotFoundException(commitmentMissing);
    // Refused before anything is written, so no expense is booked for an inactive commitment.
    if (!commitment->isActive)
        throw ConflictException(u"این پرداخت دیگر فعال نیست."_s);
    // One reading of the clock dates the expense, marks the payment and plans the reminder, so all
    // three agree.
    const DateTime now = _s.clock->now();
    // Named: g++ 12 destroys an argument built inside the co_await twice.
    BudgetTransactionInput input{.accountId = commitment->accountId,
                                 .amount = commitment->amount,
                                 .categoryId = commitment->categoryId,
                                 .note = commitment->note,
                                 .occurredAt = now,
                                 .title = commitment->title,
                                 .type = BudgetTransactionType::expense};
    QCoro::Task<BudgetTransaction> creating = _create->call(std::move(input));
    const BudgetTransaction expense = co_await creating;
    // The loaded commitment is left unchanged; the paid state is a separate value that is stored
    // and then passed to the reminders.
    const BudgetCommitment paid = commitment->markPaid(now);
    // C++ does not allow co_await inside a catch handler, so the exception is kept here and the
    // undo runs after the handler has ended.
    std::exception_ptr failure;
    try {
        co_await _s.repository->saveCommitment(paid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The payment stays due: take its expense back so paying again books one.
        co_await _s.repository->deleteTransaction(expense.id);
        std::rethrow_exception(failure);
    }
    // Reached only once the paid state is stored, so a failed payment leaves the earlier reminder
    // in place.
    co_await _s.reminders->sync(paid, now);
    co_return expense;
}

GetBudgetReport::GetBudgetReport(std::shared_ptr<BudgetRepository> repository,
                                 std::shared_ptr<BudgetReportCalculator> calculator,
                                 std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _calculator(std::move(calculator)), _clock(std::move(clock))
{
}

// Collects what the calculator needs and settles the report's currency. The full transaction list
// is passed on, not just the month's, because the report also covers the previous month and the
// history.
QCoro::Task<BudgetReport> GetBudgetReport::call(DateTime month)
{
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const DateTime now = _clock->now();
    QList<BudgetTransaction> transactions = co_await _repository->getTransactions();
    // The calculator does not leave out later transactions itself, so those dated after now are
    // dropped here.
    transactions.removeIf([&](const BudgetTransaction &t) { return t.occurredAt.isAfter(now); });
    const QList<BudgetCategory> categories = co_await _repository->getCategories(true);
    const std::optional<MonthlyBudget> budget = co_await _repository->getMonthlyBudget(first);
    const QList<BudgetTransaction> monthTransactions = co_await _repository->getTransactionsForMonth(first);
    const QList<BudgetAccount> accounts = co_await _repository->getAccounts(false);
    QString currency;
    // The first source that has a currency wins: the month's budget, its newest transaction, the
    // first open account with a code, then the default. A month without a budget whose newest
    // transaction is in USD is thus reported in USD, and amounts in other currencies are left out.
    if (budget) {
        currency = budget->currencyCode;
    } else if (!monthTransactions.isEmpty() && !monthTransactions.first().currencyCode.trimmed().isEmpty()) {
        currency = monthTransactions.first().currencyCode;
    } else {
        for (const BudgetAccount &account : accounts) {
            if (!account.currencyCode.trimmed().isEmpty()) {
                currency = account.currencyCode.trimmed();
                break;
            }
        }
    }
    if (currency.isEmpty())
        currency = defaultBudgetCurrency;
    BudgetsByMonth budgets;
    // The reported month goes first, as the calculator takes the first entry that fits the month.
    budgets.append({first, budget});
    // Runs from 1 to 5, which with the reported month makes six entries, as many as the history
    // has. A month without a budget gets an empty entry.
    for (int k = 1; k < BudgetReportCalculator::historyMonths; ++k) {
        const DateTime at = MonthlyBudget::addMonths(first, -k);
        std::optional<MonthlyBudget> earlier = co_await _repository->getMonthlyBudget(at);
        budgets.append({at, std::move(earlier)});
    }
    co_return _calculator->calculate(transactions, categories, currency, first, budgets, now);
}

// Archived goals are left out.
QCoro::Task<QList<FinancialGoal>> GetFinancialGoals::call()
{
    co_return co_await _s.repository->getFinancialGoals(false);
}

// Creates a goal without an id and edits the stored one with an id; an id that is not found throws
// before anything is written.
QCoro::Task<FinancialGoal> SaveFinancialGoal::call(FinancialGoalInput input)
{
    std::optional<FinancialGoal> stored;
    if (input.id) {
        stored = co_await _s.repository->getFinancialGoalById(*input.id);
        if (!stored)
            throw NotFoundException(goalMissing);
    }
    const DateTime now = _s.clock->now();
    const QString icon = input.iconKey.trimmed();
    // A target date is optional and is cut to its day when given. A blank icon key falls back to
    // the default icon, so a saved goal always has one.
    FinancialGoal goal{.id = stored ? stored->id : _s.uuids->generateSortable(),
                       .title = input.title.trimmed(),
                       .targetAmount = input.targetAmount,
                       .currentAmount = input.currentAmount,
                       .currencyCode = currencyOf(input.currencyCode),
                       .targetDate = input.targetDate ? std::optional(calendarDay(*input.targetDate)) : std::nullopt,
                       .note = input.note.trimmed(),
                       .iconKey = icon.isEmpty() ? defaultFinancialGoalIcon : icon,
                       .isArchived = input.isArchived,
                       .createdAt = stored ? stored->createdAt : now,
                       .updatedAt = stored ? std::optional(now) : std::nullopt};
    _s.validator->validateFinancialGoal(goal);
    co_await _s.repository->saveFinancialGoal(goal);
    co_return goal;
}

QCoro::Task<void> DeleteFinancialGoal::call(QString id)
{
    co_await _s.repository->deleteFinancialGoal(id);
}

// Changes the saved amount of an existing goal and stamps the time of the change. The goal is then
// validated as a whole, so an amount the rules refuse never reaches the store.
QCoro::Task<FinancialGoal> SetFinancialGoalProgress::call(qint64 currentAmount, QString goalId)
{
    const std::optional<FinancialGoal> stored = co_await _s.repository->getFinancialGoalById(goalId);
    if (!stored)
        throw NotFoundException(goalMissing);
    const FinancialGoal goal = stored->copyWith(currentAmount, _s.clock->now());
    _s.validator->validateFinancialGoal(goal);
    co_await _s.repository->saveFinancialGoal(goal);
    co_return goal;
}

} // namespace vevuvi
