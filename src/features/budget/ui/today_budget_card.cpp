/*
 * Builds the three glass cards Today can show for the budget: the filled card, a loading card and
 * a card that invites opening the budget. For the filled card, contentFor reduces the overview
 * data to a Content value, the constructor lays the widgets out from it once, and applyColors
 * colours them then and again after a palette change. Content has no setter, so new figures need a
 * new card. A tap on the card opens the budget, while a message about a payment catches its own
 * taps through the event filter and tapMessage.
 */
#include "features/budget/ui/today_budget_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A fixed 36 by 36 square with rounded corners, painted in fill behind the icon it holds. Writing
// fill does not repaint the widget, so whoever changes it must call update() as well.
class RoundBadge : public QWidget {
public:
    explicit RoundBadge(QWidget *parent) : QWidget(parent) { setFixedSize(36, 36); }
    QColor fill;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 12, 12);
    }
};

// Shared by the three cards so that their variant and padding stay equal. Only the minimum height
// differs: 108 for the filled and the setup card, 104 for the loading card.
AppCard *glassCard(QWidget *content, int minimumHeight, QWidget *parent)
{
    auto *card = new AppCard(content, parent);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setMinimumHeight(minimumHeight);
    return card;
}

// Starts from the style in effect and changes the weight alone, so the rest of the text role's
// style is kept.
void makeBold(AppText *text)
{
    AppTextStyle style = text->effectiveStyle();
    style.weight = 700;
    text->setTextStyle(style);
}

} // namespace

// The time is passed in rather than read here, so today's expense and the message are worked out
// for the same moment.
TodayBudgetCard::Content TodayBudgetCard::contentFor(const BudgetSummary &summary,
                                                     const QList<BudgetTransaction> &monthTransactions,
                                                     const QList<BudgetCommitment> &commitments, const DateTime &now)
{
    return {.todayExpense = todayBudgetExpense(monthTransactions, now),
            .currencyCode = summary.currencyCode,
            .budgetAmount = summary.budgetAmount,
            .spentAmount = summary.spentAmount,
            .message = todayBudgetMessage(summary, commitments, now)};
}

TodayBudgetCard::TodayBudgetCard(Content content, std::function<void()> onOpenBudget,
                                 std::function<void()> onOpenCommitments, QWidget *parent)
    : QWidget(parent),
      _content(std::move(content)),
      _onOpenBudget(std::move(onOpenBudget)),
      _onOpenCommitments(std::move(onOpenCommitments))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *badge = new RoundBadge(body);
    // Kept as a plain QWidget because RoundBadge is local to this source file. applyColors casts
    // it back, so nothing but a RoundBadge may be stored here.
    _badge = badge;
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    auto *wallet = new AppIconView(u"account_balance_wallet_rounded"_s, 19, badge);
    wallet->setObjectName(u"budgetWalletIcon"_s);
    badgeLayout->addWidget(wallet, 0, Qt::AlignCenter);
    head->addWidget(badge);
    auto *title = new AppText(u"بودجه"_s, TypeRole::titleMedium, body);
    makeBold(title);
    head->addWidget(title, 1, Qt::AlignVCenter);
    auto *chevron =
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18, body);
    chevron->setColor(mutedColor(this));
    head->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addLayout(head);

    column->addSpacing(10);
    _expense = new AppText(
        u"خرج امروز "_s
            + BudgetFormatters::isolated(BudgetFormatters::compactMoney(_content.todayExpense, _content.currencyCode)),
        TypeRole::titleSmall, body);
    makeBold(_expense);
    _expense->setMaxLines(1);
    // With the Ignored policy the text's own width does not count in the layout, so a long amount
    // cannot force the card wider. The message line below does the same.
    _expense->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(_expense);

    // The check also guards the division below against a budget of zero. Without a bar the spacing
    // is 6 in total instead of 6 above and 5 below.
    if (_content.budgetAmount > 0) {
        column->addSpacing(6);
        // Both amounts become doubles before the division, since whole-number division would turn
        // 750 of 1000 into 0 instead of 0.75. The clamp keeps the bar within its range: 1200 of
        // 1000 gives 1.2 and is shown as 1.0, and a negative amount is shown as 0.
        _progress = new BudgetAnimatedProgress(
            std::clamp(double(_content.spentAmount) / double(_content.budgetAmount), 0.0, 1.0), 6, body);
        column->addWidget(_progress);
        column->addSpacing(5);
    } else {
        column->addSpacing(6);
    }

    _message = new AppText(_content.message.title, TypeRole::labelMedium, body);
    makeBold(_message);
    _message->setMaxLines(1);
    _message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The pointing hand and the filter are set only when the line has a target of its own. In the
    // other cases no filter intercepts its mouse events.
    if (_content.message.aboutPayment && _onOpenCommitments) {
        _message->setCursor(Qt::PointingHandCursor);
        _message->installEventFilter(this);
    }
    column->addWidget(_message);
    column->addStretch();

    _card = glassCard(body, 108, this);
    // The callback may be empty, and calling an empty std::function throws, hence the check inside
    // the handler.
    _card->setOnTap([this] {
        if (_onOpenBudget)
            _onOpenBudget();
    });
    _card->setSemanticsLabel(u"بودجه"_s);
    outer->addWidget(_card);
    // Must come after the widgets are built, because applyColors dereferences the card, the badge
    // and both texts.
    applyColors();
}

