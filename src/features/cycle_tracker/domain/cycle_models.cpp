/*
 * Builds the tracker's value objects so that broken input fails at construction. The constructors
 * that take a bundle of fields throw on bad values and bring the rest into one form: days cut to
 * midnight, medication names trimmed, repeated tracking fields dropped. A change goes through
 * copyWith, which edits a copy of the fields and hands it to the same constructor, so the checks
 * run again on the combined result. Derived values such as lengths in days are computed on request
 * and rely on those checks. CycleUndoSnapshot takes its parts unchecked.
 */
#include "features/cycle_tracker/domain/cycle_models.h"

#include "core/errors/core_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace cycle_checks;

namespace {

// The first occurrence keeps its place. The search is linear, which suits short lists, and needs
// only equality from the element type.
template <typename T>
QList<T> withoutDuplicates(const QList<T> &values)
{
    QList<T> kept;
    kept.reserve(values.size());
    for (const T &value : values) {
        if (!kept.contains(value))
            kept.append(value);
    }
    return kept;
}

// Blank names vanish without an error, while repeats stay: " iron ", "" and "iron" become "iron",
// "iron".
QStringList trimmedNames(const QStringList &names)
{
    QStringList kept;
    kept.reserve(names.size());
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept;
}

// Finite and 20 to 45 °C; the error names the bounds only.
void checkTemperature(const std::optional<double> &celsius)
{
    // A missing reading passes. Both bounds are included, so 45.0 is accepted and 45.1 throws.
    if (celsius && !(std::isfinite(*celsius) && *celsius >= 20.0 && *celsius <= 45.0))
        throwOutOfRange(20, 45, u"basalTemperatureCelsius"_s);
}

// Shared by CycleDayInput and CycleDayLog, so a day's values meet the same rules on entry and when
// a log is built.
CycleDayObservations normalised(CycleDayObservations observations)
{
    checkTemperature(observations.basalTemperatureCelsius);
    observations.medications = trimmedNames(observations.medications);
    return observations;
}

} // namespace

QList<CycleTrackingField> defaultCycleTrackingFields()
{
    return {CycleTrackingField::bleeding,     CycleTrackingField::pain,      CycleTrackingField::mood,
            CycleTrackingField::bodySymptoms, CycleTrackingField::discharge, CycleTrackingField::note};
}

CycleProfile::CycleProfile(Fields fields) : _f(std::move(fields))
{
    requireNotBlank(_f.id, u"id"_s);
    requireNotBlank(_f.userId, u"userId"_s);
    requireWithin(_f.typicalCycleLengthDays, 1, 365, u"typicalCycleLengthDays"_s);
    requireWithin(_f.typicalPeriodLengthDays, 1, 90, u"typicalPeriodLengthDays"_s);
    _f.ttcStartedOn = calendarDay(_f.ttcStartedOn);
    _f.pregnancyStartedOn = calendarDay(_f.pregnancyStartedOn);
    _f.estimatedDueDate = calendarDay(_f.estimatedDueDate);
}

CycleProfile CycleProfile::copyWith(DateTime updatedAt, const Changes &changes) const
{
    Fields copy = _f;
    copy.updatedAt = updatedAt;
    // Clearing wins when a change carries both a value and the clear flag; with neither, the old
    // value stays.
    const auto apply = [](auto &field, const auto &value, bool clear) {
        if (clear)
            field = std::nullopt;
        else if (value)
            field = value;
    };
    // The mode has no empty state, so it can be replaced but not cleared.
    if (changes.mode)
        copy.mode = *changes.mode;
    apply(copy.typicalCycleLengthDays, changes.typicalCycleLengthDays, changes.clearTypicalCycleLength);
    apply(copy.ttcStartedOn, changes.ttcStartedOn, changes.clearTtcStartedOn);
    apply(copy.pregnancyStartedOn, changes.pregnancyStartedOn, changes.clearPregnancyStartedOn);
    apply(copy.estimatedDueDate, changes.estimatedDueDate, changes.clearEstimatedDueDate);
    return CycleProfile(std::move(copy));
}

// Delegates to the checking constructor, so a blank user id is rejected here too.
CycleSettings::CycleSettings(QString userId) : CycleSettings(Fields{.userId = std::move(userId)}) {}

CycleSettings::CycleSettings(Fields fields) : _f(std::move(fields))
{
    requireNotBlank(_f.userId, u"userId"_s);
    requireWithin(_f.periodReminderDaysBefore, 0, 7, u"periodReminderDaysBefore"_s);
    requireWithin(_f.dailyLogReminderHour, 0, 23, u"dailyLogReminderHour"_s);
    requireWithin(_f.dailyLogReminderMinute, 0, 59, u"dailyLogReminderMinute"_s);
    requireWithin(_f.contraceptionReminderHour, 0, 23, u"contraceptionReminderHour"_s);
    requireWithin(_f.contraceptionReminderMinute, 0, 59, u"contraceptionReminderMinute"_s);
    _f.contraceptionStartedOn = calendarDay(_f.contraceptionStartedOn);
    _f.nextContraceptionActionDate = calendarDay(_f.nextContraceptionActionDate);
    _f.enabledTrackingFields = withoutDuplicates(_f.enabledTrackingFields);
}

