/*
 * Shows personal fitness trends drawn from the state of a FitnessAnalyticsBloc. The constructor
 * sets up the fixed parts and an empty holder, and render() then puts one body at a time into that
 * holder: a spinner, a failure message, an empty message or the built report. User actions do not
 * alter the page directly; they go to the bloc as events, and its changed signal brings the new
 * state back through render(). The overview tiles are created by buildContent() but laid out by
 * placeOverview(), which render() calls after each build and resizeEvent() calls as the width
 * changes.
 */
#include "features/fitness/ui/pages/fitness_analytics_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/fitness/presentation/fitness_analytics_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Halves round away from zero, so 2.5 shows as 3.
QString rounded(double value)
{
    return StringX::persianNumber(qint64(std::round(value)));
}

// The leading left-to-right mark keeps the number before its unit when the text stands in a
// right-to-left page.
QString kmText(double km, int decimals)
{
    return u"\u200E"_s + StringX::toPersianNumberText(QString::number(km, 'f', decimals)) + u" km"_s;
}

// The card is returned without a parent; the layout it is added to takes ownership.
QWidget *outlined(QWidget *body, int padding = 14)
{
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(padding);
    return card;
}

// Stacks the widgets in the order given. Adding them to the layout makes them children of the
// returned widget, so callers keep no ownership of what they pass in.
QWidget *vbox(std::initializer_list<QWidget *> widgets, int spacing = 4)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget *w : widgets)
        column->addWidget(w);
    return body;
}

AppText *muted(const QString &text, TypeRole role = TypeRole::bodySmall)
{
    AppText *t = appWrappedText(text, role);
    t->setMuted(true);
    return t;
}

// The switch has no default, so a compiler that checks enum switches can point out a metric added
// later. Weight deviation leaves the switch and takes the final return, which also serves as the
// fallback.
QString metricTitle(FitnessLifeMetric metric)
{
    switch (metric) {
    case FitnessLifeMetric::sleepDuration:
        return u"مدت خواب × فعالیت"_s;
    case FitnessLifeMetric::sleepQuality:
        return u"کیفیت خواب × فعالیت"_s;
    case FitnessLifeMetric::mood:
        return u"خلق × فعالیت"_s;
    case FitnessLifeMetric::energy:
        return u"انرژی × فعالیت"_s;
    case FitnessLifeMetric::focus:
        return u"تمرکز × فعالیت"_s;
    case FitnessLifeMetric::weightDeviation:
        break;
    }
    return u"انحراف وزن × فعالیت"_s;
}

// The unknown phase falls through to the last label. buildLifeSection() filters that phase out
// before it asks for a label, so its cards show one of the four named phases.
QString phaseLabel(FitnessCyclePhase phase)
{
    switch (phase) {
    case FitnessCyclePhase::menstrual:
        return u"روزهای پریود ثبت‌شده"_s;
    case FitnessCyclePhase::follicular:
        return u"فاز فولیکولی قابل محاسبه"_s;
    case FitnessCyclePhase::ovulatory:
        return u"بازه تخمک‌گذاری تخمینی"_s;
    case FitnessCyclePhase::luteal:
        return u"فاز لوتئال قابل محاسبه"_s;
    case FitnessCyclePhase::unknown:
        break;
    }
    return u"فاز نامشخص"_s;
}

} // namespace

