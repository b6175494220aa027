#pragma once

#include "features/calendar/domain/repositories/calendar_repository.h"

#include <memory>

namespace vevuvi {

// The events of a span that are not cancelled, by start.
class GetCalendarEvents {
public:
    explicit GetCalendarEvents(std::shared_ptr<CalendarRepository> repository) : _repository(std::move(repository)) {}
    virtual ~GetCalendarEvents() = default;

    virtual QCoro::Task<QList<CalendarEvent>> call(DateTime from, DateTime to);

private:
    std::shared_ptr<CalendarRepository> _repository;
};

} // namespace vevuvi
