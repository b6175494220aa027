// The alarms section: which alarms are the account's, which will ring again, and the soonest.
#include "features/home_widgets/snapshot/home_widget_alarms_section.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// At 10:00 an alarm set for 7 has already rung today and rings next tomorrow, while those set for
// 11, 12 and 13 are still ahead today.
const DateTime kAlarmsNow = DateTime::local(2025, 3, 21, 10);

// The alarms repeat daily, so an enabled one has a next ring whatever its hour. By default the
// alarm is personal and has no owner.
AlarmEntry dailyAlarm(const QString &id, int hour, AlarmSourceType source = AlarmSourceType::personal,
                      std::optional<QString> owner = {}, bool enabled = true)
{
    AlarmEntry alarm;
    alarm.id = id;
    alarm.label = u"آلارم "_s + id;
    alarm.hour = hour;
    alarm.enabled = enabled;
    alarm.repeatMode = AlarmRepeatMode::daily;
    alarm.sourceType = source;
    alarm.ownerUserId = std::move(owner);
    alarm.privacyMode = AlarmPrivacyMode::private_;
    return alarm;
}

TEST(HomeWidgetAlarmsSectionTest, CountsTheAccountsAlarmsThatRingAgain_AndTheSoonestIsNext)
{
    struct Case {
        const char *name;
        QList<AlarmEntry> alarms;
        qint64 activeCount;
        QString next;
    };
    // In the first case the alarm for 7 has the smallest hour, but its next ring is on 22 March,
    // so the one for 11 comes first and all three count. In the linked case the two alarms that
    // are not counted ring at 11, ahead of the account's own at 13, so a missing owner check would
    // change both the count and the next alarm. A linked alarm with no owner belongs to nobody,
    // unlike a personal one.
    const Case cases[] = {
        {"soonest after now, tomorrow's early one later",
         {dailyAlarm(u"seven"_s, 7), dailyAlarm(u"noon"_s, 12), dailyAlarm(u"eleven"_s, 11)},
         3,
         u"eleven"_s},
        {"a switched-off alarm never rings", {dailyAlarm(u"off"_s, 11, AlarmSourceType::personal, {}, false)}, 0, {}},
        {"a linked alarm counts for its owner only",
         {dailyAlarm(u"mine"_s, 13, AlarmSourceType::task, u"u1"_s),
          dailyAlarm(u"theirs"_s, 11, AlarmSourceType::habit, u"u2"_s),
          dailyAlarm(u"nobody"_s, 11, AlarmSourceType::medication)},
         1,
         u"mine"_s},
        {"none", {}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetAlarmsSection(c.alarms, u"u1"_s, kAlarmsNow);
        EXPECT_EQ(section.value(u"activeCount"_s), Value(c.activeCount));
        const Value next = section.value(u"next"_s);
        // With no alarm left to ring, next is null, and the null string stands for that in the
        // cases.
        EXPECT_EQ(next.isNull() ? QString() : *next.get(u"id"_s).asString(), c.next);
    }

    // The whole map is compared, so an extra or missing key fails too. At 10:00 on 21 March the
    // alarm for 7 is due on 22 March at 07:00.
    const Value next = homeWidgetAlarmsSection({dailyAlarm(u"a"_s, 7)}, u"u1"_s, kAlarmsNow).value(u"next"_s);
    EXPECT_EQ(next, Value(ValueMap{{u"id"_s, u"a"_s},
                                   {u"label"_s, u"آلارم a"_s},
                                   {u"at"_s, DateTime::local(2025, 3, 22, 7)},
                                   {u"privacyMode"_s, u"private"_s}}));
}

} // namespace
} // namespace vevuvi
