/*
 * Draws the financial goals screen and its two bottom sheets, one that creates or edits a goal and
 * one that records progress. Data flows one way: the widgets send events to the shared
 * FinancialGoalBloc, its change signal makes the page render again, and render rebuilds the
 * summary, filter and cards from the current state. A card knows nothing of the bloc and reports
 * taps through callbacks, which the page turns into sheets or a delete question. The sheets check
 * what was typed before they send anything. Since sheets and questions outlast a single event,
 * callbacks and coroutines reach the page through guarded pointers.
 */
#include "features/budget/ui/pages/financial_goals_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/money_math.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/pages/budget_page_logic.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

namespace {

// The key is what a goal stores, the label is shown on the editor's chip and the icon is the name
// drawn on the card. Changing a key leaves goals already holding the old one without a match.
struct GoalIconOption {
    QString key;
    QString label;
    QString icon;
};

const QList<GoalIconOption> &goalIconOptions()
{
    // Built on the first call and kept for the life of the program, so references into it stay
    // valid. The editor addresses entries by position, so the order here is also the order of its
    // chips.
    static const QList<GoalIconOption> options{
        {u"savings"_s, u"عمومی"_s, u"savings_rounded"_s},
        {u"travel"_s, u"سفر"_s, u"flight_takeoff_rounded"_s},
        {u"laptop"_s, u"دیجیتال"_s, u"laptop_rounded"_s},
        {u"home"_s, u"خانه"_s, u"home_rounded"_s},
        {u"car"_s, u"خودرو"_s, u"directions_car_rounded"_s},
        {u"education"_s, u"آموزش"_s, u"school_rounded"_s},
        {u"emergency"_s, u"اضطراری"_s, u"health_and_safety_rounded"_s},
    };
    return options;
}

const QString goalInputInvalid = u"عنوان و مبلغ هدف را درست وارد کن."_s;

QColor successOf(const QWidget *context)
{
    return AppTheme::of(context).dideroZeduPalette().success;
}

} // namespace

// An empty or unknown key falls through to the savings icon, so a goal can be drawn whatever key
// it holds.
QString financialGoalIcon(const QString &iconKey)
{
    for (const GoalIconOption &option : goalIconOptions()) {
        if (option.key == iconKey)
            return option.icon;
    }
    return u"savings_rounded"_s;
}

// Keeps the order of the input.
QList<FinancialGoal> filteredGoals(const QList<FinancialGoal> &goals, GoalFilter filter)
{
    QList<FinancialGoal> shown;
    for (const FinancialGoal &goal : goals) {
        // Apart from all, the two remaining filters share one comparison: completed wants
        // isReached() to be true, active wants it to be false. For a goal not yet reached, active
        // gives false == false and keeps it, while completed gives true == false and drops it.
        if (filter == GoalFilter::all || (filter == GoalFilter::completed) == goal.isReached())
            shown.append(goal);
    }
    return shown;
}

// Returns the new total, not the increment. With 500 saved and 200 typed, adding gives 700 and
// setting gives 200.
std::optional<qint64> goalProgressAmount(const QString &typed, bool adding, qint64 saved)
{
    const std::optional<qint64> amount = BudgetFormatters::parseAmount(typed);
    // Zero is refused when adding, as it would change nothing, but accepted when setting, which is
    // how a goal's savings go back to nothing. Unparsable and negative input gives no value in
    // both modes.
    if (!amount || *amount < 0 || (adding && *amount == 0))
        return std::nullopt;
    return adding ? MoneyMath::add(saved, *amount) : *amount;
}

