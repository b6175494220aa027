/*
 * Builds changed copies of the avatar state and supplies a shared idle one; a change reads the
 * current state, applies a patch and returns a new value, leaving the original untouched.
 */
#include "features/account/presentation/account_avatar_state.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString toString(AccountAvatarStatus status)
{
    return u"AccountAvatarStatus."_s + enumName(status);
}

AccountAvatarState AccountAvatarState::copyWith(AccountAvatarStatus nextStatus,
                                                const AccountAvatarStatePatch &patch) const
{
    // Starts from a full copy, so the account id and whatever the patch omits carry over. An empty
    // optional in the patch means "keep", which is why emptying a field needs its own flag.
    AccountAvatarState next = *this;
    next.status = nextStatus;
    if (patch.accountAvatarPresent)
        next.accountAvatarPresent = *patch.accountAvatarPresent;
    if (patch.clearImageBytes)
        next.imageBytes.reset();
    else if (patch.imageBytes)
        next.imageBytes = patch.imageBytes;
    if (patch.clearPendingCandidate)
        next.pendingCandidate.reset();
    else if (patch.pendingCandidate)
        next.pendingCandidate = patch.pendingCandidate;
    if (patch.uploadProgress)
        next.uploadProgress = *patch.uploadProgress;
    if (patch.clearFailure)
        next.failure.reset();
    else if (patch.failure)
        next.failure = patch.failure;
    if (patch.clearMessage)
        next.message.reset();
    else if (patch.message)
        next.message = patch.message;
    if (patch.accountRefreshRevision)
        next.accountRefreshRevision = *patch.accountRefreshRevision;
    return next;
}

const AccountAvatarState &AccountAvatarState::idleState()
{
    // Built on the first call and never destroyed before program exit, so callers may hold the
    // reference.
    static const AccountAvatarState idle;
    return idle;
}

} // namespace vevuvi
