/*
 * Prepares a running focus machine and shows one page widget on it. Events reach the machine
 * through the queue; a test settles after each of them, so that the machine finishes its work and
 * the widgets then take up the new state. The fixture owns the page and destroys it before it
 * closes the machine. Clock, timers and window are fakes that the test moves by hand.
 */
#pragma once

#include "core/design_system/motion/app_motion_policy.h"
#include "core/notifications/local_notification_service.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include "../focus_store_fixture.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"
#include "support/fake_window_lifecycle.h"

#include <QWidget>

#include <memory>

namespace vevuvi::testing {

// A real FocusBloc over the real use cases and a store in a temporary folder, with a fake
// clock, timers and window; motion off.
class FocusPageFixture : public FocusStoreFixture {
protected:
    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // Replaces the time set by the base SetUp, so it has to come after it. Starting from local
        // time gives the pages the same calendar day in whatever zone the tests run.
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0).toUtc());
        vevuvi::testing::waitFor(notifications->initialize());
        bloc = std::make_shared<FocusBloc>(FocusBloc::Dependencies{
            std::make_shared<StartFocusSession>(repository, clock),
            std::make_shared<PauseFocusSession>(repository, clock),
            std::make_shared<ResumeFocusSession>(repository, clock),
            std::make_shared<CompleteFocusSession>(repository, clock),
            std::make_shared<EndFocusSession>(repository, clock), std::make_shared<GetFocusStatistics>(repository),
            repository, std::make_shared<FocusNotificationCoordinator>(notifications, clock), timers, clock, window});
    }

    void TearDown() override
    {
        // The page goes first because it works with the bloc; the turns after the close let
        // outstanding work finish.
        page.reset();
        bloc->close();
        pumpTurns(10, 5);
    }

    void settle()
    {
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        // An empty queue means the machine is done, but the widgets may still have deferred work
        // such as layout and painting.
        pumpTurns(10, 5);
    }
    void send(FocusEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // Takes ownership of `built` and deletes the page shown before, so a pointer from an earlier
    // call must not be used after the next one. The returned pointer does not own the page.
    template <typename Page>
    Page *show(Page *built, QSize size = {500, 900})
    {
        page.reset(built);
        built->resize(size);
        built->show();
        settle();
        return built;
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeWindowLifecycle> window = std::make_shared<FakeWindowLifecycle>(AppLifecycleState::resumed);
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<FocusBloc> bloc;
    std::unique_ptr<QWidget> page;
};

} // namespace vevuvi::testing
