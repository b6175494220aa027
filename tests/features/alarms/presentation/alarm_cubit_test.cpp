/*
 * Runs the alarm state machine against a bridge that keeps alarms in memory and a clock fixed at
 * 2024-05-08 09:00. Tests fill the bridge's list, await a load or a change, then read either the
 * cubit's state or what the bridge stored. Switches on the bridge make single operations fail, and
 * its change stream stands for edits made elsewhere. A load has to come first wherever a test
 * relies on the shown list, because entries put into the bridge are not seen until the cubit reads
 * them.
 */
#include "features/alarms/presentation/alarm_cubit.h"

#include "features/alarms/alarm_samples.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::sampleAlarm;
using testing::wait;

class AlarmCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before the cubit exists. The tests below choose dates and hours as
        // passed or coming relative to this moment.
        clock->setNow(DateTime::local(2024, 5, 8, 9, 0));
        cubit = std::make_shared<AlarmCubit>(bridge, clock);
    }
    void TearDown() override { cubit->close(); }

    // Ids in display order, so one comparison covers both which alarms are shown and how they are
    // sorted.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const AlarmEntry &a : cubit->state().alarms)
            ids << a.id;
        return ids;
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::MemoryAlarmBridge> bridge = std::make_shared<testing::MemoryAlarmBridge>();
    std::shared_ptr<AlarmCubit> cubit;
};

TEST_F(AlarmCubitTest, ActiveAlarmsComeFirstThenTimeAndLabel)
{
    // Suspended but still enabled: it must sort with the inactive alarms although 06:00 is the
    // earliest time in the list.
    AlarmEntry suspended = sampleAlarm(u"S"_s, 6);
    suspended.suspended = true;
    bridge->stored = {sampleAlarm(u"A"_s, 7, 0, false), sampleAlarm(u"C"_s, 7), sampleAlarm(u"B"_s, 7), suspended,
                      sampleAlarm(u"E"_s, 6, 30)};
    EXPECT_EQ(cubit->state().status, AlarmViewStatus::loading);
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, AlarmViewStatus::ready);
    // E at 06:30 leads the active ones, B and C tie at 07:00 and fall back to the label, then the
    // inactive S at 06:00 and A at 07:00 follow.
    EXPECT_EQ(shownIds(), (QStringList{u"E"_s, u"B"_s, u"C"_s, u"S"_s, u"A"_s}));
    EXPECT_EQ(cubit->state().capabilities, AlarmPlatformCapabilities{});
    // S has the earlier hour, but a suspended alarm cannot be the next one to ring.
    EXPECT_EQ(cubit->state().nextAlarm(clock->now())->id, u"E"_s);
}

TEST_F(AlarmCubitTest, LoadFailuresKeepTheListAndSaySo)
{
    bridge->failLoad = true;
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, AlarmViewStatus::failure);
    EXPECT_TRUE(cubit->state().alarms.isEmpty());
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"خواندن آلارمها ناموفق بود. دوباره تلاش کن."_s);

    // A load that succeeds must also remove the message left by the failed one.
    bridge->failLoad = false;
    bridge->stored = {sampleAlarm(u"a"_s, 7)};
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, AlarmViewStatus::ready);
    EXPECT_FALSE(cubit->state().message);

    // The second failure comes after a good load, so the list already read has to survive it. The
    // first failure had nothing to keep.
    bridge->failLoad = true;
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, AlarmViewStatus::failure);
    EXPECT_EQ(shownIds(), QStringList{u"a"_s});
}

