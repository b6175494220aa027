#pragma once

#include "core/datetime/civil_calendar.h"
#include "core/datetime/date_time.h"
#include "core/events/habit_completion_level.h"
#include "core/shared/clearable.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

namespace vevuvi {

enum class HabitRecurrenceType { weekly, monthly };
constexpr auto enumNameTable(HabitRecurrenceType)
{
    return enumNames(u"weekly", u"monthly");
}

// "حداقلی", "کامل", "عالی".
QString habitCompletionLevelLabel(HabitCompletionLevel level);

// One calendar day as (year, month, day) of a date-time's own fields; comparable and
// usable as a key where a midnight instant is not (a day may have no 00:00).
struct HabitDay {
    int year = 0;
    int month = 0;
    int day = 0;

    static HabitDay of(const DateTime &date) { return {date.year(), date.month(), date.day()}; }
    // The day `days` calendar days later (earlier when negative), whatever the day lengths.
    HabitDay plusDays(int days) const
    {
        const civil::Date d = civil::civilFromDays(civil::daysFromCivil(year, month, day) + days);
        return {int(d.year), d.month, d.day};
    }
    // 1 Monday … 7 Sunday.
    int weekday() const noexcept { return int(civil::floorMod(civil::daysFromCivil(year, month, day) + 3, 7)) + 1; }
    // Local midnight, or the first local time of the day where midnight does not exist.
    DateTime start() const { return DateTime::local(year, month, day); }
    // The next day's start.
    DateTime endExclusive() const { return DateTime::local(year, month, day + 1); }
    // The day's last microsecond.
    DateTime lastMoment() const { return endExclusive().subtract(Duration(1)); }
    int key() const noexcept { return year * 10000 + month * 100 + day; }

    auto operator<=>(const HabitDay &) const = default;
    bool operator==(const HabitDay &) const = default;
};

inline std::size_t qHash(const HabitDay &day, std::size_t seed = 0) noexcept
{
    return std::size_t(day.key()) ^ seed;
}

// When a habit is due: chosen weekdays (1 Monday … 7 Sunday) or chosen days of the Jalali
// month. Both day lists keep the order given, each day once.
class HabitSchedule {
public:
    struct Fields {
        QList<int> weekdays;
        int targetDaysPerWeek = 7;
        std::optional<Duration> reminderTime;
        std::optional<bool> alarmEnabled;
        QString alarmPrivacy = QStringLiteral("discreet");
        HabitRecurrenceType recurrenceType = HabitRecurrenceType::weekly;
        QList<int> monthlyDays;
    };

    // Every day of the week, no reminder.
    HabitSchedule();
    // ArgumentError: a weekday outside 1..7, then targetDaysPerWeek outside 1..7, then a
    // month day outside 1..31, then a monthly schedule without days.
    explicit HabitSchedule(Fields fields);

    const QList<int> &weekdays() const noexcept { return _f.weekdays; }
    int targetDaysPerWeek() const noexcept { return _f.targetDaysPerWeek; }
    const std::optional<Duration> &reminderTime() const noexcept { return _f.reminderTime; }
    const std::optional<bool> &alarmEnabled() const noexcept { return _f.alarmEnabled; }
    const QString &alarmPrivacy() const noexcept { return _f.alarmPrivacy; }
    HabitRecurrenceType recurrenceType() const noexcept { return _f.recurrenceType; }
    const QList<int> &monthlyDays() const noexcept { return _f.monthlyDays; }
    const Fields &fields() const noexcept { return _f; }

    // Due on the calendar day of `date` (its own fields). A month day past the month's
    // end counts on the month's last day.
    bool isScheduledOn(const DateTime &date) const { return isScheduledOnDay(HabitDay::of(date)); }
    bool isScheduledOnDay(HabitDay day) const;

    bool operator==(const HabitSchedule &other) const;

private:
    Fields _f;
};

// The lighter version of a habit for hard days.
struct MinimumHabitVersion {
    QString title;
    QString description;
    double targetValue = 1.0;
    Duration duration = std::chrono::seconds(120);

