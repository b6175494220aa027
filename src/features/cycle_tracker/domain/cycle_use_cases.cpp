/*
 * Use cases that read and write cycle data through the repository, followed by the pure
 * calculations on that data. The prediction path filters the cycles by bleeding context and pill
 * plan, lets the period engine work on what remains, adjusts the result for emergency
 * contraception and finally adds the fertility part. The observed status is separate: it looks
 * only at what was recorded for a given day and predicts nothing.
 */
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Each call holds what it uses in its own frame, so dropping the use case while the task waits
// leaves them alive until the task ends.

GetCycleSettings::GetCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    // Checks the member, since the parameter has already been moved from.
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<CycleSettings> GetCycleSettings::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getSettings(std::move(userId));
}

GetCycleProfile::GetCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<std::optional<CycleProfile>> GetCycleProfile::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getProfile(std::move(userId));
}

GetMenstrualCycles::GetMenstrualCycles(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<MenstrualCycle>> GetMenstrualCycles::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getCycles(std::move(userId));
}

GetCycleDayLogs::GetCycleDayLogs(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<QList<CycleDayLog>> GetCycleDayLogs::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_return co_await repository->getDayLogs(std::move(userId));
}

SaveCycleSettings::SaveCycleSettings(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleSettings::call(CycleSettings settings)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_await repository->saveSettings(std::move(settings));
}

SaveCycleProfile::SaveCycleProfile(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository))
{
    requireNonNull(_repository, u"repository"_s);
}

QCoro::Task<void> SaveCycleProfile::call(CycleProfile profile)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_await repository->saveProfile(std::move(profile));
}

