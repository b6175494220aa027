/*
 * Turns medication values into short Persian display text. The helpers build on each other: dose
 * and strength format their amounts through number, timeOfDay and times go through clockTime, and
 * schedule joins the results of weekdays and times. Nothing is stored between calls.
 */
#include "features/medications/presentation/medication_ui_labels.h"

#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"

#include <array>
#include <cmath>

namespace vevuvi {

namespace {

const QString listSeparator = QStringLiteral("، ");
const QString partSeparator = QStringLiteral(" · ");

// Saturday first, as the Persian week runs.
constexpr std::array<int, 7> weekdayOrder{6, 7, 1, 2, 3, 4, 5};

} // namespace

QString MedicationUiLabels::number(double value)
{
    // NaN and the infinities have no useful digits, so they show as zero.
    if (!std::isfinite(value))
        return StringX::toPersianDigits(QStringLiteral("0"));
    // The fixed format keeps large values out of exponent notation. 2.0 equals its rounded value
    // and gives "2"; 0.5 rounds to 1, differs, and gives "0.5"; 0.26 gives "0.3".
    const double whole = std::round(value);
    const QString text = whole == value ? QString::number(whole, 'f', 0) : QString::number(value, 'f', 1);
    return StringX::toPersianNumberText(text);
}

QString MedicationUiLabels::dose(double amount, const QString &unit)
{
    return number(amount) + u' ' + unit;
}

QString MedicationUiLabels::strength(std::optional<double> value, const std::optional<QString> &unit)
{
    if (!value || !unit)
        return {};
    // A unit made only of spaces counts as missing, so no bare number is shown.
    const QString trimmed = unit->trimmed();
    if (trimmed.isEmpty())
        return {};
    return number(*value) + u' ' + trimmed;
}

QString MedicationUiLabels::clockTime(int hour, int minute)
{
    // Pads both parts to two digits, so 7 and 5 give 07:05; the range is not checked.
    return StringX::toPersianDigits(
        QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0')));
}

QString MedicationUiLabels::timeOfDay(const DateTime &dateTime)
{
    const DateTime local = dateTime.toLocal();
    return clockTime(local.hour(), local.minute());
}

QString MedicationUiLabels::times(const QList<MedicationTime> &times)
{
    QStringList parts;
    parts.reserve(times.size());
    for (const MedicationTime &time : times)
        parts << clockTime(time.hour, time.minute);
    return parts.join(listSeparator);
}

QString MedicationUiLabels::weekdays(const QList<int> &days)
{
    QStringList parts;
    // Walking the fixed order instead of the input sorts the names and drops duplicates and
    // numbers outside 1 to 7: {3, 6, 6} gives Saturday, then Wednesday.
    for (int weekday : weekdayOrder) {
        if (days.contains(weekday))
            parts << DateFormatter::weekdayName(weekday);
    }
    return parts.join(listSeparator);
}

QString MedicationUiLabels::schedule(const MedicationSchedule &schedule)
{
    switch (schedule.type()) {
    case MedicationScheduleType::daily:
        // Without times, the separator would be left dangling at the end.
        if (schedule.times().isEmpty())
            return QStringLiteral("هر روز");
        return QStringLiteral("هر روز") + partSeparator + times(schedule.times());
    case MedicationScheduleType::selectedWeekdays:
        return weekdays(schedule.weekdays()) + partSeparator + times(schedule.times());
    case MedicationScheduleType::asNeeded:
        return QStringLiteral("در صورت نیاز");
    }
    return {};
}

} // namespace vevuvi
