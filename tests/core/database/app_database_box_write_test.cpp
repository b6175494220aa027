#include "boxstore/backend_manager.h"
#include "boxstore/box_impl.h"
#include "boxstore/file_layer.h"
#include "core/database/app_database.h"
#include "core/errors/app_database_exception.h"
#include "support/failing_file_layer.h"
#include "support/store_scope_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vevuvi::testing {
namespace {

const QString kBoxWriteGoals = u"vevuvi_goals"_s;
const QString kBoxWriteRevisions = u"vevuvi_goal_revisions"_s;

// The goal "g" at `version` with the revision of the version before, the revision
// before that removed: the two boxes a goal save writes.
QList<AppDatabase::BoxWrite> goalSaveOf(int version)
{
    ValueMap goal{{Value(u"id"_s), Value(u"g"_s)}, {Value(u"version"_s), Value(qint64(version))}};
    ValueMap revision{{Value(u"goalId"_s), Value(u"g"_s)}, {Value(u"version"_s), Value(qint64(version - 1))}};
    return {
        {kBoxWriteGoals, ValueMap{{Value(u"g"_s), Value(goal)}}, {}},
        {kBoxWriteRevisions, ValueMap{{Value(u"r"_s + QString::number(version - 1)), Value(revision)}},
         ValueList{Value(u"r"_s + QString::number(version - 2))}},
    };
}

// The POSIX layer, ending its process with SIGKILL at the given write once armed, or
// refusing the writes of one box, or every write from the given one on, as a full disk does.
class KillAtBoxWriteLayer final : public boxstore::PosixFileLayer {
public:
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        ++_writes;
        if (_killAt > 0 && _writes == _killAt)
            ::kill(::getpid(), SIGKILL);
        if ((_fullFrom > 0 && _writes >= _fullFrom)
            || (!_refused.isEmpty() && file.path.section(u'/', -1).contains(_refused))) {
            // Part of the bytes reach the file before the disk is full.
            PosixFileLayer::write(file, data, std::min<qint64>(length, 7), offset);
            throw boxstore::FileSystemError(u"Cannot write to file"_s, file.path, ENOSPC);
        }
        PosixFileLayer::write(file, data, length, offset);
    }

    void killAtWrite(int n)
    {
        _writes = 0;
        _killAt = n;
    }
    void refuse(QString nameContains) { _refused = std::move(nameContains); }
    // 0: the disk has room again.
    void fullFromWrite(int n)
    {
        _writes = 0;
        _fullFrom = n;
    }

private:
    int _writes = 0;
    int _killAt = 0;
    int _fullFrom = 0;
    QString _refused;
};

class AppDatabaseBoxWriteTest : public StoreScopeFixture {
protected:
    void SetUp() override { startOver(); }

    // A process start over the same folder, its store on the layer above.
    void startOver()
    {
        restart();
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
        };
        initialize();
    }

    // The goal's version and the revision keys, as stored.
    std::pair<qint64, QStringList> stored() const
    {
        const std::optional<ValueMap> goal = database->get<ValueMap>(kBoxWriteGoals, Value(u"g"_s));
        QStringList revisions;
        for (const Value &key : database->keys(kBoxWriteRevisions))
            revisions.append(key.toString());
        return {goal ? goal->value(Value(u"version"_s)).toInt() : -1, revisions};
    }

    // A step writing the goal "g" at version 3 and the goal "h" beside it, refused at the
    // revisions and then at the goals' put-back, as a disk that fills up in between does:
    // its note stays.
    // Whether it threw.
    bool failWithItsPutBack()
    {
        QList<AppDatabase::BoxWrite> step = goalSaveOf(3);
        step[0].puts.insert(Value(u"h"_s), Value(ValueMap{{Value(u"version"_s), Value(qint64(1))}}));
        files->fullFromWrite(2);
        try {
            database->writeBoxes(step);
        } catch (const AppDatabaseException &) {
            return true;
        }
        return false;
    }

    bool holdsHalfStep() const { return database->containsKey(kBoxWriteGoals, Value(u"h"_s)); }

    std::shared_ptr<KillAtBoxWriteLayer> files = std::make_shared<KillAtBoxWriteLayer>();
};

