// Today's recommendations, their priorities and targets, and the feature connections.
#include "features/analytics/domain/life_guidance_engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Drives the guidance engine with hand-built days and checks its recommendations and feature
// connections. The build call takes the recent days, the pattern insights, the earlier days and
// today, in that order. The helpers supply an empty day and a day with tasks and focus, and a test
// then changes the values that should tip the outcome. The last three tests call single steps
// directly: choosing an action for a pattern id, cutting candidates down to three, and ordering
// the connections.
const DateTime kGuidanceToday = DateTime::local(2025, 3, 10);

// Counts back from 10 March by plain subtraction, so 20 days back passes day -10 and depends on
// DateTime::local accepting days below one.
LifeDailySnapshot guidanceDay(int daysBack)
{
    return LifeDailySnapshot::empty(DateTime::local(2025, 3, 10 - daysBack));
}

QStringList idsOf(const QList<LifeRecommendation> &recommendations)
{
    QStringList ids;
    for (const LifeRecommendation &r : recommendations)
        ids.append(r.id);
    return ids;
}

// Sets 30 focus minutes along with the tasks, because tasks without focus bring up the focus-25
// suggestion and would blur tests about something else.
LifeDailySnapshot withTasks(int planned, int completed = 0, int blocks = 1)
{
    LifeDailySnapshot today = guidanceDay(0);
    today.hasTaskData = true;
    today.tasksPlanned = planned;
    today.tasksCompleted = completed;
    today.taskBlocksPlanned = blocks;
    today.hasFocusData = true;
    today.focusMinutes = 30;
    return today;
}

TEST(LifeGuidanceEngineTest, NoDataAnywhere_TheTwoStartersAndNoActiveConnection)
{
    const LifeGuidanceResult result =
        LifeGuidanceEngine().build({guidanceDay(2), guidanceDay(1)}, {}, {}, guidanceDay(0));
    EXPECT_EQ(idsOf(result.recommendations), (QStringList{u"start-checkin"_s, u"start-task"_s}));
    EXPECT_EQ(result.recommendations[0].target, LifeRecommendationTarget::morningCheckIn);
    EXPECT_EQ(result.recommendations[1].actionLabel, u"رفتن به کارها"_s);
    ASSERT_EQ(result.profile.connections.size(), 18);
    EXPECT_TRUE(result.profile.activeConnections().isEmpty());

    // This day is passed only as an earlier day, yet it activates the water connection and counts
    // as one day in its summary.
    LifeDailySnapshot earlier = guidanceDay(20);
    earlier.hasWaterData = true;
    const LifeGuidanceResult fromPrevious = LifeGuidanceEngine().build({guidanceDay(1)}, {}, {earlier}, guidanceDay(0));
    ASSERT_EQ(fromPrevious.profile.activeConnections().size(), 1);
    EXPECT_EQ(fromPrevious.profile.connections[0].id, u"water"_s);
    EXPECT_EQ(fromPrevious.profile.connections[0].summary, u"۱ روز داده در بازه اخیر"_s);
}

TEST(LifeGuidanceEngineTest, DataOnlyOnEarlierDays_NoRecommendationAtAll)
{
    // A single mood score three days ago is enough to hold back the two starters, and an empty
    // today gives nothing else to recommend.
    LifeDailySnapshot earlier = guidanceDay(3);
    earlier.moodScore = 6;
    const LifeGuidanceResult result = LifeGuidanceEngine().build({earlier, guidanceDay(0)}, {}, {}, guidanceDay(0));
    EXPECT_TRUE(result.recommendations.isEmpty());
}

