/*
 * Predicts when bleeding will begin around a pill break from when it began around earlier ones.
 * Each earlier start is turned into an offset from the first day of its own break, which makes
 * packs comparable; the median offset and its typical deviation are then laid onto the current or
 * next break. The pack arithmetic and the break's dates come from the pill plan.
 */
#include "features/cycle_tracker/domain/cycle_pill_bleeding_forecast.h"

#include "features/cycle_tracker/domain/cycle_models.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vevuvi {

namespace {

// Of an ascending list; an even count's middle pair is averaged and rounded half away from zero.
int roundedMedian(const std::vector<int> &sorted)
{
    // The list must not be empty: the even branch would read before its first element. The caller
    // returns early below two offsets.
    const size_t n = sorted.size();
    if (n % 2 == 1)
        return sorted[n / 2];
    return int(std::round((sorted[n / 2 - 1] + sorted[n / 2]) / 2.0));
}

} // namespace

CyclePillBleedingForecast CyclePillBleedingForecastEngine::calculate(const DateTime &date,
                                                                     const QList<MenstrualCycle> &cycles,
                                                                     const CycleContraceptivePillPlan &plan) const
{
    const DateTime day = calendarDay(date);
    if (plan.inactiveDays() <= 0 || plan.regimenKind() == CyclePillRegimenKind::continuous || !plan.activeOn(day))
        return CyclePillBleedingForecast::empty();
    const std::optional<CyclePillWindow> window = plan.inactiveWindowOnOrAfter(day);
    if (!window)
        return CyclePillBleedingForecast::empty();

    const int active = plan.activeHormoneDays();
    const int inactive = plan.inactiveDays();
    const int packLength = plan.packLength();
    // The last offset a break's own bleed may begin on: its last day plus the grace days.
    const int lastOffset = inactive - 1 + lateBleedGraceDays;
    const DateTime &startedOn = plan.startedOn();

    std::vector<int> offsets;
    for (const MenstrualCycle &c : cycles) {
        if (c.bleedingContext() != CycleBleedingContext::hormonalRegimen)
            continue;
        const DateTime &start = c.startDate();
        if (start.isBefore(startedOn) || start.isAfter(day))
            continue;
        // With 21 active and 7 break days lastOffset is 9. A start 23 days in gives 23 - 21 = 2.
        // One 29 days in falls in pack 1 and gives 29 - 49 = -20, then 8 after adding 28, so it
        // counts for the break before. One 5 days in stays negative and is dropped, as no break
        // precedes the first pack.
        const qint64 sinceStart = calendarDaysBetween(startedOn, start);
        const qint64 pack = sinceStart / packLength;
        qint64 offset = sinceStart - (pack * packLength + active);
        // A bleed in the first days of a pack still belongs to the break before it.
        if (offset < 0 && pack > 0)
            offset += packLength;
        if (offset >= 0 && offset <= lastOffset)
            offsets.push_back(int(offset));
    }

    CyclePillBleedingForecast forecast{.inactiveWindowStart = window->start,
                                       .inactiveWindowEnd = window->end,
                                       .observedBleedCount = int(offsets.size())};
    // The break and the count are still reported; only the personal range stays unset.
    if (offsets.size() < 2)
        return forecast;

    std::sort(offsets.begin(), offsets.end());
    const int m = roundedMedian(offsets);
    std::vector<int> differences;
    differences.reserve(offsets.size());
    for (int o : offsets)
        differences.push_back(std::abs(o - m));
    std::sort(differences.begin(), differences.end());
    // At least one day, so identical offsets still give a range. Offsets 2, 3, 3, 8 have median 3
    // and deviations 0, 0, 1, 5, whose median rounds to 1, so the range is offsets 2 to 4.
    const int spread = std::max(1, roundedMedian(differences));
    const int from = std::max(0, std::min(m - spread, lastOffset));
    // May pass the break's last day by the grace days, since late bleeds were counted too.
    const int to = std::min(std::max(m + spread, from), lastOffset);
    forecast.expectedBleedingStart = addCalendarDays(window->start, from);
    forecast.expectedBleedingEnd = addCalendarDays(window->start, to);
    return forecast;
}

} // namespace vevuvi
