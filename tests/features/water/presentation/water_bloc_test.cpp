// The water machine over an in-memory log: adds, edits, deletes and their undo, refused
// amounts and settings, the permission, reminders only while the feature is on and the
// timer that moves the view to the next day.
#include "features/water/presentation/water_bloc.h"

#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/domain/water_repository.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// None of these coroutines waits for anything, so an event given to the machine is fully handled
// when add returns. The tests rely on that: they read the state on the next line without pumping
// an event loop.
class MemoryWater final : public WaterRepository {
public:
    QList<WaterIntake> intakes;
    HydrationSettings settings;
    bool failWrites = false;
    // Counts saves, deletes and settings writes together, and just those that did not fail. Tests
    // compare it before and after a step to show that nothing was written.
    int writes = 0;

    QCoro::Task<QList<WaterIntake>> getIntakes() override { co_return sorted(); }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime day) override { co_return between(day, day); }
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) override
    {
        co_return between(from, to);
    }
    QCoro::Task<HydrationSettings> getSettings() override { co_return settings; }
    QCoro::Task<void> saveIntake(WaterIntake intake) override
    {
        // Comes before any change, so a failing write leaves the log as it was. The exception
        // reaches whoever awaits the task, as an error from a real store would.
        fail();
        // Removing the id before appending makes a save replace an earlier intake with the same
        // id.
        intakes.removeIf([&](const WaterIntake &i) { return i.id == intake.id; });
        intakes.append(intake);
        co_return;
    }
    QCoro::Task<void> deleteIntake(QString id) override
    {
        fail();
        intakes.removeIf([&](const WaterIntake &i) { return i.id == id; });
        co_return;
    }
    QCoro::Task<void> saveSettings(HydrationSettings s) override
    {
        fail();
        settings = s;
        co_return;
    }

private:
    void fail()
    {
        // Throws before counting, so a refused write does not show up in writes.
        if (failWrites)
            throw std::runtime_error("store");
        ++writes;
    }
    QList<WaterIntake> sorted() const
    {
        // Sorts a copy, leaving the public list in the order the test gave it. The sort is stable,
        // so intakes with equal times keep their order of insertion.
        QList<WaterIntake> out = intakes;
        std::stable_sort(out.begin(), out.end(), [](const WaterIntake &a, const WaterIntake &b) {
            return a.consumedAt.isBefore(b.consumedAt);
        });
        return out;
    }
    // Widens both ends to whole local days and takes the end as exclusive. For 15 June on both
    // sides it runs from the 15th at 00:00 up to, but not including, the 16th at 00:00.
    QList<WaterIntake> between(const DateTime &from, const DateTime &to) const
    {
        const DateTime f = from.toLocal(), t = to.toLocal();
        const DateTime start = DateTime::local(f.year(), f.month(), f.day());
        // On the last day of a month this asks for a day past its end, so it leans on
        // DateTime::local to carry over into the next month.
        const DateTime end = DateTime::local(t.year(), t.month(), t.day() + 1);
        QList<WaterIntake> out;
        for (const WaterIntake &i : sorted()) {
            if (!i.consumedAt.isBefore(start) && i.consumedAt.isBefore(end))
                out.append(i);
        }
        return out;
    }
};

// Counts the calls and keeps the intakes of the latest plan. Setting permitted to false plays a
// user who refuses notifications.
class RecordingReminders final : public WaterReminderPort {
public:
    int synced = 0;
    int cancelled = 0;
    bool permitted = true;
    QList<WaterIntake> lastIntakes;

    QCoro::Task<void> syncReminder(DateTime, HydrationSettings, QList<WaterIntake> intakes) override
    {
        ++synced;
        lastIntakes = intakes;
        co_return;
    }
    QCoro::Task<void> cancelReminder() override
    {
        ++cancelled;
        co_return;
    }
    QCoro::Task<bool> ensurePermission() override { co_return permitted; }
};

// Builds the machine without an event bus, so in these tests it changes through its own events and
// timers alone. The clock is set first, to 10:30 on 15 June, and many expected values below follow
// from that moment.
class WaterBlocTest : public ::testing::Test {
protected:
    WaterBlocTest()
    {
        clock->setNow(DateTime::local(2025, 6, 15, 10, 30));
        bloc = std::make_shared<WaterBloc>(WaterBloc::Dependencies{repository, reminders, uuid, clock, timers});
    }
    // Closes the machine while the fakes it uses still exist, as members are destroyed after this
    // body has run.
    ~WaterBlocTest() override { bloc->close(); }

