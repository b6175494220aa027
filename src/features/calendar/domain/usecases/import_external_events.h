#pragma once

#include <memory>

namespace vevuvi {

class CalendarRepository;

// Importing from an external calendar; nothing calls it while no external calendar can be
// connected.
class ImportExternalEvents {
public:
    explicit ImportExternalEvents(std::shared_ptr<CalendarRepository> repository) : _repository(std::move(repository))
    {
    }

private:
    std::shared_ptr<CalendarRepository> _repository;
};

} // namespace vevuvi
