/*
 * Runs a repeating cycle for the active data scope: load the stored plan, arm a timer, run a
 * backup, work out the next time and arm again. initialize() has to come first; after that
 * configure(), the timer and scope changes all feed the same cycle, and finishRun() leads from a
 * finished run back into it. _running keeps runs from overlapping. A run suspends while the
 * service works, so after each wait it checks that the scheduler still exists and that the scope
 * generation it started with is still current.
 */
#include "core/backup/backup_scheduler.h"

#include "core/backup/backup_artifact_store.h"
#include "core/backup/backup_options.h"
#include "core/backup/backup_service.h"
#include "core/backup/version_history_service.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kPreferences = QString::fromUtf16(DatabaseBoxes::preferences);

// Gives nothing for a missing, non-string or unreadable time, so a damaged next run counts as
// absent and arm() works out a new one. Times are stored in UTC and handed on in local time.
std::optional<DateTime> storedTime(const AppDatabase &database, const char16_t *key)
{
    const std::optional<Value> stored = database.get(kPreferences, QString::fromUtf16(key));
    if (!stored || !stored->isString())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(stored->toString());
    if (!parsed)
        return std::nullopt;
    return parsed->toLocal();
}

QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(u"Unknown error"_s);
}

} // namespace

const QSet<QString> &BackupScheduler::excludedBoxes()
{
    static const QSet<QString> boxes{
        QString::fromUtf16(DatabaseBoxes::metadata),       QString::fromUtf16(DatabaseBoxes::authSessions),
        QString::fromUtf16(DatabaseBoxes::syncQueue),      QString::fromUtf16(DatabaseBoxes::syncMetadata),
        QString::fromUtf16(DatabaseBoxes::versionHistory),
    };
    return boxes;
}

