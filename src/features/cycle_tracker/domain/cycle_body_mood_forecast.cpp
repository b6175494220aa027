/*
 * Turns day logs, daily life data, earlier cycles and an optional pill plan into a short ranked
 * list of body and mood signals for one day. The use case at the end loads the data and hands it
 * to the engine, which indexes it by day and averages it into baselines. Candidates are then
 * gathered from today's records, from the same point in earlier cycles or packs, and from fixed
 * population tables. An active pill plan replaces the natural cycle path entirely. Finally
 * prioritize keeps the strongest candidate per metric and cuts the list to its maximum length.
 */
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "core/extensions/string_x.h"

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Must match the number of CycleForecastMetric enumerators, because enum values index the arrays
// of this size directly. A metric added without raising it would read and write past their ends.
constexpr int metricCount = 12;
// Distance from the user's own mean at which a daily value counts as notable. With a mean energy
// of 4.0, a 3.0 is flagged and a 3.5 is not, as the limit is 3.2.
constexpr double deviation = 0.8;

// One entry per metric, found by enum value. The first text goes with a record made on the day
// itself, the second with a pattern counted from earlier cycles or packs.
struct MetricTitles {
    const char16_t *today;
    const char16_t *personal;
};

// In the metric order.
constexpr std::array<MetricTitles, metricCount> metricTitles{{
    {u"امروز ناراحتی جسمی ثبت کردی", u"در الگوی خودت، ناراحتی جسمی نزدیک این روزها بیشتر بوده"},
    {u"امروز نفخ ثبت کردی", u"در الگوی خودت، نفخ نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز حساسیت سینه ثبت کردی", u"در الگوی خودت، حساسیت سینه نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز سردرد ثبت کردی", u"در الگوی خودت، سردرد نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز تغییر اشتها یا هوس غذایی ثبت کردی", u"در الگوی خودت، تغییر اشتها نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز خستگی ثبت کردی", u"در الگوی خودت، خستگی نزدیک این روزها بیشتر بوده"},
    {u"امروز خواب پایین‌تر از معمول ثبت شده",
     u"در الگوی خودت، خواب نزدیک این روزها کمی دشوارتر بوده"},
    {u"امروز حال پایین‌تر از معمول ثبت شده",
     u"در الگوی خودت، خلق نزدیک این روزها کمی پایین‌تر بوده"},
    {u"امروز تحریک‌پذیری ثبت کردی",
     u"در الگوی خودت، تحریک‌پذیری نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز تنش یا اضطراب بیشتر ثبت شده", u"در الگوی خودت، تنش یا اضطراب نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز حساسیت عاطفی ثبت کردی", u"در الگوی خودت، حساسیت عاطفی نزدیک این روزها بیشتر ثبت شده"},
    {u"امروز انرژی پایین‌تر از معمول ثبت شده",
     u"در الگوی خودت، انرژی نزدیک این روزها کمی پایین‌تر بوده"},
}};

// A population pattern with the days on which it may show. Both bounds are inclusive and count
// from the predicted period start: -3 is three days before it, 0 the start day itself.
struct NaturalPrior {
    CycleForecastMetric metric;
    int firstDay;
    int lastDay;
    const char16_t *title;
};

// The windows reach from -5 to 2. On day -4 bloating, breast tenderness and cravings apply; on day
// 2 only sleep difficulty and pelvic discomfort remain.
constexpr std::array<NaturalPrior, 6> naturalPriors{{
    {CycleForecastMetric::bloating, -5, 1, u"ممکنه نفخ یا احساس پُری کمی بیشتر باشه"},
    {CycleForecastMetric::breastTenderness, -5, 1, u"ممکنه حساسیت جسمی کمی بیشتر باشه"},
    {CycleForecastMetric::cravings, -5, -1, u"اشتها یا هوس غذایی ممکنه کمی تغییر کنه"},
    {CycleForecastMetric::sleepDifficulty, -3, 2,
     u"کیفیت خواب برای بعضی افراد نزدیک پریود تغییر می‌کنه"},
    {CycleForecastMetric::pelvicDiscomfort, 0, 2, u"در روزهای شروع خونریزی، ناراحتی جسمی برای بعضی افراد بیشتره"},
    {CycleForecastMetric::irritability, -3, -1, u"تغییرات خلق در این بازه بین افراد خیلی متفاوته"},
}};