// Builds the whole card once from its own copy of the goal. Nothing updates it afterwards; a
// changed goal is shown by a new card from the page's next render.
FinancialGoalCard::FinancialGoalCard(FinancialGoal goal, std::function<void()> onProgress, std::function<void()> onEdit,
                                     std::function<void()> onDelete)
    : _goal(std::move(goal))
{
    // The id makes the name distinct per goal: id 7 gives financialGoal:7. The names of the inner
    // widgets are the same on each card, so look them up within one card.
    setObjectName(u"financialGoal:"_s + _goal.id);
    setVariant(AppCardVariant::glass);
    setPadding(16);
    setRadius(20);
    const bool reached = _goal.isReached();
    // One accent colours the badge, the state line, the bar and the percentage, so they switch
    // together once the goal is reached.
    const QColor accent = reached ? successOf(this) : schemeOf(this).primary;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(iconBadge(financialGoalIcon(_goal.iconKey), accent, 44));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(_goal.title));
    if (reached) {
        auto *done = boldText(u"هدف تکمیل شده"_s, TypeRole::bodySmall);
        done->setColor(accent);
        done->setObjectName(u"financialGoalState"_s);
        texts->addWidget(done);
    } else {
        // What is still missing: a target of 1000 with 300 saved shows 700. The floor of zero
        // keeps a negative remainder from being displayed.
        auto *missing =
            mutedText(BudgetFormatters::isolated(BudgetFormatters::compactMoney(
                          std::max<qint64>(0, _goal.targetAmount - _goal.currentAmount), _goal.currencyCode))
                      + u" تا هدف"_s);
        missing->setObjectName(u"financialGoalState"_s);
        texts->addWidget(missing);
    }
    top->addLayout(texts, 1);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های هدف"_s);
    menuButton->setObjectName(u"financialGoalMenu"_s);
    // The tap handler is stored in the button itself, so it holds a guarded pointer instead of
    // owning or assuming the button.
    const QPointer<AppIconButton> anchor(menuButton);
    menuButton->setOnTap([anchor, onEdit, onDelete] {
        if (!anchor)
            return;
        auto *menu = new QMenu(anchor);
        // Each tap creates a new menu as a child of the button. Without deletion on close they
        // would pile up until the button goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // With the button as context object, the connection ends when the button is destroyed, so
        // the callback can't fire for a card that is gone.
        QObject::connect(menu->addAction(u"ویرایش"_s), &QAction::triggered, anchor, onEdit);
        QObject::connect(menu->addAction(u"حذف"_s), &QAction::triggered, anchor, onDelete);
        // popup returns at once, unlike exec, so no nested event loop runs here. The point is the
        // button's lower left corner in screen coordinates.
        menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    });
    top->addWidget(menuButton, 0, Qt::AlignTop);
    column->addLayout(top);
    auto *amounts = new QHBoxLayout;
    auto *saved = moneyText(BudgetFormatters::money(_goal.currentAmount, _goal.currencyCode), TypeRole::titleMedium);
    saved->setObjectName(u"financialGoalSaved"_s);
    amounts->addWidget(saved, 1);
    amounts->addWidget(mutedText(
        u"از "_s + BudgetFormatters::isolated(BudgetFormatters::compactMoney(_goal.targetAmount, _goal.currencyCode))));
    column->addLayout(amounts);
    auto *bar = new BudgetAnimatedProgress(_goal.progressRatio(), 8);
    bar->setColor(accent);
    column->addWidget(bar);
    auto *ratioRow = new QHBoxLayout;
    auto *ratio = boldText(BudgetFormatters::percent(_goal.progressRatio()), TypeRole::labelLarge);
    ratio->setColor(accent);
    ratio->setObjectName(u"financialGoalPercent"_s);
    ratioRow->addWidget(ratio, 1);
    if (_goal.targetDate)
        ratioRow->addWidget(
            mutedText(u"تا "_s + DateFormatter::format(*_goal.targetDate, AppDateFormatStyle::compact)));
    column->addLayout(ratioRow);
    // A note of nothing but spaces counts as none and takes up no row.
    if (!_goal.note.trimmed().isEmpty()) {
        auto *note = mutedText(_goal.note);
        note->setMaxLines(2);
        column->addWidget(note);
    }
    auto *progress = tonalButton(reached ? u"اصلاح مبلغ"_s : u"ثبت مبلغ کنارگذاشته‌شده"_s,
                                 std::move(onProgress));
    progress->setObjectName(u"financialGoalProgress"_s);
    progress->setIconName(u"add_rounded"_s);
    column->addWidget(progress);
    setChild(body);
}

