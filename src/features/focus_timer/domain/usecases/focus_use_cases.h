#pragma once

#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_statistics.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class FocusRepository;

// The changes of a focus session; each saves through the repository (which announces them) and
// returns the saved session. "Now" is the clock's UTC time.
class FocusUseCase {
public:
    FocusUseCase(std::shared_ptr<FocusRepository> repository, std::shared_ptr<ClockService> clock);
    virtual ~FocusUseCase() = default;

protected:
    // NotFoundException "جلسه پیدا نشد." when there is none.
    FocusSession require(const QString &id) const;

    std::shared_ptr<FocusRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

struct FocusStartRequest {
    Duration focusDuration{};
    Duration shortBreakDuration{};
    Duration longBreakDuration{};
    int totalRounds = 1;
    std::optional<QString> taskId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
};

class StartFocusSession final : public FocusUseCase {
public:
    using FocusUseCase::FocusUseCase;
    // ValidationException for a round outside 1 min … 16 h, a break of zero or rounds outside
    // 1 … 100; ConflictException while another session is unfinished.
    QCoro::Task<FocusSession> call(FocusStartRequest request);
};

class PauseFocusSession final : public FocusUseCase {
public:
    using FocusUseCase::FocusUseCase;
    // A paused session as it is; ConflictException unless active.
    QCoro::Task<FocusSession> call(QString sessionId);
};

class ResumeFocusSession final : public FocusUseCase {
public:
    using FocusUseCase::FocusUseCase;
    // An active session as it is; ConflictException unless paused.
    QCoro::Task<FocusSession> call(QString sessionId);
};

class CompleteFocusSession final : public FocusUseCase {
public:
    using FocusUseCase::FocusUseCase;
    // A finished session as it is. Without `actualDuration` the focus time up to now counts.
    QCoro::Task<FocusSession> call(QString sessionId, std::optional<Duration> actualDuration = std::nullopt);
};

class EndFocusSession final : public FocusUseCase {
public:
    using FocusUseCase::FocusUseCase;
    // ValidationException for an unfinished status, before anything is read; a finished
    // session as it is.
    QCoro::Task<FocusSession> call(QString sessionId, FocusSessionStatus status);
};

class GetFocusStatistics {
public:
    explicit GetFocusStatistics(std::shared_ptr<FocusRepository> repository);

    FocusStatistics call() const;
    // Every session, newest start first.
    QList<FocusSession> sessions() const;

private:
    std::shared_ptr<FocusRepository> _repository;
};

// Holds an ending; nothing calls it.
class CancelFocusSession {
public:
    explicit CancelFocusSession(std::shared_ptr<EndFocusSession> end) : _end(std::move(end)) {}

private:
    std::shared_ptr<EndFocusSession> _end;
};

} // namespace vevuvi
