/*
 * Looks for links between daily measures and phrases them as insights, keeping pairs without a
 * clear result as learnings. analyze first runs a table of measure pairs through Pearson's
 * correlation, then compares the averages of period and travel days with other days. Both stages
 * append to the same two lists, which are ranked and cut only at the end, so correlations and
 * comparisons compete for the same places. A Measure joins a test for whether a day has the value
 * with a function that reads it, and the test has to come first. Insight ids matter outside this
 * code, as LifeGuidanceEngine picks an action from the words in them.
 */
#include "features/analytics/domain/life_pattern_engine.h"

#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Measure = LifePatternEngine::Measure;

// One pair to correlate. The sign of the coefficient selects the message, so both texts must fit
// the direction from x to y. The id has to keep a word known to
// LifeGuidanceEngine::_actionForPattern, or the pattern can no longer lead to a recommendation.
struct RelationshipRule {
    QString id;
    QString xLabel;
    QString yLabel;
    Measure x;
    Measure y;
    QString positiveMessage;
    QString negativeMessage;
};

// Like the accessors below, returns a static built on the first call, which C++ makes safe even
// when threads arrive together.
const Measure &sleep()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.sleepMinutes || d.sleepQuality; },
                           [](const LifeDailySnapshot &d) { return double(d.sleepMinutes.value_or(0)); }};
    return m;
}
const Measure &energy()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.energyScore.has_value(); },
                           [](const LifeDailySnapshot &d) { return double(d.energyScore.value_or(0)); }};
    return m;
}
// moodScore takes precedence and reviewMoodScore only fills in when it is absent, so one series
// can mix both sources. The day contributes one value, never two.
const Measure &mood()
{
    static const Measure m{
        [](const LifeDailySnapshot &d) { return d.moodScore || d.reviewMoodScore; },
        [](const LifeDailySnapshot &d) { return double(d.moodScore ? *d.moodScore : d.reviewMoodScore.value_or(0)); }};
    return m;
}
// Falls back from stressScore to reviewAnxietyScore in the same way as mood, so the two are
// treated as readings on one scale.
const Measure &stress()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.stressScore || d.reviewAnxietyScore; },
                           [](const LifeDailySnapshot &d) {
                               return double(d.stressScore ? *d.stressScore : d.reviewAnxietyScore.value_or(0));
                           }};
    return m;
}
// Days without the flag are left out rather than read as 0 minutes; otherwise unrecorded days
// would look like days without focus.
const Measure &focus()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasFocusData; },
                           [](const LifeDailySnapshot &d) { return double(d.focusMinutes); }};
    return m;
}
// In percent, so 3 of 4 tasks give 75. The factor does not alter a correlation, which is
// independent of scale.
const Measure &taskCompletion()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasTaskData; },
                           [](const LifeDailySnapshot &d) { return 100.0 * d.taskCompletionRate(); }};
    return m;
}
// The test for planned blocks protects the division in value, so value must not be called on a day
// that fails it.
const Measure &blockCompletion()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasTaskData && d.taskBlocksPlanned > 0; },
                           [](const LifeDailySnapshot &d) {
                               // More blocks completed than planned, such as 6 of 4, still count
                               // as 100.
                               return 100.0 * std::clamp(double(d.taskBlocksCompleted) / d.taskBlocksPlanned, 0.0, 1.0);
                           }};
    return m;
}
// Average number of planned blocks per planned task: 6 blocks for 3 tasks give 2.0. Requiring at
// least one task keeps the divisor above zero.
const Measure &blocksPerTask()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasTaskData && d.tasksPlanned >= 1; },
                           [](const LifeDailySnapshot &d) { return double(d.taskBlocksPlanned) / d.tasksPlanned; }};
    return m;
}
const Measure &activity()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasActivityData; },
                           [](const LifeDailySnapshot &d) { return double(d.activityMinutes); }};
    return m;
}
const Measure &steps()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasStepData; },
                           [](const LifeDailySnapshot &d) { return double(d.steps); }};
    return m;
}
// Measures the minutes booked, not the number of events, so one long meeting weighs more than
// several short ones.
const Measure &calendarLoad()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasCalendarData; },
                           [](const LifeDailySnapshot &d) { return double(d.calendarMinutes); }};
    return m;
}
const Measure &study()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasStudyData; },
                           [](const LifeDailySnapshot &d) { return double(d.studyMinutes); }};
    return m;
}
const Measure &reading()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasReadingData; },
                           [](const LifeDailySnapshot &d) { return double(d.readingMinutes); }};
    return m;
}
// Counts the entries made on the day, whatever amount of progress they stand for.
const Measure &goalProgress()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasGoalData; },
                           [](const LifeDailySnapshot &d) { return double(d.goalProgressEntries); }};
    return m;
}
const Measure &water()
{
    static const Measure m{[](const LifeDailySnapshot &d) { return d.hasWaterData; },
                           [](const LifeDailySnapshot &d) { return d.waterMl; }};
    return m;
}