// Has no day window, unlike NaturalPrior: these entries apply on any day of the pause between
// hormone pills.
struct PillPrior {
    CycleForecastMetric metric;
    const char16_t *title;
};

constexpr std::array<PillPrior, 3> pillPausePriors{{
    {CycleForecastMetric::headache, u"در فاصله بدون هورمون بعضی علائم جسمی ممکنه بیشتر دیده بشن"},
    {CycleForecastMetric::bloating, u"نفخ یا حساسیت جسمی ممکنه در این فاصله بیشتر بشه"},
    {CycleForecastMetric::lowMood,
     u"در بعضی کاربران، حال روانی در فاصله قرص تغییر می‌کنه؛ تجربه افراد یکسان نیست"},
}};

constexpr const char16_t *currentObservationExplanation =
    u"این وضعیت از ثبت واقعی امروزت می‌آد و از پیش‌بینی سیکل مهم‌تره.";
constexpr const char16_t *populationExplanation =
    u"این یک الگوی جمعیتی است، نه پیش‌بینی قطعی برای تو. الگوی شخصی با ثبت‌های واقعی جای آن را می‌گیرد.";

// capacityAdjustment checks metric and direction together, so a change here also changes which
// signals lower the capacity.
CycleForecastDirection directionOf(CycleForecastMetric metric)
{
    return metric == CycleForecastMetric::energy ? CycleForecastDirection::lower : CycleForecastDirection::higher;
}

// The user's own means, the yardstick for daily values. A field stays empty when no day has a
// usable value, and the matching comparison is then skipped.
struct Baselines {
    std::optional<double> sleepQuality;
    std::optional<double> mood;
    std::optional<double> anxiety;
    std::optional<double> energy;
};

// Averages morning and evening when both exist, so 4 and 3 give 3.5. With one of them it returns
// that one, with neither an empty value. Baselines and single days both go through here, which
// keeps them comparable.
std::optional<double> dayMood(const CycleLifeDailyData &data)
{
    if (data.morningMood && data.eveningMood)
        return (*data.morningMood + *data.eveningMood) / 2.0;
    return data.morningMood ? data.morningMood : data.eveningMood;
}

// Running mean over optional values. Missing entries don't count as zero; they leave both sum and
// count untouched.
struct Mean {
    double sum = 0.0;
    int count = 0;

    void add(const std::optional<double> &value)
    {
        // A single NaN or infinity would spoil the sum for the whole list, so such values are left
        // out.
        if (value && std::isfinite(*value)) {
            sum += *value;
            ++count;
        }
    }
    std::optional<double> value() const
    {
        // Without this an empty list would divide zero by zero and yield NaN instead of no
        // baseline.
        if (count == 0)
            return std::nullopt;
        return sum / count;
    }
};

// Each field has its own count, so a day with only a sleep value adds to the sleep mean and leaves
// the others alone.
Baselines baselinesOf(const QList<CycleLifeDailyData> &lifeData)
{
    Mean sleep, mood, anxiety, energy;
    for (const CycleLifeDailyData &d : lifeData) {
        sleep.add(d.sleepQuality);
        mood.add(dayMood(d));
        anxiety.add(d.anxiety);
        energy.add(d.energy);
    }
    return {sleep.value(), mood.value(), anxiety.value(), energy.value()};
}

// The metrics found on a day, in the order found, each once.
class MetricSet {
public:
    void add(CycleForecastMetric metric)
    {
        // The flag keeps a metric reported by two sources, such as a sleep symptom and a low sleep
        // score, from appearing twice.
        if (!has(metric)) {
            _present[size_t(metric)] = true;
            _order.push_back(metric);
        }
    }
    bool has(CycleForecastMetric metric) const { return _present[size_t(metric)]; }
    const std::vector<CycleForecastMetric> &order() const { return _order; }

private:
    std::array<bool, metricCount> _present{};
    std::vector<CycleForecastMetric> _order;
};

