/*
 * Turns the machine's state and the typed texts into what the sign-up page shows, and user actions
 * into events for the host. Nothing is sent anywhere else: results come back as a new state, which
 * view() reads afresh. A pending e-mail challenge in that state is what selects the code form.
 */
#include "features/auth/ui/signup_page_model.h"

#include "core/extensions/string_x.h"
#include "features/auth/ui/auth_state_host.h"

namespace vevuvi {

namespace {

// Gives null both when nothing is pending and when the pending challenge is of another kind, such
// as one for a phone. The pointer is borrowed from the state's challenge, so it is used at once
// and not stored.
const PendingEmailVerification *emailChallengeOf(const AuthState &s)
{
    return dynamic_cast<const PendingEmailVerification *>(s.pendingChallenge.get());
}

} // namespace

// Takes the current failure and message as already seen, so one left over from an earlier page is
// not announced here.
SignupPageModel::SignupPageModel(AuthStateHost *host) : _host(host)
{
    const AuthState &s = state();
    _seenFailure = s.failure;
    _seenMessage = s.message;
}

const AuthState &SignupPageModel::state() const
{
    return _host->state();
}

SignupView SignupPageModel::view() const
{
    const AuthState &s = state();
    SignupView v;
    v.submitting = s.status == AuthStatus::submitting;
    v.method = _method;
    v.methodEnabled = !v.submitting;
    const bool byEmail = _method == SignupMethod::email;
    v.identifierLabel = byEmail ? QStringLiteral("ایمیل") : QStringLiteral("نام کاربری");
    v.identifierIcon = byEmail ? QStringLiteral("mail_outlined") : QStringLiteral("alternate_email_outlined");
    v.displayNameError = s.fieldErrors.value(QStringLiteral("displayName"));
    v.identifierError = s.fieldErrors.value(byEmail ? QStringLiteral("email") : QStringLiteral("username"));
    v.passwordError = s.fieldErrors.value(QStringLiteral("password"));
    v.submitLabel = byEmail ? QStringLiteral("ارسال کد تأیید ایمیل") : QStringLiteral("ساخت حساب");
    if (const PendingEmailVerification *challenge = emailChallengeOf(s)) {
        v.codeForm = true;
        // The isolate characters U+2066 and U+2069 keep the address left to right inside the
        // right-to-left sentence.
        v.codeIntro = QStringLiteral("کد ۶ رقمی ارسال‌شده به ") + QChar(0x2066) + challenge->email
                      + QChar(0x2069) + QStringLiteral(" را وارد کنید.");
        // Seconds shown as minutes in Persian digits: 600 gives 10.
        v.lifetimeText = QStringLiteral("اعتبار کد: ") + QChar(0x2066)
                         + StringX::toPersianDigits(QString::number(challenge->expiresIn / 60)) + QChar(0x2069)
                         + QStringLiteral(" دقیقه");
    }
    v.codeEnabled = !v.submitting;
    v.codeError = s.fieldErrors.value(QStringLiteral("code"));
    v.secondaryActionsEnabled = !v.submitting;
    return v;
}

// The name stored with the challenge wins over the typed one, which may be empty or changed by
// now.
QString SignupPageModel::challengeDisplayName() const
{
    const PendingEmailVerification *challenge = emailChallengeOf(state());
    if (challenge && challenge->displayName)
        return *challenge->displayName;
    return displayName;
}

// Texts go out as typed; errors return through the state's fieldErrors.
void SignupPageModel::submit()
{
    if (_method == SignupMethod::email)
        _host->add(AuthSignUpRequested{identifier, password, displayName});
    else
        _host->add(AuthUsernameSignUpRequested{identifier, password, displayName});
}

void SignupPageModel::verify()
{
    const PendingEmailVerification *challenge = emailChallengeOf(state());
    if (!challenge)
        return;
    _host->add(AuthEmailVerificationRequested{challenge->challengeId, code, challengeDisplayName()});
}

void SignupPageModel::resend()
{
    const PendingEmailVerification *challenge = emailChallengeOf(state());
    // The new code goes to the challenge's address, not to whatever the identifier field holds.
    if (!challenge || state().status == AuthStatus::submitting)
        return;
    _host->add(AuthEmailVerificationResendRequested{challenge->email, password, challengeDisplayName()});
}

void SignupPageModel::editEmail()
{
    if (state().status == AuthStatus::submitting)
        return;
    // Dropping the challenge leads view() back to the registration form; the other typed texts are
    // kept for correction.
    _host->add(AuthPendingChallengeCleared{});
    code.clear();
    if (_onCodeCleared)
        _onCodeCleared();
}

std::optional<QString> SignupPageModel::stateChanged()
{
    const AuthState &s = state();
    if (s.failure == _seenFailure && s.message == _seenMessage)
        return std::nullopt;
    // Recorded before the blank check, so a cleared failure counts as seen and the same failure is
    // announced again if it returns.
    _seenFailure = s.failure;
    _seenMessage = s.message;
    // A failure takes precedence over a message when the state carries both.
    const QString text = s.failure ? s.failure->message() : s.message.value_or(QString());
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace vevuvi
