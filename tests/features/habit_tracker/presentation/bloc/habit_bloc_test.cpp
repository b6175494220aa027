/*
 * Drives the habit bloc as a screen would: events go in, the queue is run until it is empty, and
 * the tests look at the state, the store and the recorded alarm calls. The bloc gets real use
 * cases, a real repository and a real reminder coordinator over a fake notification facility;
 * linking to a goal and the alarms are replaced by doubles. A step's effect can be read back from
 * the repository, which the bloc shares with the fixture. The clock is held at 14:00 on 20 March
 * 2024 unless a test moves it.
 */
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/goal_connection_changed_event.h"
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
#include "features/settings/data/in_memory_settings_repository.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_uuid_service.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;
using testing::wait;

// Counts calls instead of planning alarms. The base class gets null dependencies, and the
// overrides below use none of them.
class RecordingAlarms final : public HabitAlarmCoordinator {
public:
    RecordingAlarms() : HabitAlarmCoordinator(nullptr, nullptr, nullptr) {}
    // Whole re-plans and one-habit re-plans alike; the habits re-planned alone by id.
    int reconciles = 0;
    QStringList reconciledIds;
    QStringList upserts;
    QCoro::Task<void> reconcileAll() override
    {
        // Adds no id, which lets a test tell a whole re-plan from that of a single habit.
        ++reconciles;
        co_return;
    }
    QCoro::Task<void> reconcileHabit(QString habitId) override
    {
        ++reconciles;
        reconciledIds << habitId;
        co_return;
    }
    QCoro::Task<void> upsert(QString habitId, QString, LinkedAlarmDraft) override
    {
        upserts << habitId;
        co_return;
    }
};

