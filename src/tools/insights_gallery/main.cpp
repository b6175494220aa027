// Renders the insight charts and sections (each painter at 1, 7 and 31 buckets, both chart cards
// with a second series and a tooltip, the four gallery sections, the heat map by month and by
// year, the preview strip, the connected summary, the connections collapsed and expanded, and the
// pattern, learning and recommendation cards) in the light and the dark theme at 390, 800, 1100,
// 1300 and 1500 points, one PNG per scene, theme and width, for a person to look at; and the
// whole pages (page_scenes.h). The days
// end at 2025-06-15 (run it with TZ=Asia/Tehran).
//
//     insights_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"
#include "features/analytics/ui/widgets/life_connected_summary.h"
#include "features/analytics/ui/widgets/life_heatmap_chart.h"
#include "features/analytics/ui/widgets/life_insight_sections.h"
#include "features/analytics/ui/widgets/life_overview_panels.h"
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"
#include "tools/insights_gallery/page_scenes.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A seeded run of days ending at the gallery's day, each source with gaps.
QList<LifeDailySnapshot> galleryDays(int count)
{
    // Every value comes from the index through remainders and sines, with no random source, so the
    // same count gives the same days on each call and pictures can be compared between runs. The
    // remainders differ per source, which spreads the gaps over different days.
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < count; ++i) {
        // The last index lands on 15 June and earlier ones count back. With count 30 the first day
        // number is 15 - 29 = -14, which has to come out as 17 May, so this relies on
        // DateTime::local carrying day numbers below 1 into the month before.
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 6, 15 - (count - 1 - i)));
        const double wave = std::sin(i * 0.7);
        // Days 3, 8, 13 and so on carry no tasks. Their flag and counts stay as empty() left them,
        // so readers must check hasTaskData before using the counts.
        if (i % 5 != 3) {
            day.hasTaskData = true;
            day.tasksPlanned = 4 + i % 3;
            day.tasksCompleted = 2 + (i * 7) % 4;
            day.taskBlocksPlanned = 6;
            day.taskBlocksCompleted = 3 + i % 4;
        }
        if (i % 4 != 1) {
            day.hasFocusData = true;
            // The sine lies between -1 and 1, which keeps the minutes between 40 and 100; the cast
            // drops the fraction.
            day.focusMinutes = 40 + int(30 * (1 + wave));
        }
        // Habits are recorded on every day, so this source has no missing days. Completions run
        // from 0 to 4 and so never pass the 4 scheduled; index 0 is a recorded day with nothing
        // completed.
        day.hasHabitData = true;
        day.habitsScheduled = 4;
        day.habitCompletions = (i * 3) % 5;
        if (i % 6 != 2) {
            day.hasStepData = true;
            day.steps = 5200 + int(2600 * (1 + std::cos(i * 0.5)));
        }
        if (i % 3 == 0) {
            day.hasActivityData = true;
            day.activityMinutes = 30 + i % 20;
            // Calories have a flag of their own, because an activity may come without them: index
            // 0 has 180.5, index 3 has activity but no calories, and index 6 has 198.5.
            day.hasActivityCalories = i % 2 == 0;
            day.activityCalories = day.hasActivityCalories ? 180.5 + i * 3 : 0;
        }
        // This group sets no flag. On days 5, 12, 19 and so on the scores and the sleep keep what
        // empty() gave them. Elsewhere mood stays within 5 to 9, energy 4 to 9, stress 2 to 6 and
        // sleep 390 to 509 minutes.
        if (i % 7 != 5) {
            day.moodScore = 5 + (i * 3) % 5;
            day.energyScore = 4 + (i * 5) % 6;
            day.stressScore = 2 + (i * 2) % 5;
            day.sleepMinutes = 390 + (i * 17) % 120;
            day.sleepQuality = 5 + i % 5;
        }
        if (i % 2 == 0) {
            day.hasWaterData = true;
            day.waterMl = 1500 + (i * 130) % 900;
            day.hasNutritionData = true;
            day.calories = 1700 + (i * 90) % 600;
            day.proteinGrams = 70 + i % 15;
            day.fatGrams = 55 + i % 10;
            day.carbohydrateGrams = 210 + i % 40;
        }
        // A weigh-in every fourth day, falling slowly: 72.4 kg at index 0 and 70.16 kg at index
        // 28.
        if (i % 4 == 0) {
            day.hasWeightData = true;
            day.weightKg = 72.4 - i * 0.08;
        }
        // The flag is set first and the amount follows from it, so a day without the source holds
        // 0 and the flag alone tells "not recorded" from "none".
        day.hasStudyData = i % 3 == 1;
        day.studyMinutes = day.hasStudyData ? 45 : 0;
        day.hasReadingData = i % 2 == 1;
        day.pagesRead = day.hasReadingData ? 12 : 0;
        days.append(day);
    }
    return days;
}

