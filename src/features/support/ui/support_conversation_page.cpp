/*
 * Shows one support conversation and turns what the user does into bloc events. The bloc's changed
 * signal runs render(), which reads the whole state again, picks the loading, error or message
 * view and brings the controls in line with it. Bubbles are built from the newest end up to a
 * limit, and older ones go in above as the view nears the top. The scroll bar's signals, queued
 * calls and performScroll() share a few flags, so that layout growth, the animation and the user's
 * own scrolling do not pull against each other. The constructor builds the widgets before the
 * first render(), which uses them unchecked. Unsent text is kept as a draft per ticket.
 */
#include "features/support/ui/support_conversation_page.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/window_lifecycle.h"
#include "features/support/data/support_local_data_source.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/ui/support_tickets_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The entrance is the ticket's own once its id is known; an id the motion keys refuse (a
// malformed link) keeps the feature's.
QString revealKey(const std::optional<QString> &ticketId)
{
    // An empty id is treated like a missing one and goes straight to the feature's key.
    if (ticketId && !ticketId->isEmpty()) {
        try {
            return AppMotionContextKeys::supportTicket(*ticketId);
        } catch (const ArgumentError &) {
        }
    }
    return AppMotionContextKeys::feature(u"support"_s);
}

// A bubble's fill: 18 round, the sender's bottom corner 5.
class BubbleFill : public QWidget {
public:
    BubbleFill(QColor fill, QColor outline, bool usersSide, QWidget *parent = nullptr)
        : QWidget(parent), _fill(fill), _outline(outline), _usersSide(usersSide)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 1 wide and centred on the path, so half a pixel off each side keeps the
        // outline inside the widget: a width of 100 is drawn from 0.5 to 99.5.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double big = 18;
        const double small = 5;
        // These are physical corners: the small one is at the bottom right for the user and at the
        // bottom left otherwise, the same edge side() aligns the bubble to.
        const double bl = _usersSide ? big : small;
        const double br = _usersSide ? small : big;
        QPainterPath path;
        // The path runs clockwise from just after the top left corner and ends where it began.
        // Each corner is a quadratic curve with the rectangle's own corner as its control point.
        path.moveTo(r.left() + big, r.top());
        path.lineTo(r.right() - big, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + big));
        path.lineTo(r.right(), r.bottom() - br);
        path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
        path.lineTo(r.left() + bl, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
        path.lineTo(r.left(), r.top() + big);
        path.quadTo(r.topLeft(), QPointF(r.left() + big, r.top()));
        p.setPen(QPen(_outline, 1));
        p.setBrush(_fill);
        p.drawPath(path);
    }

private:
    QColor _fill;
    QColor _outline;
    bool _usersSide;
};

// Picks the fill for the user's or the other side's bubble. It copes with no current theme, and
// with a theme that leaves the container colours unset, by falling back to the primary colour at
// low opacity or to the plain surface.
QColor schemeColor(bool users)
{
    const AppThemeData *theme = AppTheme::current();
    QColor c;
    if (!theme)
        c = users ? QColor(0xD6, 0xE4, 0xFF) : QColor(0xEC, 0xEE, 0xF2);
    else if (users)
        c = theme->colorScheme.primaryContainer.value_or(withOpacity(theme->colorScheme.primary, 0.16));
    else
        c = theme->colorScheme.surfaceContainerHighest.value_or(theme->colorScheme.surface);
    // The opacity is scaled, not set, so a fill that is already translucent stays so: an opaque
    // colour ends at 0.92, one at 0.16 at about 0.147.
    c.setAlphaF(c.alphaF() * 0.92);
    return c;
}

