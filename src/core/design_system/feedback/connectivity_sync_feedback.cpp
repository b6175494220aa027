/*
 * Wraps the child in an AppFeedbackHost and turns two streams, network snapshots and sync
 * progress, into the pill's standing status and short messages. onNetwork and onSync update the
 * stored snapshot and flags, then publishPersistent derives the status from them, so it has to run
 * after each change of that state. A return from offline sets _reconnectSyncing, which makes
 * onSync wait for that sync's outcome and announce it once. Messages go through afterFrame and
 * appear on a later turn of the event loop.
 */
#include "core/design_system/feedback/connectivity_sync_feedback.h"

#include "core/connectivity/network_info.h"
#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

// `network` and `sync` are used at once and must not be null; only `timers` has a fallback.
ConnectivitySyncFeedback::ConnectivitySyncFeedback(std::shared_ptr<NetworkInfo> network,
                                                   std::shared_ptr<SyncProgressSource> sync, QWidget *child,
                                                   std::shared_ptr<TimerSource> timers, QWidget *parent)
    : QWidget(parent),
      _network(std::move(network)),
      _sync(std::move(sync)),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>())
{
    // The empty controller makes the host take the one of AppFeedback, so the standing status and
    // the messages meet in the same pill.
    _host = new AppFeedbackHost(child, {}, this);
    _lastProgress = _sync->currentProgress();
    // The startup window opens only when the last sync has not finished yet. While it is open, a
    // running sync shows as loading without any reconnect.
    _startupWindow = !isFinishedSyncStatus(_lastProgress.status);
    _startupSyncing = _startupWindow && isRunningSyncStatus(_lastProgress.status);
    // Caps the startup phase: when the time is up the status stops showing that sync, even if it
    // is still running.
    _startupTimer = _timers->startOneShot(startupWindowLength, [this] {
        _startupWindow = false;
        _startupSyncing = false;
        publishPersistent();
    });
    publishPersistent();
    _networkSubscription =
        _network->changes().listen([this](const ConnectivitySnapshot &snapshot) { onNetwork(snapshot, false); });
    _syncSubscription = _sync->changes().listen([this](const SyncProgress &progress) { onSync(progress); });
    // The listener only hears changes, so the present state is asked for separately.
    spawnBestEffort(readInitialSnapshot(this, _network));
}

ConnectivitySyncFeedback::~ConnectivitySyncFeedback()
{
    // The timer and both listeners call back through a bare `this`, so they are stopped before the
    // members they use go away.
    _startupTimer.reset();
    _networkSubscription.cancel();
    _syncSubscription.cancel();
}

// Static, with its arguments held by the coroutine: the widget may be destroyed during the wait,
// which `self` then shows as null, while the shared pointer keeps `network` alive.
QCoro::Task<> ConnectivitySyncFeedback::readInitialSnapshot(QPointer<ConnectivitySyncFeedback> self,
                                                            std::shared_ptr<NetworkInfo> network)
{
    std::optional<ConnectivitySnapshot> snapshot;
    try {
        snapshot = co_await network->current();
    } catch (...) {
        co_return; // the status stays as it is until the first change
    }
    if (self && snapshot)
        self->onNetwork(*snapshot, true);
}

void ConnectivitySyncFeedback::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _host->setGeometry(rect());
}

void ConnectivitySyncFeedback::afterFrame(std::function<void()> show)
{
    // Queued with this widget as context, so a call still pending when the widget is destroyed is
    // dropped.
    QMetaObject::invokeMethod(this, std::move(show), Qt::QueuedConnection);
}

void ConnectivitySyncFeedback::publishPersistent()
{
    QString icon = u"wifi_rounded"_s;
    QString text = u"آنلاین"_s;
    AppDynamicIslandTone tone = AppDynamicIslandTone::online;
    // Offline wins over any sync. Until the first snapshot arrives neither branch applies, and the
    // status reads online even during a startup sync.
    if (_lastSnapshot && _lastSnapshot->isOffline()) {
        icon = u"cloud_off_rounded"_s;
        text = u"آفلاین"_s;
        tone = AppDynamicIslandTone::offline;
    } else if (_lastSnapshot && (_reconnectSyncing || _startupSyncing)) {
        icon = u"sync_rounded"_s;
        text = u"در حال همگام‌سازی"_s;
        tone = AppDynamicIslandTone::loading;
    }
    _host->controller()->setPersistent(icon, text, tone == AppDynamicIslandTone::loading, tone);
}

