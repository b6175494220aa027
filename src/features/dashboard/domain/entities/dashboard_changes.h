#pragma once

#include <QSet>
#include <QString>

namespace vevuvi {

// The records written or removed since the day was built, by the box they live in.
struct DashboardChanges {
    // More changed records than this in one batch rebuild the day instead.
    static constexpr qsizetype rebuildLimit = 64;

    QSet<QString> taskIds;
    QSet<QString> habitIds;
    QSet<QString> completionIds;
    QSet<QString> goalIds;
    // A change that names no record (a key of another kind, an unreadable event).
    bool unknown = false;

    bool isEmpty() const
    {
        return !unknown && taskIds.isEmpty() && habitIds.isEmpty() && completionIds.isEmpty() && goalIds.isEmpty();
    }
    qsizetype size() const { return taskIds.size() + habitIds.size() + completionIds.size() + goalIds.size(); }
    // True when applying the records one by one would cost more than building the day again.
    bool needsRebuild() const { return unknown || size() > rebuildLimit; }
};

} // namespace vevuvi
