/*
 * Drives sign-in, sign-up, sign-out and the phone code flow. onEvent starts handle, which picks
 * the handler; handlers await the repository or a use case and emit changed copies of the current
 * state. They can overlap at their awaits, so flags keep conflicting requests out and
 * _phoneOtpGeneration marks the result of an abandoned code request as stale. The phone countdown
 * rests on two absolute deadlines, and a one-second timer sends ticks back as events that
 * recompute the seconds left. A stored pending code lets the flow resume after a restart.
 */
#include "features/auth/presentation/auth_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/auth_use_cases.h"
#include "features/auth/domain/json_text.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

const QString kValidationMessage = u"اطلاعات واردشده معتبر نیست."_s;

// The pattern takes the digits 0 to 9 alone, so callers first convert other digit forms to ASCII
// and strip surrounding whitespace.
bool isSixAsciiDigits(const QString &text)
{
    static const QRegularExpression six(u"^[0-9]{6}$"_s);
    return six.match(text).hasMatch();
}

// Keeps a count from outside within 0 to maxAttempts: 9 becomes 5 and -2 becomes 0. Clamping
// before the cast also keeps a large 64-bit value from being cut down to a wrong int.
int clampAttempts(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, PendingPhoneOtp::maxAttempts));
}

// Matches parts of the lower-cased code, so a longer code such as "phone_otp_expired" counts too.
// Used-up and unknown challenges are treated like expired ones, because in each case a new code is
// needed. The Persian message is the fallback when the code says nothing.
bool isExpiredOtpFailure(const Failure &failure)
{
    const QString code = failure.code().toLower();
    const QString message = failure.message().toLower();
    for (const char16_t *part :
         {u"expired", u"challenge_not_found", u"otp_not_found", u"otp_consumed", u"otp_already_used"}) {
        if (code.contains(QString::fromUtf16(part)))
            return true;
    }
    return message.contains(u"به پایان رسیده"_s) || message.contains(u"منقضی"_s);
}

// Looks first for a count in the metadata, as an integer or as numeric text, so both 3 and " 3 "
// give 3. Without a readable count, the two codes for exceeded attempts mean 0. None means the
// failure says nothing about attempts, and the caller then leaves the known count alone.
std::optional<int> attemptsRemainingFromFailure(const Failure &failure)
{
    const Value value = failure.metadata().value(u"attemptsRemaining"_s);
    if (value.isInt())
        return clampAttempts(value.toInt());
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return clampAttempts(parsed);
    }
    const QString code = failure.code().toLower();
    if (code == u"otp_attempts_exceeded"_s || code == u"too_many_otp_attempts"_s)
        return 0;
    return std::nullopt;
}

// Decides whether the failure message is also shown at the code field. Validation and
// authentication failures count whatever their code; others need a matching part in it, so a plain
// network failure stays a general error.
bool isOtpCodeFailure(const Failure &failure)
{
    if (failure.kind() == FailureKind::validation || failure.kind() == FailureKind::authentication)
        return true;
    const QString code = failure.code().toLower();
    for (const char16_t *part : {u"otp", u"code", u"challenge", u"expired"}) {
        if (code.contains(QString::fromUtf16(part)))
            return true;
    }
    return false;
}

} // namespace

// Gives a mobile number one canonical form, which lets the stored and the entered number be
// compared as text. For example, "0900 000 0000" loses its spaces, then the leading 0, passes the
// check as 9000000000 and returns as "+989000000000". None means it is not an Iranian mobile
// number.
std::optional<QString> normalizeIranianPhone(const QString &input)
{
    QString text = StringX::toAsciiDigits(input).trimmed();
    QString compact;
    for (const QChar c : text) {
        // Besides spaces, hyphens and brackets, this drops the invisible left-to-right and
        // right-to-left marks that can come along with pasted text and would make the pattern
        // fail.
        if (c.isSpace() || c == u'-' || c == u'(' || c == u')' || c == QChar(0x200E) || c == QChar(0x200F))
            continue;
        compact.append(c);
    }
    // Order matters: "0098" must be tested before the single "0", which would otherwise strip one
    // digit and leave the rest. A bare "98" counts as the country code only at 12 characters; the
    // 10-digit 9800000000 is itself a national number and keeps its first digits.
    if (compact.startsWith(u"0098"_s))
        compact.remove(0, 4);
    else if (compact.startsWith(u"+98"_s))
        compact.remove(0, 3);
    else if (compact.startsWith(u"98"_s) && compact.size() == 12)
        compact.remove(0, 2);
    else if (compact.startsWith(u'0'))
        compact.remove(0, 1);
    static const QRegularExpression mobile(u"^9[0-9]{9}$"_s);
    if (!mobile.match(compact).hasMatch())
        return std::nullopt;
    return u"+98"_s + compact;
}

AuthBloc::AuthBloc(AuthBlocDependencies dependencies) : Bloc(AuthState{}), _d(std::move(dependencies)) {}

AuthBloc::~AuthBloc() = default;

DateTime AuthBloc::utcNow() const
{
    return _d.clock->utcNow();
}

