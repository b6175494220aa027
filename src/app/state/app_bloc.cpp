/*
 * Turns app events into one AppState that says whether the user is signed out, completing a
 * profile, in onboarding, locked, ready or stopped by a failure. add() queues an event, handle()
 * picks its handler, and handlers that settle a session end in emitResolvedState(). They suspend
 * at repository and lock calls, so a later event can start before an earlier one has finished.
 * Resolutions therefore take a generation number and check it after a wait, so that a superseded
 * one does not overwrite newer state. The session and onboarding subscriptions feed their changes
 * back through add().
 */
#include "app/state/app_bloc.h"
#include "app/bootstrap/startup_marks.h"

#include "core/errors/core_error.h"
#include "core/errors/error_mapper.h"
#include "core/errors/exception_info.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "core/shared/stack_trace.h"
#include "core/shared/timer_source.h"
#include "features/auth/domain/auth_repository.h"
#include "features/onboarding/domain/onboarding_repository.h"

#include <QDebug>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void say(const QString &line)
{
    qDebug().noquote() << line;
}

QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(u"unknown error"_s);
}

Failure authenticationUnavailable()
{
    return ErrorMapper::map(std::make_exception_ptr(StateError(u"تأیید هویت در حال حاضر در دسترس نیست."_s)));
}

// Takes the future by value, so the coroutine frame owns a copy. onUnlock() can put a time limit
// on this task and still await its own copy of the same outcome once the limit has passed.
template <typename T>
QCoro::Task<T> awaitShared(SharedFuture<T> future)
{
    co_return co_await future;
}

// The by-value pointer lives in this coroutine's frame until the handler finishes. A handler
// suspended at a wait can then go on using the bloc after its other owners have let go.
QCoro::Task<void> runKeepingAlive(std::shared_ptr<StateMachineBase> keepAlive, QCoro::Task<void> handler)
{
    (void)keepAlive;
    co_await handler;
}

} // namespace

// A null timer source is replaced by a QtTimerSource, because every time limit below dereferences
// _timers without a check.
AppBloc::AppBloc(std::shared_ptr<AuthRepository> auth, std::shared_ptr<BiometricLockService> lock,
                 std::shared_ptr<ClockService> clock, std::shared_ptr<OnboardingRepository> onboarding,
                 std::shared_ptr<TimerSource> timers)
    : Cubit<AppState>(AppState{}),
      _auth(std::move(auth)),
      _lock(std::move(lock)),
      _clock(std::move(clock)),
      _onboarding(std::move(onboarding)),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>())
{
}

AppBloc::~AppBloc() = default;

// Closing is checked twice, since the bloc may be closed or destroyed between posting and running.
// Handlers are started without waiting for the previous one, so their order is only kept up to the
// first suspension.
void AppBloc::add(AppEvent event)
{
    if (isClosed())
        return;
    QPointer<AppBloc> self(this);
    detail::postToLoop(this, [self, event = std::move(event)] {
        if (!self || self->isClosed())
            return;
        spawnReported(runKeepingAlive(self->weak_from_this().lock(), self->handle(event)));
    });
}

void AppBloc::onClose()
{
    _sessionSubscription.cancel();
    // The flag and the user id must change together with the subscriptions: onStarted() and
    // replaceOnboardingSubscription() read them to decide whether to subscribe again.
    _hasSessionSubscription = false;
    _onboardingSubscription.cancel();
    _onboardingUserId.reset();
}

// Expects the names enumName() gives for account statuses. A name not listed here gets the last
// message, that the status could not be confirmed.
QString AppBloc::accountRestrictionMessage(const QString &accountStatusName)
{
    if (accountStatusName == u"suspended"_s)
        return u"حساب شما موقتاً محدود شده است و دسترسی به بخش‌های محافظت‌شده امکان‌پذیر نیست."_s;
    if (accountStatusName == u"deleted"_s)
        return u"این حساب دیگر در دسترس نیست."_s;
    if (accountStatusName == u"pending_phone_verification"_s)
        return u"برای ادامه، تأیید شماره موبایل حساب باید در Backend کامل شود."_s;
    return u"وضعیت امنیتی حساب از سرور قابل تأیید نیست؛ لطفاً دوباره تلاش کنید."_s;
}

