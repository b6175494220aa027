#pragma once

#include "core/shared/value.h"
#include "features/medications/domain/medication.h"

#include <QList>

namespace vevuvi {

// Today's doses with their logs: open doses first, then by time; the next open dose from now
// and the first open one, overdue or not. Without "dataReady".
ValueMap homeWidgetMedicationsSection(const QList<MedicationDoseOccurrence> &doses,
                                      const QList<MedicationDoseLog> &logs, const DateTime &now);

} // namespace vevuvi
