#pragma once

#include "core/shared/value.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

namespace vevuvi {

// Lenient readers of the sharing answers: missing keys take their defaults, non-objects in
// lists are skipped. An answer that is not an object ("Invalid companion sharing response."),
// a policy whose feature is not an object, or a reaction count that is not a number fails.
struct PartnerSharingModels {
    static ValueMap requireObject(const Value &json);
    static PartnerShareFeature feature(const Value &json);
    static PartnerSharePolicy policy(const Value &json);
    static PartnerSharingOverview overview(const Value &json);
    // `now` is the moment of reading, for an item without a readable time.
    static PartnerShareItem item(const Value &json, const DateTime &now);
    static PartnerShareItemPage page(const Value &json, const DateTime &now);
};

} // namespace vevuvi
