/*
 * Plain value bundles from which the habit list, editor and details pages start; each pairs the
 * page context with that page's own settings and holds no logic.
 */
#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/habit_tracker/presentation/habit_editor_prefill.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"

#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

struct HabitListPageInputs {
    PageContext context;
    std::optional<QString> initialGoalId;
    bool showHeader = true;
    bool showFilters = true;
    bool showAppBar = true;
    // As for the task list: the program hub may change it later through setShowCreateButton(bool).
    bool showCreateButton = true;
    OpenAction onCreate;
    OpenById onOpen;
    // Shared ownership: the cubit lives at least as long as these inputs; the pointer is null
    // unless set.
    std::shared_ptr<HabitPartnerCubit> partner;
};

struct HabitEditorPageInputs {
    PageContext context;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<HabitEditorPrefill> prefill;
};

struct HabitDetailsPageInputs {
    PageContext context;
    QString habitId;
};

} // namespace vevuvi
