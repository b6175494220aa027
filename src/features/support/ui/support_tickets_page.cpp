/*
 * Draws the list of a user's support tickets and the small pieces it is made of: status pills,
 * ticket cards, the offline notice and the category and status names. The page holds no ticket
 * data of its own: chips, buttons and pulls send events to the bloc, and its changed signal brings
 * control back to render(), which reads the state again and picks one of four bodies. Cards are
 * compared with the state's tickets and kept while these are equal. Unread marks travel
 * separately, joined from the bloc's state and the tracker, so a mark can change without a card
 * being rebuilt.
 */
#include "features/support/ui/support_tickets_page.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/window_lifecycle.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_ticket_list_bloc.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A background and the text or icon colour drawn on it. The two are chosen together so that the
// ink belongs to its fill.
struct ChipColors {
    QColor fill;
    QColor ink;
};

ChipColors statusColors(SupportTicketStatus status)
{
    const AppThemeData *theme = AppTheme::current();
    // Without a theme every status gets the same neutral pair, so status is then told apart by
    // icon and label alone.
    if (!theme)
        return {QColor(0xE8, 0xEE, 0xF8), QColor(0x1B, 0x2A, 0x41)};
    const AppColorScheme &c = theme->colorScheme;
    // A scheme may leave its primary container unset; the primary colour at 16 % opacity then
    // takes its place.
    const QColor primary = c.primaryContainer.value_or(withOpacity(c.primary, 0.16));
    switch (status) {
    case SupportTicketStatus::open:
    case SupportTicketStatus::resolved:
        return {primary, c.onPrimaryContainer};
    case SupportTicketStatus::waitingAdmin:
        return {c.secondaryContainer, c.onSecondaryContainer};
    case SupportTicketStatus::waitingUser:
        return {c.tertiaryContainer, c.onTertiaryContainer};
    case SupportTicketStatus::closed:
        return {c.surfaceContainerHighest.value_or(c.surface), c.onSurfaceVariant.value_or(c.onSurface)};
    // The switch names each status without a default and lets unknown fall out to the error
    // colours below, where a value outside the enumerators would end up too.
    case SupportTicketStatus::unknown:
        break;
    }
    return {c.errorContainer, c.onErrorContainer};
}

// A rounded fill behind its children.
class SupportFill : public QWidget {
public:
    // A negative radius asks for fully round ends. It is stored as it is and resolved at paint
    // time, because the height is not yet known here.
    SupportFill(QColor fill, double radius, QWidget *parent = nullptr) : QWidget(parent), _fill(fill), _radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        // Half the current height makes a pill at whatever size the layout gives: a fill 30 high
        // gets a radius of 15, and the 9 by 9 unread dot gets 4.5, which makes it a circle.
        const double r = _radius < 0 ? height() / 2.0 : _radius;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor _fill;
    double _radius;
};

// Builds a label in a fixed ink colour, so text on a coloured fill takes the colour paired with
// that fill. The bold and the plain form come from different builders.
AppText *inkText(const QString &text, TypeRole role, const QColor &ink, bool bold)
{
    AppText *label = bold ? appBoldText(text, role) : appWrappedText(text, role);
    label->setColor(ink);
    return label;
}

} // namespace

// Unknown categories leave the switch and get the general "not known" text after it, so the result
// is never empty.
QString supportCategoryLabel(SupportTicketCategory category)
{
    switch (category) {
    case SupportTicketCategory::general:
        return u"عمومی"_s;
    case SupportTicketCategory::technical:
        return u"مشکل فنی"_s;
    case SupportTicketCategory::account:
        return u"حساب کاربری"_s;
    case SupportTicketCategory::billing:
        return u"پرداخت و اشتراک"_s;
    case SupportTicketCategory::feedback:
        return u"پیشنهاد و بازخورد"_s;
    case SupportTicketCategory::other:
        return u"سایر موارد"_s;
    case SupportTicketCategory::unknown:
        break;
    }
    return u"نامشخص"_s;
}

