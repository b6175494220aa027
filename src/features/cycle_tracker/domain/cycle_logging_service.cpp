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

std::optional<CycleDayLog> logOn(const QList<CycleDayLog> &logs, const DateTime &day)
{
    for (const CycleDayLog &log : logs) {
        if (sameDay(log.date(), day))
            return log;
    }
    return std::nullopt;
}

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

bool sameContent(const CycleDayLog &a, const CycleDayLog &b)
{
    CycleDayLog::Fields left = a.fields();
    left.updatedAt = b.updatedAt();
    return left == b.fields();
}

// The rebuilt cycles whose content differs from what was read, and `edited` always.
QList<MenstrualCycle> changedCycles(const QList<MenstrualCycle> &rebuilt, const QList<MenstrualCycle> &before,
                                    const QString &edited)
{
    QHash<QString, qsizetype> stored;
    for (qsizetype i = 0; i < before.size(); ++i)
        stored.insert(before[i].id(), i);
    QList<MenstrualCycle> changed;
    for (const MenstrualCycle &cycle : rebuilt) {
        const auto found = stored.constFind(cycle.id());
        const bool unchanged = found != stored.cend() && sameContent(before[*found], cycle);
        if (!unchanged || cycle.id() == edited)
            changed.append(cycle);
    }
    return changed;
}

// The writes that put back what `puts` and `removals` changed: the earlier records where
// there were some, removals where there were none.
template <typename Record>
std::pair<QList<Record>, QStringList> writtenBack(const QList<Record> &puts, const QStringList &removals,
                                                  const QList<Record> &before)
{
    QHash<QString, qsizetype> stored;
    for (qsizetype i = 0; i < before.size(); ++i)
        stored.insert(before[i].id(), i);
    std::pair<QList<Record>, QStringList> back;
    for (const Record &record : puts) {
        const auto found = stored.constFind(record.id());
        if (found != stored.cend())
            back.first.append(before[*found]);
        else
            back.second.append(record.id());
    }
    for (const QString &id : removals) {
        const auto found = stored.constFind(id);
        if (found != stored.cend())
            back.first.append(before[*found]);
    }
    return back;
}

// What turns `current` into `target`: the target records missing or different in `current`,
// and the ids of `current` the target lacks. The runs both lists share at their ends are
// skipped unhashed, so an undo after a change of a few records costs one pass of comparisons.
template <typename Record>
void differences(const QList<Record> &target, const QList<Record> &current, QList<Record> &puts, QStringList &removals,
                 QList<Record> &backPuts, QStringList &backRemovals)
{
    if (target.isSharedWith(current))
        return;
    const auto same = [](const Record &a, const Record &b) { return a.id() == b.id() && a == b; };
    qsizetype head = 0;
    while (head < target.size() && head < current.size() && same(target[head], current[head]))
        ++head;
    qsizetype targetEnd = target.size();
    qsizetype currentEnd = current.size();
    while (targetEnd > head && currentEnd > head && same(target[targetEnd - 1], current[currentEnd - 1])) {
        --targetEnd;
        --currentEnd;
    }
    QHash<QString, qsizetype> wanted;
    for (qsizetype i = head; i < targetEnd; ++i)
        wanted.insert(target[i].id(), i);
    QHash<QString, qsizetype> present;
    for (qsizetype i = head; i < currentEnd; ++i) {
        present.insert(current[i].id(), i);
        if (!wanted.contains(current[i].id())) {
            removals.append(current[i].id());
            backPuts.append(current[i]);
        }
    }
    for (qsizetype i = head; i < targetEnd; ++i) {
        const auto now = present.constFind(target[i].id());
        if (now == present.cend()) {
            puts.append(target[i]);
            backRemovals.append(target[i].id());
        } else if (!(current[*now] == target[i])) {
            puts.append(target[i]);
            backPuts.append(current[*now]);
        }
    }
}

BleedingIntensity startDayBleeding(BleedingIntensity current)
{
    return current == BleedingIntensity::none || current == BleedingIntensity::spotting ? BleedingIntensity::unspecified
                                                                                        : current;
}

} // namespace

CycleLoggingException::CycleLoggingException(QString message) : _message(std::move(message)), _what(_message.toUtf8())
{
}

