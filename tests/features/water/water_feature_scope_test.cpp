// What the account scope sends the water machine: a load when it is made for an active
// account and after a sync pass, the day boundary on a return to the foreground on another
// calendar day; and the widget's water action the registration offers.
#include "features/water/water_feature.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/water/presentation/water_bloc_port.h"
#include "support/fake_clock.h"
#include "support/fixed_account_scope.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stands in for the water machine and writes down the events it is sent as short names. Anything
// besides the two expected kinds becomes "other", so a stray event breaks the list comparison
// instead of passing unseen.
class RecordingWater final : public WaterBlocPort {
public:
    QStringList events;

    void add(WaterEvent event) override
    {
        std::visit(
            [this](const auto &e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, WaterStarted>)
                    events << u"started"_s;
                else if constexpr (std::is_same_v<E, WaterDayBoundaryReached>)
                    events << u"dayBoundary"_s;
                else
                    events << u"other"_s;
            },
            event);
    }
    // Changes the selected day alone and emits the state, which is what the resume hook compares
    // with the clock.
    void showDay(std::optional<DateTime> day)
    {
        WaterMachineState next = state();
        next.selectedDate = day;
        emitState(std::move(next));
    }
};

class WaterFeatureScopeTest : public ::testing::Test {
protected:
    // The clock stands at 00:10 on 15 June, just after midnight, and is registered before the
    // feature so that it is there for the hooks to use.
    WaterFeatureScopeTest()
    {
        clock->setNow(DateTime::local(2025, 6, 15, 0, 10));
        container.registerSingleton<ClockService>(clock);
        registerWaterFeature(container);
        entry = ScopedMachines::of(container)->find(typeid(WaterBlocPort));
    }

    ServiceLocator container;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    // Points into the registry of the container and is null if no water machine was registered, so
    // tests assert it before use.
    const ScopedMachines::Entry *entry = nullptr;
    RecordingWater water;
};

TEST_F(WaterFeatureScopeTest, StartsForAnActiveAccountAndReloadsAfterASyncPass)
{
    ASSERT_NE(entry, nullptr);
    // The three hooks are checked before they are called, because calling an empty one would end
    // the test with an exception.
    ASSERT_TRUE(entry->start && entry->synced && entry->resumed);
    // An inactive account sends nothing. The two "started" events at the end therefore come from
    // the active start and the sync pass.
    entry->start(&water, testing::FixedAccountScope(false));
    EXPECT_TRUE(water.events.isEmpty());
    entry->start(&water, testing::FixedAccountScope(true));
    entry->synced(&water, u"u1"_s);
    EXPECT_EQ(water.events, (QStringList{u"started"_s, u"started"_s}));
}

TEST_F(WaterFeatureScopeTest, ResumeOnAnotherCalendarDaySendsTheDayBoundary)
{
    ASSERT_NE(entry, nullptr);
    struct Case {
        std::optional<DateTime> shown;
        QStringList sent;
    };
    // Calendar dates are compared, not elapsed time. With now at 00:10 on 15 June, 00:00 of that
    // day sends nothing, while 23:59 on the 14th, eleven minutes earlier, sends the boundary. 15
    // May has the same day number and time, so comparing less than the full date would miss it.
    // Without a selected day nothing is sent.
    const std::vector<Case> cases{
        {std::nullopt, {}},
        {DateTime::local(2025, 6, 15, 0, 0), {}},
        {DateTime::local(2025, 6, 14, 23, 59), {u"dayBoundary"_s}},
        {DateTime::local(2025, 5, 15, 0, 10), {u"dayBoundary"_s}},
    };
    for (const Case &c : cases) {
        water.events.clear();
        water.showDay(c.shown);
        entry->resumed(&water);
        EXPECT_EQ(water.events, c.sent) << (c.shown ? c.shown->toString().toStdString() : "none");
    }
}

TEST_F(WaterFeatureScopeTest, OffersTheWidgetsWaterActionUnconfirmed)
{
    const HomeWidgetActionPerformers::Entry *offered = homeWidgetActionPerformers(container)->find(u"add_water_250"_s);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->featureId, u"water"_s);
    EXPECT_NE(offered->performer, nullptr);
    EXPECT_FALSE(offered->needsConfirmation);
}

} // namespace
} // namespace vevuvi