// With a goal the sheet edits it, without one it creates a new one. The date and icon start from
// the member, since the parameter has been moved from by then. They are kept in fields because
// their widgets only display the choice; submit reads the fields.
GoalEditorSheet::GoalEditorSheet(std::shared_ptr<FinancialGoalBloc> machine, std::optional<FinancialGoal> goal)
    : SheetBody(u"financialGoalEditor"_s),
      _machine(std::move(machine)),
      _goal(std::move(goal)),
      _date(_goal ? _goal->targetDate : std::nullopt),
      _iconKey(_goal ? _goal->iconKey : defaultFinancialGoalIcon)
{
    _title = new AppTextField(_goal ? _goal->title : QString());
    _title->setObjectName(u"financialGoalTitleField"_s);
    _title->setLabel(u"عنوان هدف"_s);
    _title->setHint(u"مثلاً لپ‌تاپ جدید"_s);
    _title->setMaxLength(70);
    fields()->addWidget(_title);
    _target = budget_ui::amountField(u"مبلغ هدف (تومان)"_s, _goal ? plainAmount(_goal->targetAmount) : QString(),
                                     u"financialGoalTargetField"_s);
    // Records that the user changed the amount. When editing, submit keeps the stored number for
    // an untouched field instead of parsing the prefilled text back.
    _target.field->setOnChanged([this](const QString &) { _target.touched = true; });
    fields()->addWidget(_target.field);
    _saved = budget_ui::amountField(u"تا الان کنار گذاشته‌ام (تومان)"_s,
                                    _goal ? plainAmount(_goal->currentAmount, true) : QString(),
                                    u"financialGoalSavedField"_s);
    _saved.field->setOnChanged([this](const QString &) { _saved.touched = true; });
    fields()->addWidget(_saved.field);
    fields()->addWidget(mutedText(u"نوع هدف"_s, TypeRole::labelLarge));
    auto *kinds = new WrappingRow(8);
    kinds->setPackedAtStart(true);
    // The chips' handlers share this list, which is still being filled when the first handler is
    // made; by the time one is tapped it holds every chip. Its guarded pointers own nothing, so
    // the handlers and the chips don't keep each other alive.
    auto chips = std::make_shared<QList<QPointer<AppSelectionChip>>>();
    for (const GoalIconOption &option : goalIconOptions()) {
        // Taken before the append, so it is the chip's position both in the list and in
        // goalIconOptions(): the laptop chip, third in the table, gets 2.
        const int index = int(chips->size());
        // The chips act as a single choice. The handler ignores the toggled value and selects its
        // own index, so tapping the selected chip leaves it selected. If the goal's key matches no
        // option, no chip starts selected and the key is saved unchanged unless one is tapped.
        auto *chip = new AppSelectionChip(option.label, option.key == _iconKey, [this, chips, index](bool) {
            _iconKey = goalIconOptions().at(index).key;
            for (int j = 0; j < chips->size(); ++j) {
                if (chips->at(j))
                    chips->at(j)->setSelected(j == index);
            }
        });
        chips->append(chip);
        kinds->addWidget(chip);
    }
    fields()->addWidget(kinds);
    auto *dateBody = new QWidget;
    auto *dateRow = new QHBoxLayout(dateBody);
    dateRow->setContentsMargins(0, 0, 0, 0);
    auto *dateTexts = new QVBoxLayout;
    dateTexts->addWidget(mutedText(u"تاریخ هدف (اختیاری)"_s, TypeRole::labelMedium));
    auto *dateText = boldText(_date ? DateFormatter::format(*_date, AppDateFormatStyle::long_) : u"بدون تاریخ مشخص"_s,
                              TypeRole::bodyMedium);
    dateTexts->addWidget(dateText);
    dateRow->addLayout(dateTexts, 1);
    const QPointer<AppText> shownDate(dateText);
    // Removes the date from the sheet only; the goal changes when the form is saved.
    auto *clear = new AppIconButton(u"close_rounded"_s, u"حذف تاریخ"_s, [this, shownDate] {
        _date.reset();
        if (shownDate)
            shownDate->setText(u"بدون تاریخ مشخص"_s);
    });
    dateRow->addWidget(clear);
    AppCard *dateCard = cardOf(dateBody, AppCardVariant::outlined, 10);
    const QPointer<GoalEditorSheet> self(this);
    dateCard->setOnTap([self, shownDate] {
        if (!self)
            return;
        // The sheet and label are passed as parameters, not captured: a coroutine keeps copies of
        // its parameters across a suspension, while captures live in the temporary lambda, which
        // is gone by the time the picker answers.
        spawnReported([](QPointer<GoalEditorSheet> sheet, QPointer<AppText> label) -> QCoro::Task<void> {
            const DateTime now = DateTime::now();
            // Opens at the chosen date, or today without one. The range runs from the first day of
            // last year to the last day of the fifteenth year ahead: in 2030, from 1 January 2029
            // to 31 December 2045.
            QCoro::Task<std::optional<DateTime>> picking = AppCalendarPicker::show(
                sheet, sheet->_date.value_or(now), u"تاریخ هدف مالی"_s, DateTime::local(now.year() - 1, 1, 1),
                DateTime::local(now.year() + 15, 12, 31));
            const std::optional<DateTime> chosen = co_await picking;
            // A cancelled picker leaves the date as it was. The sheet is tested again because it
            // may have been closed while the picker was open.
            if (!chosen || !sheet)
                co_return;
            sheet->_date = *chosen;
            if (label)
                label->setText(DateFormatter::format(*chosen, AppDateFormatStyle::long_));
        }(self, shownDate));
    });
    fields()->addWidget(dateCard);
    _note = new AppTextField(_goal ? _goal->note : QString());
    _note->setLabel(u"یادداشت (اختیاری)"_s);
    _note->setMaxLines(4);
    _note->setMaxLength(500);
    fields()->addWidget(_note);
    auto *save = new PrimaryButton(_goal ? u"ذخیره تغییرات"_s : u"ساخت هدف"_s, [this] { submit(); });
    save->setObjectName(u"financialGoalSave"_s);
    save->setIconName(u"check_rounded"_s);
    addSaveButton(save);
}

