/*
 * Runs the account screens' operations against the account and auth repositories and publishes the
 * outcome as states. An event is handed to a separately spawned handler, which checks its input,
 * publishes a submitting state, awaits the server and then publishes either a ready state or a
 * failure. Operations that alter the account mostly finish by loading user, sign-in methods and
 * sessions afresh, so the views show what the server holds and not a local guess. Exceptions from
 * the repositories and the handlers' own validation errors take the same path through emitFailure.
 * The bloc must be owned by a std::shared_ptr, because a running handler holds a reference to it.
 */
#include "features/account/presentation/account_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "core/errors/field_errors.h"
#include "core/extensions/string_x.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/account/domain/account_repository.h"
#include "features/auth/domain/auth_repository.h"

#include <QRegularExpression>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace account_checks {

// True when the text holds an ASCII digit, an extended Arabic-Indic digit as typed on Persian
// keyboards (U+06F0 to U+06F9) or an Arabic-Indic one (U+0660 to U+0669). Digits of other scripts
// pass as ordinary characters.
bool containsDigit(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669))
            return true;
    }
    return false;
}

// Returns the message to show, or none when the name is acceptable. Length is tested first, so a
// name that is too long and also has a digit reports only its length. The limit counts UTF-16
// units: 80 pass, 81 do not.
std::optional<QString> personName(const QString &name, const QString &label)
{
    if (name.size() > 80)
        return label + u" نمی‌تواند بیشتر از ۸۰ نویسه باشد."_s;
    if (containsDigit(name))
        return label + u" نباید شامل عدد باشد."_s;
    return std::nullopt;
}

std::optional<QString> birthDate(const DateTime &birthDate, const DateTime &localNow)
{
    // Tuples compare year first, then month, then day, so the time of day plays no part: a birth
    // date of today is accepted at any hour and tomorrow's is refused. The lower bound is
    // inclusive too: 1900-01-01 passes and 1899-12-31 does not.
    const auto day = std::make_tuple(birthDate.year(), birthDate.month(), birthDate.day());
    const auto today = std::make_tuple(localNow.year(), localNow.month(), localNow.day());
    if (day > today)
        return u"تاریخ تولد نمی‌تواند در آینده باشد."_s;
    if (day < std::make_tuple(1900, 1, 1))
        return u"تاریخ تولد انتخاب‌شده معتبر نیست."_s;
    return std::nullopt;
}

} // namespace account_checks

