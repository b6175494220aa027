#pragma once

#include "core/events/domain_event.h"
#include "core/events/habit_completion_level.h"

#include <QString>

namespace vevuvi {

// A habit reached its target for a day. Source "habit_tracker", aggregate "habit".
class HabitCompletedEvent final : public DomainEvent {
public:
    struct Fields {
        QString habitId;
        QString completionId;
        // The day the completion counts for.
        DateTime completedForDate;
        HabitCompletionLevel level;
        int streakAfterCompletion;
    };

    static QString eventTypeName() { return QStringLiteral("HabitCompletedEvent"); }

    explicit HabitCompletedEvent(Fields fields);

    const QString &habitId() const noexcept { return _fields.habitId; }
    const QString &completionId() const noexcept { return _fields.completionId; }
    const DateTime &completedForDate() const noexcept { return _fields.completedForDate; }
    HabitCompletionLevel level() const noexcept { return _fields.level; }
    int streakAfterCompletion() const noexcept { return _fields.streakAfterCompletion; }

    // "habit.completed".
    QString name() const override;
    // "habitId", "completionId", "completedForDate", "level" (name), "streakAfterCompletion".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