const char *CycleLoggingException::what() const noexcept
{
    return _what.constData();
}

CycleLoggingService::CycleLoggingService(std::shared_ptr<CycleRepository> repository,
                                         std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuids(std::move(uuids)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

void CycleLoggingService::validateNotFuture(const DateTime &day) const
{
    if (calendarDaysBetween(_clock->now(), day) > 0)
        throw CycleLoggingException(futureDay);
}

QCoro::Task<CycleUndoSnapshot> CycleLoggingService::snapshot(QString userId)
{
    QCoro::Task<QList<MenstrualCycle>> cyclesRead = _repository->getCycles(userId);
    QList<MenstrualCycle> cycles = co_await std::move(cyclesRead);
    QCoro::Task<QList<CycleDayLog>> logsRead = _repository->getDayLogs(userId);
    QList<CycleDayLog> logs = co_await std::move(logsRead);
    co_return CycleUndoSnapshot(userId, std::move(cycles), std::move(logs));
}

std::optional<MenstrualCycle> CycleLoggingService::cycleContaining(const QList<MenstrualCycle> &cycles,
                                                                   const DateTime &day)
{
    std::optional<MenstrualCycle> found;
    for (const MenstrualCycle &cycle : cycles) {
        if (calendarDaysBetween(cycle.startDate(), day) < 0)
            continue;
        if (cycle.nextCycleStartDate() && calendarDaysBetween(day, *cycle.nextCycleStartDate()) <= 0)
            continue;
        if (!found || cycle.startDate().isAfter(found->startDate()))
            found = cycle;
    }
    return found;
}

QList<MenstrualCycle> CycleLoggingService::rebuildLinks(const QList<MenstrualCycle> &cycles, const DateTime &now)
{
    QList<MenstrualCycle> ordered = cycles;
    std::stable_sort(ordered.begin(), ordered.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    QList<DateTime> naturalStarts;
    for (const MenstrualCycle &cycle : std::as_const(ordered)) {
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            naturalStarts.append(cycle.startDate());
    }
    QList<MenstrualCycle> rebuilt;
    rebuilt.reserve(ordered.size());
    for (const MenstrualCycle &cycle : std::as_const(ordered)) {
        std::optional<DateTime> next;
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle) {
            const auto later = std::upper_bound(naturalStarts.cbegin(), naturalStarts.cend(), cycle.startDate(),
                                                [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
            if (later != naturalStarts.cend())
                next = *later;
        }
        if (cycle.periodEndDate() && next && !cycle.periodEndDate()->isBefore(*next))
            throw CycleLoggingException(overlaps);
        PeriodEndStatus status = cycle.periodEndStatus();
        if (status == PeriodEndStatus::ongoing && next)
            status = PeriodEndStatus::unknown;
        rebuilt.append(
            cycle.copyWith(status, now, std::nullopt, Clearable<DateTime>::keep(), Clearable<DateTime>(next)));
    }
    return rebuilt;
}

bool CycleLoggingService::isOnlyAutoStartBleeding(const CycleDayLog &log)
{
    CycleDayObservations rest = log.observations();
    if (rest.bleeding != BleedingIntensity::unspecified)
        return false;
    rest.bleeding = BleedingIntensity::none;
    return !rest.hasAnyObservation();
}

CycleLoggingService::WriteBack CycleLoggingService::backTo(QList<MenstrualCycle> cycles, QList<CycleDayLog> logs)
{
    return [cycles = std::move(cycles), logs = std::move(logs)](const Changes &changes) {
        Changes back;
        std::tie(back.cycles, back.removedCycles) = writtenBack(changes.cycles, changes.removedCycles, cycles);
        std::tie(back.logs, back.removedLogs) = writtenBack(changes.logs, changes.removedLogs, logs);
        return back;
    };
}

QCoro::Task<void> CycleLoggingService::commit(Changes changes, WriteBack back)
{
    std::exception_ptr failure;
    bool logsTried = false;
    try {
        QCoro::Task<void> cycles = _repository->writeCycles(changes.cycles, changes.removedCycles);
        co_await std::move(cycles);
        logsTried = true;
        QCoro::Task<void> logs = _repository->writeDayLogs(changes.logs, changes.removedLogs);
        co_await std::move(logs);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A failed write may still have landed (its flush failed): each box tried is written back.
    const Changes undoing = back(changes);
    if (logsTried) {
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
    if (sameContent(marked, *existing))
        return std::nullopt;
    return marked;
}

QCoro::Task<CycleMutationResult> CycleLoggingService::startPeriod(QString userId, DateTime date,
                                                                  CycleBleedingContext context)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<CycleUndoSnapshot> taken = snapshot(userId);
    CycleUndoSnapshot before = co_await std::move(taken);
    const DateTime now = _clock->now();

    QList<MenstrualCycle> cycles = before.cycles;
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
        if (!cycles[found].periodEndDate())
            cycles[found] = cycles[found].copyWith(PeriodEndStatus::ongoing, now);
    }
    const QList<MenstrualCycle> rebuilt = rebuildLinks(cycles, now);
    Changes changes{.cycles = changedCycles(rebuilt, before.cycles, cycleId)};
    if (std::optional<CycleDayLog> mark = markedStartDay(userId, day, cycleId, before.dayLogs, now))
        changes.logs.append(std::move(*mark));
    QCoro::Task<void> committed = commit(std::move(changes), backTo(before.cycles, before.dayLogs));
    co_await std::move(committed);
    co_return CycleMutationResult{std::move(before)};
}

QCoro::Task<CycleMutationResult> CycleLoggingService::endPeriod(QString userId, DateTime date,
                                                                CycleBleedingContext context)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<CycleUndoSnapshot> taken = snapshot(userId);
    CycleUndoSnapshot before = co_await std::move(taken);
    const DateTime now = _clock->now();

    std::optional<MenstrualCycle> latest;
    for (const MenstrualCycle &cycle : std::as_const(before.cycles)) {
        if (cycle.bleedingContext() != context || calendarDaysBetween(cycle.startDate(), day) < 0)
            continue;
        if (cycle.nextCycleStartDate() && calendarDaysBetween(day, *cycle.nextCycleStartDate()) <= 0)
            continue;
        if (!latest || cycle.startDate().isAfter(latest->startDate()))
            latest = cycle;
    }
    if (!latest)
        throw CycleLoggingException(noStartForEnd);
    QCoro::Task<void> saved = _repository->saveCycle(latest->copyWith(PeriodEndStatus::ended, now, std::nullopt, day));
    co_await std::move(saved);
    co_return CycleMutationResult{std::move(before)};
}

QCoro::Task<CycleMutationResult> CycleLoggingService::savePastPeriod(QString userId, DateTime start,
                                                                     std::optional<DateTime> end)
{
    validateUser(userId);
    const DateTime first = calendarDay(start);
    const std::optional<DateTime> last = calendarDay(end);
    validateNotFuture(first);
    if (last) {
        validateNotFuture(*last);
        if (last->isBefore(first))
            throw CycleLoggingException(endBeforeStart);
    }
    QCoro::Task<CycleUndoSnapshot> taken = snapshot(userId);
    CycleUndoSnapshot before = co_await std::move(taken);
    const DateTime now = _clock->now();

    QList<MenstrualCycle> cycles = before.cycles;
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
    Changes changes{.cycles = changedCycles(rebuilt, before.cycles, cycleId)};
    if (std::optional<CycleDayLog> mark = markedStartDay(userId, first, cycleId, before.dayLogs, now))
        changes.logs.append(std::move(*mark));
    QCoro::Task<void> committed = commit(std::move(changes), backTo(before.cycles, before.dayLogs));
    co_await std::move(committed);
    co_return CycleMutationResult{std::move(before)};
}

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
    QCoro::Task<CycleUndoSnapshot> taken = snapshot(userId);
    CycleUndoSnapshot before = co_await std::move(taken);
    const DateTime now = _clock->now();

    QList<MenstrualCycle> cycles = before.cycles;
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
    const DateTime oldStart = cycles[index].startDate();
    cycles[index] = cycles[index].copyWith(status, now, first, Clearable<DateTime>(last), std::nullopt);
    const QList<MenstrualCycle> rebuilt = rebuildLinks(cycles, now);
    Changes changes{.cycles = changedCycles(rebuilt, before.cycles, cycleId)};

    // The old start's mark goes when it holds nothing else; every log joins the cycle that now
    // holds its day; the new start is marked.
    if (!sameDay(oldStart, first)) {
        const std::optional<CycleDayLog> oldMark = logOn(before.dayLogs, oldStart);
        if (oldMark && isOnlyAutoStartBleeding(*oldMark))
            changes.removedLogs.append(oldMark->id());
    }
    QList<CycleDayLog> current;
    current.reserve(before.dayLogs.size());
    QHash<QString, qsizetype> relinkedAt;
    for (const CycleDayLog &log : std::as_const(before.dayLogs)) {
        if (changes.removedLogs.contains(log.id()))
            continue;
        const std::optional<MenstrualCycle> holder = cycleContaining(rebuilt, log.date());
        const std::optional<QString> linked = holder ? std::optional(holder->id()) : std::nullopt;
        if (log.cycleId() == linked) {
            current.append(log);
            continue;
        }
        const CycleDayLog relinked = log.copyWith(now, Clearable<QString>(linked));
        relinkedAt.insert(relinked.id(), changes.logs.size());
        changes.logs.append(relinked);
        current.append(relinked);
    }
    if (std::optional<CycleDayLog> mark = markedStartDay(userId, first, cycleId, current, now)) {
        const auto at = relinkedAt.constFind(mark->id());
        if (at != relinkedAt.cend())
            changes.logs[*at] = std::move(*mark);
        else
            changes.logs.append(std::move(*mark));
    }
    QCoro::Task<void> committed = commit(std::move(changes), backTo(before.cycles, before.dayLogs));
    co_await std::move(committed);
    co_return CycleMutationResult{std::move(before)};
}

QCoro::Task<CycleMutationResult> CycleLoggingService::saveDayTracking(QString userId, DateTime date,
                                                                      CycleDayInput input)
{
    validateUser(userId);
    const DateTime day = calendarDay(date);
    validateNotFuture(day);
    QCoro::Task<CycleUndoSnapshot> taken = snapshot(userId);
    CycleUndoSnapshot before = co_await std::move(taken);
    const DateTime now = _clock->now();

    const std::optional<CycleDayLog> existing = logOn(before.dayLogs, day);
    if (input.observations().hasAnyObservation()) {
        const std::optional<MenstrualCycle> holder = cycleContaining(before.cycles, day);
        const CycleDayLog log({.id = existing ? existing->id() : _uuids->generateSortable(),
                               .userId = userId,
                               .date = day,
                               .cycleId = holder ? std::optional(holder->id()) : std::nullopt,
                               .observations = input.observations(),
                               .createdAt = existing ? existing->createdAt() : now,
                               .updatedAt = now});
        QCoro::Task<void> saved = _repository->saveDayLog(log);
        co_await std::move(saved);
    } else if (existing) {
        QCoro::Task<void> deleted = _repository->deleteDayLog(existing->id());
        co_await std::move(deleted);
    }
    co_return CycleMutationResult{std::move(before)};
}

QCoro::Task<void> CycleLoggingService::undo(CycleUndoSnapshot snapshot)
{
    validateUser(snapshot.userId);
    QCoro::Task<QList<MenstrualCycle>> cyclesRead = _repository->getCycles(snapshot.userId);
    QList<MenstrualCycle> cycles = co_await std::move(cyclesRead);
    QCoro::Task<QList<CycleDayLog>> logsRead = _repository->getDayLogs(snapshot.userId);
    QList<CycleDayLog> logs = co_await std::move(logsRead);

    Changes changes;
    Changes back;
    differences(snapshot.cycles, cycles, changes.cycles, changes.removedCycles, back.cycles, back.removedCycles);
    differences(snapshot.dayLogs, logs, changes.logs, changes.removedLogs, back.logs, back.removedLogs);
    // Let go of the lists read, so the writes do not copy the kept ones.
    cycles = {};
    logs = {};
    QCoro::Task<void> committed =
        commit(std::move(changes), [back = std::move(back)](const Changes &) { return back; });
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