// Built on first use, in rank order of the table.
const QList<RelationshipRule> &relationshipRules()
{
    // The rules hold their own copies of the measures. Since analyze sorts stably, an earlier row
    // wins when two results tie in everything that is compared.
    static const QList<RelationshipRule> rules{
        {u"sleep-energy"_s, u"خواب"_s, u"انرژی"_s, sleep(), energy(),
         u"روزهایی که خواب بیشتری ثبت شده، انرژی ثبت‌شده هم معمولاً بالاتر بوده است."_s,
         u"در داده‌های فعلی، خواب بیشتر با انرژی پایین‌تر همراه شده؛ برای فهم بهتر این الگو ثبت روزهای بیشتری لازم است."_s},
        {u"sleep-focus"_s, u"خواب"_s, u"تمرکز"_s, sleep(), focus(),
         u"در روزهای با خواب بیشتر، زمان تمرکز هم معمولاً بیشتر بوده است."_s,
         u"در داده‌های اخیر، خواب بیشتر با زمان تمرکز کمتر همراه بوده؛ این فقط یک همراهی آماری است."_s},
        {u"sleep-tasks"_s, u"خواب"_s, u"انجام کار"_s, sleep(), taskCompletion(),
         u"خواب بیشتر در داده‌های تو با درصد انجام کار بالاتر همراه بوده است."_s,
         u"در این بازه، خواب بیشتر با درصد انجام کار پایین‌تر همراه بوده است؛ هنوز علت مشخصی از این داده‌ها نمی‌شود نتیجه گرفت."_s},
        {u"sleep-mood"_s, u"خواب"_s, u"خلق"_s, sleep(), mood(),
         u"روزهای بعد از خواب بیشتر، خلق ثبت‌شده معمولاً بالاتر بوده است."_s,
         u"در داده‌های فعلی، خواب بیشتر با خلق پایین‌تر همراه شده است؛ برای نتیجه‌گیری باید الگو در روزهای بیشتری تکرار شود."_s},
        {u"activity-energy"_s, u"فعالیت"_s, u"انرژی"_s, activity(), energy(),
         u"روزهای فعال‌تر معمولاً با انرژی ثبت‌شده بالاتر همراه بوده‌اند."_s,
         u"در این بازه، فعالیت بیشتر با انرژی پایین‌تر همراه بوده است؛ ممکن است زمان یا شدت فعالیت در این الگو نقش داشته باشد."_s},
        {u"activity-mood"_s, u"فعالیت"_s, u"خلق"_s, activity(), mood(),
         u"روزهایی که فعالیت بیشتری ثبت شده، خلق ثبت‌شده هم معمولاً بالاتر بوده است."_s,
         u"فعالیت بیشتر در این بازه با خلق پایین‌تر همراه شده است؛ این رابطه لزوماً علت و معلولی نیست."_s},
        {u"steps-mood"_s, u"قدم"_s, u"خلق"_s, steps(), mood(),
         u"روزهای پرقدم‌تر معمولاً با خلق ثبت‌شده بالاتر همراه بوده‌اند."_s,
         u"در داده‌های فعلی، قدم بیشتر با خلق پایین‌تر همراه بوده است."_s},
        {u"steps-sleep"_s, u"قدم"_s, u"خواب"_s, steps(), sleep(),
         u"روزهای پرقدم‌تر با خواب طولانی‌تر همراه بوده‌اند."_s,
         u"روزهای پرقدم‌تر در این بازه با خواب کوتاه‌تر همراه بوده‌اند."_s},
        {u"focus-task-steps"_s, u"تمرکز"_s, u"گام‌های انجام‌شده"_s, focus(), blockCompletion(),
         u"زمان تمرکز بیشتر معمولاً با تکمیل درصد بیشتری از گام‌های کار همراه بوده است."_s,
         u"در این بازه، تمرکز بیشتر با درصد تکمیل گام‌های کمتر همراه بوده است."_s},
        {u"focus-tasks"_s, u"تمرکز"_s, u"انجام کار"_s, focus(), taskCompletion(),
         u"روزهای با تمرکز بیشتر معمولاً درصد انجام کار بالاتری داشته‌اند."_s,
         u"در داده‌های فعلی، زمان تمرکز بیشتر با درصد انجام کار پایین‌تر همراه بوده است."_s},
        {u"task-decomposition"_s, u"ریزشدن کارها"_s, u"انجام کار"_s, blocksPerTask(), taskCompletion(),
         u"روزهایی که کارها گام‌های بیشتری داشته‌اند، درصد انجام کار هم معمولاً بالاتر بوده است."_s,
         u"در این بازه، ریزتر کردن کارها با درصد انجام بالاتر همراه نبوده است؛ اندازه گام‌ها شاید نیاز به تنظیم داشته باشد."_s},
        {u"calendar-tasks"_s, u"تراکم برنامه"_s, u"انجام کار"_s, calendarLoad(), taskCompletion(),
         u"روزهای با برنامه متراکم‌تر در این بازه با درصد انجام کار بالاتر همراه بوده‌اند."_s,
         u"هرچه زمان تقویمت شلوغ‌تر بوده، درصد انجام کارها معمولاً پایین‌تر آمده است."_s},
        {u"calendar-stress"_s, u"تراکم برنامه"_s, u"استرس"_s, calendarLoad(), stress(),
         u"روزهای شلوغ‌تر تقویم با استرس ثبت‌شده بالاتر همراه بوده‌اند."_s,
         u"در این بازه، شلوغی تقویم با استرس بالاتر همراه نبوده است."_s},
        {u"study-focus"_s, u"مطالعه"_s, u"تمرکز"_s, study(), focus(),
         u"روزهای با مطالعه بیشتر معمولاً زمان تمرکز بیشتری هم داشته‌اند."_s,
         u"در این بازه، مطالعه بیشتر با زمان تمرکز کمتر همراه بوده است."_s},
        {u"reading-focus"_s, u"مطالعه کتاب"_s, u"تمرکز"_s, reading(), focus(),
         u"روزهای مطالعه کتاب با زمان تمرکز بیشتر همراه بوده‌اند."_s,
         u"در داده‌های فعلی، زمان مطالعه کتاب با تمرکز بیشتر همراه نبوده است."_s},
        {u"goal-focus"_s, u"پیشرفت هدف"_s, u"تمرکز"_s, goalProgress(), focus(),
         u"روزهایی که برای هدف‌ها پیشرفت ثبت کرده‌ای، زمان تمرکز هم معمولاً بیشتر بوده است."_s,
         u"در این بازه، ثبت پیشرفت هدف با زمان تمرکز بیشتر همراه نبوده است."_s},
        {u"water-activity"_s, u"آب"_s, u"فعالیت"_s, water(), activity(),
         u"روزهای فعال‌تر معمولاً با ثبت آب بیشتر همراه بوده‌اند."_s,
         u"در این بازه، فعالیت بیشتر با ثبت آب بیشتر همراه نبوده است."_s},
    };
    return rules;
}