// Condenses the days into at most nine points, so that long ranges stay readable. Each point is
// the sum of its bucket, not an average, and carries the date of the bucket's last day. The days
// are taken in list order, and an empty list gives an empty series.
FitnessAnalyticsSeries fitnessAnalyticsSeries(const QList<DailyFitnessMetric> &days,
                                              const std::function<double(const DailyFitnessMetric &)> &value)
{
    FitnessAnalyticsSeries series;
    if (days.isEmpty())
        return series;
    // Division by nine, rounded up. 7 days give (7 + 8) / 9 = 1, so seven daily points; 30 days
    // give 38 / 9 = 4, so eight points, the last covering only two days; 90 days give 98 / 9 = 10,
    // so nine points.
    const qsizetype bucket = std::max<qsizetype>(1, (days.size() + 8) / 9);
    for (qsizetype start = 0; start < days.size(); start += bucket) {
        // The last bucket may be shorter than the others; the limit keeps the inner loop and the
        // label's index inside the list.
        const qsizetype end = std::min(days.size(), start + bucket);
        double sum = 0;
        for (qsizetype i = start; i < end; ++i)
            sum += value(days[i]);
        series.values << sum;
        series.labels << DateFormatter::format(days[end - 1].date, AppDateFormatStyle::compact);
    }
    return series;
}

// Adds a plus sign for zero and above, so that the direction of a positive coefficient is as
// visible as that of a negative one.
QString fitnessCorrelationCoefficientText(double r)
{
    return (r >= 0 ? u"+"_s : QString()) + StringX::persianDecimal(r, 2);
}

// The strength is tested before the sign: 0.15 and -0.15 both read as weak, while exactly 0.2 or
// -0.2 already counts as having a direction.
QString fitnessCorrelationDirection(double r)
{
    if (r == 0 || std::abs(r) < 0.2)
        return u"رابطه ضعیف"_s;
    return r > 0 ? u"هم‌جهت"_s : u"خلاف‌جهت"_s;
}

// The widgets built here live as long as the page, and later states only replace what is inside
// _holder. The callbacks handed to child widgets hold a QPointer, so one that runs after the page
// is gone does nothing. The bloc may be null, in which case the page shows the default state and
// its actions have no effect.
FitnessAnalyticsPage::FitnessAnalyticsPage(std::shared_ptr<FitnessAnalyticsBloc> analytics, QWidget *parent)
    : QWidget(parent), _analytics(std::move(analytics))
{
    setObjectName(u"fitnessAnalyticsPage"_s);
    const QPointer<FitnessAnalyticsPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"روندهای شخصی از داده‌هایی که خودت ثبت کرده‌ای"_s;
    bar.icon = u"insights_rounded"_s;

    auto *column = new QWidget;
    column->setMaximumWidth(1180);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);
    _chips = new FitnessRangeChips({FitnessTimeRange::sevenDays, FitnessTimeRange::thirtyDays,
                                    FitnessTimeRange::ninetyDays, FitnessTimeRange::allTime},
                                   [self](FitnessTimeRange range) {
                                       if (self && self->_analytics)
                                           self->_analytics->add(FitnessAnalyticsRangeChanged{range});
                                   });
    content->addWidget(_chips);
    auto *notice = new QWidget;
    auto *noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    noticeRow->setSpacing(10);
    auto *info = new AppIconView(u"info_outline_rounded"_s, 22);
    info->setColor(schemeOf(this).primary);
    noticeRow->addWidget(info, 0, Qt::AlignTop);
    noticeRow->addWidget(
        appWrappedText(
            u"این صفحه فقط داده‌های ثبت‌شده‌ی خودت را توصیف می‌کند؛ هیچ عددی توصیه تمرینی یا "
            u"نتیجه‌گیری علت‌ومعلولی نیست."_s,
            TypeRole::bodySmall),
        1);
    content->addWidget(outlined(notice, 12));
    // A fixed slot for the changing body. Swapping only its child leaves the chips, the notice and
    // the surrounding page in place when the state changes.
    _holder = new QWidget;
    new QVBoxLayout(_holder);
    _holder->layout()->setContentsMargins(0, 0, 0, 0);
    content->addWidget(_holder);
    content->addStretch(1);
    fitnessRefreshablePage(this, column, u"fitnessAnalyticsScroll"_s, u"تحلیل فعالیت بدنی"_s, bar, [self] {
        if (self && self->_analytics)
            self->_analytics->add(FitnessAnalyticsRefreshed{});
    });

    if (_analytics) {
        // Passing the page as the context object ends the connection when the page is destroyed,
        // which is why this lambda can use a plain this.
        connect(_analytics.get(), &StateMachineBase::changed, this, [this] { render(_analytics->state()); });
        // The signal reports later changes only, so the current state has to be drawn once by
        // hand.
        render(_analytics->state());
    } else {
        render(FitnessAnalyticsState{});
    }
}