TEST_F(AlarmCubitTest, SwitchingOnAPassedOneShotRearmsItWithoutItsDate)
{
    // Three switched-off one-shots: one dated before the clock's day, one after it, and one later
    // still that is also suspended. Only the first may lose its date.
    AlarmEntry yesterday = sampleAlarm(u"y"_s, 7, 0, false, AlarmRepeatMode::once);
    yesterday.date = DateTime::local(2024, 5, 7);
    AlarmEntry tomorrow = sampleAlarm(u"t"_s, 7, 0, false, AlarmRepeatMode::once);
    tomorrow.date = DateTime::local(2024, 5, 9);
    AlarmEntry suspendedNextWeek = tomorrow;
    suspendedNextWeek.id = u"s"_s;
    suspendedNextWeek.date = DateTime::local(2024, 5, 15);
    suspendedNextWeek.suspended = true;
    bridge->stored = {yesterday, tomorrow, suspendedNextWeek};
    wait(cubit->load());

    wait(cubit->toggle(yesterday, true));
    wait(cubit->toggle(tomorrow, true));
    wait(cubit->toggle(suspendedNextWeek, true));
    // Returns a copy of the first stored entry with the id, or a default entry when there is none.
    // It reads the bridge and not the cubit, so the checks are about what was saved.
    const auto storedAs = [&](const QString &id) {
        for (const AlarmEntry &a : bridge->stored)
            if (a.id == id)
                return a;
        return AlarmEntry{};
    };
    EXPECT_FALSE(storedAs(u"y"_s).date);
    // The rearm moment is compared with the clock's UTC time, while the dates are local ones.
    // Alarms that keep their date get the moment too.
    EXPECT_EQ(storedAs(u"y"_s).oneShotRearmedAt, clock->utcNow());
    EXPECT_EQ(storedAs(u"t"_s).date, DateTime::local(2024, 5, 9));
    EXPECT_TRUE(storedAs(u"t"_s).oneShotRearmedAt);
    EXPECT_EQ(storedAs(u"s"_s).date, DateTime::local(2024, 5, 15));
    EXPECT_EQ(storedAs(u"s"_s).oneShotRearmedAt, clock->utcNow());
    // Switching on does not lift a suspension; the two flags are independent.
    EXPECT_TRUE(storedAs(u"s"_s).suspended);

    // Off changes only the switch.
    const AlarmEntry daily = sampleAlarm(u"d"_s, 8);
    wait(cubit->toggle(daily, false));
    EXPECT_FALSE(storedAs(u"d"_s).enabled);
    EXPECT_FALSE(storedAs(u"d"_s).oneShotRearmedAt);
}

// Holds every save until released.
class SlowBridge final : public testing::MemoryAlarmBridge {
public:
    QCoro::Task<void> saveAlarm(AlarmEntry alarm) override
    {
        // Counted before the wait, so a second save would show in the count even while it is still
        // held.
        ++saves;
        // Sleeping with co_await hands control back to the event loop between polls, so the test
        // can go on while the save hangs.
        while (!released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // Appends without looking for the id, so the old entry stays in the list beside the saved
        // one.
        stored.append(alarm);
    }
    bool released = false;
};

TEST_F(AlarmCubitTest, ASecondToggleWhileTheFirstSavesIsIgnored)
{
    auto slow = std::make_shared<SlowBridge>();
    auto machine = std::make_shared<AlarmCubit>(slow, clock);
    const AlarmEntry a = sampleAlarm(u"a"_s, 7, 0, false);
    slow->stored = {a};
    wait(machine->load());
    // A QCoro task starts running when called and returns at its first suspension, here inside the
    // held save. The toggling mark is therefore already set on the next line.
    QCoro::Task<void> first = machine->toggle(a, true);
    EXPECT_TRUE(machine->state().isToggling(u"a"_s));
    // This has to finish while the first save is still held; if it reached the bridge, it would
    // wait for a release that comes only afterwards.
    wait(machine->toggle(a, false));
    // Release before waiting on the first task, or that wait could not end.
    slow->released = true;
    wait(first);
    EXPECT_EQ(slow->saves, 1);
    EXPECT_FALSE(machine->state().isToggling(u"a"_s));
    EXPECT_TRUE(machine->state().alarms.at(0).enabled);
    // TearDown closes only the fixture's cubit, so this one is closed here.
    machine->close();
}

TEST_F(AlarmCubitTest, EachFailureHasItsMessage)
{
    const AlarmEntry a = sampleAlarm(u"a"_s, 7);
    bridge->stored = {a};
    wait(cubit->load());
    bridge->failSave = true;
    wait(cubit->toggle(a, false));
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"تغییر وضعیت آلارم انجام نشد. دوباره تلاش کن."_s);
    EXPECT_FALSE(cubit->state().isToggling(u"a"_s));
    // The list still shows the alarm as on, so the switch falls back to the stored value after a
    // failed save.
    EXPECT_TRUE(cubit->state().alarms.at(0).enabled);
    EXPECT_FALSE(wait(cubit->save(a)));
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"ذخیره آلارم ناموفق بود. دوباره تلاش کن."_s);
    // The same failure again before the screen read the first is a second message.
    const quint64 number = cubit->state().messageNumber;
    EXPECT_FALSE(wait(cubit->save(a)));
    EXPECT_EQ(cubit->state().messageNumber, number + 1);
    bridge->failDelete = true;
    wait(cubit->deleteAlarm(u"a"_s));
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"حذف آلارم ناموفق بود. دوباره تلاش کن."_s);
    bridge->failPrivacy = true;
    wait(cubit->setDefaultLinkedPrivacy(AlarmPrivacyMode::full));
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"ذخیره تنظیم حریم خصوصی انجام نشد. دوباره تلاش کن."_s);
    // A refused setting must not appear as chosen: the state keeps the old mode until the bridge
    // has accepted the new one.
    EXPECT_EQ(cubit->state().defaultLinkedPrivacy, AlarmPrivacyMode::discreet);
    cubit->clearMessage();
    EXPECT_FALSE(cubit->state().message);

    bridge->failPrivacy = false;
    wait(cubit->setDefaultLinkedPrivacy(AlarmPrivacyMode::full));
    EXPECT_EQ(cubit->state().defaultLinkedPrivacy, AlarmPrivacyMode::full);
    EXPECT_PERSIAN_EQ(*cubit->state().message, u"حریم خصوصی پیشفرض آلارمهای متصل ذخیره شد."_s);
    // The bridge forgets it: the next load reads discreet.
    wait(cubit->load());
    EXPECT_EQ(cubit->state().defaultLinkedPrivacy, AlarmPrivacyMode::discreet);
}

