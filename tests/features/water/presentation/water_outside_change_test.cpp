// Changes the water machine did not make: the widget's "add 250 ml" writes through the
// repository, and the account's machine, hearing the announcement, shows it without a load;
// the machine's own writes are not read twice.
#include "features/water/domain/add_water_performer.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/domain/water_repository.h"
#include "features/water/presentation/water_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An in-memory log that announces each write on the bus, as the real repository does.
class AnnouncingWater final : public WaterRepository {
public:
    explicit AnnouncingWater(std::shared_ptr<EventBus> bus) : _bus(std::move(bus)) {}

    QList<WaterIntake> intakes;
    HydrationSettings settings;
    // Counts reads of a single day; reads of a range or of the whole log leave it unchanged. It
    // shows whether the machine went back to the log after an announcement.
    int dayReads = 0;
    bool failWrites = false;

    // Copies handed out: a member given to co_return is moved from.
    QCoro::Task<QList<WaterIntake>> getIntakes() override { co_return QList<WaterIntake>(intakes); }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime day) override
    {
        ++dayReads;
        QList<WaterIntake> out;
        for (const WaterIntake &i : intakes) {
            // Compares the calendar fields as they stand, without converting to local time, so the
            // intakes and the asked day must use the same zone.
            if (i.consumedAt.year() == day.year() && i.consumedAt.month() == day.month()
                && i.consumedAt.day() == day.day())
                out.append(i);
        }
        co_return out;
    }
    // Ignores its limits and returns the whole log, which is enough while the intakes of these
    // tests fall on one day.
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime, DateTime) override
    {
        co_return QList<WaterIntake>(intakes);
    }
    QCoro::Task<HydrationSettings> getSettings() override { co_return HydrationSettings(settings); }
    QCoro::Task<void> saveIntake(WaterIntake intake) override
    {
        // Thrown before the log changes and before the announcement, so a failed save is silent on
        // the bus. Deletes and settings writes do not look at this flag.
        if (failWrites)
            throw std::runtime_error("store");
        intakes.removeIf([&](const WaterIntake &i) { return i.id == intake.id; });
        intakes.append(intake);
        // Announced after the list has changed, so a listener that reads in response finds the new
        // entry.
        announce(intake.id);
        co_return;
    }
    QCoro::Task<void> deleteIntake(QString id) override
    {
        intakes.removeIf([&](const WaterIntake &i) { return i.id == id; });
        announce(id);
        co_return;
    }
    QCoro::Task<void> saveSettings(HydrationSettings s) override
    {
        settings = s;
        announce(u"hydration_settings"_s);
        co_return;
    }

private:
    void announce(const QString &id)
    {
        // Goes straight to the bus without a dispatcher, with the same change type for saves,
        // deletes and settings. A listener can tell them apart by the entity id alone, and no time
        // is given.
        _bus->publish(WellnessDataChangedEvent(
            {.changeType = u"updated"_s, .entityId = id, .kind = WellnessDataKind::hydration}));
    }

    std::shared_ptr<EventBus> _bus;
};

// Counts plans and keeps the latest list. In these tests both the performer and the machine hold
// this object.
class CountingReminders final : public WaterReminderPort {
public:
    int synced = 0;
    QList<WaterIntake> lastIntakes;
    QCoro::Task<void> syncReminder(DateTime, HydrationSettings, QList<WaterIntake> intakes) override
    {
        ++synced;
        lastIntakes = intakes;
        co_return;
    }
    QCoro::Task<void> cancelReminder() override { co_return; }
    QCoro::Task<bool> ensurePermission() override { co_return true; }
};

// The widget's performer and the machine share the repository and its bus but do not know each
// other, so a widget add can reach the machine only as an announcement.
class WaterOutsideChangeTest : public ::testing::Test {
protected:
    WaterOutsideChangeTest()
    {
        clock->setNow(DateTime::local(2025, 6, 15, 10, 30));
        bloc = std::make_shared<WaterBloc>(WaterBloc::Dependencies{repository, reminders, uuid, clock, timers, bus});
    }
    ~WaterOutsideChangeTest() override { bloc->close(); }

