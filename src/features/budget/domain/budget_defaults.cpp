/*
 * Builds the starting account and categories of a budget. One fixed table feeds both the category
 * records and the list of their ids, so the two agree in content and order. The caller's time goes
 * into the records as their creation time; the table itself is made once, on first use.
 */
#include "features/budget/domain/budget_defaults.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct DefaultCategory {
    QString id;
    QString name;
    BudgetCategoryKind kind;
    int sortOrder;
};

const QList<DefaultCategory> &defaultCategories()
{
    // Expenses come first with 10 to 90, incomes follow with 110 to 140, so table order and sort
    // order agree; put a new entry at its sorted place. The ids are what stored records refer to:
    // after changing one, records saved under the old id would no longer match categoryIds().
    static const QList<DefaultCategory> list{
        {u"budget_category_expense_food"_s, u"خوراک"_s, BudgetCategoryKind::expense, 10},
        {u"budget_category_expense_transport"_s, u"حمل‌ونقل"_s, BudgetCategoryKind::expense, 20},
        {u"budget_category_expense_shopping"_s, u"خرید"_s, BudgetCategoryKind::expense, 30},
        {u"budget_category_expense_leisure"_s, u"تفریح"_s, BudgetCategoryKind::expense, 40},
        {u"budget_category_expense_housing"_s, u"مسکن"_s, BudgetCategoryKind::expense, 50},
        {u"budget_category_expense_utilities"_s, u"قبوض و خدمات"_s, BudgetCategoryKind::expense, 60},
        {u"budget_category_expense_health"_s, u"سلامت"_s, BudgetCategoryKind::expense, 70},
        {u"budget_category_expense_education"_s, u"آموزش"_s, BudgetCategoryKind::expense, 80},
        {u"budget_category_expense_other"_s, u"سایر"_s, BudgetCategoryKind::expense, 90},
        {u"budget_category_income_salary"_s, u"حقوق"_s, BudgetCategoryKind::income, 110},
        {u"budget_category_income_freelance"_s, u"درآمد آزاد"_s, BudgetCategoryKind::income, 120},
        {u"budget_category_income_gift"_s, u"هدیه"_s, BudgetCategoryKind::income, 130},
        {u"budget_category_income_other"_s, u"سایر درآمدها"_s, BudgetCategoryKind::income, 140},
    };
    return list;
}

} // namespace

BudgetAccount BudgetDefaults::mainAccount(const DateTime &now)
{
    // The opening balance of 0 means this account's balance comes from its transactions alone.
    // Designated initialisers must follow the order in which BudgetAccount declares its fields.
    return BudgetAccount{.id = mainAccountId,
                         .name = u"کیف پول شخصی"_s,
                         .type = BudgetAccountType::cash,
                         .openingBalance = 0,
                         .currencyCode = defaultBudgetCurrency,
                         .createdAt = now,
                         .updatedAt = std::nullopt,
                         .isDefault = true,
                         .includeInSpendable = true,
                         .isArchived = false};
}

QList<BudgetCategory> BudgetDefaults::categories(const DateTime &now)
{
    QList<BudgetCategory> list;
    // The list is rebuilt on each call because the creation time differs; within one call the
    // records share the same one.
    for (const DefaultCategory &entry : defaultCategories())
        list.append(BudgetCategory{.id = entry.id,
                                   .name = entry.name,
                                   .kind = entry.kind,
                                   .sortOrder = entry.sortOrder,
                                   .createdAt = now,
                                   .updatedAt = std::nullopt,
                                   .isSystem = true,
                                   .isArchived = false});
    return list;
}

const QStringList &BudgetDefaults::categoryIds()
{
    // The ids do not depend on the time, so unlike the records they are collected once, and the
    // returned reference stays valid while the program runs.
    static const QStringList ids = [] {
        QStringList list;
        for (const DefaultCategory &entry : defaultCategories())
            list << entry.id;
        return list;
    }();
    return ids;
}

} // namespace vevuvi
