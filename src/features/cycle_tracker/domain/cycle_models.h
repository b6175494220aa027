#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The cycle tracker's records. Each checks itself when built (ArgumentError or RangeError
// naming the first failing field, never its value), reduces its day fields to their calendar
// day and cannot change afterwards.

namespace vevuvi {

enum class BleedingIntensity { none, unspecified, spotting, light, medium, heavy };
constexpr auto enumNameTable(BleedingIntensity)
{
    return enumNames(u"none", u"unspecified", u"spotting", u"light", u"medium", u"heavy");
}

// How strongly a pain or symptom was felt.
enum class CycleIntensity { none, mild, moderate, severe };
constexpr auto enumNameTable(CycleIntensity)
{
    return enumNames(u"none", u"mild", u"moderate", u"severe");
}
// 0 for none up to 3 for severe, for comparing and adding intensities.
constexpr int cycleIntensityLevel(CycleIntensity intensity)
{
    switch (intensity) {
    case CycleIntensity::none:
        return 0;
    case CycleIntensity::mild:
        return 1;
    case CycleIntensity::moderate:
        return 2;
    case CycleIntensity::severe:
        return 3;
    }
    return 0;
}

enum class CyclePainLocation { lowerAbdomen, lowerBack, pelvis, head, breasts, generalized, other };
constexpr auto enumNameTable(CyclePainLocation)
{
    return enumNames(u"lowerAbdomen", u"lowerBack", u"pelvis", u"head", u"breasts", u"generalized", u"other");
}

enum class CycleSymptomType {
    bloating,
    fatigue,
    headache,
    breastTenderness,
    acne,
    nausea,
    digestiveChanges,
    cravings,
    dizziness,
    sleepDifficulty,
    bodyAches,
    hotFlashes,
    nightSweats,
    vaginalDryness,
    brainFog,
    other
};
constexpr auto enumNameTable(CycleSymptomType)
{
    return enumNames(u"bloating", u"fatigue", u"headache", u"breastTenderness", u"acne", u"nausea", u"digestiveChanges",
                     u"cravings", u"dizziness", u"sleepDifficulty", u"bodyAches", u"hotFlashes", u"nightSweats",
                     u"vaginalDryness", u"brainFog", u"other");
}

enum class CycleMoodTag { calm, happy, energetic, sensitive, sad, anxious, irritable, low, other };
constexpr auto enumNameTable(CycleMoodTag)
{
    return enumNames(u"calm", u"happy", u"energetic", u"sensitive", u"sad", u"anxious", u"irritable", u"low", u"other");
}

enum class CervicalDischarge { notTracked, none, dry, sticky, creamy, watery, eggWhite, unusual };
constexpr auto enumNameTable(CervicalDischarge)
{
    return enumNames(u"notTracked", u"none", u"dry", u"sticky", u"creamy", u"watery", u"eggWhite", u"unusual");
}

enum class CycleLibidoLevel { notTracked, low, usual, high };
constexpr auto enumNameTable(CycleLibidoLevel)
{
    return enumNames(u"notTracked", u"low", u"usual", u"high");
}

enum class CycleTestResult { notTracked, negative, positive, unclear };
constexpr auto enumNameTable(CycleTestResult)
{
    return enumNames(u"notTracked", u"negative", u"positive", u"unclear");
}

enum class CycleEmergencyContraceptionType { levonorgestrel, ulipristal, combinedYuzpe, other, unknown };
constexpr auto enumNameTable(CycleEmergencyContraceptionType)
{
    return enumNames(u"levonorgestrel", u"ulipristal", u"combinedYuzpe", u"other", u"unknown");
}

enum class CycleCalendarSystem { persian, gregorian };
constexpr auto enumNameTable(CycleCalendarSystem)
{
    return enumNames(u"persian", u"gregorian");
}

enum class CycleTrackingField {
    bleeding,
    pain,
    mood,
    bodySymptoms,
    discharge,
    libido,
    basalTemperature,
    ovulationTest,
    pregnancyTest,
    emergencyContraception,
    medications,
    sexualActivity,
    note
};
constexpr auto enumNameTable(CycleTrackingField)
{
    return enumNames(u"bleeding", u"pain", u"mood", u"bodySymptoms", u"discharge", u"libido", u"basalTemperature",
                     u"ovulationTest", u"pregnancyTest", u"emergencyContraception", u"medications", u"sexualActivity",
                     u"note");
}

enum class CycleTrackingMode { cycleTracking, tryingToConceive, pregnancy, perimenopause };
constexpr auto enumNameTable(CycleTrackingMode)
{
    return enumNames(u"cycleTracking", u"tryingToConceive", u"pregnancy", u"perimenopause");
}

enum class CycleRecordSource { manual, imported };
constexpr auto enumNameTable(CycleRecordSource)
{
    return enumNames(u"manual", u"imported");
}

enum class PeriodEndStatus { ongoing, ended, unknown };
constexpr auto enumNameTable(PeriodEndStatus)
{
    return enumNames(u"ongoing", u"ended", u"unknown");
}

// Why a recorded bleeding happened: a natural cycle or a bleed under a hormonal contraceptive.
enum class CycleBleedingContext { naturalCycle, hormonalRegimen };
constexpr auto enumNameTable(CycleBleedingContext)
{
    return enumNames(u"naturalCycle", u"hormonalRegimen");
}

// The day's pill dose as the medications feature reports it.
enum class CyclePillDoseStatus { pending, taken, skipped };
constexpr auto enumNameTable(CyclePillDoseStatus)
{
    return enumNames(u"pending", u"taken", u"skipped");
}

// This platform has no wearable bridge.
enum class CycleWearableBridgeStatus { unavailable };
constexpr auto enumNameTable(CycleWearableBridgeStatus)
{
    return enumNames(u"unavailable");
}

// One profile per user: the tracking mode and what the user told about her cycle.
class CycleProfile {
public:
    struct Fields {
        QString id;
        QString userId;
        CycleTrackingMode mode = CycleTrackingMode::cycleTracking;
        std::optional<int> typicalCycleLengthDays;
        std::optional<int> typicalPeriodLengthDays;
        // Trying to conceive since.
        std::optional<DateTime> ttcStartedOn;
        std::optional<DateTime> pregnancyStartedOn;
        std::optional<DateTime> estimatedDueDate;
        DateTime createdAt;
        DateTime updatedAt;

