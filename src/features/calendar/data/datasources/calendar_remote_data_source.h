#pragma once

namespace vevuvi {

// The calendar's own server calls: there are none.
class CalendarRemoteDataSource {
public:
    virtual ~CalendarRemoteDataSource() = default;
};

class DisabledCalendarRemoteDataSource final : public CalendarRemoteDataSource {};

} // namespace vevuvi
