/*
 * Checks how stored maps turn into budget records and back, without opening a store. Small
 * functions supply a readable map for a record kind, and with() derives the variants that a case
 * needs. The first test sorts variants by whether reading succeeds or which exception it throws,
 * the second checks the values that readers settle on when fields are absent or odd, and the third
 * writes records out and reads them back. The tests share no mutable state and can run in any
 * order.
 */
#include "features/budget/data/models/budget_record_models.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds a new map from the given one: entries not listed in removed are carried over first, then
// the changes are inserted. A key named in both lists therefore ends up present with its changed
// value. Cases that change a key the base map already has, such as amount, rely on insert
// replacing the earlier value.
ValueMap with(ValueMap map, const QList<std::pair<QString, Value>> &changes, const QStringList &removed = {})
{
    ValueMap result;
    const ValueList keys = map.keys();
    for (const Value &key : keys) {
        if (!removed.contains(key.toString()))
            result.insert(key, *map.find(key));
    }
    for (const auto &[key, value] : changes)
        result.insert(Value(key), value);
    return result;
}

// The name is padded with spaces so that trimming shows. Type, currency and the flags are left out
// so that a plain read reveals their fallbacks.
ValueMap account()
{
    return ValueMap({{u"id"_s, u"a1"_s}, {u"name"_s, u" Cash "_s}, {u"createdAt"_s, u"2025-03-21T10:00:00.000"_s}});
}

// The time is one minute before midnight, so a reader that shifted the zone could land on another
// day. There is no categoryId, and the record must still read.
ValueMap transaction()
{
    return ValueMap({{u"id"_s, u"t1"_s},
                     {u"title"_s, u"Bread"_s},
                     {u"amount"_s, 1200},
                     {u"accountId"_s, u"a1"_s},
                     {u"occurredAt"_s, u"2025-03-21T23:59:00.000"_s},
                     {u"createdAt"_s, u"2025-03-21T23:59:00.000"_s}});
}

// The due date carries a time of 15:30 on purpose, because the reader is expected to keep the day
// alone. Recurrence, reminder fields and isActive are absent so that their fallbacks can be
// checked.
ValueMap commitment()
{
    return ValueMap({{u"id"_s, u"c1"_s},
                     {u"title"_s, u"Rent"_s},
                     {u"amount"_s, 5000},
                     {u"accountId"_s, u"a1"_s},
                     {u"categoryId"_s, u"budget_category_expense_housing"_s},
                     {u"nextDueDate"_s, u"2025-04-10T15:30:00.000"_s},
                     {u"createdAt"_s, u"2025-03-01T09:00:00.000"_s}});
}

// Leaves out currentAmount, currencyCode and iconKey, so a variant can add the one it is about.
ValueMap goal()
{
    return ValueMap({{u"id"_s, u"g1"_s},
                     {u"title"_s, u"Trip"_s},
                     {u"targetAmount"_s, 1000},
                     {u"createdAt"_s, u"2025-03-01T09:00:00.000"_s}});
}

// The two failing outcomes differ by exception type: skipped stands for FormatError and failsRead
// for TypeError. In the table, a missing, null or out of range value gives the first, and a value
// of the wrong type gives the second where the field is strict.
enum class Outcome { reads, skipped, failsRead };

// The read is kept as a callable so that nothing throws while the table is being built; the call
// happens inside the matching EXPECT macro.
struct ReadCase {
    const char *name;
    std::function<void()> read;
    Outcome outcome;
};

