#include "boxstore/backend_manager.h"
#include "boxstore/file_layer.h"
#include "features/habit_tracker/habit_repository_fixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vevuvi::testing {
namespace {

const QString kCompletions = u"vevuvi_habit_completions"_s;

// The POSIX layer, killing its process with SIGKILL at the given write once armed.
class KillingFileLayer final : public boxstore::PosixFileLayer {
public:
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        if (_killAt > 0 && ++_writes == _killAt)
            ::kill(::getpid(), SIGKILL);
        PosixFileLayer::write(file, data, length, offset);
    }

    void killAtWrite(int n)
    {
        _writes = 0;
        _killAt = n;
    }

private:
    int _writes = 0;
    int _killAt = 0;
};

class HabitDayReplaceKillTest : public HabitRepositoryFixture {
protected:
    // A process start over the same folder, its store on the killing layer.
    void startOver()
    {
        local.reset();
        repository.reset();
        restart();
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
        };
        initialize();
        local = std::make_shared<VorrelHabitLocalDataSource>(database);
        repository = std::make_shared<HabitRepositoryImpl>(local, std::make_shared<DisabledHabitRemoteDataSource>(),
                                                           dispatcher, clock);
    }

    QSet<QString> storedIds()
    {
        QSet<QString> ids;
        for (const ValueMap &map : database->values<ValueMap>(kCompletions))
            ids.insert(map.value(Value(u"id"_s)).toString());
        return ids;
    }

    std::shared_ptr<KillingFileLayer> files = std::make_shared<KillingFileLayer>();
};

// The day's records give way to the new one in one store write: a process killed at any of
// the save's writes leaves the day as it was or as the save makes it, never without a record.
TEST_F(HabitDayReplaceKillTest, KilledAtEachWriteOfTheSave_TheDayIsWholeAfterRestart)
{
    HabitFields fields = habitFields(u"h"_s);
    fields.targetValue = 3;
    addHabit(fields);
    wait(repository->saveCompletion(completion(u"morning"_s, u"h"_s, DateTime::local(2024, 3, 20, 8), 1)));
    wait(repository->saveCompletion(completion(u"other-day"_s, u"h"_s, DateTime::local(2024, 3, 19, 8), 3)));
    const QSet<QString> before = storedIds();
    ASSERT_EQ(before, (QSet<QString>{u"morning"_s, u"other-day"_s}));
    const QSet<QString> after{u"evening"_s, u"other-day"_s};

    bool finished = false;
    for (int killAt = 1; killAt <= 10 && !finished; ++killAt) {
        SCOPED_TRACE(killAt);
        local.reset();
        repository.reset();
        restart();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            startOver();
            files->killAtWrite(killAt);
            wait(repository->saveCompletion(completion(u"evening"_s, u"h"_s, DateTime::local(2024, 3, 20, 20), 3)));
            database->close();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        startOver();
        const QSet<QString> day = storedIds();
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(day, after);
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_TRUE(day == before || day == after)
                << QStringList(day.cbegin(), day.cend()).join(u',').toStdString();
            // Killed after the save's write: nothing more to try.
            finished = day == after;
        }
        // Back to the day before the save for the next round.
        if (day != before) {
            database->clear(kCompletions);
            wait(repository->saveCompletion(completion(u"morning"_s, u"h"_s, DateTime::local(2024, 3, 20, 8), 1)));
            wait(repository->saveCompletion(completion(u"other-day"_s, u"h"_s, DateTime::local(2024, 3, 19, 8), 3)));
        }
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace vevuvi::testing