// The year: a day a week for eight months.
QList<LifeDailySnapshot> galleryYear()
{
    // Indexes 0 to 238 in steps of 7 give 35 days, from 21 March to 14 November. The day number
    // grows up to 259, so DateTime::local has to carry it over into later months.
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < 240; i += 7) {
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 3, 21 + i));
        day.hasStepData = true;
        // Climbs by 259 steps a week until the remainder wraps: index 161 gives 9957 and index 168
        // drops to 4216. The heat map thus gets both low and high values.
        day.steps = 4000 + (i * 37) % 6000;
        days.append(day);
    }
    return days;
}

// Puts one widget in a page with a 16 point margin. The layout makes the inner widget a child of
// the page, so deleting the page deletes both. The stretch at the end takes the spare height of
// the taller picture window and keeps the widget at the top.
QWidget *padded(QWidget *inner)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(inner);
    column->addStretch(1);
    return page;
}

// The same frame for several widgets, placed from top to bottom in list order. The page takes over
// ownership of each, so a widget must not be passed in twice.
QWidget *stacked(const QList<QWidget *> &widgets)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    for (QWidget *widget : widgets)
        column->addWidget(widget);
    column->addStretch(1);
    return page;
}

// Each painter at 1, 7 and 31 buckets, side by side.
QWidget *paintersScene()
{
    // Each column is one bucket count and each row one painter. Colours are read from the scheme
    // while the scene is built, and render() builds the scene anew for each picture.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(12);
    const AppColorScheme &scheme = schemeOf(page);
    // A scheme may leave tertiary unset; the second line then falls back to secondary, so that it
    // is never drawn with an invalid colour.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    const QList<int> counts{1, 7, 31};
    for (int c = 0; c < counts.size(); ++c) {
        const int n = counts[c];
        QList<double> values;
        QList<bool> present;
        QList<double> second;
        QList<bool> secondPresent;
        QList<CorrelationPoint> points;
        QList<LifePatternPoint> patternPoints;
        QList<DailyMetric> metrics;
        for (int i = 0; i < n; ++i) {
            // The first value, 9, stands above the wave, which stays between 1 and 7. The selected
            // bucket 0 is therefore also the peak, and the column with one bucket has a value to
            // show.
            values.append(i == 0 ? 9 : 4 + 3 * std::sin(i * 0.6));
            // The two series miss different buckets: with 7 buckets the first lacks index 4 and
            // the second lacks 2. With 31 they share one gap, at index 22. A single bucket is
            // present in both.
            present.append(i % 6 != 4);
            second.append(5 + 2 * std::cos(i * 0.4));
            secondPresent.append(i % 5 != 2);
            // The two remainders repeat together only after 99 points, so the 31 points used here
            // all differ.
            points.append({double(i % 9), double((i * 7) % 11)});
            patternPoints.append({double(i), double((i * 3) % 7)});
            DailyMetric metric;
            metric.productivityScore = 40 + 35 * std::sin(i * 0.5);
            metrics.append(metric);
        }
        auto *line = new LifeLinePainter;
        line->setInput({.values = values,
                        .present = present,
                        .color = scheme.primary,
                        .comparisonValues = second,
                        .comparisonPresent = secondPresent,
                        .comparisonColor = tertiary,
                        .selectedIndex = 0,
                        .reversed = true});
        auto *bar = new LifeBarPainter;
        // Designated initialisers must follow the order in which the struct declares its fields.
        // That is why selectedIndex comes after reversed here but before it in the line painter's
        // input.
        bar->setInput({.values = values,
                       .present = present,
                       .color = scheme.primary,
                       .comparisonValues = second,
                       .comparisonPresent = secondPresent,
                       .comparisonColor = scheme.secondary,
                       .reversed = true,
                       .selectedIndex = 0});
        auto *spark = new LifeSparkPainter;
        spark->setInput({.values = values, .present = present, .color = scheme.secondary, .reversed = true});
        auto *scatter = new LifeScatterPainter;
        // Points are switched off for the column with one bucket and on for 7 and 31, so both
        // settings appear in the picture.
        scatter->setInput({.points = points, .colorScheme = scheme, .showPoints = n > 2});
        auto *mini = new LifeMiniScatterPainter;
        QColor axis = scheme.outlineVariant;
        axis.setAlphaF(0.45f);
        mini->setInput({.points = patternPoints, .pointColor = scheme.primary, .axisColor = axis});
        auto *productivity = new LifeProductivityPainter;
        // The column with one bucket passes false, which shows this painter without recorded
        // activity even though it is given a metric.
        productivity->setInput({.metrics = metrics, .colorScheme = scheme, .hasRecordedActivity = n > 1});
        const QList<std::pair<QWidget *, int>> rows{{line, 140},    {bar, 120}, {spark, 54},
                                                    {scatter, 120}, {mini, 86}, {productivity, 120}};
        for (int r = 0; r < rows.size(); ++r) {
            // Equal minimum and maximum heights fix each row, so the columns stay comparable and
            // the grid cannot stretch a painter. Adding it to the grid also makes it a child of
            // the page.
            rows[r].first->setMinimumHeight(rows[r].second);
            rows[r].first->setMaximumHeight(rows[r].second);
            grid->addWidget(rows[r].first, r, c);
        }
    }
    // Row 6 is the empty one below the six painters in rows 0 to 5, and it takes up the spare
    // height. Adding a painter means moving this index along.
    grid->setRowStretch(6, 1);
    return page;
}

