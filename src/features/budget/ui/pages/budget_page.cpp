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

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_pages;
using namespace budget_ui;

namespace {

constexpr int wideWidth = 1024;

QString money(qint64 amount, const QString &currency)
{
    return BudgetFormatters::isolated(BudgetFormatters::money(amount, currency));
}

QString compact(qint64 amount, const QString &currency = u"IRT"_s)
{
    return BudgetFormatters::isolated(BudgetFormatters::compactMoney(amount, currency));
}

QWidget *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"color: rgba(127,127,127,60);"_s);
    return line;
}

// The month's ring: the spent share around the used percentage. The share on screen comes
// from the page's glide, so a rebuilt ring moves on from the previous one.
class BudgetRing final : public QWidget {
public:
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
        connect(share, &BudgetAnimatedValues::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF area = QRectF(rect()).adjusted(5, 5, -5, -5);
        QPen track(scheme.surfaceContainerHighest.value_or(scheme.outlineVariant), 10);
        track.setCapStyle(Qt::RoundCap);
        painter.setPen(track);
        painter.drawEllipse(area);
        const QList<double> shown = _share->shown();
        const double share = shown.isEmpty() ? 0.0 : std::clamp(shown.front(), 0.0, 1.0);
        if (share > 0) {
            QPen arc(scheme.primary, 10);
            arc.setCapStyle(Qt::RoundCap);
            painter.setPen(arc);
            painter.drawArc(area, 90 * 16, -int(std::round(share * 360 * 16)));
        }
    }

private:
    const BudgetAnimatedValues *_share;
};

// One action of the planning and insight hubs: a badge, a bold title and a muted line.
QWidget *planningAction(const QString &objectName, const QString &icon, const QString &title, const QString &subtitle,
                        std::function<void()> onTap, const QWidget *context)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const AppColorScheme &scheme = schemeOf(context);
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
    explicit HubGrid(QList<QWidget *> children, bool fixedTwo = false) : _children(std::move(children)), _two(fixedTwo)
    {
        _grid = new QGridLayout(this);
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setSpacing(9);
        for (QWidget *child : _children)
            child->setParent(this);
        arrange(0);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        arrange(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    void arrange(int width)
    {
        const int columns = _two ? 2 : width >= 820 ? 4 : width >= 470 ? 2 : 1;
        if (columns == _columns)
            return;
        _columns = columns;
        for (QWidget *child : _children)
            _grid->removeWidget(child);
        for (int c = 0; c < 4; ++c)
            _grid->setColumnStretch(c, c < columns ? 1 : 0);
        for (qsizetype i = 0; i < _children.size(); ++i)
            _grid->addWidget(_children[i], int(i) / columns, int(i) % columns);
    }

    QList<QWidget *> _children;
    bool _two;
    QGridLayout *_grid;
    int _columns = 0;
};

} // namespace

class BudgetPage::StateMessagesHolder {
public:
    MessageRelay messages;
};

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
    _field = new AppTextField(amount ? QString::number(*amount) : QString());
    _field->setObjectName(u"budgetMonthlyAmount"_s);
    _field->setLabel(u"مبلغ بودجه"_s);
    _field->setSupportingText(u"تومان"_s);
    _field->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    _field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _field->setOnChanged([this](const QString &) {
        if (_field->errorText())
            _field->setErrorText(std::nullopt);
    });
    _field->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_field);
    auto *save = new PrimaryButton(u"ذخیره بودجه"_s, [this] { submit(); });
    save->setObjectName(u"budgetMonthlySave"_s);
    column->addWidget(save);
    if (hasBudget) {
        auto *removeButton = new AppTextButton(u"حذف بودجه این ماه"_s, [this] { remove(); });
        removeButton->setObjectName(u"budgetMonthlyRemove"_s);
        removeButton->setIconName(u"delete_outline_rounded"_s);
        column->addWidget(removeButton);
        _remove = removeButton;
    }
}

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
    const QPointer<BudgetPage> self(this);
    auto *reports = new AppIconButton(u"budget_chart"_s, u"گزارش‌ها"_s, [self] {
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
    _contentLayout->setContentsMargins(16, 14, 16, 112);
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

    connect(_bloc.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    if (_bloc->state().status == BudgetStatus::initial)
        _bloc->add(BudgetStarted{});
    render();
}

BudgetPage::~BudgetPage() = default;

void BudgetPage::showBusy(bool busy)
{
    if (!_busySlot || busy == _busyShown)
        return;
    _busyShown = busy;
    clearLayout(_busySlot);
    if (busy) {
        auto *bar = AppLinearProgress::indeterminate(2);
        bar->setObjectName(u"budgetBusyBar"_s);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        _busySlot->addWidget(bar);
    } else {
        _busySlot->addSpacing(2);
    }
}

BudgetPage::Body BudgetPage::body() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Body::loading : current == _failure ? Body::failure : Body::content;
}

void BudgetPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= wideWidth;
    const bool narrow = event->size().width() - 64 < 440;
    if (wide != _wide || narrow != _narrow) {
        _wide = wide;
        _narrow = narrow;
        _contentLayout->setContentsMargins(wide ? 28 : 16, 14, wide ? 28 : 16, wide ? 46 : 112);
        if (const auto &overview = _bloc->state().overview)
            buildContent(*overview, false);
    }
}

