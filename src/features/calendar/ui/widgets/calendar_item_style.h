#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"

#include <QColor>
#include <QString>

class QWidget;

namespace vevuvi {

// The item's own colour when it has one, else its type's colour in the theme of `context`.
QColor calendarItemColor(const CalendarDayItem &item, const QWidget *context);
// The type's theme colour.
QColor calendarTypeColor(CalendarDayItemType type, const QWidget *context);
// The icon of the type in the icon set.
QString calendarTypeIcon(CalendarDayItemType type);

} // namespace vevuvi
