/*
 * Checks how bootstrap() starts the application and what becomes of errors before, during and
 * after the start. The fixture's run() waits for a start to end and returns its failure as a
 * value, while the callbacks it passes in write what they see into a shared Probe. Errors are
 * raised in configuration, in the root builder, in an event handler, in spawned work and through
 * Qt's logging, and the tests compare the failure of the start with the reports. The message
 * handler and the report functions are process-wide, so the fixtures put them back after each
 * test. The last tests cover a terminating process and reportUncaughtError().
 */
#include "app/bootstrap/bootstrap.h"
#include "app/bootstrap/report_uncaught_error.h"
#include "app/bootstrap/vevuvi_application.h"
#include "app/config/app_config.h"
#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"
#include "core/shared/spawn.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

AppConfig testConfig()
{
    return AppConfig::fromBuildValues(u"test"_s, u"http://127.0.0.1"_s, u"api.vevuvi.example"_s);
}

// The fallback text keeps a failed expectation readable when the error has no text of its own.
QString textOf(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(u"<none>"_s);
}

// The stack a core::Error carries from where it was made.
QString ownStackOf(const std::exception_ptr &error)
{
    // An exception_ptr gives access to its exception only by rethrowing it. The error must not be
    // null, which rethrow_exception requires.
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        return e.stackTrace().toString();
    } catch (...) {
        // Errors of other types carry no stack, so the result is a null string; the
        // std::runtime_error case skips the stack comparison for this reason.
        return {};
    }
}

// Throws only for QEvent::User, so other events a QObject may receive are handled as usual.
class ThrowingObject : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw StateError(u"event handler failed"_s);
        return QObject::event(event);
    }
};

// Delivers the event directly, which is why the receiver and the event can live on the stack. The
// exception must not leave deliverGuarded(); it shows up as a false result here and as a report in
// the Probe.
void deliverThrowingEvent()
{
    ThrowingObject receiver;
    QEvent event(QEvent::User);
    EXPECT_FALSE(VevuviApplication::deliverGuarded(*qApp, &receiver, &event));
}

// The wait, even of 0 ms, moves the throw to a later turn of the event loop, after the caller has
// gone on. The message is taken by value so that it lives in the coroutine frame across that wait.
QCoro::Task<void> failLater(QString message)
{
    co_await QCoro::sleepFor(0ms);
    throw StateError(message);
}

// A null failure means that the task completed.
struct Outcome {
    std::exception_ptr failure;
};

// Turns an exception into a value, so that QCoro::waitFor() returns it instead of throwing. The
// pointer is kept as caught, which lets a test check that the start failed with the very error
// that was reported.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

// Runs the event loop for up to 5 seconds, so that queued reports and timers can arrive. The
// condition is evaluated once more at the end, as the last pass may have fulfilled it, so it
// should have no side effects.
template <typename Condition>
bool waitUntil(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

struct Report {
    std::exception_ptr error;
    QString stack;
    bool onAppThread = false;
};

// What one start saw; shared with the callbacks, which outlive a test in the process-wide guard.
struct Probe {
    std::vector<Report> reports;
    QStringList messages;
    bool configureFinished = false;
    int built = 0;
    // Becomes null when the widget is destroyed, so a test can see whether a root is still alive,
    // and TearDown can delete it without a check.
    QPointer<QWidget> root;
};

// A Qt message handler is a plain function without captures, so the target list is reached through
// this global. It is null between tests, and messages are then dropped.
QStringList *capturedMessages = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedMessages)
        capturedMessages->append(message);
}

class BootstrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is set before the handler is installed, and TearDown removes the handler before
        // clearing the list.
        capturedMessages = &_probe->messages;
        _previousHandler = qInstallMessageHandler(captureMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(_previousHandler);
        capturedMessages = nullptr;
        setReportFunction({});
        delete _probe->root.data();
    }

    // Captures the Probe's shared pointer and not the fixture, which is destroyed after its test.
    // The thread is compared inside the callback, as only there is it known where the report
    // arrived.
    ErrorCallback recorder()
    {
        return [probe = _probe](std::exception_ptr error, const StackTrace &stack) {
            probe->reports.push_back({error, stack.toString(), QThread::currentThread() == qApp->thread()});
        };
    }

    // The builder gives the widget away and keeps just a QPointer to it. built counts calls, so a
    // test can tell a root that was never built from one already destroyed.
    RootViewBuilder rootBuilder()
    {
        return [probe = _probe](const AppConfig &) {
            ++probe->built;
            auto root = std::make_unique<QWidget>();
            probe->root = root.get();
            return root;
        };
    }

    // Blocks in an event loop until the start completes or fails, and returns null on success. An
    // empty builder or callback is replaced by the recording one, while an empty configure step is
    // passed on as it is. Configuration may still be running when this returns with an error that
    // was only reported.
    std::exception_ptr run(ConfigureStep configure, RootViewBuilder builder = {}, ErrorCallback onError = {})
    {
        return QCoro::waitFor(outcomeOf(bootstrap(builder ? builder : rootBuilder(), testConfig(), std::move(configure),
                                                  onError ? onError : recorder())))
            .failure;
    }

    std::shared_ptr<Probe> _probe = std::make_shared<Probe>();
    QtMessageHandler _previousHandler = nullptr;
};

