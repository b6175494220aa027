// The budget page's content: the hero, pulse, today, the planning and insights hubs, coming payments,
// categories and recent transactions, laid out in one or two columns.
#include "features/budget/ui/pages/budget_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_pages;
using namespace budget_ui;

namespace {

// Long form of an amount, for the two places where one figure stands in a line of its own: the
// hero's budget and today's spending. Hub lines, metrics, payments and category cards use
// compact() instead.
QString money(qint64 amount, const QString &currency)
{
    return BudgetFormatters::isolated(BudgetFormatters::money(amount, currency));
}

QString compact(qint64 amount, const QString &currency = u"IRT"_s)
{
    return BudgetFormatters::isolated(BudgetFormatters::compactMoney(amount, currency));
}

// Comes back without a parent; the layout it is added to hands it to that layout's widget, so a
// divider goes away with its card on a rebuild.
QWidget *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"color: rgba(127,127,127,60);"_s);
    return line;
}

// A fully rounded pill on the primary container at 58% around one text.
class TintedPill final : public QWidget {
public:
    // The Maximum horizontal policy keeps the pill as narrow as its text plus 10 px on either
    // side; a layout with room to spare does not stretch it. The layout also makes the pill the
    // owner of the text.
    explicit TintedPill(QWidget *text)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 5, 10, 5);
        row->addWidget(text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(primaryContainerColor(this), 0.58));
        // The half-pixel inset keeps the antialiased edge inside the widget, and half the box
        // height as radius makes the ends full semicircles: a pill 28 px high draws a 27 px box
        // with a radius of 13.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// The month's ring: the spent share around the used percentage. The share on screen comes
