/*
 * Runs the water quick add against a fake amount sheet, a fake water machine and fake timers, and
 * reads the outcome from the feedback controller. A flow asks the sheet for an amount, sends the
 * machine an add, waits for a state that answers it, then shows a pill with an undo action. The
 * fakes answer inside the call that triggers them, so most tests can check a flow right after
 * completing the amount, without pumping events. Tests hold the flow at a chosen step by leaving
 * the amount pending, silencing the machine or not advancing the timers. Destroying the window in
 * mid-flow stands for a shell that goes away.
 */
#include "features/water/ui/water_quick_add.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/water/ui/register_water_pages.h"
#include "features/water/ui/water_amount_presenter.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/pending_answer.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"
#include "support/test_page_stack.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::PendingAnswer;

// The shell's scope with the machines the test puts in it.
class TestPageScope final : public PageScope {
public:
    // The key is the static type T, not the object's own class. Callers therefore name the port,
    // as in put<WaterBlocPort>(water); with a deduced T the machine would be filed under
    // FakeWaterBloc and a lookup by port would miss it.
    template <typename T>
    void put(std::shared_ptr<T> machine)
    {
        _machines[std::type_index(typeid(T))] = std::move(machine);
    }

protected:
    // A type that was never put gives a null pointer instead of an error.
    std::shared_ptr<void> machine(std::type_index type) override
    {
        const auto it = _machines.find(type);
        return it == _machines.end() ? nullptr : it->second;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _machines;
};

class FakeWaterAmount final : public WaterAmountPresenter {
public:
    // The parent widget is ignored and nothing opens: the caller stays suspended until the test
    // completes pending.answer, with an amount or with nullopt for a closed sheet.
    QCoro::Task<std::optional<double>> show(QWidget *) override { return pending.wait(); }
    PendingAnswer<std::optional<double>> pending;
};

// Answers WaterIntakeAdded with the configured outcome (or not at all).
class FakeWaterBloc final : public WaterBlocPort {
public:
    enum class Answer { saved, failed, silent };

    // Each event is recorded before it is answered, and the answer is emitted before add returns.
    // A caller must therefore be ready for the new state while it is still inside its own add
    // call.
    void add(WaterEvent event) override
    {
        events.push_back(event);
        if (!std::holds_alternative<WaterIntakeAdded>(event))
            return;
        // Starting from the current state keeps the fields that the answer does not set.
        WaterMachineState next = state();
        switch (answer) {
        case Answer::saved:
            next.status = WaterStatus::ready;
            // The event is already in the list, so the first one yields intake-1 and a later add
            // gets another id. The id has to change, because a state that repeats the old one does
            // not count as the answer to an add.
            next.undoableWaterEntryId = u"intake-%1"_s.arg(events.size());
            next.message = u"آب ثبت شد."_s;
            emitState(next);
            break;
        case Answer::failed:
            next.status = WaterStatus::failure;
            next.message = u"ثبت آب ناموفق بود."_s;
            emitState(next);
            break;
        case Answer::silent:
            break;
        }
    }
    void set(WaterMachineState next) { emitState(std::move(next)); }

    // Just the type of probe matters; its value is never read. count(WaterIntakeAdded{}) counts
    // the events that hold that alternative.
    int count(auto probe) const
    {
        int n = 0;
        for (const WaterEvent &event : events)
            n += std::holds_alternative<decltype(probe)>(event) ? 1 : 0;
        return n;
    }

    Answer answer = Answer::saved;
    std::vector<WaterEvent> events;
};

// A shell in a window with the feedback pill, the scope's water machine and the container's
// amount sheet.
class WaterQuickAddTest : public ::testing::Test {
protected:
    WaterQuickAddTest()
    {
        // Reduced motion is a process-wide setting, made before any widget exists and taken back
        // in the destructor.
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock = std::make_shared<testing::FakeClockService>();
        // The controller needs the clock and the timers. The clock is made one line earlier, while
        // timers already exists through its member initializer.
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
        scope->put<WaterBlocPort>(water);
        container.registerSingleton<WaterAmountPresenter>(waterAmount);

        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        stack = new testing::TestPageStack(window.get());
        shell = new QWidget;
        stack->setRoot(shell);
        window->resize(1300, 800);
        stack->host()->resize(1300, 800);
        window->show();
        QCoreApplication::processEvents();
    }

