/*
 * Describes a change to education data as an event whose fields are handed over once, at
 * construction, and afterwards only read, either through the accessors or as a payload map.
 */
#pragma once

#include "core/events/domain_event.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Education data was written.
class EducationDataChangedEvent final : public DomainEvent {
public:
    struct Fields {
        QString changeType;
        QString entityId;
        // When empty, payload() leaves the key out instead of adding a null.
        std::optional<QString> courseId;
    };

    static QString eventTypeName() { return QStringLiteral("EducationDataChangedEvent"); }

    // entityId also becomes the aggregateId() of the base, so both accessors give the same text.
    explicit EducationDataChangedEvent(Fields fields);

    const QString &changeType() const noexcept { return _fields.changeType; }
    const QString &entityId() const noexcept { return _fields.entityId; }
    const std::optional<QString> &courseId() const noexcept { return _fields.courseId; }

    // "education.data_changed".
    QString name() const override;
    // "changeType", "entityId", "courseId" when present.
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
