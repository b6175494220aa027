/*
 * Lists the transactions of one month, with a month selector, type filters and rows that open on
 * tap or ask for deletion on a swipe. The constructor builds the widgets once and requests the
 * current month; state changes and filter choices then lead to render(), which compares the
 * filtered list with the one on display and resets the rows if they differ. makeRow() builds a row
 * from _shown and _categories, so both must be up to date before a reset. Opening, adding and
 * deleting are coroutines that wait for the caller's actions and then send an event to the shared
 * budget machine.
 */
#include "features/budget/ui/pages/budget_transactions_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/budget_transaction_tile.h"
#include "features/budget/ui/pages/budget_page_logic.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_pages;
using namespace budget_ui;

namespace {

// A transaction tile that can be dragged against the reading direction to ask for its
// deletion; it springs back either way.
class SwipeRow final : public QWidget {
public:
    // `ruled`: a thin divider along the top separates it from the row above.
    SwipeRow(BudgetTransactionTile *tile, bool ruled, std::function<void()> onSwipe, QWidget *parent)
        : QWidget(parent), _tile(tile), _onSwipe(std::move(onSwipe)), _ruled(ruled)
    {
        setObjectName(u"budgetTransactionRow"_s);
        // The row becomes the tile's parent and thereby its owner. The filter lets the row see the
        // tile's mouse events before the tile handles them.
        _tile->setParent(this);
        _tile->installEventFilter(this);
        // Created after the tile has been reparented, so it is stacked above the tile.
        _icon = new AppIconView(u"delete_outline_rounded"_s, 22, this);
        _icon->hide();
    }