// from the page's glide, so a rebuilt ring moves on from the previous one.
class BudgetRing final : public QWidget {
public:
    // The two texts are fixed for the ring's lifetime and sit between equal stretches, which
    // centres them vertically. The arc alone moves, read from share at paint time, so a new
    // percentage needs a new ring, which a rebuild of the content supplies.
    BudgetRing(const BudgetAnimatedValues *share, QString centre, QString caption) : _share(share)
    {
        setObjectName(u"budgetRing"_s);
        setFixedSize(112, 112);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(0);
        column->addStretch(1);
        auto *value = boldText(centre, TypeRole::titleMedium, this);
        value->setObjectName(u"budgetRingValue"_s);
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        auto *label = mutedText(caption, TypeRole::labelSmall, this);
        label->setObjectName(u"budgetRingCaption"_s);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        column->addStretch(1);
        // The ring is the context object, so the connection ends when the ring is deleted. That
        // matters because the share belongs to the page and goes on emitting after a rebuild has
        // replaced this ring. qOverload picks the update() without arguments out of its overloads.
        connect(share, &BudgetAnimatedValues::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        // The inset of 5 is half the pen width of 10: the stroke is centred on the ellipse's
        // outline, so its outer edge just reaches the border of the 112 px square instead of being
        // cut off.
        const QRectF area = QRectF(rect()).adjusted(5, 5, -5, -5);
        QPen track(scheme.surfaceContainerHighest.value_or(scheme.outlineVariant), 10);
        track.setCapStyle(Qt::RoundCap);
        painter.setPen(track);
        painter.drawEllipse(area);
        const QList<double> shown = _share->shown();
        // An empty list counts as nothing spent. The clamp keeps the arc within one full turn,
        // whatever value the glide passes through.
        const double share = shown.isEmpty() ? 0.0 : std::clamp(shown.front(), 0.0, 1.0);
        if (share > 0) {
            QPen arc(scheme.primary, 10);
            arc.setCapStyle(Qt::RoundCap);
            painter.setPen(arc);
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // Starting at 90 * 16 puts the beginning at the top and the negative span runs
            // clockwise: a share of 0.25 gives -1440, a quarter turn to the right.
            painter.drawArc(area, 90 * 16, -int(std::round(share * 360 * 16)));
        }
    }

private:
    // Borrowed from the page, not owned; it has to outlive the ring, since both the constructor
    // and the paint event use it without a null check.
    const BudgetAnimatedValues *_share;
};

// One action of the planning and insight hubs: a badge, a bold title and a muted line.
QWidget *planningAction(const QString &objectName, const QString &icon, const QString &title, const QString &subtitle,
                        std::function<void()> onTap, const QWidget *context)
{
    // The body has no parent yet, which is why the colours below are read from context, the page,
    // and not from the new widgets.
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const AppColorScheme &scheme = schemeOf(context);
    // The container colours are optional in the scheme. A scheme without a primary container falls
    // back to the secondary one here, and the card's fill further down falls back from the low
    // container to the plain surface.
    QColor badgeFill = scheme.primaryContainer.value_or(scheme.secondaryContainer);
    badgeFill.setAlphaF(0.58f);
    row->addWidget(new IconBadge(icon, 36, 20, scheme.primary, badgeFill));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(boldText(title, TypeRole::titleSmall));
    auto *line = mutedText(subtitle);
    line->setMaxLines(1);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto *card = surfaceCard(body, 10);
    card->setObjectName(objectName);
    card->setRadius(16);
    QColor fill = scheme.surfaceContainerLow.value_or(scheme.surface);
    fill.setAlphaF(0.8f);
    card->setBackgroundColor(fill);
    card->setOnTap(std::move(onTap));
    return card;
}

// Lays its children out by its own width: one column, two by two, or one row.
class HubGrid final : public QWidget {
public:
    // Takes over the given widgets as its children. With fixedTwo the grid stays at two columns at
    // any width, which suits a hub with two entries: the four-column rule would leave half of a
    // wide row empty.
    explicit HubGrid(QList<QWidget *> children, bool fixedTwo = false) : _children(std::move(children)), _two(fixedTwo)
    {
        _grid = new QGridLayout(this);
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setSpacing(9);
        for (QWidget *child : _children)
            child->setParent(this);
        // No real width is known yet, so this places the children in one column, or two when
        // fixed, and gives the grid a usable size hint before the first resize event corrects the
        // arrangement.
        arrange(0);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // Takes the width from the event, which is the grid's own and not the page's. The same hub
        // can thus show two columns inside the narrower column of a wide page.
        arrange(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    void arrange(int width)
    {
        // Both breakpoints are inclusive: 469 px gives one column, 470 gives two, 819 still two
        // and 820 four.
        const int columns = _two ? 2 : width >= 820 ? 4 : width >= 470 ? 2 : 1;
        // A resize that crosses no breakpoint leaves the layout alone. The initial count of 0 is a
        // value the line above cannot produce, so the first call does place the children.
        if (columns == _columns)
            return;
        _columns = columns;
        // removeWidget detaches a child from the layout without deleting or hiding it; the grid
        // widget remains its parent, and the loop below puts it back in a new cell.
        for (QWidget *child : _children)
            _grid->removeWidget(child);
        // Runs over four columns, the largest count, and not just those in use. Going from four to
        // two must reset columns 2 and 3 to a stretch of 0, or the emptied columns would keep
        // their claim on the width.
        for (int c = 0; c < 4; ++c)
            _grid->setColumnStretch(c, c < columns ? 1 : 0);
        // Fills row by row. With two columns, child 2 goes to row 1, column 0, and child 3 to row
        // 1, column 1; with one column the index is the row.
        for (qsizetype i = 0; i < _children.size(); ++i)
            _grid->addWidget(_children[i], int(i) / columns, int(i) % columns);
    }

    QList<QWidget *> _children;
    bool _two;
    QGridLayout *_grid;
    // The column count now in the layout; 0 until the first arrange().
    int _columns = 0;
};

// A tap action that runs `member` on the page while it lives.
auto pageRunner(QPointer<BudgetPage> self)
{
    // Works in two steps: the outer lambda takes what to do, the inner one is the tap handler
    // stored in a button or card. The QPointer turns null once the page is destroyed, so a late
    // tap does nothing. The callers write their member lambdas inside BudgetPage's own methods,
    // which is what gives them access to the private _actions.
    return [self](auto member) {
        return [self, member] {
            if (self)
                spawnReported(member(*self));
        };
    };
}

} // namespace

// What the content's sections share while it is built.
struct BudgetPage::ContentScope {
    // The references make this a view for the duration of buildContent. Tap handlers run long
    // after that, so they must not capture the scope or a name bound to it; what they need is
    // copied, or reached through the page pointer.
    const BudgetOverview &overview;
    const BudgetSummary &summary;
    QString currency;
    DateTime now;
    const AppColorScheme &scheme;
    DideroZeduPalette palette;
    bool dark;
    // The month's overall budget. Sections treat a value below 1 as no budget set, so they neither
    // divide by it nor print it as an amount.
    qint64 budget;
};

// Hero: the month's budget, its metrics and ring.
void BudgetPage::addHeroSection(const ContentScope &scope, QVBoxLayout *first)
{
    // Structured bindings go by position, not by name. A field added to or moved within
    // ContentScope has to be matched in this list in each section, and in the initialiser in
    // buildContent.
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(
        new IconBadge(u"auto_graph_rounded"_s, 40, 22, scheme.primary, mixed(scheme.surface, palette.primary, 0.2)));
    // Compares the shown month with the clock's present one, so browsing to another month changes
    // the title from this month to the selected month.
    const bool current = MonthlyBudget::isSameMonth(overview.month, now);
    auto *title =
        boldText(current ? u"جریان این ماه"_s : u"جریان ماه انتخاب‌شده"_s, TypeRole::titleMedium);
    title->setObjectName(u"budgetHeroTitle"_s);
    header->addWidget(title, 1);
    texts->addLayout(header);
    auto *label = mutedText(budget < 1 ? u"هنوز بودجه‌ای تعیین نشده"_s : u"بودجه ماه"_s);
    label->setObjectName(u"budgetHeroLabel"_s);
    texts->addWidget(label);
    // Without a budget the amount's place holds an invitation to tap, which the tap handler on the
    // whole card answers by opening the amount sheet. The same sheet serves to change an existing
    // budget.
    auto *amount = boldText(budget < 1 ? u"برای شروع لمس کن"_s : money(budget, currency), TypeRole::headlineSmall);
    amount->setObjectName(u"budgetHeroAmount"_s);
    texts->addWidget(amount);
    top->addLayout(texts, 1);
    top->addWidget(new BudgetWalletIllustration(_wide ? 88 : 74), 0, Qt::AlignTop);
    column->addLayout(top);
    // A narrow card wraps its metrics two to a line.
    const bool narrow = width() - 64 < 440;
    // Both containers are created, but metric() fills just the one that the width calls for. The
    // limit lies at a page width of 504: at 503 the sum gives 439 and the metrics wrap, at 504 it
    // gives 440 and they stay in one row beside the ring.
    auto *metricsRow = new QHBoxLayout;
    metricsRow->setSpacing(18);
    auto *metricsGrid = new QGridLayout;
    metricsGrid->setHorizontalSpacing(18);
    metricsGrid->setVerticalSpacing(10);
    // Position of the next metric in the narrow grid: 0 and 1 fill the first line, 2 starts the
    // second. The order of the metric() calls below is therefore the order on screen.
    int placed = 0;
    const auto metric = [&](const QString &name, const QString &key, const QString &value) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(mutedText(key));
        auto *shown = boldText(value, TypeRole::titleSmall);
        shown->setObjectName(name);
        box->addWidget(shown);
        if (narrow) {
            metricsGrid->addLayout(box, placed / 2, placed % 2);
        } else {
            shown->setMinimumWidth(110);
            metricsRow->addLayout(box);
        }
        ++placed;
    };
    metric(u"budgetHeroSpent"_s, u"خرج‌شده"_s, compact(summary.spentAmount, currency));
    // Without a budget there is nothing to be left over, so a dash replaces the figure. Spent and
    // free money do not depend on a budget and are shown either way.
    metric(u"budgetHeroRemaining"_s, u"باقی‌مانده"_s,
           budget < 1 ? u"\u2014"_s : compact(summary.remainingAmount, currency));
    metric(u"budgetHeroFree"_s, u"پول آزاد"_s, compact(summary.freeToSpend, currency));
    metricsRow->addStretch(1);
    // The cast comes before the division; dividing the integers would give 0 for anything under
    // the full budget. The test on budget prevents a division by zero.
    const double ratio = budget > 0 ? double(summary.spentAmount) / double(budget) : 0.0;
    // Only the ring's target is clamped, while the percentage text gets the raw ratio. Spending
    // 150 of 100 fills the ring at 1.0, yet the text is formatted from 1.5, so overspending stays
    // visible.
    _ringShare->setTargets({std::clamp(ratio, 0.0, 1.0)});
    auto *ring = new BudgetRing(_ringShare, budget < 1 ? u"\u2014"_s : BudgetFormatters::percent(ratio),
                                budget < 1 ? u"بودجه"_s : u"مصرف شده"_s);
    if (narrow) {
        column->addLayout(metricsGrid);
        column->addWidget(ring, 0, Qt::AlignHCenter);
        // The unused layout was never added to a parent, so nothing else would free it. Here it
        // holds no more than the stretch added above, as metric() put its boxes into the grid.
        delete metricsRow;
    } else {
        metricsRow->addWidget(ring);
        column->addLayout(metricsRow);
        // The grid stayed empty in this branch and has no parent either, so it is deleted by hand
        // for the same reason.
        delete metricsGrid;
    }
    auto *hero = glassCard(body, 16);
    hero->setObjectName(u"budgetHero"_s);
    hero->setRadius(14);
    QColor tint = mixed(scheme.surface, palette.primary, dark ? 0.13 : 0.25);
    tint.setAlphaF(0.78f);
    hero->setBackgroundColor(tint);
    // The card outlives this call and can be tapped at any later time, hence the guarded pointer
    // in place of a plain this.
    hero->setOnTap([self] {
        if (self)
            spawnReported(self->showBudgetAmountSheet());
    });
    first->addWidget(hero);
}

// Pulse: the month's financial mood and the suggested daily spend.
void BudgetPage::addPulseSection(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    // The mood, title and message all come from one pulse value, so the accent chosen below agrees
    // with the text beside it.
    const FinancialPulse pulse = pulseFor(summary, now);
    // Attention takes the warning colour and calm the success colour; any other mood falls through
    // to the primary one. The accent then colours the badge and the daily amount alike.
    const QColor accent = pulse.mood == PulseMood::attention ? palette.warning
                          : pulse.mood == PulseMood::calm    ? palette.success
                                                             : palette.primary;
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconBadge(u"monitor_heart_rounded"_s, 48, 24, accent, mixed(scheme.surface, accent, 0.16)), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = boldText(u"نبض مالی · "_s + pulse.title, TypeRole::titleSmall);
    title->setObjectName(u"budgetPulseTitle"_s);
    texts->addWidget(title);
    auto *message = mutedText(pulse.message, TypeRole::bodyMedium);
    message->setObjectName(u"budgetPulseMessage"_s);
    texts->addWidget(message);
    // A suggestion of zero or less would be no advice, so the line and its extra gap are left out
    // together.
    if (summary.suggestedDailySpend > 0) {
        texts->addSpacing(5);
        auto *daily =
            boldText(u"بودجه پیشنهادی روزانه تا پایان ماه: "_s + compact(summary.suggestedDailySpend, currency),
                     TypeRole::labelLarge);
        daily->setObjectName(u"budgetPulseDaily"_s);
        daily->setColor(accent);
        texts->addWidget(daily);
    }
    row->addLayout(texts, 1);
    auto *card = glassCard(body, 14);
    card->setObjectName(u"budgetPulse"_s);
    first->addWidget(card);
}

// Today: today's spending and the quick transaction buttons.
void BudgetPage::addTodaySection(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    const auto run = pageRunner(self);
    // The sum is taken from the shown month's transactions, with now marking which day counts as
    // today.
    const qint64 today = todayBudgetExpense(overview.monthTransactions, now);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *head = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(u"امروز"_s, TypeRole::titleMedium));
    // Zero selects the sentence saying that nothing is recorded yet, in place of a zero amount.
    auto *line = mutedText(today != 0 ? money(today, currency) + u" خرج امروز"_s
                                      : u"هنوز هزینه‌ای برای امروز ثبت نشده."_s);
    line->setObjectName(u"budgetTodayLine"_s);
    texts->addWidget(line);
    head->addLayout(texts, 1);
    // The three buttons of this card share openTransaction and differ in the type they pass.
    // Expense stands beside the heading as the primary button, and income and transfer split the
    // row below equally.
    auto *expense = new PrimaryButton(
        u"هزینه"_s, run([](BudgetPage &page) { return page.openTransaction(BudgetTransactionType::expense); }));
    expense->setObjectName(u"budgetTodayExpense"_s);
    expense->setIconName(u"add_rounded"_s);
    expense->setFullWidth(false);
    head->addWidget(expense, 0, Qt::AlignVCenter);
    column->addLayout(head);
    auto *quick = new QHBoxLayout;
    quick->setSpacing(10);
    auto *income = new SecondaryButton(
        u"درآمد"_s, run([](BudgetPage &page) { return page.openTransaction(BudgetTransactionType::income); }));
    income->setObjectName(u"budgetTodayIncome"_s);
    income->setIconName(u"south_west_rounded"_s);
    quick->addWidget(income, 1);
    auto *transfer = new SecondaryButton(
        u"انتقال"_s, run([](BudgetPage &page) { return page.openTransaction(BudgetTransactionType::transfer); }));
    transfer->setObjectName(u"budgetTodayTransfer"_s);
    transfer->setIconName(u"swap_horiz_rounded"_s);
    quick->addWidget(transfer, 1);
    column->addLayout(quick);
    first->addWidget(new AppGuideAnchor(u"budget.actions"_s, nullptr, surfaceCard(body, 14)));
}

