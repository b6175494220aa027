/*
 * Checks state holders that announce their changes through a Qt signal. A Cubit emits states
 * directly, while a Bloc queues events and handles them in coroutines on later event loop turns,
 * one by one or concurrently depending on its mode. The small subclasses here write a log or count
 * calls so that the order of things can be seen. Gates hold a handler open and runLoop() moves the
 * loop on, which lets a test place a close, a failure or the loss of the owner in the middle of a
 * handler.
 */
#include "core/shared/state_machine.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/report_capture.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <variant>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct Counter {
    int value = 0;
    // With this comparison emitState() can tell that a state equals the current one and stay
    // silent.
    friend bool operator==(const Counter &, const Counter &) = default;
};

class CounterCubit : public Cubit<Counter> {
public:
    CounterCubit() : Cubit(Counter{}) {}
    void set(int value) { emitState({value}); }
    int closes = 0;

protected:
    void onClose() override { ++closes; }
};

// A state without ==: every emit is announced.
struct Opaque {
    int value = 0;
};

class OpaqueCubit : public Cubit<Opaque> {
public:
    OpaqueCubit() : Cubit(Opaque{}) {}
    void set(int value) { emitState({value}); }
};

// Turns the loop three times rather than once, which leaves room for work that is itself queued
// during a turn.
void runLoop()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST(Cubit, EmitState_AnnouncesOnlyChanges)
{
    CounterCubit cubit;
    int changes = 0;
    QObject::connect(&cubit, &StateMachineBase::changed, [&] { ++changes; });
    cubit.set(0); // same as the initial state
    cubit.set(1);
    cubit.set(1);
    cubit.set(2);
    // Four emits make two changes: 0 equals the initial state and the second 1 equals the first.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(cubit.state().value, 2);

    OpaqueCubit opaque;
    int opaqueChanges = 0;
    QObject::connect(&opaque, &StateMachineBase::changed, [&] { ++opaqueChanges; });
    opaque.set(0);
    opaque.set(0);
    // Both emits count, although the value is 0 from the start.
    EXPECT_EQ(opaqueChanges, 2);
}

TEST(Cubit, AfterClose_StateKeptAndEmitsDropped)
{
    CounterCubit cubit;
    int changes = 0;
    QObject::connect(&cubit, &StateMachineBase::changed, [&] { ++changes; });
    cubit.set(5);
    cubit.close();
    cubit.close();
    EXPECT_TRUE(cubit.isClosed());
    // The second close() does nothing, so onClose() ran once.
    EXPECT_EQ(cubit.closes, 1);
    // An emit after the close is dropped without an error, which lets late work end quietly.
    cubit.set(9);
    EXPECT_EQ(cubit.state().value, 5);
    EXPECT_EQ(changes, 1);
}

struct Add {
    int amount;
};
struct Wait {
    SharedFuture<> gate;
    // The whole new value, not an amount to add: after Wait{gate, 10} the state is 10, whatever it
    // was before.
    int then;
};
struct Fail {
    QString message;
};
using CounterEvent = std::variant<Add, Wait, Fail>;

class CounterBloc : public Bloc<Counter, CounterEvent> {
public:
    // The log is shared, so a test can keep it and read it after the bloc is gone.
    explicit CounterBloc(std::shared_ptr<QStringList> log = std::make_shared<QStringList>(),
                         BlocMode mode = BlocMode::sequential)
        : Bloc(Counter{}, mode), _log(std::move(log))
    {
    }
    // Marks the moment of destruction in the same log as the handlers, so a test can see which
    // came first.
    ~CounterBloc() override { _log->append(u"destroyed"_s); }
    QStringList &log() { return *_log; }

protected:
    // The event is taken by value and so lives as long as the coroutine; `wait` points into it and
    // is still good after the suspension.
    QCoro::Task<> onEvent(CounterEvent event) override
    {
        if (auto *add = std::get_if<Add>(&event)) {
            _log->append(u"add %1"_s.arg(add->amount));
            // The state is read and replaced with no wait in between, so no other handler can
            // change it halfway, even in concurrent mode.
            emitState({state().value + add->amount});
        } else if (auto *wait = std::get_if<Wait>(&event)) {
            _log->append(u"wait start"_s);
            // The bloc may be closed or lose its owner during this wait. The lines after it use
            // members, so the object has to stay alive until the handler ends.
            co_await wait->gate;
            _log->append(u"wait end"_s);
            emitState({wait->then});
        } else if (auto *fail = std::get_if<Fail>(&event)) {
            throw StateError(fail->message);
        }
        co_return;
    }

private:
    std::shared_ptr<QStringList> _log;
};