TEST(BudgetRecordModelsTest, WhatReadersAcceptSkipOrFailOn)
{
    const QList<ReadCase> cases{
        {"account", [] { BudgetAccountModel::fromMap(account()); }, Outcome::reads},
        {"account without createdAt", [] { BudgetAccountModel::fromMap(with(account(), {}, {u"createdAt"_s})); },
         Outcome::skipped},
        {"account balance as text",
         [] {
             // An absent openingBalance is accepted, as the plain account case shows, but one
             // stored as text is a type error.
             BudgetAccountModel::fromMap(with(account(), {{u"openingBalance"_s, u"5"_s}}));
         },
         Outcome::failsRead},
        {"transaction amount 0",
         [] {
             // Zero is of the right type but not a valid amount for a transaction, so this is a
             // FormatError.
             BudgetTransactionModel::fromMap(with(transaction(), {{u"amount"_s, 0}}));
         },
         Outcome::skipped},
        {"transaction without amount", [] { BudgetTransactionModel::fromMap(with(transaction(), {}, {u"amount"_s})); },
         Outcome::skipped},
        {"transaction with a bad time",
         [] {
             // The value is text, as the field expects, but does not parse as a time. That makes
             // it a FormatError and not a TypeError.
             BudgetTransactionModel::fromMap(with(transaction(), {{u"occurredAt"_s, u"yesterday"_s}}));
         },
         Outcome::skipped},
        {"transaction amount as text",
         [] {
             // Numeric text is not converted for a transaction amount, unlike the goal target
             // further down.
             BudgetTransactionModel::fromMap(with(transaction(), {{u"amount"_s, u"12"_s}}));
         },
         Outcome::failsRead},
        {"limit amount 0",
         [] {
             // A limit of 0 is a valid record, while a transaction, a payment or a goal target of
             // 0 is refused.
             CategoryBudgetLimitModel::fromMap(ValueMap({{u"id"_s, u"l1"_s},
                                                         {u"categoryId"_s, u"c"_s},
                                                         {u"amount"_s, 0},
                                                         {u"month"_s, u"2025-03-21T00:00:00.000"_s},
                                                         {u"createdAt"_s, u"2025-03-21T00:00:00.000"_s}}));
         },
         Outcome::reads},
        {"limit without amount",
         [] {
             // Absence is not the same as 0 here: the limit above reads with a stored 0, but
             // without the key it is refused.
             CategoryBudgetLimitModel::fromMap(ValueMap({{u"id"_s, u"l1"_s},
                                                         {u"categoryId"_s, u"c"_s},
                                                         {u"month"_s, u"2025-03-21T00:00:00.000"_s},
                                                         {u"createdAt"_s, u"2025-03-21T00:00:00.000"_s}}));
         },
         Outcome::skipped},
        {"monthly budget negative",
         [] {
             // For a monthly budget the lower bound is 0: -1 is refused, and the next test reads
             // an absent amount as 0.
             MonthlyBudgetModel::fromMap(ValueMap({{u"id"_s, u"p-1404-01"_s},
                                                   {u"amount"_s, -1},
                                                   {u"month"_s, u"2025-03-21T00:00:00.000"_s},
                                                   {u"createdAt"_s, u"2025-03-21T00:00:00.000"_s}}));
         },
         Outcome::skipped},
        {"payment active as text",
         [] {
             // A payment's isActive is strict about its type. An account's isDefault stored as the
             // same text reads as false without an error, as the next test shows.
             BudgetCommitmentModel::fromMap(with(commitment(), {{u"isActive"_s, u"true"_s}}));
         },
         Outcome::failsRead},
        {"payment amount 0",
         [] {
             BudgetCommitmentModel::fromMap(with(commitment(), {{u"amount"_s, 0}}));
         },
         Outcome::skipped},
        {"goal target as text",
         [] {
             // Goal amounts are more lenient than transaction amounts: the text 1500 is read as
             // the number 1500.
             FinancialGoalModel::fromMap(with(goal(), {{u"targetAmount"_s, u"1500"_s}}));
         },
         Outcome::reads},
        {"goal target 0",
         [] {
             FinancialGoalModel::fromMap(with(goal(), {{u"targetAmount"_s, 0}}));
         },
         Outcome::skipped},
        {"goal target null",
         [] {
             // An explicit null ends like a zero target, in a FormatError and not a TypeError.
             FinancialGoalModel::fromMap(with(goal(), {{u"targetAmount"_s, Value()}}));
         },
         Outcome::skipped},
    };
    // The rows share the same assertion lines, so the name in the failure message is what tells
    // which row broke.
    for (const ReadCase &c : cases) {
        switch (c.outcome) {
        case Outcome::reads:
            EXPECT_NO_THROW(c.read()) << c.name;
            break;
        case Outcome::skipped:
            EXPECT_THROW(c.read(), FormatError) << c.name;
            break;
        case Outcome::failsRead:
            EXPECT_THROW(c.read(), TypeError) << c.name;
            break;
        }
    }
}