// Either pointer may be null, and that source is then skipped. The order of the checks matters for
// today's signals: they share one rank, so when more are found than the forecast may hold, those
// found first survive. Pain comes first, then symptoms, mood tags and the life data values.
void addMetricsPresent(MetricSet &found, const CycleDayLog *log, const CycleLifeDailyData *life, const Baselines &base)
{
    if (log) {
        for (const CyclePainEntry &pain : log->pain()) {
            // Pain in other locations produces no metric.
            if (pain.location == CyclePainLocation::lowerAbdomen || pain.location == CyclePainLocation::pelvis
                || pain.location == CyclePainLocation::lowerBack)
                found.add(CycleForecastMetric::pelvicDiscomfort);
        }
        for (const CycleSymptomEntry &symptom : log->symptoms()) {
            switch (symptom.type) {
            case CycleSymptomType::bloating:
                found.add(CycleForecastMetric::bloating);
                break;
            case CycleSymptomType::headache:
                found.add(CycleForecastMetric::headache);
                break;
            case CycleSymptomType::breastTenderness:
                found.add(CycleForecastMetric::breastTenderness);
                break;
            case CycleSymptomType::cravings:
                found.add(CycleForecastMetric::cravings);
                break;
            case CycleSymptomType::fatigue:
                found.add(CycleForecastMetric::fatigue);
                break;
            case CycleSymptomType::sleepDifficulty:
                found.add(CycleForecastMetric::sleepDifficulty);
                break;
            // Symptom types without a forecast metric are passed over, as are mood tags further
            // down.
            default:
                break;
            }
        }
        for (CycleMoodTag tag : log->moodTags()) {
            switch (tag) {
            case CycleMoodTag::sad:
            case CycleMoodTag::low:
                found.add(CycleForecastMetric::lowMood);
                break;
            case CycleMoodTag::irritable:
                found.add(CycleForecastMetric::irritability);
                break;
            case CycleMoodTag::anxious:
                found.add(CycleForecastMetric::anxietyTension);
                break;
            case CycleMoodTag::sensitive:
                found.add(CycleForecastMetric::emotionalSensitivity);
                break;
            default:
                break;
            }
        }
    }
    if (life) {
        // A value is judged only if both it and its baseline exist. Energy, sleep and mood count
        // when low, anxiety when high, hence the reversed comparison and sign in the last check.
        if (life->energy && base.energy && *life->energy <= *base.energy - deviation)
            found.add(CycleForecastMetric::energy);
        if (life->sleepQuality && base.sleepQuality && *life->sleepQuality <= *base.sleepQuality - deviation)
            found.add(CycleForecastMetric::sleepDifficulty);
        const std::optional<double> mood = dayMood(*life);
        if (mood && base.mood && *mood <= *base.mood - deviation)
            found.add(CycleForecastMetric::lowMood);
        if (life->anxiety && base.anxiety && *life->anxiety >= *base.anxiety + deviation)
            found.add(CycleForecastMetric::anxietyTension);
    }
}

// Logs and life data by calendar day.
class DayIndex {
public:
    // Stores pointers into the two lists, so both must outlive the index and stay unmodified. Keys
    // are reduced to the calendar day; if two entries fall on one day, the later one in the list
    // replaces the earlier.
    DayIndex(const QList<CycleDayLog> &dayLogs, const QList<CycleLifeDailyData> &lifeData)
    {
        _logs.reserve(size_t(dayLogs.size()));
        for (const CycleDayLog &log : dayLogs)
            _logs[calendarDay(log.date())] = &log;
        _life.reserve(size_t(lifeData.size()));
        for (const CycleLifeDailyData &d : lifeData)
            _life[calendarDay(d.date)] = &d;
    }
    // The argument must already be a calendar day, since it is compared with normalized keys as it
    // stands. Null means nothing is stored for that day.
    const CycleDayLog *log(const DateTime &day) const
    {
        const auto it = _logs.find(day);
        return it == _logs.end() ? nullptr : it->second;
    }
    const CycleLifeDailyData *life(const DateTime &day) const
    {
        const auto it = _life.find(day);
        return it == _life.end() ? nullptr : it->second;
    }
    // True if either source has something recorded. An entry that exists but is blank does not
    // count as data.
    bool hasObservation(const DateTime &day) const
    {
        const CycleDayLog *l = log(day);
        const CycleLifeDailyData *d = life(day);
        return (l && l->hasAnyObservation()) || (d && d->hasAnyValue());
    }

private:
    std::unordered_map<DateTime, const CycleDayLog *> _logs;
    std::unordered_map<DateTime, const CycleLifeDailyData *> _life;
};