FitnessAnalyticsPage::~FitnessAnalyticsPage() = default;

// Searches the body now on screen, so charts of a replaced body that still awaits deletion are not
// returned. Without a body the list is empty.
QList<FitnessTrendChart *> FitnessAnalyticsPage::charts() const
{
    return _content ? _content->findChildren<FitnessTrendChart *>() : QList<FitnessTrendChart *>();
}

// Chooses the body for a state and rebuilds it. The order of the tests matters: loading and
// failure count only while there is no report, so an error that arrives beside an existing report
// leaves the report visible instead of replacing it with the failure message.
void FitnessAnalyticsPage::render(const FitnessAnalyticsState &state)
{
    // This comes before the early return below, so the chips follow the new range and the loading
    // status even when the content is kept.
    _chips->setState(state.range, state.status == FitnessAnalyticsStatus::loading);
    Body body = Body::content;
    if (state.status == FitnessAnalyticsStatus::loading && !state.report)
        body = Body::loading;
    else if (state.errorMessage && !state.report)
        body = Body::failure;
    else if (state.isEmpty())
        body = Body::empty;
    // A refresh that keeps the report keeps the content on screen while it loads.
    if (body == Body::content && _body == Body::content && _content && state.status == FitnessAnalyticsStatus::loading)
        return;
    // Deletion is deferred because the change may have been started by a widget inside this very
    // body, such as the retry button or the exercise dropdown, whose handler could still be
    // running. The grid and the cards belong to the old body, so their pointers are dropped at the
    // same time and placeOverview() cannot touch them.
    if (_content) {
        _content->deleteLater();
        _content = nullptr;
        _overviewGrid = nullptr;
        _overviewCards.clear();
    }
    const QPointer<FitnessAnalyticsPage> self(this);
    switch (body) {
    case Body::loading:
        _content = new LoadingState(std::nullopt, LoadingStateType::spinner);
        break;
    case Body::failure:
        // The message can be dereferenced here because the failure body is chosen only when it is
        // set.
        _content = new EmptyState(u"تحلیل در دسترس نیست"_s, *state.errorMessage, u"query_stats_rounded"_s,
                                  u"تلاش دوباره"_s, [self] {
                                      if (self && self->_analytics)
                                          self->_analytics->add(FitnessAnalyticsRefreshed{});
                                  });
        break;
    case Body::empty:
        _content = new EmptyState(
            u"داده کافی برای نمودار نیست"_s,
            u"با ثبت فعالیت، تمرین یا قدم‌ها، آمار این صفحه به‌تدریج شکل می‌گیرد."_s,
            u"insights_rounded"_s);
        break;
    case Body::content:
        _content = buildContent(state);
        ++_builds;
        break;
    }
    _content->setObjectName(u"fitnessAnalyticsBody"_s);
    _holder->layout()->addWidget(_content);
    // Remembered for the next call, where it decides whether a reload may keep the content.
    _body = body;
    // Must follow buildContent(), since the new tiles are not in the grid, and have no parent,
    // until placeOverview() adds them. If the holder has no width yet, the page width less 32
    // stands in, the same reduction that resizeEvent() uses.
    if (body == Body::content)
        placeOverview(_holder->width() > 0 ? _holder->width() : width() - 32);
}