// Empties a layout whose items are widgets. takeAt() hands over the item but not the widget in it,
// so both are deleted. The widgets go at once, not through the event loop, so a caller that keeps
// pointers to them must drop those too, as renderMessages() does with _bubbles. The widgets of a
// nested layout would not be deleted.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// The bubble is built once and has no update path here: a change of delivery state or text is
// shown by building a new one, which renderMessages() does.
SupportMessageBubble::SupportMessageBubble(SupportMessage message, SupportMessageDeliveryState delivery,
                                           QWidget *parent)
    : QWidget(parent), _message(std::move(message)), _delivery(delivery)
{
    setObjectName(u"support-message-"_s + _message.clientMessageId.value_or(_message.messageId));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // A system message belongs to neither side, so it gets a centred, muted line with no sender,
    // time or delivery state. _bubble is set on this early return as well, so it points at
    // something for both kinds.
    if (_message.senderType == SupportSenderType::system) {
        const QString body = _message.hasBody() ? _message.body->trimmed() : u"وضعیت گفتگو تغییر کرد."_s;
        auto *pill = appWrappedText(body, TypeRole::bodySmall);
        pill->setObjectName(u"supportSystemMessage"_s);
        pill->setMuted(true);
        pill->setAlignment(Qt::AlignCenter);
        row->addWidget(pill, 1, Qt::AlignCenter);
        _bubble = pill;
        return;
    }
    const bool users = isUsers();
    // The sender comes first in the accessible name, because the side and colour that show it on
    // screen say nothing to a screen reader.
    setAccessibleName((users ? u"پیام شما"_s : u"پاسخ پشتیبانی"_s) + u"، "_s
                      + (_message.hasBody() ? *_message.body : QString()));
    // The outline is derived from the fill, so it follows the theme with it: darker(115) divides
    // the brightness by 1.15, and the opacity is then set outright to 0.35, whatever the fill's
    // was.
    QColor outline = schemeColor(users).darker(115);
    outline.setAlphaF(0.35);
    auto *fill = new BubbleFill(schemeColor(users), outline, users);
    fill->setObjectName(u"supportBubble"_s);
    fill->setMaximumWidth(maxBubbleWidth);
    auto *column = new QVBoxLayout(fill);
    column->setContentsMargins(14, 10, 14, 8);
    column->setSpacing(4);
    column->addWidget(appBoldText(users ? u"شما"_s : u"پشتیبانی تارنل"_s, TypeRole::labelSmall));
    if (_message.hasBody()) {
        auto *body = appWrappedText(*_message.body, TypeRole::bodyMedium);
        body->setObjectName(u"supportMessageBody"_s);
        column->addWidget(body);
    }
    auto *footer = new QHBoxLayout;
    footer->setSpacing(6);
    auto *time = appWrappedText(TimeFormatter::formatClock(_message.createdAt.toLocal()), TypeRole::labelSmall);
    time->setMuted(true);
    footer->addWidget(time);
    // Delivery state is shown just for the user's own message while it is under way or has failed.
    // The messages of the loaded list are built as sent, so they show the time alone.
    if (users && delivery != SupportMessageDeliveryState::sent) {
        const bool failed = delivery == SupportMessageDeliveryState::failed;
        auto *icon = new AppIconView(failed ? u"error_outline_rounded"_s : u"schedule_rounded"_s, 14);
        footer->addWidget(icon);
        auto *state = appWrappedText(failed ? u"ارسال نشد"_s : u"در حال ارسال"_s, TypeRole::labelSmall);
        state->setObjectName(u"supportDeliveryState"_s);
        if (failed) {
            const AppThemeData *theme = AppTheme::current();
            const QColor error = theme ? theme->colorScheme.error : QColor(0xC6, 0x28, 0x28);
            state->setColor(error);
            icon->setColor(error);
        }
        footer->addWidget(state);
    }
    footer->addStretch(1);
    column->addLayout(footer);
    _bubble = fill;
    // The alignment keeps the bubble at its own preferred width on one side of the row; without it
    // the layout would stretch it towards its maximum.
    row->addWidget(fill, 1, side());
}

