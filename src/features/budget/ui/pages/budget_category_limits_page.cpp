/*
 * Shows how the month's budget is divided among the active expense categories and lets the user
 * set or clear a limit for one of them. The page asks the budget machine for a month and rebuilds
 * its whole content whenever the machine reports a change. A tap on a tile opens a sheet that
 * checks the typed amount and hands an event to the same machine. The sheet does not touch the
 * page: a saved limit comes back through the next state and the render it triggers. Going to the
 * category manager stores the shown month, and the next show event asks for it again.
 */
#include "features/budget/ui/pages/budget_category_limits_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_page_logic.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

// The cases are tested in order, so a month without a budget gets its own text before the limits
// are compared with it. With a budget of 5,000,000 and limits of 3,000,000 the line names
// 2,000,000 as not yet divided. Limits equal to the budget are not an excess and give a remainder
// of 0.
QString budgetPlanningLine(qint64 budgetAmount, qint64 limitsTotal, const QString &currencyCode)
{
    if (budgetAmount <= 0)
        return u"اول بودجه کلی ماه را مشخص کن؛ سقف دسته‌ها مستقل هم ذخیره می‌شوند."_s;
    if (limitsTotal > budgetAmount)
        return u"جمع سقف دسته‌ها از بودجه کلی بیشتر است؛ این مجاز است اما بهتر است آگاهانه باشد."_s;
    return BudgetFormatters::isolated(BudgetFormatters::compactMoney(budgetAmount - limitsTotal, currencyCode))
           + u" از بودجه کلی هنوز بین دسته‌ها تقسیم نشده."_s;
}

// Callers have to tell 0 from no value: 0 is a valid answer that clears the limit, while an empty
// optional means the text was not understood. Text of spaces alone counts as empty and gives 0.
std::optional<qint64> typedBudgetLimit(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<qint64> amount = BudgetFormatters::parseAmount(text);
    if (!amount || *amount < 0)
        return std::nullopt;
    return amount;
}

// `current` is the limit in force when the sheet opens, with 0 for none. It fills the field and
// decides whether the remove button exists; it is not refreshed while the sheet is open.
CategoryLimitSheet::CategoryLimitSheet(std::shared_ptr<BudgetBloc> machine, BudgetCategory category, qint64 current)
    : SheetBody(u"budgetCategoryLimitSheet"_s), _machine(std::move(machine)), _category(std::move(category))
{
    fields()->addWidget(mutedText(
        u"مبلغی که ترجیح می‌دهی در این ماه از این دسته بیشتر نشود."_s));
    AmountField field =
        budget_ui::amountField(u"سقف ماهانه (تومان)"_s, plainAmount(current, true), u"budgetCategoryLimitField"_s);
    _amount = field.field;
    _amount->setPrefixIcon(u"payments_rounded"_s);
    _amount->setOnSubmitted([this](const QString &) { save(); });
    fields()->addWidget(_amount);
    // The sheet is still being built here and is not on screen, so the focus request waits for the
    // next turn of the event loop. The field is the timer's context, which drops the call if the
    // field is gone by then, and the QPointer covers the line edit itself.
    QTimer::singleShot(0, _amount, [edit = QPointer<QLineEdit>(_amount->lineEdit())] {
        if (edit)
            edit->setFocus();
    });
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Without a limit there is nothing to remove, so the save button takes the whole row.
    if (current > 0) {
        auto *remove = new SecondaryButton(u"حذف سقف"_s, [this] { removeLimit(); });
        remove->setObjectName(u"budgetCategoryLimitRemove"_s);
        row->addWidget(remove, 1);
    }
    // The local variable `save` hides the method of that name inside this lambda, so the call has
    // to go through `this`.
    auto *save = new PrimaryButton(u"ذخیره"_s, [this] { this->save(); });
    save->setObjectName(u"budgetCategoryLimitSave"_s);
    row->addWidget(save, 1);
    setSaveButton(save);
    layout()->addWidget(buttons);
}

// Both checks read the same text: one turns it into a number, the other may give a specific reason
// to refuse it. That reason is shown in preference to the general message, and either failure
// leaves the sheet open with nothing sent. A 0 that passes both is sent like any other amount and
// clears the limit.
void CategoryLimitSheet::save()
{
    const std::optional<qint64> amount = typedBudgetLimit(_amount->text());
    const std::optional<QString> refusal = budget_pages::typedAmountRefusal(_amount->text());
    if (!amount || refusal) {
        showError(refusal.value_or(u"مبلغ معتبر وارد کن."_s));
        return;
    }
    send(*amount);
}

// Skips the field, so a half-typed or invalid amount does not stand in the way of clearing the
// limit.
void CategoryLimitSheet::removeLimit()
{
    send(0);
}