TEST(Bloc, Add_HandledOnLaterLoopTurnInOrder)
{
    CounterBloc bloc;
    bloc.add(Add{1});
    bloc.add(Add{2});
    EXPECT_EQ(bloc.state().value, 0); // nothing runs inside add()
    EXPECT_EQ(bloc.pendingEvents(), 2);
    runLoop();
    // 0 + 1 + 2, handled in the order in which they were added.
    EXPECT_EQ(bloc.state().value, 3);
    EXPECT_EQ(bloc.log(), (QStringList{u"add 1"_s, u"add 2"_s}));
    EXPECT_EQ(bloc.pendingEvents(), 0);
}

TEST(Bloc, SuspendedHandler_NextEventWaitsForIt)
{
    CounterBloc bloc;
    SharedFuture<> gate;
    bloc.add(Wait{gate, 10});
    bloc.add(Add{1});
    runLoop();
    EXPECT_EQ(bloc.log(), (QStringList{u"wait start"_s}));
    bloc.add(Add{5}); // queued behind the running handler
    runLoop();
    // Still just "wait start": neither queued event ran while the first handler was suspended.
    EXPECT_EQ(bloc.log().size(), 1);
    gate.complete();
    runLoop();
    EXPECT_EQ(bloc.log(), (QStringList{u"wait start"_s, u"wait end"_s, u"add 1"_s, u"add 5"_s}));
    // The waiting handler sets 10, then the two queued events add 1 and 5.
    EXPECT_EQ(bloc.state().value, 16);
}

TEST(Bloc, FailingHandler_ReportedAndQueueGoesOn)
{
    testing::ReportCapture reports;
    CounterBloc bloc;
    bloc.add(Fail{u"broken"_s});
    bloc.add(Add{4});
    runLoop();
    EXPECT_EQ(reports.texts(), (QStringList{u"StateError: broken"_s}));
    // The event after the failing one was handled: 0 + 4.
    EXPECT_EQ(bloc.state().value, 4);
}

TEST(Bloc, Close_DropsQueueLateEmitsAndRefusesEvents)
{
    CounterBloc bloc;
    SharedFuture<> gate;
    bloc.add(Wait{gate, 10});
    bloc.add(Add{1});
    runLoop();
    bloc.close();
    // Adding to a closed bloc is an error for the caller, unlike a late emit, which is dropped in
    // silence.
    EXPECT_THROW(bloc.add(Add{2}), StateError);
    gate.complete(); // the handler ends after the close: its state is dropped
    runLoop();
    EXPECT_EQ(bloc.state().value, 0);
    // The running handler went on to its end, but the queued Add was dropped by the close and
    // never started.
    EXPECT_EQ(bloc.log(), (QStringList{u"wait start"_s, u"wait end"_s}));
}

TEST(Bloc, OwnerDropsItMidHandler_StaysAliveUntilHandlerEnds)
{
    auto log = std::make_shared<QStringList>();
    auto bloc = std::make_shared<CounterBloc>(log);
    SharedFuture<> gate;
    bloc->add(Wait{gate, 1});
    bloc->add(Add{1});
    runLoop();
    // Gives up the test's share of the bloc. The object outlives this because the unfinished work
    // holds a share too.
    bloc.reset();
    EXPECT_FALSE(log->contains(u"destroyed"_s));
    gate.complete();
    runLoop();
    // Even the event that was still queued at the reset is handled before the bloc is destroyed.
    EXPECT_EQ(*log, (QStringList{u"wait start"_s, u"wait end"_s, u"add 1"_s, u"destroyed"_s}));
}

