/*
 * Turns workout sets and routine targets into short display lines, and typed set fields back into
 * numbers. setSummary picks its parts by measurement type and builds them from the weight,
 * duration and distance helpers, while targetSummary gathers the parts that the target holds. The
 * two readers go the other way: digits become ASCII first, then a strict check runs, then the
 * parse. All of it is stateless, so the methods can be called in any order.
 */
#include "features/fitness/presentation/fitness_workout_ui.h"

#include "core/extensions/string_x.h"

#include <QStringList>

#include <chrono>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString twoDigits(qint64 n)
{
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

QString weightText(std::optional<double> kg)
{
    // A missing weight counts as 0, so a weighted set without one still shows a number. Whole
    // weights lose their decimal: 60.0 gives 60, while 62.34 gives 62.3.
    const double v = kg.value_or(0);
    if (v == std::floor(v))
        return StringX::toPersianDigits(QString::number(qint64(v)));
    return StringX::toPersianNumberText(QString::number(v, 'f', 1));
}

bool allDigits(const QString &text)
{
    // An empty text passes this loop, so both readers test for emptiness themselves.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString FitnessWorkoutUi::durationLabel(Duration duration)
{
    const qint64 total = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    // Fractions of a second are already cut off here. 3725 seconds split into 1, 2 and 5 and read
    // 01:02:05.
    const qint64 h = total / 3600;
    const qint64 m = (total % 3600) / 60;
    const qint64 s = total % 60;
    const QString text =
        h == 0 ? twoDigits(m) + u':' + twoDigits(s) : twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
    return StringX::toPersianDigits(text);
}

QString FitnessWorkoutUi::distanceLabel(std::optional<double> meters)
{
    if (!meters)
        return u"—"_s;
    // 5000 m reads as 5 km and 5250 m as 5.25 km.
    const double km = *meters / 1000;
    const QString number = km == std::floor(km) ? QString::number(qint64(km)) : QString::number(km, 'f', 2);
    return StringX::toPersianNumberText(number) + u" km"_s;
}

QString FitnessWorkoutUi::compactNumber(double value)
{
    // The bound keeps the cast to qint64 within range and exact. Larger values, fractions and NaN
    // take the 15-digit form, which hides binary noise: 0.1 + 0.2 prints as 0.3.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString FitnessWorkoutUi::setSummary(const WorkoutSet &set, ExerciseMeasurementType type)
{
    // Reps and time are worded up front with 0 for a missing value, so the fixed types show every
    // half of their line. The custom path below checks each optional before it uses these texts.
    const QString reps = StringX::persianNumber(set.reps.value_or(0));
    const QString time = durationLabel(set.duration.value_or(Duration{0}));
    switch (type) {
    case ExerciseMeasurementType::weightAndReps:
        return weightText(set.weightKg) + u" kg × "_s + reps;
    case ExerciseMeasurementType::repsOnly:
        return reps + u" تکرار"_s;
    case ExerciseMeasurementType::duration:
        return time;
    case ExerciseMeasurementType::distanceAndDuration:
        return distanceLabel(set.distanceMeters) + u" • "_s + time;
    case ExerciseMeasurementType::weightAndDuration:
        return weightText(set.weightKg) + u" kg • "_s + time;
    case ExerciseMeasurementType::distance:
        return distanceLabel(set.distanceMeters);
    case ExerciseMeasurementType::custom:
        // Custom sets have no fixed layout, so they leave the switch and list whatever values are
        // present.
        break;
    }
    QStringList parts;
    if (set.weightKg)
        parts.append(weightText(set.weightKg) + u" kg"_s);
    if (set.reps)
        parts.append(reps + u" تکرار"_s);
    if (set.duration)
        parts.append(time);
    if (set.distanceMeters)
        parts.append(distanceLabel(set.distanceMeters));
    return parts.isEmpty() ? u"بدون مقدار"_s : parts.join(u" • "_s);
}

QString FitnessWorkoutUi::targetSummary(const RoutineSetTemplate &target, ExerciseMeasurementType type)
{
    QStringList parts;
    // Only the weight depends on the type; reps, time and distance targets appear whenever they
    // are set.
    const bool weighted =
        type == ExerciseMeasurementType::weightAndReps || type == ExerciseMeasurementType::weightAndDuration;
    if (weighted && target.targetWeightKg)
        parts.append(compactNumber(*target.targetWeightKg) + u" kg"_s);
    if (target.minReps || target.maxReps) {
        // A single bound or two equal ones give one number; 8 and 12 give a range, 8–12.
        if (!target.minReps || !target.maxReps || *target.minReps == *target.maxReps)
            parts.append(StringX::persianNumber(target.minReps ? *target.minReps : *target.maxReps) + u" تکرار"_s);
        else
            parts.append(StringX::persianNumber(*target.minReps) + u'–' + StringX::persianNumber(*target.maxReps)
                         + u" تکرار"_s);
    }
    if (target.targetDuration)
        parts.append(QString::number(std::chrono::duration_cast<std::chrono::seconds>(*target.targetDuration).count())
                     + u" ثانیه"_s);
    if (target.targetDistanceMeters)
        parts.append(compactNumber(*target.targetDistanceMeters / 1000) + u" km"_s);
    // Weight, seconds and distance were added with ASCII digits, so the joined line is converted
    // here.
    return StringX::toPersianNumberText(parts.join(u" • "_s));
}

std::optional<double> FitnessWorkoutUi::readReal(const QString &text)
{
    QString ascii = StringX::toAsciiDigits(text.trimmed());
    // Both other separators become a point before the points are counted, so "1,5" reads as 1.5
    // and "1,234.5" is refused for having two.
    ascii.replace(u'٫', u'.');
    ascii.replace(u',', u'.');
    const qsizetype point = ascii.indexOf(u'.');
    if (point >= 0 && ascii.indexOf(u'.', point + 1) >= 0)
        return std::nullopt;
    QString digits = ascii;
    digits.remove(u'.');
    if (digits.isEmpty() || !allDigits(digits))
        return std::nullopt;
    // Brings ".5" to "0.5" and "5." to "5" before the parse.
    if (ascii.startsWith(u'.'))
        ascii.prepend(u'0');
    if (ascii.endsWith(u'.'))
        ascii.chop(1);
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> FitnessWorkoutUi::readWhole(const QString &text)
{
    const QString ascii = StringX::toAsciiDigits(text.trimmed());
    if (ascii.isEmpty() || !allDigits(ascii))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = ascii.toLongLong(&ok);
    // No sign gets past the digit check, so only the upper limit needs a test: 2147483648 parses
    // as a qlonglong but does not fit an int.
    if (!ok || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace vevuvi
