#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>

#include <optional>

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

enum class PartnerShareDetailLevel { summary, standard, details };
constexpr auto enumNameTable(PartnerShareDetailLevel)
{
    return enumNames(u"summary", u"standard", u"details");
}

// The reaction kinds the server may attach to an item.
enum class PartnerPersonalReaction { heart, support, celebrate, hug, sprout };
constexpr auto enumNameTable(PartnerPersonalReaction)
{
    return enumNames(u"heart", u"support", u"celebrate", u"hug", u"sprout");
}

// How one feature is shared.
struct PartnerSharePolicy {
    PartnerShareFeature feature;
    PartnerShareMode mode = PartnerShareMode::off;
    bool includeFuture = false;
    PartnerShareDetailLevel detailLevel = PartnerShareDetailLevel::standard;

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

// One page of items.
struct PartnerShareItemPage {
    QList<PartnerShareItem> items;
    std::optional<QString> nextCursor;
    bool hasMore = false;
};

} // namespace vevuvi
