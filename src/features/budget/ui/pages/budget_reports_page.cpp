/*
 * Turns one month's budget report into a page: a summary, a verdict on the month, charts and a
 * comparison with the month before. Events go to the report machine, its change signal calls
 * render(), and render() rebuilds the page's blocks from the report held in the state. Two free
 * functions choose the verdict and the comparison text from the report's numbers, so they work
 * without a widget. The weekly bars draw heights from an animation object that the page owns,
 * which lets that object outlive the blocks replaced by a rebuild. The last report drawn is kept
 * so that a state carrying an equal one does not rebuild the page.
 */
#include "features/budget/ui/pages/budget_reports_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/professional_weekly_line_chart.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/budget_category_donut.h"
#include "features/budget/ui/budget_month_path_chart.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

// The tests run from the most basic to the most specific and the first match wins. Each later test
// relies on the earlier ones: the overspending test is reached only with a budget above zero, and
// the daily path is read only once the month has started.
ReportInsight budgetReportInsight(const BudgetReport &report)
{
    // Zero elapsed days means there is nothing to judge yet. Returning here also keeps the day
    // index below from becoming -1.
    if (report.elapsedDays <= 0)
        return {
            ReportInsightKind::neutral, u"calendar_today_rounded"_s, u"این ماه هنوز شروع نشده"_s,
            u"مسیر بودجه آماده است؛ با شروع ماه، خرج واقعی قدم‌به‌قدم روی همین نمودار اضافه می‌شود."_s};
    if (report.budgetAmount <= 0)
        return {ReportInsightKind::neutral, u"lightbulb_outline_rounded"_s,
                u"برای مقایسه دقیق‌تر یک بودجه تعیین کن"_s,
                u"الان گزارش بر اساس خرج واقعی ساخته شده و مسیر مطلوب ماه هنوز تعریف نشده."_s};
    // The remainder is negative here, so its absolute value is shown as the excess: a remainder of
    // -500 reads as 500 over the ceiling.
    if (report.remainingAmount < 0)
        return {
            ReportInsightKind::attention, u"water_drop_rounded"_s, u"این ماه کمی از برنامه جلو افتاده"_s,
            BudgetFormatters::isolated(
                BudgetFormatters::compactMoney(std::abs(report.remainingAmount), report.currencyCode))
                + u" بیشتر از سقف ماه خرج شده؛ برای ماه بعد می‌توانی سقف دسته‌ها را دقیق‌تر تنظیم کنی."_s};
    // The path is indexed from zero while elapsed days count from one: after 10 elapsed days the
    // point read is at index 9.
    const int day = report.elapsedDays - 1;
    if (day >= 0 && day < report.dailyPath.size()) {
        const BudgetDailyPathPoint &point = report.dailyPath.at(day);
        // Spending equal to the plan still counts as on track. With a planned 300.5, a cumulative
        // 300 passes and 301 does not. A planned value of zero gives nothing to compare with and
        // falls through to the last result.
        if (point.plannedCumulative > 0 && double(point.cumulativeExpense) <= point.plannedCumulative)
            return {
                ReportInsightKind::good, u"spa_rounded"_s, u"تقریباً روی مسیر بودجه‌ای 🌱"_s,
                u"خرج تجمعی این ماه از مسیر برنامه‌ریزی‌شده عبور نکرده. همین ریتم را حفظ کن."_s};
    }
    return {
        ReportInsightKind::neutral, u"call_split_rounded"_s, u"کمی سریع‌تر از مسیر خرج کردی"_s,
        u"هنوز بودجه باقی مانده؛ نمودار مسیر ماه نشان می‌دهد کجا سرعت خرج بیشتر شده."_s};
}

QString budgetComparisonText(const BudgetReport &report)
{
    // Without spending in the previous month there is no base for a ratio, so the ratio is not
    // read at all.
    if (report.previousMonthExpense <= 0)
        return u"ماه قبل داده کافی ندارد"_s;
    const double r = report.expenseChangeRatio;
    // Changes under 1 % either way count as no change: 0.009 gives this text, while -0.25 goes on
    // and is worded as 0.25 less.
    if (std::abs(r) < 0.01)
        return u"تقریباً مثل ماه قبل"_s;
    return BudgetFormatters::percent(std::abs(r)) + u" "_s + (r < 0 ? u"کمتر"_s : u"بیشتر"_s) + u" از ماه قبل"_s;
}

