/*
 * Maps each status, priority and energy value to the Persian text shown to the user. These labels
 * are separate from the English names in the enumNameTable() functions, so rewording one leaves
 * those names unchanged.
 */
#include "features/tasks/domain/entities/task_enums.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString taskStatusLabel(TaskStatus status)
{
    switch (status) {
    case TaskStatus::inbox:
        // Reads "without a time" rather than translating the enumerator's name.
        return u"بدون زمان"_s;
    case TaskStatus::planned:
        return u"برنامه‌ریزی‌شده"_s;
    case TaskStatus::inProgress:
        return u"در حال انجام"_s;
    case TaskStatus::notCompleted:
        return u"انجام نشده"_s;
    case TaskStatus::completed:
        return u"انجام‌شده"_s;
    case TaskStatus::cancelled:
        return u"لغوشده"_s;
    case TaskStatus::archived:
        return u"بایگانی"_s;
    }
    // Reached only by a value outside the enumerators, which gets an empty label. With no default
    // case, compilers can warn when a new status lacks a label.
    return {};
}

QString taskPriorityLabel(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low:
        return u"کم"_s;
    case TaskPriority::medium:
        return u"متوسط"_s;
    case TaskPriority::high:
        return u"زیاد"_s;
    case TaskPriority::critical:
        return u"فوری"_s;
    }
    return {};
}

QString taskEnergyLabel(TaskEnergyRequirement energy)
{
    switch (energy) {
    case TaskEnergyRequirement::recovery:
        return u"سبک"_s;
    case TaskEnergyRequirement::routine:
        return u"معمولی"_s;
    case TaskEnergyRequirement::deep:
        return u"عمیق"_s;
    }
    return {};
}

} // namespace vevuvi
