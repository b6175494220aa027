/*
 * Feeds small hand-built data to the analytics section widgets and reads back the texts, counts
 * and flags they expose, without comparing pictures. The helpers sectionDays, connections and
 * pattern build the input; a test passes it to a setter such as setData or setSnapshots, then
 * reads accessors or clicks through to a callback. Static functions such as itemsFor and
 * metricsFor are also called directly, to check how days become values apart from any widget.
 * Tiles and metrics are looked up by index, so changing their order breaks these tests even when
 * the values stay right.
 */
#include "features/analytics/ui/widgets/life_connected_summary.h"
#include "features/analytics/ui/widgets/life_insight_sections.h"
#include "features/analytics/ui/widgets/life_overview_panels.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"

#include "core/design_system/buttons/app_button.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds consecutive blank days from 14 June 2025, so index i is the 14 + i June. The day number
// is not carried into the next month, so counts up to 17 stay within June.
QList<LifeDailySnapshot> sectionDays(int count)
{
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < count; ++i)
        days.append(LifeDailySnapshot::empty(DateTime::local(2025, 6, 14 + i)));
    return days;
}

TEST(LifeChangesPanel, FiveCardsAtMostOrTheNotEnoughCard)
{
    // A panel that was never given signals already shows the not-enough-data text, so
    // setTrendSignals is not needed to reach the empty state.
    LifeChangesPanel panel;
    EXPECT_PERSIAN_EQ(panel.emptyText(), u"هنوز داده کافی برای مقایسه این بازه وجود ندارد."_s);
    QList<LifeTrendSignal> trendSignals;
    // Six signals are one more than the panel shows, which makes the cap of five visible.
    for (int i = 0; i < 6; ++i)
        trendSignals.append(
            {.id = QString::number(i), .title = u"t"_s, .body = u"b"_s, .kind = LifeTrendSignalKind::increase});
    panel.setTrendSignals(trendSignals);
    EXPECT_EQ(panel.signalCards().size(), 5);
    EXPECT_TRUE(panel.emptyText().isEmpty());
    EXPECT_EQ(panel.signalCards()[0]->message(), u"b"_s);
    EXPECT_NE(LifeTrendSignalCard::iconFor(LifeTrendSignalKind::increase),
              LifeTrendSignalCard::iconFor(LifeTrendSignalKind::decrease));
}

TEST(LifeLegacyDetailsCard, ButtonsCallTheirCallbacks)
{
    // The counters are captured by reference and must outlive the card. Checking both for exactly
    // 1 also catches swapped callbacks or one click firing twice.
    int correlations = 0;
    int report = 0;
    LifeLegacyDetailsCard card([&] { ++correlations; }, [&] { ++report; });
    card.correlationsButton()->click();
    card.reportButton()->click();
    EXPECT_EQ(correlations, 1);
    EXPECT_EQ(report, 1);
    EXPECT_PERSIAN_EQ(card.reportButton()->label(), u"گزارش کامل"_s);
}

TEST(LifeConnectedSummary, EmptyRangeEveryTileNotRecorded)
{
    // Without setSnapshots the summary still holds its 16 tiles; missing data dims a tile and
    // changes its text but does not remove it.
    LifeConnectedSummary summary;
    ASSERT_EQ(summary.tiles().size(), 16);
    for (LifeSummaryTile *tile : summary.tiles()) {
        EXPECT_PERSIAN_EQ(tile->valueLine(), u"ثبت نشده"_s);
        EXPECT_DOUBLE_EQ(tile->targetOpacity(), 0.58);
    }
}