    // Order matters here. An open amount request is answered with nothing first, so a waiting flow
    // can finish. The window then goes while the feedback controller is still installed, and 30 s
    // of fake time, more than the flow's 10 s limit, runs out what is left. The process-wide
    // controller and motion setting are reset last, so the next test starts without them.
    ~WaterQuickAddTest() override
    {
        waterAmount->pending.answer.complete(std::nullopt);
        window.reset();
        testing::pumpTurns(5);
        timers->advance(std::chrono::seconds(30));
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    QuickAddContext context()
    {
        QuickAddContext made = recorder.context(container, PageContext{scope, nullptr, nullptr, u"u1"_s}, shell);
        // With the fixture's timers in the context, the flow's waiting limit runs on fake time and
        // the tests can step up to it exactly.
        made.timers = timers;
        return made;
    }

    // Gives an empty string when no pill is showing.
    QString feedbackText() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }

    ServiceLocator container;
    testing::QuickAddRecorder recorder;
    std::shared_ptr<testing::FakeClockService> clock;
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<TestPageScope> scope = std::make_shared<TestPageScope>();
    std::shared_ptr<FakeWaterBloc> water = std::make_shared<FakeWaterBloc>();
    std::shared_ptr<FakeWaterAmount> waterAmount = std::make_shared<FakeWaterAmount>();
    std::unique_ptr<QWidget> window;
    // Both pointers are owned by the window's widget tree and dangle after window.reset().
    testing::TestPageStack *stack = nullptr;
    QWidget *shell = nullptr;
};

// Checks the wiring from registration to machine: the entry is looked up by id, run as the shell
// would run it, and has to reach the same add as a direct call.
TEST_F(WaterQuickAddTest, TheRegistrationAddsTheWaterEntryThatStartsTheFlow)
{
    registerWaterPages(container, *PageRegistry::of(container));
    const QuickAddEntry *entry = QuickAddEntries::of(container)->find(u"water"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->group, QuickAddGroup::quickLog);
    EXPECT_EQ(entry->featureId, u"water"_s);
    EXPECT_PERSIAN_EQ(entry->label, u"آب"_s);
    EXPECT_PERSIAN_EQ(entry->subtitle, u"ثبت سریع"_s);
    EXPECT_EQ(entry->icon, u"water_drop_rounded"_s);
    entry->run(context());
    EXPECT_EQ(waterAmount->pending.shown, 1);
    waterAmount->pending.answer.complete(250.0);
    EXPECT_EQ(water->count(WaterIntakeAdded{}), 1);
}

TEST_F(WaterQuickAddTest, LoggedWaterShowsTheRoundedAmountWithUndo)
{
    // A pill is already showing, so the later checks also prove that the flow's message takes its
    // place instead of waiting behind it.
    feedback->show(u"پیام قبلی"_s);
    QCoro::Task<void> flow = quickAddWater(context());
    EXPECT_EQ(waterAmount->pending.shown, 1);
    // The amount travels unrounded: the event carries 249.6, and the pill alone shows it as 250.
    waterAmount->pending.answer.complete(249.6);
    ASSERT_TRUE(flow.isReady());

    ASSERT_EQ(water->count(WaterIntakeAdded{}), 1);
    const auto &added = std::get<WaterIntakeAdded>(water->events.front());
    EXPECT_DOUBLE_EQ(added.amountMl, 249.6);
    // The flow leaves the time unset and does not fill in one of its own.
    EXPECT_FALSE(added.consumedAt.has_value());
    EXPECT_EQ(added.source, HealthRecordSource::manual);

    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_PERSIAN_EQ(feedbackText(), u"۲۵۰ میلی‌لیتر اضافه شد."_s);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    // Calling the pill's action directly stands for a tap on undo, which has to reach the same
    // machine as the add.
    feedback->currentItem()->onAction();
    EXPECT_EQ(water->count(WaterIntakeUndoRequested{}), 1);
}

TEST_F(WaterQuickAddTest, WaterOutcomesOtherThanTheSavedMessageShowNothing)
{
    struct Case {
        const char *name;
        FakeWaterBloc::Answer answer;
        bool advanceToLimit;
    };
    for (const Case &c : {Case{"failure", FakeWaterBloc::Answer::failed, false},
                          Case{"no answer within 10 s", FakeWaterBloc::Answer::silent, true}}) {
        water->answer = c.answer;
        // A completed answer cannot serve a second round, so each case starts with a fresh one.
        waterAmount->pending = {};
        QCoro::Task<void> flow = quickAddWater(context());
        waterAmount->pending.answer.complete(300.0);
        if (c.advanceToLimit) {
            // The limit is pinned from both sides: at 9999 ms the flow still waits, and one more
            // millisecond, 10000 in total, ends it.
            timers->advance(std::chrono::milliseconds(9999));
            EXPECT_FALSE(flow.isReady()) << c.name;
            timers->advance(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(flow.isReady()) << c.name;
        EXPECT_FALSE(feedback->currentItem().has_value()) << c.name;
    }
}

TEST_F(WaterQuickAddTest, ClosedWaterSheetOrStateThatKeepsTheEntryEndsTheWait)
{
    // The answer "ready" with the same undoable entry is not the add's answer.
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"old"_s,
                                 .message = std::nullopt});
    water->answer = FakeWaterBloc::Answer::silent;
    QCoro::Task<void> flow = quickAddWater(context());
    waterAmount->pending.answer.complete(200.0);
    // The saved message alone is not enough: the id is still "old", so the flow keeps waiting.
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"old"_s,
                                 .message = u"آب ثبت شد."_s});
    EXPECT_FALSE(flow.isReady());
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"new"_s,
                                 .message = u"آب ثبت شد."_s});
    EXPECT_TRUE(flow.isReady());
    EXPECT_PERSIAN_EQ(feedbackText(), u"۲۰۰ میلی‌لیتر اضافه شد."_s);

    waterAmount->pending = {};
    QCoro::Task<void> closed = quickAddWater(context());
    waterAmount->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(closed.isReady());
    // The count is still 1, from the first flow; the closed sheet added nothing.
    EXPECT_EQ(water->count(WaterIntakeAdded{}), 1);
}

