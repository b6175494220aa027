/*
 * Defines the requests that the route and the screens send to the cycle tracking machine, as plain
 * structs of values joined in the CycleTrackingEvent variant. The settings requests carry their
 * whole group of values and not a difference: the handlers build the new settings from the fields
 * they receive, so a sender must fill in the unchanged ones too, or the defaults declared here are
 * used. An empty optional has a meaning of its own, such as falling back to the selected day or
 * removing a stored value. The structs check nothing themselves; busy state, dates and permissions
 * are judged in the handlers.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Sent by the route when it makes the machine and when a sync asks the page to refresh.
struct CycleTrackingStarted {
    QString userId;
    std::optional<DateTime> selectedDate;
};

struct CycleTrackingDateChanged {
    DateTime date;
};

// No date: the selected day.
struct CyclePeriodStartRequested {
    std::optional<DateTime> date;
};

struct CyclePeriodEndRequested {
    std::optional<DateTime> date;
};

struct CyclePastPeriodSubmitted {
    DateTime startDate;
    std::optional<DateTime> endDate;
};

struct CyclePastPeriodUpdated {
    QString cycleId;
    DateTime startDate;
    std::optional<DateTime> endDate;
    PeriodEndStatus periodEndStatus = PeriodEndStatus::ended;
};

struct CycleDayTrackingSubmitted {
    CycleDayInput input;
};

struct CycleTrackingFieldsChanged {
    QList<CycleTrackingField> fields;
};

struct CycleCalendarSystemChanged {
    CycleCalendarSystem calendarSystem = CycleCalendarSystem::persian;
};

// The fertile window is stored as on only when showPredictions is on too; while the contraception
// settings suppress the likelihood estimate, the stored choice is kept instead.
struct CyclePredictionSettingsChanged {
    bool showPredictions = true;
    bool showEstimatedFertileWindow = true;
    // None clears the profile's typical cycle length.
    std::optional<int> typicalCycleLengthDays;
};

// Turning on at least one of the four reminders needs notification permission; without it none of
// these values is saved.
struct CycleNotificationSettingsChanged {
    bool periodReminderEnabled = false;
    int periodReminderDaysBefore = 0;
    bool dailyLogReminderEnabled = false;
    int dailyLogReminderHour = 0;
    int dailyLogReminderMinute = 0;
    bool periodEndCheckReminderEnabled = false;
    bool fertileWindowReminderEnabled = false;
    bool hideSensitiveNotificationContent = false;
};

struct CyclePrivacySettingsChanged {
    bool biometricLockEnabled = false;
    bool obscureInAppSwitcher = false;
};

struct CycleHealthNoticeSettingsChanged {
    bool enabled = false;
};

struct CycleDeleteAllDataRequested {};

struct CycleCalendarRangeRequested {
    DateTime start;
    DateTime end;
};

struct CycleAnalyticsRequested {};

struct CycleLifeAnalyticsRequested {};

struct CycleTrackingUndoRequested {};

struct CycleModeChanged {
    CycleTrackingMode mode = CycleTrackingMode::cycleTracking;
};

// Sending this also puts the profile into pregnancy mode, and an empty estimatedDueDate removes
// the stored one.
struct CyclePregnancyDatesChanged {
    DateTime pregnancyStartedOn;
    std::optional<DateTime> estimatedDueDate;
};

struct CycleContraceptionSettingsChanged {
    CycleContraceptionMethod method = CycleContraceptionMethod::none;
    std::optional<DateTime> startedOn;
    std::optional<DateTime> nextActionDate;
    bool reminderEnabled = false;
    int reminderHour = 0;
    int reminderMinute = 0;
};

struct CyclePillPlanSaved {
    CycleContraceptivePillPlan plan;
};

// Sets the plan's last day and needs the medication port, whereas CyclePillStopped marks the plan
// as stopped and can run without the port.
struct CyclePillProgramEnded {
    DateTime date;
};

struct CyclePillStopped {
    DateTime date;
};

// Screens send taken or skipped.
struct CyclePillDoseStatusChanged {
    CyclePillDoseStatus status = CyclePillDoseStatus::taken;
};

// Screens send ten minutes.
struct CyclePillDoseSnoozed {
    int minutes = 10;
};

// Every kind, in the order the machine handles them.
using CycleTrackingEvent =
    std::variant<CycleTrackingStarted, CycleTrackingDateChanged, CyclePeriodStartRequested, CyclePeriodEndRequested,
                 CyclePastPeriodSubmitted, CyclePastPeriodUpdated, CycleDayTrackingSubmitted,
                 CycleTrackingFieldsChanged, CycleCalendarSystemChanged, CyclePredictionSettingsChanged,
                 CycleNotificationSettingsChanged, CyclePrivacySettingsChanged, CycleHealthNoticeSettingsChanged,
                 CycleDeleteAllDataRequested, CycleCalendarRangeRequested, CycleAnalyticsRequested,
                 CycleLifeAnalyticsRequested, CycleTrackingUndoRequested, CycleModeChanged, CyclePregnancyDatesChanged,
                 CycleContraceptionSettingsChanged, CyclePillPlanSaved, CyclePillProgramEnded, CyclePillStopped,
                 CyclePillDoseStatusChanged, CyclePillDoseSnoozed>;

// Adding or removing a kind fails the build until this count is changed with it.
static_assert(std::variant_size_v<CycleTrackingEvent> == 26);

} // namespace vevuvi
