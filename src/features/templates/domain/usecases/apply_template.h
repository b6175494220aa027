#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace vevuvi {

class ClockService;
class CreateHabit;
class NoteRepository;
class TaskRepository;
class TemplateRepository;
class UuidService;

// What applying a template made, in item order, and the items that could not be made.
struct ApplyTemplateResult {
    QStringList createdTaskIds;
    QStringList createdNoteIds;
    QStringList createdHabitIds;
    QStringList failedItemIds;

    int createdCount() const { return int(createdTaskIds.size() + createdNoteIds.size() + createdHabitIds.size()); }
};

// Turns a template into tasks, notes and habits from a chosen day on. An item that fails is
// listed and the rest go on; nothing made before it is undone.
class ApplyTemplate {
public:
    ApplyTemplate(std::shared_ptr<TemplateRepository> templates, std::shared_ptr<TaskRepository> tasks,
                  std::shared_ptr<NoteRepository> notes, std::shared_ptr<CreateHabit> createHabit,
                  std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock);

    // NotFoundException "قالب پیدا نشد." for an unknown template. Only the calendar day of
    // `startDate` counts.
    QCoro::Task<ApplyTemplateResult> call(DateTime startDate, QString templateId);

private:
    std::shared_ptr<TemplateRepository> _templates;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<NoteRepository> _notes;
    std::shared_ptr<CreateHabit> _createHabit;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
