/*
 * Moves stored usage events to the server in batches, driven by recorded events and by sign-in. A
 * recorded event arms a one-shot timer that starts a flush, while reconcileAuthenticated flushes
 * directly. The flush loop reads a batch, awaits the exporter and deletes the batch from the store
 * once it is settled. Because state can change during that wait, the sign-in, disposal and
 * collection flags are tested again before the next batch.
 */
#include "core/analytics/analytics_upload_coordinator.h"

#include "core/analytics/analytics_remote_exporter.h"
#include "core/analytics/analytics_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <algorithm>

namespace vevuvi {

AnalyticsUploadCoordinator::AnalyticsUploadCoordinator(std::shared_ptr<AnalyticsService> analytics,
                                                       std::shared_ptr<AnalyticsRemoteExporter> exporter,
                                                       std::shared_ptr<TimerSource> timers)
    : _analytics(std::move(analytics)),
      _exporter(std::move(exporter)),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>())
{
}

AnalyticsUploadCoordinator::~AnalyticsUploadCoordinator() = default;

void AnalyticsUploadCoordinator::initialize()
{
    // reconcileAuthenticated() calls this on each sign-in, so the flag prevents a second
    // subscription.
    if (_subscribed || _disposed)
        return;
    _subscribed = true;
    _subscription = _analytics->events([this](const AnalyticsEvent &) { onEventRecorded(); });
}

// Assigning a new timer drops the pending one and restarts the delay: events at 0 s, 10 s and 20 s
// lead to one upload at 35 s.
void AnalyticsUploadCoordinator::onEventRecorded()
{
    if (!_authenticated || _disposed)
        return;
    // A burst of events leads to one upload, after the last of them.
    _uploadTimer = _timers->startOneShot(uploadDelay, [this] {
        _uploadTimer.reset();
        spawnBestEffort(flush());
    });
}

QCoro::Task<void> AnalyticsUploadCoordinator::reconcileAuthenticated()
{
    // Must be set before the flush, since canUpload() refuses while it is false.
    _authenticated = true;
    initialize();
    co_await flush();
}

void AnalyticsUploadCoordinator::markSignedOut()
{
    _authenticated = false;
    _uploadTimer.reset();
}

bool AnalyticsUploadCoordinator::hasPendingUpload() const
{
    return _uploadTimer && _uploadTimer->isActive();
}

bool AnalyticsUploadCoordinator::canUpload() const
{
    return !_disposed && _authenticated && _analytics->collectionEnabled();
}

// Expects sorted ids, so that the same batch compares equal whatever its order. Three calls in a
// row with the same ids return false, false, true; different ids in between restart the count at
// 1.
bool AnalyticsUploadCoordinator::countPartialAnswer(const QStringList &ids)
{
    if (ids == _partialIds) {
        ++_partialCount;
    } else {
        _partialIds = ids;
        _partialCount = 1;
    }
    if (_partialCount < partialAnswersBeforeSetAside)
        return false;
    // Cleared so that a later batch starts counting afresh.
    _partialIds.clear();
    _partialCount = 0;
    return true;
}

QCoro::Task<void> AnalyticsUploadCoordinator::flush()
{
    if (_uploading || !canUpload())
        co_return;
    // Keeps this object alive until the flush ends (when it is shared).
    const std::shared_ptr<AnalyticsUploadCoordinator> self = weak_from_this().lock();
    // Set before the first wait, so a flush started while this one is suspended returns at once.
    _uploading = true;
    try {
        for (int round = 0; round < maxBatchesPerFlush && canUpload(); ++round) {
            const QList<AnalyticsEvent> batch = _analytics->readEvents(batchSize);
            if (batch.isEmpty())
                break;
            QStringList ids;
            ids.reserve(batch.size());
            for (const AnalyticsEvent &event : batch)
                ids.append(event.id());
            QCoro::Task<AnalyticsIngestResult> sending = _exporter->ingest(batch);
            const AnalyticsIngestResult result = co_await std::move(sending);
            // With 50 events sent, 48 accepted and 2 duplicates account for the whole batch; 45
            // and 2 leave three open and count as a partial answer.
            if (result.accepted + result.duplicates != batch.size()) {
                QStringList sortedIds = ids;
                std::sort(sortedIds.begin(), sortedIds.end());
                // Leaving the loop here keeps the batch stored, so the next flush can send it
                // again.
                if (!countPartialAnswer(sortedIds))
                    break;
            } else {
                _partialIds.clear();
                _partialCount = 0;
            }
            // Reached for a batch fully accounted for and for one being set aside; in both cases
            // its events leave the store.
            _analytics->deleteEvents(ids);
            // A short batch means the read found no further events, so another round is not
            // needed.
            if (batch.size() < batchSize)
                break;
        }
    } catch (...) {
        // The events stay stored for a later flush.
    }
    // Runs after success and after a caught failure alike; otherwise later flushes would be
    // blocked.
    _uploading = false;
}

void AnalyticsUploadCoordinator::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _uploadTimer.reset();
    _subscription.cancel();
}

} // namespace vevuvi
