#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class CycleRepository;
class UuidService;

// A logging rule the user broke, with its Persian message.
class CycleLoggingException : public std::exception {
public:
    explicit CycleLoggingException(QString message);
    const QString &message() const noexcept { return _message; }
    const char *what() const noexcept override;

private:
    QString _message;
    QByteArray _what;
};

// Every change of recorded periods and day logs. Each checks its input, works on one read of
// the user's cycles and day logs, keeps the cycles linked and hands back, for a one-step undo,
// the records it touched as they were. Only the records whose content changes are written.
class CycleLoggingService {
public:
    CycleLoggingService(std::shared_ptr<CycleRepository> repository, std::shared_ptr<UuidService> uuids,
                        std::shared_ptr<ClockService> clock);

    QCoro::Task<CycleMutationResult> startPeriod(QString userId, DateTime date, CycleBleedingContext context);
    QCoro::Task<CycleMutationResult> endPeriod(QString userId, DateTime date, CycleBleedingContext context);
    QCoro::Task<CycleMutationResult> savePastPeriod(QString userId, DateTime start, std::optional<DateTime> end);
    QCoro::Task<CycleMutationResult> updatePeriod(QString userId, QString cycleId, DateTime start,
                                                  std::optional<DateTime> end, PeriodEndStatus status);
    QCoro::Task<CycleMutationResult> saveDayTracking(QString userId, DateTime date, CycleDayInput input);
    // Back to the snapshot: the records the mutation added are deleted, the ones it changed
    // written back where they now differ.
    QCoro::Task<void> undo(CycleUndoSnapshot snapshot);

    // The latest-starting cycle that starts on or before the day and whose next start, if any,
    // lies after it.
    static std::optional<MenstrualCycle> cycleContaining(const QList<MenstrualCycle> &cycles, const DateTime &day);
    // The cycles by start, each linked to the next natural one; throws the overlap message.
    static QList<MenstrualCycle> rebuildLinks(const QList<MenstrualCycle> &cycles, const DateTime &now);
    // The log holds nothing but the mark a period start leaves.
    static bool isOnlyAutoStartBleeding(const CycleDayLog &log);

private:
    // The user's cycles and all of the user's day logs, as the repository shares them.
    struct Stored {
        QList<MenstrualCycle> cycles;
        QList<CycleDayLog> dayLogs;
    };
    QCoro::Task<Stored> read(QString userId);
    void validateNotFuture(const DateTime &day) const;
    // What one mutation writes: the records put and the ids removed, per box.
    struct Changes {
        QList<MenstrualCycle> cycles;
        QStringList removedCycles;
        QList<CycleDayLog> logs;
        QStringList removedLogs;
    };
    // The records `changes` touches as they are stored now: the undo of the change.
    QCoro::Task<CycleUndoSnapshot> undoOf(QString userId, const Changes &changes);
    // The writes that put the records of `undo` back.
    static Changes backOf(const CycleUndoSnapshot &undo);
    // Takes the undo of `changes`, then commits them.
    QCoro::Task<CycleMutationResult> apply(QString userId, Changes changes);
    // Writes the cycles in one store call, then the day logs in another. When either fails,
    // `undoing` is written to both boxes and the failure is rethrown, so the store holds the
    // old state or the new one.
    QCoro::Task<void> commit(Changes changes, Changes undoing);
    // The day's log carrying the start mark of `cycleId`; none when the log already does.
    std::optional<CycleDayLog> markedStartDay(const QString &userId, const DateTime &day, const QString &cycleId,
                                              const QList<CycleDayLog> &logs, const DateTime &now) const;

    std::shared_ptr<CycleRepository> _repository;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

class StartPeriod {
public:
    explicit StartPeriod(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<CycleMutationResult> call(QString userId, DateTime date, CycleBleedingContext context);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

class EndPeriod {
public:
    explicit EndPeriod(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<CycleMutationResult> call(QString userId, DateTime date, CycleBleedingContext context);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

class SavePastPeriod {
public:
    explicit SavePastPeriod(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<CycleMutationResult> call(QString userId, DateTime start, std::optional<DateTime> end);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

class UpdatePastPeriod {
public:
    explicit UpdatePastPeriod(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<CycleMutationResult> call(QString userId, QString cycleId, DateTime start, std::optional<DateTime> end,
                                          PeriodEndStatus status);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

class SaveCycleDayTracking {
public:
    explicit SaveCycleDayTracking(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<CycleMutationResult> call(QString userId, DateTime date, CycleDayInput input);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

class UndoCycleMutation {
public:
    explicit UndoCycleMutation(std::shared_ptr<CycleLoggingService> service) : _service(std::move(service)) {}
    QCoro::Task<void> call(CycleUndoSnapshot snapshot);

private:
    std::shared_ptr<CycleLoggingService> _service;
};

} // namespace vevuvi
