/*
 * Works out when an agenda item takes place, by testing a given day or by searching forward from a
 * moment. Both routes take their recurring days from the effective weekdays, so a change there
 * affects the day view and the next occurrence alike. Days are compared as local calendar dates,
 * and the time of day comes from the scheduled time.
 */
#include "features/education/domain/entities/education_entities.h"

#include <algorithm>

namespace vevuvi {

namespace {

DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

QList<int> EducationAgendaItem::effectiveWeekdays() const
{
    // The empty result means that a weekly item of another kind has no occurrence in either the
    // day test or the forward search.
    if (kind != EducationAgendaKind::classSession || recurrence != EducationAgendaRecurrence::weekly)
        return {};
    QList<int> days;
    for (int day : weekdays) {
        if (day >= 1 && day <= 7 && !days.contains(day))
            days.append(day);
    }
    std::sort(days.begin(), days.end());
    if (days.isEmpty())
        days.append(scheduledAt.toLocal().weekday());
    return days;
}

bool EducationAgendaItem::occursOn(const DateTime &day) const
{
    if (kind == EducationAgendaKind::assignment && completedAt)
        return false;
    const DateTime asked = localDay(day);
    // Comparing midnights lets an item scheduled at 18:00 match a day asked for at 08:00.
    const DateTime first = localDay(scheduledAt);
    if (recurrence == EducationAgendaRecurrence::none)
        return asked == first;
    if (asked.isBefore(first))
        return false;
    return effectiveWeekdays().contains(asked.weekday());
}

DateTime EducationAgendaItem::occurrenceOn(const DateTime &day) const
{
    const DateTime asked = day.toLocal();
    const DateTime at = scheduledAt.toLocal();
    return DateTime::local(asked.year(), asked.month(), asked.day(), at.hour(), at.minute());
}

std::optional<DateTime> EducationAgendaItem::nextOccurrenceForWeekdayFrom(const DateTime &from, int weekday) const
{
    if (weekday < 1 || weekday > 7 || !effectiveWeekdays().contains(weekday))
        return std::nullopt;
    const DateTime start = scheduledAt.toLocal();
    // Starting from the later of the two moments keeps the search from yielding a date before the
    // item's first one. From a Wednesday (3), Friday (5) gives an offset of (5 - 3 + 7) % 7 = 2
    // and Monday (1) gives 5. Only offset 0 leads to a second try at 7, needed when today's time
    // has already passed.
    const DateTime base = (from.isAfter(scheduledAt) ? from : scheduledAt).toLocal();
    // The days ahead that fall on the weekday: this one's next, and the one a week later.
    for (int i = (weekday - base.weekday() + 7) % 7; i <= 7; i += 7) {
        // Calendar days: a clock change keeps the time of day.
        const DateTime day = DateTime::local(base.year(), base.month(), base.day() + i);
        const DateTime at = DateTime::local(day.year(), day.month(), day.day(), start.hour(), start.minute());
        if (!at.isBefore(scheduledAt) && !at.isBefore(from))
            return at;
    }
    return std::nullopt;
}

std::optional<DateTime> EducationAgendaItem::nextOccurrenceFrom(const DateTime &from) const
{
    if (kind == EducationAgendaKind::assignment && completedAt)
        return std::nullopt;
    if (recurrence == EducationAgendaRecurrence::weekly) {
        std::optional<DateTime> next;
        // Each weekday yields its own candidate, and the earliest wins; sorted weekday order alone
        // would not do, since from a Friday the next Monday comes after Saturday.
        for (int day : effectiveWeekdays()) {
            const std::optional<DateTime> candidate = nextOccurrenceForWeekdayFrom(from, day);
            if (candidate && (!next || candidate->isBefore(*next)))
                next = candidate;
        }
        return next;
    }
    if (kind == EducationAgendaKind::assignment)
        return scheduledAt.toLocal();
    if (scheduledAt.isBefore(from))
        return std::nullopt;
    return scheduledAt.toLocal();
}

} // namespace vevuvi
