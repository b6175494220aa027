#pragma once

#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QString>

#include <optional>

namespace vevuvi {

// What Today's card of the partners' shared day shows.
struct SharedTodayCardTexts {
    QString subtitle;
    std::optional<QString> taskLine;
    std::optional<QString> eventLine;
    // Shown when the day shares nothing at all.
    std::optional<QString> emptyLine;
};
SharedTodayCardTexts sharedTodayCardTexts(const PartnerSharedToday &today);

} // namespace vevuvi
