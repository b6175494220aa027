#pragma once

#include "core/datetime/date_time.h"
#include "features/alarms/domain/entities/alarm_enums.h"

#include <QList>
#include <QString>

#include <optional>
#include <set>

namespace vevuvi {

class Value;
class ValueMap;

// One task the person solves before a ringing alarm stops.
struct AlarmMission {
    AlarmMissionType type = AlarmMissionType::math;
    AlarmMissionDifficulty difficulty = AlarmMissionDifficulty::medium;
    int target = 3;
    std::optional<QString> phrase;

    // The target a mission of this type and difficulty starts with.
    static int defaultTarget(AlarmMissionType type, AlarmMissionDifficulty difficulty);
    // The nearest target the type allows.
    static int safeTarget(AlarmMissionType type, int target);

    static AlarmMission fromMap(const ValueMap &map);
    ValueMap toMap() const;

    friend bool operator==(const AlarmMission &, const AlarmMission &) = default;
};

// One alarm. Alarms are told apart by id; the record has no equality of its own.
struct AlarmEntry {
    static constexpr int maxMissions = 5;

    QString id;
    QString label = QStringLiteral("آلارم");
    int hour = 7;
    int minute = 0;
    bool enabled = false;
    AlarmRepeatMode repeatMode = AlarmRepeatMode::once;
    // Local midnight of a one-shot alarm's day.
    std::optional<DateTime> date;
    // 1 = Monday … 7 = Sunday.
    std::set<int> weekdays;
    // Jalali days of the month, 1..31.
    std::set<int> monthlyDays;
    std::optional<QString> soundUri;
    QString soundLabel = defaultSoundLabel();
    bool vibrate = true;
    bool gradualVolume = true;
    int snoozeMinutes = 5;
    int maxSnoozes = 2;
    AlarmSourceType sourceType = AlarmSourceType::personal;
    std::optional<QString> sourceId;
    std::optional<QString> ownerUserId;
    AlarmPrivacyMode privacyMode = AlarmPrivacyMode::full;
    int offsetMinutes = 0;
    bool suspended = false;
    std::optional<DateTime> notBefore;
    QList<AlarmMission> missions;
    bool hardWake = false;
    bool wakeVerification = false;
    int wakeVerificationMinutes = 5;
    AlarmVolumeButtonBehavior volumeButtonBehavior = AlarmVolumeButtonBehavior::snooze;
    AlarmVibrationPattern vibrationPattern = AlarmVibrationPattern::standard;
    int gradualVolumeSeconds = 30;
    AlarmKind alarmKind = AlarmKind::wakeUp;
    AlarmVisualTheme visualTheme = AlarmVisualTheme::dawn;
    std::optional<DateTime> snoozedUntil;
    std::optional<DateTime> oneShotCompletedAt;
    std::optional<DateTime> oneShotRearmedAt;

    static QString defaultSoundLabel() { return QStringLiteral("صدای پیش‌فرض دستگاه"); }

    // Never fails: every field that does not read falls back to its default.
    static AlarmEntry fromMap(const ValueMap &map);
    // All 34 keys in field order, null for an absent value.
    ValueMap toMap() const;

    // Enabled and not suspended.
    bool isActive() const noexcept { return enabled && !suspended; }

    // The next ringing moment strictly after `reference` (local time), or none.
    std::optional<DateTime> nextOccurrence(const DateTime &reference) const;
    std::optional<DateTime> nextOccurrence() const;

    // A one-shot alarm that rang and was not armed again since.
    bool oneShotWasCompleted() const;

    // An enabled, undated one-shot alarm pinned to the day it will ring next after `now`.
    AlarmEntry withFixedOneShotDate(const DateTime &now) const;
    // A one-shot alarm dated today whose time has passed moves to tomorrow.
    AlarmEntry rollOneShotForwardIfNeeded(const DateTime &now) const;
};

} // namespace vevuvi
