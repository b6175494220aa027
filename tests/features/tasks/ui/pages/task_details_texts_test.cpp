/*
 * Checks the Persian texts for durations, reminders and dates on the details page. The functions
 * are pure, so each case is a value and its expected text.
 */
#include "features/tasks/ui/pages/task_details_texts.h"

#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

TEST(TaskDetailsTextsTest, DurationInHoursAndMinutes)
{
    struct Case {
        std::chrono::minutes value;
        const char16_t *text;
    };
    // A part that is zero is left out: 60 gives one hour with no minutes, while 75 gives one hour
    // and 15 minutes.
    for (const Case &c : {Case{45min, u"۴۵ دقیقه"}, Case{60min, u"۱ ساعت"}, Case{75min, u"۱ ساعت و ۱۵ دقیقه"},
                          Case{120min, u"۲ ساعت"}}) {
        EXPECT_PERSIAN_EQ(TaskDetailsTexts::duration(std::chrono::duration_cast<Duration>(c.value)),
                          QString::fromUtf16(c.text))
            << c.value.count();
    }
}

TEST(TaskDetailsTextsTest, ReminderByScheduleKind)
{
    // With a timed schedule the text uses the offset, in the largest unit that divides it evenly:
    // 90 stays in minutes, 120 becomes two hours and 1440 one day. With a date alone the offset is
    // ignored and the third value is the time of day in minutes, 540 / 60 = 9, so 09:00. Without a
    // schedule it only says that the reminder is on.
    struct Case {
        std::optional<DateTime> scheduledAt;
        TaskReminder reminder;
        const char16_t *text;
    };
    const DateTime timed = DateTime::local(2025, 6, 16, 14, 30);
    const DateTime dateOnly = DateTime::local(2025, 6, 16);
    for (const Case &c : {Case{std::nullopt, {true, 30, 540}, u"روشن"}, Case{timed, {true, 0, 540}, u"سر وقت"},
                          Case{timed, {true, 45, 540}, u"۴۵ دقیقه قبل"}, Case{timed, {true, 90, 540}, u"۹۰ دقیقه قبل"},
                          Case{timed, {true, 120, 540}, u"۲ ساعت قبل"}, Case{timed, {true, 1440, 540}, u"۱ روز قبل"},
                          Case{dateOnly, {true, 30, 540}, u"ساعت ۰۹:۰۰"}}) {
        TaskFields fields = testing::sampleFields();
        fields.scheduledAt = c.scheduledAt;
        fields.reminder = c.reminder;
        EXPECT_PERSIAN_EQ(TaskDetailsTexts::reminder(Task(fields)), QString::fromUtf16(c.text))
            << c.reminder.offsetMinutes;
    }
}

TEST(TaskDetailsTextsTest, DateTimeAddsTheClockOnlyWithATime)
{
    const QString dateOnly = TaskDetailsTexts::dateTime(DateTime::local(2025, 6, 16));
    const QString timed = TaskDetailsTexts::dateTime(DateTime::local(2025, 6, 16, 14, 30));
    // The searched text is the Persian comma followed by the hour 14, so it matches the clock and
    // not the date.
    EXPECT_FALSE(dateOnly.contains(u"، ۱۴"_s));
    EXPECT_TRUE(timed.startsWith(dateOnly));
    EXPECT_GT(timed.size(), dateOnly.size());
}

} // namespace
} // namespace vevuvi