TEST_F(AlarmCubitTest, SavesAndDeletesReloadAndNoticesReloadQuietly)
{
    wait(cubit->load());
    EXPECT_TRUE(wait(cubit->save(sampleAlarm(u"a"_s, 7))));
    EXPECT_EQ(shownIds(), QStringList{u"a"_s});
    // Written straight into the bridge, so the cubit can learn of it only through the notice on
    // the next line.
    bridge->stored.append(sampleAlarm(u"b"_s, 6));
    bridge->changes().add(std::monostate{});
    // The reload runs from the event loop after the notice, so the test pumps until both alarms
    // appear. b at 06:00 then stands before a at 07:00.
    testing::pumpUntil([&] { return shownIds().size() == 2; });
    EXPECT_EQ(shownIds(), (QStringList{u"b"_s, u"a"_s}));
    wait(cubit->deleteAlarm(u"b"_s));
    EXPECT_EQ(shownIds(), QStringList{u"a"_s});
    // After close notices do nothing.
    cubit->close();
    // The bridge is emptied so that a reload after close would be visible as an empty list.
    bridge->stored.clear();
    bridge->changes().add(std::monostate{});
    testing::pumpTurns();
    EXPECT_EQ(shownIds(), QStringList{u"a"_s});
}

TEST_F(AlarmCubitTest, DerivedValues)
{
    // Enabled, but its only date is a week before the clock's day, so it can never ring again. It
    // is the case that needs a review by the user.
    AlarmEntry passed = sampleAlarm(u"p"_s, 7, 0, true, AlarmRepeatMode::once);
    passed.date = DateTime::local(2024, 5, 1);
    bridge->stored = {sampleAlarm(u"off"_s, 7, 0, false), passed};
    wait(cubit->load());
    EXPECT_FALSE(cubit->state().nextAlarm(clock->now()));
    EXPECT_TRUE(cubit->state().hasEnabledAlarmWithoutOccurrence(clock->now()));
    // Equal moments: the earlier in display order.
    bridge->stored = {sampleAlarm(u"z"_s, 10), sampleAlarm(u"m"_s, 10)};
    wait(cubit->load());
    // Both ring at 10:00. The label puts m before z, and the first of equals wins.
    EXPECT_EQ(cubit->state().nextAlarm(clock->now())->id, u"m"_s);
    EXPECT_FALSE(cubit->state().hasEnabledAlarmWithoutOccurrence(clock->now()));
}

} // namespace
} // namespace vevuvi