LifeLineChartData lineData()
{
    // The first function tells which days count and the second reads their value. Of these 14
    // days, indexes 2 and 8 have no steps and must not pull an average down as zeros.
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(galleryDays(14), TrendReportPeriod::monthly);
    const LifeTrendSeries steps =
        buckets.averagePresent([](const auto &s) { return s.hasStepData; }, [](const auto &s) { return s.steps; });
    // The colour is left invalid here, because the scheme is looked up from a widget and this
    // function has none; cardsScene() fills it in before the data reaches the card. The comparison
    // is a flat 7000 with as many entries as the steps, and it shares their present flags, so both
    // series have their gaps in the same buckets.
    return {.title = u"قدم‌ها"_s,
            .subtitle = u"میانگین حرکت روزانه"_s,
            .values = steps.values,
            .present = steps.present,
            .labels = buckets.labels(),
            .tooltipLabels = buckets.tooltipLabels(),
            .valueFormatter = [](double v) { return QString::number(std::lround(v)) + u" قدم"_s; },
            .color = QColor(),
            // ascii-digits: chart texts are written with ASCII digits
            .summary = u"7400 میانگین روزانه"_s,
            .icon = u"directions_walk_rounded"_s,
            .comparisonValues = QList<double>(steps.values.size(), 7000),
            .comparisonPresent = steps.present,
            .startAtZero = true};
}

