/*
 * Showing and closing update both a call log and the on-screen map, while activate and dismiss
 * play the user and call the stored handlers.
 */
#include "support/fake_notification_display.h"

namespace vevuvi::testing {

void FakeNotificationDisplay::setHandlers(IdHandler onActivated, IdHandler onClosed)
{
    _onActivated = std::move(onActivated);
    _onClosed = std::move(onClosed);
}

void FakeNotificationDisplay::show(const DisplayedNotification &notification)
{
    shows.append(notification);
    // A repeated id replaces the entry here, while `shows` keeps both.
    onScreen.insert(notification.id, notification);
}

void FakeNotificationDisplay::close(int id)
{
    closes.append(id);
    onScreen.remove(id);
}

bool FakeNotificationDisplay::activate(int id)
{
    if (!onScreen.contains(id))
        return false;
    if (_onActivated)
        _onActivated(id);
    return true;
}

bool FakeNotificationDisplay::dismiss(int id)
{
    // Removed before the handler runs, so the handler finds it gone.
    if (onScreen.remove(id) == 0)
        return false;
    if (_onClosed)
        _onClosed(id);
    return true;
}

} // namespace vevuvi::testing
