#pragma once

#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class MedicationsCubit;

using MedicationPlanAction = std::function<QCoro::Task<bool>(MedicationPlan)>;
using MedicationLogAction = std::function<QCoro::Task<bool>(MedicationDoseLog)>;

// How the medications page opens its sheets; each completes when its sheet closes. An empty
// one leaves its button without effect.
struct MedicationSheetOpeners {
    std::function<QCoro::Task<void>(QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                                    std::optional<MedicationPlan> existing,
                                    std::optional<MedicationReminderSettings> settings)>
        editor;
    std::function<QCoro::Task<void>(QWidget *context, std::shared_ptr<MedicationsCubit> cubit,
                                    MedicationReminderSettings settings, MedicationPlan plan)>
        reminder;
    std::function<QCoro::Task<void>(QWidget *context, QList<MedicationDoseLog> logs, MedicationLogAction onDelete)>
        history;
    std::function<QCoro::Task<void>(QWidget *context, MedicationPlanAction onDelete, MedicationPlanAction onRestore,
                                    QList<MedicationPlan> plans)>
        archive;
};

// The feature's own sheets.
MedicationSheetOpeners medicationSheets();

} // namespace vevuvi
