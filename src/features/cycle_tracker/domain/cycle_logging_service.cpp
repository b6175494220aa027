/*
 * Records what a user enters about periods and days, and takes such an entry back. Each call
 * validates its input, reads the user's cycles and day logs, works out on copies which records
 * must change, and then writes them. Edits that can move several cycles pass through rebuildLinks,
 * changedCycles and apply, while endPeriod and saveDayTracking write a single record directly.
 * Every mutation returns a CycleUndoSnapshot, which undo later takes to put the old records back.
 * The service keeps no records between calls: its shared state is the repository, the id source
 * and the clock. The small use case classes at the end forward to it.
 */
#include "features/cycle_tracker/domain/cycle_logging_service.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Persian texts carried by CycleLoggingException when a rule about periods refuses the call. A
// blank id is reported differently, as an ArgumentError with an English text.
const QString futureDay =
    u"برای ثبت واقعی پریود نمی‌توان تاریخ آینده انتخاب کرد."_s;
const QString endBeforeStart = u"تاریخ پایان نمی‌تواند قبل از شروع پریود باشد."_s;
const QString noStartForEnd = u"برای این تاریخ، شروع پریودی ثبت نشده است."_s;
const QString overlaps = u"این بازه با پریود ثبت‌شده دیگری همپوشانی دارد."_s;
const QString statusWithEnd = u"وضعیت پایان پریود با تاریخ پایان هماهنگ نیست."_s;
const QString endedWithoutEnd =
    u"برای پریود پایان‌یافته باید تاریخ پایان ثبت شود."_s;
const QString cycleNotFound = u"پریود انتخاب‌شده پیدا نشد."_s;
const QString startTaken = u"برای این تاریخ، شروع یک پریود دیگر قبلاً ثبت شده است."_s;

// Runs first in every mutation, before the repository is touched; an id of nothing but spaces
// counts as blank.
void validateUser(const QString &userId)
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(u"userId must not be blank."_s, u"userId"_s);
}

bool sameDay(const DateTime &a, const DateTime &b)
{
    // Two moments more than two days apart never share a calendar day, whatever their
    // zones; the cheap test spares the calendar fields in a long list.
    constexpr qint64 twoDays = 2LL * 24 * 60 * 60 * 1'000'000;
    if (qAbs(a.microsecondsSinceEpoch() - b.microsecondsSinceEpoch()) > twoDays)
        return false;
    return calendarDaysBetween(a, b) == 0;
}

// The logs are oldest first: the day's log lies among those within two days of it.
std::optional<CycleDayLog> logOn(const QList<CycleDayLog> &logs, const DateTime &day)
{
    constexpr qint64 twoDays = 2LL * 24 * 60 * 60 * 1'000'000;
    const qint64 from = day.microsecondsSinceEpoch() - twoDays;
    // A binary search by moment, so it needs the oldest-first order: in an unsorted list the day's
    // log could be missed and a second one created for the same day. For 10 March at 00:00 it
    // lands on the first log from 8 March 00:00 on, and the loop gives up after 12 March 00:00.
    auto at = std::lower_bound(logs.cbegin(), logs.cend(), from, [](const CycleDayLog &log, qint64 moment) {
        return log.date().microsecondsSinceEpoch() < moment;
    });
    for (; at != logs.cend() && at->date().microsecondsSinceEpoch() <= day.microsecondsSinceEpoch() + twoDays; ++at) {
        if (sameDay(at->date(), day))
            return *at;
    }
    return std::nullopt;
}

// Finds the first cycle that starts on the day, or -1. With a context given, a cycle of another
// context on that day does not count; with nullopt any context matches, which is how
// savePastPeriod finds the record to overwrite.
qsizetype indexStartingOn(const QList<MenstrualCycle> &cycles, const DateTime &day,
                          std::optional<CycleBleedingContext> context)
{
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        if (sameDay(cycles[i].startDate(), day) && (!context || cycles[i].bleedingContext() == *context))
            return i;
    }
    return -1;
}

// The same content, whatever the update time.
bool sameContent(const MenstrualCycle &a, const MenstrualCycle &b)
{
    MenstrualCycle::Fields left = a.fields();
    left.updatedAt = b.updatedAt();
    return left == b.fields();
}

