#pragma once

#include "core/datetime/date_time.h"
#include "features/partner/shared/domain/partner_shared_status.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// A goal the two partners share, as the server holds it.
struct PartnerSharedGoal {
    QString id;
    QString title;
    // Empty when the server gave none.
    QString description;
    std::optional<DateTime> dueAt;
    // A whole percentage.
    int progress = 0;
    bool completed = false;
    qint64 revision = 1;
    QList<PartnerSharedReactionCount> reactions;
    std::optional<DateTime> updatedAt;
};

} // namespace vevuvi
