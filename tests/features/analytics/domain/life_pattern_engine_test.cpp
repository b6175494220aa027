// The relationship rules, the period and trip comparisons, the ranking and the caps.
#include "core/extensions/string_x.h"
#include "features/analytics/domain/life_pattern_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Feeds the pattern engine synthetic days and checks the two lists it returns: insights for
// relations it can put into words, and learnings for pairs whose data do not yet support one. Some
// builders make days with a chosen correlation, others split days by bleeding or by trip, and
// patternDay dates them one after another from 1 March 2025. Results are mostly looked up by id,
// so other rules that fire on the same days do not disturb a test. The order goes from correlation
// rules through group comparisons to ranking and caps.
LifeDailySnapshot patternDay(int index)
{
    return LifeDailySnapshot::empty(DateTime::local(2025, 3, 1 + index));
}

// Water values whose Pearson coefficient against activity minutes 1..n is `r` (n ≥ 3): the
// centred line and a centred parabola, mixed at the angle of r.
QList<LifeDailySnapshot> waterActivityDays(int n, double r)
{
    QList<double> line;
    QList<double> bend;
    // Subtracting the mean square makes the parabola sum to zero and leaves it uncorrelated with
    // the line. For n = 4 the line is -1.5, -0.5, 0.5, 1.5 and the parabola 1, -1, -1, 1, whose
    // products add up to 0. For n = 2 the parabola would be all zeros and its norm a zero divisor.
    const double mid = (n - 1) / 2.0;
    double meanBend = 0.0;
    for (int i = 0; i < n; ++i)
        meanBend += (i - mid) * (i - mid) / n;
    // These hold sums of squares; the root is taken where the water value is mixed.
    double lineNorm = 0.0;
    double bendNorm = 0.0;
    for (int i = 0; i < n; ++i) {
        line.append(i - mid);
        bend.append((i - mid) * (i - mid) - meanBend);
        lineNorm += line.back() * line.back();
        bendNorm += bend.back() * bend.back();
    }
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < n; ++i) {
        LifeDailySnapshot day = patternDay(i);
        day.hasActivityData = true;
        day.activityMinutes = i + 1;
        day.hasWaterData = true;
        // Both curves are scaled to length 1 and weighted by r and sqrt(1 - r * r), so the mix has
        // length 1 as well and its correlation with the line is r. The offset of 1000 and the
        // factor of 100 leave the coefficient alone and keep the water amount between 900 and
        // 1100.
        day.waterMl =
            1000.0 + 100.0 * (r * line[i] / std::sqrt(lineNorm) + std::sqrt(1 - r * r) * bend[i] / std::sqrt(bendNorm));
        days.append(day);
    }
    return days;
}

// The pointer leads into the given analysis, so the caller must keep that object alive; passing a
// temporary would leave it dangling.
const LifePatternInsight *findInsight(const LifePatternAnalysis &analysis, const QString &id)
{
    for (const LifePatternInsight &insight : analysis.insights) {
        if (insight.id == id)
            return &insight;
    }
    return nullptr;
}

const LifePatternLearning *findLearning(const LifePatternAnalysis &analysis, const QString &id)
{
    for (const LifePatternLearning &learning : analysis.learnings) {
        if (learning.id == id)
            return &learning;
    }
    return nullptr;
}

TEST(LifePatternEngineTest, NoDays_NeitherInsightsNorLearnings)
{
    const LifePatternAnalysis analysis = LifePatternEngine().analyze({});
    EXPECT_TRUE(analysis.insights.isEmpty());
    EXPECT_TRUE(analysis.learnings.isEmpty());
}

