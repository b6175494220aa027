#pragma once

#include "features/medications/domain/medication.h"

#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// The short Persian texts of medication values, the same on every medication screen. Numbers
// and clock times are written in Persian digits.
class MedicationUiLabels {
public:
    MedicationUiLabels() = delete;

    // "هر روز · ۰۸:۰۰، ۲۰:۳۰", "شنبه، دوشنبه · ۰۹:۰۰", "در صورت نیاز".
    static QString schedule(const MedicationSchedule &schedule);
    // The amount, a space and the unit as given: "۰٫۵ قرص".
    static QString dose(double amount, const QString &unit);
    // "۵۰۰ mg", or empty without a value or a unit.
    static QString strength(std::optional<double> value, const std::optional<QString> &unit);
    // The local clock time of the instant: "۰۷:۰۵".
    static QString timeOfDay(const DateTime &dateTime);
    // "۰۷:۰۵".
    static QString clockTime(int hour, int minute);
    // The times in their order, joined by "، ".
    static QString times(const QList<MedicationTime> &times);
    // The weekdays (1 Monday … 7 Sunday) from Saturday on, joined by "، ".
    static QString weekdays(const QList<int> &days);
    // A whole number without a fraction, else one decimal, in Persian digits with "٫".
    static QString number(double value);
};

} // namespace vevuvi