QWidget *cardsScene()
{
    auto *line = new LifeLineChartCard;
    LifeLineChartData data = lineData();
    // Has to come before setData(), since lineData() returns no usable colour.
    data.color = schemeOf(line).primary;
    line->setData(data);
    auto *bar = new LifeBarChartCard;
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(galleryDays(7), TrendReportPeriod::weekly);
    // Planned and completed tasks both take their presence from hasTaskData, so the two series are
    // missing in the same buckets. Index 3 of the 7 days, 12 June, has no tasks.
    bar->setData({.title = u"کارهای برنامه‌ریزی‌شده و انجام‌شده"_s,
                  .subtitle = u"حجم برنامه را کنار خروجی واقعی هر بخش ببین."_s,
                  .labels = buckets.labels(),
                  .tooltipLabels = buckets.tooltipLabels(),
                  .values = buckets.sum([](const auto &s) { return s.tasksPlanned; }),
                  .present = buckets.present([](const auto &s) { return s.hasTaskData; }),
                  .seriesLabel = u"برنامه‌ریزی‌شده"_s,
                  .color = schemeOf(bar).primary,
                  .valueFormatter = [](double v) { return QString::number(std::lround(v)) + u" کار"_s; },
                  // ascii-digits: chart texts are written with ASCII digits
                  .summary = u"19 انجام / 33 برنامه"_s,
                  .icon = u"task_alt_rounded"_s,
                  .comparisonValues = buckets.sum([](const auto &s) { return s.tasksCompleted; }),
                  .comparisonPresent = buckets.present([](const auto &s) { return s.hasTaskData; }),
                  .comparisonLabel = u"انجام‌شده"_s});
    return stacked({line, bar});
}

// Opens the tooltips by calling the cards' selection directly, so no mouse event is needed. It
// finds the cards anywhere below the content, which lets it work on the stacked page without
// knowing its layout.
void hoverCards(QWidget *content, OverlayHost *)
{
    const QList<LifeChartCardBase *> cards = content->findChildren<LifeChartCardBase *>();
    for (LifeChartCardBase *card : cards) {
        // The width is real only after the window has been shown and settled, which is why this
        // runs as the scene's open step and not while building. In a chart area 700 wide the
        // chosen point is x = 490. The card's own direction is passed along, as the pages may run
        // from right to left.
        const double W = card->chartArea()->width();
        card->selectFromPosition(QPointF(W * 0.7, 60), card->layoutDirection() == Qt::RightToLeft, W);
    }
}

QWidget *gallerySection(LifeChartSection section)
{
    auto *gallery = new LifeTrendChartGallery;
    gallery->setData(galleryDays(30), TrendReportPeriod::monthly, std::nullopt);
    gallery->setSection(section);
    return padded(gallery);
}

// The month view also has a selection, so its picture covers the selected state, while the year
// view stays without one. The selection is made after setData(), once there are days to select
// from.
QWidget *heatmapScene(bool yearly)
{
    auto *chart = new LifeHeatmapChart;
    if (yearly) {
        chart->setData(galleryYear(), TrendReportPeriod::yearly);
    } else {
        chart->setData(galleryDays(30), TrendReportPeriod::monthly);
        chart->select(12);
    }
    return padded(chart);
}

QWidget *previewScene()
{
    auto *preview = new LifeTrendPreviewCharts;
    // The callback does nothing, as no one presses a metric in a picture. The second strip below
    // gets an empty list and shows the state without data.
    preview->setData(galleryDays(7), TrendReportPeriod::weekly, [](LifeTrendMetric) {});
    auto *empty = new LifeTrendPreviewCharts;
    empty->setData({}, TrendReportPeriod::monthly, [](LifeTrendMetric) {});
    return stacked({preview, empty});
}

QWidget *summaryScene()
{
    auto *summary = new LifeConnectedSummary;
    summary->setSnapshots(galleryDays(30));
    return padded(summary);
}

LifePersonalizationProfile galleryProfile()
{
    const QList<std::pair<QString, QString>> features{
        {u"tasks"_s, u"کارها"_s},         {u"focus"_s, u"تمرکز"_s}, {u"habits"_s, u"عادت‌ها"_s},
        {u"steps"_s, u"قدم‌ها"_s}, {u"sleep"_s, u"خواب"_s},  {u"water"_s, u"آب"_s},
        {u"nutrition"_s, u"تغذیه"_s},     {u"weight"_s, u"وزن"_s},  {u"books"_s, u"کتاب‌ها"_s},
        {u"budget"_s, u"بودجه"_s},
    };
    LifePersonalizationProfile profile;
    // The first seven features are active and the last three available. Day counts fall by 3 per
    // row: tasks get 30, sleep at index 4 gets 18. An eleventh feature would get 0 and a twelfth a
    // negative count, so a longer list needs another formula.
    for (int i = 0; i < features.size(); ++i)
        profile.connections.append(
            {.id = features[i].first,
             .label = features[i].second,
             .state = i < 7 ? LifeConnectionState::active : LifeConnectionState::available,
             .dayCount = 30 - i * 3,
             .summary = i < 7 ? QString::number(30 - i * 3) + u" روز داده در این بازه"_s
                              : u"هنوز داده‌ای از این بخش نیامده است."_s});
    return profile;
}