        bool operator==(const Fields &) const = default;
    };

    // What a copy changes: none keeps; a clear flag empties its field even when a value is given.
    struct Changes {
        std::optional<CycleTrackingMode> mode;
        std::optional<int> typicalCycleLengthDays;
        std::optional<DateTime> ttcStartedOn;
        std::optional<DateTime> pregnancyStartedOn;
        std::optional<DateTime> estimatedDueDate;
        bool clearTypicalCycleLength = false;
        bool clearTtcStartedOn = false;
        bool clearPregnancyStartedOn = false;
        bool clearEstimatedDueDate = false;
    };

    explicit CycleProfile(Fields fields);

    // Keeps id, user, creation and the typical period length; checked like a new record.
    CycleProfile copyWith(DateTime updatedAt, const Changes &changes) const;

    const Fields &fields() const noexcept { return _f; }
    const QString &id() const noexcept { return _f.id; }
    const QString &userId() const noexcept { return _f.userId; }
    CycleTrackingMode mode() const noexcept { return _f.mode; }
    const std::optional<int> &typicalCycleLengthDays() const noexcept { return _f.typicalCycleLengthDays; }
    const std::optional<int> &typicalPeriodLengthDays() const noexcept { return _f.typicalPeriodLengthDays; }
    const std::optional<DateTime> &ttcStartedOn() const noexcept { return _f.ttcStartedOn; }
    const std::optional<DateTime> &pregnancyStartedOn() const noexcept { return _f.pregnancyStartedOn; }
    const std::optional<DateTime> &estimatedDueDate() const noexcept { return _f.estimatedDueDate; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }

    bool operator==(const CycleProfile &) const = default;

private:
    Fields _f;
};

struct CyclePartnerSharingSettings {
    bool enabled = false;
    bool shareCyclePhase = true;
    bool sharePredictedPeriod = true;
    bool shareGeneralCalendar = true;
    bool shareMood = false;
    bool shareSymptoms = false;
    bool sharePain = false;
    bool shareSexualActivity = false;
    bool sharePrivateNote = false;