// The coefficient needed for an insight, higher for fewer days because chance alone easily
// produces a strong value there. A coefficient of 0.45 is accepted with 5 days but not with 3.
double threshold(qsizetype n)
{
    if (n <= 3)
        return 0.55;
    if (n <= 6)
        return 0.38;
    return 0.28;
}

QString joinedTitle(const QString &a, const QString &b)
{
    return a + u" ↔ "_s + b;
}

} // namespace

// A flat series has no spread, and Pearson's formula divides by the spread, so it has no usable
// coefficient. Values are compared with the first one within a small tolerance, and fewer than two
// values also count as flat.
bool LifePatternEngine::_hasNoVariation(const QList<double> &values)
{
    if (values.size() < 2)
        return true;
    const double first = values.front();
    return std::all_of(values.begin(), values.end(), [first](double v) { return std::abs(v - first) < 0.000001; });
}

// An empty list gives 0.0 instead of a division by zero.
double LifePatternEngine::_average(const QList<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0.0 : sum / double(values.size());
}

// Each rule ends in one of three ways: an insight when the link is clear, a learning when shared
// days exist but the link is weak or cannot be calculated, or nothing when no day has both values.
LifePatternAnalysis LifePatternEngine::analyze(const QList<LifeDailySnapshot> &days) const
{
    QList<LifePatternInsight> insights;
    QList<LifePatternLearning> learnings;
    for (const RelationshipRule &rule : relationshipRules()) {
        QList<LifePatternPoint> points;
        QList<double> xs;
        QList<double> ys;
        // Only days with both values enter, so every rule has its own n. With sleep on 10 days and
        // energy on 6 of them, n is 6.
        for (const LifeDailySnapshot &day : days) {
            if (!rule.x.present(day) || !rule.y.present(day))
                continue;
            const double x = rule.x.value(day);
            const double y = rule.y.value(day);
            // One NaN or infinite value would spoil the sums of the whole series, so the day is
            // dropped from both lists, which keeps xs and ys aligned.
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            points.append({x, y});
            xs.append(x);
            ys.append(y);
        }
        // Taken before points is moved into the insight, as the count is still needed afterwards.
        const qsizetype n = points.size();
        if (n == 0)
            continue;
        if (n >= 2 && !_hasNoVariation(xs) && !_hasNoVariation(ys)) {
            const double r = _pearson.calculate(xs, ys);
            // A NaN coefficient fails this comparison too and so leads to a learning.
            if (std::abs(r) >= threshold(n)) {
                LifePatternInsight insight;
                insight.id = rule.id;
                insight.xLabel = rule.xLabel;
                insight.yLabel = rule.yLabel;
                insight.title = rule.xLabel + u" و "_s + rule.yLabel;
                // From 14 days with at least 0.3 a pattern is repeated; 14 days at 0.29 pass the
                // threshold of 0.28 but remain emerging. From 5 days it is emerging, below that a
                // first clue.
                insight.evidence = n >= 14 && std::abs(r) >= 0.3 ? LifePatternEvidence::repeated
                                   : n >= 5                      ? LifePatternEvidence::emerging
                                                                 : LifePatternEvidence::firstClue;
                // Zero cannot occur here, since the lowest threshold is 0.28.
                insight.direction = r > 0 ? LifePatternDirection::positive : LifePatternDirection::negative;
                insight.message = r > 0 ? rule.positiveMessage : rule.negativeMessage;
                insight.dayCount = int(n);
                insight.coefficient = r;
                insight.points = std::move(points);
                insight.basisNote =
                    u"بر اساس "_s + StringX::persianNumber(n) + u" روز مشترک؛ این همراهی به معنی علت و معلول نیست."_s;
                insights.append(std::move(insight));
                // Skips the learning below, so a pair never appears in both lists.
                continue;
            }
        }
        learnings.append({rule.id, joinedTitle(rule.xLabel, rule.yLabel), int(n)});
    }
    // Has to run before the sorting, because these findings share the six and five places with the
    // correlations.
    _addPeriodComparisons(days, insights, learnings);
    _addTravelComparisons(days, insights, learnings);

    // Evidence is compared by enumerator value, the higher one first. The number of days then
    // counts before strength: at equal evidence, 12 days at 0.4 come ahead of 9 days at 0.9.
    std::stable_sort(insights.begin(), insights.end(), [](const LifePatternInsight &a, const LifePatternInsight &b) {
        if (a.evidence != b.evidence)
            return a.evidence > b.evidence;
        if (a.dayCount != b.dayCount)
            return a.dayCount > b.dayCount;
        return std::abs(a.coefficient) > std::abs(b.coefficient);
    });
    std::stable_sort(
        learnings.begin(), learnings.end(),
        [](const LifePatternLearning &a, const LifePatternLearning &b) { return a.dayCount > b.dayCount; });
    // Keeps the first entry for an id. As the list is already sorted, that is the one with the
    // most days.
    QList<LifePatternLearning> distinct;
    QSet<QString> seen;
    for (LifePatternLearning &learning : learnings) {
        if (seen.contains(learning.id))
            continue;
        seen.insert(learning.id);
        distinct.append(std::move(learning));
    }
    // mid copes with shorter lists and returns what is there.
    return {insights.mid(0, 6), distinct.mid(0, 5)};
}

