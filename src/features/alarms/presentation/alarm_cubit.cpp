/*
 * Keeps the alarm list shown on screen in step with the platform bridge. Each action copies the
 * current state, awaits the bridge, then emits a changed copy; failures become a message instead
 * of an exception. Saving and deleting reload the whole list, while toggling and the privacy
 * setting patch the state in place. Because the cubit can be destroyed during an await, coroutines
 * hold the bridge themselves and check a QPointer before touching the cubit again.
 */
#include "features/alarms/presentation/alarm_cubit.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/alarms/domain/alarm_platform_bridge.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void sortForDisplay(QList<AlarmEntry> &alarms)
{
    // Stable, so entries that compare equal, which must share even their id, keep their relative
    // order; toggle counts on that order to tell duplicates apart.
    std::stable_sort(alarms.begin(), alarms.end(),
                     [](const AlarmEntry &a, const AlarmEntry &b) { return compareAlarmsForDisplay(a, b) < 0; });
}

} // namespace

int compareAlarmsForDisplay(const AlarmEntry &a, const AlarmEntry &b)
{
    // Active alarms come first whatever their time: an active 08:00 precedes a suspended 06:00.
    // Label and id only break ties, by plain character order rather than by locale.
    if (a.isActive() != b.isActive())
        return a.isActive() ? -1 : 1;
    if (a.hour != b.hour)
        return a.hour < b.hour ? -1 : 1;
    if (a.minute != b.minute)
        return a.minute < b.minute ? -1 : 1;
    if (const int byLabel = a.label.compare(b.label); byLabel != 0)
        return byLabel < 0 ? -1 : 1;
    const int byId = a.id.compare(b.id);
    return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

std::optional<AlarmEntry> AlarmState::nextAlarm(const DateTime &now) const
{
    std::optional<AlarmEntry> best;
    std::optional<DateTime> bestAt;
    for (const AlarmEntry &alarm : alarms) {
        const std::optional<DateTime> at = alarm.nextOccurrence(now);
        // Strictly earlier, so on a tie the alarm listed first wins. At 07:30, a daily 08:00 beats
        // a daily 07:00, whose next ring is tomorrow.
        if (at && (!bestAt || at->isBefore(*bestAt))) {
            best = alarm;
            bestAt = at;
        }
    }
    return best;
}

bool AlarmState::hasEnabledAlarmWithoutOccurrence(const DateTime &now) const
{
    return std::any_of(alarms.begin(), alarms.end(),
                       [&](const AlarmEntry &a) { return a.isActive() && !a.nextOccurrence(now); });
}

AlarmCubit::AlarmCubit(std::shared_ptr<AlarmPlatformBridge> bridge, std::shared_ptr<ClockService> clock)
    : Cubit<AlarmState>(AlarmState{}), _bridge(std::move(bridge)), _clock(std::move(clock))
{
    // The callback holds a guarded pointer, so a notice that arrives after the cubit is closed or
    // destroyed does nothing. The bridge itself must not be null here; the clock may be.
    const QPointer<AlarmCubit> self(this);
    _changes = _bridge->changes().listen([self](const std::monostate &) {
        if (self && !self->isClosed())
            spawnReported(self->load(false));
    });
}

DateTime AlarmCubit::now() const
{
    return _clock ? _clock->now() : DateTime::now();
}

void AlarmCubit::onClose()
{
    _changes.cancel();
}

void AlarmCubit::emitMessage(const QString &message)
{
    AlarmState next = state();
    next.message = message;
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
}

QCoro::Task<void> AlarmCubit::load(bool showLoading)
{
    const QPointer<AlarmCubit> self(this);
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    {
        AlarmState next = state();
        // Loading status is set only when there is nothing to show, so reloading a filled list
        // after a save does not replace it.
        if (showLoading && next.alarms.isEmpty())
            next.status = AlarmViewStatus::loading;
        next.message.reset();
        emitState(std::move(next));
    }
    try {
        QCoro::Task<AlarmPlatformCapabilities> readingCapabilities = bridge->capabilities();
        const AlarmPlatformCapabilities capabilities = co_await std::move(readingCapabilities);
        QCoro::Task<QList<AlarmEntry>> loading = bridge->loadAlarms();
        QList<AlarmEntry> alarms = co_await std::move(loading);
        QCoro::Task<AlarmPrivacyMode> readingPrivacy = bridge->defaultLinkedPrivacy();
        const AlarmPrivacyMode privacy = co_await std::move(readingPrivacy);
        if (!self)
            co_return;
        sortForDisplay(alarms);
        // Starts from a fresh state, so any field not set here, such as message or togglingIds,
        // returns to its default.
        AlarmState next;
        next.status = AlarmViewStatus::ready;
        next.alarms = std::move(alarms);
        next.capabilities = capabilities;
        next.defaultLinkedPrivacy = privacy;
        emitState(std::move(next));
    } catch (...) {
        if (!self)
            co_return;
        // Starts from the current state instead, so the alarms loaded earlier survive a failed
        // reload. A failure in any of the three reads ends here.
        AlarmState next = state();
        next.status = AlarmViewStatus::failure;
        next.message = u"خواندن آلارم‌ها ناموفق بود. دوباره تلاش کن."_s;
        emitState(std::move(next));
    }
}

QCoro::Task<void> AlarmCubit::toggle(AlarmEntry alarm, bool enabled, int occurrence)
{
    // The mark is kept by id, so a second toggle is dropped while the first is being saved, also
    // for another alarm sharing that id.
    if (state().isToggling(alarm.id))
        co_return;
    const QPointer<AlarmCubit> self(this);
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    const DateTime current = now();

    AlarmEntry next = alarm;
    next.enabled = enabled;
    if (enabled && alarm.repeatMode == AlarmRepeatMode::once) {
        // Decided as if not suspended: switching on keeps a future date.
        AlarmEntry probe = next;
        probe.suspended = false;
        // A date that can no longer ring is removed: an alarm dated yesterday becomes undated,
        // while one dated tomorrow keeps its day.
        if (alarm.date && !probe.nextOccurrence(current))
            next.date = std::nullopt;
        // Clearing the completion and stamping the re-arm time, in UTC, makes the one-shot count
        // as armed again. Switching off leaves both fields alone.
        next.oneShotCompletedAt = std::nullopt;
        next.oneShotRearmedAt = current.toUtc();
    }

    {
        AlarmState marking = state();
        marking.togglingIds.insert(alarm.id);
        marking.message.reset();
        emitState(std::move(marking));
    }
    try {
        QCoro::Task<void> saving = bridge->saveAlarm(next);
        co_await std::move(saving);
        if (!self)
            co_return;
        // Read again after the await, since other actions may have emitted newer states meanwhile.
        AlarmState done = state();
        done.togglingIds.remove(alarm.id);
        int seen = 0;
        for (AlarmEntry &entry : done.alarms) {
            // The counter advances only on a matching id. With ids a, b, a and occurrence 1, the
            // first a is skipped and the last one replaced.
            if (entry.id == alarm.id && seen++ == occurrence)
                entry = next;
        }
        // The active flag is the first sort key, so a toggled alarm usually changes place.
        sortForDisplay(done.alarms);
        emitState(std::move(done));
    } catch (...) {
        if (!self)
            co_return;
        AlarmState failed = state();
        failed.togglingIds.remove(alarm.id);
        failed.message = u"تغییر وضعیت آلارم انجام نشد. دوباره تلاش کن."_s;
        emitState(std::move(failed));
    }
}

QCoro::Task<bool> AlarmCubit::save(AlarmEntry alarm)
{
    const QPointer<AlarmCubit> self(this);
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    try {
        QCoro::Task<void> saving = bridge->saveAlarm(std::move(alarm));
        co_await std::move(saving);
    } catch (...) {
        if (self)
            emitMessage(u"ذخیره آلارم ناموفق بود. دوباره تلاش کن."_s);
        co_return false;
    }
    // Runs outside the try, and load handles its own failures, so the result stays true once the
    // alarm is stored, even if the reload fails.
    if (self) {
        QCoro::Task<void> reloading = load(true);
        co_await std::move(reloading);
    }
    co_return true;
}

QCoro::Task<void> AlarmCubit::deleteAlarm(QString id)
{
    const QPointer<AlarmCubit> self(this);
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    try {
        QCoro::Task<void> deleting = bridge->deleteAlarm(std::move(id));
        co_await std::move(deleting);
    } catch (...) {
        if (self)
            emitMessage(u"حذف آلارم ناموفق بود. دوباره تلاش کن."_s);
        co_return;
    }
    if (self) {
        QCoro::Task<void> reloading = load(true);
        co_await std::move(reloading);
    }
}

QCoro::Task<void> AlarmCubit::setDefaultLinkedPrivacy(AlarmPrivacyMode mode)
{
    const QPointer<AlarmCubit> self(this);
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    try {
        QCoro::Task<void> storing = bridge->setDefaultLinkedPrivacy(mode);
        co_await std::move(storing);
    } catch (...) {
        if (self)
            emitMessage(u"ذخیره تنظیم حریم خصوصی انجام نشد. دوباره تلاش کن."_s);
        co_return;
    }
    if (!self)
        co_return;
    // No reload is needed: the stored mode is copied into the state, and success also gets a
    // message.
    AlarmState next = state();
    next.defaultLinkedPrivacy = mode;
    next.message = u"حریم خصوصی پیش‌فرض آلارم‌های متصل ذخیره شد."_s;
    emitState(std::move(next));
}

void AlarmCubit::clearMessage()
{
    // Avoids emitting a state when there is no message to remove.
    if (!state().message)
        return;
    AlarmState next = state();
    next.message.reset();
    emitState(std::move(next));
}

} // namespace vevuvi