// Returns the icon's name, which the caller hands to AppIconView. Keep the cases in step with
// supportCategoryLabel(), since a card shows both for the same category.
QString supportCategoryIcon(SupportTicketCategory category)
{
    switch (category) {
    case SupportTicketCategory::general:
        return u"chat_bubble_outline_rounded"_s;
    case SupportTicketCategory::technical:
        return u"build_rounded"_s;
    case SupportTicketCategory::account:
        return u"person_outline_rounded"_s;
    case SupportTicketCategory::billing:
        return u"receipt_long_outlined"_s;
    case SupportTicketCategory::feedback:
        return u"lightbulb_outline_rounded"_s;
    case SupportTicketCategory::other:
        return u"more_horiz_rounded"_s;
    case SupportTicketCategory::unknown:
        break;
    }
    return u"help_outline_rounded"_s;
}

// Used for the pill's text and also for the accessible names of the pill and the card, so a change
// here alters what a screen reader is given as well.
QString supportStatusLabel(SupportTicketStatus status)
{
    switch (status) {
    case SupportTicketStatus::open:
        return u"باز"_s;
    case SupportTicketStatus::waitingAdmin:
        return u"در انتظار پاسخ پشتیبانی"_s;
    case SupportTicketStatus::waitingUser:
        return u"پاسخ پشتیبانی رسیده"_s;
    case SupportTicketStatus::resolved:
        return u"حل‌شده"_s;
    case SupportTicketStatus::closed:
        return u"بسته"_s;
    case SupportTicketStatus::unknown:
        break;
    }
    return u"نامشخص"_s;
}

// Pairs with supportStatusLabel(): the pill draws this icon beside that text, and both have their
// own fallback for unknown.
QString supportStatusIcon(SupportTicketStatus status)
{
    switch (status) {
    case SupportTicketStatus::open:
        return u"forum_rounded"_s;
    case SupportTicketStatus::waitingAdmin:
        return u"schedule_rounded"_s;
    case SupportTicketStatus::waitingUser:
        return u"mark_chat_unread_rounded"_s;
    case SupportTicketStatus::resolved:
        return u"check_circle_rounded"_s;
    case SupportTicketStatus::closed:
        return u"lock_rounded"_s;
    case SupportTicketStatus::unknown:
        break;
    }
    return u"help_outline_rounded"_s;
}

// Returns a widget without a parent. The caller takes it over, normally by adding it to a layout,
// which gives it one.
QWidget *supportOfflineBanner(const QString &text)
{
    const AppThemeData *theme = AppTheme::current();
    const QColor fill = theme ? theme->colorScheme.tertiaryContainer : QColor(0xFF, 0xE0, 0xB2);
    const QColor ink = theme ? theme->colorScheme.onTertiaryContainer : QColor(0x2B, 0x17, 0x00);
    auto *banner = new SupportFill(fill, 12);
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 18);
    icon->setColor(ink);
    // The icon is held at the top so that it stays beside the first line when the text wraps; the
    // text takes the remaining width.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(inkText(text, TypeRole::bodySmall, ink, false), 1);
    return banner;
}

QWidget *supportHeaderGlyph(const QString &iconName)
{
    auto *icon = new AppIconView(iconName, 26);
    // With no theme the icon keeps its own default colour.
    if (const AppThemeData *theme = AppTheme::current())
        icon->setColor(theme->colorScheme.primary);
    return icon;
}

// The status is fixed for the chip's life. A ticket whose status changes gets a new card, and with
// it a new chip.
SupportStatusChip::SupportStatusChip(SupportTicketStatus status, bool compact, QWidget *parent)
    : QWidget(parent), _status(status)
{
    setObjectName(u"supportStatusChip"_s);
    setAccessibleName(u"وضعیت "_s + label());
    const ChipColors colors = statusColors(status);
    QColor fill = colors.fill;
    // Only the fill is faded, while the ink keeps its strength. The factor multiplies the alpha
    // already there: an opaque fill ends at 0.72, and the 0.16 fallback container at about 0.115.
    fill.setAlphaF(fill.alphaF() * 0.72);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *pill = new SupportFill(fill, -1);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(compact ? 9 : 12, compact ? 5 : 7, compact ? 9 : 12, compact ? 5 : 7);
    row->setSpacing(5);
    auto *icon = new AppIconView(supportStatusIcon(status), compact ? 14 : 16);
    icon->setColor(colors.ink);
    row->addWidget(icon);
    auto *text = inkText(label(), compact ? TypeRole::labelSmall : TypeRole::labelMedium, colors.ink, true);
    text->setObjectName(u"supportStatusLabel"_s);
    row->addWidget(text);
    outer->addWidget(pill);
    // The stretch takes the spare width, so the pill keeps to its content's size at the start of
    // the row.
    outer->addStretch(1);
}