QCoro::Task<void> AppBloc::handle(AppEvent event)
{
    if (std::holds_alternative<AppStarted>(event)) {
        co_await onStarted(true);
    } else if (std::holds_alternative<AppRefreshRequested>(event)) {
        // A refresh during sign-out would look the session up again and could emit it while the
        // repository is still ending it.
        if (!_signingOut)
            co_await onStarted(false);
    } else if (auto *changed = std::get_if<AppAuthSessionChanged>(&event)) {
        co_await onSessionChanged(std::move(*changed));
    } else if (auto *profile = std::get_if<AppOnboardingProfileChanged>(&event)) {
        onOnboardingChanged(*profile);
    } else if (auto *lifecycle = std::get_if<AppLifecycleChanged>(&event)) {
        co_await onLifecycleChanged(lifecycle->state);
    } else if (std::holds_alternative<AppUnlockRequested>(event)) {
        co_await onUnlock();
    } else if (std::holds_alternative<AppSignOutRequested>(event)) {
        co_await onSignOut();
    }
}

// Admits the sessions that may have onboarding data: unexpired at the current UTC time, with a
// completed profile and an active account. emitResolvedState() tests the same conditions before it
// looks at onboarding.
bool AppBloc::eligible(const std::optional<AuthSession> &session) const
{
    return session && !session->isExpiredAt(_clock->utcNow()) && session->user.profileCompleted
           && session->user.accountStatus == AccountStatus::active;
}

void AppBloc::subscribeToSessions()
{
    // The old subscription goes first, so a repeated AppStarted does not leave two callbacks
    // queuing the same change.
    _sessionSubscription.cancel();
    QPointer<AppBloc> self(this);
    _sessionSubscription = _auth->watchSession([self](const std::optional<AuthSession> &session) {
        if (self && !self->isClosed())
            self->add(AppAuthSessionChanged{session, AppAuthSessionSource::repository});
    });
    _hasSessionSubscription = true;
}

// The first run shows the loading status; later runs keep the current status and only set
// isRefreshing, so a ready screen is not replaced while the lookup runs. startedAt is set once and
// kept.
QCoro::Task<void> AppBloc::onStarted(bool resubscribe)
{
    const int generation = nextGeneration();
    const bool firstRun = state().status == AppStatus::initial || !state().startedAt;
    AppState next = state();
    if (firstRun)
        next.status = AppStatus::loading;
    next.isRefreshing = !firstRun;
    next.failure.reset();
    if (!next.startedAt)
        next.startedAt = _clock->utcNow();
    emitWith(next);
    say(u"AppBloc: session resolution began"_s);
    try {
        // Subscribing comes before the lookup so that a change during the wait is not missed. Its
        // event takes a newer generation, and this run then drops its own result.
        if (resubscribe || !_hasSessionSubscription)
            subscribeToSessions();
        std::optional<AuthSession> session;
        try {
            session = co_await withTimeout(_auth->getCurrentSession(), sessionLookupTimeout, *_timers);
        } catch (const TimeoutError &) {
            say(u"AppBloc: getCurrentSession timed out; continuing as unauthenticated."_s);
        }
        if (!isCurrent(generation))
            co_return;
        say(u"AppBloc: session resolved: "_s + (session ? u"found"_s : u"none"_s));
        markStartup("session");
        if (session)
            _believedSessionId = session->id;
        else if (!state().session)
            _believedSessionId.reset();
        std::optional<OnboardingProfile> profile = co_await loadOnboardingIfEligible(session, generation);
        if (!isCurrent(generation))
            co_return;
        co_await emitResolvedState(generation, profile, session);
        if (isCurrent(generation))
            say(u"AppBloc: session resolution completed with "_s + enumName(state().status));
    } catch (...) {
        if (isCurrent(generation))
            emitResolutionFailure(std::current_exception());
    }
}