EnsureCycleProfile::EnsureCycleProfile(std::shared_ptr<CycleRepository> repository, std::shared_ptr<UuidService> uuids,
                                       std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuids(std::move(uuids)), _clock(std::move(clock))
{
    // Checked at construction so that a missing dependency shows up here and not in the middle of
    // a later call.
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

QCoro::Task<CycleProfile> EnsureCycleProfile::call(QString userId)
{
    // Held in the frame: the use case may go while the task waits.
    const std::shared_ptr<CycleRepository> repository = _repository;
    const std::shared_ptr<UuidService> uuids = _uuids;
    const std::shared_ptr<ClockService> clock = _clock;
    // The id is passed as a copy because a newly created profile needs it further down.
    std::optional<CycleProfile> stored = co_await repository->getProfile(userId);
    if (stored)
        co_return std::move(*stored);
    // Read once, so a new profile has identical creation and update times.
    const DateTime now = clock->now();
    CycleProfile created({.id = uuids->generateSortable(), .userId = userId, .createdAt = now, .updatedAt = now});
    QCoro::Task<void> saved = repository->saveProfile(created);
    // The profile is returned only after the save has completed; a failed save reaches the caller
    // as an exception in its place.
    co_await std::move(saved);
    co_return created;
}

namespace {

// Emergency contraception logged from the latest kept start not after the day through the day.
bool emergencyContraceptionInCurrentCycle(const QList<MenstrualCycle> &kept, const DateTime &day,
                                          const QList<CycleDayLog> &dayLogs)
{
    // The start of the current cycle is the latest one on or before the day, found by a scan
    // because the list may be in any order. Starts after the day are ignored.
    std::optional<DateTime> start;
    for (const MenstrualCycle &c : kept) {
        if (!c.startDate().isAfter(day) && (!start || c.startDate().isAfter(*start)))
            start = c.startDate();
    }
    // With no cycle begun there is no range to search, so logged emergency contraception has no
    // effect.
    if (!start)
        return false;
    for (const CycleDayLog &log : dayLogs) {
        // Both ends count: with a start on 3 May and the day 20 May, logs of 3 and 20 May qualify,
        // one of 2 May does not.
        if (log.emergencyContraception() && !log.date().isBefore(*start) && !log.date().isAfter(day))
            return true;
    }
    return false;
}

} // namespace

CalculateCyclePrediction::CalculateCyclePrediction(PeriodPredictionEngine periodEngine,
                                                   FertilityPredictionEngine fertilityEngine)
    : _periodEngine(periodEngine), _fertilityEngine(fertilityEngine)
{
}

CyclePrediction CalculateCyclePrediction::call(const QList<MenstrualCycle> &cycles, const DateTime &now,
                                               const QList<CycleDayLog> &dayLogs,
                                               const std::optional<CycleProfile> &profile,
                                               const CycleSettings &settings) const
{
    const DateTime day = calendarDay(now);
    const std::optional<CycleContraceptivePillPlan> &plan = settings.pillPlan();
    // An active plan ends the calculation here: the period engine gets no cycles and no reported
    // length, so recorded history cannot shape the result, and the fertility part is marked as
    // suppressed.
    if (plan && plan->activeOn(day))
        return _periodEngine.calculate(day, {}, std::nullopt)
            .withFertility(CycleFertilityPrediction::suppressedByActivePill());

    // First day no longer covered by the plan. An explicit stop takes precedence over the planned
    // end and is used as it is, while the end day still belongs to the plan: an end on 10 June
    // gives 11 June.
    std::optional<DateTime> stopDay;
    if (plan && plan->stoppedOn())
        stopDay = plan->stoppedOn();
    else if (plan && plan->endsOn())
        stopDay = addCalendarDays(*plan->endsOn(), 1);
    // Before that day, for instance with a plan yet to begin, earlier cycles are not cut off.
    const bool afterStop = stopDay && !day.isBefore(*stopDay);
    QList<MenstrualCycle> kept;
    for (const MenstrualCycle &c : cycles) {
        if (c.bleedingContext() != CycleBleedingContext::naturalCycle)
            continue;
        // Cycles begun under the plan are left out of the history; one starting on the stop day
        // itself is kept.
        if (afterStop && c.startDate().isBefore(*stopDay))
            continue;
        kept.append(c);
    }

    CyclePrediction prediction =
        _periodEngine.calculate(day, kept, profile ? profile->typicalCycleLengthDays() : std::nullopt);
    // Comes before the fertility step so that the fertility engine receives the widened
    // prediction. The widening leaves insufficient data as it is, so the check below still works.
    if (emergencyContraceptionInCurrentCycle(kept, day, dayLogs))
        prediction = prediction.withEmergencyContraceptionUncertainty();
    // No fertile window is estimated without a period prediction to rest on.
    if (prediction.confidence() == PredictionConfidence::insufficientData)
        return prediction;
    return prediction.withFertility(_fertilityEngine.calculate(day, kept, dayLogs, prediction, settings));
}

ObservedCycleStatus CycleObservedStatusResolver::resolve(const QList<MenstrualCycle> &cycles, const DateTime &date,
                                                         const QList<CycleDayLog> &dayLogs) const
{
    const DateTime day = calendarDay(date);
    // Points into the caller's list; the cycle is copied into the status before returning.
    const MenstrualCycle *holding = nullptr;
    for (const MenstrualCycle &c : cycles) {
        if (c.startDate().isAfter(day))
            continue;
        // The next start is an exclusive end: that day already belongs to the following cycle.
        if (c.nextCycleStartDate() && !c.nextCycleStartDate()->isAfter(day))
            continue;
        // Among overlapping records the latest start wins, and on equal starts the first in the
        // list.
        if (!holding || c.startDate().isAfter(holding->startDate()))
            holding = &c;
    }
    if (!holding)
        return {};
    // The start day counts as day 1, so a start on 1 March makes 5 March day 5.
    ObservedCycleStatus status{.cycle = *holding, .cycleDay = int(calendarDaysBetween(holding->startDate(), day)) + 1};
    bool inPeriod = false;
    // A recorded end decides by date, the end day included. Without one, the period counts as
    // running only while it is marked ongoing and no next cycle is known.
    if (holding->periodEndDate())
        inPeriod = !day.isAfter(*holding->periodEndDate());
    else
        inPeriod = holding->periodEndStatus() == PeriodEndStatus::ongoing && !holding->nextCycleStartDate();
    // The day's own log can still mark it as a period day, even after the recorded end. Spotting
    // is not enough, and only the first log of that day is consulted.
    if (!inPeriod) {
        for (const CycleDayLog &log : dayLogs) {
            if (log.date() == day) {
                inPeriod = log.bleeding() != BleedingIntensity::none && log.bleeding() != BleedingIntensity::spotting;
                break;
            }
        }
    }
    status.isObservedPeriodDay = inPeriod;
    // Period days are counted from the cycle start, so a bleeding day logged after a gap takes its
    // cycle day number; otherwise the field stays as it was initialised.
    if (inPeriod)
        status.periodDay = status.cycleDay;
    return status;
}

} // namespace vevuvi