    bool operator==(const CyclePartnerSharingSettings &) const = default;
};

// The fields a day log shows unless the user chose others.
QList<CycleTrackingField> defaultCycleTrackingFields();

// One settings record per user.
class CycleSettings {
public:
    struct Fields {
        QString userId;
        CycleCalendarSystem calendarSystem = CycleCalendarSystem::persian;
        bool showPredictions = true;
        bool showEstimatedFertileWindow = false;
        bool showInToday = false;
        bool hideSensitiveNotificationContent = true;
        bool biometricLockEnabled = false;
        bool obscureInAppSwitcher = true;
        bool periodReminderEnabled = false;
        int periodReminderDaysBefore = 2;
        bool dailyLogReminderEnabled = false;
        int dailyLogReminderHour = 21;
        int dailyLogReminderMinute = 0;
        bool periodEndCheckReminderEnabled = false;
        bool fertileWindowReminderEnabled = false;
        bool healthNoticesEnabled = true;
        bool includePrivateNoteInExport = false;
        bool includeSexualActivityInExport = false;
        CycleContraceptionMethod contraceptionMethod = CycleContraceptionMethod::none;
        std::optional<CycleContraceptivePillPlan> pillPlan;
        std::optional<DateTime> contraceptionStartedOn;
        // The next action of a method other than the pill.
        std::optional<DateTime> nextContraceptionActionDate;
        bool contraceptionReminderEnabled = false;
        int contraceptionReminderHour = 9;
        int contraceptionReminderMinute = 0;
        bool wearableImportEnabled = false;
        bool importWearableTemperature = false;
        bool importWearableSleep = false;
        CyclePartnerSharingSettings partnerSharing;
        QList<CycleTrackingField> enabledTrackingFields = defaultCycleTrackingFields();

        bool operator==(const Fields &) const = default;
    };

    // What a copy changes: none keeps, except that the plan and the two contraception days
    // clear when given none. The user, showInToday, the export flags and the sharing are kept.
    struct Changes {
        std::optional<CycleCalendarSystem> calendarSystem;
        std::optional<bool> showPredictions;
        std::optional<bool> showEstimatedFertileWindow;
        std::optional<bool> hideSensitiveNotificationContent;
        std::optional<bool> biometricLockEnabled;
        std::optional<bool> obscureInAppSwitcher;
        std::optional<bool> periodReminderEnabled;
        std::optional<int> periodReminderDaysBefore;
        std::optional<bool> dailyLogReminderEnabled;
        std::optional<int> dailyLogReminderHour;
        std::optional<int> dailyLogReminderMinute;
        std::optional<bool> periodEndCheckReminderEnabled;
        std::optional<bool> fertileWindowReminderEnabled;
        std::optional<bool> healthNoticesEnabled;
        std::optional<CycleContraceptionMethod> contraceptionMethod;
        Clearable<CycleContraceptivePillPlan> pillPlan;
        Clearable<DateTime> contraceptionStartedOn;
        Clearable<DateTime> nextContraceptionActionDate;
        std::optional<bool> contraceptionReminderEnabled;
        std::optional<int> contraceptionReminderHour;
        std::optional<int> contraceptionReminderMinute;
        std::optional<bool> wearableImportEnabled;
        std::optional<bool> importWearableTemperature;
        std::optional<bool> importWearableSleep;
        std::optional<QList<CycleTrackingField>> enabledTrackingFields;
    };

    // The defaults for the user.
    explicit CycleSettings(QString userId);
    explicit CycleSettings(Fields fields);

    const Fields &fields() const noexcept { return _f; }
    const QString &userId() const noexcept { return _f.userId; }
    CycleCalendarSystem calendarSystem() const noexcept { return _f.calendarSystem; }
    bool showPredictions() const noexcept { return _f.showPredictions; }
    bool showEstimatedFertileWindow() const noexcept { return _f.showEstimatedFertileWindow; }
    bool showInToday() const noexcept { return _f.showInToday; }
    bool hideSensitiveNotificationContent() const noexcept { return _f.hideSensitiveNotificationContent; }
    bool biometricLockEnabled() const noexcept { return _f.biometricLockEnabled; }
    bool obscureInAppSwitcher() const noexcept { return _f.obscureInAppSwitcher; }
    bool periodReminderEnabled() const noexcept { return _f.periodReminderEnabled; }
    int periodReminderDaysBefore() const noexcept { return _f.periodReminderDaysBefore; }
    bool dailyLogReminderEnabled() const noexcept { return _f.dailyLogReminderEnabled; }
    int dailyLogReminderHour() const noexcept { return _f.dailyLogReminderHour; }
    int dailyLogReminderMinute() const noexcept { return _f.dailyLogReminderMinute; }
    bool periodEndCheckReminderEnabled() const noexcept { return _f.periodEndCheckReminderEnabled; }
    bool fertileWindowReminderEnabled() const noexcept { return _f.fertileWindowReminderEnabled; }
    bool healthNoticesEnabled() const noexcept { return _f.healthNoticesEnabled; }
    bool includePrivateNoteInExport() const noexcept { return _f.includePrivateNoteInExport; }
    bool includeSexualActivityInExport() const noexcept { return _f.includeSexualActivityInExport; }
    CycleContraceptionMethod contraceptionMethod() const noexcept { return _f.contraceptionMethod; }
    const std::optional<CycleContraceptivePillPlan> &pillPlan() const noexcept { return _f.pillPlan; }
    const std::optional<DateTime> &contraceptionStartedOn() const noexcept { return _f.contraceptionStartedOn; }
    const std::optional<DateTime> &nextContraceptionActionDate() const noexcept
    {
        return _f.nextContraceptionActionDate;
    }
    bool contraceptionReminderEnabled() const noexcept { return _f.contraceptionReminderEnabled; }
    int contraceptionReminderHour() const noexcept { return _f.contraceptionReminderHour; }
    int contraceptionReminderMinute() const noexcept { return _f.contraceptionReminderMinute; }
    bool wearableImportEnabled() const noexcept { return _f.wearableImportEnabled; }
    bool importWearableTemperature() const noexcept { return _f.importWearableTemperature; }
    bool importWearableSleep() const noexcept { return _f.importWearableSleep; }
    const CyclePartnerSharingSettings &partnerSharing() const noexcept { return _f.partnerSharing; }
    const QList<CycleTrackingField> &enabledTrackingFields() const noexcept { return _f.enabledTrackingFields; }