QWidget *connectionsScene(bool expanded)
{
    auto *section = new LifeConnectionsSection;
    // The section gets its data before it is expanded or collapsed, so both scenes differ in the
    // last call alone.
    section->setData(galleryProfile(), [](const LifeFeatureConnection &) {});
    section->setExpanded(expanded);
    return padded(section);
}

QWidget *patternsScene()
{
    LifePatternInsight first{
        .id = u"sleep-energy"_s,
        .title = u"خواب بیشتر، انرژی بیشتر"_s,
        .message =
            u"در روزهایی که بیش از هفت ساعت خوابیده‌ای، انرژی صبح بالاتر ثبت شده است."_s,
        .xLabel = u"ساعت خواب"_s,
        .yLabel = u"انرژی"_s,
        .evidence = LifePatternEvidence::repeated,
        .direction = LifePatternDirection::positive,
        .dayCount = 18,
        .coefficient = 0.62,
        .basisNote = u"بر پایه ۱۸ روز داده مشترک"_s};
    // The points match dayCount at 18. Hours cycle through 6 to 8 in halves, while energy
    // alternates between 4 and 7: index 0 is (6, 4) and index 1 is (6.5, 7). From index 10 on the
    // points repeat, so some dots lie on top of each other.
    for (int i = 0; i < 18; ++i)
        first.points.append({6 + (i % 5) * 0.5, 4.0 + (i * 3) % 6});
    // Copied after the points are filled in, so the clue starts with all 18 and keeps the first
    // two. Fields not set again below, such as the message and the axis labels, stay those of the
    // first pattern.
    LifePatternInsight clue = first;
    clue.id = u"focus-stress"_s;
    clue.title = u"تمرکز و استرس"_s;
    clue.evidence = LifePatternEvidence::firstClue;
    clue.direction = LifePatternDirection::negative;
    clue.points = clue.points.mid(0, 2);
    clue.dayCount = 4;
    auto *patterns = new LifePatternSection;
    patterns->setData({first, clue}, {{.id = u"water"_s, .title = u"آب و خلق"_s, .dayCount = 5},
                                      {.id = u"steps"_s, .title = u"قدم و خواب"_s, .dayCount = 3}});
    // No pattern found yet, with one candidate still listed: this covers the section's state
    // before there is enough to show.
    auto *notYet = new LifePatternSection;
    notYet->setData({}, {{.id = u"water"_s, .title = u"آب و خلق"_s, .dayCount = 5}});
    auto *recommendation = new LifeRecommendationSection;
    recommendation->setData(
        {{.id = u"focus"_s,
          .title = u"یک جلسه تمرکز کوتاه"_s,
          .body =
              u"امروز هنوز تمرکزی ثبت نشده؛ یک جلسه ۲۵ دقیقه‌ای کافی است."_s,
          .tone = LifeRecommendationTone::smallAction,
          .actionLabel = u"شروع تمرکز"_s,
          .target = LifeRecommendationTarget::focus}},
        [](const LifeRecommendation &) {});
    return stacked({patterns, notYet, recommendation});
}

QWidget *panelsScene()
{
    // One rising and one falling signal, to show both kinds side by side. The panel after it is
    // never given signals and so appears as it is when newly made.
    auto *changes = new LifeChangesPanel;
    changes->setTrendSignals({{.id = u"a"_s,
                               .title = u"تمرکز بیشتر"_s,
                               .body = u"میانگین تمرکز این بازه ۱۲ دقیقه بیشتر از بازه قبل است."_s,
                               .kind = LifeTrendSignalKind::increase},
                              {.id = u"b"_s,
                               .title = u"خواب کمتر"_s,
                               .body = u"میانگین خواب نیم ساعت کمتر شده است."_s,
                               .kind = LifeTrendSignalKind::decrease}});
    auto *empty = new LifeChangesPanel;
    return stacked({changes, empty, LifeSectionIntro::deeperLook(), new LifeLegacyDetailsCard([] {}, [] {})});
}

