/*
 * Runs quick add for water as one coroutine: ask for an amount, send it to the water machine, wait
 * for the machine's answer, then offer an undo. The shell widget can vanish during either wait, so
 * it is held by a QPointer and checked again after each one. The machine reports only through
 * state changes, which WaterOutcomeWait turns into a single awaitable outcome.
 */
#include "features/water/ui/water_quick_add.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "core/shared/shared_future.h"
#include "core/shared/timer_source.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/water/ui/water_amount_presenter.h"

#include <QPointer>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Compared for equality with the message in the machine's state, so it must match that text
// character for character or the undo message does not show.
const QString waterSavedMessage = u"آب ثبت شد."_s;

// Waits for the water machine's answer to an add: the first later state that failed, or that
// is ready with another undoable entry than before. Armed before the add, so an answer given
// at once is seen; ends with none after the limit or when `guard` goes.
class WaterOutcomeWait {
public:
    // `bloc` is kept as a raw pointer inside the connection, so the caller must keep the machine
    // alive for as long as this object exists.
    WaterOutcomeWait(WaterBlocPort *bloc, std::optional<QString> noted, QObject *guard, TimerSource *timers,
                     Duration limit)
    {
        SharedFuture<std::optional<WaterMachineState>> outcome = _outcome;
        _changed = QObject::connect(bloc, &StateMachineBase::changed, guard, [outcome, bloc, noted]() mutable {
            const WaterMachineState &state = bloc->state();
            // A ready state alone is not an answer. If the noted id was "a", a reload that is
            // ready with "a" is passed over, while ready with "b" completes the wait.
            if (state.status == WaterStatus::failure
                || (state.status == WaterStatus::ready && state.undoableWaterEntryId != noted))
                outcome.complete(state);
        });
        // The state connection above ends together with the guard, so this one is needed to
        // release a coroutine that is still waiting.
        _destroyed =
            QObject::connect(guard, &QObject::destroyed, [outcome]() mutable { outcome.complete(std::nullopt); });
        // Without a timer source there is no limit: the wait then ends only by a matching state or
        // the guard's end.
        if (timers)
            _deadline = timers->startOneShot(limit, [outcome]() mutable { outcome.complete(std::nullopt); });
    }
    ~WaterOutcomeWait()
    {
        QObject::disconnect(_changed);
        QObject::disconnect(_destroyed);
    }
    WaterOutcomeWait(const WaterOutcomeWait &) = delete;
    WaterOutcomeWait &operator=(const WaterOutcomeWait &) = delete;

    const SharedFuture<std::optional<WaterMachineState>> &outcome() const noexcept { return _outcome; }

private:
    SharedFuture<std::optional<WaterMachineState>> _outcome;
    QMetaObject::Connection _changed;
    QMetaObject::Connection _destroyed;
    std::unique_ptr<Timer> _deadline;
};

} // namespace

QCoro::Task<void> quickAddWater(QuickAddContext context)
{
    const QPointer<QWidget> shell = context.shell;
    std::shared_ptr<WaterAmountPresenter> presenter =
        context.container && context.container->isRegistered<WaterAmountPresenter>()
            ? context.container->get<WaterAmountPresenter>()
            : makePlaceholderWaterAmountPresenter();
    const std::shared_ptr<PageScope> scope = context.page.scope;
    const std::shared_ptr<TimerSource> timers = context.timers;
    if (!shell)
        co_return;

    QCoro::Task<std::optional<double>> asked = presenter->show(shell);
    const std::optional<double> amount = co_await asked;
    if (!amount || !shell)
        co_return;
    const std::shared_ptr<WaterBlocPort> bloc = scope ? scope->get<WaterBlocPort>() : nullptr;
    if (!bloc || bloc->isClosed())
        co_return;

    // Declared after `bloc`, so it is destroyed first and its raw pointer stays valid. The
    // undoable id must be read before the add, or the new entry could not be told from the old
    // one.
    const WaterOutcomeWait wait(bloc.get(), bloc->state().undoableWaterEntryId, shell, timers.get(),
                                waterQuickAddWaitLimit);
    bloc->add(WaterIntakeAdded{*amount, std::nullopt, HealthRecordSource::manual});
    const SharedFuture<std::optional<WaterMachineState>> outcome = wait.outcome();
    const std::optional<WaterMachineState> state = co_await outcome;
    if (!state || !shell)
        co_return;
    // The outcome may be a failure, or a ready state whose undoable id changed for another reason;
    // the message singles out a saved add.
    if (state->status != WaterStatus::ready || state->message != waterSavedMessage)
        co_return;

    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(shell);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = waterMillilitres(*amount) + u" اضافه شد."_s;
    request.duration = waterQuickAddMessageDuration;
    request.actionLabel = u"بازگردانی"_s;
    // Held weakly, so a message still on screen does not keep the machine alive. An undo tapped
    // after the machine is gone or closed does nothing.
    const std::weak_ptr<WaterBlocPort> undoTarget = bloc;
    request.onAction = [undoTarget] {
        if (const std::shared_ptr<WaterBlocPort> target = undoTarget.lock(); target && !target->isClosed())
            target->add(WaterIntakeUndoRequested{});
    };
    messenger.showSnackBar(request);
}

} // namespace vevuvi