QString SupportStatusChip::label() const
{
    return supportStatusLabel(_status);
}

// Everything but the unread dot is built once from the ticket. The arguments are moved into the
// members first, so the body must read _ticket and not the emptied parameter.
SupportTicketCard::SupportTicketCard(SupportTicket ticket, std::function<void()> onTap, bool unread,
                                     std::function<DateTime()> now, QWidget *parent)
    : QWidget(parent), _ticket(std::move(ticket)), _onTap(std::move(onTap)), _unread(unread)
{
    setObjectName(u"support-ticket-"_s + _ticket.ticketId);
    setAccessibleName(_ticket.subject + u"، "_s + supportStatusLabel(_ticket.status));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    // The tile borrows two statuses for their colours only: waitingUser gives the tertiary pair
    // and open the primary one. A closed ticket therefore has a primary tile, although its status
    // pill uses the surface colours.
    const ChipColors tile =
        statusColors(usesTertiaryTile() ? SupportTicketStatus::waitingUser : SupportTicketStatus::open);
    auto *tileBox = new SupportFill(tile.fill, 14);
    // The sizes depend on each other: 44 less a margin of 11 on either side leaves exactly the 22
    // of the icon.
    tileBox->setFixedSize(44, 44);
    auto *tileLayout = new QHBoxLayout(tileBox);
    tileLayout->setContentsMargins(11, 11, 11, 11);
    auto *tileIcon = new AppIconView(supportCategoryIcon(_ticket.category), 22);
    tileIcon->setColor(tile.ink);
    tileLayout->addWidget(tileIcon);
    row->addWidget(tileBox, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *subject = appBoldText(_ticket.subject, TypeRole::titleSmall);
    subject->setObjectName(u"supportTicketSubject"_s);
    subject->setWordWrap(true);
    subject->setMaxLines(2);
    head->addWidget(subject, 1);
    const AppThemeData *theme = AppTheme::current();
    _dot = new SupportFill(theme ? theme->colorScheme.error : QColor(0xC6, 0x28, 0x28), -1);
    _dot->setObjectName(u"supportUnreadDot"_s);
    _dot->setFixedSize(9, 9);
    // A widget hidden explicitly stays hidden when its parent is shown, so a read ticket's dot
    // does not appear along with the card.
    _dot->setVisible(_unread);
    head->addWidget(_dot, 0, Qt::AlignVCenter);
    head->addWidget(new SupportStatusChip(_ticket.status, true), 0, Qt::AlignVCenter);
    texts->addLayout(head);
    const QColor muted =
        theme ? theme->colorScheme.onSurfaceVariant.value_or(theme->colorScheme.onSurface) : QColor(0x55, 0x5F, 0x6D);
    auto *metaRow = new QHBoxLayout;
    metaRow->setSpacing(8);
    auto *category = inkText(supportCategoryLabel(_ticket.category), TypeRole::bodySmall, muted, true);
    category->setObjectName(u"supportTicketCategory"_s);
    metaRow->addWidget(category, 0, Qt::AlignTop);
    // The last activity is converted to local time before it is compared. An empty `now` selects
    // the formatter's overload without a reference instant, since calling an empty std::function
    // would throw.
    auto *meta = inkText(u"آخرین فعالیت "_s
                             + (now ? TimeFormatter::relativeTo(_ticket.lastMessageAt.toLocal(), now())
                                    : TimeFormatter::relativeTo(_ticket.lastMessageAt.toLocal())),
                         TypeRole::bodySmall, muted, false);
    meta->setObjectName(u"supportTicketMeta"_s);
    metaRow->addWidget(meta, 1);
    texts->addLayout(metaRow);
    row->addLayout(texts, 1);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure), 0, Qt::AlignVCenter);

    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    // Capturing `this` is enough because the inner card becomes a child of this widget through the
    // layout and is destroyed with it.
    card->setOnTap([this] { tap(); });
    outer->addWidget(card);
}

