#pragma once

#include "features/calendar/domain/repositories/calendar_repository.h"

#include <memory>

namespace vevuvi {

// Removes an external account's record; its events stay.
class DisconnectExternalCalendar {
public:
    explicit DisconnectExternalCalendar(std::shared_ptr<CalendarRepository> repository)
        : _repository(std::move(repository))
    {
    }
    virtual ~DisconnectExternalCalendar() = default;

    virtual QCoro::Task<void> call(QString accountId);

private:
    std::shared_ptr<CalendarRepository> _repository;
};

} // namespace vevuvi
