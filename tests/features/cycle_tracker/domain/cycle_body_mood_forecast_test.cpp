// What the body and mood forecast shows around a day: today's observations, the user's own
#include "core/extensions/string_x.h"
// earlier cycles or packs, population patterns, and what it takes from the day's capacity.
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The expected start of the next period; earlier cycles are 28 days long and end on it.
const DateTime forecastM = DateTime::local(2025, 6, 30);

// Days in these tests are counted from the expected start: fm(-3) is 27 June and fm(2) is 2 July.
// Negative numbers lie before the period, and 0 is the expected first day itself.
DateTime fm(int days)
{
    return addCalendarDays(forecastM, days);
}

// The current cycle (open) and `count` complete ones before it, newest first.
QList<MenstrualCycle> forecastCycles(int count)
{
    QList<MenstrualCycle> cycles;
    // The open cycle starts on 2 June, 28 days before the expected start, and has no next start.
    // It is present even with a count of 0, so "no history" means this cycle alone.
    const DateTime current = fm(-28);
    cycles.append(MenstrualCycle(
        {.id = u"now"_s, .userId = u"u1"_s, .startDate = current, .createdAt = current, .updatedAt = current}));
    for (int k = 1; k <= count; ++k) {
        // For k = 1 this is fm(-56), 5 May, and the cycle ends where the open one begins, on 2
        // June. Each older cycle joins the next in the same way without a gap, so a change to the
        // 28 has to be made here, in `nextCycleStartDate` and in comparableDay() together.
        const DateTime start = fm(-28 * (k + 1));
        cycles.append(MenstrualCycle({.id = u"c"_s + QString::number(k),
                                      .userId = u"u1"_s,
                                      .startDate = start,
                                      .periodEndDate = addCalendarDays(start, 4),
                                      .periodEndStatus = PeriodEndStatus::ended,
                                      .nextCycleStartDate = addCalendarDays(start, 28),
                                      .createdAt = start,
                                      .updatedAt = start}));
    }
    return cycles;
}

// Every symptom and pain is mild, so no case depends on intensity. The id comes from the day,
// which means that two logs for one day would share an id.
CycleDayLog forecastLog(const DateTime &day, QList<CycleSymptomType> symptoms, QList<CycleMoodTag> moods = {},
                        QList<CyclePainLocation> pain = {})
{
    CycleDayObservations o;
    for (CycleSymptomType s : symptoms)
        o.symptoms.append({.type = s, .intensity = CycleIntensity::mild});
    for (CyclePainLocation p : pain)
        o.pain.append({.location = p, .intensity = CycleIntensity::mild});
    o.moodTags = std::move(moods);
    return CycleDayLog({.id = u"f"_s + day.toIso8601String(),
                        .userId = u"u1"_s,
                        .date = day,
                        .observations = o,
                        .createdAt = day,
                        .updatedAt = day});
}

// The most likely start is `forecastM`, with a window of two days on either side, 28 June to 2
// July.
CyclePrediction forecastPrediction()
{
    return CyclePrediction(
        CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {}, fm(-5), 4, 5,
        {.mostLikelyNextPeriodStart = forecastM, .nextPeriodWindowStart = fm(-2), .nextPeriodWindowEnd = fm(2)});
}

// Earlier comparable days (the k-th cycle back, 1-based) at relative day `relative`.
DateTime comparableDay(int k, int relative)
{
    // Counts from the end of the k-th earlier cycle, just as `relative` counts from the expected
    // start. With relative -3, k = 1 gives fm(-31), 30 May, three days before the cycle that began
    // on 2 June; k = 2 gives fm(-59), 2 May.
    return fm(-28 * (k - 1) - 28 + relative);
}

// The defaults describe three days before the expected period with a prediction and no logs, life
// data or earlier cycles, so a plain {} is the case without history. `relative` sets only the day
// that is asked about; logs and life data have to be placed on matching dates by hand.
struct ForecastInput {
    QList<MenstrualCycle> cycles = forecastCycles(0);
    int relative = -3;
    QList<CycleLifeDailyData> life;
    QList<CycleDayLog> logs;
    std::optional<CyclePrediction> prediction = forecastPrediction();
    CycleSettings settings = CycleSettings(u"u1"_s);
};

// Uses a new engine for each call, so no case can influence the next.
CycleBodyMoodForecast forecastOf(const ForecastInput &in)
{
    return CycleBodyMoodForecastEngine().calculate(in.cycles, fm(in.relative), in.life, in.logs, in.prediction,
                                                   in.settings);
}