BackupScheduler::BackupScheduler(std::shared_ptr<BackupService> service, std::shared_ptr<BackupArtifactStore> store,
                                 std::shared_ptr<VersionHistoryService> history, std::shared_ptr<AppDatabase> database,
                                 std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                                 QObject *parent)
    : QObject(parent),
      _service(std::move(service)),
      _store(std::move(store)),
      _history(std::move(history)),
      _database(std::move(database)),
      _clock(std::move(clock)),
      _timers(std::move(timers))
{
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full Timer
// type, which the header only forward declares.
BackupScheduler::~BackupScheduler() = default;

void BackupScheduler::requireReady() const
{
    if (_disposed)
        throw StateError(u"BackupScheduler has already been disposed."_s);
    if (!_initialized)
        throw StateError(u"BackupScheduler.initialize() must be called first."_s);
}

void BackupScheduler::initialize()
{
    if (_disposed)
        throw StateError(u"BackupScheduler has already been disposed."_s);
    if (_initialized)
        return;
    loadFromStore();
    DatabaseScopeController &scopes = _database->scopeController();
    _scopeId = scopes.activeScope().scopeId();
    _scopeSubscription = scopes.activations().listen(
        [this](const DatabaseScopeDescriptor &scope) { onScopeActivated(scope.scopeId()); });
    // Set only once loading and subscribing have succeeded, so a throw from loadFromStore() leaves
    // the scheduler uninitialised. It must be set before the next call, which may start runNow(),
    // and that calls requireReady().
    _initialized = true;
    applyLoadedSchedule();
}

void BackupScheduler::loadFromStore()
{
    // All three values are read into locals before a member is assigned, so a throw while reading
    // leaves the old plan whole.
    BackupSchedule schedule;
    const std::optional<Value> stored = _database->get(kPreferences, QString::fromUtf16(scheduleKey));
    if (stored && stored->isMap())
        schedule = BackupSchedule::fromMap(stored->toMap());
    std::optional<DateTime> next = storedTime(*_database, nextRunKey);
    std::optional<DateTime> last = storedTime(*_database, lastRunKey);
    _schedule = schedule;
    _nextRunAt = std::move(next);
    _lastRunAt = std::move(last);
}

void BackupScheduler::applyLoadedSchedule()
{
    if (!_schedule.enabled || _disposed)
        return;
    // A time equal to now counts as due. Starting a run does not move the stored next run, so a
    // scheduled run cut short by the program ending is found due here at the next start.
    if (_nextRunAt && !_nextRunAt->isAfter(_clock->now()))
        spawnReported(runNow());
    else
        arm(false);
}

void BackupScheduler::configure(BackupSchedule schedule)
{
    requireReady();
    schedule = schedule.normalised();
    // Stored first: a failed write leaves the scheduler as it was.
    _database->put(kPreferences, QString::fromUtf16(scheduleKey), schedule.toMap(), true);
    _schedule = schedule;
    _lastError.reset();
    cancelTimer();
    if (_schedule.enabled) {
        // While a run is going this returns at once, and finishRun() arms with the schedule stored
        // above when the run ends.
        arm(true);
        return;
    }
    _nextRunAt.reset();
    _database->deleteKey(kPreferences, QString::fromUtf16(nextRunKey));
    Q_EMIT changed();
}

void BackupScheduler::arm(bool recalculate)
{
    if (!_schedule.enabled || _disposed || _running)
        return;
    cancelTimer();
    const DateTime now = _clock->now();
    // A time still ahead is kept, so a restart does not push the run back. Otherwise the time is
    // counted afresh from now.
    if (recalculate || !_nextRunAt || !_nextRunAt->isAfter(now))
        _nextRunAt = _schedule.nextRunAfter(now);
    try {
        _database->put(kPreferences, QString::fromUtf16(nextRunKey), _nextRunAt->toUtc().toIso8601String());
    } catch (...) {
        // The timer is armed all the same.
    }
    startStep();
    Q_EMIT changed();
}

void BackupScheduler::startStep()
{
    // A run due in 2 h 30 min is reached in steps of 1 h, 1 h and 30 min. A time already past
    // gives a zero wait, not a negative one.
    const Duration remaining = std::max(Duration::zero(), _nextRunAt->difference(_clock->now()));
    _timer = _timers->startOneShot(std::min(remaining, timerStep), [this] { onTimer(); });
}

void BackupScheduler::onTimer()
{
    if (_disposed || _running || !_schedule.enabled || !_nextRunAt)
        return;
    // The due time stays as it is, so the run is only put off. If the switch ends in another
    // scope, onScopeActivated() cancels this retry and loads that scope's plan.
    if (_database->scopeController().isSwitching()) {
        _timer = _timers->startOneShot(switchRetryDelay, [this] { onTimer(); });
        return;
    }
    // The wall clock decides: a step may end early (the clock was set back, the machine slept).
    if (_nextRunAt->isAfter(_clock->now())) {
        startStep();
        return;
    }
    spawnReported(runNow());
}

void BackupScheduler::cancelTimer()
{
    if (_timer)
        _timer->cancel();
    _timer.reset();
}

void BackupScheduler::onScopeActivated(const QString &scopeId)
{
    // Activating the same scope again is no change: the plan stays, and a run in progress remains
    // valid because the generation is not raised.
    if (_disposed || scopeId == _scopeId)
        return;
    _scopeId = scopeId;
    ++_scopeGeneration;
    cancelTimer();
    _lastError.reset();
    try {
        loadFromStore();
    } catch (...) {
        // The previous scope's plan must not run on: stay off until configured again.
        _schedule = BackupSchedule();
        _nextRunAt.reset();
        _lastRunAt.reset();
        reportError(std::current_exception());
    }
    // A run still going belongs to the previous scope. Its finishRun() sees the changed generation
    // and applies the plan loaded here.
    if (!_running)
        applyLoadedSchedule();
    Q_EMIT changed();
}

void BackupScheduler::requireSameScope(quint64 generation) const
{
    if (generation != _scopeGeneration)
        throw StateError(u"The active data scope changed while the backup ran."_s);
}

QCoro::Task<std::optional<BackupArtifact>> BackupScheduler::runNow()
{
    requireReady();
    if (_running)
        co_return std::nullopt;
    // No co_await stands between the test of _running and this line, so another call on the same
    // thread cannot slip in between.
    _running = true;
    _lastError.reset();
    cancelTimer();
    Q_EMIT changed();

    // Kept alive by this frame, whatever happens to the scheduler meanwhile.
    const std::shared_ptr<BackupService> service = _service;
    QPointer<BackupScheduler> self(this);
    const quint64 generation = _scopeGeneration;

    std::optional<BackupArtifact> artifact;
    std::exception_ptr failure;
    try {
        BackupOptions options;
        options.excludeBoxes = excludedBoxes();
        options.protection = _schedule.protection;
        BackupArtifact created = co_await service->createBackup(std::move(options));
        // The scheduler may have been destroyed during the wait, so no member may be touched
        // before this test.
        if (!self)
            co_return std::nullopt;
        requireSameScope(generation);
        // A damaged artifact fails here, before it is kept.
        const BackupSummary summary = co_await service->inspect(created);
        if (!self)
            co_return std::nullopt;
        requireSameScope(generation);
        // Saving comes before pruning, so a run that fails up to this point removes no older
        // artifact. keepLatest is read only now, so a configure() made during the run already
        // counts.
        _store->save(created);
        _store->prune(_schedule.keepLatest, _clock->utcNow().subtract(maxArtifactAge));
        recordSucceeded(created, summary);
        // A run that failed before this step leaves the last run time alone.
        _lastRunAt = _clock->now();
        _database->put(kPreferences, QString::fromUtf16(lastRunKey), _lastRunAt->toUtc().toIso8601String());
        artifact = std::move(created);
    } catch (...) {
        // Only kept here, not handled: the exception may come out of a wait during which the
        // scheduler was destroyed, and handling it needs members.
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    if (!failure) {
        finishRun(generation);
        co_return artifact;
    }
    try {
        _lastError = errorText(failure);
        // A run whose scope went away has nowhere to log: that scope's boxes are closed.
        if (generation == _scopeGeneration)
            recordFailed(*_lastError);
    } catch (...) {
        // The run must be closed even if the error cannot be turned into text; otherwise _running
        // would stay set and each later runNow() would return nothing.
        finishRun(generation);
        throw;
    }
    finishRun(generation);
    co_return std::nullopt;
}

void BackupScheduler::finishRun(quint64 generation)
{
    // Cleared first, because arm() does nothing while a run is marked as going and a due run
    // started by applyLoadedSchedule() would end at once. In an unchanged scope the next time is
    // then counted from now after success and failure alike, so a failed run is not repeated
    // early.
    _running = false;
    if (generation != _scopeGeneration)
        applyLoadedSchedule();
    else if (_schedule.enabled && !_disposed)
        arm(true);
    Q_EMIT changed();
}

void BackupScheduler::recordSucceeded(const BackupArtifact &artifact, const BackupSummary &summary) noexcept
{
    try {
        VersionRecordDetails details;
        details.artifactId = artifact.id;
        details.checksum = artifact.checksum;
        details.sizeBytes = artifact.sizeBytes();
        details.entryCount = summary.totalEntries();
        details.boxCount = summary.entryCounts.size();
        _history->record(VersionHistoryStatus::succeeded, std::move(details));
    } catch (...) {
        // The history never fails a run.
    }
}

void BackupScheduler::recordFailed(const QString &message) noexcept
{
    try {
        VersionRecordDetails details;
        details.message = message;
        _history->record(VersionHistoryStatus::failed, std::move(details));
    } catch (...) {
    }
}

void BackupScheduler::dispose()
{
    if (_disposed)
        return;
    cancelTimer();
    // A run in progress is not stopped by this. It goes on to finishRun(), which arms nothing once
    // the flag is set.
    _disposed = true;
    _scopeSubscription.cancel();
    disconnect(this, &BackupScheduler::changed, nullptr, nullptr);
}

} // namespace vevuvi
