#pragma once

#include "core/events/domain_event.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// An event saying that a record of some kind was written, for the views that show it.
template <NamedEnum Kind>
class DataChangedEvent : public DomainEvent {
public:
    struct Fields {
        // "created", "updated", "check_in_saved", … chosen by the writer.
        QString changeType;
        QString entityId;
        Kind kind;
        // The moment the change is about (a scheduled, due or creation time), if any.
        std::optional<DateTime> effectiveAt;
    };

    const QString &changeType() const noexcept { return _fields.changeType; }
    const QString &entityId() const noexcept { return _fields.entityId; }
    Kind kind() const noexcept { return _fields.kind; }
    const std::optional<DateTime> &effectiveAt() const noexcept { return _fields.effectiveAt; }

    // "kind" (value name), "changeType", "entityId", "effectiveAt" when present.
    ValueMap payload() const override
    {
        ValueMap map;
        map.insert(QStringLiteral("kind"), enumName(_fields.kind));
        map.insert(QStringLiteral("changeType"), _fields.changeType);
        map.insert(QStringLiteral("entityId"), _fields.entityId);
        if (_fields.effectiveAt)
            map.insert(QStringLiteral("effectiveAt"), eventTimeText(*_fields.effectiveAt));
        return map;
    }

protected:
    DataChangedEvent(QString source, QString aggregateType, Fields fields)
        : DomainEvent(std::move(source), fields.entityId, std::move(aggregateType)), _fields(std::move(fields))
    {
    }

private:
    Fields _fields;
};

} // namespace vevuvi
