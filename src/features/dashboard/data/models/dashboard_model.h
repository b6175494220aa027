#pragma once

#include "core/shared/value.h"
#include "features/dashboard/domain/entities/daily_dashboard.h"

namespace vevuvi {

// A day's summary as stored, with the time of its write.
struct DashboardModel {
    DailySummary summary;
    DateTime updatedAt;

    // FormatError when "date" or "updatedAt" is not a date text, or a counter or score is
    // neither a whole number nor null.
    static DashboardModel fromMap(const ValueMap &map);
    ValueMap toMap() const;
};

namespace DashboardMapper {
inline DashboardModel toModel(const DailySummary &summary, const DateTime &updatedAt)
{
    return {summary, updatedAt};
}
inline DailySummary toEntity(const DashboardModel &model)
{
    return model.summary;
}
} // namespace DashboardMapper

// "YYYY-MM-DDT00:00:00.000" of the date's calendar day, without a zone; made from the date
// fields, so a day whose local midnight is skipped by a clock change still gets it.
QString dashboardDayText(const DateTime &date);

} // namespace vevuvi