TEST(LifeConnectedSummary, ValuesFromTheRangesDays)
{
    auto days = sectionDays(10);
    // Task data without steps must give a recorded zero, not a missing tile: tile 0 is expected to
    // show ۰ with missing false.
    days[0].hasTaskData = true; // tasks without steps
    // Two weights on different days tell the latest value apart from an average: the tile must
    // show 71.25 rounded to ۷۱٫۳, while the mean would be 70.625.
    days[2].weightKg = 70.0;
    days[8].weightKg = 71.25;
    days[1].energyScore = 6;
    days[4].energyScore = 7;
    // Calories are added over the days and then rounded: 200.25 + 149.25 = 349.5, shown as ≈ ۳۵۰.
    // Rounding each day first would give 200 + 149 = 349.
    days[3].hasActivityCalories = true;
    days[3].activityCalories = 200.25;
    days[5].hasActivityCalories = true;
    days[5].activityCalories = 149.25;
    days[6].hasStudyData = true;
    days[6].studyMinutes = 45;
    days[7].hasCycleData = true;
    days[7].hasBleeding = true;
    const QList<LifeSummaryItem> items = LifeConnectedSummary::itemsFor(days);
    ASSERT_EQ(items.size(), 16);
    struct Expected {
        int tile;
        QString value;
        QString unit;
    };
    // Energy is averaged over the recorded days only: (6 + 7) / 2 = 6.5, not 13 / 10. The one
    // bleeding day gives ۱ in tile 13. The streamed tile index tells which row of the table
    // failed.
    for (const Expected &e :
         {Expected{0, u"۰"_s, {}}, Expected{3, u"≈ ۳۵۰"_s, {}}, Expected{4, u"۷۱٫۳"_s, u"kg"_s},
          Expected{5, u"۶٫۵"_s, u"/۱۰"_s}, Expected{8, u"۴۵"_s, u"دقیقه"_s}, Expected{13, u"۱"_s, {}}}) {
        EXPECT_FALSE(items[e.tile].missing) << e.tile;
        EXPECT_EQ(items[e.tile].value, e.value) << e.tile;
        EXPECT_EQ(items[e.tile].unit, e.unit) << e.tile;
    }
    EXPECT_TRUE(items[6].missing); // no mood
    EXPECT_TRUE(items[1].missing); // no habits
    LifeConnectedSummary summary;
    summary.setSnapshots(days);
    // The tile joins value and unit with no space between them, so any gap would have to come from
    // the unit text itself.
    EXPECT_EQ(summary.tiles()[8]->valueLine(), u"۴۵دقیقه"_s);
    EXPECT_EQ(summary.tiles()[5]->valueLine(), u"۶٫۵/۱۰"_s);
    // The step from two to four columns lies exactly at 650, so both sides of the edge are
    // checked.
    EXPECT_EQ(LifeConnectedSummary::columnsFor(649), 2);
    EXPECT_EQ(LifeConnectedSummary::columnsFor(650), 4);
}

// Ids run from c0, so the ninth connection is c8; the toggle test relies on that to recognise
// which tile was tapped.
QList<LifeFeatureConnection> connections(int count, LifeConnectionState state)
{
    QList<LifeFeatureConnection> list;
    for (int i = 0; i < count; ++i)
        list.append({.id = u"c"_s + QString::number(i),
                     .label = u"بخش "_s + QString::number(i),
                     .state = state,
                     .summary = u"s"_s});
    return list;
}

TEST(LifeConnectionsSection, EightTilesThenTheToggle)
{
    LifeConnectionsSection section;
    // Eight connections fit without a toggle. Nine is the smallest count that hides one, so the
    // second setData below must show eight tiles plus the toggle.
    section.setData({.connections = connections(8, LifeConnectionState::active)}, nullptr);
    EXPECT_EQ(section.tiles().size(), 8);
    EXPECT_FALSE(section.toggle());
    QList<QString> opened;
    section.setData({.connections = connections(9, LifeConnectionState::active)},
                    [&](const LifeFeatureConnection &c) { opened.append(c.id); });
    EXPECT_EQ(section.tiles().size(), 8);
    ASSERT_TRUE(section.toggle());
    EXPECT_PERSIAN_EQ(section.toggle()->label(), u"مشاهده همه بخش‌ها"_s);
    section.toggle()->click();
    // Pending events are run before the tiles are read again, and the tile list is fetched anew
    // because the click changes it from eight to nine.
    QApplication::processEvents();
    EXPECT_EQ(section.tiles().size(), 9);
    ASSERT_TRUE(section.toggle());
    EXPECT_PERSIAN_EQ(section.toggle()->label(), u"نمایش کمتر"_s);
    // Index 8 exists only in the expanded list. Tapping it proves that the tile revealed by the
    // toggle is wired to the callback as well.
    section.tiles()[8]->tap();
    EXPECT_EQ(opened, QList<QString>{u"c8"_s});
    EXPECT_TRUE(section.countText().startsWith(u"۹ حوزه"_s));
}