    bool operator==(const MinimumHabitVersion &) const = default;
};

struct HabitFields {
    QString id;
    QString title;
    QString description;
    HabitSchedule schedule;
    double targetValue = 1.0;
    QString unit = QStringLiteral("بار");
    std::optional<MinimumHabitVersion> minimumVersion;
    qint64 colorValue = 0xFF4F8F87;
    int iconCodePoint = 59500;
    bool isArchived = false;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;
};

// What a copy changes; id, creation time and the archived flag never change.
struct HabitPatch {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<HabitSchedule> schedule;
    std::optional<double> targetValue;
    std::optional<QString> unit;
    Clearable<MinimumHabitVersion> minimumVersion;
    std::optional<qint64> colorValue;
    std::optional<int> iconCodePoint;
    Clearable<QString> goalId;
    Clearable<QString> milestoneId;
    std::optional<DateTime> updatedAt;
    std::optional<int> revision;
};

// Something the user does repeatedly, with a daily target. Equal when id and revision are.
class Habit {
public:
    // ArgumentError naming `title` for a blank title; "Invalid habit values." for a target
    // not above 0 (or not a number) or a revision below 1.
    explicit Habit(HabitFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &title() const noexcept { return _f.title; }
    const QString &description() const noexcept { return _f.description; }
    const HabitSchedule &schedule() const noexcept { return _f.schedule; }
    double targetValue() const noexcept { return _f.targetValue; }
    const QString &unit() const noexcept { return _f.unit; }
    const std::optional<MinimumHabitVersion> &minimumVersion() const noexcept { return _f.minimumVersion; }
    qint64 colorValue() const noexcept { return _f.colorValue; }
    int iconCodePoint() const noexcept { return _f.iconCodePoint; }
    bool isArchived() const noexcept { return _f.isArchived; }
    const std::optional<QString> &goalId() const noexcept { return _f.goalId; }
    const std::optional<QString> &milestoneId() const noexcept { return _f.milestoneId; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }
    int revision() const noexcept { return _f.revision; }
    const HabitFields &fields() const noexcept { return _f; }

    // A new habit through the constructor, so the checks run on every copy.
    Habit copyWith(const HabitPatch &patch) const;

    // Whether `value` meets the target (within 1e-9).
    bool isMetBy(double value) const noexcept;

    bool operator==(const Habit &other) const noexcept
    {
        return _f.id == other._f.id && _f.revision == other._f.revision;
    }
    std::size_t hash() const noexcept;

private:
    HabitFields _f;
};

inline std::size_t qHash(const Habit &habit, std::size_t seed = 0) noexcept
{
    return habit.hash() ^ seed;
}

// A day's amount is complete when it plus 1e-9 reaches the target.
inline bool meetsTarget(double value, double target) noexcept
{
    return value + 1e-9 >= target;
}

// One day's record of a habit. Equal when the ids are.
struct HabitCompletion {
    QString id;
    QString habitId;
    // Only its calendar day counts (normalizedDate).
    DateTime date;
    HabitCompletionLevel level = HabitCompletionLevel::standard;
    double value = 1.0;
    QString note;
    DateTime createdAt;

    // Local midnight of the year, month and day of `date`.
    DateTime normalizedDate() const;
    HabitDay day() const { return HabitDay::of(date); }

    bool operator==(const HabitCompletion &other) const noexcept { return id == other.id; }
};

// The order completions are listed in: oldest first, one instant by id (as a stable sort of
// the store's key order gives).
bool completionListedBefore(const HabitCompletion &a, const HabitCompletion &b);

} // namespace vevuvi

// Texts and plain values only: a list of completions moves its elements as bytes when one is
// inserted or erased in the middle.
Q_DECLARE_TYPEINFO(vevuvi::HabitCompletion, Q_RELOCATABLE_TYPE);

namespace vevuvi {

// The run of completed due days up to today, and the latest completed day.
struct HabitStreak {
    int current = 0;
    std::optional<DateTime> lastCompletedDate;

    bool operator==(const HabitStreak &) const = default;
};

} // namespace vevuvi
