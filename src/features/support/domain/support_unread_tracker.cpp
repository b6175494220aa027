/*
 * Each mutation goes through replace(), which emits changed() when the set really differs.
 */
#include "features/support/domain/support_unread_tracker.h"

namespace vevuvi {

void SupportUnreadTracker::markUnread(const QString &ticketId)
{
    if (_value.contains(ticketId))
        return;
    // Edits a copy, so that replace() can still compare it with the old set.
    QSet<QString> next = _value;
    next.insert(ticketId);
    replace(std::move(next));
}

void SupportUnreadTracker::markRead(const QString &ticketId)
{
    if (!_value.contains(ticketId))
        return;
    QSet<QString> next = _value;
    next.remove(ticketId);
    replace(std::move(next));
}

void SupportUnreadTracker::replace(QSet<QString> ids)
{
    if (ids == _value)
        return;
    _value = std::move(ids);
    Q_EMIT changed();
}

bool SupportUnreadTracker::replaceIfCurrent(quint64 generation, QSet<QString> ids)
{
    // An account switch since the caller read the generation makes its ids stale.
    if (generation != _generation)
        return false;
    replace(std::move(ids));
    return true;
}

void SupportUnreadTracker::reset()
{
    // Raised before the set is cleared, so listeners of changed() already see the new generation.
    ++_generation;
    replace({});
}

} // namespace vevuvi