// Planning hub: accounts, categories, category budgets and commitments.
void BudgetPage::addPlanningHub(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    const auto run = pageRunner(self);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *head = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(u"برنامه پول"_s, TypeRole::titleMedium));
    // A committed amount below 1 shows a general description of the hub; from 1 upwards the line
    // tells how much is set aside for coming payments.
    auto *line = mutedText(
        summary.committedAmount < 1
            ? u"حساب‌ها، سقف دسته‌ها و پرداخت‌های آینده را یکجا مدیریت کن."_s
            : compact(summary.committedAmount, currency)
                  + u" برای پرداخت‌های پیش رو کنار گذاشته شده."_s);
    line->setObjectName(u"budgetPlanningLine"_s);
    texts->addWidget(line);
    head->addLayout(texts, 1);
    auto *free = boldText(u"پول آزاد "_s + compact(summary.freeToSpend, currency), TypeRole::labelLarge);
    free->setObjectName(u"budgetPlanningFree"_s);
    auto *pill = new TintedPill(free);
    // The same limit as in the hero, so both cards switch at a page width of 504. Below it the
    // pill gets a line of its own under the heading, since beside it the heading's text would be
    // squeezed.
    if (width() - 64 < 440) {
        column->addLayout(head);
        column->addWidget(pill, 0, Qt::AlignLeading);
    } else {
        head->addWidget(pill, 0, Qt::AlignVCenter);
        column->addLayout(head);
    }
    // Accounts, categories and commitments open through openChild, as their actions take no
    // argument. The category limits belong to a month, so that action takes a DateTime and goes
    // through openMonthChild. Both methods receive the std::function by value, so the running
    // coroutine holds its own copy of the action.
    column->addWidget(new HubGrid(
        {planningAction(u"budgetHubAccounts"_s, u"account_balance_wallet_rounded"_s, u"حساب‌ها"_s,
                        u"موجودی و پس‌انداز"_s,
                        run([](BudgetPage &page) { return page.openChild(page._actions.openAccounts); }), this),
         planningAction(u"budgetHubCategories"_s, u"interests_rounded"_s, u"دسته‌بندی‌ها"_s,
                        u"هزینه و درآمد"_s,
                        run([](BudgetPage &page) { return page.openChild(page._actions.openCategories); }), this),
         planningAction(u"budgetHubLimits"_s, u"tune_rounded"_s, u"بودجه دسته‌ها"_s, u"سقف هر نوع خرج"_s,
                        run([](BudgetPage &page) { return page.openMonthChild(page._actions.openCategoryBudgets); }),
                        this),
         planningAction(u"budgetHubCommitments"_s, u"event_repeat_rounded"_s, u"پرداخت‌های آینده"_s,
                        u"قبض، قسط و اجاره"_s,
                        run([](BudgetPage &page) { return page.openChild(page._actions.openCommitments); }), this)}));
    first->addWidget(glassCard(body, 14));
}

