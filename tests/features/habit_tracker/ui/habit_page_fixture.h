/*
 * Gives page tests a working HabitBloc with real use cases and a real repository, while
 * notifications, alarms, ids and feedback timers are replaced by test doubles. SetUp fixes the
 * time, installs process-wide hooks for motion, feedback and haptics, and then builds the bloc;
 * TearDown closes the bloc before it takes the hooks away. A test stores habits, sends events to
 * the bloc and calls settle before it looks at a widget. What the user would have seen or felt is
 * collected in shownMessages and haptics.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/delete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"
#include "features/habit_tracker/habit_repository_fixture.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"
#include "support/goal_doubles.h"

#include <QApplication>

namespace vevuvi::testing {

// Alarms that do nothing.
class QuietHabitAlarms final : public HabitAlarmCoordinator {
public:
    // The base gets no collaborators at all, so the overrides below must not fall back on its
    // versions.
    QuietHabitAlarms() : HabitAlarmCoordinator(nullptr, nullptr, nullptr) {}
    QCoro::Task<void> reconcileAll() override { co_return; }
    // Keeps the draft for the test to inspect and drops both strings.
    QCoro::Task<void> upsert(QString, QString, LinkedAlarmDraft draft) override
    {
        drafts << draft;
        co_return;
    }
    // Answers with stored whatever id is asked for; a test sets stored beforehand.
    QCoro::Task<LinkedAlarmDraft> loadDraft(std::optional<QString>) override
    {
        LinkedAlarmDraft copy = stored; // co_return would move the member out
        co_return copy;
    }
    QList<LinkedAlarmDraft> drafts;
    LinkedAlarmDraft stored;
};

// A real HabitBloc over a store in a temporary folder, the clock at 2025-06-15 10:00 local
// (a Sunday), motion off, feedback and haptics recorded.
class HabitPageFixture : public HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since everything below works on its clock and repository.
        HabitRepositoryFixture::SetUp();
        // Without automatic advance the time stays at 10:00 until a test moves it, so days and
        // streaks cannot shift during a run.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0));
        wait(service->initialize());
        // Both settings are static. Following the application's state is switched off first, so
        // that only the value set on the next line decides.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        QObject::connect(feedback.get(), &AppFeedbackController::changed, [this] {
            // The signal also comes when nothing is showing, so the item is checked first. A
            // message is added at each change that finds it current, so it can appear more than
            // once.
            if (feedback->currentItem())
                shownMessages << feedback->currentItem()->message;
        });
        AppFeedback::setController(feedback);
        // The player captures this and is held outside the fixture, so TearDown has to replace it
        // before the fixture goes away.
        AppHaptics::setPlayer([this](AppHapticKind kind) { haptics << kind; });
        // One instance serves both normal completion and the minimum version, which is built on
        // top of it.
        auto complete = std::make_shared<CompleteHabit>(repository, uuid, clock);
        HabitBloc::Dependencies d;
        d.getHabits = std::make_shared<GetHabits>(repository);
        d.createHabit = std::make_shared<CreateHabit>(repository, uuid, clock);
        d.updateHabit = std::make_shared<UpdateHabit>(repository, clock);
        d.deleteHabit = std::make_shared<DeleteHabit>(repository);
        d.completeHabit = complete;
        d.useMinimumVersion = std::make_shared<UseMinimumHabitVersion>(repository, complete, clock);
        d.repository = repository;
        d.streakCalculator = std::make_shared<StreakCalculator>(clock);
        d.linkHabitToGoal = std::make_shared<testing::GoalMissingLinkHabit>();
        d.unlinkHabitFromGoal = std::make_shared<UnlinkHabitFromGoal>(repository, clock);
        d.eventBus = bus;
        d.reminders = std::make_shared<HabitReminderCoordinator>(
            repository, std::make_shared<InMemorySettingsRepository>(), scheduler, clock);
        d.alarms = alarms;
        d.clock = clock;
        bloc = std::make_shared<HabitBloc>(std::move(d));
    }

    void TearDown() override
    {
        // The bloc is null until the last line of SetUp, so a setup that stops early can still be
        // torn down.
        if (bloc)
            bloc->close();
        // Lets work that was already queued finish while the feedback controller and the haptics
        // player are still in place.
        settle();
        AppHaptics::setPlayer({});
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Until the machine has nothing left to do, and the widgets have caught up.
    void settle()
    {
        // One round may not be enough: a state change updates widgets, and their handlers can send
        // the bloc new events.
        for (int round = 0; round < 3; ++round) {
            if (bloc)
                pumpUntil([&] { return bloc->pendingEvents() == 0; });
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        }
    }

    // Stores the habit through the base fixture, not through a bloc event. Tests send HabitStarted
    // afterwards to have it loaded. By default it is due every day with a target of 1.
    Habit habit(const QString &id, const QString &title, double target = 1, QList<int> weekdays = {1, 2, 3, 4, 5, 6, 7})
    {
        HabitFields f = habitFields(id, title);
        f.targetValue = target;
        f.schedule = weekly(std::move(weekdays));
        return addHabit(f);
    }

    // Members are initialised in the order they are declared: the service takes facility and the
    // scheduler takes service, so these lines must keep their order.
    std::shared_ptr<FakeUuidService> uuid = std::make_shared<FakeUuidService>();
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(service, clock);
    std::shared_ptr<QuietHabitAlarms> alarms = std::make_shared<QuietHabitAlarms>();
    std::shared_ptr<FakeTimerSource> feedbackTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<HabitBloc> bloc;
    QStringList shownMessages;
    QList<AppHapticKind> haptics;
};

} // namespace vevuvi::testing