// Works out both amounts, refuses bad input with a message that leaves the sheet open, then sends
// the goal as one event.
void GoalEditorSheet::submit()
{
    const QString title = _title->text().trimmed();
    std::optional<qint64> target = _goal && !_target.touched ? std::optional(_goal->targetAmount)
                                                             : BudgetFormatters::parseAmount(_target.field->text());
    // Starts from the stored amount for an untouched edit and from zero otherwise, so a blank
    // field means nothing saved yet. Editing a goal with 500 saved and clearing the field
    // therefore stores 0.
    std::optional<qint64> saved =
        _goal && !_saved.touched ? std::optional(_goal->currentAmount) : std::optional<qint64>(0);
    // A new goal's field is read whether or not it was touched; blank text is skipped so that it
    // keeps the zero above instead of failing to parse.
    if ((!_goal || _saved.touched) && !_saved.field->text().trimmed().isEmpty())
        saved = BudgetFormatters::parseAmount(_saved.field->text());
    // Runs before the general check so that the more specific message wins. Untouched amounts of
    // an existing goal are skipped, so changing just the title is not refused over a number the
    // user didn't type.
    for (const AmountField &typed : {_target, _saved}) {
        if (!typed.touched && _goal)
            continue;
        if (const std::optional<QString> refusal = budget_pages::typedAmountRefusal(typed.field->text())) {
            showError(*refusal);
            return;
        }
    }
    // The target must be above zero, while savings may be zero. The presence tests come first
    // because the comparisons read the optionals.
    if (title.isEmpty() || !target || *target <= 0 || !saved || *saved < 0) {
        showError(goalInputInvalid);
        return;
    }
    FinancialGoalInput input;
    input.id = _goal ? std::optional<QString>(_goal->id) : std::nullopt;
    input.title = title;
    input.targetAmount = *target;
    input.currentAmount = *saved;
    // The form has no field for currency or the archived flag, so both are carried over from the
    // goal; otherwise an edit would reset them.
    input.currencyCode = _goal ? _goal->currencyCode : defaultBudgetCurrency;
    input.targetDate = _date;
    input.note = _note->text().trimmed();
    input.iconKey = _iconKey;
    input.isArchived = _goal && _goal->isArchived;
    // The callback below holds its own reference to the bloc and a copy of the input, so it needs
    // nothing from the sheet when it runs.
    const std::shared_ptr<FinancialGoalBloc> machine = _machine;
    sendAndWait(machine.get(), goalAnswer(machine), [machine, input] { machine->add(FinancialGoalSaved{input}); });
}