// The common end of saving and removing. The event is complete before the wait begins, and the
// lambda holds its own reference to the machine, so neither depends on the sheet's members later.
// If no overview is loaded, the default currency is used.
void CategoryLimitSheet::send(qint64 amount)
{
    const std::shared_ptr<BudgetBloc> machine = _machine;
    const QString currency =
        machine->state().overview ? machine->state().overview->summary.currencyCode : defaultBudgetCurrency;
    const CategoryBudgetLimitSet event{_category.id, amount, currency};
    sendAndWait(machine.get(), budgetAnswer(machine), [machine, event] { machine->add(event); });
}

namespace {

// Builds one category's card. The spending comes from the status if there is one, and otherwise
// from the sum the page made of the month's transactions, so a category without a limit still
// shows what was spent.
QWidget *limitTile(const BudgetCategory &category, const std::optional<CategoryBudgetStatus> &status,
                   qint64 ownSpending, const QString &currency, std::function<void()> onTap)
{
    const qint64 spent = status ? status->spentAmount : ownSpending;
    const qint64 limit = status ? status->limitAmount : 0;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(iconBadge(budgetCategoryIcon(category.name), schemeOf(body).primary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(category.name));
    const QString spentText = BudgetFormatters::isolated(BudgetFormatters::compactMoney(spent, currency));
    auto *line =
        mutedText(limit < 1 ? spentText + u" خرج شده · بدون سقف"_s
                            : spentText + u" از "_s
                                  + BudgetFormatters::isolated(BudgetFormatters::compactMoney(limit, currency)));
    line->setObjectName(u"budgetLimitSpent"_s);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(new AppIconView(u"edit_rounded"_s, 20), 0, Qt::AlignVCenter);
    column->addLayout(row);
    // A limit above 0 can only have come from a status, so the ratio and the over-limit test below
    // have one to read. The bar is held between 0 and 1 while the note gives the real difference:
    // with 120 spent of 100 the bar is at most full and the note, if the status counts as over,
    // says 20.
    if (limit > 0) {
        auto *bar = new BudgetAnimatedProgress(std::clamp(status ? status->spentRatio() : 0.0, 0.0, 1.0), 7);
        bar->setObjectName(u"budgetLimitBar"_s);
        column->addWidget(bar);
        const bool over = status && status->isOverLimit();
        auto *note =
            new AppText(over ? BudgetFormatters::isolated(BudgetFormatters::compactMoney(spent - limit, currency))
                                   + u" بیشتر از سقف برنامه‌ریزی‌شده"_s
                             : BudgetFormatters::isolated(BudgetFormatters::compactMoney(limit - spent, currency))
                                   + u" باقی مانده"_s,
                        TypeRole::labelMedium);
        note->setObjectName(over ? u"budgetLimitOver"_s : u"budgetLimitLeft"_s);
        if (over)
            note->setColor(schemeOf(body).tertiary);
        else
            note->setMuted(true);
        column->addWidget(note);
    }
    AppCard *card = cardOf(body);
    card->setObjectName(u"budgetLimit:"_s + category.id);
    card->setOnTap(std::move(onTap));
    return card;
}

} // namespace

// The order matters at the end: the frame must exist before a render can use it, and the
// connection is made before the month is requested so that a change caused by the request is
// noticed. The direct render then gives the page content, or the busy view, without waiting for a
// signal.
BudgetCategoryLimitsPage::BudgetCategoryLimitsPage(std::shared_ptr<BudgetBloc> machine, std::optional<DateTime> month,
                                                   OpenAction onManageCategories, QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _onManageCategories(std::move(onManageCategories))
{
    setObjectName(u"budgetCategoryLimitsPage"_s);
    const QPointer<BudgetCategoryLimitsPage> self(this);
    auto *manage = new AppIconButton(u"interests_rounded"_s, u"مدیریت دسته‌بندی‌ها"_s, [self] {
        if (self)
            self->manageCategories();
    });
    manage->setObjectName(u"budgetLimitsManageCategories"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"برای هر نوع خرج یک سقف روشن بگذار"_s;
    bar.icon = u"tune_rounded"_s;
    bar.actions = {manage};
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"بودجه دسته‌ها"_s, bar));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    _machine->add(BudgetStarted{month});
    render();
}

// Counts from the month of the loaded overview, so a tap before anything is loaded has no month to
// start from and is ignored. A delta of -1 asks for the month before the one on screen.
void BudgetCategoryLimitsPage::moveMonth(int delta)
{
    const BudgetState &state = _machine->state();
    if (!state.overview)
        return;
    _machine->add(BudgetMonthChanged{MonthlyBudget::addMonths(state.overview->month, delta)});
}

void BudgetCategoryLimitsPage::manageCategories()
{
    // Stored before the callback runs, because the callback may leave this page and the machine's
    // month may change in the meantime.
    _returnMonth = _machine->state().month;
    if (_onManageCategories)
        _onManageCategories();
}

// The first show finds no stored month, so it does not repeat the constructor's request.
void BudgetCategoryLimitsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from the category manager: its changes show in the month that was shown.
    if (_returnMonth) {
        _machine->add(BudgetStarted{_returnMonth});
        // Show events also come when a minimised window is restored, so the month is used once and
        // then forgotten.
        _returnMonth.reset();
    }
}