QCoro::Task<> AuthBloc::onEvent(AuthEvent event)
{
    // Not queued behind each other: every event starts its handler now.
    auto self = std::static_pointer_cast<AuthBloc>(weak_from_this().lock());
    // The spawned handler owns a shared pointer to the bloc, so the object stays alive across
    // awaits even if its other owners let go.
    spawnReported(handle(self, std::move(event)));
    co_return;
}

QCoro::Task<void> AuthBloc::handle(std::shared_ptr<AuthBloc> self, AuthEvent event)
{
    Q_UNUSED(self);
    ++_running;
    // The destructor lowers the count on every way out: normal end, early co_return or exception.
    struct Done {
        int &running;
        ~Done() { --running; }
    } done{_running};
    // An event may still arrive after closing; it ends here before it can touch the repository or
    // the state.
    if (isClosed())
        co_return;
    if (auto *e = std::get_if<AuthStarted>(&event)) {
        Q_UNUSED(e);
        co_await onStarted();
    } else if (auto *e = std::get_if<AuthSessionChanged>(&event)) {
        co_await onSessionChanged(e->session);
    } else if (std::holds_alternative<AuthApplicationSignedOut>(event)) {
        co_await onApplicationSignedOut();
    } else if (auto *e = std::get_if<AuthPhoneOtpRequested>(&event)) {
        co_await onPhoneOtpRequested(*e);
    } else if (auto *e = std::get_if<AuthPhoneOtpVerifyRequested>(&event)) {
        co_await onPhoneOtpVerify(*e);
    } else if (std::holds_alternative<AuthPhoneOtpCodeChanged>(event)) {
        onPhoneOtpCodeChanged();
    } else if (std::holds_alternative<AuthPhoneOtpEditRequested>(event)) {
        onPhoneOtpEditRequested();
    } else if (auto *e = std::get_if<AuthPhoneOtpCountdownTicked>(&event)) {
        onPhoneOtpCountdownTicked(e->challengeId);
    } else if (auto *e = std::get_if<AuthFieldChanged>(&event)) {
        onFieldChanged(e->field);
    } else if (auto *e = std::get_if<AuthGoogleSignInRequested>(&event)) {
        co_await onGoogle(e->idToken);
    } else if (auto *e = std::get_if<AuthSignUpRequested>(&event)) {
        co_await onSignUp(*e);
    } else if (auto *e = std::get_if<AuthUsernameSignUpRequested>(&event)) {
        co_await onUsernameSignUp(*e);
    } else if (auto *e = std::get_if<AuthEmailVerificationRequested>(&event)) {
        co_await onEmailVerification(*e);
    } else if (auto *e = std::get_if<AuthEmailVerificationResendRequested>(&event)) {
        co_await onEmailVerificationResend(*e);
    } else if (std::holds_alternative<AuthPendingChallengeCleared>(event)) {
        co_await onPendingChallengeCleared();
    } else if (std::holds_alternative<AuthSignOutRequested>(event)) {
        co_await onSignOut();
    }
    // AuthSignInRequested, AuthUsernameSignInRequested and AuthResetPasswordRequested: no screen
    // sends them and they change nothing.
}

void AuthBloc::onClose()
{
    // Timer and subscription are the two outside sources that add events by themselves, so both
    // are dropped on closing.
    stopPhoneOtpCountdown(true);
    _sessionSubscription.reset();
}

// ---- shared steps ----

AuthState AuthBloc::submittingState() const
{
    // Returns the state without emitting it, so that onGoogle can add its own flag and emit once.
    // Old errors and messages are cleared, while the session and a pending challenge are left
    // alone for a failed attempt to fall back on.
    return state().copyWith(
        {.status = AuthStatus::submitting, .fieldErrors = FieldErrors{}, .clearFailure = true, .clearMessage = true});
}

void AuthBloc::emitEmailVerificationRequired(const PendingEmailVerification &challenge, const QString &message)
{
    // An e-mail challenge replaces a phone challenge in the state, so the phone timer and its
    // deadlines must go with it.
    stopPhoneOtpCountdown(true);
    emitState(state().copyWith({.status = AuthStatus::emailVerificationRequired,
                                .pendingChallenge = std::make_shared<const PendingEmailVerification>(challenge),
                                .fieldErrors = FieldErrors{},
                                .message = message,
                                .clearPhoneOtpState = true,
                                .clearFailure = true}));
}

// Ends an attempt with the mapped failure. Field errors are taken over for validation failures and
// emptied otherwise, so marks from an earlier attempt do not remain beside an unrelated error.
void AuthBloc::emitFailure(std::exception_ptr error)
{
    const Failure failure = ErrorMapper::map(error);
    emitState(state().copyWith(
        {.status = AuthStatus::failure,
         .googleSignInInProgress = false,
         .failure = failure,
         .fieldErrors = failure.kind() == FailureKind::validation ? failure.fieldErrors() : FieldErrors{}}));
}

