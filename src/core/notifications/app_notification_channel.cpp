/*
 * Looks up the fixed id, name and description of a notification channel in one switch over the
 * enum. It keeps no state and builds the result anew on each call;
 * AppNotificationRequest::channelDefinition() feeds it the request's own flags. The switch has no
 * default label, so a compiler that warns about unhandled enumerators can point out a channel
 * added without a case.
 */
#include "core/notifications/app_notification_channel.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

AppNotificationChannelDefinition notificationChannelDefinition(AppNotificationChannel channel, bool playSound,
                                                               bool enableVibration)
{
    switch (channel) {
    case AppNotificationChannel::general:
        return {u"vevuvi_general"_s, u"General"_s, u"General Vevuvi notifications"_s};
    case AppNotificationChannel::taskReminders:
        return {u"vevuvi_tasks_v2"_s, u"Task reminders"_s, u"Reminders for scheduled tasks"_s};
    case AppNotificationChannel::habitReminders:
        return {u"vevuvi_habits_v2"_s, u"Habit reminders"_s, u"Reminders for daily, weekly and monthly habits"_s};
    // Android does not let an application change a channel's sound or vibration once it is
    // created, so each combination needs its own id.
    case AppNotificationChannel::medicationReminders:
        // The test for both flags must come first, or true/true would stop at the sound-only
        // variant. With playSound false and enableVibration true, the first two tests fail and the
        // third picks the vibration variant.
        if (playSound && enableVibration)
            return {u"vevuvi_medications_alert_v2"_s, u"Medication reminders"_s,
                    u"Medication reminders with sound and vibration"_s};
        if (playSound)
            return {u"vevuvi_medications_sound_v2"_s, u"Medication reminders - sound only"_s,
                    u"Medication reminders with sound and no vibration"_s};
        if (enableVibration)
            return {u"vevuvi_medications_vibrate_v2"_s, u"Medication reminders - vibration only"_s,
                    u"Medication reminders with vibration and no sound"_s};
        return {u"vevuvi_medications_silent_v2"_s, u"Medication reminders - silent"_s,
                u"Silent medication reminders"_s};
    case AppNotificationChannel::checkIns:
        return {u"vevuvi_check_ins"_s, u"Daily check-ins"_s, u"Morning check-in and nightly review reminders"_s};
    case AppNotificationChannel::focus:
        return {u"vevuvi_focus"_s, u"Focus timer"_s, u"Focus session and break notifications"_s};
    case AppNotificationChannel::cycle:
        return {u"vevuvi_cycle"_s, u"Cycle reminders"_s, u"Private menstrual cycle reminders"_s};
    case AppNotificationChannel::fitness:
        return {u"vevuvi_fitness"_s, u"Fitness reminders"_s, u"Reminders for user-entered fitness routines"_s};
    case AppNotificationChannel::education:
        return {u"vevuvi_education"_s, u"Education reminders"_s,
                u"Classes, exams, assignments, study plans and reviews"_s};
    case AppNotificationChannel::support:
        return {u"vevuvi_support"_s, u"Support messages"_s, u"Replies and updates from Vevuvi support"_s};
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; it repeats the
    // general definition, so the two should change together.
    return {u"vevuvi_general"_s, u"General"_s, u"General Vevuvi notifications"_s};
}

} // namespace vevuvi
