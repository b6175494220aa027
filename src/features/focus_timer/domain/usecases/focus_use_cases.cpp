/*
 * Implements the steps that start, pause, resume and end a focus session. Each change reads the
 * stored session afresh, checks its status, builds a copy with the revision raised by one and
 * waits for the repository to save it. A request that is already fulfilled returns the stored
 * session without a save, so a repeated press adds neither a revision nor a pause. These are
 * coroutines, so their exceptions reach the caller when the task is awaited.
 */
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Text of nothing but white space counts as absent, so the stored source fields are either missing
// or hold visible text.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The intervals with an open last one closed at `now`, and their total at `now`.
std::pair<QList<FocusPauseInterval>, Duration> closedPauses(const FocusSession &session, const DateTime &now)
{
    QList<FocusPauseInterval> intervals = session.pauseIntervals;
    // Only the last interval is looked at, which relies on earlier ones being closed. With a pause
    // from 10:00 to 10:05 and an open one since 10:20, a call at 10:23 closes the second and
    // returns a total of 8 minutes.
    if (!intervals.isEmpty() && !intervals.last().endedAt)
        intervals.last() = intervals.last().close(now);
    Duration total = Duration::zero();
    for (const FocusPauseInterval &interval : intervals)
        total += interval.durationAt(now);
    return {intervals, total};
}

} // namespace

FocusUseCase::FocusUseCase(std::shared_ptr<FocusRepository> repository, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
}

FocusSession FocusUseCase::require(const QString &id) const
{
    // A CacheException from the read passes through; only a missing session becomes a
    // NotFoundException.
    std::optional<FocusSession> session = _repository->getSession(id);
    if (!session)
        throw NotFoundException(u"جلسه پیدا نشد."_s);
    return *std::move(session);
}

QCoro::Task<FocusSession> StartFocusSession::call(FocusStartRequest request)
{
    // The bounds themselves are allowed: exactly 1 minute and exactly 16 hours pass. Breaks have a
    // lower bound only. The request is checked in full before the repository is asked for an
    // unfinished session.
    if (request.focusDuration < 1min || request.focusDuration > 16h)
        throw ValidationException(u"مدت هر راند باید بین یک دقیقه و ۱۶ ساعت باشد."_s);
    if (request.shortBreakDuration <= Duration::zero() || request.longBreakDuration <= Duration::zero())
        throw ValidationException(u"مدت استراحت باید بیشتر از صفر باشد."_s);
    if (request.totalRounds < 1 || request.totalRounds > 100)
        throw ValidationException(u"تعداد راند باید بین ۱ تا ۱۰۰ باشد."_s);
    if (_repository->getActiveSession())
        throw ConflictException(u"یک جلسهٔ تمرکز ناتمام وجود دارد."_s);

    // Read once, so that the session and its first phase start at the same instant.
    const DateTime now = _clock->utcNow();
    FocusSession session;
    session.id = uuidV7();
    // Taken over as given, unlike the three source fields, which are trimmed.
    session.taskId = request.taskId;
    session.sourceType = trimmedOrNone(request.sourceType);
    session.sourceId = trimmedOrNone(request.sourceId);
    session.sourceLabel = trimmedOrNone(request.sourceLabel);
    session.startedAt = now;
    session.phaseStartedAt = now;
    session.plannedDuration = request.focusDuration;
    session.shortBreakDuration = request.shortBreakDuration;
    session.longBreakDuration = request.longBreakDuration;
    session.totalRounds = request.totalRounds;
    session.status = FocusSessionStatus::active;
    session.currentPhase = FocusTimerPhase::focus;
    session.currentRound = 1;
    session.revision = 1;
    QCoro::Task<FocusSession> save = _repository->saveSession(session);
    co_return co_await std::move(save);
}