// The update time is levelled before comparing, since a copy stamped with a new time would
// otherwise always look changed and be written for nothing.
bool sameContent(const CycleDayLog &a, const CycleDayLog &b)
{
    CycleDayLog::Fields left = a.fields();
    left.updatedAt = b.updatedAt();
    return left == b.fields();
}

// The rebuilt cycles whose content differs from what was read, and `edited` always, stamped
// with `now`.
QList<MenstrualCycle> changedCycles(const QList<MenstrualCycle> &rebuilt, const QList<MenstrualCycle> &before,
                                    const QString &edited, const DateTime &now)
{
    // Looks up by id rather than by position, because rebuildLinks sorts its result and a new
    // cycle may have been added.
    QHash<QString, qsizetype> stored;
    for (qsizetype i = 0; i < before.size(); ++i)
        stored.insert(before[i].id(), i);
    QList<MenstrualCycle> changed;
    for (const MenstrualCycle &cycle : rebuilt) {
        const auto found = stored.constFind(cycle.id());
        // A cycle that was not in the list read counts as changed, so a newly created one is
        // written too.
        const bool unchanged = found != stored.cend() && sameContent(before[*found], cycle);
        // The edited cycle can come through the rebuild with its old stamp, for example when a
        // period is started on a day whose cycle already has an end date. It is stamped here so
        // that the entry still leaves a trace in the update time.
        if (cycle.id() == edited && cycle.updatedAt() != now)
            changed.append(cycle.copyWith(cycle.periodEndStatus(), now));
        else if (!unchanged || cycle.id() == edited)
            changed.append(cycle);
    }
    return changed;
}

// Works for cycles and day logs alike, as both offer id(); the order of the records is kept.
template <typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const Record &record : records)
        ids.append(record.id());
    return ids;
}

// A period start needs at least unspecified bleeding on its day. None and spotting are raised to
// that, while a stronger value the user entered stays as it is.
BleedingIntensity startDayBleeding(BleedingIntensity current)
{
    return current == BleedingIntensity::none || current == BleedingIntensity::spotting ? BleedingIntensity::unspecified
                                                                                        : current;
}

} // namespace

// The UTF-8 form is kept as a member because what() hands out a bare pointer, which must stay
// valid as long as the exception. It is made from _message, as the parameter has already been
// moved from.
CycleLoggingException::CycleLoggingException(QString message) : _message(std::move(message)), _what(_message.toUtf8())
{
}

const char *CycleLoggingException::what() const noexcept
{
    return _what.constData();
}