Qt::Alignment SupportMessageBubble::side() const
{
    // Without AlignAbsolute, Qt mirrors left and right in a right-to-left layout. The bubble would
    // then change sides while the small corner, painted in physical coordinates, stayed where it
    // was.
    return (isUsers() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

// The inputs are moved into _in before the builders run, as buildHeader() already needs the
// timers. Without a bloc render() returns at once, and the page stays on the waiting subtitle and
// the stack's first view, the loading one.
SupportConversationPage::SupportConversationPage(Inputs inputs, QWidget *parent)
    : QWidget(parent), _in(std::move(inputs))
{
    setObjectName(u"supportConversationPage"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->setSpacing(10);
    page->addLayout(buildHeader());
    _subtitle = appWrappedText(u"در حال دریافت گفتگو…"_s, TypeRole::bodySmall);
    page->addWidget(_subtitle);

    _banner = supportOfflineBanner(
        u"نسخه ذخیره‌شده نمایش داده می‌شود؛ برای پاسخ جدید اینترنت لازم است."_s);
    _banner->setObjectName(u"supportConversationOffline"_s);
    _banner->setVisible(false);
    page->addWidget(_banner);

    // The route's ticket names the entrance at once (render does): the machine starts a turn later.
    _reveal = new AppFirstVisibleReveal(AppMotionContextKeys::feature(u"support"_s), buildMessageStack());
    page->addWidget(_reveal, 1);
    page->addWidget(buildComposer());
    page->addWidget(buildReadOnlyBar());

    if (_in.bloc)
        connect(_in.bloc.get(), &SupportConversationBloc::changed, this, &SupportConversationPage::render);
    followLifecycle();
    render();
}

QLayout *SupportConversationPage::buildHeader()
{
    const QPointer<SupportConversationPage> self(this);
    _title = appBoldText(u"گفتگوی پشتیبانی"_s, TypeRole::titleLarge);
    _title->setObjectName(u"supportConversationTitle"_s);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(supportHeaderGlyph(u"support_agent_rounded"_s), 0, Qt::AlignVCenter);
    header->addWidget(_title, 1);
    _actionsMenu = new QMenu(this);
    _closeAction = _actionsMenu->addAction(AppIcons::icon(u"lock_rounded"_s, palette().color(QPalette::Text), 20),
                                           u"بستن گفتگو"_s);
    // chooseAction() decides by this data and not by the label, so the text can be changed freely,
    // but the two strings must match the ones compared there.
    _closeAction->setData(u"close"_s);
    _reopenAction = _actionsMenu->addAction(AppIcons::icon(u"lock_open_rounded"_s, palette().color(QPalette::Text), 20),
                                            u"بازکردن دوباره"_s);
    _reopenAction->setData(u"reopen"_s);
    connect(_actionsMenu, &QMenu::triggered, this,
            [this](QAction *action) { chooseAction(action->data().toString()); });
    auto *actions = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های گفتگو"_s);
    actions->setObjectName(u"supportConversationActions"_s);
    actions->setOnTap([self] {
        // The member is read when the button is tapped, by which time it has been set below. The
        // menu opens at the button's lower left corner, in global coordinates.
        if (self && self->_actionsButton)
            self->_actionsMenu->popup(self->_actionsButton->mapToGlobal(QPoint(0, self->_actionsButton->height())));
    });
    _actionsButton = actions;
    header->addWidget(_actionsButton, 0, Qt::AlignVCenter);
    // The indicator sits beside the button and render() shows at most one of the two: neither
    // before the ticket's detail is there, the indicator while its state is changing.
    _actionsBusy = new AppDeferredBusyIndicator(AppDeferredBusyIndicator::Options{}, _in.timers);
    _actionsBusy->setObjectName(u"supportConversationActionsBusy"_s);
    header->addWidget(_actionsBusy, 0, Qt::AlignVCenter);
    return header;
}

// Builds the three views of the body and the scroll bar handlers that keep the position. The
// handlers hold a guarded pointer, as the scroll bar can still signal while the page is being torn
// down.
QWidget *SupportConversationPage::buildMessageStack()
{
    const QPointer<SupportConversationPage> self(this);
    _stack = new QStackedWidget;
    _loading = new LoadingState(u"در حال دریافت پیام‌ها…"_s);
    _errorHolder = new QWidget;
    // The layout belongs to the holder and is reached again through layout() when render() fills
    // it with an error.
    new QVBoxLayout(_errorHolder);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _scroll = scroll;
    // Long conversations build their bubbles as they scroll in.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [self] {
        if (self)
            self->handleScroll();
    });
    // Runs when the layout has given the content a new height. The order matters: first the
    // distance from the end is put back after older bubbles went in, then a waiting scroll is
    // done, then a running animation is aimed at the new end, and last a view that sticks to the
    // end is moved there.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [self] {
        if (!self)
            return;
        QScrollBar *bar = self->_scroll->verticalScrollBar();
        if (self->_anchorFromEnd) {
            // For example, a view at 200 of 1000 stored 800 as its distance; when the older
            // bubbles raise the maximum to 1600, it is set to 800 and shows the same messages as
            // before.
            bar->setValue(bar->maximum() - *self->_anchorFromEnd);
            self->_anchorFromEnd.reset();
        }
        // performScroll() delivers layout events itself and so can land here again. By then it has
        // cleared _scrollWanted, which stops a second run, and set _performingScroll, which keeps
        // the last branch from jumping to the end before the animation has taken its start value.
        if (self->_scrollWanted)
            self->performScroll();
        else if (self->scrollAnimating())
            self->_scrollAnimation->setEndValue(bar->maximum());
        else if (self->_stickToEnd && !self->_performingScroll)
            bar->setValue(bar->maximum());
        // Newly built bubbles may still leave the view near the top, so the next batch is
        // considered after each change of range.
        self->revealMoreIfNeeded();
    });
    _content = new QWidget;
    _content->setMaximumWidth(920);
    auto *contentColumn = new QVBoxLayout(_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    AppFeedbackHost::keepBottomClear(contentColumn, 0);
    contentColumn->setSpacing(10);
    _contentColumn = contentColumn;
    _messageColumn = new QVBoxLayout;
    _messageColumn->setSpacing(10);
    contentColumn->addLayout(_messageColumn);
    _more = new AppTextButton(u"نمایش ادامه گفتگو"_s, [self] {
        if (self && self->_in.bloc)
            self->_in.bloc->add(SupportConversationLoadMoreRequested{});
    });
    _more->setObjectName(u"supportConversationMore"_s);
    contentColumn->addWidget(_more, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, so a short conversation stays at the top instead of
    // being spread over the view.
    contentColumn->addStretch(1);
    // The content stays centred at its widest.
    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(0);
    centring->addWidget(_content, 1);
    centring->addStretch(0);
    scroll->setWidget(centred);
    _jump = new PrimaryButton(u"پیام جدید"_s, [self] {
        if (!self)
            return;
        // The button is hidden at once, without waiting for the scroll to reach the end.
        self->setNewMessages(false);
        self->scrollToBottom(true);
    });
    // The button is a child of the scroll area but in no layout, so it floats over the messages.
    // placeJumpButton() has to position it, and the event filter below repeats that when the area
    // is resized.
    _jump->setParent(scroll);
    _jump->setObjectName(u"supportNewMessageButton"_s);
    _jump->setIconName(u"keyboard_arrow_down_rounded"_s);
    _jump->setFullWidth(false);
    if (const AppThemeData *theme = AppTheme::current())
        _jump->setColors(theme->colorScheme.secondaryContainer, theme->colorScheme.onSecondaryContainer);
    _jump->setVisible(false);
    scroll->installEventFilter(this);
    // The order is part of the contract with render(), which selects the scroll area by its index,
    // 2.
    _stack->addWidget(_loading);
    _stack->addWidget(_errorHolder);
    _stack->addWidget(scroll);
    return _stack;
}

QWidget *SupportConversationPage::buildComposer()
{
    const QPointer<SupportConversationPage> self(this);
    _composerBar = new QWidget;
    _composerBar->setObjectName(u"supportMessageComposer"_s);
    auto *composerColumn = new QVBoxLayout(_composerBar);
    composerColumn->setContentsMargins(0, 0, 0, 0);
    auto *composerRow = new QHBoxLayout;
    _composer = new AppTextField;
    _composer->setObjectName(u"support-message-composer"_s);
    _composer->setHint(u"پیام خود را بنویسید…"_s);
    _composer->setMaxLines(5);
    _composer->setMaxLength(8000);
    // This is also reached when the text is set from code, which is why restoreDraft() raises
    // _restoring around its setText().
    _composer->setOnChanged([self](const QString &) {
        if (self)
            self->scheduleDraftSave();
    });
    composerRow->addWidget(_composer, 1);
    _send = new PrimaryButton(u"ارسال"_s, [self] {
        if (self)
            self->sendMessage();
    });
    _send->setObjectName(u"support-send-button"_s);
    _send->setIconName(u"send_rounded"_s);
    _send->setToolTip(u"ارسال"_s);
    _send->setAccessibleName(u"ارسال پیام"_s);
    composerRow->addWidget(_send, 0, Qt::AlignBottom);
    composerColumn->addLayout(composerRow);
    // The retry event carries no text: the message to send again is the one the bloc still holds,
    // not what the field contains by now.
    _retry = new AppTextButton(u"تلاش دوباره"_s, [self] {
        if (self && self->_in.bloc)
            self->_in.bloc->add(SupportConversationRetryRequested{});
    });
    _retry->setObjectName(u"support-retry-button"_s);
    _retry->setIconName(u"refresh_rounded"_s);
    composerColumn->addWidget(_retry, 0, Qt::AlignLeading);
    // The pill rises over the composer, and the messages' end over the pill.
    AppSystemInsets::keepClear(_composerBar);
    return _composerBar;
}

QWidget *SupportConversationPage::buildReadOnlyBar()
{
    const QPointer<SupportConversationPage> self(this);
    // This bar and the composer are both built up front, and render() shows one or the other
    // depending on whether the ticket is closed.
    _readOnly = new QWidget;
    _readOnly->setObjectName(u"supportReadOnlyComposer"_s);
    auto *readOnlyRow = new QHBoxLayout(_readOnly);
    readOnlyRow->setContentsMargins(12, 8, 12, 8);
    readOnlyRow->addWidget(new AppIconView(u"lock_rounded"_s, 18));
    readOnlyRow->addWidget(appWrappedText(u"این گفتگو بسته شده و فقط قابل مشاهده است."_s, TypeRole::bodySmall), 1);
    _reopen = new AppTextButton(u"بازکردن دوباره"_s, [self] {
        if (self && self->_in.bloc)
            self->_in.bloc->add(SupportConversationReopenRequested{});
    });
    _reopen->setObjectName(u"supportReopenButton"_s);
    readOnlyRow->addWidget(_reopen);
    _readOnly->setVisible(false);
    AppSystemInsets::keepClear(_readOnly);
    return _readOnly;
}

// Polling pauses while the window is away from the foreground.
void SupportConversationPage::followLifecycle()
{
    if (!_in.lifecycle)
        return;
    const QPointer<SupportConversationPage> self(this);
    // An unknown state counts as foreground. The flag is set before the page is first shown, so
    // showEvent() does not start polling for a window that is already in the background.
    _background = _in.lifecycle->currentState() && isBackgroundState(*_in.lifecycle->currentState());
    _lifecycle = _in.lifecycle->observe([self](AppLifecycleState state) {
        if (!self || !self->_in.bloc || self->_in.bloc->isClosed())
            return;
        const bool background = isBackgroundState(state);
        // Events are sent on a change between foreground and background, so two background states
        // in a row stop polling once. If the page is hidden when the window returns, nothing is
        // sent, but the flag is still updated and showEvent() starts polling later.
        if (background && !self->_background) {
            self->_in.bloc->add(SupportConversationPollingStopped{});
        } else if (!background && self->_background && self->isVisible()) {
            // Back in the foreground: catch up at once, then poll again.
            self->_in.bloc->add(SupportConversationPollRequested{});
            self->_in.bloc->add(SupportConversationPollingStarted{});
        }
        self->_background = background;
    });
}

SupportConversationPage::~SupportConversationPage()
{
    // A closed bloc gets no more events, here as in the show, hide and lifecycle handlers.
    if (_in.bloc && !_in.bloc->isClosed())
        _in.bloc->add(SupportConversationPollingStopped{});
    // The last keystrokes are kept: a save still waiting is written now.
    if (_draftTimer) {
        // A timer that is still set means a save is due. The composer can still be read here,
        // since child widgets are deleted by the base destructor, after this body.
        _draftTimer.reset();
        persistDraft();
    }
}

// Names the view render() shows. Content wins over status: once there is some, a failed or running
// refresh leaves the messages on screen, and the error goes to a snack bar instead. Without
// content, failure gives the error view and a status other than ready the loading view.
QString SupportConversationPage::bodyKey() const
{
    if (!_in.bloc)
        return u"loading"_s;
    const SupportConversationState &s = _in.bloc->state();
    if (!s.hasContent() && s.status == SupportConversationStatus::failure)
        return u"error"_s;
    if (!s.hasContent() && s.status != SupportConversationStatus::ready)
        return u"loading"_s;
    return u"content"_s;
}

void SupportConversationPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A scroll to the end asked while hidden runs once the list has its size.
    if (_scrollWanted) {
        // The call is queued because the layout has not settled during the show event itself. The
        // pointer covers the page being deleted before the call runs.
        const QPointer<SupportConversationPage> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->performScroll();
            },
            Qt::QueuedConnection);
    }
    // Polling follows visibility as well as the window: a page shown while the window is in the
    // background waits for the lifecycle handler to start it.
    if (_in.bloc && !_in.bloc->isClosed() && !_background)
        _in.bloc->add(SupportConversationPollingStarted{});
}

void SupportConversationPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (_in.bloc && !_in.bloc->isClosed())
        _in.bloc->add(SupportConversationPollingStopped{});
}

// A free coroutine that takes its guarded pointer by value, so the copy lives in the coroutine's
// frame and not in the caller's, which has returned long before the user answers.
QCoro::Task<void> confirmSupportTicketClose(QPointer<SupportConversationPage> page)
{
    const bool confirmed = co_await ConfirmationDialog::show(
        page, u"گفتگو بسته شود؟"_s,
        u"پس از بستن، این گفتگو فقط قابل مشاهده است. در صورت نیاز می‌توانید دوباره آن را باز کنید."_s,
        u"بستن گفتگو"_s, u"انصراف"_s, true, ConfirmationTone::neutral, u"lock_rounded"_s);
    // The page may have been deleted or the bloc closed while the dialog was open, so both are
    // checked again after the wait.
    if (!confirmed || !page || !page->_in.bloc || page->_in.bloc->isClosed())
        co_return;
    page->_in.bloc->add(SupportConversationCloseRequested{});
}

void SupportConversationPage::chooseAction(const QString &value)
{
    // The state can change while the menu is open, so the conditions that show the button are
    // tested again here: the detail is there and no change of the ticket's state is under way.
    if (!_in.bloc || _in.bloc->isClosed() || !_in.bloc->state().detail || _in.bloc->state().changingTicketState)
        return;
    // Closing asks for confirmation first, while reopening is sent straight away.
    if (value == u"close"_s)
        spawnReported(confirmSupportTicketClose(QPointer<SupportConversationPage>(this)));
    else if (value == u"reopen"_s)
        _in.bloc->add(SupportConversationReopenRequested{});
}