namespace {

// Bars are scaled to this fixed height and not to the widget's own, so extra height stays empty
// under the labels. Together with the label strip it makes the minimum height of 167.
constexpr int barsArea = 145;
constexpr int labelHeight = 22;

QWidget *metricChip(const QString &label, const QString &value, const QString &icon, const QString &name)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *view = new AppIconView(icon, 22);
    view->setColor(schemeOf(body).primary);
    column->addWidget(view, 0, Qt::AlignLeading);
    column->addWidget(mutedText(label, TypeRole::labelMedium));
    auto *shown = moneyText(value, TypeRole::titleSmall);
    shown->setObjectName(name);
    column->addWidget(shown);
    AppCard *card = cardOf(body, AppCardVariant::outlined, 12);
    card->setMinimumWidth(145);
    return card;
}

// The neutral kind leaves the switch and shares the final return with any value outside the enum.
// Having no default case lets a compiler warn when a new kind is added without a colour.
QColor kindColour(const QWidget *context, ReportInsightKind kind)
{
    const DideroZeduPalette palette = AppTheme::of(context).dideroZeduPalette();
    switch (kind) {
    case ReportInsightKind::good:
        return palette.success;
    case ReportInsightKind::attention:
        return palette.warning;
    case ReportInsightKind::neutral:
        break;
    }
    return palette.primary;
}

} // namespace

// When the caller passes no animation object, one is created as a child and dies with the bars. A
// passed one stays with its owner and merely receives new targets here.
BudgetWeeklyBars::BudgetWeeklyBars(QList<qint64> weeks, BudgetAnimatedValues *shown, QWidget *parent)
    : QWidget(parent), _weeks(std::move(weeks)), _shown(shown ? shown : new BudgetAnimatedValues(this))
{
    setObjectName(u"budgetWeeklyBars"_s);
    setMinimumHeight(barsArea + labelHeight);
    _shown->setTargets(heights());
    // Using this widget as the receiver ends the connection when the bars are destroyed, which
    // matters because a shared animation object goes on living and signalling.
    connect(_shown, &BudgetAnimatedValues::changed, this, qOverload<>(&QWidget::update));
}

// Scales the weeks to the largest one: 0, 50 and 200 become 0.03, 0.25 and 1.0. The floor keeps a
// week without spending visible as a thin bar.
QList<double> BudgetWeeklyBars::heights() const
{
    qint64 largest = 0;
    for (const qint64 week : _weeks)
        largest = std::max(largest, week);
    // For an empty list or a month without spending the divisor is 1, which avoids dividing zero
    // by zero; all bars then stand at the 3 % floor.
    const double divisor = largest < 1 ? 1.0 : double(largest);
    QList<double> shares;
    for (const qint64 week : _weeks)
        shares << std::clamp(double(week) / divisor, 0.03, 1.0);
    return shares;
}

// The number of bars drawn comes from the animation object and not from the week list. Values are
// clamped again here so that an in-between value outside the range cannot make a bar vanish or
// rise above its area.
QList<double> BudgetWeeklyBars::shownHeights() const
{
    QList<double> shares = _shown->shown();
    for (double &share : shares)
        share = std::clamp(share, 0.03, 1.0);
    return shares;
}

QList<QRectF> BudgetWeeklyBars::barRects() const
{
    QList<QRectF> rects;
    const QList<double> shares = shownHeights();
    // Leaving early protects the slot width below from a division by zero.
    if (shares.isEmpty())
        return rects;
    const double slot = double(width()) / double(shares.size());
    // A bar takes 56 % of its slot up to 46 pixels. With five weeks, a width of 320 gives slots of
    // 64 and bars of 35.84; a width of 700 gives slots of 140 and bars held at 46.
    const double barWidth = std::min(slot * 0.56, 46.0);
    // Left to right whatever the layout direction: the first week stands at the left.
    for (int i = 0; i < shares.size(); ++i) {
        // Widget coordinates grow downwards, so a bar's top is the area less its height: a share
        // of 0.5 gives a height and a top of 72.5, and the foot rests at 145.
        const double h = barsArea * shares.at(i);
        rects << QRectF(slot * i + (slot - barWidth) / 2, barsArea - h, barWidth, h);
    }
    return rects;
}

QSize BudgetWeeklyBars::sizeHint() const
{
    return {320, barsArea + labelHeight};
}

