/*
 * Shows the machine's messages as snack bars over the context widget. Each change of state is
 * checked by its feedback serial, and a message with an undo snapshot also gets an action that
 * sends the undo event back.
 */
#include "features/cycle_tracker/ui/cycle_message_presenter.h"

#include "core/design_system/feedback/app_feedback.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleMessagePresenter::undoLabel = u"برگردان"_s;

// Starts from the machine's present serial, so a message issued before this object existed is not
// shown at the next change.
CycleMessagePresenter::CycleMessagePresenter(std::shared_ptr<CycleTrackingMachine> machine, QWidget *context)
    : QObject(context),
      _machine(std::move(machine)),
      _context(context),
      _lastSerial(_machine ? _machine->state().feedbackSerial : 0)
{
    if (_machine)
        connect(_machine.get(), &StateMachineBase::changed, this, [this] { onState(); });
}

void CycleMessagePresenter::onState()
{
    const CycleTrackingState &state = _machine->state();
    if (state.feedbackSerial == _lastSerial)
        return;
    // Recorded before the message is checked, so a serial without text is used up too.
    _lastSerial = state.feedbackSerial;
    if (!state.message || state.message->trimmed().isEmpty() || !_context)
        return;
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(_context);
    // The newest message replaces the one on screen.
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = *state.message;
    request.duration = _overLogPage ? logPageDuration : shortDuration;
    request.messageNumber = quint64(state.feedbackSerial);
    if (state.undoSnapshot) {
        const std::weak_ptr<CycleTrackingMachine> weak = _machine;
        request.actionLabel = undoLabel;
        request.onAction = [weak] {
            if (const auto machine = weak.lock())
                sendToCycleMachine(machine, CycleTrackingUndoRequested{});
        };
    }
    messenger.showSnackBar(request);
}

} // namespace vevuvi
