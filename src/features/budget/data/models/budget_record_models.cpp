/*
 * Translates each budget record to and from the plain map it is stored as. Every fromMap reads its
 * fields through the small helpers at the top, which decide whether a missing or odd value becomes
 * a default, counts as absent or fails the read. It then checks the required fields together and
 * throws when one is missing or out of range, so a returned record has passed those checks. Every
 * toMap writes the same keys back, with times as ISO 8601 text, enums by name and absent optionals
 * as null. The two directions must change together, since a key renamed in one is missing for the
 * other.
 */
#include "features/budget/data/models/budget_record_models.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A missing key and a stored null both come back as a null value, so the readers below treat them
// alike.
Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

// The text form, trimmed; empty when missing.
QString text(const ValueMap &map, const QString &key)
{
    // Takes any kind of value through its text form, so an id stored as a number is still read.
    // Text of spaces alone comes out empty and fails the checks for required fields.
    const Value value = field(map, key);
    return value.isNull() ? QString() : plainText(value).trimmed();
}

// The text form as stored; empty when missing.
QString untrimmed(const ValueMap &map, const QString &key)
{
    // Used for notes, whose leading and trailing spaces belong to what was written.
    const Value value = field(map, key);
    return value.isNull() ? QString() : plainText(value);
}

// Turns empty or blank text into no value, so an optional reference is either absent or a usable
// id.
std::optional<QString> nonBlank(const ValueMap &map, const QString &key)
{
    const QString value = text(map, key);
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

QString currency(const ValueMap &map)
{
    // Trimmed and put in upper case so that codes compare equal: " usd " becomes "USD". A missing
    // or blank code gives the default currency.
    const QString code = text(map, u"currencyCode"_s).toUpper();
    return code.isEmpty() ? defaultBudgetCurrency : code;
}

qint64 truncated(double value)
{
    // Infinity and NaN have no whole part and give 0. For other values the fraction is dropped, so
    // 12.9 gives 12 and -12.9 gives -12.
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    // The largest qint64 is not exact as a double and rounds up to 2^63, one more than fits. The
    // comparison must therefore include equality, or casting that value would be undefined.
    if (whole >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (whole <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

// A number (a real one truncated toward zero) or missing; any other kind fails the read.
std::optional<qint64> integer(const ValueMap &map, const QString &key)
{
    // Text is refused even when it holds digits: "500" throws, whereas lenientInteger accepts it.
    // Callers decide what a missing number means.
    const Value value = field(map, key);
    if (value.isNull())
        return std::nullopt;
    if (value.isInt())
        return value.toInt();
    if (value.isDouble())
        return truncated(value.toDouble());
    throw TypeError(key + u" must be a number."_s);
}

// A whole number, a real one rounded, a text that reads as one; anything else is missing.
std::optional<qint64> lenientInteger(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    if (value.isInt())
        return value.toInt();
    // Rounds halves away from zero, so 12.5 gives 13 and -12.5 gives -13, where integer() would
    // cut to 12 and -12. A value that is not finite counts as missing here and not as 0.
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional(truncated(std::round(value.toDouble()))) : std::nullopt;
    if (value.isString()) {
        bool ok = false;
        // The whole text must be one integer: " 1200 " gives 1200, while "12.5" and "12a" give
        // nothing.
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional(whole) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<DateTime> time(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    // Only text can be a time; a number or any other kind counts as missing. For a required time
    // that makes the record fail, for an optional one it leaves the field empty.
    if (!value.isString())
        return std::nullopt;
    return PersianDateConverter::requireAccepted(DateTime::tryParse(value.toString().trimmed()));
}

Value encode(const DateTime &time)
{
    return Value(time.toIso8601String());
}

// An absent time is stored as null under its key, which time() reads back as missing.
Value encode(const std::optional<DateTime> &time)
{
    return time ? encode(*time) : Value();
}

Value encode(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// For flags that are off by default: only a stored true turns one on, and a missing value, a
// number or the text "true" leaves it off.
bool isTrue(const Value &value)
{
    return value.isBool() && value.toBool();
}

// For flags that are on by default: only a stored false turns one off.
bool unlessFalse(const Value &value)
{
    return !(value.isBool() && !value.toBool());
}

// A flag or missing; any other kind fails the read.
bool strictFlag(const ValueMap &map, const QString &key, bool missing)
{
    // Unlike isTrue and unlessFalse, this does not cover up a value of the wrong kind; only a
    // missing one gets the default.
    const Value value = field(map, key);
    if (value.isNull())
        return missing;
    if (!value.isBool())
        throw TypeError(key + u" must be a flag."_s);
    return value.toBool();
}

} // namespace

BudgetAccount BudgetAccountModel::fromMap(const ValueMap &map)
{
    BudgetAccount account;
    account.id = text(map, u"id"_s);
    account.name = text(map, u"name"_s);
    // A missing balance is 0, and a negative one is kept, as no range is checked.
    account.openingBalance = integer(map, u"openingBalance"_s).value_or(0);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    // Id, name and creation time have no sensible default, so lacking one of them fails the
    // record. The fields read after this check fall back to a default or stay empty.
    if (account.id.isEmpty() || account.name.isEmpty() || !createdAt)
        throw FormatError(u"Invalid budget account payload."_s);
    account.type = budgetAccountTypeFromStorage(nonBlank(map, u"type"_s));
    account.currencyCode = currency(map);
    account.createdAt = *createdAt;
    account.updatedAt = time(map, u"updatedAt"_s);
    account.isDefault = isTrue(field(map, u"isDefault"_s));
    // An account stored without this field counts as spendable, whereas the default and archived
    // flags are off when missing.
    account.includeInSpendable = unlessFalse(field(map, u"includeInSpendable"_s));
    account.isArchived = isTrue(field(map, u"isArchived"_s));
    return account;
}

// The schema version is written for the stored form only; fromMap does not look at it.
ValueMap BudgetAccountModel::toMap(const BudgetAccount &a)
{
    return ValueMap({
        {u"schemaVersion"_s, 1},
        {u"id"_s, a.id},
        {u"name"_s, a.name},
        {u"type"_s, enumName(a.type)},
        {u"openingBalance"_s, a.openingBalance},
        {u"currencyCode"_s, a.currencyCode},
        {u"createdAt"_s, encode(a.createdAt)},
        {u"updatedAt"_s, encode(a.updatedAt)},
        {u"isDefault"_s, a.isDefault},
        {u"includeInSpendable"_s, a.includeInSpendable},
        {u"isArchived"_s, a.isArchived},
    });
}

BudgetCategory BudgetCategoryModel::fromMap(const ValueMap &map)
{
    BudgetCategory category;
    category.id = text(map, u"id"_s);
    category.name = text(map, u"name"_s);
    const qint64 sortOrder = integer(map, u"sortOrder"_s).value_or(0);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (category.id.isEmpty() || category.name.isEmpty() || !createdAt)
        throw FormatError(u"Invalid budget category payload."_s);
    category.kind = budgetCategoryKindFromStorage(nonBlank(map, u"kind"_s));
    // Clamped before narrowing, because a plain cast could wrap and turn a large order into a
    // negative one. With a 32-bit int, 3000000000 becomes 2147483647.
    category.sortOrder =
        int(std::clamp<qint64>(sortOrder, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    category.createdAt = *createdAt;
    category.updatedAt = time(map, u"updatedAt"_s);
    category.isSystem = isTrue(field(map, u"isSystem"_s));
    category.isArchived = isTrue(field(map, u"isArchived"_s));
    return category;
}

ValueMap BudgetCategoryModel::toMap(const BudgetCategory &c)
{
    return ValueMap({
        {u"schemaVersion"_s, 1},
        {u"id"_s, c.id},
        {u"name"_s, c.name},
        {u"kind"_s, enumName(c.kind)},
        {u"sortOrder"_s, c.sortOrder},
        {u"createdAt"_s, encode(c.createdAt)},
        {u"updatedAt"_s, encode(c.updatedAt)},
        {u"isSystem"_s, c.isSystem},
        {u"isArchived"_s, c.isArchived},
    });
}

BudgetTransaction BudgetTransactionModel::fromMap(const ValueMap &map)
{
    BudgetTransaction transaction;
    transaction.id = text(map, u"id"_s);
    transaction.title = text(map, u"title"_s);
    transaction.accountId = text(map, u"accountId"_s);
    // A missing amount becomes 0 and is caught by the check for at least 1 below. So is 0.9, which
    // is truncated to 0.
    transaction.amount = integer(map, u"amount"_s).value_or(0);
    const std::optional<DateTime> occurredAt = time(map, u"occurredAt"_s);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (transaction.id.isEmpty() || transaction.title.isEmpty() || transaction.accountId.isEmpty() || !occurredAt
        || !createdAt)
        throw FormatError(u"Invalid budget transaction payload."_s);
    // Every decoded transaction has a positive amount; its direction comes from the type alone,
    // and the account movements are computed on that basis.
    if (transaction.amount < 1)
        throw FormatError(u"Invalid budget transaction amount."_s);
    transaction.type = budgetTransactionTypeFromStorage(nonBlank(map, u"type"_s));
    // Not checked against the type: a transfer without a target still decodes and then moves only
    // its source account.
    transaction.toAccountId = nonBlank(map, u"toAccountId"_s);
    transaction.categoryId = nonBlank(map, u"categoryId"_s);
    transaction.occurredAt = *occurredAt;
    transaction.note = untrimmed(map, u"note"_s);
    transaction.currencyCode = currency(map);
    transaction.createdAt = *createdAt;
    transaction.updatedAt = time(map, u"updatedAt"_s);
    return transaction;
}

ValueMap BudgetTransactionModel::toMap(const BudgetTransaction &t)
{
    return ValueMap({
        {u"schemaVersion"_s, 1},
        {u"id"_s, t.id},
        {u"type"_s, enumName(t.type)},
        {u"title"_s, t.title},
        {u"amount"_s, t.amount},
        {u"accountId"_s, t.accountId},
        {u"toAccountId"_s, encode(t.toAccountId)},
        {u"categoryId"_s, encode(t.categoryId)},
        {u"occurredAt"_s, encode(t.occurredAt)},
        {u"note"_s, t.note},
        {u"currencyCode"_s, t.currencyCode},
        {u"createdAt"_s, encode(t.createdAt)},
        {u"updatedAt"_s, encode(t.updatedAt)},
    });
}

MonthlyBudget MonthlyBudgetModel::fromMap(const ValueMap &map)
{
    MonthlyBudget budget;
    budget.id = text(map, u"id"_s);
    // A missing amount reads as a budget of 0, which is allowed; only a negative one fails.
    budget.amount = integer(map, u"amount"_s).value_or(0);
    const std::optional<DateTime> month = time(map, u"month"_s);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (budget.id.isEmpty() || !month || !createdAt)
        throw FormatError(u"Invalid monthly budget payload."_s);
    if (budget.amount < 0)
        throw FormatError(u"Invalid monthly budget amount."_s);
    // The stored time may lie anywhere in the month. Normalizing it here gives the records of one
    // month the same form, and saving writes that form back.
    budget.month = MonthlyBudget::normalizeMonth(*month);
    budget.currencyCode = currency(map);
    budget.createdAt = *createdAt;
    budget.updatedAt = time(map, u"updatedAt"_s);
    return budget;
}

ValueMap MonthlyBudgetModel::toMap(const MonthlyBudget &b)
{
    return ValueMap({
        {u"schemaVersion"_s, 2},
        {u"id"_s, b.id},
        {u"month"_s, encode(b.month)},
        {u"amount"_s, b.amount},
        {u"currencyCode"_s, b.currencyCode},
        {u"createdAt"_s, encode(b.createdAt)},
        {u"updatedAt"_s, encode(b.updatedAt)},
    });
}

CategoryBudgetLimit CategoryBudgetLimitModel::fromMap(const ValueMap &map)
{
    CategoryBudgetLimit limit;
    limit.id = text(map, u"id"_s);
    limit.categoryId = text(map, u"categoryId"_s);
    // Kept optional, unlike the amount of a monthly budget: a limit without an amount is refused,
    // while a stored 0 is a valid limit.
    const std::optional<qint64> amount = integer(map, u"amount"_s);
    const std::optional<DateTime> month = time(map, u"month"_s);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (limit.id.isEmpty() || limit.categoryId.isEmpty() || !month || !createdAt || !amount || *amount < 0)
        throw FormatError(u"Invalid category budget limit payload."_s);
    limit.amount = *amount;
    limit.month = MonthlyBudget::normalizeMonth(*month);
    limit.currencyCode = currency(map);
    limit.createdAt = *createdAt;
    limit.updatedAt = time(map, u"updatedAt"_s);
    return limit;
}

ValueMap CategoryBudgetLimitModel::toMap(const CategoryBudgetLimit &l)
{
    return ValueMap({
        {u"schemaVersion"_s, 2},
        {u"id"_s, l.id},
        {u"month"_s, encode(l.month)},
        {u"categoryId"_s, l.categoryId},
        {u"amount"_s, l.amount},
        {u"currencyCode"_s, l.currencyCode},
        {u"createdAt"_s, encode(l.createdAt)},
        {u"updatedAt"_s, encode(l.updatedAt)},
    });
}

BudgetCommitment BudgetCommitmentModel::fromMap(const ValueMap &map)
{
    BudgetCommitment commitment;
    commitment.id = text(map, u"id"_s);
    commitment.title = text(map, u"title"_s);
    commitment.accountId = text(map, u"accountId"_s);
    commitment.categoryId = text(map, u"categoryId"_s);
    commitment.amount = integer(map, u"amount"_s).value_or(0);
    // Without a stored value the reminder comes one day ahead. Stored values are brought into 0 to
    // 30 further down, so 45 becomes 30 and -3 becomes 0, and neither fails the record.
    const qint64 daysBefore = integer(map, u"reminderDaysBefore"_s).value_or(1);
    // An older or shorter map without these flags gives an active commitment with no reminder. A
    // flag of another kind throws before the required fields are even checked.
    commitment.isActive = strictFlag(map, u"isActive"_s, true);
    commitment.reminderEnabled = strictFlag(map, u"reminderEnabled"_s, false);
    const std::optional<DateTime> due = time(map, u"nextDueDate"_s);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (commitment.id.isEmpty() || commitment.title.isEmpty() || commitment.accountId.isEmpty()
        || commitment.categoryId.isEmpty() || !due || !createdAt || commitment.amount < 1)
        throw FormatError(u"Invalid budget commitment payload."_s);
    commitment.reminderDaysBefore = int(std::clamp<qint64>(daysBefore, 0, 30));
    commitment.currencyCode = currency(map);
    // Keeps the calendar date and drops the time of day: a due time of 2024-05-03T18:30 becomes
    // local 2024-05-03 at midnight.
    commitment.nextDueDate = DateTime::local(due->year(), due->month(), due->day());
    // Missing, of another kind or not a known name, the recurrence falls back to none, so the
    // commitment is still readable as a single payment.
    const Value recurrence = field(map, u"recurrence"_s);
    commitment.recurrence =
        recurrence.isString()
            ? enumFromName<BudgetCommitmentRecurrence>(recurrence.toString(), BudgetCommitmentRecurrence::none)
            : BudgetCommitmentRecurrence::none;
    commitment.note = untrimmed(map, u"note"_s);
    commitment.createdAt = *createdAt;
    commitment.updatedAt = time(map, u"updatedAt"_s);
    commitment.lastPaidAt = time(map, u"lastPaidAt"_s);
    return commitment;
}

ValueMap BudgetCommitmentModel::toMap(const BudgetCommitment &c)
{
    return ValueMap({
        {u"schemaVersion"_s, 2},
        {u"id"_s, c.id},
        {u"title"_s, c.title},
        {u"amount"_s, c.amount},
        {u"currencyCode"_s, c.currencyCode},
        {u"accountId"_s, c.accountId},
        {u"categoryId"_s, c.categoryId},
        {u"nextDueDate"_s, encode(c.nextDueDate)},
        {u"recurrence"_s, enumName(c.recurrence)},
        {u"note"_s, c.note},
        {u"isActive"_s, c.isActive},
        {u"reminderEnabled"_s, c.reminderEnabled},
        {u"reminderDaysBefore"_s, c.reminderDaysBefore},
        {u"createdAt"_s, encode(c.createdAt)},
        {u"updatedAt"_s, encode(c.updatedAt)},
        {u"lastPaidAt"_s, encode(c.lastPaidAt)},
    });
}

FinancialGoal FinancialGoalModel::fromMap(const ValueMap &map)
{
    FinancialGoal goal;
    goal.id = text(map, u"id"_s);
    goal.title = text(map, u"title"_s);
    // Goals use the lenient reader, so amounts stored as text or with a fraction are accepted. A
    // target that cannot be read is missing and fails the record, as does one of 0 or less.
    const std::optional<qint64> target = lenientInteger(map, u"targetAmount"_s);
    // An unreadable or missing saved amount counts as 0; a negative one fails. It is not compared
    // with the target, so a goal may hold more than it aims for.
    goal.currentAmount = lenientInteger(map, u"currentAmount"_s).value_or(0);
    const std::optional<DateTime> createdAt = time(map, u"createdAt"_s);
    if (goal.id.isEmpty() || goal.title.isEmpty() || !target || *target <= 0 || goal.currentAmount < 0 || !createdAt)
        throw FormatError(u"Invalid financial goal row."_s);
    goal.targetAmount = *target;
    // Trimmed but left in its stored case, unlike the codes read through currency(): " usd " stays
    // "usd".
    const QString code = text(map, u"currencyCode"_s);
    goal.currencyCode = code.isEmpty() ? defaultBudgetCurrency : code;
    goal.targetDate = time(map, u"targetDate"_s);
    goal.note = untrimmed(map, u"note"_s);
    const QString icon = text(map, u"iconKey"_s);
    goal.iconKey = icon.isEmpty() ? defaultFinancialGoalIcon : icon;
    goal.isArchived = isTrue(field(map, u"isArchived"_s));
    goal.createdAt = *createdAt;
    goal.updatedAt = time(map, u"updatedAt"_s);
    return goal;
}

// Unlike the other records, a goal is stored without a schema version.
ValueMap FinancialGoalModel::toMap(const FinancialGoal &g)
{
    return ValueMap({
        {u"id"_s, g.id},
        {u"title"_s, g.title},
        {u"targetAmount"_s, g.targetAmount},
        {u"currentAmount"_s, g.currentAmount},
        {u"currencyCode"_s, g.currencyCode},
        {u"targetDate"_s, encode(g.targetDate)},
        {u"note"_s, g.note},
        {u"iconKey"_s, g.iconKey},
        {u"isArchived"_s, g.isArchived},
        {u"createdAt"_s, encode(g.createdAt)},
        {u"updatedAt"_s, encode(g.updatedAt)},
    });
}

} // namespace vevuvi