    // The pill plan's own answer for a pill method with a plan; otherwise none for no method,
    // and any other method counts from its start day (always when it has none).
    bool contraceptionActiveOn(const DateTime &date) const;
    bool suppressesPregnancyLikelihoodOn(const DateTime &date) const;

    // Checked like new settings.
    CycleSettings copyWith(const Changes &changes) const;

    bool operator==(const CycleSettings &) const = default;

private:
    Fields _f;
};

// One recorded period and the cycle it opens.
class MenstrualCycle {
public:
    struct Fields {
        QString id;
        QString userId;
        // The first day of the period.
        DateTime startDate;
        // The last bleeding day.
        std::optional<DateTime> periodEndDate;
        // Ongoing when not given.
        std::optional<PeriodEndStatus> periodEndStatus;
        // The start of the following natural cycle.
        std::optional<DateTime> nextCycleStartDate;
        CycleRecordSource source = CycleRecordSource::manual;
        CycleBleedingContext bleedingContext = CycleBleedingContext::naturalCycle;
        DateTime createdAt;
        DateTime updatedAt;

        bool operator==(const Fields &) const = default;
    };

    explicit MenstrualCycle(Fields fields);

    const Fields &fields() const noexcept { return _f; }
    const QString &id() const noexcept { return _f.id; }
    const QString &userId() const noexcept { return _f.userId; }
    const DateTime &startDate() const noexcept { return _f.startDate; }
    const std::optional<DateTime> &periodEndDate() const noexcept { return _f.periodEndDate; }
    PeriodEndStatus periodEndStatus() const noexcept { return *_f.periodEndStatus; }
    const std::optional<DateTime> &nextCycleStartDate() const noexcept { return _f.nextCycleStartDate; }
    CycleRecordSource source() const noexcept { return _f.source; }
    CycleBleedingContext bleedingContext() const noexcept { return _f.bleedingContext; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }

    // Calendar days to the next start, for a natural cycle that has one.
    std::optional<int> cycleLengthDays() const;
    // Both ends counted, once the period has an end.
    std::optional<int> periodLengthDays() const;

    // Keeps id, user, source, context and creation; a status of none becomes ongoing. The
    // copy is checked like a new record.
    MenstrualCycle copyWith(std::optional<PeriodEndStatus> periodEndStatus, DateTime updatedAt,
                            std::optional<DateTime> startDate = std::nullopt, Clearable<DateTime> periodEndDate = {},
                            Clearable<DateTime> nextCycleStartDate = {}) const;

    bool operator==(const MenstrualCycle &) const = default;

private:
    Fields _f;
};

// One pain felt on a day.
struct CyclePainEntry {
    CyclePainLocation location = CyclePainLocation::lowerAbdomen;
    CycleIntensity intensity = CycleIntensity::none;

    bool operator==(const CyclePainEntry &) const = default;
};

// One symptom noted on a day.
struct CycleSymptomEntry {
    CycleSymptomType type = CycleSymptomType::other;
    CycleIntensity intensity = CycleIntensity::none;

