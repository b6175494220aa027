/*
 * Counts the alarms that will still ring for the account and finds the soonest in one pass over
 * the list.
 */
#include "features/home_widgets/snapshot/home_widget_alarms_section.h"

#include "core/shared/enum_names.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

ValueMap homeWidgetAlarmsSection(const QList<AlarmEntry> &alarms, const QString &userId, const DateTime &now)
{
    qint64 active = 0;
    const AlarmEntry *next = nullptr;
    DateTime nextAt;
    for (const AlarmEntry &alarm : alarms) {
        // The owner is compared only for alarms linked to something; personal ones pass whatever
        // their owner id says.
        if (alarm.sourceType != AlarmSourceType::personal && alarm.ownerUserId != userId)
            continue;
        const std::optional<DateTime> at = alarm.nextOccurrence(now);
        if (!at)
            continue;
        ++active;
        // Only a strictly earlier time replaces the candidate, so of two alarms at 07:00 the first
        // in the list stays.
        if (!next || at->isBefore(nextAt)) {
            next = &alarm;
            nextAt = *at;
        }
    }
    Value item;
    if (next) {
        item = ValueMap{{u"id"_s, next->id},
                        {u"label"_s, next->label},
                        {u"at"_s, nextAt},
                        {u"privacyMode"_s, enumName(next->privacyMode)}};
    }
    return ValueMap{{u"activeCount"_s, active}, {u"next"_s, item}};
}

} // namespace vevuvi
