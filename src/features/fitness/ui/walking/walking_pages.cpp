/*
 * Builds the walking history page, its cards and the detail page of one walk. The history page
 * renders again on each change of the history machine: it refills the lazy list, picks the
 * loading, empty or list body and shows new messages. A tap opens a detail page in an outer stack,
 * with its own copy of the walk and the same machine. A deletion goes from the detail page to the
 * machine as an event; the detail page then watches the following states and asks to be closed
 * once the walk is gone. Tiles, pills and cards have no link to the machine.
 */
#include "features/fitness/ui/walking/walking_pages.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/fitness/presentation/walking_session_display.h"
#include "features/fitness/ui/walking/walking_share_sheet.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Falls back to the plain surface text colour when the scheme sets no variant for it.
QColor mutedColor(const QWidget *context)
{
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

AppText *centred(AppText *text)
{
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

// A pill: a small icon and a short bold text, both muted.
QWidget *miniMetric(const QString &icon, const QString &text, QWidget *context)
{
    // Created without a parent, so the layout it is added to must take ownership.
    auto *pill = new QWidget;
    pill->setObjectName(u"walkingMiniMetric"_s);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    auto *glyph = new AppIconView(icon, 15);
    glyph->setColor(mutedColor(context));
    row->addWidget(glyph);
    auto *label = appBoldText(text, TypeRole::labelMedium);
    label->setColor(mutedColor(context));
    row->addWidget(label);
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    pill->setAttribute(Qt::WA_StyledBackground);
    // The name selector limits the rule to the pill; a bare background rule would also reach the
    // icon and label inside it. HexArgb keeps the alpha of the scheme colour.
    pill->setStyleSheet(u"#walkingMiniMetric { background: %1; border-radius: 13px; }"_s.arg(
        scheme.surfaceContainerHighest.value_or(scheme.surface).name(QColor::HexArgb)));
    return pill;
}

// An outlined card with a centred icon, title and line.
QWidget *notice(const QString &icon, int iconSize, const QString &title, const QString &line, QWidget *context,
                const QString &name)
{
    // The context widget only supplies the theme here. The returned card has no parent until the
    // caller adds it to a layout.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(8);
    auto *glyph = new AppIconView(icon, iconSize);
    glyph->setColor(mutedColor(context));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    column->addWidget(centred(appBoldText(title, TypeRole::titleMedium)));
    auto *text = appWrappedText(line, TypeRole::bodyMedium);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto *card = new AppCard(body);
    card->setObjectName(name);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(20);
    return card;
}

// Puts the column, centred and scrollable, under a title bar and installs the result as the page's
// layout, so it may run only once per page.
QWidget *pageFrame(QWidget *page, QWidget *column, const QString &title, const CompactPageAppBarOptions &bar,
                   QScrollArea **scrollOut = nullptr)
{
    auto *centredRow = new QWidget;
    auto *row = new QHBoxLayout(centredRow);
    row->setContentsMargins(16, 12, 16, 40);
    AppFeedbackHost::keepBottomClear(row, 40);
    row->addStretch(1);
    // The column takes nearly all the width until its own maximum stops it, then the two equal
    // stretches share the rest. With a maximum of 760 in 1000 px of free width, 120 px are left on
    // each side.
    row->addWidget(column, 1000);
    row->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(centredRow, ScrollColumnBackground::transparent);
    if (scrollOut)
        *scrollOut = scroll;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title, bar);
    auto *scaffold = new AppScaffold(scroll, options);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    return scaffold;
}

} // namespace