// Falls back to opening the budget when the message is not about a payment or no commitments
// callback was given. With neither callback it does nothing.
void TodayBudgetCard::tapMessage()
{
    if (_content.message.aboutPayment && _onOpenCommitments)
        _onOpenCommitments();
    else if (_onOpenBudget)
        _onOpenBudget();
}

// Turns a left-button release on the message line into tapMessage and consumes it. Releases of
// other buttons and events of other objects go on to QWidget.
bool TodayBudgetCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _message && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            tapMessage();
            return true;
        }
    }
    // The press is consumed too. If it went on, the card could take it as the start of its own
    // tap.
    if (watched == _message && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

// Reads the theme afresh on each call, so it can be repeated at any time once the constructor has
// built the widgets.
void TodayBudgetCard::applyColors()
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &scheme = theme.colorScheme;
    const DideroZeduPalette palette = theme.dideroZeduPalette();
    const bool dark = theme.brightness() == Brightness::dark;
    // An emphasised message tints the whole card with the warning colour instead of the primary
    // one. The tint is weaker in the dark theme, 0.08 against 0.14.
    const QColor accent = _content.message.emphasised ? palette.warning : palette.primary;
    _card->setBackgroundColor(withOpacity(lerpColor(scheme.surface, accent, dark ? 0.08 : 0.14), 0.88));
    static_cast<RoundBadge *>(_badge)->fill = withOpacity(primaryContainerColor(this), 0.58);
    _badge->update();
    if (auto *wallet = _badge->findChild<AppIconView *>())
        wallet->setColor(scheme.primary);
    _expense->setColor(std::nullopt);
    // The line takes the tertiary colour when emphasised, or the secondary one if the scheme has
    // no valid tertiary, and the muted colour otherwise.
    if (_content.message.emphasised)
        _message->setColor(scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
    else
        _message->setColor(mutedColor(this));
}

// The colours are stored in the child widgets, so they have to be set again when the palette
// changes.
void TodayBudgetCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

// No tap action is set. The parent may be left null, as TodayBudgetSection does; its layout then
// adopts the card.
QWidget *createTodayBudgetLoadingCard(QWidget *parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new AppProgressRing(22, 2.2, body), 0, Qt::AlignVCenter);
    auto *text = new AppText(u"در حال آماده‌سازی بودجه…"_s, TypeRole::bodyMedium, body);
    text->setWordWrap(true);
    text->setMaxLines(2);
    row->addWidget(text, 1, Qt::AlignVCenter);
    auto *card = glassCard(body, 104, parent);
    card->setObjectName(u"todayBudgetLoading"_s);
    return card;
}

QWidget *createTodayBudgetSetupCard(std::function<void()> onOpenBudget, QWidget *parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *icon = new AppIconView(u"account_balance_wallet_outlined"_s, 24, body);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *text = new AppText(u"بودجه را باز کن تا خلاصه امروز نمایش داده شود."_s, TypeRole::bodyMedium, body);
    text->setWordWrap(true);
    text->setMaxLines(3);
    row->addWidget(text, 1, Qt::AlignVCenter);
    auto *chevron =
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18, body);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    auto *card = glassCard(body, 108, parent);
    card->setObjectName(u"todayBudgetSetup"_s);
    // The callback is moved into the handler, so it lives as long as the handler does. When it is
    // empty, a tap does nothing.
    card->setOnTap([onOpenBudget = std::move(onOpenBudget)] {
        if (onOpenBudget)
            onOpenBudget();
    });
    icon->setColor(schemeOf(card).primary);
    chevron->setColor(mutedColor(card));
    return card;
}

} // namespace vevuvi