// Sends the trimmed text and leaves the field as it is. render() empties it when the bloc's
// sendRevision changes, so text is not lost just because sending was tried.
void SupportConversationPage::sendMessage()
{
    if (!_in.bloc)
        return;
    const QString text = _composer->text().trimmed();
    if (text.isEmpty()) {
        AppFeedbackMessenger::of(this).showSnackBar({.text = u"پیام خالی ارسال نمی‌شود."_s});
        if (QWidget *editor = _composer->editor())
            editor->setFocus();
        return;
    }
    _in.bloc->add(SupportConversationMessageSent{text});
}

// Brings the widgets in line with the bloc's state, in full on each change, so it may be called at
// any time. The costly parts, the summary and the bubbles, compare with what they last showed and
// return early.
void SupportConversationPage::render()
{
    if (!_in.bloc)
        return;
    const SupportConversationState &s = _in.bloc->state();
    // A draft is stored under the ticket's id, so it cannot be looked up before the state has one.
    // That may take several renders; the flag then makes it a one-time step.
    if (!_draftRestored && s.ticketId)
        restoreDraft();
    _title->setText(s.detail ? s.detail->ticket.subject : u"گفتگوی پشتیبانی"_s);
    _subtitle->setText(s.detail ? supportCategoryLabel(s.detail->ticket.category) : u"در حال دریافت گفتگو…"_s);
    _banner->setVisible(s.offline);
    // The ticket's entrance replaces the feature's only before either has played.
    if (!_reveal->isResolved())
        _reveal->setContextKey(revealKey(s.ticketId ? s.ticketId : std::optional(_in.ticketId)));

    const QString key = bodyKey();
    if (key == u"loading"_s) {
        _stack->setCurrentWidget(_loading);
    } else if (key == u"error"_s) {
        // The error view takes its texts when it is built, so it is replaced on each render
        // instead of being updated.
        clearLayout(_errorHolder->layout());
        const QPointer<SupportConversationPage> self(this);
        auto *error = new ErrorState(s.error ? s.error->title : u"گفتگو بارگذاری نشد"_s,
                                     s.error ? s.error->message : u"کمی بعد دوباره تلاش کنید."_s,
                                     s.error ? s.error->actionLabel : u"تلاش دوباره"_s, [self] {
                                         if (self && self->_in.bloc)
                                             self->_in.bloc->add(SupportConversationRefreshRequested{});
                                     });
        error->setObjectName(u"supportConversationError"_s);
        _errorHolder->layout()->addWidget(error);
        _stack->setCurrentWidget(_errorHolder);
    } else {
        renderSummary();
        renderMessages();
        _stack->setCurrentIndex(2);
    }
    _more->setVisible(s.hasMore);
    // While a batch is loading the button stays visible but disabled, which stops a second tap
    // from asking again.
    _more->setEnabled(!s.loadingMore);
    _more->setLabel(s.loadingMore ? u"در حال بارگذاری…"_s : u"نمایش ادامه گفتگو"_s);
    _more->setIconName(s.loadingMore ? std::nullopt : std::optional<QString>(u"expand_more_rounded"_s));

    // An open ticket offers closing only, a resolved one both actions, and a closed one reopening
    // only. With no detail yet neither flag is set, so the composer is shown, but the actions
    // button is not.
    const bool closed = s.detail && s.detail->ticket.status == SupportTicketStatus::closed;
    const bool resolved = s.detail && s.detail->ticket.status == SupportTicketStatus::resolved;
    _closeAction->setVisible(!closed);
    _reopenAction->setVisible(closed || resolved);
    _actionsButton->setVisible(s.detail && !s.changingTicketState);
    _actionsBusy->setVisible(s.detail && s.changingTicketState);
    _composerBar->setVisible(!closed);
    _readOnly->setVisible(closed);
    _reopen->setEnabled(!s.changingTicketState);
    _reopen->setLabel(s.changingTicketState ? u"در حال بازکردن…"_s : u"بازکردن دوباره"_s);
    _composer->setEnabled(!s.sending);
    _send->setLoading(s.sending);
    _send->setAccessibleName(s.sending ? u"در حال ارسال پیام"_s : u"ارسال پیام"_s);
    _composer->setErrorText(s.sendError ? std::optional<QString>(s.sendError->message) : std::nullopt);
    _retry->setVisible(s.sendError && s.canRetry());
    _retry->setEnabled(!s.sending);

    // The field is cleared on a change of this counter and not whenever sending is false, so later
    // renders with the same number leave alone what the user has typed since.
    if (s.sendRevision != _lastRevision) {
        _lastRevision = s.sendRevision;
        _draftTimer.reset();
        _composer->setText(QString());
        if (QWidget *editor = _composer->editor())
            editor->setFocus();
    }
    followNewMessages();
    // An error without content is already shown by the error view, so the snack bar takes it only
    // when there are messages to look at. If both are set, the message is shown and not the error.
    // The event that follows clears them; otherwise the next render would show the same text
    // again.
    if (s.message || (s.error && s.hasContent())) {
        AppFeedbackMessenger::of(this).showSnackBar({.text = s.message ? *s.message : s.error->message});
        _in.bloc->add(SupportConversationFeedbackCleared{});
    }
}

