#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace vevuvi {

// The base of every application event. The id and the time of occurrence (the
// machine's clock, in UTC) are fixed at construction; name and payload come from the
// concrete type. Events are immutable and travel as std::shared_ptr<const …>.
class AppEvent {
public:
    static QString eventTypeName() { return QStringLiteral("AppEvent"); }

    virtual ~AppEvent();

    const QString &eventId() const noexcept { return _eventId; }
    const DateTime &occurredAt() const noexcept { return _occurredAt; }
    // The module that raised the event ("tasks", "habit_tracker", …).
    const QString &source() const noexcept { return _source; }
    // Always empty here.
    const ValueMap &metadata() const noexcept { return _metadata; }

    // The dotted event name ("task.created").
    virtual QString name() const = 0;
    // The event's facts under fixed keys.
    virtual ValueMap payload() const = 0;
    // The C++ class name ("TaskCreatedEvent"), for logs.
    virtual QString typeName() const = 0;

    // "eventId", "name", "occurredAt" (UTC ISO text), "source", "metadata", "payload",
    // and more keys from subtypes.
    virtual ValueMap toMap() const;
    // The type name followed by the map form in parentheses.
    QString toString() const;

    // Two domain events are equal when they carry the same id.
    bool operator==(const AppEvent &other) const noexcept;
    // Follows the event id.
    std::size_t hash() const noexcept;

protected:
    explicit AppEvent(QString source);
    AppEvent(const AppEvent &) = default;
    AppEvent &operator=(const AppEvent &) = delete;

private:
    QString _eventId;
    DateTime _occurredAt;
    QString _source;
    ValueMap _metadata;
};

// An event about one record: its id and its kind.
class DomainEvent : public AppEvent {
public:
    static QString eventTypeName() { return QStringLiteral("DomainEvent"); }

    const QString &aggregateId() const noexcept { return _aggregateId; }
    const QString &aggregateType() const noexcept { return _aggregateType; }

    // The base map form followed by "aggregateId" and "aggregateType".
    ValueMap toMap() const override;

protected:
    DomainEvent(QString source, QString aggregateId, QString aggregateType);
    DomainEvent(const DomainEvent &) = default;

private:
    QString _aggregateId;
    QString _aggregateType;
};

using DomainEventPtr = std::shared_ptr<const DomainEvent>;

inline std::size_t qHash(const AppEvent &event, std::size_t seed = 0) noexcept
{
    return event.hash() ^ seed;
}

// The ISO-8601 text of the instant in UTC ("…Z"), as event payloads carry times.
QString eventTimeText(const DateTime &time);
// Whole seconds of a duration, cut toward zero, as event payloads carry durations.
qint64 eventWholeSeconds(Duration duration);

} // namespace vevuvi

template <>
struct std::hash<vevuvi::AppEvent> {
    std::size_t operator()(const vevuvi::AppEvent &event) const noexcept { return event.hash(); }
};
