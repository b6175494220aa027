/*
 * Lists the budget categories of one kind, expense or income, split into active and archived, and
 * lets the user create, edit or delete them in a bottom sheet. The chosen kind lives in the page,
 * while the categories come from the shared machine; a change of either one leads to render, which
 * rebuilds the content. Saving is done by the sheet, but deleting is split: the sheet closes with
 * false, and openEditor takes that as the request, asks for confirmation and sends the delete
 * event. The helpers at the top decide the order of the list and the place of a new category.
 */
#include "features/budget/ui/pages/budget_categories_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/budget/ui/budget_transaction_tile.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

QString budgetCategoryIcon(const QString &name)
{
    return knownBudgetCategoryIcon(name).value_or(u"interests_rounded"_s);
}

// Finds the place after the last category of the kind, archived ones included, leaving a step of
// 10. Orders 0, 10 and 25 take next through 10 and 20 to 35, which is returned. No match gives 0,
// and negative orders do not count. The category with editedId is skipped, so its own old order
// cannot push it further down.
int nextBudgetCategorySortOrder(const QList<BudgetCategory> &categories, BudgetCategoryKind kind,
                                const std::optional<QString> &editedId)
{
    int next = 0;
    for (const BudgetCategory &category : categories) {
        if (category.kind != kind || (editedId && category.id == *editedId))
            continue;
        if (category.sortOrder >= next)
            next = category.sortOrder + 10;
    }
    return next;
}

// Filters by kind, then sorts active before archived, lower sort order first, and equal orders by
// name. An archived category with order 0 thus comes after an active one with order 50. The sort
// is stable, so full ties keep the order they came in. Names are compared by character code, not
// by the rules of a language.
QList<BudgetCategory> orderedBudgetCategories(const QList<BudgetCategory> &categories, BudgetCategoryKind kind)
{
    QList<BudgetCategory> shown;
    for (const BudgetCategory &category : categories) {
        if (category.kind == kind)
            shown.append(category);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const BudgetCategory &a, const BudgetCategory &b) {
        if (a.isArchived != b.isArchived)
            return !a.isArchived;
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.name < b.name;
    });
    return shown;
}

namespace {

// These ids must match the segment ids given to the controls in the sheet and the page, because
// kindOf reads a selection back through them.
QString kindId(BudgetCategoryKind kind)
{
    return kind == BudgetCategoryKind::income ? u"income"_s : u"expense"_s;
}

// An id other than income is read as expense, so callers that may receive an empty id have to
// filter it out first.
BudgetCategoryKind kindOf(const QString &id)
{
    return id == u"income"_s ? BudgetCategoryKind::income : BudgetCategoryKind::expense;
}

QWidget *sectionTitle(const QString &title, int count)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(boldText(title, TypeRole::titleMedium), 1);
    layout->addWidget(mutedText(StringX::persianNumber(count), TypeRole::labelMedium));
    return row;
}

} // namespace

// The initial kind matters just for a new category; an existing one starts with its own. The
// archive switch and the delete button depend on what is being edited, so a new category shows
// neither.
CategoryEditorSheet::CategoryEditorSheet(std::shared_ptr<BudgetBloc> machine, std::optional<BudgetCategory> category,
                                         BudgetCategoryKind initialKind)
    : SheetBody(u"budgetCategoryEditor"_s), _machine(std::move(machine)), _category(std::move(category))
{
    _name = new AppTextField(_category ? _category->name : QString());
    _name->setObjectName(u"budgetCategoryNameField"_s);
    _name->setLabel(u"نام دسته"_s);
    _name->setPrefixIcon(u"interests_outlined"_s);
    _name->setMaxLength(50);
    fields()->addWidget(_name);
    // No change handler is needed, because save reads the selected segment when the user confirms.
    _kind = new AppSegmentedControl({{u"expense"_s, u"هزینه"_s, std::nullopt}, {u"income"_s, u"درآمد"_s, std::nullopt}},
                                    kindId(_category ? _category->kind : initialKind), {});
    // The kind of a system category is locked, so a save of one keeps both its kind and its sort
    // order.
    _kind->setEnabled(!(_category && _category->isSystem));
    fields()->addWidget(_kind);
    if (_category) {
        _archived = new AppSwitch(_category->isArchived);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *texts = new QVBoxLayout;
        texts->addWidget(boldText(u"بایگانی شود"_s, TypeRole::bodyMedium));
        texts->addWidget(mutedText(
            u"دسته بایگانی‌شده در ثبت‌های جدید نمایش داده نمی‌شود."_s));
        layout->addLayout(texts, 1);
        layout->addWidget(_archived);
        fields()->addWidget(row);
    }
    auto *save = new PrimaryButton(_category ? u"ذخیره تغییرات"_s : u"ساخت دسته"_s, [this] { this->save(); });
    save->setObjectName(u"budgetCategorySave"_s);
    addSaveButton(save);
    if (_category && !_category->isSystem) {
        // Does not delete anything itself. Closing with false is the signal to openEditor, which
        // then asks for confirmation after the sheet has gone.
        auto *remove = new AppTextButton(u"حذف دسته"_s, [this] { closeSurfaceOf(this, false); });
        remove->setObjectName(u"budgetCategoryDelete"_s);
        remove->setIconName(u"delete_outline_rounded"_s);
        layout()->addWidget(remove);
    }
}