namespace {

// Accepts ASCII digits only, so callers convert other digits beforehand. Surrounding whitespace is
// ignored here but stays in the caller's string.
bool isSixDigitCode(const QString &code)
{
    static const QRegularExpression six(u"^[0-9]{6}$"_s);
    return six.match(code.trimmed()).hasMatch();
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

// The results of one load, kept together so that user, sign-in methods and sessions reach the
// views in a single state.
struct AccountBloc::Snapshot {
    User user;
    AccountAuthMethods authMethods;
    QList<AccountSession> sessions;
};

// What a ready state carries besides the snapshot. With no message given, emitReady clears the old
// one.
struct AccountBloc::ReadyOptions {
    std::optional<QString> message;
    std::shared_ptr<const OtpChallenge> pendingChallenge;
    std::optional<AccountVerificationKind> verificationKind;
    bool clearPendingVerification = false;
};

// Clock and timers may be null and then fall back to the system clock and Qt timers. The
// repositories have no fallback and are dereferenced by the handlers, so both must be given.
AccountBloc::AccountBloc(std::shared_ptr<AuthRepository> authRepository,
                         std::shared_ptr<AccountRepository> accountRepository, std::shared_ptr<ClockService> clock,
                         std::shared_ptr<TimerSource> timers)
    : Bloc(AccountState{}),
      _auth(std::move(authRepository)),
      _account(std::move(accountRepository)),
      _clock(clock ? std::move(clock) : std::make_shared<SystemClockService>()),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>())
{
}

AccountBloc::~AccountBloc() = default;

// Finishes without awaiting the handler, so an event that waits for the server does not hold up
// the next one. Two handlers can therefore be in progress together, and each reads whatever state
// is current when it resumes.
QCoro::Task<> AccountBloc::onEvent(AccountEvent event)
{
    auto self = std::static_pointer_cast<AccountBloc>(weak_from_this().lock());
    spawnReported(handle(self, std::move(event)));
    co_return;
}

QCoro::Task<void> AccountBloc::handle(std::shared_ptr<AccountBloc> self, AccountEvent event)
{
    // Never read, but as a coroutine parameter it lives in the coroutine frame and keeps the bloc
    // alive across every suspension below.
    Q_UNUSED(self);
    ++_running;
    // Lowers the counter on each way out, including the early return for a closed bloc and an
    // exception, so _running matches the number of handlers in progress.
    struct Done {
        int &running;
        ~Done() { --running; }
    } done{_running};
    if (isClosed())
        co_return;
    if (auto *e = std::get_if<AccountStarted>(&event)) {
        co_await onStarted(e->accountOnly);
    } else if (auto *e = std::get_if<AccountProfileCompleted>(&event)) {
        co_await saveProfile(*e, true);
    } else if (auto *e = std::get_if<AccountProfileUpdated>(&event)) {
        co_await saveProfile(*e, false);
    } else if (auto *e = std::get_if<AccountPasswordLinkRequested>(&event)) {
        co_await onPasswordLink(std::move(*e));
    } else if (std::holds_alternative<AccountEmailVerificationRequested>(event)) {
        co_await onEmailVerificationRequested();
    } else if (auto *e = std::get_if<AccountEmailVerificationSubmitted>(&event)) {
        co_await onEmailVerificationSubmitted(*e);
    } else if (auto *e = std::get_if<AccountPhoneLinkOtpRequested>(&event)) {
        co_await onPhoneLinkOtpRequested(*e);
    } else if (auto *e = std::get_if<AccountPhoneLinkOtpSubmitted>(&event)) {
        co_await onPhoneLinkOtpSubmitted(*e);
    } else if (std::holds_alternative<AccountVerificationDismissed>(event)) {
        // Purely local: the pending code entry is dropped and the server is not told.
        emitState(state().copyWith({.status = AccountStatusView::ready,
                                    .clearPendingVerification = true,
                                    .clearFailure = true,
                                    .clearMessage = true}));
    } else if (auto *e = std::get_if<AccountSessionRevoked>(&event)) {
        co_await onSessionRevoked(*e);
    } else if (std::holds_alternative<AccountLogoutAllRequested>(event)) {
        co_await onLogoutAll();
    } else if (std::holds_alternative<AccountLogoutOtherSessionsRequested>(event)) {
        co_await onLogoutOthers();
    }
}

// ---- shared steps ----

QCoro::Task<AccountBloc::Snapshot> AccountBloc::loadSnapshot()
{
    // All three run at once; the first error (in this order) wins once all have ended.
    auto userTask = _account->getAccount();
    auto methodsTask = _account->getAuthMethods();
    auto sessionsTask = _account->listSessions();
    Snapshot snapshot;
    // An error is stored and not rethrown at once, so the remaining tasks are still awaited. If
    // the methods and the sessions both fail, the caller sees the methods error.
    std::exception_ptr error;
    try {
        snapshot.user = co_await userTask;
    } catch (...) {
        error = std::current_exception();
    }
    try {
        snapshot.authMethods = co_await methodsTask;
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    try {
        snapshot.sessions = co_await sessionsTask;
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    if (error)
        std::rethrow_exception(error);
    co_return snapshot;
}

// Also wipes the failure and message of the previous operation, so an old error is not shown
// beside new work. Handlers that validate call it after validation, so refused input never shows
// as submitting.
void AccountBloc::emitSubmitting()
{
    emitState(state().copyWith({.status = AccountStatusView::submitting, .clearFailure = true, .clearMessage = true}));
}

void AccountBloc::emitReady(const Snapshot &snapshot, const ReadyOptions &options)
{
    emitState(state().copyWith({.status = AccountStatusView::ready,
                                .user = snapshot.user,
                                .authMethods = snapshot.authMethods,
                                .sessions = snapshot.sessions,
                                .pendingChallenge = options.pendingChallenge,
                                .verificationKind = options.verificationKind,
                                .message = options.message,
                                .clearPendingVerification = options.clearPendingVerification,
                                .clearFailure = true,
                                .clearMessage = !options.message.has_value()}));
}

// Once a user is loaded, a failed operation returns to ready with the failure attached, so the
// account stays on screen. The failure status is left for the case where there is no user to show,
// such as a first load that fails.
void AccountBloc::emitFailure(std::exception_ptr error)
{
    const Failure failure = ErrorMapper::map(error);
    emitState(state().copyWith({.status = state().user ? AccountStatusView::ready : AccountStatusView::failure,
                                .failure = failure,
                                .clearMessage = true}));
}

// Wraps the field errors in a ValidationException so they go through the same mapping as server
// errors. The first entry's text serves as the general message, while the whole set travels along
// for the individual fields.
void AccountBloc::emitValidation(const FieldErrors &errors)
{
    const QString first = errors.entries().isEmpty() ? QString() : errors.entries().first().second;
    emitFailure(std::make_exception_ptr(ValidationException(first, u"validation_error"_s, errors)));
}

// ---- handlers ----

QCoro::Task<void> AccountBloc::onStarted(bool accountOnly)
{
    emitState(state().copyWith({.status = AccountStatusView::loading, .clearFailure = true}));
    try {
        // The short form fetches the user alone and leaves the sign-in methods and sessions out of
        // the patch.
        if (accountOnly) {
            User user = co_await _account->getAccount();
            emitState(state().copyWith(
                {.status = AccountStatusView::ready, .user = user, .clearFailure = true, .clearMessage = true}));
        } else {
            const Snapshot snapshot = co_await loadSnapshot();
            emitReady(snapshot, {});
        }
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

// Serves both first completion and later edits, which share the checks and differ in how they
// confirm the save. All fields are checked before anything is reported, so one attempt shows every
// problem at once, and nothing is sent while any error remains.
QCoro::Task<void> AccountBloc::saveProfile(AccountProfileValues values, bool completion)
{
    ProfileInput input;
    input.displayName = values.displayName.trimmed();
    // A name that is blank after trimming becomes none, so the optional names are checked only
    // when something was entered.
    input.firstName = trimmedOrNone(values.firstName);
    input.lastName = trimmedOrNone(values.lastName);
    input.birthDate = values.birthDate;
    input.gender = values.gender;

    FieldErrors errors;
    if (input.displayName.isEmpty() || input.displayName.size() > 80)
        errors.insert(u"displayName"_s, u"نام نمایشی باید بین ۱ تا ۸۰ نویسه باشد."_s);
    if (input.firstName) {
        if (auto message = account_checks::personName(*input.firstName, u"نام"_s))
            errors.insert(u"firstName"_s, *message);
    }
    if (input.lastName) {
        if (auto message = account_checks::personName(*input.lastName, u"نام خانوادگی"_s))
            errors.insert(u"lastName"_s, *message);
    }
    if (input.birthDate) {
        // The time comes from the injected clock, which must give local time for "today" to be the
        // user's own day.
        if (auto message = account_checks::birthDate(*input.birthDate, _clock->now()))
            errors.insert(u"birthDate"_s, *message);
    }
    if (!errors.isEmpty()) {
        emitValidation(errors);
        co_return;
    }

    emitSubmitting();
    try {
        if (completion) {
            // The returned user is not used: completion counts only when the refreshed session
            // says so, as that session's user is what gets published.
            User saved = co_await _account->completeProfile(input);
            Q_UNUSED(saved);
            std::optional<AuthSession> session = co_await _auth->refreshCurrentSession();
            // Allows for a session that lags behind the save. If the first refresh still reports
            // an incomplete profile, one more follows after 250 ms; a second incomplete answer
            // ends in the conflict error below, with no further retry.
            if (session && !session->user.profileCompleted) {
                co_await sleep(*_timers, 250ms);
                session = co_await _auth->refreshCurrentSession();
            }
            // Tested after the retry because the second refresh can also come back without a
            // session. The profile is already saved by now, so this reports a lost sign-in and not
            // a failed save.
            if (!session) {
                throw AuthenticationException(
                    u"پروفایل ذخیره شد، اما نشست ورود قابل بازیابی نیست؛ لطفاً دوباره وارد شوید."_s,
                    u"profile_completion_session_missing"_s);
            }
            if (!session->user.profileCompleted) {
                throw ConflictException(u"اطلاعات ذخیره شد، اما تکمیل پروفایل هنوز از سمت سرور تأیید نشده است."_s,
                                        u"profile_completion_not_confirmed"_s);
            }
            emitState(state().copyWith({.status = AccountStatusView::ready,
                                        .user = session->user,
                                        .message = u"پروفایل کامل شد."_s,
                                        .clearFailure = true}));
        } else {
            User saved = co_await _account->updateProfile(input);
            Q_UNUSED(saved);
            // Unlike completion, an edit does not depend on what the session says, since the
            // snapshot supplies the user. An exception from the refresh still turns the operation
            // into a failure, even though the edit was stored.
            std::optional<AuthSession> refreshed = co_await _auth->refreshCurrentSession();
            Q_UNUSED(refreshed);
            const Snapshot snapshot = co_await loadSnapshot();
            emitReady(snapshot, {.message = u"پروفایل به‌روزرسانی شد."_s});
        }
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

// Adds password sign-in to the current account. Email and username are optional, but the account
// must end up with at least one of them to sign in by: either already on the user or given here.
QCoro::Task<void> AccountBloc::onPasswordLink(AccountPasswordLinkRequested event)
{
    const std::optional<QString> email = trimmedOrNone(event.email);
    const std::optional<QString> username = trimmedOrNone(event.username);
    FieldErrors errors;
    // The password is measured and sent exactly as typed, without trimming, so spaces count
    // towards the 15 to 128 range.
    if (event.password.size() < 15 || event.password.size() > 128)
        errors.insert(u"password"_s, u"رمز عبور باید بین ۱۵ تا ۱۲۸ نویسه باشد."_s);
    static const QRegularExpression emailPattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    if (email && !emailPattern.match(*email).hasMatch())
        errors.insert(u"email"_s, u"ایمیل معتبر نیست."_s);
    if (username && (username->size() < 3 || username->size() > 32))
        errors.insert(u"username"_s, u"نام کاربری باید بین ۳ تا ۳۲ نویسه باشد."_s);
    const std::optional<User> &user = state().user;
    // An absent user counts as having no locator, so an email or username is then required.
    const bool hasLocator = user && (!user->email.trimmed().isEmpty() || !isBlank(user->username));
    if (!hasLocator && !email && !username)
        errors.insert(u"locator"_s, u"برای حساب فعلی، ایمیل یا نام کاربری لازم است."_s);
    if (!errors.isEmpty()) {
        emitValidation(errors);
        co_return;
    }

    emitSubmitting();
    try {
        std::optional<PendingEmailVerification> pending =
            co_await _account->linkPassword(email, event.password, username);
        const Snapshot snapshot = co_await loadSnapshot();
        // A returned verification means the email still needs its code, so the state opens code
        // entry for it. Otherwise nothing is left to confirm and any earlier pending verification
        // is cleared.
        if (pending) {
            emitReady(snapshot, {.message = u"رمز عبور متصل شد؛ کد تأیید ایمیل را وارد کنید."_s,
                                 .pendingChallenge = std::make_shared<const PendingEmailVerification>(*pending),
                                 .verificationKind = AccountVerificationKind::email});
        } else {
            emitReady(snapshot, {.message = u"ورود با رمز عبور به حساب متصل شد."_s, .clearPendingVerification = true});
        }
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

QCoro::Task<void> AccountBloc::onEmailVerificationRequested()
{
    emitSubmitting();
    try {
        PendingEmailVerification pending = co_await _account->requestEmailVerification();
        // Asking for a code changes nothing else on the account, so the state is patched without
        // loading a snapshot.
        emitState(state().copyWith({.status = AccountStatusView::ready,
                                    .pendingChallenge = std::make_shared<const PendingEmailVerification>(pending),
                                    .verificationKind = AccountVerificationKind::email,
                                    .message = u"کد تأیید ایمیل ارسال شد."_s,
                                    .clearFailure = true}));
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

// Common path for email and phone codes: normalise, check, verify, reload, then close the code
// entry. `verify` is taken by value so that the callable and its captured challenge id live in
// this coroutine's frame until verification ends. The failure paths do not ask for the pending
// verification to be cleared, so a mistyped code can be entered again.
QCoro::Task<void> AccountBloc::submitVerificationCode(QString code,
                                                      std::function<QCoro::Task<void>(QString code)> verify,
                                                      QString message)
{
    // Must come before the check, which knows ASCII digits only; a code typed on a Persian
    // keyboard would otherwise be refused.
    code = StringX::toAsciiDigits(code).trimmed();
    if (!isSixDigitCode(code)) {
        emitValidation({{u"code"_s, u"کد باید دقیقاً ۶ رقم باشد."_s}});
        co_return;
    }
    emitSubmitting();
    try {
        QCoro::Task<void> verification = verify(code);
        co_await std::move(verification);
        const Snapshot snapshot = co_await loadSnapshot();
        emitReady(snapshot, {.message = std::move(message), .clearPendingVerification = true});
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

QCoro::Task<void> AccountBloc::onEmailVerificationSubmitted(AccountEmailVerificationSubmitted event)
{
    QCoro::Task<void> submission = submitVerificationCode(
        event.code, [this, id = event.challengeId](QString code) { return _account->verifyEmail(id, std::move(code)); },
        u"ایمیل حساب تأیید شد."_s);
    co_await std::move(submission);
}

QCoro::Task<void> AccountBloc::onPhoneLinkOtpRequested(AccountPhoneLinkOtpRequested event)
{
    const QString phone = StringX::toAsciiDigits(event.phone).trimmed();
    // An optional prefix (+98, 0098, 98 or 0), then a 9 and nine more digits. So 0 followed by ten
    // digits starting with 9 passes, as do those ten digits alone. The number is sent with the
    // prefix the user typed, not reduced to one form.
    static const QRegularExpression mobile(u"^(?:\\+98|0098|98|0)?9[0-9]{9}$"_s);
    if (!mobile.match(phone).hasMatch()) {
        emitValidation({{u"phone"_s, u"شماره موبایل ایران معتبر نیست."_s}});
        co_return;
    }
    emitSubmitting();
    try {
        OtpChallenge challenge = co_await _account->requestPhoneLinkOtp(phone);
        emitState(state().copyWith({.status = AccountStatusView::ready,
                                    .pendingChallenge = std::make_shared<const OtpChallenge>(challenge),
                                    .verificationKind = AccountVerificationKind::phone,
                                    .message = u"کد تأیید موبایل ارسال شد."_s,
                                    .clearFailure = true}));
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

QCoro::Task<void> AccountBloc::onPhoneLinkOtpSubmitted(AccountPhoneLinkOtpSubmitted event)
{
    QCoro::Task<void> submission = submitVerificationCode(
        event.code,
        [this, id = event.challengeId](QString code) { return _account->verifyPhoneLinkOtp(id, std::move(code)); },
        u"شماره موبایل به حساب متصل شد."_s);
    co_await std::move(submission);
}

QCoro::Task<void> AccountBloc::onSessionRevoked(AccountSessionRevoked event)
{
    // The current session is turned away here with a hint to use the normal sign-out, before any
    // request is made. An id that is not among the loaded sessions goes on to the server, which
    // decides.
    for (const AccountSession &session : state().sessions) {
        if (session.id == event.id && session.isCurrent) {
            emitState(state().copyWith(
                {.status = AccountStatusView::ready,
                 .message =
                     u"نشست فعلی از این بخش بسته نمی‌شود؛ برای خروج از حساب از گزینه خروج در تنظیمات استفاده کنید."_s,
                 .clearFailure = true}));
            co_return;
        }
    }
    emitSubmitting();
    try {
        co_await _account->revokeSession(event.id);
        const Snapshot snapshot = co_await loadSnapshot();
        emitReady(snapshot, {.message = u"نشست دستگاه لغو شد."_s});
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

QCoro::Task<void> AccountBloc::onLogoutAll()
{
    emitSubmitting();
    try {
        // Goes through the auth repository, as this ends the present sign-in too. No snapshot
        // follows: the account can no longer be queried as signed in, so loggedOut is the final
        // state.
        co_await _auth->signOutAll();
        emitState(state().copyWith({.status = AccountStatusView::loggedOut}));
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

QCoro::Task<void> AccountBloc::onLogoutOthers()
{
    emitSubmitting();
    try {
        co_await _account->logoutOtherSessions();
        // This device stays signed in, so the reload works and brings the shortened session list.
        const Snapshot snapshot = co_await loadSnapshot();
        emitReady(snapshot, {.message = u"نشست‌های سایر دستگاه‌ها بسته شدند."_s});
    } catch (...) {
        emitFailure(std::current_exception());
    }
}

} // namespace vevuvi
