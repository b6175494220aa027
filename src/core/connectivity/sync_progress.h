#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Where the sync engine stands.
enum class SyncStatus {
    idle,
    scheduled,
    syncing,
    paused,
    offline,
    succeeded,
    partiallySucceeded,
    // The run ended with changes that will be sent again later (an unreadable answer, a
    // back-off) and none that failed for good.
    waiting,
    failed,
    disabled,
};

constexpr auto enumNameTable(SyncStatus)
{
    return enumNames(u"idle", u"scheduled", u"syncing", u"paused", u"offline", u"succeeded", u"partiallySucceeded",
                     u"waiting", u"failed", u"disabled");
}

// A run that has ended: succeeded, partly succeeded, waiting to send again or failed.
constexpr bool isFinishedSyncStatus(SyncStatus status) noexcept
{
    return status == SyncStatus::succeeded || status == SyncStatus::partiallySucceeded || status == SyncStatus::waiting
           || status == SyncStatus::failed;
}

// A run that is under way or about to start.
constexpr bool isRunningSyncStatus(SyncStatus status) noexcept
{
    return status == SyncStatus::syncing || status == SyncStatus::scheduled;
}

// One report of the sync engine's progress.
struct SyncProgress {
    SyncStatus status = SyncStatus::idle;
    int totalOperations = 0;
    int completedOperations = 0;
    int failedOperations = 0;
    std::optional<QString> currentOperationId;
    // For the user, in Persian; none when the status says enough.
    std::optional<QString> message;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;

    // Idle with zero counts, as the engine starts.
    static SyncProgress idle() { return {}; }

    friend bool operator==(const SyncProgress &, const SyncProgress &) = default;
};

} // namespace vevuvi
