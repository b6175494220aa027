/*
 * Runs a trip's expense list and the form behind it. The page draws from the travel bloc's state:
 * render() builds the widgets the first time a trip is selected and updates them after that.
 * Adding, editing and removing wait for a sheet or a confirmation and then send the bloc an event;
 * they do not touch the list themselves, so a change shows when the state comes back through
 * render(). The form checks its input in submit() and closes its overlay with the draft, which is
 * what the waiting coroutine receives. Callbacks and coroutines hold a QPointer, because the
 * widget may be gone by the time they run.
 */
#include "features/travel/ui/travel_expenses_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/money_math.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

namespace {

using ExpenseList = AppMotionEntityList<TravelExpense, QString>;

// A caption over a bold value laid out left to right.
QWidget *moneyMetric(const QString &caption, const QString &value, const QString &name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(mutedLine(caption));
    auto *shown = appBoldText(value, TypeRole::titleMedium);
    shown->setObjectName(name);
    // Set on the label itself so that it does not inherit a right-to-left direction from its
    // parent, which would reorder the currency and the digits.
    shown->setLayoutDirection(Qt::LeftToRight);
    shown->setAlignment(Qt::AlignRight);
    shown->setMaxLines(1);
    column->addWidget(shown);
    return box;
}

} // namespace

// Both arguments are moved into members, so the body reads _trip and _expense. A moved-from
// optional still reports a value, which makes a slip back to the parameter easy to miss.
TravelExpenseSheet::TravelExpenseSheet(Trip trip, std::optional<TravelExpense> expense, DateTime now, QWidget *parent)
    : QWidget(parent), _trip(std::move(trip)), _expense(std::move(expense))
{
    setObjectName(u"travelExpenseSheet"_s);
    // Date and category are settled before the fields are built, since the dropdown and the picker
    // take their first value from them. An existing expense keeps its own moment; a new one gets
    // defaultDate().
    _date = _expense ? _expense->occurredAt : defaultDate(_trip, now);
    _category = _expense ? _expense->category : TravelExpenseCategory::other;
    // Remembers the exact text the amount field opens with, so that submit() can tell an untouched
    // amount from a retyped one.
    _openedAmount = _expense ? TravelFormatters::editableNumber(_expense->amount) : QString();
    const QPointer<TravelExpenseSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(12);

    _title = new AppTextField(_expense ? _expense->title : QString());
    _title->setObjectName(u"travelExpenseTitle"_s);
    _title->setLabel(u"عنوان"_s);
    _title->setHint(u"مثلاً تاکسی فرودگاه"_s);
    _title->setPrefixIcon(u"receipt_long_outlined"_s);
    column->addWidget(_title);

    _amount = new AppTextField(_openedAmount);
    _amount->setObjectName(u"travelExpenseAmount"_s);
    _amount->setLabel(u"مبلغ"_s);
    _amount->setPrefixIcon(u"payments_rounded"_s);
    _amount->setSupportingText(_trip.currencyCode);
    // The hint only steers on-screen keyboards; the validator below is what keeps other characters
    // out. It checks characters, not form: "1.2.3" and an empty field both match, and submit()
    // decides whether the text is a number. A minus sign cannot be typed.
    _amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits of the three sets, and the separators of both.
    _amount->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"^[0-9\u06F0-\u06F9\u0660-\u0669.,\u066B\u066C]*$"_s), _amount->lineEdit()));
    column->addWidget(_amount);

    std::vector<TravelExpenseCategory> categories(expenseCategories().begin(), expenseCategories().end());
    _categoryField = new AppDropdown<TravelExpenseCategory>(
        categories, [](const TravelExpenseCategory &c) { return travelExpenseCategoryLabel(c); }, _category,
        [self](const TravelExpenseCategory &c) {
            if (self)
                self->setCategory(c);
        });
    _categoryField->setObjectName(u"travelExpenseCategory"_s);
    _categoryField->setLabel(u"دسته‌بندی"_s);
    _categoryField->setPrefixIcon(u"category_outlined"_s);
    column->addWidget(_categoryField);

    _datePicker = new DateTimePicker(DateTimePickerMode::date);
    _datePicker->setObjectName(u"travelExpenseDate"_s);
    _datePicker->setLabel(u"تاریخ هزینه"_s);
    _datePicker->setCalendarSystem(DateCalendarSystem::persian);
    // The picker is held to the trip's first and last day, both taken as local midnights.
    _datePicker->setFirstDate(travelLocalMidnight(_trip.startDate));
    _datePicker->setLastDate(travelLocalMidnight(_trip.endDate));
    // _date is not optional, so the picker must not be cleared; the callback below also ignores an
    // empty value.
    _datePicker->setAllowClear(false);
    _datePicker->setValue(_date);
    _datePicker->setOnChanged([self](std::optional<DateTime> value) {
        if (self && value)
            self->setDate(*value);
    });
    column->addWidget(_datePicker);

    _note = new AppTextField(_expense ? _expense->note : QString());
    _note->setObjectName(u"travelExpenseNote"_s);
    _note->setLabel(u"یادداشت (اختیاری)"_s);
    _note->setMaxLines(3);
    _note->setMaxLength(2000);
    column->addWidget(_note);

    _errorText = appWrappedText(QString(), TypeRole::bodyMedium);
    _errorText->setObjectName(u"travelExpenseError"_s);
    _errorText->setColor(schemeOf(this).error);
    _errorText->setVisible(false);
    column->addWidget(_errorText);
    // The draft that submit() returns is dropped here. It reaches whoever opened the sheet through
    // the overlay's close call instead.
    auto *save = new PrimaryButton(u"ذخیره"_s, [self] {
        if (self)
            self->submit();
    });
    save->setObjectName(u"travelExpenseSubmit"_s);
    save->setMinimumHeight(52);
    column->addWidget(save);
    // Only a new expense starts with the cursor in the title; an edit opens with no field chosen.
    if (!_expense)
        _title->lineEdit()->setFocus();
}