// For one metric: the number of comparable windows that had data, and the number of those in which
// the metric showed. The second never exceeds the first.
struct PersonalCounter {
    int observed = 0;
    int present = 0;
};

using Counters = std::array<PersonalCounter, metricCount>;

// Counts one comparable cycle or pack around the day; one without any data does not count.
void countAround(Counters &counters, const DateTime &comparable, const DayIndex &index, const Baselines &base)
{
    // One day of slack on each side, because symptoms seldom return on exactly the same day. For a
    // comparable day on the 17th the window is the 16th to the 18th.
    const std::array<DateTime, 3> days{addCalendarDays(comparable, -1), comparable, addCalendarDays(comparable, 1)};
    bool anyData = false;
    for (const DateTime &d : days)
        anyData = anyData || index.hasObservation(d);
    if (!anyData)
        return;
    // One set for the whole window, so a headache on all three days still counts as one
    // occurrence.
    MetricSet found;
    for (const DateTime &d : days)
        addMetricsPresent(found, index.log(d), index.life(d), base);
    // Observed grows for each metric, found or not: data in the window without the metric is
    // evidence against the pattern and lowers its ratio.
    for (int m = 0; m < metricCount; ++m) {
        ++counters[size_t(m)].observed;
        if (found.has(CycleForecastMetric(m)))
            ++counters[size_t(m)].present;
    }
}

// Turns counts into signals, in metric order. Two occurrences and a ratio of 0.6 are the minimum.
// 2 of 3 gives about 0.667 and passes with medium confidence; 2 of 4 gives 0.5 and is dropped.
QList<CycleForecastSignal> signalsFromCounters(const Counters &counters, bool pill)
{
    QList<CycleForecastSignal> signals;
    for (int m = 0; m < metricCount; ++m) {
        const PersonalCounter &c = counters[size_t(m)];
        if (c.observed < 2 || c.present < 2)
            continue;
        const double ratio = double(c.present) / double(c.observed);
        if (ratio < 0.6)
            continue;
        // Needs three occurrences and a ratio of at least 0.67. 3 of 4 (0.75) qualifies, while 3
        // of 5 (0.6) and 4 of 6 (about 0.667) stay at medium confidence.
        const bool repeated = c.observed >= 3 && c.present >= 3 && ratio >= 0.67;
        const auto metric = CycleForecastMetric(m);
        CycleForecastBasis basis = CycleForecastBasis::personalEmerging;
        // Pill patterns share one basis whether repeated or not; only their confidence tells the
        // two apart.
        if (pill)
            basis = CycleForecastBasis::pillRegimenPersonal;
        else if (repeated)
            basis = CycleForecastBasis::personalRepeated;
        signals.append({.metric = metric,
                        .direction = directionOf(metric),
                        .basis = basis,
                        .confidence = repeated ? CycleForecastConfidence::high : CycleForecastConfidence::medium,
                        .title = QString::fromUtf16(metricTitles[size_t(m)].personal),
                        .explanation = u"این الگو در "_s + StringX::persianNumber(c.present) + u" مورد از "_s
                                       + StringX::persianNumber(c.observed)
                                       + u" دوره قابل‌مقایسه دیده شده."_s});
    }
    return signals;
}