TEST_F(WaterQuickAddTest, AShellDestroyedWhileWaitingEndsTheWaterFlowSilently)
{
    water->answer = FakeWaterBloc::Answer::silent;
    QCoro::Task<void> flow = quickAddWater(context());
    waterAmount->pending.answer.complete(250.0);
    ASSERT_FALSE(flow.isReady());
    // Deletes the shell with its window. The flow has to end during this call, since no events are
    // pumped before the check.
    window.reset();
    EXPECT_TRUE(flow.isReady());
    // The timer for the 10 s limit must not outlive the flow.
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // This state would have answered the add a moment earlier; now it must not bring up a pill.
    water->set(WaterMachineState{.status = WaterStatus::ready,
                                 .featureEnabled = true,
                                 .undoableWaterEntryId = u"late"_s,
                                 .message = u"آب ثبت شد."_s});
    EXPECT_FALSE(feedback->currentItem().has_value());
}

TEST_F(WaterQuickAddTest, AShellDestroyedWhileTheWaterSheetIsOpenAddsNothing)
{
    QCoro::Task<void> flow = quickAddWater(context());
    // The shell goes first and the amount arrives afterwards, so the flow has to notice the loss
    // when it resumes and drop the 250.
    window.reset();
    waterAmount->pending.answer.complete(250.0);
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(water->events.empty());
}

TEST_F(WaterQuickAddTest, WithoutAnAmountSheetThePlaceholderClosesWithNothing)
{
    // An empty container, so no amount presenter can be found. It is declared before the flow
    // because the context keeps a plain pointer to it.
    ServiceLocator bare;
    QuickAddContext given = context();
    given.container = &bare;
    QCoro::Task<void> flow = quickAddWater(given);
    testing::pumpTurns(5);
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(flow.isReady());
    // An empty std::any is a close without a value, which the flow treats like a dismissed sheet.
    surface->close(std::any());
    testing::pumpTurns(5);
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(water->events.empty());
}

} // namespace
} // namespace vevuvi