    const WaterMachineState &state() const { return bloc->state(); }
    // Turning the feature on also loads, and the load is over when add returns, so ready can be
    // asserted at once.
    void enable()
    {
        bloc->add(WaterFeatureAvailabilityChanged{true});
        ASSERT_EQ(state().status, WaterStatus::ready);
    }

    std::shared_ptr<MemoryWater> repository = std::make_shared<MemoryWater>();
    std::shared_ptr<RecordingReminders> reminders = std::make_shared<RecordingReminders>();
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<WaterBloc> bloc;
};

TEST_F(WaterBlocTest, StartsOffAndLoadsWithoutPlanningUntilTheFeatureIsOn)
{
    EXPECT_FALSE(state().featureEnabled);
    EXPECT_EQ(state().hydrationSettings.dailyGoalMl, 2500);
    // Assigned directly, so the entries are neither counted as writes nor known to the machine
    // until it loads.
    repository->intakes = {WaterIntake{.id = u"y"_s, .amountMl = 300, .consumedAt = DateTime::local(2025, 6, 14, 9)},
                           WaterIntake{.id = u"t"_s, .amountMl = 500, .consumedAt = DateTime::local(2025, 6, 15, 9)}};
    bloc->add(WaterStarted{});
    EXPECT_EQ(state().status, WaterStatus::ready);
    // Today's 500 alone; yesterday's 300 appears in the history but not in the day's total.
    EXPECT_EQ(state().waterConsumedMl(), 500);
    EXPECT_EQ(state().waterHistoryEntries.size(), 2);
    // A load with the feature off must plan no reminder and start no timer.
    EXPECT_EQ(reminders->synced, 0);
    EXPECT_EQ(timers->activeTimerCount(), 0);

    enable();
    EXPECT_TRUE(state().featureEnabled);
    EXPECT_EQ(reminders->synced, 1);
    // The plan gets the intakes of the day, not the two in the history.
    ASSERT_EQ(reminders->lastIntakes.size(), 1);
    EXPECT_EQ(reminders->lastIntakes.first().id, u"t"_s);
    // Midnight plus a quarter of a second.
    EXPECT_EQ(timers->nextDueIn(), Duration(std::chrono::minutes(13 * 60 + 30) + std::chrono::milliseconds(250)));
}

TEST_F(WaterBlocTest, AmountsOutsideFiftyToFiveThousandAreRefusedWithoutAWrite)
{
    struct Case {
        double ml;
        bool accepted;
    };
    // Both limits are themselves allowed. NaN needs its own case because every ordering comparison
    // with it is false: a check that refuses values below 50 or above 5000 would let it through.
    const Case cases[] = {{49.9, false}, {5000.1, false}, {std::nan(""), false}, {50, true}, {5000, true}};
    for (const Case &c : cases) {
        const int before = repository->writes;
        bloc->add(WaterIntakeAdded{.amountMl = c.ml});
        // A refusal is not a failure: the status stays ready and the message alone tells the user.
        EXPECT_EQ(state().status, WaterStatus::ready) << c.ml;
        EXPECT_EQ(repository->writes - before, c.accepted ? 1 : 0) << c.ml;
        EXPECT_EQ(state().message,
                  c.accepted ? u"آب ثبت شد."_s
                             : u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s)
            << c.ml;
    }
}