// A process killed at any write of the step leaves, after the next start, both boxes as
// they were or both as the step makes them.
TEST_F(AppDatabaseBoxWriteTest, KilledAtEachWrite_BothBoxesOrNeitherAfterRestart)
{
    database->writeBoxes(goalSaveOf(2));
    database->writeBoxes(goalSaveOf(3));
    const auto before = stored();
    ASSERT_EQ(before, (std::pair<qint64, QStringList>{3, {u"r2"_s}}));
    const std::pair<qint64, QStringList> after{4, {u"r3"_s}};

    bool finished = false;
    bool cutOff = false;
    for (int killAt = 1; killAt <= 8 && !finished; ++killAt) {
        SCOPED_TRACE(killAt);
        database->close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            startOver();
            files->killAtWrite(killAt);
            database->writeBoxes(goalSaveOf(4));
            database->close();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        startOver();
        const auto now = stored();
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(now, after);
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_TRUE(now == before) << now.first << " " << now.second.join(u',').toStdString();
            // Killed between the two boxes' writes: the first one's was cut off.
            cutOff = cutOff || killAt == 2;
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(cutOff);
}

// A box that refuses its write puts the boxes written before it back as they were, and the
// step fails; the next step goes through.
TEST_F(AppDatabaseBoxWriteTest, LaterBoxRefusesItsWrite_EarlierBoxPutBackAndTheStepFails)
{
    database->writeBoxes(goalSaveOf(2));
    const auto before = stored();

    files->refuse(u"goal_revisions"_s);
    EXPECT_THROW(database->writeBoxes(goalSaveOf(3)), AppDatabaseException);
    EXPECT_EQ(stored(), before);
    files->refuse({});

    // As the files hold it too.
    database->close();
    startOver();
    EXPECT_EQ(stored(), before);
    database->writeBoxes(goalSaveOf(3));
    EXPECT_EQ(stored(), (std::pair<qint64, QStringList>{3, {u"r2"_s}}));
}

// A note left by a step that ended on the way is not applied twice: once cut off, the boxes'
// later writes stay at the next start.
TEST_F(AppDatabaseBoxWriteTest, CutOffOnce_LaterWritesStayAtTheNextStart)
{
    database->writeBoxes(goalSaveOf(2));
    database->close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        startOver();
        files->killAtWrite(2);
        database->writeBoxes(goalSaveOf(3));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    startOver();
    ASSERT_EQ(stored(), (std::pair<qint64, QStringList>{2, {u"r1"_s}}));
    database->put(kBoxWriteGoals, Value(u"g"_s), Value(ValueMap{{Value(u"version"_s), Value(qint64(9))}}));
    database->close();
    startOver();
    EXPECT_EQ(stored().first, 9);
}

// A step's change events, as "box key=version" or "box key deleted".
struct StepEventsCase {
    const char *name;
    // Part of the box file names whose writes are refused.
    QString refused;
    QStringList heard;
};

void PrintTo(const StepEventsCase &c, std::ostream *out)
{
    *out << c.name;
}

// Counts the queued calls the event loop delivers.
class QueuedCallCounter final : public QObject {
public:
    int calls = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return QObject::eventFilter(watched, event);
    }
};

class AppDatabaseStepEventsTest : public AppDatabaseBoxWriteTest,
                                  public ::testing::WithParamInterface<StepEventsCase> {};

