/*
 * Keeps scheduled notifications in a pending table and hands each to the display once the clock
 * reaches its time. Scheduling, cancelling and batches change the table and then call arm(), which
 * replaces the single timer; its callback takes the due entries, displays them and arms again.
 * _shown holds the payloads of the ids on screen, so taps and closes coming back from the display
 * can be matched. The notification operations other than launchDetails() need a successful
 * initialize() first.
 */
#include "core/notifications/desktop_notification_facility.h"

#include "core/errors/core_error.h"
#include "core/notifications/dbus_notification_display.h"
#include "core/notifications/local_notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/private_files.h"
#include "core/shared/timer_source.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString DesktopNotificationFacility::tableFileName = u"pending_notifications.json"_s;

// _table takes its path from the member _dataFolder, since the parameter may have been moved from
// by then. This relies on _dataFolder being declared before _table.
DesktopNotificationFacility::DesktopNotificationFacility(std::shared_ptr<NotificationDisplay> display,
                                                         std::shared_ptr<ClockService> clock,
                                                         std::shared_ptr<TimerSource> timers, QString dataFolder,
                                                         Duration maxTimerStep)
    : _display(std::move(display)),
      _clock(std::move(clock)),
      _timers(std::move(timers)),
      _dataFolder(dataFolder.isEmpty() ? defaultDataFolder() : std::move(dataFolder)),
      _maxTimerStep(maxTimerStep),
      _table(QDir(_dataFolder).filePath(tableFileName))
{
    if (!_display || !_clock || !_timers)
        throw ArgumentError(u"A display, a clock and a timer source are required"_s);
    // arm() clamps its wait between zero and this step. A negative step would break std::clamp,
    // and a zero step would make the timer fire without pause until the next entry is due.
    if (_maxTimerStep <= Duration::zero())
        throw ArgumentError(u"The timer step must be positive"_s, u"maxTimerStep"_s);
}

DesktopNotificationFacility::~DesktopNotificationFacility()
{
    // The handlers capture this, and the shared display may outlive the facility; clearing them
    // keeps a late tap or close from reaching a destroyed object.
    _display->setHandlers({}, {});
}

std::shared_ptr<DesktopNotificationFacility>
DesktopNotificationFacility::createForDesktop(std::shared_ptr<ClockService> clock)
{
    return std::make_shared<DesktopNotificationFacility>(
        std::make_shared<DbusNotificationDisplay>(LocalNotificationService::appName), std::move(clock),
        std::make_shared<QtTimerSource>());
}

QString DesktopNotificationFacility::defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QCoro::Task<bool> DesktopNotificationFacility::initialize(NotificationFacilitySettings settings, TapHandler onTap)
{
    Q_UNUSED(settings);
    // A repeated call only replaces the tap handler; the table is not loaded again and the timer
    // keeps running.
    _onTap = std::move(onTap);
    if (_initialized)
        co_return true;
    if (_dataFolder.isEmpty() || !makePrivateFolder(_dataFolder)) {
        qWarning("Notification data folder %s cannot be created", qPrintable(_dataFolder));
        co_return false;
    }
    _display->setHandlers([this](int id) { onActivated(id); }, [this](int id) { onClosed(id); });
    _table.load(_clock->utcNow());
    _initialized = true;
    arm();
    co_return true;
}

void DesktopNotificationFacility::requireInitialized() const
{
    if (!_initialized)
        throw StateError(u"The desktop notification facility is not initialised."_s);
}

QCoro::Task<NotificationLaunchDetails> DesktopNotificationFacility::launchDetails()
{
    co_return NotificationLaunchDetails{};
}

void DesktopNotificationFacility::display(int id, const QString &title, const QString &body, bool silent,
                                          const std::optional<QString> &payload,
                                          const std::optional<PlatformNotificationDetails> &details)
{
    // Recorded before the display is called, so a tap or close reported during that call already
    // finds its entry. Showing an id again overwrites its payload.
    _shown.insert(id, payload);
    DisplayedNotification shown{id, title, body, silent};
    // Entries from the pending table come without details, so they keep the defaults of
    // DisplayedNotification for ongoing and priority.
    if (details) {
        shown.ongoing = details->ongoing;
        shown.priority = details->priority;
    }
    _display->show(shown);
}