// A pill plan decides alone when the method is a pill; a plan left over beside another method is
// ignored.
bool CycleSettings::contraceptionActiveOn(const DateTime &date) const
{
    if (_f.pillPlan && isPillMethod(_f.contraceptionMethod))
        return _f.pillPlan->activeOn(date);
    if (_f.contraceptionMethod == CycleContraceptionMethod::none)
        return false;
    // Without a start date the method counts as active on any date, past ones included.
    if (!_f.contraceptionStartedOn)
        return true;
    // The start day itself counts: with a start on the 10th, the 9th gives -1 and is inactive, the
    // 10th gives 0 and is active.
    return calendarDaysBetween(*_f.contraceptionStartedOn, date) >= 0;
}

bool CycleSettings::suppressesPregnancyLikelihoodOn(const DateTime &date) const
{
    return _f.contraceptionMethod != CycleContraceptionMethod::none && contraceptionActiveOn(date);
}

CycleSettings CycleSettings::copyWith(const Changes &c) const
{
    Fields f = _f;
    // Tests whether a value is present, not what it is, so false, 0 or an empty list still
    // overwrites the field.
    const auto keep = [](auto &field, const auto &value) {
        if (value)
            field = *value;
    };
    keep(f.calendarSystem, c.calendarSystem);
    keep(f.showPredictions, c.showPredictions);
    keep(f.showEstimatedFertileWindow, c.showEstimatedFertileWindow);
    keep(f.hideSensitiveNotificationContent, c.hideSensitiveNotificationContent);
    keep(f.biometricLockEnabled, c.biometricLockEnabled);
    keep(f.obscureInAppSwitcher, c.obscureInAppSwitcher);
    keep(f.periodReminderEnabled, c.periodReminderEnabled);
    keep(f.periodReminderDaysBefore, c.periodReminderDaysBefore);
    keep(f.dailyLogReminderEnabled, c.dailyLogReminderEnabled);
    keep(f.dailyLogReminderHour, c.dailyLogReminderHour);
    keep(f.dailyLogReminderMinute, c.dailyLogReminderMinute);
    keep(f.periodEndCheckReminderEnabled, c.periodEndCheckReminderEnabled);
    keep(f.fertileWindowReminderEnabled, c.fertileWindowReminderEnabled);
    keep(f.healthNoticesEnabled, c.healthNoticesEnabled);
    keep(f.contraceptionMethod, c.contraceptionMethod);
    // These three fields may be empty, so their changes are resolved against the old value and can
    // also clear it; keep has no way to do that.
    f.pillPlan = c.pillPlan.applyTo(_f.pillPlan);
    f.contraceptionStartedOn = c.contraceptionStartedOn.applyTo(_f.contraceptionStartedOn);
    f.nextContraceptionActionDate = c.nextContraceptionActionDate.applyTo(_f.nextContraceptionActionDate);
    keep(f.contraceptionReminderEnabled, c.contraceptionReminderEnabled);
    keep(f.contraceptionReminderHour, c.contraceptionReminderHour);
    keep(f.contraceptionReminderMinute, c.contraceptionReminderMinute);
    keep(f.wearableImportEnabled, c.wearableImportEnabled);
    keep(f.importWearableTemperature, c.importWearableTemperature);
    keep(f.importWearableSleep, c.importWearableSleep);
    keep(f.enabledTrackingFields, c.enabledTrackingFields);
    return CycleSettings(std::move(f));
}

MenstrualCycle::MenstrualCycle(Fields fields) : _f(std::move(fields))
{
    requireNotBlank(_f.id, u"id"_s);
    requireNotBlank(_f.userId, u"userId"_s);
    // Cut to midnight before the comparisons below. Otherwise an end at 08:00 on a day whose start
    // was entered at 14:00 would be refused.
    _f.startDate = calendarDay(_f.startDate);
    _f.periodEndDate = calendarDay(_f.periodEndDate);
    _f.nextCycleStartDate = calendarDay(_f.nextCycleStartDate);
    // From here on the status has a value, which the dereferences below depend on.
    if (!_f.periodEndStatus)
        _f.periodEndStatus = PeriodEndStatus::ongoing;
    // An end on the start day is valid and makes a one-day period.
    if (_f.periodEndDate && _f.periodEndDate->isBefore(_f.startDate))
        throw ArgumentError(u"periodEndDate cannot be before startDate."_s, u"periodEndDate"_s);
    if (_f.nextCycleStartDate && !_f.nextCycleStartDate->isAfter(_f.startDate))
        throw ArgumentError(u"nextCycleStartDate must be after startDate."_s, u"nextCycleStartDate"_s);
    // The period must end at least one day before the next start: with a next start on the 29th,
    // the 28th is the last end allowed.
    if (_f.periodEndDate && _f.nextCycleStartDate && !_f.periodEndDate->isBefore(*_f.nextCycleStartDate))
        throw ArgumentError(u"periodEndDate must be before nextCycleStartDate."_s, u"periodEndDate"_s);
    // Together with the check after it, this ties status and date: ended exactly when an end date
    // is recorded.
    if (*_f.periodEndStatus == PeriodEndStatus::ended && !_f.periodEndDate)
        throw ArgumentError(u"Ended status requires a recorded period end date."_s, u"periodEndStatus"_s);
    if (_f.periodEndDate && *_f.periodEndStatus != PeriodEndStatus::ended)
        throw ArgumentError(u"A recorded period end must have ended status."_s, u"periodEndStatus"_s);
}

