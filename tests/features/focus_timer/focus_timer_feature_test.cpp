// The focus feature's registration over a real store.
#include "features/focus_timer/focus_timer_feature.h"

#include "core/di/service_locator.h"
#include "core/notifications/local_notification_service.h"
#include "core/shared/timer_source.h"
#include "features/focus_timer/domain/services/focus_planning_services.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include "focus_store_fixture.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FocusTimerFeatureTest : public testing::FocusStoreFixture {
protected:
    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        auto notifications =
            std::make_shared<LocalNotificationService>(std::make_shared<testing::FakeNotificationFacility>(), clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<EventDispatcher>(dispatcher);
        container.registerSingleton<NotificationService>(notifications);
        container.registerSingleton<TimerSource>(std::make_shared<testing::FakeTimerSource>());
    }
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(FocusTimerFeatureTest, RegistersOnceWithAFreshMachinePerRequestOverOneRepository)
{
    registerFocusTimerFeature(container);
    registerFocusTimerFeature(container);
    EXPECT_TRUE(container.isRegistered<BreakScheduler>());
    EXPECT_TRUE(container.isRegistered<FocusDurationSelector>());
    EXPECT_TRUE(container.isRegistered<PomodoroSequenceBuilder>());
    EXPECT_TRUE(container.isRegistered<CancelFocusSession>());
    EXPECT_EQ(container.get<FocusRepository>(), container.get<FocusRepository>());
    const auto first = container.get<FocusBloc>();
    const auto second = container.get<FocusBloc>();
    EXPECT_NE(first, second);

    first->add(FocusSessionStartRequested{25, 5, 15, 2});
    testing::pumpUntil([&] { return first->pendingEvents() == 0; });
    ASSERT_TRUE(first->state().activeSession);
    EXPECT_EQ(container.get<FocusRepository>()->getActiveSession()->id, first->state().activeSession->id);
    first->close();
    second->close();
}

} // namespace
} // namespace vevuvi