using FMetric = CycleForecastMetric;
using FBasis = CycleForecastBasis;
using FConfidence = CycleForecastConfidence;

// The tables list these in display order, and the tests compare by position, so a change in
// ranking fails even when the set of signals is the same.
struct ExpectedSignal {
    FMetric metric;
    FBasis basis;
    FConfidence confidence;
};

// Headache near the comparable day in `withHeadache` of `observed` earlier cycles (the others
// logged something that is no metric).
ForecastInput headacheHistory(int observed, int withHeadache)
{
    ForecastInput in{.cycles = forecastCycles(observed)};
    // The shift runs 0, +1, -1 for k = 1, 2, 3. With relative -3 the logs fall on 30 May, the
    // comparable day itself, then on 3 May, one day after it, and on 3 April, one day before it.
    for (int k = 1; k <= observed; ++k) {
        // Alternating days around the comparable one: each of the three counts.
        const DateTime day = addCalendarDays(comparableDay(k, in.relative), (k % 3) - 1);
        // The newest `withHeadache` cycles get the headache. The others still need a log, here
        // acne, because a cycle without one near that day would not count as observed and the case
        // would no longer be, say, 3 of 5.
        in.logs.append(forecastLog(day, {k <= withHeadache ? CycleSymptomType::headache : CycleSymptomType::acne}));
    }
    return in;
}

TEST(BodyMoodForecast, SignalsByBasisAndRank)
{
    using S = CycleSymptomType;
    struct Case {
        const char *name;
        ForecastInput input;
        std::vector<ExpectedSignal> signals;
    };
    ForecastInput noPrediction{.logs = {forecastLog(fm(-3), {S::headache})}};
    // The default input carries a prediction, so it has to be taken out explicitly.
    noPrediction.prediction.reset();
    // The prediction is still there in this input and the next; only the distance from the
    // expected start differs. On days -11 and 5 the population priors stay away, while the user's
    // own log of the day is shown all the same.
    ForecastInput tooEarly{.relative = -11, .logs = {forecastLog(fm(-11), {S::headache})}};
    ForecastInput tooLate{.relative = 5, .logs = {forecastLog(fm(5), {S::headache})}};
    // Bloating is also the first of the priors for this day. It must appear once, as today's
    // observation with high confidence, and the other four priors follow.
    ForecastInput bloatingToday{.logs = {forecastLog(fm(-3), {S::bloating})}};
    // Six symptoms, one mood and one pain location make eight metrics, and only six signals are
    // shown. Sleep difficulty and irritability fall out, and the priors find no room. Pelvic pain
    // comes first although it is the last argument, so the order is that of the forecast and not
    // of the log.
    ForecastInput manyToday{
        .logs = {forecastLog(
            fm(-3), {S::bloating, S::headache, S::breastTenderness, S::cravings, S::fatigue, S::sleepDifficulty},
            {CycleMoodTag::irritable}, {CyclePainLocation::pelvis})}};
    // Two emerging headaches and one old-cycle-only log do not outrank today.
    const Case cases[] = {
        {"three days before, no history: the priors in their order",
         {},
         {{FMetric::bloating, FBasis::populationPrior, FConfidence::low},
          {FMetric::breastTenderness, FBasis::populationPrior, FConfidence::low},
          {FMetric::cravings, FBasis::populationPrior, FConfidence::low},
          {FMetric::sleepDifficulty, FBasis::populationPrior, FConfidence::low},
          {FMetric::irritability, FBasis::populationPrior, FConfidence::low}}},
        {"no prediction: today only",
         noPrediction,
         {{FMetric::headache, FBasis::currentObservation, FConfidence::high}}},
        {"eleven days before: today only",
         tooEarly,
         {{FMetric::headache, FBasis::currentObservation, FConfidence::high}}},
        {"five days after: today only", tooLate, {{FMetric::headache, FBasis::currentObservation, FConfidence::high}}},
        {"bloating today and in the prior: one signal, today's",
         bloatingToday,
         {{FMetric::bloating, FBasis::currentObservation, FConfidence::high},
          {FMetric::breastTenderness, FBasis::populationPrior, FConfidence::low},
          {FMetric::cravings, FBasis::populationPrior, FConfidence::low},
          {FMetric::sleepDifficulty, FBasis::populationPrior, FConfidence::low},
          {FMetric::irritability, FBasis::populationPrior, FConfidence::low}}},
        {"eight metrics today: the first six",
         manyToday,
         {{FMetric::pelvicDiscomfort, FBasis::currentObservation, FConfidence::high},
          {FMetric::bloating, FBasis::currentObservation, FConfidence::high},
          {FMetric::headache, FBasis::currentObservation, FConfidence::high},
          {FMetric::breastTenderness, FBasis::currentObservation, FConfidence::high},
          {FMetric::cravings, FBasis::currentObservation, FConfidence::high},
          {FMetric::fatigue, FBasis::currentObservation, FConfidence::high}}},
        {"headache in 2 of 2: emerging, ahead of the priors",
         headacheHistory(2, 2),
         {{FMetric::headache, FBasis::personalEmerging, FConfidence::medium},
          {FMetric::bloating, FBasis::populationPrior, FConfidence::low},
          {FMetric::breastTenderness, FBasis::populationPrior, FConfidence::low},
          {FMetric::cravings, FBasis::populationPrior, FConfidence::low},
          {FMetric::sleepDifficulty, FBasis::populationPrior, FConfidence::low},
          {FMetric::irritability, FBasis::populationPrior, FConfidence::low}}},
    };
    for (const Case &c : cases) {
        const CycleBodyMoodForecast f = forecastOf(c.input);
        // Stops before the loop indexes past the end of a shorter list.
        ASSERT_EQ(f.signals.size(), qsizetype(c.signals.size())) << c.name;
        for (size_t i = 0; i < c.signals.size(); ++i) {
            const CycleForecastSignal &s = f.signals[qsizetype(i)];
            EXPECT_EQ(s.metric, c.signals[i].metric) << c.name << " #" << i;
            EXPECT_EQ(s.basis, c.signals[i].basis) << c.name << " #" << i;
            EXPECT_EQ(s.confidence, c.signals[i].confidence) << c.name << " #" << i;
            // In these cases the direction is "higher" for every basis. The opposite direction is
            // checked with the energy drop further down.
            EXPECT_EQ(s.direction, CycleForecastDirection::higher) << c.name << " #" << i;
        }
    }
}