TEST(LifeConnectionsSection, NoneActiveCountsPersianZeroAndHollowMarks)
{
    // With no active connection the counts must still be written as a Persian zero rather than
    // left out, and the tiles carry the hollow mark.
    LifeConnectionsSection section;
    section.setData({.connections = connections(3, LifeConnectionState::available)}, nullptr);
    EXPECT_TRUE(section.countText().startsWith(u"۰ "_s));
    EXPECT_PERSIAN_EQ(section.pillText(), u"۰ دارای داده"_s);
    for (LifeConnectionTile *tile : section.tiles())
        EXPECT_EQ(tile->markIcon(), u"radio_button_unchecked_rounded"_s);
    // Tapping an available one still opens it.
    int opened = 0;
    section.setData({.connections = connections(1, LifeConnectionState::available)},
                    [&](const LifeFeatureConnection &) { ++opened; });
    section.tiles()[0]->tap();
    EXPECT_EQ(opened, 1);
}

// Points follow y = 2x, for example (0,0), (1,2), (2,4). The day count stays 12 whatever the
// number of points, so badge text and scatter can be checked independently.
LifePatternInsight pattern(int points, LifePatternEvidence evidence = LifePatternEvidence::repeated)
{
    LifePatternInsight insight{.id = u"p"_s,
                               .title = u"خواب و انرژی"_s,
                               .xLabel = u"خواب"_s,
                               .yLabel = u"انرژی"_s,
                               .evidence = evidence,
                               .dayCount = 12};
    for (int i = 0; i < points; ++i)
        insight.points.append({double(i), double(i * 2)});
    return insight;
}

TEST(LifePatternSection, CardsLearningsAndTheNotYetCard)
{
    // Three points are the least for a scatter; two would only ever form a line.
    EXPECT_FALSE(LifePatternCard(pattern(2)).hasScatter());
    EXPECT_TRUE(LifePatternCard(pattern(3)).hasScatter());
    const LifePatternCard clue(pattern(0, LifePatternEvidence::firstClue));
    EXPECT_TRUE(clue.hasFirstClueNote());
    EXPECT_EQ(clue.badges(), (QStringList{u"نشانه اولیه"_s, u"۱۲ روز مشترک"_s}));

    const QList<LifePatternLearning> two{{.id = u"a"_s, .title = u"آب"_s, .dayCount = 4},
                                         {.id = u"b"_s, .title = u"قدم"_s, .dayCount = 2}};
    LifePatternSection section;
    // Five patterns are cut to four cards, while the learnings get their own card beside them. A
    // learning row reads as title, bar, then its shared days.
    section.setData({pattern(3), pattern(3), pattern(3), pattern(3), pattern(3)}, two);
    EXPECT_EQ(section.patternCards().size(), 4);
    EXPECT_TRUE(section.showsLearningCard());
    EXPECT_EQ(section.learningRows(), (QStringList{u"آب|۴ روز داده مشترک"_s, u"قدم|۲ روز داده مشترک"_s}));

    QList<LifePatternLearning> five;
    for (int i = 0; i < 5; ++i)
        five.append({.id = QString::number(i), .title = u"l"_s, .dayCount = i});
    // With no patterns, the learnings move into the not-yet card, which lists at most three of the
    // five. Its opening text depends on whether there are learnings, as the empty call below
    // shows.
    section.setData({}, five);
    EXPECT_TRUE(section.showsNoPatternYet());
    EXPECT_EQ(section.learningRows().size(), 3);
    EXPECT_TRUE(section.noPatternText().startsWith(u"چند ارتباط"_s));
    section.setData({}, {});
    EXPECT_TRUE(section.showsNoPatternYet());
    EXPECT_TRUE(section.learningRows().isEmpty());
    EXPECT_TRUE(section.noPatternText().startsWith(u"هر داده"_s));
}

TEST(LifeRecommendationSection, ButtonOnlyWithARealAction)
{
    struct Case {
        const char *name;
        std::optional<QString> label;
        LifeRecommendationTarget target;
        bool button;
    };
    // A button needs both a label that is not blank and a target other than none. Each of the
    // first three rows breaks one of these conditions, and the last meets both.
    for (const Case &c : {Case{"spaces", u"   "_s, LifeRecommendationTarget::focus, false},
                          Case{"none_target", u"شروع"_s, LifeRecommendationTarget::none, false},
                          Case{"no_label", std::nullopt, LifeRecommendationTarget::focus, false},
                          Case{"real", u"شروع تمرکز"_s, LifeRecommendationTarget::focus, true}}) {
        SCOPED_TRACE(c.name);
        QList<QString> acted;
        LifeRecommendationSection section;
        section.setData({{.id = u"r"_s, .title = u"t"_s, .body = u"b"_s, .actionLabel = c.label, .target = c.target}},
                        [&](const LifeRecommendation &r) { acted.append(r.id); });
        // The card itself is expected in every case; a recommendation without a usable action
        // loses only its button.
        ASSERT_EQ(section.cards().size(), 1);
        EXPECT_EQ(section.cards()[0]->actionButton() != nullptr, c.button);
        if (c.button) {
            section.cards()[0]->actionButton()->click();
            EXPECT_EQ(acted, QList<QString>{u"r"_s});
        }
    }
    LifeRecommendationSection empty;
    empty.setData({}, nullptr);
    EXPECT_TRUE(empty.cards().isEmpty());
}