void BudgetCategoryLimitsPage::render()
{
    const BudgetState &state = _machine->state();
    // Followed before the overview is checked, so that a message arriving without an overview is
    // handled too.
    _messages.follow(this, state.message);
    if (!state.overview) {
        _frame->showBusy();
        return;
    }
    const BudgetOverview &overview = *state.overview;
    const QString currency = overview.summary.currencyCode;
    const QPointer<BudgetCategoryLimitsPage> self(this);
    _frame->clearContent();
    QVBoxLayout *content = _frame->content();
    content->addWidget(monthSelector(overview.month, [self](int delta) {
        if (self)
            self->moveMonth(delta);
    }));

    // The sum covers the overview's whole limit list, not the tiles below, so a limit belonging to
    // a category that is not listed would count as well.
    qint64 limitsTotal = 0;
    for (const CategoryBudgetLimit &limit : overview.categoryLimits)
        limitsTotal += limit.amount;
    const qint64 budget = overview.summary.budgetAmount;
    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(new AppIconView(u"pie_chart_rounded"_s, 22));
    head->addWidget(boldText(u"تقسیم بودجه"_s, TypeRole::titleMedium), 1);
    auto *total = moneyText(BudgetFormatters::compactMoney(limitsTotal, currency));
    total->setObjectName(u"budgetLimitsTotal"_s);
    head->addWidget(total);
    summaryColumn->addLayout(head);
    // The guard avoids dividing by a budget of 0. Limits of 3,000,000 in a budget of 4,000,000
    // fill the bar to 0.75; limits of 6,000,000 would give 1.5 and are held at 1.
    _planningBar =
        new BudgetAnimatedProgress(budget <= 0 ? 0.0 : std::clamp(double(limitsTotal) / double(budget), 0.0, 1.0), 7);
    _planningBar->setObjectName(u"budgetPlanningBar"_s);
    summaryColumn->addWidget(_planningBar);
    _planningLine = budgetPlanningLine(budget, limitsTotal, currency);
    auto *line = mutedText(_planningLine);
    line->setObjectName(u"budgetPlanningLine"_s);
    summaryColumn->addWidget(line);
    AppCard *summaryCard = cardOf(summary, AppCardVariant::glass, 16);
    summaryCard->setObjectName(u"budgetPlanningSummary"_s);
    content->addWidget(summaryCard);

    QList<BudgetCategory> listed;
    for (const BudgetCategory &category : overview.categories) {
        if (category.kind == BudgetCategoryKind::expense && !category.isArchived)
            listed.append(category);
    }
    // A stable sort keeps categories with the same sort order as the overview had them, so they do
    // not swap places between renders of the same data.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const BudgetCategory &a, const BudgetCategory &b) { return a.sortOrder < b.sortOrder; });
    // Spending per category for tiles that have no status. Expenses without a category belong to
    // no tile and are left out; a category without expenses reads as 0 further down.
    QHash<QString, qint64> own;
    for (const BudgetTransaction &transaction : overview.monthTransactions) {
        if (transaction.type == BudgetTransactionType::expense && transaction.categoryId)
            own[*transaction.categoryId] += transaction.amount;
    }
    _listed.clear();
    for (const BudgetCategory &category : listed) {
        std::optional<CategoryBudgetStatus> status;
        for (const CategoryBudgetStatus &s : overview.categoryStatuses) {
            if (s.categoryId == category.id) {
                status = s;
                break;
            }
        }
        _listed << category.id;
        const qint64 current = status ? status->limitAmount : 0;
        // The tap keeps copies of the category and its limit, since the overview they come from
        // may have been replaced by the time the tile is tapped.
        content->addWidget(limitTile(category, status, own.value(category.id), currency, [self, category, current] {
            if (self)
                spawnReported(self->editLimit(category, current));
        }));
    }
    content->addWidget(mutedText(u"عدد صفر یعنی این دسته سقف جداگانه ندارد؛ بودجه کلی ماه همچنان برقرار است."_s));
    content->addStretch(1);
    _frame->showContent();
}

// The parameters are taken by value because the coroutine is suspended while the sheet is open and
// the tile that started it may be rebuilt meanwhile. The sheet's answer is not used: saving
// happens inside the sheet, and the page learns of it from the machine's change signal.
QCoro::Task<void> BudgetCategoryLimitsPage::editLimit(BudgetCategory category, qint64 current)
{
    const QPointer<BudgetCategoryLimitsPage> self(this);
    const std::shared_ptr<BudgetBloc> machine = _machine;
    const QString title = u"سقف "_s + category.name;
    std::function<QWidget *()> builder = [machine, category, current]() -> QWidget * {
        return new CategoryLimitSheet(machine, category, current);
    };
    QCoro::Task<std::optional<bool>> showing = BottomSheetContainer::show<bool>(this, title, std::move(builder));
    co_await showing;
}

} // namespace vevuvi
