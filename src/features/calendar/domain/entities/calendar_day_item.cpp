/*
 * Gives each day item type its label and colour role by table lookup, and decides whether an item
 * touches a given local day.
 */
#include "features/calendar/domain/entities/calendar_day_item.h"

#include <array>
#include <cstddef>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct TypeRow {
    const char16_t *label;
    CalendarItemColorRole role;
};

// Rows are matched to types by position alone: educationExam has index 9 and so gets the tenth
// row. A reordered enum needs the rows reordered too, and a missing row would compile as a null
// label.
constexpr std::array<TypeRow, calendarDayItemTypeCount> typeRows{{
    {u"کار", CalendarItemColorRole::primary},
    {u"عادت", CalendarItemColorRole::secondary},
    {u"رویداد", CalendarItemColorRole::tertiary},
    {u"مشترک", CalendarItemColorRole::primary},
    {u"همراه", CalendarItemColorRole::secondary},
    {u"برنامه تمرین", CalendarItemColorRole::secondary},
    {u"فعالیت بدنی", CalendarItemColorRole::primary},
    {u"جلسه تمرین", CalendarItemColorRole::tertiary},
    {u"تکلیف", CalendarItemColorRole::primary},
    {u"امتحان", CalendarItemColorRole::tertiary},
    {u"کلاس", CalendarItemColorRole::secondary},
    {u"مطالعه", CalendarItemColorRole::primary},
    {u"مرور", CalendarItemColorRole::secondary},
}};

} // namespace

QString calendarDayItemTypeLabel(CalendarDayItemType type)
{
    // at() throws std::out_of_range for a value outside the table.
    return QString::fromUtf16(typeRows.at(std::size_t(type)).label);
}

CalendarItemColorRole calendarDayItemColorRole(CalendarDayItemType type)
{
    return typeRows.at(std::size_t(type)).role;
}

bool isEducationType(CalendarDayItemType type)
{
    // Holds only while the education types are the last ones in the enum.
    return type >= CalendarDayItemType::educationAssignment;
}

bool CalendarDayItem::occursOn(const DateTime &date) const
{
    // The next local midnight, so a 23- or 25-hour day is one day.
    const DateTime day = DateTime::local(date.year(), date.month(), date.day());
    // On the 31st this asks for day 32 and counts on DateTime::local to carry it into the next
    // month.
    const DateTime next = DateTime::local(date.year(), date.month(), date.day() + 1);
    return start.isBefore(next) && end.isAfter(day);
}

} // namespace vevuvi
