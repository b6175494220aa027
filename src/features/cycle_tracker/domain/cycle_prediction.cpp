/*
 * Holds the rules of a cycle prediction and of the fertility estimate attached to it. A prediction
 * is checked and reduced to calendar days on construction; the with methods then return altered
 * copies and leave the original as it was. Those copies are edited directly and do not pass
 * through the constructor again, so each method keeps the date order and the uniqueness of what it
 * adds by itself. A fertility estimate answers for a single day through likelihoodOn, which
 * depends on its status first and its windows second.
 */
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/domain/cycle_day.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Keeps the order of first appearance. Ids already in the list stay where they are, so applying
// the same change twice adds nothing.
void appendOnce(QStringList &ids, const QStringList &more)
{
    for (const QString &id : more) {
        if (!ids.contains(id))
            ids.append(id);
    }
}

void requireNotNegative(int value, const QString &name)
{
    if (value < 0)
        throw ArgumentError(name + u" must not be negative."_s, name);
}

void requireOrdered(const std::optional<DateTime> &start, const std::optional<DateTime> &end, const QString &window)
{
    // A missing bound passes, and so does a window of one day.
    if (start && end && calendarDaysBetween(*start, *end) < 0)
        throw ArgumentError(window + u" prediction window end cannot be before start."_s, window);
}

// Whether the day lies from start through end, both present.
bool onOrBetween(const DateTime &day, const std::optional<DateTime> &start, const std::optional<DateTime> &end)
{
    return start && end && calendarDaysBetween(*start, day) >= 0 && calendarDaysBetween(day, *end) >= 0;
}

} // namespace

CycleFertilityPrediction CycleFertilityPrediction::unavailable()
{
    return {};
}

// The status alone makes likelihoodOn answer unknown, whatever the dates; the ids tell which
// sources the suppression rests on.
CycleFertilityPrediction CycleFertilityPrediction::suppressedByContraception()
{
    return {.status = CycleFertilityPredictionStatus::suppressedByContraception,
            .evidenceIds = {u"asrm-natural-fertility-2022"_s}};
}

CycleFertilityPrediction CycleFertilityPrediction::suppressedByEmergencyContraception()
{
    return {.status = CycleFertilityPredictionStatus::suppressedByEmergencyContraception,
            .evidenceIds = {u"lng-ec-bleeding-2006"_s, u"upa-ec-bleeding-2016"_s}};
}

// Shares its status with suppressedByContraception, so only the evidence ids tell the two apart.
CycleFertilityPrediction CycleFertilityPrediction::suppressedByActivePill()
{
    return {.status = CycleFertilityPredictionStatus::suppressedByContraception,
            .evidenceIds = {u"cdc-chc-spr-2024"_s, u"who-spr-2025"_s}};
}

CycleFertilityLikelihood CycleFertilityPrediction::likelihoodOn(const DateTime &date) const
{
    if (status != CycleFertilityPredictionStatus::available || !fertileWindowStart || !fertileWindowEnd)
        return CycleFertilityLikelihood::unknown;
    const DateTime day = calendarDay(date);
    // Outside the covered days, or when either bound is missing, the answer is unknown and not
    // lower: lower is itself a statement about the day.
    if (!onOrBetween(day, currentCycleStart, coverageEnd))
        return CycleFertilityLikelihood::unknown;
    // Asked before the wider window, which would otherwise claim its days. With coverage from day
    // 1 to 28, a fertile window of 10 to 16 and a peak of 14 to 15, day 14 is the peak, day 11
    // higher, day 20 lower and day 30 unknown.
    if (onOrBetween(day, highestLikelihoodStart, highestLikelihoodEnd))
        return CycleFertilityLikelihood::peakEstimate;
    if (onOrBetween(day, fertileWindowStart, fertileWindowEnd))
        return CycleFertilityLikelihood::higher;
    return CycleFertilityLikelihood::lower;
}

