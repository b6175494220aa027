/*
 * Replaces the sign-in state machine for model and widget tests: a test writes the state, the code
 * under test reads it through state(), and the events it sends are kept in a list for the test to
 * inspect. Nothing here reacts to an event, so a test that expects a follow-up state must set it
 * itself. The free functions build challenges and a pending-code state from fixed sample values.
 */
#pragma once

#include "features/auth/ui/auth_state_host.h"

#include <QList>

#include <memory>

namespace vevuvi::testing {

// A state machine stand-in: states are set by the test, events are recorded.
class FakeAuthStateHost final : public AuthStateHost {
public:
    const AuthState &state() const override { return current; }
    void add(AuthEvent event) override { events.append(std::move(event)); }
    // The new state is stored before the signal goes out, so a slot that calls state() already
    // sees it. Assigning current directly notifies nobody.
    void emitState(AuthState next)
    {
        current = std::move(next);
        Q_EMIT changed();
    }
    template <typename E>
    QList<E> eventsOf() const
    {
        QList<E> out;
        for (const AuthEvent &event : events) {
            if (const E *e = std::get_if<E>(&event))
                out.append(*e);
        }
        return out;
    }

    AuthState current;
    QList<AuthEvent> events;
};

inline std::shared_ptr<const OtpChallenge> phoneChallenge(const QString &id, qint64 expiresIn = 120)
{
    auto challenge = std::make_shared<OtpChallenge>();
    challenge->challengeId = id;
    challenge->expiresIn = expiresIn;
    challenge->resendAfter = 60;
    return challenge;
}

// Returned through the base type; the shared pointer still destroys the full derived object.
inline std::shared_ptr<const OtpChallenge> emailChallenge(const QString &id, const QString &email,
                                                          qint64 expiresIn = 599,
                                                          std::optional<QString> displayName = std::nullopt)
{
    auto challenge = std::make_shared<PendingEmailVerification>();
    challenge->challengeId = id;
    challenge->expiresIn = expiresIn;
    challenge->resendAfter = 60;
    challenge->email = email;
    challenge->displayName = std::move(displayName);
    return challenge;
}

// A pending phone code as the state machine holds it after a request.
inline AuthState otpState(std::shared_ptr<const OtpChallenge> challenge, int expiresIn = 75, int resendIn = 30)
{
    AuthState s;
    s.status = AuthStatus::phoneOtpRequired;
    s.pendingChallenge = std::move(challenge);
    s.pendingPhone = QStringLiteral("+989123456789");
    // Set apart from the challenge's own times: by default the state shows 75 and 30 seconds while
    // phoneChallenge() carries 120 and 60.
    s.phoneOtpExpiresInSeconds = expiresIn;
    s.phoneOtpResendInSeconds = resendIn;
    s.phoneOtpAttemptsRemaining = 5;
    return s;
}

} // namespace vevuvi::testing
