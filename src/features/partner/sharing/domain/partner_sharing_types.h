#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>

namespace vevuvi {

// A feature whose items can be shared with the partner.
struct PartnerShareFeature {
    QString id;
    QString label;
    bool supportsAll = false;
    bool sensitive = false;

    bool operator==(const PartnerShareFeature &) const = default;
};

enum class PartnerShareMode { off, selected, all };
constexpr auto enumNameTable(PartnerShareMode)
{
    return enumNames(u"off", u"selected", u"all");
}

// One item's own choice. `private_` is stored as "private".
enum class PartnerShareDecision { inherit, shared, private_ };
constexpr auto enumNameTable(PartnerShareDecision)
{
    return enumNames(u"inherit", u"shared", u"private");
}

// How one feature is shared.
struct PartnerSharePolicy {
    PartnerShareFeature feature;
    PartnerShareMode mode = PartnerShareMode::off;
    bool includeFuture = false;
    QString detailLevel;

    bool operator==(const PartnerSharePolicy &) const = default;
};

struct PartnerSharingOverview {
    bool sharingPaused = false;
    // One per shareable feature.
    QList<PartnerSharePolicy> policies;

    bool operator==(const PartnerSharingOverview &) const = default;
};

// An item of one's own or of the partner, with its sharing state.
struct PartnerShareItem {
    QString featureId;
    QString featureLabel;
    QString recordId;
    // What the server shows of the record (for tasks "title", "status", "scheduledAt", …).
    ValueMap projection;
    DateTime updatedAt;
    bool effectiveShared = false;
    PartnerShareDecision decision = PartnerShareDecision::inherit;

    // The projection's trimmed "title" when not empty, else the feature's label.
    QString title() const;
};

} // namespace vevuvi
