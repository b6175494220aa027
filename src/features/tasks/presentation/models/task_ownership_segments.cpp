/*
 * Turns the partner state into the selector's segments: counts first, then labels, then one pass
 * that marks the current scope.
 */
#include "features/tasks/presentation/models/task_ownership_segments.h"

#include "core/extensions/string_x.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

QList<TaskOwnershipSegment> taskOwnershipSegments(const TaskPartnerState &partner, TaskOwnershipScope current)
{
    if (!partner.space)
        return {};
    // Any status but completed counts, so five shared tasks of which two are completed give the
    // label "مشترک ۳".
    const auto openShared =
        std::count_if(partner.sharedTasks.begin(), partner.sharedTasks.end(),
                      [](const PartnerSharedTask &task) { return task.status != PartnerSharedTaskStatus::completed; });
    const auto count = [](qsizetype n) { return StringX::toPersianDigits(QString::number(n)); };
    QList<TaskOwnershipSegment> segments{
        {TaskOwnershipScope::personal, u"person_outline_rounded"_s, u"کارهای من"_s},
        {TaskOwnershipScope::shared, u"groups_rounded"_s, u"مشترک "_s + count(openShared)},
        {TaskOwnershipScope::partner, u"visibility_rounded"_s, u"همراه "_s + count(partner.receivedTasks.size())},
    };
    // Entries start unselected, so only the one whose scope equals `current` turns true.
    for (TaskOwnershipSegment &segment : segments)
        segment.selected = segment.scope == current;
    return segments;
}

} // namespace vevuvi