WalkingMetricTile::WalkingMetricTile(const QString &iconName, const QString &label, const QString &value,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"walkingMetricTile"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *glyph = new AppIconView(iconName, 21);
    glyph->setColor(AppTheme::of(this).colorScheme.primary);
    column->addWidget(glyph);
    // Kept as a member because value() reads the text back from the label itself.
    _value = appBoldText(value, TypeRole::titleMedium);
    _value->setMaxLines(2);
    column->addWidget(_value);
    auto *caption = new AppText(label, TypeRole::bodySmall);
    caption->setColor(mutedColor(this));
    column->addWidget(caption);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(14);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

QString WalkingMetricTile::value() const
{
    return _value->text();
}

WalkingMetricPair::WalkingMetricPair(WalkingMetricTile *first, WalkingMetricTile *second, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"walkingMetricPair"_s);
    // The starting direction matches _stacked being false. The two must agree, since arrange()
    // touches the layout only when the wanted arrangement differs from that flag.
    _layout = new QBoxLayout(QBoxLayout::RightToLeft, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(8);
    // Equal stretch gives both tiles the same share, and adding them makes the pair their parent.
    _layout->addWidget(first, 1);
    _layout->addWidget(second, 1);
}

void WalkingMetricPair::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}

// Chooses the direction from the width and the application font, measured against a base of 14 px.
// At 390 px with a 17 px font the scale is about 1.21 and the tiles stay side by side; an 18 px
// font gives about 1.29 and stacks them, as does a width of 389 px with any font.
void WalkingMetricPair::arrange(int width)
{
    const double textScale = QFontInfo(QApplication::font()).pixelSize() / 14.0;
    const bool stacked = width < 390 || textScale > 1.25;
    // Leaves the layout alone when nothing changes, so that ordinary resize steps don't trigger
    // another layout pass.
    if (stacked == _stacked)
        return;
    _stacked = stacked;
    _layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft);
}

// Shows a fixed notice in place of a map. The points are not drawn, only kept for route(), and the
// fixed height holds whatever the notice would prefer.
WalkingRouteMap::WalkingRouteMap(QList<WalkingRoutePoint> route, int height, QWidget *parent)
    : QWidget(parent), _route(std::move(route))
{
    setObjectName(u"walkingRouteMap"_s);
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel =
        notice(u"explore_rounded"_s, 38, u"نمایش نقشه روی این نسخه در دسترس نیست"_s,
               u"آمار پیاده‌روی و مسیر ذخیره‌شده‌ات محفوظ می‌ماند."_s,
               this, u"walkingMapUnavailable"_s);
    layout->addWidget(panel);
}

