#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/focus_timer/presentation/bloc/focus_event.h"
#include "features/focus_timer/presentation/bloc/focus_state.h"

#include <memory>

namespace vevuvi {

class ClockService;
class CompleteFocusSession;
class EndFocusSession;
class FocusNotificationCoordinator;
class FocusRepository;
class GetFocusStatistics;
class PauseFocusSession;
class ResumeFocusSession;
class StartFocusSession;
class Timer;
class TimerSource;
class WindowLifecycle;

// Drives every focus screen. It never counts time itself: each tick recomputes the phase from
// the stored session at the clock's time and stores a phase change once the phase has run out,
// so time passes while the window is hidden or the program closed and is caught up on return.
// A one-second ticker runs while a session is active and the window is in the foreground.
// Events are handled one at a time; a tick that would wait behind another event is dropped.
class FocusBloc final : public Bloc<FocusState, FocusEvent> {
    Q_OBJECT

public:
    using Event = FocusEvent;

    struct Dependencies {
        std::shared_ptr<StartFocusSession> start;
        std::shared_ptr<PauseFocusSession> pause;
        std::shared_ptr<ResumeFocusSession> resume;
        std::shared_ptr<CompleteFocusSession> complete;
        std::shared_ptr<EndFocusSession> end;
        std::shared_ptr<GetFocusStatistics> statistics;
        std::shared_ptr<FocusRepository> repository;
        std::shared_ptr<FocusNotificationCoordinator> notification;
        std::shared_ptr<TimerSource> timers;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<WindowLifecycle> lifecycle;
    };

    explicit FocusBloc(Dependencies dependencies);
    ~FocusBloc() override;

    // Whether the one-second ticker runs.
    bool isTicking() const;

protected:
    QCoro::Task<> onEvent(FocusEvent event) override;
    // Stops the ticker and removes the notification.
    void onClose() override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(FocusState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    QCoro::Task<> onStarted();
    QCoro::Task<> onStartRequested(FocusSessionStartRequested request);
    QCoro::Task<> startFromPending(PendingFocusStart pending);
    QCoro::Task<> onConflictResolved(FocusConflictResolution resolution);
    QCoro::Task<> onPause();
    QCoro::Task<> onResume();
    QCoro::Task<> onSkip();
    QCoro::Task<> onTick();
    QCoro::Task<> finish(std::optional<FocusSessionStatus> status, QString message);
    QCoro::Task<> refreshAfterFinish(QString message);
    void onLifecycle(AppLifecycleState state);

    // Advances every phase that has run out at now, each next one starting where the last ran
    // out; at most 256 steps.
    QCoro::Task<FocusSession> normalize(FocusSession session);
    // Credits the phase and stores the next one (or the completion after the last break).
    QCoro::Task<FocusSession> advance(FocusSession session, bool startNow);
    QCoro::Task<void> syncNotification(std::optional<FocusSession> session);
    std::optional<FocusSession> sessionForChange() const;
    // The state with the session as active and its timer value.
    FocusState withSession(FocusState next, const FocusSession &session) const;

    void startTicker();
    void stopTicker();

    Dependencies _d;
    std::unique_ptr<Timer> _ticker;
    Subscription _lifecycleSubscription;
    bool _finishing = false;
    bool _pausingOrResuming = false;
};

} // namespace vevuvi