TEST(BodyMoodForecast, PersonalPatternStrength)
{
    struct Case {
        int observed;
        int present;
        std::optional<FBasis> basis;
    };
    // Both the number of cycles and the share count. 2 of 2 is a full share but only emerging,
    // while 3 of 3 is repeated. Four headaches are repeated out of 5 but only emerging out of 6,
    // and two are enough out of 2 but give no signal out of 5.
    const Case cases[] = {
        {2, 1, std::nullopt},
        {2, 2, FBasis::personalEmerging},
        {3, 3, FBasis::personalRepeated},
        {5, 3, FBasis::personalEmerging},
        {6, 4, FBasis::personalEmerging},
        {5, 4, FBasis::personalRepeated},
        {5, 2, std::nullopt},
    };
    for (const Case &c : cases) {
        const CycleBodyMoodForecast f = forecastOf(headacheHistory(c.observed, c.present));
        // Searches the whole list, because the priors for day -3 are present as well. Headache is
        // not one of them, so finding it means that it came from the history.
        const auto headache = std::find_if(f.signals.begin(), f.signals.end(),
                                           [](const CycleForecastSignal &s) { return s.metric == FMetric::headache; });
        const QString label = QString::number(c.present) + u" of "_s + QString::number(c.observed);
        // No personal signal is expected, and the iterator is then the end of the list, so the
        // checks below must be skipped.
        if (!c.basis) {
            EXPECT_EQ(headache, f.signals.end()) << qPrintable(label);
            continue;
        }
        ASSERT_NE(headache, f.signals.end()) << qPrintable(label);
        EXPECT_EQ(headache->basis, *c.basis) << qPrintable(label);
        EXPECT_EQ(headache->confidence, *c.basis == FBasis::personalRepeated ? FConfidence::high : FConfidence::medium)
            << qPrintable(label);
        EXPECT_PERSIAN_EQ(headache->title, u"در الگوی خودت، سردرد نزدیک این روزها بیشتر ثبت شده"_s);
        // The text names both counts, the cycles with a headache and the cycles compared, in
        // Persian digits. It therefore shows the user the same numbers that decide the strength.
        EXPECT_PERSIAN_EQ(headache->explanation, u"این الگو در "_s + StringX::persianNumber(c.present) + u" مورد از "_s
                                                     + StringX::persianNumber(c.observed)
                                                     + u" دوره قابل‌مقایسه دیده شده."_s);
    }
    // A cycle with nothing logged near the comparable day is not counted.
    ForecastInput sparse = headacheHistory(2, 2);
    // The two newest earlier cycles are the same in both lists, so the logs still fit. The two
    // older ones now exist without a log, and the text must go on saying 2 of 2 rather than 2 of
    // 4.
    sparse.cycles = forecastCycles(4);
    EXPECT_PERSIAN_EQ(forecastOf(sparse).signals.first().explanation,
                      u"این الگو در ۲ مورد از ۲ دوره قابل‌مقایسه دیده شده."_s);
}