// Tests go from the strongest obstacle to the weakest: no valid session, incomplete profile,
// inactive account, unfinished onboarding, lock. The first that applies sets the status and ends
// the method, so the lock is asked only when nothing else stands in the way. Only that last step
// waits, and the generation is checked again after it.
QCoro::Task<void> AppBloc::emitResolvedState(int generation, std::optional<OnboardingProfile> profile,
                                             std::optional<AuthSession> session,
                                             std::optional<AppLifecycleState> lifecycle)
{
    if (!isCurrent(generation))
        co_return;
    // Reads the state when called, not when defined. After the lock check it thus includes what
    // was emitted meanwhile, such as a background lifecycle state, which takes no new generation.
    // It clears the failure, so branches that report one set it afterwards.
    const auto base = [&] {
        AppState next = state();
        next.isRefreshing = false;
        if (lifecycle)
            next.lifecycleState = lifecycle;
        next.failure.reset();
        return next;
    };
    if (!session || session->isExpiredAt(_clock->utcNow())) {
        _believedSessionId.reset();
        AppState next = base();
        next.status = AppStatus::unauthenticated;
        next.session.reset();
        next.onboardingProfile.reset();
        emitWith(next);
        co_return;
    }
    _believedSessionId = session->id;
    const User &user = session->user;
    if (!user.profileCompleted) {
        // Remembers that this user completed the account profile here. When a later session has
        // profileCompleted set and the lookup finds no onboarding profile, newHere is still true
        // and the user goes to onboarding instead of straight to the lock check.
        _completingProfile.insert(user.id);
        AppState next = base();
        next.status = AppStatus::profileCompletionRequired;
        next.session = session;
        next.onboardingProfile.reset();
        emitWith(next);
        co_return;
    }
    if (user.accountStatus != AccountStatus::active) {
        AppState next = base();
        const QString statusName = enumName(user.accountStatus);
        next.status = AppStatus::failure;
        next.session = session;
        next.onboardingProfile.reset();
        // For a suspended account the failure carries the matching message and the code
        // "account_suspended".
        next.failure = PermissionFailure(accountRestrictionMessage(statusName), u"account_"_s + statusName);
        emitWith(next);
        co_return;
    }
    // A user whose onboarding was started on this device and not finished goes through it, and
    // so does one who has just completed the account's profile here; one already there stays
    // until the profile is complete. Onboarding is kept on the device only: an account without
    // a profile here that was complete at sign-in did its first run on another device.
    const bool unfinished = !profile || !profile->completedAt;
    const bool newHere = profile.has_value() || _completingProfile.contains(user.id);
    // After a failed lookup _onboardingKnown is false, so a missing profile proves nothing and
    // does not start onboarding. A user already in onboarding stays there even then.
    if (unfinished && (state().status == AppStatus::onboardingRequired || (_onboardingKnown && newHere))) {
        AppState next = base();
        next.status = AppStatus::onboardingRequired;
        next.session = session;
        next.onboardingProfile = profile;
        emitWith(next);
        co_return;
    }
    bool needsUnlock = false;
    std::optional<Failure> lockFailure;
    // A timeout is caught like any other error, so a lock service that does not answer in time
    // leads to the locked status with a failure attached, unless the lock is known to be off.
    try {
        needsUnlock = co_await withTimeout(_lock->shouldAuthenticate(), lockCheckTimeout, *_timers);
    } catch (...) {
        // Fails closed unless the lock is known to be off.
        if (_lock->isKnownDisabled()) {
            say(u"AppBloc: biometric check failed; the lock is off."_s);
        } else {
            say(u"AppBloc: biometric check failed; locking: "_s + errorText(std::current_exception()));
            needsUnlock = true;
            lockFailure = authenticationUnavailable();
        }
    }
    if (!isCurrent(generation))
        co_return;
    AppState next = base();
    next.status = needsUnlock ? AppStatus::locked : AppStatus::ready;
    next.session = session;
    next.onboardingProfile = profile;
    next.failure = lockFailure;
    emitWith(next);
}

