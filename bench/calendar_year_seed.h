// A year of what the calendar shows, for its benchmarks: 1,500 calendar events over 2025 (most
// under two hours, a sixth overnight, a tenth all-day over one to three days, one in twenty
// lasting one to six weeks across months), 3,000 tasks, 40 habits (10 on Jalali month days, a
// quarter with reminders, one at 23:50 running into the next day) with 7,300 completions, and
// 120 partner shared events.
#pragma once

#include "features/calendar/presentation/models/calendar_day_items.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace vevuvi::bench {

inline const DateTime kYearStart = DateTime::local(2025, 1, 1);
inline const DateTime kYearEnd = DateTime::local(2026, 1, 1);
inline constexpr int kYearDays = 365;

// Everything is built anew on each call; a caller that reads the year more than once should keep
// the result, as `year()` in calendar_page_bench.cpp does with its static.
inline CalendarItemSources calendarYearSources()
{
    using namespace Qt::StringLiterals;
    using std::chrono::hours;
    using std::chrono::minutes;
    // The fixed seed gives a build the same year on every run, so timings stay comparable. The
    // draws form one sequence: adding or removing one changes the records made after it.
    std::mt19937 random(20250615);
    const DateTime made = DateTime::local(2024, 12, 1);
    CalendarItemSources s;
    for (int i = 0; i < 40; ++i) {
        HabitSchedule::Fields fields;
        // Monthly days are {1, 15, 31} for i = 0 up to {10, 15, 31} for i = 9; day 31 also
        // exercises months too short to have it.
        if (i < 10) {
            fields.recurrenceType = HabitRecurrenceType::monthly;
            fields.monthlyDays = {1 + i, 15, 31};
        } else {
            fields.weekdays = {1, 3, 5, 6, 7};
        }
        // Must come before the i % 4 test, which 4 passes as well and which would give it 11:00.
        // The other multiples of 4 get 07:00, 11:00 or 15:00.
        if (i == 4)
            fields.reminderTime = Duration(hours(23) + minutes(50));
        else if (i % 4 == 0)
            fields.reminderTime = Duration(hours(7 + i % 12));
        s.habits.append(Habit(HabitFields{.id = u"habit-%1"_s.arg(i),
                                          .title = u"عادت %1"_s.arg(i),
                                          .schedule = HabitSchedule(fields),
                                          .targetValue = 1.0 + i % 3,
                                          .createdAt = made,
                                          .updatedAt = made}));
    }
    // On average 20 a day. Days are drawn without looking at the habit's schedule, and one habit
    // may get several completions on the same day, under different ids.
    for (int i = 0; i < 7300; ++i) {
        const DateTime day = DateTime::local(2025, 1, 1 + int(random() % kYearDays));
        s.completions.append(HabitCompletion{.id = u"c-%1"_s.arg(i),
                                             .habitId = u"habit-%1"_s.arg(random() % 40),
                                             .date = day,
                                             .value = double(1 + random() % 3)});
    }
    for (int i = 0; i < 3000; ++i) {
        // Day numbers run from 1 to 365 and are passed as days of January, leaving
        // `DateTime::local` to carry them into later months: day 40 is 9 February.
        const int day = 1 + int(random() % kYearDays);
        // A quarter at midnight: all-day tasks.
        const DateTime at = i % 4 == 0 ? DateTime::local(2025, 1, day)
                                       : DateTime::local(2025, 1, day, int(random() % 24), int(random() % 60));
        // A task has either a scheduled or a due time, not both. Task 140 is divisible by 4, 5 and
        // 7: due at midnight, unscheduled and completed at that same moment.
        s.tasks.append(Task(TaskFields{.id = u"task-%1"_s.arg(i),
                                       .title = u"کار %1"_s.arg(i),
                                       .status = i % 7 == 0 ? TaskStatus::completed : TaskStatus::planned,
                                       .scheduledAt = i % 5 == 0 ? std::nullopt : std::optional<DateTime>(at),
                                       .dueAt = i % 5 == 0 ? std::optional<DateTime>(at) : std::nullopt,
                                       .completedAt = i % 7 == 0 ? std::optional<DateTime>(at) : std::nullopt,
                                       .createdAt = made,
                                       .updatedAt = made}));
    }
    for (int i = 0; i < 1500; ++i) {
        const int day = 1 + int(random() % kYearDays);
        CalendarEventFields fields{.id = u"event-%1"_s.arg(i), .title = u"رویداد %1"_s.arg(i)};
        fields.createdAt = made;
        fields.updatedAt = made;
        const int kind = int(random() % 20);
        // One in twenty, lasting 7 to 42 days; one that starts late in December runs past
        // `kYearEnd`.
        if (kind == 0) {
            fields.start = DateTime::local(2025, 1, day);
            fields.end = DateTime::local(2025, 1, day + 7 + int(random() % 36));
            fields.isAllDay = true;
        } else if (kind <= 2) {
            fields.start = DateTime::local(2025, 1, day);
            fields.end = DateTime::local(2025, 1, day + 1 + int(random() % 3));
            fields.isAllDay = true;
        } else if (kind <= 6) {
            // Starts between 21:00 and 23:59 and lasts 3 to 10 hours, so the earliest end is
            // midnight itself.
            fields.start = DateTime::local(2025, 1, day, 21 + int(random() % 3), int(random() % 60));
            fields.end = fields.start.add(Duration(hours(3 + int(random() % 8))));
        } else {
            // Starts on a quarter hour from 07:00 to 20:45 and lasts 30 to 119 minutes, so the
            // latest end is 22:44 and the event stays within its day.
            fields.start = DateTime::local(2025, 1, day, 7 + int(random() % 14), int(random() % 4) * 15);
            fields.end = fields.start.add(Duration(minutes(30 + int(random() % 90))));
        }
        s.events.append(CalendarEvent(std::move(fields)));
    }
    for (int i = 0; i < 120; ++i) {
        const DateTime start = DateTime::local(2025, 1, 1 + int(random() % kYearDays), 18);
        s.partner.sharedEvents.append(PartnerSharedEvent{.id = u"shared-%1"_s.arg(i),
                                                         .title = u"برنامه %1"_s.arg(i),
                                                         .startsAt = start,
                                                         .endsAt = start.add(Duration(hours(2)))});
    }
    return s;
}

} // namespace vevuvi::bench
