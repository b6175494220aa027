/*
 * Declares a thin use case that passes an account id to the shared repository, whose lookup
 * failures and port errors reach the caller through the awaited task.
 */
#pragma once

#include "features/calendar/domain/repositories/calendar_repository.h"

#include <memory>

namespace vevuvi {

// Synchronises one external account through its provider.
class SyncExternalCalendar {
public:
    explicit SyncExternalCalendar(std::shared_ptr<CalendarRepository> repository) : _repository(std::move(repository))
    {
    }
    virtual ~SyncExternalCalendar() = default;

    virtual QCoro::Task<CalendarSyncResult> call(QString accountId);

private:
    std::shared_ptr<CalendarRepository> _repository;
};

} // namespace vevuvi