GoalProgressSheet::GoalProgressSheet(std::shared_ptr<FinancialGoalBloc> machine, FinancialGoal goal)
    : SheetBody(u"financialGoalProgressSheet"_s), _machine(std::move(machine)), _goal(std::move(goal))
{
    fields()->addWidget(boldText(_goal.title, TypeRole::titleMedium));
    fields()->addWidget(mutedText(
        u"این مقدار فقط پیشرفت هدف را ثبت می‌کند و بین حساب‌ها پول جابه‌جا نمی‌کند."_s));
    AmountField field = budget_ui::amountField(u"مبلغ جدید (تومان)"_s, QString(), u"financialGoalProgressField"_s);
    _amount = field.field;
    // Starts in add mode. Switching changes only the field's label and keeps the typed text, so
    // the same number can be submitted either way. The field must exist before this line, because
    // the handler copies its pointer.
    _mode = new AppSegmentedControl(
        {{u"add"_s, u"افزودن مبلغ"_s, std::nullopt}, {u"set"_s, u"تنظیم مبلغ کل"_s, std::nullopt}}, u"add"_s,
        [amount = _amount](const QString &id) {
            amount->setLabel(id == u"set"_s ? u"مبلغ کل کنارگذاشته‌شده (تومان)"_s
                                            : u"مبلغ جدید (تومان)"_s);
        });
    fields()->addWidget(_mode);
    fields()->addWidget(_amount);
    auto *save = new PrimaryButton(u"ثبت پیشرفت"_s, [this] { submit(); });
    save->setObjectName(u"financialGoalProgressSave"_s);
    addSaveButton(save);
}

void GoalProgressSheet::submit()
{
    const std::optional<qint64> amount =
        goalProgressAmount(_amount->text(), _mode->selectedId() != u"set"_s, _goal.currentAmount);
    // Checks the resulting total as well as the typed text, since adding an acceptable amount to
    // large savings can still pass the limit. This comes before the missing-value check, so an
    // oversized entry gets its own message.
    if (budget_pages::typedAmountRefusal(_amount->text()) || (amount && !MoneyMath::isTypable(*amount))) {
        showError(MoneyMath::tooLargeMessage());
        return;
    }
    if (!amount) {
        showError(u"مبلغ معتبر وارد کن."_s);
        return;
    }
    const std::shared_ptr<FinancialGoalBloc> machine = _machine;
    // Carries the final total, whichever mode was chosen: 200 added to 500 is sent as 700.
    const FinancialGoalProgressSet event{_goal.id, *amount};
    sendAndWait(machine.get(), goalAnswer(machine), [machine, event] { machine->add(event); });
}

