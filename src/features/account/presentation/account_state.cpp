/*
 * Builds the next account state from the current one and a patch, and writes a state out for logs.
 * copyWith() changes only its copy. For each field that can be cleared, the clearing comes after
 * the setting, which is what makes a clear flag win.
 */
#include "features/account/presentation/account_state.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

AccountState AccountState::copyWith(const AccountStatePatch &patch) const
{
    AccountState next = *this;
    if (patch.status)
        next.status = *patch.status;
    if (patch.user)
        next.user = patch.user;
    if (patch.authMethods)
        next.authMethods = patch.authMethods;
    // An empty list is a value too and replaces the sessions.
    if (patch.sessions)
        next.sessions = *patch.sessions;
    // The kind is taken along with the challenge, even when unset, so an earlier kind cannot stay
    // beside a new challenge. A kind given alone changes nothing.
    if (patch.pendingChallenge) {
        next.pendingChallenge = patch.pendingChallenge;
        next.verificationKind = patch.verificationKind;
    }
    if (patch.clearPendingVerification) {
        next.pendingChallenge.reset();
        next.verificationKind.reset();
    }
    if (patch.failure)
        next.failure = patch.failure;
    if (patch.clearFailure)
        next.failure.reset();
    if (patch.message)
        next.message = patch.message;
    if (patch.clearMessage)
        next.message.reset();
    // A message or failure given anew is a new one, also with the same text.
    if ((patch.message && !patch.clearMessage) || (patch.failure && !patch.clearFailure))
        ++next.messageNumber;
    return next;
}

QString AccountState::toString() const
{
    return u"AccountState(status: %1, user: %2, sessions: %3, pending: %4, failure: %5, message: %6)"_s.arg(
        enumName(status), user ? user->id : u"none"_s, QString::number(sessions.size()),
        verificationKind ? enumName(*verificationKind) : u"none"_s, failure ? failure->code() : u"none"_s,
        message.value_or(u"none"_s));
}

} // namespace vevuvi
