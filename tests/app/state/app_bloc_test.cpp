/*
 * Runs the app's state machine against fakes for time, sign-in, secure storage and the device
 * prompt, and checks the status that each event leads to. A test scripts the fakes, sends an
 * event, lets the event loop settle, and reads state() or the recorded list of statuses. Time
 * moves only through advance(), so limits are tested at the exact millisecond or second. Answers
 * held behind a gate or an open prompt show what happens when a result arrives after its time
 * limit or after a newer request. The last part swaps in scripted onboarding profiles to decide
 * between onboarding and the main shell.
 */
#include "app/state/app_bloc.h"

#include "core/errors/core_error.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/shared_future.h"
#include "features/auth/fake_auth_repository.h"
#include "support/completed_onboarding_profiles.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/scripted_onboarding_profiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeAuthRepository;

// Shared by a failed lock check and by the unlock outcomes that carry a message.
const QString unavailableText = u"تأیید هویت در حال حاضر در دسترس نیست."_s;

// The baseline that resolves to ready: profile completed and account active. Other sessions are
// made by changing one or two fields of this one.
AuthSession activeSession(const QString &userId = u"user-1"_s)
{
    AuthSession session = FakeAuthRepository::sessionOf(userId);
    session.user.profileCompleted = true;
    session.user.accountStatus = AccountStatus::active;
    return session;
}

class AppBlocTest : public ::testing::Test {
protected:
    AppBlocTest()
    {
        // Onboarding counts as completed for these tests, so it does not stand between a valid
        // session and ready.
        bloc = std::make_shared<AppBloc>(auth, lock, clock, std::make_shared<testing::CompletedOnboardingProfiles>(),
                                         timers);
        // Recording starts before the first event, so the list begins with the first status the
        // start produces.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { statuses.append(bloc->state().status); });
    }
    ~AppBlocTest() override
    {
        // Closed and then pumped while the fakes still exist, so work in progress can finish
        // against live objects.
        bloc->close();
        settle();
    }