class HabitBlocTest : public testing::HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        HabitRepositoryFixture::SetUp();
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2024, 3, 20, 14, 0));
        wait(service->initialize());
        // One CompleteHabit serves both the steps and the minimum version, so both write by the
        // same rules.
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
        // This double refuses the link as if the goal did not exist; unlinking below is the real
        // use case on the same repository.
        d.linkHabitToGoal = std::make_shared<testing::GoalMissingLinkHabit>();
        d.unlinkHabitFromGoal = std::make_shared<UnlinkHabitFromGoal>(repository, clock);
        d.eventBus = bus;
        d.reminders = std::make_shared<HabitReminderCoordinator>(
            repository, std::make_shared<InMemorySettingsRepository>(), scheduler, clock);
        d.alarms = alarms;
        d.clock = clock;
        bloc = std::make_shared<HabitBloc>(std::move(d));
        // Copies the state at each change, so tests can check passing states such as loading, or
        // that nothing was emitted.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so the bloc may be missing. It is closed here
        // because states is destroyed before bloc, and the connected lambda writes to states.
        if (bloc)
            bloc->close();
    }

    // Adds the event and waits until the machine has nothing left to do.
    void send(HabitEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void settle()
    {
        // ASSERT returns from this helper alone: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }

    Habit addTarget(const QString &id, double target, const QString &unit = u"بار"_s)
    {
        HabitFields f = habitFields(id);
        f.targetValue = target;
        f.unit = unit;
        return addHabit(f);
    }

    QList<HabitCompletion> today(const QString &id)
    {
        const HabitDay day{2024, 3, 20};
        return wait(repository->getCompletions(id, day.start(), day.lastMoment()));
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(service, clock);
    std::shared_ptr<RecordingAlarms> alarms = std::make_shared<RecordingAlarms>();
    std::shared_ptr<HabitBloc> bloc;
    QList<HabitState> states;
};

TEST_F(HabitBlocTest, Started_LoadsReconcilesAndSelectsToday)
{
    addTarget(u"h"_s, 1);
    // The list covers 31 days with today as the last: 11 days from 19 to 29 February and 20 in
    // March. The 18th is one day too early, and the record at 10:00 on the 19th is in.
    wait(repository->saveCompletion(completion(u"old"_s, u"h"_s, DateTime::local(2024, 2, 18))));
    wait(repository->saveCompletion(completion(u"recent"_s, u"h"_s, DateTime::local(2024, 2, 19, 10))));
    send(HabitStarted{});
    ASSERT_GE(states.size(), 2);
    EXPECT_EQ(states.first().status, HabitViewStatus::loading);
    const HabitState &ready = bloc->state();
    EXPECT_EQ(ready.status, HabitViewStatus::ready);
    EXPECT_EQ(ready.habits.size(), 1);
    ASSERT_EQ(ready.completions.size(), 1);
    EXPECT_EQ(ready.completions.first().id, u"recent"_s);
    EXPECT_EQ(ready.selectedDate, DateTime::local(2024, 3, 20));
    EXPECT_EQ(alarms->reconciles, 1);

    // The time of day is dropped from a chosen date: 15:40 becomes midnight.
    send(HabitDateChanged{DateTime::local(2024, 3, 22, 15, 40)});
    EXPECT_EQ(bloc->state().selectedDate, DateTime::local(2024, 3, 22));
}

TEST_F(HabitBlocTest, Steps_CountUpToTheTarget_ThenRepeatTheCompletionNotice)
{
    addTarget(u"h"_s, 3);
    send(HabitStarted{});
    const QString complete = u"هدف این عادت برای این روز کامل شده است."_s;
    const QStringList expected{u"۱ از ۳ بار ثبت شد."_s, u"۲ از ۳ بار ثبت شد."_s, complete};
    for (const QString &message : expected) {
        // No date means today. The values go 1, 2, 3; at the target the progress text gives way to
        // the completion notice.
        send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
        ASSERT_TRUE(bloc->state().message);
        EXPECT_PERSIAN_EQ(*bloc->state().message, message);
    }
    ASSERT_EQ(today(u"h"_s).size(), 1);
    EXPECT_EQ(today(u"h"_s).first().value, 3);
    // The repeated notice has the same text, so the rising number is what tells a listener that it
    // was shown again.
    const quint64 number = bloc->state().messageNumber;
    const int reconcilesBefore = alarms->reconciles;
    send(HabitCompleteRequested{u"h"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, complete);
    EXPECT_GT(bloc->state().messageNumber, number);
    EXPECT_EQ(alarms->reconciles, reconcilesBefore);
    EXPECT_EQ(today(u"h"_s).first().value, 3);

    send(HabitToggleRequested{.habitId = u"h"_s, .step = -1});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یک ثبت از عادت کم شد."_s);
    EXPECT_EQ(today(u"h"_s).first().value, 2);
}

// The listed completions in order, with what a row shows of each.
QStringList listedCompletions(const QList<HabitCompletion> &completions)
{
    // The instant is written in microseconds, so two lists match when ids, order, exact times and
    // values agree. Note and level are not compared.
    QStringList listed;
    for (const HabitCompletion &c : completions)
        listed << c.id + u' ' + c.habitId + u' ' + QString::number(c.date.microsecondsSinceEpoch()) + u' '
                      + QString::number(c.value);
    return listed;
}

// After a step the bloc's lists must equal those of a second bloc that loads everything from the
// store, including the order of records with the same instant.
TEST_F(HabitBlocTest, DaySteps_ShowTheListsAFreshLoadShows)
{
    addTarget(u"a"_s, 2);
    addTarget(u"b"_s, 1);
    HabitFields archived = habitFields(u"z"_s);
    archived.isArchived = true;
    addHabit(archived);
    // Same instants across habits, one record outside the 31 days, one of an archived habit.
    for (const HabitCompletion &c : {completion(u"a1"_s, u"a"_s, DateTime::local(2024, 3, 18)),
                                     completion(u"b1"_s, u"b"_s, DateTime::local(2024, 3, 18)),
                                     completion(u"b2"_s, u"b"_s, DateTime::local(2024, 3, 19)),
                                     completion(u"a0"_s, u"a"_s, DateTime::local(2024, 1, 2)),
                                     completion(u"z1"_s, u"z"_s, DateTime::local(2024, 3, 19))})
        wait(repository->saveCompletion(c));
    send(HabitStarted{});
    // Five records are stored. a0 is too old and z1 belongs to the archived habit, which leaves
    // a1, b1 and b2.
    ASSERT_EQ(bloc->state().completions.size(), 3);

    const auto freshLists = [&] {
        // Shares the store and the alarms double with the first bloc, so its start adds to the
        // reconcile count too.
        auto fresh = std::make_shared<HabitBloc>(bloc->dependencies());
        fresh->add(HabitStarted{});
        EXPECT_TRUE(testing::pumpUntil(
            [&] { return fresh->pendingEvents() == 0 && fresh->state().status == HabitViewStatus::ready; }));
        const HabitState state = fresh->state();
        fresh->close();
        return state;
    };
    // In order: a new record today; b1 going from 1 to 0 and so removed; a1 going from 1 to 2; an
    // archived habit; today's record of a removed again; a day outside the list.
    const std::vector<HabitToggleRequested> steps{
        {.habitId = u"a"_s, .step = 1},
        {.habitId = u"b"_s, .date = DateTime::local(2024, 3, 18, 12), .step = -1},
        {.habitId = u"a"_s, .date = DateTime::local(2024, 3, 18, 9), .step = 1},
        {.habitId = u"z"_s, .step = 1},
        {.habitId = u"a"_s, .step = -1},
        {.habitId = u"b"_s, .date = DateTime::local(2024, 1, 2), .step = 1},
    };
    for (const HabitToggleRequested &step : steps) {
        send(step);
        const HabitState fresh = freshLists();
        EXPECT_EQ(listedCompletions(bloc->state().completions), listedCompletions(fresh.completions))
            << qPrintable(step.habitId);
        EXPECT_EQ(bloc->state().habits, fresh.habits);
    }
    // A step after midnight lists the new day's 31 days.
    clock->setNow(DateTime::local(2024, 4, 18, 0, 30));
    // With 18 April as today the 31 days begin on 19 March: 13 days in March and 18 in April. a1
    // of 18 March falls out and b2 of the 19th stays.
    send(HabitToggleRequested{.habitId = u"b"_s, .step = 1});
    EXPECT_EQ(listedCompletions(bloc->state().completions), listedCompletions(freshLists().completions));
    EXPECT_EQ(alarms->reconciledIds.last(), u"b"_s);
}

TEST_F(HabitBlocTest, AStepDownFromNothing_EmitsNothing_ADownToZeroDeletesTheDay)
{
    addTarget(u"h"_s, 3);
    send(HabitStarted{});
    const qsizetype before = states.size();
    send(HabitToggleRequested{.habitId = u"h"_s, .step = -1});
    EXPECT_EQ(states.size(), before);
    send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    // 1 less 1 is 0, and a day at zero has no record instead of a record with value 0.
    send(HabitToggleRequested{.habitId = u"h"_s, .step = -1});
    EXPECT_TRUE(today(u"h"_s).isEmpty());
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یک ثبت از عادت کم شد."_s);
}

TEST_F(HabitBlocTest, AFractionalTarget_IsReachedExactly)
{
    addTarget(u"h"_s, 2.5);
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20), 2)));
    send(HabitStarted{});
    // 2 plus 1 would be 3, so the step is cut to the target of 2.5. The record c is updated in
    // place and keeps its id.
    send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"هدف این عادت برای این روز کامل شده است."_s);
    ASSERT_EQ(today(u"h"_s).size(), 1);
    EXPECT_EQ(today(u"h"_s).first().value, 2.5);
    EXPECT_EQ(today(u"h"_s).first().id, u"c"_s);
}

