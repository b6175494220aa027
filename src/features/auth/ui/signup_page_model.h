#pragma once

#include "features/auth/presentation/auth_event.h"
#include "features/auth/presentation/auth_state.h"

#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

class AuthStateHost;

enum class SignupMethod { email, username };

// What the sign-up page draws for one state.
struct SignupView {
    bool codeForm = false;
    bool submitting = false;
    SignupMethod method = SignupMethod::email;
    bool methodEnabled = true;
    QString identifierLabel;
    QString identifierIcon;
    std::optional<QString> displayNameError;
    std::optional<QString> identifierError;
    std::optional<QString> passwordError;
    QString submitLabel;
    // Code form.
    QString codeIntro;
    QString lifetimeText;
    bool codeEnabled = true;
    std::optional<QString> codeError;
    bool secondaryActionsEnabled = true;
};

// The sign-up page without its widgets: the method, the four texts, the events its buttons
// send and the messages it shows once.
class SignupPageModel {
public:
    explicit SignupPageModel(AuthStateHost *host);

    SignupMethod method() const noexcept { return _method; }
    void setMethod(SignupMethod method) { _method = method; }
    SignupView view() const;

    QString displayName;
    QString identifier;
    QString password;
    QString code;

    // Runs when the model clears the code text.
    void setOnCodeCleared(std::function<void()> callback) { _onCodeCleared = std::move(callback); }

    void submit();
    void verify();
    void resend();
    void editEmail();
    // The text to show as a message for the new state: a changed failure or message only.
    std::optional<QString> stateChanged();

private:
    const AuthState &state() const;
    QString challengeDisplayName() const;

    AuthStateHost *_host;
    SignupMethod _method = SignupMethod::email;
    std::optional<Failure> _seenFailure;
    std::optional<QString> _seenMessage;
    std::function<void()> _onCodeCleared;
};

} // namespace vevuvi
