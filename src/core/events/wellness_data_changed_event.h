#pragma once

#include "core/events/data_changed_event.h"
#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class WellnessDataKind {
    fitness,
    nutrition,
    hydration,
    weight,
    sleep,
    morningCheckIn,
    nightlyReview,
    cycle,
    medication
};
constexpr auto enumNameTable(WellnessDataKind)
{
    return enumNames(u"fitness", u"nutrition", u"hydration", u"weight", u"sleep", u"morningCheckIn", u"nightlyReview",
                     u"cycle", u"medication");
}

// A health or wellness record was written.
class WellnessDataChangedEvent final : public DataChangedEvent<WellnessDataKind> {
public:
    static QString eventTypeName() { return QStringLiteral("WellnessDataChangedEvent"); }

    // The source is the kind's name, the aggregate type "wellness".
    explicit WellnessDataChangedEvent(Fields fields);

    // "wellness.data_changed".
    QString name() const override;
    QString typeName() const override { return eventTypeName(); }
};

} // namespace vevuvi