// Insights hub: reports and financial goals.
void BudgetPage::addInsightsHub(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    const auto run = pageRunner(self);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    // Used at the colour's own opacity, unlike the badges of the hub's entries, which are set to
    // 58%.
    QColor badgeFill = scheme.primaryContainer.value_or(scheme.secondaryContainer);
    head->addWidget(new IconBadge(u"insights_rounded"_s, 42, 22, scheme.primary, badgeFill));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(u"دید مالی"_s, TypeRole::titleMedium));
    texts->addWidget(mutedText(u"از عددها عبور کن و مسیر پولت را ببین."_s));
    head->addLayout(texts, 1);
    column->addLayout(head);
    // The final true fixes the grid at two columns, so reports and goals stay side by side even
    // where the planning hub falls back to one column.
    column->addWidget(new HubGrid(
        {planningAction(u"budgetHubReports"_s, u"insights_rounded"_s, u"گزارش‌ها"_s, u"مسیر ماه و روند خرج"_s,
                        run([](BudgetPage &page) { return page.openMonthChild(page._actions.openReports); }), this),
         planningAction(u"budgetHubGoals"_s, u"savings_rounded"_s, u"هدف‌های مالی"_s,
                        u"پس‌انداز برای چیزهای مهم"_s,
                        run([](BudgetPage &page) { return page.openChild(page._actions.openFinancialGoals); }), this)},
        true));
    first->addWidget(glassCard(body, 14));
}