TEST(LifePatternEngineTest, Rule_ThresholdsAndEvidenceFollowTheSharedDays)
{
    // The needed strength falls as shared days grow: 0.54 fails on three days and passes on four,
    // and 0.29 is enough on fourteen. Fourteen days at 0.29 are still emerging, while 0.3 makes
    // them repeated. The added 1e-9 keeps rounding in the constructed values from landing just
    // below that bound.
    const struct {
        const char *name;
        QList<LifeDailySnapshot> days;
        bool insight;
        LifePatternEvidence evidence;
    } cases[] = {
        {"3 days at 0.54", waterActivityDays(3, 0.54), false, {}},
        {"4 days at 0.54", waterActivityDays(4, 0.54), true, LifePatternEvidence::firstClue},
        {"5 days at 0.9", waterActivityDays(5, 0.9), true, LifePatternEvidence::emerging},
        {"7 days at 0.27", waterActivityDays(7, 0.27), false, {}},
        {"14 days at 0.29", waterActivityDays(14, 0.29), true, LifePatternEvidence::emerging},
        {"14 days at 0.3", waterActivityDays(14, 0.3 + 1e-9), true, LifePatternEvidence::repeated},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LifePatternAnalysis analysis = LifePatternEngine().analyze(c.days);
        const LifePatternInsight *insight = findInsight(analysis, u"water-activity"_s);
        const LifePatternLearning *learning = findLearning(analysis, u"water-activity"_s);
        ASSERT_EQ(insight != nullptr, c.insight);
        // A rule reports in one list or the other: where it gives no insight it must appear as a
        // learning.
        EXPECT_EQ(learning != nullptr, !c.insight);
        if (insight) {
            EXPECT_EQ(insight->evidence, c.evidence);
            EXPECT_EQ(insight->dayCount, c.days.size());
            EXPECT_EQ(insight->points.size(), c.days.size());
        } else {
            EXPECT_EQ(learning->dayCount, c.days.size());
            EXPECT_EQ(learning->title, u"آب ↔ فعالیت"_s);
        }
    }
}

TEST(LifePatternEngineTest, Rule_OneDayLearnsTwoDifferingDaysGiveAFirstClue)
{
    QList<LifeDailySnapshot> days;
    // Sleep goes from 400 to 460 minutes while energy falls from 6 to 3. Two differing points lie
    // exactly on a line, so the coefficient is -1, but two days still earn no more than a first
    // clue.
    for (int i = 0; i < 2; ++i) {
        LifeDailySnapshot day = patternDay(i);
        day.sleepMinutes = 400 + 60 * i;
        day.sleepQuality = 3;
        day.energyScore = 6 - 3 * i;
        days.append(day);
    }
    // Takes the first day alone, where there is nothing to correlate yet.
    const LifePatternAnalysis one = LifePatternEngine().analyze(days.mid(0, 1));
    ASSERT_EQ(one.learnings.size(), 1);
    EXPECT_EQ(one.learnings[0], (LifePatternLearning{u"sleep-energy"_s, u"خواب ↔ انرژی"_s, 1}));
    EXPECT_TRUE(one.insights.isEmpty());

    const LifePatternAnalysis two = LifePatternEngine().analyze(days);
    ASSERT_EQ(two.insights.size(), 1);
    const LifePatternInsight &insight = two.insights[0];
    EXPECT_EQ(insight.id, u"sleep-energy"_s);
    EXPECT_EQ(insight.title, u"خواب و انرژی"_s);
    EXPECT_EQ(insight.evidence, LifePatternEvidence::firstClue);
    EXPECT_EQ(insight.direction, LifePatternDirection::negative);
    EXPECT_NEAR(insight.coefficient, -1.0, 1e-9);
    EXPECT_EQ(insight.dayCount, 2);
    EXPECT_EQ(insight.points, (QList<LifePatternPoint>{{400, 6}, {460, 3}}));
    EXPECT_EQ(
        insight.message,
        u"در داده‌های فعلی، خواب بیشتر با انرژی پایین‌تر همراه شده؛ برای فهم بهتر این الگو ثبت روزهای بیشتری لازم است."_s);
    EXPECT_EQ(insight.basisNote, u"بر اساس ۲ روز مشترک؛ این همراهی به معنی علت و معلول نیست."_s);
}