// Builds the whole report body from top to bottom, leaving out charts and sections that have no
// data. The state must hold a report, as it is dereferenced straight away.
QWidget *FitnessAnalyticsPage::buildContent(const FitnessAnalyticsState &state)
{
    const FitnessAnalyticsReport &report = *state.report;
    const AppColorScheme &scheme = schemeOf(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    struct Card {
        QString value;
        QString label;
        QString icon;
        std::optional<QString> caption;
    };
    QList<Card> cards{
        {StringX::persianNumber(report.activeDays),
         u"روز فعال ثبت‌شده"_s,
         u"calendar_today_rounded"_s,
         {}},
        {FitnessAnalyticsUi::duration(report.totalDuration), u"زمان ثبت‌شده"_s, u"schedule_rounded"_s, {}},
        {StringX::persianNumber(report.activityCount), u"فعالیت‌ها"_s, u"directions_run_rounded"_s, {}},
        {StringX::persianNumber(report.workoutCount), u"جلسه تمرین"_s, u"fitness_center_rounded"_s, {}},
        {FitnessAnalyticsUi::percent(report.consistencyPercent), u"پیوستگی ثبت‌شده"_s,
         u"repeat_rounded"_s, u"روز دارای داده ÷ روزهای بازه"_s},
    };
    // Distance gets a tile only when some was recorded, so the grid holds five or six tiles.
    if (report.totalDistanceMeters > 0)
        cards << Card{FitnessAnalyticsUi::distance(report.totalDistanceMeters), u"مسافت"_s, u"route_rounded"_s, {}};
    _overview.clear();
    _overviewGrid = new QWidget;
    _overviewGrid->setObjectName(u"fitnessAnalyticsOverview"_s);
    new QGridLayout(_overviewGrid);
    _overviewGrid->layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QGridLayout *>(_overviewGrid->layout())->setSpacing(10);
    for (const Card &card : cards) {
        // Keeps the texts of each tile beside the widgets, in the same order.
        _overview.append({card.value, card.label});
        auto *icon = new AppIconView(card.icon, 22);
        icon->setColor(scheme.primary);
        QWidget *body =
            vbox({icon, appBoldText(card.value, TypeRole::titleLarge), new AppText(card.label, TypeRole::labelMedium)});
        if (card.caption)
            body->layout()->addWidget(muted(*card.caption));
        QWidget *tile = outlined(body);
        // The tile is only collected here; its row and column depend on the width and are set by
        // placeOverview().
        _overviewCards << tile;
    }
    // Zero never equals the two or three columns placeOverview() works out, so its next call
    // cannot return early and is sure to place the new tiles.
    _overviewColumns = 0;
    column->addWidget(_overviewGrid);

    // Whole minutes only: the cast drops the rest, so a day with 90 seconds counts as 1. This
    // happens for each day, before the days of a bucket are added up.
    const auto minutes = [](Duration d) { return double(std::chrono::duration_cast<std::chrono::minutes>(d).count()); };
    // Appends one chart to the column, so the order of the calls below is the order on screen. The
    // value function reads one day and the format function must expect the same unit, because it
    // receives the bucket sums. The summary is passed in separately and describes the whole range.
    const auto chart = [&](QString title, QString subtitle,
                           const std::function<double(const DailyFitnessMetric &)> &value,
                           std::function<QString(double)> format, QColor color, QString icon, QString summary,
                           FitnessTrendChartStyle style) {
        const FitnessAnalyticsSeries series = fitnessAnalyticsSeries(report.days, value);
        FitnessTrendChartData data{std::move(title), std::move(subtitle), FitnessTrendValues::create(series.values),
                                   series.labels,    std::move(format),   color,
                                   std::move(icon),  std::move(summary),  style};
        column->addWidget(new FitnessTrendChart(std::move(data)));
    };
    chart(
        u"زمان ثبت‌شده"_s, u"فعالیت‌ها + جلسه‌های تمرینی کامل‌شده"_s,
        [minutes](const DailyFitnessMetric &d) { return minutes(d.activityDuration + d.workoutDuration); },
        [](double v) { return rounded(v) + u" دقیقه"_s; }, scheme.primary, u"schedule_rounded"_s,
        FitnessAnalyticsUi::duration(report.totalDuration), FitnessTrendChartStyle::line);
    // The check also protects the division in the summary. The average counts only days that have
    // step data: 12000 steps over 4 such days show 3000, even in a range of 7 days.
    if (report.stepDays > 0) {
        chart(
            u"قدم‌ها"_s,
            u"میانگین فقط بر اساس "_s + StringX::persianNumber(report.stepDays) + u" روز دارای داده قدم"_s,
            [](const DailyFitnessMetric &d) { return double(d.steps); }, [](double v) { return rounded(v); },
            scheme.secondary, u"directions_walk_rounded"_s,
            rounded(double(report.totalSteps) / report.stepDays) + u" میانگین"_s, FitnessTrendChartStyle::bars);
    }
    if (report.totalDistanceMeters > 0) {
        // A colour scheme may leave the tertiary colour unset; the secondary one then takes its
        // place.
        const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        // The value function turns metres into kilometres to match the format, so a bucket of 5400
        // metres is plotted as 5.4.
        chart(
            u"مسافت ثبت‌شده"_s, u"مسافت فعالیت‌ها و ست‌های دارای مسافت"_s,
            [](const DailyFitnessMetric &d) { return d.distanceMeters / 1000; }, [](double v) { return kmText(v, 1); },
            tertiary, u"route_rounded"_s, FitnessAnalyticsUi::distance(report.totalDistanceMeters),
            FitnessTrendChartStyle::line);
    }
    if (report.totalVolumeKg > 0) {
        chart(
            u"حجم ثبت‌شده تمرین"_s,
            u"مجموع وزن × تکرار در ست‌های کامل‌شده"_s,
            [](const DailyFitnessMetric &d) { return d.volumeKg; },
            [](double v) { return FitnessAnalyticsUi::weight(v); }, scheme.primary, u"fitness_center_rounded"_s,
            FitnessAnalyticsUi::weight(report.totalVolumeKg), FitnessTrendChartStyle::line);
    }
    if (state.lifeSnapshot)
        column->addWidget(buildLifeSection(*state.lifeSnapshot));
    // buildExerciseSection() dereferences the selected exercise, so it is called only when the
    // report has at least one series.
    if (!report.exerciseProgress.isEmpty())
        column->addWidget(buildExerciseSection(state));
    if (!report.personalRecords.isEmpty())
        column->addWidget(buildRecordsSection(report));
    return content;
}

// Shows how activity relates to other recorded data: correlation cards, then insights, then
// averages by cycle phase. Correlations and phases based on too few days are dropped first, and
// what remains decides whether the section shows cards or a hint to record more.
QWidget *FitnessAnalyticsPage::buildLifeSection(const FitnessLifeAnalyticsSnapshot &snapshot)
{
    auto *section = new QWidget;
    section->setObjectName(u"fitnessLifeSection"_s);
    section->setAccessibleName(
        u"ارتباط داده‌های فعالیت بدنی با سایر بخش‌های تارنل"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);
    column->addWidget(appBoldText(u"ارتباط با زندگی روزمره"_s, TypeRole::titleMedium));
    column->addWidget(muted(
        u"همبستگی آماری بین داده‌های ثبت‌شده‌ی خودت؛ نه علت‌ومعلول، تشخیص یا توصیه."_s));
    QList<FitnessLifeCorrelation> correlations;
    for (const FitnessLifeCorrelation &c : snapshot.correlations) {
        // At least six shared days are needed; with five the correlation is left out.
        if (c.sampleCount > 5)
            correlations << c;
    }
    // A phase gets a card only with at least three days over at least two cycles.
    QList<FitnessCyclePhaseActivityAverage> phases;
    for (const FitnessCyclePhaseActivityAverage &p : snapshot.phaseAverages) {
        if (p.phase != FitnessCyclePhase::unknown && p.dayCount >= 3 && p.cycleCount >= 2)
            phases << p;
    }
    // The hint ends the section here, so insights appear only when at least one correlation or
    // phase has passed its filter.
    if (correlations.isEmpty() && phases.isEmpty()) {
        column->addWidget(outlined(appWrappedText(
            u"برای دیدن الگوهای شخصی، کمی داده‌ی بیشتر در فعالیت بدنی و "
            u"بخش‌هایی مثل خواب، انرژی، خلق، وزن یا چرخه ثبت کن."_s,
            TypeRole::bodyMedium)));
        return section;
    }
    if (!correlations.isEmpty()) {
        auto *wrap = new WrappingRow(8);
        wrap->setPackedAtStart(true);
        for (const FitnessLifeCorrelation &c : correlations) {
            AppText *coefficient =
                appBoldText(fitnessCorrelationCoefficientText(c.coefficient), TypeRole::headlineSmall);
            // The page reads from right to left, so the coefficient gets its own direction to keep
            // the sign in front of the digits. The absolute flag stops Qt from mirroring the left
            // alignment.
            coefficient->setLayoutDirection(Qt::LeftToRight);
            coefficient->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            QWidget *card = outlined(vbox({appBoldText(metricTitle(c.metric), TypeRole::titleSmall), coefficient,
                                           muted(fitnessCorrelationDirection(c.coefficient) + u" • "_s
                                                 + StringX::persianNumber(c.sampleCount) + u" روز مشترک"_s)}));
            card->setObjectName(u"fitnessCorrelationCard"_s);
            card->setFixedWidth(210);
            wrap->addWidget(card);
        }
        column->addWidget(wrap);
    }
    // Takes the first four insights in the order of the snapshot; with fewer, the smaller bound
    // shows them all, and none adds no card.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, snapshot.insights.size()); ++i) {
        const FitnessLifeInsight &insight = snapshot.insights[i];
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *icon = new AppIconView(u"auto_graph_rounded"_s, 22);
        icon->setColor(schemeOf(this).primary);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(vbox({appBoldText(insight.title, TypeRole::titleSmall),
                             appWrappedText(insight.message, TypeRole::bodyMedium)}),
                       1);
        auto *card = new AppCard(body);
        card->setObjectName(u"fitnessInsightCard"_s);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(14);
        column->addWidget(card);
    }
    if (!phases.isEmpty()) {
        column->addWidget(appBoldText(u"چرخه و زمان فعالیت ثبت‌شده"_s, TypeRole::titleSmall));
        column->addWidget(muted(
            u"میانگین‌ها فقط وقتی داده‌ی چند روز و چند چرخه کافی باشد نمایش داده می‌شوند. "
            u"بازه تخمک‌گذاری تخمینی است."_s));
        auto *wrap = new WrappingRow(8);
        wrap->setPackedAtStart(true);
        for (const FitnessCyclePhaseActivityAverage &p : phases) {
            QWidget *card =
                outlined(vbox({appBoldText(phaseLabel(p.phase), TypeRole::titleSmall),
                               appWrappedText(rounded(p.averageActiveMinutes)
                                                  + u" دقیقه میانگین فعالیت ثبت‌شده"_s,
                                              TypeRole::bodyMedium),
                               muted(StringX::persianNumber(p.dayCount) + u" روز • "_s
                                     + StringX::persianNumber(p.cycleCount) + u" چرخه"_s)}));
            card->setObjectName(u"fitnessPhaseCard"_s);
            card->setFixedWidth(210);
            wrap->addWidget(card);
        }
        column->addWidget(wrap);
    }
    return section;
}