TEST_F(BootstrapTest, ConfiguresThenShowsRootAndCompletes)
{
    auto probe = _probe;
    const std::exception_ptr failure = run([probe](const AppConfig &config) -> QCoro::Task<void> {
        // This coroutine takes parameters instead of captures, because parameters are copied into
        // its frame. Captures would stay in the temporary lambda object, which is gone once the
        // return statement ends, while the coroutine is still waiting.
        return [](std::shared_ptr<Probe> p, QString url) -> QCoro::Task<void> {
            co_await QCoro::sleepFor(1ms);
            EXPECT_EQ(p->built, 0) << "the root view was built before configuration ended";
            EXPECT_EQ(url, u"http://127.0.0.1"_s);
            p->configureFinished = true;
        }(probe, config.apiBaseUrl());
    });
    EXPECT_FALSE(failure) << textOf(failure).toStdString();
    EXPECT_TRUE(_probe->configureFinished);
    EXPECT_EQ(_probe->built, 1);
    ASSERT_TRUE(_probe->root);
    EXPECT_TRUE(_probe->root->isVisible());
    EXPECT_TRUE(_probe->reports.empty());
}

enum class FailAt { configureAtOnce, configureAfterWaiting, builder, builderStdError, eventHandler, spawnedWork };

struct FailureCase {
    const char *name;
    FailAt where;
    QString text;
    bool rootShown; // the start goes on after an error that is only reported
};

// GoogleTest finds this by its name and argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

// Being a coroutine, it stores even the throw before the first wait in the returned task, so the
// error surfaces when the task is awaited. The two builder cases take the default branch and let
// configuration succeed. The probe may be null only for the cases that throw here, as the last
// step writes to it.
QCoro::Task<void> configureFailing(FailAt where, std::shared_ptr<Probe> probe)
{
    if (where == FailAt::configureAtOnce)
        throw StateError(u"configure failed"_s);
    co_await QCoro::sleepFor(1ms);
    switch (where) {
    case FailAt::configureAfterWaiting:
        throw StateError(u"configure failed"_s);
    case FailAt::eventHandler:
        deliverThrowingEvent();
        // Keeps configuration running after the report, so the test can see the start fail first
        // and the root appear later.
        co_await QCoro::sleepFor(5ms);
        break;
    case FailAt::spawnedWork:
        spawnReported(failLater(u"spawned work failed"_s));
        // Leaves time for the spawned task to throw from its 0 ms timer while configuration is
        // still waiting.
        co_await QCoro::sleepFor(30ms);
        break;
    default:
        break;
    }
    probe->configureFinished = true;
}

class BootstrapFailureTest : public BootstrapTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BootstrapFailureTest, ErrorIsReportedOnceWithItsStackAndFailsTheStart)
{
    const FailureCase &c = GetParam();
    auto probe = _probe;
    RootViewBuilder builder = rootBuilder();
    // The throwing builders do not touch the Probe, so built stays 0 although the builder was
    // called.
    if (c.where == FailAt::builder)
        builder = [](const AppConfig &) -> std::unique_ptr<QWidget> { throw StateError(u"builder failed"_s); };
    if (c.where == FailAt::builderStdError)
        builder = [](const AppConfig &) -> std::unique_ptr<QWidget> { throw std::runtime_error("builder failed"); };

    const std::exception_ptr failure =
        run([where = c.where, probe](const AppConfig &) { return configureFailing(where, probe); }, builder);

    ASSERT_TRUE(failure);
    EXPECT_EQ(textOf(failure), c.text);
    ASSERT_EQ(_probe->reports.size(), 1u);
    const Report &report = _probe->reports.front();
    // Compares the exception objects and not their texts, so a second error with the same text
    // would not pass.
    EXPECT_TRUE(report.error == failure) << "the start failed with another error than the reported one";
    EXPECT_TRUE(report.onAppThread);
    EXPECT_FALSE(report.stack.isEmpty());
    if (c.where != FailAt::builderStdError) {
        EXPECT_EQ(report.stack, ownStackOf(failure)) << "not the stack of the throw site";
    }