void BudgetWeeklyBars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DideroZeduPalette palette = AppTheme::of(this).dideroZeduPalette();
    const QList<QRectF> rects = barRects();
    const AppTextStyle style = AppTextStyles::role(this, TypeRole::labelSmall);
    QFont font = painter.font();
    // Qt takes pixel sizes as whole numbers, so the style's size is rounded; 11 is used when the
    // style carries none.
    font.setPixelSize(int(std::lround(style.size.value_or(11.0))));
    painter.setFont(font);
    for (int i = 0; i < rects.size(); ++i) {
        QPainterPath path;
        path.addRoundedRect(rects.at(i), 8, 8);
        painter.fillPath(path, i % 2 == 0 ? palette.primary : palette.secondary);
        painter.setPen(mutedColor(this));
        // This must match the slot computed in barRects(), or the labels would drift away from
        // their bars.
        const double slot = double(width()) / double(rects.size());
        painter.drawText(QRectF(slot * i, barsArea + 2, slot, labelHeight - 2), Qt::AlignCenter,
                         u"هفته "_s + StringX::persianNumber(i + 1));
    }
}

// The order at the end matters: the change signal is connected before the first event is sent, so
// no resulting state is missed. The direct render() then gives the page its first view even if the
// machine has not signalled yet.
BudgetReportsPage::BudgetReportsPage(std::shared_ptr<BudgetReportBloc> machine, std::optional<DateTime> month,
                                     QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _weeklyHeights(new BudgetAnimatedValues(this))
{
    setObjectName(u"budgetReportsPage"_s);
    // The callbacks below hold this guarded pointer, which turns null when the page is destroyed,
    // so a late call does nothing.
    const QPointer<BudgetReportsPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"ببین پولت در طول ماه چه مسیری داشته"_s;
    bar.icon = u"insights_rounded"_s;
    auto *error = new QWidget;
    error->setObjectName(u"budgetReportError"_s);
    auto *errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch(1);
    errorColumn->addWidget(new AppIconView(u"insights_outlined"_s, 40), 0, Qt::AlignHCenter);
    auto *errorText = mutedText(u"گزارش مالی بارگذاری نشد."_s, TypeRole::bodyMedium);
    errorText->setObjectName(u"budgetReportErrorText"_s);
    errorText->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(errorText);
    // Asks again for the month the state holds, so a retry stays on the month that failed.
    auto *retry = tonalButton(u"تلاش دوباره"_s, [self] {
        if (self)
            self->_machine->add(BudgetReportStarted{self->_machine->state().month});
    });
    retry->setFullWidth(false);
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"گزارش بودجه"_s, bar), error, 1440);
    // The task finishes as soon as the event is sent, so the pull indicator does not wait for the
    // report itself.
    _frame->setPullToRefresh([self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        const BudgetReportState &state = self->_machine->state();
        // The loaded report's month comes before the state's own month, so a refresh reloads what
        // is on the page. The month is copied out because sending the event may change the state
        // it came from. With neither present nothing is sent.
        if (const std::optional<DateTime> month = state.report ? std::optional(state.report->month) : state.month)
            self->_machine->add(BudgetReportStarted{*month});
        co_return;
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    _machine->add(BudgetReportStarted{month});
    render();
}

// Steps count from the month of the report held in the state, so before the first report arrives
// there is nothing to step from and the call is ignored.
void BudgetReportsPage::changeMonth(int delta)
{
    const BudgetReportState &state = _machine->state();
    if (!state.report)
        return;
    _machine->add(BudgetReportMonthChanged{MonthlyBudget::addMonths(state.report->month, delta)});
}

void BudgetReportsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout switches at 1024 pixels. Going from 1023 to 1024 rebuilds the page; going from
    // 1024 to 1100 does not, which keeps ordinary resizing cheap.
    const bool wide = event->size().width() >= 1024;
    if (wide != _wide) {
        _wide = wide;
        // The report itself has not changed, so without this reset render() would take its early
        // return and keep the old layout.
        _shown.reset();
        render();
    }
}

