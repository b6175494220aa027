/*
 * Shows the budget of one month as a stack of three bodies (loading, failure and content) and
 * provides the sheet for setting or removing the monthly amount. User actions become events on the
 * shared BudgetBloc, and its change signal leads back to render, which picks the body from the new
 * state. Child pages and the amount sheet run as coroutines: they copy what they need before
 * waiting and check that the page still exists afterwards. When a child page closes, the month it
 * was opened from is loaded again.
 */
#include "features/budget/ui/pages/budget_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/presentation/today_budget_message.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/budget_transaction_tile.h"
#include "features/budget/ui/budget_wallet_illustration.h"
#include "features/budget/ui/pages/budget_page_logic.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_pages;
using namespace budget_ui;

namespace {

constexpr int wideWidth = 1024;

} // namespace

// Defined here so that the page can hold the message relay by pointer without its header needing
// the full type.
class BudgetPage::StateMessagesHolder {
public:
    MessageRelay messages;
};

// The sheet never touches the bloc; it reports its outcome through the close callback, and the
// caller decides what to do with it.
MonthlyBudgetSheet::MonthlyBudgetSheet(std::optional<qint64> amount, DateTime month, bool hasBudget,
                                       std::function<void(MonthlyBudgetSheetResult)> close, QWidget *parent)
    : QWidget(parent), _close(std::move(close))
{
    setObjectName(u"budgetMonthlySheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(12);
    column->addWidget(boldText(u"بودجه "_s + DateFormatter::formatMonthYear(month), TypeRole::titleMedium));
    column->addWidget(mutedText(
        u"یک سقف کلی برای ماه تعیین کن؛ سقف هر دسته را هم می‌توانی جداگانه تنظیم کنی."_s,
        TypeRole::bodyMedium));
    // Without an amount the field starts empty; otherwise it holds the current amount as editable
    // text.
    _field = new AppTextField(amount ? plainAmount(*amount) : QString());
    _field->setObjectName(u"budgetMonthlyAmount"_s);
    _field->setLabel(u"مبلغ بودجه"_s);
    _field->setSupportingText(u"تومان"_s);
    // Digits read from left to right even though the surrounding text is Persian.
    _field->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    // This is only a hint for on-screen keyboards. Other text can still be typed or pasted, so
    // submit has to validate.
    _field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // An error disappears with the next edit, so it does not linger beside text that has not been
    // checked yet.
    _field->setOnChanged([this](const QString &) {
        if (_field->errorText())
            _field->setErrorText(std::nullopt);
    });
    _field->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_field);
    auto *save = new PrimaryButton(u"ذخیره بودجه"_s, [this] { submit(); });
    save->setObjectName(u"budgetMonthlySave"_s);
    column->addWidget(save);
    // The remove button exists only when the month has a budget, so _remove is assigned only in
    // that case.
    if (hasBudget) {
        auto *removeButton = new AppTextButton(u"حذف بودجه این ماه"_s, [this] { remove(); });
        removeButton->setObjectName(u"budgetMonthlyRemove"_s);
        removeButton->setIconName(u"delete_outline_rounded"_s);
        column->addWidget(removeButton);
        _remove = removeButton;
    }
}

// Checks in two steps: a refusal brings its own explanation, while text that passes but cannot be
// parsed gets the general error. In both cases the sheet stays open with the text intact.
void MonthlyBudgetSheet::submit()
{
    if (const std::optional<QString> refusal = typedAmountRefusal(_field->text())) {
        _field->setErrorText(*refusal);
        return;
    }
    const std::optional<qint64> amount = parseMonthlyBudgetAmount(_field->text());
    if (!amount) {
        _field->setErrorText(u"مبلغ بودجه را درست وارد کن."_s);
        return;
    }
    if (_close)
        _close({amount, false});
}

void MonthlyBudgetSheet::remove()
{
    if (_close)
        _close({std::nullopt, true});
}

void MonthlyBudgetSheet::setText(const QString &text)
{
    _field->setText(text);
}

std::optional<QString> MonthlyBudgetSheet::errorText() const
{
    return _field->errorText();
}

