#pragma once

#include "features/account/presentation/account_state.h"

#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// What the profile completion page shows for an account state.
struct ProfileCompletionView {
    enum class Body { progress, loadFailure, content };
    Body body = Body::progress;
    // Inputs and the button disabled, the header's ring turning.
    bool busy = false;
    // For the load failure view.
    QString failureMessage;
};

ProfileCompletionView profileCompletionView(const AccountState &state);

// Follows the account states of one completion page: the text for the feedback pill, and the
// hand-over to the application once the completed profile arrives (once per page).
class ProfileCompletionListener {
public:
    struct Reaction {
        // Replaces the message in the feedback pill.
        std::optional<QString> feedback;
        // Ask the application to read the session again (after the current frame).
        bool handOver = false;
    };

    Reaction onState(const AccountState &state);
    bool handedOver() const { return _handedOver; }

private:
    bool _seen = false;
    std::optional<Failure> _failure;
    std::optional<QString> _message;
    bool _profileCompleted = false;
    bool _handedOver = false;
};

} // namespace vevuvi