void BudgetPage::render()
{
    const BudgetState &state = _bloc->state();
    if (!state.overview) {
        if (state.status == BudgetStatus::failure) {
            clearLayout(_failureLayout);
            _failureLayout->addWidget(buildFailure(state.message), 1, Qt::AlignCenter);
            _stack->setCurrentWidget(_failure);
        } else {
            _stack->setCurrentWidget(_loading);
        }
    } else {
        const bool busy = state.status == BudgetStatus::loading || state.status == BudgetStatus::saving;
        if (_content && _shown && *_shown == *state.overview)
            showBusy(busy);
        else
            buildContent(*state.overview, busy);
        _stack->setCurrentIndex(2);
    }
    _messages->messages.follow(this, state.message, std::chrono::milliseconds(2200));
}

QWidget *BudgetPage::buildFailure(const std::optional<QString> &message)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    auto *icon = new AppIconView(u"cloud_off_rounded"_s, 42);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = new AppText(message.value_or(u"اطلاعات بودجه بارگذاری نشد."_s), TypeRole::bodyMedium);
    text->setObjectName(u"budgetFailureText"_s);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    const QPointer<BudgetPage> self(this);
    auto *retry = new SecondaryButton(u"تلاش دوباره"_s, [self] {
        if (self)
            self->_bloc->add(BudgetStarted{self->_bloc->state().month});
    });
    retry->setObjectName(u"budgetRetry"_s);
    retry->setFullWidth(false);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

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
    if (action)
        open = [action, type] { return action(type); };
    QCoro::Task<void> opening = openChild(std::move(open));
    co_await opening;
}

QCoro::Task<void> BudgetPage::editTransaction(BudgetTransaction transaction)
{
    const auto action = _actions.editTransaction;
    std::function<QCoro::Task<void>()> open;
    if (action)
        open = [action, transaction] { return action(transaction); };
    QCoro::Task<void> opening = openChild(std::move(open));
    co_await opening;
}

QCoro::Task<void> BudgetPage::openChild(std::function<QCoro::Task<void>()> action)
{
    if (!action)
        co_return;
    const QPointer<BudgetPage> self(this);
    const std::optional<DateTime> month = _bloc->state().month;
    const std::shared_ptr<BudgetBloc> bloc = _bloc;
    QCoro::Task<void> opened = action();
    co_await opened;
    if (self)
        bloc->add(BudgetStarted{month});
}

