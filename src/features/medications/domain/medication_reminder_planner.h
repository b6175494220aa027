#pragma once

#include "core/datetime/date_time.h"
#include "features/medications/domain/medication.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vevuvi {

// The reminders that should be pending from `now` on, computed from the plans, their reminder
// settings and the doses already logged. A schedule with an end date or a dose/pause cycle gets
// one-shot items over a bounded horizon; an open-ended daily or weekday schedule gets one
// repeating item per dose time (and weekday) at its next dose not logged yet. Days are calendar
// days in local time, never 24-hour steps. Reads and writes nothing.
class MedicationReminderPlanner {
public:
    static constexpr int maxItems = 60;
    static constexpr int finiteHorizonDays = 120;
    static constexpr int nextOccurrenceSearchDays = 15;

    // Sorted by fire time; at most `maxItems`, repeating items first when there are more.
    // `doseLogs` must hold at least those of the last day; settings missing from the map are
    // the defaults.
    static QList<MedicationReminderPlanItem> build(const QList<MedicationDoseLog> &doseLogs, const DateTime &now,
                                                   const QList<MedicationPlan> &plans,
                                                   const QHash<QString, MedicationReminderSettings> &settings);

    // The item keys.
    static QString oneShotKey(const QString &occurrenceId, MedicationReminderKind kind);
    static QString dailyKey(const QString &medicationId, MedicationTime time, MedicationReminderKind kind);
    static QString weeklyKey(const QString &medicationId, int weekday, MedicationTime time,
                             MedicationReminderKind kind);
};

} // namespace vevuvi
