/*
 * Runs PolkitLocalAuthenticator over a process runner that answers from a table, so no real prompt
 * appears, and checks what each exit code, time-out or failed start becomes. Control passes from
 * the BiometricLockService to the authenticator and on to the runner, where pkaction answers
 * whether the action is known and pkcheck then prompts. The scripted tests build a new runner and
 * authenticator for every case, because the authenticator keeps an answer about support. The last
 * test runs the real QtProcessRunner on the shell and shows that it fills an Outcome the way the
 * scripted ones assume.
 */
#include "app/platform/polkit_local_authenticator.h"

#include "core/security/biometric_lock_service.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Answers each program with a scripted outcome and remembers what was run.
class FakeProcessRunner final : public ProcessRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
        Duration limit;
    };

    // Removing an entry makes findExecutable return an empty string, which is also what the real
    // runner gives for a program it cannot find.
    QHash<QString, QString> installed{{u"pkcheck"_s, u"/usr/bin/pkcheck"_s}, {u"pkaction"_s, u"/usr/bin/pkaction"_s}};
    // Keyed by full path, not by name. The values are started, timed out and exit code, so by
    // default the action is known and the prompt is allowed; a test overwrites just the entry it
    // is about.
    QHash<QString, Outcome> outcomes{{u"/usr/bin/pkaction"_s, {true, false, 0}},
                                     {u"/usr/bin/pkcheck"_s, {true, false, 0}}};
    QList<Call> calls;

    QString findExecutable(const QString &name) const override { return installed.value(name); }
    QCoro::Task<Outcome> run(QString program, QStringList arguments, Duration limit) override
    {
        // Recorded before the answer is looked up, so a run scripted as not started or timed out
        // is counted too. The call counts in the tests rely on this.
        calls.append({program, arguments, limit});
        co_return outcomes.value(program);
    }
    int callsOf(const QString &program) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const Call &c) { return c.program == program; }));
    }
};

// These must equal the paths in `installed`, since they serve as keys into `outcomes` and for
// callsOf.
const QString pkcheck = u"/usr/bin/pkcheck"_s;
const QString pkaction = u"/usr/bin/pkaction"_s;

struct PromptCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char *name;
    ProcessRunner::Outcome prompt;
    BiometricAuthenticationResult expected;
};

class PolkitPrompt : public ::testing::TestWithParam<PromptCase> {};

// The lock service sees each way the prompt can end as the result the app status machine uses.
TEST_P(PolkitPrompt, EndsAsTheLockServiceResult)
{
    const PromptCase &c = GetParam();
    auto runner = std::make_shared<FakeProcessRunner>();
    // Only the prompt is scripted. pkaction keeps its default exit code 0, so the action counts as
    // supported and the prompt is reached in every case.
    runner->outcomes[pkcheck] = c.prompt;
    auto authenticator = std::make_shared<PolkitLocalAuthenticator>(u"io.vevuvi.app.unlock"_s, runner);
    BiometricLockService lock(std::make_shared<testing::FakeSecureStorage>(), authenticator,
                              std::make_shared<testing::FakeClockService>());
    EXPECT_EQ(testing::waitFor(lock.authenticate()), c.expected);

    // Asserted, because the next line takes the last call. That call is the prompt, as a query to
    // pkaction comes before it.
    ASSERT_EQ(runner->callsOf(pkcheck), 1);
    const FakeProcessRunner::Call &prompt = runner->calls.last();
    // The arguments are compared in order. The process asked about is this one, by its pid, and
    // the last flag allows polkit to ask the user.
    EXPECT_EQ(prompt.arguments,
              (QStringList{u"--action-id"_s, u"io.vevuvi.app.unlock"_s, u"--process"_s,
                           QString::number(QCoreApplication::applicationPid()), u"--allow-user-interaction"_s}));
    EXPECT_EQ(prompt.limit, PolkitLocalAuthenticator::promptLimit);
}

