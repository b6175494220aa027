#pragma once

#include "core/events/domain_event.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class WellnessDataKind { fitness, nutrition, hydration, weight, sleep, morningCheckIn, nightlyReview, cycle, medication };
constexpr auto enumNameTable(WellnessDataKind)
{
    return enumNames(u"fitness", u"nutrition", u"hydration", u"weight", u"sleep", u"morningCheckIn", u"nightlyReview",
                     u"cycle", u"medication");
}

// A health or wellness record was written.
class WellnessDataChangedEvent final : public DomainEvent {
public:
    struct Fields {
        // "check_in_saved", "sleep_saved", "nightly_review_saved", … chosen by the writer.
        QString changeType;
        QString entityId;
        WellnessDataKind kind;
        std::optional<DateTime> effectiveAt;
    };

    static QString eventTypeName() { return QStringLiteral("WellnessDataChangedEvent"); }

    // The source is the kind's name, the aggregate type "wellness".
    explicit WellnessDataChangedEvent(Fields fields);

    const QString &changeType() const noexcept { return _fields.changeType; }
    const QString &entityId() const noexcept { return _fields.entityId; }
    WellnessDataKind kind() const noexcept { return _fields.kind; }
    const std::optional<DateTime> &effectiveAt() const noexcept { return _fields.effectiveAt; }

    // "wellness.data_changed".
    QString name() const override;
    // "kind" (value name), "changeType", "entityId", "effectiveAt" when present.
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
