/*
 * Default behaviour for cycle repositories, built on the two list reads that a subclass must
 * supply. Range and id lookups load the user's whole list and filter it in memory, so they cost a
 * full read each. Writes fail unless a subclass overrides them.
 */
#include "features/cycle_tracker/domain/cycle_repository.h"

#include "core/errors/core_error.h"

#include <algorithm>

namespace vevuvi {

QCoro::Task<QList<CycleDayLog>> CycleRepository::getDayLogs(QString userId, DateTime from, DateTime to)
{
    // The difference is positive when the second date is later, so a one-day range gives 0 and
    // passes.
    if (calendarDaysBetween(from, to) < 0)
        throw ArgumentError(QStringLiteral("Cycle log range end cannot be before start."));
    QList<CycleDayLog> all = co_await getDayLogs(std::move(userId));
    QList<CycleDayLog> inRange;
    for (CycleDayLog &log : all) {
        // Both ends count: for 3 to 5 May, a log of 5 May gives 2 and 0 and stays, while 6 May
        // gives 3 and -1 and drops out.
        if (calendarDaysBetween(from, log.date()) >= 0 && calendarDaysBetween(log.date(), to) >= 0)
            inRange.append(std::move(log));
    }
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const CycleDayLog &a, const CycleDayLog &b) { return a.date().isBefore(b.date()); });
    co_return inRange;
}

QCoro::Task<std::optional<MenstrualCycle>> CycleRepository::getCycle(QString userId, QString id)
{
    // The id is searched only within this user's list, which is why another user's record is not
    // found.
    const QList<MenstrualCycle> cycles = co_await getCycles(std::move(userId));
    for (const MenstrualCycle &cycle : cycles) {
        if (cycle.id() == id)
            co_return cycle;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<CycleDayLog>> CycleRepository::getDayLog(QString userId, QString id)
{
    const QList<CycleDayLog> logs = co_await getDayLogs(std::move(userId));
    for (const CycleDayLog &log : logs) {
        if (log.id() == id)
            co_return log;
    }
    co_return std::nullopt;
}

namespace {

QCoro::Task<void> refused()
{
    throw UnsupportedError(QStringLiteral("This cycle repository does not write."));
    // Makes this function a coroutine, so the error is kept in the task and thrown where the
    // caller awaits it, not at the call.
    co_return;
}

} // namespace

QCoro::Task<void> CycleRepository::saveSettings(CycleSettings)
{
    return refused();
}

QCoro::Task<void> CycleRepository::saveProfile(CycleProfile)
{
    return refused();
}

QCoro::Task<void> CycleRepository::clearUserCycleData(QString)
{
    return refused();
}

QCoro::Task<void> CycleRepository::saveCycle(MenstrualCycle)
{
    return refused();
}

QCoro::Task<void> CycleRepository::deleteCycle(QString)
{
    return refused();
}

QCoro::Task<void> CycleRepository::saveDayLog(CycleDayLog)
{
    return refused();
}

QCoro::Task<void> CycleRepository::deleteDayLog(QString)
{
    return refused();
}

QCoro::Task<void> CycleRepository::writeCycles(QList<MenstrualCycle>, QStringList)
{
    return refused();
}

QCoro::Task<void> CycleRepository::writeDayLogs(QList<CycleDayLog>, QStringList)
{
    return refused();
}

} // namespace vevuvi