// Compares the same distance to the next period start in earlier cycles. With relativeDay -3, a
// cycle followed by one starting on the 20th is looked at around the 17th. Counting from the
// following start keeps cycles of different length comparable.
QList<CycleForecastSignal> personalNaturalSignals(const QList<MenstrualCycle> &cycles, int relativeDay,
                                                  const DayIndex &index, const Baselines &base, int maxCycles)
{
    std::vector<const MenstrualCycle *> complete;
    for (const MenstrualCycle &c : cycles) {
        // Without a following start there is nothing to count from, so the running cycle drops out
        // here, as do cycles with another bleeding context.
        if (c.bleedingContext() == CycleBleedingContext::naturalCycle && c.nextCycleStartDate())
            complete.push_back(&c);
    }
    // Newest first, so that the cut below drops the oldest cycles.
    std::stable_sort(complete.begin(), complete.end(), [](const MenstrualCycle *a, const MenstrualCycle *b) {
        return a->startDate().isAfter(b->startDate());
    });
    // The cut comes before any look at the data: a recent cycle without records still takes up a
    // place.
    if (complete.size() > size_t(maxCycles))
        complete.resize(size_t(maxCycles));
    if (complete.size() < 2)
        return {};
    Counters counters{};
    for (const MenstrualCycle *c : complete)
        countAround(counters, addCalendarDays(calendarDay(*c->nextCycleStartDate()), relativeDay), index, base);
    return signalsFromCounters(counters, false);
}

// Compares the same regimen day in earlier packs. With packs of 28 days and a day 60 days after
// the start, two packs lie before it, and regimen day 5 maps to 4 and 32 days after the start.
QList<CycleForecastSignal> personalPillSignals(const CycleContraceptivePillPlan &plan, const DateTime &day,
                                               const DayIndex &index, const Baselines &base, int maxPacks)
{
    const std::optional<int> regimenDay = plan.regimenDayOn(day);
    // A continuous plan has no pause to compare around, and without a regimen day there is no
    // matching point in a pack.
    if (plan.isContinuous() || !regimenDay)
        return {};
    const int packLength = plan.packLength();
    const qint64 packsBefore = calendarDaysBetween(plan.startedOn(), day) / packLength;
    const CyclePillTimelineState todayState = plan.stateOn(day);
    Counters counters{};
    // Stops before the current pack, so today's records can't confirm themselves as a past
    // pattern. The lower bound keeps to the last maxPacks packs and never goes before the first.
    for (qint64 pack = std::max<qint64>(0, packsBefore - maxPacks); pack < packsBefore; ++pack) {
        const DateTime comparable = addCalendarDays(plan.startedOn(), pack * packLength + *regimenDay - 1);
        // A day in another pill state, such as hormone pills against a pause, would mix unlike
        // situations. A skipped pack is not replaced by an older one.
        if (plan.stateOn(comparable) != todayState)
            continue;
        countAround(counters, comparable, index, base);
    }
    return signalsFromCounters(counters, true);
}

// Population patterns stay at low confidence, so they weigh least in both the ranking and the
// capacity adjustment.
CycleForecastSignal population(CycleForecastMetric metric, const char16_t *title, bool pill)
{
    return {.metric = metric,
            .direction = directionOf(metric),
            .basis = pill ? CycleForecastBasis::pillRegimenPopulationPrior : CycleForecastBasis::populationPrior,
            .confidence = CycleForecastConfidence::low,
            .title = QString::fromUtf16(title),
            .explanation = QString::fromUtf16(populationExplanation)};
}

// The basis weights lie ten apart and confidence adds at most 2, so confidence decides only
// between equal weights. Today's record scores 52, a repeated personal pattern 42, an emerging one
// 31 and a natural population pattern 10.
int rank(const CycleForecastSignal &signal)
{
    int weight = 10;
    switch (signal.basis) {
    case CycleForecastBasis::currentObservation:
        weight = 50;
        break;
    case CycleForecastBasis::personalRepeated:
    case CycleForecastBasis::pillRegimenPersonal:
        weight = 40;
        break;
    case CycleForecastBasis::personalEmerging:
        weight = 30;
        break;
    case CycleForecastBasis::pillRegimenPopulationPrior:
        weight = 20;
        break;
    case CycleForecastBasis::populationPrior:
        weight = 10;
        break;
    }
    return weight + int(signal.confidence);
}