// An error must not open a locked application: with a session, locked stays locked and unlocking
// falls back to locked. Without a session, or before the first result, the status becomes failure.
// Otherwise it is kept, so a failed refresh leaves a ready user ready with the failure attached.
void AppBloc::emitResolutionFailure(std::exception_ptr error)
{
    say(u"AppBloc: session resolution failed: "_s + errorText(error));
    say(StackTrace::current().toString());
    const Failure failure = ErrorMapper::map(error);
    AppState next = state();
    if (next.session && (next.status == AppStatus::locked || next.status == AppStatus::unlocking))
        next.status = AppStatus::locked;
    else if (!next.session || next.status == AppStatus::initial || next.status == AppStatus::loading)
        next.status = AppStatus::failure;
    next.isRefreshing = false;
    next.failure = failure;
    emitWith(next);
}

// Watches the user's profile before reading it, so changes during the read arrive as events. An
// ineligible session drops the watch. A failed read does not fail the resolution: it returns the
// profile already in the state if it belongs to the same user, else none.
QCoro::Task<std::optional<OnboardingProfile>> AppBloc::loadOnboardingIfEligible(std::optional<AuthSession> session,
                                                                                int generation)
{
    if (!isCurrent(generation))
        co_return std::nullopt;
    if (!eligible(session)) {
        replaceOnboardingSubscription(std::nullopt, generation);
        _onboardingKnown = false;
        co_return std::nullopt;
    }
    const QString userId = session->user.id;
    replaceOnboardingSubscription(userId, generation);
    try {
        std::optional<OnboardingProfile> profile =
            co_await withTimeout(_onboarding->getProfile(userId), onboardingLookupTimeout, *_timers);
        // Only the current run may set the flag. The profile is returned either way, and the
        // callers check the generation before using it.
        if (isCurrent(generation))
            _onboardingKnown = true;
        co_return profile;
    } catch (...) {
        say(u"AppBloc: onboarding lookup failed; continuing without a local onboarding profile: "_s
            + errorText(std::current_exception()));
    }
    if (!isCurrent(generation))
        co_return std::nullopt;
    _onboardingKnown = false;
    if (state().onboardingProfile && state().onboardingProfile->userId == userId)
        co_return state().onboardingProfile;
    co_return std::nullopt;
}

void AppBloc::replaceOnboardingSubscription(std::optional<QString> userId, int generation)
{
    if (!isCurrent(generation))
        return;
    // An active watch on the same user is kept, so repeated refreshes do not restart the stream.
    // With another user, or a watch that has ended, the code below cancels and replaces it.
    if (userId && _onboardingUserId == userId && _onboardingSubscription.isActive())
        return;
    if (!userId && !_onboardingUserId && !_onboardingSubscription.isActive())
        return;
    _onboardingSubscription.cancel();
    _onboardingUserId = userId;
    if (!userId)
        return;
    QPointer<AppBloc> self(this);
    const QString id = *userId;
    _onboardingSubscription = _onboarding->watchProfile(
        id,
        [self, id](const std::optional<OnboardingProfile> &profile) {
            if (self && !self->isClosed())
                self->add(AppOnboardingProfileChanged{id, profile});
        },
        [self](std::exception_ptr error) {
            say(u"AppBloc: onboarding stream error: "_s + errorText(error));
            // The refresh comes back here for an eligible session and watches again if this
            // subscription is no longer active.
            if (self && !self->isClosed())
                self->add(AppRefreshRequested{});
        });
}

// A reported session is used as it is, but a missing one is not taken as a sign-out while a
// session is believed or held: the repository is asked once more. If that lookup fails or times
// out, the result is a resolution failure, not the unauthenticated status as in onStarted().
QCoro::Task<void> AppBloc::onSessionChanged(AppAuthSessionChanged event)
{
    if (_signingOut)
        co_return;
    const int generation = nextGeneration();
    if (event.source == AppAuthSessionSource::authenticationFlow && event.session)
        _believedSessionId = event.session->id;
    std::optional<AuthSession> session = event.session;
    try {
        if (!session && (_believedSessionId || state().session)) {
            std::exception_ptr lookupError;
            try {
                session = co_await withTimeout(_auth->getCurrentSession(), sessionLookupTimeout, *_timers);
            } catch (...) {
                lookupError = std::current_exception();
            }
            if (lookupError) {
                if (isCurrent(generation))
                    emitResolutionFailure(lookupError);
                co_return;
            }
            if (!isCurrent(generation))
                co_return;
            if (!session) {
                _believedSessionId.reset();
                replaceOnboardingSubscription(std::nullopt, generation);
            }
        }
        if (session)
            _believedSessionId = session->id;
        std::optional<OnboardingProfile> profile = co_await loadOnboardingIfEligible(session, generation);
        if (!isCurrent(generation))
            co_return;
        co_await emitResolvedState(generation, profile, session);
    } catch (...) {
        if (isCurrent(generation))
            emitResolutionFailure(std::current_exception());
    }
}