TEST_F(HabitBlocTest, AStepUpOnADayAboveItsTarget_KeepsTheStoredValue)
{
    addTarget(u"h"_s, 3);
    wait(repository->saveCompletion(completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20), 5)));
    send(HabitStarted{});
    // The target caps what a step can add but does not cut a value that is already higher: 5 stays
    // 5.
    send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"هدف این عادت برای این روز کامل شده است."_s);
    EXPECT_EQ(today(u"h"_s).first().value, 5);
    // A step down counts from the target when the stored value is above it: 5 is taken as 3, and 3
    // less 1 is 2.
    send(HabitToggleRequested{.habitId = u"h"_s, .step = -1});
    EXPECT_EQ(today(u"h"_s).first().value, 2);
}

TEST_F(HabitBlocTest, QuickStepsFromTwoScreens_AddUp)
{
    addTarget(u"h"_s, 5);
    send(HabitStarted{});
    // The three events are queued before the loop runs. Each has to start from what the one before
    // it stored, 0 to 1 to 2 to 3; working from one shared snapshot would end at 1.
    bloc->add(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    // Adds one step and does not fill the day up to 5.
    bloc->add(HabitCompleteRequested{u"h"_s});
    bloc->add(HabitToggleRequested{.habitId = u"h"_s, .date = DateTime::local(2024, 3, 20, 9), .step = 1});
    settle();
    ASSERT_EQ(today(u"h"_s).size(), 1);
    EXPECT_EQ(today(u"h"_s).first().value, 3);
    EXPECT_EQ(bloc->state().status, HabitViewStatus::ready);
}

TEST_F(HabitBlocTest, Minimum_NeverLowersAFullDay)
{
    HabitFields f = habitFields(u"h"_s);
    f.targetValue = 3;
    f.minimumVersion = MinimumHabitVersion{.title = u"one"_s, .targetValue = 1};
    addHabit(f);
    send(HabitStarted{});
    send(HabitMinimumRequested{u"h"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"نسخهٔ حداقلی ثبت شد."_s);
    ASSERT_EQ(today(u"h"_s).size(), 1);
    EXPECT_EQ(today(u"h"_s).first().level, HabitCompletionLevel::minimum);

    send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    send(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    // Selecting the habit makes the bloc work out its streak, which is copied for the comparison
    // below.
    send(HabitSelected{u"h"_s});
    const HabitStreak streak = bloc->state().streak;
    send(HabitMinimumRequested{u"h"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"هدف این عادت برای این روز کامل شده است."_s);
    EXPECT_EQ(today(u"h"_s).first().value, 3);
    send(HabitSelected{u"h"_s});
    EXPECT_EQ(bloc->state().streak, streak);
    EXPECT_EQ(streak.current, 1);
}

TEST_F(HabitBlocTest, CreateWithAGoal_UnderTheLeastGoalForms_LeavesNoHabit)
{
    send(HabitStarted{});
    CreateHabitInput input;
    input.title = u"Read"_s;
    input.goalId = u"G"_s;
    // The link to the goal is refused, and the habit must not remain in the store without it. The
    // request id comes back with a failure as well as with a success, so a form can match the
    // answer to its own request.
    send(HabitCreateRequested{.input = input, .requestId = u"r1"_s});
    EXPECT_EQ(bloc->state().status, HabitViewStatus::failure);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"هدف پیدا نشد."_s);
    EXPECT_EQ(bloc->state().requestId, u"r1"_s);
    EXPECT_TRUE(wait(repository->getHabits(true)).isEmpty());

    // Blanks count as no goal, so no link is attempted and the create goes through.
    input.goalId = u"  "_s;
    send(HabitCreateRequested{.input = input, .requestId = u"r2"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"عادت ساخته شد."_s);
    EXPECT_EQ(bloc->state().requestId, u"r2"_s);
    EXPECT_EQ(bloc->state().habits.size(), 1);
    EXPECT_EQ(alarms->upserts.size(), 1);
    // The new habit's reminders alone are planned.
    EXPECT_EQ(alarms->reconciledIds, QStringList{bloc->state().habits.first().id()});
}

TEST_F(HabitBlocTest, UpdateThatDropsTheGoal_SavesUnderTheOldLinkThenUnlinks)
{
    HabitFields f = habitFields(u"h"_s);
    f.goalId = u"A"_s;
    const Habit stored = addHabit(f);
    send(HabitStarted{});
    HabitPatch patch;
    patch.title = u"Walk"_s;
    patch.goalId = std::nullopt;
    // The event carries the whole edited habit; the goal is missing from it, while the stored one
    // still has A.
    send(HabitUpdateRequested{.habit = stored.copyWith(patch)});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"عادت ذخیره شد."_s);
    const Habit saved = *wait(repository->getHabitById(u"h"_s));
    EXPECT_EQ(saved.title(), u"Walk"_s);
    EXPECT_FALSE(saved.goalId().has_value());
    // Two writes after revision 1: the save makes it 2 and the unlink 3.
    EXPECT_EQ(saved.revision(), 3);

    send(HabitDeleteRequested{u"h"_s});
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"عادت حذف شد."_s);
    EXPECT_TRUE(bloc->state().habits.isEmpty());
}

TEST_F(HabitBlocTest, AGoalLinkChangedElsewhere_ReloadsWithoutALoadingState)
{
    send(HabitStarted{});
    addTarget(u"h"_s, 1);
    // Drops the loading state of the start, which the loop at the end would otherwise find.
    states.clear();
    const GoalConnectionChangedEvent linked({.itemType = GoalConnectionItemType::habit,
                                             .itemId = u"h"_s,
                                             .changeType = GoalConnectionChangeType::linked,
                                             .currentGoalId = u"G"_s});
    bus->publish(std::make_shared<const GoalConnectionChangedEvent>(linked));
    // Waits for the list itself, because an empty queue could also mean that the event has not
    // arrived yet.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().habits.size() == 1; }));
    for (const HabitState &s : std::as_const(states))
        EXPECT_NE(s.status, HabitViewStatus::loading);
}

TEST_F(HabitBlocTest, ClosedMidStep_EndsQuietly)
{
    addTarget(u"h"_s, 3);
    send(HabitStarted{});
    // Closed as soon as the first step starts saving, with the second one queued behind it.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [this] {
        if (bloc->state().status == HabitViewStatus::saving)
            bloc->close();
    });
    bloc->add(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    bloc->add(HabitToggleRequested{.habitId = u"h"_s, .step = 1});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->isClosed() && bloc->pendingEvents() == 0; }));
    // Nothing is emitted after closing, so the last state seen remains saving.
    EXPECT_EQ(bloc->state().status, HabitViewStatus::saving);
    // The save may or may not have reached the store before the close; both outcomes are accepted.
    EXPECT_LE(today(u"h"_s).size(), 1);
}

TEST(HabitBlocFormatTest, FormatProgress)
{
    // At most one decimal, in Persian digits. 2.25 is exact in binary and its tie goes up to 2.3,
    // where rounding half to even would give 2.2. 2.96 rounds to 3.0 and keeps its decimal, while
    // a whole 2 has none.
    const std::pair<double, QString> cases[] = {{2, u"۲"_s},      {2.5, u"۲٫۵"_s},  {3.14, u"۳٫۱"_s},
                                                {2.25, u"۲٫۳"_s}, {2.96, u"۳٫۰"_s}, {0, u"۰"_s}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(HabitBloc::formatProgress(value), text) << value;
}

} // namespace
} // namespace vevuvi