// Shows the recent progress of one exercise, with a dropdown to switch to another. The choice is
// not kept in the widget: it goes to the bloc, and the section is built again from the
// selectedExercise() of the state that comes back. Both the report and the selected exercise must
// be present.
QWidget *FitnessAnalyticsPage::buildExerciseSection(const FitnessAnalyticsState &state)
{
    const FitnessAnalyticsReport &report = *state.report;
    const ExerciseProgressSeries series = *state.selectedExercise();
    auto *section = new QWidget;
    section->setObjectName(u"fitnessExerciseSection"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);
    column->addWidget(appBoldText(u"پیشرفت حرکت"_s, TypeRole::titleMedium));
    // The ids keep the order of the report for the dropdown, while the hash turns an id into its
    // display name. The selection therefore works by id, and two exercises may share a name.
    std::vector<QString> ids;
    QHash<QString, QString> names;
    for (const ExerciseProgressSeries &s : report.exerciseProgress) {
        ids.push_back(s.exerciseId);
        names.insert(s.exerciseId, s.exerciseName);
    }
    // The weak pointer keeps the dropdown from prolonging the life of the bloc; a choice made
    // after the bloc is gone is ignored.
    const std::weak_ptr<FitnessAnalyticsBloc> bloc = _analytics;
    auto *dropdown = new AppDropdown<QString>(
        ids, [names](const QString &id) { return names.value(id); }, series.exerciseId,
        [bloc](const QString &id) {
            if (const auto machine = bloc.lock())
                machine->add(FitnessAnalyticsExerciseSelected{id});
        });
    dropdown->setObjectName(u"fitnessExerciseDropdown"_s);
    dropdown->setLabel(u"حرکت"_s);
    column->addWidget(dropdown);

    // Only the last nine points are plotted. With 14 points, mid(5) keeps those at index 5 to 13;
    // a list of nine or fewer stays whole.
    QList<ExerciseProgressPoint> points = series.points;
    if (points.size() >= 10)
        points = points.mid(points.size() - 9);
    // One measure is chosen for the whole chart, so that all its points share a unit. Weight comes
    // first, then repetitions, then distance, and duration is left when none of these is set. The
    // flags test whether a value is present, not whether it is above zero, and look only at the
    // points that are plotted.
    bool weight = false;
    bool reps = false;
    bool distance = false;
    for (const ExerciseProgressPoint &p : points) {
        weight = weight || p.estimatedOneRepMaxKg || p.bestWeightKg;
        reps = reps || p.maxReps;
        distance = distance || p.longestDistanceMeters;
    }
    QList<double> values;
    QStringList labels;
    // A session without the chosen measure still gets a point, at zero, which keeps values and
    // labels the same length. If one session has a 60 kg set and the next only 12 repetitions,
    // weight is chosen and the values are 60 and 0. For weight, the estimated maximum is preferred
    // and the best weight fills in for it.
    for (const ExerciseProgressPoint &p : points) {
        labels << DateFormatter::format(p.date, AppDateFormatStyle::compact);
        if (weight)
            values << p.estimatedOneRepMaxKg.value_or(p.bestWeightKg.value_or(0));
        else if (reps)
            values << p.maxReps.value_or(0);
        else if (distance)
            values << p.longestDistanceMeters.value_or(0) / 1000;
        else
            values << double(
                std::chrono::duration_cast<std::chrono::seconds>(p.longestDuration.value_or(Duration{0})).count());
    }
    QString subtitle;
    std::function<QString(double)> format;
    // These branches follow the same priority as the values above and must stay in step with it,
    // or the numbers would be shown in the wrong unit. The right-to-left mark is needed because
    // the first letters of the weight subtitle are Latin and would otherwise set the direction of
    // the line.
    if (weight) {
        subtitle =
            u"\u200F۱RM تخمینی فقط یک شاخص ریاضی از ست‌های ثبت‌شده است"_s;
        format = [](double v) { return FitnessAnalyticsUi::weight(v); };
    } else if (reps) {
        subtitle = u"بیشترین تکرار ثبت‌شده در هر جلسه"_s;
        format = [](double v) { return rounded(v) + u" تکرار"_s; };
    } else if (distance) {
        subtitle = u"بیشترین مسافت ثبت‌شده در هر جلسه"_s;
        format = [](double v) { return kmText(v, 2); };
    } else {
        subtitle = u"بیشترین زمان ثبت‌شده در هر جلسه"_s;
        // The values are in seconds here; a fraction is rounded before it becomes a duration
        // again.
        format = [](double v) { return FitnessAnalyticsUi::duration(std::chrono::seconds(qint64(std::round(v)))); };
    }
    FitnessTrendChartData data{series.exerciseName,
                               subtitle,
                               FitnessTrendValues::create(values),
                               labels,
                               format,
                               schemeOf(this).secondary,
                               u"auto_graph_rounded"_s,
                               std::nullopt,
                               FitnessTrendChartStyle::line};
    column->addWidget(new FitnessTrendChart(std::move(data)));
    return section;
}