WalkingHistoryCard::WalkingHistoryCard(const WalkingSession &walk, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"walkingHistoryCard"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(13);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(fitnessIconTile(u"directions_walk_rounded"_s, AppTheme::of(this).colorScheme.primary, 48));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *date = appBoldText(WalkingSessionDisplay::date(walk.startedAt), TypeRole::titleSmall);
    date->setMaxLines(1);
    texts->addWidget(date);
    auto *range = new AppText(WalkingSessionDisplay::timeRange(walk), TypeRole::bodySmall);
    range->setColor(mutedColor(this));
    texts->addWidget(range);
    head->addLayout(texts, 1);
    auto *chevron = new AppIconView(u"chevron_left_rounded"_s, 22);
    chevron->setColor(mutedColor(this));
    head->addWidget(chevron);
    column->addLayout(head);
    // The order is tied to the icons array below: each pill takes the icon at its own index.
    _pills = {WalkingSessionDisplay::steps(walk.steps) + u" قدم"_s,
              WalkingSessionDisplay::distance(walk.distanceMeters),
              WalkingSessionDisplay::compactDuration(walk.activeDuration)};
    // The route pill comes last because it is optional. A walk without points has three pills and
    // leaves the fourth icon unused.
    if (!walk.route.isEmpty())
        _pills << u"مسیر ثبت‌شده"_s;
    // Must have at least as many entries as _pills can hold, now four, because the loop indexes it
    // without a check.
    const QString icons[] = {u"directions_walk_rounded"_s, u"route_rounded"_s, u"timer_rounded"_s,
                             u"explore_rounded"_s};
    auto *pills = new WrappingRow(8);
    pills->setPackedAtStart(true);
    for (qsizetype i = 0; i < _pills.size(); ++i)
        pills->addWidget(miniMetric(icons[i], _pills[i], this));
    column->addWidget(pills);
    auto *card = new AppCard(body);
    card->setPadding(16);
    card->setOnTap(std::move(onTap));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// Builds the whole page once from the copied walk; later states change only the delete button, its
// spinner and whether the page closes. A read-only page gets no share or delete button and no note
// about deletion, so _share, _delete and _spinner stay null.
FitnessWalkingDetailPage::FitnessWalkingDetailPage(WalkingSession walk,
                                                   std::shared_ptr<FitnessWalkingHistoryBloc> history, bool readOnly,
                                                   Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _walk(std::move(walk)), _history(std::move(history)), _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessWalkingDetailPage"_s);
    // The button callbacks hold this guarded pointer, which turns null if the page is destroyed
    // before they run.
    const QPointer<FitnessWalkingDetailPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle = WalkingSessionDisplay::date(_walk.startedAt);
    bar.icon = u"route_rounded"_s;
    if (!readOnly) {
        _share = new AppIconButton(u"save_rounded"_s, u"اشتراک‌گذاری"_s, [self] {
            if (self && self->_callbacks.onShare)
                self->_callbacks.onShare(self->_walk);
        });
        _share->setObjectName(u"walkingDetailShare"_s);
        _delete = new AppIconButton(u"delete_outline_rounded"_s, u"حذف پیاده‌روی"_s, [self]() {
            if (!self || self->isDeleting())
                return;
            // The page is passed as a parameter, not captured: parameters are copied into the
            // coroutine frame, while captures live in this temporary lambda, which is gone by the
            // time the dialog is answered.
            [](QPointer<FitnessWalkingDetailPage> page) -> QCoro::Task<void> {
                const bool yes = co_await showAppDeleteConfirmation(
                    page, u"این پیاده‌روی حذف شود؟"_s,
                    u"مسیر و آمار همین پیاده‌روی حذف می‌شود و داخل برنامه قابل بازگردانی نیست. قدم‌های روزانه‌ات دست‌نخورده می‌مانند."_s,
                    u"حذف پیاده‌روی"_s);
                // The page may have been destroyed while the dialog was open, so the pointer is
                // tested again after the wait.
                if (yes && page)
                    page->requestDelete();
            }(self);
        });
        _delete->setObjectName(u"walkingDetailDelete"_s);
        auto *holder = new QWidget;
        // Index 0 is the button and index 1 the spinner. follow() finds this layout through the
        // button's parent and casts it, so the button must stay a direct child of the holder, and
        // the layout's type and order must not change.
        auto *stack = new QStackedLayout(holder);
        stack->addWidget(_delete);
        _spinner = new LoadingState(std::nullopt, LoadingStateType::spinner);
        _spinner->setFixedSize(20, 20);
        stack->addWidget(_spinner);
        bar.actions = {_share, holder};
    }

    auto *column = new QWidget;
    column->setMaximumWidth(760);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // An empty route gets a card saying that none was recorded, so routePanel() is set in both
    // cases.
    if (!_walk.route.isEmpty()) {
        _routePanel = new WalkingRouteMap(_walk.route, 340);
    } else {
        _routePanel = notice(u"explore_rounded"_s, 42,
                             u"مسیر نقشه‌ای برای این پیاده‌روی ثبت نشده"_s,
                             u"آمار قدم و زمان همچنان قابل مشاهده است."_s, this, u"walkingNoRouteCard"_s);
    }
    content->addWidget(_routePanel);
    content->addSpacing(14);
    auto *when = new QWidget;
    auto *whenColumn = new QVBoxLayout(when);
    whenColumn->setContentsMargins(0, 0, 0, 0);
    whenColumn->addWidget(appBoldText(WalkingSessionDisplay::date(_walk.startedAt), TypeRole::titleMedium));
    auto *range = new AppText(WalkingSessionDisplay::timeRange(_walk), TypeRole::bodyMedium);
    range->setColor(mutedColor(this));
    whenColumn->addWidget(range);
    auto *whenCard = new AppCard(when);
    whenCard->setPadding(16);
    content->addWidget(whenCard);
    content->addSpacing(10);
    content->addWidget(new WalkingMetricPair(
        new WalkingMetricTile(u"directions_walk_rounded"_s, u"قدم"_s, WalkingSessionDisplay::steps(_walk.steps)),
        new WalkingMetricTile(u"route_rounded"_s, u"مسافت"_s, WalkingSessionDisplay::distance(_walk.distanceMeters))));
    content->addSpacing(8);
    content->addWidget(new WalkingMetricPair(
        new WalkingMetricTile(u"timer_rounded"_s, u"زمان فعال"_s,
                              WalkingSessionDisplay::compactDuration(_walk.activeDuration)),
        new WalkingMetricTile(u"bolt_rounded"_s, u"ریتم میانگین"_s, WalkingSessionDisplay::pace(_walk))));
    content->addSpacing(8);
    content->addWidget(
        new WalkingMetricTile(u"insights_rounded"_s, u"سرعت میانگین"_s, WalkingSessionDisplay::speed(_walk)));
    if (!readOnly) {
        content->addSpacing(14);
        auto *note = new QWidget;
        auto *noteRow = new QHBoxLayout(note);
        noteRow->setContentsMargins(0, 0, 0, 0);
        noteRow->setSpacing(10);
        auto *info = new AppIconView(u"info_outline_rounded"_s, 20);
        info->setColor(mutedColor(this));
        noteRow->addWidget(info, 0, Qt::AlignTop);
        noteRow->addWidget(
            appWrappedText(
                u"حذف این پیاده‌روی فقط مسیر و آمار همین ثبت را پاک می‌کند؛ قدم‌های روزانه‌ای که گام‌شمار ثبت کرده باقی می‌مانند."_s,
                TypeRole::bodySmall),
            1);
        auto *noteCard = new AppCard(note);
        noteCard->setVariant(AppCardVariant::outlined);
        noteCard->setPadding(14);
        content->addWidget(noteCard);
    }
    content->addStretch(1);
    pageFrame(this, column, u"جزئیات پیاده‌روی"_s, bar);

    if (_history) {
        // With this state as the previous one, the first follow() compares it with itself: it sets
        // up the button but can't report the page as closed.
        _previous = _history->state();
        connect(_history.get(), &StateMachineBase::changed, this, [this] { follow(_history->state()); });
        follow(_history->state());
    }
}

// True only while this very walk is being deleted; the deletion of another walk, or a page without
// a history machine, gives false.
bool FitnessWalkingDetailPage::isDeleting() const
{
    return _history && _history->state().deletingSessionId == _walk.id;
}

// Checks again for a running deletion, because the state may have changed while the confirmation
// was open. It changes nothing on the page itself: the spinner appears when the machine reports
// the deletion and follow() runs.
void FitnessWalkingDetailPage::requestDelete()
{
    if (_history && !isDeleting() && !_history->isClosed())
        _history->add(FitnessWalkingHistoryDeleteRequested{_walk.id});
}

// Detects a finished deletion by comparing two successive states. For walk 7, the previous state
// must be deleting 7 and still hold it, and the new one must have no deletion running and no walk
// 7. After a failed deletion the walk is still held, so the page stays open and the button comes
// back.
void FitnessWalkingDetailPage::follow(const FitnessWalkingHistoryState &state)
{
    const bool deleting = state.deletingSessionId == _walk.id;
    // Null on a read-only page, which still follows the state so that it can close.
    if (_delete) {
        auto *stack = static_cast<QStackedLayout *>(_delete->parentWidget()->layout());
        stack->setCurrentIndex(deleting ? 1 : 0);
        _delete->setEnabled(!deleting);
    }
    // Has to be worked out before _previous is overwritten below. The walk's removal and the end
    // of the deletion must arrive in the same state; if the walk vanished first, holds() would be
    // false here at the next change.
    const bool wasDeleting = _previous && _previous->deletingSessionId == _walk.id && _previous->holds(_walk.id);
    _previous = state;
    // Stays the last step, since the callback may take this page off the screen and schedule its
    // destruction.
    if (wasDeleting && !state.deletingSessionId && !state.holds(_walk.id) && _callbacks.onClosed)
        _callbacks.onClosed();
}

FitnessWalkingHistoryPage::FitnessWalkingHistoryPage(std::shared_ptr<FitnessWalkingHistoryBloc> history,
                                                     std::shared_ptr<WalkingImageShareService> share, QWidget *parent)
    : QWidget(parent), _history(std::move(history)), _share(std::move(share))
{
    setObjectName(u"fitnessWalkingHistoryPage"_s);
    const QPointer<FitnessWalkingHistoryPage> self(this);
    _refresh = new AppIconButton(u"refresh_rounded"_s, u"تازه‌سازی"_s, [self] {
        if (self && self->_history && !self->_history->isClosed())
            self->_history->add(FitnessWalkingHistoryRefreshRequested{});
    });
    _refresh->setObjectName(u"walkingHistoryRefresh"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"مسیرها و آمار پیاده‌روی‌های ثبت‌شده"_s;
    bar.icon = u"history_rounded"_s;
    bar.actions = {_refresh};

    auto *column = new QWidget;
    column->setMaximumWidth(760);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    // The inner stack switches between loading, empty and list inside the scrolled page; _pages,
    // further down, switches between that whole page and a walk's details.
    _stack = new QStackedWidget;
    auto *loadingHolder = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loadingHolder);
    loadingColumn->setContentsMargins(0, 180, 0, 0);
    loadingColumn->addWidget(new LoadingState(std::nullopt, LoadingStateType::spinner));
    loadingColumn->addStretch(1);
    _loading = loadingHolder;
    auto *emptyHolder = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyHolder);
    emptyColumn->setContentsMargins(0, 90, 0, 0);
    auto *emptyCard = notice(
        u"route_rounded"_s, 48, u"هنوز پیاده‌روی ذخیره‌شده‌ای نداری"_s,
        u"وقتی یک پیاده‌روی را پایان بدهی و ذخیره کنی، مسیر و آمارش اینجا می‌ماند."_s,
        this, u"walkingHistoryEmpty"_s);
    emptyCard->setMaximumWidth(520);
    emptyColumn->addWidget(emptyCard, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    _empty = emptyHolder;
    _list = new LazyRowColumn;
    _list->setObjectName(u"walkingHistoryList"_s);
    _list->setSpacing(10);
    _list->setEstimatedRowHeight(130);
    // Builds a card when the list asks for a row. The row number indexes _walks, so render() must
    // replace _walks and reset the list together. A row past the end gets a blank widget.
    _list->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
        if (!self || row >= self->_walks.size())
            return new QWidget(parent);
        return new WalkingHistoryCard(
            self->_walks[row],
            [self, row] {
                if (self)
                    self->openDetail(row);
            },
            parent);
    });
    _stack->addWidget(_loading);
    _stack->addWidget(_empty);
    _stack->addWidget(_list);
    content->addWidget(_stack);
    content->addStretch(1);

    // The list page must be added first: closeDetail() returns to index 0.
    _pages = new QStackedWidget(this);
    auto *listPage = new QWidget;
    fitnessRefreshablePage(listPage, column, u"walkingHistoryScroll"_s, u"پیاده‌روی‌های من"_s, bar,
                           [self] {
                               if (self && self->_history && !self->_history->isClosed())
                                   self->_history->add(FitnessWalkingHistoryRefreshRequested{});
                           });
    _pages->addWidget(listPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);

    if (_history) {
        // Takes over the current token before the first render, so a message from before this page
        // existed isn't shown.
        _shownToken = _history->state().messageToken;
        connect(_history.get(), &StateMachineBase::changed, this, [this] { render(_history->state()); });
        render(_history->state());
    } else {
        // Without a machine a default state is rendered once, so the page still has a body; the
        // refresh callbacks then do nothing.
        render(FitnessWalkingHistoryState{});
    }
}