FinancialGoalsPage::FinancialGoalsPage(std::shared_ptr<FinancialGoalBloc> machine, QWidget *parent)
    : QWidget(parent), _machine(std::move(machine))
{
    setObjectName(u"financialGoalsPage"_s);
    const QPointer<FinancialGoalsPage> self(this);
    auto *add = new AppIconButton(u"add_rounded"_s, u"هدف جدید"_s, [self] {
        if (self)
            spawnReported(self->openEditor());
    });
    add->setObjectName(u"financialGoalsAdd"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"برای چیزهایی که واقعاً می‌خواهی کنار بگذار"_s;
    bar.icon = u"savings_rounded"_s;
    bar.actions = {add};
    auto *error = new QWidget;
    error->setObjectName(u"financialGoalsError"_s);
    auto *errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch(1);
    errorColumn->addWidget(new AppIconView(u"savings_outlined"_s, 40), 0, Qt::AlignHCenter);
    auto *errorText = mutedText(u"هدف‌های مالی بارگذاری نشد."_s, TypeRole::bodyMedium);
    errorText->setObjectName(u"financialGoalsErrorText"_s);
    errorText->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(errorText);
    // Sends the same event as the first load and the pull to refresh, so the three share one
    // loading path.
    auto *retry = new SecondaryButton(u"تلاش دوباره"_s, [self] {
        if (self)
            self->_machine->add(FinancialGoalsStarted{});
    });
    retry->setFullWidth(false);
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"هدف‌های مالی"_s, bar), error, 1320);
    // The task ends as soon as the event is sent and doesn't wait for the goals; they arrive
    // through the change signal.
    _frame->setPullToRefresh([self]() -> QCoro::Task<void> {
        if (self)
            self->_machine->add(FinancialGoalsStarted{});
        co_return;
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    // Connected before the load is requested, so no change it causes is missed. The page as
    // context object ends the connection when it is destroyed, which matters because the bloc is
    // shared and may live longer.
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    _machine->add(FinancialGoalsStarted{});
    render();
}

void FinancialGoalsPage::setFilter(GoalFilter filter)
{
    _filter = filter;
    render();
}

// Searches the widget tree instead of keeping a list, so there is nothing to hold in step with
// render.
QList<FinancialGoalCard *> FinancialGoalsPage::cards() const
{
    return _frame->findChildren<FinancialGoalCard *>();
}

void FinancialGoalsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout is rebuilt only when the width crosses 1024: going from 1023 to 1024 renders,
    // going from 1100 to 1300 doesn't.
    const bool wide = event->size().width() >= 1024;
    if (wide != _wide) {
        _wide = wide;
        render();
    }
}

