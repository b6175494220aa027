/*
 * Derives what the completion page shows from an account state, and which one-time reactions that
 * state calls for. The view function keeps nothing between calls, while the listener remembers the
 * previous state's values to tell news from repeats.
 */
#include "features/account/presentation/profile_completion_view_model.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

ProfileCompletionView profileCompletionView(const AccountState &state)
{
    ProfileCompletionView view;
    view.busy = state.isBusy();
    // Tested first, so a completed profile shows the ring whatever the status.
    if (state.user && state.user->profileCompleted) {
        view.body = ProfileCompletionView::Body::progress;
    } else if ((state.status == AccountStatusView::loading || state.status == AccountStatusView::initial)
               && !state.user) {
        // Before the first load has answered.
        view.body = ProfileCompletionView::Body::progress;
    } else if (state.status == AccountStatusView::failure && !state.user) {
        view.body = ProfileCompletionView::Body::loadFailure;
        const QString message = state.failure ? state.failure->message() : QString();
        view.failureMessage = message.isEmpty() ? u"دریافت اطلاعات حساب ناموفق بود."_s : message;
    } else {
        // Also reached when loading or failing with a user present, so the form stays in place.
        view.body = ProfileCompletionView::Body::content;
    }
    return view;
}

ProfileCompletionListener::Reaction ProfileCompletionListener::onState(const AccountState &state)
{
    const bool completed = state.user && state.user->profileCompleted;
    // Status is not compared, so a state that differs only in status does not repeat its message.
    const bool changed =
        !_seen || state.failure != _failure || state.message != _message || completed != _profileCompleted;
    _seen = true;
    _failure = state.failure;
    _message = state.message;
    _profileCompleted = completed;
    Reaction reaction;
    if (!changed)
        return reaction;
    const QString text = state.failure ? state.failure->message() : state.message.value_or(QString());
    // The load failure page already shows this message itself.
    const bool failureView = state.status == AccountStatusView::failure && !state.user;
    if (!failureView && !text.isEmpty())
        reaction.feedback = text;
    if (!_handedOver && state.status == AccountStatusView::ready && completed) {
        _handedOver = true;
        reaction.handOver = true;
    }
    return reaction;
}

} // namespace vevuvi