FitnessWalkingHistoryPage::~FitnessWalkingHistoryPage() = default;

// Brings the page in line with one state. It uses the refresh button, the list and the inner
// stack, so the constructor may call it only after creating them.
void FitnessWalkingHistoryPage::render(const FitnessWalkingHistoryState &state)
{
    _refresh->setEnabled(state.status != FitnessWalkingHistoryStatus::loading);
    // Tests whether both lists share one buffer, without comparing the walks. Keeping a copy in
    // _shownWalks holds that buffer alive, so its address can't be reused by a different list. An
    // equal list in a new buffer only costs a reset, while a state that leaves the walks alone
    // keeps the cards already built.
    if (!_shownWalks || !_shownWalks->isSharedWith(state.sessions)) {
        _shownWalks = state.sessions;
        _walks = state.sessions;
        _list->resetRows(int(_walks.size()));
    }
    // Loading shows only when there are no walks. With three walks and a refresh running the list
    // stays visible; with none, any status other than loading shows the empty card.
    Body body = Body::walks;
    if (state.sessions.isEmpty())
        body = state.status == FitnessWalkingHistoryStatus::loading ? Body::loading : Body::empty;
    _body = body;
    _stack->setCurrentWidget(body == Body::loading ? _loading : body == Body::empty ? _empty : _list);
    if (state.messageToken != _shownToken) {
        // Stored before the message is shown and reported as consumed, so a later render with the
        // same token doesn't repeat it. It is stored even when there is no text to show.
        _shownToken = state.messageToken;
        // An error takes precedence when the state carries both texts.
        const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.message;
        if (text && !text->isEmpty()) {
            AppFeedback::dismiss();
            AppFeedbackMessenger::of(this).showSnackBar({.text = *text, .duration = 3000ms});
            if (_history && !_history->isClosed())
                _history->add(FitnessWalkingHistoryMessageConsumed{});
        }
    }
}