// Events can arrive after the user has changed, hence the id check. During onboarding a new
// profile may complete it, so the state is resolved again; in other statuses the profile is only
// stored, with no new lock check.
void AppBloc::onOnboardingChanged(const AppOnboardingProfileChanged &event)
{
    if (!state().session || state().session->user.id != event.userId)
        return;
    if (state().status == AppStatus::onboardingRequired) {
        const int generation = nextGeneration();
        spawnReported(emitResolvedState(generation, event.profile, state().session));
        return;
    }
    AppState next = state();
    next.onboardingProfile = event.profile;
    emitWith(next);
}

QCoro::Task<void> AppBloc::onLifecycleChanged(AppLifecycleState lifecycle)
{
    if (isBackgroundState(lifecycle)) {
        // Going to the background drops the unlock, so that the lock service can ask again on
        // return. No generation is taken, which lets a running resolution finish.
        if (state().session && !_lock->shouldSuppressBackgroundLock())
            _lock->invalidateUnlock();
        AppState next = state();
        next.lifecycleState = lifecycle;
        emitWith(next);
        co_return;
    }
    // A resume that the lock service recognises as its own exception is only recorded, with no
    // lock check.
    if (_lock->consumeTrustedExternalResume()) {
        AppState next = state();
        next.lifecycleState = lifecycle;
        emitWith(next);
        co_return;
    }
    // A resolution or unlock prompt is already under way in these cases. Taking a new generation
    // here would make it discard its result.
    const AppStatus status = state().status;
    if (status == AppStatus::initial || status == AppStatus::loading || status == AppStatus::unlocking
        || state().isRefreshing)
        co_return;
    if (!state().session) {
        AppState next = state();
        next.lifecycleState = lifecycle;
        emitWith(next);
        co_return;
    }
    const int generation = nextGeneration();
    try {
        co_await emitResolvedState(generation, state().onboardingProfile, state().session, AppLifecycleState::resumed);
    } catch (...) {
        if (isCurrent(generation))
            emitResolutionFailure(std::current_exception());
    }
}

// Accepts an unlock that came after its own attempt was given up. The state must still be locked
// or unlocking with the same session id; after a sign-out, or with another session, the answer is
// ignored.
QCoro::Task<void> AppBloc::resolveAfterLateUnlock(QString sessionId)
{
    if (isClosed())
        co_return;
    const AppState current = state();
    if ((current.status != AppStatus::locked && current.status != AppStatus::unlocking) || !current.session
        || current.session->id != sessionId)
        co_return;
    const int generation = nextGeneration();
    try {
        co_await emitResolvedState(generation, current.onboardingProfile, current.session);
    } catch (...) {
        if (isCurrent(generation))
            emitResolutionFailure(std::current_exception());
    }
}

