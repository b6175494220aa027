#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"

#include <QCoro/QCoroTask>

#include <QStringList>

#include <chrono>
#include <memory>

namespace vevuvi {

class AnalyticsRemoteExporter;
class AnalyticsService;
class Timer;
class TimerSource;

// Decides when stored usage events go to the server: for a signed-in user with collection
// on, 15 s after the last recorded event and whenever the session is reconciled. A flush
// sends at most ten batches of the newest 50 events and deletes a batch once the server
// has accounted for every event in it. A batch answered only partly three times in a row
// (the same ids each time) is set aside, so it cannot hold back the events after it.
// Failures end a flush silently; the events stay for a later one. Create it through
// std::make_shared so a running flush keeps it alive.
class AnalyticsUploadCoordinator : public std::enable_shared_from_this<AnalyticsUploadCoordinator> {
public:
    static constexpr Duration uploadDelay = std::chrono::seconds(15);
    static constexpr int batchSize = 50;
    static constexpr int maxBatchesPerFlush = 10;
    static constexpr int partialAnswersBeforeSetAside = 3;

    // Qt timers when no source is given.
    AnalyticsUploadCoordinator(std::shared_ptr<AnalyticsService> analytics,
                               std::shared_ptr<AnalyticsRemoteExporter> exporter,
                               std::shared_ptr<TimerSource> timers = nullptr);
    ~AnalyticsUploadCoordinator();
    AnalyticsUploadCoordinator(const AnalyticsUploadCoordinator &) = delete;
    AnalyticsUploadCoordinator &operator=(const AnalyticsUploadCoordinator &) = delete;

    // Starts listening to recorded events, once; nothing after dispose().
    void initialize();
    // Signed in: listens and flushes.
    QCoro::Task<void> reconcileAuthenticated();
    // Signed out: drops a pending upload. Stored events stay for a later session.
    void markSignedOut();
    // Sends what is stored; does nothing unless signed in with collection on, and while
    // another flush runs. A running flush stops before its next batch once signed out,
    // disposed or with collection off. Never fails.
    QCoro::Task<void> flush();
    // Stops listening and drops a pending upload, once.
    void dispose();

    bool isAuthenticated() const noexcept { return _authenticated; }
    bool isUploading() const noexcept { return _uploading; }
    bool hasPendingUpload() const;

private:
    bool canUpload() const;
    void onEventRecorded();
    // Counts a partial answer for the batch; true when the batch is to be set aside.
    bool countPartialAnswer(const QStringList &ids);

    std::shared_ptr<AnalyticsService> _analytics;
    std::shared_ptr<AnalyticsRemoteExporter> _exporter;
    std::shared_ptr<TimerSource> _timers;
    Subscription _subscription;
    bool _subscribed = false;
    std::unique_ptr<Timer> _uploadTimer;
    bool _authenticated = false;
    bool _uploading = false;
    bool _disposed = false;
    // The ids (sorted) of the last batch the server answered only partly, and how many
    // times in a row it did.
    QStringList _partialIds;
    int _partialCount = 0;
};

} // namespace vevuvi