void SupportConversationPage::renderMessages()
{
    const SupportConversationState &s = _in.bloc->state();
    // sending is compared as well, because the pending bubble's delivery text is fixed when it is
    // built and has to be rebuilt when sending starts or ends.
    const bool sameList =
        s.messages == _shownMessages && s.pendingMessage == _shownPending && s.sending == _shownSending;
    if (sameList && (!_bubbles.isEmpty() || s.messages.isEmpty()))
        return;
    _shownMessages = s.messages;
    _shownPending = s.pendingMessage;
    _shownSending = s.sending;
    clearLayout(_messageColumn);
    _bubbles.clear();
    if (s.messages.isEmpty() && !s.pendingMessage) {
        auto *none = appWrappedText(u"هنوز پیامی در این گفتگو نیست."_s, TypeRole::bodyMedium);
        none->setAlignment(Qt::AlignCenter);
        _messageColumn->addWidget(none);
    }
    // The newest messages first; older ones as the view nears the top.
    _firstBuilt = std::max<qsizetype>(0, s.messages.size() - _bubbleLimit);
    for (qsizetype i = _firstBuilt; i < s.messages.size(); ++i) {
        auto *bubble = new SupportMessageBubble(s.messages[i], SupportMessageDeliveryState::sent);
        _messageColumn->addWidget(bubble);
        _bubbles.append(bubble);
    }
    // The pending message comes last and is not part of the list, so _firstBuilt does not count
    // it.
    if (s.pendingMessage) {
        auto *bubble = new SupportMessageBubble(*s.pendingMessage, s.pendingDelivery());
        _messageColumn->addWidget(bubble);
        _bubbles.append(bubble);
    }
}