QList<CycleForecastSignal> prioritize(const QList<CycleForecastSignal> &candidates)
{
    // One per metric, in the order its metric first appeared.
    std::vector<CycleForecastSignal> kept;
    // Position of each metric's signal in kept, or -1 while it has none.
    std::array<int, metricCount> slot;
    slot.fill(-1);
    for (const CycleForecastSignal &s : candidates) {
        int &at = slot[size_t(s.metric)];
        if (at < 0) {
            at = int(kept.size());
            kept.push_back(s);
        } else if (rank(s) > rank(kept[size_t(at)])) {
            // Replaced in place, so the metric keeps its original position for ties. An equal rank
            // doesn't replace: the earlier candidate stays.
            kept[size_t(at)] = s;
        }
    }
    // Must be stable, since equal ranks are common and the cut below would otherwise pick among
    // them arbitrarily.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CycleForecastSignal &a, const CycleForecastSignal &b) { return rank(a) > rank(b); });
    QList<CycleForecastSignal> result;
    for (size_t i = 0; i < kept.size() && result.size() < CycleBodyMoodForecast::maxSignals; ++i)
        result.append(kept[i]);
    return result;
}

bool hasMetric(const QList<CycleForecastSignal> &signals, CycleForecastMetric metric)
{
    return std::any_of(signals.begin(), signals.end(),
                       [metric](const CycleForecastSignal &s) { return s.metric == metric; });
}

} // namespace

// Sums one weight per relevant signal, chosen by confidence. High confidence energy and fatigue
// give -0.55 - 0.24 = -0.79, which is clamped to -0.75; a lone low confidence sleep signal gives
// -0.08. Signals already cut from the list have no effect.
double CycleBodyMoodForecast::capacityAdjustment() const
{
    // Indexed by CycleForecastConfidence: low, medium, high. A new level needs a weight in both
    // arrays.
    constexpr std::array<double, 3> energyWeights{0.15, 0.35, 0.55};
    constexpr std::array<double, 3> bodyWeights{0.08, 0.16, 0.24};
    double sum = 0.0;
    for (const CycleForecastSignal &s : signals) {
        const auto position = size_t(s.confidence);
        if (s.metric == CycleForecastMetric::energy && s.direction == CycleForecastDirection::lower)
            sum -= energyWeights[position];
        else if ((s.metric == CycleForecastMetric::fatigue || s.metric == CycleForecastMetric::sleepDifficulty
                  || s.metric == CycleForecastMetric::pelvicDiscomfort)
                 && s.direction == CycleForecastDirection::higher)
            sum -= bodyWeights[position];
    }
    return std::clamp(sum, -0.75, 0.0);
}

