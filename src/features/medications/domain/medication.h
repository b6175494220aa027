#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <compare>
#include <optional>

namespace vevuvi {

enum class MedicationForm { tablet, capsule, drops, syrup, injection, cream, inhaler, other };
enum class MedicationScheduleType { daily, selectedWeekdays, asNeeded };
enum class MedicationDoseLogKind { scheduled, asNeeded };
enum class MedicationDoseStatus { taken, skipped };
enum class MedicationReminderMode { off, notification, alarm };
enum class MedicationReminderKind { dose, followUp };
enum class MedicationReminderRepeat { none, daily, weekly };

constexpr auto enumNameTable(MedicationForm)
{
    return enumNames(u"tablet", u"capsule", u"drops", u"syrup", u"injection", u"cream", u"inhaler", u"other");
}
constexpr auto enumNameTable(MedicationScheduleType)
{
    return enumNames(u"daily", u"selectedWeekdays", u"asNeeded");
}
constexpr auto enumNameTable(MedicationDoseLogKind)
{
    return enumNames(u"scheduled", u"asNeeded");
}
constexpr auto enumNameTable(MedicationDoseStatus)
{
    return enumNames(u"taken", u"skipped");
}
constexpr auto enumNameTable(MedicationReminderMode)
{
    return enumNames(u"off", u"notification", u"alarm");
}
constexpr auto enumNameTable(MedicationReminderKind)
{
    return enumNames(u"dose", u"followUp");
}
constexpr auto enumNameTable(MedicationReminderRepeat)
{
    return enumNames(u"none", u"daily", u"weekly");
}

// The unit of a dose, and the name of a logged dose, when none is stored.
inline const QString defaultDoseUnit = QStringLiteral("دوز");
inline const QString defaultLoggedMedicationName = QStringLiteral("دارو");

// One medicine the user takes.
struct Medication {
    QString id;
    QString name;
    MedicationForm form = MedicationForm::other;
    double doseAmount = 1.0;
    QString doseUnit = defaultDoseUnit;
    std::optional<double> strengthValue;
    // Never blank when set.
    std::optional<QString> strengthUnit;
    std::optional<QString> instructions;
    // Kept, but out of the day's doses and the reminders.
    bool archived = false;
    DateTime createdAt;
    DateTime updatedAt;

    bool operator==(const Medication &) const = default;
};

// A dose time of day.
struct MedicationTime {
    int hour = 0;
    int minute = 0;

    int minutesOfDay() const { return hour * 60 + minute; }
    bool isValid() const { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }
    bool operator==(const MedicationTime &) const = default;
    std::strong_ordering operator<=>(const MedicationTime &other) const
    {
        return minutesOfDay() <=> other.minutesOfDay();
    }
};

inline std::size_t qHash(const MedicationTime &time, std::size_t seed = 0) noexcept
{
    return std::size_t(time.hour * 60 + time.minute) ^ seed;
}

// When a medication is taken. The times are kept sorted and the weekdays (ISO, Monday 1 to
// Sunday 7) without repeats, in the order first given.
class MedicationSchedule {
public:
    struct Fields {
        QString id;
        QString medicationId;
        MedicationScheduleType type = MedicationScheduleType::daily;
        // First and last day, both included.
        DateTime startDate;
        std::optional<DateTime> endDate;
        QList<MedicationTime> times;
        std::optional<int> repeatCycleDoseDays;
        std::optional<int> repeatCyclePauseDays;
        QList<int> weekdays;
    };

    MedicationSchedule() = default;
    explicit MedicationSchedule(Fields fields);

    const QString &id() const { return _f.id; }
    const QString &medicationId() const { return _f.medicationId; }
    MedicationScheduleType type() const { return _f.type; }
    const DateTime &startDate() const { return _f.startDate; }
    const std::optional<DateTime> &endDate() const { return _f.endDate; }
    const QList<MedicationTime> &times() const { return _f.times; }
    std::optional<int> repeatCycleDoseDays() const { return _f.repeatCycleDoseDays; }
    std::optional<int> repeatCyclePauseDays() const { return _f.repeatCyclePauseDays; }
    const QList<int> &weekdays() const { return _f.weekdays; }
    const Fields &fields() const { return _f; }