QCoro::Task<void> BudgetPage::openMonthChild(std::function<QCoro::Task<void>(DateTime)> action)
{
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
    if (_sheetOpen || !overview)
        co_return;
    _sheetOpen = true;
    const QPointer<BudgetPage> self(this);
    std::optional<qint64> amount;
    if (overview->monthlyBudget)
        amount = overview->monthlyBudget->amount;
    const DateTime month = overview->month;
    const bool hasBudget = overview->monthlyBudget.has_value();
    std::function<QWidget *()> build = [amount, month, hasBudget]() -> QWidget * {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        const QPointer<QWidget> guard(holder);
        layout->addWidget(new MonthlyBudgetSheet(amount, month, hasBudget, [guard](MonthlyBudgetSheetResult result) {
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
        if (self)
            self->_sheetOpen = false;
        throw;
    }
    if (!self)
        co_return;
    _sheetOpen = false;
    if (!result)
        co_return;
    if (result->remove)
        bloc->add(MonthlyBudgetDeleted{});
    else if (result->amount)
        bloc->add(MonthlyBudgetSet{*result->amount, u"IRT"_s});
}

void BudgetPage::buildContent(const BudgetOverview &overview, bool busy)
{
    const QPointer<BudgetPage> self(this);
    const auto run = [self](auto member) {
        return [self, member] {
            if (self)
                spawnReported(member(*self));
        };
    };
    const BudgetSummary &summary = overview.summary;
    const QString currency = summary.currencyCode;
    const DateTime now = _clock->now();
    const AppColorScheme &scheme = schemeOf(this);
    const DideroZeduPalette palette = DideroZeduPalette::of(this);
    const bool dark = scheme.brightness == Brightness::dark;
    const qint64 budget = summary.budgetAmount;

    clearLayout(_contentLayout);
    auto *content = new QWidget;
    content->setObjectName(u"budgetContent"_s);
    content->setMaximumWidth(1440);
    _content = content;

    auto *first = new QVBoxLayout;
    first->setSpacing(12);

    // Month.
    first->addWidget(new AppGuideAnchor(u"budget.month"_s, nullptr,
                                        monthSelector(
                                            overview.month,
                                            [self](int step) {
                                                if (self)
                                                    step < 0 ? self->previousMonth() : self->nextMonth();
                                            },
                                            u"نمای ماهانه"_s, roomyMonthSelector)));

    // Hero.
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        auto *top = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(6);
        auto *header = new QHBoxLayout;
        header->setSpacing(10);
        header->addWidget(new IconBadge(u"auto_graph_rounded"_s, 40, 22, scheme.primary,
                                        mixed(scheme.surface, palette.primary, 0.2)));
        const bool current = MonthlyBudget::isSameMonth(overview.month, now);
        auto *title = boldText(current ? u"جریان این ماه"_s : u"جریان ماه انتخاب‌شده"_s,
                               TypeRole::titleMedium);
        title->setObjectName(u"budgetHeroTitle"_s);
        header->addWidget(title, 1);
        texts->addLayout(header);
        auto *label = mutedText(budget < 1 ? u"هنوز بودجه‌ای تعیین نشده"_s : u"بودجه ماه"_s);
        label->setObjectName(u"budgetHeroLabel"_s);
        texts->addWidget(label);
        auto *amount = boldText(budget < 1 ? u"برای شروع لمس کن"_s : money(budget, currency), TypeRole::headlineSmall);
        amount->setObjectName(u"budgetHeroAmount"_s);
        texts->addWidget(amount);
        top->addLayout(texts, 1);
        top->addWidget(new BudgetWalletIllustration(_wide ? 88 : 74), 0, Qt::AlignTop);
        column->addLayout(top);
        // A narrow card wraps its metrics two to a line.
        const bool narrow = width() - 64 < 440;
        auto *metricsRow = new QHBoxLayout;
        metricsRow->setSpacing(18);
        auto *metricsGrid = new QGridLayout;
        metricsGrid->setHorizontalSpacing(18);
        metricsGrid->setVerticalSpacing(10);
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
        metric(u"budgetHeroRemaining"_s, u"باقی‌مانده"_s,
               budget < 1 ? u"\u2014"_s : compact(summary.remainingAmount, currency));
        metric(u"budgetHeroFree"_s, u"پول آزاد"_s, compact(summary.freeToSpend, currency));
        metricsRow->addStretch(1);
        const double ratio = budget > 0 ? double(summary.spentAmount) / double(budget) : 0.0;
        _ringShare->setTargets({std::clamp(ratio, 0.0, 1.0)});
        auto *ring = new BudgetRing(_ringShare, budget < 1 ? u"\u2014"_s : BudgetFormatters::percent(ratio),
                                    budget < 1 ? u"بودجه"_s : u"مصرف شده"_s);
        if (narrow) {
            column->addLayout(metricsGrid);
            column->addWidget(ring, 0, Qt::AlignHCenter);
            delete metricsRow;
        } else {
            metricsRow->addWidget(ring);
            column->addLayout(metricsRow);
            delete metricsGrid;
        }
        auto *hero = glassCard(body, 16);
        hero->setObjectName(u"budgetHero"_s);
        hero->setRadius(14);
        QColor tint = mixed(scheme.surface, palette.primary, dark ? 0.13 : 0.25);
        tint.setAlphaF(0.78f);
        hero->setBackgroundColor(tint);
        hero->setOnTap([self] {
            if (self)
                spawnReported(self->showBudgetAmountSheet());
        });
        first->addWidget(hero);
    }

    // Pulse.
    {
        const FinancialPulse pulse = pulseFor(summary, now);
        const QColor accent = pulse.mood == PulseMood::attention ? palette.warning
                              : pulse.mood == PulseMood::calm    ? palette.success
                                                                 : palette.primary;
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new IconBadge(u"budget_pulse"_s, 48, 24, accent, mixed(scheme.surface, accent, 0.16)), 0,
                       Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *title = boldText(u"نبض مالی · "_s + pulse.title, TypeRole::titleSmall);
        title->setObjectName(u"budgetPulseTitle"_s);
        texts->addWidget(title);
        auto *message = mutedText(pulse.message, TypeRole::bodyMedium);
        message->setObjectName(u"budgetPulseMessage"_s);
        texts->addWidget(message);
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

    // Today.
    {
        const qint64 today = todayBudgetExpense(overview.monthTransactions, now);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        auto *head = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(boldText(u"امروز"_s, TypeRole::titleMedium));
        auto *line = mutedText(today != 0 ? money(today, currency) + u" خرج امروز"_s
                                          : u"هنوز هزینه‌ای برای امروز ثبت نشده."_s);
        line->setObjectName(u"budgetTodayLine"_s);
        texts->addWidget(line);
        head->addLayout(texts, 1);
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
        income->setIconName(u"budget_income"_s);
        quick->addWidget(income, 1);
        auto *transfer = new SecondaryButton(
            u"انتقال"_s, run([](BudgetPage &page) { return page.openTransaction(BudgetTransactionType::transfer); }));
        transfer->setObjectName(u"budgetTodayTransfer"_s);
        transfer->setIconName(u"budget_transfer"_s);
        quick->addWidget(transfer, 1);
        column->addLayout(quick);
        first->addWidget(new AppGuideAnchor(u"budget.actions"_s, nullptr, surfaceCard(body, 14)));
    }

    // Planning hub.
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        auto *head = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(boldText(u"برنامه پول"_s, TypeRole::titleMedium));
        auto *line = mutedText(
            summary.committedAmount < 1
                ? u"حساب‌ها، سقف دسته‌ها و پرداخت‌های آینده را یکجا مدیریت کن."_s
                : compact(summary.committedAmount, currency)
                      + u" برای پرداخت‌های پیش رو کنار گذاشته شده."_s);
        line->setObjectName(u"budgetPlanningLine"_s);
        texts->addWidget(line);
        head->addLayout(texts, 1);
        auto *pill = boldText(u"پول آزاد "_s + compact(summary.freeToSpend, currency), TypeRole::labelLarge);
        pill->setObjectName(u"budgetPlanningFree"_s);
        if (width() - 64 < 440) {
            column->addLayout(head);
            column->addWidget(pill);
        } else {
            head->addWidget(pill, 0, Qt::AlignVCenter);
            column->addLayout(head);
        }
        column->addWidget(new HubGrid(
            {planningAction(u"budgetHubAccounts"_s, u"account_balance_wallet_rounded"_s, u"حساب‌ها"_s,
                            u"موجودی و پس‌انداز"_s,
                            run([](BudgetPage &page) { return page.openChild(page._actions.openAccounts); }), this),
             planningAction(u"budgetHubCategories"_s, u"interests_rounded"_s, u"دسته‌بندی‌ها"_s,
                            u"هزینه و درآمد"_s,
                            run([](BudgetPage &page) { return page.openChild(page._actions.openCategories); }), this),
             planningAction(
                 u"budgetHubLimits"_s, u"tune_rounded"_s, u"بودجه دسته‌ها"_s, u"سقف هر نوع خرج"_s,
                 run([](BudgetPage &page) { return page.openMonthChild(page._actions.openCategoryBudgets); }), this),
             planningAction(u"budgetHubCommitments"_s, u"event_repeat_rounded"_s, u"پرداخت‌های آینده"_s,
                            u"قبض، قسط و اجاره"_s,
                            run([](BudgetPage &page) { return page.openChild(page._actions.openCommitments); }),
                            this)}));
        first->addWidget(glassCard(body, 14));
    }

    // Insights hub.
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        QColor badgeFill = scheme.primaryContainer.value_or(scheme.secondaryContainer);
        head->addWidget(new IconBadge(u"insights_rounded"_s, 42, 22, scheme.primary, badgeFill));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(boldText(u"دید مالی"_s, TypeRole::titleMedium));
        texts->addWidget(mutedText(u"از عددها عبور کن و مسیر پولت را ببین."_s));
        head->addLayout(texts, 1);
        column->addLayout(head);
        column->addWidget(new HubGrid(
            {planningAction(u"budgetHubReports"_s, u"insights_rounded"_s, u"گزارش‌ها"_s,
                            u"مسیر ماه و الگوی خرج"_s,
                            run([](BudgetPage &page) { return page.openMonthChild(page._actions.openReports); }), this),
             planningAction(u"budgetHubGoals"_s, u"savings_rounded"_s, u"هدف‌های مالی"_s,
                            u"پس‌انداز برای چیزهای مهم"_s,
                            run([](BudgetPage &page) { return page.openChild(page._actions.openFinancialGoals); }),
                            this)},
            true));
        first->addWidget(glassCard(body, 14));
    }

    // Coming payments.
    const QList<BudgetCommitment> upcoming = upcomingCommitments(overview.commitments);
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
        card->setOnTap(run([](BudgetPage &page) { return page.openChild(page._actions.openCommitments); }));
        first->addWidget(card);
    }

    // Categories.
    {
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
        const QList<QColor> colours{scheme.primary, scheme.secondary, scheme.tertiary, palette.success,
                                    palette.warning};
        for (qsizetype i = 0; i < stats.size(); ++i) {
            const CategoryStat &stat = stats[i];
            const QColor colour = colours[i % 5];
            auto *body = new QWidget;
            auto *box = new QVBoxLayout(body);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(4);
            const BudgetTransactionVisual visual =
                BudgetTransactionTile::visualFor(BudgetTransactionType::expense, stat.category.name);
            QColor fill = colour;
            fill.setAlphaF(0.11f);
            box->addWidget(
                new IconBadge(visual.iconName == u"budget_receipt"_s ? u"interests_rounded"_s : visual.iconName, 38, 20,
                              colour, fill));
            box->addStretch(1);
            auto *name = boldText(stat.category.name, TypeRole::titleSmall);
            name->setMaxLines(1);
            box->addWidget(name);
            auto *spent =
                mutedText(stat.limit < 1 ? compact(stat.spent) : compact(stat.spent) + u" از "_s + compact(stat.limit));
            spent->setMaxLines(1);
            box->addWidget(spent);
            box->addSpacing(4);
            auto *bar = new BudgetAnimatedProgress(
                stat.limit < 1 ? stat.share : std::clamp(double(stat.spent) / double(stat.limit), 0.0, 1.0), 7);
            bar->setColor(colour);
            box->addWidget(bar);
            auto *card = glassCard(body, 13);
            card->setObjectName(u"budgetCategoryCard"_s);
            card->setFixedSize(138, 164);
            row->addWidget(card);
        }
        row->addStretch(1);
        auto *scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFixedHeight(172);
        scroller->setWidget(strip);
        scroller->setStyleSheet(u"QScrollArea { background: transparent; } "_s);
        scroller->viewport()->setAutoFillBackground(false);
        strip->setAutoFillBackground(false);
        column->addWidget(scroller);
        first->addWidget(section);
    }

    // Recent transactions.
    QWidget *recentCard;
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->addWidget(boldText(u"تراکنش‌های اخیر"_s, TypeRole::titleMedium), 1);
        auto *all = new AppTextButton(
            u"همه"_s, run([](BudgetPage &page) { return page.openChild(page._actions.openTransactions); }));
        all->setObjectName(u"budgetRecentAll"_s);
        all->setFullWidth(false);
        head->addWidget(all);
        column->addLayout(head);
        const QList<BudgetTransaction> recent = recentTransactions(overview.monthTransactions, _wide);
        if (recent.isEmpty()) {
            column->addWidget(mutedText(
                u"با ثبت اولین هزینه یا درآمد، جریان ماه اینجا شکل می‌گیرد."_s));
            auto *icon = new AppIconView(u"budget_receipt"_s, 42);
            icon->setColor(scheme.outline);
            column->addWidget(icon, 0, Qt::AlignHCenter);
        } else {
            column->addWidget(mutedText(u"آخرین حرکت‌های مالی این ماه"_s));
            for (qsizetype i = 0; i < recent.size(); ++i) {
                if (i > 0)
                    column->addWidget(divider());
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
        recentCard = new AppGuideAnchor(u"budget.recent"_s, nullptr, card);
    }

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _busySlot = new QVBoxLayout;
    _busySlot->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(_busySlot);
    _busyShown = !busy;
    showBusy(busy);
    _shown = std::make_unique<BudgetOverview>(overview);
    if (_wide) {
        auto *columns = new QHBoxLayout;
        columns->setSpacing(16);
        columns->addLayout(first, 62);
        auto *second = new QVBoxLayout;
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
    centring->addStretch(0);
    centring->addWidget(content, 1);
    centring->addStretch(0);
    _contentLayout->addLayout(centring);
    _contentLayout->addStretch(1);
}

} // namespace vevuvi