// Adds bubbles for the messages from the given index up to the first one built. It indexes the
// bloc's present list, so the caller must first make sure that this is still the list on screen.
void SupportConversationPage::prependBubbles(qsizetype from)
{
    const QList<SupportMessage> &messages = _in.bloc->state().messages;
    from = std::max<qsizetype>(0, from);
    // Going backwards and inserting at the top keeps the order: from 70 down to 40, message 69
    // goes in first and message 40 ends up on top.
    for (qsizetype i = _firstBuilt - 1; i >= from; --i) {
        auto *bubble = new SupportMessageBubble(messages[i], SupportMessageDeliveryState::sent);
        _messageColumn->insertWidget(0, bubble);
        _bubbles.prepend(bubble);
    }
    _firstBuilt = std::min(_firstBuilt, from);
}

// Builds one more batch of older bubbles when the view is near the top. The batch changes the
// scroll range, which calls this again, so batches follow one another until the view is more than
// its own height from the top or all messages are built. _revealQueued allows one queued step at a
// time.
void SupportConversationPage::revealMoreIfNeeded()
{
    // Not while the view is on its way to the end.
    if (!_in.bloc || !_scroll || _revealQueued || _firstBuilt <= 0 || _scrollWanted || _performingScroll
        || _anchorFromEnd || scrollAnimating())
        return;
    const QScrollBar *bar = _scroll->verticalScrollBar();
    // Near the top means within one view's height: at a height of 600, a value of 600 or less.
    if (bar->value() > _scroll->viewport()->height())
        return;
    // After the layout that called here has settled.
    _revealQueued = true;
    const QPointer<SupportConversationPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->_in.bloc)
                return;
            self->_revealQueued = false;
            // If the list has changed since the call was queued, _firstBuilt no longer fits its
            // indexes, so the step is dropped.
            if (self->_firstBuilt <= 0 || self->_in.bloc->state().messages != self->_shownMessages)
                return;
            // Still near the top once the layout has settled.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QScrollBar *bar = self->_scroll->verticalScrollBar();
            if (bar->value() > self->_scroll->viewport()->height() || self->scrollAnimating())
                return;
            // The view keeps its distance from the end while the older bubbles go in above.
            self->_anchorFromEnd = bar->maximum() - bar->value();
            // The limit rises with the batch, so that the next full rebuild does not drop these
            // bubbles again. The start index may fall below 0, and prependBubbles() raises it to
            // 0.
            self->_bubbleLimit += bubbleStep;
            self->prependBubbles(self->_firstBuilt - bubbleStep);
        },
        Qt::QueuedConnection);
}

void SupportConversationPage::renderSummary()
{
    const SupportConversationState &s = _in.bloc->state();
    // The card is rebuilt only when one of these three values changes. The subject is left out
    // because render() puts it in the page's title and not in the card.
    const QString shown = s.detail ? s.detail->ticket.ticketId + u'|' + enumName(s.detail->ticket.category) + u'|'
                                         + enumName(s.detail->ticket.status)
                                   : QString();
    if (shown == _summaryShown)
        return;
    _summaryShown = shown;
    // Deleting the widget also takes it out of the layout. The pointer is cleared at once because
    // the next line may return without building a new card.
    delete _summary;
    _summary = nullptr;
    if (!s.detail)
        return;
    const SupportTicket &ticket = s.detail->ticket;
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(appBoldText(supportCategoryLabel(ticket.category), TypeRole::titleSmall));
    // The id reads left to right after its Persian label.
    auto *id = new AppText(u"شناسه گفتگو: "_s + u"\u2066"_s + ticket.ticketId + u"\u2069"_s, TypeRole::bodySmall);
    id->setObjectName(u"supportTicketSummaryId"_s);
    id->setMaxLines(1);
    id->setMuted(true);
    texts->addWidget(id);
    row->addLayout(texts, 1);
    row->addWidget(new SupportStatusChip(ticket.status, false), 0, Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    card->setObjectName(u"supportTicketSummary"_s);
    _summary = card;
    _contentColumn->insertWidget(0, card);
}

// Moves to new messages or announces them. _lastCount holds the highest count so far, so a list
// that is the same or shorter does nothing, and the pending message is not counted.
void SupportConversationPage::followNewMessages()
{
    const qsizetype count = _in.bloc->state().messages.size();
    if (count <= _lastCount)
        return;
    // The first messages always go to the end. Later ones do so only if the user was already near
    // it; a user reading further up keeps the position and gets the button instead.
    const bool near = _lastCount == 0 || isNearBottom();
    _lastCount = count;
    if (near)
        scrollToBottom(count > 1);
    else
        setNewMessages(true);
}

bool SupportConversationPage::isNearBottom() const
{
    // A hidden list counts as being at the end, so messages that arrive meanwhile ask for a
    // scroll, which showEvent() then carries out.
    if (!_scroll || !_scroll->isVisible())
        return true;
    const QScrollBar *bar = _scroll->verticalScrollBar();
    return bar->maximum() - bar->value() < nearBottomDistance;
}

// Asks for a scroll to the end, to be done later. _scrollWanted is empty when none is asked for,
// false for a jump and true for an animated one. Requests made before it runs are merged into one,
// and a single animated one makes the result animated.
void SupportConversationPage::scrollToBottom(bool animated)
{
    const bool queued = _scrollWanted.has_value();
    _scrollWanted = _scrollWanted.value_or(false) || animated;
    if (queued)
        return;
    // After the layout of what was just added.
    const QPointer<SupportConversationPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->performScroll();
        },
        Qt::QueuedConnection);
}