BudgetPage::BudgetPage(std::shared_ptr<BudgetBloc> bloc, BudgetPageActions actions, std::shared_ptr<ClockService> clock,
                       QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _actions(std::move(actions)),
      _clock(std::move(clock)),
      _ringShare(new BudgetAnimatedValues(this)),
      _messages(std::make_unique<StateMessagesHolder>())
{
    setObjectName(u"budgetPage"_s);
    // The callbacks hold a guarded pointer that turns null when the page is destroyed, so a late
    // call does nothing.
    const QPointer<BudgetPage> self(this);
    auto *reports = new AppIconButton(u"bar_chart_rounded"_s, u"گزارش‌ها"_s, [self] {
        if (self)
            spawnReported(self->openReports());
    });
    reports->setObjectName(u"budgetReportsAction"_s);
    auto *add = new AppIconButton(u"add_rounded"_s, u"ثبت هزینه"_s, [self] {
        if (self)
            spawnReported(self->openTransaction(BudgetTransactionType::expense));
    });
    add->setObjectName(u"budgetAddExpenseAction"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"جریان پول، ساده و بدون استرس"_s;
    bar.icon = u"account_balance_wallet_rounded"_s;
    bar.actions = {reports, add};
    bar.helpTopicId = u"topic.budget"_s;

    // The order of insertion matters: loading gets index 0, failure index 1 and the content index
    // 2, and render selects the content by that number.
    _stack = new QStackedWidget;
    _loading = new QWidget;
    _loading->setObjectName(u"budgetLoading"_s);
    (new QVBoxLayout(_loading))->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _failure = new QWidget;
    _failure->setObjectName(u"budgetFailure"_s);
    _failureLayout = new QVBoxLayout(_failure);
    _stack->addWidget(_failure);

    _contentHolder = new QWidget;
    _contentHolder->setObjectName(u"budgetContentHolder"_s);
    _contentLayout = new QVBoxLayout(_contentHolder);
    // These are the margins resizeEvent uses below the wide limit. The bottom margin is also
    // passed to keepBottomClear, and the two values have to change together.
    _contentLayout->setContentsMargins(16, 14, 16, 112);
    AppFeedbackHost::keepBottomClear(_contentLayout, 112);
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"budgetScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(_contentHolder);
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(new AppPullToRefresh(_scroll, [self]() -> QCoro::Task<void> {
        // Pulling reloads the month on display; before a first overview has arrived there is
        // nothing to refresh. The task ends at once and does not wait for the load.
        if (self && self->_bloc->state().overview)
            self->_bloc->add(BudgetStarted{self->_bloc->state().overview->month});
        co_return;
    }));
    listLayout->addWidget(_scroll, 1);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    _stack->addWidget(new AppFirstVisibleReveal(u"feature:budget"_s, list, reveal));

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"بودجه"_s, bar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    // The connection is made before the first event is added, so a change caused by that event is
    // not missed. Passing this as context ends the connection with the page, although the shared
    // bloc may live on.
    connect(_bloc.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // Only an untouched bloc is started. One that already holds data is shown as it is, without
    // another load.
    if (_bloc->state().status == BudgetStatus::initial)
        _bloc->add(BudgetStarted{});
    // The first draw needs the stack and its layouts, so it comes last; it also covers a bloc that
    // sends no change signal because it was loaded earlier.
    render();
}

// The destructor is defined here because destroying the message holder needs its complete type.
BudgetPage::~BudgetPage() = default;

void BudgetPage::showBusy(bool busy)
{
    // Does nothing when no slot exists yet or the state is already shown, so repeated renders do
    // not restart the bar's animation.
    if (!_busySlot || busy == _busyShown)
        return;
    _busyShown = busy;
    clearLayout(_busySlot);
    if (busy) {
        auto *bar = AppLinearProgress::indeterminate(2);
        bar->setObjectName(u"budgetBusyBar"_s);
        // Clicks pass through the bar to whatever lies beneath it.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        _busySlot->addWidget(bar);
    } else {
        // The idle slot keeps a gap of 2, the same figure the bar is created with, so the content
        // below does not jump when work starts or ends.
        _busySlot->addSpacing(2);
    }
}

BudgetPage::Body BudgetPage::body() const
{
    QWidget *current = _stack->currentWidget();
    // Whatever is neither the loading nor the failure widget counts as content, because the
    // content page is wrapped and has no pointer to compare with here.
    return current == _loading ? Body::loading : current == _failure ? Body::failure : Body::content;
}

void BudgetPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= wideWidth;
    // This amounts to a width below 504: at 503 the remainder is 439 and the layout is narrow, at
    // 504 it is 440 and it is not.
    const bool narrow = event->size().width() - 64 < 440;
    // The content is rebuilt only when one of the limits is crossed, not for each pixel of a
    // resize. Going from 1000 to 1023 changes nothing, while 1024 switches to wide.
    if (wide != _wide || narrow != _narrow) {
        // The flags are stored before the rebuild, so buildContent runs with the new values in
        // place.
        _wide = wide;
        _narrow = narrow;
        _contentLayout->setContentsMargins(wide ? 28 : 16, 14, wide ? 28 : 16, wide ? 46 : 112);
        AppFeedbackHost::keepBottomClear(_contentLayout, wide ? 46 : 112);
        if (const auto &overview = _bloc->state().overview)
            buildContent(*overview, false);
    }
}

void BudgetPage::render()
{
    const BudgetState &state = _bloc->state();
    // An existing overview wins over the status: if a later load fails, the content stays visible
    // and the failure is told only through the message. The failure body appears only when there
    // is nothing else to show.
    if (!state.overview) {
        if (state.status == BudgetStatus::failure) {
            // The failure body is built anew each time because its text comes from the current
            // message.
            clearLayout(_failureLayout);
            _failureLayout->addWidget(buildFailure(state.message), 1, Qt::AlignCenter);
            _stack->setCurrentWidget(_failure);
        } else {
            _stack->setCurrentWidget(_loading);
        }
    } else {
        const bool busy = state.status == BudgetStatus::loading || state.status == BudgetStatus::saving;
        // If the overview equals the one already shown, only the busy bar changes. This spares a
        // rebuild, for instance when a save begins and the data is still the same.
        if (_content && _shown && *_shown == *state.overview)
            showBusy(busy);
        else
            buildContent(*state.overview, busy);
        _stack->setCurrentIndex(2);
    }
    // The relay is called on every render, whichever body is shown, so it sees each state's
    // message, including an absent one.
    _messages->messages.follow(this, state.message, std::chrono::milliseconds(2200));
}

QWidget *BudgetPage::buildFailure(const std::optional<QString> &message)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 42);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // A failure without a message falls back to a general text, so the body is never blank for
    // lack of one.
    auto *text = new AppText(message.value_or(u"اطلاعات بودجه بارگذاری نشد."_s), TypeRole::bodyMedium);
    text->setObjectName(u"budgetFailureText"_s);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    const QPointer<BudgetPage> self(this);
    auto *retry = tonalButton(u"تلاش دوباره"_s, [self] {
        // The month is read at the moment of the click, not when the button was built. It may be
        // absent, and the event is then sent without one.
        if (self)
            self->_bloc->add(BudgetStarted{self->_bloc->state().month});
    });
    retry->setObjectName(u"budgetRetry"_s);
    retry->setFullWidth(false);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// Moves relative to the month of the loaded overview, so the call has no effect until one exists.
// nextMonth follows the same rule.
void BudgetPage::previousMonth()
{
    if (const auto &overview = _bloc->state().overview)
        _bloc->add(BudgetMonthChanged{MonthlyBudget::addMonths(overview->month, -1)});
}

void BudgetPage::nextMonth()
{
    if (const auto &overview = _bloc->state().overview)
        _bloc->add(BudgetMonthChanged{MonthlyBudget::addMonths(overview->month, 1)});
}

QCoro::Task<void> BudgetPage::openTransaction(BudgetTransactionType type)
{
    const auto action = _actions.createTransaction;
    std::function<QCoro::Task<void>()> open;
    // Without a configured action, open stays empty and openChild returns at once, with no reload.
    if (action)
        open = [action, type] { return action(type); };
    QCoro::Task<void> opening = openChild(std::move(open));
    co_await opening;
}

QCoro::Task<void> BudgetPage::editTransaction(BudgetTransaction transaction)
{
    const auto action = _actions.editTransaction;
    std::function<QCoro::Task<void>()> open;
    // The transaction is copied into the function, so it remains valid however long the editor is
    // open.
    if (action)
        open = [action, transaction] { return action(transaction); };
    QCoro::Task<void> opening = openChild(std::move(open));
    co_await opening;
}

// Runs a child page to its end and then reloads, so that changes made there show up in the
// overview.
QCoro::Task<void> BudgetPage::openChild(std::function<QCoro::Task<void>()> action)
{
    if (!action)
        co_return;
    const QPointer<BudgetPage> self(this);
    // The month is copied before the wait, because the bloc's state may change while the child is
    // open. The reload goes to the month the user left from.
    const std::optional<DateTime> month = _bloc->state().month;
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = action();
    co_await opened;
    // The local shared pointer is used here, but only while the page exists; if it is gone, no
    // reload is needed for it. An exception from the child skips the reload and passes to the
    // caller.
    if (self)
        bloc->add(BudgetStarted{month});
}

QCoro::Task<void> BudgetPage::openMonthChild(std::function<QCoro::Task<void>(DateTime)> action)
{
    // This reference points into the bloc's state and is used only before the wait; the month is
    // copied from it for later use.
    const auto &overview = _bloc->state().overview;
    if (!action || !overview)
        co_return;
    const QPointer<BudgetPage> self(this);
    const DateTime month = overview->month;
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = action(month);
    co_await opened;
    if (self)
        bloc->add(BudgetStarted{month});
}

QCoro::Task<void> BudgetPage::openReports()
{
    if (!_actions.openReports)
        co_return;
    const QPointer<BudgetPage> self(this);
    // With no month in the state, the reports open on the current time from the clock, and the
    // reload afterwards uses that same value.
    const DateTime month = _bloc->state().month.value_or(_clock->now());
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = _actions.openReports(month);
    co_await opened;
    if (self)
        bloc->add(BudgetStarted{month});
}

QCoro::Task<void> BudgetPage::showBudgetAmountSheet()
{
    const auto &overview = _bloc->state().overview;
    // The flag keeps a second tap from opening another sheet over the first; without an overview
    // there is no month to edit.
    if (_sheetOpen || !overview)
        co_return;
    _sheetOpen = true;
    const QPointer<BudgetPage> self(this);
    std::optional<qint64> amount;
    if (overview->monthlyBudget)
        amount = overview->monthlyBudget->amount;
    const DateTime month = overview->month;
    const bool hasBudget = overview->monthlyBudget.has_value();
    // The builder captures copies only, so it depends neither on the page nor on the bloc's state
    // when it is called.
    std::function<QWidget *()> build = [amount, month, hasBudget]() -> QWidget * {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        const QPointer<QWidget> guard(holder);
        layout->addWidget(new MonthlyBudgetSheet(amount, month, hasBudget, [guard](MonthlyBudgetSheetResult result) {
            // The surface is looked up when the sheet reports, not when it is built, since the
            // holder has to be placed in a surface first. If the holder has been destroyed, the
            // result is dropped.
            if (OverlaySurface *surface = guard ? OverlaySurface::of(guard) : nullptr)
                surface->close(result);
        }));
        return holder;
    };
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    std::optional<MonthlyBudgetSheetResult> result;
    try {
        QCoro::Task<std::optional<MonthlyBudgetSheetResult>> showing =
            BottomSheetContainer::show<MonthlyBudgetSheetResult>(this, QString(), std::move(build), true, true, true);
        result = co_await showing;
    } catch (...) {
        // The flag has to be cleared on failure too, otherwise the sheet could not be opened again
        // on this page. The exception is then passed on.
        if (self)
            self->_sheetOpen = false;
        throw;
    }
    // The page may have been destroyed during the wait, so this check has to come before any
    // member is touched.
    if (!self)
        co_return;
    _sheetOpen = false;
    // No result means the sheet was closed without a decision, and the budget stays as it was.
    if (!result)
        co_return;
    // Removal is tested first, since its result carries no amount. A result of {500000, false}
    // goes to the second branch and sets 500000.
    if (result->remove)
        bloc->add(MonthlyBudgetDeleted{});
    else if (result->amount)
        bloc->add(MonthlyBudgetSet{*result->amount, u"IRT"_s});
}

} // namespace vevuvi