TEST(BudgetRecordModelsTest, LenientFieldsReadAsStored)
{
    // The text true is not a boolean, so isDefault falls back to false. The absent
    // includeInSpendable reads as true, the absent currency as IRT and the absent type as other.
    const BudgetAccount a = BudgetAccountModel::fromMap(with(account(), {{u"isDefault"_s, u"true"_s}}));
    EXPECT_EQ(a.name, u"Cash"_s);
    EXPECT_TRUE(a.includeInSpendable);
    EXPECT_FALSE(a.isDefault);
    EXPECT_EQ(a.currencyCode, u"IRT"_s);
    EXPECT_EQ(a.type, BudgetAccountType::other);
    // An account's currency code is put in upper case, usd to USD, whereas a goal below keeps irt
    // as it was stored.
    EXPECT_EQ(BudgetAccountModel::fromMap(with(account(), {{u"type"_s, u" Bank "_s}, {u"currencyCode"_s, u"usd"_s}}))
                  .currencyCode,
              u"USD"_s);

    // A transaction amount drops its fraction, 12.9 to 12, while a goal's current amount is
    // rounded, 10.6 to 11. A category of blanks counts as no category, but the note keeps its
    // surrounding spaces.
    const BudgetTransaction t = BudgetTransactionModel::fromMap(
        with(transaction(), {{u"amount"_s, 12.9}, {u"categoryId"_s, u"  "_s}, {u"note"_s, u" x "_s}}));
    EXPECT_EQ(t.amount, 12);
    EXPECT_EQ(t.categoryId, std::nullopt);
    EXPECT_EQ(t.note, u" x "_s);
    EXPECT_EQ(t.occurredAt, DateTime::local(2025, 3, 21, 23, 59));
    // Stored times have no zone suffix and must be read as local time; otherwise a transaction
    // close to midnight could change its day and its month.
    EXPECT_FALSE(t.occurredAt.isUtc());

    // The stored month may be a day inside it: 4 April 2025 is 15 Farvardin 1404, so it is pulled
    // back to 21 March, the first of that month. The createdAt value shows that a date without a
    // time is accepted.
    const MonthlyBudget budget = MonthlyBudgetModel::fromMap(ValueMap(
        {{u"id"_s, u"p-1404-01"_s}, {u"month"_s, u"2025-04-04T12:00:00.000"_s}, {u"createdAt"_s, u"2025-04-04"_s}}));
    EXPECT_EQ(budget.month, DateTime::local(2025, 3, 21));
    EXPECT_EQ(budget.amount, 0);

    struct DaysCase {
        Value stored;
        int days;
    };
    // Reminder days are held within 0 to 30, so 45 becomes 30 and -2 becomes 0, while 3 stays. The
    // null row stands for a map without the key, which gives the default of 1.
    for (const DaysCase &c : QList<DaysCase>{{Value(45), 30}, {Value(-2), 0}, {Value(), 1}, {Value(3), 3}}) {
        const ValueMap stored =
            c.stored.isNull() ? commitment() : with(commitment(), {{u"reminderDaysBefore"_s, c.stored}});
        EXPECT_EQ(BudgetCommitmentModel::fromMap(stored).reminderDaysBefore, c.days);
    }
    // Recurrence names match by exact case: Monthly is unknown and falls back to none, while
    // monthly is recognised. The due date loses its 15:30 and becomes local midnight.
    const BudgetCommitment c = BudgetCommitmentModel::fromMap(with(commitment(), {{u"recurrence"_s, u"Monthly"_s}}));
    EXPECT_EQ(c.recurrence, BudgetCommitmentRecurrence::none);
    EXPECT_EQ(c.nextDueDate, DateTime::local(2025, 4, 10));
    EXPECT_TRUE(c.isActive);
    EXPECT_FALSE(c.reminderEnabled);
    EXPECT_EQ(BudgetCommitmentModel::fromMap(with(commitment(), {{u"recurrence"_s, u"monthly"_s}})).recurrence,
              BudgetCommitmentRecurrence::monthly);

    const FinancialGoal g = FinancialGoalModel::fromMap(
        with(goal(), {{u"targetAmount"_s, u"1500"_s}, {u"currentAmount"_s, 10.6}, {u"currencyCode"_s, u"irt"_s}}));
    EXPECT_EQ(g.targetAmount, 1500);
    EXPECT_EQ(g.currentAmount, 11);
    EXPECT_EQ(g.currencyCode, u"irt"_s);
    EXPECT_EQ(g.iconKey, u"savings"_s);
}