// Picks the date a new expense starts with: now while the trip is running, otherwise the trip's
// start. For a trip from 10 to 14 May, 12 May 15:30 is kept as it is, while 20 May gives the start
// date.
DateTime TravelExpenseSheet::defaultDate(const Trip &trip, const DateTime &now)
{
    const DateTime first = travelLocalMidnight(trip.startDate);
    // Converted to local time before the year, month and day are read. In a zone at +03:30, local
    // midnight on 14 May is 20:30 on 13 May in UTC, so reading UTC fields would end the trip a day
    // early.
    const DateTime lastDay = travelLocalMidnight(trip.endDate).toLocal();
    // The end date stands for a whole day, so the upper bound moves from its midnight to 23:59.
    // Otherwise an expense entered on the last afternoon would fall back to the start date.
    const DateTime last = DateTime::local(lastDay.year(), lastDay.month(), lastDay.day(), 23, 59);
    if (now.isBefore(first) || now.isAfter(last))
        return trip.startDate;
    return now;
}

// Text that does not parse and numbers of zero or less both come back empty, so the caller has a
// single "not valid" case: "0" is refused just like an empty field.
std::optional<double> TravelExpenseSheet::amountOf(const QString &text)
{
    const std::optional<double> value = TravelFormatters::parseNumber(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// Writes the date back to the picker too, so a call from code shows there just as a pick by the
// user does.
void TravelExpenseSheet::setDate(const DateTime &date)
{
    _date = date;
    _datePicker->setValue(_date);
}

// The dropdown's callback and direct callers both come through here, which keeps the stored
// category and the shown one equal.
void TravelExpenseSheet::setCategory(TravelExpenseCategory category)
{
    _category = category;
    _categoryField->setValue(category);
}

// Validates the form and, if it passes, closes the overlay with the draft. On an error the sheet
// stays open with the message shown and the result is empty.
std::optional<TravelExpenseDraft> TravelExpenseSheet::submit()
{
    // The raw text is compared with _openedAmount below. If the editable form shows fewer digits
    // than are stored, parsing it again would alter the amount when only the title was edited. A
    // stored amount of zero or less gets no such pass and must parse as a valid one.
    const QString text = _amount->text();
    // An amount the user did not touch keeps its stored value.
    const std::optional<double> amount =
        _expense && text == _openedAmount && _expense->amount > 0 ? std::optional(_expense->amount) : amountOf(text);
    // The first failing check wins, so a blank title hides a bad amount until it is filled in. The
    // size check dereferences the amount and must therefore stay after the test for an empty one.
    if (_title->text().trimmed().isEmpty())
        _error = u"عنوان هزینه را وارد کنید."_s;
    else if (!amount)
        _error = u"مبلغ معتبر وارد کنید."_s;
    else if (!MoneyMath::isTypable(*amount))
        _error = MoneyMath::tooLargeMessage();
    else
        _error.reset();
    // Runs on success as well, which clears a message left by an earlier attempt.
    _errorText->setText(_error.value_or(QString()));
    _errorText->setVisible(_error.has_value());
    if (_error)
        return std::nullopt;
    TravelExpenseDraft draft{_title->text().trimmed(), *amount, _date, _category, _note->text().trimmed()};
    // The draft travels inside a std::any, so its type must stay the one that
    // showTravelExpenseSheet() asks for. Outside an overlay there is nothing to close, and the
    // return value is the only result.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    // The any above holds a copy and this is a local, so nothing of the sheet is read after
    // closing it.
    return draft;
}

QCoro::Task<std::optional<TravelExpenseDraft>>
showTravelExpenseSheet(QWidget *context, Trip trip, std::optional<TravelExpense> expense, DateTime now)
{
    // Chosen before the next statement moves the expense into the builder.
    const QString title = expense ? u"ویرایش هزینه"_s : u"ثبت هزینه"_s;
    // The builder owns its trip and expense and passes copies to the sheet, so it does not depend
    // on this function's parameters after the move.
    auto builder = [trip = std::move(trip), expense = std::move(expense), now]() -> QWidget * {
        return new TravelExpenseSheet(trip, expense, now);
    };
    co_return co_await BottomSheetContainer::show<TravelExpenseDraft>(context, title, std::move(builder));
}

// Sets up the frame: a stack of loading view and content, the add button and the dim layer. All of
// these must exist before render() runs, because it uses them without checking. The content stays
// an empty holder until a trip is selected.
TravelExpensesPage::TravelExpensesPage(std::shared_ptr<TravelBlocPort> travel, Options options, QWidget *parent)
    : QWidget(parent), _travel(std::move(travel)), _options(std::move(options)), _messages({})
{
    setObjectName(u"travelExpensesPage"_s);
    const QPointer<TravelExpensesPage> self(this);
    _stack = new QStackedWidget;
    _loading = loadingView();
    _stack->addWidget(_loading);
    _content = new QWidget;
    auto *holder = new QVBoxLayout(_content);
    holder->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_content);
    _add = frameScreen(this, u"هزینه‌های سفر"_s, _stack, u"ثبت هزینه"_s, u"travelExpensesAdd"_s, [self] {
        if (self)
            spawnReported(self->add());
    });
    _dim = new DimLayer(this);
    followMachine(this, _travel.get(), _messages, [this] { render(); });
    // Draws the state the bloc already has, without waiting for its next change.
    render();
}

// Returns the caller's sheet if one was given, otherwise the standard one. It is returned by value
// so that add() and edit() can keep it alive during their wait.
TravelExpensesPage::Sheet TravelExpensesPage::sheet() const
{
    if (_options.sheet)
        return _options.sheet;
    return [](QWidget *context, Trip trip, std::optional<TravelExpense> expense, DateTime now) {
        return showTravelExpenseSheet(context, std::move(trip), std::move(expense), now);
    };
}

TravelExpensesPage::Body TravelExpensesPage::body() const
{
    if (_stack->currentWidget() == _loading)
        return Body::loading;
    // isVisibleTo() asks whether the holder would show if the content did, so the answer also
    // holds before the page is on screen, when isVisible() would be false. The holder is null
    // until the first build.
    return _emptyHolder && _emptyHolder->isVisibleTo(_content) ? Body::empty : Body::list;
}

// Brings the page in line with the bloc's state and can be called any number of times. Without a
// bloc it works from a default state.
void TravelExpensesPage::render()
{
    const TravelState state = _travel ? _travel->state() : TravelState{};
    const bool busy = isBusy(state);
    // The dim layer follows the saving status alone, while the buttons follow isBusy(). Raising it
    // keeps it above its sibling widgets.
    _dim->setVisible(state.status == TravelViewStatus::saving);
    _dim->raise();
    _add->setVisible(state.selectedTrip.has_value());
    _add->setEnabled(!busy);
    // Leaves before the trip is dereferenced further down. Content built earlier is kept and
    // merely hidden by the stack.
    if (!state.selectedTrip) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    const QPointer<TravelExpensesPage> self(this);
    // _budget doubles as the "already built" mark, so the tree below is made once. Later renders
    // reuse it, which lets the bar and the list keep their widgets between states.
    if (!_budget) {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 12, 0, 110);
        AppFeedbackHost::keepBottomClear(column, 110);
        column->setSpacing(12);
        _budget = new Panel(Panel::Tone::accent, 22);
        _budget->setObjectName(u"travelExpensesBudget"_s);
        auto *budgetColumn = new QVBoxLayout(_budget);
        budgetColumn->setContentsMargins(16, 14, 16, 14);
        budgetColumn->setSpacing(12);
        // The panel has two refillable holders with the bar between them. fillBudget() empties and
        // refills the holders, while the bar survives and is given new values.
        _budgetBody = new QWidget;
        new QVBoxLayout(_budgetBody);
        _budgetBody->layout()->setContentsMargins(0, 0, 0, 0);
        budgetColumn->addWidget(_budgetBody);
        _bar = new AppAnimatedBar(0, 8, AppAnimatedBar::Look{});
        _bar->setObjectName(u"travelExpensesBar"_s);
        budgetColumn->addWidget(_bar);
        _overBody = new QWidget;
        new QVBoxLayout(_overBody);
        _overBody->layout()->setContentsMargins(0, 0, 0, 0);
        budgetColumn->addWidget(_overBody);
        column->addWidget(new TravelEntrance(_budget));
        _emptyHolder = new QWidget;
        auto *emptyColumn = new QVBoxLayout(_emptyHolder);
        emptyColumn->setContentsMargins(0, 0, 0, 0);
        _empty = new EmptyState(
            u"هنوز هزینه‌ای ثبت نشده"_s,
            u"هزینه‌های سفر را ثبت کن تا همیشه بدانی چقدر از بودجه‌ات باقی مانده."_s,
            u"account_balance_wallet_rounded"_s, u"ثبت اولین هزینه"_s, [self] {
                if (self)
                    spawnReported(self->add());
            });
        _empty->setObjectName(u"travelExpensesEmpty"_s);
        emptyColumn->addWidget(_empty);
        column->addWidget(_emptyHolder);
        ExpenseList::Options listOptions;
        listOptions.duration = std::chrono::milliseconds(260);
        // Expenses are matched by id between one list and the next, so ids must be unique within a
        // trip. The items go in here, which is why only the other branch calls setItems().
        _list = new ExpenseList(
            state.expenses, [](const TravelExpense &e) { return e.id; },
            [self](const TravelExpense &e, int) -> QWidget * { return self ? self->buildCard(e) : new QWidget; },
            listOptions);
        _list->setSpacing(10);
        column->addWidget(_list);
        column->addStretch(1);
        _content->layout()->addWidget(centredScroll(list, 1280));
    } else {
        _list->setItems(state.expenses);
    }
    // The empty view and the list are shown in turn, never together; body() reads this visibility
    // to tell the two apart.
    _emptyHolder->setVisible(state.expenses.isEmpty());
    // The cast relies on _empty being the EmptyState created above. Another widget type there
    // would need a change here.
    if (auto *action = static_cast<EmptyState *>(_empty)->actionButton())
        action->setEnabled(!busy);
    _list->setVisible(!state.expenses.isEmpty());
    fillBudget(*state.selectedTrip, state.totalExpenses());
    _stack->setCurrentWidget(_content);
}