// The events of every box of a step, the put-back's included, come after the call in raise
// order and in one turn of the event loop.
TEST_P(AppDatabaseStepEventsTest, EventsOfAllBoxes_InRaiseOrder_OneQueuedCall)
{
    database->writeBoxes(goalSaveOf(2));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QStringList heard;
    const auto listenTo = [&](const QString &box, const QString &name) {
        return database->watch(box).listen([&heard, name](const boxstore::BoxEvent &event) {
            heard.append(name + u' ' + event.key.textKey()
                         + (event.deleted ? u" deleted"_s
                                          : u"="_s + QString::number(event.value.get(Value(u"version"_s)).toInt())));
        });
    };
    const boxstore::BoxSubscription goals = listenTo(kBoxWriteGoals, u"goals"_s);
    const boxstore::BoxSubscription revisions = listenTo(kBoxWriteRevisions, u"revisions"_s);
    QueuedCallCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);

    files->refuse(GetParam().refused);
    try {
        database->writeBoxes(goalSaveOf(3));
    } catch (const AppDatabaseException &) {
        EXPECT_FALSE(GetParam().refused.isEmpty());
    }
    files->refuse({});
    EXPECT_TRUE(heard.isEmpty()) << "heard before the call returned";
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(heard, GetParam().heard);
    EXPECT_EQ(counter.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AppDatabaseStepEventsTest,
    ::testing::Values(StepEventsCase{"written", {}, {u"goals g=3"_s, u"revisions r2=2"_s, u"revisions r1 deleted"_s}},
                      StepEventsCase{"put_back", u"goal_revisions"_s, {u"goals g=3"_s, u"goals g=2"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

// A write made after a step whose put-back failed too, to one of the step's boxes.
struct LaterWriteCase {
    const char *name;
    // Goal puts made before the step, so that writes around it reach the box's compaction.
    int goalPutsBefore;
    std::function<void(AppDatabase &)> write;
    std::pair<qint64, QStringList> expected;
};

void putGoalAtNine(AppDatabase &database)
{
    database.put(kBoxWriteGoals, Value(u"g"_s), Value(ValueMap{{Value(u"version"_s), Value(qint64(9))}}));
}

void PrintTo(const LaterWriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class AppDatabaseLaterWriteTest : public AppDatabaseBoxWriteTest,
                                  public ::testing::WithParamInterface<LaterWriteCase> {};

// While the disk stays full the later write is refused; once it has room the write first puts
// the step's boxes back, so the write is kept and nothing of the step stays, at the next start
// as well.
TEST_P(AppDatabaseLaterWriteTest, PutBackFailed_LaterWriteKeptAndHalfStepGone)
{
    const LaterWriteCase &c = GetParam();
    database->writeBoxes(goalSaveOf(2));
    for (int i = 0; i < c.goalPutsBefore; ++i)
        database->put(kBoxWriteGoals, Value(u"g"_s),
                      Value(ValueMap{{Value(u"id"_s), Value(u"g"_s)}, {Value(u"version"_s), Value(qint64(2))}}));
    ASSERT_TRUE(failWithItsPutBack());

    try {
        c.write(*database);
        ADD_FAILURE() << "a write to a box still to be put back went through on a full disk";
    } catch (const AppDatabaseException &error) {
        // The reason the person is told.
        EXPECT_EQ(error.type(), DatabaseFailureType::insufficientStorage) << error.toString().toStdString();
    }
    files->fullFromWrite(0);
    c.write(*database);
    EXPECT_EQ(stored(), c.expected);
    EXPECT_FALSE(holdsHalfStep());

    database->close();
    startOver();
    EXPECT_EQ(stored(), c.expected);
    EXPECT_FALSE(holdsHalfStep());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AppDatabaseLaterWriteTest,
    ::testing::Values(
        LaterWriteCase{"GoalPut", 0, putGoalAtNine, {9, {u"r1"_s}}},
        LaterWriteCase{"GoalPutThatCompacts", 60, putGoalAtNine, {9, {u"r1"_s}}},
        // The box that refused the step's write, with nothing of it to put back.
        LaterWriteCase{"RevisionPut",
                       0,
                       [](AppDatabase &db) { db.put(kBoxWriteRevisions, Value(u"r7"_s), Value(ValueMap{})); },
                       {2, {u"r1"_s, u"r7"_s}}},
        LaterWriteCase{"GoalsCleared", 0, [](AppDatabase &db) { db.clear(kBoxWriteGoals); }, {-1, {u"r1"_s}}},
        // A new step's note takes the place of the standing one.
        LaterWriteCase{"NextStep",
                       0,
                       [](AppDatabase &db) {
                           QList<AppDatabase::BoxWrite> step = goalSaveOf(5);
                           db.writeBoxes(step);
                       },
                       {5, {u"r1"_s, u"r4"_s}}}),
    [](const ::testing::TestParamInfo<LaterWriteCase> &info) { return std::string(info.param.name); });

// What a caller knew a box to hold before the put-back is not what a later step puts back.
TEST_F(AppDatabaseBoxWriteTest, PutBackFailed_NextStepRefused_PutsBackWhatTheBoxHeld)
{
    database->writeBoxes(goalSaveOf(2));
    ASSERT_TRUE(failWithItsPutBack());
    files->fullFromWrite(0);

    QList<AppDatabase::BoxWrite> next = goalSaveOf(5);
    // As kept before the put-back: the failed step's goal.
    next[0].held = std::pair<ValueMap, ValueList>{goalSaveOf(3)[0].puts, {}};
    files->refuse(u"goal_revisions"_s);
    EXPECT_THROW(database->writeBoxes(next), AppDatabaseException);
    files->refuse({});
    EXPECT_EQ(stored(), (std::pair<qint64, QStringList>{2, {u"r1"_s}}));

    database->close();
    startOver();
    EXPECT_EQ(stored(), (std::pair<qint64, QStringList>{2, {u"r1"_s}}));
    EXPECT_FALSE(holdsHalfStep());
}

// A switch of scope closes the failed step's boxes and cuts the step off: writes go on in
// either scope.
TEST_F(AppDatabaseBoxWriteTest, PutBackFailed_ScopeSwitchCutsTheStepOff)
{
    const std::pair<qint64, QStringList> saved{2, {u"r1"_s}};
    database->writeBoxes(goalSaveOf(2));
    ASSERT_TRUE(failWithItsPutBack());
    files->fullFromWrite(0);

    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"u1"_s)));
    database->writeBoxes(goalSaveOf(2));
    EXPECT_EQ(stored(), saved);

    testing::waitFor(initializer->switchScope(DatabaseScopeDescriptor::guest()));
    EXPECT_EQ(stored(), saved);
    EXPECT_FALSE(holdsHalfStep());
    putGoalAtNine(*database);
    database->close();
    startOver();
    EXPECT_EQ(stored(), (std::pair<qint64, QStringList>{9, {u"r1"_s}}));
}

// A process killed at each write of a later write to a box whose put-back failed: after the
// next start the box holds either what it held before the failed step or that and the later
// write, never the failed step.
TEST_F(AppDatabaseBoxWriteTest, PutBackFailed_KilledAtEachWriteOfTheLaterWrite)
{
    database->writeBoxes(goalSaveOf(2));
    const std::pair<qint64, QStringList> before{2, {u"r1"_s}};
    const std::pair<qint64, QStringList> after{9, {u"r1"_s}};

    bool finished = false;
    bool killedAtPutBack = false;
    for (int killAt = 1; killAt <= 8 && !finished; ++killAt) {
        SCOPED_TRACE(killAt);
        database->close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            startOver();
            if (!failWithItsPutBack())
                ::_exit(3);
            files->fullFromWrite(0);
            files->killAtWrite(killAt);
            putGoalAtNine(*database);
            database->close();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        startOver();
        const auto now = stored();
        EXPECT_FALSE(holdsHalfStep());
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(now, after);
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_EQ(now, before);
            killedAtPutBack = killedAtPutBack || killAt == 1;
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(killedAtPutBack);
}

// The obsolete frames of a box, as its key store counts them.
int obsoleteFramesOf(AppDatabase &database, const QString &boxName)
{
    return std::dynamic_pointer_cast<boxstore::BoxImpl>(database.box(boxName))->keystore().deletedEntries();
}

// Runs the event loop until `done` holds or two seconds have passed.
bool runEventsUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return done();
}

// A step that makes a box due for compaction leaves the copy to a spell without writes; a
// burst of steps without one compacts within a step once three quarters of the file is
// obsolete. Either way the boxes hold the steps, at the next start as well.
TEST_F(AppDatabaseBoxWriteTest, DueCompaction_RunsOnceIdle_OrWithinAStepOfABurst)
{
    database->setIdleCompactionDelay(std::chrono::milliseconds(20));
    int version = 2;
    // Up to the step that makes the revisions' box due.
    qint64 before = 0;
    do {
        before = QFileInfo(database->box(kBoxWriteRevisions)->path()).size();
        database->writeBoxes(goalSaveOf(version++));
    } while (!AppDatabase::compactsAt(1, obsoleteFramesOf(*database, kBoxWriteRevisions)));
    EXPECT_GT(obsoleteFramesOf(*database, kBoxWriteRevisions), 60) << "the step waited for the copy";
    EXPECT_GT(QFileInfo(database->box(kBoxWriteRevisions)->path()).size(), before);
    EXPECT_TRUE(runEventsUntil([&] { return obsoleteFramesOf(*database, kBoxWriteRevisions) == 0; }));
    EXPECT_LT(QFileInfo(database->box(kBoxWriteRevisions)->path()).size(), before);
    const std::pair<qint64, QStringList> idle{version - 1, {u"r"_s + QString::number(version - 2)}};
    EXPECT_EQ(stored(), idle);

    // A burst: the event loop does not run between the steps.
    int most = 0;
    for (int i = 0; i < 200; ++i) {
        database->writeBoxes(goalSaveOf(version++));
        most = std::max(most, obsoleteFramesOf(*database, kBoxWriteRevisions));
    }
    EXPECT_GT(most, 60);
    EXPECT_LE(most, 182);
    const std::pair<qint64, QStringList> burst{version - 1, {u"r"_s + QString::number(version - 2)}};
    EXPECT_EQ(stored(), burst);
    database->close();
    startOver();
    EXPECT_EQ(stored(), burst);
}

// A box closed while its compaction waits is left alone; it compacts at a later write.
TEST_F(AppDatabaseBoxWriteTest, DueCompaction_BoxClosedMeanwhile_LeftAsItIs)
{
    database->setIdleCompactionDelay(std::chrono::milliseconds(20));
    int version = 2;
    while (!AppDatabase::compactsAt(1, obsoleteFramesOf(*database, kBoxWriteRevisions)))
        database->writeBoxes(goalSaveOf(version++));
    const QString path = database->box(kBoxWriteRevisions)->path();
    database->close();
    const QByteArray closed = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), closed);

    startOver();
    const std::pair<qint64, QStringList> expected{version - 1, {u"r"_s + QString::number(version - 2)}};
    EXPECT_EQ(stored(), expected);
    database->put(kBoxWriteRevisions, Value(u"r"_s + QString::number(version - 2)), Value(ValueMap{}));
    EXPECT_EQ(obsoleteFramesOf(*database, kBoxWriteRevisions), 0);
    EXPECT_EQ(stored(), expected);
}

} // namespace
} // namespace vevuvi::testing