// Coming payments, when there are any.
void BudgetPage::addComingPayments(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    const auto run = pageRunner(self);
    const QList<BudgetCommitment> upcoming = upcomingCommitments(overview.commitments);
    // With nothing upcoming no widget is added at all, so the column shows neither an empty card
    // nor a doubled gap.
    if (!upcoming.isEmpty()) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->addWidget(boldText(u"پرداخت‌های پیش رو"_s, TypeRole::titleMedium), 1);
        auto *all = new AppTextButton(
            u"همه"_s, run([](BudgetPage &page) { return page.openChild(page._actions.openCommitments); }));
        all->setFullWidth(false);
        head->addWidget(all);
        column->addLayout(head);
        for (qsizetype i = 0; i < upcoming.size(); ++i) {
            const BudgetCommitment &commitment = upcoming[i];
            // Separators go between entries, not around them: three payments get two.
            if (i > 0)
                column->addWidget(divider());
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(new IconBadge(commitment.isRecurring() ? u"event_repeat_rounded"_s : u"event_rounded"_s, 38,
                                         20, scheme.primary, mixed(scheme.surface, scheme.primary, 0.12)));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(1);
            texts->addWidget(boldText(commitment.title, TypeRole::titleSmall));
            const DueText due = dueTextFor(commitment.nextDueDate, now);
            auto *dueLine = new AppText(due.text, TypeRole::bodySmall);
            dueLine->setObjectName(u"budgetUpcomingDue"_s);
            // An overdue payment gets the tertiary colour; one still to come is muted like other
            // secondary lines. The text and the flag come from the same DueText, so they cannot
            // disagree.
            if (due.overdue)
                dueLine->setColor(scheme.tertiary);
            else
                dueLine->setMuted(true);
            texts->addWidget(dueLine);
            row->addLayout(texts, 1);
            row->addWidget(boldText(compact(commitment.amount, currency), TypeRole::titleSmall));
            column->addLayout(row);
        }
        auto *card = surfaceCard(body, 14);
        card->setObjectName(u"budgetUpcoming"_s);
        // A tap on the card leads to the same page as the button in its heading, so the rows need
        // no handlers of their own.
        card->setOnTap(run([](BudgetPage &page) { return page.openChild(page._actions.openCommitments); }));
        first->addWidget(card);
    }
}