// One picture's recipe. It holds functions rather than widgets, so the list can be made before the
// application object exists, which Qt requires for any widget.
struct Scene {
    QString name;
    // Must return a new widget on each call, because the window of one picture takes it over and
    // the next width or theme needs its own.
    std::function<QWidget *()> build;
    // Optional step on the content once it is laid out. It may be empty; render() tests it first,
    // since calling an empty std::function throws.
    std::function<void(QWidget *, OverlayHost *)> open;
};

QPixmap render(const Scene &scene, int width)
{
    QWidget *content = scene.build();
    // Applies style and fonts before measuring; a height taken earlier could rest on the wrong
    // font.
    content->ensurePolished();
    // Content that wraps is measured at the picture's width, other content by its size hint. The
    // window then gets a third more plus 120, and at least 900: a need of 600 gives 600 + 200 +
    // 120 = 920, while 500 gives 786 and is raised to 900.
    const int needed = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    // Room beyond the estimate: texts wrap once the real widths are known.
    gallery::PictureWindow window(width, std::max(900, needed + needed / 3 + 120));
    QPixmap picture;
    {
        window.show(content);
        // The layout has to settle before the open step, which reads real widths, and again after
        // it, so that the change it made is in the picture.
        gallery::settle(window.host(), 20);
        if (scene.open) {
            scene.open(content, window.host());
            gallery::settle(window.host(), 8);
        }
        // The picture is taken while the window is still open; closing comes after.
        picture = window.grab(12);
        window.close();
    }
    // Lets the events left over from closing run now, before the next picture starts.
    QApplication::processEvents();
    return picture;
}

// A whole page at the scene's height: its own scroll area holds what lies below.
QPixmap renderPage(const insights_gallery::PageScene &scene, int width)
{
    // Unlike render(), this does not measure the content and has no open step: the scene states
    // its height, and the width alone varies.
    QWidget *content = scene.build();
    gallery::PictureWindow window(width, scene.height);
    QPixmap picture;
    {
        window.show(content);
        gallery::settle(window.host(), 24);
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    // Names go into the picture list as they stand, so they should stay unique among these scenes
    // and the page scenes added below. The third field is empty except for the chart cards, whose
    // tooltips need the laid out widths.
    const QList<Scene> scenes{
        {u"painters"_s, paintersScene, {}},
        {u"chart_cards_tooltip"_s, cardsScene, hoverCards},
        {u"gallery_work"_s, [] { return gallerySection(LifeChartSection::work); }, {}},
        {u"gallery_movement"_s, [] { return gallerySection(LifeChartSection::movement); }, {}},
        {u"gallery_wellbeing"_s, [] { return gallerySection(LifeChartSection::wellbeing); }, {}},
        {u"gallery_body"_s, [] { return gallerySection(LifeChartSection::body); }, {}},
        {u"heatmap_month"_s, [] { return heatmapScene(false); }, {}},
        {u"heatmap_year"_s, [] { return heatmapScene(true); }, {}},
        {u"preview_strip"_s, previewScene, {}},
        {u"connected_summary"_s, summaryScene, {}},
        {u"connections_collapsed"_s, [] { return connectionsScene(false); }, {}},
        {u"connections_expanded"_s, [] { return connectionsScene(true); }, {}},
        {u"patterns_recommendation"_s, patternsScene, {}},
        {u"overview_panels"_s, panelsScene, {}},
    };
    return gallery::runGallery(
        argc, argv, u"insights_gallery"_s,
        [scenes] {
            // Collects names and functions without building any scene's widgets; that happens when
            // a picture is rendered. Each inner function copies its scene, because it outlives the
            // loop variable and a reference would dangle.
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            // Page scenes follow the components. They get galleryDays as a function, so each can
            // ask for as many days as it needs, and a finished profile, so pages and component
            // scenes draw on the same made-up data.
            for (const insights_gallery::PageScene &scene :
                 insights_gallery::pageScenes({galleryDays, galleryProfile()}))
                pictures.append({scene.name, [scene](int width) { return renderPage(scene, width); }});
            return pictures;
        },
        {390, 800, 1100, 1300, 1500});
}