TEST_F(WaterBlocTest, AnAddCanBeUndoneOnce_ADeleteCanBePutBackUnderItsId)
{
    enable();
    // Fixes the id the next add will get, so the undo entry can be checked by name.
    uuid->enqueue(u"w1"_s);
    bloc->add(WaterIntakeAdded{.amountMl = 250});
    EXPECT_EQ(state().undoableWaterEntryId, u"w1"_s);
    EXPECT_EQ(state().undoableWaterAmountMl, 250);
    EXPECT_EQ(state().waterConsumedMl(), 250);
    bloc->add(WaterIntakeUndoRequested{});
    EXPECT_EQ(state().message, u"ثبت آب بازگردانده شد."_s);
    EXPECT_FALSE(state().undoableWaterEntryId);
    EXPECT_TRUE(repository->intakes.isEmpty());
    const int writes = repository->writes;
    bloc->add(WaterIntakeUndoRequested{});
    // The second undo finds nothing to take back and must not reach the store, not even with a
    // delete that would change nothing.
    EXPECT_EQ(repository->writes, writes);

    const WaterIntake kept{.id = u"k"_s, .amountMl = 400, .consumedAt = DateTime::local(2025, 6, 15, 8)};
    // Put in behind the machine's back. The delete event carries the whole intake, which is what
    // the undo later writes back.
    repository->intakes = {kept};
    bloc->add(WaterIntakeDeleted{kept});
    EXPECT_EQ(state().message, u"رکورد آب حذف شد."_s);
    ASSERT_TRUE(state().undoableDeletedWaterEntry);
    repository->failWrites = true;
    bloc->add(WaterIntakeDeleteUndoRequested{});
    EXPECT_EQ(state().status, WaterStatus::failure);
    EXPECT_EQ(state().message, u"بازگردانی رکورد آب انجام نشد. دوباره تلاش کن."_s);
    // A failed undo keeps the deleted entry; if it were dropped here, the retry below would have
    // nothing to restore.
    EXPECT_TRUE(state().undoableDeletedWaterEntry);
    repository->failWrites = false;
    bloc->add(WaterIntakeDeleteUndoRequested{});
    EXPECT_EQ(state().message, u"رکورد آب بازگردانده شد."_s);
    ASSERT_EQ(repository->intakes.size(), 1);
    // The old id comes back, not a new one from the uuid service, so the restored record is the
    // same one as before.
    EXPECT_EQ(repository->intakes.first().id, u"k"_s);
    EXPECT_FALSE(state().undoableDeletedWaterEntry);
}

TEST_F(WaterBlocTest, AnEditKeepsTheViewedDayUnlessItIsToday)
{
    const DateTime earlier = DateTime::local(2025, 6, 10, 9);
    repository->intakes = {WaterIntake{.id = u"old"_s, .amountMl = 300, .consumedAt = earlier},
                           WaterIntake{.id = u"now"_s, .amountMl = 300, .consumedAt = DateTime::local(2025, 6, 15, 9)}};
    bloc->add(WaterStarted{earlier});
    bloc->add(WaterIntakeUpdated{.id = u"old"_s, .amountMl = 600, .consumedAt = earlier});
    EXPECT_EQ(state().message, u"مصرف آب ویرایش شد."_s);
    // The view stays on 10 June, and the total of 600 is that day's alone.
    EXPECT_EQ(state().selectedDate, earlier);
    EXPECT_EQ(state().waterConsumedMl(), 600);
    bloc->add(WaterIntakeUpdated{.id = u"now"_s, .amountMl = 700, .consumedAt = DateTime::local(2025, 6, 15, 9)});
    // An edit of today's intake moves the view to the clock's 10:30, not to the intake's 9:00. The
    // total becomes 700, without the 600 of 10 June.
    EXPECT_EQ(state().selectedDate, clock->now());
    EXPECT_EQ(state().waterConsumedMl(), 700);
}

