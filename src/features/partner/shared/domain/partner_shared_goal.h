#pragma once

#include "core/datetime/date_time.h"

#include <QHash>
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
    int revision = 1;
    // Reaction by user id.
    QHash<QString, QString> reactions;
    std::optional<DateTime> updatedAt;
};

} // namespace vevuvi