// Rebuilds the content from the state each time; no content widget carries over, so anything that
// must survive belongs in the page's fields or the bloc.
void FinancialGoalsPage::render()
{
    const FinancialGoalState &state = _machine->state();
    // Comes before the early returns so that a message is followed in the busy and error cases
    // too.
    _messages.follow(this, state.message, std::chrono::milliseconds(2200));
    // Busy and error views are for an empty list only. A reload, or a failure with goals already
    // present, keeps those goals on screen.
    if (state.goals.isEmpty()
        && (state.status == FinancialGoalStatus::loading || state.status == FinancialGoalStatus::initial)) {
        _frame->showBusy();
        return;
    }
    if (state.goals.isEmpty() && state.status == FinancialGoalStatus::failure) {
        if (auto *text = findChild<AppText *>(u"financialGoalsErrorText"_s))
            text->setText(state.message.value_or(u"هدف‌های مالی بارگذاری نشد."_s));
        _frame->showError();
        return;
    }
    const QPointer<FinancialGoalsPage> self(this);
    _frame->clearContent();
    QVBoxLayout *content = _frame->content();

    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(iconBadge(u"savings_rounded"_s, successOf(summary), 44));
    auto *headTexts = new QVBoxLayout;
    int reached = 0;
    // Counts over all goals, not the filtered ones, so the summary stays the same when the filter
    // changes. With 5 goals and 2 reached, it shows 2 complete and 3 in progress.
    for (const FinancialGoal &goal : state.goals)
        reached += goal.isReached() ? 1 : 0;
    if (state.goals.isEmpty()) {
        headTexts->addWidget(boldText(u"اولین هدف مالی رو بساز"_s, TypeRole::titleMedium));
        headTexts->addWidget(mutedText(u"مثلاً سفر، لپ‌تاپ یا صندوق اضطراری."_s));
        head->addLayout(headTexts, 1);
        summaryColumn->addLayout(head);
    } else {
        headTexts->addWidget(boldText(u"مسیر هدف‌ها"_s, TypeRole::titleMedium));
        auto *counts = mutedText(StringX::persianNumber(reached) + u" هدف کامل شده · "_s
                                 + StringX::persianNumber(state.goals.size() - reached) + u" هدف در جریان"_s);
        counts->setObjectName(u"financialGoalsCounts"_s);
        headTexts->addWidget(counts);
        head->addLayout(headTexts, 1);
        auto *overall = boldText(BudgetFormatters::percent(state.overallProgress()), TypeRole::titleMedium);
        overall->setObjectName(u"financialGoalsOverall"_s);
        overall->setColor(successOf(summary));
        head->addWidget(overall);
        summaryColumn->addLayout(head);
        // The bar is held between 0 and 1, while the percentage text above gets the unclamped
        // value.
        auto *bar = new BudgetAnimatedProgress(std::clamp(state.overallProgress(), 0.0, 1.0), 8);
        bar->setColor(successOf(summary));
        summaryColumn->addWidget(bar);
        auto *values = new QHBoxLayout;
        values->addWidget(
            cardOf(metricBox(u"کنار گذاشته‌شده"_s, BudgetFormatters::compactMoney(state.totalSaved()),
                             u"financialGoalsSaved"_s),
                   AppCardVariant::outlined, 10),
            1);
        values->addWidget(
            cardOf(metricBox(u"مجموع هدف‌ها"_s, BudgetFormatters::compactMoney(state.totalTarget()),
                             u"financialGoalsTarget"_s),
                   AppCardVariant::outlined, 10),
            1);
        summaryColumn->addLayout(values);
    }
    AppCard *summaryCard = cardOf(summary, AppCardVariant::glass, 16);
    summaryCard->setObjectName(u"financialGoalsSummary"_s);
    content->addWidget(summaryCard);

    // These ids must match the segments below and the mapping in the handler, which turns them
    // back into a filter. In both directions active is the fallback.
    const auto idOf = [](GoalFilter f) {
        return f == GoalFilter::completed ? u"completed"_s : f == GoalFilter::all ? u"all"_s : u"active"_s;
    };
    auto *filters = new AppSegmentedControl({{u"active"_s, u"در جریان"_s, std::nullopt},
                                             {u"completed"_s, u"کامل‌شده"_s, std::nullopt},
                                             {u"all"_s, u"همه"_s, std::nullopt}},
                                            idOf(_filter), [self](const QString &id) {
                                                if (!self || id.isEmpty())
                                                    return;
                                                self->setFilter(id == u"completed"_s ? GoalFilter::completed
                                                                : id == u"all"_s     ? GoalFilter::all
                                                                                     : GoalFilter::active);
                                            });
    filters->setObjectName(u"financialGoalFilters"_s);
    content->addWidget(filters);

    const QList<FinancialGoal> shown = filteredGoals(state.goals, _filter);
    _emptyText.clear();
    if (shown.isEmpty()) {
        // Under the all filter, existing goals are never hidden, so the last text is reached only
        // for active, when every goal is complete.
        _emptyText = state.goals.isEmpty() ? u"یک هدف مالی بساز و پیشرفتت را بدون فشار دنبال کن."_s
                     : _filter == GoalFilter::completed ? u"هنوز هدف کاملی نداری."_s
                                                        : u"در این فیلتر هدفی وجود ندارد."_s;
        auto *empty = new QWidget;
        auto *column = new QVBoxLayout(empty);
        column->addWidget(new AppIconView(u"savings_outlined"_s, 40), 0, Qt::AlignHCenter);
        auto *text = mutedText(_emptyText, TypeRole::bodyMedium);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        auto *add = new PrimaryButton(u"هدف جدید"_s, [self] {
            if (self)
                spawnReported(self->openEditor());
        });
        add->setFullWidth(false);
        column->addWidget(add, 0, Qt::AlignHCenter);
        AppCard *card = cardOf(empty);
        card->setObjectName(u"financialGoalsEmpty"_s);
        content->addWidget(card);
    } else {
        // Without a grid the cards go straight into the content column, one below the other.
        WrappingRow *grid = _wide ? new WrappingRow(12) : nullptr;
        if (grid)
            grid->setPackedAtStart(true);
        for (const FinancialGoal &goal : shown) {
            // Each callback holds its own copy of the goal, because the filtered list ends with
            // this call while the card stays. The sheets thus open with the values the card was
            // drawn from.
            auto *card = new FinancialGoalCard(
                goal,
                [self, goal] {
                    if (self)
                        spawnReported(self->openProgress(goal));
                },
                [self, goal] {
                    if (self)
                        spawnReported(self->openEditor(goal));
                },
                [self, goal] {
                    if (self)
                        spawnReported(self->deleteGoal(goal));
                });
            if (grid) {
                card->setFixedWidth(520);
                grid->addWidget(card);
            } else {
                content->addWidget(card);
            }
        }
        if (grid)
            content->addWidget(grid);
    }
    content->addStretch(1);
    _frame->showContent();
}