// Sends the typed category to the machine, or shows an error and sends nothing when the name is
// empty after trimming. The sort order is not something the user types: it is kept or worked out
// here.
void CategoryEditorSheet::save()
{
    const QString name = _name->text().trimmed();
    if (name.isEmpty()) {
        showError(u"نام دسته را وارد کن."_s);
        return;
    }
    const BudgetCategoryKind kind = kindOf(_kind->selectedId());
    // Without an overview the list is empty, and a category placed by it gets order 0.
    const QList<BudgetCategory> all =
        _machine->state().overview ? _machine->state().overview->categories : QList<BudgetCategory>{};
    BudgetCategoryInput input;
    input.name = name;
    input.kind = kind;
    if (_category) {
        input.id = _category->id;
        input.isArchived = _archived && _archived->isOn();
        // Staying in the same kind keeps the old place. A move to the other kind appends: an
        // expense with order 20 moved to income, where the highest order is 30, gets 40. Keeping
        // 20 would drop it among categories it was never sorted with.
        input.sortOrder =
            kind == _category->kind ? _category->sortOrder : nextBudgetCategorySortOrder(all, kind, _category->id);
    } else {
        input.sortOrder = nextBudgetCategorySortOrder(all, kind);
    }
    const std::shared_ptr<BudgetBloc> machine = _machine;
    sendAndWait(machine.get(), budgetAnswer(machine), [machine, input] { machine->add(BudgetCategorySaved{input}); });
}

// Sets up the bar, the error panel and the frame once; render later fills the frame. The
// connection is made before the start event is sent, so that the resulting change is not missed,
// and the final render shows a state that is already there.
BudgetCategoriesPage::BudgetCategoriesPage(std::shared_ptr<BudgetBloc> machine, QWidget *parent)
    : QWidget(parent), _machine(std::move(machine))
{
    setObjectName(u"budgetCategoriesPage"_s);
    const QPointer<BudgetCategoriesPage> self(this);
    auto *add = new AppIconButton(u"add_rounded"_s, u"دسته جدید"_s, [self] {
        if (self)
            spawnReported(self->openEditor());
    });
    add->setObjectName(u"budgetCategoriesAdd"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"هزینه‌ها و درآمدها را به شکل خودت مرتب کن"_s;
    bar.icon = u"interests_rounded"_s;
    bar.actions = {add};
    auto *error = new QWidget;
    error->setObjectName(u"budgetCategoriesReload"_s);
    auto *errorLayout = new QVBoxLayout(error);
    // Sends the same event as the first start, so a retry takes the same path as the initial load.
    auto *reload = tonalButton(u"بارگذاری دوباره"_s, [self] {
        if (self)
            self->_machine->add(BudgetStarted{});
    });
    reload->setFullWidth(false);
    errorLayout->addWidget(reload, 0, Qt::AlignCenter);
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"دسته‌بندی‌ها"_s, bar), error);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    if (_machine->state().status == BudgetStatus::initial)
        _machine->add(BudgetStarted{});
    render();
}

// The kind is the page's own state, so the machine is not told and no signal comes; render has to
// be called directly.
void BudgetCategoriesPage::showKind(BudgetCategoryKind kind)
{
    _kind = kind;
    render();
}

// The whole card opens the editor, and the pencil is just a hint without its own handler. The
// category is copied into the callback, since the tile can outlive the state it was built from.
QWidget *BudgetCategoriesPage::tileOf(const BudgetCategory &category)
{
    const QPointer<BudgetCategoriesPage> self(this);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconBadge(budgetCategoryIcon(category.name), schemeOf(body).primary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(category.name));
    texts->addWidget(mutedText(category.isSystem ? u"دسته پیش‌فرض تارنل"_s : u"دسته شخصی"_s));
    row->addLayout(texts, 1);
    if (category.isArchived) {
        auto *chip = mutedText(u"بایگانی"_s, TypeRole::labelSmall);
        chip->setObjectName(u"budgetCategoryArchivedChip"_s);
        row->addWidget(chip);
    }
    row->addWidget(new AppIconView(u"edit_rounded"_s, 20));
    AppCard *card = cardOf(body);
    card->setObjectName(u"budgetCategory:"_s + category.id);
    card->setOnTap([self, category] {
        if (self)
            spawnReported(self->openEditor(category));
    });
    return card;
}

