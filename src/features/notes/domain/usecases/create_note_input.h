/*
 * Carries what the caller supplies for a new note; CreateNote adds id, times and checks.
 */
#pragma once

#include "core/datetime/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

struct CreateNoteInput {
    QString title;
    QString content;
    QStringList tags;
    std::optional<DateTime> todayDate;
    bool showEveryDay = false;
};

} // namespace vevuvi