TEST_F(WaterBlocTest, SettingsAreRefusedByTheFirstBrokenRule)
{
    // The default settings, which the cases change in one respect each, so that the refusal can be
    // traced to that change.
    const HydrationSettings base;
    struct Case {
        const char *name;
        HydrationSettings settings;
        // Empty means the settings are accepted.
        std::optional<QString> refusal;
    };
    // The list {300, 300, 20} breaks two rules and must be refused for the duplicate. The pair 250
    // and 250.4 counts as a duplicate while 250 and 250.6 does not, which fits a comparison in
    // whole millilitres: 250.4 rounds to 250, but 250.6 to 251.
    const Case cases[] = {
        {"goal too low", base.copyWith({.dailyGoalMl = 249}),
         u"هدف روزانه آب باید بین ۲۵۰ تا ۱۰۰۰۰ میلی‌لیتر باشد."_s},
        {"no amounts", base.copyWith({.quickAddAmountsMl = QList<double>{}}),
         u"بین ۱ تا ۶ مقدار افزودن سریع انتخاب کن."_s},
        {"duplicate before range", base.copyWith({.quickAddAmountsMl = QList<double>{300, 300, 20}}),
         u"مقادیر افزودن سریع نباید تکراری باشند."_s},
        {"out of range first", base.copyWith({.quickAddAmountsMl = QList<double>{20, 300}}),
         u"مقادیر افزودن سریع باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشند."_s},
        {"250 and 250.4", base.copyWith({.quickAddAmountsMl = QList<double>{250, 250.4}}),
         u"مقادیر افزودن سریع نباید تکراری باشند."_s},
        {"250 and 250.6", base.copyWith({.quickAddAmountsMl = QList<double>{250, 250.6}}), std::nullopt},
        {"start equals end", base.copyWith({.reminderStartHour = 22, .reminderEndHour = 22}),
         u"بازه زمانی یادآوری آب معتبر نیست."_s},
        {"gap too short", base.copyWith({.minimumReminderGapMinutes = 29}),
         u"فاصله یادآوری آب باید بین ۳۰ دقیقه تا ۱۲ ساعت باشد."_s},
    };
    // Checks the rules without a machine: validate takes the settings alone and returns the
    // message to show.
    for (const Case &c : cases)
        EXPECT_EQ(WaterBloc::validate(c.settings), c.refusal) << c.name;

    // Without the permission nothing is saved, the other fields neither.
    reminders->permitted = false;
    // Changes the goal and the reminders in one event, so a partial save would show up as a goal
    // of 3000.
    bloc->add(HydrationSettingsChanged{base.copyWith({.dailyGoalMl = 3000, .remindersEnabled = true})});
    EXPECT_EQ(state().message,
              u"برای فعال‌کردن یادآوری آب، اجازه اعلان لازم است."_s);
    EXPECT_EQ(repository->settings.dailyGoalMl, 2500);
    EXPECT_EQ(state().hydrationSettings.dailyGoalMl, 2500);
    reminders->permitted = true;
    bloc->add(HydrationSettingsChanged{base.copyWith({.dailyGoalMl = 3000, .remindersEnabled = true})});
    EXPECT_EQ(state().message, u"تنظیمات آب ذخیره شد."_s);
    EXPECT_EQ(repository->settings.dailyGoalMl, 3000);
}

TEST_F(WaterBlocTest, TheDayBoundaryMovesOn_TurningOffStopsEverything)
{
    enable();
    bloc->add(WaterIntakeAdded{.amountMl = 250});
    ASSERT_TRUE(state().undoableWaterEntryId);
    // The fake clock and the fake timers are moved separately. The clock goes first, because the
    // boundary handler takes the new day from it when the timer fires.
    clock->setNow(DateTime::local(2025, 6, 16, 0, 0, 1));
    // The timer is due 13 hours, 30 minutes and 250 ms after 10:30, so 14 hours is enough to fire
    // it.
    timers->advance(std::chrono::hours(14));
    EXPECT_EQ(state().selectedDate, clock->now());
    EXPECT_EQ(state().waterConsumedMl(), 0);
    // The undo of an add ends with its day, and the message about it goes too.
    EXPECT_FALSE(state().undoableWaterEntryId);
    EXPECT_FALSE(state().message);
    // The boundary has set the timer for the following midnight, and exactly one is running.
    EXPECT_EQ(timers->activeTimerCount(), 1);

    // An undoable delete survives the next midnight.
    const WaterIntake kept{.id = u"k"_s, .amountMl = 400, .consumedAt = DateTime::local(2025, 6, 16, 0)};
    repository->intakes.append(kept);
    bloc->add(WaterIntakeDeleted{kept});
    clock->setNow(DateTime::local(2025, 6, 17, 0, 0, 1));
    // With the clock at one second past midnight, the next boundary is a little under 24 hours
    // away, so this step reaches it.
    timers->advance(std::chrono::hours(24));
    EXPECT_EQ(state().selectedDate, clock->now());
    EXPECT_TRUE(state().undoableDeletedWaterEntry);

    // Compared as a difference, since earlier steps may already have cancelled reminders.
    const int cancels = reminders->cancelled;
    bloc->add(WaterFeatureAvailabilityChanged{false});
    EXPECT_FALSE(state().featureEnabled);
    EXPECT_EQ(reminders->cancelled, cancels + 1);
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // Turning the feature off drops even the undo that midnight had left in place.
    EXPECT_FALSE(state().undoableDeletedWaterEntry);
}

} // namespace
} // namespace vevuvi
