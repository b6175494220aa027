#pragma once

#include "core/events/domain_event.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The kinds of feature records whose changes are announced; each has a text key.
enum class FeatureDataKind { task, habit, focusSession, alarm };
constexpr auto enumNameTable(FeatureDataKind) { return enumNames(u"task", u"habit", u"focusSession", u"alarm"); }

// "task", "habit", "focus_session", "alarm".
QString featureDataKindKey(FeatureDataKind kind);

// A record of a feature was written; views of other features refresh.
class FeatureDataChangedEvent final : public DomainEvent {
public:
    struct Fields {
        // "created", "updated", "deleted", "completion_saved", … chosen by the writer.
        QString changeType;
        QString entityId;
        FeatureDataKind kind;
        // The moment the change is about (a scheduled, due or creation time), if any.
        std::optional<DateTime> effectiveAt;
    };

    static QString eventTypeName() { return QStringLiteral("FeatureDataChangedEvent"); }

    explicit FeatureDataChangedEvent(Fields fields);

    const QString &changeType() const noexcept { return _fields.changeType; }
    const QString &entityId() const noexcept { return _fields.entityId; }
    FeatureDataKind kind() const noexcept { return _fields.kind; }
    const std::optional<DateTime> &effectiveAt() const noexcept { return _fields.effectiveAt; }

    // The kind's key + ".data_changed".
    QString name() const override;
    // "kind" (value name), "changeType", "entityId", "effectiveAt" when present.
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
