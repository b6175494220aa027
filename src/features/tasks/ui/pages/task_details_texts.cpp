/*
 * Turns a task's moments, durations and reminder into the Persian texts of the details page,
 * without keeping state; numbers get Persian digits before they are joined with their units.
 */
#include "features/tasks/ui/pages/task_details_texts.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/extensions/string_x.h"
#include "features/tasks/ui/pages/task_editor_form.h"

#include <chrono>

namespace vevuvi {

QString TaskDetailsTexts::dateTime(const DateTime &moment)
{
    // The conversion comes first because the midnight test must look at the local clock: a moment
    // with a zero hour in UTC may be mid-morning here.
    const DateTime local = moment.toLocal();
    QString text = DateFormatter::format(local, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
    if (local.hour() != 0 || local.minute() != 0)
        text += QStringLiteral("، ") + TimeFormatter::formatClock(local);
    return text;
}

QString TaskDetailsTexts::duration(Duration duration)
{
    // The cast drops leftover seconds, so 90 seconds reads as 1 minute.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (minutes < 60)
        return StringX::toPersianDigits(QString::number(minutes)) + QStringLiteral(" دقیقه");
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    if (rest == 0)
        return StringX::toPersianDigits(QString::number(hours)) + QStringLiteral(" ساعت");
    return StringX::toPersianDigits(QString::number(hours)) + QStringLiteral(" ساعت و ")
           + StringX::toPersianDigits(QString::number(rest)) + QStringLiteral(" دقیقه");
}

QString TaskDetailsTexts::reminder(const Task &task)
{
    if (!task.scheduledAt())
        return QStringLiteral("روشن");
    const TaskReminder &reminder = task.reminder();
    // A timed task counts back from its time, a date-only task has no time to count from and uses
    // the minute of the day instead.
    if (isTimedSchedule(*task.scheduledAt())) {
        const int offset = reminder.offsetMinutes;
        if (offset == 0)
            return QStringLiteral("سر وقت");
        // Offsets that are not whole hours stay in minutes: 90 reads as 90 minutes, while 120 goes
        // on and reads as 2 hours.
        if (offset < 60 || offset % 60 != 0)
            return StringX::toPersianDigits(QString::number(offset)) + QStringLiteral(" دقیقه قبل");
        // Must come before the division by 60, which would give 24 hours for the same offset.
        if (offset == 1440)
            return QStringLiteral("۱ روز قبل");
        return StringX::toPersianDigits(QString::number(offset / 60)) + QStringLiteral(" ساعت قبل");
    }
    // Minutes since midnight split into hour and minute: 540 becomes 9:00 and 545 becomes 9:05.
    const int m = reminder.minuteOfDay;
    return QStringLiteral("ساعت ") + TimeFormatter::formatTimeOfDay(TimeOfDay{m / 60, m % 60});
}

} // namespace vevuvi