// Compares a measure's average on days inside a context with its average on the days outside. A
// day that fails both tests is ignored. The tests must exclude each other, as a day passing both
// would enter both groups and count twice in the total.
void LifePatternEngine::_addBinaryComparison(const QList<LifeDailySnapshot> &days, const QString &contextLabel,
                                             const QString &id, const DayTest &inContext, const DayTest &outOfContext,
                                             const Measure &measure, const QString &measureLabel, const QString &unit,
                                             QList<LifePatternInsight> &insights, QList<LifePatternLearning> &learnings)
{
    QList<double> context;
    QList<double> comparison;
    for (const LifeDailySnapshot &day : days) {
        if (!measure.present(day))
            continue;
        if (inContext(day))
            context.append(measure.value(day));
        if (outOfContext(day))
            comparison.append(measure.value(day));
    }
    const qsizetype c = context.size();
    const qsizetype o = comparison.size();
    const qsizetype total = c + o;
    // Two days on each side are the minimum, so 1 day inside and 10 outside give only a learning
    // with 11 days.
    if (c >= 2 && o >= 2) {
        const double meanContext = _average(context);
        const double meanOther = _average(comparison);
        // The difference is measured against the outside average. When that is practically 0, the
        // divisor becomes 1.0 and the plain difference is used instead.
        const double base = std::abs(meanOther) >= 0.001 ? std::abs(meanOther) : 1.0;
        const double difference = meanContext - meanOther;
        const double relative = difference / base;
        // Below 8 percent the averages count as equal: 390 against 420 minutes is about 7 percent
        // and yields nothing, not even a learning, because there were enough days to judge. 378
        // against 420 is 10 percent and goes on.
        if (std::abs(relative) < 0.08)
            return;
        const double amount = std::abs(difference);
        QString amountText;
        // Without a unit, as for scores, one decimal place is always written. With a unit,
        // differences from 10 upwards are written whole, so 42.4 minutes become 42 while 7.3 keeps
        // its decimal.
        if (unit.isEmpty())
            amountText = fixedDecimalText(amount, 1);
        else
            amountText = (amount >= 10 ? fixedDecimalText(amount, 0) : fixedDecimalText(amount, 1)) + u' ' + unit;
        const QString word = difference > 0 ? u"بالاتر"_s : u"پایین‌تر"_s;
        LifePatternInsight insight;
        insight.id = id;
        insight.title = contextLabel + u" و "_s + measureLabel;
        insight.xLabel = contextLabel;
        insight.yLabel = measureLabel;
        insight.message = u"در داده‌های فعلی، میانگین "_s + measureLabel + u" در "_s
                          + contextLabel + u" حدود "_s + amountText + u' ' + word + u" بوده است."_s;
        // Depends on the days of both groups together, with no condition on the size of the
        // difference: 2 days inside and 12 outside already make it repeated.
        insight.evidence = total >= 14  ? LifePatternEvidence::repeated
                           : total >= 7 ? LifePatternEvidence::emerging
                                        : LifePatternEvidence::firstClue;
        insight.direction = LifePatternDirection::comparison;
        insight.dayCount = int(total);
        // A relative difference can exceed 1: 900 against 400 gives 1.25. Clamping brings it into
        // the range of a correlation, with which it is ranked by analyze and LifeGuidanceEngine.
        insight.coefficient = std::clamp(relative, -1.0, 1.0);
        insight.basisNote = u"بر اساس %1 روز در زمینه موردنظر و %2 روز مقایسه."_s.arg(StringX::persianNumber(c),
                                                                                      StringX::persianNumber(o));
        insights.append(std::move(insight));
        return;
    }
    // Without a single measured day in either group, the pair is not mentioned at all.
    if (total > 0)
        learnings.append({id, joinedTitle(contextLabel, measureLabel), int(total)});
}