// Safe to call at any time: it picks the busy, error or content view from the current state. It
// runs on each machine change, when the width crosses the breakpoint and once at construction.
void BudgetReportsPage::render()
{
    const BudgetReportState &state = _machine->state();
    if (!state.report) {
        // The error view appears only when there is no report to show. A failure that still holds
        // a report goes on below and keeps the content.
        if (state.status == BudgetReportStatus::failure) {
            if (auto *text = findChild<AppText *>(u"budgetReportErrorText"_s))
                text->setText(state.message.value_or(u"گزارش مالی بارگذاری نشد."_s));
            _frame->showError();
        } else {
            _frame->showBusy();
        }
        // The last drawn report is not cleared here. That is why the test below also asks whether
        // the content is on screen: an equal report returning after a busy or error view must
        // still be shown.
        return;
    }
    // A state that keeps the same report (a month being loaded) leaves the page as it is.
    if (_shown == state.report && _frame->showsContent())
        return;
    // A full copy is stored, since the machine's state changes under the page and the next call
    // compares against what was drawn.
    _shown = state.report;
    const BudgetReport &report = *state.report;
    const QString currency = report.currencyCode;
    const QPointer<BudgetReportsPage> self(this);
    // The old blocks go before new ones are added, or the reports would pile up. The weekly
    // heights belong to the page and not to the content, so they survive this.
    _frame->clearContent();
    QVBoxLayout *content = _frame->content();
    content->setContentsMargins(_wide ? 12 : 0, 2, _wide ? 12 : 0, 0);

    content->addWidget(monthSelector(
        report.month,
        [self](int delta) {
            if (self)
                self->changeMonth(delta);
        },
        u"گزارش ماهانه"_s));

    auto *hero = new QWidget;
    auto *heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(0, 0, 0, 0);
    auto *heroHead = new QHBoxLayout;
    heroHead->addWidget(boldText(u"خلاصه ماه"_s, TypeRole::titleMedium), 1);
    // Savings of exactly zero count as a positive flow.
    const bool positive = report.savingsAmount >= 0;
    auto *pill = boldText(positive ? u"جریان مثبت"_s : u"خرج بیشتر از درآمد"_s, TypeRole::labelMedium);
    pill->setObjectName(u"budgetReportFlow"_s);
    const DideroZeduPalette palette = AppTheme::of(this).dideroZeduPalette();
    pill->setColor(positive ? palette.success : palette.warning);
    heroHead->addWidget(pill);
    heroColumn->addLayout(heroHead);
    auto *chips = new WrappingRow(10);
    chips->setPackedAtStart(true);
    chips->addWidget(metricChip(u"خرج"_s, BudgetFormatters::compactMoney(report.expenseAmount, currency),
                                u"arrow_forward_rounded"_s, u"budgetReportExpense"_s));
    chips->addWidget(metricChip(u"درآمد"_s, BudgetFormatters::compactMoney(report.incomeAmount, currency),
                                u"arrow_back_rounded"_s, u"budgetReportIncome"_s));
    chips->addWidget(metricChip(u"پس‌انداز جریان نقدی"_s,
                                BudgetFormatters::compactMoney(report.savingsAmount, currency), u"savings_rounded"_s,
                                u"budgetReportSavings"_s));
    // The average is a fraction, while money is formatted from whole units, so it is rounded
    // first: 1250.5 becomes 1251.
    chips->addWidget(metricChip(
        u"میانگین روزانه"_s, BudgetFormatters::compactMoney(qint64(std::round(report.averageDailyExpense)), currency),
        u"today_rounded"_s, u"budgetReportDaily"_s));
    heroColumn->addWidget(chips);
    AppCard *heroCard = cardOf(hero, AppCardVariant::glass, 16);
    heroCard->setObjectName(u"budgetReportHero"_s);

    const ReportInsight insight = budgetReportInsight(report);
    auto *insightBody = new QWidget;
    auto *insightRow = new QHBoxLayout(insightBody);
    insightRow->setContentsMargins(0, 0, 0, 0);
    insightRow->setSpacing(12);
    insightRow->addWidget(iconBadge(insight.icon, kindColour(insightBody, insight.kind), 44), 0, Qt::AlignTop);
    auto *insightTexts = new QVBoxLayout;
    auto *insightTitle = boldText(insight.title);
    insightTitle->setObjectName(u"budgetReportInsightTitle"_s);
    insightTexts->addWidget(insightTitle);
    insightTexts->addWidget(mutedText(insight.message, TypeRole::bodyMedium));
    insightRow->addLayout(insightTexts, 1);
    AppCard *insightCard = cardOf(insightBody);
    insightCard->setObjectName(u"budgetReportInsight"_s);

    auto *weekly = new QWidget;
    auto *weeklyColumn = new QVBoxLayout(weekly);
    weeklyColumn->setContentsMargins(0, 0, 0, 0);
    weeklyColumn->addWidget(boldText(u"ریتم هفتگی"_s, TypeRole::titleMedium));
    weeklyColumn->addWidget(mutedText(u"مقایسه خرج در بخش‌های مختلف ماه"_s));
    // Every rebuild creates a new bars widget on the same animation object, so the bars move on
    // from the heights last shown.
    weeklyColumn->addWidget(new BudgetWeeklyBars(report.weeklyExpenses, _weeklyHeights));
    AppCard *weeklyCard = cardOf(weekly, AppCardVariant::glass, 16);

    auto *comparison = new QWidget;
    auto *comparisonRow = new QHBoxLayout(comparison);
    comparisonRow->setContentsMargins(0, 0, 0, 0);
    const double r = report.expenseChangeRatio;
    // The same 1 % limit is used in budgetComparisonText(); change both together, or the icon and
    // the sentence beside it will disagree.
    const bool same = std::abs(r) < 0.01;
    comparisonRow->addWidget(iconBadge(same    ? u"trending_flat_rounded"_s
                                       : r < 0 ? u"trending_down_rounded"_s
                                               : u"trending_up_rounded"_s,
                                       same    ? palette.primary
                                       : r < 0 ? palette.success
                                               : palette.warning,
                                       40));
    auto *comparisonTexts = new QVBoxLayout;
    comparisonTexts->addWidget(boldText(u"مقایسه با ماه قبل"_s));
    auto *comparisonText = mutedText(budgetComparisonText(report), TypeRole::bodyMedium);
    comparisonText->setObjectName(u"budgetReportComparison"_s);
    comparisonTexts->addWidget(comparisonText);
    comparisonRow->addLayout(comparisonTexts, 1);
    AppCard *comparisonCard = cardOf(comparison);

    ProfessionalWeeklyLineChart::Data trend;
    trend.title = u"شش ماه اخیر"_s;
    trend.subtitle = u"روند خرج ماهانه"_s;
    trend.icon = u"auto_graph_rounded"_s;
    trend.color = palette.primary;
    for (const BudgetMonthHistoryPoint &point : report.history) {
        trend.values << double(point.expenseAmount);
        // Keeps just the text before the first space of the formatted month and year, so the axis
        // labels stay short.
        trend.labels << DateFormatter::formatMonthYear(point.month).section(u' ', 0, 0);
    }
    // The currency is captured by value because the chart calls this formatter after render() has
    // returned and its locals are gone.
    trend.valueFormatter = [currency](double value) {
        return BudgetFormatters::isolated(BudgetFormatters::compactMoney(qint64(std::llround(value)), currency));
    };
    // Reading the last entry of an empty list is invalid, so the summary is set only when there is
    // history. The last entry supplies the amount.
    if (!report.history.isEmpty())
        trend.summaryText =
            BudgetFormatters::isolated(BudgetFormatters::compactMoney(report.history.back().expenseAmount, currency));
    trend.emptyText = u"هنوز ثبت نشده"_s;
    auto *trendChart = new ProfessionalWeeklyLineChart(trend);
    trendChart->setObjectName(u"budgetSixMonthTrend"_s);

    // The blocks are created without a parent and are owned by nobody until a layout takes them
    // in, so each block in these lists must be placed by both branches below.
    QList<QWidget *> first{heroCard, insightCard, new BudgetMonthPathChart(report), weeklyCard};
    QList<QWidget *> second{comparisonCard, new BudgetCategoryDonut(report), trendChart};
    if (_wide) {
        auto *columns = new QHBoxLayout;
        columns->setSpacing(12);
        auto *start = new QVBoxLayout;
        start->setSpacing(12);
        for (QWidget *block : first)
            start->addWidget(block);
        // The stretch takes up spare height, so the shorter column keeps its blocks at the top
        // instead of spreading them out.
        start->addStretch(1);
        auto *end = new QVBoxLayout;
        end->setSpacing(12);
        for (QWidget *block : second)
            end->addWidget(block);
        end->addStretch(1);
        // Width is shared 6 to 5: with 1112 pixels and a gap of 12, the columns get about 600 and
        // 500 when their contents allow it.
        columns->addLayout(start, 6);
        columns->addLayout(end, 5);
        auto *holder = new QWidget;
        holder->setLayout(columns);
        columns->setContentsMargins(0, 0, 0, 0);
        content->addWidget(holder);
    } else {
        // In one column the order is the first list and then the second, so the comparison card
        // follows the weekly bars.
        for (QWidget *block : first + second)
            content->addWidget(block);
    }
    content->addStretch(1);
    // Switches the view once the blocks are in place. The early return above depends on it, since
    // it skips a rebuild only while the content is showing.
    _frame->showContent();
}

} // namespace vevuvi