// Rebuilds the figures in the budget panel for the given total. With a budget of 1000 and 1200
// spent, the remaining figure is -200, the bar gets 1.2 and the line below it reports 200 over.
void TravelExpensesPage::fillBudget(const Trip &trip, double spent)
{
    for (QWidget *holder : {_budgetBody, _overBody}) {
        // takeAt() hands over the layout item, and deleting the item does not delete its widget,
        // hence two deletes. This clears only widgets added directly, so each row has to be
        // wrapped in a widget of its own; the widgets of a bare nested layout would stay behind.
        while (QLayoutItem *item = holder->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    QLayout *column = _budgetBody->layout();
    column->setSpacing(12);
    const double budget = trip.budgetAmount;
    // A budget of zero or less counts as none set. The remaining figure is still computed, but it
    // is not shown then.
    const bool hasBudget = budget > 0;
    const double remaining = MoneyMath::subtract(budget, spent);
    auto *head = new QWidget;
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconBadge(u"account_balance_wallet_rounded"_s, 44, 22));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(u"بودجه سفر"_s, TypeRole::titleMedium));
    auto *hint = mutedLine(
        hasBudget
            ? u"هزینه‌ها به‌صورت خودکار از بودجه کم می‌شوند."_s
            : u"برای مقایسه هزینه‌ها، بودجه سفر را در ویرایش سفر ثبت کن."_s,
        2);
    hint->setObjectName(u"travelExpensesHint"_s);
    texts->addWidget(hint);
    row->addLayout(texts, 1);
    column->addWidget(head);
    auto *figures = new QWidget;
    auto *figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(0, 0, 0, 0);
    figureRow->setSpacing(16);
    figureRow->addWidget(moneyMetric(u"هزینه‌شده"_s, TravelFormatters::money(trip.currencyCode, spent),
                                     u"travelExpensesSpent"_s),
                         1);
    // Both branches use the same object name, so the second figure can be found whether or not
    // there is a budget.
    if (hasBudget)
        figureRow->addWidget(moneyMetric(u"باقی‌مانده"_s,
                                         TravelFormatters::money(trip.currencyCode, remaining),
                                         u"travelExpensesRemaining"_s),
                             1);
    else
        figureRow->addWidget(moneyMetric(u"بودجه"_s, u"ثبت نشده"_s, u"travelExpensesRemaining"_s), 1);
    column->addWidget(figures);
    _bar->setVisible(hasBudget);
    // The check also keeps the division away from a zero budget. Above the budget the ratio passes
    // 1 and is handed on unclamped.
    if (hasBudget)
        _bar->setValue(spent / budget);
    // Spending exactly the budget leaves 0 and shows no warning.
    if (hasBudget && remaining < 0) {
        auto *over = new QWidget;
        auto *overRow = new QHBoxLayout(over);
        overRow->setContentsMargins(0, 0, 0, 0);
        overRow->setSpacing(6);
        auto *icon = new AppIconView(u"info_outline_rounded"_s, 16);
        icon->setColor(DideroZeduPalette::of(over).danger);
        overRow->addWidget(icon, 0, Qt::AlignTop);
        // The operands are swapped compared with the remaining figure, so the excess reads as a
        // positive amount.
        auto *line = appWrappedText(TravelFormatters::money(trip.currencyCode, MoneyMath::subtract(spent, budget))
                                        + u" بیشتر از بودجه ثبت شده است."_s,
                                    TypeRole::bodySmall);
        line->setObjectName(u"travelExpensesOver"_s);
        line->setColor(DideroZeduPalette::of(over).danger);
        overRow->addWidget(line, 1);
        _overBody->layout()->addWidget(over);
    }
    // Hiding the empty holder also removes the spacing the panel's layout would keep around it.
    _overBody->setVisible(hasBudget && remaining < 0);
}

