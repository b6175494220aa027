#pragma once

#include "core/shared/enum_names.h"
#include "features/energy_map/domain/entities/morning_check_in.h"

#include <QStringList>

namespace vevuvi {

enum class DailyCapacityLevel { low, moderate, good, high };
constexpr auto enumNameTable(DailyCapacityLevel)
{
    return enumNames(u"low", u"moderate", u"good", u"high");
}

// The day's capacity from one check-in, with a focus rhythm, a number of main tasks and tips.
struct MorningPlanRecommendation {
    int capacityScore = 1;
    DailyCapacityLevel level = DailyCapacityLevel::low;
    QString headline;
    QString summary;
    int mainTaskCount = 1;
    int focusMinutes = 20;
    int breakMinutes = 5;
    int focusRounds = 2;
    bool useMinimumHabits = true;
    QStringList tips;

    // "3 راند 40 دقیقه‌ای با 8 دقیقه استراحت", in plain digits.
    QString focusLabel() const;
};

class MorningPlanRecommender {
public:
    MorningPlanRecommendation call(const MorningCheckIn &checkIn) const;
};

} // namespace vevuvi
