/*
 * Keeps notifications in plain lists, so a test can follow one from scheduling, through its due
 * time, to a tap. Operations that act on notifications pass through enter() first, then change the
 * lists. fireDue() moves entries from the scheduled list to the shown one, which is where tap()
 * looks. Taps reach the handler that initialize() stored, so initialize() has to run before a tap
 * can have an effect.
 */
#include "support/fake_notification_facility.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// The hook runs before the log entry and before the caller touches its lists, so a hook that
// throws leaves both unchanged. Id 7 with "show" logs "show:7"; a negative id logs the bare name.
void FakeNotificationFacility::enter(const QString &operation, int id)
{
    if (beforeEach)
        beforeEach(operation, id);
    calls.append(id < 0 ? operation : operation + u':' + QString::number(id));
}

QCoro::Task<bool> FakeNotificationFacility::initialize(NotificationFacilitySettings givenSettings, TapHandler onTap)
{
    ++initializeCount;
    settings = std::move(givenSettings);
    _onTap = std::move(onTap);
    co_return initializeResult;
}

QCoro::Task<NotificationLaunchDetails> FakeNotificationFacility::launchDetails()
{
    co_return launch;
}

QCoro::Task<void> FakeNotificationFacility::show(PlatformNotification notification)
{
    enter(u"show"_s, notification.id);
    shown.append(std::move(notification));
    co_return;
}

QCoro::Task<void> FakeNotificationFacility::zonedSchedule(PlatformNotification notification, DateTime at)
{
    enter(u"zonedSchedule"_s, notification.id);
    // Replacing in place keeps each id at most once in the list as long as entries arrive through
    // here, and the replaced entry keeps its position.
    const auto found = std::find_if(scheduled.begin(), scheduled.end(),
                                    [id = notification.id](const Scheduled &s) { return s.notification.id == id; });
    if (found != scheduled.end())
        *found = Scheduled{std::move(notification), at};
    else
        scheduled.append(Scheduled{std::move(notification), at});
    co_return;
}

QCoro::Task<void> FakeNotificationFacility::cancel(int id)
{
    enter(u"cancel"_s, id);
    // The id is logged even when nothing is scheduled under it.
    cancelled.append(id);
    scheduled.removeIf([id](const Scheduled &s) { return s.notification.id == id; });
    co_return;
}

QCoro::Task<void> FakeNotificationFacility::cancelAll()
{
    enter(u"cancelAll"_s, -1);
    ++cancelAllCount;
    scheduled.clear();
    co_return;
}

QCoro::Task<QList<PendingNotificationRequest>> FakeNotificationFacility::pendingNotificationRequests()
{
    enter(u"pendingNotificationRequests"_s, -1);
    QList<PendingNotificationRequest> pending;
    for (const Scheduled &s : std::as_const(scheduled))
        pending.append({s.notification.id, s.notification.title, s.notification.body, s.notification.payload});
    co_return pending;
}

void FakeNotificationFacility::fireDue(const DateTime &now)
{
    QList<Scheduled> due;
    // Entries are copied out as they are removed. Only times after `now` stay, so one due exactly
    // at `now` fires.
    scheduled.removeIf([&](const Scheduled &s) {
        if (s.at.isAfter(now))
            return false;
        due.append(s);
        return true;
    });
    // The sort has to be stable: entries scheduled for 30, 10 and 10 are shown as both 10s in
    // their scheduled order, then the 30.
    std::stable_sort(due.begin(), due.end(),
                     [](const Scheduled &a, const Scheduled &b) { return a.at.isBefore(b.at); });
    for (const Scheduled &s : std::as_const(due))
        shown.append(s.notification);
}

bool FakeNotificationFacility::tap(int id)
{
    // Searches from the end because an id can be shown more than once and the newest payload
    // counts. The entry stays in the list, so it can be tapped again.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (it->id == id) {
            tapWithPayload(it->payload, id);
            return true;
        }
    }
    return false;
}

void FakeNotificationFacility::tapWithPayload(std::optional<QString> payload, int id)
{
    if (_onTap)
        _onTap(NotificationResponse{id, std::move(payload)});
}

// The pointer refers into the list and holds only until the list next changes.
const FakeNotificationFacility::Scheduled *FakeNotificationFacility::findScheduled(int id) const
{
    for (const Scheduled &s : scheduled) {
        if (s.notification.id == id)
            return &s;
    }
    return nullptr;
}

QList<int> FakeNotificationFacility::scheduledIds() const
{
    QList<int> ids;
    for (const Scheduled &s : scheduled)
        ids.append(s.notification.id);
    return ids;
}

QStringList FakeNotificationFacility::scheduledAsText() const
{
    QStringList planned;
    for (const Scheduled &s : scheduled)
        planned << QString::number(s.notification.id) + u' ' + QString::number(s.at.microsecondsSinceEpoch()) + u' '
                       + s.notification.title + u' ' + s.notification.body;
    // Sorted as text, so id 10 comes before id 2.
    planned.sort();
    return planned;
}

} // namespace vevuvi::testing