// Lists the first twelve records in the order of the report. Each card names only the measures
// that are set, so a bodyweight exercise may show repetitions and no weight.
QWidget *FitnessAnalyticsPage::buildRecordsSection(const FitnessAnalyticsReport &report)
{
    auto *section = new QWidget;
    section->setObjectName(u"fitnessRecordsSection"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);
    column->addWidget(appBoldText(u"رکوردهای شخصی • همه زمان‌ها"_s, TypeRole::titleMedium));
    column->addWidget(muted(
        u"فقط از ست‌های کامل‌شده؛ بدون پیشنهاد برای شکستن رکورد."_s));
    for (qsizetype i = 0; i < std::min<qsizetype>(12, report.personalRecords.size()); ++i) {
        const FitnessPersonalRecord &record = report.personalRecords[i];
        QStringList parts;
        if (record.bestWeightKg)
            parts << u"بیشترین وزنه "_s + FitnessAnalyticsUi::weight(*record.bestWeightKg);
        if (record.maxReps)
            parts << u"بیشترین تکرار "_s + StringX::persianNumber(*record.maxReps);
        if (record.estimatedOneRepMaxKg)
            parts << u"\u200F۱RM تخمینی "_s + FitnessAnalyticsUi::weight(*record.estimatedOneRepMaxKg);
        if (record.longestDuration)
            parts << u"بیشترین زمان "_s + FitnessAnalyticsUi::duration(*record.longestDuration);
        if (record.longestDistanceMeters)
            parts << u"بیشترین مسافت "_s + FitnessAnalyticsUi::distance(*record.longestDistanceMeters);
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(fitnessIconTile(u"emoji_events_rounded"_s, schemeOf(this).primary, 40), 0, Qt::AlignVCenter);
        row->addWidget(vbox({appBoldText(record.exerciseName, TypeRole::titleSmall),
                             appWrappedText(parts.join(u" • "_s), TypeRole::bodySmall)}),
                       1);
        QWidget *card = outlined(body, 12);
        card->setObjectName(u"fitnessRecordCard"_s);
        column->addWidget(card);
    }
    return section;
}