// The one part of a card that changes after construction. It is called for all cards on each
// unread refresh, so it has to stay cheap and repeatable.
void SupportTicketCard::setUnread(bool unread)
{
    _unread = unread;
    _dot->setVisible(unread);
}

// Shared by the inner card's tap handler and by callers that trigger the tap from code; an empty
// callback makes it do nothing.
void SupportTicketCard::tap()
{
    if (_onTap)
        _onTap();
}

// The order is a contract: the constructor makes one chip per entry, and render() matches chip and
// entry by index. The empty set stands for no restriction, and a ticket with unknown status
// belongs to none of the named sets.
QList<std::pair<QString, QSet<SupportTicketStatus>>> SupportTicketsPage::filters()
{
    using S = SupportTicketStatus;
    return {{u"همه"_s, {}},
            {u"در جریان"_s, {S::open, S::waitingAdmin, S::waitingUser}},
            {u"حل‌شده"_s, {S::resolved}},
            {u"بسته"_s, {S::closed}}};
}

// Builds all widgets first, then connects to the sources and renders once at the end. render()
// uses nearly every member set here, so it must not run earlier.
SupportTicketsPage::SupportTicketsPage(Inputs inputs, QWidget *parent) : QWidget(parent), _in(std::move(inputs))
{
    setObjectName(u"supportTicketsPage"_s);
    // The callbacks below capture this guarded pointer instead of `this`, so one that runs after
    // the page is destroyed finds null and returns.
    const QPointer<SupportTicketsPage> self(this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->setSpacing(12);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(10);
    bar->addWidget(supportHeaderGlyph(u"support_agent_rounded"_s), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = appBoldText(u"پشتیبانی و پیام‌ها"_s, TypeRole::titleLarge);
    title->setObjectName(u"supportTicketsTitle"_s);
    titles->addWidget(title);
    titles->addWidget(appWrappedText(u"گفتگوهای شما با تیم تارنل"_s, TypeRole::bodySmall));
    bar->addLayout(titles, 1);
    auto *newTicket = new AppIconButton(u"add_comment_rounded"_s, u"گفتگوی جدید"_s, [self] {
        if (self)
            self->create();
    });
    newTicket->setObjectName(u"supportNewTicketAction"_s);
    bar->addWidget(newTicket);
    page->addLayout(bar);

    // Under the bar the content rises in the first time the screen is seen.
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(12);
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    for (const auto &[label, statuses] : filters()) {
        // The handler needs its own copy, as the list returned by filters() is gone once the loop
        // ends.
        const QSet<SupportTicketStatus> set = statuses;
        // The chip's own toggle value is ignored. A tap only sends the chosen statuses, and
        // render() sets the selected look from the bloc's state, so the chips can't drift from the
        // filter in force.
        auto *chip = new AppSelectionChip(label, false, [self, set](bool) {
            if (self && self->_in.bloc)
                self->_in.bloc->add(SupportTicketListFilterChanged{set});
        });
        _chips.append(chip);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    bodyColumn->addLayout(chipRow);

    _banner = supportOfflineBanner(u"نسخه ذخیره‌شده گفتگوها نمایش داده می‌شود."_s);
    _banner->setObjectName(u"supportOfflineBanner"_s);
    _banner->setVisible(false);
    bodyColumn->addWidget(_banner);

    _stack = new QStackedWidget;
    _loading = new LoadingState(std::nullopt, LoadingStateType::skeleton, 5);
    _errorHolder = new QWidget;
    // Installs an empty layout that the holder owns; render() fetches it through layout() and
    // fills it when there is an error to show.
    new QVBoxLayout(_errorHolder);
    _empty = new EmptyState(
        u"هنوز گفتگویی با پشتیبانی ندارید."_s,
        u"اگر سؤالی دارید یا در بخشی از تارنل به مشکل خورده‌اید، برای ما پیام بفرستید."_s,
        u"forum_rounded"_s, u"شروع گفتگو"_s, [self] {
            if (self)
                self->create();
        });
    _empty->setObjectName(u"supportTicketsEmpty"_s);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _content = new QWidget;
    _content->setMaximumWidth(920);
    auto *contentColumn = new QVBoxLayout(_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    AppFeedbackHost::keepBottomClear(contentColumn, 0);
    contentColumn->setSpacing(12);
    _pull = new AppPullToRefresh(
        scroll,
        [self]() -> QCoro::Task<void> {
            // This lambda is not itself a coroutine: it returns a task made elsewhere, so its
            // capture need not outlive a suspension. With the page gone, the inner coroutine ends
            // at once and the caller still receives a valid task.
            if (!self)
                return []() -> QCoro::Task<void> { co_return; }();
            return self->refresh();
        },
        _content, _in.timers);
    contentColumn->addWidget(_pull);
    // Cards live in a column of their own, so renderCards() can append to its end without
    // disturbing the pull indicator above or the button below.
    _cardColumn = new QVBoxLayout;
    _cardColumn->setSpacing(12);
    contentColumn->addLayout(_cardColumn);
    _more = new AppTextButton(u"نمایش گفتگوهای بیشتر"_s, [self] {
        if (self && self->_in.bloc)
            self->_in.bloc->add(SupportTicketListLoadMoreRequested{});
    });
    _more->setObjectName(u"supportLoadMore"_s);
    contentColumn->addWidget(_more, 0, Qt::AlignHCenter);
    _endSpace = new QWidget;
    _endSpace->setFixedHeight(88);
    contentColumn->addWidget(_endSpace);
    contentColumn->addStretch(1);
    // The content stays centred at its widest.
    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    // The content takes all the width up to its maximum, and the two stretches share what is left:
    // in a row 1200 wide, 920 goes to the content and 140 to each side.
    centring->addStretch(0);
    centring->addWidget(_content, 1);
    centring->addStretch(0);
    scroll->setWidget(centred);
    // The order fixes the stack's indexes: loading 0, error 1, empty 2, list 3. render() reaches
    // the list by its number, because the scroll area is not kept as a member.
    for (QWidget *w : {static_cast<QWidget *>(_loading), _errorHolder, static_cast<QWidget *>(_empty),
                       static_cast<QWidget *>(scroll)})
        _stack->addWidget(w);
    bodyColumn->addWidget(_stack, 1);
    // The filters, the notice and the list share one column of at most 920, centred.
    auto *reveal = new AppFirstVisibleReveal(AppMotionContextKeys::feature(u"support"_s), body);
    reveal->setMaximumWidth(920);
    auto *bodyRow = new QHBoxLayout;
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->addStretch(0);
    bodyRow->addWidget(reveal, 1);
    bodyRow->addStretch(0);
    page->addLayout(bodyRow, 1);

    auto *fab = new PrimaryButton(u"گفتگوی جدید"_s, [self] {
        if (self)
            self->create();
    });
    fab->setObjectName(u"supportNewTicketButton"_s);
    fab->setIconName(u"add_comment_rounded"_s);
    // A floating action button rests at the end of the line.
    page->addWidget(fab, 0, Qt::AlignTrailing);

    // Using the page as the receiver lets Qt drop the connection when the page is destroyed,
    // although the bloc may live on through other owners.
    if (_in.bloc)
        connect(_in.bloc.get(), &SupportTicketListBloc::changed, this, &SupportTicketsPage::render);
    if (_in.tracker)
        connect(_in.tracker.get(), &SupportUnreadTracker::changed, this, &SupportTicketsPage::refreshUnread);
    if (_in.lifecycle) {
        // The current state can be absent, which counts as foreground. Reading it here means a
        // page created in the background still refreshes on the first return.
        _background = _in.lifecycle->currentState() && isBackgroundState(*_in.lifecycle->currentState());
        _lifecycle = _in.lifecycle->observe([self](AppLifecycleState state) {
            if (!self)
                return;
            const bool background = isBackgroundState(state);
            // Back in the foreground after a while away: answers may have come meanwhile.
            if (self->_background && !background && self->_in.bloc && !self->_in.bloc->isClosed())
                self->_in.bloc->add(SupportTicketListRefreshRequested{});
            // Stored after the comparison above, which needs the previous value. Two foreground
            // states in a row thus cause one refresh, not two.
            self->_background = background;
        });
    }
    // The signals report only later changes, so the state the bloc already has must be drawn here.
    render();
}

SupportTicketsPage::~SupportTicketsPage() = default;

// Tickets outrank status: a list with three tickets whose reload fails stays "content", and
// render() reports the failure in a snack bar. Loading and failure fill the body only when there
// is nothing else to show.
QString SupportTicketsPage::bodyStateKey() const
{
    if (!_in.bloc)
        return u"empty"_s;
    const SupportTicketListState &s = _in.bloc->state();
    if (s.status == SupportTicketListStatus::loading && !s.hasTickets())
        return u"loading"_s;
    if (s.status == SupportTicketListStatus::failure && !s.hasTickets())
        return u"error"_s;
    if (s.hasTickets())
        return u"content"_s;
    return u"empty"_s;
}

// Empty until content is first rendered. The pointers last only until renderCards() next rebuilds
// the list, so callers should not keep them.
QList<SupportTicketCard *> SupportTicketsPage::cards() const
{
    return _cards;
}

void SupportTicketsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back from a conversation or the new-ticket screen refreshes the list.
    if (_shownOnce && _in.bloc)
        _in.bloc->add(SupportTicketListRefreshRequested{});
    // Set after the test, so the first show sends no request and each later one does.
    _shownOnce = true;
}

// A coroutine that sends the refresh event and then sleeps between state changes until the list is
// neither refreshing nor loading. Without an open bloc it ends immediately, which also ends the
// pull.
QCoro::Task<void> SupportTicketsPage::refresh()
{
    // A local owner keeps the bloc alive across the suspensions below, even if the page and its
    // inputs are destroyed meanwhile.
    const std::shared_ptr<SupportTicketListBloc> bloc = _in.bloc;
    if (!bloc || bloc->isClosed())
        co_return;
    QPointer<SupportTicketsPage> self(this);
    bloc->add(SupportTicketListRefreshRequested{});
    // The pull stays until the list has loaded or failed.
    QPointer<SupportTicketListBloc> watched(bloc.get());
    // The state is read anew after every change, since a change may concern something else, such
    // as the filter, while the refresh is still running.
    while (watched && !watched->isClosed()
           && (watched->state().refreshing || watched->state().status == SupportTicketListStatus::loading)) {
        co_await qCoro(watched.data(), &StateMachineBase::changed);
        if (!self)
            co_return;
    }
}

// Safe to repeat: it derives all it shows from the current state, and runs for every change,
// including those that touch only the load-more button.
void SupportTicketsPage::render()
{
    if (!_in.bloc)
        return;
    const SupportTicketListState &s = _in.bloc->state();
    const auto list = filters();
    // A chip is selected only when its whole set equals the chosen one. With {resolved} chosen
    // that is the third chip; a choice of {open} alone would light none.
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(list[i].second == s.selectedStatuses);
    _banner->setVisible(s.offline);

    // With tickets on screen the error can't take over the body, so it goes to a snack bar. The
    // comparison with the last error keeps further renders of the same state from announcing it
    // again.
    if (s.error && s.hasTickets() && s.error != _lastError)
        AppFeedbackMessenger::of(this).showSnackBar({.text = s.error->message});
    // Also stored when there is no error, so the same failure is announced again if it returns
    // after having cleared.
    _lastError = s.error;

    const QString key = bodyStateKey();
    if (key == u"loading"_s) {
        _stack->setCurrentWidget(_loading);
    } else if (key == u"error"_s) {
        QLayout *column = _errorHolder->layout();
        // takeAt() hands the layout item to the caller but leaves the widget with its parent, so
        // both have to be deleted; otherwise old error views would pile up in the holder.
        while (QLayoutItem *item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const QPointer<SupportTicketsPage> self(this);
        auto *error = new ErrorState(s.error ? s.error->title : u"گفتگوها بارگذاری نشدند"_s,
                                     s.error ? s.error->message : u"کمی بعد دوباره تلاش کنید."_s,
                                     s.error ? s.error->actionLabel : u"تلاش دوباره"_s, [self] {
                                         if (self && self->_in.bloc)
                                             self->_in.bloc->add(SupportTicketListRefreshRequested{});
                                     });
        error->setObjectName(u"supportTicketsError"_s);
        column->addWidget(error);
        _stack->setCurrentWidget(_errorHolder);
    } else if (key == u"content"_s) {
        // The cards are brought up to date before the stack turns to them, so the old list is not
        // shown first.
        renderCards();
        _stack->setCurrentIndex(3);
    } else {
        _stack->setCurrentWidget(_empty);
    }
    // The button and the end space are alternatives: one of them closes the list, depending on
    // whether more tickets can be loaded.
    _more->setVisible(s.hasMore);
    _endSpace->setVisible(!s.hasMore);
    // Disabled while a page is loading, so a second tap can't ask for it twice.
    _more->setEnabled(!s.loadingMore);
    _more->setText(s.loadingMore ? u"در حال بارگذاری…"_s : u"نمایش گفتگوهای بیشتر"_s);
    // The second branch is written as an optional so that both sides of the conditional share a
    // type; std::nullopt takes the icon away during loading.
    _more->setIconName(s.loadingMore ? std::nullopt : std::optional<QString>(u"expand_more_rounded"_s));
}

// Needs a bloc, which render() has checked. Keeping equal cards avoids needless rebuilding when
// only a flag such as loadingMore has changed.
void SupportTicketsPage::renderCards()
{
    const SupportTicketListState &s = _in.bloc->state();
    // Cards are rebuilt only when the list itself changed.
    bool same = _cards.size() == s.tickets.size();
    // Differing sizes skip the loop, so the index is valid in both lists. Order counts too: the
    // same tickets in another order cause a rebuild.
    for (int i = 0; same && i < _cards.size(); ++i)
        same = _cards[i]->ticket() == s.tickets[i];
    if (!same) {
        // Deleting a widget also removes it from its layout, so the column is empty before the new
        // cards go in. Growing from 20 tickets to 40 deletes the 20 cards and builds 40.
        for (SupportTicketCard *card : _cards)
            delete card;
        _cards.clear();
        const QPointer<SupportTicketsPage> self(this);
        for (const SupportTicket &ticket : s.tickets) {
            // The handler keeps its own copy of the id, because the ticket belongs to the bloc's
            // state and may be replaced before the tap.
            const QString id = ticket.ticketId;
            auto *card = new SupportTicketCard(
                ticket,
                [self, id] {
                    if (self)
                        self->open(id);
                },
                false, _in.now);
            _cardColumn->addWidget(card);
            _cards.append(card);
        }
    }
    // Runs even when the cards were kept: new cards start as read, and the unread ids can change
    // while the tickets stay equal.
    refreshUnread();
}

// Reached from the tracker's signal as well as from renderCards(), so it makes its own check for a
// missing bloc. With no cards yet it has nothing to do, and the marks are set once they are built.
void SupportTicketsPage::refreshUnread()
{
    if (!_in.bloc)
        return;
    const QSet<QString> &fromList = _in.bloc->state().unreadTicketIds;
    const QSet<QString> fromTracker = _in.tracker ? _in.tracker->value() : QSet<QString>{};
    for (SupportTicketCard *card : _cards) {
        const QString &id = card->ticket().ticketId;
        // Either source is enough: with A in the list's ids and B in the tracker's, both A and B
        // show the dot and C does not. A dot goes only when both sources have dropped the id.
        card->setUnread(fromList.contains(id) || fromTracker.contains(id));
    }
}

// The common end of the header icon, the empty view's button and the floating button. The page
// does no navigation itself; it calls what the inputs supply, if anything.
void SupportTicketsPage::create()
{
    if (_in.onCreate)
        _in.onCreate();
}

// Takes the id rather than the card, so the destination doesn't depend on a widget that a refresh
// may delete.
void SupportTicketsPage::open(const QString &ticketId)
{
    if (_in.onOpen)
        _in.onOpen(ticketId);
}

} // namespace vevuvi