TEST(LifeTrendPreviewCharts, NoDataStillOpensEveryMetric)
{
    QList<LifeTrendMetric> opened;
    LifeTrendPreviewCharts preview;
    // Seven days without records must count as zero days of data in the badge, not as seven.
    preview.setData(sectionDays(7), TrendReportPeriod::weekly, [&](LifeTrendMetric m) { opened.append(m); });
    EXPECT_PERSIAN_EQ(preview.badgeText(), u"۰ روز داده • هفتگی"_s);
    EXPECT_TRUE(preview.noDataBoxShown());
    ASSERT_EQ(preview.strip()->cards().size(), 10);
    // Metrics without values stay tappable, so an empty range still leads to all ten details. The
    // last one opened fixes nutrition as the final card.
    for (LifeSparkMetricCard *card : preview.strip()->cards())
        card->tap();
    EXPECT_EQ(opened.size(), 10);
    EXPECT_EQ(opened.last(), LifeTrendMetric::nutrition);
}

TEST(LifeTrendPreviewCharts, MetricValues)
{
    // The three days land in buckets 0, 1 and 2, since the weekly period keeps one bucket per day
    // here. Every day has some record, which is why the badge later counts three.
    auto days = sectionDays(3);
    days[0].tasksPlanned = 3;
    days[0].tasksCompleted = 2;
    days[0].hasTaskData = true;
    days[1].sleepMinutes = 450;
    days[1].hasWaterData = true;
    days[1].waterMl = 1500;
    days[2].reviewMoodScore = 6;
    days[2].hasNutritionData = true;
    days[2].calories = 559;
    days[2].weightKg = 70;
    days[2].hasWeightData = true;
    const QList<LifeSparkMetric> metrics =
        LifeTrendPreviewCharts::metricsFor(days, TrendReportPeriod::weekly, nullptr, nullptr);
    ASSERT_EQ(metrics.size(), 10);
    // Formats a bucket through the metric's own formatter, so the stored number and its display
    // are checked together.
    auto shown = [&](int index, int bucket) { return metrics[index].valueFormatter(metrics[index].values[bucket]); };
    // Two of three tasks are 66.7 %, shown as ۶۷٪. Below, 450 minutes become 7.5 hours and 1500 ml
    // become 1.5 litres.
    EXPECT_EQ(shown(0, 0), u"۶۷٪"_s);
    EXPECT_EQ(shown(6, 1), u"۷٫۵ س"_s);
    EXPECT_EQ(shown(7, 1), u"۱٫۵ لیتر"_s);
    // Only reviewMoodScore is set on this day, so the mood metric has to fall back to it.
    EXPECT_EQ(shown(5, 2), u"۶٫۰"_s);
    // The invisible marks U+2066 and U+2069 isolate the number and its Latin unit left to right,
    // so they keep their order inside right-to-left text.
    EXPECT_EQ(shown(9, 2), u"\u2066۵۵۹ kcal\u2069"_s);
    EXPECT_FALSE(metrics[8].present[0]);
    EXPECT_FALSE(metrics[8].startAtZero);
    EXPECT_TRUE(metrics[0].startAtZero);
    LifeTrendPreviewCharts preview;
    preview.setData(days, TrendReportPeriod::weekly, nullptr);
    EXPECT_PERSIAN_EQ(preview.badgeText(), u"۳ روز داده • هفتگی"_s);
    EXPECT_FALSE(preview.noDataBoxShown());
}

TEST(LifeTrendPreviewCharts, BadgeBelowTheTextsUnder560)
{
    LifeTrendPreviewCharts preview;
    // Shown before resizing because Qt delays resize events for hidden widgets; pending events are
    // then run so the new layout is in place when the badge position is read.
    preview.show();
    preview.resize(560, 700);
    QApplication::processEvents();
    EXPECT_TRUE(preview.badgeBesideTexts());
    preview.resize(559, 700);
    QApplication::processEvents();
    EXPECT_FALSE(preview.badgeBesideTexts());
}

} // namespace
} // namespace vevuvi
