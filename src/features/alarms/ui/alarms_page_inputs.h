/*
 * Plain bundles of what the alarm list and the alarm editor are opened with; both share ownership
 * of one cubit, and the editor's prefill and alarm may each be absent.
 */
#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/alarms/domain/entities/alarm_entry.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"

#include <memory>
#include <optional>

namespace vevuvi {

struct AlarmsPageInputs {
    PageContext context;
    std::shared_ptr<AlarmCubit> alarms;
};

struct AlarmEditorPageInputs {
    PageContext context;
    std::optional<AlarmEditorPrefill> prefill;
    std::shared_ptr<AlarmCubit> alarms;
    // None for a new alarm.
    std::optional<AlarmEntry> alarm;
};

} // namespace vevuvi
