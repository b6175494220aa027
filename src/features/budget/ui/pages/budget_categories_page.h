#pragma once

#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppSegmentedControl;
class AppSwitch;
class AppTextField;
class LazyRowColumn;

// The icon of a category by its whole name; a generic one for any other name.
QString budgetCategoryIcon(const QString &name);
// Above every sort order of the kind's categories (archived included, `editedId` left out); 0
// when none has a sort order of 0 or more.
int nextBudgetCategorySortOrder(const QList<BudgetCategory> &categories, BudgetCategoryKind kind,
                                const std::optional<QString> &editedId = std::nullopt);
// The kind's categories: active ones before archived ones, then by sort order, then by name.
QList<BudgetCategory> orderedBudgetCategories(const QList<BudgetCategory> &categories, BudgetCategoryKind kind);

// Adds or edits one category; stays open until the machine has answered the save. Closes with
// false when the user asks to delete the category.
class CategoryEditorSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    CategoryEditorSheet(std::shared_ptr<BudgetBloc> machine, std::optional<BudgetCategory> category,
                        BudgetCategoryKind initialKind);

    AppTextField *nameField() const noexcept { return _name; }
    AppSegmentedControl *kindControl() const noexcept { return _kind; }
    AppSwitch *archivedSwitch() const noexcept { return _archived; }
    void save();

private:
    std::shared_ptr<BudgetBloc> _machine;
    std::optional<BudgetCategory> _category;
    AppTextField *_name;
    AppSegmentedControl *_kind;
    AppSwitch *_archived = nullptr;
};

// The expense and income categories.
class BudgetCategoriesPage final : public QWidget {
    Q_OBJECT

public:
    explicit BudgetCategoriesPage(std::shared_ptr<BudgetBloc> machine, QWidget *parent = nullptr);

    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    BudgetCategoryKind shownKind() const noexcept { return _kind; }
    void showKind(BudgetCategoryKind kind);
    // The categories listed in the active section, then in the archived one.
    const QList<BudgetCategory> &activeShown() const noexcept { return _active; }
    const QList<BudgetCategory> &archivedShown() const noexcept { return _archivedList; }
    QCoro::Task<void> openEditor(std::optional<BudgetCategory> category = std::nullopt);

private:
    void render();
    QWidget *tileOf(const BudgetCategory &category);

    std::shared_ptr<BudgetBloc> _machine;
    budget_ui::BudgetPageFrame *_frame;
    budget_ui::MessageRelay _messages;
    BudgetCategoryKind _kind = BudgetCategoryKind::expense;
    QList<BudgetCategory> _active;
    QList<BudgetCategory> _archivedList;
};

} // namespace vevuvi