// The outcomes read {started, timed out, exit code}. For example {true, false, 3} is a dismissed
// prompt and gives `cancelled`, while 1 is a refusal. Three cases carry -1, and the flag `started`
// sets them apart: a crash and a time-out are `failed`, but a program that never ran is
// `unavailable`.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PolkitPrompt,
    ::testing::Values(PromptCase{"Allowed", {true, false, 0}, BiometricAuthenticationResult::authenticated},
                      PromptCase{"Denied", {true, false, 1}, BiometricAuthenticationResult::notAuthenticated},
                      PromptCase{"Dismissed", {true, false, 3}, BiometricAuthenticationResult::cancelled},
                      PromptCase{"OtherExitCode", {true, false, 2}, BiometricAuthenticationResult::failed},
                      PromptCase{"Crashed", {true, false, -1}, BiometricAuthenticationResult::failed},
                      PromptCase{"TimedOut", {true, true, -1}, BiometricAuthenticationResult::failed},
                      PromptCase{"DidNotStart", {false, false, -1}, BiometricAuthenticationResult::unavailable}),
    [](const ::testing::TestParamInfo<PromptCase> &info) { return std::string(info.param.name); });

TEST(PolkitLocalAuthenticatorTest, PolkitMissing_IsUnavailableWithoutRunningAnything)
{
    // One missing program is enough, so each is removed in turn while the other stays installed.
    for (const QString &missing : {u"pkcheck"_s, u"pkaction"_s}) {
        auto runner = std::make_shared<FakeProcessRunner>();
        runner->installed.remove(missing);
        auto authenticator = std::make_shared<PolkitLocalAuthenticator>(u"a.b"_s, runner);
        EXPECT_FALSE(testing::waitFor(authenticator->isDeviceSupported()));
        const auto error = testing::expectThrows<LocalAuthenticationError>(
            [&] { testing::waitFor(authenticator->authenticate(u"reason"_s, false)); });
        EXPECT_EQ(error.code(), LocalAuthenticationError::Code::notAvailable);
        // Looking a program up is not recorded, only running one, so this holds although
        // findExecutable was asked.
        EXPECT_TRUE(runner->calls.isEmpty());

        // The lock cannot be switched on, so it never locks anyone out.
        BiometricLockService lock(std::make_shared<testing::FakeSecureStorage>(), authenticator,
                                  std::make_shared<testing::FakeClockService>());
        EXPECT_FALSE(testing::waitFor(lock.getCapability()).canAuthenticate());
        // The same condition that made the authenticator throw above comes out of the lock service
        // as a result.
        EXPECT_EQ(testing::waitFor(lock.authenticate()), BiometricAuthenticationResult::unavailable);
        EXPECT_ANY_THROW(testing::waitFor(lock.setEnabled(true)));
    }
}

