#pragma once

#include "features/auth/presentation/auth_event.h"
#include "features/auth/presentation/auth_state.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AuthStateHost;

enum class AuthStage { methods, phone, otp };

// "+98" and ten local digits from every form of a mobile number the sign-in state machine
// takes (normalizeIranianPhone); anything else unchanged.
QString loginCanonicalPhone(const QString &text);
// The ten local digits of a written number (after "+98", "0098" or "0"), as far as it has them.
QString loginLocalPhoneDigits(const QString &text);
// "+۹۸ ۹۱۲ ••• ••۸۹" in a left-to-right isolate; the text unchanged without ten local digits.
QString loginMaskedPhone(const QString &text);
// mm:ss of the seconds, clamped to 0 … 3599.
QString loginFormatCountdown(int seconds);

// The page's arrangement for the size it gets.
struct LoginLayout {
    bool compact = false;
    bool twoColumns = false;
    int headerMarkSize = 92;
    int headerGap = 42;
    int minContentHeight = 0;

    static LoginLayout forSize(QSize size);
};

struct LoginFeedback {
    QString text;
    bool isError = false;
};

// Everything the sign-in page draws for one state.
struct LoginView {
    AuthStage stage = AuthStage::methods;
    QString title;
    QString subtitle;
    QString brandLine;
    std::optional<LoginFeedback> feedback;
    bool busy = false;
    // Methods step.
    bool googleEnabled = false;
    bool googleInProgress = false;
    bool phoneMethodEnabled = false;
    // Phone step.
    bool phoneFieldEnabled = false;
    std::optional<QString> phoneError;
    bool requestEnabled = false;
    bool requestLoading = false;
    bool backToMethodsEnabled = false;
    // Code step.
    bool codeFieldEnabled = false;
    std::optional<QString> codeError;
    bool expired = false;
    QString expiryText;
    std::optional<QString> attemptsText;
    bool verifyEnabled = false;
    bool verifyLoading = false;
    bool resendEnabled = false;
    std::optional<QString> resendCountdown;
    bool editPhoneEnabled = false;
};

// The sign-in page without its widgets: the stage, the two texts it types into, what each
// state shows and which events the user's actions send.
class LoginPageModel {
public:
    enum class Focus { none, phone, code };

    explicit LoginPageModel(AuthStateHost *host);

    AuthStage stage() const noexcept { return _stage; }
    // The stage drawn: the code stage whenever a phone challenge is pending.
    AuthStage effectiveStage() const;
    LoginView view() const;

    const QString &phoneText() const noexcept { return _phone; }
    const QString &codeText() const noexcept { return _code; }

    // The texts changed by the model (a cleared code, a resumed number).
    void setOnTextsChanged(std::function<void()> callback) { _onTextsChanged = std::move(callback); }
    // Where the focus should go after this turn.
    void setOnFocusRequested(std::function<void(Focus)> callback) { _onFocus = std::move(callback); }

    // Called once the page is shown: a resumed challenge opens the code stage.
    void opened();
    // Every new state of the machine.
    void stateChanged();

    void openPhone();
    void backToMethods();
    void phoneEdited(const QString &text);
    void requestOtp();
    void codeEdited(const QString &text);
    void verifyOtp();
    void resendOtp();
    void editPhone();
    void submitGoogle();
    void submitGoogleIdToken(const QString &token);
    // Back pressed: true when the page may be closed.
    bool back();

private:
    const AuthState &state() const;
    bool submitting() const;
    void syncPendingOtp(const AuthState &state);
    void clearCode();
    void focus(Focus target);

    AuthStateHost *_host;
    AuthStage _stage = AuthStage::methods;
    QString _phone;
    QString _code;
    std::optional<QString> _lastSubmittedCode;
    std::shared_ptr<const OtpChallenge> _activeChallenge;
    // What the last state looked like, for telling changes apart.
    struct Seen {
        AuthStatus status = AuthStatus::initial;
        std::shared_ptr<const OtpChallenge> challenge;
        std::optional<QString> pendingPhone;
        std::optional<Failure> failure;
    };
    std::optional<Seen> _seen;
    std::function<void()> _onTextsChanged;
    std::function<void(Focus)> _onFocus;
};

} // namespace vevuvi
