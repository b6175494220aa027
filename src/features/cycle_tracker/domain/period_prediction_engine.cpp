/*
 * Estimates when the next period starts by counting forward from the newest recorded start.
 * Natural cycles are sorted newest first and their recent lengths collected; without a usable
 * length, the reported one or fixed population figures take over. Otherwise lengths that look like
 * missed records are set aside, and the median of the rest gives the likely date, blended with the
 * reported length while fewer than three remain. The shortest and longest length plus a margin
 * make the window, and the number and scatter of the lengths set the confidence.
 */
#include "features/cycle_tracker/domain/period_prediction_engine.h"

#include "features/cycle_tracker/domain/cycle_models.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The lengths keep the order they came in, so they must be sorted again before a median is taken.
// The count is zero when nothing was set aside.
struct TrackingAdjustedLengths {
    std::vector<int> lengths;
    int suspectedUnloggedPeriods = 0;
};

// Of an ascending list.
double median(const std::vector<int> &sorted)
{
    const size_t n = sorted.size();
    if (n == 0)
        return 0.0;
    if (n % 2 == 1)
        return sorted[n / 2];
    // An even count can give a half day: 28 and 31 give 29.5.
    return (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// Population form; 0 for one length or none.
double stdDev(const std::vector<int> &lengths)
{
    if (lengths.size() <= 1)
        return 0.0;
    double mean = 0.0;
    for (int l : lengths)
        mean += l;
    mean /= double(lengths.size());
    double squares = 0.0;
    for (int l : lengths)
        squares += (l - mean) * (l - mean);
    return std::sqrt(squares / double(lengths.size()));
}

// A missed period record makes one cycle look two or three cycles long: such lengths are set
// aside while at least four stay.
TrackingAdjustedLengths trackingAdjustedLengths(const std::vector<int> &lengths)
{
    // With fewer than five lengths, setting one aside could not leave four.
    if (lengths.size() < 5)
        return {lengths, 0};
    std::vector<int> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    const double m = median(sorted);
    if (m <= 0)
        return {lengths, 0};
    // At least four days, and more once the median passes about 27. A median of 28 gives 4.2, so a
    // length of 57 counts as two cycles, while 50 is too far from 56 and stays.
    const double tolerance = std::max(4.0, 0.15 * m);
    TrackingAdjustedLengths adjusted;
    for (int l : lengths) {
        // The 1.65 limit matters only for a very short median: at 10, a length of 16 is within
        // four days of 20 but stays because it is below 16.5.
        const bool multiple = l >= 1.65 * m && (std::abs(l - 2 * m) <= tolerance || std::abs(l - 3 * m) <= tolerance);
        if (multiple)
            ++adjusted.suspectedUnloggedPeriods;
        else
            adjusted.lengths.push_back(l);
    }
    // Too many long cycles suggest a real pattern, so everything is put back: 28, 28, 28, 56 and
    // 57 would leave three, and all five are kept with a count of zero.
    if (adjusted.lengths.size() < 4)
        return {lengths, 0};
    return adjusted;
}

// Tells only bleeding from unknown. The recorded end day still counts as bleeding; without an end
// date, the period must be marked ongoing and no next cycle may have started.
CyclePhase observedPhase(const MenstrualCycle &cycle, const DateTime &day)
{
    if (day.isBefore(cycle.startDate()))
        return CyclePhase::unknown;
    if (cycle.periodEndDate())
        return day.isAfter(*cycle.periodEndDate()) ? CyclePhase::unknown : CyclePhase::menstrual;
    if (cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate())
        return CyclePhase::menstrual;
    return CyclePhase::unknown;
}

QStringList historyEvidence()
{
    return {u"next-cycle-prediction-2022"_s, u"calibrated-length-prediction-2021"_s, u"real-world-cycle-length-2019"_s};
}

} // namespace

CyclePrediction PeriodPredictionEngine::calculate(const DateTime &date, const QList<MenstrualCycle> &cycles,
                                                  std::optional<int> reported) const
{
    const DateTime day = calendarDay(date);
    std::vector<const MenstrualCycle *> natural;
    natural.reserve(size_t(cycles.size()));
    for (const MenstrualCycle &c : cycles) {
        if (c.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.push_back(&c);
    }
    if (natural.empty())
        return CyclePrediction::empty(day);
    // Newest first, which both the latest start and the history limit below rely on. A stable sort
    // keeps equal start dates in the caller's order.
    std::stable_sort(natural.begin(), natural.end(), [](const MenstrualCycle *a, const MenstrualCycle *b) {
        return a->startDate().isAfter(b->startDate());
    });
    const MenstrualCycle &latest = *natural.front();
    const DateTime &s = latest.startDate();
    // Counts all natural cycles, with or without a length, so it can exceed the number of lengths
    // used.
    const int startCount = int(natural.size());
    const CyclePhase phase = observedPhase(latest, day);

    std::vector<int> lengths;
    int taken = 0;
    // A cycle without a length takes none of the twelve places; one with a length of zero or less
    // takes a place but is not collected.
    for (const MenstrualCycle *c : natural) {
        if (taken == maxHistoryCycles)
            break;
        const std::optional<int> length = c->cycleLengthDays();
        if (!length)
            continue;
        ++taken;
        if (*length > 0)
            lengths.push_back(*length);
    }

    if (lengths.empty()) {
        QStringList evidence = historyEvidence();
        evidence.append(u"acog-cycle-length-reference"_s);
        CyclePrediction::Details details{.reportedTypicalCycleLengthDays = reported, .estimatedCurrentPhase = phase};
        CyclePredictionBasis basis = CyclePredictionBasis::populationPrior;
        if (reported) {
            const int l = *reported;
            basis = CyclePredictionBasis::userReportedTypicalLength;
            details.mostLikelyNextPeriodStart = addCalendarDays(s, l);
            // A reported length of 28 gives a window 24 to 32 days after the start. The lower
            // limit of 1 keeps a very short one from opening on or before the start itself.
            details.nextPeriodWindowStart = addCalendarDays(s, std::max(l - reportedLengthToleranceDays, 1));
            details.nextPeriodWindowEnd = addCalendarDays(s, l + reportedLengthToleranceDays);
        } else {
            details.mostLikelyNextPeriodStart = addCalendarDays(s, populationCycleLengthDays);
            details.nextPeriodWindowStart = addCalendarDays(s, populationWindowStartDay);
            details.nextPeriodWindowEnd = addCalendarDays(s, populationWindowEndDay);
        }
        // The source count is zero even when a reported length set the dates, because no recorded
        // length went into them.
        return CyclePrediction(basis, PredictionConfidence::low, evidence, day, 0, startCount, std::move(details));
    }

    const TrackingAdjustedLengths adjusted = trackingAdjustedLengths(lengths);
    std::vector<int> sorted = adjusted.lengths;
    std::sort(sorted.begin(), sorted.end());
    const int n = int(sorted.size());
    const int shortest = sorted.front();
    const int longest = sorted.back();
    const double m = median(sorted);

    const bool blending = reported && n < 3;
    int predicted = 0;
    if (blending) {
        // Two lengths weigh more than one against the reported value. One length of 30 with 27
        // reported gives (30 * 2 + 27) / 3 = 29.
        const int w = std::max(1, 2 * n);
        predicted = int(std::round((m * w + *reported) / double(w + 1)));
    } else {
        predicted = int(std::round(m));
    }
    const bool clean = adjusted.suspectedUnloggedPeriods == 0;
    // The narrow margin needs three lengths and no suspected gap in the records; a gap widens the
    // window even though the doubtful lengths are already out.
    const int margin = n >= 3 && clean ? stableWindowMarginDays : variableWindowMarginDays;
    int lowOffset = shortest - margin;
    int highOffset = longest + margin;
    if (blending) {
        // The window also takes in the reported length with its tolerance. For the 30 and 27
        // above, 27 to 33 becomes 23 to 33.
        lowOffset = std::min(lowOffset, *reported - reportedLengthToleranceDays);
        highOffset = std::max(highOffset, *reported + reportedLengthToleranceDays);
    }
    // The window opens at least one day after the latest start and ends at least one day after it
    // opens.
    const int startOffset = std::max(1, lowOffset);
    const int endOffset = std::max(startOffset + 1, highOffset);

    CyclePrediction::Details details{.reportedTypicalCycleLengthDays = reported,
                                     .suspectedUnloggedPeriodCount = adjusted.suspectedUnloggedPeriods,
                                     .estimatedCurrentPhase = phase,
                                     .mostLikelyNextPeriodStart = addCalendarDays(s, predicted),
                                     .nextPeriodWindowStart = addCalendarDays(s, startOffset),
                                     .nextPeriodWindowEnd = addCalendarDays(s, endOffset)};
    if (!details.nextPeriodWindowStart->isBefore(*details.nextPeriodWindowEnd)) {
        details.nextPeriodWindowStart = addCalendarDays(s, predicted - 1);
        details.nextPeriodWindowEnd = addCalendarDays(s, predicted + 1);
    }

    const double sd = stdDev(sorted);
    const int spread = longest - shortest;
    PredictionConfidence confidence = PredictionConfidence::medium;
    // Too few lengths settle it first, however even they are. Six lengths from 27 to 29 without a
    // suspected gap give high confidence and five give medium, while a spread of nine days gives
    // low. Lengths set aside earlier do not count towards the scatter.
    if (n < 3)
        confidence = PredictionConfidence::low;
    else if (clean && n >= 6 && sd <= 2.0 && spread <= 4)
        confidence = PredictionConfidence::high;
    else if (std::isnan(sd) || sd > 4.0 || spread > 8)
        confidence = PredictionConfidence::low;

    return CyclePrediction(blending ? CyclePredictionBasis::observedHistoryWithReportedTypicalLength
                                    : CyclePredictionBasis::observedHistory,
                           confidence, historyEvidence(), day, n, startCount, std::move(details));
}

} // namespace vevuvi