void ConnectivitySyncFeedback::onNetwork(const ConnectivitySnapshot &snapshot, bool initial)
{
    // An unknown state counts as not offline. A first snapshot that is offline is therefore
    // announced as going away, while a first one that is online brings no reconnect message.
    const bool wasKnownOffline = _lastSnapshot && _lastSnapshot->isOffline();
    const bool wentAway = !wasKnownOffline && snapshot.isOffline();
    const bool cameBack = wasKnownOffline && !snapshot.isOffline();
    _lastSnapshot = snapshot;
    publishPersistent();
    if (snapshot.isOffline()) {
        // Losing the network again ends the wait for the reconnect sync, so a later result is not
        // announced as its outcome.
        _reconnectSyncing = false;
        if (wentAway || (initial && !_offlineAnnounced)) {
            _offlineAnnounced = true;
            afterFrame([] {
                AppFloatingFeedback::show(u"cloud_off_rounded"_s, u"اینترنت در دسترس نیست."_s,
                                          {.tone = AppDynamicIslandTone::offline,
                                           .duration = 2100ms,
                                           .feedbackKey = u"connectivity-offline"_s,
                                           .dedupeWindow = 8s});
            });
        }
        return;
    }
    if (!cameBack)
        return;
    AppFloatingFeedback::dismiss();
    // A paused sync is not waited for; the message then speaks of the connection alone.
    _reconnectSyncing = !_sync->isPaused();
    // Published again because the flag was set after the first publish above, which could not yet
    // show this sync as loading.
    publishPersistent();
    // Copied, since the queued lambda runs later, when the member may already have changed.
    const bool syncing = _reconnectSyncing;
    afterFrame([syncing] {
        AppFeedbackShowOptions options{
            .duration = 1850ms, .feedbackKey = u"connectivity-reconnected"_s, .dedupeWindow = 4s};
        if (syncing) {
            options.tone = AppDynamicIslandTone::loading;
            AppFloatingFeedback::show(u"sync_rounded"_s, u"اتصال برگشت؛ در حال همگام‌سازی"_s,
                                      options);
        } else {
            options.tone = AppDynamicIslandTone::online;
            AppFloatingFeedback::show(u"wifi_rounded"_s, u"اتصال اینترنت برقرار شد."_s, options);
        }
    });
}

void ConnectivitySyncFeedback::onSync(const SyncProgress &progress)
{
    _lastProgress = progress;
    if (_startupWindow && isRunningSyncStatus(progress.status))
        _startupSyncing = true;
    // The first startup sync seen running closes the window when it finishes. Later syncs then
    // show as loading only after a reconnect.
    if (_startupSyncing && isFinishedSyncStatus(progress.status)) {
        _startupSyncing = false;
        _startupWindow = false;
    }
    publishPersistent();
    // Outside a reconnect, progress changes the standing status but brings no message.
    if (!_reconnectSyncing)
        return;
    // A sync paused after the reconnect (a refused session) will not finish: stop waiting.
    if (progress.status == SyncStatus::paused) {
        _reconnectSyncing = false;
        publishPersistent();
        return;
    }
    if (!isFinishedSyncStatus(progress.status))
        return;
    // Cleared before the message is queued, so one reconnect gives at most one result message.
    _reconnectSyncing = false;
    publishPersistent();
    const SyncStatus status = progress.status;
    std::optional<QString> message = progress.message;
    // A blank message becomes none, so that value_or below falls back to the built-in text.
    if (message && message->trimmed().isEmpty())
        message.reset();
    afterFrame([status, message] {
        switch (status) {
        case SyncStatus::succeeded:
            AppFloatingFeedback::show(u"check_circle_rounded"_s, u"همگام‌سازی شد."_s,
                                      {.tone = AppDynamicIslandTone::success,
                                       .duration = 1500ms,
                                       .feedbackKey = u"sync-reconnect-success"_s});
            break;
        case SyncStatus::partiallySucceeded:
            AppFloatingFeedback::show(u"sync_rounded"_s, message.value_or(u"بخشی از تغییرات همگام شد."_s),
                                      {.tone = AppDynamicIslandTone::warning, .duration = 2200ms});
            break;
        case SyncStatus::waiting:
            AppFloatingFeedback::show(
                u"schedule_rounded"_s,
                message.value_or(
                    u"تغییرات باقی‌مانده کمی بعد دوباره فرستاده می‌شوند."_s),
                {.tone = AppDynamicIslandTone::info, .duration = 2200ms});
            break;
        // Every other finished status is told as an error.
        default:
            AppFloatingFeedback::show(
                u"error_outline_rounded"_s,
                message.value_or(
                    u"همگام‌سازی کامل نشد؛ تغییرات محلی محفوظ‌اند."_s),
                {.tone = AppDynamicIslandTone::error, .duration = 2200ms});
            break;
        }
    });
}

} // namespace vevuvi
