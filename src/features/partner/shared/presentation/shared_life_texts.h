#pragma once

#include "core/datetime/date_time.h"
#include "core/datetime/time_of_day.h"
#include "features/partner/shared/domain/partner_shared_goal.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/shared/domain/partner_shared_task.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Local midnight of the calendar day after `date`'s local date.
DateTime nextLocalMidnight(const DateTime &date);
// Local midnight of `date`'s local date.
DateTime localMidnight(const DateTime &date);

// "برای من", "برای همراه", "هرکدام انجام داد", "باهم".
QString sharedAssignmentText(PartnerSharedTaskAssignment assignment);
// The compact local date, " • ", the clock.
QString sharedDateTimeLabel(const DateTime &time);
// The task tile's meta line: who, when, the answer awaited or refused, and the shares of a
// task done together.
QString sharedTaskMetaLine(const PartnerSharedTask &task);
// Completed last; otherwise by scheduled, else due, else created time.
QList<PartnerSharedTask> sortedSharedTasks(QList<PartnerSharedTask> tasks);
bool sharedTaskCanComplete(const PartnerSharedTask &task);
bool sharedTaskAwaitsMyAnswer(const PartnerSharedTask &task);
// A task handed to me that I turned down: no longer mine, so it does not read "for me".
bool sharedTaskDeclinedByMe(const PartnerSharedTask &task);

// The clock of the start, or for an all-day event "تمام‌روز" (with its range when it spans days).
QString sharedEventTimeLabel(const PartnerSharedEvent &event);
// Sorted by start: those ending after `now`, and the others latest start first.
struct SharedEventSplit {
    QList<PartnerSharedEvent> upcoming;
    QList<PartnerSharedEvent> past;
};
SharedEventSplit splitSharedEvents(QList<PartnerSharedEvent> events, const DateTime &now);
// "امروز", "فردا", else the long date with its weekday.
QString sharedDayHeader(const DateTime &day, const DateTime &now);

// The event editor's times, local; an all-day end is the midnight after the last day.
struct SharedLifeEventDraft {
    DateTime startsAt;
    DateTime endsAt;
    bool isAllDay = false;

    static SharedLifeEventDraft fresh(const DateTime &now);
    static SharedLifeEventDraft of(const PartnerSharedEvent &event);
    void setAllDay(bool on);
    // A picked start (its clock ignored for an all-day event); the end moves past it when needed.
    void pickStart(const DateTime &date, std::optional<TimeOfDay> time);
    // A picked end; an all-day end becomes the midnight after the picked day.
    void pickEnd(const DateTime &date, std::optional<TimeOfDay> time);
    // The day the end picker starts on.
    DateTime endPickerDate() const;
    bool isValid() const { return endsAt.isAfter(startsAt); }
    QString startLabel() const;
    QString endLabel() const;
};

// The goal's percentage as stored ("37٪", Latin digits) and its bar share clamped to 0..1.
QString sharedGoalProgressText(int progress);
double sharedGoalProgressShare(int progress);
// Snaps a slider value to a multiple of 5 (0..100).
int snappedGoalProgress(int value);
// Open goals first (newest update first), completed ones after.
QList<PartnerSharedGoal> sortedSharedGoals(QList<PartnerSharedGoal> goals);

// "هرکدام" / "باهم" and their hints.
QString sharedHabitModeText(PartnerSharedHabitMode mode);
// Days 1 Monday … 7 Sunday, short Persian names.
QString sharedWeekdayShort(int day);
// Ticks or unticks a day, never the last one; ascending.
QList<int> toggledHabitDay(QList<int> days, int day);
// The day's check-in line of a habit.
QString sharedHabitTodayText(const PartnerSharedHabit &habit, const DateTime &now);

} // namespace vevuvi