    if (c.rootShown) {
        EXPECT_EQ(_probe->built, 0) << "the start should fail as soon as the error is reported";
        // The start has already failed, but configuration still has to end; running the event loop
        // lets it finish and the root be built.
        ASSERT_TRUE(waitUntil([&] { return _probe->built == 1; }));
        EXPECT_TRUE(_probe->configureFinished);
        ASSERT_TRUE(_probe->root);
        EXPECT_TRUE(_probe->root->isVisible());
        EXPECT_EQ(_probe->reports.size(), 1u);
    } else {
        EXPECT_FALSE(_probe->root);
        EXPECT_EQ(_probe->built, 0);
    }
}

// The texts are exact: a StateError puts its type name in front, while std::runtime_error gives
// only its own message.
INSTANTIATE_TEST_SUITE_P(
    Places, BootstrapFailureTest,
    ::testing::Values(
        FailureCase{"configure_at_once", FailAt::configureAtOnce, u"StateError: configure failed"_s, false},
        FailureCase{"configure_after_waiting", FailAt::configureAfterWaiting, u"StateError: configure failed"_s, false},
        FailureCase{"builder", FailAt::builder, u"StateError: builder failed"_s, false},
        FailureCase{"builder_std_error", FailAt::builderStdError, u"builder failed"_s, false},
        FailureCase{"event_handler", FailAt::eventHandler, u"StateError: event handler failed"_s, true},
        FailureCase{"spawned_work", FailAt::spawnedWork, u"StateError: spawned work failed"_s, true}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// Both errors are raised before configuration returns its task, and both reach the callback, but
// only the first becomes the failure. The task ends without waiting, so the root is already built
// when run() returns.
TEST_F(BootstrapTest, FirstReportedErrorDecidesTheStart)
{
    const std::exception_ptr failure = run([](const AppConfig &) -> QCoro::Task<void> {
        reportError(std::make_exception_ptr(StateError(u"first"_s)));
        reportError(std::make_exception_ptr(StateError(u"second"_s)));
        return []() -> QCoro::Task<void> { co_return; }();
    });
    EXPECT_EQ(textOf(failure), u"StateError: first"_s);
    ASSERT_EQ(_probe->reports.size(), 2u);
    EXPECT_EQ(textOf(_probe->reports[1].error), u"StateError: second"_s);
    EXPECT_EQ(_probe->built, 1);
}

TEST_F(BootstrapTest, FrameworkErrorIsPrintedThenReported)
{
    auto probe = _probe;
    // Stays -1 if the callback is not called. Counting inside the callback shows the order: 1
    // means that the message was printed before the report, 0 would mean after it.
    int printedBeforeReport = -1;
    const std::exception_ptr failure = run(
        [](const AppConfig &) -> QCoro::Task<void> {
            qCritical("framework broke");
            return []() -> QCoro::Task<void> { co_return; }();
        },
        {},
        [probe, &printedBeforeReport](std::exception_ptr error, const StackTrace &stack) {
            printedBeforeReport = int(probe->messages.count(u"framework broke"_s));
            probe->reports.push_back({error, stack.toString(), true});
        });
    EXPECT_EQ(textOf(failure), u"FrameworkError: framework broke"_s);
    EXPECT_EQ(printedBeforeReport, 1);
    ASSERT_EQ(_probe->reports.size(), 1u);
    EXPECT_FALSE(_probe->reports[0].stack.isEmpty());
}

TEST_F(BootstrapTest, ThrowingErrorCallbackIsPrintedAndTheStartStillFailsWithTheError)
{
    int calls = 0;
    const std::exception_ptr failure =
        run([](const AppConfig &) -> QCoro::Task<void> { return configureFailing(FailAt::configureAtOnce, {}); }, {},
            [&calls](std::exception_ptr, const StackTrace &) {
                ++calls;
                throw StateError(u"handler broke"_s);
            });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(textOf(failure), u"StateError: configure failed"_s);
    const QStringList &messages = _probe->messages;
    // indexOf() gives -1 when the line is missing. Both bounds are asserted before the next
    // message, expected to be the stack, is read.
    const qsizetype at = messages.indexOf(u"Bootstrap error handler failed: StateError: handler broke"_s);
    ASSERT_GE(at, 0) << messages.join(u'\n').toStdString();
    ASSERT_LT(at + 1, messages.size());
    EXPECT_TRUE(messages[at + 1].startsWith(u"#0 "_s)) << "the handler's stack should follow";
    EXPECT_FALSE(_probe->root);
}

TEST_F(BootstrapTest, ErrorsAfterStartAreOnlyReported)
{
    ASSERT_FALSE(run({}));
    ASSERT_TRUE(_probe->root);

    reportError(std::make_exception_ptr(StateError(u"late"_s)));
    deliverThrowingEvent();
    qCritical("late framework error");
    std::thread([] { reportError(std::make_exception_ptr(StateError(u"from a worker"_s))); }).join();
    // The worker has ended by now, but its report must still reach the application thread, which
    // needs the event loop to run. The order of the four reports is checked below.
    ASSERT_TRUE(waitUntil([&] { return _probe->reports.size() == 4; }));

    const std::vector<Report> &reports = _probe->reports;
    EXPECT_EQ(textOf(reports[0].error), u"StateError: late"_s);
    EXPECT_EQ(reports[0].stack, ownStackOf(reports[0].error));
    EXPECT_EQ(textOf(reports[1].error), u"StateError: event handler failed"_s);
    EXPECT_EQ(textOf(reports[2].error), u"FrameworkError: late framework error"_s);
    EXPECT_TRUE(_probe->messages.contains(u"late framework error"_s));
    EXPECT_EQ(textOf(reports[3].error), u"StateError: from a worker"_s);
    for (const Report &report : reports)
        EXPECT_TRUE(report.onAppThread);
    EXPECT_TRUE(_probe->root->isVisible());
    EXPECT_EQ(_probe->built, 1);
}

TEST(BootstrapDeathTest, ExceptionEndingTheProcessIsReportedFirst)
{
    // In this style the child process runs the test binary afresh up to this test, instead of
    // going on from a fork of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const auto onError = [](std::exception_ptr error, const StackTrace &stack) {
                // Prints 1 for a stack of whatever length that is not empty, so the expected text
                // checks that there is a stack and not how deep it is.
                std::fprintf(stderr, "reported: %s (%d frames)\n", qPrintable(textOf(error)), stack.isEmpty() ? 0 : 1);
            };
            QCoro::waitFor(
                bootstrap([](const AppConfig &) { return std::make_unique<QWidget>(); }, testConfig(), {}, onError));
            try {
                throw StateError(u"fatal"_s);
            } catch (...) {
                // Called inside the catch block, where the exception is still the current one and
                // a terminate handler can get hold of it.
                std::terminate();
            }
        },
        "reported: StateError: fatal \\(1 frames\\)");
}

class ReportUncaughtErrorTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        capturedMessages = &_messages;
        _previousHandler = qInstallMessageHandler(captureMessage);
    }
    void TearDown() override
    {
        qInstallMessageHandler(_previousHandler);
        capturedMessages = nullptr;
        // The handler set by the test refers to a local vector, so it must not stay registered.
        // Clearing it also gives the next environment a first call without a handler.
        setErrorHandlerReport({});
    }

    QStringList _messages;
    QtMessageHandler _previousHandler = nullptr;
};

TEST_P(ReportUncaughtErrorTest, PrintsOnlyWithVerboseLogsAndReachesTheRegisteredHandler)
{
    const AppConfig config = AppConfig::fromBuildValues(QString::fromUtf8(GetParam()), u"https://api.vevuvi.example"_s,
                                                        u"api.vevuvi.example"_s);
    const auto error = std::make_exception_ptr(StateError(u"oops"_s));
    const StackTrace stack = StackTrace::current();
    // With verbose logs two messages are expected, the error and then the stack without the last
    // character of its text; otherwise none. The registered handler gets the full stack in both
    // cases.
    const QStringList printed =
        config.enableVerboseLogs()
            ? QStringList{u"Uncaught application error: StateError: oops"_s, stack.toString().chopped(1)}
            : QStringList{};

    // Before any error handler is registered.
    reportUncaughtError(error, stack, config);
    EXPECT_EQ(_messages, printed);

    std::vector<std::pair<std::exception_ptr, QString>> handled;
    setErrorHandlerReport(
        [&handled](std::exception_ptr e, const StackTrace &s) { handled.emplace_back(e, s.toString()); });
    // Cleared so that the second call is compared alone; registering a handler must not change
    // what is printed.
    _messages.clear();
    reportUncaughtError(error, stack, config);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_TRUE(handled[0].first == error);
    EXPECT_EQ(handled[0].second, stack.toString());
    EXPECT_EQ(_messages, printed);
}

// The expected output follows enableVerboseLogs() of each configuration, so this list does not
// state which environments are verbose.
INSTANTIATE_TEST_SUITE_P(Environments, ReportUncaughtErrorTest,
                         ::testing::Values("development", "staging", "production", "test"));

} // namespace
} // namespace vevuvi