TEST(Bloc, DestroyedBeforeItsTurn_QueuedWorkNeverRuns)
{
    auto log = std::make_shared<QStringList>();
    {
        CounterBloc bloc(log);
        bloc.add(Add{1});
    }
    // The bloc is gone by now, so the turn that add() asked for must not reach into it.
    runLoop();
    EXPECT_EQ(*log, (QStringList{u"destroyed"_s}));
}

// Returns an object that the caller has to own. A plain pointer lets each test choose between
// unique_ptr and shared_ptr.
CounterBloc *concurrentBloc(std::shared_ptr<QStringList> log = std::make_shared<QStringList>())
{
    return new CounterBloc(std::move(log), BlocMode::concurrent);
}

TEST(ConcurrentBloc, WaitingHandler_DoesNotHoldBackLaterEvents)
{
    std::unique_ptr<CounterBloc> bloc(concurrentBloc());
    SharedFuture<> first;
    SharedFuture<> second;
    bloc->add(Wait{first, 10});
    bloc->add(Wait{second, 20});
    bloc->add(Add{1});
    EXPECT_TRUE(bloc->log().isEmpty()); // nothing starts inside add()
    EXPECT_EQ(bloc->pendingEvents(), 3);
    runLoop();
    EXPECT_EQ(bloc->log(), (QStringList{u"wait start"_s, u"wait start"_s, u"add 1"_s}));
    EXPECT_EQ(bloc->state().value, 1);
    // A handler that has started counts as pending until it ends, so the two waiting ones remain.
    EXPECT_EQ(bloc->pendingEvents(), 2);
    second.complete(); // handlers end in their own order
    runLoop();
    // The handler that started second ends first and sets 20 over the 1 from Add.
    EXPECT_EQ(bloc->state().value, 20);
    first.complete();
    runLoop();
    // The last handler to end wins, although its event was added first.
    EXPECT_EQ(bloc->state().value, 10);
    EXPECT_EQ(bloc->pendingEvents(), 0);
}

TEST(ConcurrentBloc, FailingHandler_ReportedOthersGoOn)
{
    testing::ReportCapture reports;
    std::unique_ptr<CounterBloc> bloc(concurrentBloc());
    bloc->add(Fail{u"broken"_s});
    bloc->add(Add{4});
    runLoop();
    EXPECT_EQ(reports.texts(), (QStringList{u"StateError: broken"_s}));
    // The failure of one handler does not keep the other from running: 0 + 4.
    EXPECT_EQ(bloc->state().value, 4);
}

TEST(ConcurrentBloc, CloseBeforeTurn_EventNeverStartsAndLateEmitsDropped)
{
    std::unique_ptr<CounterBloc> bloc(concurrentBloc());
    SharedFuture<> gate;
    bloc->add(Wait{gate, 10});
    runLoop();
    // Queued but not started when close() comes, while the Wait handler is already suspended at
    // its gate. The two cases end differently.
    bloc->add(Add{1});
    bloc->close();
    runLoop();
    gate.complete();
    runLoop();
    EXPECT_EQ(bloc->state().value, 0);
    // The started handler runs to its end with its state dropped; "add 1" is missing because that
    // event never began.
    EXPECT_EQ(bloc->log(), (QStringList{u"wait start"_s, u"wait end"_s}));
}

TEST(ConcurrentBloc, OwnerDropsItMidHandlers_AliveUntilLastEnds)
{
    auto log = std::make_shared<QStringList>();
    std::shared_ptr<CounterBloc> bloc(concurrentBloc(log));
    SharedFuture<> first;
    SharedFuture<> second;
    bloc->add(Wait{first, 1});
    bloc->add(Wait{second, 2});
    runLoop();
    bloc.reset();
    first.complete();
    runLoop();
    // One handler has ended, but the other still needs the bloc.
    EXPECT_FALSE(log->contains(u"destroyed"_s));
    second.complete();
    runLoop();
    EXPECT_EQ(log->last(), u"destroyed"_s);
}

} // namespace
} // namespace vevuvi