void AuthBloc::emitValidation(FieldErrors fieldErrors)
{
    // Wrapping the local errors in an exception sends them through the same mapping as server
    // failures, so the state has one shape for both.
    emitFailure(std::make_exception_ptr(ValidationException(kValidationMessage, u"validation_error"_s, fieldErrors)));
}

// Reports a problem of the code step while keeping the status at phoneOtpRequired, unlike
// emitValidation, which switches to failure. The field errors go into the failure as well as into
// the state.
void AuthBloc::emitPhoneOtpValidation(const QString &message, FieldErrors fieldErrors)
{
    emitState(state().copyWith({.status = AuthStatus::phoneOtpRequired,
                                .failure = ValidationFailure(message, u"phone_otp_validation"_s, fieldErrors),
                                .fieldErrors = fieldErrors,
                                .clearMessage = true}));
}

// The common end of a successful sign-in. It clears the pending challenge but does not touch the
// timer, so callers stop the countdown first; otherwise ticks would go on for a challenge that is
// gone.
void AuthBloc::emitAuthenticated(const AuthSession &session)
{
    emitState(state().copyWith({.status = AuthStatus::authenticated,
                                .session = session,
                                .googleSignInInProgress = false,
                                .fieldErrors = FieldErrors{},
                                .clearPendingChallenge = true,
                                .clearFailure = true,
                                .clearMessage = true}));
}

void AuthBloc::stopPhoneOtpCountdown(bool clearDeadlines)
{
    _phoneOtpTimer.reset();
    // Keeping the deadlines suits the expiry paths, where the challenge stays in the state.
    // Leaving the phone flow or starting a new countdown clears them too.
    if (clearDeadlines) {
        _phoneOtpExpiresAt.reset();
        _phoneOtpResendAvailableAt.reset();
    }
}

void AuthBloc::startTicker(const QString &challengeId)
{
    // The callback holds a weak pointer, so the timer does not keep the bloc alive. It also
    // carries the challenge id, by which onPhoneOtpCountdownTicked recognises a late tick of an
    // earlier challenge.
    QPointer<AuthBloc> guard(this);
    _phoneOtpTimer = _d.timers->startPeriodic(1s, [guard, challengeId] {
        if (guard && !guard->isClosed())
            guard->add(AuthPhoneOtpCountdownTicked{challengeId});
    });
}

void AuthBloc::startPhoneOtpCountdown(const OtpChallenge &challenge)
{
    stopPhoneOtpCountdown(true);
    const DateTime now = utcNow();
    // Durations become absolute times: with 120 and 60 seconds, the code expires at now + 120 s
    // and a resend opens at now + 60 s. Late ticks therefore cannot stretch the countdown.
    // Negative durations count as 0.
    _phoneOtpExpiresAt = now + std::chrono::seconds(std::max<qint64>(0, challenge.expiresIn));
    _phoneOtpResendAvailableAt = now + std::chrono::seconds(std::max<qint64>(0, challenge.resendAfter));
    // A code without any lifetime gets its deadlines but no timer, as there is nothing to count
    // down.
    if (challenge.expiresIn > 0)
        startTicker(challenge.challengeId);
}

void AuthBloc::startPhoneOtpCountdownFromPending(const PendingPhoneOtp &pending)
{
    stopPhoneOtpCountdown(true);
    // The stored deadlines are used as they are, so time that passed while the application was
    // closed has already been counted.
    _phoneOtpExpiresAt = pending.expiresAt;
    _phoneOtpResendAvailableAt = pending.resendAvailableAt;
    if (PendingPhoneOtp::secondsUntil(pending.expiresAt, utcNow()) > 0)
        startTicker(pending.challengeId);
}

// A failed delete is swallowed, so the caller still goes on to emit its new state. Awaiting this
// puts the delete attempt before that state change.
QCoro::Task<void> AuthBloc::clearStoredPendingPhoneOtp()
{
    try {
        co_await _d.authRepository->clearPendingPhoneOtp();
    } catch (...) {
    }
}

void AuthBloc::clearStoredPendingPhoneOtpInBackground()
{
    // Not awaited, so callers that are not coroutines can use it and a session change is not held
    // up by storage.
    spawnBestEffort(_d.authRepository->clearPendingPhoneOtp());
}

// ---- start, session stream, cancels ----

