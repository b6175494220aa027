#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class AppNotificationChannel {
    general,
    taskReminders,
    habitReminders,
    medicationReminders,
    checkIns,
    focus,
    cycle,
    fitness,
    education,
    support,
};

constexpr auto enumNameTable(AppNotificationChannel)
{
    return enumNames(u"general", u"taskReminders", u"habitReminders", u"medicationReminders", u"checkIns", u"focus",
                     u"cycle", u"fitness", u"education", u"support");
}

enum class AppNotificationPriority { low, normal, high };

constexpr auto enumNameTable(AppNotificationPriority)
{
    return enumNames(u"low", u"normal", u"high");
}

enum class NotificationRecurrence { none, daily, weekly };

constexpr auto enumNameTable(NotificationRecurrence)
{
    return enumNames(u"none", u"daily", u"weekly");
}

enum class NotificationSchedulePrecision { exact, inexact };

constexpr auto enumNameTable(NotificationSchedulePrecision)
{
    return enumNames(u"exact", u"inexact");
}

// What a platform with notification channels is told about a channel.
struct AppNotificationChannelDefinition {
    QString id;
    QString name;
    QString description;

    bool operator==(const AppNotificationChannelDefinition &) const = default;
};

// The definition of a channel. Only medication reminders depend on the two sound flags
// (four variants); every other channel has one definition.
AppNotificationChannelDefinition notificationChannelDefinition(AppNotificationChannel channel, bool playSound,
                                                               bool enableVibration);

} // namespace vevuvi