// The builder captures the bloc and goal by value, so making the sheet doesn't depend on the page.
// The sheet's result is ignored: it sends its own event, and the list updates through the bloc.
QCoro::Task<void> FinancialGoalsPage::openEditor(std::optional<FinancialGoal> goal)
{
    const std::shared_ptr<FinancialGoalBloc> machine = _machine;
    const QString title = goal ? u"ویرایش هدف مالی"_s : u"هدف مالی جدید"_s;
    std::function<QWidget *()> builder = [machine, goal]() -> QWidget * { return new GoalEditorSheet(machine, goal); };
    QCoro::Task<std::optional<bool>> showing = BottomSheetContainer::show<bool>(this, title, std::move(builder));
    co_await showing;
}

QCoro::Task<void> FinancialGoalsPage::openProgress(FinancialGoal goal)
{
    const std::shared_ptr<FinancialGoalBloc> machine = _machine;
    std::function<QWidget *()> builder = [machine, goal]() -> QWidget * {
        return new GoalProgressSheet(machine, goal);
    };
    QCoro::Task<std::optional<bool>> showing =
        BottomSheetContainer::show<bool>(this, u"ثبت پیشرفت"_s, std::move(builder));
    co_await showing;
}

QCoro::Task<void> FinancialGoalsPage::deleteGoal(FinancialGoal goal)
{
    // The page may be closed while the question is open, so it is checked again after the answer.
    // The goal is a by-value parameter and stays valid across the wait.
    const QPointer<FinancialGoalsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف هدف مالی؟"_s,
        u"«"_s + goal.title
            + u"» حذف می‌شود. این کار هیچ تراکنش یا موجودی حسابی را تغییر نمی‌دهد."_s,
        u"حذف"_s);
    const bool yes = co_await asking;
    if (yes && self)
        self->_machine->add(FinancialGoalDeleted{goal.id});
}

} // namespace vevuvi