QCoro::Task<void> AuthBloc::onStarted()
{
    emitState(state().copyWith({.status = AuthStatus::checking, .clearFailure = true}));
    std::exception_ptr failure;
    try {
        // A session takes precedence over a pending code. The stored code is looked up when there
        // is no session, and deleted when there is one.
        const std::optional<AuthSession> session = co_await _d.authRepository->getCurrentSession();
        if (!session) {
            const std::optional<PendingPhoneOtp> pending = co_await _d.authRepository->getPendingPhoneOtp();
            if (!pending)
                emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                            .clearSession = true,
                                            .clearPendingChallenge = true,
                                            .clearFailure = true}));
            else
                activatePendingPhoneOtp(*pending);
        } else {
            stopPhoneOtpCountdown(true);
            co_await _d.authRepository->clearPendingPhoneOtp();
            emitState(state().copyWith({.status = AuthStatus::authenticated,
                                        .session = *session,
                                        .clearPendingChallenge = true,
                                        .clearFailure = true}));
        }
        // The subscription is made after the first result is out, and once only, so a repeated
        // AuthStarted does not deliver each change twice. If an await above throws, this step is
        // skipped and a later AuthStarted can still make it.
        if (!_sessionSubscription && !isClosed()) {
            QPointer<AuthBloc> guard(this);
            _sessionSubscription = _d.authRepository->watchSession([guard](const std::optional<AuthSession> &value) {
                // Changes come back as ordinary events instead of changing the state from inside
                // the repository's callback.
                if (guard && !guard->isClosed())
                    guard->add(AuthSessionChanged{value});
            });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

QCoro::Task<void> AuthBloc::onSessionChanged(std::optional<AuthSession> session)
{
    // Having no session is normal while a code is awaited. Without this check, such a notice would
    // set the status to unauthenticated and end the code step.
    if (!session && state().pendingChallenge)
        co_return;
    // A signed-in user is not signed out on the notice alone: the repository is asked again. A
    // session found there is adopted, none completes the sign-out, and an error leaves the current
    // state as it is.
    if (!session && state().status == AuthStatus::authenticated && state().session) {
        try {
            session = co_await _d.authRepository->getCurrentSession();
        } catch (...) {
            co_return;
        }
    }
    if (session) {
        // A session can arrive through the stream while a code is pending, so the phone flow is
        // closed here as well.
        stopPhoneOtpCountdown(true);
        clearStoredPendingPhoneOtpInBackground();
        emitAuthenticated(*session);
    } else {
        emitState(state().copyWith(
            {.status = AuthStatus::unauthenticated, .googleSignInInProgress = false, .clearSession = true}));
    }
}

QCoro::Task<void> AuthBloc::onApplicationSignedOut()
{
    // Raised before the first await, so a code request still in flight finds its number outdated
    // and does not bring the code step back after signing out.
    ++_phoneOtpGeneration;
    stopPhoneOtpCountdown(true);
    co_await clearStoredPendingPhoneOtp();
    emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                .googleSignInInProgress = false,
                                .fieldErrors = FieldErrors{},
                                .clearSession = true,
                                .clearPendingChallenge = true,
                                .clearFailure = true,
                                .clearMessage = true}));
}

QCoro::Task<void> AuthBloc::onPendingChallengeCleared()
{
    // Makes the answer to a running code request stale. Unlike signing out, this leaves the
    // session field alone, and unlike onPhoneOtpEditRequested it also deletes the stored
    // challenge.
    ++_phoneOtpGeneration;
    stopPhoneOtpCountdown(true);
    co_await clearStoredPendingPhoneOtp();
    emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                .fieldErrors = FieldErrors{},
                                .clearPendingChallenge = true,
                                .clearFailure = true,
                                .clearMessage = true}));
}

// Drops the error of the edited field and keeps those of the others. With errors on username and
// password, editing username leaves the password error in place. The general failure and message
// go too, since they belong to the previous attempt.
void AuthBloc::onFieldChanged(const QString &field)
{
    FieldErrors errors;
    bool removed = false;
    for (const auto &[name, message] : state().fieldErrors.entries()) {
        if (name == field)
            removed = true;
        else
            errors.insert(name, message);
    }
    // Nothing would change, so ordinary typing does not emit a state for each keystroke.
    if (!removed && !state().failure && !state().message)
        return;
    AuthStatus status = state().status;
    // With the failure cleared, the status failure would be left without a cause. The step to
    // return to is derived from what is still held: a phone challenge first, then an e-mail one,
    // then the session.
    if (status == AuthStatus::failure) {
        if (state().hasPhoneChallenge())
            status = AuthStatus::phoneOtpRequired;
        else if (state().hasEmailVerification())
            status = AuthStatus::emailVerificationRequired;
        else
            status = state().session ? AuthStatus::authenticated : AuthStatus::unauthenticated;
    }
    emitState(state().copyWith({.status = status, .fieldErrors = errors, .clearFailure = true, .clearMessage = true}));
}

// ---- Google, sign-up, e-mail, sign-out ----

