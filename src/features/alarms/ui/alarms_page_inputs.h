#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/alarms/presentation/alarm_cubit_port.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"

#include <memory>
#include <optional>

namespace vevuvi {

struct AlarmsPageInputs {
    PageContext context;
    std::shared_ptr<AlarmCubitPort> alarms;
};

struct AlarmEditorPageInputs {
    PageContext context;
    std::optional<AlarmEditorPrefill> prefill;
    std::shared_ptr<AlarmCubitPort> alarms;
};

} // namespace vevuvi