CycleBodyMoodForecast CycleBodyMoodForecastEngine::calculate(const QList<MenstrualCycle> &cycles, const DateTime &date,
                                                             const QList<CycleLifeDailyData> &lifeData,
                                                             const QList<CycleDayLog> &dayLogs,
                                                             const std::optional<CyclePrediction> &prediction,
                                                             const CycleSettings &settings) const
{
    const DateTime day = calendarDay(date);
    const DayIndex index(dayLogs, lifeData);
    const Baselines base = baselinesOf(lifeData);

    CycleBodyMoodForecast forecast;
    // Independent of the signals: a day with only ordinary values sets this and may still yield
    // none.
    forecast.hasTodayObservation = index.hasObservation(day);

    QList<CycleForecastSignal> candidates;
    MetricSet today;
    addMetricsPresent(today, index.log(day), index.life(day), base);
    // Today's records go in first, ahead of personal and population candidates. With the highest
    // rank they also displace any other signal for the same metric.
    for (CycleForecastMetric metric : today.order()) {
        candidates.append({.metric = metric,
                           .direction = directionOf(metric),
                           .basis = CycleForecastBasis::currentObservation,
                           .confidence = CycleForecastConfidence::high,
                           .title = QString::fromUtf16(metricTitles[size_t(metric)].today),
                           .explanation = QString::fromUtf16(currentObservationExplanation)});
    }

    const std::optional<CycleContraceptivePillPlan> &plan = settings.pillPlan();
    // While the plan is active the prediction is not consulted, even if this branch finds no
    // signals.
    if (plan && plan->activeOn(day)) {
        const QList<CycleForecastSignal> personal = personalPillSignals(*plan, day, index, base, maxComparableCycles);
        candidates.append(personal);
        const CyclePillTimelineState state = plan->stateOn(day);
        // The pause patterns need a plan that really has inactive days and a day that falls in
        // them.
        if (plan->regimenKind() != CyclePillRegimenKind::continuous && plan->inactiveDays() != 0
            && (state == CyclePillTimelineState::hormoneFree || state == CyclePillTimelineState::placebo)) {
            for (const PillPrior &prior : pillPausePriors) {
                // Tested against the personal signals only. A prior for a metric recorded today
                // may still be added, and prioritize then drops it in favour of today's record.
                if (!hasMetric(personal, prior.metric))
                    candidates.append(population(prior.metric, prior.title, true));
            }
        }
    } else if (prediction && prediction->mostLikelyNextPeriodStart()) {
        // Negative before the predicted start: three days ahead of it gives -3.
        const auto relative = int(calendarDaysBetween(*prediction->mostLikelyNextPeriodStart(), day));
        // Wider than the population windows, so on days -10 to -6 and 3 to 4 only the user's own
        // pattern can add to today's records.
        if (relative >= -10 && relative <= 4) {
            const QList<CycleForecastSignal> personal =
                personalNaturalSignals(cycles, relative, index, base, maxComparableCycles);
            candidates.append(personal);
            for (const NaturalPrior &prior : naturalPriors) {
                if (relative >= prior.firstDay && relative <= prior.lastDay && !hasMetric(personal, prior.metric))
                    candidates.append(population(prior.metric, prior.title, false));
            }
        }
    }
    forecast.signals = prioritize(candidates);
    return forecast;
}

// call dereferences both pointers without a check, so neither may be null.
CalculateCycleBodyMoodForecast::CalculateCycleBodyMoodForecast(std::shared_ptr<CycleRepository> repository,
                                                               std::shared_ptr<CycleLifeDataPort> lifeData,
                                                               CycleBodyMoodForecastEngine engine, int lookbackDays)
    : _repository(std::move(repository)), _lifeData(std::move(lifeData)), _engine(engine), _lookbackDays(lookbackDays)
{
}

// The arguments are taken by value because the coroutine suspends: references to a caller's
// temporaries could dangle by the time the engine runs.
QCoro::Task<CycleBodyMoodForecast> CalculateCycleBodyMoodForecast::call(QList<MenstrualCycle> cycles, DateTime date,
                                                                        std::optional<CyclePrediction> prediction,
                                                                        CycleSettings settings, QString userId)
{
    // Held in the frame: the use case may go while the task waits.
    const std::shared_ptr<CycleRepository> repository = _repository;
    const std::shared_ptr<CycleLifeDataPort> lifeDataPort = _lifeData;
    const CycleBodyMoodForecastEngine engine = _engine;
    const DateTime day = calendarDay(date);
    // Limits how much history the comparison can draw on. Eight cycles of 28 days span 224 days
    // and fit into the default 365; comparable days without loaded data count for nothing.
    const DateTime from = addCalendarDays(day, -_lookbackDays);
    // Both loads run at once.
    QCoro::Task<QList<CycleDayLog>> logsLoad = repository->getDayLogs(userId, from, day);
    // Started before the first co_await; moving it below would make the loads run one after the
    // other.
    QCoro::Task<QList<CycleLifeDailyData>> lifeLoad = lifeDataPort->loadDailyData(from, day, userId);
    const QList<CycleDayLog> dayLogs = co_await std::move(logsLoad);
    const QList<CycleLifeDailyData> lifeData = co_await std::move(lifeLoad);
    co_return engine.calculate(cycles, day, lifeData, dayLogs, prediction, settings);
}

} // namespace vevuvi
