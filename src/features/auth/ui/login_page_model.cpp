/*
 * Keeps what the page itself knows of a sign-in (the typed phone, the typed code, the chosen
 * stage) and merges it with the host's AuthState into a LoginView. User actions check the state,
 * then send an event to the host; the answer arrives through stateChanged(), which compares it
 * with the last state seen and follows a new or dropped phone challenge. A pending challenge
 * outranks the local stage. The page must call opened() once and stateChanged() on each change,
 * and draw again after actions that move the stage.
 */
#include "features/auth/ui/login_page_model.h"

#include "core/design_system/motion/app_haptics.h"
#include "core/extensions/string_x.h"
#include "features/auth/presentation/auth_bloc.h"
#include "features/auth/ui/auth_digits_validator.h"
#include "features/auth/ui/auth_state_host.h"

#include <algorithm>

namespace vevuvi {

namespace {

// Converts to ASCII digits first, because the range test accepts nothing else. Spaces, signs and
// letters fall away.
QString digitsOnly(const QString &text)
{
    QString out;
    for (const QChar c : StringX::toAsciiDigits(text)) {
        if (c >= u'0' && c <= u'9')
            out.append(c);
    }
    return out;
}

// The Unicode marks LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE. Put around a number, they
// keep its parts in order inside a Persian sentence; they have to be used as a pair.
const QChar lri(0x2066);
const QChar pdi(0x2069);

} // namespace

// Text that cannot be normalised is passed on as typed, so the host still gets the request and can
// answer it.
QString loginCanonicalPhone(const QString &text)
{
    // The state machine's own rule, so the page never sends a number it would refuse or
    // refuses one it would take.
    return normalizeIranianPhone(text).value_or(text);
}

QString loginLocalPhoneDigits(const QString &text)
{
    // Cuts the three characters of "+98" that loginMaskedPhone() puts back, so +989123456789
    // becomes 9123456789.
    if (const std::optional<QString> canonical = normalizeIranianPhone(text))
        return canonical->mid(3);
    const QString digits = digitsOnly(text);
    if (digits.size() <= 10)
        return digits;
    // Too many digits for a local number: the last ten are kept, so 123456789012 becomes
    // 3456789012.
    return digits.right(10);
}

// 9123456789 is shown as +98 912 ••• ••89 in Persian digits. Text that does not give ten local
// digits is returned unchanged.
QString loginMaskedPhone(const QString &text)
{
    const QString local = loginLocalPhoneDigits(text);
    if (local.size() != 10)
        return text;
    return lri
           + StringX::toPersianDigits(QStringLiteral("+98 ") + local.left(3) + QStringLiteral(" ••• ••")
                                      + local.right(2))
           + pdi;
}

QString loginFormatCountdown(int seconds)
{
    // Holds the value between 00:00 and 59:59, so two digits are enough for the minutes. 125 gives
    // 02:05, -5 gives 00:00 and 4000 gives 59:59.
    const int clamped = std::clamp(seconds, 0, 3599);
    return StringX::toPersianDigits(
        QStringLiteral("%1:%2").arg(clamped / 60, 2, 10, QLatin1Char('0')).arg(clamped % 60, 2, 10, QLatin1Char('0')));
}

// Height decides compactness and width the columns, independently of each other. A page of 1280 ×
// 700 is compact with two columns and a minimum content height of 664; at 800 high it is not
// compact and the minimum is 736. The lower bound of 0 covers a page that is still smaller than
// the deducted margin.
LoginLayout LoginLayout::forSize(QSize size)
{
    LoginLayout layout;
    layout.compact = size.height() < 720;
    layout.twoColumns = size.width() >= 1160;
    layout.headerMarkSize = layout.compact ? 74 : 92;
    layout.headerGap = layout.compact ? 24 : 42;
    layout.minContentHeight = std::max(0, size.height() - (layout.compact ? 36 : 64));
    return layout;
}

LoginPageModel::LoginPageModel(AuthStateHost *host) : _host(host) {}

const AuthState &LoginPageModel::state() const
{
    return _host->state();
}

bool LoginPageModel::submitting() const
{
    return state().status == AuthStatus::submitting;
}

// A pending challenge shows the code step even before syncPendingOtp() has brought _stage into
// line, and setting _stage alone cannot leave that step.
AuthStage LoginPageModel::effectiveStage() const
{
    return state().hasPhoneChallenge() ? AuthStage::otp : _stage;
}

LoginView LoginPageModel::view() const
{
    const AuthState &s = state();
    LoginView v;
    v.stage = effectiveStage();
    const bool isSubmitting = s.status == AuthStatus::submitting;
    // Covers a Google sign-in as well as a submission and locks the two method buttons. The phone
    // and code steps go by the submission alone.
    v.busy = isSubmitting || s.googleSignInInProgress;
    switch (v.stage) {
    case AuthStage::methods:
        v.title = QStringLiteral("ورود");
        v.subtitle = QStringLiteral("خوش آمدید! برای ادامه، روش ورود خود را انتخاب کنید.");
        v.brandLine = QStringLiteral(
            "یک شروع آرام برای روزهایی که می‌خواهی با خودت هماهنگ‌تر باشی.");
        break;
    case AuthStage::phone:
        v.title = QStringLiteral("ورود با شماره موبایل");
        v.subtitle = QStringLiteral("شماره موبایل خود را وارد کنید تا کد تأیید برای شما ارسال شود.");
        v.brandLine = QStringLiteral(
            "شماره‌ات را وارد کن؛ تنها چند ثانیه تا ورود فاصله داری.");
        break;
    case AuthStage::otp:
        v.title = QStringLiteral("تأیید کد");
        if (s.pendingPhone && !s.pendingPhone->isEmpty())
            v.subtitle = QStringLiteral("کد تأیید ") + lri + QStringLiteral("۶") + pdi + QStringLiteral(" رقمی به ")
                         + loginMaskedPhone(*s.pendingPhone) + QStringLiteral(" ارسال شد.");
        else
            v.subtitle =
                QStringLiteral("کد تأیید ") + lri + QStringLiteral("۶") + pdi + QStringLiteral(" رقمی را وارد کنید.");
        v.brandLine = QStringLiteral(
            "کد پیامک‌شده را وارد کن تا مسیرت را از همان‌جا ادامه دهی.");
        break;
    }
    // A failure takes precedence over a message. A failure without text does not suppress the
    // message.
    if (s.failure && !s.failure->message().isEmpty())
        v.feedback = LoginFeedback{s.failure->message(), true};
    else if (s.message && !s.message->isEmpty())
        v.feedback = LoginFeedback{*s.message, false};

    v.googleEnabled = !v.busy;
    v.googleInProgress = s.googleSignInInProgress;
    v.phoneMethodEnabled = !v.busy;

    v.phoneFieldEnabled = !isSubmitting;
    v.phoneError = s.fieldErrors.value(QStringLiteral("phone"));
    v.requestEnabled = !isSubmitting;
    v.requestLoading = isSubmitting && !s.googleSignInInProgress;
    v.backToMethodsEnabled = !isSubmitting;

    v.expired = s.isPhoneOtpExpired();
    // An unknown number of attempts does not count as exhausted. At 0 the code field is locked and
    // the attempts line is left out.
    const bool exhausted = s.phoneOtpAttemptsRemaining && *s.phoneOtpAttemptsRemaining <= 0;
    v.codeFieldEnabled = !isSubmitting && !v.expired && !exhausted;
    v.codeError = s.fieldErrors.value(QStringLiteral("code"));
    v.expiryText = v.expired
                       ? QStringLiteral("اعتبار کد تمام شده است")
                       : QStringLiteral("اعتبار کد تا ") + lri + loginFormatCountdown(s.phoneOtpExpiresInSeconds) + pdi;
    if (s.phoneOtpAttemptsRemaining && !exhausted)
        v.attemptsText = lri + StringX::toPersianDigits(QString::number(*s.phoneOtpAttemptsRemaining)) + pdi
                         + QStringLiteral(" تلاش باقی مانده");
    v.verifyEnabled = s.canVerifyPhoneOtp();
    v.verifyLoading = isSubmitting;
    v.resendEnabled = s.canResendPhoneOtp();
    // Resending can also be refused with no waiting time left; then there is no countdown to show.
    if (!v.resendEnabled && s.phoneOtpResendInSeconds > 0)
        v.resendCountdown = loginFormatCountdown(s.phoneOtpResendInSeconds);
    v.editPhoneEnabled = !isSubmitting;
    return v;
}

void LoginPageModel::focus(Focus target)
{
    if (_onFocus)
        _onFocus(target);
}

void LoginPageModel::clearCode()
{
    // An empty code needs no callback. Otherwise the page is told, so that its field is emptied
    // too.
    if (_code.isEmpty())
        return;
    _code.clear();
    if (_onTextsChanged)
        _onTextsChanged();
}

void LoginPageModel::opened()
{
    const AuthState &s = state();
    // Records the starting point, so that a later signal with the same values is not taken for a
    // change.
    _seen = Seen{s.status, s.pendingChallenge, s.pendingPhone, s.failure};
    if (s.hasPhoneChallenge())
        syncPendingOtp(s);
}

void LoginPageModel::stateChanged()
{
    const AuthState &s = state();
    // Only these four values count as a change here. A ticking countdown therefore does not move
    // the focus or repeat the haptic; the page still redraws after this returns.
    if (_seen && _seen->status == s.status && _seen->challenge == s.pendingChallenge
        && _seen->pendingPhone == s.pendingPhone && _seen->failure == s.failure)
        return;
    _seen = Seen{s.status, s.pendingChallenge, s.pendingPhone, s.failure};
    if (!s.hasPhoneChallenge()) {
        const bool signedIn = s.status == AuthStatus::authenticated && s.session;
        // The challenge is gone without a sign-in, so the page falls back to the number. After a
        // successful sign-in the stage stays at the code step instead of flashing the phone step.
        if (_stage == AuthStage::otp && !signedIn) {
            _stage = AuthStage::phone;
            _activeChallenge.reset();
            _lastSubmittedCode.reset();
            clearCode();
        }
        // Outside the code flow a failure is also felt.
        if (s.failure)
            AppHaptics::play(AppHapticKind::warning);
        return;
    }
    syncPendingOtp(s);
}

// Requires a pending challenge, which both callers check, because the next line dereferences it. A
// different challenge id means a new code was sent, so the old input is discarded; with the same
// id, as after a wrong code, the typed digits stay.
void LoginPageModel::syncPendingOtp(const AuthState &s)
{
    const bool isNew = !_activeChallenge || _activeChallenge->challengeId != s.pendingChallenge->challengeId;
    if (s.pendingPhone && !s.pendingPhone->isEmpty()) {
        const QString local = loginLocalPhoneDigits(*s.pendingPhone);
        // Stores the number in local form, so that the phone field shows it when the user goes
        // back to edit it.
        if (local != _phone) {
            _phone = local;
            if (_onTextsChanged)
                _onTextsChanged();
        }
    }
    if (_stage != AuthStage::otp || isNew) {
        _stage = AuthStage::otp;
        _activeChallenge = s.pendingChallenge;
        if (isNew) {
            _lastSubmittedCode.reset();
            clearCode();
        }
    }
    // The code field is disabled during a submission and could not take the focus.
    if (s.status != AuthStatus::submitting)
        focus(Focus::code);
}

void LoginPageModel::openPhone()
{
    if (submitting())
        return;
    _stage = AuthStage::phone;
    focus(Focus::phone);
}

void LoginPageModel::backToMethods()
{
    if (submitting())
        return;
    focus(Focus::none);
    _stage = AuthStage::methods;
}

void LoginPageModel::phoneEdited(const QString &text)
{
    // Kept as typed and normalised on request. The event names the field only; the number itself
    // travels with requestOtp().
    _phone = text;
    _host->add(AuthFieldChanged{QStringLiteral("phone")});
}

void LoginPageModel::requestOtp()
{
    if (submitting())
        return;
    focus(Focus::none);
    _host->add(AuthPhoneOtpRequested{loginCanonicalPhone(_phone), false});
}

void LoginPageModel::verifyOtp()
{
    const AuthState &s = state();
    const QString code = StringX::toAsciiDigits(_code);
    // The challenge check protects the dereference below. The length is taken after conversion to
    // ASCII digits, the form in which the code is sent.
    if (!s.canVerifyPhoneOtp() || !s.hasPhoneChallenge() || code.size() != 6)
        return;
    _lastSubmittedCode = code;
    focus(Focus::none);
    _host->add(AuthPhoneOtpVerifyRequested{s.pendingChallenge->challengeId, code});
}

void LoginPageModel::codeEdited(const QString &text)
{
    _code = text;
    _host->add(AuthPhoneOtpCodeChanged{});
    const QString code = StringX::toAsciiDigits(text);
    if (code.size() == 6) {
        // Submits by itself once six digits are there. The comparison stops the same code from
        // going out again on a repeated edit; deleting a digit resets it, so 123456, then 12345,
        // then 123456 counts as a new attempt.
        if (state().canVerifyPhoneOtp() && !submitting() && code != _lastSubmittedCode) {
            _lastSubmittedCode = code;
            verifyOtp();
        }
    } else {
        _lastSubmittedCode.reset();
    }
}

void LoginPageModel::resendOtp()
{
    const AuthState &s = state();
    if (!s.canResendPhoneOtp() || !s.pendingPhone || s.pendingPhone->isEmpty())
        return;
    // Copied because s refers to the host's state, which may change once the event is sent. The
    // number is the one the challenge belongs to, not the text in the phone field.
    const QString phone = *s.pendingPhone;
    clearCode();
    _lastSubmittedCode.reset();
    _host->add(AuthPhoneOtpRequested{phone, true});
}

void LoginPageModel::editPhone()
{
    if (submitting())
        return;
    // The host has to drop the challenge, since effectiveStage() stays at the code step while one
    // is pending. If stateChanged() has already done the resets below by then, repeating them does
    // no harm.
    _host->add(AuthPhoneOtpEditRequested{});
    _stage = AuthStage::phone;
    _activeChallenge.reset();
    _lastSubmittedCode.reset();
    clearCode();
    focus(Focus::phone);
}

void LoginPageModel::submitGoogle()
{
    const AuthState &s = state();
    if (s.status == AuthStatus::submitting || s.googleSignInInProgress)
        return;
    focus(Focus::none);
    _host->add(AuthGoogleSignInRequested{std::nullopt});
}

// A blank token is refused; any other is sent exactly as given, without trimming.
void LoginPageModel::submitGoogleIdToken(const QString &token)
{
    const AuthState &s = state();
    if (s.status == AuthStatus::submitting || s.googleSignInInProgress || token.trimmed().isEmpty())
        return;
    focus(Focus::none);
    _host->add(AuthGoogleSignInRequested{token});
}

// Returns true only on the first step with no submission running. During a submission it does
// nothing and returns false; otherwise it goes from code to phone, or from phone to methods, and
// the caller has to redraw.
bool LoginPageModel::back()
{
    const AuthStage stage = effectiveStage();
    if (stage == AuthStage::methods && !submitting())
        return true;
    if (submitting())
        return false;
    if (stage == AuthStage::otp)
        editPhone();
    else if (stage == AuthStage::phone)
        backToMethods();
    return false;
}

} // namespace vevuvi
