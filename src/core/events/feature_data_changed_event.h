#pragma once

#include "core/events/data_changed_event.h"
#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// The kinds of feature records whose changes are announced; each has a text key.
enum class FeatureDataKind { task, habit, focusSession, alarm };
constexpr auto enumNameTable(FeatureDataKind)
{
    return enumNames(u"task", u"habit", u"focusSession", u"alarm");
}

// "task", "habit", "focus_session", "alarm".
QString featureDataKindKey(FeatureDataKind kind);

// A record of a feature was written; views of other features refresh.
class FeatureDataChangedEvent final : public DataChangedEvent<FeatureDataKind> {
public:
    static QString eventTypeName() { return QStringLiteral("FeatureDataChangedEvent"); }

    // The source and the aggregate type are the kind's key.
    explicit FeatureDataChangedEvent(Fields fields);

    // The kind's key + ".data_changed".
    QString name() const override;
    QString typeName() const override { return eventTypeName(); }
};

} // namespace vevuvi
