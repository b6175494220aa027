/*
 * Runs the sync engine as separate programs, one for each device, against a server living in the
 * test's own process, and checks that their changes meet without loss or repetition. A test writes
 * commands to a device's standard input and compares the one-line answers, then looks at the
 * server's records directly. Since the server needs this process's event loop, answers are awaited
 * by pumping it, not by blocking. Each device keeps its data in its own folder, so starting it
 * again there continues from what the last run stored. The order of syncs decides which device
 * meets a conflict.
 */
#include "support/event_pump.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/sqlite_sync_store.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_sync_routes.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using Fault = FakeSyncRoutes::Fault;
using Route = FakeSyncRoutes::Route;

// Pads n with zeros to 12 decimal digits, so 7 ends in 000000000007. The result must equal the id
// the engine program gives task n, or the server look-ups find nothing.
QString taskId(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

// One device: the engine program on its own store folder, driven line by line.
class Device {
public:
    Device(QString folder, QString server) : _folder(std::move(folder)), _server(std::move(server)) {}
    // A test that stops at a failed assertion leaves its program running; it is ended here, with a
    // limit on the wait.
    ~Device()
    {
        if (_process && _process->state() != QProcess::NotRunning) {
            _process->kill();
            _process->waitForFinished(10000);
        }
    }

    // Starts the program signed in with the pair; its first answer.
    QString start(const FakeAuthRoutes::IssuedPair &pair, const QString &user)
    {
        // A device may be started again after it ended. The folder stays the same, so the new
        // process finds the earlier store.
        _process = std::make_unique<QProcess>();
        // Errors go to the test's own error output, which keeps standard output for answers alone.
        _process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process->start(QStringLiteral(VEVUVI_SYNC_ENGINE_RUNNER),
                        {u"--device"_s, _folder, _server, user, pair.accessToken, pair.refreshToken});
        if (!_process->waitForStarted(10000))
            return u"error not started"_s;
        return nextLine();
    }

    // Commands and answers pair up by order alone. An answer left unread would be taken for that
    // of the next command.
    QString operator()(const QString &command)
    {
        send(command);
        return nextLine();
    }

    // Sends a command without waiting, so that two devices work at once; answer() reads it.
    void send(const QString &command) { _process->write(command.toUtf8() + '\n'); }
    QString answer() { return nextLine(); }

    // Ends the program at once, as a power cut or a kill would.
    void kill()
    {
        _process->kill();
        // Waiting for the end matters: a restart must not open the folder while the old process
        // still has it.
        EXPECT_TRUE(pumpUntil([&] { return _process->state() == QProcess::NotRunning; }, 20000));
    }

    // Ends it normally.
    void quit()
    {
        _process->write("quit\n");
        EXPECT_TRUE(pumpUntil([&] { return _process->state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(_process->exitStatus(), QProcess::NormalExit);
    }

    // Waits until the program has ended by itself; its exit code.
    int ended()
    {
        EXPECT_TRUE(pumpUntil([&] { return _process->state() == QProcess::NotRunning; }, 20000));
        return _process->exitCode();
    }

private:
    // The server lives in this process, so the loop runs while the answer is awaited.
    QString nextLine()
    {
        // The wait also ends when the process does, so a crash is reported at once and not after
        // 60 seconds.
        if (!pumpUntil([&] { return _process->canReadLine() || _process->state() == QProcess::NotRunning; }, 60000))
            return u"error no answer"_s;
        // Asked again because a program may write its last line and then end; that line is still
        // returned.
        if (!_process->canReadLine())
            return u"error ended"_s;
        // Trimming removes the line end, so "ok first\n" compares equal to "ok first".
        return QString::fromUtf8(_process->readLine()).trimmed();
    }

    QString _folder;
    QString _server;
    std::unique_ptr<QProcess> _process;
};

// Two devices of user-1 over the local server's route sets, which keep their sync data in
// a state file.
class SyncTwoDevicesTest : public ::testing::Test {
protected:
    // The folder is checked first because the server's state file and both device folders lie in
    // it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        routes = mountAllRoutes(server, settings());
        ASSERT_TRUE(server.start());
        a = std::make_unique<Device>(dir.filePath(u"a"_s), server.baseUrl().toString());
        b = std::make_unique<Device>(dir.filePath(u"b"_s), server.baseUrl().toString());
    }

    // Each call makes a new store object over the same file, which is what lets a second server
    // take up the first one's data.
    LocalServerSettings settings() const
    {
        return {.seededUser = {.email = u"test@vevuvi.test"_s, .password = u"246810"_s},
                .googleIssuer = u"https://issuer.test"_s,
                .syncStore = std::make_shared<SqliteSyncStore>(dir.filePath(u"state.sqlite"_s))};
    }

    // Signs in anew for every start, so a restarted device gets a fresh token pair and doesn't
    // depend on its old one.
    QString start(Device &device, const QString &user = u"user-1"_s)
    {
        return device.start(routes.auth->signInAs(user), user);
    }

    void startBoth()
    {
        ASSERT_EQ(start(*a), u"ok active succeeded"_s);
        ASSERT_EQ(start(*b), u"ok active succeeded"_s);
    }

    // Task 1 written on A and brought to B.
    void shareTaskOne(const QString &title = u"first"_s)
    {
        ASSERT_EQ((*a)(u"write 1 "_s + title), u"ok"_s);
        ASSERT_EQ((*a)(u"sync"_s), u"ok succeeded 0"_s);
        ASSERT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);
        // Confirms that B holds the text, since an edit on B is only a competing one if it starts
        // from the shared version.
        ASSERT_EQ((*b)(u"show 1"_s), u"ok "_s + title);
    }

    // Empty when the server has no such record. A deleted task still has one, with its deleted
    // flag set.
    std::optional<FakeSyncRoutes::Record> onServer(int n, const QString &user = u"user-1"_s) const
    {
        return routes.sync->record(user, u"task"_s, taskId(n));
    }

    // The distinct mutation ids the server received for the task.
    QSet<QString> mutationIdsOf(int n) const
    {
        // A set, so a mutation sent again under its first id counts once, while the same change
        // sent under a new id would count twice.
        QSet<QString> ids;
        for (const FakeSyncRoutes::ReceivedMutation &received : routes.sync->receivedMutations()) {
            if (received.mutation.value(u"recordId"_s) == Value(taskId(n)))
                ids.insert(received.mutation.value(u"mutationId"_s).toString());
        }
        return ids;
    }

    // Members are destroyed from the last to the first: the device programs end before the servers
    // go, and the folder is removed after everything that uses it.
    QTemporaryDir dir;
    FakeApiServer server;
    std::unique_ptr<FakeApiServer> restarted;
    LocalServerRoutes routes;
    std::unique_ptr<Device> a;
    std::unique_ptr<Device> b;
};

TEST_F(SyncTwoDevicesTest, ATaskMadeOnAReachesB_AndEditsMadeOnBothOfflineMeetAsOneConflict)
{
    startBoth();
    shareTaskOne();

    for (Device *device : {a.get(), b.get()})
        ASSERT_EQ((*device)(u"offline"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"write 1 from A"_s), u"ok"_s);
    ASSERT_EQ((*b)(u"write 1 from B"_s), u"ok"_s);
    for (Device *device : {a.get(), b.get()})
        ASSERT_EQ((*device)(u"online"_s), u"ok"_s);

    // B comes first, so the server holds B's text and A's push meets it.
    EXPECT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ((*a)(u"sync"_s), u"ok failed 2"_s); // the refused push and the pulled change
    EXPECT_EQ((*a)(u"conflict 1"_s), u"ok from A | from B"_s);
    EXPECT_EQ((*a)(u"show 1"_s), u"ok from A"_s);
    EXPECT_EQ((*b)(u"conflict 1"_s), u"ok none"_s);

    // Keeping the local side queues it again, now on top of B's version, so the next push is
    // accepted.
    ASSERT_EQ((*a)(u"keep-local 1"_s), u"ok"_s);
    EXPECT_EQ((*a)(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ((*a)(u"conflict 1"_s), u"ok none"_s);
    EXPECT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ((*b)(u"show 1"_s), u"ok from A"_s);
    EXPECT_EQ(onServer(1)->payload->value(u"title"_s), Value(u"from A"_s));
    // Version 1 is the shared task, 2 is B's edit and 3 is A's kept text.
    EXPECT_EQ(onServer(1)->version, 3);
}

TEST_F(SyncTwoDevicesTest, AnEditWhoseCaptureNeverRan_MeetsBsEditAsAConflictAfterARestarts)
{
    startBoth();
    shareTaskOne();
    ASSERT_EQ((*a)(u"offline"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"write 1 queued on A"_s), u"ok"_s);
    (*a)(u"write-and-die 1 last on A"_s);
    // Exit code 9 shows that the program ended itself at the intended point, after the write. The
    // command's own answer is of no use and is dropped.
    EXPECT_EQ(a->ended(), 9);

    ASSERT_EQ((*b)(u"write 1 from B"_s), u"ok"_s);
    ASSERT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);

    // The first pass after the restart pushes A's edit against B's newer version, and so it fails.
    EXPECT_EQ(start(*a), u"ok active failed"_s);
    EXPECT_EQ((*a)(u"show 1"_s), u"ok last on A"_s);
    // The local side is the last text and not the queued one, so the start must have found the
    // edit that was never captured.
    EXPECT_EQ((*a)(u"conflict 1"_s), u"ok last on A | from B"_s);
    EXPECT_EQ(onServer(1)->payload->value(u"title"_s), Value(u"from B"_s));
}

TEST_F(SyncTwoDevicesTest, KilledWithLiveCapturedChangesQueued_EachReachesTheServerOnceAfterTheRestart)
{
    ASSERT_EQ(start(*a), u"ok active succeeded"_s);
    ASSERT_EQ((*a)(u"offline"_s), u"ok"_s);
    for (int n = 1; n <= 5; ++n)
        ASSERT_EQ((*a)(u"write %1 task %1"_s.arg(n)), u"ok"_s);
    ASSERT_EQ((*a)(u"delete 5"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"write 4 task 4 again"_s), u"ok"_s);
    // Seven commands leave five entries: the delete of 5 and the second write of 4 each merge into
    // the change already queued for that task.
    EXPECT_EQ((*a)(u"queued"_s), u"ok 5"_s);
    a->kill();

    EXPECT_EQ(start(*a), u"ok active succeeded"_s);
    EXPECT_EQ((*a)(u"queued"_s), u"ok 0"_s);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(onServer(n));
        // Version 1 holds for tasks 4 and 5 too, because their merged changes arrive as a single
        // one.
        EXPECT_EQ(onServer(n)->version, 1);
        EXPECT_EQ(mutationIdsOf(n).size(), 1);
    }
    // A task created and deleted offline still reaches the server, as a deleted record.
    EXPECT_TRUE(onServer(5)->deleted);
    EXPECT_EQ(onServer(4)->payload->value(u"title"_s), Value(u"task 4 again"_s));
    EXPECT_EQ(start(*b), u"ok active succeeded"_s);
    EXPECT_EQ((*b)(u"show 3"_s), u"ok task 3"_s);
    EXPECT_EQ((*b)(u"show 5"_s), u"ok -"_s);
}

TEST_F(SyncTwoDevicesTest, AnAccountSwitchWhileAPushHangs_LandsTheChangeUnderTheFirstAccountOnly)
{
    ASSERT_EQ(start(*a), u"ok active succeeded"_s);
    ASSERT_EQ((*a)(u"offline"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"write 1 of user one"_s), u"ok"_s);
    routes.sync->queueFaults(Route::push, {Fault::hang()});
    ASSERT_EQ((*a)(u"online"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"sync-async"_s), u"ok"_s);
    // The switch must begin with the push already at the server, or it would only test an idle
    // queue.
    ASSERT_TRUE(
        pumpUntil([&] { return server.requestsTo("POST", QString::fromUtf16(FakeSyncRoutes::pushPath)).size() == 1; }));

    const FakeAuthRoutes::IssuedPair second = routes.auth->signInAs(u"user-2"_s);
    EXPECT_EQ((*a)(u"switch user-2 %1 %2"_s.arg(second.accessToken, second.refreshToken)), u"ok active succeeded"_s);
    // User-2 sees nothing of the first account's task, neither on the device nor on the server.
    EXPECT_EQ((*a)(u"show 1"_s), u"ok -"_s);
    EXPECT_FALSE(onServer(1, u"user-2"_s));

    const FakeAuthRoutes::IssuedPair first = routes.auth->signInAs(u"user-1"_s);
    // Going back to the first account syncs its remaining changes, so the task must be on the
    // server afterwards.
    EXPECT_EQ((*a)(u"switch user-1 %1 %2"_s.arg(first.accessToken, first.refreshToken)), u"ok active succeeded"_s);
    ASSERT_TRUE(onServer(1));
    EXPECT_EQ(onServer(1)->payload->value(u"title"_s), Value(u"of user one"_s));
    EXPECT_FALSE(onServer(1, u"user-2"_s));
    // Covers every push the server received, including any sent around the switch.
    for (const FakeSyncRoutes::ReceivedMutation &received : routes.sync->receivedMutations())
        EXPECT_EQ(received.userId, u"user-1"_s);
}

TEST_F(SyncTwoDevicesTest, TheServerRestartedOnItsStateFile_KeepsTheRecordsAndTheirFeed)
{
    ASSERT_EQ(start(*a), u"ok active succeeded"_s);
    ASSERT_EQ((*a)(u"write 1 kept"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"sync"_s), u"ok succeeded 0"_s);
    a->quit();
    // Read before the stop, since the old routes and their list of received mutations are replaced
    // below.
    const qint64 revision = routes.sync->currentRevision(u"user-1"_s);
    const QSet<QString> sent = mutationIdsOf(1);

    server.stop();
    // Lets go of the old routes before a second store is opened on the same state file.
    routes = LocalServerRoutes();
    restarted = std::make_unique<FakeApiServer>();
    routes = mountAllRoutes(*restarted, settings());
    ASSERT_TRUE(restarted->start());
    EXPECT_EQ(routes.sync->currentRevision(u"user-1"_s), revision);
    EXPECT_EQ(onServer(1)->payload->value(u"title"_s), Value(u"kept"_s));

    // A new folder holds no local data, so the text "kept" can come only from the restarted
    // server's feed.
    Device fresh(dir.filePath(u"c"_s), restarted->baseUrl().toString());
    EXPECT_EQ(start(fresh), u"ok active succeeded"_s);
    EXPECT_EQ(fresh(u"show 1"_s), u"ok kept"_s);
    ASSERT_EQ(fresh(u"write 2 after the restart"_s), u"ok"_s);
    ASSERT_EQ(fresh(u"sync"_s), u"ok succeeded 0"_s);
    // The revision count goes on from the stored value; starting over would hide new changes from
    // devices that had already pulled further.
    EXPECT_EQ(onServer(2)->revision, revision + 1);
    EXPECT_TRUE(mutationIdsOf(1).isEmpty()); // nothing of task 1 was sent again
    EXPECT_EQ(sent.size(), 1);
}

// Which device's change reaches the server first: A's delete or B's edit.
class SyncDeleteVersusEditTest : public SyncTwoDevicesTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each order. The first device syncs without trouble, and the later one meets its
// change both when pushing and when pulling.
TEST_P(SyncDeleteVersusEditTest, TheLaterDeviceHoldsAConflictWithBothSides)
{
    const bool deleteFirst = GetParam();
    startBoth();
    shareTaskOne();
    for (Device *device : {a.get(), b.get()})
        ASSERT_EQ((*device)(u"offline"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"delete 1"_s), u"ok"_s);
    ASSERT_EQ((*b)(u"write 1 edited on B"_s), u"ok"_s);
    for (Device *device : {a.get(), b.get()})
        ASSERT_EQ((*device)(u"online"_s), u"ok"_s);

    // Only the roles swap: A always deletes and B always edits.
    Device &first = deleteFirst ? *a : *b;
    Device &later = deleteFirst ? *b : *a;
    EXPECT_EQ(first(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ(later(u"sync"_s), u"ok failed 2"_s);
    EXPECT_EQ(first(u"conflict 1"_s), u"ok none"_s);
    // The local side comes before the bar and the server's after it, with a dash for a deleted
    // task. With the delete first, B is later and shows "edited on B | -".
    EXPECT_EQ(later(u"conflict 1"_s), deleteFirst ? u"ok edited on B | -"_s : u"ok - | edited on B"_s);
    EXPECT_EQ(later(u"show 1"_s), deleteFirst ? u"ok edited on B"_s : u"ok -"_s);
    EXPECT_EQ(onServer(1)->deleted, deleteFirst);

    // The server's side taken on the later device: both devices agree.
    ASSERT_EQ(later(u"accept-remote 1"_s), u"ok"_s);
    EXPECT_EQ(later(u"show 1"_s), deleteFirst ? u"ok -"_s : u"ok edited on B"_s);
    EXPECT_EQ(later(u"sync"_s), u"ok succeeded 0"_s);
    // Taking the server's side also drops the later device's own queued change, so nothing is left
    // to push.
    EXPECT_EQ(later(u"queued"_s), u"ok 0"_s);
    EXPECT_EQ(first(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ(first(u"show 1"_s), later(u"show 1"_s));
}

// The names replace the default 0 and 1 in test reports. They must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Orders, SyncDeleteVersusEditTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("DeleteFirst") : std::string("EditFirst");
                         });

TEST_F(SyncTwoDevicesTest, APendingConflictSurvivesRestartsAndTakesAFurtherLocalEditIntoItsLocalSide)
{
    startBoth();
    shareTaskOne();
    ASSERT_EQ((*a)(u"offline"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"write 1 from A"_s), u"ok"_s);
    ASSERT_EQ((*b)(u"write 1 from B"_s), u"ok"_s);
    ASSERT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);
    ASSERT_EQ((*a)(u"online"_s), u"ok"_s);
    ASSERT_EQ((*a)(u"sync"_s), u"ok failed 2"_s);

    a->quit();
    b->quit();
    EXPECT_EQ(start(*b), u"ok active succeeded"_s);
    // The restart succeeds although the conflict is still open: a conflict already recorded
    // doesn't fail the pass as its first meeting did.
    EXPECT_EQ(start(*a), u"ok active succeeded"_s);
    EXPECT_EQ((*a)(u"conflict 1"_s), u"ok from A | from B"_s);
    EXPECT_EQ((*a)(u"show 1"_s), u"ok from A"_s);

    ASSERT_EQ((*a)(u"write 1 from A, later"_s), u"ok"_s);
    (*a)(u"sync"_s);
    // Only the local side takes the new text. The server's side stays as it was when the conflict
    // arose.
    EXPECT_EQ((*a)(u"conflict 1"_s), u"ok from A, later | from B"_s);
    EXPECT_EQ((*a)(u"show 1"_s), u"ok from A, later"_s);
    // While the conflict is undecided, A's later edit must not overwrite B's text on the server.
    EXPECT_EQ(onServer(1)->payload->value(u"title"_s), Value(u"from B"_s));
    EXPECT_EQ((*b)(u"sync"_s), u"ok succeeded 0"_s);
    EXPECT_EQ((*b)(u"show 1"_s), u"ok from B"_s);
}

// Both devices write their own tasks and the same contested ones, then sync at the same time,
// some pushes losing their answers after the server applied them. Every change is applied once:
// none lost, none applied twice, and both devices end with what the server holds.
TEST_F(SyncTwoDevicesTest, TwoDevicesSyncingAtOnce_ApplyEveryChangeOnceAndAgreeWithTheServer)
{
    constexpr int rounds = 8;
    constexpr int own = 20;      // A owns tasks 1..20, B 21..40
    constexpr int contested = 5; // 41..45, written by both in every round
    startBoth();
    Device *devices[] = {a.get(), b.get()};
    // Taking the server's side throws away the losing write of a contested task, so each round
    // adds one version to it and not two. Tasks with one owner can't conflict and are not asked
    // about. A failed assertion leaves only this lambda.
    const auto resolveConflicts = [&] {
        for (Device *device : devices) {
            for (int n = 2 * own + 1; n <= 2 * own + contested; ++n) {
                if ((*device)(u"conflict %1"_s.arg(n)) != u"ok none"_s)
                    ASSERT_EQ((*device)(u"accept-remote %1"_s.arg(n)), u"ok"_s);
            }
        }
    };
    for (int round = 1; round <= rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            Device &device = *devices[side];
            const QString name = side == 0 ? u"A"_s : u"B"_s;
            // B's numbers are shifted by 20: for n = 3 in round 2 it sends "write 23 B 2 23", so
            // the title "B 2 23" tells owner, round and task.
            for (int n = 1; n <= own; ++n)
                ASSERT_EQ(device(u"write %1 %2 %3 %1"_s.arg(side * own + n).arg(name).arg(round)), u"ok"_s);
            for (int n = 2 * own + 1; n <= 2 * own + contested; ++n)
                ASSERT_EQ(device(u"write %1 %2 %3 %1"_s.arg(n).arg(name).arg(round)), u"ok"_s);
        }
        // Applies to rounds 3 and 6. The change is stored but its answer is lost, so the device
        // has to send it again and the server must recognise it.
        if (round % 3 == 0)
            routes.sync->queueFaults(Route::push, {Fault::lostAfterApplying()});
        // Both commands go out before either answer is read; with one call after the other the
        // passes would never overlap.
        for (Device *device : devices)
            device->send(u"sync"_s);
        // Only the start of the answer is checked, because a pass that meets a contested task may
        // rightly report a failure.
        for (Device *device : devices)
            EXPECT_TRUE(device->answer().startsWith(u"ok "_s)) << "round " << round;
        resolveConflicts();
    }
    // Twice, because A syncs before B: what B pushes in the first turn reaches A only in the
    // second.
    for (int pass = 0; pass < 2; ++pass) {
        for (Device *device : devices)
            (*device)(u"sync"_s);
        resolveConflicts();
    }
    for (Device *device : devices)
        EXPECT_EQ((*device)(u"queued"_s), u"ok 0"_s);

    QSet<qint64> revisions;
    for (int n = 1; n <= 2 * own + contested; ++n) {
        SCOPED_TRACE(n);
        const std::optional<FakeSyncRoutes::Record> record = onServer(n);
        ASSERT_TRUE(record);
        // One applied change a round: a lost one would leave fewer, a replay applied again more.
        EXPECT_EQ(record->version, rounds);
        if (n <= 2 * own) {
            const QString name = n <= own ? u"A"_s : u"B"_s;
            EXPECT_EQ(record->payload->value(u"title"_s), Value(u"%1 %2 %3"_s.arg(name).arg(rounds).arg(n)));
        }
        // Either device may have won a contested task, so both are compared with the server's
        // title and not with a fixed one.
        const QString title = record->payload->value(u"title"_s).toString();
        EXPECT_EQ((*a)(u"show %1"_s.arg(n)), u"ok "_s + title);
        EXPECT_EQ((*b)(u"show %1"_s.arg(n)), u"ok "_s + title);
        // No two records may share a revision, or a device pulling by revision could miss one of
        // them.
        EXPECT_FALSE(revisions.contains(record->revision));
        revisions.insert(record->revision);
        EXPECT_LE(record->revision, routes.sync->currentRevision(u"user-1"_s));
    }
    // 45 tasks times 8 rounds give 360: each applied change moves the account's revision by one,
    // and a replay moves it by none.
    EXPECT_EQ(routes.sync->currentRevision(u"user-1"_s), (2 * own + contested) * rounds);
}

} // namespace
} // namespace vevuvi::testing