    // The flag is the answer the performer gets when it asks whether the action still applies to
    // the current account; with false it has to refuse.
    QCoro::Task<HomeWidgetActionResult> addFromWidget(bool current = true)
    {
        AddWaterPerformer performer(repository, reminders, uuid, clock);
        return performer.perform(HomeWidgetActionPayload{u"add_water_250"_s, {}, u"u1"_s, u"water"_s},
                                 [current] { return current; });
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<AnnouncingWater> repository = std::make_shared<AnnouncingWater>(bus);
    std::shared_ptr<CountingReminders> reminders = std::make_shared<CountingReminders>();
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<WaterBloc> bloc;
};

TEST_F(WaterOutsideChangeTest, WidgetAddStoresTwoHundredFiftyNowAndPlansTheDay)
{
    std::optional<HomeWidgetActionResult> result;
    // A coroutine is needed to await the result. The lambda has a name because a coroutine made
    // from it reads its captures through the lambda object, which must therefore outlive the task.
    auto run = [&]() -> QCoro::Task<void> {
        QCoro::Task<HomeWidgetActionResult> performing = addFromWidget();
        result = co_await std::move(performing);
    };
    QCoro::Task<void> running = run();
    // The optional stays empty until the awaited task has finished, so this also checks that the
    // add completed without an event loop being pumped.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->performed);
    EXPECT_EQ(result->message, u"۲۵۰ میلی‌لیتر آب ثبت شد."_s);
    ASSERT_EQ(repository->intakes.size(), 1);
    EXPECT_EQ(repository->intakes[0].amountMl, 250);
    EXPECT_EQ(repository->intakes[0].consumedAt, clock->now());
    EXPECT_EQ(repository->intakes[0].source, HealthRecordSource::manual);
    // The machine has not been started, so this single plan is the performer's own.
    EXPECT_EQ(reminders->synced, 1);
    EXPECT_EQ(reminders->lastIntakes.size(), 1);

    // Another account by now: nothing is written.
    std::optional<HomeWidgetActionResult> refused;
    auto runOther = [&]() -> QCoro::Task<void> {
        QCoro::Task<HomeWidgetActionResult> performing = addFromWidget(false);
        refused = co_await std::move(performing);
    };
    QCoro::Task<void> other = runOther();
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->performed);
    // Still the one intake from the first part; the refused action added nothing.
    EXPECT_EQ(repository->intakes.size(), 1);
}

TEST_F(WaterOutsideChangeTest, LoadedMachineShowsAWriteItDidNotMake)
{
    bloc->add(WaterStarted{});
    ASSERT_EQ(bloc->state().status, WaterStatus::ready);
    EXPECT_EQ(bloc->state().waterConsumedMl(), 0);
    QCoro::Task<HomeWidgetActionResult> performing = addFromWidget();
    // Pumps because the announcement may be handled after the widget's write has returned, and
    // stops as soon as 250 shows. The outcome is left to the next line, which reports the actual
    // amount on a failure.
    testing::pumpUntil([&] { return bloc->state().waterConsumedMl() == 250; }, 2000);
    EXPECT_EQ(bloc->state().waterConsumedMl(), 250);
    EXPECT_EQ(bloc->state().status, WaterStatus::ready);
    EXPECT_EQ(bloc->state().undoableWaterEntryId, std::nullopt) << "the widget's intake is not the machine's undo";
}

TEST_F(WaterOutsideChangeTest, OwnWritesAreNotReadAgainAndAnUnloadedMachineStaysUnloaded)
{
    {
        QCoro::Task<HomeWidgetActionResult> performing = addFromWidget();
        testing::pumpTurns();
        // The machine hears the announcement but holds no day to patch, and it must not start a
        // load because of it.
        EXPECT_EQ(bloc->state().status, WaterStatus::initial);
        EXPECT_EQ(repository->dayReads, 1) << "only the performer's own read";
    }
    bloc->add(WaterStarted{});
    // Taken after the load, since the performer and the load have already read the day by now.
    const int afterLoad = repository->dayReads;
    bloc->add(WaterIntakeAdded{300, std::nullopt, HealthRecordSource::manual});
    // A copy of the settings in the state, so the event differs from them in the goal alone.
    HydrationSettings settings = bloc->state().hydrationSettings;
    settings.dailyGoalMl = 3000;
    bloc->add(HydrationSettingsChanged{settings});
    testing::pumpTurns();
    EXPECT_EQ(repository->dayReads, afterLoad)
        << "the add patches the day it holds; nothing is read after the announcements";
    // The widget's 250, found by the load, plus the machine's own 300.
    EXPECT_EQ(bloc->state().waterConsumedMl(), 550);

    // A failed own write announces nothing, so the next outside change is still heard.
    repository->failWrites = true;
    // The save fails before add returns, so the flag can be cleared on the next line without
    // saving the intake after all.
    bloc->add(WaterIntakeAdded{300, std::nullopt, HealthRecordSource::manual});
    repository->failWrites = false;
    QCoro::Task<HomeWidgetActionResult> performing = addFromWidget();
    // 550 plus the widget's 250 is 800; the failed 300 is not counted. A machine still waiting for
    // the announcement of its failed save would mistake the widget's for it and stay at 550.
    testing::pumpUntil([&] { return bloc->state().waterConsumedMl() == 800; }, 2000);
    EXPECT_EQ(bloc->state().waterConsumedMl(), 800);
}

} // namespace
} // namespace vevuvi