// Categories: the month's spending per category.
void BudgetPage::addCategoriesSection(const ContentScope &scope, QVBoxLayout *first)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    first->addSpacing(4);
    auto *section = new QWidget;
    section->setObjectName(u"budgetCategorySection"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(boldText(u"دسته‌بندی‌ها"_s, TypeRole::titleMedium));
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QList<CategoryStat> stats = shownCategoryStats(expenseCategoryStats(overview));
    // The fixed order ties a colour to a card's position, not to its category; a category that
    // moves in the list changes colour.
    const QList<QColor> colours{scheme.primary, scheme.secondary, scheme.tertiary, palette.success, palette.warning};
    for (qsizetype i = 0; i < stats.size(); ++i) {
        const CategoryStat &stat = stats[i];
        // The 5 has to equal the length of the colour list above. A sixth card, at index 5, starts
        // again with the primary colour; a larger number here would index past the end.
        const QColor colour = colours[i % 5];
        auto *body = new QWidget;
        auto *box = new QVBoxLayout(body);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(4);
        const BudgetTransactionVisual visual =
            BudgetTransactionTile::visualFor(BudgetTransactionType::expense, stat.category.name);
        QColor fill = colour;
        fill.setAlphaF(0.11f);
        // The receipt icon is replaced by the general category icon on these cards; other icons
        // from the visual are used as they are.
        box->addWidget(
            new IconBadge(visual.iconName == u"receipt_long_rounded"_s ? u"interests_rounded"_s : visual.iconName, 38,
                          20, colour, fill));
        box->addStretch(1);
        auto *name = boldText(stat.category.name, TypeRole::titleSmall);
        name->setMaxLines(1);
        box->addWidget(name);
        // A limit below 1 means that none is set, so the line shows just the spent amount instead
        // of spent out of limit.
        auto *spent =
            mutedText(stat.limit < 1 ? compact(stat.spent) : compact(stat.spent) + u" از "_s + compact(stat.limit));
        spent->setMaxLines(1);
        box->addWidget(spent);
        box->addSpacing(4);
        // Without a limit the bar shows stat.share; with one it shows how much of the limit is
        // used, stopping at full. Spending 300 against a limit of 200 gives 1.5, clamped to 1.0.
        auto *bar = new BudgetAnimatedProgress(
            stat.limit < 1 ? stat.share : std::clamp(double(stat.spent) / double(stat.limit), 0.0, 1.0), 7);
        bar->setColor(colour);
        box->addWidget(bar);
        auto *card = glassCard(body, 13);
        card->setObjectName(u"budgetCategoryCard"_s);
        // The fixed size keeps long names and amounts, cut to one line above, from changing a
        // card's shape. The scroller's height of 172 leaves 8 px around the card's 164.
        card->setFixedSize(138, 164);
        row->addWidget(card);
    }
    // Takes up the spare width when there are few cards, keeping them together at the leading
    // edge.
    row->addStretch(1);
    auto *scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    // The strip widens to fill the viewport but cannot shrink below its fixed cards. Five of them
    // need 5 * 138 + 4 * 10 = 730 px, so a narrower viewport scrolls sideways.
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedHeight(172);
    scroller->setWidget(strip);
    // No style sheet of its own: the application's already leaves a scroll area transparent, and
    // one here would restyle every card at each reparenting of a rebuild.
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the widget's autoFillBackground on. Set earlier
    // it would be undone, and the strip would paint a plain background behind the cards.
    strip->setAutoFillBackground(false);
    column->addWidget(scroller);
    first->addWidget(section);
}

