/*
 * Runs the quick add of a weight from its registered entry to the event on the weight machine,
 * with the sheet replaced by a presenter the test answers by hand. The fixture puts the fake
 * machine in the page scope and the fake presenter in the container, and context() hands both to
 * the flow. The flow asks for a draft in the machine's unit, waits, and then either adds the
 * weight or ends without an event. A test therefore starts the flow first and completes the
 * pending answer afterwards.
 */
#include "features/weight/ui/weight_quick_add.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "features/weight/ui/register_weight_pages.h"
#include "features/weight/ui/weight_entry_presenter.h"

#include "support/event_pump.h"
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
    // The key is the type T itself, so a fake has to be stored under its port, as in
    // put<WeightBlocPort>(weight). Left to deduction, T would be the fake's own type and a lookup
    // by port would find nothing.
    template <typename T>
    void put(std::shared_ptr<T> machine)
    {
        _machines[std::type_index(typeid(T))] = std::move(machine);
    }

protected:
    // A type that was not put in gives null. The stored pointer has lost its type, so it may only
    // be cast back to the T it was stored under.
    std::shared_ptr<void> machine(std::type_index type) override
    {
        const auto it = _machines.find(type);
        return it == _machines.end() ? nullptr : it->second;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _machines;
};

class FakeWeightEntry final : public WeightEntryPresenter {
public:
    // Notes the unit and hands back the wait on the pending answer, so the flow stays suspended
    // until the test completes it. The widget is ignored.
    QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *, WeightUnit unit) override
    {
        units.push_back(unit);
        return pending.wait();
    }
    PendingAnswer<std::optional<WeightEntryDraft>> pending;
    std::vector<WeightUnit> units;
};

class FakeWeightBloc final : public WeightBlocPort {
public:
    void add(WeightEvent event) override { events.push_back(event); }
    void set(WeightMachineState next) { emitState(std::move(next)); }
    std::vector<WeightEvent> events;
};

// A shell in a window, the scope's weight machine and the container's entry sheet.
class WeightQuickAddTest : public ::testing::Test {
protected:
    WeightQuickAddTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        scope->put<WeightBlocPort>(weight);
        // Registered under the presenter's interface, which is what lets the flow reach the fake
        // instead of a real sheet.
        container.registerSingleton<WeightEntryPresenter>(weightEntry);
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

    ~WeightQuickAddTest() override
    {
        // A test may leave its flow waiting, as the registration test does. Completing the answer
        // first lets that flow end while the window still exists, and the turns after the reset
        // run what is left over.
        weightEntry->pending.answer.complete(std::nullopt);
        window.reset();
        testing::pumpTurns(5);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Builds a new context on each call, always with the same container, scope and shell. The
    // shell is the widget whose loss the orphaned flow has to notice.
    QuickAddContext context()
    {
        return recorder.context(container, PageContext{scope, nullptr, nullptr, u"u1"_s}, shell);
    }

    ServiceLocator container;
    testing::QuickAddRecorder recorder;
    std::shared_ptr<TestPageScope> scope = std::make_shared<TestPageScope>();
    std::shared_ptr<FakeWeightBloc> weight = std::make_shared<FakeWeightBloc>();
    std::shared_ptr<FakeWeightEntry> weightEntry = std::make_shared<FakeWeightEntry>();
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    QWidget *shell = nullptr;
};

TEST_F(WeightQuickAddTest, TheRegistrationAddsTheWeightEntryThatStartsTheFlow)
{
    registerWeightPages(container, *PageRegistry::of(container));
    const QuickAddEntry *entry = QuickAddEntries::of(container)->find(u"weight"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->group, QuickAddGroup::quickLog);
    EXPECT_EQ(entry->featureId, u"weight"_s);
    EXPECT_PERSIAN_EQ(entry->label, u"وزن"_s);
    EXPECT_PERSIAN_EQ(entry->subtitle, u"ثبت سریع"_s);
    EXPECT_EQ(entry->icon, u"monitor_weight_rounded"_s);
    // Running the entry gets as far as the presenter, which counts one showing. The answer stays
    // open, and the fixture's destructor completes it.
    entry->run(context());
    EXPECT_EQ(weightEntry->pending.shown, 1);
}

TEST_F(WeightQuickAddTest, WeightUsesTheBlocsUnitAndAddsTheDraft)
{
    // Pounds differ from the kilograms used elsewhere, so the check on the units shows that the
    // choice comes from the machine's settings. The draft holds kilograms in either case, so 72.4
    // must arrive unchanged.
    weight->set(WeightMachineState{true, WeightSettings{.unit = WeightUnit::pound}});
    QCoro::Task<void> flow = quickAddWeight(context());
    ASSERT_EQ(weightEntry->units, std::vector<WeightUnit>{WeightUnit::pound});
    const WeightEntryDraft draft{72.4, DateTime::utc(2024, 3, 20, 7, 0), u"صبح"_s};
    weightEntry->pending.answer.complete(draft);
    // Completing the answer resumes the flow at once, so it is finished here without any event
    // turns.
    ASSERT_TRUE(flow.isReady());
    ASSERT_EQ(weight->events.size(), 1u);
    const auto &added = std::get<WeightEntryAdded>(weight->events.front());
    EXPECT_DOUBLE_EQ(added.weightKg, 72.4);
    EXPECT_EQ(added.recordedAt, draft.recordedAt);
    EXPECT_EQ(added.note, draft.note);
    EXPECT_EQ(added.source, HealthRecordSource::manual);
}

TEST_F(WeightQuickAddTest, NoWeightDraftOrAGoneShellAddsNothing)
{
    QCoro::Task<void> cancelled = quickAddWeight(context());
    weightEntry->pending.answer.complete(std::nullopt);
    EXPECT_TRUE(cancelled.isReady());

    // The first answer is used up, so the second flow needs a fresh one to wait on.
    weightEntry->pending = {};
    QCoro::Task<void> orphaned = quickAddWeight(context());
    // Destroys the shell while the flow waits. The stack and shell pointers are dangling from here
    // on, and the rest of the test and the destructor leave them alone. The draft that follows is
    // a valid one, so only the missing shell can explain that no event is sent.
    window.reset();
    weightEntry->pending.answer.complete(WeightEntryDraft{70, DateTime::utc(2024, 3, 20), {}});
    EXPECT_TRUE(orphaned.isReady());
    EXPECT_TRUE(weight->events.empty());
}

TEST_F(WeightQuickAddTest, WithoutAnEntrySheetThePlaceholderClosesWithNothing)
{
    // A container without a presenter sends the flow to the placeholder surface. It is declared
    // before the flow, so it outlives the task that points to it.
    ServiceLocator bare;
    QuickAddContext given = context();
    given.container = &bare;
    QCoro::Task<void> flow = quickAddWeight(given);
    testing::pumpTurns(5);
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    // An empty std::any is a close without a result, and the flow must treat it like a cancelled
    // sheet.
    surface->close(std::any());
    testing::pumpTurns(5);
    EXPECT_TRUE(flow.isReady());
    EXPECT_TRUE(weight->events.empty());
}

} // namespace
} // namespace vevuvi
