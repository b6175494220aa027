// The cycle use cases outlive nothing they use: each task keeps its service or repository alive
// while it waits, even when the use case that started it is gone.
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Holds every waiting call until the test lets one through.
class Gate {
public:
    // An awaiter that never lets a call run straight through: await_ready() is false, so each wait
    // parks its coroutine in the gate until letOneThrough() resumes it. It points at its gate
    // without owning it, so the gate must outlive the wait.
    struct Pass {
        Gate *gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { gate->_waiting.push_back(waiting); }
        void await_resume() const noexcept {}
    };
    Pass pass() { return Pass{this}; }
    // Resumes the latest waiting call; false when none waits.
    bool letOneThrough()
    {
        if (_waiting.empty())
            return false;
        const std::coroutine_handle<> next = _waiting.back();
        // Taken off before resuming: the resumed call may reach the gate again and add a handle,
        // and a later pop_back() would remove that new one.
        _waiting.pop_back();
        next.resume();
        return true;
    }

private:
    std::vector<std::coroutine_handle<>> _waiting;
};

// Every call waits at the gate, then answers from nothing and counts itself (touching the
// repository after the wait).
class WaitingRepository final : public CycleRepository {
public:
    explicit WaitingRepository(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}

    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        co_await _gate->pass();
        // The coroutine knows this repository only as a plain pointer, so this line works only if
        // the caller has kept the repository alive through the wait.
        ++answered;
        co_return CycleSettings(userId);
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override
    {
        co_await _gate->pass();
        ++answered;
        co_return std::nullopt;
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override
    {
        co_await _gate->pass();
        ++answered;
        co_return QList<MenstrualCycle>{};
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override
    {
        co_await _gate->pass();
        ++answered;
        co_return QList<CycleDayLog>{};
    }
    // The writers ignore their values and hand on the task of one shared waiting coroutine.
    QCoro::Task<void> saveSettings(CycleSettings) override { return written(); }
    QCoro::Task<void> saveProfile(CycleProfile) override { return written(); }
    QCoro::Task<void> saveCycle(MenstrualCycle) override { return written(); }
    QCoro::Task<void> deleteCycle(QString) override { return written(); }
    QCoro::Task<void> saveDayLog(CycleDayLog) override { return written(); }
    QCoro::Task<void> deleteDayLog(QString) override { return written(); }
    QCoro::Task<void> writeCycles(QList<MenstrualCycle>, QStringList) override { return written(); }
    QCoro::Task<void> writeDayLogs(QList<CycleDayLog>, QStringList) override { return written(); }

    int answered = 0;

private:
    QCoro::Task<void> written()
    {
        co_await _gate->pass();
        ++answered;
    }

    std::shared_ptr<Gate> _gate;
};

// Turns a task of any result into a Task<void>, so that all use cases fit in one table. The task
// is moved into this coroutine and lives there while it waits; its result is dropped.
template <typename T>
QCoro::Task<void> finished(QCoro::Task<T> task)
{
    co_await std::move(task);
}

struct Parts {
    std::shared_ptr<CycleRepository> repository;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<ClockService> clock;

    std::shared_ptr<CycleLoggingService> service() const
    {
        return std::make_shared<CycleLoggingService>(repository, uuids, clock);
    }
};

const QString kUser = u"u1"_s;
const DateTime kToday = DateTime::local(2025, 6, 15);

// Starts the use case's call and drops the use case before the call has had an answer.
struct Case {
    const char *name;
    std::function<QCoro::Task<void>(const Parts &)> startAndDrop;
};

// In each row the use case is a temporary, destroyed when the return statement ends. QCoro starts
// a task at once, so by then the call has already run up to the gate and waits there without its
// use case.
const Case kCases[] = {
    {"start a period",
     [](const Parts &p) {
         return finished(StartPeriod(p.service()).call(kUser, kToday, CycleBleedingContext::naturalCycle));
     }},
    {"end a period",
     [](const Parts &p) {
         return finished(EndPeriod(p.service()).call(kUser, kToday, CycleBleedingContext::naturalCycle));
     }},
    {"save a past period",
     [](const Parts &p) { return finished(SavePastPeriod(p.service()).call(kUser, kToday, std::nullopt)); }},
    {"update a period",
     [](const Parts &p) {
         // The repository has no cycles, so "c1" is not in it. The test looks at when the task
         // ends and what it holds, not at its result.
         return finished(
             UpdatePastPeriod(p.service()).call(kUser, u"c1"_s, kToday, std::nullopt, PeriodEndStatus::unknown));
     }},
    {"track a day",
     [](const Parts &p) {
         return finished(SaveCycleDayTracking(p.service()).call(kUser, kToday, CycleDayInput({.note = u"n"_s})));
     }},
    {"undo",
     [](const Parts &p) { return finished(UndoCycleMutation(p.service()).call(CycleUndoSnapshot(kUser, {}, {}))); }},
    {"ensure the profile",
     [](const Parts &p) { return finished(EnsureCycleProfile(p.repository, p.uuids, p.clock).call(kUser)); }},
    {"read the settings", [](const Parts &p) { return finished(GetCycleSettings(p.repository).call(kUser)); }},
    {"read the profile", [](const Parts &p) { return finished(GetCycleProfile(p.repository).call(kUser)); }},
    {"read the cycles", [](const Parts &p) { return finished(GetMenstrualCycles(p.repository).call(kUser)); }},
    {"read the day logs", [](const Parts &p) { return finished(GetCycleDayLogs(p.repository).call(kUser)); }},
    {"save the settings",
     [](const Parts &p) { return finished(SaveCycleSettings(p.repository).call(CycleSettings(kUser))); }},
    {"save the profile",
     [](const Parts &p) {
         return finished(SaveCycleProfile(p.repository).call(CycleProfile({.id = u"p"_s, .userId = kUser})));
     }},
};

TEST(CycleUseCaseLifetimeTest, ATaskKeepsWhatItUsesAfterItsUseCaseIsGone)
{
    for (const Case &c : kCases) {
        // One gate per row, so a handle left by an earlier case cannot be resumed here.
        const auto gate = std::make_shared<Gate>();
        auto repository = std::make_shared<WaitingRepository>(gate);
        // Watches the repository without keeping it alive.
        const std::weak_ptr<WaitingRepository> held = repository;
        auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 12));
        // Optional, so that the test can destroy the task itself and look at the repository
        // afterwards. The temporary Parts shares the repository too, but is gone at the end of
        // this statement.
        std::optional<QCoro::Task<void>> task =
            c.startAndDrop({repository, std::make_shared<testing::FakeUuidService>(), clock});
        // Drops the test's own reference; from here on the repository lives only through what the
        // task holds.
        repository.reset();

        int waits = 0;
        while (!task->isReady()) {
            // Checked before the resume, which would otherwise run on into a destroyed repository.
            ASSERT_FALSE(held.expired()) << c.name << ": gone while its task waits";
            // A pending task with nothing at the gate would keep this loop going for ever, so the
            // test ends here instead.
            ASSERT_TRUE(gate->letOneThrough()) << c.name;
            ++waits;
        }
        // A task that finished without waiting would prove nothing about lifetimes.
        EXPECT_GT(waits, 0) << c.name;
        // Destroying the task frees its coroutine and the references in it. A repository still
        // alive after that is held by something else, such as a cycle of shared pointers.
        task.reset();
        EXPECT_TRUE(held.expired()) << c.name << ": the finished task lets go";
    }
}

} // namespace
} // namespace vevuvi