// Recent transactions: the latest few, each opening its editor.
QWidget *BudgetPage::recentTransactionsCard(const ContentScope &scope)
{
    const auto &[overview, summary, currency, now, scheme, palette, dark, budget] = scope;
    const QPointer<BudgetPage> self(this);
    const auto run = pageRunner(self);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->addWidget(boldText(u"تراکنش‌های اخیر"_s, TypeRole::titleMedium), 1);
    auto *all = new AppTextButton(u"همه"_s,
                                  run([](BudgetPage &page) { return page.openChild(page._actions.openTransactions); }));
    all->setObjectName(u"budgetRecentAll"_s);
    all->setFullWidth(false);
    head->addWidget(all);
    column->addLayout(head);
    // The layout is passed along because it affects which transactions the list holds; the page
    // therefore needs a rebuild when _wide changes, not just a new arrangement.
    const QList<BudgetTransaction> recent = recentTransactions(overview.monthTransactions, _wide);
    if (recent.isEmpty()) {
        column->addWidget(mutedText(
            u"با ثبت اولین هزینه یا درآمد، جریان ماه اینجا شکل می‌گیرد."_s));
        auto *icon = new AppIconView(u"receipt_long_outlined"_s, 42);
        icon->setColor(scheme.outline);
        column->addWidget(icon, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(mutedText(u"آخرین حرکت‌های مالی این ماه"_s));
        for (qsizetype i = 0; i < recent.size(); ++i) {
            if (i > 0)
                column->addWidget(divider());
            // A copy, not a reference: the tile's handler below captures it and runs long after
            // the local list is gone.
            const BudgetTransaction transaction = recent[i];
            auto *tile = new BudgetTransactionTile(transaction, overview.categories, [self, transaction] {
                if (self)
                    spawnReported(self->editTransaction(transaction));
            });
            column->addWidget(tile);
        }
    }
    auto *card = surfaceCard(body, 14);
    card->setObjectName(u"budgetRecent"_s);
    // Returned without a parent, as the place of this card depends on the layout. The caller has
    // to add it to a layout, which then takes care of its ownership.
    return new AppGuideAnchor(u"budget.recent"_s, nullptr, card);
}

// Replaces the whole content with one built from overview, and renews _content, _busySlot,
// _busyShown and _shown along with it. It reads _wide and the page's current width, so _wide must
// be settled before the call. Pointers to widgets of the previous content must not be kept across
// it.
void BudgetPage::buildContent(const BudgetOverview &overview, bool busy)
{
    const QPointer<BudgetPage> self(this);
    const BudgetSummary &summary = overview.summary;
    const QString currency = summary.currencyCode;
    // Read once and shared by all sections, so that the hero's title, the pulse, today's sum and
    // the due texts agree even if midnight passes during the build.
    const DateTime now = _clock->now();
    const AppColorScheme &scheme = schemeOf(this);
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    const bool dark = scheme.brightness == Brightness::dark;
    const qint64 budget = summary.budgetAmount;

    // Clears the previous content before anything new is added. Until they are assigned again
    // below, _content and _busySlot still refer to the old content, so nothing in between may use
    // them.
    clearLayout(_contentLayout);
    auto *content = new QWidget;
    content->setObjectName(u"budgetContent"_s);
    content->setMaximumWidth(1440);
    _content = content;

    // Not attached to a widget yet, so the sections added to it have no parent for now. They are
    // handed to content when the finished column is added to the outer layout near the end.
    auto *first = new QVBoxLayout;
    first->setSpacing(12);

    // Month.
    first->addWidget(new AppGuideAnchor(u"budget.month"_s, nullptr,
                                        monthSelector(
                                            overview.month,
                                            [self](int step) {
                                                // The sign alone decides: a negative step goes back
                                                // a month, anything else goes forward by one,
                                                // whatever its size.
                                                if (self)
                                                    step < 0 ? self->previousMonth() : self->nextMonth();
                                            },
                                            u"نمای ماهانه"_s, roomyMonthSelector)));

    // Filled by position in the order of the struct's fields. The references stay valid because
    // overview and the scheme outlast this call, in which the scope is used up.
    const ContentScope scope{overview, summary, currency, now, scheme, palette, dark, budget};

    // Each call appends to the same column, so the order of the calls is the order on screen.
    addHeroSection(scope, first);
    addPulseSection(scope, first);
    addTodaySection(scope, first);
    addPlanningHub(scope, first);
    addInsightsHub(scope, first);
    addComingPayments(scope, first);
    addCategoriesSection(scope, first);
    QWidget *recentCard = recentTransactionsCard(scope);

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // An empty layout above the columns, reserved for the busy bar. Having its own slot lets the
    // bar come and go without a rebuild of the sections below it.
    _busySlot = new QVBoxLayout;
    _busySlot->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(_busySlot);
    // The slot is new and empty, whatever the flag said about the old one. Setting it to the
    // opposite of busy makes the next call a real change, so the bar is put in when busy is true
    // even if it was already showing before the rebuild.
    _busyShown = !busy;
    showBusy(busy);
    // Keeps a copy of its own, since overview is the caller's. The copy is complete before the
    // earlier one is released, and nothing below reads overview any more.
    _shown = std::make_unique<BudgetOverview>(overview);
    if (_wide) {
        auto *columns = new QHBoxLayout;
        columns->setSpacing(16);
        // The columns share the width 62 to 38 after the gap of 16: a content width of 1016 leaves
        // 1000, split into 620 and 380.
        columns->addLayout(first, 62);
        auto *second = new QVBoxLayout;
        // Starts the recent card 58 px below the top of the first column, which opens with the
        // month selector; the stretch after the card keeps it at its natural height.
        second->setContentsMargins(0, 58, 0, 0);
        second->addWidget(recentCard);
        second->addStretch(1);
        columns->addLayout(second, 38);
        outer->addLayout(columns);
    } else {
        first->addSpacing(4);
        first->addWidget(recentCard);
        outer->addLayout(first);
    }
    outer->addStretch(1);
    auto *centring = new QHBoxLayout;
    // The side stretches have factor 0 and content has 1, so content takes the full width up to
    // its maximum of 1440. Beyond that the rest is split between the sides: 1600 px leaves 80 on
    // either side.
    centring->addStretch(0);
    centring->addWidget(content, 1);
    centring->addStretch(0);
    _contentLayout->addLayout(centring);
    _contentLayout->addStretch(1);
}

} // namespace vevuvi
