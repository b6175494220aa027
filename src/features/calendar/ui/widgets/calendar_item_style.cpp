/*
 * Picks the colour and icon for a calendar item: a colour stored on the item wins, otherwise its
 * type's role selects one from the theme of the context widget.
 */
#include "features/calendar/ui/widgets/calendar_item_style.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

#include <array>
#include <cstddef>

using namespace Qt::StringLiterals;

namespace vevuvi {

QColor calendarTypeColor(CalendarDayItemType type, const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    switch (calendarDayItemColorRole(type)) {
    case CalendarItemColorRole::primary:
        return scheme.primary;
    case CalendarItemColorRole::secondary:
        return scheme.secondary;
    case CalendarItemColorRole::tertiary:
        break;
    }
    // A scheme without a valid tertiary colour falls back to secondary, so both roles then look
    // alike.
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

QColor calendarItemColor(const CalendarDayItem &item, const QWidget *context)
{
    // The number is read as 0xAARRGGBB with its alpha kept, so 0x80FF0000 is half-transparent red.
    if (item.colorValue)
        return QColor::fromRgba(QRgb(quint32(*item.colorValue)));
    return calendarTypeColor(item.type, context);
}

QString calendarTypeIcon(CalendarDayItemType type)
{
    // The type is the index, so the order must follow the enum's values; at() throws past the end.
    static const std::array<QString, calendarDayItemTypeCount> icons{
        u"task_alt_rounded"_s,        u"repeat_rounded"_s,         u"event_rounded"_s,
        u"diversity_1_outlined"_s,    u"visibility_outlined"_s,    u"event_note_rounded"_s,
        u"directions_run_rounded"_s,  u"fitness_center_rounded"_s, u"assignment_turned_in_outlined"_s,
        u"quiz_outlined"_s,           u"school_outlined"_s,        u"auto_stories_outlined"_s,
        u"psychology_alt_outlined"_s,
    };
    return icons.at(std::size_t(type));
}

} // namespace vevuvi