// Shows the unlocking status, waits for the prompt up to a limit, then maps the outcome to a
// state. Success alone does not mean ready: emitResolvedState() runs all its tests again,
// including the lock service's own answer.
QCoro::Task<void> AppBloc::onUnlock()
{
    const int generation = nextGeneration();
    if (!state().session) {
        _believedSessionId.reset();
        AppState next = state();
        next.status = AppStatus::unauthenticated;
        next.session.reset();
        next.onboardingProfile.reset();
        next.failure.reset();
        next.isRefreshing = false;
        emitWith(next);
        co_return;
    }
    const QString sessionId = state().session->id;
    AppState unlocking = state();
    unlocking.status = AppStatus::unlocking;
    unlocking.failure.reset();
    emitWith(unlocking);

    // The outcome is shared because it may be awaited twice: once under the time limit, and again
    // after a timeout.
    SharedFuture<BiometricAuthenticationResult> outcome =
        SharedFuture<BiometricAuthenticationResult>::fromTask(_lock->authenticate());
    BiometricAuthenticationResult result = BiometricAuthenticationResult::failed;
    // Errors are kept for later because C++ does not allow co_await inside a catch handler, and
    // the timeout path has to wait again.
    std::exception_ptr error;
    bool timedOut = false;
    try {
        result = co_await withTimeout(awaitShared(outcome), unlockTimeout, *_timers);
    } catch (const TimeoutError &) {
        timedOut = true;
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (isCurrent(generation)) {
            AppState next = state();
            next.status = AppStatus::locked;
            next.failure = ErrorMapper::map(error);
            emitWith(next);
        }
        // The state is already locked here, so the user is not held up by this second, unlimited
        // wait. An error from it counts as no success.
        if (timedOut) {
            // The prompt may still answer; a late success opens the application after all.
            bool lateSuccess = false;
            try {
                lateSuccess = co_await outcome == BiometricAuthenticationResult::authenticated;
            } catch (...) {
            }
            if (lateSuccess)
                co_await resolveAfterLateUnlock(sessionId);
        }
        co_return;
    }
    // A newer event has taken over, so a refusal is dropped. A success still counts if the
    // application is waiting at the lock for the same session.
    if (!isCurrent(generation)) {
        if (result == BiometricAuthenticationResult::authenticated)
            co_await resolveAfterLateUnlock(sessionId);
        co_return;
    }
    switch (result) {
    case BiometricAuthenticationResult::authenticated:
        try {
            co_await emitResolvedState(generation, state().onboardingProfile, state().session);
        } catch (...) {
            if (isCurrent(generation))
                emitResolutionFailure(std::current_exception());
        }
        co_return;
    // A refusal or a cancelled prompt is the user's choice and shows no failure, unlike the cases
    // below.
    case BiometricAuthenticationResult::notAuthenticated:
    case BiometricAuthenticationResult::cancelled: {
        AppState next = state();
        next.status = AppStatus::locked;
        next.failure.reset();
        emitWith(next);
        co_return;
    }
    case BiometricAuthenticationResult::unavailable:
    case BiometricAuthenticationResult::lockedOut:
    case BiometricAuthenticationResult::failed: {
        AppState next = state();
        next.status = AppStatus::locked;
        next.failure = authenticationUnavailable();
        emitWith(next);
        co_return;
    }
    }
}

// While _signingOut is set, refreshes, session changes and further sign-outs are ignored, so none
// of them can bring the session back midway. The new generation makes resolutions already waiting
// discard their results.
QCoro::Task<void> AppBloc::onSignOut()
{
    if (_signingOut)
        co_return;
    _signingOut = true;
    nextGeneration();
    const AppStatus previous = state().status;
    _believedSessionId.reset();
    AppState loading = state();
    loading.status = AppStatus::loading;
    loading.failure.reset();
    emitWith(loading);
    std::exception_ptr error;
    try {
        co_await withTimeout(_auth->signOut(), signOutTimeout, *_timers);
    } catch (...) {
        error = std::current_exception();
    }
    // The session is cleared on success, or when there was none to keep. If signing out fails or
    // times out with a session present, the earlier status returns: ready goes to loading and back
    // to ready, now with the failure.
    if (!error || !state().session) {
        _onboardingSubscription.cancel();
        _onboardingUserId.reset();
        AppState next = state();
        next.status = AppStatus::unauthenticated;
        next.session.reset();
        next.onboardingProfile.reset();
        next.failure.reset();
        next.isRefreshing = false;
        emitWith(next);
    } else {
        AppState next = state();
        next.status = previous;
        next.failure = ErrorMapper::map(error);
        emitWith(next);
    }
    _signingOut = false;
}

} // namespace vevuvi