void FitnessWalkingHistoryPage::openDetail(int row)
{
    // A tap brings only a row number, which may no longer exist if the list has become shorter
    // since the card was built.
    if (row < 0 || row >= _walks.size())
        return;
    // Keeps at most one detail page in the stack.
    closeDetail();
    const QPointer<FitnessWalkingHistoryPage> self(this);
    FitnessWalkingDetailPage::Callbacks callbacks;
    callbacks.onShare = [self](const WalkingSession &walk) {
        if (self)
            WalkingShareSheet::show(self, walk, self->_share);
    };
    callbacks.onClosed = [self] {
        if (self)
            self->closeDetail();
    };
    // The page takes the walk by value, so a later reset of the list can't change or remove what
    // it shows.
    _detail = new FitnessWalkingDetailPage(_walks[row], _history, false, std::move(callbacks));
    _pages->addWidget(_detail);
    _pages->setCurrentWidget(_detail);
}

// Returns to the list and drops the detail page; a second call does nothing.
void FitnessWalkingHistoryPage::closeDetail()
{
    if (!_detail)
        return;
    _pages->setCurrentIndex(0);
    // Removing a page from the stack doesn't delete it, hence the next step.
    _pages->removeWidget(_detail);
    // Deferred because this can run inside the detail page's own follow(), through onClosed;
    // deleting it at once would destroy the object whose method is still running.
    _detail->deleteLater();
    // Cleared by hand, since the guarded pointer would keep its value until the deferred deletion
    // happens and detail() would still return the closed page.
    _detail = nullptr;
}

} // namespace vevuvi
