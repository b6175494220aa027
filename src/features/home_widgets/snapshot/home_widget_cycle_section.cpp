/*
 * Turns the recorded cycles and today's logs into one flat map for the snapshot. A coroutine loads
 * the data in stages: the settings come first because they decide whether the rest may be read,
 * then the cycles and the logs. A separate function without I/O asks the resolver where today
 * stands and lays out the result. A null repository or an active lock ends the coroutine with an
 * exception, so no half-filled map comes out.
 */
#include "features/home_widgets/snapshot/home_widget_cycle_section.h"

#include "core/errors/core_error.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The strongest pain of the log; the earlier entry wins a tie.
Value strongestPain(const QList<CyclePainEntry> &pain)
{
    // The early return also guards first() below, which must not be called on an empty list.
    if (pain.isEmpty())
        return {};
    CycleIntensity strongest = pain.first().intensity;
    for (const CyclePainEntry &entry : pain) {
        if (cycleIntensityLevel(entry.intensity) > cycleIntensityLevel(strongest))
            strongest = entry.intensity;
    }
    return enumName(strongest);
}

} // namespace

ValueMap homeWidgetCycleSection(const CycleSettings &settings, const QList<MenstrualCycle> &cycles,
                                const QList<CycleDayLog> &todayLogs, const DayBoundary &today,
                                const CycleObservedStatusResolver &resolver)
{
    const ObservedCycleStatus status = resolver.resolve(cycles, today.start(), todayLogs);
    // Points into the caller's list, so it is valid only during this call. It stays null without a
    // log, and each log field below checks for that.
    const CycleDayLog *log = todayLogs.isEmpty() ? nullptr : &todayLogs.first();
    const std::optional<MenstrualCycle> &cycle = status.cycle;
    // "hasCycle" needs both a cycle and a day number, so the length and start date can be filled
    // while it is false. Without a log, bleeding, pain and mood are null, but the symptom count is
    // 0.
    return ValueMap{
        {u"hasCycle"_s, cycle.has_value() && status.cycleDay.has_value()},
        {u"cycleDay"_s, status.cycleDay},
        {u"periodDay"_s, status.periodDay},
        {u"isObservedPeriodDay"_s, status.isObservedPeriodDay},
        {u"showPredictions"_s, settings.showPredictions()},
        {u"hasDayLog"_s, log && log->hasAnyObservation()},
        {u"bleeding"_s, log ? Value(enumName(log->bleeding())) : Value()},
        {u"pain"_s, log ? strongestPain(log->pain()) : Value()},
        {u"mood"_s, log && !log->moodTags().isEmpty() ? Value(enumName(log->moodTags().first())) : Value()},
        {u"symptomCount"_s, qint64(log ? log->symptoms().size() : 0)},
        {u"periodLengthDays"_s, cycle ? cycle->periodLengthDays() : std::nullopt},
        {u"cycleStartedAt"_s, cycle ? Value(cycle->startDate()) : Value()},
    };
}

// An empty `shown` function counts as not shown, so the section is written only on an explicit
// yes.
HomeWidgetSectionSource homeWidgetCycleSectionSource(std::shared_ptr<CycleRepository> repository,
                                                     std::function<bool()> shown)
{
    // The coroutine uses the captured `repository` again after its first suspension, so the stored
    // lambda must stay alive until the returned task has finished.
    return HomeWidgetSectionSource{
        u"cycle"_s,
        u"cycle"_s,
        [repository](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
            if (!repository)
                throw StateError(u"No cycle records."_s);
            QCoro::Task<CycleSettings> settingsReading = repository->getSettings(frame.userId);
            const CycleSettings settings = co_await std::move(settingsReading);
            // Behind the tracker's lock nothing of the cycle itself is read or written.
            if (settings.biometricLockEnabled())
                throw HomeWidgetSectionWithheld{};
            const DateTime day = frame.today.start();
            // These calls must stay below the lock check, since the read begins with the call and
            // not with the await. Both are started before either is awaited, so neither has to
            // wait for the other to finish.
            QCoro::Task<QList<MenstrualCycle>> cyclesReading = repository->getCycles(frame.userId);
            QCoro::Task<QList<CycleDayLog>> logsReading = repository->getDayLogs(frame.userId, day, day);
            const QList<MenstrualCycle> cycles = co_await std::move(cyclesReading);
            const QList<CycleDayLog> logs = co_await std::move(logsReading);
            const CycleObservedStatusResolver resolver{};
            co_return homeWidgetCycleSection(settings, cycles, logs, frame.today, resolver);
        },
        {},
        // Health data reaches the file only when the user shows it on the widgets page.
        [shown = std::move(shown)] { return shown && shown(); }};
}

} // namespace vevuvi