QCoro::Task<void> DesktopNotificationFacility::show(PlatformNotification notification)
{
    requireInitialized();
    display(notification.id, notification.title, notification.body, notification.details.silent, notification.payload,
            notification.details);
    co_return;
}

QCoro::Task<void> DesktopNotificationFacility::zonedSchedule(PlatformNotification notification, DateTime at)
{
    requireInitialized();
    _table.put(PendingNotificationEntry{notification.id, notification.title, notification.body, notification.payload,
                                        at.toUtc(), notification.details.silent});
    arm();
    co_return;
}

QCoro::Task<void> DesktopNotificationFacility::cancel(int id)
{
    requireInitialized();
    const bool removed = _table.remove(id);
    if (_shown.remove(id) > 0)
        _display->close(id);
    if (removed)
        arm();
    co_return;
}

QCoro::Task<void> DesktopNotificationFacility::cancelAll()
{
    requireInitialized();
    _table.clear();
    // The ids are copied and _shown is emptied before the first close, so an onClosed() arriving
    // during the loop finds nothing to remove and cannot disturb the iteration.
    const QList<int> shown = _shown.keys();
    _shown.clear();
    for (const int id : shown)
        _display->close(id);
    arm();
    co_return;
}

QCoro::Task<QList<PendingNotificationRequest>> DesktopNotificationFacility::pendingNotificationRequests()
{
    requireInitialized();
    QList<PendingNotificationRequest> pending;
    for (const PendingNotificationEntry &entry : _table.entries())
        pending.append(
            PendingNotificationRequest{entry.id, entry.title, entry.body, entry.payload, entry.fireAt, entry.silent});
    co_return pending;
}

QCoro::Task<void> DesktopNotificationFacility::applyBatch(QList<int> cancelIds,
                                                          QList<ScheduledPlatformNotification> schedules)
{
    requireInitialized();
    // Copied, not moved, because cancelIds is read again below to close what is on screen.
    std::vector<int> removes(cancelIds.begin(), cancelIds.end());
    std::vector<PendingNotificationEntry> puts;
    puts.reserve(static_cast<std::size_t>(schedules.size()));
    for (ScheduledPlatformNotification &item : schedules) {
        PlatformNotification &n = item.notification;
        puts.push_back(PendingNotificationEntry{n.id, std::move(n.title), std::move(n.body), std::move(n.payload),
                                                item.at.toUtc(), n.details.silent});
    }
    const bool changed = _table.apply(removes, std::move(puts));
    for (const int id : cancelIds) {
        if (_shown.remove(id) > 0)
            _display->close(id);
    }
    if (changed)
        arm();
    co_return;
}

void DesktopNotificationFacility::onActivated(int id)
{
    const auto found = _shown.constFind(id);
    if (found == _shown.cend())
        return;
    // The response holds its own copy of the payload, so the tap handler may cancel this id and
    // thereby erase the entry behind found.
    const NotificationResponse response{id, *found};
    if (_onTap)
        _onTap(response);
}

void DesktopNotificationFacility::onClosed(int id)
{
    _shown.remove(id);
}

void DesktopNotificationFacility::onTimer()
{
    _timer.reset();
    const std::vector<PendingNotificationEntry> due = _table.takeDue(_clock->utcNow());
    for (const PendingNotificationEntry &entry : due)
        display(entry.id, entry.title, entry.body, entry.silent, entry.payload);
    // Needed even when nothing was due: a long wait ends in several steps, and this starts the
    // next one.
    arm();
}

void DesktopNotificationFacility::arm()
{
    _timer.reset();
    const std::optional<DateTime> next = _table.nextFireAt();
    if (!next)
        return;
    // With a step of 60 s, an entry due in 150 s is reached by waits of 60, 60 and 30 s, each
    // computed from the clock anew. An entry already overdue gives a negative difference, which
    // becomes a zero wait.
    const Duration wait = std::clamp(next->difference(_clock->utcNow()), Duration::zero(), _maxTimerStep);
    _timer = _timers->startOneShot(wait, [this] { onTimer(); });
}

} // namespace vevuvi