    bool operator==(const CycleSymptomEntry &) const = default;
};

// The observations of one day, as a log holds them and the day's sheet hands them in.
struct CycleDayObservations {
    BleedingIntensity bleeding = BleedingIntensity::none;
    QList<CyclePainEntry> pain;
    QList<CycleSymptomEntry> symptoms;
    QList<CycleMoodTag> moodTags;
    CervicalDischarge discharge = CervicalDischarge::notTracked;
    CycleLibidoLevel libido = CycleLibidoLevel::notTracked;
    std::optional<double> basalTemperatureCelsius;
    CycleTestResult ovulationTest = CycleTestResult::notTracked;
    CycleTestResult pregnancyTest = CycleTestResult::notTracked;
    std::optional<CycleEmergencyContraceptionType> emergencyContraception;
    QStringList medications;
    // None: not recorded; false records that there was none.
    std::optional<bool> sexualActivity;
    QString note;

    bool operator==(const CycleDayObservations &) const = default;

    // Anything recorded at all; a blank note does not count.
    bool hasAnyObservation() const;
};

// What the day's sheet submits: medication names trimmed, blanks dropped, the temperature
// checked.
class CycleDayInput {
public:
    explicit CycleDayInput(CycleDayObservations observations);

    const CycleDayObservations &observations() const noexcept { return _o; }
    BleedingIntensity bleeding() const noexcept { return _o.bleeding; }

    bool operator==(const CycleDayInput &) const = default;

private:
    CycleDayObservations _o;
};

// One day of observations of one user.
class CycleDayLog {
public:
    struct Fields {
        QString id;
        QString userId;
        DateTime date;
        std::optional<QString> cycleId;
        CycleDayObservations observations;
        DateTime createdAt;
        DateTime updatedAt;

        bool operator==(const Fields &) const = default;
    };

    explicit CycleDayLog(Fields fields);

    const Fields &fields() const noexcept { return _f; }
    const QString &id() const noexcept { return _f.id; }
    const QString &userId() const noexcept { return _f.userId; }
    const DateTime &date() const noexcept { return _f.date; }
    const std::optional<QString> &cycleId() const noexcept { return _f.cycleId; }
    const CycleDayObservations &observations() const noexcept { return _f.observations; }
    BleedingIntensity bleeding() const noexcept { return _f.observations.bleeding; }
    const QList<CyclePainEntry> &pain() const noexcept { return _f.observations.pain; }
    const QList<CycleSymptomEntry> &symptoms() const noexcept { return _f.observations.symptoms; }
    const QList<CycleMoodTag> &moodTags() const noexcept { return _f.observations.moodTags; }
    CervicalDischarge discharge() const noexcept { return _f.observations.discharge; }
    CycleLibidoLevel libido() const noexcept { return _f.observations.libido; }
    const std::optional<double> &basalTemperatureCelsius() const noexcept
    {
        return _f.observations.basalTemperatureCelsius;
    }
    CycleTestResult ovulationTest() const noexcept { return _f.observations.ovulationTest; }
    CycleTestResult pregnancyTest() const noexcept { return _f.observations.pregnancyTest; }
    const std::optional<CycleEmergencyContraceptionType> &emergencyContraception() const noexcept
    {
        return _f.observations.emergencyContraception;
    }
    const QStringList &medications() const noexcept { return _f.observations.medications; }
    const std::optional<bool> &sexualActivity() const noexcept { return _f.observations.sexualActivity; }
    const QString &note() const noexcept { return _f.observations.note; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }

    bool hasAnyObservation() const { return _f.observations.hasAnyObservation(); }

    // Keeps every other field; the copy is checked like a new record.
    CycleDayLog copyWith(DateTime updatedAt, Clearable<QString> cycleId = {},
                         std::optional<BleedingIntensity> bleeding = std::nullopt) const;

    bool operator==(const CycleDayLog &) const = default;

private:
    Fields _f;
};

// What one mutation changed of one user's cycles and day logs, for a one-step undo: the records
// it wrote over or removed, as they were before it, and the ids of the records it added. It
// holds only what the mutation touched, so taking it costs the change, not the history.
struct CycleUndoSnapshot {
    CycleUndoSnapshot(QString userId, QList<MenstrualCycle> cycles, QList<CycleDayLog> dayLogs,
                      QStringList addedCycleIds = {}, QStringList addedDayLogIds = {});

    QString userId;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> dayLogs;
    QStringList addedCycleIds;
    QStringList addedDayLogIds;

    bool operator==(const CycleUndoSnapshot &) const = default;
};

// What a logging mutation hands back: the state before it.
struct CycleMutationResult {
    CycleUndoSnapshot undoSnapshot;

    bool operator==(const CycleMutationResult &) const = default;
};

} // namespace vevuvi