TEST(LifeGuidanceEngineTest, Today_PressureAndSmallActionsByTheirBounds)
{
    // Five planned and three completed tasks alone lead to the steady-day result, so a change to
    // reduce-pressure comes from the energy score.
    const auto energy = [](int score) {
        LifeDailySnapshot d = withTasks(5, 3);
        d.energyScore = score;
        return d;
    };
    // Sleep is short below 360 minutes, but 0 minutes must not count as short.
    const auto sleep = [](int minutes) {
        LifeDailySnapshot d = withTasks(5, 3);
        d.sleepMinutes = minutes;
        d.sleepQuality = 3;
        return d;
    };
    // Low energy, six tasks with one done and no planned blocks come together here, and must still
    // give one recommendation, not one for each reason.
    LifeDailySnapshot heavy = withTasks(6, 1, 0);
    heavy.energyScore = 3;
    LifeDailySnapshot calendar = withTasks(5, 3);
    calendar.hasCalendarData = true;
    calendar.calendarMinutes = 360;
    LifeDailySnapshot calmCalendar = calendar;
    calmCalendar.calendarMinutes = 359;
    LifeDailySnapshot unfocused = withTasks(2, 1);
    // Both the flag and the minutes are reset, since withTasks sets both.
    unfocused.hasFocusData = false;
    unfocused.focusMinutes = 0;
    const struct {
        const char *name;
        LifeDailySnapshot today;
        QStringList ids;
        QString bodyStart;
    } cases[] = {
        {"6 tasks, energy 3, rate 0.2, no blocks",
         heavy,
         {u"reduce-pressure"_s},
         u"انرژی ثبت‌شده‌ات پایین‌تر است و ۶ کار"_s},
        {"energy 4 is low",
         energy(4),
         {u"reduce-pressure"_s},
         u"انرژی ثبت‌شده‌ات پایین‌تر است"_s},
        {"energy 5 is not", energy(5), {u"steady-day"_s}, {}},
        {"sleep 359 is short",
         sleep(359),
         {u"reduce-pressure"_s},
         u"خواب ثبت‌شده‌ات کوتاه‌تر بوده و ۵ کار"_s},
        {"sleep 360 is not", sleep(360), {u"steady-day"_s}, {}},
        {"sleep 0 is not", sleep(0), {u"steady-day"_s}, {}},
        {"calendar 360",
         calendar,
         {u"reduce-pressure"_s},
         u"تقویمت امروز نسبتاً فشرده است و ۵ کار برای امروز دیده می‌شود. مرور دوباره‌ی کارهای کم‌اولویت می‌تواند برنامه را قابل‌انجام‌تر کند."_s},
        {"calendar 359", calmCalendar, {u"steady-day"_s}, {}},
        {"tasks without focus", unfocused, {u"focus-25"_s}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same day serves as the whole recent period and as today.
        const LifeGuidanceResult result = LifeGuidanceEngine().build({c.today}, {}, {}, c.today);
        EXPECT_EQ(idsOf(result.recommendations), c.ids);
        // An empty bodyStart means the wording is not compared. The second condition protects the
        // access to index 0, because a failed EXPECT does not stop the test.
        if (!c.bodyStart.isEmpty() && !result.recommendations.isEmpty()) {
            EXPECT_TRUE(result.recommendations[0].body.startsWith(c.bodyStart))
                << result.recommendations[0].body.toStdString();
        }
    }
}

LifePatternInsight repeatedInsight(const QString &id, double coefficient)
{
    return {.id = id,
            .title = u"خواب و تمرکز"_s,
            .message = u"پیام."_s,
            .evidence = LifePatternEvidence::repeated,
            .coefficient = coefficient};
}

TEST(LifeGuidanceEngineTest, Pattern_RepeatedStrongInsightOpensItsFeature)
{
    // This day already has focus minutes and little pressure, so the pattern is the one source of
    // a recommendation.
    const LifeDailySnapshot today = withTasks(2, 1);
    const LifeGuidanceResult result =
        LifeGuidanceEngine().build({today}, {repeatedInsight(u"sleep-focus"_s, 0.4)}, {}, today);
    ASSERT_EQ(result.recommendations.size(), 1);
    const LifeRecommendation &r = result.recommendations[0];
    EXPECT_EQ(r.id, u"continue-sleep-focus"_s);
    EXPECT_EQ(r.target, LifeRecommendationTarget::focus);
    EXPECT_EQ(r.actionMinutes, 25);
    EXPECT_EQ(r.priority, 84);
    EXPECT_EQ(
        r.body,
        u"خواب و تمرکز: پیام. این فقط یک همراهی در داده‌های توست، نه رابطه علت و معلولی."_s);

    // With zero focus minutes, focus-25 and the sleep-focus pattern both aim at the focus target.
    // One recommendation per target is kept, and focus-25 wins.
    LifeDailySnapshot unfocused = today;
    unfocused.focusMinutes = 0;
    const LifeGuidanceResult behindFocus =
        LifeGuidanceEngine().build({unfocused}, {repeatedInsight(u"sleep-focus"_s, 0.4)}, {}, unfocused);
    EXPECT_EQ(idsOf(behindFocus.recommendations), (QStringList{u"focus-25"_s}));

    const struct {
        double coefficient;
        LifePatternEvidence evidence;
        bool qualifies;
    } cases[] = {{-0.36, LifePatternEvidence::repeated, true},
                 {-0.34, LifePatternEvidence::repeated, false},
                 {0.9, LifePatternEvidence::emerging, false}};
    // The sign does not matter: -0.36 qualifies and -0.34 does not. Size alone is not enough
    // either, as 0.9 with emerging evidence is refused.
    for (const auto &c : cases) {
        LifePatternInsight insight = repeatedInsight(u"water-activity"_s, c.coefficient);
        insight.evidence = c.evidence;
        const LifeGuidanceResult got = LifeGuidanceEngine().build({today}, {insight}, {}, today);
        EXPECT_EQ(idsOf(got.recommendations).contains(u"continue-water-activity"_s), c.qualifies) << c.coefficient;
    }
}

TEST(LifeGuidanceEngineTest, ActionForPattern_FirstKeyInTableOrderDecides)
{
    // Most ids contain two feature words, so the order of the engine's table decides. Focus comes
    // before sleep, but sleep comes before tasks, which sends sleep-tasks to the morning check-in.
    // The capitals in Water-Activity show that case is ignored.
    const struct {
        const char *id;
        LifeRecommendationTarget target;
    } cases[] = {
        {"sleep-focus", LifeRecommendationTarget::focus},
        {"study-focus", LifeRecommendationTarget::focus},
        {"sleep-tasks", LifeRecommendationTarget::morningCheckIn},
        {"calendar-tasks", LifeRecommendationTarget::calendar},
        {"period-sleep", LifeRecommendationTarget::cycle},
        {"travel-steps", LifeRecommendationTarget::travel},
        {"Water-Activity", LifeRecommendationTarget::water},
        {"steps-mood", LifeRecommendationTarget::fitness},
        {"task-decomposition", LifeRecommendationTarget::tasks},
    };
    for (const auto &c : cases) {
        const auto action = LifeGuidanceEngine::_actionForPattern(QString::fromUtf8(c.id));
        // Must be an ASSERT, because the next line reads through the optional.
        ASSERT_TRUE(action.has_value()) << c.id;
        EXPECT_EQ(action->target, c.target) << c.id;
    }
    EXPECT_FALSE(LifeGuidanceEngine::_actionForPattern(u"unknown"_s).has_value());
}

TEST(LifeGuidanceEngineTest, Prioritize_ThreeHighestOnePerTargetNoneNeverBlocks)
{
    QList<LifeRecommendation> candidates;
    const LifeRecommendationTarget targets[] = {LifeRecommendationTarget::water,  LifeRecommendationTarget::books,
                                                LifeRecommendationTarget::goals,  LifeRecommendationTarget::travel,
                                                LifeRecommendationTarget::cycle,  LifeRecommendationTarget::budget,
                                                LifeRecommendationTarget::habits, LifeRecommendationTarget::weight};
    int priority = 10;
    // Braced initializers run from left to right, so the id is taken before priority++ changes the
    // number and both agree: the candidates run from 10 to 17. Swapping the two would break that.
    for (LifeRecommendationTarget target : targets)
        candidates.append({.id = QString::number(priority), .priority = priority++, .target = target});
    EXPECT_EQ(idsOf(LifeGuidanceEngine::_prioritize(candidates)), (QStringList{u"17"_s, u"16"_s, u"15"_s}));

    // b takes the tasks target with 60, which drops a. The steady entry has the same priority as a
    // but no target to compete for, so it stays ahead of c.
    const QList<LifeRecommendation> mixed{
        {.id = u"a"_s, .priority = 50, .target = LifeRecommendationTarget::tasks},
        {.id = u"steady"_s, .priority = 50, .target = LifeRecommendationTarget::none},
        {.id = u"b"_s, .priority = 60, .target = LifeRecommendationTarget::tasks},
        {.id = u"c"_s, .priority = 40, .target = LifeRecommendationTarget::focus},
    };
    EXPECT_EQ(idsOf(LifeGuidanceEngine::_prioritize(mixed)), (QStringList{u"b"_s, u"steady"_s, u"c"_s}));
}

TEST(LifeGuidanceEngineTest, Connections_ActiveFirstThenCountThenLabel)
{
    // The days made here share one date, and budget still reaches a count of 2, so the connections
    // count snapshots and not distinct dates.
    const auto day = [](const std::function<void(LifeDailySnapshot &)> &set) {
        LifeDailySnapshot d = guidanceDay(1);
        set(d);
        return d;
    };
    const QList<LifeDailySnapshot> days{
        day([](LifeDailySnapshot &d) {
            d.hasWaterData = true;
            d.hasBudgetData = true;
        }),
        day([](LifeDailySnapshot &d) { d.hasBudgetData = true; }),
        day([](LifeDailySnapshot &d) { d.hasReadingData = true; }),
    };
    const QList<LifeFeatureConnection> connections = LifeGuidanceEngine::_buildConnections(days, {});
    ASSERT_EQ(connections.size(), 18);
    EXPECT_EQ(connections[0].id, u"budget"_s);
    EXPECT_EQ(connections[0].dayCount, 2);
    // "آب" and "کتاب" both once: by label.
    EXPECT_EQ(connections[1].id, u"water"_s);
    EXPECT_EQ(connections[2].id, u"books"_s);
    EXPECT_EQ(connections[3].state, LifeConnectionState::available);
    // The inactive connections start at index 3, and the loop compares each with the one before
    // it. QString::compare goes by character codes, not by the Persian alphabet, and the strict
    // comparison also requires the labels to differ.
    for (qsizetype i = 4; i < connections.size(); ++i)
        EXPECT_LT(QString::compare(connections[i - 1].label, connections[i].label), 0);
    for (const LifeFeatureConnection &c : connections) {
        if (c.id == u"steps"_s) {
            EXPECT_EQ(c.summary, u"با استفاده از گام‌شمار فعال می‌شود"_s);
            EXPECT_EQ(c.target, LifeRecommendationTarget::fitness);
        }
    }
}

} // namespace
} // namespace vevuvi
