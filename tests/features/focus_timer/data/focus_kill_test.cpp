// A session survives the process being killed: the next start catches it up from its stored times.
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/local_notification_service.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Carries the store's folder to the child process, and by being set it also tells the child test
// to run.
const char *const kFolderVariable = "VEVUVI_FOCUS_KILL_FOLDER";
// Both processes set their clocks from this instant, so the times stored by one make sense to the
// other.
const DateTime kStart = DateTime::utc(2024, 3, 20, 8, 0);

class FocusKillTest : public testing::StoreScopeFixture {
protected:
    // Called in both processes with the same folder, which is how the second one finds the session
    // of the first.
    void openStore(const QString &folder)
    {
        // Has to be set before initialize(), so that the store opens in the given folder.
        config.initializeEngine = [this, folder](const QString &name) { vorrel->init(folder + u'/' + name); };
        initialize();
        // The clock stands still between the calls to setNow(), which makes the durations below
        // exact.
        clock->setAutoAdvance(Duration::zero());
        repository = std::make_shared<FocusRepositoryImpl>(
            std::make_shared<VorrelFocusLocalDataSource>(database), std::make_shared<DisabledFocusRemoteDataSource>(),
            std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
    }

    std::shared_ptr<FocusRepositoryImpl> repository;
};

// Run by the test below in a child process: starts a session, pauses and resumes it, says so
// and waits to be killed.
TEST_F(FocusKillTest, Child)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    // In an ordinary run the variable is missing and the test is skipped. Otherwise it would reach
    // the endless loop below and hang the run.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by KilledMidPhaseTheNextStartCompletesWithTheRightCredit";
    openStore(folder);
    clock->setNow(kStart);
    StartFocusSession start(repository, clock);
    // With a single round, the end of the first 25 minutes of focus is the end of the session.
    const FocusSession s = testing::waitFor(start.call({25min, 5min, 15min, 1}));
    // The pause lasts from minute 5 to minute 7, which moves the end of the phase from minute 25
    // to minute 27.
    clock->setNow(kStart + 5min);
    testing::waitFor(PauseFocusSession(repository, clock).call(s.id));
    clock->setNow(kStart + 7min);
    testing::waitFor(ResumeFocusSession(repository, clock).call(s.id));
    std::fputs("running\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent would wait for a line that
    // never arrives. It is printed only after the resume has finished.
    std::fflush(stdout);
    // Never returns, so no teardown runs and the store is not closed in an orderly way before the
    // kill.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(FocusKillTest, KilledMidPhaseTheNextStartCompletesWithTheRightCredit)
{
    QTemporaryDir folder;
    QProcess child;
    // Starts from the current environment because the one given to the child replaces it as a
    // whole.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
    child.setProcessEnvironment(environment);
    // Runs this same test program again, limited to the child test.
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FocusKillTest.Child"_s});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // The test framework prints lines of its own first, so chunks are collected until the marker
    // appears. The loop gives up after 20 seconds without new output.
    while (!output.contains("running") && child.waitForReadyRead(20000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("running")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    // The child must be gone before its folder is opened here, or two processes would hold the
    // store at once.
    ASSERT_TRUE(child.waitForFinished(10000));
    // Shows that the child died from the signal. A child that was skipped or failed would have
    // exited normally.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    openStore(folder.path());
    // The phase ended at minute 27, so this start comes 13 minutes too late to see it happen.
    clock->setNow(kStart + 40min);
    auto facility = std::make_shared<testing::FakeNotificationFacility>();
    auto notifications = std::make_shared<LocalNotificationService>(facility, clock);
    // The timer source is never advanced, so the completion cannot come from a tick. It has to
    // come from handling the start event.
    auto bloc = std::make_shared<FocusBloc>(FocusBloc::Dependencies{
        std::make_shared<StartFocusSession>(repository, clock), std::make_shared<PauseFocusSession>(repository, clock),
        std::make_shared<ResumeFocusSession>(repository, clock),
        std::make_shared<CompleteFocusSession>(repository, clock), std::make_shared<EndFocusSession>(repository, clock),
        std::make_shared<GetFocusStatistics>(repository), repository,
        std::make_shared<FocusNotificationCoordinator>(notifications, clock),
        std::make_shared<testing::FakeTimerSource>(), clock, nullptr});
    bloc->add(FocusStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    EXPECT_FALSE(bloc->state().activeSession);
    const QList<FocusSession> sessions = repository->getSessions();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0].status, FocusSessionStatus::completed);
    // 40 minutes less the 2 of pause would be 38, but the credit stops at the planned 25.
    EXPECT_EQ(sessions[0].actualDuration, 25min);
    EXPECT_EQ(sessions[0].accumulatedPause, 2min);
    EXPECT_EQ(sessions[0].interruptionCount, 1);
    EXPECT_EQ(bloc->state().statistics.completedSessions, 1);
    bloc->close();
}

} // namespace
} // namespace vevuvi