void BudgetCategoriesPage::render()
{
    const BudgetState &state = _machine->state();
    _messages.follow(this, state.message);
    // With no overview, loading shows the busy view and any other status the panel with the reload
    // button. Once an overview exists the status is not looked at, so the list stays visible
    // during a reload.
    if (!state.overview) {
        if (state.status == BudgetStatus::loading)
            _frame->showBusy();
        else
            _frame->showError();
        return;
    }
    const QPointer<BudgetCategoriesPage> self(this);
    _frame->clearContent();
    QVBoxLayout *content = _frame->content();
    // The control is rebuilt on each render, so the selection has to be restored from _kind.
    auto *kinds = new AppSegmentedControl(
        {{u"expense"_s, u"هزینه"_s, u"arrow_forward_rounded"_s}, {u"income"_s, u"درآمد"_s, u"arrow_back_rounded"_s}},
        kindId(_kind), [self](const QString &id) {
            // An empty id is ignored; kindOf would otherwise turn it into expense and switch the
            // list.
            if (self && !id.isEmpty())
                self->showKind(kindOf(id));
        });
    kinds->setObjectName(u"budgetCategoryKinds"_s);
    content->addWidget(kinds);
    const bool income = _kind == BudgetCategoryKind::income;
    auto *info = new QWidget;
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->addWidget(iconBadge(income ? u"payments_rounded"_s : u"tune_rounded"_s, schemeOf(info).primary, 34));
    infoRow->addWidget(
        mutedText(
            income
                ? u"دسته‌های درآمد کمک می‌کنند منبع ورود پول را جدا ببینی."_s
                : u"دسته‌های هزینه در ثبت خرج و بودجه‌بندی هر دسته استفاده می‌شوند."_s,
            TypeRole::bodyMedium),
        1);
    content->addWidget(cardOf(info));

    // The lists are members that survive between renders, so without clearing them each state
    // change would add the same categories again.
    _active.clear();
    _archivedList.clear();
    // Splitting keeps the sorted order inside both lists.
    for (const BudgetCategory &category : orderedBudgetCategories(state.overview->categories, _kind))
        (category.isArchived ? _archivedList : _active).append(category);
    const auto lazyList = [this](const QList<BudgetCategory> &rows, const QString &name) {
        auto *list = new LazyRowColumn;
        list->setObjectName(name);
        list->setSpacing(8);
        list->setEstimatedRowHeight(72);
        // The factory holds its own copy of the rows, and the row count below comes from the same
        // list. A later refill of the member lists therefore cannot make an index point past the
        // end.
        list->setRowFactory([this, rows](int row, QWidget *) { return tileOf(rows.at(row)); });
        list->resetRows(int(rows.size()));
        return list;
    };
    if (!_active.isEmpty()) {
        content->addWidget(sectionTitle(u"فعال"_s, int(_active.size())));
        content->addWidget(lazyList(_active, u"budgetActiveCategories"_s));
    } else {
        auto *empty = new QWidget;
        auto *column = new QVBoxLayout(empty);
        column->addWidget(new AppIconView(u"interests_outlined"_s, 36), 0, Qt::AlignHCenter);
        auto *text = boldText(u"هنوز دسته‌ای در این بخش نیست."_s, TypeRole::bodyMedium);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        // Opens the editor with no category, so the new one starts in the kind being shown.
        auto *make = tonalButton(u"ساخت دسته"_s, [self] {
            if (self)
                spawnReported(self->openEditor());
        });
        make->setIconName(u"add_rounded"_s);
        make->setFullWidth(false);
        column->addWidget(make, 0, Qt::AlignHCenter);
        AppCard *card = cardOf(empty);
        card->setObjectName(u"budgetCategoriesEmpty"_s);
        content->addWidget(card);
    }
    if (!_archivedList.isEmpty()) {
        content->addWidget(sectionTitle(u"بایگانی‌شده"_s, int(_archivedList.size())));
        content->addWidget(lazyList(_archivedList, u"budgetArchivedCategories"_s));
    }
    content->addStretch(1);
    _frame->showContent();
}

// Runs the sheet and, if the user asked for it there, the deletion that follows. It waits twice,
// and the page may vanish during either wait, so self is tested after each one. Arguments are
// taken by value to live as long as the coroutine.
QCoro::Task<void> BudgetCategoriesPage::openEditor(std::optional<BudgetCategory> category)
{
    const QPointer<BudgetCategoriesPage> self(this);
    const std::shared_ptr<BudgetBloc> machine = _machine;
    // Copied now, so the sheet's builder does not have to reach back into the page.
    const BudgetCategoryKind kind = _kind;
    const QString title = category ? u"ویرایش دسته"_s : u"دسته جدید"_s;
    std::function<QWidget *()> builder = [machine, category, kind]() -> QWidget * {
        return new CategoryEditorSheet(machine, category, kind);
    };
    QCoro::Task<std::optional<bool>> showing = BottomSheetContainer::show<bool>(this, title, std::move(builder));
    // Three outcomes are possible: no value, true or false. Just false goes on to the deletion,
    // and no value does not compare equal to it, so a sheet closed without a result ends here.
    const std::optional<bool> closed = co_await showing;
    // False: the user asked to delete the category.
    if (!self || !category || closed != std::optional(false))
        co_return;
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        self, u"حذف دسته‌بندی؟"_s,
        u"«"_s + category->name
            + u"» فقط وقتی حذف می‌شود که تراکنش یا پرداختی به آن متصل نباشد."_s,
        u"حذف"_s);
    const bool yes = co_await asking;
    // The delete event carries the id alone; the list changes when the machine signals its new
    // state.
    if (yes && self)
        self->_machine->add(BudgetCategoryDeleted{category->id});
}

} // namespace vevuvi
