#pragma once

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class EducationReminderCoordinator;
class EducationRepository;
class UuidService;

// What the education use cases are built on. Each reads the clock once per call and validates
// everything before its first write.
struct EducationUseCaseServices {
    std::shared_ptr<EducationRepository> repository;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<EducationReminderCoordinator> reminders;
};

// Runs a reminder call; its failure is logged and never reaches the use case's caller.
QCoro::Task<void> quietReminder(QCoro::Task<void> work);

} // namespace vevuvi