CyclePrediction::CyclePrediction(CyclePredictionBasis basis, PredictionConfidence confidence, QStringList evidenceIds,
                                 DateTime referenceDate, int sourceCycleCount, int sourcePeriodStartCount,
                                 Details details)
    : _basis(basis),
      _confidence(confidence),
      _evidenceIds(std::move(evidenceIds)),
      _referenceDate(calendarDay(referenceDate)),
      _sourceCycleCount(sourceCycleCount),
      _sourcePeriodStartCount(sourcePeriodStartCount),
      _d(std::move(details))
{
    requireNotNegative(sourceCycleCount, u"sourceCycleCount"_s);
    requireNotNegative(sourcePeriodStartCount, u"sourcePeriodStartCount"_s);
    requireNotNegative(_d.suspectedUnloggedPeriodCount, u"suspectedUnloggedPeriodCount"_s);
    if (_d.reportedTypicalCycleLengthDays && *_d.reportedTypicalCycleLengthDays <= 0)
        throw ArgumentError(u"reportedTypicalCycleLengthDays must be above 0."_s, u"reportedTypicalCycleLengthDays"_s);
    // Pointers let one loop rewrite the six optional days in place. The dates inside the attached
    // fertility estimate are not touched here.
    for (std::optional<DateTime> *day :
         {&_d.mostLikelyNextPeriodStart, &_d.nextPeriodWindowStart, &_d.nextPeriodWindowEnd, &_d.estimatedOvulationDate,
          &_d.fertileWindowStart, &_d.fertileWindowEnd})
        *day = calendarDay(*day);
    requireOrdered(_d.nextPeriodWindowStart, _d.nextPeriodWindowEnd, u"period"_s);
    requireOrdered(_d.fertileWindowStart, _d.fertileWindowEnd, u"fertile"_s);
}

// A prediction without any source cycles and without dates; it still names its evidence.
CyclePrediction CyclePrediction::empty(const DateTime &referenceDate)
{
    return CyclePrediction(CyclePredictionBasis::none, PredictionConfidence::insufficientData,
                           {u"next-cycle-prediction-2022"_s, u"calibrated-length-prediction-2021"_s}, referenceDate, 0,
                           0);
}

CyclePrediction CyclePrediction::withFertility(const CycleFertilityPrediction &fertility) const
{
    CyclePrediction copy = *this;
    // Evidence only accumulates: ids from an estimate attached earlier stay when a new one
    // replaces it.
    appendOnce(copy._evidenceIds, fertility.evidenceIds);
    copy._d.fertility = fertility;
    // Overwritten even when the estimate has no window, so that dates of an earlier estimate do
    // not linger beside a suppressed one.
    copy._d.fertileWindowStart = calendarDay(fertility.fertileWindowStart);
    copy._d.fertileWindowEnd = calendarDay(fertility.fertileWindowEnd);
    // A single date is given only when the estimated range is one day: 14 to 14 May gives 14 May,
    // 13 to 15 May gives none.
    copy._d.estimatedOvulationDate.reset();
    if (fertility.estimatedOvulationStart && fertility.estimatedOvulationEnd
        && calendarDaysBetween(*fertility.estimatedOvulationStart, *fertility.estimatedOvulationEnd) == 0)
        copy._d.estimatedOvulationDate = calendarDay(*fertility.estimatedOvulationStart);
    requireOrdered(copy._d.fertileWindowStart, copy._d.fertileWindowEnd, u"fertile"_s);
    return copy;
}

CyclePrediction CyclePrediction::withEmergencyContraceptionUncertainty() const
{
    CyclePrediction copy = *this;
    // The window only ever widens, to at least seven days either side of the central date. For 20
    // May, a start of 16 May moves to 13 May while a start of 10 May stays; a missing bound takes
    // the seven-day limit. Without a central date the window is left alone.
    if (const std::optional<DateTime> &m = _d.mostLikelyNextPeriodStart) {
        const DateTime early = addCalendarDays(*m, -7);
        const DateTime late = addCalendarDays(*m, 7);
        copy._d.nextPeriodWindowStart =
            _d.nextPeriodWindowStart && calendarDaysBetween(*_d.nextPeriodWindowStart, early) >= 0
                ? *_d.nextPeriodWindowStart
                : early;
        copy._d.nextPeriodWindowEnd = _d.nextPeriodWindowEnd && calendarDaysBetween(late, *_d.nextPeriodWindowEnd) >= 0
                                          ? *_d.nextPeriodWindowEnd
                                          : late;
    }
    if (!copy._d.uncertaintyReasons.contains(CyclePredictionUncertaintyReason::emergencyContraception))
        copy._d.uncertaintyReasons.append(CyclePredictionUncertaintyReason::emergencyContraception);
    appendOnce(copy._evidenceIds, {u"lng-ec-bleeding-2006"_s, u"upa-ec-bleeding-2016"_s});
    // Insufficient data stays as it is, since low would present it as an actual estimate; every
    // other level becomes low.
    if (copy._confidence != PredictionConfidence::insufficientData)
        copy._confidence = PredictionConfidence::low;
    return copy;
}

} // namespace vevuvi