    BudgetTransactionTile *tile() const { return _tile; }
    // The row takes its measurements from the tile, so wrapping it does not change the height of a
    // list entry.
    QSize sizeHint() const override { return _tile->sizeHint(); }
    bool hasHeightForWidth() const override { return _tile->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        return _tile->hasHeightForWidth() ? _tile->heightForWidth(width) : _tile->sizeHint().height();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Uses the present offset, so a resize in the middle of a drag does not snap the tile
        // back.
        _tile->setGeometry(_offset, 0, width(), height());
        const QSize icon = _icon->sizeHint();
        // The far edge of the swipe: the end edge in a right-to-left layout is the left one.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In a row 400 wide with an icon 22 wide, the icon sits at 400 - 22 - 16 = 362, or at 16
        // under a right-to-left layout.
        _icon->move(rtl ? 16 : width() - icon.width() - 16, (height() - icon.height()) / 2);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // While the tile is moved aside, the strip it uncovers shows the error colour. The divider
        // is drawn just at rest and not on an unruled row.
        if (_offset != 0)
            painter.fillRect(rect(), schemeOf(this).errorContainer);
        else if (_ruled)
            painter.fillRect(QRect(0, 0, width(), 1), withOpacity(schemeOf(this).outlineVariant, 0.7));
    }
    // Tells a swipe from a tap. Presses and moves are passed on to the tile, and so is the release
    // of a plain tap; the release after a drag is swallowed, so that a swipe does not also open
    // the transaction.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _tile)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Global coordinates are used because the tile moves along with the drag, which would
            // shift positions measured relative to it.
            _pressX = static_cast<QMouseEvent *>(event)->globalPosition().x();
            _dragging = false;
            break;
        case QEvent::MouseMove:
            // Without a recorded press there is nothing to measure from, so the move is ignored.
            if (_pressX) {
                const double dx = static_cast<QMouseEvent *>(event)->globalPosition().x() - *_pressX;
                // Turns the movement into a distance that is positive in the swipe direction: 50
                // to the right under right-to-left and 50 to the left under left-to-right both
                // give 50.
                const double along = swipeSign() * dx;
                // Up to 8 pixels still count as a tap, which allows for a slightly unsteady press.
                // Once passed, the gesture remains a drag even if the pointer returns.
                if (along > 8)
                    _dragging = true;
                // Movement against the swipe direction is held at zero, so the tile cannot be
                // pulled the other way.
                if (_dragging)
                    setOffset(int(std::max(0.0, along) * swipeSign()));
            }
            break;
        case QEvent::MouseButtonRelease: {
            const bool dragged = _dragging;
            // Read before the offset is reset below. In a row 400 wide the limit is 120: letting
            // go at 121 asks for deletion, at 120 the tile just springs back.
            const bool far = std::abs(_offset) > width() * 0.3;
            _pressX.reset();
            _dragging = false;
            setOffset(0);
            if (dragged) {
                // Called after the row is back at rest, so the question does not open over a
                // half-moved tile.
                if (far && _onSwipe)
                    _onSwipe();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Left to right under a right-to-left layout.
    double swipeSign() const { return layoutDirection() == Qt::RightToLeft ? 1.0 : -1.0; }
    // The one place that changes the offset, so that the icon, the tile's position and the painted
    // background stay in step.
    void setOffset(int offset)
    {
        _offset = offset;
        _icon->setVisible(offset != 0);
        _tile->move(offset, 0);
        update();
    }

    BudgetTransactionTile *_tile;
    std::function<void()> _onSwipe;
    AppIconView *_icon;
    bool _ruled;
    std::optional<double> _pressX;
    bool _dragging = false;
    int _offset = 0;
};

// Stands in for the confirmDelete action when none is supplied. It keeps its own copy of the
// transaction for as long as the dialog is open.
QCoro::Task<bool> askToDelete(QWidget *context, BudgetTransaction transaction)
{
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        context, u"حذف تراکنش؟"_s,
        u"«"_s + transaction.title + u"» از سوابق این ماه حذف می‌شود."_s, u"حذف"_s,
        u"انصراف"_s);
    co_return co_await asking;
}

} // namespace

// Held through a unique_ptr, which needs the complete class where it is destroyed; this definition
// therefore stands above the page's destructor.
class BudgetTransactionsPage::Messages {
public:
    MessageRelay messages;
};

BudgetTransactionsPage::BudgetTransactionsPage(std::shared_ptr<BudgetBloc> bloc, BudgetTransactionsPageActions actions,
                                               QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _actions(std::move(actions)), _messages(std::make_unique<Messages>())
{
    setObjectName(u"budgetTransactionsPage"_s);
    // From here on confirmDelete is set, which is why requestDelete() calls it without a test. The
    // other two actions stay optional.
    if (!_actions.confirmDelete)
        _actions.confirmDelete = askToDelete;
    const QPointer<BudgetTransactionsPage> self(this);
    auto *add = new AppIconButton(u"add_rounded"_s, u"ثبت هزینه"_s, [self] {
        if (self)
            spawnReported(self->addExpense());
    });
    add->setObjectName(u"budgetTransactionsAdd"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"همه هزینه‌ها، درآمدها و انتقال‌ها"_s;
    bar.icon = u"receipt_long_rounded"_s;
    bar.actions = {add};

    _stack = new QStackedWidget;
    _loading = new QWidget;
    (new QVBoxLayout(_loading))->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);

    auto *inner = new QWidget;
    inner->setMaximumWidth(1280);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 8, 16, 24);
    AppFeedbackHost::keepBottomClear(column, 24);
    column->setSpacing(12);
    // An empty holder whose content render() replaces with a selector for the month on display.
    _monthHolder = new QWidget;
    (new QVBoxLayout(_monthHolder))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_monthHolder);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The order must match the list of types in render(), which selects the chips by index.
    const QList<std::pair<QString, std::optional<BudgetTransactionType>>> filters{
        {u"همه"_s, std::nullopt},
        {u"هزینه"_s, BudgetTransactionType::expense},
        {u"درآمد"_s, BudgetTransactionType::income},
        {u"انتقال"_s, BudgetTransactionType::transfer}};
    for (const auto &[label, type] : filters) {
        // The chip without a type stands for all transactions and starts selected. Each closure
        // keeps its own copy of the type, since the loop variable is gone when a chip is tapped.
        auto *chip = new AppSelectionChip(label, !type, [self, type = type](bool) {
            if (self)
                self->chooseFilter(type);
        });
        chip->setObjectName(u"budgetFilterChip"_s);
        _chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    auto *rowsBody = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rowsBody);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rows = new LazyRowColumn;
    _rows->setObjectName(u"budgetTransactionRows"_s);
    _rows->setEstimatedRowHeight(64);
    _rows->setSpacing(1);
    // Rows are made on demand by index, so the factory reads the page's stored list and not the
    // one from the time of this call.
    _rows->setRowFactory([this](int row, QWidget *parent) { return makeRow(row, parent); });
    rowsLayout->addWidget(_rows);
    _rowsCard = surfaceCard(rowsBody, 8);
    column->addWidget(_rowsCard);

    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->setSpacing(10);
    auto *emptyIcon = new AppIconView(u"receipt_long_outlined"_s, 42);
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    auto *emptyTitle = boldText(u"تراکنشی برای این ماه نیست"_s, TypeRole::titleMedium);
    emptyTitle->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyTitle);
    auto *emptyLine =
        mutedText(u"با ثبت یک هزینه یا درآمد، جریان این ماه شکل می‌گیرد."_s,
                  TypeRole::bodyMedium);
    emptyLine->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyLine);
    auto *emptyAdd = new PrimaryButton(u"ثبت هزینه"_s, [self] {
        if (self)
            spawnReported(self->addExpense());
    });
    emptyAdd->setObjectName(u"budgetTransactionsEmptyAdd"_s);
    emptyAdd->setIconName(u"add_rounded"_s);
    emptyAdd->setFullWidth(false);
    emptyColumn->addWidget(emptyAdd, 0, Qt::AlignHCenter);
    auto *emptyCard = new AppCard(emptyBody);
    emptyCard->setVariant(AppCardVariant::outlined);
    emptyCard->setPadding(20);
    _empty = emptyCard;
    _empty->setObjectName(u"budgetTransactionsEmpty"_s);
    column->addWidget(_empty);
    column->addStretch(1);

    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(inner, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"budgetTransactionsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    _list = new QWidget;
    auto *listLayout = new QVBoxLayout(_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // Refreshes the month on display, not the current one, and does nothing before an overview
    // exists. The task ends once the event is sent, without waiting for the data.
    listLayout->addWidget(new AppPullToRefresh(scroll, [self]() -> QCoro::Task<void> {
        if (self && self->_bloc->state().overview)
            self->_bloc->add(BudgetStarted{self->_bloc->state().overview->month});
        co_return;
    }));
    listLayout->addWidget(scroll, 1);
    _stack->addWidget(_list);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تراکنش‌ها"_s, bar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    // Connected before the event below is sent, so that its changes are drawn.
    connect(_bloc.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // The list opens on the current month whatever another page showed.
    _bloc->add(BudgetStarted{});
    // Draws the state as it is now, so that the page does not have to wait for the next change to
    // show something.
    render();
}

BudgetTransactionsPage::~BudgetTransactionsPage() = default;

bool BudgetTransactionsPage::showsLoading() const
{
    return _stack->currentWidget() == _loading;
}

bool BudgetTransactionsPage::showsEmptyCard() const
{
    // The card's own flag is not enough, because it says nothing about whether the list or the
    // spinner is in front.
    return _stack->currentWidget() == _list && !_empty->isHidden();
}

// The filter belongs to the page alone: it works on the month already loaded and sends no event.
// Tapping the selected chip again keeps the filter, and render() marks that chip as selected anew.
void BudgetTransactionsPage::chooseFilter(std::optional<BudgetTransactionType> type)
{
    _filter = type;
    render();
}

void BudgetTransactionsPage::render()
{
    const BudgetState &state = _bloc->state();
    if (!state.overview) {
        _stack->setCurrentWidget(_loading);
        // Messages are passed on in this branch too, so one that arrives before the first overview
        // is not lost.
        _messages->messages.follow(this, state.message);
        return;
    }
    const BudgetOverview &overview = *state.overview;
    QLayout *monthLayout = _monthHolder->layout();
    // The selector is made for one particular month, so the old one is removed before a new one
    // goes in.
    clearLayout(monthLayout);
    const QPointer<BudgetTransactionsPage> self(this);
    monthLayout->addWidget(monthSelector(
        overview.month,
        [self](int step) {
            if (self)
                step < 0 ? self->previousMonth() : self->nextMonth();
        },
        QString(), roomyMonthSelector));
    // Same order as the chips made in the constructor; the first entry, without a type, matches an
    // empty filter.
    const std::array<std::optional<BudgetTransactionType>, 4> types{
        std::nullopt, BudgetTransactionType::expense, BudgetTransactionType::income, BudgetTransactionType::transfer};
    for (int i = 0; i < 4; ++i)
        _chips[i]->setSelected(types[std::size_t(i)] == _filter);

    const QList<BudgetTransaction> next = filteredTransactions(overview.monthTransactions, _filter);
    // Compared before the stored copies are overwritten. Categories count as well, because the
    // tiles are built from them: a changed category has to redraw rows whose transactions are the
    // same.
    const bool same = next == _shown && overview.categories == _categories;
    _shown = next;
    _categories = overview.categories;
    _rowsCard->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());
    // An unchanged list keeps its row widgets, for example when just a message changed. _shown and
    // _categories are already new at this point, as makeRow() reads them for the rows that follow.
    if (!same || _rows->rowCount() != _shown.size())
        _rows->resetRows(int(_shown.size()));
    _stack->setCurrentWidget(_list);
    _messages->messages.follow(this, state.message);
}

QWidget *BudgetTransactionsPage::makeRow(int row, QWidget *parent)
{
    // Copied out of the list, so the callbacks below keep referring to this transaction even after
    // _shown has been replaced. An index outside the list gives a default transaction.
    const BudgetTransaction transaction = _shown.value(row);
    const QPointer<BudgetTransactionsPage> self(this);
    auto *tile = new BudgetTransactionTile(transaction, _categories, [self, transaction] {
        if (self)
            spawnReported(self->openTransaction(transaction));
    });
    return new SwipeRow(
        tile, row > 0,
        [self, transaction] {
            if (self)
                spawnReported(self->requestDelete(transaction));
        },
        parent);
}

void BudgetTransactionsPage::previousMonth()
{
    // Counts from the month on display. Before an overview exists there is no month to step from,
    // and the tap is ignored.
    if (const auto &overview = _bloc->state().overview)
        _bloc->add(BudgetMonthChanged{MonthlyBudget::addMonths(overview->month, -1)});
}

void BudgetTransactionsPage::nextMonth()
{
    if (const auto &overview = _bloc->state().overview)
        _bloc->add(BudgetMonthChanged{MonthlyBudget::addMonths(overview->month, 1)});
}

// Opens a transaction through the caller's action and reloads once that has finished, so that
// edits show up. Without an action a tap does nothing.
QCoro::Task<void> BudgetTransactionsPage::openTransaction(BudgetTransaction transaction)
{
    if (!_actions.openTransaction)
        co_return;
    const QPointer<BudgetTransactionsPage> self(this);
    // Remembered before leaving, because the machine is shared and may be on another month on
    // return; the reload goes back to the month the user left.
    const std::optional<DateTime> month = _bloc->state().month;
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = _actions.openTransaction(std::move(transaction));
    co_await opened;
    // If this page was destroyed in the meantime, there is no list left to reload and no event is
    // sent.
    if (self)
        bloc->add(BudgetStarted{month});
}

// Serves both the button in the bar and the one on the empty card, and returns to the same month
// in the manner of openTransaction().
QCoro::Task<void> BudgetTransactionsPage::addExpense()
{
    if (!_actions.addExpense)
        co_return;
    const QPointer<BudgetTransactionsPage> self(this);
    const std::optional<DateTime> month = _bloc->state().month;
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = _actions.addExpense();
    co_await opened;
    if (self)
        bloc->add(BudgetStarted{month});
}

QCoro::Task<void> BudgetTransactionsPage::requestDelete(BudgetTransaction transaction)
{
    const QPointer<BudgetTransactionsPage> self(this);
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    // Taken before the transaction is moved into the question on the next line, after which its
    // fields can no longer be relied on.
    const QString id = transaction.id;
    QCoro::Task<bool> asking = _actions.confirmDelete(this, std::move(transaction));
    const bool confirmed = co_await asking;
    // The row is not removed here. It disappears when the machine publishes a list without it, so
    // a declined or failed deletion leaves the list as it was.
    if (confirmed && self)
        bloc->add(BudgetTransactionDeleted{id});
}

} // namespace vevuvi
