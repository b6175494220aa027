#pragma once

#include "core/backup/backup_artifact.h"
#include "core/backup/backup_schedule.h"
#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
class BackupArtifactStore;
class BackupService;
class ClockService;
class Timer;
class TimerSource;
class VersionHistoryService;
struct BackupSummary;

// Runs automatic backups on the schedule kept in the preferences box of the active data
// scope. Each run creates an artifact, inspects it, stores it, prunes old ones and logs the
// outcome in the version history. One run at a time; between runs, while enabled, exactly
// one timer is armed. Long waits are armed in steps of at most `timerStep` and measured
// again against the wall clock at each step. When another data scope becomes active the
// scheduler takes up that scope's schedule. `changed` is emitted on every change of state.
class BackupScheduler : public QObject {
    Q_OBJECT

public:
    static constexpr const char16_t *scheduleKey = u"__backup_schedule_v1__";
    static constexpr const char16_t *nextRunKey = u"__backup_next_run_v1__";
    static constexpr const char16_t *lastRunKey = u"__backup_last_run_v1__";
    // Artifacts older than this are always pruned.
    static constexpr Duration maxArtifactAge = std::chrono::hours(24 * 90);
    static constexpr Duration timerStep = std::chrono::hours(1);
    // How long a due run waits while the data scope is switching.
    static constexpr Duration switchRetryDelay = std::chrono::minutes(1);

    // The boxes no backup of the scheduler holds.
    static const QSet<QString> &excludedBoxes();

    BackupScheduler(std::shared_ptr<BackupService> service, std::shared_ptr<BackupArtifactStore> store,
                    std::shared_ptr<VersionHistoryService> history, std::shared_ptr<AppDatabase> database,
                    std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                    QObject *parent = nullptr);
    ~BackupScheduler() override;

    const BackupSchedule &schedule() const noexcept { return _schedule; }
    // Local date-times.
    const std::optional<DateTime> &nextRunAt() const noexcept { return _nextRunAt; }
    const std::optional<DateTime> &lastRunAt() const noexcept { return _lastRunAt; }
    // The text form of the last run's error.
    const std::optional<QString> &lastError() const noexcept { return _lastError; }
    bool isInitialized() const noexcept { return _initialized; }
    bool isRunning() const noexcept { return _running; }
    bool isDisposed() const noexcept { return _disposed; }

    // Once: reads the stored schedule and times, then arms the timer, or starts a run at once
    // when the stored next run is due. A stored schedule of the wrong types is a TypeError.
    void initialize();
    // Stores and applies a schedule (numbers pulled into their bounds). Switched off, the
    // next run and its stored key are cleared; artifacts and the last run stay.
    void configure(BackupSchedule schedule);
    // One backup now: the artifact, or none when a run is already going or the run failed
    // (see lastError). Every run that starts leaves one version-history entry.
    QCoro::Task<std::optional<BackupArtifact>> runNow();
    // Stops for good: no timer, no listeners. A second call does nothing.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void requireReady() const;
    void loadFromStore();
    void applyLoadedSchedule();
    void arm(bool recalculate);
    void startStep();
    void onTimer();
    void cancelTimer();
    void onScopeActivated(const QString &scopeId);
    void finishRun(quint64 generation);
    void requireSameScope(quint64 generation) const;
    void recordSucceeded(const BackupArtifact &artifact, const BackupSummary &summary) noexcept;
    void recordFailed(const QString &message) noexcept;

    std::shared_ptr<BackupService> _service;
    std::shared_ptr<BackupArtifactStore> _store;
    std::shared_ptr<VersionHistoryService> _history;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;

    BackupSchedule _schedule;
    std::optional<DateTime> _nextRunAt;
    std::optional<DateTime> _lastRunAt;
    std::optional<QString> _lastError;
    std::unique_ptr<Timer> _timer;
    bool _initialized = false;
    bool _running = false;
    bool _disposed = false;

    QString _scopeId;
    // Counts scope changes, so a run can tell that its scope went away.
    quint64 _scopeGeneration = 0;
    Subscription _scopeSubscription;
};

} // namespace vevuvi