    // Both cycle lengths are set and above zero.
    bool hasRepeatCycle() const;
    // Whether the schedule has doses on the local calendar day of `day`.
    bool isActiveOn(const DateTime &day) const;

    bool operator==(const MedicationSchedule &other) const;

private:
    Fields _f;
};

// A medication with its schedule.
struct MedicationPlan {
    Medication medication;
    MedicationSchedule schedule;

    bool operator==(const MedicationPlan &) const = default;
};

// One scheduled dose on one day; computed, never stored.
struct MedicationDoseOccurrence {
    QString id;
    MedicationPlan plan;
    // The local instant of the dose.
    DateTime scheduledAt;

    const QString &medicationId() const { return plan.medication.id; }
    bool operator==(const MedicationDoseOccurrence &) const = default;
};

// One dose taken or skipped. A scheduled dose's log takes the occurrence id as its own, so an
// occurrence has one log at most; an as-needed dose's log has a random id.
struct MedicationDoseLog {
    QString id;
    QString medicationId;
    QString scheduleId;
    MedicationDoseLogKind kind = MedicationDoseLogKind::scheduled;
    MedicationDoseStatus status = MedicationDoseStatus::taken;
    std::optional<QString> occurrenceId;
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> takenAt;
    DateTime loggedAt;
    // What the medication was when the dose was logged.
    QString medicationName = defaultLoggedMedicationName;
    MedicationForm medicationForm = MedicationForm::other;
    double doseAmount = 1.0;
    QString doseUnit = defaultDoseUnit;
    std::optional<double> strengthValue;
    std::optional<QString> strengthUnit;

    // The scheduled time, else when taken, else when logged: what logs are filtered and
    // ordered by.
    DateTime effectiveAt() const { return scheduledAt ? *scheduledAt : takenAt ? *takenAt : loggedAt; }
    bool operator==(const MedicationDoseLog &) const = default;
};

// How one medication reminds.
struct MedicationReminderSettings {
    static constexpr int minFollowUpMinutes = 5;
    static constexpr int maxFollowUpMinutes = 240;
    static constexpr int defaultFollowUpMinutes = 30;

    QString medicationId;
    MedicationReminderMode mode = MedicationReminderMode::off;
    bool followUpEnabled = false;
    int followUpMinutes = defaultFollowUpMinutes;
    bool showMedicationName = false;
    bool playSound = true;
    bool enableVibration = true;

    // What a medication without stored settings reminds with.
    static MedicationReminderSettings defaults(const QString &medicationId)
    {
        return MedicationReminderSettings{.medicationId = medicationId};
    }
    bool operator==(const MedicationReminderSettings &) const = default;
};

// One planned reminder; computed, never stored.
struct MedicationReminderPlanItem {
    // The reminder's key text.
    QString id;
    QString medicationId;
    // Set for one-shot items only.
    std::optional<QString> occurrenceId;
    DateTime fireAt;
    MedicationReminderKind kind = MedicationReminderKind::dose;
    MedicationReminderRepeat repeat = MedicationReminderRepeat::none;

    bool operator==(const MedicationReminderPlanItem &) const = default;
};

// What a plan is built or changed from.
struct MedicationDraft {
    QString name;
    MedicationForm form = MedicationForm::other;
    double doseAmount = 1.0;
    QString doseUnit;
    std::optional<double> strengthValue;
    std::optional<QString> strengthUnit;
    std::optional<QString> instructions;
    MedicationScheduleType scheduleType = MedicationScheduleType::daily;
    DateTime startDate;
    std::optional<DateTime> endDate;
    QList<MedicationTime> times;
    QList<int> weekdays;
    std::optional<int> repeatCycleDoseDays;
    std::optional<int> repeatCyclePauseDays;
};

} // namespace vevuvi