    // Sets the answer for lookups from now on; nullopt means signed out. It sends no event, so the
    // state stays as it is until something triggers a lookup.
    void serve(std::optional<AuthSession> session)
    {
        auth->currentSession = [session]() -> QCoro::Task<std::optional<AuthSession>> { co_return session; };
    }
    // getCurrentSession waits until the returned future completes.
    SharedFuture<std::optional<AuthSession>> holdSession()
    {
        // The copy in the hook and the returned copy share one result, so completing the returned
        // one releases the waiting lookup.
        SharedFuture<std::optional<AuthSession>> gate;
        auth->currentSession = [gate]() -> QCoro::Task<std::optional<AuthSession>> { co_return co_await gate; };
        return gate;
    }
    // Writes the setting straight into the fake storage. The tests do this before the start event,
    // because the lock is already consulted when the session is first resolved.
    void enableLock() { storage->entries.insert(u"biometric_lock_enabled"_s, u"true"_s); }
    void settle() { testing::pumpTurns(20); }
    // Adds the event and pumps, so on return the state has gone as far as it can without more time
    // or an open gate.
    void send(AppEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void advance(Duration d)
    {
        // The clock moves before the timers, so a callback fired by a timer already reads the new
        // time.
        clock->advance(d);
        timers->advance(d);
        settle();
    }
    const AppState &state() const { return bloc->state(); }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<FakeAuthRepository> auth = std::make_shared<FakeAuthRepository>(clock);
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeLocalAuthenticator> authenticator =
        std::make_shared<testing::FakeLocalAuthenticator>();
    // Members are initialised in declaration order, so the clock, storage and authenticator must
    // stay above this line, just as the clock must stay above auth.
    std::shared_ptr<BiometricLockService> lock = std::make_shared<BiometricLockService>(storage, authenticator, clock);
    std::shared_ptr<AppBloc> bloc;
    QList<AppStatus> statuses;
};

// The session is a function of the current time because expiry is relative to the fixture's clock,
// which does not exist yet when the table is built. An empty failureCode means that no failure is
// expected.
struct ResolutionCase {
    const char *name;
    std::function<std::optional<AuthSession>(const DateTime &now)> session;
    bool lockOn;
    AppStatus expected;
    QString failureCode;
    QString failureMessage;
};

class AppBlocResolution : public AppBlocTest, public ::testing::WithParamInterface<ResolutionCase> {};

// Keeps the user id and expiry of the active session and changes just the two account fields.
AuthSession withStatus(AccountStatus status, bool profileCompleted = true)
{
    AuthSession session = activeSession();
    session.user.accountStatus = status;
    session.user.profileCompleted = profileCompleted;
    return session;
}

// The table also fixes precedence: an incomplete profile wins over a suspended account, and the
// lock applies to a session that would otherwise be ready.
const ResolutionCase resolutionCases[] = {
    {"NoSession", [](const DateTime &) { return std::nullopt; }, false, AppStatus::unauthenticated, {}, {}},
    {"Expired",
     [](const DateTime &now) {
         AuthSession s = activeSession();
         // Expiry is inclusive: a session whose expiry equals the current time is already expired.
         s.expiresAt = now;
         return std::optional(s);
     },
     false,
     AppStatus::unauthenticated,
     {},
     {}},
    {"ExpiredButLocallyExtended",
     [](const DateTime &now) {
         AuthSession s = activeSession();
         // Expired an hour ago, but the local extension runs an hour past now, and that is enough
         // for ready.
         s.expiresAt = now - 1h;
         s.localRouteExtendedUntil = now + 1h;
         return std::optional(s);
     },
     false,
     AppStatus::ready,
     {},
     {}},
    {"IncompleteProfileEvenWhenSuspended",
     [](const DateTime &) { return std::optional(withStatus(AccountStatus::suspended, false)); },
     false,
     AppStatus::profileCompletionRequired,
     {},
     {}},
    {"ActiveLockOff", [](const DateTime &) { return std::optional(activeSession()); }, false, AppStatus::ready, {}, {}},
    {"ActiveLockOn", [](const DateTime &) { return std::optional(activeSession()); }, true, AppStatus::locked, {}, {}},
    {"Suspended", [](const DateTime &) { return std::optional(withStatus(AccountStatus::suspended)); }, false,
     AppStatus::failure, u"account_suspended"_s,
     u"حساب شما موقتاً محدود شده است و دسترسی به بخش‌های محافظت‌شده امکان‌پذیر نیست."_s},
    {"Deleted", [](const DateTime &) { return std::optional(withStatus(AccountStatus::deleted)); }, false,
     AppStatus::failure, u"account_deleted"_s, u"این حساب دیگر در دسترس نیست."_s},
    {"PendingPhone",
     [](const DateTime &) { return std::optional(withStatus(AccountStatus::pendingPhoneVerification)); }, false,
     AppStatus::failure, u"account_pending_phone_verification"_s,
     u"برای ادامه، تأیید شماره موبایل حساب باید در Backend کامل شود."_s},
    {"Unknown", [](const DateTime &) { return std::optional(withStatus(AccountStatus::unknown)); }, false,
     AppStatus::failure, u"account_unknown"_s, u"وضعیت امنیتی حساب از سرور قابل تأیید نیست؛ لطفاً دوباره تلاش کنید."_s},
};

TEST_P(AppBlocResolution, Started_ResolvesTheSession)
{
    const ResolutionCase &c = GetParam();
    // Uses the same fake clock as the bloc, and no time passes before the start event, so "expires
    // now" is still exact when it is judged.
    serve(c.session(clock->utcNow()));
    if (c.lockOn)
        enableLock();
    send(AppStarted{});
    EXPECT_EQ(statuses.first(), AppStatus::loading);
    EXPECT_EQ(state().status, c.expected) << enumName(state().status).toStdString();
    EXPECT_FALSE(state().isRefreshing);
    ASSERT_TRUE(state().startedAt.has_value());
    if (c.failureCode.isEmpty()) {
        EXPECT_FALSE(state().failure.has_value());
    } else {
        ASSERT_TRUE(state().failure.has_value());
        // The table's failing rows are all account states, so one kind fits them all and the code
        // tells them apart.
        EXPECT_EQ(state().failure->kind(), FailureKind::permission);
        EXPECT_EQ(state().failure->code(), c.failureCode);
        EXPECT_PERSIAN_EQ(state().failure->message(), c.failureMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppBlocResolution, ::testing::ValuesIn(resolutionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppBlocTest, Started_SessionLookupTimesOutAfterEightSeconds)
{
    SharedFuture<std::optional<AuthSession>> gate = holdSession();
    send(AppStarted{});
    // 7999 ms is still inside the limit; the next millisecond makes 8000 and ends the lookup.
    advance(7999ms);
    EXPECT_EQ(state().status, AppStatus::loading);
    advance(1ms);
    EXPECT_EQ(state().status, AppStatus::unauthenticated);
    // The late answer is an active session, which would lead to ready if it were accepted. The
    // status must stay unauthenticated.
    gate.complete(activeSession());
    settle();
    EXPECT_EQ(state().status, AppStatus::unauthenticated);
    // The key joins status and user, with "guest" when there is no session; a signed-in one reads
    // "ready:user-1".
    EXPECT_EQ(state().navigationKey(), u"unauthenticated:guest"_s);
}

TEST_F(AppBlocTest, Refresh_TwoQuickRefreshesEmitOnlyTheSecondResult)
{
    serve(std::nullopt);
    send(AppStarted{});
    // This refresh hangs on its gate. Meanwhile the old status stays visible and only isRefreshing
    // changes, so there is no return to loading.
    SharedFuture<std::optional<AuthSession>> first = holdSession();
    send(AppRefreshRequested{});
    EXPECT_EQ(state().status, AppStatus::unauthenticated);
    EXPECT_TRUE(state().isRefreshing);
    serve(activeSession());
    send(AppRefreshRequested{});
    EXPECT_EQ(state().status, AppStatus::ready);
    // Emptied so that anything in the list afterwards was caused by the late first answer.
    statuses.clear();
    // nullopt would mean unauthenticated if it counted. The second refresh has replaced the first,
    // so it must not even emit a state.
    first.complete(std::nullopt);
    settle();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(state().status, AppStatus::ready);
    EXPECT_EQ(state().navigationKey(), u"ready:user-1"_s);
}

TEST_F(AppBlocTest, SignOut_TimesOutAfterTwelveSecondsAndKeepsTheSession)
{
    serve(activeSession());
    send(AppStarted{});
    SharedFuture<void> gate;
    // Keeps sign-out open until the gate completes, which leaves the time limit to end it.
    auth->signOutHook = [gate]() -> QCoro::Task<void> { co_await gate; };
    send(AppSignOutRequested{});
    EXPECT_EQ(state().status, AppStatus::loading);
    // A signed-out notice from the repository while sign-out is running must not end the loading
    // status; the sign-out itself decides.
    send(AppAuthSessionChanged{std::nullopt, AppAuthSessionSource::repository});
    EXPECT_EQ(state().status, AppStatus::loading);
    // At twelve seconds the user is back in ready with a timeout failure and the session intact,
    // so sign-out can be tried again.
    advance(12s);
    EXPECT_EQ(state().status, AppStatus::ready);
    ASSERT_TRUE(state().failure.has_value());
    EXPECT_EQ(state().failure->kind(), FailureKind::timeout);
    EXPECT_TRUE(state().session.has_value());
    gate.complete();
    settle();

    // Without a hook the second sign-out completes by itself, and only then is the session
    // dropped.
    auth->signOutHook = {};
    send(AppSignOutRequested{});
    EXPECT_EQ(state().status, AppStatus::unauthenticated);
    EXPECT_FALSE(state().session.has_value());
}

TEST_F(AppBlocTest, SessionChanged_FromTheSignInFlowReachesReady)
{
    serve(std::nullopt);
    send(AppStarted{});
    // The repository still answers nullopt here, so ready can only come from the session carried
    // by the event.
    send(AppAuthSessionChanged{activeSession(), AppAuthSessionSource::authenticationFlow});
    EXPECT_EQ(state().status, AppStatus::ready);
    serve(std::nullopt);
    // This reaches the bloc through the repository and not through send(), so the test has to
    // settle on its own.
    auth->announce(std::nullopt);
    settle();
    EXPECT_EQ(state().status, AppStatus::unauthenticated);
}

TEST_F(AppBlocTest, Lifecycle_ResumeWhileRefreshingChangesNothing)
{
    serve(activeSession());
    send(AppStarted{});
    SharedFuture<std::optional<AuthSession>> gate = holdSession();
    send(AppRefreshRequested{});
    // Taken during the refresh, so the comparison covers isRefreshing along with the status.
    const AppState before = state();
    send(AppLifecycleChanged{AppLifecycleState::resumed});
    EXPECT_EQ(state(), before);
    // The resume is dropped altogether and not even recorded as the last lifecycle state.
    EXPECT_FALSE(state().lifecycleState.has_value());
    // Releases the waiting lookup so the refresh ends before teardown.
    gate.complete(activeSession());
    settle();
}

TEST_F(AppBlocTest, Lock_ReauthenticationFallsDueAtThreeHundredSeconds)
{
    enableLock();
    serve(activeSession());
    send(AppStarted{});
    send(AppUnlockRequested{});
    ASSERT_EQ(state().status, AppStatus::ready);
    // The age counts from the unlock: 299 s is still open, and one more second makes 300 and
    // locks. The refresh at 299 s does not restart the count, or the next one would see an age of
    // 1 s.
    advance(299s);
    send(AppRefreshRequested{});
    EXPECT_EQ(state().status, AppStatus::ready);
    advance(1s);
    send(AppRefreshRequested{});
    EXPECT_EQ(state().status, AppStatus::locked);
}

TEST_F(AppBlocTest, Lock_AnyBackgroundLocksOnResume)
{
    enableLock();
    serve(activeSession());
    send(AppStarted{});
    send(AppUnlockRequested{});
    ASSERT_EQ(state().status, AppStatus::ready);
    // Past the prompt's own focus change.
    advance(3s);
    // Going inactive leaves the status alone; the lock falls on resume. No time passes between the
    // two events, so the length of the absence does not matter.
    send(AppLifecycleChanged{AppLifecycleState::inactive});
    EXPECT_EQ(state().status, AppStatus::ready);
    send(AppLifecycleChanged{AppLifecycleState::resumed});
    EXPECT_EQ(state().status, AppStatus::locked);
    EXPECT_EQ(state().lifecycleState, AppLifecycleState::resumed);
}

TEST_F(AppBlocTest, Lock_AFailingCheckLocksWithAMessage)
{
    enableLock();
    // The setting is stored but cannot be read. An unreadable lock setting counts as locked, with
    // a message, and does not let the user in.
    storage->failWith(testing::FakeSecureStorage::Operation::read,
                      SecureStorageError(SecureStorageError::Kind::unavailable, u"locked keyring"_s));
    serve(activeSession());
    send(AppStarted{});
    EXPECT_EQ(state().status, AppStatus::locked);
    ASSERT_TRUE(state().failure.has_value());
    EXPECT_PERSIAN_EQ(state().failure->message(), unavailableText);
}

// The script changes the fake authenticator before the prompt. withMessage separates a plain
// refusal or a cancel, which stay silent, from a prompt that could not do its work.
struct UnlockCase {
    const char *name;
    std::function<void(testing::FakeLocalAuthenticator &)> script;
    AppStatus expected;
    bool withMessage;
};

class AppBlocUnlock : public AppBlocTest, public ::testing::WithParamInterface<UnlockCase> {};

const UnlockCase unlockCases[] = {
    {"Authenticated", [](auto &) {}, AppStatus::ready, false},
    {"NotAuthenticated", [](auto &a) { a.answer = false; }, AppStatus::locked, false},
    {"Cancelled", [](auto &a) { a.promptError = LocalAuthenticationError::Code::userCanceled; }, AppStatus::locked,
     false},
    {"Unavailable", [](auto &a) { a.deviceSupported = false; }, AppStatus::locked, true},
    {"LockedOut", [](auto &a) { a.promptError = LocalAuthenticationError::Code::lockedOut; }, AppStatus::locked, true},
    {"Failed", [](auto &a) { a.promptError = LocalAuthenticationError::Code::other; }, AppStatus::locked, true},
};

TEST_P(AppBlocUnlock, Unlock_GivesTheOutcome)
{
    enableLock();
    serve(activeSession());
    send(AppStarted{});
    ASSERT_EQ(state().status, AppStatus::locked);
    // Applied after the start has reached locked, so it affects just the unlock attempt.
    GetParam().script(*authenticator);
    // Emptied so that first() below is the status caused by the unlock and not one from the start.
    statuses.clear();
    send(AppUnlockRequested{});
    EXPECT_EQ(statuses.first(), AppStatus::unlocking);
    EXPECT_EQ(state().status, GetParam().expected);
    EXPECT_EQ(state().failure.has_value(), GetParam().withMessage);
    if (GetParam().withMessage)
        EXPECT_PERSIAN_EQ(state().failure->message(), unavailableText);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppBlocUnlock, ::testing::ValuesIn(unlockCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppBlocTest, Unlock_SuccessAt119SecondsOpens)
{
    enableLock();
    serve(activeSession());
    send(AppStarted{});
    // The prompt stays open until authenticator->settle() answers it. The fixture's own settle()
    // merely pumps the event loop.
    authenticator->holdPrompt = true;
    send(AppUnlockRequested{});
    ASSERT_EQ(state().status, AppStatus::unlocking);
    // One second inside the limit of 120 s, so the answer still belongs to a running attempt.
    advance(119s);
    authenticator->settle(true);
    settle();
    EXPECT_EQ(state().status, AppStatus::ready);
}

TEST_F(AppBlocTest, Unlock_TimesOutAt120SecondsAndALateSuccessStillOpens)
{
    enableLock();
    serve(activeSession());
    send(AppStarted{});
    authenticator->holdPrompt = true;
    send(AppUnlockRequested{});
    advance(120s);
    EXPECT_EQ(state().status, AppStatus::locked);
    // Running out of time leaves a failure, unlike a cancel, which locks without one.
    EXPECT_EQ(state().failure.has_value(), true);
    // Unlike a late session lookup, a late success here still counts: it opens the app and clears
    // the timeout failure.
    authenticator->settle(true);
    settle();
    EXPECT_EQ(state().status, AppStatus::ready);
    EXPECT_FALSE(state().failure.has_value());
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// One row sets what the device has stored, whether reading it fails, and how the account got its
// completed profile; together these decide the expected status.
struct OnboardingCase {
    const char *name;
    // None: no stored profile.
    std::optional<bool> completed;
    // The read itself fails, which is not the same as finding no profile.
    bool failRead;
    // The account's profile was completed on this device in this run (a new account).
    bool profileCompletedHere;
    AppStatus expected;
};

class AppBlocOnboarding : public AppBlocTest, public ::testing::WithParamInterface<OnboardingCase> {
protected:
    AppBlocOnboarding()
    {
        // The base constructor has already made a bloc with completed onboarding. It is closed and
        // replaced by one that reads the scripted profiles; those exist by now, since members are
        // initialised before this body runs.
        bloc->close();
        // The recording connection belongs to the first bloc, so statuses gets nothing from this
        // one. Tests on this fixture read state() instead.
        bloc = std::make_shared<AppBloc>(auth, lock, clock, profiles, timers);
    }

    std::shared_ptr<testing::ScriptedOnboardingProfiles> profiles =
        std::make_shared<testing::ScriptedOnboardingProfiles>();
};

// Onboarding is kept on the device: an account without a profile here that was complete at
// sign-in did its first run on another device; a new account and one that started here go on.
TEST_P(AppBlocOnboarding, ANewAccountOrAnUnfinishedProfileNeedsOnboarding_AnotherDevicesAccountGoesIn)
{
    const OnboardingCase &c = GetParam();
    if (c.completed) {
        OnboardingProfile profile;
        profile.id = u"p1"_s;
        profile.userId = u"user-1"_s;
        // completedAt is what marks a profile as finished; left empty, the stored profile is one
        // that was started here.
        if (*c.completed)
            profile.completedAt = clock->utcNow();
        profiles->stored = profile;
    }
    profiles->failReads = c.failRead;
    // Completing a profile in this run takes two steps: start with an incomplete one, which stops
    // at profileCompletionRequired, then refresh with the completed session.
    if (c.profileCompletedHere) {
        serve(withStatus(AccountStatus::active, false));
        send(AppStarted{});
        ASSERT_EQ(state().status, AppStatus::profileCompletionRequired);
        serve(activeSession());
        send(AppRefreshRequested{});
    } else {
        serve(activeSession());
        send(AppStarted{});
    }
    EXPECT_EQ(state().status, c.expected) << enumName(state().status).toStdString();
    // One read, even on the path that resolves the session twice: onboarding is not looked up
    // while the account's profile is still incomplete.
    EXPECT_EQ(profiles->reads, QStringList{u"user-1"_s});
}

// The first and last rows differ only in failRead: a new account without a stored profile needs
// onboarding, but when the read fails the user goes on to ready and is not held up.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppBlocOnboarding,
    ::testing::Values(OnboardingCase{"missingOnANewAccount", std::nullopt, false, true, AppStatus::onboardingRequired},
                      OnboardingCase{"missingForAnAccountFromElsewhere", std::nullopt, false, false, AppStatus::ready},
                      OnboardingCase{"unfinished", false, false, false, AppStatus::onboardingRequired},
                      OnboardingCase{"completed", true, false, true, AppStatus::ready},
                      OnboardingCase{"failedRead", std::nullopt, true, true, AppStatus::ready}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppBlocOnboarding, CompletingTheProfileShowsTheMainShell)
{
    OnboardingProfile started;
    started.id = u"p1"_s;
    started.userId = u"user-1"_s;
    // Started but without completedAt, so the start stops at onboarding.
    profiles->stored = started;
    serve(activeSession());
    send(AppStarted{});
    ASSERT_EQ(state().status, AppStatus::onboardingRequired);
    OnboardingProfile done;
    done.id = u"p1"_s;
    done.userId = u"user-1"_s;
    done.currentStep = OnboardingStep::completed;
    done.completedAt = clock->utcNow();
    // The stored profile stays unfinished and no refresh is sent, so ready comes from the profile
    // in the event. Its user id is that of the current session.
    send(AppOnboardingProfileChanged{u"user-1"_s, done});
    EXPECT_EQ(state().status, AppStatus::ready);
}

} // namespace
} // namespace vevuvi
