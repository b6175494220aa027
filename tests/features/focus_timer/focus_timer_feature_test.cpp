// The focus feature's registration over a real store.
#include "features/focus_timer/focus_timer_feature.h"

#include "core/di/service_locator.h"
#include "core/notifications/local_notification_service.h"
#include "core/shared/timer_source.h"
#include "features/focus_timer/domain/services/focus_planning_services.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/home_widgets_feature.h"

#include "focus_store_fixture.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fills a container with the services the feature is given from outside. The registration itself
// is left to the test, and the base fixture's own repository is not put in, so the repository a
// test gets from the container is the one the feature registered.
class FocusTimerFeatureTest : public testing::FocusStoreFixture {
protected:
    void SetUp() override
    {
        // Has to run first: the base prepares the database that is registered below.
        FocusStoreFixture::SetUp();
        auto notifications =
            std::make_shared<LocalNotificationService>(std::make_shared<testing::FakeNotificationFacility>(), clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<EventDispatcher>(dispatcher);
        container.registerSingleton<NotificationService>(notifications);
        container.registerSingleton<TimerSource>(std::make_shared<testing::FakeTimerSource>());
    }
    // Lets go of the registered services while the members of the base fixture still exist.
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(FocusTimerFeatureTest, RegistersOnceWithAFreshMachinePerRequestOverOneRepository)
{
    registerFocusTimerFeature(container);
    // The second call has to be harmless; the lookups below run on the container registered twice.
    registerFocusTimerFeature(container);
    EXPECT_TRUE(container.isRegistered<BreakScheduler>());
    EXPECT_TRUE(container.isRegistered<FocusDurationSelector>());
    EXPECT_TRUE(container.isRegistered<PomodoroSequenceBuilder>());
    EXPECT_TRUE(container.isRegistered<CancelFocusSession>());
    // The repository is shared, while two requests for the bloc give two machines. They have
    // separate states but work on the same stored sessions.
    EXPECT_EQ(container.get<FocusRepository>(), container.get<FocusRepository>());
    const auto first = container.get<FocusBloc>();
    const auto second = container.get<FocusBloc>();
    EXPECT_NE(first, second);

    first->add(FocusSessionStartRequested{25, 5, 15, 2});
    // Adding an event only queues it, so the event loop has to run until the queue is empty before
    // the state is read.
    testing::pumpUntil([&] { return first->pendingEvents() == 0; });
    ASSERT_TRUE(first->state().activeSession);
    const QString id = first->state().activeSession->id;
    EXPECT_EQ(container.get<FocusRepository>()->getActiveSession()->id, id);

    // The home widget's pause and resume, offered for the focus switch, act on the same store.
    const std::shared_ptr<HomeWidgetActionPerformers> performers = homeWidgetActionPerformers(container);
    for (const QString &type : {u"pause_focus"_s, u"resume_focus"_s}) {
        const HomeWidgetActionPerformers::Entry *entry = performers->find(type);
        ASSERT_NE(entry, nullptr) << type.toStdString();
        EXPECT_EQ(entry->featureId, u"focus"_s);
    }
    // The pause goes through the widget's performer and through neither bloc. Reading the paused
    // status from the container's repository therefore shows that both paths reach the same
    // session.
    const HomeWidgetActionResult paused = testing::waitFor(
        performers->performerOf(u"pause_focus"_s)->perform({u"pause_focus"_s, id, u"u1"_s, u"focus"_s}, [] {
            return true;
        }));
    EXPECT_TRUE(paused.performed);
    EXPECT_EQ(container.get<FocusRepository>()->getSession(id)->status, FocusSessionStatus::paused);
    first->close();
    second->close();
}

} // namespace
} // namespace vevuvi