// Refuses a missing dependency at construction, so the methods use all three pointers without
// checking them again.
CycleLoggingService::CycleLoggingService(std::shared_ptr<CycleRepository> repository,
                                         std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuids(std::move(uuids)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

// The day count is positive when the second day lies after the first, so today passes and tomorrow
// throws. Comparing calendar days rather than moments keeps the current hour out of the decision.
void CycleLoggingService::validateNotFuture(const DateTime &day) const
{
    if (calendarDaysBetween(_clock->now(), day) > 0)
        throw CycleLoggingException(futureDay);
}

// Reads the two lists one after the other, cycles first. The callers hold them in a Stored and
// empty it before writing.
QCoro::Task<CycleLoggingService::Stored> CycleLoggingService::read(QString userId)
{
    QCoro::Task<QList<MenstrualCycle>> cyclesRead = _repository->getCycles(userId);
    QList<MenstrualCycle> cycles = co_await std::move(cyclesRead);
    QCoro::Task<QList<CycleDayLog>> logsRead = _repository->getDayLogs(userId);
    QList<CycleDayLog> logs = co_await std::move(logsRead);
    co_return Stored{std::move(cycles), std::move(logs)};
}

// Reads the present state of every record the changes will write or remove, so it must finish
// before the first write; run later, it would capture the new values as the old ones. Changes
// comes in by reference and is used across waits, so the caller has to keep it alive until the
// task ends, as apply does.
QCoro::Task<CycleUndoSnapshot> CycleLoggingService::undoOf(QString userId, const Changes &changes)
{
    CycleUndoSnapshot undo(userId, {}, {});
    QStringList cycleIds = idsOf(changes.cycles) + changes.removedCycles;
    // An id named twice would otherwise put the same record into the snapshot twice.
    cycleIds.removeDuplicates();
    for (const QString &id : std::as_const(cycleIds)) {
        QCoro::Task<std::optional<MenstrualCycle>> found = _repository->getCycle(userId, id);
        // A record that is found is kept as it was. One that is not found is about to be created,
        // so taking the change back means removing it, and just its id is noted.
        if (std::optional<MenstrualCycle> was = co_await std::move(found))
            undo.cycles.append(std::move(*was));
        else
            undo.addedCycleIds.append(id);
    }
    QStringList logIds = idsOf(changes.logs) + changes.removedLogs;
    logIds.removeDuplicates();
    for (const QString &id : std::as_const(logIds)) {
        QCoro::Task<std::optional<CycleDayLog>> found = _repository->getDayLog(userId, id);
        if (std::optional<CycleDayLog> was = co_await std::move(found))
            undo.dayLogs.append(std::move(*was));
        else
            undo.addedDayLogIds.append(id);
    }
    co_return undo;
}

// Turns a snapshot into the changes that reverse it: old records are written again and added ones
// removed. For a new cycle C that also altered cycle B, the result writes the old B and removes C.
CycleLoggingService::Changes CycleLoggingService::backOf(const CycleUndoSnapshot &undo)
{
    return Changes{.cycles = undo.cycles,
                   .removedCycles = undo.addedCycleIds,
                   .logs = undo.dayLogs,
                   .removedLogs = undo.addedDayLogIds};
}

// The common write path of the edits that may touch several records. The order matters: the
// snapshot is taken first, then serves both as the way back if commit fails and as the result
// handed to the caller. On failure the exception passes through and no snapshot is returned.
QCoro::Task<CycleMutationResult> CycleLoggingService::apply(QString userId, Changes changes)
{
    QCoro::Task<CycleUndoSnapshot> taken = undoOf(userId, changes);
    CycleUndoSnapshot undo = co_await std::move(taken);
    QCoro::Task<void> committed = commit(std::move(changes), backOf(undo));
    co_await std::move(committed);
    co_return CycleMutationResult{std::move(undo)};
}

// Among the cycles that hold the day, the one with the latest start wins. A cycle runs from its
// start up to, but not including, the next start, and without a next start it has no upper limit.
// With a start on 1 March and the next on 29 March, 28 March belongs to it and 29 March does not.
std::optional<MenstrualCycle> CycleLoggingService::cycleContaining(const QList<MenstrualCycle> &cycles,
                                                                   const DateTime &day)
{
    std::optional<MenstrualCycle> found;
    for (const MenstrualCycle &cycle : cycles) {
        // Only a later start replaces the one found; the test spares the calendar.
        if (found && !cycle.startDate().isAfter(found->startDate()))
            continue;
        if (calendarDaysBetween(cycle.startDate(), day) < 0)
            continue;
        // Zero days to the next start means the day is that start, which already belongs to the
        // following cycle.
        if (cycle.nextCycleStartDate() && calendarDaysBetween(day, *cycle.nextCycleStartDate()) <= 0)
            continue;
        if (!found || cycle.startDate().isAfter(found->startDate()))
            found = cycle;
    }
    return found;
}

// Derives every next-start link anew from the start dates and returns the cycles ordered by start.
// It throws when a period reaches into the next cycle; the callers run it before any write, so a
// refused edit leaves the stored data as it was.
QList<MenstrualCycle> CycleLoggingService::rebuildLinks(const QList<MenstrualCycle> &cycles, const DateTime &now)
{
    QList<MenstrualCycle> ordered = cycles;
    // The sort also gives naturalStarts its ascending order, which the binary search below depends
    // on. Being stable, it leaves cycles with equal starts in their given order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    QList<DateTime> naturalStarts;
    for (const MenstrualCycle &cycle : std::as_const(ordered)) {
        // Only natural cycles form the chain: bleeding in another context neither ends a cycle nor
        // gets a next start, and a link it had is cleared.
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            naturalStarts.append(cycle.startDate());
    }
    QList<MenstrualCycle> rebuilt;
    rebuilt.reserve(ordered.size());
    for (const MenstrualCycle &cycle : std::as_const(ordered)) {
        std::optional<DateTime> next;
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle) {
            // The first start strictly after this one, so a cycle never links to itself or to
            // another with the same start. With starts on 1 March, 29 March and 26 April, the
            // first links to 29 March, the second to 26 April and the last to nothing.
            const auto later = std::upper_bound(naturalStarts.cbegin(), naturalStarts.cend(), cycle.startDate(),
                                                [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
            if (later != naturalStarts.cend())
                next = *later;
        }
        // The end day is part of the period, so it may not even equal the next start. With the
        // next start on 29 March, an end on 28 March passes and one on 29 March is refused.
        if (cycle.periodEndDate() && next && !cycle.periodEndDate()->isBefore(*next))
            throw CycleLoggingException(overlaps);
        PeriodEndStatus status = cycle.periodEndStatus();
        // A period cannot still be running once a later natural one has begun, and no end was
        // recorded, so its end becomes unknown. This is how starting a new period closes the
        // ongoing one before it.
        if (status == PeriodEndStatus::ongoing && next)
            status = PeriodEndStatus::unknown;
        // A cycle whose link and status stay is kept as it is: the rebuild costs a copy only
        // where something moves.
        if (status == cycle.periodEndStatus() && next == cycle.nextCycleStartDate())
            rebuilt.append(cycle);
        else
            rebuilt.append(
                cycle.copyWith(status, now, std::nullopt, Clearable<DateTime>::keep(), Clearable<DateTime>(next)));
    }
    return rebuilt;
}

// Tells whether a log holds nothing beyond the mark markedStartDay creates. The bleeding is set to
// none on a copy, and anything still observed after that was entered by the user, so the log must
// not be dropped.
bool CycleLoggingService::isOnlyAutoStartBleeding(const CycleDayLog &log)
{
    CycleDayObservations rest = log.observations();
    if (rest.bleeding != BleedingIntensity::unspecified)
        return false;
    rest.bleeding = BleedingIntensity::none;
    return !rest.hasAnyObservation();
}

// Writes cycles, then logs, and tries to restore the earlier state when either write throws. The
// caller supplies that state in `undoing`, since it can no longer be read once a write has landed.
QCoro::Task<void> CycleLoggingService::commit(Changes changes, Changes undoing)
{
    // The exception is carried out of the handler because C++ does not allow co_await inside a
    // catch block, and the writes back must be awaited.
    std::exception_ptr failure;
    bool logsTried = false;
    try {
        QCoro::Task<void> cycles = _repository->writeCycles(changes.cycles, changes.removedCycles);
        co_await std::move(cycles);
        // Set before the write, not after it, so a log write that fails halfway is also written
        // back. If the cycle write already failed, the logs were not touched and are left alone.
        logsTried = true;
        QCoro::Task<void> logs = _repository->writeDayLogs(changes.logs, changes.removedLogs);
        co_await std::move(logs);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A failed write may still have landed (its flush failed): each box tried is written back.
    if (logsTried) {
        // The way back runs in reverse order, each step in its own try: a failure with the logs
        // must not keep the cycles from being restored, nor replace the original exception, which
        // is the one the caller receives.
        try {
            QCoro::Task<void> logs = _repository->writeDayLogs(undoing.logs, undoing.removedLogs);
            co_await std::move(logs);
        } catch (...) {
        }
    }
    try {
        QCoro::Task<void> cycles = _repository->writeCycles(undoing.cycles, undoing.removedCycles);
        co_await std::move(cycles);
    } catch (...) {
    }
    std::rethrow_exception(failure);
}

// Gives the log to write so that the day carries the period start, or nothing when the stored log
// already does. An existing log keeps its other observations and gets the cycle's id and at least
// unspecified bleeding. The logs must be oldest first, as logOn searches them.
std::optional<CycleDayLog> CycleLoggingService::markedStartDay(const QString &userId, const DateTime &day,
                                                               const QString &cycleId, const QList<CycleDayLog> &logs,
                                                               const DateTime &now) const
{
    const std::optional<CycleDayLog> existing = logOn(logs, day);
    if (!existing) {
        return CycleDayLog({.id = _uuids->generateSortable(),
                            .userId = userId,
                            .date = day,
                            .cycleId = cycleId,
                            .observations = {.bleeding = BleedingIntensity::unspecified},
                            .createdAt = now,
                            .updatedAt = now});
    }
    CycleDayLog marked = existing->copyWith(now, cycleId, startDayBleeding(existing->bleeding()));
    // The copy always has a new update time, so the comparison leaves that out; a start entered
    // twice does not write the log again.
    if (sameContent(marked, *existing))
        return std::nullopt;
    return marked;
}

// Repeating a start on the same day in the same context reuses that cycle instead of adding a
// second one. The day is reduced to its calendar day before anything is compared or stored.
QCoro::Task<CycleMutationResult> CycleLoggingService::startPeriod(QString userId, DateTime date,
                                                                  CycleBleedingContext context)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<Stored> reading = read(userId);
    Stored stored = co_await std::move(reading);
    // One moment for the whole edit: changedCycles compares stamps with it to see whether the
    // edited cycle has already been renewed.
    const DateTime now = _clock->now();

    Changes changes;
    {
        // Edits go to a copy, because changedCycles needs the list as it was read to find what
        // differs.
        QList<MenstrualCycle> cycles = stored.cycles;
        const qsizetype found = indexStartingOn(cycles, day, context);
        QString cycleId;
        if (found < 0) {
            cycleId = _uuids->generateSortable();
            cycles.append(MenstrualCycle({.id = cycleId,
                                          .userId = userId,
                                          .startDate = day,
                                          .bleedingContext = context,
                                          .createdAt = now,
                                          .updatedAt = now}));
        } else {
            cycleId = cycles[found].id();
            // A cycle with a recorded end keeps it, so starting it again does not erase that end.
            // Without one it becomes ongoing, though the rebuild turns this into unknown if a
            // later natural cycle exists.
            if (!cycles[found].periodEndDate())
                cycles[found] = cycles[found].copyWith(PeriodEndStatus::ongoing, now);
        }
        const QList<MenstrualCycle> rebuilt = rebuildLinks(cycles, now);
        changes.cycles = changedCycles(rebuilt, stored.cycles, cycleId, now);
        if (std::optional<CycleDayLog> mark = markedStartDay(userId, day, cycleId, stored.dayLogs, now))
            changes.logs.append(std::move(*mark));
    }
    // The lists read share the kept ones: let go of them, so the writes do not copy those.
    stored = {};
    QCoro::Task<CycleMutationResult> applied = apply(std::move(userId), std::move(changes));
    co_return co_await std::move(applied);
}

// Sets the end of the latest cycle in this context that holds the day, replacing an end it may
// already have. Start and link stay the same, so no rebuild is needed and one save is enough.
QCoro::Task<CycleMutationResult> CycleLoggingService::endPeriod(QString userId, DateTime date,
                                                                CycleBleedingContext context)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<Stored> reading = read(userId);
    Stored stored = co_await std::move(reading);
    const DateTime now = _clock->now();

    std::optional<MenstrualCycle> latest;
    for (const MenstrualCycle &cycle : std::as_const(stored.cycles)) {
        if (cycle.bleedingContext() != context || calendarDaysBetween(cycle.startDate(), day) < 0)
            continue;
        // Skips a cycle whose next start is on or before the day. This also keeps the new end
        // before that start, the same rule rebuildLinks enforces.
        if (cycle.nextCycleStartDate() && calendarDaysBetween(day, *cycle.nextCycleStartDate()) <= 0)
            continue;
        if (!latest || cycle.startDate().isAfter(latest->startDate()))
            latest = cycle;
    }
    // The cycle found is held by value in `latest`, so the lists can go before the save.
    stored = {};
    if (!latest)
        throw CycleLoggingException(noStartForEnd);
    QCoro::Task<void> saved = _repository->saveCycle(latest->copyWith(PeriodEndStatus::ended, now, std::nullopt, day));
    co_await std::move(saved);
    // `latest` still holds the record as it was read, since the save was given a changed copy.
    // That makes it the undo state without another read.
    co_return CycleMutationResult{CycleUndoSnapshot(std::move(userId), {std::move(*latest)}, {})};
}

// Enters a period after the fact. If a cycle of any context already starts that day, it is
// overwritten and keeps its id and context. Without an end date the status becomes unknown, and an
// end stored earlier is cleared.
QCoro::Task<CycleMutationResult> CycleLoggingService::savePastPeriod(QString userId, DateTime start,
                                                                     std::optional<DateTime> end)
{
    validateUser(userId);
    const DateTime first = calendarDay(start);
    const std::optional<DateTime> last = calendarDay(end);
    validateNotFuture(first);
    if (last) {
        validateNotFuture(*last);
        // An end equal to the start is allowed and stands for a period of one day.
        if (last->isBefore(first))
            throw CycleLoggingException(endBeforeStart);
    }
    QCoro::Task<Stored> reading = read(userId);
    Stored stored = co_await std::move(reading);
    const DateTime now = _clock->now();

    Changes changes;
    {
        QList<MenstrualCycle> cycles = stored.cycles;
        const PeriodEndStatus status = last ? PeriodEndStatus::ended : PeriodEndStatus::unknown;
        const qsizetype found = indexStartingOn(cycles, first, std::nullopt);
        QString cycleId;
        if (found < 0) {
            cycleId = _uuids->generateSortable();
            cycles.append(MenstrualCycle({.id = cycleId,
                                          .userId = userId,
                                          .startDate = first,
                                          .periodEndDate = last,
                                          .periodEndStatus = status,
                                          .createdAt = now,
                                          .updatedAt = now}));
        } else {
            cycleId = cycles[found].id();
            // The link is rebuilt below; cleared here so the new end is not checked against the old one.
            cycles[found] = cycles[found].copyWith(status, now, std::nullopt, Clearable<DateTime>(last), std::nullopt);
        }
        const QList<MenstrualCycle> rebuilt = rebuildLinks(cycles, now);
        changes.cycles = changedCycles(rebuilt, stored.cycles, cycleId, now);
        if (std::optional<CycleDayLog> mark = markedStartDay(userId, first, cycleId, stored.dayLogs, now))
            changes.logs.append(std::move(*mark));
    }
    stored = {};
    QCoro::Task<CycleMutationResult> applied = apply(std::move(userId), std::move(changes));
    co_return co_await std::move(applied);
}

// Changes the dates and status of an existing cycle and brings the neighbouring links and the day
// logs into line. Status and end date must agree: ended needs a date, and any other status must
// come without one. All refusals, including the overlap found by the rebuild, happen before the
// first write.
QCoro::Task<CycleMutationResult> CycleLoggingService::updatePeriod(QString userId, QString cycleId, DateTime start,
                                                                   std::optional<DateTime> end, PeriodEndStatus status)
{
    validateUser(userId);
    if (cycleId.trimmed().isEmpty())
        throw ArgumentError(u"cycleId must not be blank."_s, u"cycleId"_s);
    const DateTime first = calendarDay(start);
    const std::optional<DateTime> last = calendarDay(end);
    validateNotFuture(first);
    if (last) {
        validateNotFuture(*last);
        if (last->isBefore(first))
            throw CycleLoggingException(endBeforeStart);
        if (status != PeriodEndStatus::ended)
            throw CycleLoggingException(statusWithEnd);
    } else if (status == PeriodEndStatus::ended) {
        throw CycleLoggingException(endedWithoutEnd);
    }
    QCoro::Task<Stored> reading = read(userId);
    Stored stored = co_await std::move(reading);
    const DateTime now = _clock->now();

    Changes changes;
    {
        QList<MenstrualCycle> cycles = stored.cycles;
        qsizetype index = -1;
        for (qsizetype i = 0; i < cycles.size(); ++i) {
            if (cycles[i].id() == cycleId)
                index = i;
        }
        if (index < 0)
            throw CycleLoggingException(cycleNotFound);
        // One start a day per bleeding context, as a period start allows.
        for (qsizetype i = 0; i < cycles.size(); ++i) {
            if (i != index && sameDay(cycles[i].startDate(), first)
                && cycles[i].bleedingContext() == cycles[index].bleedingContext())
                throw CycleLoggingException(startTaken);
        }
        // Taken before the cycle is replaced in the next step, as the old day is needed later to
        // find its mark.
        const DateTime oldStart = cycles[index].startDate();
        // The old link is dropped so that the moved dates are not held against it; rebuildLinks
        // then sets the right one for this cycle and for its neighbours.
        cycles[index] = cycles[index].copyWith(status, now, first, Clearable<DateTime>(last), std::nullopt);
        const QList<MenstrualCycle> rebuilt = rebuildLinks(cycles, now);
        changes.cycles = changedCycles(rebuilt, stored.cycles, cycleId, now);

        // The old start's mark goes when it holds nothing else; every log joins the cycle that now
        // holds its day; the new start is marked.
        if (!sameDay(oldStart, first)) {
            const std::optional<CycleDayLog> oldMark = logOn(stored.dayLogs, oldStart);
            if (oldMark && isOnlyAutoStartBleeding(*oldMark))
                changes.removedLogs.append(oldMark->id());
        }
        // The logs as they will stand after this edit, still oldest first. The new start must be
        // marked on this list: the one read would offer the log with its old cycle id.
        QList<CycleDayLog> current;
        current.reserve(stored.dayLogs.size());
        QHash<QString, qsizetype> relinkedAt;
        for (const CycleDayLog &log : std::as_const(stored.dayLogs)) {
            if (changes.removedLogs.contains(log.id()))
                continue;
            // Looks in the rebuilt cycles, not those read. If a start moves from 5 to 3 March, the
            // logs of 3 and 4 March leave the previous cycle and join this one. A log no cycle
            // holds loses its link.
            const std::optional<MenstrualCycle> holder = cycleContaining(rebuilt, log.date());
            const std::optional<QString> linked = holder ? std::optional(holder->id()) : std::nullopt;
            if (log.cycleId() == linked) {
                current.append(log);
                continue;
            }
            const CycleDayLog relinked = log.copyWith(now, Clearable<QString>(linked));
            // Remembers where the log will sit in the changes; the size is read before the append,
            // so it equals the new entry's index.
            relinkedAt.insert(relinked.id(), changes.logs.size());
            changes.logs.append(relinked);
            current.append(relinked);
        }
        // The start day's log may already be among the relinked ones. Its entry is then replaced
        // by the marked version, which was built from it, so that one id is not written twice with
        // different content.
        if (std::optional<CycleDayLog> mark = markedStartDay(userId, first, cycleId, current, now)) {
            const auto at = relinkedAt.constFind(mark->id());
            if (at != relinkedAt.cend())
                changes.logs[*at] = std::move(*mark);
            else
                changes.logs.append(std::move(*mark));
        }
    }
    stored = {};
    QCoro::Task<CycleMutationResult> applied = apply(std::move(userId), std::move(changes));
    co_return co_await std::move(applied);
}

// Replaces the day's observations as a whole with the input; nothing is merged from the old log.
// Input without any observation deletes the log, and if there was none, nothing is written and the
// snapshot stays empty.
QCoro::Task<CycleMutationResult> CycleLoggingService::saveDayTracking(QString userId, DateTime date,
                                                                      CycleDayInput input)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<Stored> reading = read(userId);
    Stored stored = co_await std::move(reading);
    const DateTime now = _clock->now();

    // Both results are copies, so they outlive the lists, which are released right after.
    const std::optional<CycleDayLog> existing = logOn(stored.dayLogs, day);
    const std::optional<MenstrualCycle> holder = cycleContaining(stored.cycles, day);
    stored = {};
    CycleUndoSnapshot undo(userId, {}, {});
    if (input.observations().hasAnyObservation()) {
        // An existing log keeps its id and creation time, so this updates the record instead of
        // adding a second one for the day. The cycle link is worked out afresh from the cycles
        // read.
        const CycleDayLog log({.id = existing ? existing->id() : _uuids->generateSortable(),
                               .userId = userId,
                               .date = day,
                               .cycleId = holder ? std::optional(holder->id()) : std::nullopt,
                               .observations = input.observations(),
                               .createdAt = existing ? existing->createdAt() : now,
                               .updatedAt = now});
        if (existing)
            undo.dayLogs.append(*existing);
        else
            undo.addedDayLogIds.append(log.id());
        QCoro::Task<void> saved = _repository->saveDayLog(log);
        co_await std::move(saved);
    } else if (existing) {
        undo.dayLogs.append(*existing);
        QCoro::Task<void> deleted = _repository->deleteDayLog(existing->id());
        co_await std::move(deleted);
    }
    co_return CycleMutationResult{std::move(undo)};
}

// Reverses one mutation, comparing with the store as it is now rather than as the mutation left
// it. While collecting what to write it also collects the present state, so that commit can return
// to it if the undo itself fails.
QCoro::Task<void> CycleLoggingService::undo(CycleUndoSnapshot snapshot)
{
    validateUser(snapshot.userId);
    // Refers into the snapshot, which is a by-value parameter and so lives in the coroutine's
    // frame across the waits.
    const QString &userId = snapshot.userId;
    // Each record the mutation touched goes back as it was, where it now differs; the ones it
    // added go.
    Changes changes;
    Changes back;
    for (const MenstrualCycle &was : std::as_const(snapshot.cycles)) {
        QCoro::Task<std::optional<MenstrualCycle>> found = _repository->getCycle(userId, was.id());
        const std::optional<MenstrualCycle> now = co_await std::move(found);
        // A record already back in its old state is left out of both lists.
        if (now && *now == was)
            continue;
        // The old record is written even if it has since disappeared. In that case the way back is
        // to remove it again, hence the entry in removedCycles.
        changes.cycles.append(was);
        if (now)
            back.cycles.append(*now);
        else
            back.removedCycles.append(was.id());
    }
    for (const QString &id : std::as_const(snapshot.addedCycleIds)) {
        QCoro::Task<std::optional<MenstrualCycle>> found = _repository->getCycle(userId, id);
        // An added cycle that is already gone needs no removal. One still present is kept in
        // `back` as it stands now, including later edits.
        if (std::optional<MenstrualCycle> now = co_await std::move(found)) {
            changes.removedCycles.append(id);
            back.cycles.append(std::move(*now));
        }
    }
    // The day logs follow the same two steps as the cycles: old ones are restored where they
    // differ, added ones removed where they still exist.
    for (const CycleDayLog &was : std::as_const(snapshot.dayLogs)) {
        QCoro::Task<std::optional<CycleDayLog>> found = _repository->getDayLog(userId, was.id());
        const std::optional<CycleDayLog> now = co_await std::move(found);
        if (now && *now == was)
            continue;
        changes.logs.append(was);
        if (now)
            back.logs.append(*now);
        else
            back.removedLogs.append(was.id());
    }
    for (const QString &id : std::as_const(snapshot.addedDayLogIds)) {
        QCoro::Task<std::optional<CycleDayLog>> found = _repository->getDayLog(userId, id);
        if (std::optional<CycleDayLog> now = co_await std::move(found)) {
            changes.removedLogs.append(id);
            back.logs.append(std::move(*now));
        }
    }
    QCoro::Task<void> committed = commit(std::move(changes), std::move(back));
    co_await std::move(committed);
}

// Each call holds the service in its own frame, so dropping the use case while the task waits
// leaves the service alive until the task ends.
QCoro::Task<CycleMutationResult> StartPeriod::call(QString userId, DateTime date, CycleBleedingContext context)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_return co_await service->startPeriod(std::move(userId), date, context);
}

QCoro::Task<CycleMutationResult> EndPeriod::call(QString userId, DateTime date, CycleBleedingContext context)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_return co_await service->endPeriod(std::move(userId), date, context);
}

QCoro::Task<CycleMutationResult> SavePastPeriod::call(QString userId, DateTime start, std::optional<DateTime> end)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_return co_await service->savePastPeriod(std::move(userId), start, end);
}

QCoro::Task<CycleMutationResult> UpdatePastPeriod::call(QString userId, QString cycleId, DateTime start,
                                                        std::optional<DateTime> end, PeriodEndStatus status)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_return co_await service->updatePeriod(std::move(userId), std::move(cycleId), start, end, status);
}

QCoro::Task<CycleMutationResult> SaveCycleDayTracking::call(QString userId, DateTime date, CycleDayInput input)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_return co_await service->saveDayTracking(std::move(userId), date, std::move(input));
}

QCoro::Task<void> UndoCycleMutation::call(CycleUndoSnapshot snapshot)
{
    const std::shared_ptr<CycleLoggingService> service = _service;
    co_await service->undo(std::move(snapshot));
}

} // namespace vevuvi