QCoro::Task<void> AuthBloc::onGoogle(std::optional<QString> idToken)
{
    if (_isSigningInWithGoogle || state().status == AuthStatus::submitting)
        co_return;
    _isSigningInWithGoogle = true;
    // If a phone code is pending, cancelling or failing at Google returns to the code step. Its
    // countdown is still running then, because it is stopped only after a session has been
    // obtained.
    const AuthStatus fallback =
        state().hasPhoneChallenge() ? AuthStatus::phoneOtpRequired : AuthStatus::unauthenticated;
    emitState(submittingState().copyWith({.googleSignInInProgress = true}));
    // A blank token counts as none, and the injected use case then supplies the session.
    const QString token = idToken.value_or(QString()).trimmed();
    std::exception_ptr failure;
    try {
        std::optional<AuthSession> session;
        if (!token.isEmpty()) {
            session = co_await _d.authRepository->signInWithGoogleIdToken(token);
        } else {
            auto request = (*_d.signInWithGoogle)();
            session = co_await request;
        }
        stopPhoneOtpCountdown(true);
        emitAuthenticated(*session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const Failure mapped = ErrorMapper::map(failure);
        // Cancelling is the user's choice and not an error, so the previous step returns without a
        // failure.
        if (mapped.code() == u"google_sign_in_cancelled"_s)
            emitState(state().copyWith({.status = fallback,
                                        .googleSignInInProgress = false,
                                        .fieldErrors = FieldErrors{},
                                        .clearFailure = true,
                                        .clearMessage = true}));
        else
            emitState(state().copyWith({.status = fallback,
                                        .googleSignInInProgress = false,
                                        .failure = mapped,
                                        .fieldErrors = FieldErrors{},
                                        .clearMessage = true}));
    }
    // Reached after success and failure alike because the catch above stores the exception. Were
    // the flag left set, later Google and phone requests would be ignored.
    _isSigningInWithGoogle = false;
}

QCoro::Task<void> AuthBloc::onSignUp(AuthSignUpRequested event)
{
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        auto request = (*_d.signUp)(event.displayName, event.email, event.password);
        const PendingEmailVerification challenge = co_await request;
        // Leads to the code step, not to a session; the session comes later from
        // onEmailVerification.
        emitEmailVerificationRequired(challenge, u"کد تأیید به ایمیل ارسال شد."_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

QCoro::Task<void> AuthBloc::onUsernameSignUp(AuthUsernameSignUpRequested event)
{
    // The three checks collect their errors, so the user sees all the wrong fields at once and no
    // request is sent. Username and display name are measured without surrounding spaces; in the
    // password, spaces count.
    FieldErrors errors;
    if (event.username.trimmed().size() < 3)
        errors.insert(u"username"_s, u"نام کاربری باید دست‌کم ۳ نویسه باشد."_s);
    if (event.password.size() < 15)
        errors.insert(u"password"_s, u"رمز عبور باید دست‌کم ۱۵ نویسه باشد."_s);
    if (event.displayName.trimmed().size() < 2)
        errors.insert(u"displayName"_s, u"نام نمایشی باید دست‌کم ۲ نویسه باشد."_s);
    if (!errors.isEmpty()) {
        emitValidation(errors);
        co_return;
    }
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        const AuthSession session = co_await _d.authRepository->signUpWithUsername(event.username, event.password);
        stopPhoneOtpCountdown(true);
        emitAuthenticated(session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

QCoro::Task<void> AuthBloc::onEmailVerification(AuthEmailVerificationRequested event)
{
    // Persian digits are accepted, but just the ends are trimmed: "12 3456" fails here, while the
    // phone flow removes inner spaces too.
    const QString code = StringX::toAsciiDigits(event.code).trimmed();
    if (!isSixAsciiDigits(code)) {
        emitValidation(FieldErrors{{u"code"_s, u"کد باید دقیقاً ۶ رقم باشد."_s}});
        co_return;
    }
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        const AuthSession session = co_await _d.authRepository->verifyEmailRegistration(event.challengeId, code);
        stopPhoneOtpCountdown(true);
        emitAuthenticated(session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

QCoro::Task<void> AuthBloc::onEmailVerificationResend(AuthEmailVerificationResendRequested event)
{
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        const PendingEmailVerification challenge =
            co_await _d.authRepository->resendEmailVerification(event.displayName, event.email, event.password);
        // The new challenge replaces the old one in the state, including its id, so the next
        // verification should be sent with the new id.
        emitEmailVerificationRequired(challenge, u"کد جدید ارسال شد."_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

QCoro::Task<void> AuthBloc::onSignOut()
{
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        auto request = (*_d.signOut)();
        co_await request;
        stopPhoneOtpCountdown(true);
        // The session is cleared only after the sign-out has completed. If it throws, emitFailure
        // leaves the session in the state and the user can try again.
        emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                    .fieldErrors = FieldErrors{},
                                    .message = u"از حساب خارج شدی."_s,
                                    .clearSession = true,
                                    .clearPendingChallenge = true,
                                    .clearFailure = true}));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        emitFailure(failure);
}

// ---- the phone code flow ----

void AuthBloc::activatePendingPhoneOtp(const PendingPhoneOtp &pending)
{
    // One reading of the clock serves both the expiry check and the seconds left, so the two
    // cannot disagree at the boundary. A code whose deadline equals this moment already counts as
    // expired.
    const DateTime now = utcNow();
    if (pending.isExpiredAt(now)) {
        clearStoredPendingPhoneOtpInBackground();
        emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                    .fieldErrors = FieldErrors{},
                                    .clearPendingChallenge = true,
                                    .clearFailure = true,
                                    .clearMessage = true}));
        return;
    }
    auto challenge = std::make_shared<const OtpChallenge>(pending.toChallengeAt(now));
    // Sets the deadlines before the code step becomes visible, because verification treats a
    // missing deadline as expired.
    startPhoneOtpCountdownFromPending(pending);
    // The stored number of attempts is restored, so a restart does not grant five fresh tries for
    // the same code.
    emitState(state().copyWith({.status = AuthStatus::phoneOtpRequired,
                                .pendingChallenge = challenge,
                                .pendingPhone = pending.phone,
                                .phoneOtpExpiresInSeconds = int(challenge->expiresIn),
                                .phoneOtpResendInSeconds = int(challenge->resendAfter),
                                .phoneOtpAttemptsRemaining = pending.attemptsRemaining,
                                .fieldErrors = FieldErrors{},
                                .message = u"کد قبلی هنوز معتبر است؛ همان کد را وارد کنید."_s,
                                .clearFailure = true}));
}

QCoro::Task<void> AuthBloc::onPhoneOtpRequested(AuthPhoneOtpRequested event)
{
    // Handlers overlap at their awaits, so a second tap can arrive while the first request waits.
    // It is dropped silently, as is a request during verification or a Google sign-in.
    if (_isRequestingPhoneOtp || _isVerifyingPhoneOtp || _isSigningInWithGoogle
        || state().status == AuthStatus::submitting)
        co_return;
    const std::optional<QString> normalized = normalizeIranianPhone(event.phone);
    if (!normalized) {
        emitValidation(FieldErrors{{u"phone"_s, u"شماره موبایل ایران معتبر نیست."_s}});
        co_return;
    }
    _isRequestingPhoneOtp = true;
    // The request remembers its own number. If it gets 4 and the user then goes back to edit the
    // phone, the counter moves to 5, and the answer belonging to 4 is recognised as outdated after
    // the await.
    const quint64 generation = ++_phoneOtpGeneration;
    std::exception_ptr failure;
    try {
        bool proceed = true;
        if (!event.isResend) {
            // A stored challenge for the same number is handed to activatePendingPhoneOtp and no
            // new code is requested. A resend skips this lookup, since it asks for a new code on
            // purpose.
            const std::optional<PendingPhoneOtp> stored = co_await _d.authRepository->getPendingPhoneOtp();
            if (generation != _phoneOtpGeneration) {
                proceed = false;
            } else if (stored && stored->phone == *normalized) {
                activatePendingPhoneOtp(*stored);
                proceed = false;
            }
        } else if (state().hasPhoneChallenge() && state().phoneOtpResendInSeconds > 0) {
            // The wait between codes is enforced before the server is asked, and the message names
            // the seconds left in Persian digits.
            emitPhoneOtpValidation(u"امکان ارسال دوباره کد تا "_s
                                   + StringX::toPersianDigits(QString::number(state().phoneOtpResendInSeconds))
                                   + u" ثانیه دیگر فعال می‌شود."_s);
            proceed = false;
        }
        if (proceed) {
            emitState(submittingState());
            const OtpChallenge challenge = co_await _d.authRepository->requestPhoneOtp(*normalized);
            // The user left this request while the server was answering. The challenge is not
            // shown, and the stored one is deleted so that it does not return at the next start.
            if (generation != _phoneOtpGeneration) {
                co_await clearStoredPendingPhoneOtp();
            } else {
                // As with a resumed code, the deadlines must exist before the state offers the
                // code step.
                startPhoneOtpCountdown(challenge);
                auto pending = std::make_shared<const OtpChallenge>(challenge);
                // A new code starts with the full number of attempts, and negative durations from
                // the server are shown as 0, matching the deadlines.
                emitState(state().copyWith({.status = AuthStatus::phoneOtpRequired,
                                            .pendingChallenge = pending,
                                            .pendingPhone = *normalized,
                                            .phoneOtpExpiresInSeconds = int(std::max<qint64>(0, challenge.expiresIn)),
                                            .phoneOtpResendInSeconds = int(std::max<qint64>(0, challenge.resendAfter)),
                                            .phoneOtpAttemptsRemaining = PendingPhoneOtp::maxAttempts,
                                            .fieldErrors = FieldErrors{},
                                            .message = event.isResend ? u"کد جدید ارسال شد."_s : u"کد ورود ارسال شد."_s,
                                            .clearFailure = true}));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The error of an outdated request is dropped, so it does not appear on a step the user has
    // since moved to.
    if (failure && generation == _phoneOtpGeneration) {
        // Without a challenge there is no code step to stay on, so this is a general failure.
        // During a resend the old challenge is still held, and the error is shown beside it.
        if (!state().hasPhoneChallenge())
            emitFailure(failure);
        else
            co_await emitPhoneOtpFailure(failure);
    }
    _isRequestingPhoneOtp = false;
}

QCoro::Task<void> AuthBloc::onPhoneOtpVerify(AuthPhoneOtpVerifyRequested event)
{
    if (_isRequestingPhoneOtp || _isVerifyingPhoneOtp || _isSigningInWithGoogle
        || state().status == AuthStatus::submitting)
        co_return;
    // The event names the challenge it was typed for. If that has been replaced in the meantime,
    // the code is refused here instead of being sent with an outdated id. The first test also
    // protects the access to pendingChallenge.
    if (!state().hasPhoneChallenge() || state().pendingChallenge->challengeId != event.challengeId) {
        emitPhoneOtpValidation(u"درخواست کد معتبر نیست؛ لطفاً کد جدید دریافت کنید."_s,
                               FieldErrors{{u"code"_s, u"ابتدا یک کد ورود جدید دریافت کنید."_s}});
        co_return;
    }
    // The seconds in the state are refresh once per tick and can lag behind, so the deadline is
    // compared with the clock as well. A missing deadline counts as expired.
    if (state().isPhoneOtpExpired() || !_phoneOtpExpiresAt
        || PendingPhoneOtp::secondsUntil(*_phoneOtpExpiresAt, utcNow()) <= 0) {
        stopPhoneOtpCountdown();
        co_await clearStoredPendingPhoneOtp();
        const FieldErrors errors{{u"code"_s, u"اعتبار این کد به پایان رسیده است."_s}};
        // The status stays at the code step and the resend wait drops to 0, so the user can ask
        // for a new code at once.
        emitState(
            state().copyWith({.status = AuthStatus::phoneOtpRequired,
                              .phoneOtpExpiresInSeconds = 0,
                              .phoneOtpResendInSeconds = 0,
                              .failure = ValidationFailure(u"اعتبار کد به پایان رسیده است؛ کد جدید دریافت کنید."_s,
                                                           u"otp_expired"_s, errors),
                              .fieldErrors = errors,
                              .clearMessage = true}));
        co_return;
    }
    // An unknown count does not block; the server then decides. A known 0 stops here without
    // another request.
    if (state().phoneOtpAttemptsRemaining && *state().phoneOtpAttemptsRemaining <= 0) {
        emitPhoneOtpValidation(
            u"تعداد تلاش‌های ناموفق زیاد شد؛ کد جدید دریافت کنید."_s,
            FieldErrors{{u"code"_s, u"این کد دیگر قابل استفاده نیست."_s}});
        co_return;
    }
    // Unlike the e-mail code, whitespace is removed everywhere, so "123 456" is accepted as
    // 123456.
    QString code = StringX::toAsciiDigits(event.code);
    code.remove(QRegularExpression(u"\\s+"_s));
    if (!isSixAsciiDigits(code)) {
        const QString message = u"کد باید دقیقاً ۶ رقم باشد."_s;
        emitPhoneOtpValidation(message, FieldErrors{{u"code"_s, message}});
        co_return;
    }
    // Set after the last early exit, so none of the checks above has to reset it.
    _isVerifyingPhoneOtp = true;
    emitState(submittingState());
    std::exception_ptr failure;
    try {
        const AuthSession session = co_await _d.authRepository->verifyPhoneOtp(event.challengeId, code);
        stopPhoneOtpCountdown(true);
        emitAuthenticated(session);
    } catch (...) {
        failure = std::current_exception();
    }
    // Handled outside the catch block because C++ does not allow co_await inside a handler, and
    // both paths below need it.
    if (failure) {
        // The server may have accepted the code although its answer was lost, so a session is
        // looked for before the attempt is reported as failed.
        const std::optional<AuthSession> recovered = co_await recoverSessionAfterVerifiedOtp(failure);
        if (recovered) {
            stopPhoneOtpCountdown(true);
            co_await clearStoredPendingPhoneOtp();
            emitAuthenticated(*recovered);
        } else {
            co_await emitPhoneOtpFailure(failure);
        }
    }
    // Held through the recovery too, so no second verification or code request starts while the
    // session is being looked for.
    _isVerifyingPhoneOtp = false;
}

QCoro::Task<std::optional<AuthSession>> AuthBloc::recoverSessionAfterVerifiedOtp(std::exception_ptr error)
{
    const Failure failure = ErrorMapper::map(error);
    static const QStringList codes{u"not_found"_s, u"service_unavailable"_s, u"network_timeout"_s, u"rate_limited"_s};
    // Polling makes sense when the outcome is uncertain. A failure that is neither retryable nor
    // on the list, such as a wrong code, is reported without delay.
    if (!failure.isRetryable() && !codes.contains(failure.code()))
        co_return std::nullopt;
    // The pauses add up to 2.2 s. With a limit of 8 s for each of the three polls, the search
    // takes about 26 s at worst, and the state stays at submitting meanwhile.
    for (const Duration wait : std::array<Duration, 3>{300ms, 700ms, 1200ms}) {
        co_await sleep(*_d.timers, wait);
        try {
            auto poll = withTimeout(_d.authRepository->getCurrentSession(), 8s, *_d.timers);
            const std::optional<AuthSession> session = co_await poll;
            // The first session found ends the search. An empty answer or an exception, timeout
            // included, just leads to the next round.
            if (session)
                co_return session;
        } catch (...) {
        }
    }
    co_return std::nullopt;
}

// Shows a failure without leaving the code step. Storage is brought up to date first, then one
// state carries the failure, the field error and the changed counts together.
QCoro::Task<void> AuthBloc::emitPhoneOtpFailure(std::exception_ptr error)
{
    const Failure failure = ErrorMapper::map(error);
    const bool expired = isExpiredOtpFailure(failure);
    const std::optional<int> attempts = attemptsRemainingFromFailure(failure);
    // Expiry comes first: an expired challenge is deleted, so saving its remaining attempts would
    // put it back into storage.
    if (expired) {
        stopPhoneOtpCountdown();
        co_await clearStoredPendingPhoneOtp();
    } else if (attempts) {
        // A failed save must not hide the original error, so it is swallowed and the count still
        // reaches the state below.
        try {
            co_await persistCurrentPhoneOtpAttempts(*attempts);
        } catch (...) {
        }
    }
    FieldErrors errors;
    if (isOtpCodeFailure(failure))
        errors.insert(u"code"_s, failure.message());
    AuthStatePatch patch{
        .status = AuthStatus::phoneOtpRequired, .failure = failure, .fieldErrors = errors, .clearMessage = true};
    // The seconds are patched just for an expired code. Otherwise they are left out, and the
    // values of the running countdown stay.
    if (expired) {
        patch.phoneOtpExpiresInSeconds = 0;
        patch.phoneOtpResendInSeconds = 0;
    }
    if (attempts)
        patch.phoneOtpAttemptsRemaining = *attempts;
    emitState(state().copyWith(patch));
}

QCoro::Task<void> AuthBloc::persistCurrentPhoneOtpAttempts(int attempts)
{
    // The record is rebuilt from the state and the two deadlines, so this works just while both
    // deadlines are set. If a part is missing, nothing is saved and the stored record stays as it
    // was.
    if (!state().pendingPhone || !state().hasPhoneChallenge() || !_phoneOtpExpiresAt || !_phoneOtpResendAvailableAt)
        co_return;
    PendingPhoneOtp pending;
    pending.phone = *state().pendingPhone;
    pending.challengeId = state().pendingChallenge->challengeId;
    pending.expiresAt = *_phoneOtpExpiresAt;
    pending.resendAvailableAt = *_phoneOtpResendAvailableAt;
    pending.attemptsRemaining = clampAttempts(attempts);
    // Saved with the same id and deadlines, so after a restart the code resumes with the reduced
    // number of attempts.
    co_await _d.authRepository->savePendingPhoneOtp(pending);
}

void AuthBloc::onPhoneOtpCodeChanged()
{
    if (!state().hasPhoneChallenge())
        return;
    // With no attempts left, typing cannot help, so the error stays until a new code is requested.
    if (state().phoneOtpAttemptsRemaining && *state().phoneOtpAttemptsRemaining <= 0)
        return;
    // Nothing to clear, so no state is emitted for the keystroke.
    if (!state().failure && !state().fieldErrors.contains(u"code"_s))
        return;
    FieldErrors errors;
    for (const auto &[name, message] : state().fieldErrors.entries()) {
        // Only the code field's mark is removed; errors of other fields are carried over.
        if (name != u"code"_s)
            errors.insert(name, message);
    }
    emitState(state().copyWith(
        {.status = AuthStatus::phoneOtpRequired, .fieldErrors = errors, .clearFailure = true, .clearMessage = true}));
}

void AuthBloc::onPhoneOtpEditRequested()
{
    // A request still in flight becomes stale, so its answer does not reopen the code step while
    // the number is being edited. The stored challenge is kept here: asking again for the same
    // number finds it in onPhoneOtpRequested, which resumes it.
    ++_phoneOtpGeneration;
    stopPhoneOtpCountdown(true);
    emitState(state().copyWith({.status = AuthStatus::unauthenticated,
                                .fieldErrors = FieldErrors{},
                                .clearPendingChallenge = true,
                                .clearFailure = true,
                                .clearMessage = true}));
}

void AuthBloc::onPhoneOtpCountdownTicked(const QString &challengeId)
{
    // A tick may already be queued when its challenge is cleared or replaced. The id check keeps
    // it from changing the countdown of the next one.
    if (!state().hasPhoneChallenge() || state().pendingChallenge->challengeId != challengeId)
        return;
    const DateTime now = utcNow();
    // The seconds are computed from the deadlines instead of being counted down, so delayed or
    // missed ticks correct themselves: if 2.4 s remain, the state shows 3.
    const int expires = _phoneOtpExpiresAt ? int(PendingPhoneOtp::secondsUntil(*_phoneOtpExpiresAt, now)) : 0;
    const int resend =
        _phoneOtpResendAvailableAt ? int(PendingPhoneOtp::secondsUntil(*_phoneOtpResendAvailableAt, now)) : 0;
    emitState(state().copyWith({.phoneOtpExpiresInSeconds = expires, .phoneOtpResendInSeconds = resend}));
    // At 0 the timer stops and the stored record is deleted, but the challenge stays in the state.
    // The code step therefore remains open, and a new code can be requested from there.
    if (expires < 1) {
        stopPhoneOtpCountdown();
        clearStoredPendingPhoneOtpInBackground();
    }
}

} // namespace vevuvi