TEST(LifePatternEngineTest, Rule_EqualXValuesStayALearningHoweverManyDays)
{
    QList<LifeDailySnapshot> days = waterActivityDays(20, 0.9);
    // Overwrites the prepared water values with one constant. Without spread in x there is no
    // coefficient, and even twenty days must not turn the pair into an insight.
    for (LifeDailySnapshot &day : days)
        day.waterMl = 1500.0;
    const LifePatternAnalysis analysis = LifePatternEngine().analyze(days);
    EXPECT_EQ(findInsight(analysis, u"water-activity"_s), nullptr);
    ASSERT_NE(findLearning(analysis, u"water-activity"_s), nullptr);
    EXPECT_EQ(findLearning(analysis, u"water-activity"_s)->dayCount, 20);
}

// Days of the cycle: `period` values on bleeding days, `other` values on the others.
QList<LifeDailySnapshot> cycleDays(const QList<int> &period, const QList<int> &other,
                                   const std::function<void(LifeDailySnapshot &, int)> &set)
{
    QList<LifeDailySnapshot> days;
    for (int value : period) {
        // The current list size serves as the day index, so dates continue without a gap or repeat
        // from the first group into the second.
        LifeDailySnapshot day = patternDay(int(days.size()));
        day.hasCycleData = true;
        day.hasBleeding = true;
        set(day, value);
        days.append(day);
    }
    for (int value : other) {
        LifeDailySnapshot day = patternDay(int(days.size()));
        // hasBleeding is left unset while hasCycleData is on, which is what places the day in the
        // comparison group.
        day.hasCycleData = true;
        set(day, value);
        days.append(day);
    }
    return days;
}

QList<int> repeated(int count, int value)
{
    // Parentheses matter here: QList<int>{count, value} would be a list of two numbers.
    return QList<int>(count, value);
}

