#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class CycleTrackingStatus { initial, loading, ready, saving, failure };
constexpr auto enumNameTable(CycleTrackingStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"saving", u"failure");
}

// The fields of a copy: a field left out keeps its value; a clear flag empties its field and
// wins over a value given for it.
struct CycleTrackingStatePatch {
    std::optional<CycleTrackingStatus> status;
    std::optional<QString> userId;
    std::optional<DateTime> selectedDate;
    std::optional<DateTime> today;
    std::optional<CycleProfile> profile;
    std::optional<CycleSettings> settings;
    std::optional<QList<MenstrualCycle>> cycles;
    std::optional<QList<CycleDayLog>> visibleLogs;
    std::optional<QList<CycleDayLog>> calendarLogs;
    std::optional<DateTime> calendarRangeStart;
    std::optional<DateTime> calendarRangeEnd;
    std::optional<CycleDayLog> dayLog;
    std::optional<CyclePrediction> prediction;
    std::optional<CycleStatistics> statistics;
    std::optional<CycleAnalyticsSnapshot> analytics;
    std::optional<QList<CycleDayLog>> analyticsLogs;
    std::optional<bool> analyticsLoading;
    std::optional<CycleLifeAnalyticsSnapshot> lifeAnalytics;
    std::optional<bool> lifeAnalyticsLoading;
    std::optional<QList<CycleHealthNotice>> healthNotices;
    std::optional<CycleBodyMoodForecast> bodyMoodForecast;
    std::optional<QList<CycleMedicationOption>> medicationOptions;
    std::optional<CyclePillDoseSnapshot> pillDoseSnapshot;
    std::optional<CycleUndoSnapshot> undoSnapshot;
    std::optional<QString> message;
    std::optional<int> feedbackSerial;
    bool clearProfile = false;
    bool clearDayLog = false;
    bool clearPrediction = false;
    bool clearStatistics = false;
    bool clearAnalytics = false;
    bool clearAnalyticsLogs = false;
    bool clearLifeAnalytics = false;
    bool clearBodyMoodForecast = false;
    bool clearPillDoseSnapshot = false;
    bool clearUndo = false;
    bool clearMessage = false;
};

// What every cycle screen reads. Dates are local midnights. No value equality: every emitted
// state reaches every listener.
struct CycleTrackingState {
    CycleTrackingStatus status = CycleTrackingStatus::initial;
    // Empty until the tracker has started.
    QString userId;
    std::optional<DateTime> selectedDate;
    // The clock's day at the last start, date change or reload.
    std::optional<DateTime> today;
    std::optional<CycleProfile> profile;
    std::optional<CycleSettings> settings;
    // Newest start first.
    QList<MenstrualCycle> cycles;
    // Three days either side of the selected day, oldest first.
    QList<CycleDayLog> visibleLogs;
    // The range the calendar last asked for, oldest first.
    QList<CycleDayLog> calendarLogs;
    std::optional<DateTime> calendarRangeStart;
    std::optional<DateTime> calendarRangeEnd;
    std::optional<CycleDayLog> dayLog;
    std::optional<CyclePrediction> prediction;
    std::optional<CycleStatistics> statistics;
    // Computed once a screen asked for it.
    std::optional<CycleAnalyticsSnapshot> analytics;
    QList<CycleDayLog> analyticsLogs;
    bool analyticsLoading = false;
    std::optional<CycleLifeAnalyticsSnapshot> lifeAnalytics;
    bool lifeAnalyticsLoading = false;
    // Empty while the notices are off.
    QList<CycleHealthNotice> healthNotices;
    std::optional<CycleBodyMoodForecast> bodyMoodForecast;
    QList<CycleMedicationOption> medicationOptions;
    std::optional<CyclePillDoseSnapshot> pillDoseSnapshot;
    // Held exactly while the last period or day change can be undone.
    std::optional<CycleUndoSnapshot> undoSnapshot;
    // Shown once per new feedbackSerial.
    std::optional<QString> message;
    int feedbackSerial = 0;

    bool isBusy() const noexcept
    {
        return status == CycleTrackingStatus::loading || status == CycleTrackingStatus::saving;
    }

    // The newest ongoing cycle without a next start.
    std::optional<MenstrualCycle> ongoingPeriod() const;
    bool hasOngoingPeriod() const { return ongoingPeriod().has_value(); }

    CycleTrackingState copyWith(const CycleTrackingStatePatch &patch) const;
};

} // namespace vevuvi