// Builds the card for one expense from the bloc's current state, so it needs a bloc; render()
// creates the list only once a trip is selected.
QWidget *TravelExpensesPage::buildCard(const TravelExpense &expense)
{
    const TravelState &state = _travel->state();
    const bool busy = isBusy(state);
    const QString currency = state.selectedTrip ? state.selectedTrip->currencyCode : u"IRR"_s;
    const QPointer<TravelExpensesPage> self(this);
    auto *card = new Panel(Panel::Tone::glass, 20);
    card->setObjectName(u"travelExpenseCard:"_s + expense.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    row->addWidget(new IconBadge(expenseCategoryIcon(expense.category), 42, 21), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(appBoldText(expense.title, TypeRole::titleSmall));
    texts->addWidget(mutedLine(travelExpenseCategoryLabel(expense.category) + u" • "_s
                               + DateFormatter::format(expense.occurredAt, AppDateFormatStyle::compact)));
    row->addLayout(texts, 1);
    auto *amount = appBoldText(TravelFormatters::money(currency, expense.amount), TypeRole::titleSmall);
    amount->setObjectName(u"travelExpenseAmountText"_s);
    amount->setLayoutDirection(Qt::LeftToRight);
    // The amount stays on one line, and the title column, which has the stretch, gives up the
    // width.
    amount->setWordWrap(false);
    row->addWidget(amount, 0, Qt::AlignVCenter);
    // The callback holds its own copy of the expense, so the menu acts on the values the card was
    // built with, even if the list has changed since.
    auto *menu = new ItemMenuButton(u"گزینه‌های هزینه"_s, [self, expense](const QString &value) {
        if (!self)
            return;
        // These strings have to match the values the menu button sends; any other value does
        // nothing.
        if (value == u"edit")
            spawnReported(self->edit(expense));
        else if (value == u"delete")
            spawnReported(self->remove(expense));
    });
    menu->setObjectName(u"travelExpenseMenu"_s);
    menu->setEnabled(!busy);
    row->addWidget(menu, 0, Qt::AlignVCenter);
    return card;
}

// Searches by id and returns null before the list exists or when no item matches. The index found
// in items() is used for entryAt(), so both must follow the same order.
QWidget *TravelExpensesPage::cardOf(const QString &expenseId) const
{
    if (!_list)
        return nullptr;
    for (int i = 0; i < _list->items().size(); ++i) {
        if (_list->items()[i].id == expenseId)
            return _list->entryAt(i);
    }
    return nullptr;
}

QCoro::Task<void> TravelExpensesPage::add()
{
    // Checked here as well as on the button, since the method is public to other callers such as
    // the empty view's action.
    if (!_travel || !_travel->state().selectedTrip || isBusy(_travel->state()))
        co_return;
    // A copy, because the selected trip may change while the sheet is open. The new expense goes
    // to the trip the sheet was opened for.
    const Trip trip = *_travel->state().selectedTrip;
    const QPointer<TravelExpensesPage> self(this);
    // Kept in a local so that the callable, with whatever it captured, lives until its task has
    // finished.
    auto open = sheet();
    const std::optional<TravelExpenseDraft> draft = co_await open(this, trip, std::nullopt, nowFrom(_options.clock));
    // The page may have been destroyed during the wait, so self is tested before any member is
    // used. An empty draft means the sheet was closed without saving.
    if (!self || !draft)
        co_return;
    self->_travel->add(TravelExpenseAddRequested{trip.id, draft->title, draft->amount, draft->occurredAt,
                                                 draft->category, draft->note});
}

QCoro::Task<void> TravelExpensesPage::edit(TravelExpense expense)
{
    if (!_travel || !_travel->state().selectedTrip)
        co_return;
    const Trip trip = *_travel->state().selectedTrip;
    const QPointer<TravelExpensesPage> self(this);
    auto open = sheet();
    const std::optional<TravelExpenseDraft> draft = co_await open(this, trip, expense, nowFrom(_options.clock));
    if (!self || !draft)
        co_return;
    // Starts from the original, so the id and whatever else the draft does not carry stay as they
    // were.
    TravelExpense changed = expense;
    changed.title = draft->title;
    changed.amount = draft->amount;
    changed.occurredAt = draft->occurredAt;
    changed.category = draft->category;
    changed.note = draft->note;
    self->_travel->add(TravelExpenseUpdateRequested{changed});
}

// Asks first and deletes only on a yes. No selected trip is needed, because the event carries just
// the expense's id.
QCoro::Task<void> TravelExpensesPage::remove(TravelExpense expense)
{
    if (!_travel)
        co_return;
    const QPointer<TravelExpensesPage> self(this);
    const bool yes =
        co_await confirmWith(_options.confirm, this, u"حذف هزینه؟"_s,
                             u"«"_s + expense.title + u"» از هزینه‌های سفر حذف شود؟"_s);
    // self comes first: after the wait, even reaching the bloc needs a living page.
    if (!self || !yes)
        co_return;
    self->_travel->add(TravelExpenseDeleteRequested{expense.id});
}

} // namespace vevuvi