// Both tests require hasCycleData, so days without cycle records are in neither group instead of
// passing for days without bleeding.
void LifePatternEngine::_addPeriodComparisons(const QList<LifeDailySnapshot> &days, QList<LifePatternInsight> &insights,
                                              QList<LifePatternLearning> &learnings)
{
    const QString context = u"روزهای پریود"_s;
    const DayTest in = [](const LifeDailySnapshot &d) { return d.hasCycleData && d.hasBleeding; };
    const DayTest out = [](const LifeDailySnapshot &d) { return d.hasCycleData && !d.hasBleeding; };
    _addBinaryComparison(days, context, u"period-energy"_s, in, out, energy(), u"انرژی"_s, {}, insights, learnings);
    _addBinaryComparison(days, context, u"period-sleep"_s, in, out, sleep(), u"خواب"_s, u"دقیقه"_s, insights,
                         learnings);
    _addBinaryComparison(days, context, u"period-activity"_s, in, out, activity(), u"فعالیت"_s, u"دقیقه"_s, insights,
                         learnings);
}

// The outside group consists of days that carry hasTravelData but were not spent on a trip.
// Without that flag on any day both groups stay empty and nothing is added.
void LifePatternEngine::_addTravelComparisons(const QList<LifeDailySnapshot> &days, QList<LifePatternInsight> &insights,
                                              QList<LifePatternLearning> &learnings)
{
    const QString context = u"روزهای سفر"_s;
    const DayTest in = [](const LifeDailySnapshot &d) { return d.hasTravelData && d.onTrip; };
    const DayTest out = [](const LifeDailySnapshot &d) { return d.hasTravelData && !d.onTrip; };
    _addBinaryComparison(days, context, u"travel-steps"_s, in, out, steps(), u"قدم"_s, u"قدم"_s, insights, learnings);
    _addBinaryComparison(days, context, u"travel-sleep"_s, in, out, sleep(), u"خواب"_s, u"دقیقه"_s, insights,
                         learnings);
}

} // namespace vevuvi
