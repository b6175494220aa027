#pragma once

#include "core/events/domain_event.h"

#include <QString>

#include <optional>

namespace vevuvi {

// A focus session ended. Source "focus_timer", aggregate "focus_session".
class FocusSessionCompletedEvent final : public DomainEvent {
public:
    struct Fields {
        QString sessionId;
        std::optional<QString> taskId;
        Duration plannedDuration;
        Duration actualDuration;
        DateTime completedAt;
        int interruptionCount;
    };

    static QString eventTypeName() { return QStringLiteral("FocusSessionCompletedEvent"); }

    explicit FocusSessionCompletedEvent(Fields fields);

    const QString &sessionId() const noexcept { return _fields.sessionId; }
    const std::optional<QString> &taskId() const noexcept { return _fields.taskId; }
    Duration plannedDuration() const noexcept { return _fields.plannedDuration; }
    Duration actualDuration() const noexcept { return _fields.actualDuration; }
    const DateTime &completedAt() const noexcept { return _fields.completedAt; }
    int interruptionCount() const noexcept { return _fields.interruptionCount; }

    // Actual over planned whole seconds, within 0..1; 0 when under one second was planned.
    double completionRatio() const noexcept;

    // "focus_session.completed".
    QString name() const override;
    // "sessionId", "taskId" when present, "plannedSeconds", "actualSeconds", "completedAt",
    // "interruptionCount", "completionRatio".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