void SupportConversationPage::performScroll()
{
    // A queued call, showEvent() and the rangeChanged handler can all get here for the same
    // request; the first takes it and the others find it empty. While the list is hidden the
    // request is kept.
    if (!_scrollWanted || !_scroll->isVisible())
        return;
    const bool animated = *_scrollWanted;
    _scrollWanted.reset();
    // The end is kept while the layout still grows, until the user scrolls away.
    _stickToEnd = true;
    _performingScroll = true;
    // Pending layout requests are delivered now, so that the maximum read below already includes
    // the bubbles just added.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    _performingScroll = false;
    QScrollBar *bar = _scroll->verticalScrollBar();
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(260));
    // A duration of zero from the motion policy means no animation, so the view jumps.
    if (!animated || duration.count() <= 0) {
        bar->setValue(bar->maximum());
        return;
    }
    if (!_scrollAnimation) {
        _scrollAnimation = new QPropertyAnimation(bar, "value", this);
        _scrollAnimation->setEasingCurve(AppMotionCurves::standard());
    }
    // One animation is reused, so it is stopped before its values are replaced and starts from
    // where the bar is now.
    _scrollAnimation->stop();
    _scrollAnimation->setDuration(int(duration.count()));
    _scrollAnimation->setStartValue(bar->value());
    _scrollAnimation->setEndValue(bar->maximum());
    _scrollAnimation->start();
}

bool SupportConversationPage::scrollAnimating() const
{
    return _scrollAnimation && _scrollAnimation->state() == QAbstractAnimation::Running;
}

void SupportConversationPage::handleScroll()
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    bool animating = scrollAnimating();
    // The animation drives the bar itself and so calls this handler too. A bar value that differs
    // from the animation's current one came from elsewhere: with the animation at 300 and the bar
    // at 250, it is stopped.
    if (animating && bar->value() != _scrollAnimation->currentValue().toInt()) {
        // The user took the view over.
        _scrollAnimation->stop();
        animating = false;
    }
    // Leaving the end stops the view from following new growth. During the animation the bar is
    // below the maximum as a matter of course, so that does not count.
    if (_stickToEnd && !animating && bar->value() < bar->maximum())
        _stickToEnd = false;
    if (_newMessages && isNearBottom())
        setNewMessages(false);
    revealMoreIfNeeded();
}

// The button is placed only when it is shown, as the event filter ignores resizes while it is
// hidden, and raised so that it lies over the viewport.
void SupportConversationPage::setNewMessages(bool on)
{
    _newMessages = on;
    _jump->setVisible(on);
    if (on) {
        placeJumpButton();
        _jump->raise();
    }
}

void SupportConversationPage::placeJumpButton()
{
    const QSize size = _jump->sizeHint();
    // Centred, 16 above the lower edge: in a 400 by 600 area a 120 by 40 button goes to 140, 544.
    _jump->setGeometry((_scroll->width() - size.width()) / 2, _scroll->height() - size.height() - 16, size.width(),
                       size.height());
}

bool SupportConversationPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _scroll && event->type() == QEvent::Resize && _jump->isVisible())
        placeJumpButton();
    // The resize is only observed, so the event still goes on to the scroll area.
    return QWidget::eventFilter(watched, event);
}

void SupportConversationPage::restoreDraft()
{
    // Set before anything can fail, so a draft that cannot be read is not tried again on each
    // render.
    _draftRestored = true;
    if (!_in.local || !_in.bloc->state().ticketId)
        return;
    std::optional<QString> draft;
    try {
        draft = _in.local->readMessageDraft(*_in.bloc->state().ticketId);
    } catch (...) {
        return;
    }
    // Text typed before the draft could be read wins over the stored one.
    if (!draft || !_composer->text().isEmpty())
        return;
    _restoring = true;
    _composer->setText(*draft);
    _restoring = false;
}

// Each change replaces the waiting timer, so the save comes after a pause in typing and not once
// per keystroke.
void SupportConversationPage::scheduleDraftSave()
{
    if (_restoring || !_in.local || !_in.timers || !_in.bloc || !_in.bloc->state().ticketId)
        return;
    const QPointer<SupportConversationPage> self(this);
    _draftTimer = _in.timers->startOneShot(std::chrono::milliseconds(draftDelayMs), [self] {
        if (!self)
            return;
        // The timer is cleared when it fires, so the destructor does not take the finished save
        // for one still due.
        self->_draftTimer.reset();
        self->persistDraft();
    });
}

void SupportConversationPage::persistDraft()
{
    if (!_in.local || !_in.bloc || !_in.bloc->state().ticketId)
        return;
    const QString ticketId = *_in.bloc->state().ticketId;
    const QString text = _composer->text();
    // Blank text removes the stored draft instead of saving it. The trimming is just for this
    // test: a draft is stored as typed, with its outer spaces.
    if (text.trimmed().isEmpty())
        spawnBestEffort(_in.local->deleteMessageDraft(ticketId));
    else
        spawnBestEffort(_in.local->saveMessageDraft(ticketId, text));
}

} // namespace vevuvi
