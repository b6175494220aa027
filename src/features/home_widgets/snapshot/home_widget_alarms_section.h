#pragma once

#include "core/shared/value.h"
#include "features/alarms/domain/entities/alarm_entry.h"

#include <QList>

namespace vevuvi {

// The account's personal alarms and those it linked to a task, habit or medication of its
// own that will ring again after now; the soonest is "next". Without "dataReady".
ValueMap homeWidgetAlarmsSection(const QList<AlarmEntry> &alarms, const QString &userId, const DateTime &now);

} // namespace vevuvi
