#pragma once

#include "core/datetime/date_time.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The signed-in user's side of a cycle share.
enum class PeriodPartnerRole { owner, viewer };
enum class PeriodPartnerSpaceStatus { active, paused };

// What the viewer of a share may see.
struct PeriodPartnerPermissions {
    bool shareCyclePhase = false;
    bool sharePredictedPeriod = false;
    bool shareGeneralCalendar = false;
    bool shareMood = false;
    bool shareSymptoms = false;
    bool sharePain = false;

    friend bool operator==(const PeriodPartnerPermissions &, const PeriodPartnerPermissions &) = default;
};

// One share as the signed-in user sees it.
struct PeriodPartnerConnection {
    QString id;
    PeriodPartnerRole role = PeriodPartnerRole::owner;
    std::optional<QString> partnerSpaceId;
    bool partnerSpaceLinked = false;
    std::optional<PeriodPartnerSpaceStatus> partnerSpaceStatus;
    std::optional<QString> counterpartyDisplayName;
    PeriodPartnerPermissions permissions;
    DateTime shareStartedAt;
    DateTime createdAt;
};

struct PeriodPartnerToday {
    std::optional<QString> currentPhase;
    std::optional<bool> periodActive;
    std::optional<int> cycleDay;
};

// Calendar dates are civil dates, never a local midnight (some zones skip one).
struct PeriodPartnerPrediction {
    QDate mostLikelyStart;
    QDate windowStart;
    QDate windowEnd;
    QString confidence;
};

struct PeriodPartnerCalendarCycle {
    QDate startDate;
    std::optional<QDate> periodEndDate;
};

struct PeriodPartnerSymptom {
    std::optional<QString> type;
};

struct PeriodPartnerPain {
    std::optional<QString> location;
    std::optional<QString> intensity;
};

// An absent list and an empty one are kept apart.
struct PeriodPartnerDailyInsight {
    QDate date;
    std::optional<QStringList> moodTags;
    std::optional<QList<PeriodPartnerSymptom>> symptoms;
    std::optional<QList<PeriodPartnerPain>> pain;
};

// The viewer's read-only picture of one share.
struct PeriodPartnerSnapshot {
    QString connectionId;
    DateTime generatedAt;
    PeriodPartnerToday today;
    std::optional<PeriodPartnerPrediction> prediction;
    QList<PeriodPartnerCalendarCycle> calendar;
    QList<PeriodPartnerDailyInsight> dailyInsights;
};

// An invite of the older invite-code sharing kept on this device.
struct PeriodPartnerInvite {
    QString id;
    QString inviteCode;
    DateTime expiresAt;

    bool isActiveAt(const DateTime &time) const { return expiresAt.isAfter(time); }
};

// What helps the owner when she is not well, in this order.
enum class PeriodPartnerSupportPreference {
    affection,
    hugIfWanted,
    personalSpace,
    listenOnly,
    practicalHelp,
    lighterPlans,
    smallGesture,
    noPeriodJokes,
    doNotAttributeConflictToPeriod,
};

// The owner's support preferences; the default stands for nothing stored.
struct PeriodPartnerSupportPreferences {
    // In the order chosen, each once.
    QList<PeriodPartnerSupportPreference> selected;
    QString customText;

    friend bool operator==(const PeriodPartnerSupportPreferences &, const PeriodPartnerSupportPreferences &) = default;
};

} // namespace vevuvi
