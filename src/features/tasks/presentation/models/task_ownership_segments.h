#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"

#include <QList>
#include <QString>

namespace vevuvi {

struct TaskPartnerState;

// One segment of the ownership selector.
struct TaskOwnershipSegment {
    TaskOwnershipScope scope;
    // A Material icon name.
    QString icon;
    QString label;
    bool selected = false;
};

// The selector's segments: none without a partner space; else personal ("کارهای من"),
// shared ("مشترک " and the count of shared tasks not completed) and partner ("همراه " and
// the count of received tasks), counts in Persian digits, the current scope selected.
QList<TaskOwnershipSegment> taskOwnershipSegments(const TaskPartnerState &partner, TaskOwnershipScope current);

} // namespace vevuvi