TEST(PolkitLocalAuthenticatorTest, Support_IsTheAuthoritysAnswerForTheAction)
{
    struct Case {
        const char *name;
        ProcessRunner::Outcome query;
        bool supported;
        int queriesAfterTwoAsks; // an answer is kept; a query that ran out of time is not
    } cases[] = {
        {"Known", {true, false, 0}, true, 1},          {"UnknownAction", {true, false, 1}, false, 1},
        {"NoAuthority", {true, false, 127}, false, 1}, {"DidNotStart", {false, false, -1}, false, 1},
        {"TimedOut", {true, true, -1}, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto runner = std::make_shared<FakeProcessRunner>();
        runner->outcomes[pkaction] = c.query;
        PolkitLocalAuthenticator authenticator(u"io.vevuvi.app.unlock"_s, runner);
        // Asked twice to see whether the first answer was kept. A time-out gives false both times
        // but runs pkaction twice; the other four cases run it once, even when it did not start.
        EXPECT_EQ(testing::waitFor(authenticator.isDeviceSupported()), c.supported);
        EXPECT_EQ(testing::waitFor(authenticator.isDeviceSupported()), c.supported);
        // Counted before authenticate is called below, so whatever that call runs cannot alter the
        // number.
        EXPECT_EQ(runner->callsOf(pkaction), c.queriesAfterTwoAsks);
        EXPECT_EQ(runner->calls.first().arguments, (QStringList{u"--action-id"_s, u"io.vevuvi.app.unlock"_s}));
        EXPECT_EQ(runner->calls.first().limit, PolkitLocalAuthenticator::actionQueryLimit);
        // Holds for the supported action too: polkit support is never reported as biometrics.
        EXPECT_FALSE(testing::waitFor(authenticator.canCheckBiometrics()));
        EXPECT_TRUE(testing::waitFor(authenticator.availableBiometrics()).isEmpty());
        if (!c.supported) {
            const auto error = testing::expectThrows<LocalAuthenticationError>(
                [&] { testing::waitFor(authenticator.authenticate(u"reason"_s, false)); });
            EXPECT_EQ(error.code(), LocalAuthenticationError::Code::notAvailable);
            // An unsupported action has to fail before the user is asked anything.
            EXPECT_EQ(runner->callsOf(pkcheck), 0);
        }
    }
}

TEST(PolkitLocalAuthenticatorTest, BiometricOnly_IsNotEnrolledWithoutAPrompt)
{
    auto runner = std::make_shared<FakeProcessRunner>();
    PolkitLocalAuthenticator authenticator(u"a.b"_s, runner);
    // The `true` asks for biometrics only. The scripted pkcheck would have allowed the request, so
    // the error shows that it was turned down before a prompt.
    const auto error = testing::expectThrows<LocalAuthenticationError>(
        [&] { testing::waitFor(authenticator.authenticate(u"reason"_s, true)); });
    EXPECT_EQ(error.code(), LocalAuthenticationError::Code::notEnrolled);
    EXPECT_EQ(runner->callsOf(pkcheck), 0);
}

// The real runner on this machine's shell.
TEST(QtProcessRunnerTest, ReportsExitCodesMissingProgramsAndTimeOuts)
{
    QtProcessRunner runner;
    const QString shell = runner.findExecutable(u"sh"_s);
    ASSERT_FALSE(shell.isEmpty());
    EXPECT_TRUE(runner.findExecutable(u"no-such-program-vevuvi"_s).isEmpty());

    const ProcessRunner::Outcome exited = testing::waitFor(runner.run(shell, {u"-c"_s, u"echo out; exit 3"_s}, 10s));
    EXPECT_TRUE(exited.started);
    EXPECT_FALSE(exited.timedOut);
    EXPECT_EQ(exited.exitCode, 3);

    const ProcessRunner::Outcome missing = testing::waitFor(runner.run(u"/nonexistent/pkcheck"_s, {}, 10s));
    EXPECT_FALSE(missing.started);
    // An empty program is what findExecutable returns for a missing one, so running it must also
    // end as not started.
    const ProcessRunner::Outcome empty = testing::waitFor(runner.run(QString(), {}, 10s));
    EXPECT_FALSE(empty.started);

    // The sleep is far longer than the 200 ms limit, so the time-out must end the wait. The
    // program did start, which separates this outcome from a missing one.
    const ProcessRunner::Outcome slow = testing::waitFor(runner.run(shell, {u"-c"_s, u"sleep 20"_s}, 200ms));
    EXPECT_TRUE(slow.started);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.exitCode, -1);

    // The shell kills itself with SIGKILL and so has no exit code of its own. The -1 is the
    // outcome scripted as "Crashed" above.
    const ProcessRunner::Outcome killed = testing::waitFor(runner.run(shell, {u"-c"_s, u"kill -9 $$"_s}, 10s));
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.exitCode, -1);
}

} // namespace
} // namespace vevuvi
