/*
 * Turns the profile, the morning check-in, the latest sleep and an outside adjustment into an
 * energy level, a fatigue value and advice. The level is a weighted mean over the inputs that are
 * present, lowered by fatigue and shifted by the adjustment. Both calculations pick their sleep
 * values through the same two helpers, so they agree on the night.
 */
#include "features/energy_map/domain/services/energy_calculator.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The check-in wins over the sleep record. Minutes and quality are chosen separately, so one may
// come from each source.
std::optional<int> sleepMinutesOf(const std::optional<MorningCheckIn> &checkIn, const std::optional<SleepRecord> &sleep)
{
    if (checkIn && checkIn->sleepMinutes)
        return checkIn->sleepMinutes;
    if (sleep)
        return int(
            std::chrono::duration_cast<std::chrono::minutes>(sleep->wakeTime.difference(sleep->sleepStart)).count());
    return std::nullopt;
}

std::optional<int> sleepQualityOf(const std::optional<MorningCheckIn> &checkIn, const std::optional<SleepRecord> &sleep)
{
    if (checkIn && checkIn->sleepQuality)
        return checkIn->sleepQuality;
    if (sleep)
        return sleep->quality;
    return std::nullopt;
}

} // namespace

double FatigueEstimator::estimate(const std::optional<MorningCheckIn> &checkIn,
                                  const std::optional<SleepRecord> &sleep) const
{
    const std::optional<int> minutes = sleepMinutesOf(checkIn, sleep);
    const std::optional<int> quality = sleepQualityOf(checkIn, sleep);
    const int stress = checkIn ? checkIn->stressScore : 5;
    // Below seven hours each missing 42 minutes adds a point: 336 minutes give 2, and from 210
    // minutes down the debt stays at 5. Unknown sleep adds nothing.
    const double debt = minutes && *minutes < 420 ? std::clamp((420.0 - *minutes) / 42.0, 0.0, 5.0) : 0.0;
    const double qualityTerm = quality ? (10 - *quality) * 0.45 : 0.0;
    const double interruptions = sleep ? sleep->interruptions * 0.35 : 0.0;
    // With no check-in and no sleep record the default stress of 5 still leaves a fatigue of 0.75.
    return std::clamp(debt + qualityTerm + interruptions + 0.15 * stress, 0.0, 10.0);
}

QString EnergyCalculator::adviceFor(int level)
{
    if (level >= 7)
        return u"بازهٔ مناسبی برای کار عمیق و تحلیلی است."_s;
    if (level >= 4)
        return u"انرژی متوسط است؛ کارهای روتین مناسب‌ترند."_s;
    return u"امروز بهتر است کارهای سبک و بازیابی را انتخاب کنی."_s;
}

CurrentEnergyState EnergyCalculator::calculate(const DateTime &now, const std::optional<MorningCheckIn> &checkIn,
                                               const std::optional<DailyCapacityContext> &context,
                                               const EnergyProfile &profile,
                                               const std::optional<SleepRecord> &sleep) const
{
    const std::optional<EnergyTimeBlock> block = profile.blockAt(now);
    const int base = block ? block->energyScore : profile.baselineEnergy();
    const std::optional<int> minutes = sleepMinutesOf(checkIn, sleep);
    const std::optional<int> quality = sleepQualityOf(checkIn, sleep);
    const int mood = checkIn ? checkIn->moodScore : 5;
    // Falling back to the base lets the block's energy carry this share too, 0.52 in all, when
    // there is no check-in.
    const int reported = checkIn ? checkIn->energyScore : base;
    const int stress = checkIn ? checkIn->stressScore : 5;

    double sum = 0.28 * base + 0.12 * mood + 0.24 * reported + 0.08 * (10 - stress);
    // The sum of the four weights above. It must grow with every optional term, or missing sleep
    // data would pull the level down.
    double weight = 0.72;
    if (minutes) {
        // Seven hours of sleep reach the top of the scale.
        sum += 0.14 * std::clamp(*minutes / 42.0, 1.0, 10.0);
        weight = 0.86;
    }
    if (quality) {
        sum += 0.14 * *quality;
        weight += 0.14;
    }
    CurrentEnergyState state;
    state.fatigue = _fatigue.estimate(checkIn, sleep);
    // A check-in already reflects how the user feels, so the adjustment then counts at 35 percent:
    // -2 becomes -0.7.
    const double adjustment = context ? context->capacityAdjustment * (checkIn ? 0.35 : 1.0) : 0.0;
    // For base 6 without other data the sum is 4.12, divided by 0.72 about 5.72, less 0.06 for
    // fatigue about 5.66, so level 6.
    state.level = std::clamp(int(std::lround(sum / weight - 0.08 * state.fatigue + adjustment)), 1, 10);
    state.advice = adviceFor(state.level);
    // An adjustment under 0.05 still enters the level above, but its note is left out.
    if (context && context->hasEffect())
        state.contextNotes = {context->note};
    return state;
}

} // namespace vevuvi