TEST(BodyMoodForecast, CapacityAdjustment)
{
    // Energy 3 on most days; today's value decides.
    const auto lifeWithEnergy = [](double today) {
        QList<CycleLifeDailyData> life;
        // Thirty days, fm(-70) to fm(-41), form the usual level; the day itself, fm(-40), is added
        // after the loop with the value under test.
        for (int d = -30; d < 0; ++d)
            life.append({.date = fm(-40 + d), .energy = 3.0});
        life.append({.date = fm(-40), .energy = today});
        return life;
    };
    // Forty days before the expected start no prior adds anything, so the result comes from the
    // energy value alone: 1.0 against a usual 3.0 gives -0.55. The 2.5 of the next input is also
    // below 3.0 but close enough to give 0.
    ForecastInput energyDrop{.relative = -40, .life = lifeWithEnergy(1.0)};
    ForecastInput steady{.relative = -40, .life = lifeWithEnergy(2.5)};
    ForecastInput withBody = energyDrop;
    // Keeps the energy drop and adds two logged symptoms that lower capacity too. The total stops
    // at -0.75, so further complaints on such a day cannot push it lower.
    withBody.logs = {forecastLog(fm(-40), {CycleSymptomType::fatigue, CycleSymptomType::sleepDifficulty})};
    // No logs and no life data: the -0.16 expected for it comes from the population priors alone,
    // which weigh far less than the observed energy drop.
    const ForecastInput firstDay{.relative = 0};
    struct Case {
        const char *name;
        ForecastInput input;
        double adjustment;
    };
    const Case cases[] = {
        {"an energy drop today", energyDrop, -0.55},
        {"energy within the usual range", steady, 0.0},
        {"with fatigue and sleep: clamped", withBody, -0.75},
        {"population priors on the expected first day", firstDay, -0.16},
    };
    // The adjustment is a floating-point sum, so it is compared with a tiny tolerance instead of
    // exactly.
    for (const Case &c : cases)
        EXPECT_NEAR(forecastOf(c.input).capacityAdjustment(), c.adjustment, 1e-9) << c.name;
    const CycleBodyMoodForecast drop = forecastOf(energyDrop);
    ASSERT_EQ(drop.signals.size(), 1);
    EXPECT_EQ(drop.signals.first().direction, CycleForecastDirection::lower);
    EXPECT_PERSIAN_EQ(drop.signals.first().title,
                      u"امروز انرژی پایین‌تر از معمول ثبت شده"_s);
    // The energy value counts as an observation of the day although no day log exists. Priors
    // alone do not, as the next check shows.
    EXPECT_TRUE(drop.hasTodayObservation);
    EXPECT_FALSE(forecastOf(firstDay).hasTodayObservation);
}

