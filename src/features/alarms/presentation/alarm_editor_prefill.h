#pragma once

#include "features/alarms/domain/entities/alarm_enums.h"

#include <QString>

namespace vevuvi {

// What a new alarm's editor suggests.
struct AlarmEditorPrefill {
    QString label;
    AlarmKind kind = AlarmKind::wakeUp;
    AlarmRepeatMode repeatMode = AlarmRepeatMode::once;
    AlarmVisualTheme theme = AlarmVisualTheme::dawn;

    // The water page's reminder: "یادآوری آب", a daily reminder in the mist theme.
    static AlarmEditorPrefill waterReminder()
    {
        return {QStringLiteral("یادآوری آب"), AlarmKind::reminder, AlarmRepeatMode::daily, AlarmVisualTheme::mist};
    }

    friend bool operator==(const AlarmEditorPrefill &, const AlarmEditorPrefill &) = default;
};

} // namespace vevuvi
