/*
 * Collects one local day's fitness data into a snapshot and words it for a two-line card. Loading
 * starts five reads, then reduces them to a total active time, an optional step count and an
 * optional routine. The card texts depend on which of those optionals are filled, and an empty
 * snapshot gives a message that today's data is unavailable.
 */
#include "features/fitness/presentation/today_fitness_texts.h"

#include "core/extensions/string_x.h"
#include "features/fitness/domain/fitness_calendar_records.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString persian(qint64 number)
{
    return StringX::persianNumber(number);
}

DateTime localMidnight(const DateTime &moment)
{
    // The conversion comes first so that year, month and day are those of the user's own day; a
    // UTC moment late in the evening can already belong to the next local date.
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

std::optional<Duration> fitnessCompletedWorkoutTime(const WorkoutSession &workout)
{
    if (workout.status != WorkoutSessionStatus::completed)
        return std::nullopt;
    // A workout started at 10:00 with no end and last updated at 10:40 counts as 40 minutes.
    return std::max(Duration{0}, workout.endedAt.value_or(workout.updatedAt) - workout.startedAt);
}

// The pointers, the user id and the moment are taken by value, so the coroutine frame keeps them
// alive across its awaits even after the caller's own copies are gone.
QCoro::Task<TodayFitnessSnapshot> loadTodayFitness(std::shared_ptr<FitnessRepository> repository,
                                                   std::shared_ptr<StepCounterPort> stepCounter,
                                                   std::shared_ptr<RoutineScheduleResolver> schedule, QString userId,
                                                   DateTime now)
{
    // Lower bound of the day for the reads. The upper bound below asks for day + 1, so on the last
    // day of a month it relies on DateTime::local rolling over into the next one.
    const DateTime today = localMidnight(now);
    // The next midnight, not 24 hours on: a day with a clock change is not 24 hours long.
    const DateTime end = DateTime::local(today.year(), today.month(), today.day() + 1);

    // Started together, awaited in turn.
    QCoro::Task<QList<FitnessActivity>> activitiesRead = repository->getActivities(userId, today, end);
    QCoro::Task<QList<WorkoutSession>> workoutsRead = repository->getWorkoutSessions(userId, today, end);
    QCoro::Task<QList<Routine>> routinesRead = repository->getRoutines(userId);
    QCoro::Task<std::optional<StepDailyRecord>> stepsRead = repository->getStepRecordForDay(userId, today);
    QCoro::Task<StepCounterAvailability> availabilityRead = stepCounter->availability();
    // The first await comes after the last start, so the waits can overlap. A read that throws
    // does so again at its own co_await and ends the load without a snapshot.
    const QList<FitnessActivity> activities = co_await std::move(activitiesRead);
    const QList<WorkoutSession> workouts = co_await std::move(workoutsRead);
    const QList<Routine> routines = co_await std::move(routinesRead);
    const std::optional<StepDailyRecord> record = co_await std::move(stepsRead);
    const StepCounterAvailability availability = co_await std::move(availabilityRead);

    TodayFitnessSnapshot snapshot;
    for (const FitnessActivity &activity : activities)
        snapshot.activeDuration += activity.duration;
    // Workouts that are not completed add zero.
    for (const WorkoutSession &workout : workouts)
        snapshot.activeDuration += fitnessCompletedWorkoutTime(workout).value_or(Duration{0});
    const RoutineScheduleResolver fallback;
    // Without a schedule from the caller, a default-built resolver plans the day.
    const QList<RoutineOccurrence> occurrences = (schedule ? *schedule : fallback).occurrences(today, routines, end);
    if (!occurrences.isEmpty()) {
        // An occurrence is matched to its routine by id. Only the first occurrence is looked up,
        // and if no routine has its id the snapshot stays without one.
        const auto found = std::find_if(routines.begin(), routines.end(), [&](const Routine &routine) {
            return routine.id == occurrences.first().routineId;
        });
        if (found != routines.end())
            snapshot.routine = *found;
    }
    // On an unsupported platform even a stored record is ignored. Steps then stay empty rather
    // than 0, which makes the card fall back to the active time.
    if (record && availability != StepCounterAvailability::unsupportedPlatform)
        snapshot.steps = record->steps;
    co_return snapshot;
}

QString fitnessDurationText(Duration duration)
{
    // Whole minutes only, cut rather than rounded: 119 seconds give 1 minute.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (minutes < 60)
        return persian(minutes) + u" دقیقه"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return persian(hours) + u" ساعت"_s;
    return persian(hours) + u" ساعت و "_s + persian(rest) + u" دقیقه"_s;
}

QString fitnessRoutineLabel(const QString &title)
{
    const QString trimmed = title.trimmed();
    // This particular title is treated like a blank one and gets the general wording.
    if (!trimmed.isEmpty() && trimmed != u"برنامه من"_s)
        return u"تمرین امروز: "_s + trimmed;
    return u"تمرین برنامه‌ریزی‌شده برای امروز"_s;
}

FitnessCardTexts fitnessCardTexts(const std::optional<TodayFitnessSnapshot> &snapshot)
{
    if (!snapshot)
        return {u"اطلاعات امروز در دسترس نیست"_s, u"برای ثبت فعالیت لمس کن"_s};
    const QString summary = snapshot->activeDuration == Duration{0} ? u"هنوز فعالیتی ثبت نشده"_s
                                                                    : fitnessDurationText(snapshot->activeDuration);
    FitnessCardTexts texts;
    texts.headline = snapshot->steps ? persian(*snapshot->steps) + u" قدم"_s : summary;
    // A routine takes the second line first. Without one, the active time goes there only if steps
    // hold the headline; otherwise it is already the headline, and the prompt to log an activity
    // fills the line instead of repeating it.
    if (snapshot->routine)
        texts.detail = fitnessRoutineLabel(snapshot->routine->title);
    else if (!snapshot->steps)
        texts.detail = u"برای ثبت فعالیت لمس کن"_s;
    else
        texts.detail = summary;
    return texts;
}

} // namespace vevuvi