TEST(BodyMoodForecast, PillPacks)
{
    // 21 + 7 packs from a Monday; day 23 of the third pack is a pill-free day.
    const DateTime started = fm(-80);
    const CycleSettings onPill(
        {.userId = u"u1"_s,
         .contraceptionMethod = CycleContraceptionMethod::combinedPill,
         .pillPlan = CycleContraceptivePillPlan({.displayName = u"LD"_s, .startedOn = started})});
    // Offsets in a pack start at 0, so 22 is day 23. Two full packs before it make 56 + 22 = 78
    // days after the start, which is fm(-2).
    const DateTime day = addCalendarDays(started, 2 * 28 + 22);
    ForecastInput noHistory{.settings = onPill};
    // The input takes a day relative to `forecastM`, so the pack day is converted, here to -2. The
    // argument order matters: swapped, it would give 2 and ask about 2 July.
    noHistory.relative = int(calendarDaysBetween(forecastM, day));
    ForecastInput headachePacks = noHistory;
    // Day 23 of the first pack and day 24 of the second. The second is one day off the comparable
    // day and still counts. No earlier cycles are given, so the comparison has to run over packs
    // and not over periods.
    headachePacks.logs = {forecastLog(addCalendarDays(started, 22), {CycleSymptomType::headache}),
                          forecastLog(addCalendarDays(started, 28 + 23), {CycleSymptomType::headache})};
    struct Case {
        const char *name;
        ForecastInput input;
        std::vector<ExpectedSignal> signals;
    };
    // Only two days remain to the expected start, yet the ordinary population priors are absent:
    // on the pill the regimen's own patterns take their place. In the second case the personal
    // headache replaces the headache prior instead of standing beside it.
    const Case cases[] = {
        {"a pill-free day without history: the three pill priors",
         noHistory,
         {{FMetric::headache, FBasis::pillRegimenPopulationPrior, FConfidence::low},
          {FMetric::bloating, FBasis::pillRegimenPopulationPrior, FConfidence::low},
          {FMetric::lowMood, FBasis::pillRegimenPopulationPrior, FConfidence::low}}},
        {"headache in two earlier packs",
         headachePacks,
         {{FMetric::headache, FBasis::pillRegimenPersonal, FConfidence::medium},
          {FMetric::bloating, FBasis::pillRegimenPopulationPrior, FConfidence::low},
          {FMetric::lowMood, FBasis::pillRegimenPopulationPrior, FConfidence::low}}},
    };
    for (const Case &c : cases) {
        const CycleBodyMoodForecast f = forecastOf(c.input);
        ASSERT_EQ(f.signals.size(), qsizetype(c.signals.size())) << c.name;
        for (size_t i = 0; i < c.signals.size(); ++i) {
            EXPECT_EQ(f.signals[qsizetype(i)].metric, c.signals[i].metric) << c.name << " #" << i;
            EXPECT_EQ(f.signals[qsizetype(i)].basis, c.signals[i].basis) << c.name << " #" << i;
            EXPECT_EQ(f.signals[qsizetype(i)].confidence, c.signals[i].confidence) << c.name << " #" << i;
        }
    }
    // An active-pill day shows no pill prior.
    ForecastInput activeDay = noHistory;
    // Offset 5 is day 6 of the third pack, 61 days after the start and so fm(-19). The list must
    // be completely empty, which rules out the ordinary priors as well.
    activeDay.relative = int(calendarDaysBetween(forecastM, addCalendarDays(started, 2 * 28 + 5)));
    EXPECT_TRUE(forecastOf(activeDay).signals.isEmpty());
}

// The day logs and life data a year before the day, read together.
class YearOfLogs final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>{}; }
    // Returns nothing and records nothing, so a forecast that loaded its logs through this
    // overload would fail both the check of the span and the check of the headache.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>{}; }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to) override
    {
        asked = {userId, from, to};
        // Gives the same log whatever range is asked for, so the range has to be checked through
        // `asked`; the forecast alone would not reveal a wrong one.
        co_return QList<CycleDayLog>{forecastLog(fm(-3), {CycleSymptomType::headache})};
    }
    std::tuple<QString, DateTime, DateTime> asked;
};

class YearOfLife final : public CycleLifeDataPort {
public:
    QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime from, DateTime to, QString userId) override
    {
        asked = {userId, from, to};
        // With no life data, the only thing observed on the day is the headache from the
        // repository.
        co_return QList<CycleLifeDailyData>{};
    }
    std::tuple<QString, DateTime, DateTime> asked;
};

TEST(BodyMoodForecast, LoadsAYearBeforeTheDay)
{
    const auto repository = std::make_shared<YearOfLogs>();
    const auto life = std::make_shared<YearOfLife>();
    CalculateCycleBodyMoodForecast calculate(repository, life);
    // Asks at 20:00 on purpose. The loaded span must not carry that hour over, so the expected
    // bounds below are both midnights.
    const CycleBodyMoodForecast f = testing::waitFor(calculate.call(
        forecastCycles(0), fm(-3).add(std::chrono::hours(20)), forecastPrediction(), CycleSettings(u"u1"_s), u"u1"_s));
    // From 27 June 2024 to 27 June 2025, with the day itself as the upper bound. Both sources must
    // be asked for the same user and the same span, or logs and life data would describe different
    // periods.
    const auto span = std::make_tuple(u"u1"_s, addCalendarDays(fm(-3), -365), fm(-3));
    EXPECT_EQ(repository->asked, span);
    EXPECT_EQ(life->asked, span);
    ASSERT_FALSE(f.signals.isEmpty());
    // The log handed out by the repository must arrive in the forecast as today's observation and
    // stand ahead of the priors that also apply three days before the period.
    EXPECT_EQ(f.signals.first().basis, FBasis::currentObservation);
    EXPECT_EQ(f.signals.first().metric, FMetric::headache);
}

} // namespace
} // namespace vevuvi
