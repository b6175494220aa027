/*
 * Defines what can be asked for, what the answer can be, and the result that carries the answer.
 * Both enums have an enumNameTable overload beside them, chosen by the enum's type alone.
 */
#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// The permissions features ask for, in the application's own vocabulary.
enum class AppPermission {
    notifications,
    calendarReadWrite,
    calendarWriteOnly,
    mediaLibrary,
    externalStorageManagement,
    activityRecognition,
    locationWhenInUse,
};

// The names stand in the order of the enumerators; keep both lists in step when adding or moving
// one.
constexpr auto enumNameTable(AppPermission)
{
    return enumNames(u"notifications", u"calendarReadWrite", u"calendarWriteOnly", u"mediaLibrary",
                     u"externalStorageManagement", u"activityRecognition", u"locationWhenInUse");
}

enum class AppPermissionStatus {
    granted,
    denied,
    permanentlyDenied,
    restricted,
    limited,
    provisional,
    // This and unsupported do not come from a platform status: PermissionService picks them when
    // no runtime permission exists.
    notRequired,
    unsupported,
};

constexpr auto enumNameTable(AppPermissionStatus)
{
    return enumNames(u"granted", u"denied", u"permanentlyDenied", u"restricted", u"limited", u"provisional",
                     u"notRequired", u"unsupported");
}

struct PermissionResult {
    // Starts as denied, so a default-constructed result grants nothing.
    AppPermissionStatus status = AppPermissionStatus::denied;

    friend bool operator==(const PermissionResult &, const PermissionResult &) = default;
};

} // namespace vevuvi