QCoro::Task<FocusSession> PauseFocusSession::call(QString sessionId)
{
    const FocusSession session = require(sessionId);
    // Returning here also keeps a second open interval from being appended; closedPauses would
    // close only the later of the two.
    if (session.status == FocusSessionStatus::paused)
        co_return session;
    if (session.status != FocusSessionStatus::active)
        throw ConflictException(u"جلسه در حال اجرا نیست."_s);
    const DateTime now = _clock->utcNow();
    QList<FocusPauseInterval> intervals = session.pauseIntervals;
    // The open interval and pausedAt share one instant, and the interval stays without an end
    // until a resume, an ending or a skipped phase closes it.
    intervals.append({now, std::nullopt, FocusPauseReason::manual});
    QCoro::Task<FocusSession> save = _repository->saveSession(
        session.copyWith(session.revision + 1, {.status = FocusSessionStatus::paused,
                                                .interruptionCount = session.interruptionCount + 1,
                                                .pauseIntervals = std::move(intervals),
                                                .pausedAt = now}));
    co_return co_await std::move(save);
}

QCoro::Task<FocusSession> ResumeFocusSession::call(QString sessionId)
{
    const FocusSession session = require(sessionId);
    if (session.status == FocusSessionStatus::active)
        co_return session;
    if (session.status != FocusSessionStatus::paused)
        throw ConflictException(u"جلسه در وضعیت مکث نیست."_s);
    // The total is counted anew from the whole list and replaces accumulatedPause rather than
    // being added to it, so earlier pauses are not counted twice.
    auto [intervals, paused] = closedPauses(session, _clock->utcNow());
    QCoro::Task<FocusSession> save =
        _repository->saveSession(session.copyWith(session.revision + 1, {.status = FocusSessionStatus::active,
                                                                         .accumulatedPause = paused,
                                                                         .pauseIntervals = std::move(intervals),
                                                                         .pausedAt = std::nullopt}));
    co_return co_await std::move(save);
}

QCoro::Task<FocusSession> CompleteFocusSession::call(QString sessionId, std::optional<Duration> actualDuration)
{
    const FocusSession session = require(sessionId);
    // Any finished session comes back unchanged, so a stopped one is not turned into a completed
    // one.
    if (session.isFinished())
        co_return session;
    const DateTime now = _clock->utcNow();
    auto [intervals, paused] = closedPauses(session, now);
    // A given duration takes precedence, and a negative one becomes zero. FocusBloc::advance
    // passes the focus time it has credited phase by phase; a completion by the user passes none
    // and takes the session's own count at this moment.
    const Duration actual = std::max(Duration::zero(), actualDuration.value_or(session.focusedDurationAt(now)));
    QCoro::Task<FocusSession> save =
        _repository->saveSession(session.copyWith(session.revision + 1, {.status = FocusSessionStatus::completed,
                                                                         .actualDuration = actual,
                                                                         .accumulatedPause = paused,
                                                                         .pauseIntervals = std::move(intervals),
                                                                         .endedAt = now,
                                                                         .pausedAt = std::nullopt}));
    co_return co_await std::move(save);
}

QCoro::Task<FocusSession> EndFocusSession::call(QString sessionId, FocusSessionStatus status)
{
    // Only an ending may be stored here. An active or paused status would write an end time into a
    // session that still counts as unfinished.
    if (status == FocusSessionStatus::active || status == FocusSessionStatus::paused)
        throw ValidationException(u"وضعیت پایان معتبر نیست."_s);
    const FocusSession session = require(sessionId);
    if (session.isFinished())
        co_return session;
    const DateTime now = _clock->utcNow();
    // A session can be ended while paused; its open interval is then closed at the same instant
    // that becomes endedAt.
    auto [intervals, paused] = closedPauses(session, now);
    QCoro::Task<FocusSession> save = _repository->saveSession(
        session.copyWith(session.revision + 1, {.status = status,
                                                .actualDuration = session.focusedDurationAt(now),
                                                .accumulatedPause = paused,
                                                .pauseIntervals = std::move(intervals),
                                                .endedAt = now,
                                                .pausedAt = std::nullopt}));
    co_return co_await std::move(save);
}

GetFocusStatistics::GetFocusStatistics(std::shared_ptr<FocusRepository> repository) : _repository(std::move(repository))
{
}

FocusStatistics GetFocusStatistics::call() const
{
    // No bounds are passed, so the totals run over the whole history, the same range that
    // sessions() lists.
    return _repository->getStatistics();
}

QList<FocusSession> GetFocusStatistics::sessions() const
{
    return _repository->getSessions();
}

} // namespace vevuvi