TEST(LifePatternEngineTest, PeriodComparison_AmountsWordsAndThresholds)
{
    const auto energy = [](LifeDailySnapshot &d, int v) { d.energyScore = v; };
    const auto sleepMinutes = [](LifeDailySnapshot &d, int v) {
        d.sleepMinutes = v;
        d.sleepQuality = 3;
    };
    const auto activity = [](LifeDailySnapshot &d, int v) {
        d.hasActivityData = true;
        d.activityMinutes = v;
    };
    // The decimals are chosen before rounding. Twenty-four days of 110 and one of 109 average
    // 109.96, so the difference from 100 is 9.96 and reads 10.0, while 10.4 reads as a whole 10.
    // Without a unit one decimal stays even above ten: 13.34 - 1 = 12.34 reads 12.3.
    const struct {
        const char *name;
        QString id;
        QList<LifeDailySnapshot> days;
        // Empty: nothing added.
        QString message;
        // The difference divided by the comparison mean, limited to 1: 4 against 8 gives -0.5, and
        // 12.34 against 1 gives 1.0. A comparison mean of 0 is replaced by 1, so 0.5 against 0
        // gives 0.5. Relative differences of 0.079 and 0.05 are too small to report, while 0.0996
        // is reported.
        double coefficient;
    } cases[] = {
        {"9.96 minutes", u"period-sleep"_s, cycleDays(repeated(24, 110) << 109, {100, 100}, sleepMinutes),
         u"در داده‌های فعلی، میانگین خواب در روزهای پریود حدود ۱۰٫۰ دقیقه بالاتر بوده است."_s,
         0.0996},
        {"10.4 minutes", u"period-sleep"_s, cycleDays({110, 110, 110, 111, 111}, {100, 100}, sleepMinutes),
         u"در داده‌های فعلی، میانگین خواب در روزهای پریود حدود ۱۰ دقیقه بالاتر بوده است."_s,
         0.104},
        {"12.34 without unit", u"period-energy"_s, cycleDays(repeated(33, 13) + repeated(17, 14), {1, 1}, energy),
         u"در داده‌های فعلی، میانگین انرژی در روزهای پریود حدود ۱۲٫۳ بالاتر بوده است."_s,
         1.0},
        {"lower", u"period-energy"_s, cycleDays({4, 4}, {8, 8}, energy),
         u"در داده‌های فعلی، میانگین انرژی در روزهای پریود حدود ۴٫۰ پایین‌تر بوده است."_s,
         -0.5},
        {"relative 0.079", u"period-energy"_s, cycleDays(repeated(9, 108) << 107, {100, 100}, energy), {}, 0.0},
        {"base 1, 0.05 against 0", u"period-activity"_s, cycleDays(repeated(19, 0) << 1, {0, 0}, activity), {}, 0.0},
        {"base 1, 0.5 against 0", u"period-activity"_s, cycleDays({1, 0}, {0, 0}, activity),
         u"در داده‌های فعلی، میانگین فعالیت در روزهای پریود حدود ۰٫۵ دقیقه بالاتر بوده است."_s,
         0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LifePatternAnalysis analysis = LifePatternEngine().analyze(c.days);
        const LifePatternInsight *insight = findInsight(analysis, c.id);
        // With enough days in both groups, a small difference is dropped silently and does not
        // become a learning either.
        EXPECT_EQ(findLearning(analysis, c.id), nullptr);
        if (c.message.isEmpty()) {
            EXPECT_EQ(insight, nullptr);
            continue;
        }
        ASSERT_NE(insight, nullptr);
        EXPECT_EQ(insight->message, c.message);
        EXPECT_NEAR(insight->coefficient, c.coefficient, 1e-9);
        EXPECT_EQ(insight->direction, LifePatternDirection::comparison);
        EXPECT_EQ(insight->dayCount, c.days.size());
        EXPECT_EQ(insight->xLabel, u"روزهای پریود"_s);
        EXPECT_TRUE(insight->points.isEmpty());
    }
}

TEST(LifePatternEngineTest, Comparison_EvidenceByTotalAndBasisNote)
{
    const auto steps = [](LifeDailySnapshot &d, int v) {
        d.hasStepData = true;
        d.steps = v;
    };
    // Evidence follows the two groups added together: 6 days are a first clue, 7 are emerging and
    // 14 are repeated.
    const struct {
        int onTrip;
        int atHome;
        LifePatternEvidence evidence;
    } cases[] = {{2, 4, LifePatternEvidence::firstClue},
                 {3, 4, LifePatternEvidence::emerging},
                 {7, 7, LifePatternEvidence::repeated}};
    for (const auto &c : cases) {
        QList<LifeDailySnapshot> days;
        for (int i = 0; i < c.onTrip + c.atHome; ++i) {
            LifeDailySnapshot day = patternDay(i);
            // Set on the days at home too, so that they can serve as the comparison group.
            day.hasTravelData = true;
            day.onTrip = i < c.onTrip;
            // The fixed 9000 and 5000 keep the difference at 4000 steps for each split, so the
            // message stays the same while the evidence changes.
            steps(day, day.onTrip ? 9000 : 5000);
            days.append(day);
        }
        const LifePatternAnalysis analysis = LifePatternEngine().analyze(days);
        const LifePatternInsight *insight = findInsight(analysis, u"travel-steps"_s);
        ASSERT_NE(insight, nullptr);
        EXPECT_EQ(insight->evidence, c.evidence) << c.onTrip << "+" << c.atHome;
        EXPECT_EQ(insight->title, u"روزهای سفر و قدم"_s);
        EXPECT_EQ(
            insight->message,
            u"در داده‌های فعلی، میانگین قدم در روزهای سفر حدود ۴۰۰۰ قدم بالاتر بوده است."_s);
        EXPECT_EQ(insight->basisNote, u"بر اساس "_s + StringX::persianNumber(c.onTrip) + u" روز در زمینه موردنظر و "_s
                                          + StringX::persianNumber(c.atHome) + u" روز مقایسه."_s);
    }
}

TEST(LifePatternEngineTest, Comparison_OnePeriodDayBesideFiveOthersIsALearningOfSix)
{
    // The others average 7 against 3, a relative drop of about 0.57, so size is not the obstacle.
    // The single period day is too small a group, and the learning counts 1 + 5 = 6 days.
    const QList<LifeDailySnapshot> days =
        cycleDays({3}, {7, 7, 8, 6, 7}, [](LifeDailySnapshot &d, int v) { d.energyScore = v; });
    const LifePatternAnalysis analysis = LifePatternEngine().analyze(days);
    EXPECT_EQ(findInsight(analysis, u"period-energy"_s), nullptr);
    ASSERT_NE(findLearning(analysis, u"period-energy"_s), nullptr);
    EXPECT_EQ(*findLearning(analysis, u"period-energy"_s),
              (LifePatternLearning{u"period-energy"_s, u"روزهای پریود ↔ انرژی"_s, 6}));
}

TEST(LifePatternEngineTest, Caps_SixInsightsInRankOrderFiveLearningsTiesInTableOrder)
{
    // One day with every measure: every rule learns with one day.
    LifeDailySnapshot all = patternDay(0);
    all.sleepMinutes = 420;
    all.sleepQuality = 4;
    all.energyScore = 6;
    all.moodScore = 6;
    all.stressScore = 3;
    all.hasFocusData = true;
    all.focusMinutes = 50;
    all.hasTaskData = true;
    all.tasksPlanned = 3;
    all.tasksCompleted = 2;
    all.taskBlocksPlanned = 4;
    all.taskBlocksCompleted = 2;
    all.hasActivityData = true;
    all.activityMinutes = 30;
    all.hasStepData = true;
    all.steps = 5000;
    all.hasCalendarData = true;
    all.calendarMinutes = 120;
    all.hasStudyData = true;
    all.studyMinutes = 40;
    all.hasReadingData = true;
    all.readingMinutes = 20;
    all.hasGoalData = true;
    all.goalProgressEntries = 1;
    all.hasWaterData = true;
    all.waterMl = 1500;
    const LifePatternAnalysis one = LifePatternEngine().analyze({all});
    QStringList ids;
    for (const LifePatternLearning &learning : one.learnings)
        ids.append(learning.id);
    // All learnings tie at one day, so the engine's table order decides which five remain.
    EXPECT_EQ(ids, (QStringList{u"sleep-energy"_s, u"sleep-focus"_s, u"sleep-tasks"_s, u"sleep-mood"_s,
                                u"activity-energy"_s}));

    // Twenty varying days: many rules fire, six come back ranked.
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < 20; ++i) {
        // Starting from the full day keeps the unchanged measures, such as stress and calendar
        // minutes, constant over the twenty days. The copy brings its date along, so the date has
        // to be set again.
        LifeDailySnapshot day = all;
        day.date = patternDay(i).date;
        // The i % 3 term bends the otherwise straight line a little, so that the coefficients are
        // not all equal to 1.
        day.sleepMinutes = 360 + 7 * i + (i % 3);
        day.energyScore = 2 + i / 3;
        day.moodScore = 3 + i / 4;
        day.focusMinutes = 10 + 3 * i + (i % 2);
        day.tasksPlanned = 10;
        day.tasksCompleted = i / 2;
        day.activityMinutes = 5 * i;
        day.steps = 3000 + 250 * i;
        day.waterMl = 1000 + 30 * i;
        day.studyMinutes = 2 * i + 1;
        // Falls from 30 to 11 while the other changed measures rise, which brings negative
        // coefficients into the ranking.
        day.readingMinutes = 30 - i;
        days.append(day);
    }
    const LifePatternAnalysis many = LifePatternEngine().analyze(days);
    ASSERT_EQ(many.insights.size(), 6);
    for (qsizetype i = 1; i < many.insights.size(); ++i) {
        const LifePatternInsight &a = many.insights[i - 1];
        const LifePatternInsight &b = many.insights[i];
        // Comparing as integers relies on the enum values rising with the strength of the
        // evidence.
        EXPECT_GE(int(a.evidence), int(b.evidence));
        // The coefficient is compared only within equal evidence and equal day counts. Its
        // absolute value is used, so a strong negative relation ranks with a strong positive one.
        if (a.evidence == b.evidence && a.dayCount == b.dayCount) {
            EXPECT_GE(std::abs(a.coefficient), std::abs(b.coefficient));
        }
    }
    EXPECT_LE(many.learnings.size(), 5);
}

} // namespace
} // namespace vevuvi