TEST(BudgetRecordModelsTest, WrittenMapsReadBackAndKeepTheirKeyOrder)
{
    const DateTime created = DateTime::local(2025, 3, 21, 8, 30);
    const BudgetTransaction t{.id = u"t1"_s,
                              .type = BudgetTransactionType::transfer,
                              .title = u"Move"_s,
                              .amount = 250,
                              .accountId = u"a1"_s,
                              .toAccountId = u"a2"_s,
                              .occurredAt = created,
                              .note = u"n"_s,
                              .currencyCode = u"IRT"_s,
                              .createdAt = created};
    const ValueMap map = BudgetTransactionModel::toMap(t);
    EXPECT_EQ(BudgetTransactionModel::fromMap(map), t);
    // Times are written as local text with milliseconds and no zone suffix, the same form that the
    // reader takes as local time.
    EXPECT_EQ(map.find(Value(u"occurredAt"_s))->toString(), u"2025-03-21T08:30:00.000"_s);
    QStringList keys;
    for (const Value &key : map.keys())
        keys << key.toString();
    // The order in which keys are written is part of the expectation, so moving a field in toMap
    // fails here. categoryId and updatedAt are unset in the record yet still appear as keys.
    EXPECT_EQ(keys, (QStringList{u"schemaVersion"_s, u"id"_s, u"type"_s, u"title"_s, u"amount"_s, u"accountId"_s,
                                 u"toAccountId"_s, u"categoryId"_s, u"occurredAt"_s, u"note"_s, u"currencyCode"_s,
                                 u"createdAt"_s, u"updatedAt"_s}));

    const BudgetCommitment c{.id = u"c1"_s,
                             .title = u"Rent"_s,
                             .amount = 9,
                             .accountId = u"a1"_s,
                             .categoryId = u"k"_s,
                             .nextDueDate = DateTime::local(2025, 4, 10),
                             .recurrence = BudgetCommitmentRecurrence::yearly,
                             .reminderEnabled = true,
                             .reminderDaysBefore = 3,
                             .createdAt = created,
                             .lastPaidAt = created};
    // The due date must be a midnight for this comparison to hold, because reading drops the time
    // of day.
    EXPECT_EQ(BudgetCommitmentModel::fromMap(BudgetCommitmentModel::toMap(c)), c);
    const FinancialGoal g{.id = u"g"_s,
                          .title = u"T"_s,
                          .targetAmount = 5,
                          .targetDate = DateTime::local(2026, 1, 1),
                          .createdAt = created};
    EXPECT_EQ(FinancialGoalModel::fromMap(FinancialGoalModel::toMap(g)), g);
    // find gives a null pointer for an absent key. A goal's map has no schemaVersion, although a
    // transaction's map starts with one.
    EXPECT_EQ(FinancialGoalModel::toMap(g).find(Value(u"schemaVersion"_s)), nullptr);
}

} // namespace
} // namespace vevuvi