// Puts the overview tiles into three columns from a width of 720 and into two below it. It does
// nothing while there is no grid or while the column count stays the same, so frequent resizing
// costs little.
void FitnessAnalyticsPage::placeOverview(int width)
{
    if (!_overviewGrid)
        return;
    const int columns = width >= 720 ? 3 : 2;
    if (columns == _overviewColumns)
        return;
    _overviewColumns = columns;
    auto *grid = static_cast<QGridLayout *>(_overviewGrid->layout());
    // All tiles leave the grid before any is placed again, so none keeps an old cell. Removing one
    // only takes it out of the layout; the widget itself lives on.
    for (QWidget *card : _overviewCards)
        grid->removeWidget(card);
    // Fills row by row: the fourth tile, index 3, goes to row 1, column 0 with three columns and
    // to row 1, column 1 with two.
    for (int i = 0; i < _overviewCards.size(); ++i)
        grid->addWidget(_overviewCards[i], i / columns, i % columns);
    // Goes over all three columns, because after a change from three to two the last one would
    // keep its stretch and hold empty space.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

// May run while a spinner or message is on screen; placeOverview() then finds no grid and returns.
// With the 32 taken off, the third column appears once the page is 752 wide.
void FitnessAnalyticsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverview(event->size().width() - 32);
}

} // namespace vevuvi