// Start to next start, without counting the latter: 1 March to 29 March gives 28. Other bleeding
// contexts and cycles with no successor have no length.
std::optional<int> MenstrualCycle::cycleLengthDays() const
{
    if (_f.bleedingContext != CycleBleedingContext::naturalCycle || !_f.nextCycleStartDate)
        return std::nullopt;
    return int(calendarDaysBetween(_f.startDate, *_f.nextCycleStartDate));
}

std::optional<int> MenstrualCycle::periodLengthDays() const
{
    if (!_f.periodEndDate)
        return std::nullopt;
    // Both end days count, hence the extra one: 1 March to 5 March is 4 + 1 = 5 days.
    return int(calendarDaysBetween(_f.startDate, *_f.periodEndDate)) + 1;
}

MenstrualCycle MenstrualCycle::copyWith(std::optional<PeriodEndStatus> periodEndStatus, DateTime updatedAt,
                                        std::optional<DateTime> startDate, Clearable<DateTime> periodEndDate,
                                        Clearable<DateTime> nextCycleStartDate) const
{
    Fields copy = _f;
    // Assigned even when empty, unlike the start date below. An empty status turns into ongoing in
    // the constructor, which throws if an end date remains, so a caller that keeps the end date
    // must pass ended.
    copy.periodEndStatus = periodEndStatus;
    copy.updatedAt = updatedAt;
    if (startDate)
        copy.startDate = *startDate;
    copy.periodEndDate = periodEndDate.applyTo(_f.periodEndDate);
    copy.nextCycleStartDate = nextCycleStartDate.applyTo(_f.nextCycleStartDate);
    // The checks see only the finished combination, so start and end can move together to days
    // that would clash with the old ones.
    return MenstrualCycle(std::move(copy));
}

// An optional entry counts once it is set, whatever its value, while a note of spaces alone does
// not count.
bool CycleDayObservations::hasAnyObservation() const
{
    return bleeding != BleedingIntensity::none || !pain.isEmpty() || !symptoms.isEmpty() || !moodTags.isEmpty()
           || discharge != CervicalDischarge::notTracked || libido != CycleLibidoLevel::notTracked
           || basalTemperatureCelsius.has_value() || ovulationTest != CycleTestResult::notTracked
           || pregnancyTest != CycleTestResult::notTracked || emergencyContraception.has_value()
           || !medications.isEmpty() || sexualActivity.has_value() || !note.trimmed().isEmpty();
}

CycleDayInput::CycleDayInput(CycleDayObservations observations) : _o(normalised(std::move(observations))) {}

CycleDayLog::CycleDayLog(Fields fields) : _f(std::move(fields))
{
    requireNotBlank(_f.id, u"id"_s);
    requireNotBlank(_f.userId, u"userId"_s);
    // A log may belong to no cycle, but an id that is present must not be blank.
    if (_f.cycleId)
        requireNotBlank(*_f.cycleId, u"cycleId"_s);
    _f.observations = normalised(std::move(_f.observations));
    _f.date = calendarDay(_f.date);
}

// Bleeding is the only observation that can change here; the others are carried over.
CycleDayLog CycleDayLog::copyWith(DateTime updatedAt, Clearable<QString> cycleId,
                                  std::optional<BleedingIntensity> bleeding) const
{
    Fields copy = _f;
    copy.updatedAt = updatedAt;
    copy.cycleId = cycleId.applyTo(_f.cycleId);
    if (bleeding)
        copy.observations.bleeding = *bleeding;
    return CycleDayLog(std::move(copy));
}

// Inside the parentheses the names mean the parameters, which are left moved-from; code added to
// the body should use this-> to reach the members.
CycleUndoSnapshot::CycleUndoSnapshot(QString userId, QList<MenstrualCycle> cycles, QList<CycleDayLog> dayLogs,
                                     QStringList addedCycleIds, QStringList addedDayLogIds)
    : userId(std::move(userId)),
      cycles(std::move(cycles)),
      dayLogs(std::move(dayLogs)),
      addedCycleIds(std::move(addedCycleIds)),
      addedDayLogIds(std::move(addedDayLogIds))
{
}

} // namespace vevuvi
